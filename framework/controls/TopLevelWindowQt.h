#pragma once
// Framework-internal: how the top-level window features (TopLevelWindow.h) reach a form's
// native window. The frame code calls ApplyTopLevelFeatures whenever it brings a form's window
// in line with its settings, so the features survive every later change of the frame's flags.

#include <QWidget>

#include <cstdint>

namespace dsp {

class TCustomForm;

// The X11 atom of the name, interned on the toolkit's display connection; 0 where the toolkit
// runs on no X display.
std::uint32_t X11Atom(const char* name);

// Adds the features' window flags to flags and sets the frame's attributes for them (before the
// native window exists, where the toolkit needs that).
void ApplyTopLevelFeatures(TCustomForm& form, QWidget& frame, Qt::WindowFlags& flags);

}  // namespace dsp
