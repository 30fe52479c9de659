// Whole images in and out: the preset file, the memory blocks read from the processor and the
// unit file of an upload.

#include <algorithm>
#include <utility>

#include "framework/text/WholeFile.h"
#include "model/ImageRanges.h"
#include "model/Lcmd.h"
#include "model/Lunitcontrol.h"

namespace dsp {

namespace {

// CR and LF close each slot record of the unit file that EncodeUnitFile builds.
constexpr std::uint8_t CR = 0x0D;
constexpr std::uint8_t LF = 0x0A;

// Gives a mask bit as 0 or 1, the form the mute and band-bypass records carry; for example, mask
// 0b101 gives 1 for bit 2 and 0 for bit 1.
std::uint8_t Bit(std::uint16_t mask, int bit) { return (mask >> bit) & 1u; }

}  // namespace

// The file holds the header followed by the image from PresetBodyStart on. The image bytes before
// PresetBodyStart are never written, and ApplyPresetFile never overwrites them either.
std::vector<std::uint8_t> LUnitControl::EncodePresetFile() const {
    std::vector<std::uint8_t> text(FileHeaderSize + PresetBodySize);
    std::copy(FileHeader.begin(), FileHeader.end(), text.begin());
    const auto body = FImage.Bytes().subspan(PresetBodyStart, PresetBodySize);
    std::copy(body.begin(), body.end(), text.begin() + FileHeaderSize);
    return text;
}

bool LUnitControl::ApplyPresetFile(std::span<const std::uint8_t> body,
                                   std::vector<TFieldFault>* repaired) {
    // Checked before anything is written or sent, so a short file, or one with a value no
    // field can hold, changes neither the image nor the processor.
    if (!IsPresetBodyInRange(body)) return false;
    // Only PresetBodySize bytes are taken, so any trailing bytes of the body are dropped. The
    // image bytes before PresetBodyStart keep their values.
    std::copy_n(body.begin(), PresetBodySize, FImage.Bytes().begin() + PresetBodyStart);
    // Link masks that make no groups are taken as the processor's memory would be: the image
    // shown and the masks sent are the groups they make, so that an edit moves on the processor
    // the group the window shows.
    std::vector<TFieldFault> links = RepairLinkGroups(FImage);
    // The link repairs are handed to the caller only. They do not go into FRepairs, which notes
    // only what the processor sent.
    if (repaired != nullptr) *repaired = std::move(links);

    // Records go in this order: the preset name, then each input's 8 records and each output's 9,
    // then one mute record per channel, then every EQ band. The records are read back from the
    // repaired image, so they carry the repaired link groups.
    const std::uint8_t id = DeviceId();
    SendAlways(CM_MCS_PRESETNAME(id, FImage.PresetName));

    for (int ch = 0; ch < InputCount; ++ch) {
        const InputChannelParams& in = Input(ch);
        const auto c = static_cast<std::uint8_t>(ch);
        SendAlways(CM_MCS_CHANNEL_NAME(id, c, in.Name));
        SendAlways(CM_MCS_GATE(id, c, in.Gate));
        SendAlways(CM_MCS_HIGH_PASS(id, c, in.Crossover.HighPassFreq, in.Crossover.HighPassSlope));
        SendAlways(CM_MCS_LOW_PASS(id, c, in.Crossover.LowPassFreq, in.Crossover.LowPassSlope));
        SendAlways(CM_MCS_GAIN(id, c, in.Gain));
        SendAlways(CM_MCS_POLARITY(id, c, in.Polarity));
        SendAlways(CM_MCS_DELAY(id, c, in.Delay));
        // Only the low byte of the link mask goes into the record.
        SendAlways(CM_MCS_CMD(id, CommandCode::MCS_SET_LINK, c, in.LinkMask.Low()));
    }
    for (int ch = InputCount; ch < ChannelCount; ++ch) {
        const OutputChannelParams& out = Output(ch);
        const auto c = static_cast<std::uint8_t>(ch);
        SendAlways(CM_MCS_CHANNEL_NAME(id, c, out.Name));
        SendAlways(CM_MCS_MATRIX(id, c, out.RoutingMask));
        SendAlways(
            CM_MCS_HIGH_PASS(id, c, out.Crossover.HighPassFreq, out.Crossover.HighPassSlope));
        SendAlways(CM_MCS_LOW_PASS(id, c, out.Crossover.LowPassFreq, out.Crossover.LowPassSlope));
        SendAlways(CM_MCS_COMP(id, c, out.Compressor));
        SendAlways(CM_MCS_GAIN(id, c, out.Gain));
        SendAlways(CM_MCS_POLARITY(id, c, out.Polarity));
        SendAlways(CM_MCS_DELAY(id, c, out.Delay));
        SendAlways(CM_MCS_CMD(id, CommandCode::MCS_SET_LINK, c, out.LinkMask.Low()));
    }

    for (int i = 0; i < InputCount; ++i) {
        SendAlways(CM_MCS_MUTE(id, static_cast<std::uint8_t>(i), Bit(FImage.InputMuteMask, i)));
    }
    for (int j = 0; j < OutputCount; ++j) {
        // Output j is channel InputCount + j and takes bit j of the output mute mask; for example,
        // Out1 is channel 3 and takes bit 0.
        SendAlways(CM_MCS_MUTE(id, static_cast<std::uint8_t>(InputCount + j),
                               Bit(FImage.OutputMuteMask, j)));
    }

    for (int ch = 0; ch < ChannelCount; ++ch) {
        const std::uint16_t bypass = FImage.BandBypassMasks[static_cast<std::size_t>(ch)];
        // The band count comes from UnitImage::BandCount(ch), so a channel sends only the bands
        // its side has.
        for (int band = 0; band < UnitImage::BandCount(ch); ++band) {
            SendAlways(CM_MCS_PEQ(id, static_cast<std::uint8_t>(ch),
                                  static_cast<std::uint8_t>(band), FImage.Band(ch, band),
                                  Bit(bypass, band)));
        }
    }
    return true;
}

// Byte 0 of the payload is the block number, and the rest lands at block * MemoryBlockSize; for
// example, block 3 with 50 bytes fills buffer bytes 150 to 199. A block shorter than
// MemoryBlockSize leaves the rest of its area as an earlier reply left it.
bool LUnitControl::StoreBlock(std::span<const std::uint8_t> payload, bool& last) {
    if (payload.empty()) return false;
    const std::uint8_t block = payload[0];
    const auto data = payload.subspan(1);
    if (block >= MemoryBlockCount || data.size() > MemoryBlockSize) return false;
    std::copy(data.begin(), data.end(), FRxBuffer.begin() + block * MemoryBlockSize);
    last = block == MemoryBlockCount - 1;
    return true;
}

bool LUnitControl::ReceiveSettingsBlock(std::span<const std::uint8_t> payload) {
    bool last = false;
    if (!StoreBlock(payload, last)) return false;
    // Whatever other blocks came: the last one completes the image. The first two bytes (the
    // preset's status and a reserved byte) are the editor's own and stay.
    if (last) {
        // The copy is made only when the last block arrives, so it takes whatever the buffer holds
        // at that moment, including blocks left from an earlier read.
        std::copy(FRxBuffer.begin() + PresetBodyStart, FRxBuffer.begin() + UnitImageSize,
                  FImage.Bytes().begin() + PresetBodyStart);
        // Preset 0 marks these repairs as belonging to the current settings, which is what
        // WriteRepairedLinkMasks looks for.
        NoteRepairs(RepairImage(FImage, TImageExtent::Stored), 0);
    }
    return true;
}

bool LUnitControl::ReceivePresetBlock(int n, std::span<const std::uint8_t> payload) {
    if (n < 1 || n > PresetSlotCount) return false;
    bool last = false;
    if (!StoreBlock(payload, last)) return false;
    if (last) {
        // The settings and preset replies share FRxBuffer, so every block of one preset has to
        // arrive before another read reuses the buffer.
        UnitImage image =
            UnitImage::FromBytes(std::span<const std::uint8_t>(FRxBuffer).first<UnitImageSize>());
        NoteRepairs(RepairImage(image, TImageExtent::Stored), n);
        PresetSlot& slot = FPresetSlots[static_cast<std::size_t>(n - 1)];
        slot.SlotNumber = static_cast<std::uint8_t>(n);
        // The repaired copy is filed here, but the slot's in-use flag is left unchanged.
        // EncodeUnitFile writes the slot only when SetPresetMap or SetPresetUsed has marked it.
        std::copy_n(image.Bytes().begin(), UnitImageSize, slot.Image.begin());
    }
    return true;
}

// The faults are taken by value so that each can be stamped with its preset before it is appended.
void LUnitControl::NoteRepairs(std::vector<TFieldFault> repaired, int preset) {
    for (TFieldFault& fault : repaired) {
        fault.Preset = preset;
        FRepairs.push_back(fault);
    }
}

void LUnitControl::WriteRepairedLinkMasks() {
    for (int ch = 0; ch < ChannelCount; ++ch) {
        // Several faults on one channel still lead to a single SetLinkMask call, which writes the
        // repaired mask again and sends it for that channel alone.
        const bool repaired = std::any_of(FRepairs.begin(), FRepairs.end(), [ch](const auto& f) {
            return f.Preset == 0 && f.Channel == ch && IsLinkMaskField(f.Field);
        });
        if (repaired) SetLinkMask(ch, FImage.LinkMask(ch));
    }
}

bool LUnitControl::SetDeviceBlock(std::span<const std::uint8_t> payload) {
    // A shorter payload overwrites only the front of the block; the remaining bytes keep their
    // earlier values.
    if (payload.size() > FDeviceBlock.size()) return false;
    std::copy(payload.begin(), payload.end(), FDeviceBlock.begin());
    return true;
}

std::vector<std::uint8_t> LUnitControl::EncodeUnitFile() const {
    std::vector<std::uint8_t> file;
    file.reserve(UnitFileSize);
    file.insert(file.end(), FileHeader.begin(), FileHeader.end());
    file.insert(file.end(), FDeviceBlock.begin(), FDeviceBlock.end());
    // Each of the 30 slots yields one record of 1 + UnitRecordImageBytes bytes plus CR LF, whether
    // it is used or empty. This fixed record size keeps the file length fixed.
    for (std::size_t k = 0; k < FPresetSlots.size(); ++k) {
        if (FPresetUsed[k]) {
            const PresetSlot& slot = FPresetSlots[k];
            file.push_back(slot.SlotNumber);
            file.insert(file.end(), slot.Image.begin(), slot.Image.begin() + UnitRecordImageBytes);
        } else {
            // An empty slot fills its slot-number byte with EmptySlotByte as well as its image
            // bytes.
            file.insert(file.end(), 1 + UnitRecordImageBytes, EmptySlotByte);
        }
        file.push_back(CR);
        file.push_back(LF);
    }
    return file;
}

TUnitFileResult LUnitControl::WriteUnitFile(std::string* reason) {
    const std::optional<std::string> chosen = host_.ExecuteSaveUnitDialog();
    // A cancelled dialog returns before anything is encoded or written.
    if (!chosen) return ufCancelled;
    return WriteWholeFile(UnitFileName(*chosen), EncodeUnitFile(), nullptr, reason) ? ufWritten
                                                                                    : ufFailed;
}

}  // namespace dsp
