// The record of the frame in flight: which complete frame is its answer, when a frame written
// more than once may be answered more than once, the answers of one shape that the protocol
// cannot tell apart, and which loss signs have the frame written again.

#include "link/FrameInFlight.h"

#include <gtest/gtest.h>

#include <string>

#include "model/Lcmd.h"
#include "tests/link/TestFrames.h"

namespace dsp {
namespace {

using Bytes = std::vector<std::uint8_t>;

// One step of a frame's life on the line; for a reply whether it is the answer, for a loss sign
// whether the frame is written again.
struct TStep {
    enum TKind { Hand, Written, Resent, Repeated, Clear, Reply, Sign } kind;
    Bytes bytes;
    bool taken = false;
};

TStep HandOver(Bytes frame) { return {TStep::Hand, std::move(frame)}; }
const TStep kWritten{TStep::Written, {}};
const TStep kResent{TStep::Resent, {}};
const TStep kRepeated{TStep::Repeated, {}};
const TStep kCleared{TStep::Clear, {}};
TStep Answer(Bytes reply) { return {TStep::Reply, std::move(reply), true}; }
TStep NoAnswer(Bytes reply) { return {TStep::Reply, std::move(reply), false}; }
const TStep kSignRewrites{TStep::Sign, {}, true};
const TStep kSignIgnored{TStep::Sign, {}, false};

struct TInFlightCase {
    const char* name;
    std::vector<TStep> steps;
};

void PrintTo(const TInFlightCase& c, std::ostream* os) { *os << c.name; }

class FrameInFlight : public ::testing::TestWithParam<TInFlightCase> {};

TEST_P(FrameInFlight, TakesOnlyItsOwnAnswer) {
    LFrameInFlight record;
    int index = 0;
    for (const TStep& step : GetParam().steps) {
        switch (step.kind) {
            case TStep::Hand: record.Hand(step.bytes); break;
            case TStep::Written: record.FirstWritten(); break;
            case TStep::Resent: record.Resent(); break;
            case TStep::Repeated: record.Repeated(); break;
            case TStep::Clear: record.Clear(); break;
            case TStep::Reply:
                EXPECT_EQ(record.TakeAnswer(step.bytes), step.taken) << "step " << index;
                break;
            case TStep::Sign:
                EXPECT_EQ(record.TakeLossSign(), step.taken) << "step " << index;
                break;
        }
        ++index;
    }
}

const Bytes kGain1 = GainFrame(3, 201), kGain2 = GainFrame(3, 202);
const Bytes kEcho = ReplyFrame(CommandCode::CM_MCS_GAIN);
const Bytes kAck = ReplyFrame(CommandCode::MCS_ACK);
const Bytes kName0 = RequestFrame(CommandCode::MCS_GET_PRESET_NAME, {0});
const Bytes kName1 = RequestFrame(CommandCode::MCS_GET_PRESET_NAME, {1});
const Bytes kNameReply0 = ReplyFrame(CommandCode::MCS_GET_PRESET_NAME, {0});
const Bytes kNameReply1 = ReplyFrame(CommandCode::MCS_GET_PRESET_NAME, {1});
const Bytes kLevels = RequestFrame(CommandCode::MCS_GET_LEVELS);
const Bytes kLevelReply = ReplyFrame(CommandCode::MCS_GET_LEVELS, Bytes(37, 0));

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameInFlight,
    ::testing::Values(
        // Written twice after a wait, answered twice: the second echo is the copy's, not the
        // answer to the next edit, which then has its own.
        TInFlightCase{"ACopysEchoAfterTheNextFrameWasWrittenIsTheCopys",
                      {HandOver(kGain1), kWritten, kResent, Answer(kEcho), HandOver(kGain2),
                       kWritten, NoAnswer(kEcho), Answer(kEcho)}},
        TInFlightCase{"ACopysAcknowledgementIsTheCopys",
                      {HandOver(kGain1), kWritten, kResent, Answer(kAck), HandOver(kGain2),
                       kWritten, NoAnswer(kAck), Answer(kAck)}},
        TInFlightCase{"AnAnswerBeforeTheNextFrameWasWrittenIsNoAnswer",
                      {HandOver(kGain1), kWritten, Answer(kEcho), HandOver(kGain2), NoAnswer(kEcho),
                       kWritten, Answer(kEcho)}},
        // The copy was never answered: the next edit's own echo pays the debt, and the edit
        // gets its answer only once written again (a delay, never a shift).
        TInFlightCase{"AnOwedAnswerThatNeverComesCostsTheNextFrameAWrite",
                      {HandOver(kGain1), kWritten, kResent, Answer(kEcho), HandOver(kGain2),
                       kWritten, NoAnswer(kEcho), kResent, Answer(kEcho)}},
        // The processor answers in order: once the next frame has its own answer, nothing owed
        // before it comes any more.
        TInFlightCase{"AnAnswerThatNamesItsFrameEndsWhatTheFrameBeforeOwed",
                      {HandOver(kName0), kWritten, kResent, Answer(kNameReply0), HandOver(kName1),
                       kWritten, Answer(kNameReply1), NoAnswer(kNameReply0), HandOver(kName0),
                       kWritten, Answer(kNameReply0)}},
        TInFlightCase{"AnAnswerOfAnotherShapeIsNotTakenForTheCopys",
                      {HandOver(kGain1), kWritten, kResent, Answer(kEcho), HandOver(kLevels),
                       kWritten, Answer(kLevelReply), HandOver(kGain2), kWritten, Answer(kEcho)}},
        // A write after a loss sign takes the lost write's place: the record counts none.
        TInFlightCase{"AFrameWrittenOnceOwesOneAnswer",
                      {HandOver(kGain1), kWritten, Answer(kEcho), NoAnswer(kEcho), HandOver(kGain2),
                       kWritten, Answer(kEcho)}},
        TInFlightCase{"ARepeatAfterTheAnswerOwesOneMore",
                      {HandOver(kGain1), kWritten, Answer(kEcho), kRepeated, HandOver(kGain2),
                       kWritten, NoAnswer(kEcho), Answer(kEcho)}},
        TInFlightCase{"AFrameNotWrittenHasNoAnswer",
                      {HandOver(kGain1), NoAnswer(kEcho), kWritten, Answer(kEcho)}},
        TInFlightCase{"AFrameGivenUpOnOwesNothing",
                      {HandOver(kGain1), kWritten, kResent, kCleared, NoAnswer(kEcho),
                       HandOver(kGain2), kWritten, Answer(kEcho)}},
        // Every sign while the frame awaits its answer: the processor lost it again. A write
        // for a sign owes no second answer.
        TInFlightCase{
            "EverySignOfAFrameAwaitingItsAnswerWritesItAgain",
            {HandOver(kGain1), kSignIgnored, kWritten, kSignRewrites, kSignRewrites, kSignRewrites,
             Answer(kEcho), kSignIgnored, HandOver(kGain2), kWritten, Answer(kEcho)}},
        // The line answered a frame more often than it was written: its signs may be stray
        // bytes. A frame is then written again once for them, and that write may be answered.
        TInFlightCase{"ALineThatAnswersMoreThanItWasWrittenHasItsSignsInDoubt",
                      {HandOver(kGain1), kWritten, Answer(kEcho), NoAnswer(kEcho), HandOver(kGain2),
                       kWritten, kSignRewrites, kSignIgnored, Answer(kEcho), HandOver(kGain1),
                       kWritten, NoAnswer(kEcho), Answer(kEcho)}},
        TInFlightCase{"AnAnswerTheFrameBeforeNoLongerOwedPutsTheSignsInDoubt",
                      {HandOver(kName0), kWritten, Answer(kNameReply0), HandOver(kName1), kWritten,
                       NoAnswer(kNameReply0), kSignRewrites, kSignIgnored, Answer(kNameReply1)}}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace dsp
