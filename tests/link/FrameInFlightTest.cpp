// The record of the frame in flight: which complete frame is its answer, what it writes and when
// (the first write, the barrier before it, resends, repeats, writes after loss signs), and when
// the link gives up on a frame.

#include "link/FrameInFlight.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "model/Lcmd.h"
#include "tests/link/TestFrames.h"

namespace dsp {
namespace {

using Bytes = std::vector<std::uint8_t>;
using TWrites = std::vector<Bytes>;
namespace cc = CommandCode;

constexpr int kMaxResends = 2;
constexpr int kWaitsAfterResends = 4;
constexpr LFrameInFlight::TReply kAnswer = LFrameInFlight::TReply::Answer;

// One step of a frame's life on the line, with what it writes or whether a reply is the answer.
struct TStep {
    enum TKind {
        Hand,        // bytes handed over
        Write,       // the worker's turn to write
        Wait,        // a wait runs out
        Repeat,      // a wait runs out with a repeat asked for
        Clear,       // the link gave up
        Reply,       // a reply arrives, begun after the last write
        EarlyReply,  // a reply arrives, begun before the last write
        Sign,        // a loss sign
        EarlySign,   // a loss sign that came before the last write
    } kind;
    Bytes bytes;
    bool taken = false;
    TWrites writes;
};

TStep HandOver(Bytes frame) { return {TStep::Hand, std::move(frame), false, {}}; }
TStep Writes(TWrites writes) { return {TStep::Write, {}, false, std::move(writes)}; }
TStep WaitWrites(TWrites writes) { return {TStep::Wait, {}, false, std::move(writes)}; }
TStep RepeatWrites(TWrites writes) { return {TStep::Repeat, {}, false, std::move(writes)}; }
TStep SignWrites(TWrites writes) { return {TStep::Sign, {}, false, std::move(writes)}; }
TStep EarlySignWrites(TWrites writes) { return {TStep::EarlySign, {}, false, std::move(writes)}; }
const TStep kCleared{TStep::Clear, {}, false, {}};
TStep Answer(Bytes reply) { return {TStep::Reply, std::move(reply), true, {}}; }
TStep NoAnswer(Bytes reply) { return {TStep::Reply, std::move(reply), false, {}}; }
TStep EarlyNoAnswer(Bytes reply) { return {TStep::EarlyReply, std::move(reply), false, {}}; }

struct TInFlightCase {
    const char* name;
    std::vector<TStep> steps;
};

void PrintTo(const TInFlightCase& c, std::ostream* os) { *os << c.name; }

class FrameInFlight : public ::testing::TestWithParam<TInFlightCase> {};

TEST_P(FrameInFlight, TakesOnlyItsOwnAnswerAndWritesWhatItMust) {
    LFrameInFlight record;
    TWrites written;
    const LFrameInFlight::TWrite write = [&](std::span<const std::uint8_t> bytes,
                                             LFrameInFlight::TWriteKind) {
        written.emplace_back(bytes.begin(), bytes.end());
    };
    int index = 0;
    for (const TStep& step : GetParam().steps) {
        written.clear();
        switch (step.kind) {
            case TStep::Hand: record.Hand(step.bytes); break;
            case TStep::Write: record.WritePending(write); break;
            case TStep::Wait:
                EXPECT_FALSE(record.WaitRanOut(kMaxResends, kWaitsAfterResends, write));
                break;
            case TStep::Repeat:
                record.SetRepeats(1);
                EXPECT_FALSE(record.WaitRanOut(kMaxResends, kWaitsAfterResends, write));
                break;
            case TStep::Clear: record.Clear(); break;
            case TStep::Reply:
                EXPECT_EQ(record.TakeReply(step.bytes) == kAnswer, step.taken) << "step " << index;
                break;
            case TStep::EarlyReply:
                EXPECT_EQ(record.TakeReply(step.bytes, record.WritesSoFar() - 1) == kAnswer,
                          step.taken)
                    << "step " << index;
                break;
            case TStep::Sign: record.TakeLossSign(record.WritesSoFar(), write); break;
            case TStep::EarlySign: record.TakeLossSign(record.WritesSoFar() - 1, write); break;
        }
        EXPECT_EQ(written, step.writes) << "step " << index;
        ++index;
    }
}

const Bytes kGain1 = GainFrame(3, 201), kGain2 = GainFrame(3, 202);
const Bytes kMute1 = RequestFrame(cc::CM_MCS_MUTE, {3, 1}),
            kMute2 = RequestFrame(cc::CM_MCS_MUTE, {4, 1});
const Bytes kEcho = ReplyFrame(cc::CM_MCS_GAIN), kMuteEcho = ReplyFrame(cc::CM_MCS_MUTE);
const Bytes kAck = ReplyFrame(cc::MCS_ACK);
const Bytes kName0 = RequestFrame(cc::MCS_GET_PRESET_NAME, {0});
const Bytes kName1 = RequestFrame(cc::MCS_GET_PRESET_NAME, {1});
const Bytes kNameReply0 = ReplyFrame(cc::MCS_GET_PRESET_NAME, {0});
const Bytes kNameReply1 = ReplyFrame(cc::MCS_GET_PRESET_NAME, {1});
const Bytes kLevels = RequestFrame(cc::MCS_GET_LEVELS);
const Bytes kLevelReply = ReplyFrame(cc::MCS_GET_LEVELS, Bytes(37, 0));
const Bytes kOtherLevelReply = ReplyFrame(cc::MCS_GET_LEVELS, Bytes(37, 9));
// Barriers ask for the names of preset slots, a slot further each time.
const Bytes kBarrier0 = kName0, kBarrier1 = kName1;
const Bytes kBarrierReply0 = kNameReply0, kBarrierReply1 = kNameReply1;
// An echo whose end markers are not where its length puts them: bytes that are no frame.
const Bytes kBrokenEcho = [] {
    Bytes b = ReplyFrame(cc::CM_MCS_GAIN);
    b[b.size() - 2] = 0x04;
    return b;
}();

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameInFlight,
    ::testing::Values(
        // Written twice after a wait, answered twice: the second echo is the copy's. A barrier
        // goes before the next edit, whose answer then comes after the barrier's.
        TInFlightCase{"ACopysEchoIsTheCopysAndABarrierGoesBeforeTheNextEdit",
                      {HandOver(kGain1), Writes({kGain1}), WaitWrites({kGain1}), Answer(kEcho),
                       HandOver(kGain2), Writes({kBarrier0, kGain2}), NoAnswer(kEcho),
                       NoAnswer(kBarrierReply0), Answer(kEcho)}},
        TInFlightCase{"ACopysAcknowledgementIsTheCopys",
                      {HandOver(kGain1), Writes({kGain1}), WaitWrites({kGain1}), Answer(kAck),
                       HandOver(kGain2), Writes({kBarrier0, kGain2}), NoAnswer(kAck),
                       NoAnswer(kBarrierReply0), Answer(kAck)}},
        // The first answer was lost: the copy's never comes. The barrier's answer settles it, and
        // the next edit's own answer is its own: no wait, no second write, and nothing owed after.
        TInFlightCase{"AnAnswerLostOnTheLineIsSettledByTheBarrier",
                      {HandOver(kGain1), Writes({kGain1}), WaitWrites({kGain1}), Answer(kEcho),
                       HandOver(kGain2), Writes({kBarrier0, kGain2}), NoAnswer(kBarrierReply0),
                       Answer(kEcho), HandOver(kGain1), Writes({kGain1}), Answer(kEcho)}},
        // The barrier before a resend asks for another slot than the one before it: two answers
        // alike, both after the last write, would be taken for one and its copy.
        TInFlightCase{"EachBarrierAsksForItsOwnSlot",
                      {HandOver(kGain1), Writes({kGain1}), WaitWrites({kGain1}), Answer(kEcho),
                       HandOver(kGain2), Writes({kBarrier0, kGain2}),
                       WaitWrites({kBarrier1, kGain2}), NoAnswer(kEcho), NoAnswer(kBarrierReply0),
                       NoAnswer(kBarrierReply1), Answer(kEcho), NoAnswer(kEcho)}},
        // Mutes answered late: the first is written again and released by its first answer; the
        // processor sends levels of its own; the next mute goes behind a barrier and is lost
        // without a sign. The level frame is no barrier's answer, so the first mute's second
        // answer is not taken for the lost mute's: it waits and goes again.
        TInFlightCase{"AnUnaskedLevelFrameIsNoBarriersAnswer",
                      {HandOver(kMute1), Writes({kMute1}), WaitWrites({kMute1}), Answer(kMuteEcho),
                       HandOver(kMute2), Writes({kBarrier0, kMute2}), NoAnswer(kLevelReply),
                       NoAnswer(kMuteEcho), NoAnswer(kBarrierReply0), WaitWrites({kMute2}),
                       Answer(kMuteEcho)}},
        // Stray bytes before the first mute's answer read as its loss sign: it is written again
        // and answered twice. The second mute goes after a barrier, and its own loss sign has it
        // written again, not taken for the first mute's copy.
        TInFlightCase{"AStraySignBeforeAnAnswerLeavesTheNextEditsLossSignItsOwn",
                      {HandOver(kMute1), Writes({kMute1}), SignWrites({kMute1}), Answer(kMuteEcho),
                       HandOver(kMute2), Writes({kBarrier0, kMute2}), NoAnswer(kMuteEcho),
                       NoAnswer(kBarrierReply0), SignWrites({kMute2}), Answer(kMuteEcho)}},
        // The first edit is lost with its sign and written again; the barrier before the next
        // edit is lost too. Its sign is taken for the edit, which goes again behind a new barrier:
        // the edit's first answer goes to the first edit's write still owed, the new barrier's
        // answer settles the rest, and the answer to the edit's second write releases it, which
        // a lone second write's answer, alike to the one taken just before, could not (a wait).
        TInFlightCase{
            "ASignForALostBarrierHasTheEditWrittenAgainBehindANewOne",
            {HandOver(kGain1), Writes({kGain1}), SignWrites({kGain1}), Answer(kEcho),
             HandOver(kGain2), Writes({kBarrier0, kGain2}), SignWrites({kBarrier1, kGain2}),
             NoAnswer(kEcho), NoAnswer(kBarrierReply1), Answer(kEcho)}},
        TInFlightCase{
            "ASignForALostBarrierReadWithTheEditsAnswer",
            {HandOver(kGain1), Writes({kGain1}), SignWrites({kGain1}), Answer(kEcho),
             HandOver(kGain2), Writes({kBarrier0, kGain2}), SignWrites({kBarrier1, kGain2}),
             EarlyNoAnswer(kEcho), NoAnswer(kBarrierReply1), Answer(kEcho)}},
        // A write of a frame answered already needs no sign: one that comes while the poll awaits
        // its answer stands for the poll, written again at once rather than after a wait.
        TInFlightCase{
            "ASignGoesToTheFrameInFlightNotToAWriteOfAFrameAnswered",
            {HandOver(kGain1), Writes({kGain1}), WaitWrites({kGain1}), Answer(kEcho),
             HandOver(kLevels), Writes({kLevels}), SignWrites({kLevels}), Answer(kLevelReply)}},
        // Levels may come unasked, so a level answer settles nothing before it: the gain's
        // resend is still owed, and the next gain goes behind a barrier. An answer naming its
        // request does settle it.
        TInFlightCase{"ALevelAnswerSettlesNothingBeforeIt",
                      {HandOver(kGain1), Writes({kGain1}), WaitWrites({kGain1}), Answer(kEcho),
                       HandOver(kLevels), Writes({kLevels}), Answer(kLevelReply), HandOver(kGain2),
                       Writes({kBarrier0, kGain2}), NoAnswer(kEcho), NoAnswer(kBarrierReply0),
                       Answer(kEcho)}},
        // Nor does the answer to a name the session asked for: it may be the copy of an answer
        // to that name asked for before. Only a barrier's answer settles.
        TInFlightCase{"AnAnswerTheSessionAskedForSettlesNothingBeforeIt",
                      {HandOver(kGain1), Writes({kGain1}), WaitWrites({kGain1}), Answer(kEcho),
                       HandOver(kName1), Writes({kName1}), Answer(kNameReply1), HandOver(kGain2),
                       Writes({kBarrier0, kGain2}), NoAnswer(kEcho), NoAnswer(kBarrierReply0),
                       Answer(kEcho)}},
        TInFlightCase{
            "AnAnswerThatNamesItsFrameNeedsNoBarrier",
            {HandOver(kName0), Writes({kName0}), WaitWrites({kName0}), Answer(kNameReply0),
             HandOver(kName1), Writes({kName1}), Answer(kNameReply1), NoAnswer(kNameReply0),
             HandOver(kName0), Writes({kName0}), Answer(kNameReply0)}},
        // A copy of the frame just received (levels sent again unasked) settles nothing: the
        // poll's resend still owes its answer, so a barrier goes before the next poll.
        TInFlightCase{
            "ACopyOfTheFrameJustReceivedAnswersNothing",
            {HandOver(kLevels), Writes({kLevels}), WaitWrites({kLevels}), Answer(kLevelReply),
             NoAnswer(kLevelReply), HandOver(kLevels), Writes({kBarrier0, kLevels}),
             NoAnswer(kLevelReply), NoAnswer(kBarrierReply0), Answer(kLevelReply)}},
        // A reply that began before the frame was written is not its answer, even where the
        // reply is no copy of the last answer (levels sent unasked just before the poll).
        TInFlightCase{
            "AReplyBegunBeforeTheWriteIsNotItsAnswer",
            {HandOver(kLevels), Writes({kLevels}), Answer(kLevelReply), HandOver(kLevels),
             Writes({kLevels}), EarlyNoAnswer(kOtherLevelReply), Answer(kOtherLevelReply)}},
        TInFlightCase{"BytesThatAreNoFrameAnswerNothing",
                      {HandOver(kGain1), Writes({kGain1}), NoAnswer(kBrokenEcho), Answer(kEcho)}},
        TInFlightCase{"AFrameNotWrittenHasNoAnswer",
                      {HandOver(kGain1), NoAnswer(kEcho), Writes({kGain1}), Answer(kEcho)}},
        TInFlightCase{"ARepeatAfterTheAnswerOwesOneMore",
                      {HandOver(kGain1), Writes({kGain1}), Answer(kEcho), RepeatWrites({kGain1}),
                       HandOver(kGain2), Writes({kBarrier0, kGain2}), NoAnswer(kEcho),
                       NoAnswer(kBarrierReply0), Answer(kEcho)}},
        TInFlightCase{"AFrameGivenUpOnOwesNothing",
                      {HandOver(kGain1), Writes({kGain1}), WaitWrites({kGain1}), kCleared,
                       NoAnswer(kEcho), HandOver(kGain2), Writes({kGain2}), Answer(kEcho)}},
        // Each sign for a write of the frame in flight: the processor lost it again, and it is
        // written again, twice at most; a third loss waits for the resend. Signs before the
        // frame was written, or after its answer, tell of no loss of it.
        TInFlightCase{"TwoSignsForTheFrameWriteItTwiceAndAThirdLossWaits",
                      {HandOver(kGain1), SignWrites({}), Writes({kGain1}), SignWrites({kGain1}),
                       SignWrites({kGain1}), SignWrites({}), WaitWrites({kGain1}), Answer(kEcho),
                       SignWrites({}), SignWrites({}), SignWrites({})}},
        // A sign that came before the frame was written, read only after, stands for an
        // earlier write: the frame is not written again for it.
        TInFlightCase{"ASignThatCameBeforeTheWriteIsNotTheFrames",
                      {HandOver(kLevels), Writes({kLevels}), Answer(kLevelReply), HandOver(kGain1),
                       Writes({kGain1}), EarlySignWrites({}), SignWrites({kGain1}), Answer(kEcho)}},
        // The barrier's answer never came and the answer of the frame after it went to the
        // write owed before: the resend goes after a new barrier.
        TInFlightCase{
            "AResendAfterABarrierNotAnsweredGoesAfterANewOne",
            {HandOver(kGain1), Writes({kGain1}), WaitWrites({kGain1}), Answer(kEcho),
             HandOver(kGain2), Writes({kBarrier0, kGain2}), WaitWrites({kBarrier1, kGain2}),
             NoAnswer(kEcho), NoAnswer(kBarrierReply1), Answer(kEcho)}}),
    [](const auto& row) { return std::string(row.param.name); });

// The give-up: after the resends and the waits after them the frame's receiver ID is returned.
// An answer to an earlier write shows the processor answering: the waits start over.
class FrameInFlightWaits : public ::testing::Test {
protected:
    // Waits until the record gives up; how many ran out.
    int WaitsUntilGivenUp() {
        for (int waits = 1; waits <= 50; ++waits) {
            if (const std::optional<std::uint8_t> receiver =
                    record_.WaitRanOut(kMaxResends, kWaitsAfterResends, write_)) {
                EXPECT_EQ(*receiver, 1);
                return waits;
            }
        }
        return -1;
    }

    LFrameInFlight record_;
    int writes_ = 0;
    const LFrameInFlight::TWrite write_ = [this](std::span<const std::uint8_t>,
                                                 LFrameInFlight::TWriteKind) { ++writes_; };
};

constexpr int kWaitsOfTheRule = kMaxResends + kWaitsAfterResends + 1;

TEST_F(FrameInFlightWaits, GivesUpAfterTheResendsAndTheWaitsAfterThem) {
    record_.Hand(kGain1);
    record_.WritePending(write_);
    EXPECT_EQ(WaitsUntilGivenUp(), kWaitsOfTheRule);
    EXPECT_EQ(writes_, 1 + kMaxResends);
}

TEST_F(FrameInFlightWaits, AnAnswerToAnEarlierWritePutsTheGiveUpOff) {
    record_.Hand(kGain1);
    record_.WritePending(write_);
    ASSERT_FALSE(record_.WaitRanOut(kMaxResends, kWaitsAfterResends, write_));
    ASSERT_EQ(record_.TakeReply(kEcho), kAnswer);
    record_.Hand(kLevels);
    record_.WritePending(write_);
    for (int wait = 1; wait < kWaitsOfTheRule; ++wait) {
        ASSERT_FALSE(record_.WaitRanOut(kMaxResends, kWaitsAfterResends, write_));
    }
    // The gain's resend is answered at last.
    EXPECT_NE(record_.TakeReply(kEcho), kAnswer);
    EXPECT_EQ(WaitsUntilGivenUp(), kWaitsOfTheRule);
}

}  // namespace
}  // namespace dsp
