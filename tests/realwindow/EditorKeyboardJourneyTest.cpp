// The editor from the keyboard alone, in a real window: the editor's own forms (EditorApp.cpp)
// connected to the processor simulator on the editor's default address, inside the test run's
// private network namespace. Right after start the keys must reach what the user sees: Tab moves
// among the controls that show, a value typed into a box goes to the processor with Enter, and
// F10 or Alt on its own puts the menu bar in its keyboard mode. A link lost while a file dialog
// is open leaves that dialog the one that takes input; the scan dialog comes once it has closed.
// The open dialog gives the keys back to the main window however it opened and closes, under every
// window manager, and so does the progress window after it when the window manager lags.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "model/UnitImage.h"
#include "tests/realwindow/EditorJourney.h"
#include "tests/support/TempFolder.h"

namespace dsp::realwindow {
namespace {

using namespace std::chrono_literals;

// The menu bar's height above the main window's client area.
constexpr int kMenuBarHeight = 19;

class TEditorKeyboardJourney : public TEditorJourneyTest {
protected:
    // The control the last focus line of the main window names ("" when none was logged since
    // the mark).
    std::string FocusSince(std::size_t mark) {
        std::string focused;
        for (const std::string& line : LogSince(mark)) {
            if (line.rfind("focus fmMain ", 0) == 0) focused = line.substr(13);
        }
        return focused;
    }

    // A key, then everything handled; the control that has the focus afterwards, as logged.
    std::string Press(const std::string& key) {
        const std::size_t mark = Mark();
        X().Key(key);
        Sync();
        return FocusSince(mark);
    }

    // The connected editor under the window manager, and a preset file on disk for it to open;
    // the file's path.
    std::string StartConnectedEditorWithAPreset(TWindowManager manager) {
        UseScreen({.windowManager = manager});
        if (HasFatalFailure()) return {};
        StartConnectedEditor();
        const std::string preset = presetFolder_.File("opened.prs");
        WritePresetFile(preset, DefaultUnitImage());
        return preset;
    }

    // Whether a control shows inside the main window's client area.
    bool ShowsInTheWindow(const std::string& control) {
        const TScreenRect r = PlaceOf(control);
        const TScreenRect window = X().ClientRect(MainWindow());
        return r.width > 0 && r.height > 0 && r.x >= window.x && r.y >= window.y &&
               r.x + r.width <= window.x + window.width &&
               r.y + r.height <= window.y + window.height;
    }

    // Presses Tab until the focus reaches the control, each step landing on a control that
    // shows; false when it does not come within the limit.
    bool TabTo(const std::string& control, int limit = 200) {
        for (int i = 0; i < limit; ++i) {
            const std::string focused = Press("Tab");
            if (focused.empty()) {
                ADD_FAILURE() << "Tab " << i + 1 << " moved the focus nowhere";
                return false;
            }
            if (!ShowsInTheWindow(focused)) {
                ADD_FAILURE() << "Tab " << i + 1 << " reached " << focused
                              << ", which does not show";
                return false;
            }
            if (focused == control) return true;
        }
        ADD_FAILURE() << control << " is not reached by " << limit << " Tabs";
        return false;
    }

    // The menu bar of the main window on the screen.
    TScreenRect MenuBar() {
        const TScreenRect client = X().ClientRect(MainWindow());
        return {client.x, client.y, client.width, kMenuBarHeight};
    }

private:
    const test::TTempFolder presetFolder_;
};

TEST_F(TEditorKeyboardJourney, TheFirstTabAfterStartReachesAControlThatShowsTheFocus) {
    StartConnectedEditor();
    ASSERT_FALSE(HasFatalFailure());
    const TScreenRect window = X().ClientRect(MainWindow());
    const std::vector<std::uint32_t> before = X().Grab(window).pixels;
    const std::string focused = Press("Tab");
    ASSERT_FALSE(focused.empty()) << "the first Tab moved the focus nowhere";
    ASSERT_TRUE(ShowsInTheWindow(focused)) << focused << " does not show";
    // The control the focus went to looks otherwise than before: the user sees where it is.
    const TScreenRect r = PlaceOf(focused);
    const std::vector<std::uint32_t> after = X().Grab(window).pixels;
    int changed = 0;
    for (int y = r.y - window.y; y < r.y - window.y + r.height; ++y) {
        for (int x = r.x - window.x; x < r.x - window.x + r.width; ++x) {
            const auto i = static_cast<std::size_t>(y * window.width + x);
            if (before.at(i) != after.at(i)) ++changed;
        }
    }
    EXPECT_GT(changed, 4) << "the focus does not show on " << focused;
    // Backwards again to where the focus was after start.
    const std::string back = Press("shift+Tab");
    ASSERT_FALSE(back.empty());
    EXPECT_TRUE(ShowsInTheWindow(back)) << back << " does not show";
    EXPECT_NE(back, focused);
}

TEST_F(TEditorKeyboardJourney, AValueTypedAfterTabAndEnterAloneReachesTheProcessor) {
    StartConnectedEditor();
    ASSERT_FALSE(HasFatalFailure());
    // To the Delay page by its button, then to the first input's delay box.
    ASSERT_TRUE(TabTo("rzbMenuDelay"));
    Step("Enter on the page button", [&] { X().Key("Return"); }, {"rzbMenuDelay OnClick"});
    ASSERT_TRUE(TabTo("cvdDelayInA"));
    // The box's text selected from the caret (at its start) to its end, replaced by 2 ms: 192
    // steps of 1/96 ms for channel 0.
    X().Key("shift+End");
    X().Type("2");
    X().Key("Return");
    Sync();
    EXPECT_EQ(LastLine("cvdDelayInA OnChange"), "cvdDelayInA OnChange 2.000 ms");
    const auto payload = AwaitFrame(56);
    ASSERT_TRUE(payload.has_value()) << "no delay frame reached the processor";
    EXPECT_EQ(*payload, (std::vector<int>{0, 192, 0}));
}

TEST_F(TEditorKeyboardJourney, F10AndAltAloneOpenTheMenuBarFromTheKeyboard) {
    StartConnectedEditor();
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<std::uint32_t> before = X().Grab(MenuBar()).pixels;
    Press("F10");
    EXPECT_NE(X().Grab(MenuBar()).pixels, before) << "F10 highlights no title";
    // Enter opens the first title's menu; Escape closes it, a second Escape leaves the bar.
    Press("Return");
    EXPECT_NE(X().TopPopup(), 0u) << "Enter opens no menu";
    Press("Escape");
    EXPECT_EQ(X().TopPopup(), 0u);
    EXPECT_NE(X().Grab(MenuBar()).pixels, before) << "Escape in the menu leaves the bar";
    Press("Escape");
    EXPECT_EQ(X().Grab(MenuBar()).pixels, before)
        << "a title stays highlighted after the second Escape";
    // Tab works on the window again.
    EXPECT_FALSE(Press("Tab").empty());

    // Alt on its own: the same mode; a title's first letter opens it (Help).
    Press("Alt_L");
    EXPECT_NE(X().Grab(MenuBar()).pixels, before) << "Alt highlights no title";
    Press("h");
    const TWindowId help = X().TopPopup();
    ASSERT_NE(help, 0u) << "h opens no menu";
    EXPECT_GT(X().ClientRect(help).x, MenuBar().x + MenuBar().width / 3)
        << "the menu that opened is not Help's";
    Press("Escape");
    Press("Escape");
    EXPECT_EQ(X().TopPopup(), 0u);
    EXPECT_EQ(X().Grab(MenuBar()).pixels, before);
}

// F10 lights the first title; a letter then opens the title it begins, which is the only one lit
// from then on: every title left of the menu that opened looks as before F10. In both languages:
// h opens Help in English, l the Chinese bar's Language (its only title that begins with a
// letter but File's).
struct TMenuLanguage {
    const char* name;
    std::vector<std::string> args;
    const char* connectTitle;
    const char* letter;
};
void PrintTo(const TMenuLanguage& language, std::ostream* out) { *out << language.name; }

class TEditorMenuTitleJourney : public TEditorKeyboardJourney,
                                public ::testing::WithParamInterface<TMenuLanguage> {};

TEST_P(TEditorMenuTitleJourney, ALetterAfterF10LeavesOnlyTheTitleItOpensLit) {
    StartConnectedEditor(GetParam().args, GetParam().connectTitle);
    ASSERT_FALSE(HasFatalFailure());
    const TScreenImage before = X().Grab(MenuBar());
    Press("F10");
    ASSERT_NE(X().Grab(MenuBar()).pixels, before.pixels) << "F10 highlights no title";
    Press(GetParam().letter);
    const TWindowId menu = X().TopPopup();
    ASSERT_NE(menu, 0u) << GetParam().letter << " opens no menu";
    // The opened title's menu stands under it, from its left edge: not under File's.
    const int opened = X().ClientRect(menu).x - MenuBar().x;
    ASSERT_GT(opened, 40) << "the menu that opened is the first title's";
    const TScreenImage after = X().Grab(MenuBar());
    int lit = 0;
    for (int y = 0; y < before.height; ++y) {
        for (int x = 0; x < opened - 4; ++x) {
            if (after.At(x, y) != before.At(x, y)) ++lit;
        }
    }
    EXPECT_EQ(lit, 0) << "a title left of the opened one is still lit";
    Press("Escape");
    Press("Escape");
    EXPECT_EQ(X().TopPopup(), 0u);
    EXPECT_EQ(X().Grab(MenuBar()).pixels, before.pixels);
}

INSTANTIATE_TEST_SUITE_P(Languages, TEditorMenuTitleJourney,
                         ::testing::Values(TMenuLanguage{"English", {}, "Connect", "h"},
                                           TMenuLanguage{"Chinese", {"chinese"}, "连接机器", "l"}),
                         [](const auto& row) { return std::string(row.param.name); });

// The processor drops off the network while File > Save's dialog is open. That dialog stays the
// one on top and takes the name typed into it; the scan dialog with the broken link comes once it
// has closed, and takes the user's click in its turn: Scaning reaches the processor again.
TEST_F(TEditorKeyboardJourney, ALinkLostBehindAFileDialogWaitsForItThenTakesInput) {
    StartConnectedEditor();
    ASSERT_FALSE(HasFatalFailure());
    const test::TTempFolder folder;
    // File > Save from the keyboard: the menu bar's first title, its second item.
    Press("Alt_L");
    Press("f");
    ASSERT_NE(X().TopPopup(), 0u) << "f opens no menu";
    Press("Down");
    Press("Return");
    ASSERT_NE(X().WaitForWindow("Save As"), 0u) << "no save dialog";

    std::size_t mark = Mark();
    SimulatorCommand("drop");
    ASSERT_TRUE(App().WaitForLine("link state 7", mark)) << "the lost link is not noticed";
    Sync();
    EXPECT_FALSE(LoggedStarting(mark, "fmNetwork OnShow"))
        << "the scan dialog showed above the file dialog";

    const std::string name = folder.File("after-the-drop");
    X().Type(name);
    X().Key("Return");
    ASSERT_TRUE(App().WaitForLine("fmNetwork OnShow", mark)) << "no scan dialog after the save";
    EXPECT_EQ(X().FindWindow("Save As"), 0u);
    std::error_code error;
    EXPECT_EQ(std::filesystem::file_size(name + ".prs", error), 804u) << "the file is not saved";

    ASSERT_NE(X().WaitForWindow("Connect"), 0u);
    Sync();
    mark = Mark();
    ClickControl("btnOK");
    Sync();
    EXPECT_TRUE(Logged(mark, "btnOK OnClick")) << "Scaning takes no click";
    EXPECT_TRUE(AwaitFrame(16).has_value()) << "the new scan does not reach the processor";
}

// File > Open's dialog, opened from the keyboard or with the mouse and closed in each way a person
// closes it, gives the keys back to the main window, with the pointer resting on the main window:
// Alt+F then opens the File menu at once, with no motion of the pointer since the dialog went.
// Under every window manager: twm takes no activation request and leaves the focus the dialog had
// where it falls as the dialog goes (to none), and there the editor focuses the main window itself.
struct TDialogClosing {
    const char* name;
    bool typesName;      // the preset file's name typed first: the editor opens it
    bool chosenBefore;   // the file opened once before, which the dialog proposes: opened again
    const char* key;     // the key that closes the dialog, else
    const char* button;  // the button clicked, where the pointer then rests
};
struct TOpenDialogCase {
    TWindowManager manager;
    bool withTheMouse;  // File, then Open clicked, else both from the keyboard
    TDialogClosing closing;
};
std::string NameOf(const TOpenDialogCase& c) {
    return NameOf(c.manager) + (c.withTheMouse ? "_Mouse_" : "_Keys_") + c.closing.name;
}
void PrintTo(const TOpenDialogCase& c, std::ostream* out) { *out << NameOf(c); }

// A name typed brings the toolkit's list of completions, which a click elsewhere only closes: the
// Open button is clicked on the name the dialog proposes.
std::vector<TOpenDialogCase> OpenDialogCases() {
    constexpr TDialogClosing kClosings[] = {
        {"Escape", false, false, "Escape", nullptr},
        {"NameAndEnter", true, false, "Return", nullptr},
        {"CancelClicked", false, false, nullptr, "Cancel"},
        {"OpenClicked", false, true, nullptr, "Open"},
    };
    std::vector<TOpenDialogCase> cases;
    for (TWindowManager manager : kEveryWindowManager) {
        for (const bool withTheMouse : {false, true}) {
            for (const TDialogClosing& closing : kClosings) {
                cases.push_back({manager, withTheMouse, closing});
            }
        }
    }
    return cases;
}

class TEditorOpenDialogJourney : public TEditorKeyboardJourney,
                                 public ::testing::WithParamInterface<TOpenDialogCase> {};

TEST_P(TEditorOpenDialogJourney, TheOpenDialogGivesTheKeysBackToTheMainWindow) {
    const TDialogClosing& closing = GetParam().closing;
    const std::string preset = StartConnectedEditorWithAPreset(GetParam().manager);
    ASSERT_FALSE(HasFatalFailure());
    // The pointer rests on the main window, clear of the dialog that comes over its middle.
    const TScreenRect main = X().FrameRect(MainWindow());
    const TScreenRect client = X().ClientRect(MainWindow());
    X().MoveMouse(client.x + 40, client.y + client.height - 40);
    Sync();
    if (closing.chosenBefore) {
        OpenPresetFile(preset);
        ASSERT_FALSE(HasFatalFailure());
    }
    const TWindowId dialog = ShowTheOpenDialog(GetParam().withTheMouse);
    ASSERT_NE(dialog, 0u) << "File > Open shows no open dialog";
    if (closing.typesName) X().Type(preset);
    const std::size_t requests = X().MarkRequests();
    if (closing.key != nullptr) {
        X().Key(closing.key);
    } else {
        const TScreenRect button = DialogButton(dialog, closing.button);
        ASSERT_GT(button.width, 0) << "the open dialog shows no " << closing.button;
        const int x = button.x + button.width / 2;
        const int y = button.y + button.height / 2;
        ASSERT_TRUE(x >= main.x && y >= main.y && x < main.x + main.width &&
                    y < main.y + main.height)
            << "the open dialog's button lies off the main window";
        X().Click(x, y);
    }
    ASSERT_TRUE(X().WaitUntil([&] { return X().FindWindow("Open") == 0; }))
        << "the open dialog stays";
    if (closing.typesName || closing.chosenBefore) AwaitTheProgressWindow();
    ASSERT_FALSE(HasFatalFailure());
    // A window manager that is asked hands the keys over once it has handled the request.
    EXPECT_TRUE(X().WaitUntil([&] {
        return !X().TellsActiveWindow() || X().ActiveWindow() == MainWindow();
    })) << "the active window is \""
        << X().Title(X().ActiveWindow()) << "\"";
    Sync();
    ExpectThePersonsKeysToReachTheMainWindow(requests);
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, TEditorOpenDialogJourney,
                         ::testing::ValuesIn(OpenDialogCases()),
                         [](const auto& row) { return NameOf(row.param); });

// The window manager lags behind on a busy machine: it gives the main window the keys back as File
// > Open's dialog goes, and comes to the progress window that follows (the preset going to the
// processor) only once that has gone again; its word that the progress window took the keys comes
// while the window still shows. The keys never left the main window, so no word of the focus comes
// as the progress window goes: Alt+F opens the File menu, and the toolkit names the main window its
// focus window, which F10 needs.
class TEditorLateWindowManagerJourney : public TEditorKeyboardJourney,
                                        public ::testing::WithParamInterface<TWindowManager> {};

TEST_P(TEditorLateWindowManagerJourney, AProgressWindowGoneBeforeTheWindowManagerLeavesTheKeys) {
    const std::string preset = StartConnectedEditorWithAPreset(GetParam());
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(ShowTheOpenDialog(), 0u) << "File > Open shows no open dialog";
    X().Type(preset);
    // The processor takes the preset slowly, so that the progress window still shows when the
    // word comes.
    SimulatorCommand("hold all 20");
    {
        const TWindowManagerHold held(X());
        const std::size_t mark = Mark();
        X().Key("Return");
        ASSERT_TRUE(App().WaitForLine("fmMain OnDeactivate", mark).has_value())
            << "no progress window";
        X().RefocusNow(MainWindow());
        const TWindowId progress = X().FindAnyWindow("Process");
        ASSERT_NE(progress, 0u) << "the progress window has no window";
        X().SendFocusIn(progress);
        ASSERT_TRUE(App().WaitForLine("fmMain OnActivate", mark, 30s).has_value())
            << "the progress window stays";
    }
    SimulatorCommand("hold off");
    Sync();
    ExpectThePersonsKeysToReachTheMainWindow(X().MarkRequests());
}

// Not under matchbox, which waits for a window it was asked to show and that went meanwhile, and
// then for nothing else.
INSTANTIATE_TEST_SUITE_P(WindowManagers, TEditorLateWindowManagerJourney,
                         ::testing::Values(TWindowManager::Openbox, TWindowManager::Fluxbox,
                                           TWindowManager::Twm, TWindowManager::Metacity,
                                           TWindowManager::Jwm, TWindowManager::Xfwm4,
                                           TWindowManager::Icewm, TWindowManager::TwmOwnSettings),
                         [](const auto& row) { return NameOf(row.param); });

// A letter in an open menu picks the item of that menu whose text begins with it; a letter that
// begins none of them does nothing, though a title of the bar may begin with it ("s" begins
// "Setting ID/IP", "l" Lock and Link, "i" the Chinese "ID与网口设定"): the bar's letters apply
// only while no menu is open. Of the Chinese items only those that begin with a letter or a digit
// have one ("232通讯协议代码表", "English"); the others are reached with the arrows. The editor
// logs the items chosen (menu <item>) instead of running them, but for the language's.
TEST_F(TEditorKeyboardJourney, ALetterInAnOpenMenuPicksAnItemOfThatMenuOnly) {
    StartConnectedEditor({"menus"});
    ASSERT_FALSE(HasFatalFailure());
    // The menus by the steps Left from the first title, File: the last title is Help, the one
    // before it the language's.
    enum TMenu { File = 0, Help = 1, Language = 2 };
    struct TCase {
        TMenu menu;
        const char* letter;
        const char* item;  // null: none, and the menu stays open
    };
    auto pick = [&](const TCase& c) {
        SCOPED_TRACE(std::string("menu ") + std::to_string(c.menu) + ", letter " + c.letter);
        Press("F10");
        for (int i = 0; i < c.menu; ++i) Press("Left");
        Press("Down");
        const TWindowId menu = X().TopPopup();
        ASSERT_NE(menu, 0u) << "no menu opened";
        const std::size_t mark = Mark();
        Press(c.letter);
        std::vector<std::string> chosen;
        for (const std::string& line : LogSince(mark)) {
            if (line.rfind("menu ", 0) == 0) chosen.push_back(line.substr(5));
        }
        if (c.item != nullptr) {
            EXPECT_EQ(chosen, std::vector<std::string>{c.item});
            EXPECT_EQ(X().TopPopup(), 0u) << "the menu stays open";
        } else {
            EXPECT_TRUE(chosen.empty()) << "it chose " << chosen.front();
            EXPECT_EQ(X().TopPopup(), menu) << "the menu closed";
        }
        // Out of the menu and the bar, whatever the letter did.
        if (X().TopPopup() != 0) {
            Press("Escape");
            Press("Escape");
        }
        ASSERT_EQ(X().TopPopup(), 0u);
    };
    for (const TCase& c :
         {TCase{File, "o", "Open"}, TCase{File, "s", "Save"}, TCase{File, "u", "Upload"},
          TCase{File, "d", "Download"}, TCase{File, "e", "Exit"}, TCase{File, "l", nullptr},
          TCase{File, "t", nullptr}, TCase{File, "c", nullptr}, TCase{File, "h", nullptr},
          TCase{Help, "r", "Rs232Code"}, TCase{Help, "a", "About"}, TCase{Help, "h", nullptr},
          TCase{Help, "s", nullptr}, TCase{Language, "e", "English"}, TCase{Language, "c", nullptr},
          TCase{Language, "l", nullptr}}) {
        pick(c);
        if (HasFatalFailure()) return;
    }

    // To Chinese by the arrows: the language menu's first item.
    Press("F10");
    Press("Left");
    Press("Left");
    Press("Down");
    const std::size_t mark = Mark();
    Press("Return");
    ASSERT_TRUE(Logged(mark, "menu ChineseSimplified"));
    for (const TCase& c :
         {TCase{File, "s", nullptr}, TCase{File, "o", nullptr}, TCase{File, "i", nullptr},
          TCase{File, "l", nullptr}, TCase{Help, "2", "Rs232Code"}, TCase{Help, "a", nullptr},
          TCase{Help, "r", nullptr}, TCase{Language, "c", nullptr},
          TCase{Language, "e", "English"}}) {
        pick(c);
        if (HasFatalFailure()) return;
    }
}

// Exactly one page button is down, the shown page's, whether Enter, Space or the mouse pressed
// it: each button must look as it does when the mouse switched to it or away from it.
TEST_F(TEditorKeyboardJourney, TheShownPagesButtonIsTheOneDownAfterEnterOrSpace) {
    StartConnectedEditor();
    ASSERT_FALSE(HasFatalFailure());
    const TScreenRect screen = X().Screen();
    // How the two buttons look, with the pointer away from them (a button under it may look hot).
    auto looks = [&](const std::string& button) {
        X().MoveMouse(screen.width - 1, screen.height - 1);
        Sync();
        return X().Grab(PlaceOf(button)).pixels;
    };
    ClickControl("rzbMenuInA");
    Sync();
    const auto inAShown = looks("rzbMenuInA");
    const auto gainAway = looks("rzbMenuGain");
    ClickControl("rzbMenuGain");
    Sync();
    const auto gainShown = looks("rzbMenuGain");
    const auto inAAway = looks("rzbMenuInA");
    ASSERT_NE(inAShown, inAAway);

    ASSERT_TRUE(TabTo("rzbMenuInA"));
    Step("Enter on InA", [&] { X().Key("Return"); }, {"rzbMenuInA OnClick"});
    EXPECT_EQ(looks("rzbMenuInA"), inAShown) << "InA is not down";
    EXPECT_EQ(looks("rzbMenuGain"), gainAway) << "Gain is still down";

    // Back along the page buttons to Gain's.
    std::string focused;
    for (int i = 0; i < 5 && focused != "rzbMenuGain"; ++i) focused = Press("shift+Tab");
    ASSERT_EQ(focused, "rzbMenuGain");
    Step("Space on Gain", [&] { X().Key("space"); }, {"rzbMenuGain OnClick"});
    EXPECT_EQ(looks("rzbMenuGain"), gainShown) << "Gain is not down";
    EXPECT_EQ(looks("rzbMenuInA"), inAAway) << "InA is still down";
}

// A later start of the editor hands over to the running one, which comes back from being
// minimized in the state it had before: maximized, when it was.
TEST_F(TEditorKeyboardJourney, ALaterStartRestoresAMaximizedEditorMaximized) {
    StartConnectedEditor({"single"});
    ASSERT_FALSE(HasFatalFailure());
    const TWindowId main = MainWindow();
    auto maximized = [&] {
        return X().HasAtom(main, "_NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_VERT") &&
               X().HasAtom(main, "_NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_HORZ");
    };
    int x = 0;
    int y = 0;
    TitleBarPoint(main, x, y);
    X().DoubleClick(x, y);
    ASSERT_TRUE(X().WaitUntil(maximized)) << "the title bar's double click does not maximize";
    Sync();
    const TScreenRect place = X().ClientRect(main);
    EXPECT_EQ(LastLine("fmMain state"), "fmMain state maximized");

    X().RequestIconify(main);
    ASSERT_TRUE(X().WaitUntil([&] { return X().IsIconic(main); }));
    Sync();
    EXPECT_EQ(LastLine("fmMain state"), "fmMain state minimized");

    StartTheEditorAgain();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(X().WaitUntil([&] { return !X().IsIconic(main); })) << "still minimized";
    Sync();
    // What the window manager shows: the editor may have asked for the state itself, which it
    // then hears of no more.
    EXPECT_TRUE(X().WaitUntil(maximized)) << "not maximized";
    EXPECT_EQ(X().ClientRect(main), place);
    EXPECT_TRUE(X().WaitUntil([&] { return X().ActiveWindow() == main; })) << "not active";
}

}  // namespace
}  // namespace dsp::realwindow
