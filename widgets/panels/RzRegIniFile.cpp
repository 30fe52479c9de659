/*
 * Keeps settings in ini files held in memory. A file lives either at a resolved file path or, in
 * registry mode, at one file per key under the user's configuration folder. TRzRegIniFile's
 * setters only mark refreshStorage_, and Store() rebuilds the backing TEncodedIniFile on the next
 * access, resolving the path and, for ini files, the text encoding. Every write and erase goes
 * through Store() and then Written(), which rewrites the whole file at once. Binary values are
 * kept as hex text (prefixed in registry mode), and dates and times as floats.
 */
#include "widgets/panels/RzRegIniFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/controls/EditBuffer.h"
#include "framework/core/Exceptions.h"
#include "framework/runtime/Application.h"
#include "framework/text/FileNames.h"
#include "framework/text/Format.h"
#include "framework/text/Gbk.h"
#include "framework/text/IniFile.h"
#include "framework/text/Numbers.h"
#include "framework/text/StrUtils.h"
#include "framework/text/Streams.h"
#include "framework/text/StringList.h"
#include "framework/text/Strings.h"
#include "framework/text/WholeFile.h"

namespace dsp {

namespace {

// Marks binary values in registry mode only. ReadBinaryStream strips it, and ReadSectionValues
// shows such values as spaced hex.
constexpr std::string_view kBinaryPrefix = "hex:";

// An unset variable gives an empty string, the same as one set empty.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

std::string HomeFolder() { return Environment("HOME"); }

// An XDG folder: the variable when it holds an absolute path, else the home-relative default.
std::string XdgFolder(const char* variable, const char* homeDefault) {
    // A relative value is ignored. With no HOME either, the result is empty.
    const std::string value = Environment(variable);
    if (!value.empty() && value.front() == '/') return ExcludeTrailingPathDelimiter(value);
    const std::string home = HomeFolder();
    if (home.empty()) return {};
    return IncludeTrailingPathDelimiter(home) + homeDefault;
}

// Paths written with the other platform's delimiter.
std::string Slashed(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// The application's title when set, else the program file's name without its extension.
std::string ProgramTitle() {
    if (Application != nullptr && !Application->Title().empty()) return Application->Title();
    return ChangeFileExt(ExtractFileName(ProgramFileName()), "");
}

// Two uppercase digits per byte; spaced adds a space after each pair, the last one included. E.g.
// bytes 0A FF give "0AFF" or "0A FF ".
std::string HexOf(const std::vector<std::uint8_t>& bytes, bool spaced) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (std::uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
        if (spaced) out += ' ';
    }
    return out;
}

// Either letter case is accepted; anything else gives -1.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The bytes of a hexadecimal text; nothing when a digit is not one.
std::vector<std::uint8_t> BytesOfHex(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    // An odd length is rejected like a bad digit, so callers see an empty vector.
    if (text.size() % 2 != 0) return {};
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int hi = HexDigit(text[i]);
        const int lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return {};
        bytes.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
    }
    return bytes;
}

// ---- the ini file's text encoding

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

// The file's bytes as text; the bytes are UTF-16 little-endian, or big-endian.
std::string FromUtf16(std::string_view bytes, bool bigEndian) {
    std::u32string chars;
    // Two bytes make one unit, and a trailing odd byte is dropped. bigEndian swaps which byte of
    // the pair is the high one.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto lo = static_cast<unsigned char>(bytes[i + (bigEndian ? 1 : 0)]);
        const auto hi = static_cast<unsigned char>(bytes[i + (bigEndian ? 0 : 1)]);
        chars.push_back(static_cast<char32_t>(hi << 8 | lo));
    }
    // Pairs of surrogates make one character; a lone half stays as it is.
    std::u32string joined;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < chars.size() && chars[i + 1] >= 0xDC00 &&
            chars[i + 1] < 0xE000) {
            // E.g. 0xD83D followed by 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            joined.push_back(0x10000 + ((c - 0xD800) << 10) + (chars[i + 1] - 0xDC00));
            ++i;
        } else {
            joined.push_back(c);
        }
    }
    return CharsToUtf8(joined);
}

// Writes little-endian units without a mark; characters above the basic plane become a surrogate
// pair, the inverse of FromUtf16's joining.
std::string ToUtf16Le(std::string_view text) {
    std::string bytes;
    auto put = [&bytes](char32_t unit) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8 & 0xFF));
    };
    for (char32_t c : Utf8ToChars(text)) {
        if (c >= 0x10000) {
            put(0xD800 + ((c - 0x10000) >> 10));
            put(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            put(c);
        }
    }
    return bytes;
}

// A file that starts with a byte-order mark is read as the mark says, whatever the encoding.
std::string DecodeIniText(std::string_view bytes, TRzIniFileEncoding encoding) {
    if (bytes.starts_with(kUtf8Mark)) return std::string(bytes.substr(kUtf8Mark.size()));
    if (bytes.starts_with(kUtf16LeMark)) return FromUtf16(bytes.substr(2), false);
    if (bytes.starts_with(kUtf16BeMark)) return FromUtf16(bytes.substr(2), true);
    // Without a mark, feUTF8 is taken as it is, feUnicode as little-endian UTF-16, and any other
    // value as GBK.
    switch (encoding) {
        case feUTF8: return std::string(bytes);
        case feUnicode: return FromUtf16(bytes, false);
        default: return GbkToUtf8(bytes);
    }
}

// UTF-8 and UTF-16 are written behind their byte-order marks; the default is the system's code
// page, GBK, as the processor's own texts.
std::string EncodeIniText(std::string_view text, TRzIniFileEncoding encoding) {
    switch (encoding) {
        case feUTF8: return std::string(kUtf8Mark) + std::string(text);
        case feUnicode: return std::string(kUtf16LeMark) + ToUtf16Le(text);
        default: return Utf8ToGbk(text);
    }
}

// An ini file kept in memory, read once and written back whole on UpdateFile, in an encoding;
// without one (the registry's files) it is UTF-8 as the program's text.
class TEncodedIniFile : public TCustomIniFile {
public:
    TEncodedIniFile(std::string fileName, std::optional<TRzIniFileEncoding> encoding)
        : TCustomIniFile(std::move(fileName)), encoding_(encoding) {
        // A missing or unreadable file leaves an empty document, and nothing is written until
        // UpdateFile.
        const std::optional<std::string> bytes = ReadWholeFile(FileName());
        if (!bytes) return;
        document_ = detail::IniDocument(encoding_ ? DecodeIniText(*bytes, *encoding_) : *bytes);
    }

    // Serializes the whole document and replaces the file; a failed write throws EIniFileException
    // with the file name.
    void UpdateFile() override {
        const std::string text = document_.Text();
        if (!WriteWholeFile(FileName(), encoding_ ? EncodeIniText(text, *encoding_) : text)) {
            throw EIniFileException("Unable to write to " + FileName());
        }
    }

protected:
    detail::IniDocument& Document() override { return document_; }
    // Nothing is saved on change; TRzRegIniFile calls UpdateFile after each write instead.
    void Changed() override {}

private:
    std::optional<TRzIniFileEncoding> encoding_;
    detail::IniDocument document_;
};

}  // namespace

std::string SpecialFolderPath(TRzSpecialFolder folder) {
    // Folders come without a trailing delimiter. sfProgramData takes the first entry of
    // XDG_CONFIG_DIRS when it is absolute, else "/etc/xdg"; any other folder gives an empty path.
    switch (folder) {
        case sfUserAppDataRoaming: return XdgFolder("XDG_CONFIG_HOME", ".config");
        case sfUserAppDataLocal: return XdgFolder("XDG_DATA_HOME", ".local/share");
        case sfUserDocuments: return XdgFolder("XDG_DOCUMENTS_DIR", "Documents");
        case sfProgramData: {
            std::string dirs = Environment("XDG_CONFIG_DIRS");
            dirs = dirs.substr(0, dirs.find(':'));
            if (dirs.empty() || dirs.front() != '/') return "/etc/xdg";
            return ExcludeTrailingPathDelimiter(dirs);
        }
        default: return {};
    }
}

std::string RegistryRootName(TRzRegKey key) {
    switch (key) {
        case hkeyClassesRoot: return "HKEY_CLASSES_ROOT";
        case hkeyCurrentUser: return "HKEY_CURRENT_USER";
        case hkeyLocalMachine: return "HKEY_LOCAL_MACHINE";
        case hkeyUsers: return "HKEY_USERS";
        case hkeyPerformanceData: return "HKEY_PERFORMANCE_DATA";
        case hkeyCurrentConfig: return "HKEY_CURRENT_CONFIG";
        case hkeyDynData: return "HKEY_DYN_DATA";
    }
    // A value outside the listed keys falls back to the current-user name.
    return "HKEY_CURRENT_USER";
}

std::string RegistryKeyFile(TRzRegKey key, const std::string& keyPath) {
    // One ini file per key. E.g. hkeyCurrentUser with "\Software\A\..\B\" becomes "Software/A/B",
    // with "." and ".." parts dropped, and the file
    // "<config>/…/HKEY_CURRENT_USER/Software/A/B.ini". An empty path is named "root".
    std::string path = Slashed(keyPath);
    while (!path.empty() && path.front() == '/') path.erase(0, 1);
    path = ExcludeTrailingPathDelimiter(path);
    // A key path cannot climb out of the registry folder.
    std::string safe;
    std::size_t start = 0;
    // The <= lets the part after the last '/' be taken; the empty parts from doubled delimiters
    // are skipped.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string part = path.substr(start, end - start);
        if (!part.empty() && part != "." && part != "..") safe += (safe.empty() ? "" : "/") + part;
        start = end + 1;
    }
    if (safe.empty()) safe = "root";
    const std::string config = SpecialFolderPath(sfUserAppDataRoaming);
    return config + "/dsp-editor/registry/" + RegistryRootName(key) + "/" + safe + ".ini";
}

TRzRegIniFile::TRzRegIniFile(TComponent* owner) : TComponent(owner) {}

TRzRegIniFile::~TRzRegIniFile() = default;

// Each setter marks refreshStorage_ only on a real change. The open file is replaced on the next
// Store() call, not here.
void TRzRegIniFile::SetPath(const std::string& value) {
    if (path_ == value) return;
    path_ = value;
    refreshStorage_ = true;
}

void TRzRegIniFile::SetPathType(TRzPathType value) {
    if (pathType_ == value) return;
    pathType_ = value;
    refreshStorage_ = true;
}

void TRzRegIniFile::SetRegKey(TRzRegKey value) {
    if (regKey_ == value) return;
    regKey_ = value;
    refreshStorage_ = true;
}

void TRzRegIniFile::SetRegAccess(TRzRegAccess value) {
    if (regAccess_ == value) return;
    regAccess_ = value;
    refreshStorage_ = true;
}

void TRzRegIniFile::SetSpecialFolder(TRzSpecialFolder value) {
    if (specialFolder_ == value) return;
    specialFolder_ = value;
    refreshStorage_ = true;
}

void TRzRegIniFile::SetFileEncoding(TRzIniFileEncoding value) {
    if (fileEncoding_ == value) return;
    fileEncoding_ = value;
    refreshStorage_ = true;
}

TCustomIniFile& TRzRegIniFile::Store() {
    // Rebuilds only when a setting changed or nothing is open, so repeated calls share one
    // in-memory document.
    if (!refreshStorage_ && ini_) return *ini_;
    // The old file is dropped without saving; each earlier write already went out through
    // Written().
    ini_.reset();
    std::string p = Slashed(path_);
    std::string file;
    // Ini mode: a relative path under a special folder becomes <folder>/<path's
    // folder>/<name>.ini, with the folders created. A bare name goes next to the program, and no
    // path at all uses the program's name with .ini.
    if (pathType_ == ptIniFile) {
        // A path made absolute by an earlier resolution stays as it is.
        if (specialFolder_ != sfNone && (p.empty() || p.front() != '/')) {
            const std::string special = SpecialFolderPath(specialFolder_);
            if (!special.empty()) {
                const std::string folder = IncludeTrailingPathDelimiter(
                    IncludeTrailingPathDelimiter(special) + ExtractFilePath(p));
                ForceDirectories(folder);
                const std::string name =
                    p.empty() ? ExtractFileName(ProgramFileName()) : ExtractFileName(p);
                p = folder + ChangeFileExt(name, ".ini");
            }
        }
        if (!p.empty() && ExtractFilePath(p).empty()) {
            p = ProgramFolder() + ChangeFileExt(p, ".ini");
        } else if (p.empty()) {
            p = ChangeFileExt(ProgramFileName(), ".ini");
        }
        file = p;
    } else {
        // Registry mode: with no path, a per-program key under Software\Temp is used. The file
        // sits under the root key's folder, which is created.
        if (p.empty()) p = "/Software/Temp/" + ProgramTitle();
        file = RegistryKeyFile(regKey_, p);
        ForceDirectories(ExtractFileDir(file));
        // The key path keeps the registry's own delimiter.
        std::replace(p.begin(), p.end(), '/', '\\');
    }
    // The resolved path replaces path_, and the absolute-path check above keeps a later rebuild
    // from nesting it inside the special folder again.
    path_ = p;
    // The encoding is the ini file's; the registry's files keep the program's own text.
    ini_ = std::make_unique<TEncodedIniFile>(
        file, pathType_ == ptIniFile ? std::optional(fileEncoding_) : std::nullopt);
    refreshStorage_ = false;
    return *ini_;
}

// Opens the store if needed, so the name follows the current settings.
std::string TRzRegIniFile::StorageFile() { return Store().FileName(); }

// Every write and erase ends here and rewrites the whole file each time.
void TRzRegIniFile::Written() { Store().UpdateFile(); }

bool TRzRegIniFile::SectionExists(std::string_view section) {
    return Store().SectionExists(section);
}

bool TRzRegIniFile::ValueExists(std::string_view section, std::string_view name) {
    return Store().ValueExists(section, name);
}

bool TRzRegIniFile::ReadBool(std::string_view section, std::string_view name, bool fallback) {
    return Store().ReadBool(section, name, fallback);
}

void TRzRegIniFile::WriteBool(std::string_view section, std::string_view name, bool value) {
    Store().WriteBool(section, name, value);
    Written();
}

int TRzRegIniFile::ReadInteger(std::string_view section, std::string_view name, int fallback) {
    return Store().ReadInteger(section, name, fallback);
}

void TRzRegIniFile::WriteInteger(std::string_view section, std::string_view name, int value) {
    Store().WriteInteger(section, name, value);
    Written();
}

std::string TRzRegIniFile::ReadString(std::string_view section, std::string_view name,
                                      std::string_view fallback) {
    return Store().ReadString(section, name, fallback);
}

void TRzRegIniFile::WriteString(std::string_view section, std::string_view name,
                                std::string_view value) {
    Store().WriteString(section, name, value);
    Written();
}

double TRzRegIniFile::ReadFloat(std::string_view section, std::string_view name, double fallback) {
    return Store().ReadFloat(section, name, fallback);
}

void TRzRegIniFile::WriteFloat(std::string_view section, std::string_view name, double value) {
    Store().WriteFloat(section, name, value);
    Written();
}

TDateTime TRzRegIniFile::ReadDate(std::string_view section, std::string_view name,
                                  TDateTime fallback) {
    // Dates and times go through the float reader and writer, so they are stored in its format.
    return ReadFloat(section, name, fallback);
}

void TRzRegIniFile::WriteDate(std::string_view section, std::string_view name, TDateTime value) {
    WriteFloat(section, name, value);
}

TDateTime TRzRegIniFile::ReadTime(std::string_view section, std::string_view name,
                                  TDateTime fallback) {
    return ReadFloat(section, name, fallback);
}

void TRzRegIniFile::WriteTime(std::string_view section, std::string_view name, TDateTime value) {
    WriteFloat(section, name, value);
}

TDateTime TRzRegIniFile::ReadDateTime(std::string_view section, std::string_view name,
                                      TDateTime fallback) {
    return ReadFloat(section, name, fallback);
}

void TRzRegIniFile::WriteDateTime(std::string_view section, std::string_view name,
                                  TDateTime value) {
    WriteFloat(section, name, value);
}

int TRzRegIniFile::ReadBinaryStream(std::string_view section, std::string_view name,
                                    TStream& value) {
    // Returns the number of bytes written into value. A missing value or malformed hex writes
    // nothing and returns 0. The prefix is stripped only in registry mode.
    std::string text = ReadString(section, name, "");
    if (pathType_ == ptRegistry && text.starts_with(kBinaryPrefix)) {
        text.erase(0, kBinaryPrefix.size());
    }
    const std::vector<std::uint8_t> bytes = BytesOfHex(text);
    if (!bytes.empty()) value.Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    return static_cast<int>(bytes.size());
}

void TRzRegIniFile::WriteBinaryStream(std::string_view section, std::string_view name,
                                      TStream& value) {
    // What remains of the stream; nothing when it is at or past its end.
    const std::int64_t remaining = std::max<std::int64_t>(value.Size() - value.Position(), 0);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(remaining));
    if (!bytes.empty()) value.Read(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    // Unspaced hex: bytes 01 02 become "0102", or "hex:0102" in registry mode.
    const std::string hex = HexOf(bytes, false);
    WriteString(section, name, pathType_ == ptRegistry ? std::string(kBinaryPrefix) + hex : hex);
}

void TRzRegIniFile::ReadSection(std::string_view section, TStrings& names) {
    Store().ReadSection(section, names);
}

void TRzRegIniFile::ReadSections(TStrings& sections) { Store().ReadSections(sections); }

void TRzRegIniFile::ReadSectionValues(std::string_view section, TStrings& lines) {
    // Ini mode passes straight through. Registry mode lists names in case-insensitive order, shows
    // the unnamed value as "Default" and shows binary values as spaced hex.
    if (pathType_ != ptRegistry) {
        Store().ReadSectionValues(section, lines);
        return;
    }
    TStringList names;
    Store().ReadSection(section, names);
    std::vector<std::string> sorted;
    for (int i = 0; i < names.Count(); ++i) sorted.push_back(names.Strings(i));
    std::sort(sorted.begin(), sorted.end(),
              [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
    // BeginUpdate and EndUpdate turn the clear and the refill into one update of lines.
    lines.BeginUpdate();
    lines.Clear();
    for (const std::string& name : sorted) {
        const std::string value = Store().ReadString(section, name, "");
        std::string shown = value;
        if (value.starts_with(kBinaryPrefix)) {
            shown = HexOf(BytesOfHex(std::string_view(value).substr(kBinaryPrefix.size())), true);
        }
        lines.Add((name.empty() ? std::string("Default") : name) + "=" + shown);
    }
    lines.EndUpdate();
}

void TRzRegIniFile::EraseSection(std::string_view section) {
    // Erasing and deleting change the file at once through Written().
    Store().EraseSection(section);
    Written();
}

void TRzRegIniFile::DeleteKey(std::string_view section, std::string_view name) {
    Store().DeleteKey(section, name);
    Written();
}

}  // namespace dsp
