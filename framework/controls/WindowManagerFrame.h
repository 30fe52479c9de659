#pragma once
// Framework-internal: what the X display says of the top-level windows and of the frames the
// window manager puts around them, read on the toolkit's own connection to the display. Every
// call answers nothing (0, empty) where the toolkit runs on no X display.

#include <cstdint>
#include <string>
#include <vector>

namespace dsp {

// The X11 atom of the name, interned on the toolkit's display connection.
std::uint32_t X11Atom(const char* name);

// The 32-bit numbers (CARDINAL) of a property of an X window, or (ofRoot) of the root window of
// its screen; empty where the window has no such property.
std::vector<std::uint32_t> X11Cardinals(std::uint32_t window, const char* property, bool ofRoot);

// The window that owns the selection of this name, 0 for none.
std::uint32_t X11SelectionOwner(const std::string& selection);

}  // namespace dsp
