// The link's rules as properties of every run over a faulty line (tests/link/SimulatedLine.h):
// sessions of seeded random edits, polls, pauses and reads against random faults of every kind
// and combination, on the network and the serial line, then named runs of faults that once
// broke a rule. A run that breaks one prints its broken rules and its log.
//
// DSP_LINE_SEEDS=<n> runs n random sessions instead of the usual number, from seed
// DSP_LINE_FIRST_SEED (1 when not set); DSP_LINE_LOG=<seed> prints the log of that session.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/link/SimulatedLine.h"

namespace dsp::test {
namespace {

// Sessions run in each test run; each is some 130 frames.
constexpr std::uint32_t kRandomSessions = 2000;

std::uint32_t FromEnvironment(const char* name, std::uint32_t otherwise) {
    const char* n = std::getenv(name);
    return n != nullptr ? static_cast<std::uint32_t>(std::strtoul(n, nullptr, 10)) : otherwise;
}

std::string Report(const TLineRun& run) {
    std::string text = "seed " + std::to_string(run.seed) + ":\n";
    for (const std::string& v : run.violations) text += "  " + v + "\n";
    for (const std::string& line : RunLine(run.seed, run.faults, true).log)
        text += "    " + line + "\n";
    return text;
}

TEST(LineFaultsProperty, EveryRuleHoldsOnLinesWithRandomFaultsOfEveryKind) {
    const std::uint32_t sessions = FromEnvironment("DSP_LINE_SEEDS", kRandomSessions);
    const std::uint32_t first = FromEnvironment("DSP_LINE_FIRST_SEED", 1);
    int broken = 0;
    long frames = 0, faults = 0, barriers = 0, waits = 0, givenUp = 0, lookAlikes = 0,
         lostToLookAlikes = 0, signs = 0;
    for (std::uint32_t seed = first; seed < first + sessions; ++seed) {
        const TLineRun run = RunLine(seed, FaultsOfSeed(seed));
        frames += run.framesHanded;
        faults += run.faultsStruck;
        barriers += run.barriers;
        waits += run.waitsRanOut;
        givenUp += run.givenUp;
        lookAlikes += run.releasedByLookAlike;
        lostToLookAlikes += run.editsLostToLookAlike;
        signs += run.signsSentWhole;
        if (run.violations.empty()) continue;
        // The first run that broke a rule, in full; the others by their seeds.
        ADD_FAILURE() << (broken == 0 ? Report(run)
                                      : "seed " + std::to_string(seed) + ": " + run.violations[0]);
        ++broken;
    }
    EXPECT_EQ(broken, 0) << "of " << sessions << " sessions";
    if (const std::uint32_t logged = FromEnvironment("DSP_LINE_LOG", 0); logged != 0) {
        const TLineRun run = RunLine(logged, FaultsOfSeed(logged), true);
        for (const std::string& line : run.log) std::printf("%s\n", line.c_str());
    }
    std::printf(
        "%u sessions from seed %u: %ld frames, %ld faults, %ld waits, %ld barriers, %ld given up; "
        "%ld frames released by a look-alike, %ld edits lost to one; %ld signs to find\n",
        sessions, first, frames, faults, waits, barriers, givenUp, lookAlikes, lostToLookAlikes,
        signs);
}

// Runs of faults that broke a rule before, each with a seed.
struct TNamedRun {
    const char* name;
    std::uint32_t seed;
    TLineFaults faults;
};

void PrintTo(const TNamedRun& r, std::ostream* os) { *os << r.name; }

class LineFaultsRun : public ::testing::TestWithParam<TNamedRun> {};

TEST_P(LineFaultsRun, KeepsEveryRule) {
    const TLineRun run = RunLine(GetParam().seed, GetParam().faults);
    EXPECT_TRUE(run.violations.empty()) << Report(run);
}

constexpr TLineKind kSerial = TLineKind::Serial;

INSTANTIATE_TEST_SUITE_P(
    Seeds, LineFaultsRun,
    ::testing::Values(
        // A stray 00 00 before an answer had the edit written again; its second answer was
        // taken for the next edit's, whose own loss sign was then dropped.
        TNamedRun{
            "StraySignsAndLostEditsShiftedNoAnswer", 1, {.lostWrite = 0.1, .straySignBefore = 0.1}},
        // One lost answer: every later edit waited a whole wait and went out twice.
        TNamedRun{"OneLostAnswerSlowedTheLinkForGood", 3, {.lostAnswer = 0.05}},
        // Levels sent unasked were taken for a barrier's answer and settled a write whose answer
        // was still coming, which then released the next edit, lost on the line.
        TNamedRun{"UnaskedLevelsAmongLateAnswersAndLostEdits",
                  1,
                  {.droppedWrite = 0.1, .lateAnswer = 0.2, .unaskedLevels = 0.3}},
        TNamedRun{"AStrayFrameStartSlowedTheLinkForGood", 21, {.strayStart = 0.05}},
        // A copy of an answer, up to 3 s late, after the next frame's write.
        TNamedRun{"DoubledAnswersAndLostEdits", 1, {.lostWrite = 0.1, .doubledAnswer = 0.2}},
        TNamedRun{"AnswersInPiecesAmongStraySigns",
                  3,
                  {.lostWrite = 0.1, .straySignAfter = 0.2, .pieces = 0.5}},
        TNamedRun{"AcknowledgedEditsLostAndLate",
                  6,
                  {.lostWrite = 0.1, .lateAnswer = 0.1, .ackEdits = true}},
        // Stray bytes before every answer, in up to three writes: each a sign, each sign another
        // write and another answer, unless the signs a frame is written again for are bounded.
        TNamedRun{"StraySignsBeforeEveryAnswer", 1, {.straySignBefore = 1.0}},
        // Barriers lost with and without a sign, on a silent processor whose barriers' answers
        // were once all alike.
        TNamedRun{"ManyLostBarriers",
                  31,
                  {.lostWrite = 0.15, .droppedWrite = 0.15, .steadyLevels = true}},
        TNamedRun{"SerialLineWithLateAndLostAnswers",
                  5,
                  {.line = kSerial, .droppedWrite = 0.1, .lateAnswer = 0.2, .doubledAnswer = 0.1}}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace dsp::test
