#pragma once
// The fixture of the real-window journeys: one X display with a window manager per test
// program, the application under test started afresh for each test, and the steps a person
// takes (click a control, type, press keys, use the window manager) with waits on the
// application's log. Tests without Xvfb or their window manager on the machine are skipped.
//
// A journey: StartApp, then steps, each followed by Sync() (everything given so far has been
// handled by the window manager and the application), then look at what was logged since a
// Mark() and at what the window manager shows.

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/realwindow/JourneyProcess.h"
#include "tests/realwindow/XSession.h"

namespace dsp::realwindow {

class TRealWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Starts the application (with its arguments, and environment entries "NAME=value" of its
    // own) and waits until its main form, whose caption is mainTitle, shows and the application
    // is ready. Fails the test when it does not.
    void StartApp(const std::string& program, const std::vector<std::string>& args,
                  const std::string& mainTitle, const std::vector<std::string>& environment = {});
    // The same while the window manager is held, as a busy machine holds it, from before the
    // start until whileHeld (which waits on the log for what the program does before its windows
    // can show) returns.
    void StartAppWithTheWindowManagerHeld(const std::string& program,
                                          const std::vector<std::string>& args,
                                          const std::string& mainTitle,
                                          const std::function<void()>& whileHeld);

    // Runs the test on a display set up so (its size, a panel, the window manager), started
    // afresh when the one running has another set-up; the suite's later tests keep it. Call it
    // before StartApp.
    void UseScreen(const TScreenSetup& setup);

    TXSession& X() { return *session_; }
    TJourneyProcess& App() { return app_; }
    TWindowId MainWindow() const { return mainWindow_; }
    // The window of a watched form, found by the caption it logged; 0 while it does not show.
    TWindowId WindowOf(const std::string& form);

    // Waits until the window manager and the application have handled everything given so far.
    // Fails the test when the application does not answer (it ended, or hangs).
    void Sync();
    // Has the application do its own work of this number (JourneyApp.h, OnWork), as no input
    // does; returns once the work has begun.
    void DoWork(int number);
    // The position in the log from which LogSince reads.
    std::size_t Mark() { return App().Lines().size(); }
    std::vector<std::string> LogSince(std::size_t mark) { return App().LinesSince(mark); }
    // Whether a line since the mark reads exactly line.
    bool Logged(std::size_t mark, const std::string& line);
    // Whether any line since the mark begins with prefix.
    bool LoggedStarting(std::size_t mark, const std::string& prefix);
    // Whether these lines were logged since the mark in this order (other lines may come
    // between them); the log since the mark when they were not.
    ::testing::AssertionResult LoggedInOrder(std::size_t mark,
                                             const std::vector<std::string>& lines);
    // One step of a journey: runs the action, waits until everything is handled, and expects
    // these lines in this order.
    void Step(const std::string& what, const std::function<void()>& action,
              const std::vector<std::string>& lines);
    // The last line logged that begins with prefix, empty when none did.
    std::string LastLine(const std::string& prefix);
    // The numbers after prefix on the last line that begins with it ("fmMain bounds" gives
    // left, top, width, height).
    std::vector<int> LastValues(const std::string& prefix);

    // Where a named control is on the screen now, as the application tells it; an empty
    // rectangle for a control that does not show.
    TScreenRect PlaceOf(const std::string& control);
    // Where every named control that shows is now, by name, in one request.
    std::map<std::string, TScreenRect> Places();
    // Where a button of the toolkit's dialog that runs modally now (a file dialog) is on the
    // screen, found by the text it shows ("Cancel"); dialog is that dialog's window. An empty
    // rectangle when no such button shows.
    TScreenRect DialogButton(TWindowId dialog, const std::string& text);
    // Clicks a control, at its middle or at a point of it.
    void ClickControl(const std::string& control);
    void ClickControlAt(const std::string& control, int x, int y);
    // A point in a window's title bar, away from its buttons.
    void TitleBarPoint(TWindowId window, int& x, int& y);
    // Shows another application's window at this place, which must reach right of the main
    // window, and clicks into it there, as a person goes to work in another application; returns
    // it once it is the active window.
    TWindowId GoToAnotherApplication(const TScreenRect& place);
    // The program left the other application alone: it is still the active window, above the
    // main window; the program's window that wanted the keys (the main window unless named) asks
    // for the user's attention where the window manager knows that.
    void ExpectTheOtherApplicationLeftAlone(TWindowId other, TWindowId asking = 0);

    // A program's start takes what a busy machine gives it: waits until done(), asked again and
    // again (each asking waits up to kStartStep), holds, as long as the program runs and its
    // display answers (ctest's time-out ends a hang); false, with a failure that says which,
    // when either stops.
    static bool WhileStarting(TJourneyProcess& program, TXSession& display,
                              const std::function<bool()>& done);

    // StartApp in two steps: the program started and ready (its main window need not show yet),
    // then its main window shown and the program synced.
    void Launch(const std::string& program, const std::vector<std::string>& args,
                const std::vector<std::string>& environment = {});
    void AwaitTheMainWindow(const std::string& mainTitle);

private:
    // The lines of the application's answer to a places request, without its last.
    std::vector<std::string> PlacesAnswer();

    static std::unique_ptr<TXSession> session_;
    static std::string skipReason_;
    TJourneyProcess app_;
    TWindowId mainWindow_ = 0;
    // Requests to the application so far (syncs and places), each with its own number.
    int requests_ = 0;
};

// The journey application with every standard control (StdControlsApp.cpp).
std::string StdControlsApp();
// The journey application with the panel widgets that take input (PanelsApp.cpp).
std::string PanelsApp();
// The journey application that shows message boxes (MessageBoxApp.cpp).
std::string MessageBoxApp();
// The journey application with the program's own forms (MainWindowApp.cpp).
std::string MainWindowApp();

}  // namespace dsp::realwindow
