// The editor beside another application a person works in, under each window manager that tells
// which window is active (metacity prevents focus stealing as the desktops of GNOME and KDE do):
// the editor takes the keys only when the person asks for it. A second start is the person's own
// request to see the editor, which comes to the front over the other application with the keys,
// given to the dialog it has open where one is, and to the form and its menus whatever the menu
// bar was doing as the person left; a read-back the person walked away from, into the other
// application, ends without taking the keys from it, and a window the editor opens on its own
// meanwhile (the line broke, or the settings read back were out of range) comes without taking
// them, and nor does a file dialog the person closes from there.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/realwindow/EditorJourney.h"

namespace dsp::realwindow {
namespace {

using namespace std::chrono_literals;

// The preset names' request, whose answers the simulator holds back to make the read-back wait.
constexpr int kPresetNameRequest = 41;
// How long the simulator holds each of the 30 preset names' answers: the read-back lasts 24 s and
// more, long past what a person's way to another application takes, while each answer comes
// within the link's wait of a second (held longer, an answer that never came would have the link
// give the processor up within 6 s).
constexpr int kNameAnswerHoldMs = 800;
// The other application's window: on the right, clear of the read-back's progress window (which
// stays on top in the middle of the screen) and reaching right of the editor's.
constexpr TScreenRect kOtherApplication{980, 200, 290, 300};

bool Overlap(const TScreenRect& a, const TScreenRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

class TEditorActivationJourney : public TEditorJourneyTest,
                                 public ::testing::WithParamInterface<TWindowManager> {
protected:
    void SetUp() override {
        TEditorJourneyTest::SetUp();
        if (IsSkipped() || HasFailure()) return;
        UseScreen({.windowManager = GetParam()});
    }

    // The editor has the keys: F10, Down and O, then Alt+F and O, choose File > Open (which
    // the editor started with "menus" logs instead of opening a dialog); none of those keys
    // reaches the other application.
    void ExpectTheEditorsMenuToTakeTheKeys() {
        const int keys = X().OtherApplicationKeys();
        const auto press = [&](const std::vector<std::string>& chords) {
            for (const std::string& chord : chords) {
                X().Key(chord);
                Sync();
            }
        };
        Step("F10, Down and O", [&] { press({"F10", "Down", "o"}); }, {"menu Open"});
        Step("Alt+F and O", [&] { press({"alt+f", "o"}); }, {"menu Open"});
        EXPECT_EQ(X().OtherApplicationKeys(), keys);
    }

    // Since the mark of the program's requests the editor asked the window manager for no
    // window: the other application keeps its place and its keys, the editor asks for the
    // person's attention, and what the person types for the other application reaches it (keys
    // that, in the editor, would move a control or change what a loudspeaker plays).
    void ExpectTheOtherApplicationToKeepTheKeys(TWindowId other, std::size_t requests) {
        Sync();
        ASSERT_TRUE(X().SyncWindowManager());
        for (const std::string& request : X().RequestsSince(requests)) {
            EXPECT_FALSE(request.starts_with("activate ")) << request;
        }
        ExpectTheOtherApplicationLeftAlone(other);
        const int keys = X().OtherApplicationKeys();
        X().Type("1 ");
        X().Key("Right");
        Sync();
        EXPECT_EQ(X().OtherApplicationKeys(), keys + 3);
    }

    // A click on the main window's title bar, its button let go once the editor has taken what
    // the press did (a hand resting on it a moment, or a busy machine, lets the release come
    // after the editor's answer to the press).
    void ClickTheMainWindowsTitleBar() {
        int x = 0;
        int y = 0;
        TitleBarPoint(MainWindow(), x, y);
        X().ClickAlone(x, y, [&] { Sync(); });
    }

    // The modal window of this title shows over the main window; the person goes to another
    // application, then starts the editor again: the editor comes over it, the modal window on
    // top and active. Returns that window.
    TWindowId StartAgainFromAnotherApplication(const std::string& title) {
        const TWindowId dialog = X().WaitForWindow(title);
        EXPECT_NE(dialog, 0u) << "no window \"" << title << "\"";
        const TWindowId other = GoToAnotherApplication(kOtherApplication);
        if (dialog == 0 || HasFailure()) return 0;
        const int keys = X().OtherApplicationKeys();

        StartTheEditorAgain();
        Sync();
        EXPECT_TRUE(X().SyncWindowManager());
        EXPECT_TRUE(X().WaitUntil([&] { return X().ActiveWindow() == dialog; }))
            << "the active window is \"" << X().Title(X().ActiveWindow()) << "\", the keys go to "
            << X().KeyboardFocusText();
        EXPECT_TRUE(X().IsAbove(dialog, other)) << "the dialog stays behind";
        EXPECT_TRUE(X().IsAbove(MainWindow(), other)) << "the editor stays behind";
        EXPECT_EQ(X().OtherApplicationKeys(), keys);
        return dialog;
    }
};

// The first editor online, the person in another application: a second start brings the first
// editor over it, active, and ends without a window of its own.
TEST_P(TEditorActivationJourney, ASecondStartBringsTheEditorBackFromAnotherApplication) {
    StartConnectedEditor({"single", "menus"});
    ASSERT_FALSE(HasFatalFailure());
    const TWindowId other = GoToAnotherApplication(kOtherApplication);
    ASSERT_FALSE(HasFailure());

    StartTheEditorAgainToItsMainWindow();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(X().IsAbove(MainWindow(), other)) << "the editor stays behind";
    ExpectTheEditorsMenuToTakeTheKeys();
}

// Under the window managers that show a program's request for the person's attention that it
// asks for as the desktop's extended hints say (jwm shows only the older urgency hint).
class TEditorWalkedAwayJourney : public TEditorActivationJourney {};

// The read-back goes slowly (the processor holds its answers) until the person has clicked into
// another application and works there; then it goes on at the processor's pace. The read-back's
// end asks the window manager for nothing but the person's attention: the other application keeps
// its place and its keys. A click on the editor then gives it the keys.
TEST_P(TEditorWalkedAwayJourney, AReadBackThePersonWalkedAwayFromLeavesTheOtherApplicationItsKeys) {
    SimulatorCommand("hold " + std::to_string(kPresetNameRequest) + " " +
                     std::to_string(kNameAnswerHoldMs));
    StartApp(DSP_EDITOR_APP, {"menus"}, kEditorTitle);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(X().WaitForWindow("Process", 20s), 0u) << "no read-back";
    const TWindowId other = GoToAnotherApplication(kOtherApplication);
    ASSERT_FALSE(HasFailure());
    ASSERT_NE(X().FindWindow("Process"), 0u) << "the read-back ended before the person went away";

    const std::size_t requests = X().MarkRequests();
    SimulatorCommand("hold off");
    ASSERT_TRUE(X().WaitUntil([&] { return X().FindWindow("Connect") == 0; }, 30s))
        << "the connect dialog stays";
    ASSERT_TRUE(AwaitFrame(kLevelRequest).has_value()) << "the read-back does not end";
    ExpectTheOtherApplicationToKeepTheKeys(other, requests);
    ClickTheMainWindowsTitleBar();
    EXPECT_TRUE(X().WaitUntil([&] { return X().ActiveWindow() == MainWindow(); }))
        << "the click does not make the editor active";
    Sync();
    ExpectTheEditorsMenuToTakeTheKeys();
}

// File > Open's dialog up, the person goes to another application and closes the dialog from
// there (a task bar's close, which the window manager hands on to the dialog): the dialog goes
// without the editor taking the keys back for its main window.
TEST_P(TEditorWalkedAwayJourney, AFileDialogClosedFromAnotherApplicationLeavesItItsKeys) {
    StartConnectedEditor();
    ASSERT_FALSE(HasFatalFailure());
    const TWindowId dialog = ShowTheOpenDialog();
    ASSERT_NE(dialog, 0u) << "File > Open shows no open dialog";
    const TWindowId other = GoToAnotherApplication(kOtherApplication);
    ASSERT_FALSE(HasFailure());

    const std::size_t requests = X().MarkRequests();
    X().RequestClose(dialog);
    ASSERT_TRUE(X().WaitUntil([&] { return X().FindWindow("Open") == 0; }))
        << "the open dialog stays";
    ExpectTheOtherApplicationToKeepTheKeys(other, requests);
}

// A modal window of the editor's up, the person in another application: a second start brings the
// editor over it with the modal window on top, and that window takes the keys (Enter closes it);
// then the main window has them.

TEST_P(TEditorActivationJourney, ASecondStartBringsTheEditorBackWithTheDialogThePersonOpened) {
    StartConnectedEditor({"single"});
    ASSERT_FALSE(HasFatalFailure());
    // Help > About from the keyboard: Help is the bar's last title, one step left of the first.
    for (const char* key : {"F10", "Left", "Down", "a"}) {
        X().Key(key);
        Sync();
    }
    StartAgainFromAnotherApplication("About");
    ASSERT_FALSE(HasFailure());
    const std::size_t requests = X().MarkRequests();
    X().Key("Return");
    EXPECT_TRUE(X().WaitUntil([&] { return X().FindWindow("About") == 0; }))
        << "Enter does not close About; the keys go to " << X().KeyboardFocusText();
    // The person turns to the editor: the pointer leaves the other application, which under a
    // focus that follows it (jwm) would take the keys back as a menu closes.
    const TScreenRect main = X().ClientRect(MainWindow());
    X().MoveMouse(main.x + main.width / 2, main.y + main.height / 2);
    ExpectThePersonsKeysToReachTheMainWindow(requests);
}

// The connect window the editor left up when it found no processor at its start: Enter reaches
// its first button, which looks again, once the buttons are back (the scan may end before or
// after the second start).
TEST_P(TEditorActivationJourney, ASecondStartBringsTheEditorBackWithItsConnectWindow) {
    simulator_.Stop();
    StartApp(DSP_EDITOR_APP, {"single"}, kEditorTitle);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(App().WaitForLine("fmNetwork OnShow", 0, 20s)) << "no connect window";
    StartAgainFromAnotherApplication("Connect");
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(App().WaitForLine("fmNetwork buttons enabled", 0, 20s)) << "the scan does not end";
    Sync();
    Step("Enter reaches the connect window", [&] { X().Key("Return"); }, {"btnOK OnClick"});
}

// The connect window a start without a processor leaves up has the keys from the start, while
// its scan runs with its buttons disabled; a processor that takes the connection and never
// answers makes the scan outlast the window's activation on any machine. Whenever the buttons are
// back and the window has the keys, its first button has the focus: Enter scans again, Tab moves
// on. So at once, after a click in the window, and after the person comes back from another
// application, where the scan ended while they worked.
TEST_P(TEditorActivationJourney, TheConnectWindowsFirstButtonHasTheKeysOnceItsScanEnds) {
    SimulatorCommand("silent");
    StartApp(DSP_EDITOR_APP, {}, kEditorTitle);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(App().WaitForLine("fmNetwork OnShow", 0, 20s)) << "no connect window";
    const TWindowId connect = X().WaitForWindow("Connect");
    ASSERT_NE(connect, 0u) << "the connect window is not shown";
    struct TWay {
        const char* name;
        std::function<void()> comeBack;
    };
    const TWay ways[] = {
        {"at once", [] {}},
        {"after a click in the window", [&] { ClickControl("lblScan"); }},
        {"after a switch back from another application",
         [&] {
             GoToAnotherApplication(kOtherApplication);
             ClickTheMainWindowsTitleBar();
             EXPECT_TRUE(X().WaitUntil([&] { return X().ActiveWindow() == connect; }))
                 << "the click does not give the connect window the keys; the active window is \""
                 << X().Title(X().ActiveWindow()) << "\"";
         }},
    };
    std::size_t scan = 0;
    for (const TWay& way : ways) {
        SCOPED_TRACE(way.name);
        if (way.name != ways[0].name) {
            // A new scan: it runs while the person clicks or goes away, and ends on its own.
            Step("Enter scans again", [&] { X().Key("Return"); }, {"btnOK OnClick"});
            scan = Mark();
        }
        way.comeBack();
        ASSERT_FALSE(HasFailure());
        ASSERT_TRUE(App().WaitForLine("fmNetwork buttons enabled", scan, 20s))
            << "the scan does not end";
        Sync();
        Step("Tab moves on", [&] { X().Key("Tab"); }, {"focus fmNetwork btnId"});
        Step("Shift+Tab comes back", [&] { X().Key("shift+Tab"); }, {"focus fmNetwork btnOK"});
    }
    Step("Enter scans again", [&] { X().Key("Return"); }, {"btnOK OnClick"});
}

// Under every window manager. Those that read a new window's user time of 0 as it maps, and
// matchbox, which reads none but leaves a new window that belongs to a window not shown the keys,
// leave the person's keys where they are; fluxbox gives every new window the keys, and under twm
// and jwm the keys follow the pointer, which a window that opens under it takes.
class TEditorOwnWindowJourney : public TEditorActivationJourney {
protected:
    bool NewWindowsLeaveTheKeys() const {
        switch (GetParam()) {
            case TWindowManager::Openbox:
            case TWindowManager::Metacity:
            case TWindowManager::Xfwm4:
            case TWindowManager::Icewm:
            case TWindowManager::Matchbox: return true;
            default: return false;
        }
    }

    // The person turns back to the editor, whose window on top is this one: a click on its main
    // window's title bar; where the window manager shows one window at a time over the whole
    // screen (matchbox), the request a task bar makes for it (matchbox's title bar holds its own
    // menu of the windows); under twm, which shows no window active, a click into the window.
    // The window then has the keys.
    void ComeBackToTheEditor(TWindowId window) {
        if (GetParam() == TWindowManager::Matchbox) {
            X().RequestActivate(MainWindow());
        } else if (IsTwm(GetParam()) && window == MainWindow()) {
            ClickControl("lPreset");
        } else if (IsTwm(GetParam())) {
            const TScreenRect r = X().ClientRect(window);
            X().Click(r.x + 4, r.y + 4);
        } else {
            ClickTheMainWindowsTitleBar();
        }
        EXPECT_TRUE(X().WaitUntil([&] {
            return !X().TellsActiveWindow() || X().ActiveWindow() == window;
        })) << "coming back does not give \""
            << X().Title(window) << "\" the keys; the active window is \""
            << X().Title(X().ActiveWindow()) << "\"";
        Sync();
    }

    // The person works in another application and types there; the processor's line breaks.
    // The connect window the editor opens on its own ("Link Broken") comes without taking the
    // keys: the other application keeps them and its place over the main window, the editor asks
    // for the person's attention, and what the person types goes on reaching the other
    // application. The person turning back to the editor then gives the keys to the connect
    // window, and they stay there after a click on the main window behind it, which it bars:
    // Tab and Shift+Tab move between its buttons. Its Demo button, from the keys, closes it; the
    // main window then has the keys.
    void BreakTheLineWhileThePersonWorksElsewhere();
};

// The same journeys after a start on a busy machine, where the window manager takes in the
// editor's windows only after some of them have come and gone; not under matchbox, which waits
// for a window it was asked to show and that went meanwhile, and then for nothing else.
class TEditorBusyStartJourney : public TEditorOwnWindowJourney {};

// The editor online, the person in another application and typing there; the processor's line
// breaks. The connect window the editor opens on its own ("Link Broken") comes without taking the
// keys: the other application keeps them and its place over the main window, the editor asks for
// the person's attention, and what the person types goes on reaching the other application. The
// person turning back to the editor (a click on its title bar) then gives the keys to the connect
// window.
TEST_P(TEditorOwnWindowJourney,
       AWindowTheEditorOpensWhileThePersonWorksElsewhereLeavesThemTheirKeys) {
    StartConnectedEditor({"menus"});
    ASSERT_FALSE(HasFatalFailure());
    BreakTheLineWhileThePersonWorksElsewhere();
}

// The same after a start on a busy machine, where the editor found the processor, read it back
// and closed its connect window and progress window before the window manager showed them: the
// editor's start is as any other, though its connect window left no window behind.
TEST_P(TEditorBusyStartJourney, AWindowThatWentBeforeItShowedComesBackWithoutTheKeys) {
    StartAppWithTheWindowManagerHeld(DSP_EDITOR_APP, {"menus"}, kEditorTitle, [&] {
        ASSERT_TRUE(App().WaitForLine("fmNetwork OnHide", 0, 20s)) << "the connect window stays";
        ASSERT_TRUE(AwaitFrame(kLevelRequest).has_value()) << "the read-back does not end";
    });
    ASSERT_FALSE(HasFatalFailure());
    AwaitTheConnectedEditor();
    ASSERT_FALSE(HasFatalFailure());
    BreakTheLineWhileThePersonWorksElsewhere();
}

void TEditorOwnWindowJourney::BreakTheLineWhileThePersonWorksElsewhere() {
    const TWindowId other = GoToAnotherApplication(kOtherApplication);
    ASSERT_FALSE(HasFailure());

    const std::size_t mark = Mark();
    const std::size_t requests = X().MarkRequests();
    simulator_.Stop();
    ASSERT_TRUE(App().WaitForLine("fmNetwork OnShow", mark, 20s)) << "no connect window";
    const TWindowId connect = X().WaitForWindow("Connect");
    ASSERT_NE(connect, 0u) << "the connect window is not shown";
    if (NewWindowsLeaveTheKeys()) ExpectTheOtherApplicationToKeepTheKeys(other, requests);
    const int keys = X().OtherApplicationKeys();
    ComeBackToTheEditor(connect);
    X().Type("1");
    Sync();
    EXPECT_EQ(X().OtherApplicationKeys(), keys) << "the keys still go to the other application";
    ASSERT_TRUE(App().WaitForLine("fmNetwork buttons enabled", mark, 20s)) << "no scan ends";
    Sync();
    Step("Tab moves on", [&] { X().Key("Tab"); }, {"focus fmNetwork btnId"});
    ClickControl("lPreset");
    Sync();
    Step("Shift+Tab comes back after a click on the main window", [&] { X().Key("shift+Tab"); },
         {"focus fmNetwork btnOK"});
    Step("Shift+Tab goes round to Demo", [&] { X().Key("shift+Tab"); },
         {"focus fmNetwork btnExit"});
    const std::size_t demo = X().MarkRequests();
    Step("Enter on Demo", [&] { X().Key("Return"); }, {"btnExit OnClick"});
    ASSERT_TRUE(X().WaitUntil([&] { return X().FindWindow("Connect") == 0; }))
        << "the connect window stays";
    ExpectThePersonsKeysToReachTheMainWindow(demo, true);
}

// The editor online; the person takes it off line and on line again with its link button, and
// while the read-back goes slowly (the processor holds its answers) clicks into another
// application and types there. The processor's settings come back out of range: the repair
// message the editor shows on its own, a modal dialog of the main window's, comes without taking
// the keys and brings nothing of the editor's over the other application: that keeps the keys and
// its place over the main window, the message covers none of it (a window manager may put the
// new window on top, beside it), the editor asks for the person's attention, and what the person
// types goes on reaching the other application. A click on the main window's title bar then
// gives the message the keys: Enter closes it.
TEST_P(TEditorOwnWindowJourney, TheRepairMessageWhileThePersonWorksElsewhereLeavesThemTheirKeys) {
    StartConnectedEditor();
    ASSERT_FALSE(HasFatalFailure());
    const std::size_t offline = Mark();
    Step("OffLine", [&] { ClickControl("rzbMenuLink"); }, {"rzbMenuLink OnClick"});
    ASSERT_TRUE(App().WaitForLine("link button OffLine", offline)) << "the editor stays on line";
    SimulatorCommand("hold " + std::to_string(kPresetNameRequest) + " " +
                     std::to_string(kNameAnswerHoldMs));
    SimulatorCommand("malform range");
    Step("OnLine", [&] { ClickControl("rzbMenuLink"); }, {"rzbMenuLink OnClick"});
    ASSERT_NE(X().WaitForWindow("Process", 20s), 0u) << "no read-back";
    const TWindowId other = GoToAnotherApplication(kOtherApplication);
    ASSERT_FALSE(HasFailure());
    ASSERT_NE(X().FindWindow("Process"), 0u) << "the read-back ended before the person went away";

    const std::size_t mark = Mark();
    const std::size_t requests = X().MarkRequests();
    SimulatorCommand("hold off");
    ASSERT_TRUE(App().WaitFor([](const std::string& line) { return line.starts_with("message "); },
                              mark, 30s))
        << "no repair message";
    const TWindowId message = X().WaitForWindow("Information");
    ASSERT_NE(message, 0u) << "the repair message is not shown";
    if (NewWindowsLeaveTheKeys()) {
        ExpectTheOtherApplicationToKeepTheKeys(other, requests);
        if (X().IsAbove(message, other)) {
            EXPECT_FALSE(Overlap(X().FrameRect(message), X().FrameRect(other)))
                << "the message at " << Text(X().FrameRect(message))
                << " covers the other application";
        }
    }
    // Named once the window manager has taken the message in.
    EXPECT_TRUE(X().WaitUntil([&] { return X().TransientFor(message) == MainWindow(); }))
        << "the message belongs to no window";
    ComeBackToTheEditor(message);
    const int keys = X().OtherApplicationKeys();
    const std::size_t closing = X().MarkRequests();
    X().Key("Return");
    EXPECT_TRUE(X().WaitUntil([&] { return X().FindWindow("Information") == 0; }))
        << "Enter does not close the message; the keys go to " << X().KeyboardFocusText();
    EXPECT_EQ(X().OtherApplicationKeys(), keys) << "the keys still go to the other application";
    ExpectThePersonsKeysToReachTheMainWindow(closing);
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, TEditorActivationJourney,
                         ::testing::Values(TWindowManager::Openbox, TWindowManager::Fluxbox,
                                           TWindowManager::Metacity, TWindowManager::Jwm,
                                           TWindowManager::Xfwm4),
                         [](const auto& row) { return NameOf(row.param); });

INSTANTIATE_TEST_SUITE_P(WindowManagers, TEditorWalkedAwayJourney,
                         ::testing::Values(TWindowManager::Openbox, TWindowManager::Fluxbox,
                                           TWindowManager::Metacity, TWindowManager::Xfwm4),
                         [](const auto& row) { return NameOf(row.param); });

INSTANTIATE_TEST_SUITE_P(WindowManagers, TEditorOwnWindowJourney,
                         ::testing::ValuesIn(kEveryWindowManager),
                         [](const auto& row) { return NameOf(row.param); });

INSTANTIATE_TEST_SUITE_P(WindowManagers, TEditorBusyStartJourney,
                         ::testing::Values(TWindowManager::Openbox, TWindowManager::Fluxbox,
                                           TWindowManager::Twm, TWindowManager::Metacity,
                                           TWindowManager::Jwm, TWindowManager::Xfwm4,
                                           TWindowManager::Icewm, TWindowManager::TwmOwnSettings),
                         [](const auto& row) { return NameOf(row.param); });

// How the person leaves the editor while its menu bar has the keys (F10 pressed, nothing chosen
// yet): they minimise it from the task bar, or click into another application. Under a window
// manager whose focus follows the pointer (jwm as Debian sets it up) the bar is left so without
// the person asking: with the pointer resting over another application, the window under it
// takes the keys as soon as a menu opened from the keyboard closes back to the bar.
enum class TLeaving { Minimized, ForAnotherApplication };

struct TLeavingCase {
    TWindowManager windowManager;
    TLeaving leaving;
};

std::string NameOf(const TLeavingCase& row) {
    return NameOf(row.windowManager) +
           (row.leaving == TLeaving::Minimized ? "Minimized" : "ForAnotherApplication");
}

void PrintTo(const TLeavingCase& row, std::ostream* out) { *out << NameOf(row); }

class TEditorMenuBarLeftJourney : public TEditorJourneyTest,
                                  public ::testing::WithParamInterface<TLeavingCase> {
protected:
    void SetUp() override {
        TEditorJourneyTest::SetUp();
        if (IsSkipped() || HasFailure()) return;
        UseScreen({.windowManager = GetParam().windowManager});
    }

    void Press(const std::vector<std::string>& chords) {
        for (const std::string& chord : chords) {
            X().Key(chord);
            Sync();
        }
    }

    // These keys open a menu of the editor's: a popup comes over what the screen showed.
    void ExpectAMenuFrom(const std::vector<std::string>& chords, TWindowId before) {
        Press(chords);
        EXPECT_TRUE(X().WaitUntil([&] {
            const TWindowId top = X().TopPopup();
            return top != 0 && top != before;
        })) << ::testing::PrintToString(chords)
            << " open no menu; the keys go to " << X().KeyboardFocusText();
    }
};

// The first editor online with its menu bar's keys, the person gone (the editor minimised, or
// another application clicked into): a second start brings the editor back active, and its keys
// reach the form again. F10 and Down, then Alt+F, open the File menu; File > Exit, then Enter in
// the quit question, ends the editor.
TEST_P(TEditorMenuBarLeftJourney, ASecondStartGivesTheKeysBackToTheEditorsMenus) {
    StartConnectedEditor({"single"});
    ASSERT_FALSE(HasFatalFailure());
    const TWindowId noMenu = X().TopPopup();
    Press({"F10"});
    if (GetParam().leaving == TLeaving::Minimized) {
        X().RequestIconify(MainWindow());
        ASSERT_TRUE(X().WaitUntil([&] { return X().IsIconic(MainWindow()); }))
            << "the editor is not minimized";
        Sync();
    } else {
        GoToAnotherApplication(kOtherApplication);
        ASSERT_FALSE(HasFailure());
    }

    StartTheEditorAgainToItsMainWindow();
    ASSERT_FALSE(HasFatalFailure());
    // The person turns to the editor: the pointer leaves the other application, which under a
    // focus that follows it would take the keys back when a menu closes.
    const TScreenRect main = X().ClientRect(MainWindow());
    X().MoveMouse(main.x + main.width / 2, main.y + main.height / 2);
    Sync();

    ExpectAMenuFrom({"F10", "Down"}, noMenu);
    Press({"Escape", "Escape"});
    EXPECT_TRUE(X().WaitUntil([&] { return X().TopPopup() == noMenu; })) << "the menu stays";
    ExpectAMenuFrom({"alt+f"}, noMenu);
    Press({"e"});
    EXPECT_TRUE(X().WaitUntil([&] { return X().Title(X().ActiveWindow()) == "Information"; }))
        << "File > Exit asks nothing; the active window is \"" << X().Title(X().ActiveWindow())
        << "\"";
    X().Key("Return");
    EXPECT_EQ(App().WaitForExit(), 0) << "the editor does not end";
}

INSTANTIATE_TEST_SUITE_P(
    WindowManagers, TEditorMenuBarLeftJourney,
    ::testing::Values(TLeavingCase{TWindowManager::Openbox, TLeaving::Minimized},
                      TLeavingCase{TWindowManager::Openbox, TLeaving::ForAnotherApplication},
                      TLeavingCase{TWindowManager::Fluxbox, TLeaving::Minimized},
                      TLeavingCase{TWindowManager::Fluxbox, TLeaving::ForAnotherApplication},
                      TLeavingCase{TWindowManager::Metacity, TLeaving::Minimized},
                      TLeavingCase{TWindowManager::Metacity, TLeaving::ForAnotherApplication},
                      TLeavingCase{TWindowManager::Jwm, TLeaving::Minimized},
                      TLeavingCase{TWindowManager::Jwm, TLeaving::ForAnotherApplication},
                      TLeavingCase{TWindowManager::Xfwm4, TLeaving::Minimized},
                      TLeavingCase{TWindowManager::Xfwm4, TLeaving::ForAnotherApplication}),
    [](const auto& row) { return NameOf(row.param); });

}  // namespace
}  // namespace dsp::realwindow
