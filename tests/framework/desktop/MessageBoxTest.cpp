/*
 * Checks that the message-box helpers turn their arguments into box requests with buttons, icon
 * type, zero-based default button and caption. Each test first scripts an answer on a
 * TScriptedDialogs object. It then makes the call and reads the requests that object recorded. The
 * last tests show a real QMessageBox instead. A zero-delay timer measures the box while its modal
 * loop runs, then clicks the default button to close it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "framework/desktop/MessageBox.h"
#include "framework/desktop/ScriptedDialogs.h"
#include "framework/runtime/Application.h"

namespace dsp {
namespace {

// Each case maps flag bits to the buttons in the order shown, the icon type and the default index.
// The last case asks for a third default on a two-button box and expects index 0.
TEST(MessageBox, FlagsChooseButtonsIconAndDefault) {
    struct Case {
        unsigned flags;
        std::vector<TMsgDlgBtn> buttons;
        TMsgDlgType type;
        int defaultButton;
    };
    const Case cases[] = {
        {MB_OK, {mbOK}, mtCustom, 0},
        {MB_OK | MB_ICONINFORMATION, {mbOK}, mtInformation, 0},
        {MB_OKCANCEL | MB_ICONERROR | MB_DEFBUTTON2, {mbOK, mbCancel}, mtError, 1},
        {MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3,
         {mbYes, mbNo, mbCancel},
         mtConfirmation,
         2},
        {MB_YESNO | MB_ICONWARNING, {mbYes, mbNo}, mtWarning, 0},
        {MB_ABORTRETRYIGNORE, {mbAbort, mbRetry, mbIgnore}, mtCustom, 0},
        {MB_RETRYCANCEL | MB_DEFBUTTON3, {mbRetry, mbCancel}, mtCustom, 0},  // no third button
    };
    for (const Case& c : cases) {
        TScriptedDialogs dialogs;
        // Answering with the last listed button guarantees the answer is one the box offers, and
        // MessageBox returns that button's modal result.
        dialogs.AnswerButton(ModalResultOf(c.buttons.back()));
        EXPECT_EQ(MessageBox(HWND{}, "text", "caption", c.flags), ModalResultOf(c.buttons.back()));
        // A fresh TScriptedDialogs per case keeps this case's request at index 0, and at() throws
        // instead of reading past an empty list.
        const TMessageBoxRequest& box = dialogs.MessageBoxes().at(0);
        EXPECT_EQ(box.buttons, c.buttons) << c.flags;
        EXPECT_EQ(box.type, c.type) << c.flags;
        EXPECT_EQ(box.defaultButton, c.defaultButton) << c.flags;
        EXPECT_EQ(box.caption, "caption");
    }
}

// Buttons come out as Yes, No, Cancel whatever order the set lists them in, and the caption is
// chosen by the type.
TEST(MessageBox, MessageDlgCaptionsByTypeAndShowsButtonsInTheirOrder) {
    TScriptedDialogs dialogs;
    dialogs.AnswerButton(mrNo);
    EXPECT_EQ(MessageDlg("Delete?", mtConfirmation, {mbCancel, mbNo, mbYes}), mrNo);
    dialogs.AnswerButton(mrOk);
    EXPECT_EQ(MessageDlg("Done", mtInformation, {mbOK}), mrOk);
    dialogs.AnswerButton(mrRetry);
    EXPECT_EQ(MessageDlg("Failed", mtError, {mbAbort, mbRetry}), mrRetry);

    const auto& boxes = dialogs.MessageBoxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].caption, "Confirm");
    EXPECT_EQ(boxes[0].buttons, (std::vector<TMsgDlgBtn>{mbYes, mbNo, mbCancel}));
    EXPECT_EQ(boxes[0].defaultButton, 0);
    EXPECT_EQ(boxes[1].caption, "Information");
    EXPECT_EQ(boxes[2].caption, "Error");
    EXPECT_EQ(boxes[2].defaultButton, 1);  // Retry
}

TEST(MessageBox, ShowMessageIsCaptionedWithTheApplicationTitle) {
    // The title is saved and restored before any assertion, so a failing ASSERT cannot leave the
    // shared Application titled for later tests.
    const std::string title = Application->Title();
    Application->SetTitle("WQJ DSP Processor Editor V1.0");
    TScriptedDialogs dialogs;
    dialogs.AnswerButton(mrOk);
    ShowMessage("Hello");
    Application->SetTitle(title);
    ASSERT_EQ(dialogs.MessageBoxes().size(), 1u);
    EXPECT_EQ(dialogs.MessageBoxes()[0].caption, "WQJ DSP Processor Editor V1.0");
    EXPECT_EQ(dialogs.MessageBoxes()[0].text, "Hello");
    EXPECT_EQ(dialogs.MessageBoxes()[0].buttons, std::vector<TMsgDlgBtn>{mbOK});
}

// MB_OK offers only OK, so a scripted Yes is thrown back as EScriptedDialogError rather than
// returned.
TEST(MessageBox, AnAnswerTheBoxDoesNotOfferIsRefused) {
    TScriptedDialogs dialogs;
    dialogs.AnswerButton(mrYes);
    EXPECT_THROW(MessageBox(HWND{}, "Password Error!!", "", MB_OK | MB_ICONINFORMATION),
                 EScriptedDialogError);
    dialogs.Cancel();  // a box without Cancel cannot be cancelled
    EXPECT_THROW(MessageDlg("Saved", mtInformation, {mbOK}), EScriptedDialogError);
}

// The toolkit's own box for the request, measured while it shows and closed with its button.
struct TShownBox {
    // Stays 0 when no QMessageBox was active as the timer fired.
    int width = 0;
    int captionTextWidth = 0;  // the caption in the box's font, bold as title bars have it
};
TShownBox ShowBox(const std::string& caption, const std::string& text) {
    TShownBox shown;
    // The zero-delay timer fires inside the modal box's event loop. Clicking the default button
    // ends that loop, so MessageBox returns IDOK.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        shown.width = box->width();
        QFont bold = box->font();
        bold.setBold(true);
        shown.captionTextWidth = QFontMetrics(bold).horizontalAdvance(box->windowTitle());
        box->defaultButton()->click();
    });
    EXPECT_EQ(MessageBox(HWND{}, text, caption, MB_OK | MB_ICONINFORMATION), IDOK);
    return shown;
}

// The box must fit the caption plus 64 pixels for the title bar's icon and three buttons.
TEST(MessageBoxWidth, TheBoxIsWideEnoughForItsCaptionBesideTheTitleBarsButtons) {
    // Its text and button alone make a box of about 175 pixels.
    const TShownBox box =
        ShowBox("A caption far wider than the text of its box", "Password Error!!");
    ASSERT_GT(box.width, 0) << "no box showed";
    // Room for the caption and for the title bar's icon and three buttons, at least 16 pixels
    // each.
    EXPECT_GE(box.width, box.captionTextWidth + 4 * 16);
    // A text wider than its caption decides the width alone.
    const std::string wide(120, 'W');
    // With a 120-character text, a short caption and an empty one give equal widths, so the
    // caption only widens a box whose text is narrower.
    EXPECT_EQ(ShowBox("Error", wide).width, ShowBox("", wide).width);
}

}  // namespace
}  // namespace dsp
