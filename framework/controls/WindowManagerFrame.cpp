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

}  // namespace

std::uint32_t X11Atom(const char* name) {
    void* connection = Connection();
    if (connection == nullptr) return 0;
    const TXcbApi& x = *Xcb();
    const auto reply = Answer(
        connection, x.xcb_intern_atom_reply,
        x.xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name));
    return reply != nullptr ? reply->atom : 0;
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

bool X11FrameExtentsPublished(std::uint32_t window) {
    void* connection = Connection();
    const std::uint32_t root =
        connection != nullptr && window != 0 ? RootOf(connection, window) : 0;
    if (root == 0) return false;
    const std::uint32_t check = X11Atom("_NET_SUPPORTING_WM_CHECK");
    const std::vector<std::uint32_t> named = Numbers(connection, root, check, kWindowType);
    if (named.empty() || Numbers(connection, named.front(), check, kWindowType) != named) {
        return false;
    }
    const std::vector<std::uint32_t> supported =
        Numbers(connection, root, X11Atom("_NET_SUPPORTED"), kAtomType);
    return std::find(supported.begin(), supported.end(), X11Atom("_NET_FRAME_EXTENTS")) !=
           supported.end();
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
