#pragma once
// Layouts of the files and memory blocks that carry whole parameter images:
//   preset file (".prs", 804 bytes): header, image bytes 2 to 787, CR LF;
//   unit file (".unt", 24,034 bytes): header, the 18 device bytes, then 30 records of 800 bytes,
//     each the slot number, image bytes 0 to 796 and CR LF (an empty slot: 798 bytes 0x64, CR LF);
//   memory blocks: an image in device memory is 800 bytes moved as 16 blocks of 50.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/ImageRanges.h"
#include "model/UnitImage.h"

namespace dsp {

// The header both file kinds start with. The view looks into one array that the whole program
// shares: a view of a string literal may point into a copy that each unit keeps for itself, and
// a begin() from one unit's copy with an end() from another's is no range at all.
inline constexpr char FileHeaderChars[] = "*****WQJV010****";
inline constexpr std::size_t FileHeaderSize = 16;
inline constexpr std::string_view FileHeader{FileHeaderChars, FileHeaderSize};
static_assert(FileHeader.size() == FileHeaderSize);

// Preset file: the body is image bytes PresetBodyStart to PresetBodyStart + PresetBodySize - 1
// (preset name through the band-bypass masks).
inline constexpr std::size_t PresetBodyStart = 2;
inline constexpr std::size_t PresetBodySize = 786;
inline constexpr std::size_t PresetFileSize = FileHeaderSize + PresetBodySize + 2;  // 804

// Device memory: one image is 16 blocks of 50 bytes; a reply carrying a block has the block
// number first, then the block's bytes.
inline constexpr std::size_t MemoryBlockSize = 50;
inline constexpr int MemoryBlockCount = 16;
inline constexpr std::size_t DeviceMemorySize = MemoryBlockSize * MemoryBlockCount;  // 800

// The processor's device bytes 0 to 17, kept in a unit file.
inline constexpr std::size_t DeviceBlockSize = 18;

// Unit file.
inline constexpr int PresetSlotCount = 30;
inline constexpr std::size_t UnitFileRecordSize = 800;
inline constexpr std::size_t UnitRecordImageBytes = 797;  // image bytes 0 to 796
inline constexpr std::uint8_t EmptySlotByte = 0x64;
inline constexpr std::size_t UnitFileSize =
    FileHeaderSize + DeviceBlockSize + UnitFileRecordSize * PresetSlotCount;  // 24,034
inline constexpr std::uint8_t PresetSlotInUse = 0xFF;  // PresetStatus of a stored preset

// A user preset read from the processor: its preset number (1 to 30) and image.
struct PresetSlot {
    std::uint8_t SlotNumber = 0;
    std::array<std::uint8_t, UnitImageSize> Image{};
};

// A preset file the editor may open: exactly PresetFileSize bytes that start with the header,
// every field of its body a value the field can hold (ValueOutOfRange, model/ImageRanges.h).
// Link masks that only disagree as groups do not make it none: they are repaired as it is
// opened (LUnitControl::ApplyPresetFile).
bool IsPresetFile(std::span<const std::uint8_t> file);
// At least a body's PresetBodySize bytes, every field of them a value the field can hold.
bool IsPresetBodyInRange(std::span<const std::uint8_t> body);
// Why a file of a preset file's size and header is no preset file: the first field of its body
// out of its range. Nothing for any other file.
std::optional<TFieldFault> PresetFileFieldOutOfRange(std::span<const std::uint8_t> file);

// A unit file read back for writing into the processor.
struct UnitFileContent {
    std::array<std::uint8_t, DeviceBlockSize> DeviceBlock{};
    // Records 1 to 30, UnitFileRecordSize bytes each, in file order; the link masks of a record
    // in use as repaired.
    std::vector<std::uint8_t> Records;
    // The link masks repaired in the records in use (RepairLinkGroups), in file order, each with
    // the preset number of its record.
    std::vector<TFieldFault> Repaired;

    std::span<const std::uint8_t> Record(int p) const {
        return std::span<const std::uint8_t>(Records).subspan(
            static_cast<std::size_t>(p - 1) * UnitFileRecordSize, UnitFileRecordSize);
    }
    // A record is in use when its preset status byte says a preset is stored.
    bool InUse(int p) const { return Record(p)[1] == PresetSlotInUse; }
    // The preset number (1 to 30) a record in use is written to.
    int Slot(int p) const { return Record(p)[0]; }
    int UsedCount() const;
};

// Decodes a unit file for writing into the processor, or nothing when it is not one the
// processor may take: shorter than UnitFileSize (a cut record would load a broken preset), a
// wrong header, or a record in use whose preset number is outside 1 to 30, or named by another
// record in use too (a restore must never write a wrong or doubled slot), or whose image holds
// a value its field cannot hold (ValueOutOfRange; the first such field is put in outOfRange,
// where given, with the preset number of its record). Link masks of a record in use that only
// disagree as groups are repaired in the records decoded, as a preset uploaded from the
// processor would be, and listed in Repaired. A longer file is read as its first UnitFileSize
// bytes: the 30 records, the bytes after them ignored.
std::optional<UnitFileContent> DecodeUnitFile(std::span<const std::uint8_t> file,
                                              std::optional<TFieldFault>* outOfRange = nullptr);

// The name a file is written under, for the name chosen in a save dialog: the chosen name as it
// is when it already ends with "." and the extension, in any letter case ("a.unt", "a.UNT"),
// else the name with "." and the extension appended ("a" gives "a.unt", "Club v1.2" gives
// "Club v1.2.unt"), so that every file written carries it and the open dialog's filter shows
// it. Nothing is ever cut away: "a.unt.old" is another file than "a.unt" and gives
// "a.unt.old.unt". Only the last path component is looked at.
std::string FileNameWithExtension(std::string_view chosen, std::string_view extension);
inline std::string UnitFileName(std::string_view chosen) {
    return FileNameWithExtension(chosen, "unt");
}
inline std::string PresetFileName(std::string_view chosen) {
    return FileNameWithExtension(chosen, "prs");
}

}  // namespace dsp
