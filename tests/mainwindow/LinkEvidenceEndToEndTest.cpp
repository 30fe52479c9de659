// What a line can make the link believe, end to end over TCP against the main window: levels the
// processor sends on its own, copies of its answers, answers later than the wait, writes lost
// with and without its loss sign. Every edit reaches the processor, the session stays open, and
// a loss sign has the frame it stands for written again at once.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "framework/controls/KeyMap.h"
#include "model/Lcmd.h"
#include "tests/mainwindow/LineFaultSession.h"
#include "tests/support/RunLoop.h"

namespace dsp::test {
namespace {

using namespace std::chrono_literals;
using Clock = TSteadyClock;
namespace cc = CommandCode;

using LinkEvidence = LineFaultSession;

// Mutes answered 1.3 s late: Out1's is written again after its wait, and released by its first
// answer; Out2's goes behind a barrier and is lost on the line without a sign. Levels the
// processor sends on its own come before the barrier's answer: they are no barrier's answer, so
// Out1's second answer is not taken for Out2's, and Out2's mute goes again after its wait.
TEST_F(LinkEvidence, LevelsSentUnaskedAnswerNoBarrier) {
    const TSessionEndWatch watch;
    sim::ProcessorSimulator& processor = s_.Processor();
    processor.SetHoldCodes({cc::CM_MCS_MUTE}, 1300);
    // Of the mute frames: Out1's and its second write pass, Out2's is lost.
    processor.DropFrames({cc::CM_MCS_MUTE}, 1, 2);
    const auto clicked = Clock::now();
    Toggle("rzbMuteOut1");
    RunLoopFor(30ms);
    Toggle("rzbMuteOut2");
    processor.SendLevelsOnItsOwn(1600);
    const auto lag = UntilTheProcessorAgrees(clicked);
    // Out1's two answers 1.3 s after each write, then Out2's wait and its write again.
    EXPECT_EQ(reads_.Since(cc::CM_MCS_MUTE, clicked), 4);
    EXPECT_FALSE(watch.Ended());
    RecordProperty("lag_ms", static_cast<int>(lag.count()));
}

// Edits acknowledged: a mute's acknowledgement comes later than the wait (half a second later, so
// that a busy worker that comes late to the wait still finds it run out), so it is written again;
// the polarity edit made next goes behind a barrier, and the processor loses it and says so
// after the mute's second acknowledgement. A copy of its last level answer comes in between: it
// is no barrier's answer and settles nothing, so the mute's second acknowledgement is not taken
// for the polarity's, whose sign has it written again. Once the mute went again the link waits
// longer than the test: the polarity's wait cannot run out before its sign comes, however late a
// busy machine hands the sign in.
TEST_F(LinkEvidence, ACopyOfLevelsSettlesNothing) {
    const TSessionEndWatch watch;
    sim::ProcessorSimulator& processor = s_.Processor();
    processor.SetAckEdits(true);
    processor.SetHoldCodes({cc::CM_MCS_MUTE}, 1500);
    processor.LoseFrames({cc::CM_MCS_POLARITY}, 1);
    const auto clicked = Clock::now();
    Toggle("rzbMuteOut2");
    RunLoopFor(30ms);
    Toggle("rzbPhaseInA");
    ASSERT_TRUE(s_.WaitUntil([&] { return reads_.Since(cc::CM_MCS_MUTE, clicked) >= 2; }));
    s_.Window().SetLinkTimeout(kNoWaitRunsOutMs);
    // The copy leaves 300 ms after the processor read the polarity edit.
    ASSERT_TRUE(s_.WaitUntil([&] { return reads_.Since(cc::CM_MCS_POLARITY, clicked) >= 1; }));
    processor.SendLevelsOnItsOwn(300, true);
    const auto lag = UntilTheProcessorAgrees(clicked);
    EXPECT_EQ(reads_.Since(cc::CM_MCS_POLARITY, clicked), 2);
    EXPECT_FALSE(watch.Ended());
    RecordProperty("lag_ms", static_cast<int>(lag.count()));
}

// A gain edit's answer is lost: it is written again and answered. The next gain edit goes behind
// a barrier, which the line loses; its answer is taken by the first edit's write still owed, so
// it waits and goes again, and that write is lost with the processor's sign. The sign stands for
// it, not for the lost barrier: it is written again, answered, and the session stays open while
// the processor answers.
TEST_F(LinkEvidence, NoGiveUpWhileTheProcessorAnswers) {
    const TSessionEndWatch watch;
    sim::ProcessorSimulator& processor = s_.Processor();
    processor.SwallowNextAnswer({cc::CM_MCS_GAIN});
    // The barrier: a preset-name request (a level request before).
    processor.DropFrames({cc::MCS_GET_PRESET_NAME, cc::MCS_GET_LEVELS}, 1);
    // Of the gain frames: the first edit's two writes and the second's first pass, its second
    // write is lost.
    processor.LoseFrames({cc::CM_MCS_GAIN}, 1, 3);
    const auto pressed = Clock::now();
    Press("isGainInA", VK_UP);
    ASSERT_TRUE(s_.WaitUntil([&] { return reads_.Since(cc::CM_MCS_GAIN, pressed) >= 2; }));
    Press("isGainInA", VK_UP);
    const auto lag = UntilTheProcessorAgrees(pressed);
    // Long enough for the link to give up, had it not counted the answers.
    RunLoopFor(8s);
    EXPECT_FALSE(watch.Ended()) << "the session ended while the processor answered";
    EXPECT_TRUE(s_.Window().SessionOpen());
    RecordProperty("lag_ms", static_cast<int>(lag.count()));
}

// A mute answered later than the wait (by half a second, for a busy worker that comes late to
// it) is written again, and the answer to its second write is lost: that write stays owed. The next level request is lost and the processor says so: the
// sign stands for the request, written again at once, not for the mute's second write, which
// needs none. From the mute's second write on, the link waits longer than the test: a request
// left for a wait would never go again within it.
TEST_F(LinkEvidence, ASignStandsForTheFrameThatNeedsIt) {
    sim::ProcessorSimulator& processor = s_.Processor();
    processor.SetHoldCodes({cc::CM_MCS_MUTE}, 1500);
    const auto clicked = Clock::now();
    Toggle("rzbMuteOut2");
    ASSERT_TRUE(s_.WaitUntil([&] { return reads_.Since(cc::CM_MCS_MUTE, clicked) >= 1; }));
    processor.SwallowNextAnswer({cc::CM_MCS_MUTE});
    ASSERT_TRUE(s_.WaitUntil([&] { return reads_.Since(cc::CM_MCS_MUTE, clicked) >= 2; }));
    s_.Window().SetLinkTimeout(kNoWaitRunsOutMs);
    const auto resent = Clock::now();
    processor.LoseFrames({cc::MCS_GET_LEVELS}, 1);
    EXPECT_TRUE(s_.WaitUntil([&] { return reads_.Since(cc::MCS_GET_LEVELS, resent) >= 2; }))
        << "the lost level request was not written again at its sign";
    EXPECT_TRUE(s_.ProcessorAgrees());
    const std::vector<Clock::time_point> polls = reads_.TimesSince(cc::MCS_GET_LEVELS, resent);
    if (polls.size() >= 2) {
        RecordProperty("written_again_after_ms",
                       static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                            polls[1] - polls[0])
                                            .count()));
    }
}

// Drags of 10 s on a line that loses 5 % of the frames (the processor saying so each time) and
// answers 250 ms late. A sign comes in the same read as the answers before it when a barrier
// goes just before the lost frame: it is a sign all the same, and each loss costs its frame one
// more write, not a wait. The link's waits are longer than the test, so that a loss that cost a
// wait would hold the drag past every limit: the edits go on after every loss, and the last
// position reaches the processor.
class LossyDrag : public LinkEvidence, public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(LossyDrag, GoesOnAtTheLinesPace) {
    sim::ProcessorSimulator& processor = s_.Processor();
    s_.Window().SetLinkTimeout(kNoWaitRunsOutMs);
    processor.SetHoldAll(250);
    processor.SetLossRate(0.05, GetParam());
    const auto start = Clock::now();
    for (int key = 0; key < 200; ++key) {
        Press("isGainInA", key % 40 < 20 ? VK_UP : VK_DOWN);
        RunLoopFor(50ms);
    }
    const auto stopped = Clock::now();
    processor.SetLossRate(0);
    const auto gainWrites = [&](bool keptOnly) {
        return reads_.TimesSince(cc::CM_MCS_GAIN, start, keptOnly);
    };
    const std::size_t lostDuringTheDrag = gainWrites(false).size() - gainWrites(true).size();
    ASSERT_GE(lostDuringTheDrag, 1u) << "the line lost no edit during the drag";
    // The drag ends where it began, so the processor may hold the last position also where the
    // link stopped at a loss: the last gain write it reads is one it kept once the link went on.
    EXPECT_TRUE(s_.WaitUntil([&] {
        const std::vector<Clock::time_point> all = gainWrites(false);
        const std::vector<Clock::time_point> kept = gainWrites(true);
        return !kept.empty() && kept.back() == all.back() && s_.ProcessorAgrees();
    })) << "the edits stopped at a loss";
    const std::vector<Clock::time_point> edits = gainWrites(true);
    std::chrono::milliseconds stop{0};
    int during = 0;
    for (std::size_t i = 0; i < edits.size(); ++i) {
        if (edits[i] <= stopped) ++during;
        if (i > 0 && edits[i] <= stopped) {
            stop = std::max(stop, std::chrono::duration_cast<std::chrono::milliseconds>(
                                      edits[i] - edits[i - 1]));
        }
    }
    const double seconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(stopped - start).count() / 1000.0;
    RecordProperty("edits_lost", static_cast<int>(lostDuringTheDrag));
    RecordProperty("edits_per_s", std::to_string(during / seconds));
    RecordProperty("longest_stop_ms", static_cast<int>(stop.count()));
}

INSTANTIATE_TEST_SUITE_P(Seeds, LossyDrag, ::testing::Values(1u, 2u, 3u),
                         [](const auto& row) { return "Losses" + std::to_string(row.param); });

}  // namespace
}  // namespace dsp::test
