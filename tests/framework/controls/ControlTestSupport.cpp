/*
 * Supplies the controls tests' helpers. Probe controls count their paints (and, for the windowed
 * one, erase messages), append "name:event" entries to an optional shared log, and leave the base
 * class's handling in place. Form helpers build a form, show it, and force every pending paint
 * down the tree of windowed children at once. Input helpers build toolkit mouse, wheel, key and
 * input-method events in the host widget's local coordinates and deliver them synchronously with
 * sendEvent; each does nothing when the control has no host widget. Pixel readers grab what the
 * host widget renders.
 */
#include "tests/framework/controls/ControlTestSupport.h"

#include <QCoreApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include "framework/controls/WindowHost.h"
#include "framework/core/FrameworkAccess.h"
#include "framework/graphics/BitmapQt.h"
#include "framework/graphics/FontSet.h"

namespace dsp::test {

namespace {
// Text in rendered forms uses the project's fonts; the font set must be pinned before the
// host toolkit starts, which the test main does after static initialisation.
[[maybe_unused]] const bool kFontsPinned = PinFontSet();
}  // namespace

TProbeControl::TProbeControl(TComponent* owner, TEventLog* log)
    : TCustomControl(owner), log_(log) {}

void TProbeControl::Paint() {
    ++paints;
    if (log_ != nullptr) log_->push_back(Name() + ":paint");
    // The paint is counted and logged before this check, so a probe left at clNone still records
    // its paints while drawing nothing.
    if (fill == clNone) return;
    Canvas()->Brush()->SetColor(fill);
    Canvas()->FillRect(ClientRect());
}

void TProbeControl::Dispatch(TMessage& message) {
    // Erases are counted whether or not a log was given; a message number listed twice in watched
    // is logged twice.
    if (message.Msg == WM_ERASEBKGND) ++erases;
    if (log_ != nullptr) {
        for (unsigned watched : watched) {
            if (watched == message.Msg) log_->push_back(Name() + ":" + std::to_string(message.Msg));
        }
    }
    // Every message, watched or not, goes on to the base class, so the probe keeps the normal
    // behaviour of a custom control.
    TCustomControl::Dispatch(message);
}

TProbeGraphic::TProbeGraphic(TComponent* owner, TEventLog* log)
    : TGraphicControl(owner), log_(log) {}

void TProbeGraphic::Paint() {
    ++paints;
    if (log_ != nullptr) log_->push_back(Name() + ":paint");
    Canvas()->Brush()->SetColor(fill);
    Canvas()->FillRect(ClientRect());
}

std::unique_ptr<TForm> MakeForm(int clientWidth, int clientHeight, TColor color) {
    auto form = std::make_unique<TForm>(nullptr);
    form->SetClientSize(clientWidth, clientHeight);
    form->SetColor(color);
    // Size and colour are set before AfterConstruction, which FormTest shows allocates the window
    // and raises OnCreate.
    form->AfterConstruction();
    return form;
}

void PaintPending(TWinControl& control) {
    control.Update();
    // Depth first: each control is updated before its windowed children.
    for (TWinControl* child : control.WinControls()) PaintPending(*child);
}

void ShowAndPaint(TCustomForm& form) {
    form.Show();
    PaintPending(form);
}

void SendMouse(TWinControl& control, int type, int x, int y, int button, int buttons,
               int modifiers) {
    QWidget* widget = HostWidget(control);
    if (widget == nullptr) return;
    const QPointF local(x, y);
    // The global position comes from mapToGlobal; a local (10, 10) on a widget whose origin is at
    // screen (150, 120) becomes (160, 130).
    QMouseEvent event(static_cast<QEvent::Type>(type), local, widget->mapToGlobal(local),
                      static_cast<Qt::MouseButton>(button), Qt::MouseButtons(buttons),
                      Qt::KeyboardModifiers(modifiers));
    QCoreApplication::sendEvent(widget, &event);
}

void Click(TWinControl& control, int x, int y) {
    SendMouse(control, QEvent::MouseButtonPress, x, y, Qt::LeftButton, Qt::LeftButton);
    // The release names the left button as the one that changed but holds NoButton, since nothing
    // stays pressed afterwards.
    SendMouse(control, QEvent::MouseButtonRelease, x, y, Qt::LeftButton, Qt::NoButton);
}

void SendWheel(TWinControl& control, int x, int y, int delta, int modifiers) {
    QWidget* widget = HostWidget(control);
    if (widget == nullptr) return;
    const QPointF local(x, y);
    // There is no pixel delta; delta is a vertical angle delta, where 120 is one notch of a
    // standard wheel.
    QWheelEvent event(local, widget->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::KeyboardModifiers(modifiers), Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &event);
}

void SendKeyPress(TWinControl& anyShown, int qtKey, const std::string& text, int modifiers) {
    QWidget* widget = HostWidget(anyShown);
    if (widget == nullptr) return;
    QKeyEvent event(QEvent::KeyPress, qtKey, Qt::KeyboardModifiers(modifiers),
                    QString::fromStdString(text));
    QCoreApplication::sendEvent(widget, &event);
}

void SendKeyRelease(TWinControl& anyShown, int qtKey, int modifiers) {
    QWidget* widget = HostWidget(anyShown);
    if (widget == nullptr) return;
    QKeyEvent event(QEvent::KeyRelease, qtKey, Qt::KeyboardModifiers(modifiers));
    QCoreApplication::sendEvent(widget, &event);
}

void SendKey(TWinControl& anyShown, int qtKey, const std::string& text, int modifiers) {
    SendKeyPress(anyShown, qtKey, text, modifiers);
    SendKeyRelease(anyShown, qtKey, modifiers);
}

void Type(TWinControl& anyShown, const std::string& text) {
    for (const QChar ch : QString::fromStdString(text)) {
        // 'c' is upper-cased to 'C' and gives Key_A + 2, which is Key_C; '7' gives Key_0 + 7. Any
        // other character gets Key_unknown but still carries its text.
        const int key = ch.isLetter()  ? Qt::Key_A + (ch.toUpper().unicode() - 'A')
                        : ch.isDigit() ? Qt::Key_0 + (ch.unicode() - '0')
                                       : Qt::Key_unknown;
        // No modifiers are sent, so upper-case letters arrive without Shift.
        SendKey(anyShown, key, QString(ch).toStdString());
    }
}

void CommitComposedText(TWinControl& focused, const std::string& text) {
    QWidget* widget = HostWidget(focused);
    if (widget == nullptr) return;
    QInputMethodEvent event;
    // Only a commit string is set, with no preedit text.
    event.setCommitString(QString::fromStdString(text));
    QCoreApplication::sendEvent(widget, &event);
}

TColorRef PixelOf(const TBitmap& bitmap, int x, int y) { return bitmap.PixelAt(x, y); }

TColorRef ShownPixel(TWinControl& control, int x, int y) {
    QWidget* widget = HostWidget(control);
    if (widget == nullptr) return 0xFFFFFFFF;
    // Only a 1x1 area at (x, y) is grabbed, so the wanted pixel sits at (0, 0) of the result; its
    // alpha is dropped.
    const QImage image = widget->grab(QRect(x, y, 1, 1)).toImage();
    const QRgb p = image.pixel(0, 0);
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

std::unique_ptr<TBitmap> ShownImage(TWinControl& control) {
    QWidget* widget = HostWidget(control);
    if (widget == nullptr) return nullptr;
    auto image = std::make_unique<TBitmap>();
    image->Internal(kFrameworkKey).image = ToBitmapFormat(widget->grab().toImage());
    // PixelsReplaced is called with the same key after the grabbed image is written into the
    // bitmap's internal state.
    image->PixelsReplaced(kFrameworkKey);
    return image;
}

}  // namespace dsp::test
