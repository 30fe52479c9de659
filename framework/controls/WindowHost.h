#pragma once
// Framework-internal: the native window of the host toolkit behind a windowed control that
// shows. It shows the control's pixels (running the paint cycle first when something waits
// to be painted) and turns the toolkit's input events into the control's messages. Controls
// that embed a toolkit widget (a text editor, a list) place it inside their host.

#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

#include "framework/graphics/Geometry.h"

namespace dsp {

class TCustomForm;
class TWinControl;
struct TWindowImpl;

class TWindowHost : public QWidget {
public:
    TWindowHost(TWinControl& control, QWidget* parent);
    ~TWindowHost() override;

    TWinControl& Control() const { return control_; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    TWinControl& control_;
};

// What an activation request stands for, which sets the time it carries.
enum class TActivationTime {
    ProgramInput,  // the program asks on its own, after its last input
    Now,           // the user asks now, outside the program's windows (a click on a title bar)
};

// The top-level window of a form: its menu bar, if any, above the form's client window. It
// hands closing, moving and resizing by the window manager on to the form.
class TFormFrame : public QWidget {
public:
    explicit TFormFrame(TCustomForm& form);
    ~TFormFrame() override;
    // True while the framework itself moves or resizes the window.
    bool Placing() const { return placing_ > 0; }
    void BeginPlacing() { ++placing_; }
    void EndPlacing() { --placing_; }
    // True while the form takes the place the window manager gave the window: the window stays
    // where it is, only what is inside it is laid out again.
    bool Following() const { return following_ > 0; }
    void BeginFollowing() { ++following_; }
    void EndFollowing() { --following_; }
    // The size the framework last asked the window to take (the form's client area and menu
    // bar), kept to read the window manager's answer at a fractional scale.
    void SetAskedSize(QSize size) { asked_ = size; }
    // The window's size as the form takes it. At a fractional scale the window manager sizes
    // the window in whole device pixels on a grid of its own (the toolkit asks for steps of
    // round(scale) device pixels), so a size asked for can come back a logical pixel short
    // though the window shows all of it but a fraction of its last pixel: the form keeps the
    // size it asked for then, and scroll bars do not show for that fraction.
    QSize FollowedSize(QSize native) const;

    // The window manager told the frame it draws around the window. The first time after each
    // show of the window, the whole frame, with that decoration instead of the classic frame, is
    // brought onto the work area.
    void FrameDrawn();
    // The window manager moved the window into another parent: where it tells nothing of the
    // frames it draws, the frame it built around the window tells their size, and the window is
    // brought onto the work area as when it tells them.
    void FrameBuilt();

    // Makes the window active once it is on the screen (it shows, but the window system has not
    // shown it yet), with the time the request carries; a hide before then drops the request.
    void ActivateWhenExposed(std::uint32_t stamp);
    // Names the window's owner to the window manager now (after the window shows), or once the
    // window is on the screen, which means the window manager has taken it in; a hide before then
    // drops it.
    void NameOwner();
    void NameOwnerWhenExposed();
    // The window, shown, carries a user time of 0 on itself (X11MarkUserTimeZero) until it is on
    // the screen or hides: a window manager may read the sign of a window that maps without the
    // keys there only, not on the window the toolkit keeps the user time on (icewm).
    void MarkUserTimeZeroUntilExposed();

    // The window is about to show; it hides now. A window that hides before the window system
    // has put it on the screen takes a new native window at its next show: the toolkit keeps an
    // activation it put off until the window maps (a modal window asks for one as it shows) across
    // the hide, and that next map, maybe one while the user works in another application, would
    // take the keys.
    void WillShow();
    void HideWindow();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // margins: the decoration the window manager drew around the window.
    void KeepFrameOnWorkArea(const QMargins& margins);
    void UnmarkUserTimeZero();

    TCustomForm& form_;
    std::optional<std::uint32_t> pendingActivation_;
    // The window came on the screen since its last show.
    bool onScreen_ = false;
    bool ownerPending_ = false;
    bool userTimeMarked_ = false;
    int placing_ = 0;
    int following_ = 0;
    QSize asked_;
    // The form's place at this show: where it was to go, and where it went on the work area.
    bool framed_ = false;
    TRect wanted_;
    TRect placed_;
    friend TRect PlaceOnWorkArea(TCustomForm& form, const TRect& wanted);
};

// Where a form goes at a show when its Position (at the first) or its place (at later ones) puts
// it at wanted: on the work area of its monitor (the screen less panels and bars), made smaller
// where it is larger; its scroll bars reach the rest. The form is placed with the classic frame,
// whose size the window manager's decoration need not have: once the window manager has framed
// the window, the whole frame is brought onto the work area the same way, in the screen's device
// pixels (from wanted again, moved as far as the window manager moved the window, unless it gave
// the window a size of its own), so that the title bar and the borders are on it, and a form
// made smaller gets all the room the decoration drawn leaves.
TRect PlaceOnWorkArea(TCustomForm& form, const TRect& wanted);

// Gives a form a menu bar of the given height: the factory makes the bar's widget inside the
// form's frame, now if the frame exists and again whenever it is made. A null factory removes
// the bar. menuKey answers the keyboard's requests for the bar (SC_KEYMENU).
void SetFormMenuBar(TCustomForm& form, std::function<QWidget*(QWidget* frame)> factory, int height,
                    std::function<bool(char16_t letter)> menuKey = {});

// Makes the control's native window (hidden) inside its parent's, in its z-order place;
// a form's inside its frame, a top-level window.
void CreateHost(TWindowImpl& window);
void DestroyHost(TWindowImpl& window);
// Places the native window where the control stands.
void PlaceHost(TWindowImpl& window);
void ShowHost(TWindowImpl& window, bool show);
// Puts the native window in its place among its siblings' (after a z-order change): under the
// first sibling above it in the z-order, the topmost one above them all.
void RestackHost(TWindowImpl& window);

// Brings the top-level window that holds a native window (a form's frame, a hint) to the front
// of the screen, with the windows that belong to it above it (RaiseOwnedWindows). A control's
// own place among its siblings is RestackHost's.
void RaiseTopLevelWindow(QWidget* widget);
// Makes the top-level window that holds a native window the active one: the window manager is
// asked, where there is one that takes the request, after everything sent before it. While the
// program answers a request the user made of it from outside (TUserRequest), the request is the
// user's, as of now.
void ActivateTopLevelWindow(QWidget* widget, TActivationTime time = TActivationTime::ProgramInput);
// The same as the user's request, once the user lets go of the pointer: a window manager activates
// a window on a press (on its title bar, in it) whose release may still come, and one that
// prevents focus stealing takes that release for input later than a request made before it, and
// refuses the request. While a button is down the request waits; it goes out as of the release,
// unless the window has gone or another application has the keys by then.
void ActivateTopLevelWindowOnRelease(QWidget* widget);
// Whether the user's keys go to another application now (the window system names its window
// active), not to a window of this program nor to none. False while the program has no window on
// the display yet.
bool AnotherApplicationHasTheKeys();
// The modal window the user must answer before the top-level window that holds widget takes
// input (a modal form, a dialog of the toolkit's); null when none bars it.
QWidget* ModalWindowAbove(QWidget* widget);
// The form whose top-level window (its frame) this is; null for any other window.
TCustomForm* FormOfWindow(const QWidget* window);
// Asks the window manager to show that the top-level window that holds a native window, and the
// windows it belongs to, want the user's attention, without raising or activating them (a task
// bar's button that flashes); the mark goes when a window becomes active.
void AskForAttention(QWidget* widget);
// Brings the windows of the forms that belong to a top-level window (transient for it, or for
// one that belongs to it) to the front, each above the window it belongs to. A window manager
// raises them with their owner, but in an order of its own: openbox puts a modal dialog above a
// dialog shown without blocking over it, which would hide the dialog that takes the keys.
void RaiseOwnedWindows(QWidget* widget);

// Brings a form's native window in line with its frame settings and caption.
void UpdateFormHost(TCustomForm& form);

// Makes a form's window transient for its owner's window: the window manager keeps it above the
// owner's, minimizes it along with it and brings it back with it. Modal, the toolkit and the window
// manager also bar the owner (and its owners) from input and give the owner's focus to it. A null
// owner makes it a window of its own. Called while the form's window is hidden.
void SetFormWindowOwner(TCustomForm& form, TCustomForm* owner, bool modal);

// Asks the window manager to put a form's window in the form's WindowState (at the next show
// when the window is hidden).
void ApplyFormWindowState(TCustomForm& form);

// The native window of a control, or null while it does not show.
QWidget* HostWidget(const TWinControl& control);

}  // namespace dsp
