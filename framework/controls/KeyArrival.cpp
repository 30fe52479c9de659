#include "framework/controls/KeyArrival.h"

#include <qpa/qwindowsysteminterface.h>
#include <qpa/qwindowsysteminterface_p.h>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <cstring>
#include <deque>
#include <exception>
#include <optional>

#include "framework/controls/FocusModel.h"
#include "framework/controls/Form.h"
#include "framework/controls/WindowHost.h"
#include "framework/runtime/MainThread.h"

namespace dsp {

namespace {

// A key as the display handed it on, until the toolkit takes it.
struct TDisplayKey {
    std::uint32_t time = 0;
    std::uint32_t code = 0;
    bool press = false;
    std::uint64_t window = 0;
};

// The keys the display handed on, oldest first. The toolkit takes them in the same order, but
// may drop some on the way (one for a window it does not know, one an input method keeps), so a
// key taken drops the older ones left; a bound keeps a run of dropped keys from piling up.
std::deque<TDisplayKey>& Arrived() {
    static std::deque<TDisplayKey> keys;
    return keys;
}
constexpr std::size_t kArrivedBound = 256;

// The window the display handed the key to, taken off the list; nothing for a key the display
// did not hand on (one the toolkit made itself, or one sent from inside the program).
std::optional<std::uint64_t> TakeDisplayWindow(std::uint32_t time, std::uint32_t code, bool press) {
    std::deque<TDisplayKey>& keys = Arrived();
    for (auto it = keys.begin(); it != keys.end(); ++it) {
        if (it->time != time || it->code != code || it->press != press) continue;
        const std::uint64_t window = it->window;
        keys.erase(keys.begin(), it + 1);
        return window;
    }
    return std::nullopt;
}

// The visible top-level window of the program that the window of this id is, or lies in.
QWindow* ShownTopLevel(std::uint64_t id) {
    const QWindowList windows = QGuiApplication::allWindows();
    for (QWindow* window : windows) {
        if (window->handle() == nullptr || window->winId() != id) continue;
        while (window->parent() != nullptr) window = window->parent();
        return window->isVisible() ? window : nullptr;
    }
    return nullptr;
}

// The window that takes a key the display handed window (WindowTakingTheKeysFor): the window
// itself, the modal window that bars it, or the form active inside the program over either.
QWindow* KeyOwner(QWindow& window) {
    QWidget* taking = FocusModel().WindowTakingTheKeysFor(QWidget::find(window.winId()));
    QWindow* native = taking != nullptr ? taking->windowHandle() : nullptr;
    return native != nullptr && native->isVisible() ? native : &window;
}

// Makes the window that takes the key the toolkit's active window first, and its form the active
// one inside the program, and hands the window the key.
void Route(QWindowSystemInterfacePrivate::KeyEvent& key) {
    const std::optional<std::uint64_t> displayWindow =
        TakeDisplayWindow(static_cast<std::uint32_t>(key.timestamp), key.nativeScanCode,
                          key.keyType == QEvent::KeyPress);
    if (!displayWindow || QApplication::activePopupWidget() != nullptr) return;
    QWindow* shown = ShownTopLevel(*displayWindow);
    if (shown == nullptr) return;
    QWindow* owner = KeyOwner(*shown);
    // Its activation runs the program's handlers, which may close it.
    const QPointer<QWidget> taking = QWidget::find(owner->winId());
    if (QGuiApplication::focusWindow() != owner) {
        QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(
            owner, Qt::ActiveWindowFocusReason);
        // The window manager is told too where another window takes over, as for a click on the
        // barred window: the display keeps handing the keys to the barred window until then.
        if (owner != shown && taking != nullptr) {
            RaiseTopLevelWindow(taking);
            ActivateTopLevelWindowOnRelease(taking);
        }
    }
    if (TCustomForm* form = FormOfWindow(taking);
        form != nullptr && ActiveForm() != form && FormTakesInput(form)) {
        FocusModel().TakeActivationFromWindowSystem(form);
    }
    key.window = owner;
}

// Every window system event the toolkit takes passes here first, in the order the toolkit takes
// them: a key is routed once everything before it has been taken.
class TKeyArrivalHandler : public QWindowSystemEventHandler {
public:
    bool sendEvent(QWindowSystemInterfacePrivate::WindowSystemEvent* event) override {
        if (event->type == QWindowSystemInterfacePrivate::Key) {
            // The form's activation runs the program's handlers, which must not throw through
            // the toolkit.
            try {
                Route(*static_cast<QWindowSystemInterfacePrivate::KeyEvent*>(event));
            } catch (...) {
                HandleUnexpectedException(std::current_exception());
            }
        }
        return QWindowSystemEventHandler::sendEvent(event);
    }
};

// Notes the window the X display handed each key to. The toolkit hands a key to its own focus
// window where it names one, whatever window the display named.
class TDisplayKeyWatch : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        // KeyPress and KeyRelease: the code, the key at byte 1, the time at byte 4 and the
        // window the event is reported to at byte 12.
        constexpr std::uint8_t kKeyPress = 2;
        constexpr std::uint8_t kKeyRelease = 3;
        const auto* bytes = static_cast<const std::uint8_t*>(message);
        const std::uint8_t code = bytes[0] & 0x7F;
        if (code != kKeyPress && code != kKeyRelease) return false;
        std::uint32_t time = 0;
        std::uint32_t window = 0;
        std::memcpy(&time, bytes + 4, sizeof time);
        std::memcpy(&window, bytes + 12, sizeof window);
        NoteKeyFromDisplay(time, bytes[1], code == kKeyPress, window);
        return false;
    }
};

}  // namespace

void NoteKeyFromDisplay(std::uint32_t time, std::uint32_t keyCode, bool press,
                        std::uint64_t window) {
    std::deque<TDisplayKey>& keys = Arrived();
    if (keys.size() >= kArrivedBound) keys.pop_front();
    keys.push_back({time, keyCode, press, window});
}

void WatchKeyArrival() {
    static TDisplayKeyWatch* watch = new TDisplayKeyWatch;
    static TKeyArrivalHandler* handler = new TKeyArrivalHandler;
    static QCoreApplication* installedOn = nullptr;
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr || application == installedOn) return;
    installedOn = application;
    Arrived().clear();
    application->installNativeEventFilter(watch);
    QWindowSystemInterfacePrivate::installWindowSystemEventHandler(handler);
}

}  // namespace dsp
