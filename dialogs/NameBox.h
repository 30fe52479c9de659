#pragma once
// The edit boxes a name is typed into (a channel's, a preset's). A TAB or a line break has no
// place in a name: it would go to the processor as it is and show as a blank everywhere else.
// Nor has any other control character: those of U+0080 to U+009F (NEL, U+0085, among them) and
// the line and paragraph separators have no GBK code and would reach the processor as "?".
// These boxes drop control characters as they are typed, pasted or set; the caret stays after
// the character it followed.

#include <string>
#include <string_view>

#include "framework/core/Object.h"

namespace dsp {

class TEdit;

// A character a typed name never keeps: below the blank, DEL, U+0080 to U+009F, U+2028 and
// U+2029.
constexpr bool IsTypedNameControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

// A typed or pasted text (UTF-8) without those characters.
std::string WithoutTypedNameControls(std::string_view utf8);

// The OnChange handler that keeps the box's text free of control characters.
TNotifyEvent NameBoxChange(TEdit& box);

}  // namespace dsp
