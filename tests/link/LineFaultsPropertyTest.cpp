// The link's rules as properties of every run over a faulty line (tests/link/SimulatedLine.h):
// sessions of seeded random edits, polls and reads against random faults of every kind and
// combination, then the named runs that once broke a rule. A run that breaks one prints its
// broken rules and its log.
//
// DSP_LINE_SEEDS=<n> runs n random sessions instead of the usual number.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/link/SimulatedLine.h"

namespace dsp::test {
namespace {

// Sessions run in each test run; each is some 130 frames.
constexpr std::uint32_t kRandomSessions = 2000;

std::uint32_t RandomSessions() {
    const char* n = std::getenv("DSP_LINE_SEEDS");
    return n != nullptr ? static_cast<std::uint32_t>(std::strtoul(n, nullptr, 10))
                        : kRandomSessions;
}

std::string Report(const TLineRun& run) {
    std::string text = "seed " + std::to_string(run.seed) + ":\n";
    for (const std::string& v : run.violations) text += "  " + v + "\n";
    for (const std::string& line : RunLine(run.seed, run.faults, true).log)
        text += "    " + line + "\n";
    return text;
}

TEST(LineFaultsProperty, EveryRuleHoldsOnLinesWithRandomFaultsOfEveryKind) {
    const std::uint32_t sessions = RandomSessions();
    int broken = 0;
    long frames = 0, faults = 0, barriers = 0;
    for (std::uint32_t seed = 1; seed <= sessions; ++seed) {
        const TLineRun run = RunLine(seed, FaultsOfSeed(seed));
        frames += run.framesHanded;
        faults += run.faultsStruck;
        barriers += run.barriers;
        if (run.violations.empty()) continue;
        // The first run that broke a rule, in full; the others by their seeds.
        ADD_FAILURE() << (broken == 0 ? Report(run) : "seed " + std::to_string(seed));
        ++broken;
    }
    EXPECT_EQ(broken, 0) << "of " << sessions << " sessions";
    std::printf("%u sessions: %ld frames, %ld faults, %ld barriers\n", sessions, frames, faults,
                barriers);
}

// Runs that broke a rule before, each a seed with the faults it ran against.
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

INSTANTIATE_TEST_SUITE_P(
    Seeds, LineFaultsRun,
    ::testing::Values(
        // A stray 00 00 before an answer had the edit written again; its second answer was
        // taken for the next edit's, whose own loss sign was then dropped.
        TNamedRun{
            "StraySignsAndLostEditsShiftedNoAnswer", 1, {.lostWrite = 0.1, .straySignBefore = 0.1}},
        // One lost answer: every later edit waited a whole wait and went out twice.
        TNamedRun{"OneLostAnswerSlowedTheLinkForGood", 3, {.lostAnswer = 0.05}},
        // A level copy nobody asked for put the signs in doubt; a lost edit then had the link
        // give up on a frame the processor had answered.
        TNamedRun{"AnUnaskedLevelCopyThenALostEditDroppedTheSession",
                  1,
                  {.lostWrite = 0.1, .unaskedLevels = 0.3}},
        TNamedRun{"AStrayFrameStartSlowedTheLinkForGood", 21, {.strayStart = 0.05}},
        TNamedRun{"DoubledAnswersAndLostEdits", 1, {.lostWrite = 0.1, .doubledAnswer = 0.1}},
        TNamedRun{"AnswersInPiecesAmongStraySigns",
                  3,
                  {.lostWrite = 0.1, .straySignAfter = 0.2, .pieces = 0.5}},
        TNamedRun{"AcknowledgedEditsLostAndLate",
                  6,
                  {.lostWrite = 0.1, .lateAnswer = 0.1, .ackEdits = true}},
        // Stray bytes before every answer, in up to three reads: each read a sign, each sign
        // another write and another answer, unless the signs a frame is written again for are
        // bounded.
        TNamedRun{"StraySignsBeforeEveryAnswer", 1, {.straySignBefore = 1.0}},
        // Lines that lost many barriers: one barrier could not settle every debt.
        TNamedRun{"ManyLostBarriers", 31, FaultsOfSeed(31)},
        TNamedRun{"AStrayFrameStartSwallowedTheBarriersAnswer", 841, FaultsOfSeed(841)}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace dsp::test
