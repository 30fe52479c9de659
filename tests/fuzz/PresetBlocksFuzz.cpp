// libFuzzer target over the parameter model's readers of whole images: the preset-file body,
// the settings and preset blocks read from the processor, the preset map, the device bytes and
// the unit-file decoder. The input is a run of operations with their payloads. A shadow of what
// each reader promises is kept beside the model: a payload a reader refuses changes nothing
// (image, receive buffer, presets, map, device bytes, frames sent); one it takes changes exactly
// what it says, and an image holding a field out of range or link masks that make no groups is
// never taken as it is: a file with a value out of range is refused, its link masks that make
// no groups are repaired as the processor's memory is; a repair changes only such an image and
// leaves one that needs no more, and of the settings only the link masks it changed are written
// back. After every operation the model's
// image and its unit file must match the shadow, the image must be in range, and a preset file
// written from the image must apply back to the same image. A broken rule aborts, which libFuzzer
// reports as a crash.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/ImageRanges.h"
#include "model/Lcmd.h"
#include "model/Lunitcontrol.h"
#include "model/UnitControlHost.h"
#include "model/UnitFiles.h"

namespace dsp {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The line of the broken rule goes to the error stream before the abort.
void Check(bool condition, int line = __builtin_LINE()) {
    if (condition) return;
    std::fprintf(stderr, "broken rule at line %d\n", line);
    std::abort();
}

// A main window that only counts the frames it is handed.
class CountingHost : public IUnitControlHost {
public:
    void SendCommand(const LCmd&, bool, bool) override { ++sent; }
    int GetDeviceId() const override { return 1; }
    bool IsApplyingImage() const override { return false; }
    void MarkCurveDirty(int) override {}
    void SetRecallPresetName(int, const std::string&) override {}
    void SetStorePresetName(int, const std::string&) override {}
    std::optional<std::string> ExecuteSaveUnitDialog() override { return std::nullopt; }

    int sent = 0;
};

// What the readers promise, kept apart from the model.
struct Shadow {
    std::array<std::uint8_t, UnitImageSize> image{};
    std::array<std::uint8_t, DeviceMemorySize> received{};
    std::array<std::array<std::uint8_t, UnitImageSize>, PresetSlotCount> presets{};
    std::array<bool, PresetSlotCount> filed{};  // a preset block 15 came for the slot
    std::array<bool, PresetSlotCount> used{};
    std::array<std::uint8_t, DeviceBlockSize> device{};
    int sent = 0;

    // A block reply: block number, then at most 50 bytes; false when the model must refuse it.
    bool Store(const Bytes& payload, bool& last) {
        if (payload.empty() || payload[0] >= MemoryBlockCount) return false;
        if (payload.size() - 1 > MemoryBlockSize) return false;
        std::copy(payload.begin() + 1, payload.end(),
                  received.begin() + payload[0] * MemoryBlockSize);
        last = payload[0] == MemoryBlockCount - 1;
        return true;
    }
};

// The unit file the shadow stands for.
Bytes ShadowUnitFile(const Shadow& s) {
    Bytes file(FileHeader.begin(), FileHeader.end());
    file.insert(file.end(), s.device.begin(), s.device.end());
    for (int k = 0; k < PresetSlotCount; ++k) {
        if (s.used[k]) {
            // A slot the map names but no upload filled keeps the model's empty record.
            file.push_back(s.filed[k] ? std::uint8_t(k + 1) : 0);
            const auto& image = s.presets[k];
            file.insert(file.end(), image.begin(), image.begin() + UnitRecordImageBytes);
        } else {
            file.insert(file.end(), 1 + UnitRecordImageBytes, EmptySlotByte);
        }
        file.push_back(0x0D);
        file.push_back(0x0A);
    }
    return file;
}

// The image the shadow's bytes make, with bytes from at copied over it.
UnitImage ImageWith(const std::array<std::uint8_t, UnitImageSize>& base, std::size_t at,
                    std::span<const std::uint8_t> bytes) {
    std::array<std::uint8_t, UnitImageSize> b = base;
    std::copy(bytes.begin(), bytes.end(), b.begin() + at);
    return UnitImage::FromBytes(b);
}

// Repairs an image as the model does, holding the repair to its word: it changes an image only
// when the check finds a field out of range or link masks that make no groups, each link mask it
// changes holds what its fault says, and what comes out passes the check and is repaired no
// further.
void Repair(UnitImage& image) {
    const bool inRange = IsImageInRange(image, TImageExtent::Stored);
    const UnitImage before = image;
    const std::vector<TFieldFault> repaired = RepairImage(image, TImageExtent::Stored);
    Check(inRange == repaired.empty());
    Check(inRange == (image == before));
    for (const TFieldFault& fault : repaired) {
        if (!IsLinkGroupField(fault.Field)) continue;
        Check(fault.Channel >= 0 && fault.Channel < ChannelCount && fault.Kept.has_value());
        Check(image.LinkMask(fault.Channel) == *fault.Kept);
    }
    Check(IsImageInRange(image, TImageExtent::Stored));
    UnitImage again = image;
    Check(RepairImage(again, TImageExtent::Stored).empty() && again == image);
}

// A unit file the decoder takes holds only records it may write: each in use on a slot of its
// own, every value of its image in range, and its link masks as the processor's memory would be
// repaired, each repair listed; the bytes beyond the images as the file holds them.
void CheckDecodedUnitFile(const Bytes& file) {
    const std::optional<UnitFileContent> content = DecodeUnitFile(file);
    if (!content) return;
    Check(file.size() >= UnitFileSize);
    std::array<bool, PresetSlotCount + 1> named{};
    std::vector<TFieldFault> repairs;
    for (int p = 1; p <= PresetSlotCount; ++p) {
        const auto record = std::span(file).subspan(
            FileHeaderSize + DeviceBlockSize + static_cast<std::size_t>(p - 1) * UnitFileRecordSize,
            UnitFileRecordSize);
        const auto decoded = content->Record(p);
        if (!content->InUse(p)) {
            Check(std::equal(record.begin(), record.end(), decoded.begin()));
            continue;
        }
        const int slot = content->Slot(p);
        Check(slot >= 1 && slot <= PresetSlotCount && !named[slot]);
        named[slot] = true;
        UnitImage read = UnitImage::FromBytes(record.subspan(1).first<UnitImageSize>());
        Check(!ValueOutOfRange(read, TImageExtent::Stored).has_value());
        for (TFieldFault fault : RepairImage(read, TImageExtent::Stored)) {
            Check(IsLinkGroupField(fault.Field));
            fault.Preset = slot;
            repairs.push_back(fault);
        }
        const UnitImage image = UnitImage::FromBytes(decoded.subspan(1).first<UnitImageSize>());
        Check(IsImageInRange(image, TImageExtent::Stored));
        Check(std::equal(image.Bytes().begin(), image.Bytes().begin() + UnitRecordImageBytes,
                         read.Bytes().begin()));
        Check(std::equal(record.begin() + 1 + UnitRecordImageBytes, record.end(),
                         decoded.begin() + 1 + UnitRecordImageBytes));
    }
    Check(content->Repaired == repairs);
}

void CheckAgainst(const LUnitControl& model, const CountingHost& host, const Shadow& s) {
    const auto image = model.GetImage().Bytes();
    Check(std::equal(image.begin(), image.end(), s.image.begin()));
    Check(IsImageInRange(model.GetImage(), TImageExtent::Stored));
    Check(host.sent == s.sent);
    Check(model.EncodeUnitFile() == ShadowUnitFile(s));
    for (int k = 0; k < PresetSlotCount; ++k) Check(model.IsPresetUsed(k) == s.used[k]);
}

}  // namespace
}  // namespace dsp

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dsp;
    FuzzedDataProvider input(data, size);
    CountingHost host;
    LUnitControl model(host);
    Shadow s;
    {
        const auto image = model.GetImage().Bytes();
        std::copy(image.begin(), image.end(), s.image.begin());
    }
    const int frames = 166;  // what applying a preset file sends
    while (input.remaining_bytes() > 0) {
        const int op = input.ConsumeIntegralInRange<int>(0, 6);
        const Bytes payload =
            input.ConsumeBytes<std::uint8_t>(input.ConsumeIntegralInRange<std::size_t>(0, 900));
        switch (op) {
            case 0: {  // a preset-file body
                std::vector<TFieldFault> repaired;
                const bool taken = model.ApplyPresetFile(payload, &repaired);
                std::optional<UnitImage> body;
                if (payload.size() >= PresetBodySize)
                    body = ImageWith(s.image, PresetBodyStart,
                                     std::span(payload).first(PresetBodySize));
                const bool fits =
                    body && !ValueOutOfRange(*body, TImageExtent::PresetBody).has_value();
                Check(taken == fits);
                if (taken) {
                    // Its link masks as the processor's memory would be repaired.
                    Check(RepairImage(*body, TImageExtent::PresetBody) == repaired);
                    std::copy(body->Bytes().begin(), body->Bytes().end(), s.image.begin());
                    s.sent += frames;
                } else {
                    Check(repaired.empty());
                }
                break;
            }
            case 1: {  // a settings block
                bool last = false;
                const bool stored = s.Store(payload, last);
                UnitImage whole =
                    ImageWith(s.image, PresetBodyStart,
                              std::span(s.received)
                                  .subspan(PresetBodyStart, UnitImageSize - PresetBodyStart));
                // What the processor sends is taken, with its fields out of range repaired.
                const UnitImage read = whole;
                Repair(whole);
                Check(model.ReceiveSettingsBlock(payload) == stored);
                if (last) {
                    std::copy(whole.Bytes().begin(), whole.Bytes().end(), s.image.begin());
                    // Exactly the link masks the repair changed are written back, whatever
                    // presets were repaired since the last settings.
                    model.WriteRepairedLinkMasks();
                    model.ClearRepairs();
                    for (int ch = 0; ch < ChannelCount; ++ch)
                        s.sent += read.LinkMask(ch) != whole.LinkMask(ch) ? 1 : 0;
                }
                break;
            }
            case 2: {  // a preset block for preset number n
                const int n = input.ConsumeIntegralInRange<int>(-1, PresetSlotCount + 1);
                bool last = false;
                const bool fits = n >= 1 && n <= PresetSlotCount;
                const bool stored = fits && s.Store(payload, last);
                UnitImage preset =
                    UnitImage::FromBytes(std::span(s.received).first<UnitImageSize>());
                Repair(preset);
                Check(model.ReceivePresetBlock(n, payload) == stored);
                if (stored && last) {
                    std::copy_n(preset.Bytes().begin(), UnitImageSize, s.presets[n - 1].begin());
                    s.filed[n - 1] = true;
                }
                break;
            }
            case 6: {  // a unit file: the model's own with the payload written over it at a place
                Bytes file = model.EncodeUnitFile();
                const std::size_t at = input.ConsumeIntegralInRange<std::size_t>(0, file.size());
                const std::size_t cut =
                    input.ConsumeIntegralInRange<std::size_t>(0, file.size() + 16);
                file.resize(std::max(at + payload.size(), file.size()));
                std::copy(payload.begin(), payload.end(), file.begin() + at);
                if (cut < file.size()) file.resize(cut);
                CheckDecodedUnitFile(file);
                break;
            }
            case 3: {  // the preset map
                const bool taken = model.SetPresetMap(payload);
                Check(taken == (payload.size() >= PresetSlotCount));
                if (taken)
                    for (int k = 0; k < PresetSlotCount; ++k) s.used[k] = payload[k] == 0xFF;
                break;
            }
            case 4: {  // the device bytes
                const bool taken = model.SetDeviceBlock(payload);
                Check(taken == (payload.size() <= DeviceBlockSize));
                if (taken) std::copy(payload.begin(), payload.end(), s.device.begin());
                break;
            }
            default: {  // the preset file of the image applies back to the same image
                const Bytes file = model.EncodePresetFile();
                Check(file.size() == FileHeaderSize + PresetBodySize);
                Check(std::equal(FileHeader.begin(), FileHeader.end(), file.begin()));
                Check(model.ApplyPresetFile(std::span(file).subspan(FileHeaderSize)));
                s.sent += frames;
                break;
            }
        }
        CheckAgainst(model, host, s);
    }
    return 0;
}
