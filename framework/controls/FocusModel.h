#pragma once
// Framework-internal: which form is active and which window has the keyboard focus, and the
// moves between them. The focus moves by WM_KILLFOCUS to the window that loses it and
// WM_SETFOCUS to the one that gains it; the form of the new window then runs its exit and
// enter notifications (TCustomForm::SetFocusedControl). UI thread only.

#include <optional>
#include <utility>
#include <vector>

class QWidget;

namespace dsp {

class TCustomForm;
class TWinControl;

class TFocusModel {
public:
    // Counts focus moves, so that a notification can tell that a handler moved the focus.
    int FocusCount() const { return focusCount_; }
    // The form whose control last received the focus.
    TCustomForm* FocusedForm() const { return focusedForm_; }
    void SetFocusedForm(TCustomForm* form) { focusedForm_ = form; }

    void FocusWindow(TWinControl* window);
    // Makes a shown form the active one: its active control takes the focus, or the first tab
    // stop in tab order that can take it when it has none or its own cannot.
    void ActivateForm(TCustomForm* form);
    // The same for a form whose window the window system has made active already: nothing is
    // asked of it.
    void TakeActivationFromWindowSystem(TCustomForm* form);
    // A form stopped showing: the focus goes to the latest form active before it that takes
    // input and is not closing from its modal show, if any.
    void FormHidden(TCustomForm* form);
    void FormGone(TCustomForm* form);
    // Whether the user works in another application now, whose keys the program leaves alone:
    // another application has them, the program had them since it started (until then its
    // windows come as the user who started it asked), and it is not answering a request the user
    // made of it from outside (TUserRequest: a later start), which is the user's own wish to
    // come back to it.
    bool UserInAnotherApplication() const;
    // The window system made a window of the program's the active one.
    void WindowSystemActivated() { hadTheKeys_ = true; }

    // While held, a form made active asks the window system for its window only when the last
    // hold ends, and only the last one so made, if it still shows: another form can leave the
    // screen first. Where the user was in another application as the first hold began
    // (UserInAnotherApplication, unless the hold was told), the window system is asked for
    // nothing then but the user's attention: the form is the active one inside the program,
    // whose window stays where it is.
    void HoldWindowActivation(std::optional<bool> userElsewhere = std::nullopt);
    void ReleaseWindowActivation();
    // Whether the window system's activation is withheld now (a hold lasts that began while the
    // user was in another application).
    bool WindowActivationWithheld() const {
        return windowActivationHolds_ > 0 && windowActivationWithheld_;
    }

    // The top-level window that takes the keys asked of the one that holds widget (a later start,
    // the window manager's activation, a key the display gives it): the window itself, or where a
    // modal window bars it, the modal window on top; and of those, rather the window of the form
    // active inside the program where that takes input and is shown over it (a name box over a
    // modal list). Null for no window.
    QWidget* WindowTakingTheKeysFor(QWidget* widget) const;
    // A form a modal form bars was asked to come forward (a later start shows it): the window
    // that takes the keys (WindowTakingTheKeysFor) comes with it as the active one.
    void ActivateModalWindowAbove(const TCustomForm& barred);

    // The form whose window maps now without taking the keys (TShowingWithoutTheKeys): the
    // window tells the window manager so as it maps. Null for none.
    const TCustomForm* FormShowingWithoutTheKeys() const { return quietShow_; }

private:
    friend class TShowingWithoutTheKeys;
    void MakeActive(TCustomForm* form, bool askWindowSystem);
    void ActivateWindow(TCustomForm* form);

    int focusCount_ = 0;
    int windowActivationHolds_ = 0;
    TCustomForm* heldWindowActivation_ = nullptr;
    bool windowActivationWithheld_ = false;
    bool hadTheKeys_ = false;
    const TCustomForm* quietShow_ = nullptr;
    TCustomForm* focusedForm_ = nullptr;
    std::vector<TCustomForm*> history_;  // activation order, the latest last
};

TFocusModel& FocusModel();

// While it lives, the form's window maps without taking the keys (null: as ever); the form shown
// before it, if any, again after it (a form's OnShow can show another).
class TShowingWithoutTheKeys {
public:
    explicit TShowingWithoutTheKeys(const TCustomForm* form)
        : previous_(std::exchange(FocusModel().quietShow_, form)) {}
    ~TShowingWithoutTheKeys() { FocusModel().quietShow_ = previous_; }
    TShowingWithoutTheKeys(const TShowingWithoutTheKeys&) = delete;
    TShowingWithoutTheKeys& operator=(const TShowingWithoutTheKeys&) = delete;

private:
    const TCustomForm* previous_;
};

// Holds the window system's activation requests back while it lives
// (TFocusModel::HoldWindowActivation); userElsewhere tells it where the user is when the caller
// has asked already, before anything of the program's changed.
class TWindowActivationHold {
public:
    explicit TWindowActivationHold(std::optional<bool> userElsewhere = std::nullopt) {
        FocusModel().HoldWindowActivation(userElsewhere);
    }
    ~TWindowActivationHold() { FocusModel().ReleaseWindowActivation(); }
    TWindowActivationHold(const TWindowActivationHold&) = delete;
    TWindowActivationHold& operator=(const TWindowActivationHold&) = delete;
};

// A modal window (a modal form, a dialog of the toolkit's) is about to go, and still shows: the
// form that was active before it showed takes the keys back. That form is the active one inside
// the program at once, and its window is asked of the window system when this ends, once the modal
// window has gone: asked while the modal window still shows, the window system hands the focus on
// to it, the modal window of the window asked for, and may find no window to move it to when it
// goes. A window manager that takes activation requests is asked; where none does (twm, whose
// focus follows the pointer), the toolkit focuses the window itself. Where the user went
// to another application meanwhile, the window system is asked for nothing but the user's
// attention (TWindowActivationHold): the program does not take the keys from the application the
// user chose.
class TModalWindowGoing {
public:
    // previous: the form active before the modal window showed, if any; going: the modal form
    // itself, which takes nothing back (null for a dialog of the toolkit's). A previous form that
    // has been freed, hides, takes no input or closes from a modal show of its own is left alone.
    TModalWindowGoing(TCustomForm* previous, const TCustomForm* going);
    TModalWindowGoing(const TModalWindowGoing&) = delete;
    TModalWindowGoing& operator=(const TModalWindowGoing&) = delete;

private:
    TWindowActivationHold hold_;
};

}  // namespace dsp
