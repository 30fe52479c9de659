#pragma once
// Framework-internal: the window a dialog is shown over. The dialog components know their
// owner only as a window handle; the controls tell the dialogs which widget stands behind a
// handle.

#include <functional>

#include "framework/runtime/MessageWindow.h"

class QWidget;

namespace dsp {

// The widget behind a handle; for a null handle, the window a dialog that names no owner goes
// over.
using TWindowWidgetResolver = std::function<QWidget*(HWND)>;

// Set by the controls when they start; null removes it.
void SetWindowWidgetResolver(TWindowWidgetResolver resolver);

// The widget behind owner, else the program's active window, else (while another program's
// window is active) the window the resolver says a dialog goes over, else null. A dialog shown
// over none belongs to no window of the program's and may show under them.
QWidget* DialogParent(HWND owner);

}  // namespace dsp
