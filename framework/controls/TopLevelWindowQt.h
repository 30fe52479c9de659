#pragma once
// Framework-internal: how the top-level window features (TopLevelWindow.h) reach a form's
// native window. The frame code calls ApplyTopLevelFeatures whenever it brings a form's window
// in line with its settings, so the features survive every later change of the frame's flags.

#include <QWidget>

namespace dsp {

class TCustomForm;
class TFormFrame;

// Adds the features' window flags to flags and sets the frame's attributes for them (before the
// native window exists, where the toolkit needs that).
void ApplyTopLevelFeatures(TCustomForm& form, QWidget& frame, Qt::WindowFlags& flags);

// Whether the form's window, mapped next, takes the activation: one that shows without it always
// maps without it; any other does this time when withoutKeys, and tells the window manager so as
// it maps (a user time of 0).
void MapWithoutTheKeys(TCustomForm& form, bool withoutKeys);

// Shows the form's window (its frame) without taking the user's keys, which another application
// has: nothing of the program's activates it as it maps, a modal one included (it bars its owner
// as ever once it shows).
void ShowWithoutTheKeys(TCustomForm& form, TFormFrame& frame);

}  // namespace dsp
