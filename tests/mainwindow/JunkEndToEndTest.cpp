// The session against a line that sends bytes which form no frame, fast and without end (a
// processor gone wrong, or a bridge in front of it that hands on noise), over TCP and a
// pseudo-terminal: random bytes, 00 00 over and over, frames whose length byte is wrong. Such
// bytes answer nothing, so the link gives up on the frame in flight by its time-out rule, as it
// would on a silent line, and the session ends as a broken link; beside a processor that
// answers, they cost the session nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "framework/controls/Label.h"
#include "framework/runtime/Timer.h"
#include "link/ChunkLink.h"
#include "link/Lcomm.h"
#include "link/LinkMessages.h"
#include "link/Lnet.h"
#include "link/forms/FNetWorkScan.h"
#include "model/Lunitcontrol.h"
#include "tests/mainwindow/SessionEndToEnd.h"
#include "tests/mainwindow/SessionHarness.h"
#include "tools/sim/SimFrontEnds.h"
#include "tools/sim/SimLog.h"
#include "widgets/panels/RzBmpBtn.h"

namespace dsp::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

struct TJunkCase {
    const char* name;
    TDoor door;
    sim::SimJunk junk;
    std::size_t bytesPerSecond;
};

void PrintTo(const TJunkCase& c, std::ostream* os) { *os << c.name; }

// The waits of the time-out rule on the session's link: the first write's, each resend's, and on
// the network the waits after them (a serial line gives up at the wait after its last resend).
template <class Link>
int WaitsBeforeTheGiveUp(Link& link, TDoor door) {
    const int waits = 1 + link.GetMaxResends();
    return door == TDoor::Tcp ? waits + LChunkLink::kWaitsAfterResends : waits;
}

// The session's reply wait once the read-back is done.
constexpr auto kWait = 1000ms;
// What the rule's waits may overrun by: a worker busy with the stream sees a wait run out a little
// late, and the session shows the broken link once it has handled the give-up.
constexpr auto kMargin = 3s;

class JunkFromTheLine : public ::testing::TestWithParam<TJunkCase> {};

// The session is open and polls the levels with its 1 s wait; the processor falls silent and
// the line sends junk instead. Whatever frame is in flight then (a level request, or the edit
// made just after) is given up on by the rule's waits, as on a silent line: the session ends,
// the window is offline and the scan dialog says the link is broken.
TEST_P(JunkFromTheLine, IsGivenUpOnAsASilentLineIs) {
    TSessionHarness h(Through(GetParam().door));
    ASSERT_TRUE(Connect(h));
    TSessionTestForm& form = h.Form();
    // The read-back ends with the keep-alive, whose 5 s wait stays in force: the polls stop
    // until the line is quiet, so that every wait from now on is the session's own.
    form.tmInLevelDet->SetEnabled(false);
    ASSERT_TRUE(h.WaitUntil([&] {
        return form.FNetLink ? !form.FNetLink->AwaitingReply() : !form.FCommLink->AwaitingReply();
    }));
    form.SetLinkTimeout(static_cast<unsigned>(kWait.count()));
    const std::size_t answers = form.repliesHanded.size();
    form.tmInLevelDet->SetEnabled(true);
    ASSERT_TRUE(h.WaitUntil([&] { return form.repliesHanded.size() >= answers + 3; }))
        << "the polls went unanswered";

    std::optional<Clock::time_point> broken;
    sim::JunkPump::Writes writes;  // until the link was seen broken
    h.onModal = [&](TCustomForm& modal) {
        if (&modal != fmNetwork || fmNetwork->lblScan->Caption() != "Link Broken") return;
        if (!broken) {
            broken = Clock::now();
            writes = GetParam().door == TDoor::Tcp ? h.Tcp().JunkWrites() : h.Pty().JunkWrites();
        }
        if (fmNetwork->btnExit->Enabled()) fmNetwork->btnExit->Click();
    };
    const std::size_t statesBefore = form.linkStates.size();
    h.Processor().SetSilent(true);
    const Clock::time_point junkOn = Clock::now();
    h.Processor().SetJunk(GetParam().junk, GetParam().bytesPerSecond, 7);
    const Clock::time_point started = Clock::now();
    form.UnitControl().SetGain(3, 150);

    const int waits = form.FNetLink ? WaitsBeforeTheGiveUp(*form.FNetLink, GetParam().door)
                                    : WaitsBeforeTheGiveUp(*form.FCommLink, GetParam().door);
    const auto rule = waits * kWait;
    // Long past the rule, so that a late give-up is measured rather than cut short.
    const auto limit = std::chrono::duration_cast<std::chrono::milliseconds>(rule + 30s);
    const bool ended = h.WaitUntil([&] { return broken && !fmNetwork->Visible(); }, limit);
    h.Processor().SetJunk(sim::SimJunk::Off, 0);
    ASSERT_TRUE(ended) << "the session still open " << limit.count() << " ms after the junk began\n"
                       << h.Story();
    const auto after = std::chrono::duration_cast<std::chrono::milliseconds>(*broken - started);
    EXPECT_LE(after, rule + kMargin) << after.count() << " ms";
    EXPECT_NE(std::find(form.linkStates.begin() + static_cast<std::ptrdiff_t>(statesBefore),
                        form.linkStates.end(), lsReplyTimeout),
              form.linkStates.end())
        << "the session ended, but not on the time-out rule";
    EXPECT_FALSE(form.SessionOpen());
    EXPECT_FALSE(form.HasTransport());
    EXPECT_FALSE(form.IsOnline());
    EXPECT_EQ(form.rzbMenuLink->Caption(), "OffLine");
    // The line never went a wait without junk, from the junk's start until the link was seen
    // broken: each wait of the rule ran out on a line that did not fall quiet. Every write of the
    // stream leaves junk on the line, what the line took or what fills it unread, so this measures
    // the stream and not how fast the window reads. The window closes the line only once it has
    // given up.
    ASSERT_NE(writes.first, Clock::time_point{}) << "the junk stream never wrote";
    const auto ms = [](Clock::duration d) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(d);
    };
    const auto start = ms(writes.first - junkOn), gap = ms(writes.longestGap),
               end = ms(*broken - writes.last);
    EXPECT_LT(std::max({start, gap, end}), kWait)
        << "without junk: " << start.count() << " ms at the start, " << gap.count()
        << " ms at most between two writes, " << end.count() << " ms at the end";
    const std::uint64_t junk =
        GetParam().door == TDoor::Tcp ? h.Tcp().JunkWritten() : h.Pty().JunkWritten();
    RecordProperty("give_up_ms", static_cast<int>(after.count()));
    RecordProperty("junk_bytes", static_cast<int>(std::min<std::uint64_t>(junk, INT32_MAX)));
    RecordProperty("longest_quiet_ms", static_cast<int>(std::max({start, gap, end}).count()));
}

constexpr std::size_t kFlood = 8'000'000;  // bytes a second, as fast as a bridge on a LAN sends

INSTANTIATE_TEST_SUITE_P(
    SessionEndToEnd, JunkFromTheLine,
    ::testing::Values(TJunkCase{"RandomTcp", TDoor::Tcp, sim::SimJunk::Random, kFlood},
                      TJunkCase{"ZeroPairsTcp", TDoor::Tcp, sim::SimJunk::ZeroPairs, kFlood},
                      TJunkCase{"WrongLengthTcp", TDoor::Tcp, sim::SimJunk::WrongLength, kFlood},
                      TJunkCase{"RandomPty", TDoor::Pty, sim::SimJunk::Random, kFlood},
                      TJunkCase{"ZeroPairsPty", TDoor::Pty, sim::SimJunk::ZeroPairs, kFlood},
                      TJunkCase{"WrongLengthPty", TDoor::Pty, sim::SimJunk::WrongLength, kFlood}),
    [](const auto& row) { return std::string(row.param.name); });

// ---- junk beside the answers

class JunkBesideTheAnswers : public ::testing::TestWithParam<TDoor> {};

// The processor answers as ever while the line adds random bytes at a rate the window keeps up
// with, also on a busy machine: the answers are found among them (inside what looks like the start
// of a frame, too), each edit reaches the processor, the polls go on and the session stays open.
// (At 1 MB/s, read 100 bytes at a time, the window fell behind on two busy cores: answers were
// lost with the reads the link dropped beyond its limit, and fewer than 25 polls were answered in
// 20 s.)
TEST_P(JunkBesideTheAnswers, TheAnswersAreFoundAmongThemAndTheSessionStays) {
    TSessionHarness h(Through(GetParam()));
    ASSERT_TRUE(Connect(h));
    TSessionTestForm& form = h.Form();
    form.SetLinkTimeout(static_cast<unsigned>(kWait.count()));
    bool ended = false;
    h.onModal = [&](TCustomForm& modal) {
        if (&modal != fmNetwork) return;
        ended = true;
        if (fmNetwork->btnExit->Enabled()) fmNetwork->btnExit->Click();
    };
    // The answers the processor writes.
    const sim::SimLogRecord log(h.Processor());
    constexpr std::size_t kRate = 250'000;
    h.Processor().SetJunk(sim::SimJunk::Random, kRate, 11);
    const std::size_t answers = form.repliesHanded.size();
    for (int channel = 0; channel < 5; ++channel)
        form.UnitControl().SetGain(channel, 100 + 10 * channel);
    // Some twenty polls answered, a second's worth of junk and more among them.
    const bool agreed = h.WaitUntil(
        [&] { return ImagesAgree(h) && form.repliesHanded.size() >= answers + 25; }, 20s);
    h.Processor().SetJunk(sim::SimJunk::Off, 0);
    ASSERT_TRUE(agreed) << h.Story();
    EXPECT_FALSE(ended) << h.Story();
    EXPECT_TRUE(form.SessionOpen());
    // Nothing in the junk was taken for an answer (one answer may have been written just
    // before the count began).
    const std::vector<sim::SimLogLine> lines = log.Lines();
    const auto written = std::count_if(
        lines.begin(), lines.end(), [](const sim::SimLogLine& line) { return line.Kind() == 'W'; });
    EXPECT_LE(form.repliesHanded.size() - answers, static_cast<std::size_t>(written) + 1);
    const std::uint64_t junk =
        GetParam() == TDoor::Tcp ? h.Tcp().JunkWritten() : h.Pty().JunkWritten();
    EXPECT_GE(junk, kRate);
    RecordProperty("junk_bytes", static_cast<int>(std::min<std::uint64_t>(junk, INT32_MAX)));
}

INSTANTIATE_TEST_SUITE_P(SessionEndToEnd, JunkBesideTheAnswers,
                         ::testing::Values(TDoor::Tcp, TDoor::Pty),
                         [](const auto& row) { return DoorName(row.param); });

}  // namespace
}  // namespace dsp::test
