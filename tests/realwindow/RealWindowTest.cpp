/*
 * A Google Test fixture that runs a real application on a display session and drives it the way a
 * user would. One static session serves a whole suite: SetUpTestSuite starts it, SetUp skips or
 * fails each test without it, and UseScreen swaps it for another set-up. A test starts the program
 * with StartApp, which waits for its "ready" line and then its main window; only after that do
 * Sync, DoWork and the place queries work, since they send numbered messages to mainWindow_ and
 * wait for the matching reply in the program's log. Mark gives the log position that Logged,
 * LoggedInOrder and Step look from.
 */
#include "tests/realwindow/RealWindowTest.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace dsp::realwindow {

// Static, so every test of a suite shares one display; skipReason_ keeps why it could not start.
std::unique_ptr<TXSession> TRealWindowTest::session_;
std::string TRealWindowTest::skipReason_;

namespace {

// The fields of a log line.
std::vector<std::string> Fields(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> fields;
    // Splits on any run of whitespace, so "place Main  ok 1 2 3 4" gives seven fields and an empty
    // line gives none.
    for (std::string field; in >> field;) fields.push_back(field);
    return fields;
}

}  // namespace

// The program paths are fixed when the tests are built.
std::string StdControlsApp() { return DSP_STDCONTROLS_APP; }
std::string PanelsApp() { return DSP_PANELS_APP; }
std::string MessageBoxApp() { return DSP_MESSAGEBOX_APP; }
std::string MainWindowApp() { return DSP_MAINWINDOW_APP; }

void TRealWindowTest::SetUpTestSuite() {
    // Once a start has failed, skipReason_ is not empty and no later suite tries again.
    if (session_ == nullptr && skipReason_.empty()) {
        session_ = TXSession::Start(skipReason_);
    }
}

// The next suite starts a display of its own.
void TRealWindowTest::TearDownTestSuite() { session_.reset(); }

void TRealWindowTest::SetUp() {
    if (session_ != nullptr) return;
    // Where the real windows must run (CI installs what they need), their absence is a failure.
    if (std::getenv("DSP_REQUIRE_REAL_WINDOWS") != nullptr) {
        FAIL() << "no real window here: " << skipReason_;
    }
    GTEST_SKIP() << "no real window here: " << skipReason_;
}

void TRealWindowTest::TearDown() {
    // A failing journey shows what the application logged on its way.
    if (HasFailure()) {
        // Any failure, fatal or not, prints the whole log.
        std::string log;
        for (const std::string& line : App().Lines()) log += "  " + line + "\n";
        std::printf("application log:\n%s", log.c_str());
    }
    // Each test starts its program anew, so none is left running into the next.
    app_.Stop();
}

void TRealWindowTest::UseScreen(const TScreenSetup& setup) {
    // The same set-up keeps the display; otherwise the program is stopped before the display it
    // runs on goes away. Without a session the test was already skipped.
    if (session_ == nullptr || session_->Setup() == setup) return;
    app_.Stop();
    session_.reset();
    session_ = TXSession::Start(skipReason_, setup);
    ASSERT_NE(session_, nullptr) << "no display of that set-up: " << skipReason_;
}

void TRealWindowTest::StartApp(const std::string& program, const std::vector<std::string>& args,
                               const std::string& mainTitle,
                               const std::vector<std::string>& environment) {
    Launch(program, args, environment);
    // An ASSERT in Launch returns only from Launch, so the test must stop here itself.
    if (HasFatalFailure()) return;
    AwaitTheMainWindow(mainTitle);
}

void TRealWindowTest::StartAppWithTheWindowManagerHeld(const std::string& program,
                                                       const std::vector<std::string>& args,
                                                       const std::string& mainTitle,
                                                       const std::function<void()>& whileHeld) {
    {
        // The hold ends at the block's close, on the early returns too, and so before the wait for
        // the main window.
        const TWindowManagerHold held(*session_);
        Launch(program, args, {});
        if (HasFatalFailure()) return;
        whileHeld();
        if (HasFatalFailure()) return;
    }
    AwaitTheMainWindow(mainTitle);
}

void TRealWindowTest::Launch(const std::string& program, const std::vector<std::string>& args,
                             const std::vector<std::string>& environment) {
    std::string error;
    ASSERT_TRUE(app_.Start(program, args, session_->DisplayName(), session_->RuntimeFolder(), error,
                           environment))
        << error;
    // However long a busy machine takes to start the program and show its window: the waits
    // last while the program runs and its display answers (ctest's time-out ends a hang).
    ASSERT_TRUE(WhileStarting(app_, *session_, [&] {
        // Each try waits at most kStartStep, so WhileStarting can check the program and the
        // display between tries; the search starts at the log's first line.
        return app_.WaitForLine("ready", 0, kStartStep).has_value();
    })) << "the application did not start";
}

void TRealWindowTest::AwaitTheMainWindow(const std::string& mainTitle) {
    ASSERT_TRUE(WhileStarting(app_, *session_, [&] {
        // WaitForWindow gives 0 when no window with that title showed within the step.
        mainWindow_ = session_->WaitForWindow(mainTitle, kStartStep);
        return mainWindow_ != 0;
    })) << "the main form did not show";
    // The program has handled what it did on the way up before the test goes on.
    Sync();
}

bool TRealWindowTest::WhileStarting(TJourneyProcess& program, TXSession& display,
                                    const std::function<bool()>& done) {
    for (;;) {
        // No time limit: the loop ends only when done, when the program exits, or when the display
        // stops answering.
        if (done()) return true;
        if (!program.Running()) {
            // The program may log or show its window just before it ends, so done is asked once
            // more before this counts as a failure.
            const bool late = done();
            EXPECT_TRUE(late) << "the application ended (status "
                              << program.WaitForExit(std::chrono::milliseconds(0)).value_or(-1)
                              << ")";
            return late;
        }
        if (!display.Answers()) {
            ADD_FAILURE() << "the display does not answer";
            return false;
        }
    }
}

TWindowId TRealWindowTest::WindowOf(const std::string& form) {
    for (const std::string& line : App().Lines()) {
        const std::string prefix = "form " + form + " ";
        // The first line "form NAME TITLE" gives the rest of the line as the title to look for;
        // for form Main, "form Main Settings" looks up "Settings".
        if (line.rfind(prefix, 0) == 0) return session_->FindWindow(line.substr(prefix.size()));
    }
    return 0;
}

void TRealWindowTest::Sync() {
    ASSERT_TRUE(session_->SyncWindowManager()) << "the window manager does not answer";
    // Two rounds: what the application asked of the display while handling the first (a popup
    // it opened, a window it moved) has come back to it and been handled by the second.
    for (int round = 0; round < 2; ++round) {
        // Numbered so that a late answer to an earlier round cannot pass for this one; the mark is
        // taken before sending so a fast answer is not missed.
        const int number = ++requests_;
        const std::size_t from = Mark();
        session_->SendMessage(mainWindow_, "_DSP_JOURNEY_SYNC", number);
        ASSERT_TRUE(App().WaitForLine("sync " + std::to_string(number), from))
            << "the application does not answer";
    }
}

void TRealWindowTest::DoWork(int number) {
    const std::size_t from = Mark();
    session_->SendMessage(mainWindow_, "_DSP_JOURNEY_WORK", number);
    ASSERT_TRUE(App().WaitForLine("work " + std::to_string(number), from))
        << "the application does not take the work";
}

bool TRealWindowTest::Logged(std::size_t mark, const std::string& line) {
    for (const std::string& l : LogSince(mark)) {
        // Whole-line match; LoggedStarting matches a prefix only.
        if (l == line) return true;
    }
    return false;
}

bool TRealWindowTest::LoggedStarting(std::size_t mark, const std::string& prefix) {
    for (const std::string& l : LogSince(mark)) {
        if (l.rfind(prefix, 0) == 0) return true;
    }
    return false;
}

::testing::AssertionResult TRealWindowTest::LoggedInOrder(std::size_t mark,
                                                          const std::vector<std::string>& lines) {
    const std::vector<std::string> logged = LogSince(mark);
    auto next = logged.begin();
    for (const std::string& line : lines) {
        // Each search starts past the last match, so other lines may come between and a repeated
        // line needs a second entry: wanting "a","b", the log "a x b" passes and "b a" fails.
        next = std::find(next, logged.end(), line);
        if (next == logged.end()) {
            std::string all;
            for (const std::string& l : logged) all += "\n  " + l;
            return ::testing::AssertionFailure()
                   << "\"" << line << "\" not logged in its place:" << all;
        }
        ++next;
    }
    return ::testing::AssertionSuccess();
}

void TRealWindowTest::Step(const std::string& what, const std::function<void()>& action,
                           const std::vector<std::string>& lines) {
    SCOPED_TRACE(what);
    const std::size_t mark = Mark();
    // The mark comes before the action and Sync after it, so the lines checked are just those the
    // action caused.
    action();
    Sync();
    EXPECT_TRUE(LoggedInOrder(mark, lines)) << "the keys go to " << session_->KeyboardFocusText();
}

std::string TRealWindowTest::LastLine(const std::string& prefix) {
    const std::vector<std::string>& lines = App().Lines();
    // From the end, so the latest such line wins.
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        if (line->rfind(prefix, 0) == 0) return *line;
    }
    return {};
}

std::vector<int> TRealWindowTest::LastValues(const std::string& prefix) {
    // The space keeps "gain" from matching "gains 3"; "level 3 -4" gives {3, -4}, and no such line
    // gives nothing.
    const std::string line = LastLine(prefix + " ");
    std::vector<int> values;
    if (line.empty()) return values;
    for (const std::string& field : Fields(line.substr(prefix.size()))) {
        values.push_back(std::stoi(field));
    }
    return values;
}

TScreenRect TRealWindowTest::PlaceOf(const std::string& control) {
    const std::map<std::string, TScreenRect> places = Places();
    const auto place = places.find(control);
    // An unknown control gives an empty rectangle, which the click helpers reject by its zero
    // width.
    return place != places.end() ? place->second : TScreenRect{};
}

std::vector<std::string> TRealWindowTest::PlacesAnswer() {
    // The application says where its controls are now.
    const int number = ++requests_;
    const std::size_t mark = Mark();
    session_->SendMessage(mainWindow_, "_DSP_JOURNEY_PLACES", number);
    const auto end = App().WaitForLine("places " + std::to_string(number), mark);
    if (!end) return {};
    std::vector<std::string> lines = App().LinesSince(mark);
    lines.resize(*end - mark);
    return lines;
}

std::map<std::string, TScreenRect> TRealWindowTest::Places() {
    std::map<std::string, TScreenRect> places;
    std::map<std::string, TScreenRect> windows;
    for (const std::string& line : PlacesAnswer()) {
        const std::vector<std::string> f = Fields(line);
        // "place FORM CONTROL X Y W H", with X and Y relative to the form's client area; lines of
        // any other shape are skipped.
        if (f.size() != 7 || f[0] != "place") continue;
        // Each form's client area is looked up once per answer.
        if (windows.count(f[1]) == 0) windows[f[1]] = session_->ClientRect(WindowOf(f[1]));
        const TScreenRect& window = windows[f[1]];
        // emplace keeps the first place of a control named twice.
        places.emplace(f[2], TScreenRect{window.x + std::stoi(f[3]), window.y + std::stoi(f[4]),
                                         std::stoi(f[5]), std::stoi(f[6])});
    }
    return places;
}

TScreenRect TRealWindowTest::DialogButton(TWindowId dialog, const std::string& text) {
    for (const std::string& line : PlacesAnswer()) {
        // "button X Y W H TEXT", the text with its spaces.
        std::istringstream in(line);
        std::string kind;
        TScreenRect place;
        if (!(in >> kind >> place.x >> place.y >> place.width >> place.height) ||
            kind != "button") {
            continue;
        }
        std::string shown;
        std::getline(in >> std::ws, shown);
        if (shown != text) continue;
        // Dialog buttons are given relative to the dialog's client area, which this turns into
        // screen coordinates.
        const TScreenRect window = session_->ClientRect(dialog);
        place.x += window.x;
        place.y += window.y;
        return place;
    }
    return {};
}

void TRealWindowTest::ClickControl(const std::string& control) {
    const TScreenRect r = PlaceOf(control);
    ASSERT_GT(r.width, 0) << control << " has no place";
    // The centre: a control at x 100 with width 40 is clicked at x 120.
    session_->Click(r.x + r.width / 2, r.y + r.height / 2);
}

void TRealWindowTest::ClickControlAt(const std::string& control, int x, int y) {
    const TScreenRect r = PlaceOf(control);
    ASSERT_GT(r.width, 0) << control << " has no place";
    session_->Click(r.x + x, r.y + y);
}

void TRealWindowTest::TitleBarPoint(TWindowId window, int& x, int& y) {
    const TScreenRect client = session_->ClientRect(window);
    const TFrameExtents frame = session_->FrameExtents(window);
    // A third of the way along: the label, clear of the icon on the left and the buttons on
    // the right.
    x = client.x + client.width / 3;
    // Half the top frame above the client area: client y 200 and a 30-pixel top frame give y 185.
    y = client.y - frame.top / 2;
}

TWindowId TRealWindowTest::GoToAnotherApplication(const TScreenRect& place) {
    // Once the program has taken what the user did before: on a busy machine the toolkit's own
    // activation request for a click taken late would come after the user's.
    Sync();
    // Marked first, so a failure can show what the program asked of the display meanwhile.
    const std::size_t requests = session_->MarkRequests();
    const TWindowId other = session_->ShowOtherApplication("Other Application", place);
    EXPECT_NE(other, 0u) << "the other application does not show; the program asked "
                         << ::testing::PrintToString(session_->RequestsSince(requests));
    if (other == 0) return 0;
    // Where it shows whatever the stacking: right of the main window's frame (a window manager may
    // keep a window whose transient stays on top above the other application); where it covers
    // the main window whole (matchbox shows one window at a time over the whole screen), anywhere.
    const TScreenRect inside = session_->ClientRect(other);
    const TScreenRect main = session_->FrameRect(mainWindow_);
    const TScreenRect frame = session_->FrameRect(other);
    const TScreenRect client = session_->ClientRect(mainWindow_);
    const bool covers = frame.x <= client.x && frame.y <= client.y &&
                        frame.x + frame.width >= client.x + client.width &&
                        frame.y + frame.height >= client.y + client.height;
    // Midway between the later of the other window's left edge and the main frame's right edge,
    // and the other window's right edge: other at 0 to 800 with the main frame ending at 500 gives
    // 650.
    int x = (std::max(inside.x, main.x + main.width) + inside.x + inside.width) / 2;
    if (covers) {
        x = inside.x + inside.width / 2;
    } else {
        // When the main frame reaches the other window's right edge, x lies outside the other
        // window.
        EXPECT_LT(x, inside.x + inside.width) << "the other application lies under the main window";
    }
    session_->Click(x, inside.y + inside.height / 2);
    // twm gives no window the keys for a click: the application takes them itself, as one of a
    // toolkit does.
    if (!session_->TellsActiveWindow()) session_->RefocusNow(other);
    EXPECT_TRUE(session_->WaitUntil([&] {
        // A window manager that names the active window is asked directly; otherwise the keyboard
        // focus tells.
        return session_->TellsActiveWindow() ? session_->ActiveWindow() == other
                                             : session_->KeyboardFocus() == other;
    })) << "the other application is not active; the active window is \""
        << session_->Title(session_->ActiveWindow()) << "\", the program asked "
        << ::testing::PrintToString(session_->RequestsSince(requests));
    Sync();
    return other;
}

void TRealWindowTest::ExpectTheOtherApplicationLeftAlone(TWindowId other, TWindowId asking) {
    EXPECT_EQ(session_->ActiveWindow(), other)
        << "the active window is \"" << session_->Title(session_->ActiveWindow()) << "\"";
    EXPECT_TRUE(session_->IsAbove(other, mainWindow_))
        << "the main window came over the other application";
    // Without an asking window, the main window must be the one asking for attention.
    if (asking == 0) asking = mainWindow_;
    // Checked only where the window manager supports that state.
    if (session_->Supports("_NET_WM_STATE_DEMANDS_ATTENTION")) {
        EXPECT_TRUE(session_->WaitUntil([&] {
            return session_->HasAtom(asking, "_NET_WM_STATE", "_NET_WM_STATE_DEMANDS_ATTENTION");
        })) << "\""
            << session_->Title(asking) << "\" does not ask for attention";
    }
}

}  // namespace dsp::realwindow
