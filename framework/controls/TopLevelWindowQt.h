#pragma once
// Framework-internal: how the top-level window features (TopLevelWindow.h) reach a form's
// native window. The frame code calls ApplyTopLevelFeatures whenever it brings a form's window
// in line with its settings, so the features survive every later change of the frame's flags.

#include <QWidget>

#include <cstdint>
#include <vector>

namespace dsp {

class TCustomForm;

// The X11 atom of the name, interned on the toolkit's display connection; 0 where the toolkit
// runs on no X display.
std::uint32_t X11Atom(const char* name);

// The 32-bit numbers (CARDINAL) of a property of an X window, or (ofRoot) of the root window of
// its screen; empty where the toolkit runs on no X display or the window has no such property.
std::vector<std::uint32_t> X11Cardinals(std::uint32_t window, const char* property, bool ofRoot);

// Adds the features' window flags to flags and sets the frame's attributes for them (before the
// native window exists, where the toolkit needs that).
void ApplyTopLevelFeatures(TCustomForm& form, QWidget& frame, Qt::WindowFlags& flags);

}  // namespace dsp
