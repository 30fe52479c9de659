#include "model/UnitFiles.h"

#include "model/ImageRanges.h"

#include <algorithm>
#include <bitset>
#include <cctype>

namespace dsp {

namespace {

// Link masks that only disagree as groups are no reason to refuse a file: they are repaired as
// it is opened.
std::optional<TFieldFault> BodyFieldOutOfRange(std::span<const std::uint8_t> body) {
    UnitImage image{};
    std::copy_n(body.begin(), PresetBodySize, image.Bytes().begin() + PresetBodyStart);
    return ValueOutOfRange(image, TImageExtent::PresetBody);
}

bool IsPresetFileLayout(std::span<const std::uint8_t> file) {
    return file.size() == PresetFileSize &&
           std::equal(FileHeader.begin(), FileHeader.end(), file.begin());
}

}  // namespace

bool IsPresetBodyInRange(std::span<const std::uint8_t> body) {
    return body.size() >= PresetBodySize && !BodyFieldOutOfRange(body);
}

bool IsPresetFile(std::span<const std::uint8_t> file) {
    return IsPresetFileLayout(file) && IsPresetBodyInRange(file.subspan(FileHeaderSize));
}

std::optional<TFieldFault> PresetFileFieldOutOfRange(std::span<const std::uint8_t> file) {
    if (!IsPresetFileLayout(file)) return std::nullopt;
    return BodyFieldOutOfRange(file.subspan(FileHeaderSize));
}

int UnitFileContent::UsedCount() const {
    int used = 0;
    for (int p = 1; p <= PresetSlotCount; ++p) used += InUse(p) ? 1 : 0;
    return used;
}

std::optional<UnitFileContent> DecodeUnitFile(std::span<const std::uint8_t> file,
                                              std::optional<TFieldFault>* outOfRange) {
    if (file.size() < UnitFileSize ||
        !std::equal(FileHeader.begin(), FileHeader.end(), file.begin())) {
        return std::nullopt;
    }
    UnitFileContent content;
    const auto device = file.subspan(FileHeaderSize, DeviceBlockSize);
    std::copy(device.begin(), device.end(), content.DeviceBlock.begin());
    const auto records =
        file.subspan(FileHeaderSize + DeviceBlockSize, UnitFileRecordSize * PresetSlotCount);
    content.Records.assign(records.begin(), records.end());
    std::bitset<PresetSlotCount + 1> named;
    for (int p = 1; p <= PresetSlotCount; ++p) {
        if (!content.InUse(p)) continue;
        const int slot = content.Slot(p);
        if (slot < 1 || slot > PresetSlotCount || named[static_cast<std::size_t>(slot)]) {
            return std::nullopt;
        }
        named.set(static_cast<std::size_t>(slot));
        // The record's bytes 1 on are the preset's image from its status byte; the one after
        // its last image byte is the record's CR, where the image's unkept byte would be.
        const auto record =
            std::span<std::uint8_t>(content.Records)
                .subspan(static_cast<std::size_t>(p - 1) * UnitFileRecordSize, UnitFileRecordSize);
        UnitImage image = UnitImage::FromBytes(record.subspan(1).first<UnitImageSize>());
        if (std::optional<TFieldFault> fault = ValueOutOfRange(image, TImageExtent::Stored)) {
            fault->Preset = slot;
            if (outOfRange != nullptr) *outOfRange = fault;
            return std::nullopt;
        }
        // The link masks go to the processor's preset as the groups they make; the record's
        // bytes beyond the image stay as they are.
        for (TFieldFault fault : RepairLinkGroups(image)) {
            fault.Preset = slot;
            content.Repaired.push_back(fault);
        }
        const auto repaired = image.Bytes().first(UnitRecordImageBytes);
        std::copy(repaired.begin(), repaired.end(), record.begin() + 1);
    }
    return content;
}

std::string FileNameWithExtension(std::string_view chosen, std::string_view extension) {
    const std::size_t slash = chosen.rfind('/');
    const std::string_view name = chosen.substr(slash == std::string_view::npos ? 0 : slash + 1);
    // The name already ends with the extension, in any letter case, behind a name of its own
    // (".prs" alone is a hidden file's name, not an extension).
    if (name.size() > extension.size() + 1) {
        const std::string_view end = name.substr(name.size() - extension.size() - 1);
        const bool same =
            end.front() == '.' &&
            std::equal(extension.begin(), extension.end(), end.begin() + 1, [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            });
        if (same) return std::string(chosen);
    }
    std::string written(chosen);
    if (written.empty() || written.back() != '.') written += '.';
    written += extension;
    return written;
}

}  // namespace dsp
