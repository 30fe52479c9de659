#include "dialogs/MessageLines.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "framework/controls/EditBuffer.h"

namespace dsp {

namespace {

struct TChar {
    std::size_t offset;  // of its first byte in the paragraph
    char32_t code;
};

// The characters of UTF-8 text, each with where it starts; a byte that starts no valid
// character is a character of its own.
std::vector<TChar> Decode(const std::string& text) {
    std::vector<TChar> chars;
    std::size_t offset = 0;
    for (const char32_t code : Utf8ToChars(text)) {
        chars.push_back({offset, code});
        offset += CharsToUtf8(std::u32string_view(&code, 1)).size();
    }
    return chars;
}

// Characters set in a square of their own: Chinese, Japanese and Korean script and the
// full-width forms.
bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) ||
           (c >= 0x3041 && c <= 0x33FF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

bool OneOf(char32_t c, std::u32string_view set) { return set.find(c) != std::u32string_view::npos; }

// Punctuation that closes what is before it and never starts a line.
bool NeverStartsALine(char32_t c) {
    return OneOf(c,
                 U",.;:!?)]}%\u3001\u3002\uFF0C\uFF0E\uFF1A\uFF1B\uFF01\uFF1F\uFF09\uFF3D\uFF5D"
                 U"\u300D\u300F\u300B\u3009\u3011\u3015\u3017\u201D\u2019\u2026\u30FC\u3005");
}

// Brackets and quotes that open what follows and never end a line.
bool NeverEndsALine(char32_t c) {
    return OneOf(c, U"([{\uFF08\uFF3B\uFF5B\u300C\u300E\u300A\u3008\u3010\u3014\u3016\u201C\u2018");
}

// Whether a line may break before character k (0 < k < count).
bool MayBreakBefore(const std::vector<TChar>& chars, std::size_t k) {
    const char32_t before = chars[k - 1].code;
    const char32_t here = chars[k].code;
    if (here == U' ') return false;
    if (before == U' ') return true;
    return (IsWide(before) || IsWide(here)) && !NeverStartsALine(here) && !NeverEndsALine(before);
}

std::string TrimRight(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

void BreakParagraph(const std::string& paragraph, int width, const TTextMeasure& measure,
                    std::vector<std::string>& lines) {
    const std::vector<TChar> chars = Decode(paragraph);
    const std::size_t count = chars.size();
    auto offsetOf = [&](std::size_t k) { return k < count ? chars[k].offset : paragraph.size(); };
    auto piece = [&](std::size_t from, std::size_t to) {
        return TrimRight(paragraph.substr(offsetOf(from), offsetOf(to) - offsetOf(from)));
    };
    std::size_t start = 0;
    std::size_t fits = 0;  // the furthest break after start that still fits, or start
    std::size_t k = 1;
    while (k <= count) {
        if (k < count && !MayBreakBefore(chars, k)) {
            ++k;
            continue;
        }
        if (measure(piece(start, k)) <= width) {
            fits = k;
            ++k;
            continue;
        }
        if (fits == start) {
            // One word wider than the line: as many of its characters as fit, at least one.
            fits = start + 1;
            while (fits + 1 < k && measure(piece(start, fits + 1)) <= width) ++fits;
        }
        lines.push_back(piece(start, fits));
        start = fits;
        k = start + 1;
    }
    lines.push_back(piece(start, count));
}

}  // namespace

std::vector<std::string> BreakMessageLines(const std::string& text, int width,
                                           const TTextMeasure& measure) {
    std::vector<std::string> lines;
    std::string paragraph;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\n' && text[i] != '\r') {
            paragraph += text[i];
            continue;
        }
        // A text that ends in a line break has no empty line after it.
        if (i == text.size() && paragraph.empty() && !lines.empty()) break;
        BreakParagraph(paragraph, width, measure, lines);
        paragraph.clear();
        if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
    }
    return lines;
}

}  // namespace dsp
