// Every field of the parameter image against its range, through every reader of whole images.
// A preset file or a unit file with one value out of range is refused whole, nothing is sent and
// nothing changes (link masks that only make no groups are taken repaired, as
// tests/mainwindow/FileRepairsTest.cpp shows); the settings read back from the processor and a
// preset uploaded from it are taken with the field repaired and noted, and of the settings a
// link mask repaired is written back. The same image with the field at the end of its range is
// taken as it is.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "model/ImageRanges.h"
#include "model/Lunitcontrol.h"
#include "tests/model/ImageSamples.h"
#include "tests/model/RecordingHost.h"

namespace dsp {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::RecordingHost;

// What the files make of a field out of range.
enum class TInFiles {
    Refused,             // a preset file or a unit file holding it is refused
    OnlyInUnitFiles,     // no part of a preset file: only a unit file is refused
    LinkGroupsRepaired,  // link masks that make no groups: both are taken, repaired
};

// One field: the image with the field just out of its range, and with it at the end of its
// range that lies next to that value.
struct TFieldCase {
    const char* name;
    std::function<void(UnitImage&)> spoil;
    std::function<void(UnitImage&)> edge;
    TInFiles inFiles;
};

void PrintTo(const TFieldCase& c, std::ostream* os) { *os << c.name; }

// A row that sets one 16-bit or 8-bit field to a bad and a good value.
template <typename Field>
TFieldCase Row(const char* name, Field field, int bad, int good,
               TInFiles inFiles = TInFiles::Refused) {
    return {name, [=](UnitImage& i) { field(i) = static_cast<std::uint16_t>(bad); },
            [=](UnitImage& i) { field(i) = static_cast<std::uint16_t>(good); }, inFiles};
}
template <typename Field>
TFieldCase ByteRow(const char* name, Field field, int bad, int good) {
    return {name, [=](UnitImage& i) { field(i) = static_cast<std::uint8_t>(bad); },
            [=](UnitImage& i) { field(i) = static_cast<std::uint8_t>(good); }, TInFiles::Refused};
}

// A row that sets link masks, each given as {channel, mask}, to bad and good ones.
using TLinkMasks = std::vector<std::pair<int, int>>;
TFieldCase Links(const char* name, TLinkMasks bad, TLinkMasks good,
                 TInFiles inFiles = TInFiles::LinkGroupsRepaired) {
    const auto set = [](const TLinkMasks& masks) {
        return [masks](UnitImage& i) {
            for (const auto& [ch, mask] : masks) i.LinkMask(ch) = static_cast<std::uint16_t>(mask);
        };
    };
    return {name, set(bad), set(good), inFiles};
}

GateParams& Gate(UnitImage& i, int ch) { return i.Inputs[static_cast<std::size_t>(ch)].Gate; }
OutputChannelParams& Out(UnitImage& i, int ch) {
    return i.Outputs[static_cast<std::size_t>(ch - InputCount)];
}

std::vector<TFieldCase> FieldCases() {
    return {
        Row(
            "BandGain", [](UnitImage& i) -> Le16& { return i.Band(0, 0).Gain; }, 241, 240),
        Row(
            "BandFrequency", [](UnitImage& i) -> Le16& { return i.Band(8, 8).Freq; }, 301, 300),
        ByteRow(
            "BandQ", [](UnitImage& i) -> std::uint8_t& { return i.Band(2, 7).Q; }, 101, 100),
        ByteRow(
            "BandType", [](UnitImage& i) -> std::uint8_t& { return i.Band(5, 4).Type; }, 7, 6),
        Row(
            "HighPassFrequency", [](UnitImage& i) -> Le16& { return i.Crossover(1).HighPassFreq; },
            301, 300),
        Row(
            "LowPassFrequency", [](UnitImage& i) -> Le16& { return i.Crossover(3).LowPassFreq; },
            0xFFFF, 300),
        ByteRow(
            "HighPassSlope",
            [](UnitImage& i) -> std::uint8_t& { return i.Crossover(4).HighPassSlope; }, 21, 20),
        ByteRow(
            "LowPassSlope",
            [](UnitImage& i) -> std::uint8_t& { return i.Crossover(0).LowPassSlope; }, 0xFF, 20),
        Row(
            "ChannelGain", [](UnitImage& i) -> Le16& { return i.Gain(6); }, 401, 400),
        Row(
            "Polarity", [](UnitImage& i) -> Le16& { return i.Polarity(1); }, 2, 1),
        Row(
            "Delay", [](UnitImage& i) -> Le16& { return i.Delay(7); }, 65281, 65280),
        Row(
            "GateAttack", [](UnitImage& i) -> Le16& { return Gate(i, 0).Attack; }, 999, 998),
        Row(
            "GateReleaseAbove", [](UnitImage& i) -> Le16& { return Gate(i, 1).Release; }, 3000,
            2999),
        Row(
            "GateReleaseBelow", [](UnitImage& i) -> Le16& { return Gate(i, 1).Release; }, 8, 9),
        Row(
            "GateHoldAbove", [](UnitImage& i) -> Le16& { return Gate(i, 2).Hold; }, 999, 998),
        Row(
            "GateHoldBelow", [](UnitImage& i) -> Le16& { return Gate(i, 2).Hold; }, 8, 9),
        Row(
            "GateThreshold", [](UnitImage& i) -> Le16& { return Gate(i, 0).Threshold; }, 181, 180),
        ByteRow(
            "Ratio", [](UnitImage& i) -> std::uint8_t& { return Out(i, 3).Compressor.Ratio; }, 16,
            15),
        ByteRow(
            "Knee", [](UnitImage& i) -> std::uint8_t& { return Out(i, 8).Compressor.Knee; }, 13,
            12),
        Row(
            "CompressorAttack", [](UnitImage& i) -> Le16& { return Out(i, 4).Compressor.Attack; },
            999, 998),
        Row(
            "CompressorReleaseBelow",
            [](UnitImage& i) -> Le16& { return Out(i, 5).Compressor.Release; }, 8, 9),
        Row(
            "CompressorThreshold",
            [](UnitImage& i) -> Le16& { return Out(i, 6).Compressor.Threshold; }, 221, 220),
        // A bit beyond the side; at the edge the first channel leads the whole side.
        Links("InputLinkMask", {{0, 8}}, {{0, 7}, {1, 0}, {2, 0}}, TInFiles::Refused),
        Links("OutputLinkMask", {{3, 64}}, {{3, 63}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}},
              TInFiles::Refused),
        // Masks whose bits are all of their side but make no groups, beside groups that do.
        Links("LinkNamesTheChannelBelow", {{6, 0x39}, {7, 0}, {8, 0}}, {{6, 0x38}, {7, 0}, {8, 0}}),
        Links("LinkWithoutItsOwnBit", {{0, 6}}, {{0, 7}, {1, 0}, {2, 0}}),
        Links("LinkInNoGroup", {{1, 0}}, {{0, 3}, {1, 0}}),
        Links("LinkInTwoGroups", {{3, 5}, {4, 6}, {5, 0}}, {{3, 5}, {4, 2}, {5, 0}}),
        Row(
            "RoutingMask", [](UnitImage& i) -> Le16& { return Out(i, 4).RoutingMask; }, 8, 7),
        Row(
            "InputMuteMask", [](UnitImage& i) -> Le16& { return i.InputMuteMask; }, 8, 7),
        Row(
            "OutputMuteMask", [](UnitImage& i) -> Le16& { return i.OutputMuteMask; }, 0x8040, 63),
        Row(
            "InputBandBypass", [](UnitImage& i) -> Le16& { return i.BandBypassMasks[2]; }, 0x100,
            0xFF),
        Row(
            "OutputBandBypass", [](UnitImage& i) -> Le16& { return i.BandBypassMasks[6]; }, 0x200,
            0x1FF),
        {"AllFFBody",
         [](UnitImage& i) {
             std::fill(i.Bytes().begin() + PresetBodyStart,
                       i.Bytes().begin() + PresetBodyStart + PresetBodySize, 0xFF);
         },
         [](UnitImage&) {}, TInFiles::Refused},
        // Not in a preset file: only the processor's images carry these.
        Row(
            "TestSignalMode", [](UnitImage& i) -> Le16& { return i.TestSignalMode; }, 4, 3,
            TInFiles::OnlyInUnitFiles),
        Row(
            "SineIndex", [](UnitImage& i) -> Le16& { return i.SineIndex; }, 31, 30,
            TInFiles::OnlyInUnitFiles),
        Row(
            "DelayUnit", [](UnitImage& i) -> Le16& { return i.DelayUnit; }, 3, 2,
            TInFiles::OnlyInUnitFiles),
        Row(
            "InputEqBypass", [](UnitImage& i) -> Le16& { return i.InputEqBypassMask; }, 8, 7,
            TInFiles::OnlyInUnitFiles),
        // The high byte of the outputs' mask is where a download leaves its record's CR.
        Row(
            "OutputEqBypass", [](UnitImage& i) -> Le16& { return i.OutputEqBypassMask; }, 0x0D40,
            0x0D3F, TInFiles::OnlyInUnitFiles),
    };
}

class ImageRanges : public ::testing::TestWithParam<TFieldCase> {
protected:
    UnitImage Spoiled() const {
        UnitImage image = test::SampleImage(4);
        GetParam().spoil(image);
        return image;
    }
    UnitImage AtTheEdge() const {
        UnitImage image = test::SampleImage(4);
        GetParam().edge(image);
        return image;
    }
    static Bytes PresetFile(const UnitImage& image) {
        Bytes file(FileHeader.begin(), FileHeader.end());
        const auto body = image.Bytes().subspan(PresetBodyStart, PresetBodySize);
        file.insert(file.end(), body.begin(), body.end());
        file.push_back(0x0D);
        file.push_back(0x0A);
        return file;
    }
    // A unit file whose record 2 holds the image as preset 2.
    static Bytes UnitFile(const UnitImage& image) {
        RecordingHost host;
        LUnitControl model(host);
        Bytes file = model.EncodeUnitFile();
        const std::size_t record = FileHeaderSize + DeviceBlockSize + UnitFileRecordSize;
        file[record] = 2;
        std::copy_n(image.Bytes().begin(), UnitRecordImageBytes, file.begin() + record + 1);
        file[record + 1] = PresetSlotInUse;
        return file;
    }
    static Bytes Block(const UnitImage& image, int b) {
        Bytes memory(image.Bytes().begin(), image.Bytes().end());
        memory.resize(DeviceMemorySize, 0);
        memory[0] = PresetSlotInUse;
        Bytes payload{static_cast<std::uint8_t>(b)};
        payload.insert(payload.end(), memory.begin() + 50 * b, memory.begin() + 50 * (b + 1));
        return payload;
    }
};

TEST_P(ImageRanges, AFieldOutOfRangeIsRefusedByEveryReaderAndItsEdgeIsTaken) {
    const TFieldCase& c = GetParam();
    const UnitImage bad = Spoiled();
    const UnitImage good = AtTheEdge();
    EXPECT_TRUE(FieldOutOfRange(bad, TImageExtent::Stored).has_value());
    EXPECT_EQ(FieldOutOfRange(good, TImageExtent::Stored), std::nullopt);

    // A preset file: refused before a single frame is sent or a byte of the image changes.
    // Link masks that only make no groups are no value out of range: the file is taken.
    const bool inPresetFile = c.inFiles != TInFiles::OnlyInUnitFiles;
    const bool presetFileRefused = c.inFiles == TInFiles::Refused;
    EXPECT_EQ(FieldOutOfRange(bad, TImageExtent::PresetBody).has_value(), inPresetFile);
    EXPECT_EQ(IsPresetFile(PresetFile(bad)), !presetFileRefused);
    EXPECT_TRUE(IsPresetFile(PresetFile(good)));
    RecordingHost host;
    LUnitControl model(host);
    const Bytes badFile = PresetFile(bad);
    const Bytes badBody(badFile.begin() + FileHeaderSize, badFile.end());
    EXPECT_EQ(model.ApplyPresetFile(badBody), !presetFileRefused);
    if (presetFileRefused) {
        EXPECT_TRUE(host.sent.empty());
        EXPECT_TRUE(model.GetImage() == DefaultUnitImage());
    }

    // A unit file: refused before a download starts.
    EXPECT_EQ(DecodeUnitFile(UnitFile(bad)).has_value(), c.inFiles == TInFiles::LinkGroupsRepaired);
    EXPECT_TRUE(DecodeUnitFile(UnitFile(good)).has_value());

    // The settings read back and a preset uploaded: the image they make is taken with the field
    // repaired, everything else as read, and the repair noted with the value read.
    LUnitControl reader(host);
    ASSERT_TRUE(reader.SetPresetMap(Bytes{0, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                          0, 0,    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    for (int b = 0; b < MemoryBlockCount; ++b) {
        ASSERT_TRUE(reader.ReceiveSettingsBlock(Block(bad, b))) << b;
        ASSERT_TRUE(reader.ReceivePresetBlock(2, Block(bad, b))) << b;
    }
    const UnitImage sample = test::SampleImage(4);
    const Bytes unit = reader.EncodeUnitFile();
    const auto filed = std::span(unit).subspan(
        FileHeaderSize + DeviceBlockSize + UnitFileRecordSize + 2, UnitRecordImageBytes - 1);
    const UnitImage& shown = reader.GetImage();
    EXPECT_TRUE(IsImageInRange(shown, TImageExtent::Stored));
    for (std::size_t i = PresetBodyStart; i + 1 < UnitImageSize; ++i) {
        // Bytes of the spoiled field (and their neighbours, the other byte of a 16-bit field)
        // may change.
        const auto spoiled = [&](std::size_t at) { return bad.Bytes()[at] != sample.Bytes()[at]; };
        if (spoiled(i - 1) || spoiled(i) || spoiled(i + 1)) continue;
        EXPECT_EQ(shown.Bytes()[i], bad.Bytes()[i]) << "byte " << i << " was not out of range";
        EXPECT_EQ(filed[i - 1], bad.Bytes()[i]) << "byte " << i << " of the filed preset";
    }
    const std::vector<TFieldFault>& repairs = reader.Repairs();
    ASSERT_GE(repairs.size(), 2u);
    // The field found first, with the value it held; a repaired mask also says what it kept.
    TFieldFault first = repairs.front();
    first.Kept.reset();
    EXPECT_EQ(first, *FieldOutOfRange(bad, TImageExtent::Stored));
    EXPECT_EQ(repairs.back().Preset, 2);
    // Of what was repaired only the settings' link masks the repair changed are written back,
    // each as the window shows it; nothing of the preset.
    const auto linksWritten = [&] {
        host.sent.clear();
        reader.WriteRepairedLinkMasks();
        std::vector<Bytes> written;
        for (const testing::SentFrame& frame : host.sent) {
            EXPECT_EQ(frame.Code(), CommandCode::MCS_SET_LINK);
            EXPECT_TRUE(frame.noCoalesce);
            written.push_back(frame.Payload());
        }
        return written;
    };
    std::vector<Bytes> changed;
    for (int ch = 0; ch < ChannelCount; ++ch) {
        if (shown.LinkMask(ch) == bad.LinkMask(ch)) continue;
        changed.push_back(
            {static_cast<std::uint8_t>(ch), static_cast<std::uint8_t>(shown.LinkMask(ch))});
    }
    EXPECT_EQ(linksWritten(), changed);
    reader.ClearRepairs();
    for (int b = 0; b < MemoryBlockCount; ++b) {
        ASSERT_TRUE(reader.ReceiveSettingsBlock(Block(good, b)));
        ASSERT_TRUE(reader.ReceivePresetBlock(2, Block(good, b)));
    }
    EXPECT_TRUE(std::equal(good.Bytes().begin() + 2, good.Bytes().end(),
                           reader.GetImage().Bytes().begin() + 2));
    EXPECT_TRUE(reader.Repairs().empty());
    EXPECT_TRUE(linksWritten().empty());
}

INSTANTIATE_TEST_SUITE_P(Fields, ImageRanges, ::testing::ValuesIn(FieldCases()),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(ImageRangeNames, SayWhichFieldOfWhichChannelAndBand) {
    UnitImage image = test::SampleImage(2);
    EXPECT_EQ(FieldOutOfRange(image, TImageExtent::Stored), std::nullopt);
    image.Band(5, 2).Q = 128;
    image.Gain(0) = 6000;
    EXPECT_EQ(FieldOutOfRange(image, TImageExtent::Stored),
              (TFieldFault{TImageField::Gain, 0, -1, 6000}));
    image.Gain(0) = 280;
    EXPECT_EQ(FieldOutOfRange(image, TImageExtent::Stored),
              (TFieldFault{TImageField::BandQ, 5, 2, 128}));
}

// Names are text: whatever bytes a processor or another program left in them, no name makes an
// image out of range.
TEST(ImageRangeNames, NoNameIsOutOfRange) {
    const std::vector<std::pair<const char*, std::function<void(UnitImage&)>>> cases = {
        {"control character", [](UnitImage& i) { i.PresetName[3] = '\t'; }},
        {"bytes after the end",
         [](UnitImage& i) {
             i.Name(3) = ChannelNameBytes{'A', 0, 'B'};
         }},
        {"0xFF", [](UnitImage& i) { i.Name(8).fill(0xFF); }},
        {"no terminator", [](UnitImage& i) { i.PresetName.fill('~'); }},
    };
    for (const auto& [name, spoil] : cases) {
        UnitImage image = test::SampleImage(4);
        spoil(image);
        EXPECT_EQ(FieldOutOfRange(image, TImageExtent::Stored), std::nullopt) << name;
        EXPECT_TRUE(RepairImage(image, TImageExtent::Stored).empty()) << name;
    }
}

// A code out of range takes the default image's value, a mask loses only its stray bits and says
// which it kept (of the outputs' whole-EQ mask only the low byte, the high byte kept), and memory never written comes
// out as the default image with every mask full.
TEST(ImageRepair, CodesTakeTheirDefaultsAndMasksLoseTheirStrayBits) {
    const UnitImage defaults = DefaultUnitImage();
    UnitImage image = test::SampleImage(4);
    image.Band(0, 0).Gain = 65535;
    image.Outputs[1].Compressor.Ratio = 200;
    image.LinkMask(8) = 0x00E0;
    image.OutputEqBypassMask = 0x0DC2;
    const std::vector<TFieldFault> repaired = RepairImage(image, TImageExtent::Stored);
    EXPECT_EQ(repaired, (std::vector<TFieldFault>{
                            {TImageField::BandGain, 0, 0, 65535},
                            {TImageField::Ratio, 4, -1, 200},
                            {TImageField::LinkMask, 8, -1, 0x00E0, 0, 0x0020},
                            {TImageField::OutputEqBypassMask, -1, -1, 0xC2, 0, 0x02},
                        }));
    EXPECT_EQ(image.Band(0, 0).Gain, defaults.Band(0, 0).Gain);
    EXPECT_EQ(image.Outputs[1].Compressor.Ratio, defaults.Outputs[1].Compressor.Ratio);
    EXPECT_EQ(image.LinkMask(8), 0x0020);
    EXPECT_EQ(image.OutputEqBypassMask, 0x0D02);
    EXPECT_TRUE(IsImageInRange(image, TImageExtent::Stored));

    UnitImage never{};
    std::fill(never.Bytes().begin(), never.Bytes().end(), 0xFF);
    EXPECT_GT(RepairImage(never, TImageExtent::Stored).size(), 200u);
    EXPECT_TRUE(IsImageInRange(never, TImageExtent::Stored));
    EXPECT_EQ(never.Band(7, 4), defaults.Band(7, 4));
    EXPECT_EQ(never.Gain(2), defaults.Gain(2));
    EXPECT_EQ(never.Outputs[5].RoutingMask, InputBits);
    EXPECT_EQ(never.OutputMuteMask, OutputBits);
}

// Link masks that make no groups, InA to InC and Out1 to Out6: what the check finds first, what
// the repair changes (each mask with what was wrong, the mask held and the mask it now holds),
// and the groups that come out. Masks not named are the channel's own bit.
struct TLinkCase {
    const char* name;
    std::vector<std::pair<int, int>> held;    // {channel, mask}
    std::vector<TFieldFault> repairs;         // Field, Channel, Value and Kept of each
    std::vector<std::pair<int, int>> mended;  // {channel, mask} that the repair changes
};

void PrintTo(const TLinkCase& c, std::ostream* os) { *os << c.name; }

TFieldFault LinkFault(TImageField field, int ch, int held, int kept) {
    return {field, ch, -1, static_cast<std::uint16_t>(held), 0, static_cast<std::uint16_t>(kept)};
}

std::vector<TLinkCase> LinkCases() {
    using F = TImageField;
    return {
        // Out4's mask also claims Out1, which leads its own group: Out4 keeps Out5 and Out6, the
        // group its caption shows, and Out1 stays on its own.
        {"ALeaderNamesAChannelBelowIt",
         {{3, 0x01}, {6, 0x39}, {7, 0}, {8, 0}},
         {LinkFault(F::LinkClaim, 6, 0x39, 0x38)},
         {{6, 0x38}}},
        // Out1 names Out2, whose mask holds its own bit: Out2 leads, Out1 keeps itself.
        {"ALeaderNamesAnotherLeader",
         {{3, 0x03}, {4, 0x02}},
         {LinkFault(F::LinkClaim, 3, 0x03, 0x01)},
         {{3, 0x01}}},
        // Out3 claimed by Out1 and by Out2: it stands alone, both leaders keep the rest.
        {"AFollowerClaimedByTwoLeaders",
         {{3, 0x15}, {4, 0x06}, {5, 0}, {7, 0}},
         {LinkFault(F::LinkClaim, 3, 0x15, 0x11), LinkFault(F::LinkClaim, 4, 0x06, 0x02),
          LinkFault(F::LinkTwoGroups, 5, 0, 0x04)},
         {{3, 0x11}, {4, 0x02}, {5, 0x04}}},
        // InB's mask is 0 and no mask names it.
        {"AChannelInNoGroup", {{1, 0}}, {LinkFault(F::LinkNoGroup, 1, 0, 0x02)}, {{1, 0x02}}},
        // Only Out2, above it, names Out1: Out2 cannot lead it, and it is in no group.
        {"AChannelNamedOnlyByALeaderAboveIt",
         {{3, 0}, {4, 0x03}},
         {LinkFault(F::LinkNoGroup, 3, 0, 0x01), LinkFault(F::LinkClaim, 4, 0x03, 0x02)},
         {{3, 0x01}, {4, 0x02}}},
        // InA names InB but not itself: InA stands alone, and InB, named by no leader, too.
        {"AMaskWithoutItsOwnBit",
         {{0, 0x02}, {1, 0}},
         {LinkFault(F::LinkWithoutOwn, 0, 0x02, 0x01), LinkFault(F::LinkNoGroup, 1, 0, 0x02)},
         {{0, 0x01}, {1, 0x02}}},
        // Out2 follows Out1 but names Out3: it keeps following, Out3 stands alone.
        {"AFollowerWithAMask",
         {{3, 0x03}, {4, 0x04}, {5, 0}},
         {LinkFault(F::LinkWithoutOwn, 4, 0x04, 0), LinkFault(F::LinkNoGroup, 5, 0, 0x04)},
         {{4, 0}, {5, 0x04}}},
        // Every mask names its whole side: every channel leads, so each stands alone.
        {"EveryMaskNamesItsWholeSide",
         {{0, 7}, {1, 7}, {2, 7}, {3, 63}, {4, 63}, {5, 63}, {6, 63}, {7, 63}, {8, 63}},
         {LinkFault(F::LinkClaim, 0, 7, 1), LinkFault(F::LinkClaim, 1, 7, 2),
          LinkFault(F::LinkClaim, 2, 7, 4), LinkFault(F::LinkClaim, 3, 63, 1),
          LinkFault(F::LinkClaim, 4, 63, 2), LinkFault(F::LinkClaim, 5, 63, 4),
          LinkFault(F::LinkClaim, 6, 63, 8), LinkFault(F::LinkClaim, 7, 63, 16),
          LinkFault(F::LinkClaim, 8, 63, 32)},
         {{0, 1}, {1, 2}, {2, 4}, {3, 1}, {4, 2}, {5, 4}, {6, 8}, {7, 16}, {8, 32}}},
        // Every mask 0: no channel is in a group.
        {"EveryMaskZero",
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}},
         {LinkFault(F::LinkNoGroup, 0, 0, 1), LinkFault(F::LinkNoGroup, 1, 0, 2),
          LinkFault(F::LinkNoGroup, 2, 0, 4), LinkFault(F::LinkNoGroup, 3, 0, 1),
          LinkFault(F::LinkNoGroup, 4, 0, 2), LinkFault(F::LinkNoGroup, 5, 0, 4),
          LinkFault(F::LinkNoGroup, 6, 0, 8), LinkFault(F::LinkNoGroup, 7, 0, 16),
          LinkFault(F::LinkNoGroup, 8, 0, 32)},
         {{0, 1}, {1, 2}, {2, 4}, {3, 1}, {4, 2}, {5, 4}, {6, 8}, {7, 16}, {8, 32}}},
        // A bit of no channel of the side goes first, as any mask's stray bit; the rest of the
        // mask then disagrees with InB and InC, which lead.
        {"ABitBeyondTheSideAndGroupsThatDisagree",
         {{0, 0x0F}},
         {{TImageField::LinkMask, 0, -1, 0x0F, 0, 0x07}, LinkFault(F::LinkClaim, 0, 7, 1)},
         {{0, 0x01}}},
    };
}

class LinkGroups : public ::testing::TestWithParam<TLinkCase> {
protected:
    static UnitImage With(const std::vector<std::pair<int, int>>& masks, UnitImage image) {
        for (const auto& [ch, mask] : masks) image.LinkMask(ch) = static_cast<std::uint16_t>(mask);
        return image;
    }
};

TEST_P(LinkGroups, AreFoundAndRepairedToTheGroupsTheWindowShows) {
    const TLinkCase& c = GetParam();
    const UnitImage held = With(c.held, test::SampleImage(4));
    TFieldFault first = c.repairs.front();
    first.Kept.reset();
    for (TImageExtent extent : {TImageExtent::PresetBody, TImageExtent::Stored}) {
        EXPECT_EQ(FieldOutOfRange(held, extent), first);
        UnitImage repaired = held;
        EXPECT_EQ(RepairImage(repaired, extent), c.repairs);
        EXPECT_TRUE(repaired == With(c.mended, held)) << "only the masks named change";
        EXPECT_EQ(FieldOutOfRange(repaired, extent), std::nullopt);
        EXPECT_TRUE(RepairImage(repaired, extent).empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Masks, LinkGroups, ::testing::ValuesIn(LinkCases()),
                         [](const auto& row) { return std::string(row.param.name); });

// Every grouping the Link dialog can make (each channel follows itself or a lower channel that
// leads), on both sides at once, passes as it is: 5 groupings of the inputs by 203 of the outputs.
TEST(LinkGroupsTheDialogMakes, PassUnchanged) {
    // The masks of every grouping of a side of count channels.
    const auto groupings = [](int count) {
        std::vector<std::vector<std::uint16_t>> all;
        std::vector<int> leader(static_cast<std::size_t>(count), 0);
        const std::function<void(int)> choose = [&](int i) {
            if (i == count) {
                std::vector<std::uint16_t> masks(static_cast<std::size_t>(count), 0);
                for (int c = 0; c < count; ++c)
                    masks[static_cast<std::size_t>(leader[static_cast<std::size_t>(c)])] |=
                        static_cast<std::uint16_t>(1u << c);
                all.push_back(masks);
                return;
            }
            for (int l = 0; l <= i; ++l) {
                if (leader[static_cast<std::size_t>(l)] != l && l != i) continue;
                leader[static_cast<std::size_t>(i)] = l;
                choose(i + 1);
            }
        };
        choose(0);
        return all;
    };
    const auto inputs = groupings(InputCount);
    const auto outputs = groupings(OutputCount);
    ASSERT_EQ(inputs.size(), 5u);
    ASSERT_EQ(outputs.size(), 203u);
    for (const auto& in : inputs) {
        for (const auto& out : outputs) {
            UnitImage image = test::SampleImage(2);
            for (int ch = 0; ch < ChannelCount; ++ch) {
                image.LinkMask(ch) = UnitImage::IsInput(ch)
                                         ? in[static_cast<std::size_t>(ch)]
                                         : out[static_cast<std::size_t>(ch - InputCount)];
            }
            ASSERT_EQ(FieldOutOfRange(image, TImageExtent::PresetBody), std::nullopt)
                << ::testing::PrintToString(in) << ::testing::PrintToString(out);
            const UnitImage before = image;
            ASSERT_TRUE(RepairImage(image, TImageExtent::Stored).empty());
            ASSERT_TRUE(image == before);
        }
    }
    EXPECT_EQ(FieldOutOfRange(DefaultUnitImage(), TImageExtent::Stored), std::nullopt);
}

}  // namespace
}  // namespace dsp
