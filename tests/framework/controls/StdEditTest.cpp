// The edit box's own rules, through the messages and the host toolkit's input as a user gives it.

#include <gtest/gtest.h>

#include <QEvent>

#include <vector>

#include "framework/controls/Edit.h"
#include "framework/controls/KeyMap.h"
#include "framework/controls/MessageParams.h"
#include "framework/controls/StdControlSupport.h"
#include "framework/core/FrameworkAccess.h"
#include "framework/desktop/Clipboard.h"
#include "tests/framework/controls/ControlTestSupport.h"

namespace dsp {
namespace {

using test::MakeForm;
using test::Place;
using test::TEventLog;

class StdEdit : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test starts from a reset keyboard state, so the Shift that Key presses and releases
        // around a message does not carry into the next test.
        ResetKeyboardState();
        // Beeps are counted rather than sounded. TearDown clears the handler because the lambda
        // captures this, which ends with the fixture.
        SetBeepHandler([this] { ++beeps_; });
        edit_ = Make("edit", 10, 10);
        other_ = Make("other", 10, 40);
    }
    void TearDown() override { SetBeepHandler(nullptr); }

    // Make places a 120x21 box at the given point and names it. Its change, enter and exit
    // handlers push "name:event" into log_, so a test can compare the exact order of events across
    // both boxes.
    TEdit* Make(const std::string& name, int left, int top) {
        auto* e = Place(new TEdit(form_.get()), form_.get(), left, top, 120, 21);
        e->SetName(name);
        e->OnChange = [this, name](TObject*) { log_.push_back(name + ":change"); };
        e->OnEnter = [this, name](TObject*) { log_.push_back(name + ":enter"); };
        e->OnExit = [this, name](TObject*) { log_.push_back(name + ":exit"); };
        return e;
    }

    // Shift is set in the framework's key state only for the duration of the key-down, so the box
    // sees it held while handling the key and released afterwards; no key-up message is sent.
    void Key(int vk, TShiftState shift = {}) {
        // As the platform sends it: the key-down message to the focused box.
        const bool shiftDown = shift.Contains(ssShift);
        if (shiftDown) SetKeyState(kFrameworkKey, VK_SHIFT, true);
        edit_->Perform(MakeKeyMessage(WM_KEYDOWN, static_cast<unsigned>(vk),
                                      MakeKeyData(false, false, false)));
        if (shiftDown) SetKeyState(kFrameworkKey, VK_SHIFT, false);
    }

    // form_ is built before SetUp runs, so Make can parent the boxes to it; the form owns them,
    // which is why edit_ and other_ are raw pointers.
    std::unique_ptr<TForm> form_ = MakeForm(200, 100);
    TEdit* edit_ = nullptr;
    TEdit* other_ = nullptr;
    TEventLog log_;
    // beeps_ counts refused input: typing past MaxLength, keys on a read-only box, and non-digits
    // in a numbers-only box.
    int beeps_ = 0;
};

TEST_F(StdEdit, MaxLengthLimitsTypingButNeverTextSetByTheProgram) {
    edit_->SetMaxLength(4);
    edit_->SetText("123456789");
    EXPECT_EQ(edit_->Text(), "123456789");
    EXPECT_EQ(edit_->SelStart(), 0) << "setting Text leaves the caret at the start";
    EXPECT_EQ(edit_->SelLength(), 0);
    EXPECT_EQ(log_, TEventLog{"edit:change"});
    edit_->SetText("123456789");  // the same text: no change
    EXPECT_EQ(log_.size(), 1u);

    form_->Show();
    edit_->SetFocus();
    // With the caret at 9, at the end of a text already longer than the limit of 4, the typed "x"
    // is refused with one beep.
    edit_->SetSelStart(9);
    test::Type(*edit_, "x");
    EXPECT_EQ(edit_->Text(), "123456789");
    EXPECT_EQ(beeps_, 1);

    edit_->SetText("ab");
    edit_->SetSelStart(2);
    log_.clear();
    // Under a limit of 4, "ab" takes "c" and "d", each with its own change event, and refuses "e"
    // with the second beep.
    test::Type(*edit_, "cde");
    EXPECT_EQ(edit_->Text(), "abcd");
    EXPECT_EQ(log_, (TEventLog{"edit:change", "edit:change"}));
    EXPECT_EQ(beeps_, 2);
    EXPECT_TRUE(edit_->Modified());
    // A selection makes room.
    edit_->SetSelStart(1);
    edit_->SetSelLength(2);
    test::Type(*edit_, "XY");
    EXPECT_EQ(edit_->Text(), "aXYd");
}

TEST_F(StdEdit, TextComposedByAnInputMethodIsTypedAndKeepsTheTypingRules) {
    form_->Show();
    edit_->SetFocus();
    test::CommitComposedText(*edit_, "\u4E2D\u6587");
    EXPECT_EQ(edit_->Text(), "\u4E2D\u6587");
    // Each committed character counts as one typed character, so two characters give two change
    // events after the enter.
    EXPECT_EQ(log_, (TEventLog{"edit:enter", "edit:change", "edit:change"}));

    edit_->SetMaxLength(3);
    // Two characters are already in the box under a limit of 3, so only the first committed
    // character fits and the second beeps.
    test::CommitComposedText(*edit_, "\u540D\u79F0");
    EXPECT_EQ(edit_->Text(), "\u4E2D\u6587\u540D") << "MaxLength still limits what is typed";
    EXPECT_EQ(beeps_, 1);
}

TEST_F(StdEdit, KeyDownSeesVirtualKeysBeforeTheBoxActs) {
    form_->Show();
    edit_->SetFocus();
    edit_->SetText("1.00KHz");
    std::vector<int> keys;
    bool eatEnd = false;
    edit_->OnKeyDown = [&](TObject*, TKeyCode& key, TShiftState) {
        keys.push_back(key);
        // Setting the key to 0 through the reference marks it as taken.
        if (eatEnd && key == VK_END) key = 0;
    };
    test::SendKey(*edit_, Qt::Key_Return, "\r");
    test::SendKey(*edit_, Qt::Key_Left);
    EXPECT_EQ(keys, (std::vector<int>{VK_RETURN, VK_LEFT}));
    EXPECT_EQ(edit_->Text(), "1.00KHz") << "Enter types nothing in a one-line box";

    // A key message the program performs acts as the key: End puts the caret at the end.
    edit_->Perform(WM_KEYDOWN, VK_END, 0);
    edit_->Perform(WM_KEYUP, VK_END, 0);
    // 7 is the length of "1.00KHz": End moved the caret past the last character.
    EXPECT_EQ(edit_->CaretPos(), 7);
    edit_->SetSelStart(0);
    eatEnd = true;
    edit_->Perform(WM_KEYDOWN, VK_END, 0);
    EXPECT_EQ(edit_->CaretPos(), 0) << "a handler that takes the key keeps the box from acting";
}

TEST_F(StdEdit, KeyPressMayChangeOrDropACharacter) {
    form_->Show();
    edit_->SetFocus();
    edit_->OnKeyPress = [](TObject*, char16_t& key) {
        // The character arrives by reference: "a" becomes "b" and a zeroed "x" is dropped, so
        // typing "axa" leaves "bb".
        if (key == u'a') key = u'b';
        if (key == u'x') key = 0;
    };
    test::Type(*edit_, "axa");
    EXPECT_EQ(edit_->Text(), "bb");
}

TEST_F(StdEdit, EditingKeysAndSelection) {
    form_->Show();
    edit_->SetFocus();
    edit_->SetText("gain 12 dB");
    Key(VK_END);
    // After End, two Shift+Left presses select the last two characters, "dB"; Backspace then
    // deletes only the selection and keeps the space before it.
    Key(VK_LEFT, {ssShift});
    Key(VK_LEFT, {ssShift});
    EXPECT_EQ(edit_->SelText(), "dB");
    test::SendKey(*edit_, Qt::Key_Backspace, "\b");
    EXPECT_EQ(edit_->Text(), "gain 12 ");
    Key(VK_HOME);
    // Home then Delete removes the first character, "g".
    Key(VK_DELETE);
    EXPECT_EQ(edit_->Text(), "ain 12 ");
    test::SendKey(*edit_, Qt::Key_Z, "\x1A", Qt::ControlModifier);  // undo
    EXPECT_EQ(edit_->Text(), "gain 12 ");
    test::SendKey(*edit_, Qt::Key_A, "\x01", Qt::ControlModifier);
    // 8 is the whole length of "gain 12 ", restored by the undo.
    EXPECT_EQ(edit_->SelLength(), 8);
}

TEST_F(StdEdit, CharCasePasswordReadOnlyAndNumbers) {
    form_->Show();
    edit_->SetFocus();
    edit_->SetCharCase(ecUpperCase);
    edit_->SetText("ab");
    // Upper case applies to text set by the program as well as to typed text.
    EXPECT_EQ(edit_->Text(), "AB");
    edit_->SetSelStart(2);
    test::Type(*edit_, "c");
    EXPECT_EQ(edit_->Text(), "ABC");

    Clipboard()->SetAsText("clip");
    edit_->SetPasswordChar(u'*');
    edit_->SelectAll();
    edit_->CopyToClipboard();
    EXPECT_EQ(Clipboard()->AsText(), "clip") << "a password is not copied";
    edit_->SetPasswordChar(0);

    // Read-only refuses typing and Backspace with a beep each, even over a full selection, but
    // copying still works.
    edit_->SetReadOnly(true);
    edit_->SelectAll();
    test::Type(*edit_, "z");
    test::SendKey(*edit_, Qt::Key_Backspace, "\b");
    EXPECT_EQ(edit_->Text(), "ABC");
    edit_->CopyToClipboard();
    EXPECT_EQ(Clipboard()->AsText(), "ABC");
    edit_->SetReadOnly(false);

    edit_->SetCharCase(ecNormal);
    edit_->SetNumbersOnly(true);
    edit_->SetText("");
    // Numbers-only drops the "a" and beeps.
    test::Type(*edit_, "1a2");
    EXPECT_EQ(edit_->Text(), "12");
    EXPECT_EQ(beeps_, 3);  // "z", Backspace on the read-only box, "a"
}

TEST_F(StdEdit, FocusLeavingTheBoxRaisesOnExitOnce) {
    form_->Show();
    edit_->SetFocus();
    log_.clear();
    other_->SetFocus();
    EXPECT_EQ(log_, (TEventLog{"edit:exit", "other:enter"}));
    // Focus going to another form is no exit.
    auto second = MakeForm(100, 50);
    auto* elsewhere = Place(new TEdit(second.get()), second.get(), 5, 5, 80, 21);
    second->Show();
    log_.clear();
    elsewhere->SetFocus();
    // elsewhere was made without Make and has no handlers, so an empty log also shows that edit_
    // raised no exit.
    EXPECT_TRUE(log_.empty());
}

TEST_F(StdEdit, AutoSelectOnKeyboardFocusButNotOnAClick) {
    edit_->SetText("first");
    other_->SetText("second");
    form_->Show();
    edit_->SetFocus();
    test::SendKey(*edit_, Qt::Key_Tab);
    EXPECT_TRUE(other_->Focused());
    // Tab moved the focus by keyboard, so all 6 characters of "second" are selected.
    EXPECT_EQ(other_->SelLength(), 6);
    test::Click(*edit_, 15, 10);
    EXPECT_TRUE(edit_->Focused());
    EXPECT_EQ(edit_->SelLength(), 0);
    // The click lands among the characters, so the caret is strictly inside "first" and not at
    // either end.
    EXPECT_GT(edit_->CaretPos(), 0);
    EXPECT_LT(edit_->CaretPos(), 5);
}

TEST_F(StdEdit, DrawsTextInTheFontColourOnItsColour) {
    edit_->SetText("WWWW");
    edit_->SetColor(clYellow);
    edit_->Font()->SetColor(clBlue);
    form_->Show();
    other_->SetFocus();  // the box shows no selection without the focus
    auto image = form_->RenderToImage();
    const TColorRef yellow = RGB(255, 255, 0);
    // The sunken frame, the field colour and some text.
    EXPECT_EQ(image->PixelAt(10, 10), GetSysColor(COLOR_BTNSHADOW));
    // The point at box offset (116, 17) lies inside the frame near the lower right corner and is
    // expected to show only the field colour.
    EXPECT_EQ(image->PixelAt(10 + 116, 10 + 17), yellow);
    // Text pixels (smoothed at their edges) are blue over yellow: more blue than red.
    int ink = 0;
    // The scan covers x 12..127 and y 12..28, the inside of the box two pixels in from its corner;
    // it counts pixels that are neither yellow nor redder than blue, and at least 21 must be
    // found.
    for (int y = 12; y < 29; ++y)
        for (int x = 12; x < 128; ++x) {
            const TColorRef c = image->PixelAt(x, y);
            ink += c != yellow && GetBValue(c) > GetRValue(c);
        }
    EXPECT_GT(ink, 20);
}

// A text scrolled to keep the caret in view, whose font then shrinks until it fits (the field
// keeping its size): it shows as the same text set afresh shows, in every alignment, and not
// shifted by the scroll the larger font needed.
TEST_F(StdEdit, ATextThatFitsAfterItsFontShrankShowsWholeWhereverTheCaretIs) {
    constexpr TAlignment kAlignments[] = {taLeftJustify, taCenter, taRightJustify};
    constexpr char kText[] = "WWWWWWWW";
    form_->Show();
    // With AutoSize off, shrinking the font keeps the box's size, so both pixel vectors cover the
    // same rectangle.
    edit_->SetAutoSize(false);
    auto editPixels = [&] {
        const auto image = form_->RenderToImage();
        std::vector<TColorRef> pixels;
        for (int y = edit_->Top(); y < edit_->Top() + edit_->Height(); ++y)
            for (int x = edit_->Left(); x < edit_->Left() + edit_->Width(); ++x)
                pixels.push_back(image->PixelAt(x, y));
        return pixels;
    };
    for (const TAlignment alignment : kAlignments) {
        edit_->SetAlignment(alignment);
        edit_->Font()->SetHeight(-24);
        edit_->SetText(kText);
        edit_->SetFocus();
        // End at the large font scrolls the text so the caret stays in view.
        Key(VK_END);
        // Focus moves away so the images show no caret or selection.
        other_->SetFocus();
        edit_->Font()->SetHeight(-11);
        const std::vector<TColorRef> shown = editPixels();
        // Setting the same text again raises no change (the first test shows this), so clearing it
        // first forces the box to take kText afresh.
        edit_->SetText("");
        edit_->SetText(kText);
        EXPECT_EQ(shown, editPixels()) << "alignment " << alignment;
    }
}

}  // namespace
}  // namespace dsp
