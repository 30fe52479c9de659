// The traffic monitor, the memo window and the progress window.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <thread>

#include "framework/controls/Button.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/Memo.h"
#include "framework/controls/StatusBar.h"
#include "link/forms/FHidData.h"
#include "link/forms/FMemo.h"
#include "link/forms/FProcess.h"
#include "tests/link/forms/FakeSessionWindow.h"
#include "tests/support/RunLoop.h"

namespace dsp::test {
namespace {

// Copies the monitor's list items in index order so that a test can compare the whole list at
// once. It reads the list only as it stands at the call, so a line that has not yet been handed
// over is not in it.
std::vector<std::string> Lines(const TfmHidData& monitor) {
    std::vector<std::string> lines;
    for (int i = 0; i < monitor.hbHidData->Items()->Count(); ++i)
        lines.push_back(monitor.hbHidData->Items()->Strings(i));
    return lines;
}

// Monitoring is on only between Show and Hide; a monitor that has just been built does not
// monitor.
TEST(TrafficMonitor, MonitorsOnlyWhileShown) {
    TfmHidData monitor(nullptr);
    monitor.AfterConstruction();
    EXPECT_EQ(monitor.Caption(), "Hid Data");
    EXPECT_FALSE(monitor.Monitoring());
    monitor.Show();
    EXPECT_TRUE(monitor.Monitoring());
    monitor.Hide();
    EXPECT_FALSE(monitor.Monitoring());
}

// The layout is fixed: in a 1022 by 541 client area the list spans 0..1014 across and 0..505 down,
// and the 75 by 25 clear button sits 6 pixels below the list, at 511.
TEST(TrafficMonitor, TheListFillsTheTopLeftAboveItsClearButton) {
    TfmHidData monitor(nullptr);
    monitor.AfterConstruction();
    EXPECT_EQ(monitor.ClientWidth(), 1022);
    EXPECT_EQ(monitor.ClientHeight(), 541);
    const auto place = [](const TControl& c) {
        return std::array<int, 4>{c.Left(), c.Top(), c.Width(), c.Height()};
    };
    EXPECT_EQ(place(*monitor.hbHidData), (std::array<int, 4>{0, 0, 1014, 505}));
    EXPECT_EQ(place(*monitor.bnClear), (std::array<int, 4>{456, 511, 75, 25}));
}

// The worker's hundred lines are all handed over before join returns, so the test expects 101
// lines: the worker's in the order they were made, then "UI". ItemIndex 100 shows that the newest
// line is selected.
TEST(TrafficMonitor, LinesFromWorkersComeInTheOrderTheyWereMade) {
    TfmHidData monitor(nullptr);
    monitor.AfterConstruction();
    monitor.Show();
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i) monitor.AddLine("W " + std::to_string(i));
    });
    worker.join();
    // A line made on the UI thread now goes behind everything handed over before it.
    monitor.AddLine("UI");
    std::vector<std::string> lines = Lines(monitor);
    ASSERT_EQ(lines.size(), 101u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(lines[i], "W " + std::to_string(i));
    EXPECT_EQ(lines.back(), "UI");
    EXPECT_EQ(monitor.hbHidData->ItemIndex(), 100);
    // Clear empties the list; lines keep coming.
    monitor.bnClear->Click();
    EXPECT_TRUE(Lines(monitor).empty());
    // A line from another thread after Clear arrives only through the hand-over, so the test runs
    // the loop until it shows instead of checking at once.
    std::thread([&] { monitor.AddLine("after"); }).join();
    ASSERT_TRUE(RunLoopUntil([&] { return Lines(monitor).size() == 1; }));
    EXPECT_EQ(Lines(monitor)[0], "after");
}

// The form is destroyed while a worker's line is still waiting; the test passes if running the
// pending events afterwards does not touch the freed form.
TEST(TrafficMonitor, LinesHandedOverToAMonitorThatIsGoneAreDropped) {
    auto monitor = std::make_unique<TfmHidData>(nullptr);
    monitor->AfterConstruction();
    monitor->Show();
    std::thread([&] { monitor->AddLine("late"); }).join();
    monitor.reset();
    RunPendingEvents();  // the hand-over runs and finds nothing to touch
}

// The memo starts with the single line "Memo", and the clear button leaves zero lines.
TEST(MemoWindow, StartsWithItsLineAndClears) {
    TfmMemo memo(nullptr);
    memo.AfterConstruction();
    EXPECT_EQ(memo.Caption(), "Message List");
    ASSERT_EQ(memo.Memo->Lines()->Count(), 1);
    EXPECT_EQ(memo.Memo->Lines()->Strings(0), "Memo");
    memo.bnClearMemo->Click();
    EXPECT_EQ(memo.Memo->Lines()->Count(), 0);
}

// The caption follows the session window's language at each Show, "Process" and then the Chinese
// caption, while the status text set before the first Show stays in the status bar.
TEST(ProgressWindow, TakesItsCaptionWhenShownAndHidesAModelessShow) {
    TFakeSessionWindow window;
    TfmProcess progress(nullptr);
    progress.AfterConstruction();
    progress.SetStatusText("Upload parameters now , please wait...");
    progress.Show();
    EXPECT_EQ(progress.Caption(), "Process");
    EXPECT_EQ(progress.StatusBar->SimpleText(), "Upload parameters now , please wait...");
    progress.CloseProgress();
    EXPECT_FALSE(progress.Visible());
    window.language = kLanguageChineseGB;
    progress.Show();
    EXPECT_EQ(progress.Caption(), "处理");
    progress.CloseProgress();
    progress.CloseProgress();  // closing a hidden window does nothing
    EXPECT_FALSE(progress.Visible());
}

}  // namespace
}  // namespace dsp::test
