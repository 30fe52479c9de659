// The session against a processor behind a line that is noisy, lossy or slow, over TCP and a
// pseudo-terminal: stray bytes after every answer, stray bytes that look like the start of a
// frame, a frame lost once or over and over, answers later than the link's wait with a frame
// nobody asked for between them, and a message shown while the link works on.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/FInformation.h"
#include "framework/runtime/Timer.h"
#include "link/Lcomm.h"
#include "link/Lnet.h"
#include "model/Lcmd.h"
#include "model/Lunitcontrol.h"
#include "tests/mainwindow/SessionEndToEnd.h"
#include "tests/mainwindow/SessionHarness.h"
#include "tools/sim/OddMemory.h"
#include "tools/sim/SimLog.h"
#include "widgets/panels/RzBmpBtn.h"

namespace dsp::test {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;

// The frames the processor read, with when it read them.
class TFramesRead {
public:
    struct TRead {
        Clock::time_point at;
        Bytes frame;
        std::uint8_t Code() const { return frame[Frame::CodeIndex]; }
    };
    void Follow(sim::ProcessorSimulator& processor) {
        log_.emplace(processor);
        seen_ = 0;
        read_.clear();
    }
    std::vector<TRead> Read() {
        if (!log_) return read_;
        for (const sim::SimLogLine& line : log_->Lines(seen_)) {
            ++seen_;
            if (line.Kind() == 'R') read_.push_back({line.at, line.Bytes()});
        }
        return read_;
    }
    std::size_t Count(std::uint8_t code) {
        const auto r = Read();
        return static_cast<std::size_t>(
            std::count_if(r.begin(), r.end(), [code](const TRead& f) { return f.Code() == code; }));
    }
    // The codes of the frames read since the first `mark` of them.
    Bytes CodesSince(std::size_t mark) {
        const auto r = Read();
        Bytes codes;
        for (std::size_t i = mark; i < r.size(); ++i) codes.push_back(r[i].Code());
        return codes;
    }

private:
    std::optional<sim::SimLogRecord> log_;
    std::size_t seen_ = 0;  // the lines of the log read into read_
    std::vector<TRead> read_;
};

// Nothing waits on the open transport and nothing is awaited.
bool LinkQuiet(TSessionTestForm& form) {
    const auto quiet = [](auto& link) {
        return !link.AwaitingReply() && link.WaitingFrames().empty();
    };
    if (form.FCommLink) return quiet(*form.FCommLink);
    if (form.FNetLink) return quiet(*form.FNetLink);
    return false;
}

// A session through a door, with the frames the processor reads.
struct TWatchedSession {
    explicit TWatchedSession(TDoor door) : h(Through(door)) { frames.Follow(h.Processor()); }
    TFramesRead frames;
    TSessionHarness h;
};

// A reply wait longer than any run of a test: where a test shows that the link took no wait,
// one it took holds the link past every limit of the test, however slow the machine, and no
// answer of a busy machine comes too late for it.
constexpr unsigned kNoWaitRunsOutMs = 100000;

// Connected, with level polling and the keep-alive stopped, the line quiet, so that only the
// test's frames go, and the link's reply wait at the session's 1 s (a keep-alive would put its
// own 5 s in its place).
::testing::AssertionResult ConnectAndQuieten(TSessionHarness& h) {
    if (auto connected = Connect(h); !connected) return connected;
    h.Form().tmInLevelDet->SetEnabled(false);
    h.Form().SetLinkPaused(true);
    if (!h.WaitUntil([&] { return LinkQuiet(h.Form()); }))
        return ::testing::AssertionFailure() << "the line never went quiet";
    h.Form().SetLinkTimeout(1000);
    return ::testing::AssertionSuccess();
}

// ---- the read-back under each line fault

enum class TLineFault {
    StrayAfterEachAnswer,  // 00 00 right after every answer
    LossSign,              // one frame lost, the processor's loss sign in its answer's place
    SwallowedAnswer,       // one answer never sent
    EveryAnswerHeld,       // every answer 100 ms late
    StrayFrameStart,       // once, right after an answer: 10 02 01 00 FF, a frame that never comes
};

struct TReadBackCase {
    const char* name;
    TDoor door;
    TLineFault fault;
};

void PrintTo(const TReadBackCase& c, std::ostream* os) { *os << c.name; }

class ReadBackOnAFaultyLine : public ::testing::TestWithParam<TReadBackCase> {};

// Whatever the line does, the read-back reads every name and block and shows what the processor
// holds; a request is written again at most once (a loss sign, a wait that timed out), and every
// answer reaches the session once. Stray 00 00 after every answer read as the processor's loss
// signs over the network: one that reaches the link after the next request was written has it
// written again, and on a busy machine two can (the strays after both answers to a request
// written twice), as many as the link takes for one frame.
TEST_P(ReadBackOnAFaultyLine, ReadsEveryNameAndBlockAskingForEachAFewTimesAtMost) {
    TRequestLog log;
    TSessionHarness h(Through(GetParam().door));
    log.Follow(h.Processor());
    sim::ProcessorSimulator& processor = h.Processor();
    // The one-off faults strike once ten names have been read.
    TTimer arm(nullptr);
    arm.SetInterval(2);
    arm.SetOnTimer([&](TObject*) {
        if (log.NamesAndBlocks().size() < 10) return;
        arm.SetEnabled(false);
        if (GetParam().fault == TLineFault::LossSign) processor.LoseNextFrame();
        if (GetParam().fault == TLineFault::SwallowedAnswer) processor.SwallowNextAnswer();
        if (GetParam().fault == TLineFault::StrayFrameStart) processor.StrayFrameStartAfter(1);
    });
    switch (GetParam().fault) {
        case TLineFault::StrayAfterEachAnswer: processor.SetStrayAfterReply(true); break;
        case TLineFault::EveryAnswerHeld: processor.SetHoldAll(100); break;
        case TLineFault::LossSign:
        case TLineFault::SwallowedAnswer:
        case TLineFault::StrayFrameStart: arm.SetEnabled(true); break;
    }
    ASSERT_TRUE(Connect(h, 60s));
    const bool madeUpSigns =
        GetParam().fault == TLineFault::StrayAfterEachAnswer && GetParam().door == TDoor::Tcp;
    const long most = madeUpSigns ? 3 : 2;
    std::vector<Bytes> asked = log.NamesAndBlocks();
    int askedAgain = 0;
    for (const Bytes& request : TRequestLog::ReadBack()) {
        const auto times = std::count(asked.begin(), asked.end(), request);
        EXPECT_GE(times, 1) << int{request[0]} << " " << int{request[1]};
        EXPECT_LE(times, most) << int{request[0]} << " " << int{request[1]};
        askedAgain += times >= 2 ? 1 : 0;
    }
    asked.erase(std::unique(asked.begin(), asked.end()), asked.end());
    EXPECT_EQ(asked, TRequestLog::ReadBack());
    ExpectEachAnswerHandedOnce(h);
    EXPECT_TRUE(ImagesAgree(h));
    EXPECT_TRUE(h.Processor().Faults().empty());
    if (GetParam().fault != TLineFault::StrayAfterEachAnswer &&
        GetParam().fault != TLineFault::EveryAnswerHeld) {
        EXPECT_FALSE(arm.Enabled()) << "the fault never struck";
    }
    RecordProperty("names_and_blocks_asked_again", askedAgain);
}

INSTANTIATE_TEST_SUITE_P(
    SessionEndToEnd, ReadBackOnAFaultyLine,
    ::testing::Values(TReadBackCase{"StrayBytesTcp", TDoor::Tcp, TLineFault::StrayAfterEachAnswer},
                      TReadBackCase{"StrayBytesPty", TDoor::Pty, TLineFault::StrayAfterEachAnswer},
                      TReadBackCase{"LossSignTcp", TDoor::Tcp, TLineFault::LossSign},
                      TReadBackCase{"LossSignPty", TDoor::Pty, TLineFault::LossSign},
                      TReadBackCase{"SwallowedAnswerTcp", TDoor::Tcp, TLineFault::SwallowedAnswer},
                      TReadBackCase{"SwallowedAnswerPty", TDoor::Pty, TLineFault::SwallowedAnswer},
                      TReadBackCase{"EveryAnswerHeldTcp", TDoor::Tcp, TLineFault::EveryAnswerHeld},
                      TReadBackCase{"EveryAnswerHeldPty", TDoor::Pty, TLineFault::EveryAnswerHeld},
                      TReadBackCase{"StrayFrameStartTcp", TDoor::Tcp, TLineFault::StrayFrameStart},
                      TReadBackCase{"StrayFrameStartPty", TDoor::Pty, TLineFault::StrayFrameStart}),
    [](const auto& row) { return std::string(row.param.name); });

// ---- answers to a frame written twice, and a message shown while the link works on

class LineFaults : public ::testing::TestWithParam<TDoor> {};

// The processor answers one edit 1.3 s late, after the link's 1 s wait: the edit is written
// again and both copies are answered, and a level reply nobody asked for comes between the two
// answers. Neither it nor the copy's answer is taken for the answer to the requests that follow.
TEST_P(LineFaults, AnUnaskedFrameBetweenTheAnswersToAFrameWrittenTwiceChangesNothing) {
    TWatchedSession s(GetParam());
    TFramesRead& frames = s.frames;
    TSessionHarness& h = s.h;
    ASSERT_TRUE(ConnectAndQuieten(h));
    TSessionTestForm& form = h.Form();
    h.Processor().SetHoldCodes({CommandCode::CM_MCS_GAIN}, 1300);
    h.Processor().SendUnaskedAfterNext(1);
    const std::size_t answers = form.repliesHanded.size();
    const std::size_t unasked = form.unaskedHanded.size();
    const std::size_t mark = frames.Read().size();
    const auto id = static_cast<std::uint8_t>(form.GetDeviceId());
    form.UnitControl().SetGain(3, 200);
    form.SendCommand(CM_MCS_CMD(id, CommandCode::MCS_GET_PRESET_NUMBER), true, true);
    form.SendCommand(CM_MCS_CMD(id, CommandCode::MCS_GET_PRESET_MAP), true, true);
    // Once the edit went out again, the requests behind it wait long enough for answers that
    // queue behind the held ones: the copy's answer and theirs come together.
    ASSERT_TRUE(h.WaitUntil([&] { return frames.Count(CommandCode::CM_MCS_GAIN) == 2; }));
    form.SetLinkTimeout(5000);
    // Until the copy's answer and the level reply have come, and the line is quiet.
    ASSERT_TRUE(h.WaitUntil([&] {
        return form.unaskedHanded.size() >= unasked + 2 && LinkQuiet(form);
    })) << h.Story();
    EXPECT_EQ(Bytes(form.repliesHanded.begin() + static_cast<std::ptrdiff_t>(answers),
                    form.repliesHanded.end()),
              (Bytes{CommandCode::CM_MCS_GAIN, CommandCode::MCS_GET_PRESET_NUMBER,
                     CommandCode::MCS_GET_PRESET_MAP}));
    EXPECT_EQ(Bytes(form.unaskedHanded.begin() + static_cast<std::ptrdiff_t>(unasked),
                    form.unaskedHanded.end()),
              (Bytes{CommandCode::MCS_GET_LEVELS, CommandCode::CM_MCS_GAIN}));
    EXPECT_EQ(frames.CodesSince(mark),
              (Bytes{CommandCode::CM_MCS_GAIN, CommandCode::CM_MCS_GAIN,
                     CommandCode::MCS_GET_PRESET_NUMBER, CommandCode::MCS_GET_PRESET_MAP}));
    EXPECT_TRUE(ImagesAgree(h));
}

// The processor holds a field out of range: the message listing the repair comes after the
// read-back, and while it is up the link goes on, polling the levels.
TEST_P(LineFaults, LevelPollsGoOnWhileTheRepairMessageIsUp) {
    TWatchedSession s(GetParam());
    TFramesRead& frames = s.frames;
    TSessionHarness& h = s.h;
    h.Processor().ChangeMemory(
        [](sim::ProcessorMemory& m) { sim::PutOddMemory(m, sim::OddMemory::GainOutOfRange); });
    std::optional<std::size_t> pollsWhenShown;
    std::size_t pollsWhileUp = 0;
    h.onModal = [&](TCustomForm& form) {
        if (&form != fmInformation) return;
        const std::size_t polls = frames.Count(CommandCode::MCS_GET_LEVELS);
        if (!pollsWhenShown) pollsWhenShown = polls;
        pollsWhileUp = polls - *pollsWhenShown;
        if (pollsWhileUp >= 4) fmInformation->btnOK->Click();
    };
    h.StartConnect();
    ASSERT_TRUE(h.WaitUntil([&] { return pollsWhileUp >= 4 && !fmInformation->Visible(); }, 20s))
        << "level requests read while the message was up: " << pollsWhileUp << "\n"
        << h.Story();
    EXPECT_TRUE(h.Form().SessionOpen());
}

// Right after an answer the line delivers bytes that look like the start of the longest frame:
// the next answer goes into that frame, which never completes. One reply wait later the frame
// begun is dropped and the edit written again is answered; the link stays up and the processor
// ends on the window's values. (At which wait the frame begun is given up is judged on the
// manual clock, in the network transport's own tests.)
TEST_P(LineFaults, AFrameStartThatNeverCompletesCostsOneReplyWait) {
    TWatchedSession s(GetParam());
    TFramesRead& frames = s.frames;
    TSessionHarness& h = s.h;
    ASSERT_TRUE(ConnectAndQuieten(h));
    TSessionTestForm& form = h.Form();
    const std::size_t mark = frames.Read().size();
    const std::size_t answers = form.repliesHanded.size();
    h.Processor().StrayFrameStartAfter(1);
    // The first edit's answer takes no wait, however late a busy machine hands it in.
    form.SetLinkTimeout(kNoWaitRunsOutMs);
    form.UnitControl().SetGain(3, 150);
    ASSERT_TRUE(h.WaitUntil([&] { return form.repliesHanded.size() > answers; }));
    form.SetLinkTimeout(1000);
    const auto strayAt = Clock::now();
    form.UnitControl().SetGain(4, 160);
    ASSERT_TRUE(h.WaitUntil([&] { return form.repliesHanded.size() > answers + 1; })) << h.Story();
    const auto recovery =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - strayAt);
    ASSERT_TRUE(h.WaitUntil([&] { return ImagesAgree(h) && LinkQuiet(form); })) << h.Story();
    EXPECT_TRUE(form.SessionOpen());
    // The second edit, whose answer went into the frame begun, written once more.
    EXPECT_EQ(frames.CodesSince(mark), (Bytes{CommandCode::CM_MCS_GAIN, CommandCode::CM_MCS_GAIN,
                                              CommandCode::CM_MCS_GAIN}));
    RecordProperty("recovery_ms", static_cast<int>(recovery.count()));
}

INSTANTIATE_TEST_SUITE_P(SessionEndToEnd, LineFaults, ::testing::Values(TDoor::Tcp, TDoor::Pty),
                         [](const auto& row) { return DoorName(row.param); });

// The processor loses a frame and says so; the frame is written again, and once it is answered
// the next frame goes out at once, not a reply wait later: behind a barrier (a preset-name
// request), as the line might have made the sign up and still answer the first write. The link
// waits longer than the test: a frame held for a wait would not go within it. (Only the network
// tells a loss sign from its reads; a serial line or USB writes the frame again after its wait.)
TEST(SessionEndToEnd, AfterALossSignTheNextFrameGoesOutAtOnce) {
    TWatchedSession s(TDoor::Tcp);
    TFramesRead& frames = s.frames;
    TSessionHarness& h = s.h;
    ASSERT_TRUE(ConnectAndQuieten(h));
    TSessionTestForm& form = h.Form();
    form.SetLinkTimeout(kNoWaitRunsOutMs);
    const std::size_t before = frames.Read().size();
    h.Processor().LoseNextFrame();
    form.UnitControl().SetGain(3, 150);
    form.UnitControl().SetGain(4, 160);
    ASSERT_TRUE(h.WaitUntil([&] { return ImagesAgree(h) && LinkQuiet(form); })) << h.Story();
    std::vector<TFramesRead::TRead> read = frames.Read();
    read.erase(read.begin(), read.begin() + static_cast<std::ptrdiff_t>(before));
    ASSERT_EQ(read.size(), 4u);
    EXPECT_EQ(read[0].frame, read[1].frame);  // lost, then written again
    EXPECT_EQ(read[2].Code(), CommandCode::MCS_GET_PRESET_NAME);
    EXPECT_EQ(read[3].frame[Frame::PayloadIndex], 4);
    const auto gap = std::chrono::duration_cast<std::chrono::milliseconds>(read[3].at - read[1].at);
    RecordProperty("gap_after_loss_sign_ms", static_cast<int>(gap.count()));
}

// The processor loses one frame twice over, saying so each time: a level request or an edit.
// Each sign has the frame written again, the link stays up, and the third write is answered.
// (Only the network tells a loss sign from its reads.)
struct TLostTwiceCase {
    const char* name;
    std::uint8_t code;
};

void PrintTo(const TLostTwiceCase& c, std::ostream* os) { *os << c.name; }

class FrameLostTwice : public ::testing::TestWithParam<TLostTwiceCase> {};

TEST_P(FrameLostTwice, IsWrittenAgainForEachSignAndTheLinkStays) {
    TWatchedSession s(TDoor::Tcp);
    TFramesRead& frames = s.frames;
    TSessionHarness& h = s.h;
    ASSERT_TRUE(ConnectAndQuieten(h));
    TSessionTestForm& form = h.Form();
    const std::uint8_t code = GetParam().code;
    const std::size_t answers = form.repliesHanded.size();
    h.Processor().LoseFrames({code}, 2);
    if (code == CommandCode::MCS_GET_LEVELS) {
        form.tmInLevelDet->SetEnabled(true);
    } else {
        form.UnitControl().SetGain(3, 150);
    }
    ASSERT_TRUE(h.WaitUntil([&] {
        return std::count(form.repliesHanded.begin() + static_cast<std::ptrdiff_t>(answers),
                          form.repliesHanded.end(), code) > 0;
    })) << h.Story();
    const auto read = frames.Read();
    const auto first = std::find_if(read.begin(), read.end(),
                                    [&](const TFramesRead::TRead& r) { return r.Code() == code; });
    ASSERT_GE(read.end() - first, 3);
    EXPECT_EQ(first[0].frame, first[1].frame);
    EXPECT_EQ(first[1].frame, first[2].frame);
    form.tmInLevelDet->SetEnabled(false);
    ASSERT_TRUE(h.WaitUntil([&] { return ImagesAgree(h) && LinkQuiet(form); })) << h.Story();
    EXPECT_TRUE(form.SessionOpen());
}

INSTANTIATE_TEST_SUITE_P(SessionEndToEnd, FrameLostTwice,
                         ::testing::Values(TLostTwiceCase{"LevelRequest",
                                                          CommandCode::MCS_GET_LEVELS},
                                           TLostTwiceCase{"Edit", CommandCode::CM_MCS_GAIN}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace dsp::test
