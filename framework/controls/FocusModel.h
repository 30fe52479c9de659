#pragma once
// Framework-internal: which form is active and which window has the keyboard focus, and the
// moves between them. The focus moves by WM_KILLFOCUS to the window that loses it and
// WM_SETFOCUS to the one that gains it; the form of the new window then runs its exit and
// enter notifications (TCustomForm::SetFocusedControl). UI thread only.

#include <vector>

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
    // A form stopped showing: the focus goes to the latest form active before it that takes
    // input and is not closing from its modal show, if any.
    void FormHidden(TCustomForm* form);
    void FormGone(TCustomForm* form);
    // While held, a form made active asks the window system for its window only when the last
    // hold ends, and only the last one so made, if it still shows: another form can leave the
    // screen first. Where another application had the user's keys as the first hold began (the
    // user went to it meanwhile), the window system is asked for nothing then but the user's
    // attention: the form is the active one inside the program, whose window stays where it is.
    // The form names the screen: one that shows.
    void HoldWindowActivation(const TCustomForm& form);
    void ReleaseWindowActivation();

private:
    void ActivateWindow(TCustomForm* form);
    bool UserInAnotherApplication(const TCustomForm& form) const;

    int focusCount_ = 0;
    int windowActivationHolds_ = 0;
    TCustomForm* heldWindowActivation_ = nullptr;
    bool windowActivationWithheld_ = false;
    TCustomForm* focusedForm_ = nullptr;
    std::vector<TCustomForm*> history_;  // activation order, the latest last
};

TFocusModel& FocusModel();

// Holds the window system's activation requests back while it lives
// (TFocusModel::HoldWindowActivation).
class TWindowActivationHold {
public:
    explicit TWindowActivationHold(const TCustomForm& form) {
        FocusModel().HoldWindowActivation(form);
    }
    ~TWindowActivationHold() { FocusModel().ReleaseWindowActivation(); }
    TWindowActivationHold(const TWindowActivationHold&) = delete;
    TWindowActivationHold& operator=(const TWindowActivationHold&) = delete;
};

}  // namespace dsp
