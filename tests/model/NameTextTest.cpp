// Names as the processor keeps them, shown as text: up to the first zero, control bytes as
// blanks, whatever else a processor's memory holds.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/NameText.h"

namespace dsp {
namespace {

std::vector<std::uint8_t> Field(const std::string& bytes, std::size_t size) {
    std::vector<std::uint8_t> field(bytes.begin(), bytes.end());
    field.resize(size, 0);
    return field;
}

bool HasControl(const std::string& text) {
    for (const char c : text)
        if (IsNameControl(static_cast<unsigned char>(c))) return true;
    return false;
}

TEST(NameText, ShowsTheBytesUpToTheFirstZeroWithControlsAsBlanks) {
    struct TCase {
        const char* name;
        std::string bytes;
        std::size_t size;
        std::string shown;
    };
    const TCase cases[] = {
        {"plain", "Kick", 8, "Kick"},
        {"tab from the front panel", "Ki\tck", 8, "Ki ck"},
        {"other controls and DEL",
         "A\x01"
         "B\x1F"
         "C\x7F",
         8, "A B C "},
        {"left over after the zero", std::string("Out1\0XYZ", 8), 8, "Out1"},
        {"a zero first", std::string("\0Kick", 5), 8, ""},
        {"all eight used", "Subwoofe", 8, "Subwoofe"},
        {"all fourteen used", "Live Stage 12A", 14, "Live Stage 12A"},
        {"code page", "\xB5\xCD\xD2\xF4", 8, "低音"},
        {"code page filling the field", "\xB5\xCD\xD2\xF4\xC5\xDA\xB5\xCD", 8, "低音炮低"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(NameText(Field(c.bytes, c.size)), c.shown) << c.name;
    }
}

TEST(NameText, MemoryNeverWrittenShowsWithoutControls) {
    for (const std::size_t size : {std::size_t{8}, std::size_t{14}}) {
        const std::string shown = NameText(std::vector<std::uint8_t>(size, 0xFF));
        EXPECT_FALSE(HasControl(shown)) << size;
        EXPECT_FALSE(shown.empty()) << size;
    }
    // A TAB after the first byte of a two-byte character: the pair is broken, nothing else.
    EXPECT_EQ(NameText(Field("\xB5\tA", 8)), "? A");
}

}  // namespace
}  // namespace dsp
