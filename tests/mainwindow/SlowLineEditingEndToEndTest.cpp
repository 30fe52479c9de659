// Editing against a processor that answers late, over TCP and over a pseudo-terminal: every edit
// reaches it, and a drag ends on its last value without older ones replayed after it.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/controls/KeyMap.h"
#include "framework/controls/MessageParams.h"
#include "model/Lcmd.h"
#include "model/Lunitcontrol.h"
#include "tests/mainwindow/EditingSession.h"
#include "tests/support/RunLoop.h"
#include "tools/sim/SimLog.h"
#include "widgets/panels/RzBmpBtn.h"
#include "widgets/styled/AdvTrackBar.h"
#include "widgets/styled/CurvyControls.h"

namespace dsp::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::string DoorName(TEditingDoor door) { return door == TEditingDoor::Tcp ? "Tcp" : "Serial"; }

// A reply wait longer than any run of a test.
constexpr unsigned kNoWaitRunsOutMs = 100000;

// The gain frames of one channel the processor read, with when it read them, and the level
// requests among them.
class TGainFrames {
public:
    explicit TGainFrames(std::uint8_t channel) : channel_(channel) {}
    void Follow(sim::ProcessorSimulator& processor) {
        log_.emplace(processor);
        seen_ = 0;
        read_.clear();
    }
    static constexpr int kLevelRequest = -1;
    struct TRead {
        Clock::time_point at;
        int code;  // the gain's code, or kLevelRequest
    };
    // The gain frames alone, or with the level requests among them.
    std::vector<TRead> Read(bool withLevelRequests = false) {
        TakeNewLines();
        if (withLevelRequests) return read_;
        std::vector<TRead> gains;
        for (const TRead& r : read_)
            if (r.code != kLevelRequest) gains.push_back(r);
        return gains;
    }

private:
    void TakeNewLines() {
        if (!log_) return;
        for (const sim::SimLogLine& line : log_->Lines(seen_)) {
            ++seen_;
            const std::vector<std::uint8_t> f = line.Bytes();
            if (line.Kind() != 'R' || f.size() <= Frame::CodeIndex) continue;
            if (f[Frame::CodeIndex] == CommandCode::MCS_GET_LEVELS) {
                read_.push_back({line.at, kLevelRequest});
            } else if (f.size() >= 10 && f[Frame::CodeIndex] == CommandCode::CM_MCS_GAIN &&
                       f[Frame::PayloadIndex] == channel_) {
                read_.push_back({line.at, f[7] | (f[8] << 8)});
            }
        }
    }

    std::uint8_t channel_;
    std::optional<sim::SimLogRecord> log_;
    std::size_t seen_ = 0;  // the lines of the log read into read_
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
        RunLoopFor(150ms);
    }
    Type("cvdCompThresholdOut1", "-12");
    Type("cvdGateThresholdInA", "-60");
    RunLoopFor(400ms);
    auto& band = Get<TRzBmpButton>("rzbEq2Out1");
    band.SetDown(true);
    band.Click();
    auto& keys = Get<TCurvyEdit>("cvdEqFreqOut1");
    for (TKeyCode key : {38, 38, 39, 38, 107, 107}) {
        keys.Edit()->Perform(WM_KEYDOWN, key, 0);
        RunLoopFor(100ms);
    }
    Toggle("rzbBMatrixOut1");
    RunLoopFor(200ms);
    Toggle("rzbCMatrixOut3");
    Toggle("rzbAMatrixOut1");
    Type("cvdCompThresholdOut1", "-18");

    ASSERT_TRUE(s_.WaitUntil([&] { return s_.ProcessorAgrees(); }, 120s));
    // And it stays so: nothing older follows once the line is quiet.
    RunLoopFor(2500ms);
    EXPECT_TRUE(s_.ProcessorAgrees());
}

// A 5 s fader drag against a processor that answers every frame 250 ms late: the gain frames
// collapse into their newest value, and no level poll stands between two of them while an edit
// waits (polls wait for an idle link), so the processor holds the last position within two round
// trips of the mouse stopping: it reads at most the frame then in flight and the last position,
// and no older position follows it. The link waits longer than the test (and sends no
// keep-alive, whose wait would take that one's place): a reply wait taken would hold the drag
// past every limit, and no answer of a busy machine comes too late for it.
TEST_P(SlowLineEditing, AFaderDragAgainstASlowProcessorEndsOnItsLastPosition) {
    ASSERT_TRUE(s_.Connect());
    TGainFrames frames(0);
    frames.Follow(s_.Processor());
    w_.SetLinkPaused(true);
    w_.SetLinkTimeout(kNoWaitRunsOutMs);
    s_.Processor().SetHoldAll(250);
    auto& fader = Get<TAdvTrackBar>("isGainInA");
    const TRect thumb = fader.ThumbRect();
    const int x = (thumb.Left + thumb.Right) / 2;
    const int top = fader.ContentRect().Top + 2;
    const int bottom = fader.ContentRect().Bottom - 2;
    int y = (thumb.Top + thumb.Bottom) / 2;
    // When the window handed each gain edit over (the move's time), and its code.
    struct TEdit {
        Clock::time_point at;
        int code;
    };
    std::vector<TEdit> edited;
    std::size_t sent = w_.sent.size();
    const auto move = [&](unsigned msg, unsigned keys) {
        const auto at = Clock::now();
        fader.Perform(MakeMouseMessage(msg, keys, {x, y}));
        for (; sent < w_.sent.size(); ++sent) {
            const TSentRecord& r = w_.sent[sent];
            if (r.code == CommandCode::CM_MCS_GAIN && r.data.size() >= 3)
                edited.push_back({at, r.data[1] | (r.data[2] << 8)});
        }
    };
    move(WM_LBUTTONDOWN, MK_LBUTTON);
    // Up and down the track, a move every 20 ms, as a hand does.
    const auto end = Clock::now() + 5s;
    int direction = -1;
    while (Clock::now() < end) {
        y += direction * 3;
        if (y <= top || y >= bottom) direction = -direction;
        move(WM_MOUSEMOVE, MK_LBUTTON);
        RunLoopFor(20ms);
    }
    move(WM_LBUTTONUP, 0);
    const auto stopped = Clock::now();
    const int last = fader.Position() - fader.Min();  // the gain code the fader stands at
    ASSERT_TRUE(s_.WaitUntil([&] { return s_.ProcessorAgrees(); }, 20s));
    RunLoopFor(1500ms);  // long enough for anything still queued to reach the processor

    const std::vector<TGainFrames::TRead> read = frames.Read();
    ASSERT_FALSE(read.empty());
    EXPECT_EQ(read.back().code, last);
    // Where the processor came to hold the last position for good, and what it read after the
    // mouse stopped before that: older positions replayed.
    auto final = read.end();
    while (final != read.begin() && std::prev(final)->code == last) --final;
    const auto lag = std::chrono::duration_cast<std::chrono::milliseconds>(final->at - stopped);
    const auto replayed = std::count_if(read.begin(), final, [&](const TGainFrames::TRead& r) {
        return r.at > stopped && r.code != last;
    });
    // At most the frame handed over just before the mouse stopped.
    EXPECT_LE(replayed, 1) << "older positions after the mouse stopped";
    // The frame in flight when the mouse stopped is answered, then the last position goes, once.
    const auto afterStop = std::count_if(
        read.begin(), read.end(), [&](const TGainFrames::TRead& r) { return r.at > stopped; });
    EXPECT_LE(afterStop, 2) << "gain frames read after the mouse stopped";
    // From the drag's first gain frame to its last, a level request came only where the link
    // had gone idle. The answer to the gain frame read before it came a hold (250 ms) after the
    // window handed that frame over at the soonest, and an edit handed over before then waited
    // for that answer and went at once, ahead of any poll. (On a quiet machine the edits come
    // every 20 ms and no poll comes between them; a busy one may make no move for longer.)
    const std::vector<TGainFrames::TRead> all = frames.Read(true);
    const auto isGain = [](const TGainFrames::TRead& r) {
        return r.code != TGainFrames::kLevelRequest;
    };
    const auto first = std::find_if(all.begin(), all.end(), isGain);
    const auto lastGain = std::find_if(all.rbegin(), all.rend(), isGain).base();
    int polls = 0;
    const TGainFrames::TRead* gain = nullptr;
    for (auto r = first; r != lastGain; ++r) {
        if (isGain(*r)) {
            gain = &*r;
            continue;
        }
        ++polls;
        // The window's hand-over of the gain frame read before the poll: its last edit of that
        // code before the processor read it.
        const auto handed = std::find_if(edited.rbegin(), edited.rend(), [&](const TEdit& e) {
            return e.code == gain->code && e.at <= gain->at;
        });
        ASSERT_NE(handed, edited.rend()) << "a gain frame the window never handed over";
        const bool editWaited = std::any_of(edited.begin(), edited.end(), [&](const TEdit& e) {
            return e.at > handed->at && e.at < handed->at + 250ms;
        });
        EXPECT_FALSE(editWaited) << "a level request went between the drag's gain frames while "
                                    "an edit waited";
    }
    RecordProperty("lag_ms", static_cast<int>(lag.count()));
    RecordProperty("older_positions_after_stop", static_cast<int>(replayed));
    RecordProperty("polls_between_gain_frames", polls);
}

// The processor answers a gain edit later than the link's wait, so the edit is written again; it
// answers both copies back to back and loses the next edit (saying so over the network). The
// copy's answer, the same echo or the same bare acknowledgement, is not taken for the next
// edit's: that edit is written again, and the processor ends on the value the window shows.
struct TCopyThenLossCase {
    const char* name;
    TEditingDoor door;
    bool answersByAcknowledgement;
};

void PrintTo(const TCopyThenLossCase& c, std::ostream* os) { *os << c.name; }

class CopyAnswerThenLoss : public ::testing::TestWithParam<TCopyThenLossCase> {};

TEST_P(CopyAnswerThenLoss, TheLostEditIsWrittenAgainAndTheProcessorEndsOnTheWindowsValue) {
    TGainFrames frames(0);
    TEditingSession s({}, GetParam().door);
    ASSERT_TRUE(s.Connect());
    frames.Follow(s.Processor());
    sim::ProcessorSimulator& processor = s.Processor();
    processor.SetAckEdits(GetParam().answersByAcknowledgement);
    s.Window().SetLinkTimeout(1000);
    processor.SetHoldCodes({CommandCode::CM_MCS_GAIN}, 1300);
    // Of the gain frames from now: the first edit and its copy pass, the next edit is lost.
    processor.LoseFrames({CommandCode::CM_MCS_GAIN}, 1, 2);
    auto* fader = s.Window().Control<TAdvTrackBar>("isGainInA");
    ASSERT_NE(fader, nullptr);
    fader->Perform(WM_KEYDOWN, VK_UP, 0);
    ASSERT_TRUE(s.WaitUntil([&] { return frames.Read().size() == 1; }));
    fader->Perform(WM_KEYDOWN, VK_UP, 0);
    const int shown = fader->Position() - fader->Min();
    ASSERT_TRUE(s.WaitUntil([&] { return s.ProcessorAgrees(); }, 30s))
        << "the processor holds the gain code "
        << (frames.Read().empty() ? -1 : frames.Read().back().code) << ", the window " << shown;
    std::vector<int> codes;
    for (const TGainFrames::TRead& r : frames.Read()) codes.push_back(r.code);
    // The first edit twice, the second lost and written again. Every gain answer is late, and
    // the processor's sign for the lost edit leaves behind the first edit's late second answer,
    // just as the second edit's wait runs out: the edit may go a third time, after the processor
    // already holds it, before the test looks.
    ASSERT_GE(codes.size(), 4u);
    EXPECT_EQ(std::vector<int>(codes.begin(), codes.begin() + 4),
              (std::vector<int>{shown - 1, shown - 1, shown, shown}));
    EXPECT_TRUE(std::all_of(codes.begin() + 4, codes.end(), [&](int c) { return c == shown; }));
}

INSTANTIATE_TEST_SUITE_P(
    EditingEndToEnd, CopyAnswerThenLoss,
    ::testing::Values(TCopyThenLossCase{"EchoTcp", TEditingDoor::Tcp, false},
                      TCopyThenLossCase{"AcknowledgementTcp", TEditingDoor::Tcp, true},
                      TCopyThenLossCase{"EchoSerial", TEditingDoor::Serial, false},
                      TCopyThenLossCase{"AcknowledgementSerial", TEditingDoor::Serial, true}),
    [](const auto& row) { return std::string(row.param.name); });

INSTANTIATE_TEST_SUITE_P(EditingEndToEnd, SlowLineEditing,
                         ::testing::Values(TEditingDoor::Tcp, TEditingDoor::Serial),
                         [](const auto& row) { return DoorName(row.param); });

}  // namespace
}  // namespace dsp::test
