// Link masks in preset and unit files. Each mask a value its field can hold, but the masks of a
// side making no link groups (what a link lost in the middle of Link > Set leaves on the
// processor, and so in every file saved from it): the file opens with the masks repaired exactly
// as a read-back of the processor's memory repairs them, the image and the frames of a preset
// file carry the repaired masks, a unit file's records are written with them, and the message
// names each mask with what it held and what it became. A mask with a bit of no channel of its
// side, or in its high byte, is out of range and the file is refused as for any such value.
// Masks that make groups open as they are, with nothing to tell.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "mainwindow/FieldTexts.h"
#include "mainwindow/LanguageTexts.h"
#include "model/ImageRanges.h"
#include "model/Lcmd.h"
#include "model/Lunitcontrol.h"
#include "model/UnitFiles.h"
#include "tests/model/ImageSamples.h"
#include "tests/model/RecordingHost.h"

namespace dsp {
namespace {

using Bytes = std::vector<std::uint8_t>;
// Link masks as {channel, mask}; a channel not named keeps its own bit.
using TMasks = std::vector<std::pair<int, int>>;
using testing::RecordingHost;

UnitImage With(const TMasks& masks) {
    UnitImage image = test::SampleImage(4);
    image.PresetStatus = PresetSlotInUse;
    for (const auto& [ch, mask] : masks) image.LinkMask(ch) = static_cast<std::uint16_t>(mask);
    return image;
}

Bytes PresetFile(const UnitImage& image) {
    Bytes file(FileHeader.begin(), FileHeader.end());
    const auto body = image.Bytes().subspan(PresetBodyStart, PresetBodySize);
    file.insert(file.end(), body.begin(), body.end());
    file.push_back(0x0D);
    file.push_back(0x0A);
    return file;
}

std::span<const std::uint8_t> Body(const Bytes& presetFile) {
    return std::span(presetFile).subspan(FileHeaderSize);
}

// A unit file whose record 1 holds image as preset 1 and record 3 another preset, whose link
// masks make groups, as preset 3.
Bytes UnitFile(const UnitImage& image) {
    RecordingHost host;
    LUnitControl model(host);
    Bytes file = model.EncodeUnitFile();
    const auto put = [&file](int p, const UnitImage& preset) {
        const std::size_t record =
            FileHeaderSize + DeviceBlockSize + static_cast<std::size_t>(p - 1) * UnitFileRecordSize;
        file[record] = static_cast<std::uint8_t>(p);
        std::copy_n(preset.Bytes().begin(), UnitRecordImageBytes, file.begin() + record + 1);
    };
    put(1, image);
    UnitImage other = test::SampleImage(7);
    other.PresetStatus = PresetSlotInUse;
    put(3, other);
    return file;
}

// The records of a unit file, with record 1's image replaced by image.
Bytes RecordsWith(const Bytes& unitFile, const UnitImage& image) {
    Bytes records(unitFile.begin() + FileHeaderSize + DeviceBlockSize,
                  unitFile.begin() + static_cast<std::ptrdiff_t>(UnitFileSize));
    std::copy_n(image.Bytes().begin(), UnitRecordImageBytes, records.begin() + 1);
    return records;
}

// The link masks sent, {channel, mask}, in the order sent.
TMasks LinksSent(const RecordingHost& host) {
    TMasks links;
    for (const testing::SentFrame& frame : host.sent) {
        if (frame.Code() != CommandCode::MCS_SET_LINK) continue;
        const Bytes payload = frame.Payload();
        links.emplace_back(payload.at(0), payload.at(1));
    }
    return links;
}

// Every channel's link mask, {channel, mask}.
TMasks LinkMasks(const UnitImage& image) {
    TMasks masks;
    for (int ch = 0; ch < ChannelCount; ++ch) masks.emplace_back(ch, image.LinkMask(ch));
    return masks;
}

std::string EnglishText(const std::string& key) { return LookUpText(kLanguageEnglish, key); }

std::string English(const std::vector<TFieldFault>& repaired, TRepairSource source) {
    return RepairedMessage(repaired, source, EnglishText);
}

struct TFileLinksCase {
    const char* name;
    TMasks masks;
    // The masks as a preset file's message names them.
    std::string opened;
    // The presets and masks as a unit file's message names them.
    std::string downloaded;
};

void PrintTo(const TFileLinksCase& c, std::ostream* os) { *os << c.name; }

std::vector<TFileLinksCase> FileLinksCases() {
    return {
        // Link > Set of Out3 following Out2: Out2's mask sent, Out3's 0 lost. Out3 still leads
        // itself, so Out2 cannot lead it.
        {"Out3LeadsItselfAfterOut2TookIt",
         {{4, 0x06}},
         "Out2 link mask names channels it cannot lead (Out2+Out3, shown as Out2)",
         "preset 1 (1 field): preset 1 Out2 link mask names channels it cannot lead (Out2+Out3, "
         "written as Out2)"},
        // Out3, following Out2, unlinked: Out2's mask sent, Out3's own bit lost.
        {"Out3InNoGroupAfterItWasUnlinked",
         {{4, 0x02}, {5, 0}},
         "Out3 is in no link group (none, shown as Out3)",
         "preset 1 (1 field): preset 1 Out3 is in no link group (none, written as Out3)"},
        // Out4 moved into Out1's group: Out1's mask sent, Out4's 0 lost, so Out4 still leads
        // Out5 and Out6.
        {"Out4StillLeadsAfterOut1TookIt",
         {{3, 0x0F}, {4, 0}, {5, 0}, {6, 0x38}, {7, 0}, {8, 0}},
         "Out1 link mask names channels it cannot lead (Out1+Out2+Out3+Out4, shown as "
         "Out1+Out2+Out3)",
         "preset 1 (1 field): preset 1 Out1 link mask names channels it cannot lead "
         "(Out1+Out2+Out3+Out4, written as Out1+Out2+Out3)"},
        // An erased memory: every channel stands alone.
        {"EveryMaskZero",
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}},
         "InA is in no link group (none, shown as InA), InB is in no link group (none, shown as "
         "InB), InC is in no link group (none, shown as InC), Out1 is in no link group (none, "
         "shown as Out1), Out2 is in no link group (none, shown as Out2), Out3 is in no link "
         "group (none, shown as Out3), Out4 is in no link group (none, shown as Out4), Out5 is "
         "in no link group (none, shown as Out5), Out6 is in no link group (none, shown as Out6)",
         "preset 1 (9 fields): preset 1 InA is in no link group (none, written as InA), preset 1 "
         "InB is in no link group (none, written as InB), preset 1 InC is in no link group "
         "(none, written as InC), preset 1 Out1 is in no link group (none, written as Out1), "
         "preset 1 Out2 is in no link group (none, written as Out2), preset 1 Out3 is in no link "
         "group (none, written as Out3), preset 1 Out4 is in no link group (none, written as "
         "Out4), preset 1 Out5 is in no link group (none, written as Out5), preset 1 Out6 is in "
         "no link group (none, written as Out6)"},
        // Out4's mask also names Out1, which leads itself.
        {"ALeaderNamesAChannelBelowIt",
         {{6, 0x39}, {7, 0}, {8, 0}},
         "Out4 link mask names channels it cannot lead (Out1+Out4+Out5+Out6, shown as "
         "Out4+Out5+Out6)",
         "preset 1 (1 field): preset 1 Out4 link mask names channels it cannot lead "
         "(Out1+Out4+Out5+Out6, written as Out4+Out5+Out6)"},
        {"ALeaderNamesAnotherLeader",
         {{3, 0x03}, {4, 0x02}},
         "Out1 link mask names channels it cannot lead (Out1+Out2, shown as Out1)",
         "preset 1 (1 field): preset 1 Out1 link mask names channels it cannot lead (Out1+Out2, "
         "written as Out1)"},
        // Out3 claimed by Out1 and Out2.
        {"AFollowerClaimedByTwoLeaders",
         {{3, 0x05}, {4, 0x06}, {5, 0}},
         "Out1 link mask names channels it cannot lead (Out1+Out3, shown as Out1), Out2 link "
         "mask names channels it cannot lead (Out2+Out3, shown as Out2), Out3 is in more than "
         "one link group (none, shown as Out3)",
         "preset 1 (3 fields): preset 1 Out1 link mask names channels it cannot lead (Out1+Out3, "
         "written as Out1), preset 1 Out2 link mask names channels it cannot lead (Out2+Out3, "
         "written as Out2), preset 1 Out3 is in more than one link group (none, written as "
         "Out3)"},
        // Out1 leads Out3 and Out5, Out2 leads Out3: Out1 keeps Out5.
        {"TwoLeadersClaimAFollowerOneKeepsAnother",
         {{3, 0x15}, {4, 0x06}, {5, 0}, {7, 0}},
         "Out1 link mask names channels it cannot lead (Out1+Out3+Out5, shown as Out1+Out5), "
         "Out2 link mask names channels it cannot lead (Out2+Out3, shown as Out2), Out3 is in "
         "more than one link group (none, shown as Out3)",
         "preset 1 (3 fields): preset 1 Out1 link mask names channels it cannot lead "
         "(Out1+Out3+Out5, written as Out1+Out5), preset 1 Out2 link mask names channels it "
         "cannot lead (Out2+Out3, written as Out2), preset 1 Out3 is in more than one link "
         "group (none, written as Out3)"},
        {"AChannelInNoGroup",
         {{1, 0}},
         "InB is in no link group (none, shown as InB)",
         "preset 1 (1 field): preset 1 InB is in no link group (none, written as InB)"},
        // Only Out2, above it, names Out1.
        {"AChannelNamedOnlyByALeaderAboveIt",
         {{3, 0}, {4, 0x03}},
         "Out1 is in no link group (none, shown as Out1), Out2 link mask names channels it "
         "cannot lead (Out1+Out2, shown as Out2)",
         "preset 1 (2 fields): preset 1 Out1 is in no link group (none, written as Out1), "
         "preset 1 Out2 link mask names channels it cannot lead (Out1+Out2, written as Out2)"},
        // InC names InA, below it, and itself; InA's mask is 0.
        {"ALeaderNamesTheFirstChannelBelowIt",
         {{0, 0}, {2, 0x05}},
         "InA is in no link group (none, shown as InA), InC link mask names channels it cannot "
         "lead (InA+InC, shown as InC)",
         "preset 1 (2 fields): preset 1 InA is in no link group (none, written as InA), preset 1 "
         "InC link mask names channels it cannot lead (InA+InC, written as InC)"},
        {"AMaskWithoutItsOwnBit",
         {{0, 0x02}, {1, 0}},
         "InA link mask names other channels but not its own (InB, shown as InA), InB is in no "
         "link group (none, shown as InB)",
         "preset 1 (2 fields): preset 1 InA link mask names other channels but not its own (InB, "
         "written as InA), preset 1 InB is in no link group (none, written as InB)"},
        // InA names the other inputs, which lead themselves.
        {"AMaskWithoutItsOwnBitBesideLeaders",
         {{0, 0x06}},
         "InA link mask names other channels but not its own (InB+InC, shown as InA)",
         "preset 1 (1 field): preset 1 InA link mask names other channels but not its own "
         "(InB+InC, written as InA)"},
        // Out5 names Out6 but not itself; Out6's mask is 0.
        {"AMaskNamingOnlyTheChannelAboveIt",
         {{7, 0x20}, {8, 0}},
         "Out5 link mask names other channels but not its own (Out6, shown as Out5), Out6 is in "
         "no link group (none, shown as Out6)",
         "preset 1 (2 fields): preset 1 Out5 link mask names other channels but not its own "
         "(Out6, written as Out5), preset 1 Out6 is in no link group (none, written as Out6)"},
        // Out2 follows Out1 but names Out3.
        {"AFollowerWithAMask",
         {{3, 0x03}, {4, 0x04}, {5, 0}},
         "Out2 link mask names other channels but not its own (Out3, shown as none), Out3 is in "
         "no link group (none, shown as Out3)",
         "preset 1 (2 fields): preset 1 Out2 link mask names other channels but not its own "
         "(Out3, written as none), preset 1 Out3 is in no link group (none, written as Out3)"},
        {"EveryMaskNamesItsWholeSide",
         {{0, 7}, {1, 7}, {2, 7}, {3, 63}, {4, 63}, {5, 63}, {6, 63}, {7, 63}, {8, 63}},
         "InA link mask names channels it cannot lead (InA+InB+InC, shown as InA), InB link mask "
         "names channels it cannot lead (InA+InB+InC, shown as InB), InC link mask names "
         "channels it cannot lead (InA+InB+InC, shown as InC), Out1 link mask names channels it "
         "cannot lead (Out1+Out2+Out3+Out4+Out5+Out6, shown as Out1), Out2 link mask names "
         "channels it cannot lead (Out1+Out2+Out3+Out4+Out5+Out6, shown as Out2), Out3 link "
         "mask names channels it cannot lead (Out1+Out2+Out3+Out4+Out5+Out6, shown as Out3), "
         "Out4 link mask names channels it cannot lead (Out1+Out2+Out3+Out4+Out5+Out6, shown as "
         "Out4), Out5 link mask names channels it cannot lead (Out1+Out2+Out3+Out4+Out5+Out6, "
         "shown as Out5), Out6 link mask names channels it cannot lead "
         "(Out1+Out2+Out3+Out4+Out5+Out6, shown as Out6)",
         "preset 1 (9 fields): preset 1 InA link mask names channels it cannot lead "
         "(InA+InB+InC, written as InA), preset 1 InB link mask names channels it cannot lead "
         "(InA+InB+InC, written as InB), preset 1 InC link mask names channels it cannot lead "
         "(InA+InB+InC, written as InC), preset 1 Out1 link mask names channels it cannot lead "
         "(Out1+Out2+Out3+Out4+Out5+Out6, written as Out1), preset 1 Out2 link mask names "
         "channels it cannot lead (Out1+Out2+Out3+Out4+Out5+Out6, written as Out2), preset 1 "
         "Out3 link mask names channels it cannot lead (Out1+Out2+Out3+Out4+Out5+Out6, written "
         "as Out3), preset 1 Out4 link mask names channels it cannot lead "
         "(Out1+Out2+Out3+Out4+Out5+Out6, written as Out4), preset 1 Out5 link mask names "
         "channels it cannot lead (Out1+Out2+Out3+Out4+Out5+Out6, written as Out5), preset 1 "
         "Out6 link mask names channels it cannot lead (Out1+Out2+Out3+Out4+Out5+Out6, written "
         "as Out6)"},
    };
}

class FileLinkGroups : public ::testing::TestWithParam<TFileLinksCase> {
protected:
    void SetUp() override {
        held_ = With(GetParam().masks);
        mended_ = held_;
        repairs_ = RepairImage(mended_, TImageExtent::Stored);
        ASSERT_FALSE(repairs_.empty()) << "the masks make groups";
        for (const TFieldFault& fault : repairs_)
            ASSERT_TRUE(IsLinkGroupField(fault.Field)) << "a value out of range";
    }
    // The image as the row holds it, and as a read-back of the processor's memory repairs it,
    // with what it repaired.
    UnitImage held_;
    UnitImage mended_;
    std::vector<TFieldFault> repairs_;
};

TEST_P(FileLinkGroups, APresetFileOpensWithTheMasksAReadBackWouldMake) {
    const Bytes file = PresetFile(held_);
    ASSERT_TRUE(IsPresetFile(file));
    EXPECT_EQ(PresetFileFieldOutOfRange(file), std::nullopt);
    RecordingHost host;
    LUnitControl model(host);
    std::vector<TFieldFault> repaired;
    ASSERT_TRUE(model.ApplyPresetFile(Body(file), &repaired));
    EXPECT_EQ(repaired, repairs_);
    const auto shown = model.GetImage().Bytes().subspan(PresetBodyStart, PresetBodySize);
    EXPECT_TRUE(std::equal(shown.begin(), shown.end(), mended_.Bytes().begin() + PresetBodyStart))
        << "the image holds what the file held, its link masks repaired";
    // Every parameter goes out, each link mask as the window shows it.
    EXPECT_EQ(host.sent.size(), 166u);
    EXPECT_EQ(LinksSent(host), LinkMasks(mended_));
    EXPECT_EQ(English(repaired, TRepairSource::PresetFile),
              "The preset file holds link masks that make no link groups: " + GetParam().opened +
                  ". They are applied as shown; the file is not changed.");
}

TEST_P(FileLinkGroups, AUnitFilesPresetIsWrittenWithTheMasksAnUploadWouldMake) {
    const Bytes file = UnitFile(held_);
    std::optional<TFieldFault> outOfRange;
    const std::optional<UnitFileContent> content = DecodeUnitFile(file, &outOfRange);
    ASSERT_TRUE(content.has_value())
        << "refused" << (outOfRange ? ": " + OutOfRangeText(*outOfRange, EnglishText) : "");
    std::vector<TFieldFault> inPreset1 = repairs_;
    for (TFieldFault& fault : inPreset1) fault.Preset = 1;
    EXPECT_EQ(content->Repaired, inPreset1);
    // Only preset 1's image changes: its slot number, its CR LF and preset 3 stay as read.
    EXPECT_EQ(content->Records, RecordsWith(file, mended_));
    EXPECT_EQ(content->UsedCount(), 2);
    EXPECT_EQ(English(content->Repaired, TRepairSource::Download),
              "The unit file holds link masks that make no link groups, in " +
                  GetParam().downloaded +
                  ". The download writes them into the processor's presets as listed; the file "
                  "is not changed.");
}

INSTANTIATE_TEST_SUITE_P(Layouts, FileLinkGroups, ::testing::ValuesIn(FileLinksCases()),
                         [](const auto& row) { return std::string(row.param.name); });

// A link mask with a bit of no channel of its side, or in its high byte, holds a value the field
// cannot hold: both files are refused whole, naming it, and nothing is sent or changed, also
// where other masks only make no groups.
TEST(FileLinkMasks, AMaskWithABitBeyondItsSideIsStillRefused) {
    struct TCase {
        const char* name;
        TMasks masks;
        std::string refusal;
    };
    const std::vector<TCase> cases = {
        {"a fourth input", {{0, 0x09}}, "InA link mask 9 is out of range"},
        {"a seventh output", {{3, 0x41}}, "Out1 link mask 65 is out of range"},
        {"the high byte", {{8, 0x0120}}, "Out6 link mask 288 is out of range"},
        {"beside masks that make no groups",
         {{4, 0x06}, {5, 0x0104}},
         "Out3 link mask 260 is out of range"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const UnitImage image = With(c.masks);
        const Bytes file = PresetFile(image);
        EXPECT_FALSE(IsPresetFile(file));
        const std::optional<TFieldFault> fault = PresetFileFieldOutOfRange(file);
        ASSERT_TRUE(fault.has_value());
        EXPECT_EQ(fault->Field, TImageField::LinkMask);
        EXPECT_EQ(OutOfRangeText(*fault, EnglishText), c.refusal);
        RecordingHost host;
        LUnitControl model(host);
        EXPECT_FALSE(model.ApplyPresetFile(Body(file)));
        EXPECT_TRUE(host.sent.empty());
        EXPECT_TRUE(model.GetImage() == DefaultUnitImage());

        std::optional<TFieldFault> outOfRange;
        EXPECT_FALSE(DecodeUnitFile(UnitFile(image), &outOfRange).has_value());
        ASSERT_TRUE(outOfRange.has_value());
        EXPECT_EQ(OutOfRangeText(*outOfRange, EnglishText), "preset 1 " + c.refusal);
    }
}

// Groups as the Link dialog makes them: both files open with their masks as they are and nothing
// to tell.
TEST(FileLinkMasks, MasksThatMakeGroupsOpenAsTheyAre) {
    const std::vector<std::pair<const char*, TMasks>> cases = {
        {"each channel alone", {}},
        {"Out3 follows Out2", {{4, 0x06}, {5, 0}}},
        {"one group a side",
         {{0, 7}, {1, 0}, {2, 0}, {3, 63}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}}},
        {"InC follows InA, Out5 and Out6 follow Out4",
         {{0, 0x05}, {2, 0}, {6, 0x38}, {7, 0}, {8, 0}}},
    };
    for (const auto& [name, masks] : cases) {
        SCOPED_TRACE(name);
        const UnitImage image = With(masks);
        const Bytes file = PresetFile(image);
        RecordingHost host;
        LUnitControl model(host);
        std::vector<TFieldFault> repaired{{TImageField::LinkClaim, 3}};
        ASSERT_TRUE(model.ApplyPresetFile(Body(file), &repaired));
        EXPECT_TRUE(repaired.empty());
        const auto shown = model.GetImage().Bytes().subspan(PresetBodyStart, PresetBodySize);
        EXPECT_TRUE(std::equal(shown.begin(), shown.end(), Body(file).begin()));
        EXPECT_EQ(LinksSent(host), LinkMasks(image));

        const Bytes unit = UnitFile(image);
        const std::optional<UnitFileContent> content = DecodeUnitFile(unit);
        ASSERT_TRUE(content.has_value());
        EXPECT_TRUE(content->Repaired.empty());
        EXPECT_EQ(content->Records, RecordsWith(unit, image));
    }
}

}  // namespace
}  // namespace dsp
