// Keys as the display hands them on: the window the display gave a key to takes it as the
// toolkit's active window, whatever window the toolkit named active before (or none), and a
// modal window that bars it takes the key in its place.

#include <gtest/gtest.h>

#include <qpa/qwindowsysteminterface.h>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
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

// The toolkit names no window, or a window the display did not give the key to, or the program
// has another form active: the display's window becomes the toolkit's active window, its form the
// program's active form, and it takes the key.
TEST_F(KeyArrival, TheWindowTheDisplayGaveAKeyToTakesItAsTheActiveWindow) {
    struct TCase {
        const char* what;
        TForm* displayed;
        TForm* toolkitFocus;  // null: none
        TEdit* taking;
        TEdit* passedOver;
    };
    const TCase cases[] = {
        {"the toolkit names none", main_.get(), nullptr, mainEdit_, otherEdit_},
        {"the toolkit names another window", main_.get(), other_.get(), mainEdit_, otherEdit_},
        {"another form is the program's active one", other_.get(), main_.get(), otherEdit_,
         mainEdit_},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        mainEdit_->SetFocus();
        QWindow* focus = c.toolkitFocus != nullptr ? WindowOf(*c.toolkitFocus) : nullptr;
        ToolkitActivates(focus);
        ASSERT_EQ(QGuiApplication::focusWindow(), focus);
        TKeyWindows windows;
        DisplayHandsOn(WindowOf(*c.displayed), focus != nullptr ? focus : WindowOf(*c.displayed),
                       Qt::Key_X, "x");
        EXPECT_EQ(QGuiApplication::focusWindow(), WindowOf(*c.displayed));
        EXPECT_EQ(ActiveForm(), c.displayed);
        EXPECT_EQ(QApplication::focusWidget(), HostWidget(*c.taking));
        EXPECT_EQ(windows.taken, std::vector<QWindow*>{WindowOf(*c.displayed)});
        EXPECT_EQ(c.taking->Text(), "x");
        EXPECT_EQ(c.passedOver->Text(), "");
        c.taking->SetText("");
    }
}

// While a modal form shows, the display gives a key to the window it bars (the window manager
// still has it active, or a click moved the display's focus there): the form active inside the
// program takes the activation and the key, which the barred window would drop: the modal form,
// or a dialog shown over it without barring it (a name box over a modal list). A form shown after
// the modal one, which that does not bar, takes a key the display gives it.
TEST_F(KeyArrival, AModalWindowTakesTheKeyTheDisplayGaveTheWindowItBars) {
    enum class TOther { None, DialogOver, ShownAfter };
    struct TCase {
        const char* what;
        TOther other;
        bool keyToOther;  // else to the main form's window, which the modal form bars
    };
    const TCase cases[] = {
        {"the modal form", TOther::None, false},
        {"a dialog over the modal form", TOther::DialogOver, false},
        {"a form shown after the modal one", TOther::ShownAfter, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto dialog = MakeForm(150, 80);
        auto other = MakeForm(120, 60);
        if (c.other == TOther::DialogOver) other->SetBorderStyle(bsDialog);
        TForm* expected = c.other == TOther::None ? dialog.get() : other.get();
        TEdit* taking = Place(new TEdit(expected), expected, 10, 10, 100, 21);
        QWindow* toolkitFocus = nullptr;
        dialog->OnShow = [&](TObject*) {
            PostToMainThread([&] {
                if (c.other != TOther::None) other->Show();
                // What the windows asked of the window system as they showed comes first.
                QWindowSystemInterface::flushWindowSystemEvents();
                test::RunPendingEvents();
                QWindow* displayed = c.keyToOther ? WindowOf(*other) : WindowOf(*main_);
                ToolkitActivates(displayed);
                DisplayHandsOn(displayed, displayed, Qt::Key_Y, "y");
                toolkitFocus = QGuiApplication::focusWindow();
                other->Hide();
                dialog->SetModalResult(mrOk);
            });
        };
        dialog->ShowModal();
        EXPECT_EQ(toolkitFocus, WindowOf(*expected));
        EXPECT_EQ(taking->Text(), "y");
        EXPECT_EQ(mainEdit_->Text(), "");
    }
}

// A dialog of the toolkit's own (a file dialog) bars the window the display gave the key to: the
// dialog takes the key.
TEST_F(KeyArrival, AToolkitDialogTakesTheKeyTheDisplayGaveTheWindowItBars) {
    QDialog dialog(HostWidget(*main_)->window());
    auto* name = new QLineEdit(&dialog);
    dialog.setWindowModality(Qt::WindowModal);
    dialog.show();
    name->setFocus();
    QWindowSystemInterface::flushWindowSystemEvents();
    test::RunPendingEvents();
    ToolkitActivates(WindowOf(*main_));
    DisplayHandsOn(WindowOf(*main_), WindowOf(*main_), Qt::Key_Z, "z");
    EXPECT_EQ(QGuiApplication::focusWindow(), dialog.windowHandle());
    EXPECT_EQ(name->text(), "z");
    EXPECT_EQ(mainEdit_->Text(), "");
}

}  // namespace
}  // namespace dsp
