#include "tests/realwindow/XSession.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>
#include <thread>

#include "tests/realwindow/ChildProcess.h"
#include "tests/realwindow/DisplayClaim.h"

// Xlib last: its macros (None, Bool, Status) would clash with what comes before.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace dsp::realwindow {

namespace {

using Clock = std::chrono::steady_clock;

// At least this often a wait looks at the state again, whatever the server says.
constexpr int kRecheckMs = 100;

// The window managers' double-click time, as openbox-rc.xml and fluxbox-init set it (metacity's,
// jwm's and xfwm4's own are shorter).
constexpr auto kDoubleClickInterval = std::chrono::milliseconds(500);

int RemainingMs(Clock::time_point end) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

// A line a starting program writes to a pipe (the end of it ours) once it is ready, without the
// end of the line; waited for as long as the program runs. Empty when it ends first.
std::string ReadyLine(int pipe, TChildProcess& program) {
    std::string line;
    for (;;) {
        pollfd entry{pipe, POLLIN, 0};
        const int polled = poll(&entry, 1, static_cast<int>(kStartStep.count()));
        if (polled == 0 && program.Running()) continue;
        if (polled <= 0) break;
        char c = 0;
        if (read(pipe, &c, 1) != 1 || c == '\n') break;
        line += c;
    }
    return line;
}

// Where the window managers' settings are: next to this program's sources.
std::string OpenboxConfig() { return DSP_OPENBOX_RC; }
std::string FluxboxConfig() { return DSP_FLUXBOX_INIT; }
std::string FluxboxKeys() { return DSP_FLUXBOX_KEYS; }
std::string TwmConfig() { return DSP_TWM_RC; }
// twm's own settings, as the package installs them.
constexpr char kTwmSystemSettings[] = "/etc/X11/twm/system.twmrc";
std::string JwmConfig() { return DSP_JWM_RC; }

const char* ProgramOf(TWindowManager manager) {
    switch (manager) {
        case TWindowManager::Fluxbox: return "fluxbox";
        case TWindowManager::Twm:
        case TWindowManager::TwmOwnSettings: return "twm";
        case TWindowManager::Metacity: return "metacity";
        case TWindowManager::Jwm: return "jwm";
        case TWindowManager::Xfwm4: return "xfwm4";
        case TWindowManager::Icewm: return "icewm";
        case TWindowManager::Matchbox: return "matchbox-window-manager";
        case TWindowManager::Openbox: break;
    }
    return "openbox";
}

// Decodes UTF-8 into code points (bad bytes are skipped).
std::u32string DecodeUtf8(const std::string& text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        if (i + extra >= text.size() && extra > 0) break;
        for (int k = 1; k <= extra; ++k) {
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// Windows come and go while the tests look at them: a request about a window that is gone fails
// quietly (the answer is empty) instead of ending the program.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

}  // namespace

bool IsTwm(TWindowManager manager) {
    return manager == TWindowManager::Twm || manager == TWindowManager::TwmOwnSettings;
}

std::string NameOf(TWindowManager manager) {
    if (manager == TWindowManager::TwmOwnSettings) return "TwmOwnSettings";
    std::string name = ProgramOf(manager);
    name = name.substr(0, name.find('-'));
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return name;
}

std::string Text(const TScreenRect& rect) {
    return std::to_string(rect.x) + "," + std::to_string(rect.y) + " " +
           std::to_string(rect.width) + "x" + std::to_string(rect.height);
}

void PrintTo(const TScreenRect& rect, std::ostream* out) { *out << Text(rect); }

struct TXSession::TImpl {
    TScreenSetup setup;
    std::string folder;
    std::string displayName;
    // Declared before the server, so that the number is let go only after the server stopped.
    TDisplayClaim claim;
    TChildProcess server;
    // The session bus of a window manager that takes its settings from a service on it (xfwm4).
    TChildProcess bus;
    TChildProcess windowManager;
    Display* display = nullptr;
    Window root = 0;
    // An unmapped window of ours whose size the window manager is asked to change
    // (SyncWindowManager): between 1 and 2 pixels wide, each change answered.
    Window probe = 0;
    int probeWidth = 1;
    long probeReplies = 0;
    // Windows whose property and structure changes wake the waits.
    std::vector<Window> watched;
    // Keys given to characters that had none.
    std::vector<KeyCode> spareKeys;
    std::map<KeySym, KeyCode> borrowed;
    std::size_t nextSpare = 0;
    // A moment after the server took the last press (the window manager has answered since).
    Clock::time_point lastPress;
    // The other application's windows, the keys they took, and what the programs asked.
    std::vector<Window> others;
    int otherKeys = 0;
    std::vector<std::string> requests;

    ~TImpl() {
        if (display != nullptr) {
            if (setup.windowManager == TWindowManager::Fluxbox && windowManager.Running()) {
                // fluxbox stuck in its handler of a signal that came while it talked to the
                // server (the handler waits for the lock the call holds): asked through the root
                // window, it ends from its loop.
                const std::string exit = "Exit";
                XChangeProperty(display, root, AtomOf("_FLUXBOX_ACTION"), XA_STRING, 8,
                                PropModeReplace,
                                reinterpret_cast<const unsigned char*>(exit.data()),
                                static_cast<int>(exit.size()));
                XFlush(display);
                windowManager.WaitForExit(kWaitLimit);
            }
            XCloseDisplay(display);
        }
        windowManager.Stop();
        // The services the bus started for the window manager end with it.
        bus.Stop();
        server.Stop();
        std::error_code ignored;
        if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
    }

    Atom AtomOf(const std::string& name) { return XInternAtom(display, name.c_str(), False); }

    // Whether the window manager publishes the desktop's extended hints (_NET_*); twm does not.
    bool Extended() const { return !IsTwm(setup.windowManager); }
    // Whether it tells the extents of the frames it draws around windows; matchbox, which shows
    // one window at a time over the whole screen, does not.
    bool TellsFrameExtents() const {
        return Extended() && setup.windowManager != TWindowManager::Matchbox;
    }

    // Whether a client selects the root window's SubstructureRedirect, which only one client
    // at a time can: the window manager, once it runs.
    bool RootRedirected() {
        XWindowAttributes attributes;
        return XGetWindowAttributes(display, root, &attributes) != 0 &&
               (attributes.all_event_masks & SubstructureRedirectMask) != 0;
    }

    std::vector<Window> Children(Window window) {
        Window rootReturn = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        std::vector<Window> out;
        if (!XQueryTree(display, window, &rootReturn, &parent, &children, &count)) return out;
        out.assign(children, children + count);
        if (children != nullptr) XFree(children);
        return out;
    }

    Window ParentOf(Window window) {
        Window rootReturn = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, window, &rootReturn, &parent, &children, &count)) return 0;
        if (children != nullptr) XFree(children);
        return parent;
    }

    // The window's ancestor that is a child of the root: the frame the window manager built
    // around it, the window itself before it is framed; 0 when the window is gone.
    Window FrameOf(Window window) {
        for (Window w = window; w != 0;) {
            const Window parent = ParentOf(w);
            if (parent == root) return w;
            w = parent;
        }
        return 0;
    }

    // Whether the window manager has framed the window: it tells the frame's extents, or (one
    // that tells nothing) it reparented the window into a frame.
    bool Framed(Window window) {
        if (TellsFrameExtents()) return !Longs(window, "_NET_FRAME_EXTENTS", XA_CARDINAL).empty();
        const Window frame = FrameOf(window);
        return frame != 0 && frame != window;
    }

    // The window manager's state of a client window (WM_STATE), -1 without one.
    long ClientState(Window window) {
        const std::vector<unsigned long> state = Longs(window, "WM_STATE", AtomOf("WM_STATE"));
        return state.empty() ? -1 : static_cast<long>(state.front());
    }

    // The first window at or below this one that the window manager manages (one with a
    // WM_STATE that is not withdrawn), 0 for none.
    Window ClientBelow(Window window) {
        const long state = ClientState(window);
        if (state == NormalState || state == IconicState) return window;
        for (Window child : Children(window)) {
            if (const Window client = ClientBelow(child); client != 0) return client;
        }
        return 0;
    }

    // The windows the window manager manages: as it lists them, or as the window tree holds them
    // (one client in each of the root's children).
    std::vector<Window> Clients() {
        std::vector<Window> out;
        if (Extended()) {
            for (unsigned long w : Longs(root, "_NET_CLIENT_LIST", XA_WINDOW)) out.push_back(w);
            return out;
        }
        for (Window top : Children(root)) {
            if (const Window client = ClientBelow(top); client != 0) out.push_back(client);
        }
        return out;
    }

    // The frame around the window as its frame window measures: the window's origin inside the
    // frame, and the frame's border.
    TFrameExtents MeasuredExtents(Window window) {
        const Window frame = FrameOf(window);
        XWindowAttributes inner;
        XWindowAttributes outer;
        if (frame == 0 || frame == window || XGetWindowAttributes(display, window, &inner) == 0 ||
            XGetWindowAttributes(display, frame, &outer) == 0) {
            return {};
        }
        int x = 0;
        int y = 0;
        Window child = 0;
        XTranslateCoordinates(display, window, frame, 0, 0, &x, &y, &child);
        const int border = outer.border_width;
        return {x + border, outer.width + border - x - inner.width, y + border,
                outer.height + border - y - inner.height};
    }

    void Watch(Window window) {
        if (window == 0 || std::find(watched.begin(), watched.end(), window) != watched.end())
            return;
        watched.push_back(window);
        XSelectInput(display, window, PropertyChangeMask | StructureNotifyMask);
    }

    std::string TitleOf(Window window) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        std::string title;
        if (XGetWindowProperty(display, window, AtomOf("_NET_WM_NAME"), 0, 1024, False,
                               AtomOf("UTF8_STRING"), &type, &format, &count, &after,
                               &data) == Success &&
            data != nullptr) {
            title.assign(reinterpret_cast<const char*>(data), count);
            XFree(data);
        }
        if (title.empty()) {
            char* name = nullptr;
            if (XFetchName(display, window, &name) && name != nullptr) {
                title = name;
                XFree(name);
            }
        }
        return title;
    }

    // Takes every event that came; they wake the waits, which look at the state anew, and the
    // programs' requests among them are noted.
    void Drain() {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == ConfigureNotify && event.xconfigure.event == probe) {
                ++probeReplies;
            } else if (event.type == MappingNotify) {
                XRefreshKeyboardMapping(&event.xmapping);
            } else if (event.type == KeyPress &&
                       std::find(others.begin(), others.end(), event.xkey.window) != others.end()) {
                ++otherKeys;
            } else if (event.type == UnmapNotify && !event.xunmap.send_event &&
                       event.xunmap.event == event.xunmap.window) {
                // The server's own word to a watched window (a program's word that it withdraws
                // a window goes to the root as well, sent).
                requests.push_back("unmap " + TitleOf(event.xunmap.window));
            } else if (event.type == ClientMessage &&
                       event.xclient.message_type == AtomOf("_NET_ACTIVE_WINDOW") &&
                       event.xclient.data.l[0] == 1) {
                requests.push_back("activate " + TitleOf(event.xclient.window));
            }
        }
    }

    // Everything the server sent until it handled the session's requests so far.
    void TakeEvents() {
        XSync(display, False);
        Drain();
    }

    // Asks done() again and again while the window manager and the server run.
    bool WhileStarting(const std::function<bool()>& done) {
        for (;;) {
            if (done()) return true;
            if (!windowManager.Running() || !server.Running()) return done();
        }
    }

    bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
        const auto end = Clock::now() + limit;
        for (;;) {
            TakeEvents();
            if (condition()) return true;
            const int left = RemainingMs(end);
            if (left == 0) return false;
            pollfd entry{ConnectionNumber(display), POLLIN, 0};
            poll(&entry, 1, std::min(left, kRecheckMs));
        }
    }

    // A property of 32-bit items (CARDINAL, WINDOW, ATOM).
    std::vector<unsigned long> Longs(Window window, const std::string& property, Atom type) {
        Atom actualType = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        std::vector<unsigned long> out;
        if (XGetWindowProperty(display, window, AtomOf(property), 0, 1024, False, type, &actualType,
                               &format, &count, &after, &data) == Success &&
            data != nullptr) {
            if (format == 32) {
                const auto* items = reinterpret_cast<const unsigned long*>(data);
                out.assign(items, items + count);
            }
            XFree(data);
        }
        return out;
    }

    // A window manager takes the requests to configure every window on the root, and passes on
    // those of the windows it does not manage as they are, in order with everything else it was
    // asked: the probe's new size means all that came before was handled. Any window manager
    // does so (not all answer a _NET_REQUEST_FRAME_EXTENTS for a window they do not manage).
    void AskProbe() {
        probeWidth = 3 - probeWidth;
        XResizeWindow(display, probe, static_cast<unsigned>(probeWidth), 1);
        XFlush(display);
    }

    void SendToRoot(Window window, const std::string& type, std::initializer_list<long> values) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = AtomOf(type);
        event.xclient.format = 32;
        int i = 0;
        for (long v : values) event.xclient.data.l[i++] = v;
        XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
        XFlush(display);
    }

    // A session bus of the display's own, its services started with these variables; its address,
    // empty (with the reason in whyNot) when it does not start.
    std::string StartSessionBus(const std::vector<std::string>& environment, std::string& whyNot) {
        // The bus writes its address to a pipe once it takes clients.
        int ready[2];
        if (pipe2(ready, O_CLOEXEC) != 0) {
            whyNot = "no pipe";
            return {};
        }
        TChildOptions options;
        options.args = {"dbus-daemon",
                        "--session",
                        "--nofork",
                        "--nopidfile",
                        "--address=unix:path=" + folder + "/bus",
                        "--print-address=3"};
        options.environment = environment;
        options.outputFile = folder + "/dbus.log";
        options.inheritFd = ready[1];
        options.inheritAs = 3;
        std::string error;
        const bool started = bus.Start(options, error);
        close(ready[1]);
        const std::string address = started ? ReadyLine(ready[0], bus) : std::string();
        close(ready[0]);
        if (!started) {
            whyNot = "dbus-daemon: " + error;
        } else if (address.empty()) {
            whyNot = "dbus-daemon did not start (see " + options.outputFile + ")";
        }
        return address;
    }

    // A panel along the top edge, as a desktop's bar: a dock window whose strut the window
    // manager keeps the work area clear of. Waits until the work area leaves it out.
    bool AddTopPanel(int height) {
        const Window panel =
            XCreateSimpleWindow(display, root, 0, 0, static_cast<unsigned>(setup.width),
                                static_cast<unsigned>(height), 0, 0, 0x5A5A5A);
        XStoreName(display, panel, "panel");
        const Atom dock = AtomOf("_NET_WM_WINDOW_TYPE_DOCK");
        XChangeProperty(display, panel, AtomOf("_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&dock), 1);
        // left, right, top, bottom, then the start and end of each along its edge.
        const long strut[12] = {0, 0, height, 0, 0, 0, 0, 0, 0, setup.width - 1, 0, 0};
        XChangeProperty(display, panel, AtomOf("_NET_WM_STRUT_PARTIAL"), XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(strut), 12);
        XChangeProperty(display, panel, AtomOf("_NET_WM_STRUT"), XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(strut), 4);
        XMapWindow(display, panel);
        return WaitUntil(
            [&] {
                const std::vector<unsigned long> area = Longs(root, "_NET_WORKAREA", XA_CARDINAL);
                return area.size() >= 4 && static_cast<int>(area[1]) == height;
            },
            kWaitLimit);
    }

    KeyCode SpareKeyFor(KeySym sym) {
        if (auto it = borrowed.find(sym); it != borrowed.end()) return it->second;
        if (spareKeys.empty()) {
            int minCode = 0;
            int maxCode = 0;
            XDisplayKeycodes(display, &minCode, &maxCode);
            int perCode = 0;
            KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(minCode),
                                              maxCode - minCode + 1, &perCode);
            for (int code = minCode; code <= maxCode; ++code) {
                bool empty = true;
                for (int k = 0; k < perCode; ++k) {
                    empty = empty && map[(code - minCode) * perCode + k] == NoSymbol;
                }
                if (empty) spareKeys.push_back(static_cast<KeyCode>(code));
            }
            XFree(map);
        }
        if (spareKeys.empty()) return 0;
        const KeyCode code = spareKeys[nextSpare++ % spareKeys.size()];
        for (auto it = borrowed.begin(); it != borrowed.end();) {
            it = it->second == code ? borrowed.erase(it) : std::next(it);
        }
        KeySym syms[2] = {sym, sym};
        XChangeKeyboardMapping(display, code, 2, syms, 1);
        XSync(display, False);
        borrowed[sym] = code;
        return code;
    }

    void KeyEvent(KeyCode code, bool down) {
        XTestFakeKeyEvent(display, code, down ? True : False, CurrentTime);
    }

    // Presses and releases the key that gives sym, with Shift when it is on the shifted level.
    void TypeSym(KeySym sym) {
        KeyCode code = XKeysymToKeycode(display, sym);
        bool shifted = false;
        if (code != 0) {
            shifted = XkbKeycodeToKeysym(display, code, 0, 0) != sym &&
                      XkbKeycodeToKeysym(display, code, 0, 1) == sym;
        } else {
            code = SpareKeyFor(sym);
            if (code == 0) return;
        }
        const KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
        if (shifted) KeyEvent(shift, true);
        KeyEvent(code, true);
        KeyEvent(code, false);
        if (shifted) KeyEvent(shift, false);
        XFlush(display);
    }
};

TXSession::TXSession(std::unique_ptr<TImpl> impl) : impl_(std::move(impl)) {}

TXSession::~TXSession() = default;

std::unique_ptr<TXSession> TXSession::Start(
    std::string& whyNot, TScreenSetup setup,
    const std::function<void(TChildProcess&)>& windowManagerRuns) {
    const std::string manager = ProgramOf(setup.windowManager);
    std::vector<std::string> programs{"Xvfb", manager};
    if (setup.windowManager == TWindowManager::Xfwm4) programs.emplace_back("dbus-daemon");
    for (const std::string& program : programs) {
        if (!ProgramInstalled(program)) {
            whyNot = program + " is not installed";
            return nullptr;
        }
    }
    auto impl = std::make_unique<TImpl>();
    impl->setup = setup;
    std::string pattern =
        (std::filesystem::temp_directory_path() / "dsp-realwindow-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        whyNot = "no temporary folder";
        return nullptr;
    }
    impl->folder = pattern;

    if (!impl->claim.Take()) {
        whyNot = "no free display number from " + std::to_string(TDisplayClaim::kFirstDisplay);
        return nullptr;
    }
    const std::string number = std::to_string(impl->claim.Number());
    // The server writes the display number to a pipe once it accepts clients. Told where to
    // write it, it writes no X lock file: the claim's stands for it.
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) {
        whyNot = "no pipe";
        return nullptr;
    }
    TChildOptions server;
    // Without GLX, which nothing here draws with: as it starts, its software renderer moves the
    // server onto each processor of the machine in turn, whichever ones the test was given, and
    // where other programs keep processors busy that held the start up for up to a minute.
    const std::string size = std::to_string(setup.width) + "x" + std::to_string(setup.height);
    server.args = {"Xvfb",       ":" + number, "-displayfd", "3",       "-nolisten", "tcp",
                   "-extension", "GLX",        "-noreset",   "-screen", "0",         size + "x24"};
    server.outputFile = impl->folder + "/xvfb.log";
    server.inheritFd = ready[1];
    server.inheritAs = 3;
    std::string error;
    const bool started = impl->server.Start(server, error);
    close(ready[1]);
    if (!started) {
        close(ready[0]);
        whyNot = "Xvfb: " + error;
        return nullptr;
    }
    const std::string told = ReadyLine(ready[0], impl->server);
    close(ready[0]);
    if (told != number) {
        whyNot = "Xvfb did not start (see " + server.outputFile + ")";
        return nullptr;
    }
    impl->displayName = ":" + number;
    XSetErrorHandler(IgnoreError);
    impl->display = XOpenDisplay(impl->displayName.c_str());
    if (impl->display == nullptr) {
        whyNot = "cannot open display " + impl->displayName;
        return nullptr;
    }
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(impl->display, &eventBase, &errorBase, &major, &minor)) {
        whyNot = "the X server has no XTest extension";
        return nullptr;
    }
    impl->root = DefaultRootWindow(impl->display);
    XSelectInput(impl->display, impl->root,
                 PropertyChangeMask | SubstructureNotifyMask | StructureNotifyMask);
    impl->probe = XCreateSimpleWindow(impl->display, impl->root, 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(impl->display, impl->probe, StructureNotifyMask);
    XSync(impl->display, False);

    std::error_code ignored;
    std::filesystem::create_directories(impl->folder + "/runtime", ignored);
    std::filesystem::permissions(impl->folder + "/runtime", std::filesystem::perms::owner_all,
                                 ignored);
    TChildOptions options;
    options.environment = {"DISPLAY=" + impl->displayName};
    options.outputFile = impl->folder + "/" + manager + ".log";
    if (setup.windowManager == TWindowManager::Fluxbox) {
        // Its settings, keys, and empty menus and remembered places in a home of its own: a
        // home without its folder would get the system's settings written over ours, and the
        // settings are copied, as fluxbox writes them back.
        const std::string home = impl->folder + "/home";
        std::filesystem::create_directories(home + "/.fluxbox", ignored);
        std::filesystem::copy_file(FluxboxConfig(), home + "/.fluxbox/init", ignored);
        std::filesystem::copy_file(FluxboxKeys(), home + "/.fluxbox/keys", ignored);
        for (const char* empty : {"menu", "windowmenu", "apps", "slitlist"}) {
            std::ofstream(home + "/.fluxbox/" + empty);
        }
        // The screen's background left as it is. With "none" fluxbox still runs its wallpaper
        // setter, which finds no program to set one with and says so in a window of its own
        // ("xmessage"): shown late on a busy machine, it took the focus in the middle of a journey.
        std::ofstream(home + "/.fluxbox/overlay") << "background: unset\n";
        options.args = {"fluxbox", "-rc", home + "/.fluxbox/init"};
        options.environment.push_back("HOME=" + home);
    } else if (setup.windowManager == TWindowManager::Metacity) {
        // Its settings as they come, kept in memory (no settings service runs here); no
        // compositing, which needs what the virtual display lacks.
        options.args = {"metacity", "--sm-disable", "--compositor=none"};
        options.environment.push_back("GSETTINGS_BACKEND=memory");
        options.environment.push_back("HOME=" + impl->folder + "/home");
        options.environment.push_back("XDG_CONFIG_HOME=" + impl->folder + "/config");
        options.environment.push_back("XDG_CACHE_HOME=" + impl->folder + "/cache");
    } else if (setup.windowManager == TWindowManager::Jwm) {
        options.args = {"jwm", "-f", JwmConfig()};
    } else if (setup.windowManager == TWindowManager::Xfwm4) {
        // Its settings as a new user has them: xfconf's defaults, served by the xfconf service on
        // a session bus of the display's own (as dbus-run-session gives one), which starts the
        // service as xfwm4 asks for it, in a home and configuration folder of the display's own.
        // The window manager is a process of its own beside the bus, so that a hold stops it and
        // not a wrapper. No compositing, which needs what the virtual display lacks, and no
        // accessibility bridge, whose services nothing here uses.
        const std::vector<std::string> own = {
            "HOME=" + impl->folder + "/home", "XDG_CONFIG_HOME=" + impl->folder + "/config",
            "XDG_CACHE_HOME=" + impl->folder + "/cache", "XDG_DATA_HOME=" + impl->folder + "/data",
            "NO_AT_BRIDGE=1"};
        std::filesystem::create_directories(impl->folder + "/home", ignored);
        const std::string bus = impl->StartSessionBus(own, whyNot);
        if (bus.empty()) return nullptr;
        options.args = {"xfwm4", "--compositor=off"};
        options.environment.insert(options.environment.end(), own.begin(), own.end());
        options.environment.push_back("DBUS_SESSION_BUS_ADDRESS=" + bus);
    } else if (setup.windowManager == TWindowManager::Icewm) {
        // Its settings as a new user has them (the system's, with its task bar along the bottom),
        // anything it writes in a home of the display's own.
        std::filesystem::create_directories(impl->folder + "/home", ignored);
        options.args = {"icewm"};
        options.environment.push_back("HOME=" + impl->folder + "/home");
        options.environment.push_back("XDG_CONFIG_HOME=" + impl->folder + "/config");
    } else if (setup.windowManager == TWindowManager::Matchbox) {
        // As it comes: one window at a time over the whole screen, under its title bar.
        std::filesystem::create_directories(impl->folder + "/home", ignored);
        options.args = {"matchbox-window-manager"};
        options.environment.push_back("HOME=" + impl->folder + "/home");
    } else if (IsTwm(setup.windowManager)) {
        // In the C locale, which its font (the server's built-in one) covers whole: in others it
        // warns of each character set the font lacks.
        std::string config = TwmConfig();
        if (setup.windowManager == TWindowManager::TwmOwnSettings) {
            config = impl->folder + "/system.twmrc";
            std::ifstream system(kTwmSystemSettings);
            if (!system) {
                whyNot = "twm's own settings are missing (" + std::string(kTwmSystemSettings) + ")";
                return nullptr;
            }
            std::ofstream(config) << system.rdbuf() << "\nRandomPlacement\n";
        }
        options.args = {"twm", "-f", config};
        options.environment.push_back("LC_ALL=C");
    } else {
        // An empty menu of its own, instead of the system's.
        std::filesystem::create_directories(impl->folder + "/config/openbox", ignored);
        std::ofstream(impl->folder + "/config/openbox/menu.xml")
            << "<openbox_menu xmlns=\"http://openbox.org/3.4/menu\"></openbox_menu>\n";
        options.args = {"openbox", "--sm-disable", "--config-file", OpenboxConfig()};
        options.environment.push_back("XDG_CONFIG_HOME=" + impl->folder + "/config");
        options.environment.push_back("XDG_DATA_HOME=" + impl->folder + "/data");
    }
    if (!impl->windowManager.Start(options, error)) {
        whyNot = manager + ": " + error;
        return nullptr;
    }
    if (windowManagerRuns) windowManagerRuns(impl->windowManager);
    // The window manager announces itself on the root window (one without the extended hints
    // only takes the root's redirection), then answers requests.
    TImpl& x = *impl;
    const auto announced = [&] {
        return x.Extended() ? !x.Longs(x.root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).empty()
                            : x.RootRedirected();
    };
    if (!x.WhileStarting([&] { return x.WaitUntil(announced, kStartStep); })) {
        whyNot = manager + " did not start (see " + options.outputFile + ")";
        return nullptr;
    }
    // What is asked before the window manager runs its loop is lost: ask until it answers.
    const long before = x.probeReplies;
    const bool answered = x.WhileStarting([&] {
        x.AskProbe();
        return x.WaitUntil([&] { return x.probeReplies > before; },
                           std::chrono::milliseconds(kRecheckMs));
    });
    if (!answered) {
        whyNot = manager + " does not answer";
        return nullptr;
    }
    if (setup.topPanel > 0 && !x.AddTopPanel(setup.topPanel)) {
        whyNot = manager + " does not leave the panel out of the work area";
        return nullptr;
    }
    return std::unique_ptr<TXSession>(new TXSession(std::move(impl)));
}

const std::string& TXSession::DisplayName() const { return impl_->displayName; }

std::string TXSession::RuntimeFolder() const { return impl_->folder + "/runtime"; }

TScreenRect TXSession::Screen() const { return {0, 0, impl_->setup.width, impl_->setup.height}; }

const TScreenSetup& TXSession::Setup() const { return impl_->setup; }

TScreenRect TXSession::WorkArea() {
    // One desktop: its work area is the first four numbers.
    const std::vector<unsigned long> area = impl_->Longs(impl_->root, "_NET_WORKAREA", XA_CARDINAL);
    if (area.size() < 4) return Screen();
    return {static_cast<int>(area[0]), static_cast<int>(area[1]), static_cast<int>(area[2]),
            static_cast<int>(area[3])};
}

TScreenImage TXSession::Grab(TScreenRect rect) {
    const int left = std::max(rect.x, 0);
    const int top = std::max(rect.y, 0);
    const int right = std::min(rect.x + rect.width, impl_->setup.width);
    const int bottom = std::min(rect.y + rect.height, impl_->setup.height);
    TScreenImage shot;
    if (right <= left || bottom <= top) return shot;
    XImage* image =
        XGetImage(impl_->display, impl_->root, left, top, static_cast<unsigned>(right - left),
                  static_cast<unsigned>(bottom - top), AllPlanes, ZPixmap);
    if (image == nullptr) return shot;
    shot.width = right - left;
    shot.height = bottom - top;
    shot.pixels.reserve(static_cast<std::size_t>(shot.width) *
                        static_cast<std::size_t>(shot.height));
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x)
            shot.pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF));
    }
    XDestroyImage(image);
    return shot;
}

// ---- windows

std::string TXSession::Title(TWindowId window) {
    return impl_->TitleOf(static_cast<Window>(window));
}

TWindowId TXSession::FindWindow(const std::string& title) {
    for (Window w : impl_->Clients()) {
        if (Title(w) == title) {
            impl_->Watch(w);
            return w;
        }
    }
    return 0;
}

TWindowId TXSession::FindAnyWindow(const std::string& title) {
    // Top-level windows stand on the root or, framed, a few levels below it.
    constexpr int kDepth = 3;
    std::vector<Window> level{impl_->root};
    for (int depth = 0; depth < kDepth; ++depth) {
        std::vector<Window> next;
        for (Window parent : level) {
            for (Window child : impl_->Children(parent)) {
                if (impl_->TitleOf(child) == title) return child;
                next.push_back(child);
            }
        }
        level = std::move(next);
    }
    return 0;
}

TWindowId TXSession::WaitForWindow(const std::string& title, std::chrono::milliseconds limit) {
    TWindowId found = 0;
    WaitUntil(
        [&] {
            found = FindWindow(title);
            if (found == 0) return false;
            // Managed and shown: the window manager has framed it and it is mapped.
            XWindowAttributes attributes;
            return XGetWindowAttributes(impl_->display, static_cast<Window>(found), &attributes) !=
                       0 &&
                   attributes.map_state == IsViewable && impl_->Framed(static_cast<Window>(found));
        },
        limit);
    return found;
}

TScreenRect TXSession::ClientRect(TWindowId window) {
    const Window w = static_cast<Window>(window);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(impl_->display, w, &attributes) == 0) return {};
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(impl_->display, w, impl_->root, 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

TFrameExtents TXSession::FrameExtents(TWindowId window) {
    if (!impl_->TellsFrameExtents()) return impl_->MeasuredExtents(static_cast<Window>(window));
    const std::vector<unsigned long> e =
        impl_->Longs(static_cast<Window>(window), "_NET_FRAME_EXTENTS", XA_CARDINAL);
    if (e.size() < 4) return {};
    return {static_cast<int>(e[0]), static_cast<int>(e[1]), static_cast<int>(e[2]),
            static_cast<int>(e[3])};
}

TScreenRect TXSession::FrameRect(TWindowId window) {
    const TScreenRect c = ClientRect(window);
    const TFrameExtents e = FrameExtents(window);
    return {c.x - e.left, c.y - e.top, c.width + e.left + e.right, c.height + e.top + e.bottom};
}

std::vector<std::string> TXSession::Atoms(TWindowId window, const std::string& property) {
    std::vector<std::string> names;
    for (unsigned long atom : impl_->Longs(static_cast<Window>(window), property, XA_ATOM)) {
        char* name = XGetAtomName(impl_->display, static_cast<Atom>(atom));
        if (name == nullptr) continue;
        names.emplace_back(name);
        XFree(name);
    }
    return names;
}

bool TXSession::HasAtom(TWindowId window, const std::string& property, const std::string& atom) {
    const std::vector<std::string> names = Atoms(window, property);
    return std::find(names.begin(), names.end(), atom) != names.end();
}

std::vector<long> TXSession::Numbers(TWindowId window, const std::string& property) {
    std::vector<long> numbers;
    for (unsigned long n : impl_->Longs(static_cast<Window>(window), property, AnyPropertyType)) {
        numbers.push_back(static_cast<long>(n));
    }
    return numbers;
}

TWindowId TXSession::TransientFor(TWindowId window) {
    Window owner = 0;
    if (!XGetTransientForHint(impl_->display, static_cast<Window>(window), &owner)) return 0;
    return owner;
}

TWindowId TXSession::ShowOtherApplication(const std::string& title, TScreenRect place) {
    Display* display = impl_->display;
    const Window window = XCreateSimpleWindow(
        display, impl_->root, place.x, place.y, static_cast<unsigned>(place.width),
        static_cast<unsigned>(place.height), 0, BlackPixel(display, DefaultScreen(display)),
        WhitePixel(display, DefaultScreen(display)));
    XStoreName(display, window, title.c_str());
    XChangeProperty(display, window, impl_->AtomOf("_NET_WM_NAME"), impl_->AtomOf("UTF8_STRING"), 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(title.data()),
                    static_cast<int>(title.size()));
    // Where it asked to be, and given the keyboard by the window manager.
    XSizeHints hints{};
    hints.flags = USPosition | USSize;
    hints.x = place.x;
    hints.y = place.y;
    hints.width = place.width;
    hints.height = place.height;
    XSetWMNormalHints(display, window, &hints);
    XWMHints input{};
    input.flags = InputHint;
    input.input = True;
    XSetWMHints(display, window, &input);
    XSelectInput(display, window, KeyPressMask | PropertyChangeMask | StructureNotifyMask);
    impl_->others.push_back(window);
    impl_->watched.push_back(window);
    XMapWindow(display, window);
    XFlush(display);
    if (WaitForWindow(title) == 0) return 0;
    // Brought to the front as its task bar button brings it: a window manager that prevents focus
    // stealing may map a new window under the active one.
    RequestActivate(window);
    if (impl_->Extended() && !WaitUntil([&] { return ActiveWindow() == window; })) return 0;
    return window;
}

int TXSession::OtherApplicationKeys() {
    impl_->TakeEvents();
    return impl_->otherKeys;
}

bool TXSession::Supports(const std::string& hint) {
    const Atom atom = impl_->AtomOf(hint);
    for (unsigned long supported : impl_->Longs(impl_->root, "_NET_SUPPORTED", XA_ATOM)) {
        if (supported == atom) return true;
    }
    return false;
}

std::size_t TXSession::MarkRequests() {
    impl_->TakeEvents();
    return impl_->requests.size();
}

std::vector<std::string> TXSession::RequestsSince(std::size_t mark) {
    impl_->TakeEvents();
    const std::vector<std::string>& all = impl_->requests;
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(mark, all.size())), all.end()};
}

// The server's own order of the root's children (the window manager's frames), which is what
// the screen shows: fluxbox's list of its windows in stacking order (_NET_CLIENT_LIST_STACKING)
// can stay behind a window it raised.
std::vector<TWindowId> TXSession::Stacking() {
    std::vector<TWindowId> out;
    for (Window top : impl_->Children(impl_->root)) {
        if (const Window client = impl_->ClientBelow(top); client != 0) out.push_back(client);
    }
    return out;
}

bool TXSession::IsAbove(TWindowId upper, TWindowId lower) {
    const std::vector<TWindowId> stack = Stacking();
    const auto u = std::find(stack.begin(), stack.end(), upper);
    const auto l = std::find(stack.begin(), stack.end(), lower);
    return u != stack.end() && l != stack.end() && u > l;
}

bool TXSession::TellsActiveWindow() const { return impl_->Extended(); }

TWindowId TXSession::ActiveWindow() {
    const std::vector<unsigned long> active =
        impl_->Longs(impl_->root, "_NET_ACTIVE_WINDOW", XA_WINDOW);
    return active.empty() ? 0 : active.front();
}

std::string TXSession::KeyboardFocusText() { return FocusWindowText() + HeldInputText(); }

// Keys and clicks wait in the server while another client's grab freezes them, and go to that
// client while it holds them: the window manager, in a move of a window it took a click for.
// Grabbing them for a moment tells which.
std::string TXSession::HeldInputText() {
    const auto held = [](int result) -> const char* {
        if (result == AlreadyGrabbed) return "held by another client";
        if (result == GrabFrozen) return "frozen by another client's grab";
        return nullptr;
    };
    const int keyboard = XGrabKeyboard(impl_->display, impl_->root, False, GrabModeAsync,
                                       GrabModeAsync, CurrentTime);
    if (keyboard == GrabSuccess) XUngrabKeyboard(impl_->display, CurrentTime);
    const int pointer = XGrabPointer(impl_->display, impl_->root, False, 0, GrabModeAsync,
                                     GrabModeAsync, None, None, CurrentTime);
    if (pointer == GrabSuccess) XUngrabPointer(impl_->display, CurrentTime);
    XSync(impl_->display, False);
    std::string text;
    if (const char* how = held(keyboard)) text += "; the keyboard is " + std::string(how);
    if (const char* how = held(pointer)) text += "; the pointer is " + std::string(how);
    return text;
}

TWindowId TXSession::KeyboardFocus() {
    Window focus = 0;
    int revertTo = 0;
    XGetInputFocus(impl_->display, &focus, &revertTo);
    return focus == None || focus == PointerRoot || focus == impl_->root ? 0 : focus;
}

std::string TXSession::FocusWindowText() {
    Window focus = 0;
    int revertTo = 0;
    XGetInputFocus(impl_->display, &focus, &revertTo);
    if (focus == None) return "none";
    if (focus == PointerRoot) {
        // The keys go to the deepest window the pointer is in: named by the first with a title
        // on the way down.
        Window root = 0;
        Window child = 0;
        int x = 0;
        int y = 0;
        int windowX = 0;
        int windowY = 0;
        unsigned mask = 0;
        XQueryPointer(impl_->display, impl_->root, &root, &child, &x, &y, &windowX, &windowY,
                      &mask);
        std::string title;
        while (child != None && title.empty()) {
            title = Title(child);
            const Window above = child;
            XQueryPointer(impl_->display, above, &root, &child, &x, &y, &windowX, &windowY, &mask);
        }
        std::ostringstream text;
        text << "the window under the pointer at " << x << "," << y;
        if (!title.empty()) text << ", \"" << title << "\"";
        return text.str();
    }
    const std::string title = Title(focus);
    std::ostringstream text;
    text << "window 0x" << std::hex << focus;
    if (!title.empty()) text << " \"" << title << "\"";
    return text.str();
}

bool TXSession::IsIconic(TWindowId window) {
    const Atom wmState = impl_->AtomOf("WM_STATE");
    const std::vector<unsigned long> state =
        impl_->Longs(static_cast<Window>(window), "WM_STATE", wmState);
    return !state.empty() && state.front() == IconicState;
}

// A window manager's own panel (jwm's tray) is left alone by it too: a dock is no popup.
TWindowId TXSession::TopPopup() {
    TWindowId top = 0;
    for (Window child : impl_->Children(impl_->root)) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(impl_->display, child, &attributes) != 0 &&
            attributes.override_redirect && attributes.map_state == IsViewable &&
            !HasAtom(child, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DOCK") &&
            attributes.x + attributes.width > 0 && attributes.y + attributes.height > 0 &&
            attributes.x < impl_->setup.width && attributes.y < impl_->setup.height) {
            top = child;
        }
    }
    return top;
}

bool TXSession::WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    return impl_->WaitUntil(condition, limit);
}

// ---- the window manager

void TXSession::RequestClose(TWindowId window) {
    if (!impl_->Extended()) {
        DeleteWindow(window);
        return;
    }
    // Source 2: a pager or task bar asks, as a person clicking there does.
    impl_->SendToRoot(static_cast<Window>(window), "_NET_CLOSE_WINDOW", {CurrentTime, 2});
}

void TXSession::DeleteWindow(TWindowId window) {
    SendMessage(window, "WM_PROTOCOLS", static_cast<long>(impl_->AtomOf("WM_DELETE_WINDOW")));
}

void TXSession::RequestIconify(TWindowId window) {
    impl_->SendToRoot(static_cast<Window>(window), "WM_CHANGE_STATE", {IconicState});
}

void TXSession::RequestActivate(TWindowId window) {
    impl_->SendToRoot(static_cast<Window>(window), "_NET_ACTIVE_WINDOW", {2, CurrentTime, 0});
}

bool TXSession::SyncWindowManager() {
    const long before = impl_->probeReplies;
    impl_->AskProbe();
    return WaitUntil([&] { return impl_->probeReplies > before; });
}

void TXSession::HoldWindowManager(bool held) {
    if (held) {
        impl_->windowManager.Suspend();
    } else {
        impl_->windowManager.Resume();
    }
}

void TXSession::RefocusNow(TWindowId window) {
    XSetInputFocus(impl_->display, static_cast<Window>(window), RevertToPointerRoot, CurrentTime);
    XSync(impl_->display, False);
}

void TXSession::SendMessage(TWindowId window, const std::string& type, long value) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = static_cast<Window>(window);
    event.xclient.message_type = impl_->AtomOf(type);
    event.xclient.format = 32;
    event.xclient.data.l[0] = value;
    XSendEvent(impl_->display, static_cast<Window>(window), False, NoEventMask, &event);
    XFlush(impl_->display);
}

bool TXSession::Answers() {
    if (!impl_->server.Running()) return false;
    XSync(impl_->display, False);
    return true;
}

void TXSession::TouchWindow(TWindowId window) {
    const unsigned char nothing = 0;
    XChangeProperty(impl_->display, static_cast<Window>(window),
                    impl_->AtomOf("_DSP_JOURNEY_TOUCH"), XA_CARDINAL, 8, PropModeReplace, &nothing,
                    1);
    XSync(impl_->display, False);
}

void TXSession::SendFocusIn(TWindowId window) {
    XEvent event{};
    event.xfocus.type = FocusIn;
    event.xfocus.window = static_cast<Window>(window);
    event.xfocus.mode = NotifyNormal;
    event.xfocus.detail = NotifyNonlinear;
    // To the program alone: a window manager that took it would count the window active.
    XSendEvent(impl_->display, static_cast<Window>(window), False, NoEventMask, &event);
    XFlush(impl_->display);
}

// ---- input

void TXSession::MoveMouse(int x, int y) {
    XTestFakeMotionEvent(impl_->display, -1, x, y, CurrentTime);
    XFlush(impl_->display);
}

// The window manager holds the pointer's events over a window while it looks at a press (to
// raise and focus the window) and then lets them go on: keys given meanwhile would overtake
// them. Each button waits until the window manager has let it go.
void TXSession::Press(int button) {
    XTestFakeButtonEvent(impl_->display, static_cast<unsigned>(button), True, CurrentTime);
    SyncWindowManager();
    impl_->lastPress = Clock::now();
}

void TXSession::Release(int button) {
    XTestFakeButtonEvent(impl_->display, static_cast<unsigned>(button), False, CurrentTime);
    SyncWindowManager();
}

void TXSession::Click(int x, int y, int button) {
    MoveMouse(x, y);
    Press(button);
    Release(button);
}

// fluxbox takes a press on a title bar within its double-click time of the last press for a double
// click, wherever that press was: a click in a window and one on its title bar a moment later
// maximize it. A lone click, a double click and a drag begin a double-click time after the last
// press, as a person's do.
void TXSession::WaitOutDoubleClick() {
    std::this_thread::sleep_until(impl_->lastPress + kDoubleClickInterval);
}

void TXSession::ClickAlone(int x, int y, const std::function<void()>& whileDown) {
    WaitOutDoubleClick();
    MoveMouse(x, y);
    Press();
    if (whileDown) whileDown();
    Release();
}

void TXSession::DoubleClick(int x, int y) {
    WaitOutDoubleClick();
    Click(x, y);
    Click(x, y);
}

void TXSession::Drag(int fromX, int fromY, int toX, int toY) {
    constexpr int kSteps = 8;
    WaitOutDoubleClick();
    MoveMouse(fromX, fromY);
    Press();
    for (int i = 1; i <= kSteps; ++i) {
        MoveMouse(fromX + (toX - fromX) * i / kSteps, fromY + (toY - fromY) * i / kSteps);
        // The window manager starts the move at the first motion and takes the pointer: the
        // motions before it has done so would be lost to the move.
        if (i == 1) SyncWindowManager();
    }
    SyncWindowManager();
    Release();
}

void TXSession::Key(const std::string& chord) {
    std::vector<KeyCode> modifiers;
    std::string rest = chord;
    for (;;) {
        const std::size_t plus = rest.find('+');
        if (plus == std::string::npos || plus + 1 == rest.size()) break;
        const std::string name = rest.substr(0, plus);
        rest = rest.substr(plus + 1);
        KeySym sym = NoSymbol;
        if (name == "ctrl") sym = XK_Control_L;
        if (name == "alt") sym = XK_Alt_L;
        if (name == "shift") sym = XK_Shift_L;
        if (sym != NoSymbol) modifiers.push_back(XKeysymToKeycode(impl_->display, sym));
    }
    const KeySym sym = XStringToKeysym(rest.c_str());
    const KeyCode code = XKeysymToKeycode(impl_->display, sym);
    if (code == 0) return;
    for (KeyCode m : modifiers) impl_->KeyEvent(m, true);
    impl_->KeyEvent(code, true);
    impl_->KeyEvent(code, false);
    for (auto m = modifiers.rbegin(); m != modifiers.rend(); ++m) impl_->KeyEvent(*m, false);
    XFlush(impl_->display);
}

void TXSession::Type(const std::string& utf8) {
    for (char32_t cp : DecodeUtf8(utf8)) {
        KeySym sym = NoSymbol;
        if (cp == '\n') {
            sym = XK_Return;
        } else if (cp == '\t') {
            sym = XK_Tab;
        } else if ((cp >= 0x20 && cp < 0x7F) || (cp >= 0xA0 && cp <= 0xFF)) {
            sym = cp;  // Latin-1 key symbols are the characters themselves
        } else {
            sym = 0x01000000 | cp;  // the key symbol of any other Unicode character
        }
        impl_->TypeSym(sym);
    }
}

}  // namespace dsp::realwindow
