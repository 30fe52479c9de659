// Every field of the parameter image against its range, through every reader of whole images:
// a preset file, a unit file's record, the settings read back from the processor and a preset
// uploaded from it. An image with one field out of range is refused whole by each, nothing is
// sent and nothing changes; the same image with the field at the end of its range is taken.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string>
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
        {"PresetNameControlCharacter", [](UnitImage& i) { i.PresetName[3] = '\t'; },
         [](UnitImage& i) { i.PresetName.fill('~'); }, true},
        {"PresetNameAfterItsEnd",
         [](UnitImage& i) {
             i.PresetName = PresetNameBytes{'A', 'B', 0, 'C'};
         },
         [](UnitImage& i) {
             i.PresetName = PresetNameBytes{'A', 'B', 0, 0};
         },
         true},
        {"ChannelNameFF", [](UnitImage& i) { i.Name(8)[7] = 0xFF; },
         [](UnitImage& i) {
             i.Name(8) = ChannelNameBytes{0xB5, 0xCD, 0xD2, 0xF4, 0xFE};
         },
         true},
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

    // The settings read back and a preset uploaded: every block fits, the image they make is
    // refused and nothing of it is kept.
    LUnitControl reader(host);
    for (int b = 0; b < MemoryBlockCount; ++b) {
        EXPECT_EQ(reader.ReceiveSettingsBlock(Block(bad, b)), b < MemoryBlockCount - 1) << b;
        EXPECT_EQ(reader.ReceivePresetBlock(2, Block(bad, b)), b < MemoryBlockCount - 1) << b;
    }
    EXPECT_TRUE(reader.GetImage() == DefaultUnitImage());
    ASSERT_TRUE(reader.SetPresetMap(Bytes{0, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                          0, 0,    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    const Bytes unfiled = reader.EncodeUnitFile();
    EXPECT_EQ(unfiled[FileHeaderSize + DeviceBlockSize + UnitFileRecordSize], 0)
        << "the preset was filed";
    for (int b = 0; b < MemoryBlockCount; ++b) {
        ASSERT_TRUE(reader.ReceiveSettingsBlock(Block(good, b)));
        ASSERT_TRUE(reader.ReceivePresetBlock(2, Block(good, b)));
    }
    EXPECT_TRUE(std::equal(good.Bytes().begin() + 2, good.Bytes().end(),
                           reader.GetImage().Bytes().begin() + 2));
}

INSTANTIATE_TEST_SUITE_P(Fields, ImageRanges, ::testing::ValuesIn(FieldCases()),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(ImageRangeNames, SayWhichFieldOfWhichChannel) {
    UnitImage image = test::SampleImage(2);
    EXPECT_EQ(FieldOutOfRange(image, TImageExtent::Stored), std::nullopt);
    image.Band(5, 2).Q = 128;
    image.Gain(0) = 6000;
    EXPECT_EQ(FieldOutOfRange(image, TImageExtent::Stored), "InA gain 6000");
    image.Gain(0) = 280;
    EXPECT_EQ(FieldOutOfRange(image, TImageExtent::Stored), "Out3 band 2 Q 128");
}

// Names hold 8-bit text of the processor's code page up to their first zero: double-byte
// characters pass, controls and 0xFF do not, nor anything after the end.
TEST(ImageRangeNames, NamesAreTextUpToTheirZeros) {
    const std::vector<std::pair<Bytes, bool>> cases = {
        {{}, true},
        {{'I', 'n', 'A', 0, 0}, true},
        {{0xD6, 0xD0, 0xCE, 0xC4}, true},
        {{'~', 0x80, 0xFE}, true},
        {{0, 0, 0, 0}, true},
        {{'A', 0x1F}, false},
        {{'A', 0x7F}, false},
        {{0xFF, 0}, false},
        {{'A', 0, 'B'}, false},
        {{0, 1}, false},
    };
    for (const auto& [bytes, valid] : cases) {
        EXPECT_EQ(IsNameInRange(bytes.data(), bytes.size()), valid)
            << ::testing::PrintToString(bytes);
    }
}

}  // namespace
}  // namespace dsp
