// The messages that name fields of the parameter image, in both languages: the line under a
// refused file, and the list of what a read-back or an upload repaired.

#include <gtest/gtest.h>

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
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(OutOfRangeText(c.fault, In(kLanguageEnglish)), c.english);
        EXPECT_EQ(OutOfRangeText(c.fault, In(kLanguageChineseGB)), c.chinese);
    }
}

TEST(FieldTexts, TheRepairMessageListsTenFieldsThenHowManyMore) {
    const std::vector<TFieldFault> one = {{TImageField::BandGain, 0, 0, 65535}};
    EXPECT_EQ(RepairedMessage(one, false, In(kLanguageEnglish)),
              "The processor holds settings this editor cannot show: InA band 1 gain (65535). "
              "They are shown at their defaults; change them to write good values to the "
              "processor.");
    EXPECT_EQ(RepairedMessage(one, false, In(kLanguageChineseGB)),
              "机器中有本软件无法显示的设定: InA EQ 1 增益 (65535)。它们以默认值显示; "
              "修改它们即可将正确的值写入机器。");

    std::vector<TFieldFault> many;
    for (int b = 0; b < 9; ++b) many.push_back({TImageField::BandType, 8, b, 9, 4});
    many.push_back({TImageField::Knee, 8, -1, 40, 4});
    const std::string ten = RepairedMessage(many, true, In(kLanguageEnglish));
    EXPECT_EQ(ten.find("more"), std::string::npos) << "ten are listed whole";
    many.push_back({TImageField::Delay, 8, -1, 65535, 4});
    many.push_back({TImageField::Polarity, 8, -1, 2, 5});
    const std::string twelve = RepairedMessage(many, true, In(kLanguageEnglish));
    EXPECT_EQ(twelve.rfind("The processor's presets hold settings this editor cannot show: "
                           "preset 4 Out6 band 1 type (9), preset 4 Out6 band 2 type (9), ",
                           0),
              0u)
        << twelve;
    EXPECT_NE(twelve.find(", preset 4 Out6 knee (40), and 2 more. The file holds their "
                          "defaults in their place."),
              std::string::npos)
        << twelve;
    EXPECT_NE(RepairedMessage(many, true, In(kLanguageChineseGB))
                  .find("预设 4 Out6 压缩器拐点 (40)，以及另外 2 项。档案中以默认值代替。"),
              std::string::npos);
}

}  // namespace
}  // namespace dsp
