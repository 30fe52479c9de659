// The channel dialogs' rules against a recording main window: the test-signal dialog's sends, the
// about dialog's fixed English lines, the link grid's row logic with the order Set writes in and
// Exit's restoring, the copy rows and their pick-only boxes, and the channel names' eight-byte
// form with its cuts.

#include <gtest/gtest.h>

#include <QtCore/qnamespace.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/ChannelNames.h"
#include "dialogs/FAbout.h"
#include "dialogs/FChNameList.h"
#include "dialogs/FChannelName.h"
#include "dialogs/FCopy.h"
#include "dialogs/FLinkSel.h"
#include "dialogs/FTest.h"
#include "framework/controls/Button.h"
#include "framework/controls/ComboBox.h"
#include "framework/controls/Edit.h"
#include "framework/controls/EditBuffer.h"
#include "framework/controls/KeyMap.h"
#include "framework/controls/Label.h"
#include "framework/desktop/Clipboard.h"
#include "framework/text/Gbk.h"
#include "mainwindow/LanguageTexts.h"
#include "model/NameText.h"
#include "tests/dialogs/FakeChannelWindow.h"
#include "tests/framework/controls/ControlTestSupport.h"
#include "widgets/panels/RzBmpBtn.h"

namespace dsp::test {
namespace {

using Calls = std::vector<std::string>;

// Each dialog is built with no owner and then gets AfterConstruction called on it before the test
// touches any of its controls.
template <typename T>
std::unique_ptr<T> Make() {
    auto form = std::make_unique<T>(nullptr);
    form->AfterConstruction();
    return form;
}

// --- Test signal -------------------------------------------------------------------------------

TEST(TestSignalDialog, ModesAndSineFrequenciesGoOutAtOnce) {
    // The fake window records every call that a dialog makes on the main window as one string,
    // such as "send 57 2 0", so each test can compare the whole sequence.
    TFakeChannelWindow main;
    auto dialog = Make<TfmTest>();
    dialog->Show();
    // Sets the combo's index and then runs its select handler by hand, because setting the index
    // alone is not treated as a user's pick.
    auto choose = [&](int index) {
        dialog->cbSineFreq->SetItemIndex(index);
        dialog->cbSineFreqSelect(dialog->cbSineFreq);
    };
    dialog->rbWhiteNoise->SetChecked(true);
    // White noise goes out as mode 2, carrying the combo's index, which is still 0 at this point.
    EXPECT_EQ(main.calls, (Calls{"send 57 2 0"}));
    // Picking a frequency outside the sine mode checks the sine button, whose click sends the
    // mode first: the processor gets it twice.
    main.calls.clear();
    choose(17);
    EXPECT_TRUE(dialog->rbSineWave->Checked());
    // Both sends carry sine mode 3 and index 17: the first comes from the sine button's click and
    // the second from the frequency handler.
    EXPECT_EQ(main.calls, (Calls{"send 57 3 17", "send 57 3 17"}));
    main.calls.clear();
    choose(20);
    // Sine is already checked here, so the new index goes out once.
    EXPECT_EQ(main.calls, (Calls{"send 57 3 20"}));
    // Every mode carries the chosen index.
    main.calls.clear();
    dialog->rbPinkNoise->SetChecked(true);
    // Pink noise is mode 1, and it still carries the sine index 20 picked above.
    EXPECT_EQ(main.calls, (Calls{"send 57 1 20"}));
    dialog->Close();
}

TEST(TestSignalDialog, AnImageSetsTheControlsAndSendsNothing) {
    TFakeChannelWindow main;
    auto dialog = Make<TfmTest>();
    // While main.applying is set, the dialog only shows values and sends nothing, even when the
    // select handler runs.
    main.applying = true;
    dialog->ShowMode(3, 30);
    EXPECT_TRUE(dialog->rbSineWave->Checked());
    EXPECT_EQ(dialog->cbSineFreq->ItemIndex(), 30);
    dialog->cbSineFreqSelect(dialog->cbSineFreq);
    EXPECT_TRUE(main.calls.empty()) << ::testing::PrintToString(main.calls);
    // A mode the image cannot hold changes nothing.
    dialog->ShowMode(7, 0);
    EXPECT_TRUE(dialog->rbSineWave->Checked());
}

// --- About -------------------------------------------------------------------------------------

TEST(AboutDialog, OnlyTheCaptionFollowsTheLanguage) {
    TFakeChannelWindow main;
    main.language = kLanguageChineseGB;
    auto dialog = Make<TfmAbout>();
    dialog->Show();
    // The caption is looked up in the window's language when the dialog shows, while the labels
    // below stay in fixed English.
    EXPECT_EQ(dialog->Caption(), LookUpText(kLanguageChineseGB, "SID_ABOUT"));
    EXPECT_NE(dialog->Caption(), "About");
    EXPECT_EQ(dialog->ProductName->Caption(), "Product Name : WQJ DSP Processor Editor");
    EXPECT_EQ(dialog->Version->Caption(), "Version : V1.0");
    EXPECT_EQ(dialog->btnOK->Caption(), "OK");
    dialog->btnOK->Click();
    EXPECT_FALSE(dialog->Visible());
}

// --- Link selection ----------------------------------------------------------------------------

class LinkSelection : public ::testing::Test {
protected:
    // main is declared after this constructor but before dialog, so it is built first and
    // destroyed last, and it outlives the dialog.
    LinkSelection() : dialog(Make<TfmLinkSel>()) {}

    // The user's click on a grid button: it goes down (one per row), then its row handler runs.
    void Pick(int row, int column) {
        // GridButton gives nullptr for a cell that is not in the grid, so the ASSERT stops here
        // instead of dereferencing nullptr.
        TRzBmpButton* button = dialog->GridButton(row, column);
        ASSERT_NE(button, nullptr) << row << " " << column;
        // The button is put down before the click so that the row handler sees it as the row's
        // chosen column, just as a real click would leave it.
        button->SetDown(true);
        button->Click();
    }
    // The column whose button is down in a row.
    int Followed(int row) const {
        // Inputs are rows and columns 0–2, and outputs are 3–8. A row can only follow its own
        // side's channels up to itself; for example, row 5 checks columns 3, 4 and 5. A return of
        // the row itself means the channel stands alone, and -1 means no button is down.
        for (int column = row < 3 ? 0 : 3; column <= row; ++column) {
            if (dialog->GridButton(row, column)->Down()) return column;
        }
        return -1;
    }
    // Links as the processor holds them, shown in the grid as an image would show them.
    void Store(std::array<std::uint16_t, ChannelCount> masks) {
        // Each mask holds one bit per channel, counted from the start of its side. Output 3 is bit
        // 0 and output 8 is bit 5, so a channel standing alone holds 1, 2, 4, 8, 16 or 32.
        main.masks = masks;
        for (int ch = 0; ch < ChannelCount; ++ch) dialog->ShowLinkMask(ch, masks[ch]);
        // The calls made while showing the stored image are cleared, so a test sees only what its
        // own picks and buttons send.
        main.calls.clear();
    }
    // Returns the calls recorded before the first matching call. It returns an empty list if that
    // call never came, so an expectation of a non-empty prefix fails in that case.
    Calls CallsBefore(const std::string& call) const {
        Calls before;
        for (const std::string& c : main.calls) {
            if (c == call) return before;
            before.push_back(c);
        }
        return {};
    }

    TFakeChannelWindow main;
    std::unique_ptr<TfmLinkSel> dialog;
};

TEST_F(LinkSelection, SetWithTheStoredGridChangesNothing) {
    dialog->Show();
    // Row 4 is put back on its own diagonal, which is already the stored state, so Set has nothing
    // to send and only closes the dialog.
    Pick(4, 4);
    dialog->bnSetClick(dialog->bnSet);
    EXPECT_TRUE(main.calls.empty()) << ::testing::PrintToString(main.calls);
    EXPECT_FALSE(dialog->Visible());
}

TEST_F(LinkSelection, ANewFollowerTakesItsLeadersSettingsBeforeTheMasksAreStored) {
    dialog->Show();
    Pick(5, 4);  // Out3 follows Out2
    dialog->bnSetClick(dialog->bnSet);
    // The follower first shows the leader's caption and receives the leader's settings with
    // CopyChannel. Only then are the masks written: the leader gets 2 | 4 = 6, and the follower
    // gets 0. CommitLinks comes after all of this.
    EXPECT_EQ(CallsBefore("CommitLinks"), (Calls{"ShowLinkCaption 4 5", "CopyChannel 4 5 0",
                                                 "SetLinkMask 4 6", "SetLinkMask 5 0"}));
    ASSERT_FALSE(main.CallsOf("ShowGainPage").empty());
    EXPECT_EQ(main.calls.back(), "ShowGainPage");
    const Calls overlays = main.CallsOf("ShowOverlayButtons");
    // There is one overlay call per channel (nine in all). The follower is shown with 0 and the
    // leader with 1.
    EXPECT_EQ(overlays.size(), 9u);
    EXPECT_EQ(overlays[5], "ShowOverlayButtons 5 0");
    EXPECT_EQ(overlays[4], "ShowOverlayButtons 4 1");
    EXPECT_EQ(main.masks, (std::array<std::uint16_t, ChannelCount>{1, 2, 4, 1, 6, 0, 8, 16, 32}));
}

TEST_F(LinkSelection, AFollowerCannotBeFollowedAndItsFollowersStandAlone) {
    // Row 5's mask is 0 and row 4's is 6, so Out3 starts out following Out2.
    Store({1, 2, 4, 1, 6, 0, 8, 16, 32});  // Out3 follows Out2
    dialog->Show();
    EXPECT_EQ(Followed(5), 4);
    // Once Out2 follows Out1, it can no longer lead anyone. Its column is disabled in every row
    // below it, and Out3, which followed it, goes back to its own diagonal.
    Pick(4, 3);  // Out2 now follows Out1
    for (int row = 5; row <= 8; ++row) {
        EXPECT_FALSE(dialog->GridButton(row, 4)->Enabled()) << row;
    }
    EXPECT_EQ(Followed(5), 5) << "Out3 leads its own group rather than following Out1";
    dialog->bnSetClick(dialog->bnSet);
    // Out1 takes bits 0 and 1 (mask 3), Out2 drops to 0, and Out3 gets its own bit back (mask 4).
    EXPECT_EQ(main.masks, (std::array<std::uint16_t, ChannelCount>{1, 2, 4, 3, 0, 4, 8, 16, 32}));
    // Only the new follower, Out2, is copied from its leader. Out3, now standing alone, receives
    // no copy.
    EXPECT_EQ(main.CallsOf("CopyChannel"), (Calls{"CopyChannel 3 4 0"}));
    // Back on its diagonal, Out2's column opens again below it.
    Pick(4, 4);
    EXPECT_TRUE(dialog->GridButton(6, 4)->Enabled());
}

TEST_F(LinkSelection, ExitAfterAChangePutsEveryRowBackAsStored) {
    // InA's mask 7 holds bits 0, 1 and 2, so InB and InC both follow InA, and every output stands
    // alone.
    Store({7, 0, 0, 1, 2, 4, 8, 16, 32});  // InB and InC follow InA
    dialog->Show();
    Pick(1, 1);
    Pick(7, 6);
    dialog->bnExitClick(dialog->bnExit);
    EXPECT_FALSE(dialog->Visible());
    // Exit writes no masks and copies no channel, even though two rows were changed.
    EXPECT_TRUE(main.CallsOf("SetLinkMask").empty());
    EXPECT_TRUE(main.CallsOf("CopyChannel").empty());
    // These are the columns implied by the stored masks: InA, InB and InC all sit under column 0,
    // and each output sits on its own diagonal.
    const int followed[ChannelCount] = {0, 0, 0, 3, 4, 5, 6, 7, 8};
    dialog->Show();
    for (int row = 0; row < ChannelCount; ++row) EXPECT_EQ(Followed(row), followed[row]) << row;
}

TEST_F(LinkSelection, TheFirstRowOfEachSideHoldsOnlyItsDiagonal) {
    for (int first : {0, 3}) {
        // A side's first channel has nothing before it to follow, so its row holds only its
        // diagonal button.
        EXPECT_NE(dialog->GridButton(first, first), nullptr);
        for (int column = 0; column < ChannelCount; ++column) {
            if (column == first) continue;
            EXPECT_EQ(dialog->GridButton(first, column), nullptr) << first << " " << column;
        }
    }
    // Neither grid names a channel of the other side.
    EXPECT_EQ(dialog->GridButton(3, 2), nullptr);
    EXPECT_EQ(dialog->GridButton(8, 0), nullptr);
}

// --- Copy --------------------------------------------------------------------------------------

TEST(CopyDialog, EachRowCopiesWithinItsSideAndTheDialogStaysOpen) {
    TFakeChannelWindow main;
    auto dialog = Make<TfmCopy>();
    dialog->Show();
    // The combos count each side from 0, while CopyChannel takes channel numbers. Output combo
    // index 2 is therefore channel 2 + 3 = 5, and index 5 is channel 8.
    struct TCase {
        TComboBox* source;
        TComboBox* target;
        TRzBmpButton* copy;
        int from, to;
        const char* call;
    };
    const TCase cases[] = {
        {dialog->cbOutSource, dialog->cbOutDestination, dialog->bnOutChCopy, 2, 4,
         "CopyChannel 5 7 1"},
        {dialog->cbInSource, dialog->cbInDestination, dialog->bnInChCopy, 0, 2,
         "CopyChannel 0 2 1"},
        {dialog->cbOutSource, dialog->cbOutDestination, dialog->bnOutChCopy, 5, 0,
         "CopyChannel 8 3 1"},
    };
    Calls expected;
    for (const TCase& c : cases) {
        c.source->SetItemIndex(c.from);
        c.target->SetItemIndex(c.to);
        // The final 1 in each expected call is what this dialog passes. The link grid passes 0 in
        // the same position.
        c.copy->Click();
        expected.push_back(c.call);
    }
    EXPECT_EQ(main.calls, expected);
    // Copying leaves the dialog open. Only Exit hides it.
    EXPECT_TRUE(dialog->Visible());
    dialog->bnExit->Click();
    EXPECT_FALSE(dialog->Visible());
}

TEST(CopyDialog, TypedTextNeverLeavesABoxWithoutAChannel) {
    TFakeChannelWindow main;
    auto dialog = Make<TfmCopy>();
    dialog->Show();
    dialog->cbOutSource->SetItemIndex(2);
    dialog->SetActiveControl(dialog->cbOutSource);
    // The source box only accepts picks from its list, so typed text leaves index 2 and its text
    // "Out3" unchanged.
    Type(*dialog->cbOutSource, "x9-");
    EXPECT_EQ(dialog->cbOutSource->ItemIndex(), 2);
    EXPECT_EQ(dialog->cbOutSource->Text(), "Out3");
    dialog->bnOutChCopy->Click();
    // Source index 2 gives channel 5, and the destination's untouched index 1 gives channel 4.
    EXPECT_EQ(main.calls, (Calls{"CopyChannel 5 4 1"}));
}

// --- Channel names -----------------------------------------------------------------------------

ChannelNameBytes Bytes(std::string_view gbk) {
    // Value-initialised, so every byte past the copied text is zero. Input longer than the array
    // is cut at name.size() bytes.
    ChannelNameBytes name{};
    for (std::size_t i = 0; i < gbk.size() && i < name.size(); ++i) {
        name[i] = static_cast<std::uint8_t>(gbk[i]);
    }
    return name;
}

TEST(ChannelNames, EightBytesOfGbkCutAtACharactersBoundary) {
    struct TCase {
        const char* typed;
        std::string stored;
    };
    const TCase cases[] = {
        {"Sub", "Sub"},
        {"", ""},
        {"Subwoofer1", "Subwoofe"},
        {"低音", "\xB5\xCD\xD2\xF4"},
        // Three letters and three two-byte characters: the third would end at the ninth byte.
        {"Sub低音炮", "Sub\xB5\xCD\xD2\xF4"},
        {"低音炮低音", "\xB5\xCD\xD2\xF4\xC5\xDA\xB5\xCD"},
        // Control characters are dropped before the cut, so they take no byte.
        {"Kick\tL", "KickL"},
        {"\tSub\r\nwoofer\x7F", "Subwoofe"},
        {"低\t音", "\xB5\xCD\xD2\xF4"},
        // So are the other controls and the separators, which GBK has no code for.
        {"Kick\u0085L", "KickL"},
        {"\u2028Sub\u0080woofer\u009F\u2029", "Subwoofe"},
    };
    for (const TCase& c : cases) {
        // The typed text is streamed with the failure message, so the failing case is named.
        EXPECT_EQ(ChannelNameFromText(c.typed), Bytes(c.stored)) << c.typed;
    }
    // All eight bytes used: no terminator, and the text reads back whole.
    EXPECT_EQ(NameText(ChannelNameFromText("低音炮低音")), "低音炮低");
}

TEST(ChannelNameDialog, TheShownNameIsCutAfterItsNinthCharacterWithoutTrailingBlanks) {
    TFakeChannelWindow main;
    auto dialog = Make<TfmChannelName>();
    struct TCase {
        const char* shown;
        const char* edited;
    };
    const TCase cases[] = {
        {"Output3", "Output3"},    {"ABCDEFGH ", "ABCDEFGH "},  {"ABCDEFGHIJ", "ABCDEFGHI"},
        {"Output3  X", "Output3"}, {"ABCDE \r \rXYZ", "ABCDE"}, {"ABCD  XYZW", "ABCD  XYZ"},
        {"         X", ""},
    };
    for (const TCase& c : cases) {
        dialog->SetNameText(c.shown);
        EXPECT_EQ(dialog->edName->Text(), c.edited) << ::testing::PrintToString(c.shown);
    }
}

TEST(ChannelNameDialog, EnterStoresTheNameOfTheChannelAndCancelNothing) {
    TFakeChannelWindow main;
    auto dialog = Make<TfmChannelName>();
    dialog->SetChannel(5);
    dialog->SetNameText("Output3");
    dialog->Show();
    // Channel 5 is the third output, so its label is "Out3".
    EXPECT_EQ(dialog->lbChannel->Caption(), "Out3 :");
    EXPECT_EQ(dialog->edName->Text(), "Output3");
    dialog->edName->SetText("Sub");
    // The key handler takes the key code by reference, so it is passed as a variable instead of a
    // literal.
    TKeyCode key = VK_RETURN;
    dialog->edNameKeyDown(dialog->edName, key, {});
    // "Sub" is sent as its three ASCII codes (83, 117, 98), followed by five zero bytes that fill
    // the eight-byte name.
    EXPECT_EQ(main.calls, (Calls{"SetChannelName 5 83 117 98 0 0 0 0 0"}));
    EXPECT_FALSE(dialog->Visible());

    main.calls.clear();
    dialog->SetChannel(1);
    dialog->Show();
    EXPECT_EQ(dialog->lbChannel->Caption(), "InB :");
    dialog->edName->SetText("Kick");
    key = 'A';
    // A key other than Enter neither sends nor closes.
    dialog->edNameKeyDown(dialog->edName, key, {});
    EXPECT_TRUE(dialog->Visible());
    dialog->bnCancel->Click();
    EXPECT_FALSE(dialog->Visible());
    // Cancel hides the dialog without storing the edited "Kick".
    EXPECT_TRUE(main.calls.empty());
}

// Ctrl+V into the focused box, over its selection, with text on the clipboard.
void PasteInto(TEdit& box, const std::string& clip) {
    Clipboard()->SetAsText(clip);
    box.SetFocus();
    // "\x16" is the ASCII character that Ctrl+V produces, and it is sent with the key and its
    // modifier.
    SendKey(box, Qt::Key_V, "\x16", Qt::ControlModifier);
}

TEST(ChannelNameDialog, PastedControlCharactersAreDroppedAndNeverSent) {
    TFakeChannelWindow main;
    auto dialog = Make<TfmChannelName>();
    dialog->SetChannel(5);
    dialog->Show();
    dialog->edName->SelectAll();
    PasteInto(*dialog->edName, "Kick\tL");
    // The tab is dropped and its neighbours close up, so the caret lands at 5, right after
    // "KickL".
    EXPECT_EQ(dialog->edName->Text(), "KickL");
    EXPECT_EQ(dialog->edName->CaretPos(), 5);
    // Pasted in the middle: the caret stays after the last character kept.
    dialog->edName->SetSelStart(4);
    // Of the three pasted characters, only "-" is kept. It is inserted at position 4, and the
    // caret sits after it at 5.
    PasteInto(*dialog->edName, "\t-\x7F");
    EXPECT_EQ(dialog->edName->Text(), "Kick-L");
    EXPECT_EQ(dialog->edName->CaretPos(), 5);
    dialog->btnOK->Click();
    // The sent name is the six kept letters' codes, padded with two zero bytes.
    EXPECT_EQ(main.calls, (Calls{"SetChannelName 5 75 105 99 107 45 76 0 0"}));
}

TEST(ChannelNameDialog, EveryControlCharacterPastedIsDroppedItsNeighboursKept) {
    struct TCase {
        const char* name;
        const char* pasted;
        const char* kept;
    };
    const TCase cases[] = {
        {"next line", "Kick\u0085L", "KickL"},
        {"first and last of U+0080 to U+009F", "\u0080Sub\u009F", "Sub"},
        {"line and paragraph separators", "A\u2028B\u2029C", "ABC"},
        {"the characters around them", "~\u00A0\u00B7\u2027\u2030", "~\u00A0\u00B7\u2027\u2030"},
    };
    TFakeChannelWindow main;
    auto dialog = Make<TfmChannelName>();
    dialog->Show();
    for (const TCase& c : cases) {
        dialog->edName->SelectAll();
        PasteInto(*dialog->edName, c.pasted);
        EXPECT_EQ(dialog->edName->Text(), c.kept) << c.name;
        // The caret counts characters, not UTF-8 bytes. This is why the expected position comes
        // from Utf8ToChars: the last case is five characters but more bytes.
        EXPECT_EQ(dialog->edName->CaretPos(), static_cast<int>(Utf8ToChars(c.kept).size()))
            << c.name;
    }
    // What reaches the processor has no "?" for a dropped character.
    dialog->edName->SelectAll();
    PasteInto(*dialog->edName, "Kick\u0085L");
    dialog->btnOK->Click();
    // Channel 0 is the dialog's channel when SetChannel is never called. The dropped U+0085 leaves
    // no byte behind, so "L" follows "Kick" directly.
    EXPECT_EQ(main.calls, (Calls{"SetChannelName 0 75 105 99 107 76 0 0 0"}));
}

TEST(ChannelNameList, SetSendsOnlyTheNamesThatChanged) {
    TFakeChannelWindow main;
    main.names[4] = Bytes("Bass");
    main.names[8] = Bytes("\xB5\xCD\xD2\xF4");
    auto dialog = Make<TfmChNameList>();
    dialog->Show();
    // The boxes are filled from the window's stored byte names when the dialog shows, and the GBK
    // bytes are shown as their text.
    EXPECT_EQ(dialog->NameBox(4)->Text(), "Bass");
    EXPECT_EQ(dialog->NameBox(8)->Text(), "低音");
    dialog->btnOK->Click();
    // Every box matches its stored name, so OK sends nothing and only closes the dialog.
    EXPECT_TRUE(main.calls.empty()) << ::testing::PrintToString(main.calls);
    EXPECT_FALSE(dialog->Visible());

    dialog->Show();
    dialog->NameBox(1)->SetText("Kick");
    dialog->btnOK->Click();
    // Only box 1 changed, so channel 1's name is the only one sent.
    EXPECT_EQ(main.calls, (Calls{"SetChannelName 1 75 105 99 107 0 0 0 0"}));

    // Cancel stores nothing; the next showing brings the stored names back.
    main.calls.clear();
    dialog->Show();
    dialog->NameBox(4)->SetText("Mid");
    dialog->btnCancel->Click();
    EXPECT_TRUE(main.calls.empty());
    dialog->Show();
    // Showing the dialog again reloads the stored "Bass", discarding the "Mid" that was typed
    // before Cancel.
    EXPECT_EQ(dialog->NameBox(4)->Text(), "Bass");
}

TEST(ChannelNameList, ControlCharactersAreShownAsBlanksDroppedWhenPastedAndNeverSent) {
    TFakeChannelWindow main;
    // Set from the processor's front panel: a TAB, and bytes left after the zero.
    main.names[2] = Bytes("Ki\tck");
    // A string_view with an explicit length of 8 keeps the zero byte and the bytes after it. A
    // plain C string would stop at the zero.
    main.names[5] = Bytes(std::string_view("Out1\0XYZ", 8));
    auto dialog = Make<TfmChNameList>();
    dialog->Show();
    // The stored tab is shown as a blank, and the bytes after the zero in channel 5 are not shown.
    EXPECT_EQ(dialog->NameBox(2)->Text(), "Ki ck");
    EXPECT_EQ(dialog->NameBox(5)->Text(), "Out1");
    // Shown unchanged, they are not changed.
    dialog->btnOK->Click();
    // A name whose shown form differs from its stored bytes still counts as unchanged, because it
    // was not edited.
    EXPECT_TRUE(main.calls.empty()) << ::testing::PrintToString(main.calls);

    dialog->Show();
    dialog->NameBox(1)->SelectAll();
    PasteInto(*dialog->NameBox(1), "Kick\tL");
    EXPECT_EQ(dialog->NameBox(1)->Text(), "KickL");
    dialog->btnOK->Click();
    EXPECT_EQ(main.calls, (Calls{"SetChannelName 1 75 105 99 107 76 0 0 0"}));
}

}  // namespace
}  // namespace dsp::test
