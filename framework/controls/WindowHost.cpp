#include "framework/controls/WindowHost.h"

#include <QtGui/private/qguiapplication_p.h>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <optional>
#include <vector>

#include "framework/controls/FocusModel.h"
#include "framework/controls/Form.h"
#include "framework/controls/HostInput.h"
#include "framework/controls/KeyArrival.h"
#include "framework/controls/TopLevelWindowQt.h"
#include "framework/controls/WindowImpl.h"
#include "framework/controls/WindowManagerFrame.h"
#include "framework/core/FrameworkAccess.h"
#include "framework/desktop/DialogParentQt.h"
#include "framework/desktop/Screen.h"
#include "framework/runtime/MainThread.h"
#include "framework/runtime/UserRequest.h"

namespace dsp {

namespace {

// Qt's window flags for a form's frame.
Qt::WindowFlags FormWindowFlags(const TCustomForm& form) {
    Qt::WindowFlags flags = Qt::Window;
    switch (form.BorderStyle()) {
        case bsNone: flags |= Qt::FramelessWindowHint; break;
        case bsToolWindow:
        case bsSizeToolWin: flags = Qt::Tool; break;
        case bsDialog: flags = Qt::Dialog; break;
        default: break;
    }
    if (form.BorderStyle() != bsNone) {
        flags |= Qt::WindowTitleHint | Qt::CustomizeWindowHint;
        const TBorderIcons icons = form.BorderIcons();
        if (icons.Contains(biSystemMenu))
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        // Dialogs and tool windows are neither minimized nor maximized.
        const bool plain = form.BorderStyle() == bsSingle || form.BorderStyle() == bsSizeable;
        if (plain && icons.Contains(biMinimize)) flags |= Qt::WindowMinimizeButtonHint;
        if (icons.Contains(biMaximize) && form.BorderStyle() == bsSizeable) {
            flags |= Qt::WindowMaximizeButtonHint;
        }
    }
    return flags;
}

bool IsSizeable(const TCustomForm& form) {
    return form.BorderStyle() == bsSizeable || form.BorderStyle() == bsSizeToolWin;
}

// r moved onto area, and made smaller where it is larger than area.
TRect KeptInside(const TRect& r, const TRect& area) {
    const int width = std::min(r.Width(), area.Width());
    const int height = std::min(r.Height(), area.Height());
    const int left = std::clamp(r.Left, area.Left, area.Right - width);
    const int top = std::clamp(r.Top, area.Top, area.Bottom - height);
    return Bounds(left, top, width, height);
}

// The monitor that shows most of r (the nearest one when none shows any of it); null when there
// is none.
const TMonitor* MonitorAround(const TRect& r) {
    return Screen != nullptr ? Screen->MonitorFromRect(r, mdNearest) : nullptr;
}

// The work area of the monitor that shows most of r (of the nearest one when none shows any of
// it); r itself when there is no monitor.
TRect WorkAreaAround(const TRect& r) {
    const TMonitor* monitor = MonitorAround(r);
    if (monitor == nullptr || IsRectEmpty(monitor->WorkareaRect())) return r;
    return monitor->WorkareaRect();
}

// ---- device pixels
// The window manager places windows, and draws their frames, in the screen's device pixels; at a
// scale other than 1 the forms' pixels map onto them rounded, measured from the corner of the
// window's screen (where both kinds of pixel meet).

// Where the toolkit puts a coordinate in device pixels.
int ToDevice(int logical, int origin, qreal scale) {
    return origin + qRound((logical - origin) * scale);
}

TRect ToDevice(const TRect& r, QPoint origin, qreal scale) {
    return Bounds(ToDevice(r.Left, origin.x(), scale), ToDevice(r.Top, origin.y(), scale),
                  qRound(r.Width() * scale), qRound(r.Height() * scale));
}

// The largest rectangle in the forms' pixels whose device pixels, as the toolkit asks for them,
// lie in device, and whose size the window manager takes as asked: the toolkit asks it to size
// the window in steps of round(scale) device pixels, and a size between two steps comes back cut
// to the one below.
TRect LogicalInside(const TRect& device, QPoint origin, qreal scale) {
    // A hair below the whole numbers that a division lands on only by rounding.
    constexpr double kBelow = 1e-9;
    const auto first = [&](int d, int o) {
        return o + static_cast<int>(std::ceil((d - o) / scale - kBelow));
    };
    const int left = first(device.Left, origin.x());
    const int top = first(device.Top, origin.y());
    const int step = std::max(qRound(scale), 1);
    const auto extent = [&](int deviceExtent) {
        int e = std::max(static_cast<int>(std::floor(deviceExtent / scale + kBelow)), 0);
        while (e > 0 && qRound(e * scale) % step != 0) --e;
        return e;
    };
    return Bounds(left, top, extent(device.Right - ToDevice(left, origin.x(), scale)),
                  extent(device.Bottom - ToDevice(top, origin.y(), scale)));
}

// The frame the window manager drew around the window in device pixels (left, top, right and
// bottom widths): as it says in _NET_FRAME_EXTENTS; where it says nothing, as the frame it built
// around the window measures; else the toolkit's margins, which it rounded to the forms' pixels,
// taken whole.
TRect DeviceFrameExtents(const QWidget& frame, const QMargins& margins, qreal scale) {
    const auto window = static_cast<std::uint32_t>(frame.internalWinId());
    const std::vector<std::uint32_t> e = X11Cardinals(window, "_NET_FRAME_EXTENTS", false);
    if (e.size() >= 4) {
        return {static_cast<int>(e[0]), static_cast<int>(e[2]), static_cast<int>(e[1]),
                static_cast<int>(e[3])};
    }
    if (const std::optional<TRect> built = BuiltFrameExtents(X11PathToTop(window))) return *built;
    const auto whole = [scale](int m) { return static_cast<int>(std::ceil(m * scale)); };
    return {whole(margins.left()), whole(margins.top()), whole(margins.right()),
            whole(margins.bottom())};
}

// The work area of the monitor in device pixels. The toolkit rounds a monitor's size and work
// area to the forms' pixels, which can take them a device pixel past the screen's edge; the
// work area the window manager publishes on the root window (_NET_WORKAREA) is exact, and the
// monitor is taken no larger than its rounded size allows.
TRect DeviceWorkArea(const QWidget& frame, const TMonitor& monitor, qreal scale) {
    const TRect bounds = monitor.BoundsRect();
    const QPoint origin(bounds.Left, bounds.Top);
    const auto smallest = [scale](int extent) {
        return static_cast<int>(std::ceil((extent - 0.5) * scale));
    };
    const TRect device =
        Bounds(bounds.Left, bounds.Top, smallest(bounds.Width()), smallest(bounds.Height()));
    const std::vector<std::uint32_t> area =
        X11Cardinals(static_cast<std::uint32_t>(frame.internalWinId()), "_NET_WORKAREA", true);
    if (area.size() >= 4) {
        return IntersectRect(device, Bounds(static_cast<int>(area[0]), static_cast<int>(area[1]),
                                            static_cast<int>(area[2]), static_cast<int>(area[3])));
    }
    return IntersectRect(device, ToDevice(monitor.WorkareaRect(), origin, scale));
}

// The window manager tells the size of the frame it draws around a window in the window's
// _NET_FRAME_EXTENTS property, once it has framed it (before or after it shows it). The toolkit
// reads the property again after each change; the form's frame hears of it once the toolkit has
// taken the change. A window manager that tells nothing of its frames builds them all the same:
// it moves the window into a frame window of its own (a reparenting, which the window hears of),
// and the frame's size and the window's place in it are its extents.
class TFrameExtentsWatch : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (atom_ == 0 || type != "xcb_generic_event_t") return false;
        // PropertyNotify: its code, the window at byte 4 and the atom at byte 8. ReparentNotify:
        // the window at byte 8.
        constexpr std::uint8_t kReparentNotify = 21;
        constexpr std::uint8_t kPropertyNotify = 28;
        const auto* bytes = static_cast<const std::uint8_t*>(message);
        const std::uint8_t code = bytes[0] & 0x7F;
        std::uint32_t window = 0;
        if (code == kPropertyNotify) {
            std::uint32_t atom = 0;
            std::memcpy(&window, bytes + 4, sizeof window);
            std::memcpy(&atom, bytes + 8, sizeof atom);
            if (atom == atom_) Tell(window, &TFormFrame::FrameDrawn);
        } else if (code == kReparentNotify) {
            std::memcpy(&window, bytes + 8, sizeof window);
            Tell(window, &TFormFrame::FrameBuilt);
        }
        return false;
    }

    // Watches the application's display from now on (once per application).
    void Install() {
        QCoreApplication* application = QCoreApplication::instance();
        if (application == nullptr || application == installedOn_) return;
        installedOn_ = application;
        atom_ = X11Atom("_NET_FRAME_EXTENTS");
        if (atom_ != 0) application->installNativeEventFilter(this);
    }

private:
    // Tells the form's frame whose window this is, once the toolkit has taken the event.
    static void Tell(std::uint32_t window, void (TFormFrame::*told)()) {
        PostToMainThread([window, told] {
            for (int i = 0; i < FormCount(); ++i) {
                QWidget* frame = Forms(i)->Window(kFrameworkKey).frame;
                if (frame != nullptr && frame->internalWinId() == window) {
                    (static_cast<TFormFrame*>(frame)->*told)();
                }
            }
        });
    }

    QCoreApplication* installedOn_ = nullptr;
    std::uint32_t atom_ = 0;
};

void WatchFrameExtents() {
    static TFrameExtentsWatch watch;
    watch.Install();
}

// The toolkit names a window's owner to the window manager only for a dialog or a tool window,
// and takes the name back at every show of any other window: an ordinary window shown modally
// (a code table, a progress window) would belong to no window, and stay on the screen when the
// window it belongs to is minimized. Named after each show, the owner reaches the window manager
// with the request to map the window, or soon after as a change.
void NameOwnerToWindowManager(const QWidget& frame) {
    const QWindow* native = frame.windowHandle();
    const QWindow* owner = native != nullptr ? native->transientParent() : nullptr;
    if (owner == nullptr || !frame.isVisible()) return;
    X11SetTransientFor(static_cast<std::uint32_t>(frame.internalWinId()),
                       static_cast<std::uint32_t>(owner->winId()));
}

// Dialogs shown over a window find its native window through its handle; those shown over no
// window in particular, the window of the form they go over.
const bool kDialogParentsResolved = [] {
    SetWindowWidgetResolver([](HWND handle) -> QWidget* {
        if (handle == HWND{}) {
            TCustomForm* over = FormShownOver();
            QWidget* frame = over != nullptr ? over->Window(kFrameworkKey).frame : nullptr;
            return frame != nullptr && frame->isVisible() ? frame : nullptr;
        }
        TWinControl* control = FindControl(handle);
        QWidget* host = control != nullptr ? control->Window(kFrameworkKey).host : nullptr;
        return host != nullptr ? host->window() : nullptr;
    });
    return true;
}();

}  // namespace

TWindowHost::TWindowHost(TWinControl& control, QWidget* parent)
    : QWidget(parent), control_(control) {
    // The pixels come from the control's own paint cycle; Qt paints no background.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    // The focused control's window takes composed text from an input method.
    setAttribute(Qt::WA_InputMethodEnabled);
}

TWindowHost::~TWindowHost() = default;

void TWindowHost::paintEvent(QPaintEvent* event) {
    TWindowImpl& window = control_.Window(kFrameworkKey);
    try {
        window.PaintPending();
    } catch (...) {
        HandleUnexpectedException(std::current_exception());
    }
    QPainter painter(this);
    if (window.surface.isNull()) {
        painter.fillRect(event->rect(), Qt::white);
        return;
    }
    for (const QRect& r : event->region()) painter.drawImage(r.topLeft(), window.surface, r);
}

bool TWindowHost::event(QEvent* event) {
    try {
        if (HandleHostEvent(control_, *this, event)) return true;
    } catch (...) {
        HandleUnexpectedException(std::current_exception());
        return true;
    }
    return QWidget::event(event);
}

void CreateHost(TWindowImpl& window) {
    if (window.host != nullptr) return;
    WatchToolkitPopups();
    TWinControl& control = window.control;
    QWidget* parentWidget = nullptr;
    auto* form = dynamic_cast<TCustomForm*>(&control);
    if (form != nullptr) {
        WatchFrameExtents();
        WatchFocusWords();
        WatchKeyArrival();
        window.frame = new TFormFrame(*form);
        parentWidget = window.frame;
    } else if (TWinControl* parent = control.Parent()) {
        parentWidget = parent->Window(kFrameworkKey).host;
        if (parentWidget == nullptr) return;
    }
    auto* host = new TWindowHost(control, parentWidget);
    window.host = host;
    if (form == nullptr && control.Parent() == nullptr) {
        // A window of its own that is not a form (a hint): no frame, no activation.
        host->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
        host->setAttribute(Qt::WA_ShowWithoutActivating);
    }
    host->setVisible(false);
    if (form != nullptr) {
        if (window.menuBarFactory) window.menuBar = window.menuBarFactory(window.frame);
        UpdateFormHost(*form);
        host->setVisible(true);  // shown and hidden with its frame
    }
    PlaceHost(window);
    RestackHost(window);
    ApplyHostCursor(control);
}

void DestroyHost(TWindowImpl& window) {
    // The children's native windows live inside this one: they go first.
    for (TWinControl* child : window.control.WinControls()) {
        if (child->Window(kFrameworkKey).host != nullptr) DestroyHost(child->Window(kFrameworkKey));
    }
    if (window.host == nullptr) return;
    TWindowHost* host = window.host;
    QWidget* frame = window.frame;
    window.host = nullptr;
    window.frame = nullptr;
    window.menuBar = nullptr;
    delete host;
    delete frame;
}

void PlaceHost(TWindowImpl& window) {
    TWindowHost* host = window.host;
    if (host == nullptr) return;
    TWinControl& control = window.control;
    struct TPlacing {
        TFormFrame* frame;
        ~TPlacing() {
            if (frame != nullptr) frame->EndPlacing();
        }
    } placing{static_cast<TFormFrame*>(window.frame)};
    if (placing.frame != nullptr) placing.frame->BeginPlacing();
    if (auto* form = dynamic_cast<TCustomForm*>(&control); form != nullptr && window.frame) {
        const TPoint origin = form->ClientOrigin();
        const int menu = form->MenuBarHeight();
        const TSize size = form->WindowClientSize();
        const QSize client(size.cx, size.cy);
        const QSize outer(client.width(), client.height() + menu);
        // The window's client area stands where the form's client origin says (less the menu
        // bar); the decoration is the window manager's. When the form follows the window
        // manager, the window is already there.
        if (!placing.frame->Following()) {
            placing.frame->SetAskedSize(outer);
            window.frame->setGeometry(QRect(QPoint(origin.X, origin.Y - menu), outer));
            if (!IsSizeable(*form)) {
                window.frame->setFixedSize(outer);
            } else {
                window.frame->setMinimumSize(0, 0);
                window.frame->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            }
        }
        if (window.menuBar != nullptr) window.menuBar->setGeometry(0, 0, client.width(), menu);
        host->setGeometry(0, menu, client.width(), client.height());
        return;
    }
    host->setGeometry(control.Left(), control.Top(), control.Width(), control.Height());
}

void ShowHost(TWindowImpl& window, bool show) {
    if (show) {
        if (window.host == nullptr) CreateHost(window);
        if (window.host == nullptr) return;
        PlaceHost(window);
        window.Invalidate(QRegion(window.host->rect()), true);
        auto* form = dynamic_cast<TCustomForm*>(&window.control);
        if (form != nullptr) ApplyFormWindowState(*form);
        if (auto* frame = dynamic_cast<TFormFrame*>(window.frame)) frame->WillShow();
        if (form != nullptr && window.frame != nullptr &&
            FocusModel().FormShowingWithoutTheKeys() == form) {
            ShowWithoutTheKeys(*form, *static_cast<TFormFrame*>(window.frame));
        } else {
            if (form != nullptr) MapWithoutTheKeys(*form, false);
            (window.frame != nullptr ? window.frame : window.host)->setVisible(true);
            if (window.frame != nullptr) NameOwnerToWindowManager(*window.frame);
        }
    } else {
        if (auto* frame = dynamic_cast<TFormFrame*>(window.frame)) {
            frame->HideWindow();
        } else if (window.host != nullptr) {
            (window.frame != nullptr ? window.frame : window.host)->setVisible(false);
        }
        window.DropSurface();
    }
}

void RestackHost(TWindowImpl& window) {
    TWindowHost* host = window.host;
    TWinControl* parent = window.control.Parent();
    if (host == nullptr || parent == nullptr || host->parentWidget() == nullptr) return;
    // Under the native window of the first sibling above it that has one.
    const auto& siblings = parent->WinControls();
    bool above = false;
    for (TWinControl* sibling : siblings) {
        if (above && sibling->Window(kFrameworkKey).host != nullptr) {
            host->stackUnder(sibling->Window(kFrameworkKey).host);
            return;
        }
        if (sibling == &window.control) above = true;
    }
    // The topmost sibling: above every sibling's native window, and under the parent's own
    // toolkit parts that stand above them all (its scroll bars), which stay within reach. The
    // toolkit lists a widget's children from the bottom of the stack to the top.
    QWidget* lowestPartOnTop = nullptr;
    for (QObject* object : host->parentWidget()->children()) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (widget == nullptr || widget == host || widget->isWindow()) continue;
        if (dynamic_cast<TWindowHost*>(widget) != nullptr) {
            lowestPartOnTop = nullptr;
        } else if (lowestPartOnTop == nullptr) {
            lowestPartOnTop = widget;
        }
    }
    if (lowestPartOnTop != nullptr) {
        host->stackUnder(lowestPartOnTop);
    } else {
        host->raise();
    }
}

void RaiseTopLevelWindow(QWidget* widget) {
    if (widget == nullptr) return;
    widget = widget->window();
    // The headless platform keeps no stacking of top-level windows and says so at each try.
    if (widget->isWindow() && QGuiApplication::platformName() == QLatin1String("offscreen")) {
        return;
    }
    widget->raise();
    RaiseOwnedWindows(widget);
}

namespace {

// The time an activation request carries, decided when the program asks: the user's own request
// is as of now; the program's carries the time of the window's last input, which a window
// manager that prevents focus stealing refuses once the user has worked in another application
// since, or, for a window that has taken none yet, the time the program asks.
std::uint32_t ActivationStamp(QWidget& window, TActivationTime time) {
    const auto id = static_cast<std::uint32_t>(window.winId());
    std::uint32_t stamp = 0;
    if (time == TActivationTime::Now || TUserRequest::Answering()) stamp = X11ServerTime(id);
    if (stamp == 0) stamp = X11LastUserTime(id);
    if (stamp == 0) stamp = X11ServerTime(id);
    return stamp;
}

// Asks for a window on the screen. While its own focus window belongs to this one (a dialog of
// it, even one hidden since), the toolkit focuses the window itself instead of asking the window
// manager, with the time of the last event it took: the display ignores that once the window
// manager has moved the focus since, which a busy machine lets happen. Asked, the window manager
// activates the window after everything sent before. A window manager that takes no such request
// (twm) is left to the toolkit, which focuses the window itself; where that loses to the window
// manager's own move of the focus, the keys go where the pointer is, and those the display hands
// the window are its own all the same (KeyArrival.h).
void RequestActivation(QWidget& window, std::uint32_t stamp) {
    const auto id = static_cast<std::uint32_t>(window.winId());
    if (!X11TakesActivationRequests(id)) {
        window.activateWindow();
        return;
    }
    X11RequestActivation(id, stamp);
}

}  // namespace

void ActivateTopLevelWindow(QWidget* widget, TActivationTime time) {
    if (widget == nullptr) return;
    widget = widget->window();
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        widget->activateWindow();
        return;
    }
    if (const QWindow* native = widget->windowHandle(); native != nullptr && native->isExposed()) {
        RequestActivation(*widget, ActivationStamp(*widget, time));
        return;
    }
    // A window not on the screen yet is activated once it is, as of now. The toolkit would keep
    // the request until the window maps, also across a hide before that (a dialog that closed as
    // soon as it showed): its next show, maybe one while the user works in another application,
    // would take the keys. A form's window keeps the request for this show only.
    if (auto* frame = dynamic_cast<TFormFrame*>(widget)) {
        frame->ActivateWhenExposed(ActivationStamp(*frame, time));
    } else {
        widget->activateWindow();
    }
}

void ActivateTopLevelWindowOnRelease(QWidget* widget) {
    // How often a held button is looked at: well within what a person notices.
    constexpr int kReleaseLookMs = 15;
    static QPointer<QWidget> waiting;
    static QPointer<QTimer> look;
    if (widget == nullptr) return;
    widget = widget->window();
    const auto held = [](const QWidget& window) {
        return QGuiApplication::platformName() == QLatin1String("xcb") &&
               X11PointerButtonDown(static_cast<std::uint32_t>(window.winId()));
    };
    if (!held(*widget)) {
        ActivateTopLevelWindow(widget, TActivationTime::Now);
        return;
    }
    waiting = widget;
    if (look != nullptr) return;
    look = new QTimer(QCoreApplication::instance());
    QObject::connect(look, &QTimer::timeout, [held] {
        if (waiting != nullptr && waiting->isVisible() && held(*waiting)) return;
        QTimer* done = look;
        look = nullptr;
        done->stop();
        done->deleteLater();
        if (waiting == nullptr || !waiting->isVisible() || AnotherApplicationHasTheKeys()) return;
        ActivateTopLevelWindow(waiting, TActivationTime::Now);
    });
    look->start(kReleaseLookMs);
}

bool AnotherApplicationHasTheKeys() {
    // Any window of the program's names the display: the one being shown may not be made yet.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget* widget : windows) {
        const WId id = widget->internalWinId();
        if (id != 0) return X11AnotherClientHasTheKeys(static_cast<std::uint32_t>(id));
    }
    return false;
}

QWidget* ModalWindowAbove(QWidget* widget) {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || widget == nullptr || modal->window() == widget->window()) {
        return nullptr;
    }
    // Barred as the toolkit bars a window (a dialog of its own bars its owner), or, for a form,
    // as the framework bars it (a modal form bars every form shown before it).
    QWidget* window = widget->window();
    const TCustomForm* form = FormOfWindow(window);
    QWindow* native = window->windowHandle();
    const bool barred =
        (form != nullptr && !FormTakesInput(form)) ||
        (native != nullptr && QGuiApplicationPrivate::instance()->isWindowBlocked(native));
    return barred ? modal->window() : nullptr;
}

TCustomForm* FormOfWindow(const QWidget* window) {
    if (window == nullptr) return nullptr;
    for (int i = 0; i < FormCount(); ++i) {
        if (Forms(i)->Window(kFrameworkKey).frame == window) return Forms(i);
    }
    return nullptr;
}

void AskForAttention(QWidget* widget) {
    // The windows it belongs to too: a task bar shows the program's main window, not its dialogs.
    for (const QWindow* native = widget != nullptr ? widget->window()->windowHandle() : nullptr;
         native != nullptr; native = native->transientParent()) {
        X11RequestAttention(static_cast<std::uint32_t>(native->winId()));
    }
}

void RaiseOwnedWindows(QWidget* widget) {
    if (widget == nullptr || QGuiApplication::platformName() == QLatin1String("offscreen")) return;
    std::vector<QWindow*> owners{widget->window()->windowHandle()};
    // Each owner's forms after it, so that every window goes above the one it belongs to; the
    // list of owners stops a loop of them.
    for (std::size_t next = 0; next < owners.size(); ++next) {
        if (owners[next] == nullptr) continue;
        for (int i = 0; i < FormCount(); ++i) {
            QWidget* frame = Forms(i)->Window(kFrameworkKey).frame;
            QWindow* native = frame != nullptr ? frame->windowHandle() : nullptr;
            if (native == nullptr || !frame->isVisible() ||
                native->transientParent() != owners[next] ||
                std::find(owners.begin(), owners.end(), native) != owners.end()) {
                continue;
            }
            frame->raise();
            owners.push_back(native);
        }
    }
}

void UpdateFormHost(TCustomForm& form) {
    QWidget* frame = form.Window(kFrameworkKey).frame;
    if (frame == nullptr) return;
    Qt::WindowFlags flags = FormWindowFlags(form);
    ApplyTopLevelFeatures(form, *frame, flags);
    if (frame->windowFlags() != flags) {
        const bool visible = frame->isVisible();
        frame->setWindowFlags(flags);
        if (visible) {
            frame->show();
            NameOwnerToWindowManager(*frame);
        }
    }
    frame->setWindowTitle(QString::fromStdString(form.Caption()));
}

void SetFormWindowOwner(TCustomForm& form, TCustomForm* owner, bool modal) {
    TWindowImpl& window = form.Window(kFrameworkKey);
    // A window not made yet is made a window of its own.
    if (owner == nullptr && window.frame == nullptr) return;
    if (window.host == nullptr) {
        form.HandleNeeded();
        CreateHost(window);
    }
    QWidget* frame = window.frame;
    if (frame == nullptr) return;
    // Window-modal: the toolkit bars the owner (and its owners), the window manager keeps the
    // form above it and gives the owner's focus to it. A window that is not modal, though
    // transient for the owner, bars nothing.
    frame->setWindowModality(modal && owner != nullptr ? Qt::WindowModal : Qt::NonModal);
    if (owner == nullptr) {
        if (QWindow* native = frame->windowHandle()) native->setTransientParent(nullptr);
        return;
    }
    QWidget* ownerFrame = owner->Window(kFrameworkKey).frame;
    QWindow* ownerWindow = nullptr;
    if (ownerFrame != nullptr) {
        ownerFrame->winId();
        ownerWindow = ownerFrame->windowHandle();
    }
    frame->winId();
    QWindow* native = frame->windowHandle();
    if (native == nullptr) return;
    // An owner that belongs to this window itself (it showed over this one, which has been
    // hidden since) would close a loop: the window stands on its own then.
    for (QWindow* w = ownerWindow; w != nullptr; w = w->transientParent()) {
        if (w == native) {
            ownerWindow = nullptr;
            break;
        }
    }
    native->setTransientParent(ownerWindow);
}

void ApplyFormWindowState(TCustomForm& form) {
    QWidget* frame = form.Window(kFrameworkKey).frame;
    if (frame == nullptr) return;
    Qt::WindowStates state = frame->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (form.WindowState() == wsMinimized) state |= Qt::WindowMinimized;
    if (form.WindowState() == wsMaximized) state |= Qt::WindowMaximized;
    if (state != frame->windowState()) frame->setWindowState(state);
}

void SetFormMenuBar(TCustomForm& form, std::function<QWidget*(QWidget* frame)> factory, int height,
                    std::function<bool(char16_t letter)> menuKey) {
    TWindowImpl& window = form.Window(kFrameworkKey);
    delete window.menuBar;
    window.menuBar = nullptr;
    window.menuBarFactory = std::move(factory);
    window.menuKey = window.menuBarFactory ? std::move(menuKey) : nullptr;
    if (window.frame != nullptr && window.menuBarFactory) {
        window.menuBar = window.menuBarFactory(window.frame);
        if (window.menuBar != nullptr) window.menuBar->show();
    }
    form.SetMenuBarHeight(window.menuBarFactory ? height : 0);
    PlaceHost(window);
}

TFormFrame::TFormFrame(TCustomForm& form) : QWidget(nullptr, Qt::Window), form_(form) {
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

TFormFrame::~TFormFrame() = default;

QSize TFormFrame::FollowedSize(QSize native) const {
    const qreal scale = devicePixelRatioF();
    if (scale == std::floor(scale) || asked_.isEmpty()) return native;
    // Short by a logical pixel: within one device step of the size asked for.
    const auto followed = [](int nativeExtent, int askedExtent) {
        return nativeExtent == askedExtent - 1 ? askedExtent : nativeExtent;
    };
    return {followed(native.width(), asked_.width()), followed(native.height(), asked_.height())};
}

void TFormFrame::ActivateWhenExposed(std::uint32_t stamp) {
    if (!isVisible() || windowHandle() == nullptr) return;
    windowHandle()->removeEventFilter(this);
    windowHandle()->installEventFilter(this);
    pendingActivation_ = stamp;
}

void TFormFrame::WillShow() {
    onScreen_ = false;
    winId();
    if (QWindow* native = windowHandle()) {
        native->removeEventFilter(this);
        native->installEventFilter(this);
    }
}

void TFormFrame::HideWindow() {
    setVisible(false);
    if (!onScreen_ && testAttribute(Qt::WA_WState_Created)) destroy();
}

void TFormFrame::NameOwner() { NameOwnerToWindowManager(*this); }

void TFormFrame::MarkUserTimeZeroUntilExposed() {
    if (windowHandle() == nullptr) return;
    windowHandle()->removeEventFilter(this);
    windowHandle()->installEventFilter(this);
    X11MarkUserTimeZero(static_cast<std::uint32_t>(winId()), true);
    userTimeMarked_ = true;
}

void TFormFrame::UnmarkUserTimeZero() {
    if (!userTimeMarked_) return;
    userTimeMarked_ = false;
    X11MarkUserTimeZero(static_cast<std::uint32_t>(winId()), false);
}

void TFormFrame::NameOwnerWhenExposed() {
    if (!isVisible() || windowHandle() == nullptr) return;
    windowHandle()->removeEventFilter(this);
    windowHandle()->installEventFilter(this);
    ownerPending_ = true;
}

bool TFormFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose && watched == windowHandle() &&
        windowHandle()->isExposed()) {
        onScreen_ = true;
        UnmarkUserTimeZero();
        if (ownerPending_) {
            ownerPending_ = false;
            NameOwnerToWindowManager(*this);
        }
        if (pendingActivation_) {
            const std::uint32_t stamp = *pendingActivation_;
            pendingActivation_.reset();
            RequestActivation(*this, stamp);
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool TFormFrame::event(QEvent* event) {
    // The native window was made. At any scale but 1 the toolkit gives the window manager a step
    // to size the window in (whole logical pixels), and with it a base size from which the steps
    // count that it leaves unset (-1): a window manager that reads it as a huge unsigned number
    // (fluxbox) makes the window as large as X allows instead of the size asked for. The steps
    // count from nothing.
    if (event->type() == QEvent::WinIdChange && windowHandle() != nullptr) {
        windowHandle()->setBaseSize(QSize(0, 0));
    }
    if (event->type() == QEvent::Hide) {
        pendingActivation_.reset();
        ownerPending_ = false;
        UnmarkUserTimeZero();
    }
    try {
        if (HandleFrameEvent(form_, *this, event)) return true;
    } catch (...) {
        HandleUnexpectedException(std::current_exception());
        return true;
    }
    return QWidget::event(event);
}

void TFormFrame::FrameDrawn() {
    if (framed_ || !isVisible() || windowHandle() == nullptr) return;
    // The toolkit's own record of the frame follows moves only: ask the window.
    const QMargins margins = windowHandle()->frameMargins();
    // Told before the decoration was drawn: the window manager tells again.
    if (margins.isNull() && form_.BorderStyle() != bsNone) return;
    framed_ = true;
    KeepFrameOnWorkArea(margins);
}

void TFormFrame::FrameBuilt() {
    if (framed_ || !isVisible() || windowHandle() == nullptr) return;
    const auto window = static_cast<std::uint32_t>(internalWinId());
    // A window manager that tells its frames' extents has the frame drawn when it tells them
    // (FrameDrawn); a window moved back onto the root has no frame.
    if (X11FrameExtentsPublished(window) || !BuiltFrameExtents(X11PathToTop(window))) return;
    framed_ = true;
    KeepFrameOnWorkArea(windowHandle()->frameMargins());
}

void TFormFrame::KeepFrameOnWorkArea(const QMargins& margins) {
    // A maximized or minimized window is where the window manager keeps it.
    if (windowState() != Qt::WindowNoState) return;
    const TRect now = form_.BoundsRect();
    const QRect window = geometry();
    // From the form's bounds to its window (the client area and the menu bar), edge by edge.
    const int left = window.x() - now.Left;
    const int top = window.y() - now.Top;
    const int right = window.x() + window.width() - now.Right;
    const int bottom = window.y() + window.height() - now.Bottom;
    // The form as it was to be before it was made to fit, where the window manager put it: before
    // the window is framed only the window manager moves it (to its liking). A size of the window
    // manager's own stays.
    TRect from = now;
    if (now.Width() == placed_.Width() && now.Height() == placed_.Height()) {
        from = Bounds(wanted_.Left + now.Left - placed_.Left, wanted_.Top + now.Top - placed_.Top,
                      wanted_.Width(), wanted_.Height());
    }
    const TRect client =
        Rect(from.Left + left, from.Top + top, from.Right + right, from.Bottom + bottom);
    const TMonitor* monitor = MonitorAround(client);
    if (monitor == nullptr || IsRectEmpty(monitor->WorkareaRect())) return;
    // The whole frame there, in device pixels, onto the work area.
    const qreal scale = devicePixelRatioF();
    const QPoint origin(monitor->BoundsRect().Left, monitor->BoundsRect().Top);
    const TRect device = ToDevice(client, origin, scale);
    const TRect e = DeviceFrameExtents(*this, margins, scale);
    const TRect frame = Rect(device.Left - e.Left, device.Top - e.Top, device.Right + e.Right,
                             device.Bottom + e.Bottom);
    const TRect kept = KeptInside(frame, DeviceWorkArea(*this, *monitor, scale));
    TRect bounds = from;
    if (kept != frame) {
        const TRect inside = LogicalInside(Rect(kept.Left + e.Left, kept.Top + e.Top,
                                                kept.Right - e.Right, kept.Bottom - e.Bottom),
                                           origin, scale);
        bounds = Rect(inside.Left - left, inside.Top - top, inside.Right - right,
                      inside.Bottom - bottom);
    }
    if (bounds != now) form_.SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
}

TRect PlaceOnWorkArea(TCustomForm& form, const TRect& wanted) {
    const TRect placed = KeptInside(wanted, WorkAreaAround(wanted));
    if (auto* frame = static_cast<TFormFrame*>(form.Window(kFrameworkKey).frame)) {
        // The window manager frames the window anew at each show.
        frame->framed_ = false;
        frame->wanted_ = wanted;
        frame->placed_ = placed;
    }
    return placed;
}

QWidget* HostWidget(const TWinControl& control) { return control.Window(kFrameworkKey).host; }

}  // namespace dsp
