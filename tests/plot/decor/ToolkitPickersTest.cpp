// The picker buttons over the toolkit's own dialogs (no scripted service), on the offscreen
// platform: a hand acts in each dialog as it comes up, as a person would, and the picker keeps
// what the dialog gave. What the toolkit's dialogs take is what these tests are about: an open
// dialog for an existing file that takes a name typed without its default extension.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "plot/decor/iEditorBasicComponents.h"
#include "tests/framework/controls/ControlTestSupport.h"
#include "tests/support/TempFolder.h"

namespace dsp {
namespace {

// Acts in the toolkit's dialogs as they come up: the test's action in a dialog, once; a dialog
// still up after it (the toolkit did not take what was done) is cancelled, and a message box the
// toolkit shows of its own is noted and closed.
class TDialogHand {
public:
    explicit TDialogHand(std::function<void(QDialog&)> act) : act_(std::move(act)) {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
        timer_.start();
    }

    int acted = 0;
    int cancelled = 0;
    std::vector<std::string> boxes;  // the texts of the toolkit's own message boxes

private:
    void Look() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible()) return;
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
            boxes.push_back(box->text().toStdString());
            box->done(QMessageBox::Ok);
            return;
        }
        if (acting_) return;
        if (dialog == actedIn_) {
            ++cancelled;
            dialog->reject();
            return;
        }
        actedIn_ = dialog;
        ++acted;
        acting_ = true;
        // Out of the timer's call: a box the toolkit shows while the hand acts runs a loop of its
        // own, in which the timer must come again to close it.
        QMetaObject::invokeMethod(
            &timer_,
            [this, target = QPointer<QDialog>(dialog)] {
                if (target) act_(*target);
                acting_ = false;
            },
            Qt::QueuedConnection);
    }

    std::function<void(QDialog&)> act_;
    QPointer<QDialog> actedIn_;
    bool acting_ = false;
    QTimer timer_;
};

void PressEnter(QWidget& widget) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QApplication::sendEvent(&widget, &release);
}

class ToolkitPickersTest : public ::testing::Test {
protected:
    ToolkitPickersTest() { form_->AfterConstruction(); }
    template <typename T>
    T* Make() {
        return test::Place(new T(form_.get()), form_.get(), 10, 10, 75, 25);
    }

    std::unique_ptr<TiCustomEditorForm> form_ = std::make_unique<TiCustomEditorForm>(nullptr);
};

TEST_F(ToolkitPickersTest, OpenPickerForAnExistingFileOpensANameTypedWithoutItsExtension) {
    test::TTempFolder folder;
    std::ofstream(folder.File("myplot.cfg")) << "x";
    auto* open = Make<TiComponentEditorOpenPicker>();
    open->SetFilter("Config (*.cfg)|*.cfg|All Files (*.*)|*.*");
    open->SetDefaultExt("cfg");
    open->SetFileMustExist(true);
    open->SetDefaultDir(folder.Path());
    TDialogHand hand([](QDialog& dialog) {
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(QStringLiteral("myplot"));
        PressEnter(*name);
    });
    open->Click();
    EXPECT_EQ(hand.cancelled, 0) << "the dialog did not take the name typed";
    EXPECT_EQ(hand.boxes, std::vector<std::string>{});
    EXPECT_EQ(open->FileName(), folder.File("myplot.cfg"));
}

}  // namespace
}  // namespace dsp
