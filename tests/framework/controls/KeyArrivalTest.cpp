// Keys as the display hands them on: the window the display gave a key to takes it as the
// toolkit's active window, whatever window the toolkit named active before (or none), and a
// modal window that bars it takes the key in its place.

#include <gtest/gtest.h>

#include <qpa/qwindowsysteminterface.h>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <string>
#include <vector>

#include "framework/controls/Edit.h"
#include "framework/controls/KeyArrival.h"
#include "framework/controls/KeyMap.h"
#include "framework/controls/WindowHost.h"
#include "framework/runtime/MainThread.h"
#include "tests/framework/controls/ControlTestSupport.h"
#include "tests/support/RunLoop.h"

namespace dsp {
namespace {

using test::MakeForm;
using test::Place;

QWindow* WindowOf(TCustomForm& form) { return HostWidget(form)->window()->windowHandle(); }

// Makes the toolkit name this window its active window (null: none), as a word of the window
// system would.
void ToolkitActivates(QWindow* window) {
    QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(
        window, Qt::ActiveWindowFocusReason);
}

// Records which window of the toolkit's took each key press.
class TKeyWindows : public QObject {
public:
    TKeyWindows() { QCoreApplication::instance()->installEventFilter(this); }
    ~TKeyWindows() override { QCoreApplication::instance()->removeEventFilter(this); }
    std::vector<QWindow*> taken;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && watched->isWindowType()) {
            taken.push_back(static_cast<QWindow*>(watched));
        }
        return false;
    }
};

// Two forms of the program with an edit each.
class KeyArrival : public ::testing::Test {
protected:
    void SetUp() override {
        ResetKeyboardState();
        mainEdit_ = Place(new TEdit(main_.get()), main_.get(), 10, 10, 100, 21);
        otherEdit_ = Place(new TEdit(other_.get()), other_.get(), 10, 10, 100, 21);
        other_->Show();
        main_->Show();
        mainEdit_->SetFocus();
        test::RunPendingEvents();
    }

    // The display hands the window a key press and its release, a letter; the toolkit takes
    // them for its window toolkitTarget, the window it names focused where it names one.
    void DisplayHandsOn(QWindow* displayed, QWindow* toolkitTarget, Qt::Key key,
                        const QString& text) {
        const quint32 code = 40 + static_cast<quint32>(key - Qt::Key_A);
        for (const bool press : {true, false}) {
            NoteKeyFromDisplay(++time_, code, press, displayed->winId());
            QWindowSystemInterface::handleExtendedKeyEvent(
                toolkitTarget, time_, press ? QEvent::KeyPress : QEvent::KeyRelease, key,
                Qt::NoModifier, code, 0, 0, text);
        }
        QWindowSystemInterface::flushWindowSystemEvents();
        test::RunPendingEvents();
    }

    std::unique_ptr<TForm> main_ = MakeForm(300, 200);
    std::unique_ptr<TForm> other_ = MakeForm(200, 100);
    TEdit* mainEdit_ = nullptr;
    TEdit* otherEdit_ = nullptr;
    unsigned long time_ = 1000;
};

// The toolkit names no window, or a window the display did not give the key to: the display's
// window becomes its active window and takes the key.
TEST_F(KeyArrival, TheWindowTheDisplayGaveAKeyToTakesItAsTheActiveWindow) {
    struct TCase {
        const char* what;
        std::function<QWindow*()> toolkitFocus;
    };
    const TCase cases[] = {
        {"none", [] { return nullptr; }},
        {"another window of the program's", [&] { return WindowOf(*other_); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        QWindow* focus = c.toolkitFocus();
        ToolkitActivates(focus);
        ASSERT_EQ(QGuiApplication::focusWindow(), focus);
        TKeyWindows windows;
        DisplayHandsOn(WindowOf(*main_), focus != nullptr ? focus : WindowOf(*main_), Qt::Key_X,
                       "x");
        EXPECT_EQ(QGuiApplication::focusWindow(), WindowOf(*main_));
        EXPECT_EQ(QApplication::focusWidget(), HostWidget(*mainEdit_));
        EXPECT_EQ(windows.taken, std::vector<QWindow*>{WindowOf(*main_)});
        EXPECT_EQ(mainEdit_->Text(), "x");
        mainEdit_->SetText("");
    }
}

// A modal form bars the window the display gave the key to (the window manager still has it
// active, or a click moved the display's focus there): the modal form takes the activation and
// the key, which the barred window would drop.
TEST_F(KeyArrival, AModalWindowTakesTheKeyTheDisplayGaveTheWindowItBars) {
    auto dialog = MakeForm(150, 80);
    auto* dialogEdit = Place(new TEdit(dialog.get()), dialog.get(), 10, 10, 100, 21);
    QWindow* barredFocus = nullptr;
    dialog->OnShow = [&](TObject*) {
        PostToMainThread([&] {
            ToolkitActivates(WindowOf(*main_));
            DisplayHandsOn(WindowOf(*main_), WindowOf(*main_), Qt::Key_Y, "y");
            barredFocus = QGuiApplication::focusWindow();
            dialog->SetModalResult(mrOk);
        });
    };
    dialog->ShowModal();
    EXPECT_EQ(barredFocus, WindowOf(*dialog));
    EXPECT_EQ(dialogEdit->Text(), "y");
    EXPECT_EQ(mainEdit_->Text(), "");
}

}  // namespace
}  // namespace dsp
