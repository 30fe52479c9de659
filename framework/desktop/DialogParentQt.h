#pragma once
// Framework-internal: the window a dialog is shown over, and the window that takes the keys back
// when it goes. The dialog components know their owner only as a window handle, and the toolkit's
// dialogs know nothing of the program's forms: the controls tell the dialogs which widget stands
// behind a handle, and give the keys back to the form that had them.

#include <functional>
#include <memory>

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

// The keys' way back from a dialog of the toolkit's to the form that had them before it showed,
// as the controls give it: made as the dialog is about to show, told when the dialog is about to
// go (it still shows), and ended once it has gone, which is when the window system is asked for
// that form's window.
class IDialogKeysReturn {
public:
    virtual ~IDialogKeysReturn() = default;
    virtual void DialogGoing() = 0;
};
using TDialogKeysReturnMaker = std::function<std::unique_ptr<IDialogKeysReturn>()>;

// Set by the controls when they start; null removes it (the keys then go where the window
// system puts them).
void SetDialogKeysReturnMaker(TDialogKeysReturnMaker maker);

}  // namespace dsp
