/*
 * Ini-file access built on IniDocument: every accessor goes through the virtual Document(), and
 * every change calls Changed(). TIniFile reloads the file in each Document() call and saves in
 * Changed, so each read sees the file as it is now and each change reaches disk at once.
 * TMemIniFile loads once in its constructor and saves only in UpdateFile. Typed reads parse the
 * stored text and return the fallback when the key is missing or does not parse. Typed writes
 * format the value and go through WriteString.
 */
#include "framework/text/IniFile.h"

#include <cstdint>
#include <string>

#include "framework/core/Exceptions.h"
#include "framework/text/Numbers.h"
#include "framework/text/Strings.h"
#include "framework/text/WholeFile.h"

namespace dsp {

namespace {

// Settings, not data: far more than any ini file holds.
constexpr TReadLimit kIniFileLimit{std::uint64_t{16} << 20, "an ini file"};

// Replaces the list's lines. EndUpdate also runs when Clear or Add throws, so the list is not left
// inside an update.
void Fill(TStrings& list, const std::vector<std::string>& lines) {
    list.BeginUpdate();
    try {
        list.Clear();
        for (const std::string& line : lines) list.Add(line);
    } catch (...) {
        list.EndUpdate();
        throw;
    }
    list.EndUpdate();
}

}  // namespace

detail::IniDocument TCustomIniFile::LoadDocument() const {
    std::string error;
    TReadFailure failure = TReadFailure::NoFailure;
    auto text = ReadWholeFile(fileName_, kIniFileLimit, &error, &failure);
    // ReadWholeFile gives the text on success; otherwise failure tells why and error holds the
    // reason for the message.
    if (text) return detail::IniDocument(*text);
    // Something that is there but is no ini file is not taken for an empty one: a change would
    // then be written over it.
    if (failure == TReadFailure::NotRegular || failure == TReadFailure::TooLarge)
        throw EIniFileException("Unable to read " + fileName_ + ". " + error);
    // A missing file, or any other read failure, gives an empty document.
    return detail::IniDocument();
}

void TCustomIniFile::SaveDocument(const detail::IniDocument& document) const {
    std::string error;
    if (!WriteWholeFile(fileName_, document.Text(), &error)) {
        throw EIniFileException("Unable to write to " + fileName_);
    }
}

bool TCustomIniFile::SectionExists(std::string_view section) {
    return Document().HasSection(section);
}

bool TCustomIniFile::ValueExists(std::string_view section, std::string_view name) {
    return Document().Value(section, name).has_value();
}

std::string TCustomIniFile::ReadString(std::string_view section, std::string_view name,
                                       std::string_view fallback) {
    auto value = Document().Value(section, name);
    return value ? *value : std::string(fallback);
}

void TCustomIniFile::WriteString(std::string_view section, std::string_view name,
                                 std::string_view value) {
    // SetValue returns false for a name the document cannot hold. Throwing here skips Changed, so
    // the file stays as it was.
    if (!Document().SetValue(section, name, value)) {
        throw EIniFileException("Unable to write [" + std::string(section) + "] " +
                                std::string(name) + " to " + FileName());
    }
    Changed();
}

int TCustomIniFile::ReadInteger(std::string_view section, std::string_view name, int fallback) {
    auto value = Document().Value(section, name);
    return value ? StrToIntDef(*value, fallback) : fallback;
}

void TCustomIniFile::WriteInteger(std::string_view section, std::string_view name, int value) {
    WriteString(section, name, IntToStr(value));
}

bool TCustomIniFile::ReadBool(std::string_view section, std::string_view name, bool fallback) {
    // The fallback becomes 1 or 0 so that a missing or unparsable value maps back to it. A stored
    // "2" reads as true.
    return ReadInteger(section, name, fallback ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(std::string_view section, std::string_view name, bool value) {
    WriteString(section, name, value ? "1" : "0");
}

double TCustomIniFile::ReadFloat(std::string_view section, std::string_view name, double fallback) {
    auto value = Document().Value(section, name);
    return value ? StrToFloatDef(*value, fallback) : fallback;
}

void TCustomIniFile::WriteFloat(std::string_view section, std::string_view name, double value) {
    WriteString(section, name, FloatToStr(value));
}

void TCustomIniFile::ReadSection(std::string_view section, TStrings& names) {
    Fill(names, Document().Keys(section));
}

void TCustomIniFile::ReadSections(TStrings& sections) { Fill(sections, Document().Sections()); }

void TCustomIniFile::ReadSectionValues(std::string_view section, TStrings& lines) {
    // Document() is taken once: for TIniFile each call reloads the file, so Keys and Value must
    // read the same load.
    detail::IniDocument& document = Document();
    std::vector<std::string> pairs;
    for (const std::string& key : document.Keys(section)) {
        pairs.push_back(key + "=" + document.Value(section, key).value_or(""));
    }
    Fill(lines, pairs);
}

void TCustomIniFile::EraseSection(std::string_view section) {
    // Changed runs only when something was removed, so erasing an absent section writes nothing.
    if (Document().EraseSection(section)) Changed();
}

void TCustomIniFile::DeleteKey(std::string_view section, std::string_view name) {
    if (Document().DeleteKey(section, name)) Changed();
}

detail::IniDocument& TIniFile::Document() {
    // This replaces document_ on each call. WriteString relies on the order load, SetValue, then
    // Changed saving this same document_.
    document_ = LoadDocument();
    return document_;
}

void TIniFile::Changed() { SaveDocument(document_); }

TMemIniFile::TMemIniFile(std::string fileName) : TCustomIniFile(std::move(fileName)) {
    document_ = LoadDocument();
}

void TMemIniFile::UpdateFile() { SaveDocument(document_); }

// Unsaved changes in document_ are dropped.
void TMemIniFile::Rereading() { document_ = LoadDocument(); }

}  // namespace dsp
