// Two faults of the line at once, end to end over TCP: a loss sign the line made up before one
// edit's answer and the loss of the next edit; one answer lost, then polls and a drag going on;
// levels the processor sends unasked, then an edit lost twice. None may cost an edit, slow the
// link for longer than one wait, or end the session.

#include <gtest/gtest.h>

#include <chrono>

#include "framework/controls/KeyMap.h"
#include "model/Lcmd.h"
#include "tests/mainwindow/LineFaultSession.h"
#include "tests/support/RunLoop.h"
#include "widgets/styled/AdvTrackBar.h"

namespace dsp::test {
namespace {

using namespace std::chrono_literals;
using Clock = TSteadyClock;
namespace cc = CommandCode;

using LineFaultCombinations = LineFaultSession;

// The line hands on 00 00 of its own just before the answer to Out1's mute: the link takes it
// for a loss sign and writes the mute again, which the processor answers too. It loses Out2's
// mute, clicked 30 ms after, and says so. Out2's mute goes again at the sign, also where the
// sign came in one read with the answers before it, and the processor ends with both outputs
// muted.
class StraySignThenLostEdit : public LineFaultCombinations,
                              public ::testing::WithParamInterface<int> {};

TEST_P(StraySignThenLostEdit, TheLostEditIsWrittenAgain) {
    sim::ProcessorSimulator& processor = s_.Processor();
    processor.SetHoldAll(GetParam());
    // Neither fault costs a wait: one taken would hold the link past every limit of the test.
    s_.Window().SetLinkTimeout(kNoWaitRunsOutMs);
    processor.StraySignBeforeNextAnswer({cc::CM_MCS_MUTE});
    // Of the mute frames: Out1's and its second write pass, Out2's is lost.
    processor.LoseFrames({cc::CM_MCS_MUTE}, 1, 2);
    const auto clicked = Clock::now();
    Toggle("rzbMuteOut1");
    RunLoopFor(30ms);
    Toggle("rzbMuteOut2");
    const auto lag = UntilTheProcessorAgrees(clicked);
    EXPECT_TRUE(s_.Window().SessionOpen());
    RecordProperty("lag_ms", static_cast<int>(lag.count()));
    ExpectLevelsAtTheirPace();
    ExpectTheNextEditWithoutAWait([&] { Toggle("rzbMuteOut3"); });
}

INSTANTIATE_TEST_SUITE_P(EditingEndToEnd, StraySignThenLostEdit, ::testing::Values(100, 250),
                         [](const auto& row) {
                             return "AnswersHeld" + std::to_string(row.param) + "Ms";
                         });

// One level answer lost on the line: that poll is written again after its wait, and then the
// polls go at their pace again, one write each.
TEST_F(LineFaultCombinations, OneLostLevelAnswerCostsOneWaitAndNoLastingSlowdown) {
    const auto swallowed = Clock::now();
    s_.Processor().SwallowNextAnswer({cc::MCS_GET_LEVELS});
    // The poll whose answer is lost, and its write after the wait.
    ASSERT_TRUE(s_.WaitUntil([&] { return reads_.Since(cc::MCS_GET_LEVELS, swallowed) >= 2; }));
    ExpectLevelsAtTheirPace();
    ExpectTheNextEditWithoutAWait(
        [&] { Get<TAdvTrackBar>("isGainInA").Perform(WM_KEYDOWN, VK_UP, 0); });
}

// One gain answer lost: the edit waits one wait; the edits of the drag that follow go at the
// line's pace, one write each with one barrier before the first (the lost answer's write is
// owed), and the last reaches the processor at once. Once the edit's wait has begun, the link's
// waits are longer than the test: another wait would hold the drag past every limit.
TEST_F(LineFaultCombinations, OneLostGainAnswerCostsOneWaitAndTheDragGoesOn) {
    s_.Processor().SwallowNextAnswer({cc::CM_MCS_GAIN});
    auto& fader = Get<TAdvTrackBar>("isGainInA");
    const auto start = Clock::now();
    bool longWaits = false;
    for (int key = 0; key < 60; ++key) {
        fader.Perform(WM_KEYDOWN, key % 20 < 10 ? VK_UP : VK_DOWN, 0);
        RunLoopFor(50ms);
        if (!longWaits && reads_.Since(cc::CM_MCS_GAIN, start) >= 1) {
            s_.Window().SetLinkTimeout(kNoWaitRunsOutMs);
            longWaits = true;
        }
    }
    const auto stopped = Clock::now();
    const auto lag = UntilTheProcessorAgrees(stopped);
    const int sent = reads_.Since(cc::CM_MCS_GAIN, start);
    EXPECT_GE(sent, 2) << "the edit whose answer was lost was not written again";
    EXPECT_LE(reads_.Since(cc::MCS_GET_PRESET_NAME, start) +
                  reads_.Since(cc::MCS_READ_SETTINGS_BLOCK, start),
              1)
        << "barriers during the drag";
    // After the keys stopped: at most the frame in flight and the last position.
    EXPECT_LE(reads_.Since(cc::CM_MCS_GAIN, stopped), 2) << "gain frames after the keys stopped";
    RecordProperty("gain_frames", sent);
    RecordProperty("lag_ms", static_cast<int>(lag.count()));
    ExpectLevelsAtTheirPace();
}

// The processor sends a copy of one level answer unasked, and later loses a gain edit twice
// (saying so each time). The edit is written again for each sign; the next gain edit has its own
// answer, and the session goes on.
TEST_F(LineFaultCombinations, AnUnaskedCopyThenAnEditLostTwiceKeepsTheSession) {
    const TSessionEndWatch watch;
    sim::ProcessorSimulator& processor = s_.Processor();
    const auto copied = Clock::now();
    processor.CopyNextLevelAnswer();
    // Polls: one level answer comes twice.
    ASSERT_TRUE(s_.WaitUntil([&] { return reads_.Since(cc::MCS_GET_LEVELS, copied) >= 2; }));
    processor.LoseFrames({cc::CM_MCS_GAIN}, 2);
    const auto pressed = Clock::now();
    Get<TAdvTrackBar>("isGainInA").Perform(WM_KEYDOWN, VK_UP, 0);
    ASSERT_TRUE(s_.WaitUntil([&] { return reads_.Since(cc::CM_MCS_GAIN, pressed) >= 3; }));
    const auto lostEditLag = UntilTheProcessorAgrees(pressed);
    ExpectTheNextEditWithoutAWait(
        [&] { Get<TAdvTrackBar>("isGainOut1").Perform(WM_KEYDOWN, VK_UP, 0); });
    // Long enough for the link to give up, had it taken the answers for anything else.
    RunLoopFor(8s);
    EXPECT_FALSE(watch.Ended()) << "the session ended";
    EXPECT_TRUE(s_.Window().SessionOpen()) << "the session ended";
    EXPECT_TRUE(s_.ProcessorAgrees());
    RecordProperty("lost_edit_lag_ms", static_cast<int>(lostEditLag.count()));
    if (!watch.Ended()) ExpectLevelsAtTheirPace();
}

}  // namespace
}  // namespace dsp::test
