// Two faults of the line at once, end to end over TCP: a loss sign the line made up before one
// edit's answer and the loss of the next edit; one answer lost, then polls and a drag going on;
// levels the processor sends unasked, then an edit lost twice. None may cost an edit, slow the
// link for longer than one wait, or end the session.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "dialogs/FInformation.h"
#include "framework/controls/KeyMap.h"
#include "framework/runtime/Timer.h"
#include "link/forms/FNetWorkScan.h"
#include "model/Lcmd.h"
#include "tests/mainwindow/EditingSession.h"
#include "tests/support/RunLoop.h"
#include "widgets/panels/RzBmpBtn.h"
#include "widgets/styled/AdvTrackBar.h"

namespace dsp::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
namespace cc = CommandCode;

// When the processor read each frame, by code.
class TReads {
public:
    void Follow(sim::ProcessorSimulator& processor) {
        processor.SetLogSink([this](const std::string& line) {
            // "R 10 02 00 01 LL CC ...": the code is the sixth byte.
            if (line.rfind("R ", 0) != 0 || line.size() < 19) return;
            const auto code = static_cast<std::uint8_t>(std::stoi(line.substr(17, 2), nullptr, 16));
            std::lock_guard<std::mutex> guard(lock_);
            reads_.push_back({Clock::now(), code});
        });
    }
    int Since(std::uint8_t code, Clock::time_point from) {
        std::lock_guard<std::mutex> guard(lock_);
        return static_cast<int>(std::count_if(reads_.begin(), reads_.end(), [&](const TRead& r) {
            return r.code == code && r.at >= from;
        }));
    }

private:
    struct TRead {
        Clock::time_point at;
        std::uint8_t code;
    };
    std::mutex lock_;
    std::vector<TRead> reads_;
};

class LineFaultCombinations : public ::testing::Test {
protected:
    static constexpr int kLinkTimeoutMs = 1000;

    void SetUp() override {
        ASSERT_TRUE(s_.Connect());
        reads_.Follow(s_.Processor());
        s_.Window().SetLinkTimeout(kLinkTimeoutMs);
    }
    template <typename T>
    T& Get(const std::string& name) {
        T* control = s_.Window().Control<T>(name);
        if (control == nullptr) throw std::logic_error("no control " + name);
        return *control;
    }
    void Toggle(const std::string& button) {
        auto& b = Get<TRzBmpButton>(button);
        b.SetDown(!b.Down());
        b.Click();
    }
    // Waits until the processor holds what the window shows; how long that took.
    std::chrono::milliseconds UntilTheProcessorAgrees(Clock::time_point since) {
        EXPECT_TRUE(s_.WaitUntil([&] { return s_.ProcessorAgrees(); }, 20s))
            << "the processor's settings differ from the window's";
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since);
    }
    // Once the faults are over, an edit reaches the processor without a reply wait, whatever the
    // faults left owed. The processor holds its answers heldMs.
    void ExpectTheNextEditWithoutAWait(const std::function<void()>& edit, int heldMs = 0) {
        const auto made = Clock::now();
        edit();
        const auto lag = UntilTheProcessorAgrees(made);
        EXPECT_LT(lag.count(), kLinkTimeoutMs + heldMs) << "the next edit waited a reply wait";
        RecordProperty("next_edit_lag_ms", static_cast<int>(lag.count()));
    }
    // Level requests the processor reads per second, over a span.
    double LevelRate(std::chrono::milliseconds span) {
        const auto from = Clock::now();
        RunLoopFor(span);
        return reads_.Since(cc::MCS_GET_LEVELS, from) * 1000.0 / static_cast<double>(span.count());
    }
    // Once the faults are over the polls go at the pace they went before: no lasting slowdown.
    void ExpectLevelsAtTheirPace(double before) {
        const double after = LevelRate(3s);
        EXPECT_GE(after, 0.8 * before) << "level requests per second: " << before << " before, "
                                       << after << " after the faults";
        RecordProperty("levels_per_s_before", std::to_string(before));
        RecordProperty("levels_per_s_after", std::to_string(after));
    }

    TReads reads_;  // outlives the simulator's threads, which write to it
    TEditingSession s_;
};

// The line hands on 00 00 of its own just before the answer to Out1's mute: the link takes it
// for a loss sign and writes the mute again, which the processor answers too. It loses Out2's
// mute, clicked 30 ms after, and says so. Out2's mute goes again, at the sign or (where the sign
// came in one read with the answers before it, and so was no short read) after one wait, and
// the processor ends with both outputs muted.
class StraySignThenLostEdit : public LineFaultCombinations,
                              public ::testing::WithParamInterface<int> {};

TEST_P(StraySignThenLostEdit, TheLostEditIsWrittenAgain) {
    sim::ProcessorSimulator& processor = s_.Processor();
    processor.SetHoldAll(GetParam());
    const double levels = LevelRate(2s);
    processor.StraySignBeforeNextAnswer({cc::CM_MCS_MUTE});
    // Of the mute frames: Out1's and its second write pass, Out2's is lost.
    processor.LoseFrames({cc::CM_MCS_MUTE}, 1, 2);
    const auto clicked = Clock::now();
    Toggle("rzbMuteOut1");
    RunLoopFor(30ms);
    Toggle("rzbMuteOut2");
    const auto lag = UntilTheProcessorAgrees(clicked);
    EXPECT_LT(lag.count(), 2500) << "more than one reply wait";
    EXPECT_TRUE(s_.Window().SessionOpen());
    RecordProperty("lag_ms", static_cast<int>(lag.count()));
    ExpectLevelsAtTheirPace(levels);
    ExpectTheNextEditWithoutAWait([&] { Toggle("rzbMuteOut3"); }, GetParam());
}

INSTANTIATE_TEST_SUITE_P(EditingEndToEnd, StraySignThenLostEdit, ::testing::Values(100, 250),
                         [](const auto& row) {
                             return "AnswersHeld" + std::to_string(row.param) + "Ms";
                         });

// One level answer lost on the line: that poll is written again after its wait, and then the
// polls go at their pace again, one write each.
TEST_F(LineFaultCombinations, OneLostLevelAnswerCostsOneWaitAndNoLastingSlowdown) {
    const double levels = LevelRate(3s);
    s_.Processor().SwallowNextAnswer({cc::MCS_GET_LEVELS});
    RunLoopFor(2s);  // the wait, and the poll written again
    ExpectLevelsAtTheirPace(levels);
    ExpectTheNextEditWithoutAWait(
        [&] { Get<TAdvTrackBar>("isGainInA").Perform(WM_KEYDOWN, VK_UP, 0); });
}

// One gain answer lost: the edit waits one wait; the edits of the drag that follows go at the
// line's pace, and the last reaches the processor at once.
TEST_F(LineFaultCombinations, OneLostGainAnswerCostsOneWaitAndTheDragGoesOn) {
    const double levels = LevelRate(2s);
    s_.Processor().SwallowNextAnswer({cc::CM_MCS_GAIN});
    auto& fader = Get<TAdvTrackBar>("isGainInA");
    const auto start = Clock::now();
    for (int key = 0; key < 60; ++key) {
        fader.Perform(WM_KEYDOWN, key % 20 < 10 ? VK_UP : VK_DOWN, 0);
        RunLoopFor(50ms);
    }
    const auto stopped = Clock::now();
    const auto lag = UntilTheProcessorAgrees(stopped);
    const int sent = reads_.Since(cc::CM_MCS_GAIN, start);
    // The first edit's wait holds the drag up for a second; the rest goes on.
    EXPECT_GE(sent, 30) << "gain frames read during a drag of 60 steps";
    EXPECT_LE(lag.count(), 500) << "the last position reached the processor late";
    RecordProperty("gain_frames", sent);
    RecordProperty("lag_ms", static_cast<int>(lag.count()));
    ExpectLevelsAtTheirPace(levels);
}

// The processor sends a copy of one level answer unasked, and later loses a gain edit twice
// (saying so each time). The edit is written again for each sign; the next gain edit has its own
// answer, and the session goes on.
TEST_F(LineFaultCombinations, AnUnaskedCopyThenAnEditLostTwiceKeepsTheSession) {
    // A session that ends shows "Link Broken" and the scan dialog, modally: inside their loops
    // no wait of the test's can look, so a timer notes them and closes them.
    bool ended = false;
    TTimer watch(nullptr);
    watch.SetInterval(5);
    watch.SetOnTimer([&](TObject*) {
        for (TCustomForm* form :
             {static_cast<TCustomForm*>(fmNetwork), static_cast<TCustomForm*>(fmInformation)}) {
            if (!form->Visible()) continue;
            ended = true;
            form->Close();
        }
    });
    watch.SetEnabled(true);
    sim::ProcessorSimulator& processor = s_.Processor();
    const double levels = LevelRate(2s);
    processor.CopyNextLevelAnswer();
    RunLoopFor(1s);  // polls: one level answer comes twice
    processor.LoseFrames({cc::CM_MCS_GAIN}, 2);
    const auto pressed = Clock::now();
    Get<TAdvTrackBar>("isGainInA").Perform(WM_KEYDOWN, VK_UP, 0);
    ASSERT_TRUE(s_.WaitUntil([&] { return reads_.Since(cc::CM_MCS_GAIN, pressed) >= 3; }));
    const auto lostEditLag = UntilTheProcessorAgrees(pressed);
    ExpectTheNextEditWithoutAWait(
        [&] { Get<TAdvTrackBar>("isGainOut1").Perform(WM_KEYDOWN, VK_UP, 0); });
    // Long enough for the link to give up, had it taken the answers for anything else.
    RunLoopFor(8s);
    EXPECT_FALSE(ended) << "the session ended";
    EXPECT_TRUE(s_.Window().SessionOpen()) << "the session ended";
    EXPECT_TRUE(s_.ProcessorAgrees());
    RecordProperty("lost_edit_lag_ms", static_cast<int>(lostEditLag.count()));
    if (!ended) ExpectLevelsAtTheirPace(levels);
}

}  // namespace
}  // namespace dsp::test
