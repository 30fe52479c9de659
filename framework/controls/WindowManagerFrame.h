#pragma once
// Framework-internal: what the X display says of the top-level windows and of the frames the
// window manager puts around them, read on the toolkit's own connection to the display. Every
// call answers nothing (0, empty, false) where the toolkit runs on no X display.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/graphics/Geometry.h"

namespace dsp {

// The X11 atom of the name, interned on the toolkit's display connection.
std::uint32_t X11Atom(const char* name);

// The 32-bit numbers (CARDINAL) of a property of an X window, or (ofRoot) of the root window of
// its screen; empty where the window has no such property.
std::vector<std::uint32_t> X11Cardinals(std::uint32_t window, const char* property, bool ofRoot);

// The window that owns the selection of this name, 0 for none.
std::uint32_t X11SelectionOwner(const std::string& selection);

// Tells the window manager which window a top-level window belongs to (WM_TRANSIENT_FOR; the
// request goes out with the toolkit's next ones).
void X11SetTransientFor(std::uint32_t window, std::uint32_t owner);

// Whether the window manager of the window's screen publishes the extents of the frames it draws
// (_NET_FRAME_EXTENTS): it names a window of its own on the root (_NET_SUPPORTING_WM_CHECK, which
// that window names too, so that the name a window manager left behind when it ended does not
// count) and lists the extents among the hints it supports (_NET_SUPPORTED).
bool X11FrameExtentsPublished(std::uint32_t window);

// Whether the window manager of the window's screen takes requests to make a window active
// (_NET_ACTIVE_WINDOW).
bool X11TakesActivationRequests(std::uint32_t window);
// Whether the window manager of the window's screen reads the hint of this name, as it lists the
// hints it supports (_NET_SUPPORTED): "_NET_WM_USER_TIME", "_NET_WM_USER_TIME_WINDOW".
bool X11WindowManagerReads(std::uint32_t window, const char* hint);
// Holds every other client of the display, the window manager among them, while it lives: what
// the program asks meanwhile reaches them as one (the toolkit's connection grabs the server).
// Nothing may wait meanwhile on another connection to the display, which the hold stops too: the
// server time, asked on a connection of the framework's own, is 0 while a hold lives.
class TX11ServerHold {
public:
    TX11ServerHold();
    ~TX11ServerHold();
    TX11ServerHold(const TX11ServerHold&) = delete;
    TX11ServerHold& operator=(const TX11ServerHold&) = delete;

private:
    void* connection_ = nullptr;
};

// Puts a user time of 0 on the top-level window itself (_NET_WM_USER_TIME), the sign that it maps
// without the keys, or (zero false) takes it away. Where the toolkit keeps the window's user time
// on a window of its own (_NET_WM_USER_TIME_WINDOW), the window itself carries none of its own.
void X11MarkUserTimeZero(std::uint32_t window, bool zero);
// Asks that window manager to make the top-level window active, as an application asks, at the
// time given, which a window manager that prevents focus stealing compares with the user's last
// input in another application.
void X11RequestActivation(std::uint32_t window, std::uint32_t time);
// The server's time now; 0 where it cannot be had. The window names the screen.
std::uint32_t X11ServerTime(std::uint32_t window);
// The time of the last input the window took, as the toolkit publishes it (_NET_WM_USER_TIME);
// 0 for none.
std::uint32_t X11LastUserTime(std::uint32_t window);

// Asks the window manager to mark the top-level window as wanting the user's attention
// (_NET_WM_STATE_DEMANDS_ATTENTION, which the window manager takes away once the window is
// active); a window manager that does not know the state ignores the request.
void X11RequestAttention(std::uint32_t window);

// Whether a window of another X client holds the keyboard focus now (not none, a root window or
// whichever window is under the pointer).
bool X11FocusWithAnotherClient();

// Whether the user's keys go to a window of another X client (another application, or the
// window manager's own): the window the window manager names active where it names one, else the
// window with the keyboard focus. False where they go to a window of this program, to none or to
// whichever window is under the pointer; the window names the screen.
bool X11AnotherClientHasTheKeys(std::uint32_t window);

// Whether a button of the pointer is down now, as the server has taken the pointer's events (a
// window manager's grab may hold later ones back); the window names the screen.
bool X11PointerButtonDown(std::uint32_t window);

// A window's place in its parent as the X server keeps it: the outer corner of its border, its
// size inside the border, and the border's width.
struct TNativeGeometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int border = 0;
};

// The geometries of an X window and of its ancestors below the root, the window first; empty
// when the window is gone.
std::vector<TNativeGeometry> X11PathToTop(std::uint32_t window);

// The frame a window manager built around a top-level window by reparenting it, measured on the
// window's path up to the root's child (X11PathToTop), which is the frame: the widths of its
// left, top, right and bottom edges (in the fields of the same names), the borders included.
// Nothing while the window stands on the root itself.
std::optional<TRect> BuiltFrameExtents(const std::vector<TNativeGeometry>& path);

}  // namespace dsp
