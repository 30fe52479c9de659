// The picker buttons over the toolkit's own dialogs (no scripted service), on the offscreen
// platform: a hand acts in each dialog as it comes up, as a person would, and the picker keeps
// what the dialog gave. What the toolkit's dialogs take and offer is what these tests are about:
// an open dialog for an existing file that takes a name typed without its default extension, a
// font dialog whose script and colour come back.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/graphics/FontSet.h"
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

void ClickOk(QDialog& dialog) {
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    buttons->button(QDialogButtonBox::Ok)->click();
}

// The combo box of the font dialog that holds this item; none when no box does.
QComboBox* BoxWith(QDialog& dialog, const QString& item) {
    for (QComboBox* box : dialog.findChildren<QComboBox*>())
        if (box->findText(item) >= 0) return box;
    return nullptr;
}

// Chooses an item of a combo box as a person does.
void Choose(QComboBox& box, const QString& item) {
    const int index = box.findText(item);
    ASSERT_GE(index, 0) << item.toStdString();
    box.setCurrentIndex(index);
    Q_EMIT box.activated(index);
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

TEST_F(ToolkitPickersTest, FontPickerTakesTheScriptAndColourChosen) {
    auto* picker = Make<TiComponentEditorFontPicker>();
    picker->Font()->SetName("Tahoma");
    picker->Font()->SetCharset(DEFAULT_CHARSET);
    picker->Font()->SetColor(clBlack);
    const QString cjk = QString::fromStdString(ChineseFontFamily());
    // Chooses a script and a face that has it, and a colour unless none is given; tells what
    // the colour box showed first.
    const auto pick = [&](QFontDatabase::WritingSystem system, const QString& colour) {
        const QString script = QFontDatabase::writingSystemName(system);
        QString shown;
        TDialogHand hand([&](QDialog& dialog) {
            QComboBox* scripts = BoxWith(dialog, script);
            ASSERT_NE(scripts, nullptr);
            Choose(*scripts, script);
            static_cast<QFontDialog&>(dialog).setCurrentFont(QFont(cjk));
            QComboBox* colours = BoxWith(dialog, QStringLiteral("Fuchsia"));
            ASSERT_NE(colours, nullptr) << "the dialog offers no colour";
            shown = colours->currentText();
            if (!colour.isEmpty()) Choose(*colours, colour);
            ClickOk(dialog);
        });
        picker->Click();
        EXPECT_EQ(hand.acted, 1);
        EXPECT_EQ(hand.cancelled, 0);
        return shown.toStdString();
    };

    // Simplified Chinese with a face that has it, in red.
    EXPECT_EQ(pick(QFontDatabase::SimplifiedChinese, QStringLiteral("Red")), "Black");
    EXPECT_EQ(picker->Font()->Name(), ChineseFontFamily());
    EXPECT_EQ(picker->Font()->Charset(), GB2312_CHARSET);
    EXPECT_EQ(picker->Font()->Color(), clRed);

    // The same face with another script keeps the character set; a colour that is none of the
    // named ones is offered as it is, and kept.
    picker->Font()->SetColor(static_cast<TColor>(RGB(1, 2, 3)));
    EXPECT_EQ(pick(QFontDatabase::Japanese, QString()), "Custom");
    EXPECT_EQ(picker->Font()->Name(), ChineseFontFamily());
    EXPECT_EQ(picker->Font()->Charset(), GB2312_CHARSET);
    EXPECT_EQ(picker->Font()->Color(), static_cast<TColor>(RGB(1, 2, 3)));
}

}  // namespace
}  // namespace dsp
