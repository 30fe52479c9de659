// Every field of the parameter image against its range, through every reader of whole images.
// A preset file or a unit file with one field out of range is refused whole, nothing is sent and
// nothing changes; the settings read back from the processor and a preset uploaded from it are
// taken with the field repaired and noted. The same image with the field at the end of its
// range is taken as it is.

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

// One field: the image with the field just out of its range, and with it at the end of its
// range that lies next to that value.
struct TFieldCase {
    const char* name;
    std::function<void(UnitImage&)> spoil;
    std::function<void(UnitImage&)> edge;
    bool inPresetFile;  // the field is in a preset file's body
};

void PrintTo(const TFieldCase& c, std::ostream* os) { *os << c.name; }

// A row that sets one 16-bit or 8-bit field to a bad and a good value.
template <typename Field>
TFieldCase Row(const char* name, Field field, int bad, int good, bool inPresetFile = true) {
    return {name, [=](UnitImage& i) { field(i) = static_cast<std::uint16_t>(bad); },
            [=](UnitImage& i) { field(i) = static_cast<std::uint16_t>(good); }, inPresetFile};
}
template <typename Field>
TFieldCase ByteRow(const char* name, Field field, int bad, int good) {
    return {name, [=](UnitImage& i) { field(i) = static_cast<std::uint8_t>(bad); },
            [=](UnitImage& i) { field(i) = static_cast<std::uint8_t>(good); }, true};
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
        Row(
            "InputLinkMask", [](UnitImage& i) -> Le16& { return i.LinkMask(2); }, 8, 7),
        Row(
            "OutputLinkMask", [](UnitImage& i) -> Le16& { return i.LinkMask(8); }, 64, 63),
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
         [](UnitImage&) {}, true},
        // Not in a preset file: only the processor's images carry these.
        Row(
            "TestSignalMode", [](UnitImage& i) -> Le16& { return i.TestSignalMode; }, 4, 3, false),
        Row(
            "SineIndex", [](UnitImage& i) -> Le16& { return i.SineIndex; }, 31, 30, false),
        Row(
            "DelayUnit", [](UnitImage& i) -> Le16& { return i.DelayUnit; }, 3, 2, false),
        Row(
            "InputEqBypass", [](UnitImage& i) -> Le16& { return i.InputEqBypassMask; }, 8, 7,
            false),
        // The high byte of the outputs' mask is where a download leaves its record's CR.
        Row(
            "OutputEqBypass", [](UnitImage& i) -> Le16& { return i.OutputEqBypassMask; }, 0x0D40,
            0x0D3F, false),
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
    EXPECT_EQ(FieldOutOfRange(bad, TImageExtent::PresetBody).has_value(), c.inPresetFile);
    EXPECT_EQ(IsPresetFile(PresetFile(bad)), !c.inPresetFile);
    EXPECT_TRUE(IsPresetFile(PresetFile(good)));
    RecordingHost host;
    LUnitControl model(host);
    const Bytes badFile = PresetFile(bad);
    const Bytes badBody(badFile.begin() + FileHeaderSize, badFile.end());
    EXPECT_EQ(model.ApplyPresetFile(badBody), !c.inPresetFile);
    if (c.inPresetFile) {
        EXPECT_TRUE(host.sent.empty());
        EXPECT_TRUE(model.GetImage() == DefaultUnitImage());
    }

    // A unit file: refused before a download starts.
    EXPECT_FALSE(DecodeUnitFile(UnitFile(bad)).has_value());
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
    reader.ClearRepairs();
    for (int b = 0; b < MemoryBlockCount; ++b) {
        ASSERT_TRUE(reader.ReceiveSettingsBlock(Block(good, b)));
        ASSERT_TRUE(reader.ReceivePresetBlock(2, Block(good, b)));
    }
    EXPECT_TRUE(std::equal(good.Bytes().begin() + 2, good.Bytes().end(),
                           reader.GetImage().Bytes().begin() + 2));
    EXPECT_TRUE(reader.Repairs().empty());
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
    image.LinkMask(8) = 0x00C1;
    image.OutputEqBypassMask = 0x0DC2;
    const std::vector<TFieldFault> repaired = RepairImage(image, TImageExtent::Stored);
    EXPECT_EQ(repaired, (std::vector<TFieldFault>{
                            {TImageField::BandGain, 0, 0, 65535},
                            {TImageField::Ratio, 4, -1, 200},
                            {TImageField::LinkMask, 8, -1, 0x00C1, 0, 0x0001},
                            {TImageField::OutputEqBypassMask, -1, -1, 0xC2, 0, 0x02},
                        }));
    EXPECT_EQ(image.Band(0, 0).Gain, defaults.Band(0, 0).Gain);
    EXPECT_EQ(image.Outputs[1].Compressor.Ratio, defaults.Outputs[1].Compressor.Ratio);
    EXPECT_EQ(image.LinkMask(8), 0x0001);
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

}  // namespace
}  // namespace dsp
