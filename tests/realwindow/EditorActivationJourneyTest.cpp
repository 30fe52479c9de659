// The editor beside another application a person works in, under each window manager that tells
// which window is active (metacity prevents focus stealing as the desktops of GNOME and KDE do): a
// second start is the person's own request to see the editor, which comes to the front over the
// other application with the keys; a read-back the person walked away from, into the other
// application, ends without taking the keys from it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/realwindow/EditorJourney.h"

namespace dsp::realwindow {
namespace {

using namespace std::chrono_literals;

// The preset names' request, whose answers the simulator holds back to make the read-back last.
constexpr int kPresetNameRequest = 41;
// The other application's window: on the right, clear of the read-back's progress window (which
// stays on top in the middle of the screen) and reaching right of the editor's.
constexpr TScreenRect kOtherApplication{980, 200, 290, 300};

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
};

// The first editor online, the person in another application: a second start brings the first
// editor over it, active, and ends without a window of its own.
TEST_P(TEditorActivationJourney, ASecondStartBringsTheEditorBackFromAnotherApplication) {
    StartConnectedEditor({"single", "menus"});
    ASSERT_FALSE(HasFatalFailure());
    const TWindowId other = GoToAnotherApplication(kOtherApplication);
    ASSERT_FALSE(HasFailure());

    StartTheEditorAgain();
    ASSERT_FALSE(HasFatalFailure());
    Sync();
    ASSERT_TRUE(X().SyncWindowManager());
    EXPECT_TRUE(X().WaitUntil([&] { return X().ActiveWindow() == MainWindow(); }))
        << "the active window is \"" << X().Title(X().ActiveWindow()) << "\"";
    EXPECT_TRUE(X().IsAbove(MainWindow(), other)) << "the editor stays behind";
    ExpectTheEditorsMenuToTakeTheKeys();
}

// The read-back takes a few seconds (the processor answers late); meanwhile the person clicks
// into another application and works there. The read-back's end asks the window manager for
// nothing but the person's attention: the other application keeps its place and its keys. A click
// on the editor then gives it the keys.
TEST_P(TEditorActivationJourney, AReadBackThePersonWalkedAwayFromLeavesTheOtherApplicationItsKeys) {
    SimulatorCommand("hold " + std::to_string(kPresetNameRequest) + " 150");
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
    Sync();
    ASSERT_TRUE(X().SyncWindowManager());
    for (const std::string& request : X().RequestsSince(requests)) {
        EXPECT_FALSE(request.starts_with("activate ")) << request;
    }
    ExpectTheOtherApplicationLeftAlone(other);
    // What the person types for the other application: keys that, in the editor, would move a
    // control or change what a loudspeaker plays.
    const int keys = X().OtherApplicationKeys();
    X().Type("1 ");
    X().Key("Right");
    Sync();
    EXPECT_EQ(X().OtherApplicationKeys(), keys + 3);

    int x = 0;
    int y = 0;
    TitleBarPoint(MainWindow(), x, y);
    X().ClickAlone(x, y);
    EXPECT_TRUE(X().WaitUntil([&] { return X().ActiveWindow() == MainWindow(); }))
        << "the click does not make the editor active";
    Sync();
    ExpectTheEditorsMenuToTakeTheKeys();
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, TEditorActivationJourney,
                         ::testing::Values(TWindowManager::Openbox, TWindowManager::Fluxbox,
                                           TWindowManager::Metacity),
                         [](const auto& row) { return NameOf(row.param); });

}  // namespace
}  // namespace dsp::realwindow
