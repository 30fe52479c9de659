// Journeys through every standard control in a real window, by keyboard and by mouse, with the
// menus and the modal dialog: what a person does, and what the application logs for it.

#include "tests/realwindow/RealWindowTest.h"

namespace dsp::realwindow {
namespace {

// Each test gets the standard-controls application started afresh, with no arguments, and its main
// form "Journey Main" showing and synced before the test body runs.
class TStdControlsJourney : public TRealWindowTest {
protected:
    void SetUp() override {
        TRealWindowTest::SetUp();
        // On a machine without Xvfb or the window manager, the test is skipped here and no
        // application is started; the bodies' ASSERT_FALSE(HasFatalFailure()) stops a test whose
        // StartApp failed.
        if (IsSkipped() || HasFatalFailure()) return;
        StartApp(StdControlsApp(), {}, "Journey Main");
    }
};

TEST_F(TStdControlsJourney, ByKeyboard) {
    ASSERT_FALSE(HasFatalFailure());
    // Every keystroke logs an OnChange. Step accepts other lines between the expected ones, so
    // only the first and the last change are named.
    Step("typing into the focused edit", [&] { X().Type("Preset 1"); },
         {"edName OnChange P", "edName OnChange Preset 1"});
    Step("Tab to the combo", [&] { X().Key("Tab"); }, {"edName OnExit", "cbChoice OnEnter"});
    // The csDropDownList combo starts at index 0 (Alpha); Down moves it to 1 (Beta) without
    // dropping the list.
    Step("Down on the closed combo chooses the next line", [&] { X().Key("Down"); },
         {"cbChoice OnClick 1 Beta", "cbChoice OnSelect 1 Beta"});
    // Starting from Beta (1), the two Downs in the dropped list reach 1 + 2 = 3 (Delta). The
    // choice is logged only once Return closes the list.
    Step("the dropped list: arrows move the highlight, Enter chooses",
         [&] {
             X().Key("alt+Down");
             X().Key("Down");
             X().Key("Down");
             X().Key("Return");
         },
         {"cbChoice OnDropDown", "cbChoice OnClick 3 Delta", "cbChoice OnSelect 3 Delta",
          "cbChoice OnCloseUp"});
    Step("Tab and Space on the check box",
         [&] {
             X().Key("Tab");
             X().Key("space");
         },
         {"cbChoice OnExit", "chkOption OnEnter", "chkOption OnClick checked"});
    // The group box is entered first, then the radio button checked in the constructor (rbMag),
    // not the first one in tab order.
    Step("Tab into the radio group lands on the checked button", [&] { X().Key("Tab"); },
         {"chkOption OnExit", "gbMode OnEnter", "rbMag OnEnter"});
    Step("arrowing onto the next radio button enters it, then clicks it", [&] { X().Key("Down"); },
         {"rbMag OnExit", "rbPhase OnEnter", "rbPhase OnClick checked"});
    // The up-down is associated with edCount at position 3, with a maximum of 10, so Up in the
    // edit steps it to 4.
    Step("Tab to the associated edit, whose arrows step the up-down",
         [&] {
             X().Key("Tab");
             X().Key("Up");
         },
         {"gbMode OnExit", "edCount OnEnter", "udCount OnClick next 4"});
    // "&Name:" makes alt+n the label's accelerator. Its FocusControl is edName, so focus jumps
    // there from edCount.
    Step("the label's accelerator focuses its edit", [&] { X().Key("alt+n"); },
         {"edCount OnExit", "edName OnEnter"});
}

TEST_F(TStdControlsJourney, ByMouse) {
    ASSERT_FALSE(HasFatalFailure());
    // The up-down is 17 by 21 pixels, so (8, 4) lies in its upper half, the up arrow. This steps 3
    // to 4 and writes "4" into the associated edit.
    Step("a click on an up-down button focuses its edit, then steps",
         [&] { ClickControlAt("udCount", 8, 4); },
         {"edName OnExit", "edCount OnEnter", "edCount OnChange 4", "udCount OnClick next 4"});
    // y = 8 falls within the first line of the list, so index 0 is chosen.
    Step("a click on the list box chooses the line", [&] { ClickControlAt("lbItems", 20, 8); },
         {"edCount OnExit", "lbItems OnEnter", "lbItems OnClick 0"});
    Step("the arrows move in the list", [&] { X().Key("Down"); }, {"lbItems OnClick 1"});
    Step("a click on the check box", [&] { ClickControl("chkOption"); },
         {"lbItems OnExit", "chkOption OnEnter", "chkOption OnClick checked"});
    Step("a click on a radio button", [&] { ClickControl("rbPhase"); },
         {"chkOption OnExit", "rbPhase OnEnter", "rbPhase OnClick checked"});
    Step("a click on a speed button", [&] { ClickControl("sbTwo"); }, {"sbTwo OnClick down"});
    Step("a click on the bitmap button", [&] { ClickControl("bbApply"); }, {"bbApply OnClick"});
    // (30, 8) lies on the text of the root node "Plot", which sits in the first row.
    Step("a click on the tree's first node", [&] { ClickControlAt("tvTree", 30, 8); },
         {"tvTree OnEnter", "tvTree OnChange Plot"});
    Step("the tree's arrows", [&] { X().Key("Down"); }, {"tvTree OnChange Axes"});
    Step("typing two lines into the memo",
         [&] {
             ClickControl("mmNotes");
             X().Type("x\ny");
         },
         {"mmNotes OnEnter", "mmNotes OnChange x\\r\\ny"});
    // The right click (button 3) opens the popup menu. Sync makes sure the menu shows before "c",
    // the accelerator of "&Clear", is pressed. Clearing logs an OnChange with empty text.
    Step("the memo's context menu",
         [&] {
             ClickControl("mmNotes");
             const TScreenRect memo = PlaceOf("mmNotes");
             X().Click(memo.x + 20, memo.y + 20, 3);
             Sync();
             X().Key("c");
         },
         {"miClear OnClick", "mmNotes OnChange "});
    // chkOption was checked earlier in this test, so this click unchecks it.
    Step("after the menu the mouse reaches what it clicks", [&] { ClickControl("chkOption"); },
         {"chkOption OnClick unchecked"});
    // The click lands halfway between the page control's top and the first sheet's top, which is
    // the tab row, 10 pixels in, on the "First" tab. Ctrl+Tab then selects page 1.
    Step("a click on the first tab, then Ctrl+Tab to the second page",
         [&] {
             const TScreenRect pages = PlaceOf("pcPages");
             const TScreenRect first = PlaceOf("tsFirst");
             X().Click(pages.x + 10, pages.y + (first.y - pages.y) / 2);
             X().Key("ctrl+Tab");
         },
         {"pcPages OnEnter", "pcPages OnChange 1"});
    // The click at (150, 28) is logged as column 1, row 1 of the grid.
    Step("a click on a cell of the grid", [&] { ClickControlAt("vlGrid", 150, 28); },
         {"vlGrid OnSelectCell 1 1"});
    Step("clicks on the panel and the painted controls",
         [&] {
             for (const char* name : {"pnlBox", "shpDot", "pbPaint", "imgPicture"}) {
                 ClickControl(name);
             }
         },
         {"pnlBox OnClick", "shpDot OnClick", "pbPaint OnClick", "imgPicture OnClick"});
    {
        // The click, 10 pixels in from the box's lower right corner, hits the lower arrow of the
        // vertical scroll bar. edFar sits at top 200 in a box 120 high, so scrolling moves it up.
        SCOPED_TRACE("the scroll box's lower arrow scrolls its content");
        const TScreenRect box = PlaceOf("sbxBox");
        const TScreenRect far = PlaceOf("edFar");
        ClickControlAt("sbxBox", box.width - 10, box.height - 10);
        Sync();
        EXPECT_LT(PlaceOf("edFar").y, far.y);
    }
}

TEST_F(TStdControlsJourney, MenusAndTheModalDialog) {
    ASSERT_FALSE(HasFatalFailure());
    Step("the menu's shortcut opens the modal dialog", [&] { X().Key("ctrl+d"); },
         {"miDialog OnClick", "fmDialog OnShow", "fmDialog OnActivate", "edDialog OnEnter"});
    // Timers keep running in the modal loop.
    const std::size_t mark = Mark();
    // The predicate counts only timer lines and succeeds on the third. This shows the 100 ms timer
    // ticks repeatedly while ShowModal runs.
    int ticks = 0;
    ASSERT_TRUE(App().WaitFor(
        [&](const std::string& line) { return line == "tmDialog OnTimer" && ++ticks == 3; }, mark));
    Step("typing goes to the dialog", [&] { X().Type("abc"); }, {"edDialog OnChange abc"});
    // Escape presses btnCancel, which is set as the Cancel button. Its mrCancel is logged as
    // result 2; OK's mrOk is logged as 1.
    Step("Escape cancels it", [&] { X().Key("Escape"); },
         {"btnCancel OnClick", "fmMain OnActivate", "fmDialog OnHide", "fmDialog result 2"});
    Step("the dialog's button, then OK",
         [&] {
             ClickControl("btnDialog");
             // Waiting for the dialog window and syncing keeps the OK click from landing before
             // the dialog is placed.
             ASSERT_NE(X().WaitForWindow("Journey Dialog"), 0u);
             Sync();
             ClickControl("btnOk");
         },
         {"btnDialog OnClick", "fmDialog OnShow", "btnOk OnClick", "fmDialog result 1"});
    // The window manager hands the keys back to the main window once it has handled what the
    // program asked as the dialog went, which may come after the program answered the sync: keys
    // typed before then go to no window of the program.
    EXPECT_TRUE(X().WaitUntil([&] { return X().ActiveWindow() == MainWindow(); }))
        << "the active window is \"" << X().Title(X().ActiveWindow()) << "\"";
    // The File menu from the keyboard, then Exit: the application ends.
    const std::size_t exitMark = Mark();
    // alt+f opens the File menu, and Sync lets it show before "x", the accelerator of "E&xit",
    // which closes the main form and ends the program with code 0.
    X().Key("alt+f");
    Sync();
    X().Key("x");
    EXPECT_EQ(App().WaitForExit(), 0);
    EXPECT_TRUE(LoggedInOrder(exitMark,
                              {"miExit OnClick", "fmMain OnCloseQuery", "fmMain OnClose", "exit"}));
}

}  // namespace
}  // namespace dsp::realwindow
