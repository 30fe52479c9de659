// Editing against a processor that answers late, over TCP and over a pseudo-terminal: every edit
// reaches it, and a drag ends on its last value without older ones replayed after it.

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "framework/controls/MessageParams.h"
#include "model/Lcmd.h"
#include "model/Lunitcontrol.h"
#include "tests/mainwindow/EditingSession.h"
#include "tests/support/RunLoop.h"
#include "widgets/panels/RzBmpBtn.h"
#include "widgets/styled/AdvTrackBar.h"
#include "widgets/styled/CurvyControls.h"

namespace dsp::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::string DoorName(TEditingDoor door) { return door == TEditingDoor::Tcp ? "Tcp" : "Serial"; }

// Runs the event loop for a while, as the window does between a user's moves.
void RunFor(std::chrono::milliseconds span) {
    const auto end = Clock::now() + span;
    RunLoopUntil([&] { return Clock::now() >= end; }, span + 1s);
}

// The gain frames of one channel the processor read, with when it read them.
class TGainFrames {
public:
    explicit TGainFrames(std::uint8_t channel) : channel_(channel) {}
    void Follow(sim::ProcessorSimulator& processor) {
        processor.SetLogSink([this](const std::string& line) {
            if (line.rfind("R ", 0) != 0) return;
            std::vector<std::uint8_t> f;
            for (std::size_t i = 2; i + 1 < line.size(); i += 3)
                f.push_back(static_cast<std::uint8_t>(std::stoi(line.substr(i, 2), nullptr, 16)));
            if (f.size() < 10 || f[Frame::CodeIndex] != CommandCode::CM_MCS_GAIN ||
                f[Frame::PayloadIndex] != channel_)
                return;
            std::lock_guard<std::mutex> guard(lock_);
            read_.push_back({Clock::now(), f[7] | (f[8] << 8)});
        });
    }
    struct TRead {
        Clock::time_point at;
        int code;
    };
    std::vector<TRead> Read() {
        std::lock_guard<std::mutex> guard(lock_);
        return read_;
    }

private:
    std::uint8_t channel_;
    std::mutex lock_;
    std::vector<TRead> read_;
};

class SlowLineEditing : public ::testing::TestWithParam<TEditingDoor> {
protected:
    template <typename T>
    T& Get(const std::string& name) {
        T* control = w_.Control<T>(name);
        if (control == nullptr) throw std::logic_error("no control " + name);
        return *control;
    }
    void Type(const std::string& box, const std::string& text) {
        auto& b = Get<TCurvyEdit>(box);
        b.SetText(text);
        b.Edit()->Perform(WM_KEYDOWN, 13, 0);
    }
    void Toggle(const std::string& button) {
        auto& b = Get<TRzBmpButton>(button);
        b.SetDown(!b.Down());
        b.Click();
    }

    TEditingSession s_{{}, GetParam()};
    TEditingWindow& w_ = s_.Window();
};

// The processor answers every parameter edit 1.3 s late, after the link's 1 s wait: the link
// writes each edit once more, the processor answers both copies, and polls and further edits
// go on meanwhile. When the user has stopped, the processor holds every value the window shows.
TEST_P(SlowLineEditing, EditsAnsweredLaterThanTheWaitAllReachTheProcessor) {
    ASSERT_TRUE(s_.Connect());
    std::vector<std::uint8_t> edits;
    for (std::uint8_t code = CommandCode::CM_MCS_COMP; code <= CommandCode::CM_MCS_GATE; ++code)
        edits.push_back(code);
    s_.Processor().SetHoldCodes(edits, 1300);
    auto& gainInA = Get<TAdvTrackBar>("isGainInA");
    auto& gainOut2 = Get<TAdvTrackBar>("isGainOut2");
    for (int step = 1; step <= 6; ++step) {
        gainInA.SetPosition(-20 * step);
        gainOut2.SetPosition(-15 * step);
        RunFor(150ms);
    }
    Type("cvdCompThresholdOut1", "-12");
    Type("cvdGateThresholdInA", "-60");
    RunFor(400ms);
    auto& band = Get<TRzBmpButton>("rzbEq2Out1");
    band.SetDown(true);
    band.Click();
    auto& keys = Get<TCurvyEdit>("cvdEqFreqOut1");
    for (TKeyCode key : {38, 38, 39, 38, 107, 107}) {
        keys.Edit()->Perform(WM_KEYDOWN, key, 0);
        RunFor(100ms);
    }
    Toggle("rzbBMatrixOut1");
    RunFor(200ms);
    Toggle("rzbCMatrixOut3");
    Toggle("rzbAMatrixOut1");
    Type("cvdCompThresholdOut1", "-18");

    ASSERT_TRUE(s_.WaitUntil([&] { return s_.ProcessorAgrees(); }, 120s));
    // And it stays so: nothing older follows once the line is quiet.
    RunFor(2500ms);
    EXPECT_TRUE(s_.ProcessorAgrees());
}

// A 5 s fader drag against a processor that answers every frame 250 ms late: level polls go on
// beside the gain frames, which still collapse into their newest value, so the processor holds
// the last position within a second of the mouse stopping, and no older position follows it.
TEST_P(SlowLineEditing, AFaderDragAgainstASlowProcessorEndsOnItsLastPosition) {
    ASSERT_TRUE(s_.Connect());
    TGainFrames frames(0);
    frames.Follow(s_.Processor());
    s_.Processor().SetHoldAll(250);
    auto& fader = Get<TAdvTrackBar>("isGainInA");
    const TRect thumb = fader.ThumbRect();
    const int x = (thumb.Left + thumb.Right) / 2;
    const int top = fader.ContentRect().Top + 2;
    const int bottom = fader.ContentRect().Bottom - 2;
    int y = (thumb.Top + thumb.Bottom) / 2;
    fader.Perform(MakeMouseMessage(WM_LBUTTONDOWN, MK_LBUTTON, {x, y}));
    // Up and down the track, a move every 20 ms, as a hand does.
    const auto end = Clock::now() + 5s;
    int direction = -1;
    while (Clock::now() < end) {
        y += direction * 3;
        if (y <= top || y >= bottom) direction = -direction;
        fader.Perform(MakeMouseMessage(WM_MOUSEMOVE, MK_LBUTTON, {x, y}));
        RunFor(20ms);
    }
    fader.Perform(MakeMouseMessage(WM_LBUTTONUP, 0, {x, y}));
    const auto stopped = Clock::now();
    const int last = fader.Position() - fader.Min();  // the gain code the fader stands at
    ASSERT_TRUE(s_.WaitUntil([&] { return s_.ProcessorAgrees(); }, 20s));
    RunFor(1500ms);  // long enough for anything still queued to reach the processor

    const std::vector<TGainFrames::TRead> read = frames.Read();
    ASSERT_FALSE(read.empty());
    EXPECT_EQ(read.back().code, last);
    // Where the processor came to hold the last position for good, and what it read after the
    // mouse stopped before that: older positions replayed.
    auto final = read.end();
    while (final != read.begin() && std::prev(final)->code == last) --final;
    const auto lag = std::chrono::duration_cast<std::chrono::milliseconds>(final->at - stopped);
    EXPECT_LE(lag.count(), 1000) << "the last position reached the processor " << lag.count()
                                 << " ms after the mouse stopped";
    const auto replayed = std::count_if(read.begin(), final, [&](const TGainFrames::TRead& r) {
        return r.at > stopped && r.code != last;
    });
    // The frame in flight when the mouse stopped and one waiting behind a level request.
    EXPECT_LE(replayed, 2) << "older positions after the mouse stopped";
    RecordProperty("lag_ms", static_cast<int>(lag.count()));
    RecordProperty("older_positions_after_stop", static_cast<int>(replayed));
}

INSTANTIATE_TEST_SUITE_P(EditingEndToEnd, SlowLineEditing,
                         ::testing::Values(TEditingDoor::Tcp, TEditingDoor::Serial),
                         [](const auto& row) { return DoorName(row.param); });

}  // namespace
}  // namespace dsp::test
