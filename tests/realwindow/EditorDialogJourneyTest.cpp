// The editor's dialogs in a real window belong to the window they are shown over and stay above
// it, whatever the window manager is asked to do with the main window: the preset Name box (shown
// without blocking over the modal Store Preset dialog) when the main window's title bar is
// clicked, when a second start brings the main window to the front and when the main window is
// minimized and restored; the quit question (shown without blocking when the window manager
// closes the main window) when the main window's title bar is clicked. Under openbox and fluxbox,
// which keep a window above the one it belongs to and say how they stack windows. twm tells
// nothing of its stacking, minimizes no dialog along with its owner, and a press on its title bar
// starts a move that holds the display: under it the dialogs still name the window they belong
// to, and take the keys. An ordinary window shown modally, the RS232 code table, goes and comes
// back with the main window under openbox.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/realwindow/EditorJourney.h"

namespace dsp::realwindow {
namespace {

using namespace std::chrono_literals;

// The Store Preset grid's rows: 18 pixels each, the titles' row first.
constexpr int kGridRowHeight = 18;
constexpr int kPickedRow = 5;
// Inside the names' column, right of the codes' (69 pixels wide).
constexpr int kNameColumn = 100;
// The quit question's caption, and the English RS232 code table's.
constexpr char kQuitTitle[] = "Information";
constexpr char kCodeTableTitle[] = "RS232 Protocal Code";

class TEditorDialogTest : public TEditorJourneyTest {
protected:
    // Store Preset, then the row of U05 picked: the Name box comes over the grid, its name
    // selected for typing.
    void OpenTheNameBox() {
        ClickControl("bStore");
        grid_ = X().WaitForWindow("Store Preset");
        ASSERT_NE(grid_, 0u) << "no Store Preset dialog";
        Sync();
        Step(
            "a row picked",
            [&] { ClickControlAt("vledPresetName", kNameColumn, kPickedRow * kGridRowHeight + 9); },
            {"vledPresetName OnSelectCell 1 " + std::to_string(kPickedRow), "fmStoreName OnShow",
             "focus fmStoreName edName"});
        name_ = X().WaitForWindow("Name");
        ASSERT_NE(name_, 0u) << "no Name box";
        Sync();
    }

    // The windows the window manager shows above the main window, in this order from the bottom,
    // once it has restacked them: it maps and raises the windows of a restored or raised group
    // one by one, and a busy machine sees the steps between.
    void ExpectAboveTheMainWindow(const std::vector<TWindowId>& windows) {
        const auto inOrder = [&] {
            TWindowId lower = MainWindow();
            for (TWindowId window : windows) {
                if (!X().IsAbove(window, lower)) return false;
                lower = window;
            }
            return true;
        };
        if (X().WaitUntil(inOrder)) return;
        TWindowId lower = MainWindow();
        for (TWindowId window : windows) {
            EXPECT_TRUE(X().IsAbove(window, lower))
                << "\"" << X().Title(window) << "\" stands under \"" << X().Title(lower) << "\"";
            lower = window;
        }
    }

    // The window manager names the window it gave the focus once that focus has come back to it
    // from the display, which may be after it has answered a sync: a busy machine sees it later.
    void ExpectTheNameBoxActive() {
        EXPECT_TRUE(X().WaitUntil([&] { return X().ActiveWindow() == name_; }))
            << "the active window is \"" << X().Title(X().ActiveWindow()) << "\"";
    }

    // A click on the main window's title bar, then everything handled; the window stays where it
    // was (a click taken for a double click maximizes it).
    void ClickTheMainWindowsTitleBar() {
        int x = 0;
        int y = 0;
        TitleBarPoint(MainWindow(), x, y);
        const TScreenRect before = X().ClientRect(MainWindow());
        X().ClickAlone(x, y);
        Sync();
        ASSERT_TRUE(X().SyncWindowManager());
        EXPECT_EQ(X().ClientRect(MainWindow()), before) << "the click moved or resized the window";
    }

    TWindowId grid_ = 0;
    TWindowId name_ = 0;
};

struct TStackingManager {
    const char* name;
    TWindowManager windowManager;
};
void PrintTo(const TStackingManager& manager, std::ostream* out) { *out << manager.name; }

class TEditorDialogJourney : public TEditorDialogTest,
                             public ::testing::WithParamInterface<TStackingManager> {
protected:
    void StartTheEditor(const std::vector<std::string>& args = {}) {
        UseScreen({.windowManager = GetParam().windowManager});
        ASSERT_FALSE(HasFatalFailure());
        StartConnectedEditor(args);
    }
};

TEST_P(TEditorDialogJourney, TheNameBoxStaysOnTopWhenTheMainWindowsTitleBarIsClicked) {
    StartTheEditor();
    ASSERT_FALSE(HasFatalFailure());
    OpenTheNameBox();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(X().TransientFor(grid_), MainWindow());
    EXPECT_EQ(X().TransientFor(name_), grid_);
    ExpectAboveTheMainWindow({grid_, name_});
    ExpectTheNameBoxActive();

    ClickTheMainWindowsTitleBar();
    ASSERT_FALSE(HasFatalFailure());
    ExpectAboveTheMainWindow({grid_, name_});
    // The keys still go to the Name box: the user sees what is typed.
    Step("a name typed", [&] { X().Type("Bass"); }, {"edName OnChange Bass"});
}

// A second start brings the first editor's main window to the front: its dialogs come with it,
// the Name box on top, and it keeps the keys.
TEST_P(TEditorDialogJourney, ASecondStartBringsTheMainWindowToTheFrontWithTheNameBoxOnTop) {
    StartTheEditor({"single"});
    ASSERT_FALSE(HasFatalFailure());
    OpenTheNameBox();
    ASSERT_FALSE(HasFatalFailure());

    StartTheEditorAgain();
    ASSERT_FALSE(HasFatalFailure());
    // The first editor has handled the hand-over (it answers the sync after it), then the window
    // manager what the editor asked of it.
    Sync();
    ASSERT_TRUE(X().SyncWindowManager());
    ExpectAboveTheMainWindow({grid_, name_});
    ExpectTheNameBoxActive();
    Step("a name typed", [&] { X().Type("Bass"); }, {"edName OnChange Bass"});
}

// Minimized, the main window takes its dialogs along; restored, it brings them back above it.
TEST_P(TEditorDialogJourney, TheNameBoxGoesAndComesBackWithTheMainWindow) {
    StartTheEditor();
    ASSERT_FALSE(HasFatalFailure());
    OpenTheNameBox();
    ASSERT_FALSE(HasFatalFailure());

    X().RequestIconify(MainWindow());
    ASSERT_TRUE(X().WaitUntil([&] { return X().IsIconic(MainWindow()); }));
    Sync();
    EXPECT_TRUE(X().WaitUntil([&] { return X().IsIconic(name_); }))
        << "the Name box stays on the screen";
    EXPECT_TRUE(X().IsIconic(grid_));

    X().RequestActivate(MainWindow());
    ASSERT_TRUE(X().WaitUntil([&] { return !X().IsIconic(MainWindow()); }));
    Sync();
    EXPECT_TRUE(X().WaitUntil([&] { return !X().IsIconic(name_); }));
    ExpectAboveTheMainWindow({grid_, name_});
}

// The window manager's close asks whether to quit; a click on the main window's title bar then
// brings the main window to the front with the question still above it.
TEST_P(TEditorDialogJourney, TheQuitQuestionStaysAboveTheMainWindowWhenItsTitleBarIsClicked) {
    StartTheEditor();
    ASSERT_FALSE(HasFatalFailure());
    X().RequestClose(MainWindow());
    const TWindowId quit = X().WaitForWindow(kQuitTitle);
    ASSERT_NE(quit, 0u) << "no quit question";
    Sync();
    EXPECT_EQ(X().TransientFor(quit), MainWindow());
    ExpectAboveTheMainWindow({quit});

    ClickTheMainWindowsTitleBar();
    ASSERT_FALSE(HasFatalFailure());
    ExpectAboveTheMainWindow({quit});
}

// One display per window manager: each suite starts its own.
INSTANTIATE_TEST_SUITE_P(Openbox, TEditorDialogJourney,
                         ::testing::Values(TStackingManager{"Openbox", TWindowManager::Openbox}),
                         [](const auto& row) { return std::string(row.param.name); });
INSTANTIATE_TEST_SUITE_P(Fluxbox, TEditorDialogJourney,
                         ::testing::Values(TStackingManager{"Fluxbox", TWindowManager::Fluxbox}),
                         [](const auto& row) { return std::string(row.param.name); });

// An ordinary window shown modally, the RS232 code table (Help > RS232 Code Table, from the
// keyboard), belongs to the main window too: minimized, the main window takes it along. Under
// openbox: fluxbox keeps such a window on the screen though it names the main window as its
// owner.
class TEditorModalTableJourney : public TEditorDialogTest {};

TEST_F(TEditorModalTableJourney, TheCodeTableGoesAndComesBackWithTheMainWindow) {
    StartConnectedEditor();
    ASSERT_FALSE(HasFatalFailure());
    // Help is the bar's last title, one step left of the first.
    for (const char* key : {"F10", "Left", "Down", "r"}) {
        X().Key(key);
        Sync();
    }
    const TWindowId table = X().WaitForWindow(kCodeTableTitle);
    ASSERT_NE(table, 0u) << "no code table";
    Sync();
    EXPECT_EQ(X().TransientFor(table), MainWindow());

    X().RequestIconify(MainWindow());
    ASSERT_TRUE(X().WaitUntil([&] { return X().IsIconic(MainWindow()); }));
    Sync();
    EXPECT_TRUE(X().WaitUntil([&] { return X().IsIconic(table); }))
        << "the code table stays on the screen";

    X().RequestActivate(MainWindow());
    ASSERT_TRUE(X().WaitUntil([&] { return !X().IsIconic(MainWindow()); }));
    Sync();
    EXPECT_TRUE(X().WaitUntil([&] { return !X().IsIconic(table); }));
    ExpectAboveTheMainWindow({table});
}

class TEditorDialogUnderTwmJourney : public TEditorDialogTest {};

// The quit question, left open (it does not block), then the Name box.
TEST_F(TEditorDialogUnderTwmJourney, TheQuitQuestionAndTheNameBoxNameTheWindowsTheyBelongTo) {
    UseScreen({.windowManager = TWindowManager::Twm});
    ASSERT_FALSE(HasFatalFailure());
    StartConnectedEditor();
    ASSERT_FALSE(HasFatalFailure());
    X().RequestClose(MainWindow());
    const TWindowId quit = X().WaitForWindow(kQuitTitle);
    ASSERT_NE(quit, 0u) << "no quit question";
    EXPECT_EQ(X().TransientFor(quit), MainWindow());

    OpenTheNameBox();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(X().TransientFor(grid_), MainWindow());
    EXPECT_EQ(X().TransientFor(name_), grid_);
    Step("a name typed", [&] { X().Type("Bass"); }, {"edName OnChange Bass"});
}

}  // namespace
}  // namespace dsp::realwindow
