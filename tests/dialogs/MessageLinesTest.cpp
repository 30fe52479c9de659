// Breaking a message into lines: at spaces as a label does, between Chinese characters (never
// before closing punctuation or after an opening bracket), and inside a word too long for a line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/MessageLines.h"
#include "framework/text/Utf8.h"

namespace dsp {
namespace {

// Every character ten pixels wide.
int TenEach(const std::string& text) { return 10 * static_cast<int>(Utf8Length(text)); }

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i > 0 ? "|" : "") + lines[i];
    return text;
}

TEST(MessageLines, BreakAtSpacesBetweenChineseCharactersAndInsideOverlongWords) {
    struct Case {
        const char* name;
        std::string text;
        int width;
        std::string lines;
    };
    const Case cases[] = {
        {"words", "one two three four", 90, "one two|three|four"},
        {"a line exactly as wide", "one two three", 70, "one two|three"},
        {"spaces dropped at a break", "one    two", 40, "one|two"},
        {"Chinese", "设置现以默认值显示", 40, "设置现以|默认值显|示"},
        {"closing punctuation stays on its line", "输入增益，频率。", 40, "输入增|益，频|率。"},
        {"an opening bracket goes with what follows", "增益（65535）", 80, "增益|（65535）"},
        {"Chinese after English", "InA 频段1增益", 60, "InA 频段|1增益"},
        {"a word wider than a line", "abcdefghij", 40, "abcd|efgh|ij"},
        {"bytes that are no UTF-8 kept as they are",
         "ab\xFF\xE8"
         "cd ef\xC3",
         60,
         "ab\xFF\xE8"
         "cd|ef\xC3"},
        {"its own line breaks", "Error !!\r\nNo space left\n", 1000, "Error !!|No space left"},
        {"empty", "", 40, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Joined(BreakMessageLines(c.text, c.width, TenEach)), c.lines) << c.name;
    }
}

}  // namespace
}  // namespace dsp
