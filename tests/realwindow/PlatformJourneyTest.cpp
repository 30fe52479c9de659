// The platform in a real window: what the offscreen tests cannot see because only a real
// display, a window manager and the toolkit's own grabs show it.

#include <gtest/gtest-spi.h>
#include <signal.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/realwindow/ChildProcess.h"
#include "tests/realwindow/RealWindowTest.h"

namespace dsp::realwindow {
namespace {

constexpr const char* kMain = "Journey Main";

// What a window asks the window manager for in its Motif hints.
constexpr long kMwmFunctionMinimize = 0x08;
constexpr long kMwmFunctionMaximize = 0x10;
constexpr long kMwmDecorationMinimize = 0x20;
constexpr long kMwmDecorationMaximize = 0x40;

class TPlatformJourney : public TRealWindowTest {};

// The combo's list takes the pointer with the press that opens it; the release that would end
// the press lands in the list. Afterwards the mouse must reach whatever it clicks.
TEST_F(TPlatformJourney, AClickAfterPickingAComboItemReachesTheClickedControl) {
    StartApp(StdControlsApp(), {}, kMain);
    std::size_t mark = Mark();
    ClickControl("cbChoice");
    Sync();
    ASSERT_TRUE(Logged(mark, "cbChoice OnDropDown"));
    const TWindowId list = X().TopPopup();
    ASSERT_NE(list, 0u) << "the list did not open";
    const TScreenRect r = X().ClientRect(list);
    // Four lines of one height inside a one-pixel frame: the third.
    const int row = (r.height - 2) / 4;
    mark = Mark();
    X().Click(r.x + r.width / 2, r.y + 1 + 2 * row + row / 2);
    Sync();
    EXPECT_TRUE(Logged(mark, "cbChoice OnSelect 2 Gamma"));
    EXPECT_TRUE(Logged(mark, "cbChoice OnCloseUp"));
    EXPECT_EQ(X().TopPopup(), 0u);

    for (const char* step : {"first click", "second click"}) {
        SCOPED_TRACE(step);
        mark = Mark();
        ClickControl("chkOption");
        Sync();
        EXPECT_TRUE(LoggedStarting(mark, "chkOption OnClick"));
        EXPECT_FALSE(Logged(mark, "cbChoice OnDropDown")) << "the combo still has the mouse";
    }
}

// A drag of the title bar, maximizing, minimizing and restoring: the window stays where the
// window manager put it, the form follows (bounds, WindowState), and nothing pushes it back.
TEST_F(TPlatformJourney, TheFormFollowsWhereTheWindowManagerPutsIt) {
    StartApp(StdControlsApp(), {}, kMain);
    const TWindowId main = MainWindow();
    const TScreenRect start = X().ClientRect(main);
    const std::vector<int> startBounds = LastValues("fmMain bounds");
    ASSERT_EQ(startBounds.size(), 4u);

    int x = 0;
    int y = 0;
    TitleBarPoint(main, x, y);
    X().Drag(x, y, x + 100, y + 50);
    Sync();
    const TScreenRect moved = X().ClientRect(main);
    EXPECT_EQ(moved, (TScreenRect{start.x + 100, start.y + 50, start.width, start.height}));
    const std::vector<int> movedBounds = LastValues("fmMain bounds");
    EXPECT_EQ(movedBounds, (std::vector<int>{startBounds[0] + 100, startBounds[1] + 50,
                                             startBounds[2], startBounds[3]}));
    Sync();
    EXPECT_EQ(X().ClientRect(main), moved) << "the window jumped after the drag";

    // The panel in the lower right corner keeps its distance to the corner.
    const TScreenRect corner = PlaceOf("pnlCorner");
    const int right = moved.x + moved.width - (corner.x + corner.width);
    const int below = moved.y + moved.height - (corner.y + corner.height);

    TitleBarPoint(main, x, y);
    X().DoubleClick(x, y);
    ASSERT_TRUE(X().WaitUntil(
        [&] { return X().HasAtom(main, "_NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_VERT"); }));
    Sync();
    const TScreenRect maximized = X().ClientRect(main);
    const TScreenRect frame = X().FrameRect(main);
    const TScreenRect screen = X().Screen();
    EXPECT_GE(frame.y, 0) << "the title bar is off the screen";
    EXPECT_EQ(frame.width, screen.width);
    EXPECT_GT(maximized.height, moved.height);
    EXPECT_EQ(LastValues("fmMain OnResize").at(0), maximized.width);
    const TScreenRect maximizedCorner = PlaceOf("pnlCorner");
    EXPECT_EQ(maximized.x + maximized.width - (maximizedCorner.x + maximizedCorner.width), right);
    EXPECT_EQ(maximized.y + maximized.height - (maximizedCorner.y + maximizedCorner.height), below);
    Sync();
    EXPECT_TRUE(X().HasAtom(main, "_NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_VERT"));
    EXPECT_EQ(X().ClientRect(main), maximized) << "the window did not stay maximized";

    TitleBarPoint(main, x, y);
    X().DoubleClick(x, y);
    ASSERT_TRUE(X().WaitUntil(
        [&] { return !X().HasAtom(main, "_NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_VERT"); }));
    Sync();
    EXPECT_EQ(X().ClientRect(main), moved) << "restoring did not bring back the old place";
    EXPECT_EQ(LastValues("fmMain bounds"), movedBounds);
    EXPECT_EQ(LastLine("fmMain state"), "fmMain state normal");

    X().RequestIconify(main);
    ASSERT_TRUE(X().WaitUntil([&] { return X().IsIconic(main); }));
    Sync();
    EXPECT_EQ(LastLine("fmMain state"), "fmMain state minimized");
    X().RequestActivate(main);
    ASSERT_TRUE(X().WaitUntil([&] { return !X().IsIconic(main); }));
    Sync();
    EXPECT_EQ(LastLine("fmMain state"), "fmMain state normal");
    EXPECT_EQ(X().ClientRect(main), moved);
    EXPECT_EQ(LastValues("fmMain bounds"), movedBounds);
}

// While a modal form shows, its window is the owner's transient with the modal state, so the
// window manager keeps it above the owner; a dialog asks for neither minimize nor maximize.
TEST_F(TPlatformJourney, AModalFormStaysAboveItsOwner) {
    StartApp(StdControlsApp(), {}, kMain);
    ClickControl("btnDialog");
    const TWindowId dialog = X().WaitForWindow("Journey Dialog");
    ASSERT_NE(dialog, 0u);
    Sync();
    EXPECT_EQ(X().TransientFor(dialog), MainWindow());
    EXPECT_TRUE(X().HasAtom(dialog, "_NET_WM_STATE", "_NET_WM_STATE_MODAL"));
    // The window asks for neither the functions nor the buttons (flags, functions, decorations).
    const std::vector<long> hints = X().Numbers(dialog, "_MOTIF_WM_HINTS");
    ASSERT_GE(hints.size(), 3u);
    EXPECT_EQ(hints[1] & (kMwmFunctionMinimize | kMwmFunctionMaximize), 0);
    EXPECT_EQ(hints[2] & (kMwmDecorationMinimize | kMwmDecorationMaximize), 0);

    int x = 0;
    int y = 0;
    TitleBarPoint(MainWindow(), x, y);
    X().ClickAlone(x, y);
    Sync();
    EXPECT_TRUE(X().IsAbove(dialog, MainWindow())) << "the owner came over its modal form";
    std::size_t mark = Mark();
    X().Type("ok");
    Sync();
    EXPECT_TRUE(Logged(mark, "edDialog OnChange ok"));
    mark = Mark();
    X().Key("Return");
    Sync();
    EXPECT_TRUE(Logged(mark, "fmDialog result 1"));
}

// Under each window manager that tells which window is active (openbox, fluxbox and metacity
// hand the activation on in ways of their own).
class TModalActivationJourney : public TRealWindowTest,
                                public ::testing::WithParamInterface<TWindowManager> {
protected:
    void SetUp() override {
        TRealWindowTest::SetUp();
        if (IsSkipped() || HasFailure()) return;
        UseScreen({.windowManager = GetParam()});
    }

    // Opens the modal dialog, which runs its progress window ("nested"); returns the progress
    // window once it is the active one.
    TWindowId OpenTheDialogWithItsProgress() {
        StartApp(StdControlsApp(), {"nested"}, kMain);
        if (HasFatalFailure()) return 0;
        ClickControl("btnDialog");
        const TWindowId progress = X().WaitForWindow("Journey Progress");
        EXPECT_NE(progress, 0u);
        EXPECT_TRUE(X().WaitUntil([&] { return X().ActiveWindow() == progress; }));
        // Watched, so that its unmapping is seen.
        EXPECT_NE(X().FindWindow("Journey Dialog"), 0u);
        Sync();
        return progress;
    }

    // What the program asked of the display since the mark about the owner, the dialog and its
    // progress window.
    std::vector<std::string> RequestsAboutTheForms(std::size_t mark) {
        std::vector<std::string> out;
        for (const std::string& request : X().RequestsSince(mark)) {
            for (const char* title : {kMain, "Journey Dialog", "Journey Progress"}) {
                if (request.ends_with(std::string(" ") + title)) out.push_back(request);
            }
        }
        return out;
    }
};

// Whatever makes the window manager activate a form that a modal form bars (a click in the owner,
// a click on its title bar, a task bar's request, a click in another form shown at the time) gives
// the activation back to the modal form at once: it is the active window again, and the next key
// reaches it. The barred forms take no click meanwhile.

TEST_P(TModalActivationJourney, ActivatingAFormAModalFormBarsGivesTheActivationBackToIt) {
    StartApp(StdControlsApp(), {"tools"}, kMain);
    const TWindowId tools = X().WaitForWindow("Journey Tools");
    ASSERT_NE(tools, 0u);
    const TScreenRect owner = X().ClientRect(MainWindow());
    struct TWay {
        const char* name;
        std::function<void()> activate;
    };
    const TWay ways[] = {
        {"a click in the owner", [&] { ClickControl("pnlBox"); }},
        {"a click on the owner's title bar",
         [&] {
             int x = 0;
             int y = 0;
             TitleBarPoint(MainWindow(), x, y);
             X().ClickAlone(x, y);
         }},
        {"a task bar's request", [&] { X().RequestActivate(MainWindow()); }},
        {"a click in another form", [&] { ClickControl("chkTool"); }},
    };
    for (const TWay& way : ways) {
        SCOPED_TRACE(way.name);
        ClickControl("btnDialog");
        const TWindowId dialog = X().WaitForWindow("Journey Dialog");
        ASSERT_NE(dialog, 0u);
        ASSERT_TRUE(X().WaitUntil([&] { return X().ActiveWindow() == dialog; }));
        Sync();
        const std::size_t mark = Mark();
        const std::size_t requests = X().MarkRequests();
        way.activate();
        Sync();
        ASSERT_TRUE(X().WaitUntil([&] { return X().ActiveWindow() == dialog; }))
            << "the barred form keeps the activation; the active window is \""
            << X().Title(X().ActiveWindow()) << "\", the keys go to " << X().KeyboardFocusText()
            << "; the program asked " << ::testing::PrintToString(X().RequestsSince(requests));
        Sync();
        EXPECT_TRUE(X().IsAbove(dialog, MainWindow()));
        EXPECT_EQ(X().ClientRect(MainWindow()), owner) << "the owner moved or changed its size";
        EXPECT_FALSE(LoggedStarting(mark, "pnlBox OnClick"));
        EXPECT_FALSE(LoggedStarting(mark, "chkTool OnClick"));
        Step("Enter reaches the modal form", [&] { X().Key("Return"); },
             {"btnOk OnClick", "fmDialog OnHide", "fmDialog result 1"});
    }
}

// A modal dialog and the modal progress window it runs close at once, on word that is no input
// (here the progress window's close request), while the window manager is held as a busy machine
// holds it, having moved the focus later than the last event the program took. The program asks
// the window manager for the owner once both windows have gone (asked before, the window manager
// hands the focus to the dialog of the window asked for, and may find none when it goes), as of
// the program's last input in whichever window. Once it goes on, the dialog's owner is the active
// window and takes the keys.
TEST_P(TModalActivationJourney, AModalFormClosingWithTheOneItRunsGivesTheActivationBackToTheOwner) {
    const TWindowId progress = OpenTheDialogWithItsProgress();
    ASSERT_FALSE(HasFailure());
    const std::size_t mark = Mark();
    const std::size_t requests = X().MarkRequests();
    {
        const TWindowManagerHold held(X());
        X().RefocusNow(progress);
        X().DeleteWindow(progress);
        ASSERT_TRUE(App().WaitForLine("fmDialog result 1", mark).has_value());
    }
    EXPECT_TRUE(X().WaitUntil([&] { return X().ActiveWindow() == MainWindow(); }))
        << "the active window is \"" << X().Title(X().ActiveWindow()) << "\", the keys go to "
        << X().KeyboardFocusText();
    Step("an accelerator reaches the owner", [&] { X().Key("alt+n"); }, {"edName OnEnter"});
    EXPECT_EQ(RequestsAboutTheForms(requests),
              (std::vector<std::string>{"unmap Journey Progress", "unmap Journey Dialog",
                                        std::string("activate ") + kMain}));
}

// The same while the user works in another application, having clicked into it while the progress
// window showed: the program does not take the keys from it. The owner's window stays under the
// other application's and asks for the user's attention; the keys typed go on reaching the other
// application. A click on the owner then makes it active with the keys.
TEST_P(TModalActivationJourney, AModalFormClosingWhileTheUserWorksElsewhereLeavesThatTheKeys) {
    const TWindowId progress = OpenTheDialogWithItsProgress();
    ASSERT_FALSE(HasFailure());
    const TWindowId other = GoToAnotherApplication({650, 150, 300, 300});
    ASSERT_FALSE(HasFailure());
    const std::size_t mark = Mark();
    const std::size_t requests = X().MarkRequests();
    X().DeleteWindow(progress);
    ASSERT_TRUE(App().WaitForLine("fmDialog result 1", mark).has_value());
    Sync();
    ASSERT_TRUE(X().SyncWindowManager());
    EXPECT_EQ(RequestsAboutTheForms(requests),
              (std::vector<std::string>{"unmap Journey Progress", "unmap Journey Dialog"}));
    ExpectTheOtherApplicationLeftAlone(other);
    const int keys = X().OtherApplicationKeys();
    X().Type("n");
    X().Key("alt+n");
    Sync();
    EXPECT_EQ(X().OtherApplicationKeys(), keys + 3) << "n, then Alt and n";
    EXPECT_FALSE(Logged(mark, "edName OnEnter"));

    int x = 0;
    int y = 0;
    TitleBarPoint(MainWindow(), x, y);
    X().ClickAlone(x, y);
    EXPECT_TRUE(X().WaitUntil([&] { return X().ActiveWindow() == MainWindow(); }));
    Sync();
    Step("an accelerator reaches the owner", [&] { X().Key("alt+n"); }, {"edName OnEnter"});
}

// The same for a form of its own whose work closes it (here its close request) while the user
// works in another application: the main window becomes the active form inside the program, and
// asks for attention.
TEST_P(TModalActivationJourney, AFormGoingWhileTheUserWorksElsewhereLeavesThatTheKeys) {
    StartApp(StdControlsApp(), {"tools"}, kMain);
    const TWindowId tools = X().WaitForWindow("Journey Tools");
    ASSERT_NE(tools, 0u);
    ClickControl("chkTool");
    ASSERT_TRUE(X().WaitUntil([&] { return X().ActiveWindow() == tools; }));
    // Below the tools form, which stands right of the main window too.
    const TWindowId other = GoToAnotherApplication({650, 350, 300, 300});
    ASSERT_FALSE(HasFailure());
    const std::size_t mark = Mark();
    const std::size_t requests = X().MarkRequests();
    X().DeleteWindow(tools);
    ASSERT_TRUE(App().WaitForLine("fmTools OnHide", mark).has_value());
    Sync();
    ASSERT_TRUE(X().SyncWindowManager());
    for (const std::string& request : X().RequestsSince(requests)) {
        EXPECT_FALSE(request.starts_with("activate ")) << request;
    }
    ExpectTheOtherApplicationLeftAlone(other);
}

// The window system's word that the owner a modal dialog bars became active, come late (a busy
// machine), after the user went on to another application: the dialog does not take the
// activation back from it.
TEST_P(TModalActivationJourney, ALateWordOfTheOwnersActivationLeavesAnotherApplicationItsKeys) {
    StartApp(StdControlsApp(), {}, kMain);
    ClickControl("btnDialog");
    ASSERT_NE(X().WaitForWindow("Journey Dialog"), 0u);
    Sync();
    const TWindowId other = GoToAnotherApplication({650, 150, 300, 300});
    ASSERT_FALSE(HasFailure());
    const std::size_t requests = X().MarkRequests();
    X().SendFocusIn(MainWindow());
    Sync();
    ASSERT_TRUE(X().SyncWindowManager());
    EXPECT_EQ(X().RequestsSince(requests), std::vector<std::string>{});
    EXPECT_EQ(X().ActiveWindow(), other)
        << "the active window is \"" << X().Title(X().ActiveWindow()) << "\"";
}

// The program started while the user works in another application: the start is the user's own
// request, and the program's windows come as it asks, the main form last and active with the
// keys, though another application had them as the first of its windows showed.
TEST_P(TModalActivationJourney, AProgramStartedFromAnotherApplicationTakesTheKeys) {
    const TWindowId other = X().ShowOtherApplication("Other Application", {650, 350, 300, 300});
    ASSERT_NE(other, 0u);
    StartApp(StdControlsApp(), {"tools"}, kMain);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(X().WaitUntil([&] { return X().ActiveWindow() == MainWindow(); }))
        << "the active window is \"" << X().Title(X().ActiveWindow()) << "\"";
    Step("typing reaches the main form", [&] { X().Type("ok"); }, {"edName OnChange ok"});
}

// The program asks for its main window before the window manager shows it, and the window shows
// only once the user has clicked into the program's other form (the window manager was held, and
// then the program, as a busy machine holds them). The request, as of when the program asked
// though the window had taken no input yet, is older than the user's click: a window manager that
// prevents focus stealing leaves the clicked form the keys.
TEST_P(TModalActivationJourney, AWindowsLateRequestLeavesTheFormTheUserClickedTheKeys) {
    {
        const TWindowManagerHold held(X());
        Launch(StdControlsApp(), {"tools"});
        ASSERT_FALSE(HasFatalFailure());
        App().Suspend();
    }
    const TWindowId tools = X().WaitForWindow("Journey Tools");
    ASSERT_NE(tools, 0u);
    const TWindowId main = X().WaitForWindow(kMain);
    ASSERT_NE(main, 0u);
    // The window manager has shown both, giving the keys to the last one shown (no window says
    // when it last took input), and then the user clicks into the other.
    ASSERT_TRUE(X().WaitUntil([&] { return X().ActiveWindow() == main; }))
        << "the active window is \"" << X().Title(X().ActiveWindow()) << "\"";
    const TScreenRect place = X().ClientRect(tools);
    X().ClickAlone(place.x + place.width - 10, place.y + place.height - 10);
    ASSERT_TRUE(X().WaitUntil([&] { return X().ActiveWindow() == tools; }))
        << "the click does not make the tools form active";
    const std::size_t requests = X().MarkRequests();
    App().Resume();
    AwaitTheMainWindow(kMain);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(X().SyncWindowManager());
    const std::vector<std::string> asked = X().RequestsSince(requests);
    EXPECT_NE(std::find(asked.begin(), asked.end(), std::string("activate ") + kMain), asked.end())
        << "the program asked for " << ::testing::PrintToString(asked);
    // The program's requests as it takes the click (the form clicked, as of the click) come
    // after the main window's: fluxbox, which compares no times, names the last window it
    // focused once the focus has come back from the display.
    EXPECT_TRUE(X().WaitUntil([&] { return X().ActiveWindow() == tools; }))
        << "the active window is \"" << X().Title(X().ActiveWindow()) << "\"";
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, TModalActivationJourney,
                         ::testing::Values(TWindowManager::Openbox, TWindowManager::Fluxbox,
                                           TWindowManager::Metacity),
                         [](const auto& row) { return NameOf(row.param); });

// Under the window managers that read whether a new window wants the keys (a user time of 0 as it
// maps): fluxbox gives every new window the keys.
class TOwnFormJourney : public TModalActivationJourney {};

// The user works in another application while the program shows forms on its own, as work that
// ends shows its result: an ordinary window of its own, the same again once it is behind the other
// application, then a modal dialog. None takes the keys: the other application stays active, the
// program raises nothing over it (the window a dialog belongs to stays under it too), it asks for
// the user's attention (for the window a task bar shows: the form's own, or the one a dialog
// belongs to), and the keys typed go on reaching the other application. A click on the form's
// title bar then gives it the keys.
TEST_P(TOwnFormJourney, AFormTheProgramShowsWhileTheUserWorksElsewhereLeavesThatTheKeys) {
    StartApp(StdControlsApp(), {"later"}, kMain);
    ASSERT_FALSE(HasFatalFailure());
    struct TRow {
        const char* name;
        int work;
        const char* title;
        TScreenRect other;  // over the tools form but its title bar, right of the main window
    };
    const TRow rows[] = {{"a form of its own", 1, "Journey Tools", {650, 150, 300, 300}},
                         {"the same again", 1, "Journey Tools", {700, 200, 300, 300}},
                         {"a modal dialog", 2, "Journey Dialog", {750, 150, 300, 300}}};
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.name);
        const TWindowId other = GoToAnotherApplication(row.other);
        ASSERT_NE(other, 0u);
        // The program reads an event after the user's click: the toolkit's time is later.
        X().TouchWindow(MainWindow());
        Sync();
        const std::size_t requests = X().MarkRequests();
        DoWork(row.work);
        const TWindowId shown = X().WaitForWindow(row.title);
        ASSERT_NE(shown, 0u);
        Sync();
        ASSERT_TRUE(X().SyncWindowManager());
        for (const std::string& request : X().RequestsSince(requests)) {
            EXPECT_FALSE(request.starts_with("activate ")) << request;
        }
        // The window a task bar shows asks: the form's own, or the one a dialog belongs to, which
        // stays where it was too.
        const TWindowId owner = X().TransientFor(shown);
        ExpectTheOtherApplicationLeftAlone(other, owner != 0 ? owner : shown);
        if (owner != 0) {
            EXPECT_TRUE(X().IsAbove(other, owner))
                << "\"" << X().Title(owner) << "\", which the form belongs to, came over the other "
                << "application";
        }
        const int keys = X().OtherApplicationKeys();
        X().Type("n");
        Sync();
        EXPECT_EQ(X().OtherApplicationKeys(), keys + 1);
        // A window manager may put a new window where it likes; one already shown stays behind.
        if (row.work == 1 && row.name != rows[0].name) {
            EXPECT_TRUE(X().IsAbove(other, shown)) << "the form came over the other application";
        }

        int x = 0;
        int y = 0;
        TitleBarPoint(shown, x, y);
        X().ClickAlone(x, y);
        EXPECT_TRUE(X().WaitUntil([&] { return X().ActiveWindow() == shown; }))
            << "the click does not make the form active; the active window is \""
            << X().Title(X().ActiveWindow()) << "\"";
        Sync();
    }
    Step("the dialog takes the keys", [&] { X().Type("ok"); }, {"edDialog OnChange ok"});
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, TOwnFormJourney,
                         ::testing::Values(TWindowManager::Openbox, TWindowManager::Metacity,
                                           TWindowManager::Xfwm4, TWindowManager::Icewm),
                         [](const auto& row) { return NameOf(row.param); });

// An ordinary window the program shows modally on its own while the user works in another
// application (the editor's progress window, as a read-back the user walked away from during its
// scan begins) belongs to the window it shows over, under every window manager, as a dialog does:
// the window manager keeps it above that window and minimizes it along with it.
class TOwnModalWindowJourney : public TModalActivationJourney {};

TEST_P(TOwnModalWindowJourney, AnOrdinaryWindowShownModallyOnItsOwnBelongsToItsOwner) {
    StartApp(StdControlsApp(), {"later"}, kMain);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(GoToAnotherApplication({750, 150, 300, 300}), 0u);
    X().TouchWindow(MainWindow());
    Sync();
    DoWork(3);
    const TWindowId waiting = X().WaitForWindow("Journey Waiting");
    ASSERT_NE(waiting, 0u);
    Sync();
    EXPECT_TRUE(X().WaitUntil([&] { return X().TransientFor(waiting) == MainWindow(); }))
        << "the window belongs to " << X().TransientFor(waiting) << ", not to the main window";
    Step("its close ends it", [&] { X().RequestClose(waiting); }, {"fmWaiting OnHide"});
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, TOwnModalWindowJourney,
                         ::testing::ValuesIn(kEveryWindowManager),
                         [](const auto& row) { return NameOf(row.param); });

// A modal dialog closed from the keyboard gives the keys back to its owner, under every window
// manager: twm takes no activation request, and the toolkit focuses the owner itself.
class TModalKeyboardJourney : public TRealWindowTest,
                              public ::testing::WithParamInterface<TWindowManager> {};

TEST_P(TModalKeyboardJourney, AModalDialogClosedFromTheKeyboardGivesTheKeysBackToItsOwner) {
    UseScreen({.windowManager = GetParam()});
    StartApp(StdControlsApp(), {}, kMain);
    ClickControl("btnDialog");
    ASSERT_NE(X().WaitForWindow("Journey Dialog"), 0u);
    Sync();
    Step("the dialog takes the keys", [&] { X().Type("ok"); }, {"edDialog OnChange ok"});
    Step("Enter closes it", [&] { X().Key("Return"); }, {"fmDialog OnHide", "fmDialog result 1"});
    // A window manager that is asked hands the keys over once it has handled the request: keys
    // typed before then go to no window, whatever the program did.
    EXPECT_TRUE(X().WaitUntil([&] {
        return !X().TellsActiveWindow() || X().ActiveWindow() == MainWindow();
    })) << "the active window is \""
        << X().Title(X().ActiveWindow()) << "\"";
    Step("an accelerator reaches the owner", [&] { X().Key("alt+n"); }, {"edName OnEnter"});
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, TModalKeyboardJourney,
                         ::testing::Values(TWindowManager::Openbox, TWindowManager::Fluxbox,
                                           TWindowManager::Twm, TWindowManager::Metacity,
                                           TWindowManager::Xfwm4),
                         [](const auto& row) { return NameOf(row.param); });

// The window manager's close on forms a modal form bars (the owner and another form shown at the
// time) does nothing; once the modal form has gone, the owner closes as before.
TEST_F(TPlatformJourney, AFormBarredByAModalFormTakesNoCloseRequest) {
    StartApp(StdControlsApp(), {"tools"}, kMain);
    const TWindowId tools = X().WaitForWindow("Journey Tools");
    ASSERT_NE(tools, 0u);
    ClickControl("btnDialog");
    ASSERT_NE(X().WaitForWindow("Journey Dialog"), 0u);
    Sync();
    std::size_t mark = Mark();
    X().RequestClose(MainWindow());
    X().RequestClose(tools);
    Sync();
    EXPECT_FALSE(LoggedStarting(mark, "fmMain OnClose"));
    EXPECT_FALSE(LoggedStarting(mark, "fmTools OnClose"));
    EXPECT_FALSE(LoggedStarting(mark, "fmDialog result"));
    EXPECT_NE(X().FindWindow("Journey Tools"), 0u);

    mark = Mark();
    X().Key("Escape");
    Sync();
    EXPECT_TRUE(Logged(mark, "fmDialog result 2"));
    mark = Mark();
    X().RequestClose(MainWindow());
    EXPECT_EQ(App().WaitForExit(), 0);
    EXPECT_TRUE(Logged(mark, "fmMain OnCloseQuery"));
    EXPECT_TRUE(Logged(mark, "exit"));
}

// A later start of a program that runs once per user hands its arguments over and ends without a
// window; the running instance's main form comes back from being minimized, or over another
// application the user clicked into since, as the active window with the keys: the later start is
// the user's own request, which a window manager that prevents focus stealing (metacity) lets
// through only when it is asked as of the time it was made.
class TLaterStartJourney : public TRealWindowTest,
                           public ::testing::WithParamInterface<TWindowManager> {};

TEST_P(TLaterStartJourney, ALaterStartRestoresAndRaisesTheRunningInstance) {
    UseScreen({.windowManager = GetParam()});
    StartApp(StdControlsApp(), {"single"}, kMain);
    const TWindowId main = MainWindow();
    auto startAgain = [&] {
        const std::size_t mark = Mark();
        TJourneyProcess later;
        std::string error;
        ASSERT_TRUE(later.Start(StdControlsApp(), {"single"}, X().DisplayName(),
                                X().RuntimeFolder(), error))
            << error;
        EXPECT_EQ(later.WaitForExit(), 0);
        EXPECT_EQ(later.Lines(), (std::vector<std::string>{"handed over", "exit"}));
        ASSERT_TRUE(App().WaitForLine("second instance single", mark));
        Sync();
    };

    const TScreenRect place = X().ClientRect(main);
    X().RequestIconify(main);
    ASSERT_TRUE(X().WaitUntil([&] { return X().IsIconic(main); }));
    Sync();
    startAgain();
    EXPECT_TRUE(X().WaitUntil([&] { return !X().IsIconic(main); })) << "still minimized";
    EXPECT_TRUE(X().WaitUntil([&] { return X().ActiveWindow() == main; })) << "not active";
    EXPECT_EQ(X().ClientRect(main), place);

    const TWindowId other = GoToAnotherApplication({650, 150, 300, 300});
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(X().IsAbove(other, main));
    startAgain();
    EXPECT_TRUE(X().WaitUntil([&] { return X().ActiveWindow() == main; }))
        << "not active; the active window is \"" << X().Title(X().ActiveWindow()) << "\"";
    EXPECT_TRUE(X().WaitUntil([&] { return X().IsAbove(main, other); })) << "not raised";
    X().Key("alt+f");
    EXPECT_TRUE(X().WaitUntil([&] { return X().TopPopup() != 0; }))
        << "Alt+F opens no menu; the keys go to " << X().KeyboardFocusText();
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, TLaterStartJourney,
                         ::testing::Values(TWindowManager::Openbox, TWindowManager::Fluxbox,
                                           TWindowManager::Metacity, TWindowManager::Xfwm4),
                         [](const auto& row) { return NameOf(row.param); });

// One instance per display: a start on another display of the same user is the first there and
// shows its own window, while a later start on the first display still hands over.
TEST_F(TPlatformJourney, AStartOnAnotherDisplayIsTheFirstThere) {
    StartApp(StdControlsApp(), {"single"}, kMain);
    std::string error;
    const std::unique_ptr<TXSession> other = TXSession::Start(error);
    ASSERT_NE(other, nullptr) << error;
    TJourneyProcess there;
    ASSERT_TRUE(
        there.Start(StdControlsApp(), {"single"}, other->DisplayName(), X().RuntimeFolder(), error))
        << error;
    EXPECT_TRUE(WhileStarting(
        there, *other, [&] { return there.WaitForLine("ready", 0, kStartStep).has_value(); }))
        << "it logged: " << ::testing::PrintToString(there.Lines());
    EXPECT_NE(other->WaitForWindow(kMain), 0u);
    EXPECT_TRUE(there.Running());

    const std::size_t mark = Mark();
    TJourneyProcess later;
    ASSERT_TRUE(
        later.Start(StdControlsApp(), {"single"}, X().DisplayName(), X().RuntimeFolder(), error))
        << error;
    EXPECT_EQ(later.WaitForExit(), 0);
    EXPECT_EQ(later.Lines(), (std::vector<std::string>{"handed over", "exit"}));
    EXPECT_TRUE(App().WaitForLine("second instance single", mark));
    EXPECT_FALSE(there.WaitForLine("second instance single", 0, std::chrono::milliseconds(0)));
    there.Stop();
}

// On a machine busy with other work a program can take longer to start than any one wait lasts:
// the wait for its start goes on while it runs and its display answers, and ends as soon as the
// program ends.
TEST_F(TPlatformJourney, AProgramsStartIsWaitedForWhileItRuns) {
    std::string error;
    TJourneyProcess slow;
    ASSERT_TRUE(slow.Start(StdControlsApp(), {}, X().DisplayName(), X().RuntimeFolder(), error))
        << error;
    slow.Suspend();
    std::thread machine([&slow] {
        // The program gets no processor for longer than a wait's limit.
        std::this_thread::sleep_for(kWaitLimit + std::chrono::seconds(2));
        slow.Resume();
    });
    EXPECT_TRUE(WhileStarting(slow, X(),
                              [&] { return slow.WaitForLine("ready", 0, kStartStep).has_value(); }))
        << "it logged: " << ::testing::PrintToString(slow.Lines());
    machine.join();
    slow.Stop();

    TJourneyProcess ending;
    ASSERT_TRUE(ending.Start(StdControlsApp(), {}, X().DisplayName(), X().RuntimeFolder(), error))
        << error;
    ending.Suspend();
    ending.Stop();
    const auto asked = std::chrono::steady_clock::now();
    EXPECT_NONFATAL_FAILURE(
        EXPECT_FALSE(WhileStarting(
            ending, X(), [&] { return ending.WaitForLine("ready", 0, kStartStep).has_value(); })),
        "the application ended");
    EXPECT_LT(std::chrono::steady_clock::now() - asked, kWaitLimit);
}

// The same for a display's window manager.
TEST_F(TPlatformJourney, AWindowManagersStartIsWaitedForWhileItRuns) {
    std::thread machine;
    std::string error;
    const std::unique_ptr<TXSession> display =
        TXSession::Start(error, {}, [&machine](TChildProcess& manager) {
            manager.Suspend();
            // By its id: a start that gives up ends the process object before the resume.
            machine = std::thread([pid = manager.Pid()] {
                std::this_thread::sleep_for(kWaitLimit + std::chrono::seconds(2));
                kill(pid, SIGCONT);
            });
        });
    machine.join();
    EXPECT_NE(display, nullptr) << error;
}

// A character beyond the basic plane comes as two halves; the memo and the edit both join them.
TEST_F(TPlatformJourney, TextBeyondTheBasicPlaneSurvivesTyping) {
    StartApp(StdControlsApp(), {}, kMain);
    for (const std::string name : {"mmNotes", "edName"}) {
        SCOPED_TRACE(name);
        ClickControl(name);
        Sync();
        X().Type("a\U0001F600b");
        Sync();
        EXPECT_EQ(LastLine(name + " OnChange"), name + " OnChange a\U0001F600b");
    }
}

}  // namespace
}  // namespace dsp::realwindow
