#include "tests/mainwindow/LineFaultSession.h"

#include <algorithm>

#include "dialogs/FInformation.h"
#include "framework/controls/KeyMap.h"
#include "link/forms/FNetWorkScan.h"
#include "model/Lcmd.h"
#include "tests/support/RunLoop.h"
#include "widgets/panels/RzBmpBtn.h"
#include "widgets/styled/AdvTrackBar.h"

namespace dsp::test {

using namespace std::chrono_literals;

void TReads::Follow(sim::ProcessorSimulator& processor) {
    log_.emplace(processor);
    seen_ = 0;
    reads_.clear();
}

int TReads::Since(std::uint8_t code, TSteadyClock::time_point from) {
    return static_cast<int>(TimesSince(code, from).size());
}

std::vector<TSteadyClock::time_point> TReads::TimesSince(std::uint8_t code,
                                                         TSteadyClock::time_point from,
                                                         bool keptOnly) {
    TakeNewLines();
    std::vector<TSteadyClock::time_point> times;
    for (const TRead& r : reads_) {
        if (r.code == code && r.at >= from && !(keptOnly && r.lost)) times.push_back(r.at);
    }
    return times;
}

void TReads::TakeNewLines() {
    if (!log_) return;
    for (const sim::SimLogLine& line : log_->Lines(seen_)) {
        ++seen_;
        // The frame just read was lost (its loss sign, "L"), or dropped on the line ("D").
        if ((line.Kind() == 'L' || line.Kind() == 'D') && !reads_.empty()) {
            reads_.back().lost = true;
            continue;
        }
        const std::vector<std::uint8_t> frame = line.Bytes();
        if (line.Kind() != 'R' || frame.size() <= Frame::CodeIndex) continue;
        reads_.push_back({line.at, frame[Frame::CodeIndex], false});
    }
}

TSessionEndWatch::TSessionEndWatch()
    : expected_(
          [](const TCustomForm& form) { return &form == fmNetwork || &form == fmInformation; }) {
    timer_.SetInterval(5);
    timer_.SetOnTimer([this](TObject*) {
        for (TCustomForm* form :
             {static_cast<TCustomForm*>(fmNetwork), static_cast<TCustomForm*>(fmInformation)}) {
            if (!form->Visible()) continue;
            ended_ = true;
            form->Close();
        }
    });
    timer_.SetEnabled(true);
}

void LineFaultSession::SetUp() {
    ASSERT_TRUE(s_.Connect());
    reads_.Follow(s_.Processor());
    // No keep-alive: its wait of 5 s would take the place of the test's, should a busy machine
    // leave the link idle between two polls for long enough.
    s_.Window().SetLinkPaused(true);
    s_.Window().SetLinkTimeout(kLinkTimeoutMs);
}

void LineFaultSession::Toggle(const std::string& button) {
    auto& b = Get<TRzBmpButton>(button);
    b.SetDown(!b.Down());
    b.Click();
}

void LineFaultSession::Press(const std::string& fader, unsigned key) {
    Get<TAdvTrackBar>(fader).Perform(WM_KEYDOWN, key, 0);
}

std::chrono::milliseconds LineFaultSession::UntilTheProcessorAgrees(
    TSteadyClock::time_point since) {
    EXPECT_TRUE(s_.WaitUntil([&] { return s_.ProcessorAgrees(); }, 20s))
        << "the processor's settings differ from the window's";
    return std::chrono::duration_cast<std::chrono::milliseconds>(TSteadyClock::now() - since);
}

void LineFaultSession::ExpectTheNextEditWithoutAWait(const std::function<void()>& edit) {
    s_.Window().SetLinkTimeout(kNoWaitRunsOutMs);
    const auto made = TSteadyClock::now();
    edit();
    const auto lag = UntilTheProcessorAgrees(made);
    RecordProperty("next_edit_lag_ms", static_cast<int>(lag.count()));
    s_.Window().SetLinkTimeout(kLinkTimeoutMs);
}

void LineFaultSession::ExpectLevelsAtTheirPace() {
    // A poll every 300 ms: five of them take some 1.5 s; a wait before any would hold them 100 s.
    constexpr int kPolls = 5;
    namespace cc = CommandCode;
    s_.Window().SetLinkTimeout(kNoWaitRunsOutMs);
    const auto from = TSteadyClock::now();
    EXPECT_TRUE(s_.WaitUntil([&] { return reads_.Since(cc::MCS_GET_LEVELS, from) >= kPolls; }))
        << "level requests read: " << reads_.Since(cc::MCS_GET_LEVELS, from);
    const auto span =
        std::chrono::duration_cast<std::chrono::milliseconds>(TSteadyClock::now() - from);
    // A poll whose earlier write the faults left owed goes behind a barrier, which settles it:
    // the polls after it go without one.
    const std::vector<TSteadyClock::time_point> polls = reads_.TimesSince(cc::MCS_GET_LEVELS, from);
    if (!polls.empty()) {
        EXPECT_EQ(reads_.Since(cc::MCS_GET_PRESET_NAME, polls[0]) +
                      reads_.Since(cc::MCS_READ_SETTINGS_BLOCK, polls[0]),
                  0)
            << "barriers between the polls";
    }
    RecordProperty("polls_ms", static_cast<int>(span.count()));
    s_.Window().SetLinkTimeout(kLinkTimeoutMs);
}

}  // namespace dsp::test
