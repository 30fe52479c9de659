#pragma once
// Names as text. The processor keeps a name as a zero-padded field of its code page (GBK); a
// name set from its front panel may hold a TAB, bytes after the terminating zero are left over
// from a longer name, and memory never written reads 0xFF. Every place that shows a name shows
// it through NameText; a name typed or pasted loses its control characters in its edit box
// (dialogs/NameBox) before it becomes bytes.

#include <cstdint>
#include <span>
#include <string>

namespace dsp {

// Below the blank, and DEL: never part of a shown name.
constexpr bool IsNameControl(char32_t c) { return c < 0x20 || c == 0x7F; }

// The name's bytes up to the first zero, each other control byte shown as a blank, as program
// text (UTF-8).
std::string NameText(std::span<const std::uint8_t> bytes);

}  // namespace dsp
