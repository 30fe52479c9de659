// The messages that name fields of the parameter image, in both languages: the line under a
// refused file, and the list of what a read-back, an upload or a file opened repaired.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "mainwindow/FieldTexts.h"
#include "mainwindow/LanguageTexts.h"

namespace dsp {
namespace {

TTextOf In(const char* language) {
    return [language](const std::string& key) { return LookUpText(language, key); };
}

TEST(FieldTexts, NameTheChannelAndBandAsTheWindowShowsThem) {
    struct TCase {
        TFieldFault fault;
        const char* english;
        const char* chinese;
    };
    const std::vector<TCase> cases = {
        {{TImageField::GateThreshold, 0, -1, 181},
         "InA gate threshold 181 is out of range",
         "InA 噪声门阀值 181 超出范围"},
        {{TImageField::BandQ, 5, 2, 128},
         "Out3 band 3 Q 128 is out of range",
         "Out3 EQ 3 Q值 128 超出范围"},
        {{TImageField::OutputMuteMask, -1, -1, 0x80, 7},
         "preset 7 outputs mute mask 128 is out "
         "of range",
         "预设 7 输出静音 128 超出范围"},
        // Link masks in range that disagree: what is wrong, and the channels the mask names.
        {{TImageField::LinkClaim, 6, -1, 0x39},
         "Out4 link mask names channels it cannot lead (Out1+Out4+Out5+Out6)",
         "Out4 链结包含它不能带领的通道（Out1+Out4+Out5+Out6）"},
        {{TImageField::LinkWithoutOwn, 0, -1, 0x06, 2},
         "preset 2 InA link mask names other channels but not its own (InB+InC)",
         "预设 2 InA 链结包含其他通道却不含自身（InB+InC）"},
        {{TImageField::LinkNoGroup, 1, -1, 0},
         "InB is in no link group (none)",
         "InB 不属于任何链结组（无）"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(OutOfRangeText(c.fault, In(kLanguageEnglish)), c.english);
        EXPECT_EQ(OutOfRangeText(c.fault, In(kLanguageChineseGB)), c.chinese);
    }
}

// A code out of range is shown at its default, a mask without its stray bits: the message holds
// for both, and names what a mask is shown as (or, in an upload's file, saved as).
TEST(FieldTexts, TheRepairMessageSaysWhatAMaskKeeps) {
    const std::vector<TFieldFault> readBack = {
        {TImageField::BandGain, 0, 0, 65535},
        {TImageField::RoutingMask, 3, -1, 15, 0, 7},
    };
    EXPECT_EQ(RepairedMessage(readBack, TRepairSource::ReadBack, In(kLanguageEnglish)),
              "The processor holds settings this editor cannot show: InA band 1 gain (65535), "
              "Out1 routing mask (15, shown as 7). They are shown at their defaults, masks with "
              "their stray bits cleared; change them to write good values to the processor.");
    EXPECT_EQ(
        RepairedMessage(readBack, TRepairSource::ReadBack, In(kLanguageChineseGB)),
        "机器中有本软件无法显示的设定：InA EQ 1 增益（65535），Out1 输入路由（15，显示为 "
        "7）。它们以默认值显示，掩码类设定则只清除多余的位；修改它们即可将正确的值写入机器。");

    const std::vector<TFieldFault> upload = {{TImageField::LinkMask, 8, -1, 0xC1, 4, 0x01}};
    EXPECT_EQ(RepairedMessage(upload, TRepairSource::Upload, In(kLanguageEnglish)),
              "The processor's presets hold settings this editor cannot show, in preset 4 (1 "
              "field): preset 4 Out6 link mask (193, saved as 1). The file holds their defaults "
              "in their place, masks with their stray bits cleared.");
    EXPECT_EQ(RepairedMessage(upload, TRepairSource::Upload, In(kLanguageChineseGB)),
              "机器的预设 4（1 项）中有本软件无法显示的设定：预设 4 Out6 链结（193，存为 "
              "1）。文件中以默认值代替，掩码类设定则只清除多余的位。");
}

// A link mask that made no group is told with the channels it named and names now; a read-back
// writes the link masks it repaired, and says so.
TEST(FieldTexts, TheRepairMessageNamesTheChannelsOfALinkMask) {
    const std::vector<TFieldFault> readBack = {
        {TImageField::LinkClaim, 6, -1, 0x39, 0, 0x38},
        {TImageField::LinkTwoGroups, 5, -1, 0, 0, 0x04},
    };
    EXPECT_EQ(RepairedMessage(readBack, TRepairSource::ReadBack, In(kLanguageEnglish)),
              "The processor holds settings this editor cannot show: Out4 link mask names "
              "channels it cannot lead (Out1+Out4+Out5+Out6, shown as Out4+Out5+Out6), Out3 is "
              "in more than one link group (none, shown as Out3). They are written to the "
              "processor as shown.");
    EXPECT_EQ(RepairedMessage(readBack, TRepairSource::ReadBack, In(kLanguageChineseGB)),
              "机器中有本软件无法显示的设定：Out4 链结包含它不能带领的通道（Out1+Out4+Out5+Out6，"
              "显示为 Out4+Out5+Out6），Out3 同时属于多个链结组（无，显示为 "
              "Out3）。它们已按显示的内容写入机器。");
    // Beside other fields, which are only shown: a link mask's stray bits are a link mask too.
    const std::vector<TFieldFault> mixed = {
        {TImageField::Gain, 0, -1, 6000},
        {TImageField::LinkMask, 8, -1, 0xE0, 0, 0x20},
    };
    EXPECT_EQ(RepairedMessage(mixed, TRepairSource::ReadBack, In(kLanguageEnglish)),
              "The processor holds settings this editor cannot show: InA gain (6000), Out6 link "
              "mask (224, shown as 32). They are shown at their defaults, masks with their stray "
              "bits cleared; the link masks are written to the processor as shown, change the "
              "others to write good values to the processor.");
    EXPECT_EQ(RepairedMessage(mixed, TRepairSource::ReadBack, In(kLanguageChineseGB)),
              "机器中有本软件无法显示的设定：InA 音量（6000），Out6 链结（224，显示为 "
              "32）。它们以默认值显示，掩码类设定则只清除多余的位；链结已按显示的内容写入机器，"
              "修改其他设定即可将正确的值写入机器。");
    const std::vector<TFieldFault> upload = {{TImageField::LinkWithoutOwn, 4, -1, 0x04, 6, 0}};
    EXPECT_EQ(RepairedMessage(upload, TRepairSource::Upload, In(kLanguageEnglish)),
              "The processor's presets hold settings this editor cannot show, in preset 6 (1 "
              "field): preset 6 Out2 link mask names other channels but not its own (Out3, saved "
              "as none). The file holds their defaults in their place, masks with their stray "
              "bits cleared.");
    EXPECT_EQ(RepairedMessage(upload, TRepairSource::Upload, In(kLanguageChineseGB)),
              "机器的预设 6（1 项）中有本软件无法显示的设定：预设 6 Out2 "
              "链结包含其他通道却不含自身（Out3，存为 无）。文件中以默认值代替，掩码类设定则只"
              "清除多余的位。");
}

// Files opened with link masks that made no groups: a preset file's masks are applied as shown, a
// unit file's written into the processor's presets, each named with its preset; the file itself
// stays as it is.
TEST(FieldTexts, TheMessageOfAFileOpenedSaysWhatBecameOfItsLinkMasks) {
    const std::vector<TFieldFault> presetFile = {{TImageField::LinkClaim, 4, -1, 0x06, 0, 0x02}};
    EXPECT_EQ(RepairedMessage(presetFile, TRepairSource::PresetFile, In(kLanguageEnglish)),
              "The preset file holds link masks that make no link groups: Out2 link mask names "
              "channels it cannot lead (Out2+Out3, shown as Out2). They are applied as shown; the "
              "file is not changed.");
    EXPECT_EQ(RepairedMessage(presetFile, TRepairSource::PresetFile, In(kLanguageChineseGB)),
              "预设文件中有无法构成链结组的链结：Out2 链结包含它不能带领的通道（Out2+Out3，显示为 "
              "Out2）。它们已按显示的内容套用；文件本身不变。");
    const std::vector<TFieldFault> download = {
        {TImageField::LinkNoGroup, 5, -1, 0, 1, 0x04},
        {TImageField::LinkClaim, 3, -1, 0x0F, 4, 0x07},
    };
    EXPECT_EQ(RepairedMessage(download, TRepairSource::Download, In(kLanguageEnglish)),
              "The unit file holds link masks that make no link groups, in preset 1 (1 field) and "
              "preset 4 (1 field): preset 1 Out3 is in no link group (none, written as Out3), "
              "preset 4 Out1 link mask names channels it cannot lead (Out1+Out2+Out3+Out4, "
              "written as Out1+Out2+Out3). The download writes them into the processor's presets "
              "as listed; the file is not changed.");
    EXPECT_EQ(RepairedMessage(download, TRepairSource::Download, In(kLanguageChineseGB)),
              "整机数据文件的预设 1（1 项）和预设 4（1 项）中有无法构成链结组的链结：预设 1 Out3 "
              "不属于任何链结组（无，写入为 Out3），预设 4 Out1 "
              "链结包含它不能带领的通道（Out1+Out2+Out3+Out4，写入为 "
              "Out1+Out2+Out3）。下载时按所列内容写入机器的预设；文件本身不变。");
}

TEST(FieldTexts, TheRepairMessageListsTenFieldsThenHowManyMore) {
    std::vector<TFieldFault> many;
    for (int b = 0; b < 9; ++b) many.push_back({TImageField::BandType, 8, b, 9, 4});
    many.push_back({TImageField::Knee, 8, -1, 40, 4});
    const std::string ten = RepairedMessage(many, TRepairSource::Upload, In(kLanguageEnglish));
    EXPECT_EQ(ten.find("more"), std::string::npos) << "ten are listed whole";
    many.push_back({TImageField::Delay, 8, -1, 65535, 4});
    many.push_back({TImageField::Polarity, 8, -1, 2, 4});
    const std::string twelve = RepairedMessage(many, TRepairSource::Upload, In(kLanguageEnglish));
    EXPECT_EQ(twelve.rfind("The processor's presets hold settings this editor cannot show, in "
                           "preset 4 (12 fields): preset 4 Out6 band 1 type (9), preset 4 Out6 "
                           "band 2 type (9), ",
                           0),
              0u)
        << twelve;
    EXPECT_NE(twelve.find(", preset 4 Out6 knee (40), and 2 more. The file holds"),
              std::string::npos)
        << twelve;
    EXPECT_NE(RepairedMessage(many, TRepairSource::Upload, In(kLanguageChineseGB))
                  .find("预设 4 Out6 压缩器拐点（40），以及另外 2 项。文件中以默认值代替"),
              std::string::npos);
}

// Every preset an upload repaired is named with its count before the fields, also those the
// list of ten does not reach: preset 3 all 0xFF, preset 5 with three fields out of range.
TEST(FieldTexts, TheUploadMessageNamesEveryPresetRepaired) {
    UnitImage never{};
    std::fill(never.Bytes().begin(), never.Bytes().end(), 0xFF);
    std::vector<TFieldFault> repaired = RepairImage(never, TImageExtent::Stored);
    const std::size_t inPreset3 = repaired.size();
    for (TFieldFault& fault : repaired) fault.Preset = 3;
    repaired.push_back({TImageField::Gain, 0, -1, 6000, 5});
    repaired.push_back({TImageField::BandQ, 5, 2, 128, 5});
    repaired.push_back({TImageField::OutputMuteMask, -1, -1, 0x80, 5, 0});
    const std::string more = std::to_string(repaired.size() - kListedRepairs);
    const std::string count3 = std::to_string(inPreset3);

    const std::string english =
        RepairedMessage(repaired, TRepairSource::Upload, In(kLanguageEnglish));
    EXPECT_EQ(english.rfind("The processor's presets hold settings this editor cannot show, in "
                            "preset 3 (" +
                                count3 + " fields) and preset 5 (3 fields): preset 3 InA ",
                            0),
              0u)
        << english;
    EXPECT_NE(english.find(", and " + more + " more. "), std::string::npos) << english;
    const std::string chinese =
        RepairedMessage(repaired, TRepairSource::Upload, In(kLanguageChineseGB));
    EXPECT_EQ(chinese.rfind("机器的预设 3（" + count3 +
                                " 项）和预设 5（3 项）中有本软件无法显示的设定：预设 3 InA ",
                            0),
              0u)
        << chinese;

    // Three presets: the last joined with "and".
    repaired.push_back({TImageField::Knee, 8, -1, 40, 9});
    EXPECT_NE(RepairedMessage(repaired, TRepairSource::Upload, In(kLanguageEnglish))
                  .find(", in preset 3 (" + count3 +
                        " fields), preset 5 (3 fields) and preset 9 (1 field): "),
              std::string::npos);
    EXPECT_NE(RepairedMessage(repaired, TRepairSource::Upload, In(kLanguageChineseGB))
                  .find("机器的预设 3（" + count3 + " 项）、预设 5（3 项）和预设 9（1 项）中有"),
              std::string::npos);
}

}  // namespace
}  // namespace dsp
