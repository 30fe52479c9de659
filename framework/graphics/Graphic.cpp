/*
 * Gives every picture kind the same default behaviour. Resizing is refused unless a subclass
 * overrides SetSize, and a transparency change fires OnChange only when the value really changes.
 * File and resource loading first read the whole content into bytes, then hand it to the subclass
 * through LoadFromBytes; saving goes the other way through SaveToBytes. File read and write
 * failures become EOSError carrying an errno-style code.
 */
#include "framework/graphics/Graphic.h"

#include <cerrno>
#include <optional>

namespace dsp {

void TGraphic::SetSize(int, int) {
    // The base picture has a fixed size, so a subclass must override this virtual to allow
    // resizing.
    throw EInvalidGraphicOperation("Cannot change the size of a " + ClassName());
}

void TGraphic::SetTransparent(bool value) {
    // Setting the current value again is a no-op, so OnChange fires only on a real change.
    if (value == transparent_) return;
    transparent_ = value;
    Changed();
}

void TGraphic::Changed() {
    if (OnChange) OnChange(this);
}

void TGraphic::LoadFromFile(const std::string& fileName) {
    LoadFromBytes(ReadFileBytes(fileName, kPictureFileLimit));
}

void TGraphic::LoadFromResourceName(HINSTANCE instance, const std::string& name) {
    LoadFromBytes(LoadResourceBytes(instance, name, ResourceType()));
}

void TGraphic::LoadFromResourceID(HINSTANCE instance, int id) {
    LoadFromResourceName(instance, ResourceIdName(id));
}

void TGraphic::SaveToFile(const std::string& fileName) const {
    WriteFileBytes(fileName, SaveToBytes());
}

std::vector<std::uint8_t> ReadFileBytes(const std::string& fileName, const TReadLimit& limit) {
    std::string error;
    TReadFailure failure = TReadFailure::NoFailure;
    const std::optional<std::string> bytes = ReadWholeFile(fileName, limit, &error, &failure);
    if (!bytes) {
        // Maps the read failure to an errno value. For example, a file over kPictureFileLimit
        // gives EFBIG, and any failure not listed gives EIO.
        const int code = failure == TReadFailure::Missing      ? ENOENT
                         : failure == TReadFailure::NotRegular ? EINVAL
                         : failure == TReadFailure::TooLarge   ? EFBIG
                                                               : EIO;
        throw EOSError("Cannot open file \"" + fileName + "\". " + error, code);
    }
    return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

void WriteFileBytes(const std::string& fileName, const std::vector<std::uint8_t>& data) {
    std::string error;
    if (!WriteWholeFile(fileName, data, &error)) {
        // errno is captured first, before the string concatenation below can change it.
        const int code = errno;
        throw EOSError("Cannot create file \"" + fileName + "\". " + error, code);
    }
}

}  // namespace dsp
