#include "framework/controls/WindowManagerFrame.h"

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace dsp {

#if QT_CONFIG(xcb)

namespace {

// The X protocol's cookies and replies as libxcb lays them out.
struct TXcbCookie {
    unsigned sequence;
};
struct TXcbInternAtomReply {
    std::uint8_t responseType;
    std::uint8_t pad0;
    std::uint16_t sequence;
    std::uint32_t length;
    std::uint32_t atom;
};
struct TXcbSelectionOwnerReply {
    std::uint8_t responseType;
    std::uint8_t pad0;
    std::uint16_t sequence;
    std::uint32_t length;
    std::uint32_t owner;
};
struct TXcbQueryTreeReply {
    std::uint8_t responseType;
    std::uint8_t pad0;
    std::uint16_t sequence;
    std::uint32_t length;
    std::uint32_t root;
    std::uint32_t parent;
};
struct TXcbGetGeometryReply {
    std::uint8_t responseType;
    std::uint8_t depth;
    std::uint16_t sequence;
    std::uint32_t length;
    std::uint32_t root;
    std::int16_t x;
    std::int16_t y;
    std::uint16_t width;
    std::uint16_t height;
    std::uint16_t borderWidth;
};
struct TXcbGetInputFocusReply {
    std::uint8_t responseType;
    std::uint8_t revertTo;
    std::uint16_t sequence;
    std::uint32_t length;
    std::uint32_t focus;
};
struct TXcbQueryPointerReply {
    std::uint8_t responseType;
    std::uint8_t sameScreen;
    std::uint16_t sequence;
    std::uint32_t length;
    std::uint32_t root;
    std::uint32_t child;
    std::int16_t rootX;
    std::int16_t rootY;
    std::int16_t winX;
    std::int16_t winY;
    std::uint16_t mask;
};
// The start of the connection set-up the server answered: which window ids are the client's.
struct TXcbSetup {
    std::uint8_t status;
    std::uint8_t pad0;
    std::uint16_t protocolMajorVersion;
    std::uint16_t protocolMinorVersion;
    std::uint16_t length;
    std::uint32_t releaseNumber;
    std::uint32_t resourceIdBase;
    std::uint32_t resourceIdMask;
};
// An event as the X protocol lays it out (32 bytes), and a property's change among them.
struct TXcbEvent {
    std::uint8_t responseType;
    std::uint8_t pad0;
    std::uint16_t sequence;
    std::uint32_t pad[7];
};
struct TXcbPropertyNotifyEvent {
    std::uint8_t responseType;
    std::uint8_t pad0;
    std::uint16_t sequence;
    std::uint32_t window;
    std::uint32_t atom;
    std::uint32_t time;
    std::uint8_t state;
};
struct TXcbGetPropertyReply {
    std::uint8_t responseType;
    std::uint8_t format;
    std::uint16_t sequence;
    std::uint32_t length;
    std::uint32_t type;
    std::uint32_t bytesAfter;
    std::uint32_t valueLength;
};

// The functions of libxcb the framework calls, bound by name once: all of them or none. The
// toolkit's X11 plugin has loaded the library already (it stays loaded); it is looked up at run
// time so that the program does not need it anywhere else.
struct TXcbApi {
    TXcbCookie (*xcb_intern_atom)(void* c, std::uint8_t onlyIfExists, std::uint16_t nameLength,
                                  const char* name) = nullptr;
    TXcbInternAtomReply* (*xcb_intern_atom_reply)(void* c, TXcbCookie cookie,
                                                  void** error) = nullptr;
    TXcbCookie (*xcb_get_selection_owner)(void* c, std::uint32_t selection) = nullptr;
    TXcbSelectionOwnerReply* (*xcb_get_selection_owner_reply)(void* c, TXcbCookie cookie,
                                                              void** error) = nullptr;
    TXcbCookie (*xcb_query_tree)(void* c, std::uint32_t window) = nullptr;
    TXcbQueryTreeReply* (*xcb_query_tree_reply)(void* c, TXcbCookie cookie, void** error) = nullptr;
    TXcbCookie (*xcb_get_geometry)(void* c, std::uint32_t drawable) = nullptr;
    TXcbGetGeometryReply* (*xcb_get_geometry_reply)(void* c, TXcbCookie cookie,
                                                    void** error) = nullptr;
    TXcbCookie (*xcb_get_property)(void* c, std::uint8_t remove, std::uint32_t window,
                                   std::uint32_t property, std::uint32_t type,
                                   std::uint32_t longOffset, std::uint32_t longLength) = nullptr;
    TXcbGetPropertyReply* (*xcb_get_property_reply)(void* c, TXcbCookie cookie,
                                                    void** error) = nullptr;
    void* (*xcb_get_property_value)(const TXcbGetPropertyReply* reply) = nullptr;
    TXcbCookie (*xcb_change_property)(void* c, std::uint8_t mode, std::uint32_t window,
                                      std::uint32_t property, std::uint32_t type,
                                      std::uint8_t format, std::uint32_t dataLength,
                                      const void* data) = nullptr;
    TXcbCookie (*xcb_grab_server)(void* c) = nullptr;
    TXcbCookie (*xcb_ungrab_server)(void* c) = nullptr;
    TXcbCookie (*xcb_delete_property)(void* c, std::uint32_t window,
                                      std::uint32_t property) = nullptr;
    TXcbCookie (*xcb_send_event)(void* c, std::uint8_t propagate, std::uint32_t destination,
                                 std::uint32_t eventMask, const char* event) = nullptr;
    int (*xcb_flush)(void* c) = nullptr;
    TXcbCookie (*xcb_get_input_focus)(void* c) = nullptr;
    TXcbGetInputFocusReply* (*xcb_get_input_focus_reply)(void* c, TXcbCookie cookie,
                                                         void** error) = nullptr;
    const TXcbSetup* (*xcb_get_setup)(void* c) = nullptr;
    TXcbCookie (*xcb_query_pointer)(void* c, std::uint32_t window) = nullptr;
    TXcbQueryPointerReply* (*xcb_query_pointer_reply)(void* c, TXcbCookie cookie,
                                                      void** error) = nullptr;
    // A connection of the framework's own, for what the toolkit's cannot do (see ServerTimeNow).
    void* (*xcb_connect)(const char* displayName, int* screen) = nullptr;
    int (*xcb_connection_has_error)(void* c) = nullptr;
    void (*xcb_disconnect)(void* c) = nullptr;
    std::uint32_t (*xcb_generate_id)(void* c) = nullptr;
    TXcbCookie (*xcb_create_window)(void* c, std::uint8_t depth, std::uint32_t window,
                                    std::uint32_t parent, std::int16_t x, std::int16_t y,
                                    std::uint16_t width, std::uint16_t height,
                                    std::uint16_t borderWidth, std::uint16_t windowClass,
                                    std::uint32_t visual, std::uint32_t valueMask,
                                    const void* values) = nullptr;
    TXcbEvent* (*xcb_wait_for_event)(void* c) = nullptr;
};

template <typename F>
bool Bind(void* library, const char* name, F*& entry) {
    entry = reinterpret_cast<F*>(dlsym(library, name));
    return entry != nullptr;
}

const TXcbApi* Xcb() {
    static const std::unique_ptr<TXcbApi> api = []() -> std::unique_ptr<TXcbApi> {
        void* library = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_LOCAL);
        if (library == nullptr) return nullptr;
        auto a = std::make_unique<TXcbApi>();
        bool all = true;
        all &= Bind(library, "xcb_intern_atom", a->xcb_intern_atom);
        all &= Bind(library, "xcb_intern_atom_reply", a->xcb_intern_atom_reply);
        all &= Bind(library, "xcb_get_selection_owner", a->xcb_get_selection_owner);
        all &= Bind(library, "xcb_get_selection_owner_reply", a->xcb_get_selection_owner_reply);
        all &= Bind(library, "xcb_query_tree", a->xcb_query_tree);
        all &= Bind(library, "xcb_query_tree_reply", a->xcb_query_tree_reply);
        all &= Bind(library, "xcb_get_geometry", a->xcb_get_geometry);
        all &= Bind(library, "xcb_get_geometry_reply", a->xcb_get_geometry_reply);
        all &= Bind(library, "xcb_get_property", a->xcb_get_property);
        all &= Bind(library, "xcb_get_property_reply", a->xcb_get_property_reply);
        all &= Bind(library, "xcb_get_property_value", a->xcb_get_property_value);
        all &= Bind(library, "xcb_change_property", a->xcb_change_property);
        all &= Bind(library, "xcb_grab_server", a->xcb_grab_server);
        all &= Bind(library, "xcb_ungrab_server", a->xcb_ungrab_server);
        all &= Bind(library, "xcb_delete_property", a->xcb_delete_property);
        all &= Bind(library, "xcb_send_event", a->xcb_send_event);
        all &= Bind(library, "xcb_flush", a->xcb_flush);
        all &= Bind(library, "xcb_get_input_focus", a->xcb_get_input_focus);
        all &= Bind(library, "xcb_get_input_focus_reply", a->xcb_get_input_focus_reply);
        all &= Bind(library, "xcb_get_setup", a->xcb_get_setup);
        all &= Bind(library, "xcb_query_pointer", a->xcb_query_pointer);
        all &= Bind(library, "xcb_query_pointer_reply", a->xcb_query_pointer_reply);
        all &= Bind(library, "xcb_connect", a->xcb_connect);
        all &= Bind(library, "xcb_connection_has_error", a->xcb_connection_has_error);
        all &= Bind(library, "xcb_disconnect", a->xcb_disconnect);
        all &= Bind(library, "xcb_generate_id", a->xcb_generate_id);
        all &= Bind(library, "xcb_create_window", a->xcb_create_window);
        all &= Bind(library, "xcb_wait_for_event", a->xcb_wait_for_event);
        if (!all) return nullptr;
        return a;
    }();
    return api.get();
}

// The toolkit's connection to the X display, null where it runs on none.
void* Connection() {
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                                   : nullptr;
    return x11 != nullptr && Xcb() != nullptr ? x11->connection() : nullptr;
}

struct TFreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename R>
using TReply = std::unique_ptr<R, TFreeReply>;

// The reply to a request (null when the request failed; its error is dropped).
template <typename R>
TReply<R> Answer(void* connection, R* (*reply)(void*, TXcbCookie, void**), TXcbCookie cookie) {
    void* error = nullptr;
    TReply<R> answer(reply(connection, cookie, &error));
    std::free(error);
    return answer;
}

TReply<TXcbQueryTreeReply> Tree(void* connection, std::uint32_t window) {
    const TXcbApi& x = *Xcb();
    return Answer(connection, x.xcb_query_tree_reply, x.xcb_query_tree(connection, window));
}

// The 32-bit items of a property of the given type.
std::vector<std::uint32_t> Numbers(void* connection, std::uint32_t window, std::uint32_t property,
                                   std::uint32_t type) {
    constexpr std::uint32_t kMostNumbers = 64;
    const TXcbApi& x = *Xcb();
    std::vector<std::uint32_t> numbers;
    if (window == 0 || property == 0) return numbers;
    const auto reply =
        Answer(connection, x.xcb_get_property_reply,
               x.xcb_get_property(connection, 0, window, property, type, 0, kMostNumbers));
    if (reply != nullptr && reply->type == type && reply->format == 32) {
        const auto* values = static_cast<const std::uint32_t*>(x.xcb_get_property_value(&*reply));
        numbers.assign(values, values + reply->valueLength);
    }
    return numbers;
}

// The root window of the window's screen; 0 when the window is gone.
std::uint32_t RootOf(void* connection, std::uint32_t window) {
    const auto tree = Tree(connection, window);
    return tree != nullptr ? tree->root : 0;
}

constexpr std::uint32_t kAtomType = 4;
constexpr std::uint32_t kCardinalType = 6;
constexpr std::uint32_t kWindowType = 33;
constexpr std::uint32_t kTransientForProperty = 68;
constexpr std::uint8_t kReplaceMode = 0;

std::uint32_t InternedAtom(void* connection, const char* name) {
    const TXcbApi& x = *Xcb();
    const auto reply = Answer(
        connection, x.xcb_intern_atom_reply,
        x.xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name));
    return reply != nullptr ? reply->atom : 0;
}

// Whether a window manager runs on the screen of this root window and takes the hint of this
// name: it names a window of its own on the root (_NET_SUPPORTING_WM_CHECK, which that window
// names too, so that the name a window manager left behind when it ended does not count) and
// lists the hint among those it supports (_NET_SUPPORTED).
bool WindowManagerSupports(void* connection, std::uint32_t root, const char* hint) {
    const std::uint32_t check = InternedAtom(connection, "_NET_SUPPORTING_WM_CHECK");
    const std::vector<std::uint32_t> named = Numbers(connection, root, check, kWindowType);
    if (named.empty() || Numbers(connection, named.front(), check, kWindowType) != named) {
        return false;
    }
    const std::vector<std::uint32_t> supported =
        Numbers(connection, root, InternedAtom(connection, "_NET_SUPPORTED"), kAtomType);
    return std::find(supported.begin(), supported.end(), InternedAtom(connection, hint)) !=
           supported.end();
}

// The time of the last input the window took, as the toolkit publishes it (_NET_WM_USER_TIME,
// on the window it names for that or on the window itself); 0 where it publishes none.
std::uint32_t LastUserTime(void* connection, std::uint32_t window) {
    const std::vector<std::uint32_t> timeWindow = Numbers(
        connection, window, InternedAtom(connection, "_NET_WM_USER_TIME_WINDOW"), kWindowType);
    const std::vector<std::uint32_t> time =
        Numbers(connection, timeWindow.empty() ? window : timeWindow.front(),
                InternedAtom(connection, "_NET_WM_USER_TIME"), kCardinalType);
    return time.empty() ? 0 : time.front();
}

// A client message as the X protocol lays it out: 32 bytes, five 32-bit items.
struct TXcbClientMessage {
    std::uint8_t responseType = 33;  // ClientMessage
    std::uint8_t format = 32;
    std::uint16_t sequence = 0;
    std::uint32_t window = 0;
    std::uint32_t type = 0;
    std::uint32_t data[5] = {};
};
static_assert(sizeof(TXcbClientMessage) == 32);

constexpr std::uint32_t kFromApplication = 1;

// A request about a client window to the window manager of its screen, which takes such
// messages on the root window.
void SendToRoot(void* connection, const TXcbClientMessage& message) {
    constexpr std::uint32_t kSubstructureNotifyMask = 1u << 19;
    constexpr std::uint32_t kSubstructureRedirectMask = 1u << 20;
    const std::uint32_t root = RootOf(connection, message.window);
    if (root == 0) return;
    const TXcbApi& x = *Xcb();
    x.xcb_send_event(connection, 0, root, kSubstructureNotifyMask | kSubstructureRedirectMask,
                     reinterpret_cast<const char*>(&message));
    x.xcb_flush(connection);
}

// How many server holds live (TX11ServerHold).
int serverHolds = 0;

// The server's time now. Every event of the toolkit's connection goes to the toolkit, so the
// framework asks on a connection of its own (to the display the environment names, as the
// toolkit's): the word that a property of a window made there changed carries the time the
// server changed it, and appending nothing changes nothing else. 0 where the display cannot be
// reached or has no such root window, and while the toolkit's connection holds the server: the
// answer would never come.
std::uint32_t ServerTimeNow(std::uint32_t root) {
    if (serverHolds > 0) return 0;
    constexpr std::uint16_t kInputOnly = 2;
    constexpr std::uint32_t kEventMaskAttribute = 1u << 11;
    constexpr std::uint32_t kPropertyChangeMask = 1u << 22;
    constexpr std::uint32_t kWmNameProperty = 39;
    constexpr std::uint32_t kStringType = 31;
    constexpr std::uint8_t kAppendMode = 2;
    constexpr std::uint8_t kError = 0;
    constexpr std::uint8_t kPropertyNotify = 28;
    constexpr std::uint8_t kSentByClient = 0x80;
    const TXcbApi& x = *Xcb();
    void* connection = x.xcb_connect(nullptr, nullptr);
    std::uint32_t time = 0;
    if (x.xcb_connection_has_error(connection) == 0) {
        const std::uint32_t window = x.xcb_generate_id(connection);
        const std::uint32_t events = kPropertyChangeMask;
        x.xcb_create_window(connection, 0, window, root, 0, 0, 1, 1, 0, kInputOnly, 0,
                            kEventMaskAttribute, &events);
        x.xcb_change_property(connection, kAppendMode, window, kWmNameProperty, kStringType, 8, 0,
                              nullptr);
        x.xcb_flush(connection);
        // The change's word, or the error that says there was no such window to make it on.
        while (TXcbEvent* event = x.xcb_wait_for_event(connection)) {
            const std::uint8_t type = event->responseType & ~kSentByClient;
            if (type == kPropertyNotify) {
                TXcbPropertyNotifyEvent changed;
                std::memcpy(&changed, event, sizeof changed);
                time = changed.time;
            }
            std::free(event);
            if (type == kPropertyNotify || type == kError) break;
        }
    }
    x.xcb_disconnect(connection);
    return time;
}

// Whether the toolkit's connection made the window: the server gives each client a range of ids.
bool OwnWindow(void* connection, std::uint32_t window) {
    const TXcbSetup* setup = Xcb()->xcb_get_setup(connection);
    return setup != nullptr && (window & ~setup->resourceIdMask) == setup->resourceIdBase;
}

// The window that holds the keyboard focus; 0 for none, a root window, or whichever window is
// under the pointer.
std::uint32_t FocusWindow(void* connection) {
    constexpr std::uint32_t kPointerRoot = 1;
    const TXcbApi& x = *Xcb();
    const auto focus =
        Answer(connection, x.xcb_get_input_focus_reply, x.xcb_get_input_focus(connection));
    if (focus == nullptr || focus->focus == kPointerRoot) return 0;
    const auto tree = Tree(connection, focus->focus);
    return tree != nullptr && tree->root != focus->focus ? focus->focus : 0;
}

// The window that takes the user's keys now: the one the window manager names active, where it
// names one so; else the one that holds the keyboard focus.
std::uint32_t KeysWindow(void* connection, std::uint32_t root) {
    if (WindowManagerSupports(connection, root, "_NET_ACTIVE_WINDOW")) {
        const std::vector<std::uint32_t> active =
            Numbers(connection, root, InternedAtom(connection, "_NET_ACTIVE_WINDOW"), kWindowType);
        return active.empty() ? 0 : active.front();
    }
    return FocusWindow(connection);
}

}  // namespace

std::uint32_t X11Atom(const char* name) {
    void* connection = Connection();
    return connection != nullptr ? InternedAtom(connection, name) : 0;
}

std::vector<std::uint32_t> X11Cardinals(std::uint32_t window, const char* property, bool ofRoot) {
    void* connection = Connection();
    if (connection == nullptr || window == 0) return {};
    if (ofRoot) window = RootOf(connection, window);
    return Numbers(connection, window, X11Atom(property), kCardinalType);
}

std::uint32_t X11SelectionOwner(const std::string& selection) {
    void* connection = Connection();
    const std::uint32_t atom = X11Atom(selection.c_str());
    if (connection == nullptr || atom == 0) return 0;
    const TXcbApi& x = *Xcb();
    const auto reply = Answer(connection, x.xcb_get_selection_owner_reply,
                              x.xcb_get_selection_owner(connection, atom));
    return reply != nullptr ? reply->owner : 0;
}

void X11SetTransientFor(std::uint32_t window, std::uint32_t owner) {
    void* connection = Connection();
    if (connection == nullptr || window == 0 || owner == 0) return;
    Xcb()->xcb_change_property(connection, kReplaceMode, window, kTransientForProperty, kWindowType,
                               32, 1, &owner);
}

bool X11WindowManagerReads(std::uint32_t window, const char* hint) {
    void* connection = Connection();
    const std::uint32_t root =
        connection != nullptr && window != 0 ? RootOf(connection, window) : 0;
    return root != 0 && WindowManagerSupports(connection, root, hint);
}

bool X11FrameExtentsPublished(std::uint32_t window) {
    return X11WindowManagerReads(window, "_NET_FRAME_EXTENTS");
}

bool X11TakesActivationRequests(std::uint32_t window) {
    return X11WindowManagerReads(window, "_NET_ACTIVE_WINDOW");
}

TX11ServerHold::TX11ServerHold() : connection_(Connection()) {
    if (connection_ == nullptr) return;
    ++serverHolds;
    Xcb()->xcb_grab_server(connection_);
}

TX11ServerHold::~TX11ServerHold() {
    if (connection_ == nullptr) return;
    --serverHolds;
    Xcb()->xcb_ungrab_server(connection_);
    Xcb()->xcb_flush(connection_);
}

void X11MarkUserTimeZero(std::uint32_t window, bool zero) {
    void* connection = Connection();
    if (connection == nullptr || window == 0) return;
    const TXcbApi& x = *Xcb();
    const std::uint32_t userTime = InternedAtom(connection, "_NET_WM_USER_TIME");
    if (zero) {
        const std::uint32_t none = 0;
        x.xcb_change_property(connection, kReplaceMode, window, userTime, kCardinalType, 32, 1,
                              &none);
    } else {
        x.xcb_delete_property(connection, window, userTime);
    }
}

void X11RequestActivation(std::uint32_t window, std::uint32_t time) {
    void* connection = Connection();
    if (connection == nullptr || window == 0) return;
    TXcbClientMessage message;
    message.window = window;
    message.type = InternedAtom(connection, "_NET_ACTIVE_WINDOW");
    message.data[0] = kFromApplication;
    message.data[1] = time;
    SendToRoot(connection, message);
}

void X11RequestAttention(std::uint32_t window) {
    constexpr std::uint32_t kAddState = 1;
    void* connection = Connection();
    if (connection == nullptr || window == 0) return;
    TXcbClientMessage message;
    message.window = window;
    message.type = InternedAtom(connection, "_NET_WM_STATE");
    message.data[0] = kAddState;
    message.data[1] = InternedAtom(connection, "_NET_WM_STATE_DEMANDS_ATTENTION");
    message.data[3] = kFromApplication;
    SendToRoot(connection, message);
}

std::uint32_t X11ServerTime(std::uint32_t window) {
    void* connection = Connection();
    const std::uint32_t root =
        connection != nullptr && window != 0 ? RootOf(connection, window) : 0;
    return root != 0 ? ServerTimeNow(root) : 0;
}

std::uint32_t X11LastUserTime(std::uint32_t window) {
    void* connection = Connection();
    return connection != nullptr && window != 0 ? LastUserTime(connection, window) : 0;
}

bool X11FocusWithAnotherClient() {
    void* connection = Connection();
    const std::uint32_t focus = connection != nullptr ? FocusWindow(connection) : 0;
    return focus != 0 && !OwnWindow(connection, focus);
}

bool X11AnotherClientHasTheKeys(std::uint32_t window) {
    void* connection = Connection();
    const std::uint32_t root =
        connection != nullptr && window != 0 ? RootOf(connection, window) : 0;
    if (root == 0) return false;
    const std::uint32_t keys = KeysWindow(connection, root);
    return keys != 0 && !OwnWindow(connection, keys);
}

bool X11PointerButtonDown(std::uint32_t window) {
    // Buttons 1 to 5 in the state of the keys and buttons.
    constexpr std::uint16_t kButtonMasks = 0x1F00;
    void* connection = Connection();
    const std::uint32_t root =
        connection != nullptr && window != 0 ? RootOf(connection, window) : 0;
    if (root == 0) return false;
    const TXcbApi& x = *Xcb();
    const auto pointer =
        Answer(connection, x.xcb_query_pointer_reply, x.xcb_query_pointer(connection, root));
    return pointer != nullptr && (pointer->mask & kButtonMasks) != 0;
}

std::vector<TNativeGeometry> X11PathToTop(std::uint32_t window) {
    std::vector<TNativeGeometry> path;
    void* connection = Connection();
    if (connection == nullptr) return path;
    const TXcbApi& x = *Xcb();
    for (std::uint32_t w = window; w != 0;) {
        const auto tree = Tree(connection, w);
        const auto geometry =
            Answer(connection, x.xcb_get_geometry_reply, x.xcb_get_geometry(connection, w));
        if (tree == nullptr || geometry == nullptr) return {};
        path.push_back(
            {geometry->x, geometry->y, geometry->width, geometry->height, geometry->borderWidth});
        w = tree->parent != tree->root ? tree->parent : 0;
    }
    return path;
}

#else

std::uint32_t X11Atom(const char*) { return 0; }
std::vector<std::uint32_t> X11Cardinals(std::uint32_t, const char*, bool) { return {}; }
std::uint32_t X11SelectionOwner(const std::string&) { return 0; }
void X11SetTransientFor(std::uint32_t, std::uint32_t) {}
bool X11FrameExtentsPublished(std::uint32_t) { return false; }
bool X11TakesActivationRequests(std::uint32_t) { return false; }
bool X11WindowManagerReads(std::uint32_t, const char*) { return false; }
void X11MarkUserTimeZero(std::uint32_t, bool) {}
TX11ServerHold::TX11ServerHold() = default;
TX11ServerHold::~TX11ServerHold() = default;
void X11RequestActivation(std::uint32_t, std::uint32_t) {}
void X11RequestAttention(std::uint32_t) {}
std::uint32_t X11ServerTime(std::uint32_t) { return 0; }
std::uint32_t X11LastUserTime(std::uint32_t) { return 0; }
bool X11FocusWithAnotherClient() { return false; }
bool X11AnotherClientHasTheKeys(std::uint32_t) { return false; }
bool X11PointerButtonDown(std::uint32_t) { return false; }
std::vector<TNativeGeometry> X11PathToTop(std::uint32_t) { return {}; }

#endif

std::optional<TRect> BuiltFrameExtents(const std::vector<TNativeGeometry>& path) {
    if (path.size() < 2) return std::nullopt;
    // The window's inside corner in the frame's: each window's place below the frame, past its
    // border.
    int x = 0;
    int y = 0;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        x += path[i].x + path[i].border;
        y += path[i].y + path[i].border;
    }
    const TNativeGeometry& window = path.front();
    const TNativeGeometry& frame = path.back();
    return TRect{x + frame.border, y + frame.border, frame.width + frame.border - x - window.width,
                 frame.height + frame.border - y - window.height};
}

}  // namespace dsp
