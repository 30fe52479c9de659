/*
 * Keeps which windowed control has the keyboard focus and which form is active, in one model and
 * one input state for the program. FocusWindow moves the focus with a WM_KILLFOCUS to the old
 * window and a WM_SETFOCUS to the new; MakeActive moves a form to the end of the history, sets its
 * active control and focuses it, and either activates its window or, while activations are held,
 * keeps it for ReleaseWindowActivation. When a form hides or goes, its entries are dropped and the
 * most recent form in the history that can take input is activated.
 */
#include "framework/controls/FocusModel.h"

#include <QWidget>
#include <QWindow>

#include <algorithm>

#include "framework/controls/Form.h"
#include "framework/controls/HintControl.h"
#include "framework/controls/InputState.h"
#include "framework/controls/MessageParams.h"
#include "framework/controls/WindowHost.h"
#include "framework/controls/WindowImpl.h"
#include "framework/core/FrameworkAccess.h"
#include "framework/runtime/UserRequest.h"

namespace dsp {

TFocusModel& FocusModel() {
    static auto* model = new TFocusModel;
    return *model;
}

TInputState& Input() {
    static TInputState state;
    return state;
}

// Clears each input pointer that names the control, so none reaches it after it is freed.
void ForgetControl(const TControl* control) {
    HintControlGone(control);
    TInputState& input = Input();
    if (input.captureControl == control) input.captureControl = nullptr;
    if (input.mouseControl == control) input.mouseControl = nullptr;
    if (input.focusedWindow == control) input.focusedWindow = nullptr;
}

TWinControl* FocusedWindow() { return Input().focusedWindow; }

TCustomForm* ActiveForm() { return FocusModel().FocusedForm(); }

void TFocusModel::FocusWindow(TWinControl* window) {
    TInputState& input = Input();
    TWinControl* old = input.focusedWindow;
    // The same window again sends nothing and does not count as a move.
    if (old == window) return;
    ++focusCount_;
    // The old window hears first, with the new handle, or a null one when the focus goes nowhere,
    // and before focusedWindow changes.
    if (old != nullptr) {
        const HWND next = window != nullptr ? window->Window(kFrameworkKey).handle : HWND{};
        old->Perform(MakeFocusMessage(WM_KILLFOCUS, next));
    }
    input.focusedWindow = window;
    if (window == nullptr) return;
    // The toolkit widget gets the focus too so key events reach it.
    if (window->Window(kFrameworkKey).host != nullptr)
        window->Window(kFrameworkKey).host->setFocus(Qt::OtherFocusReason);
    const HWND previous = old != nullptr ? old->Window(kFrameworkKey).handle : HWND{};
    window->Perform(MakeFocusMessage(WM_SETFOCUS, previous));
}

void TFocusModel::ActivateForm(TCustomForm* form) { MakeActive(form, true); }

void TFocusModel::TakeActivationFromWindowSystem(TCustomForm* form) { MakeActive(form, false); }

void TFocusModel::MakeActive(TCustomForm* form, bool askWindowSystem) {
    // A null or hidden form is not made active.
    if (form == nullptr || !form->Showing()) return;
    // The form moves to the end of the history, never appearing twice.
    history_.erase(std::remove(history_.begin(), history_.end(), form), history_.end());
    history_.push_back(form);
    // Activated by the window system already: only a pending held activation is replaced. Asked by
    // the program while holds last: remembered for the release.
    if (!askWindowSystem) {
        if (heldWindowActivation_ != nullptr) heldWindowActivation_ = form;
    } else if (windowActivationHolds_ > 0) {
        heldWindowActivation_ = form;
    } else {
        ActivateWindow(form);
    }
    form->active_ = true;
    // The active control, unless it cannot take the focus now (it, or a parent, hidden or
    // disabled since it was set): then the first tab stop that can.
    if (form->activeControl_ == nullptr || !form->activeControl_->CanFocus()) {
        form->activeControl_ = form->FindNextControl(nullptr, true, true, false);
    }
    form->SetWindowFocus();
}

void TFocusModel::ActivateWindow(TCustomForm* form) {
    if (form->Window(kFrameworkKey).host == nullptr) return;
    RaiseTopLevelWindow(form->Window(kFrameworkKey).host);
    ActivateTopLevelWindow(form->Window(kFrameworkKey).host);
}

bool TFocusModel::UserInAnotherApplication() const {
    // True only when the program held the keys, is not answering a user's request and another
    // application has the keys now.
    return hadTheKeys_ && !TUserRequest::Answering() && AnotherApplicationHasTheKeys();
}

void TFocusModel::HoldWindowActivation(std::optional<bool> userElsewhere) {
    // Holds nest; only the outermost decides whether activation is withheld, and the argument,
    // when given, replaces the query.
    if (windowActivationHolds_++ > 0) return;
    // Asked before anything of the program's goes or comes: its windows moving move the keys on.
    windowActivationWithheld_ = userElsewhere ? *userElsewhere : UserInAnotherApplication();
}

void TFocusModel::ReleaseWindowActivation() {
    // Only the last release with a form pending acts, and a form hidden meanwhile is dropped.
    if (--windowActivationHolds_ > 0 || heldWindowActivation_ == nullptr) return;
    TCustomForm* form = heldWindowActivation_;
    heldWindowActivation_ = nullptr;
    if (!form->Showing()) return;
    // With the user elsewhere the form asks for attention instead of taking the keys.
    if (windowActivationWithheld_) {
        AskForAttention(form->Window(kFrameworkKey).host);
    } else {
        ActivateWindow(form);
    }
}

QWidget* TFocusModel::WindowTakingTheKeysFor(QWidget* widget) const {
    if (widget == nullptr) return nullptr;
    QWidget* window = widget->window();
    // A modal window above it takes the keys in its place.
    if (QWidget* modal = ModalWindowAbove(window)) window = modal;
    const TCustomForm* active = focusedForm_;
    if (active == nullptr || !active->Showing() || !FormTakesInput(active)) return window;
    QWidget* frame = active->Window(kFrameworkKey).frame;
    const QWindow* native = frame != nullptr ? frame->windowHandle() : nullptr;
    // When the window holds the active form's native frame as a descendant, that frame takes the
    // keys instead.
    if (native != nullptr && window->windowHandle() != nullptr &&
        window->windowHandle()->isAncestorOf(native)) {
        return frame;
    }
    return window;
}

void TFocusModel::ActivateModalWindowAbove(const TCustomForm& barred) {
    QWidget* frame = barred.Window(kFrameworkKey).frame;
    QWidget* taking = WindowTakingTheKeysFor(frame);
    // Nothing is done when the barred form itself takes the keys or no window does.
    if (taking == nullptr || taking == frame) return;
    if (TCustomForm* form = FormOfWindow(taking)) {
        ActivateForm(form);
        return;
    }
    // A dialog of the toolkit's own, which the focus model does not know.
    if (WindowActivationWithheld()) {
        AskForAttention(taking);
    } else {
        RaiseTopLevelWindow(taking);
        ActivateTopLevelWindow(taking);
    }
}

void TFocusModel::FormHidden(TCustomForm* form) {
    if (heldWindowActivation_ == form) heldWindowActivation_ = nullptr;
    history_.erase(std::remove(history_.begin(), history_.end(), form), history_.end());
    // A control of a form that went holds no capture: the release it waits for may never come,
    // and every mouse message would go to it meanwhile.
    if (TControl* capture = Input().captureControl;
        capture != nullptr && (capture == form || GetParentForm(capture) == form)) {
        capture->SetMouseCapture(false);
    }
    TWinControl* focused = Input().focusedWindow;
    const bool hadFocus =
        focusedForm_ == form || (focused != nullptr && GetParentForm(focused) == form);
    form->active_ = false;
    // A form that held neither the activation nor the focus hands nothing on.
    if (!hadFocus) return;
    // The most recent form in the history that shows, takes input and is not closing from a modal
    // loop is activated.
    for (auto it = history_.rbegin(); it != history_.rend(); ++it) {
        if ((*it)->Showing() && FormTakesInput(*it) && !FormClosingFromModal(*it)) {
            ActivateForm(*it);
            return;
        }
    }
    // With no such form the focus goes nowhere, and the form, if still focused, is told it is
    // deactivated.
    FocusWindow(nullptr);
    if (focusedForm_ == form) {
        focusedForm_ = nullptr;
        form->Perform(CM_DEACTIVATE);
    }
}

void TFocusModel::FormGone(TCustomForm* form) {
    // Drops the form's pointers without sending any message.
    if (heldWindowActivation_ == form) heldWindowActivation_ = nullptr;
    history_.erase(std::remove(history_.begin(), history_.end(), form), history_.end());
    if (focusedForm_ == form) focusedForm_ = nullptr;
}

TModalWindowGoing::TModalWindowGoing(TCustomForm* previous, const TCustomForm* going) {
    if (previous == nullptr || previous == going) return;
    // A form freed while the modal window ran is no longer among the forms.
    bool alive = false;
    // previous is touched only once it is found among the forms, so a freed form is never
    // activated.
    for (int i = 0; i < FormCount() && !alive; ++i) alive = Forms(i) == previous;
    if (alive && previous->Showing() && FormTakesInput(previous) &&
        !FormClosingFromModal(previous)) {
        FocusModel().ActivateForm(previous);
    }
}

}  // namespace dsp
