#pragma once
// A private X display for tests that need real windows: a virtual X server (Xvfb, on its local
// sockets only, on a display number no other X server on the machine shares while it runs) with
// a window manager (openbox, or fluxbox, twm, metacity, jwm, xfwm4, icewm or matchbox where a test
// asks for it), input through the XTest extension as a person gives it, and what the window
// manager says about the windows, and the window of another application beside the program under
// test. Every wait ends on an event of the X server (or the server's readiness), with a limit that
// ends a failing test instead of hanging it; the one pause is a hand's: a lone click, a double
// click and a drag begin a double-click time after the last press.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace dsp::realwindow {

class TChildProcess;

// An X window; 0 is none.
using TWindowId = std::uint64_t;

// A rectangle in screen coordinates.
struct TScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const TScreenRect&) const = default;
};
// How a failing check shows one: "x,y widthxheight".
std::string Text(const TScreenRect& rect);
void PrintTo(const TScreenRect& rect, std::ostream* out);

// What the window manager adds around a client window: its border and title bar.
struct TFrameExtents {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

// What the screen shows in a rectangle: its pixels row by row, each 0xRRGGBB.
struct TScreenImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

// How long a wait may take before the test fails.
inline constexpr std::chrono::milliseconds kWaitLimit{10000};
// A program's start has no limit of its own: on a machine busy with other work it takes what the
// machine gives it. It is waited for in steps this long, each followed by a look whether the
// program still runs (ctest's time-out ends a hang).
inline constexpr std::chrono::milliseconds kStartStep{1000};

// The window managers a display can run: openbox (tests/realwindow/openbox-rc.xml), fluxbox
// (tests/realwindow/fluxbox-init), which answers a program's size hints in its own way, twm
// (tests/realwindow/twmrc), which publishes none of the desktop's extended hints (_NET_*): no
// list of its windows, no frame extents, no work area, no requests of a task bar but closing a
// window (through the window's own WM_DELETE_WINDOW) and iconifying it, and metacity (GNOME's
// flashback desktop, its settings as they come), which prevents focus stealing as the desktops
// of GNOME and KDE do: it activates a window a program asks for only when the request is no
// older than the user's last input elsewhere, jwm (tests/realwindow/jwmrc, as Debian sets it up
// for a new user), whose focus follows the pointer into a window and whose tray along the bottom
// edge keeps windows off the work area, and xfwm4 (Xfce's, its settings as a new user has them,
// served on a session bus of the display's own), which gives a new window the keys unless it maps
// without them, and raises every window it maps, the keys or not, with the window it belongs to
// right below it, icewm (its settings as a new user has them), which gives a new window that
// belongs to no other the keys as it maps unless the window itself carries a user time of 0, and
// matchbox, which shows one window at a time over the whole screen (a dialog over the window it
// belongs to), reads no user time, tells nothing of its frames and gives a new window the keys
// unless it belongs to a window not shown. TwmOwnSettings is twm with its own settings, as
// Debian installs them (/etc/X11/twm/system.twmrc), and the windows placed without asking (else a
// person places each window): it gives the keys to each window the pointer enters. Under twm the
// session finds the windows, their frames and their extents in the window tree, and under
// matchbox the frames.
enum class TWindowManager {
    Openbox,
    Fluxbox,
    Twm,
    Metacity,
    Jwm,
    Xfwm4,
    Icewm,
    Matchbox,
    TwmOwnSettings
};
// Every window manager a display can run, twm with both settings.
inline constexpr TWindowManager kEveryWindowManager[] = {
    TWindowManager::Openbox,  TWindowManager::Fluxbox,  TWindowManager::Twm,
    TWindowManager::Metacity, TWindowManager::Jwm,      TWindowManager::Xfwm4,
    TWindowManager::Icewm,    TWindowManager::Matchbox, TWindowManager::TwmOwnSettings};
// Whether the window manager is twm, with either settings.
bool IsTwm(TWindowManager manager);
// The window manager's name, as a test's name takes it ("Openbox", "TwmOwnSettings").
std::string NameOf(TWindowManager manager);

// The virtual screen: its size in device pixels (a common laptop's by default), the height of a
// panel along its top edge that keeps windows off the work area beneath it (none by default) and
// the window manager.
struct TScreenSetup {
    int width = 1280;
    int height = 800;
    int topPanel = 0;
    TWindowManager windowManager = TWindowManager::Openbox;
    bool operator==(const TScreenSetup&) const = default;
};

class TXSession {
public:
    // Starts the server and the window manager; null with the reason in whyNot when this
    // machine has no Xvfb or that window manager, or they do not start. windowManagerRuns, where
    // given, is told the window manager's process as soon as it runs (a test holds it up there,
    // as a busy machine may).
    static std::unique_ptr<TXSession> Start(
        std::string& whyNot, TScreenSetup setup = {},
        const std::function<void(TChildProcess&)>& windowManagerRuns = {});
    ~TXSession();
    TXSession(const TXSession&) = delete;
    TXSession& operator=(const TXSession&) = delete;

    // The display name for DISPLAY (":N").
    const std::string& DisplayName() const;
    // A folder of the session's own for the programs' run-time files (XDG_RUNTIME_DIR).
    std::string RuntimeFolder() const;
    TScreenRect Screen() const;
    const TScreenSetup& Setup() const;
    // The part of the screen the window manager lets windows cover (_NET_WORKAREA; the screen
    // where it publishes none).
    TScreenRect WorkArea();
    // What the screen shows inside rect (the part of it on the screen).
    TScreenImage Grab(TScreenRect rect);

    // ---- the windows the window manager shows
    // The managed top-level window with this title, 0 when there is none.
    TWindowId FindWindow(const std::string& title);
    // A window with this title anywhere in the window tree, managed or not (one hidden, or one
    // the window manager has not taken in yet), 0 for none.
    TWindowId FindAnyWindow(const std::string& title);
    // The same, waiting until the window manager shows it; 0 when it does not within the limit.
    TWindowId WaitForWindow(const std::string& title, std::chrono::milliseconds limit = kWaitLimit);
    // The client area in screen coordinates (what the program draws, without the decoration).
    TScreenRect ClientRect(TWindowId window);
    // As the window manager publishes them, or measured on the frame it built around the window.
    TFrameExtents FrameExtents(TWindowId window);
    // The whole window with the decoration.
    TScreenRect FrameRect(TWindowId window);
    // The atoms a property of the window lists (_NET_WM_STATE, _NET_WM_ALLOWED_ACTIONS), by name.
    std::vector<std::string> Atoms(TWindowId window, const std::string& property);
    bool HasAtom(TWindowId window, const std::string& property, const std::string& atom);
    // A property of 32-bit numbers of any type (_MOTIF_WM_HINTS, _NET_FRAME_EXTENTS).
    std::vector<long> Numbers(TWindowId window, const std::string& property);
    // The window this one is transient for, 0 for none.
    TWindowId TransientFor(TWindowId window);
    // A window of another application, as a person has one open beside the program: a plain
    // window of the session's own with this title, which takes the keyboard when clicked and
    // counts the keys it gets. Returns once the window manager shows it in front, as the active
    // window where it tells; 0 when it does not.
    TWindowId ShowOtherApplication(const std::string& title, TScreenRect place);
    // The keys the other application's windows have taken so far.
    int OtherApplicationKeys();
    // Whether the window manager lists the hint among those it supports (_NET_SUPPORTED).
    bool Supports(const std::string& hint);

    // What the programs ask of the display, in order, as far as the session sees it: a window
    // found by FindWindow unmapped ("unmap TITLE"), and a window's activation asked of the window
    // manager as an application asks it ("activate TITLE", _NET_ACTIVE_WINDOW with source 1).
    std::size_t MarkRequests();
    std::vector<std::string> RequestsSince(std::size_t mark);

    // The managed windows from the bottom of the stack to the top, as the server stacks their
    // frames.
    std::vector<TWindowId> Stacking();
    // Whether upper stands above lower.
    bool IsAbove(TWindowId upper, TWindowId lower);
    // The window the window manager has made active, 0 for none; always 0 under a window manager
    // that does not tell (twm).
    TWindowId ActiveWindow();
    bool TellsActiveWindow() const;
    // Where the server sends the keys now, as a failure tells it: the window that holds the
    // keyboard focus (by title where it has one), "none" or "the window under the pointer", and
    // whether another client's grab holds the keyboard or the pointer.
    std::string KeyboardFocusText();
    // The window that holds the keyboard focus itself; 0 for none, a root window or whichever
    // window is under the pointer.
    TWindowId KeyboardFocus();
    bool IsIconic(TWindowId window);
    // The top-most window on the screen that the window manager leaves alone (a popup), 0 for
    // none.
    TWindowId TopPopup();
    std::string Title(TWindowId window);
    // Checks the condition again after each event of the server until it holds; false when it
    // still does not hold after the limit.
    bool WaitUntil(const std::function<bool()>& condition,
                   std::chrono::milliseconds limit = kWaitLimit);

    // ---- requests to the window manager, as a task bar or pager makes them
    void RequestClose(TWindowId window);
    // What a window manager sends a window whose close button was clicked (WM_DELETE_WINDOW),
    // sent to the program straight.
    void DeleteWindow(TWindowId window);
    void RequestIconify(TWindowId window);
    void RequestActivate(TWindowId window);
    // Returns once the window manager has handled everything asked of it before (and so has
    // sent the programs what it sends them for that); false when it does not answer.
    bool SyncWindowManager();
    // Whether the display still runs and answers (a round trip to it).
    bool Answers();
    // Stops the window manager where it is (held) and lets it go on, as a busy machine may: what
    // the programs ask meanwhile waits for it. TWindowManagerHold holds it for a scope.
    void HoldWindowManager(bool held);
    // Gives the window the keyboard focus again, at the server's time now, as a window manager
    // does that handles a request later than the program took its last event: the program's
    // own focus requests with an earlier time are ignored from then on.
    void RefocusNow(TWindowId window);
    // A client message of the named type with one value, to the program that owns the window.
    void SendMessage(TWindowId window, const std::string& type, long value);
    // Changes a property of a program's window, as other clients do now and then: the program
    // reads the word of the change, with the server's time now, which its toolkit takes for the
    // time of its latest event.
    void TouchWindow(TWindowId window);
    // The word that the window took the keyboard focus, to the program that owns it, as the
    // window manager's comes: on a busy machine it can come after the program hid the window.
    void SendFocusIn(TWindowId window);

    // ---- input, as a person gives it
    void MoveMouse(int x, int y);
    void Press(int button = 1);
    void Release(int button = 1);
    void Click(int x, int y, int button = 1);
    // These three start a double-click time after the last press, so that nothing takes their
    // first press for the second of a double click: a lone click (on a title bar; whileDown runs
    // while its button is down, as a hand rests on it a moment), a double click and a drag, which
    // presses at the first point, moves in steps to the second and releases.
    void ClickAlone(int x, int y, const std::function<void()>& whileDown = {});
    void DoubleClick(int x, int y);
    void Drag(int fromX, int fromY, int toX, int toY);
    // A key with its modifiers: "Tab", "shift+Tab", "ctrl+d", "alt+Down", "Escape", "F4".
    void Key(const std::string& chord);
    // Types the text; a character that no key gives gets a spare key for the moment.
    void Type(const std::string& utf8);

private:
    struct TImpl;
    explicit TXSession(std::unique_ptr<TImpl> impl);
    std::string FocusWindowText();
    std::string HeldInputText();
    void WaitOutDoubleClick();
    std::unique_ptr<TImpl> impl_;
};

// Holds the session's window manager while it lives (TXSession::HoldWindowManager).
class TWindowManagerHold {
public:
    explicit TWindowManagerHold(TXSession& session) : session_(session) {
        session_.HoldWindowManager(true);
    }
    ~TWindowManagerHold() { session_.HoldWindowManager(false); }
    TWindowManagerHold(const TWindowManagerHold&) = delete;
    TWindowManagerHold& operator=(const TWindowManagerHold&) = delete;

private:
    TXSession& session_;
};

}  // namespace dsp::realwindow
