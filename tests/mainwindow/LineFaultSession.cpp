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
    processor.SetLogSink([this](const std::string& line) {
        std::lock_guard<std::mutex> guard(lock_);
        // The frame just read was lost (its loss sign, "L"), or dropped on the line ("D").
        if ((line.rfind("L ", 0) == 0 || line.rfind("D ", 0) == 0) && !reads_.empty()) {
            reads_.back().lost = true;
            return;
        }
        // "R 10 02 00 01 LL CC ...": the code is the sixth byte.
        if (line.rfind("R ", 0) != 0 || line.size() < 19) return;
        const auto code = static_cast<std::uint8_t>(std::stoi(line.substr(17, 2), nullptr, 16));
        reads_.push_back({TSteadyClock::now(), code, false});
    });
}

int TReads::Since(std::uint8_t code, TSteadyClock::time_point from) {
    return static_cast<int>(TimesSince(code, from).size());
}

std::vector<TSteadyClock::time_point> TReads::TimesSince(std::uint8_t code,
                                                         TSteadyClock::time_point from,
                                                         bool keptOnly) {
    std::lock_guard<std::mutex> guard(lock_);
    std::vector<TSteadyClock::time_point> times;
    for (const TRead& r : reads_) {
        if (r.code == code && r.at >= from && !(keptOnly && r.lost)) times.push_back(r.at);
    }
    return times;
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

void LineFaultSession::ExpectTheNextEditWithoutAWait(const std::function<void()>& edit,
                                                     int heldMs) {
    const auto made = TSteadyClock::now();
    edit();
    const auto lag = UntilTheProcessorAgrees(made);
    EXPECT_LT(lag.count(), kLinkTimeoutMs + heldMs) << "the next edit waited a reply wait";
    RecordProperty("next_edit_lag_ms", static_cast<int>(lag.count()));
}

double LineFaultSession::LevelRate(std::chrono::milliseconds span) {
    const auto from = TSteadyClock::now();
    RunLoopFor(span);
    return reads_.Since(CommandCode::MCS_GET_LEVELS, from) * 1000.0 /
           static_cast<double>(span.count());
}

void LineFaultSession::ExpectLevelsAtTheirPace(double before) {
    const double after = LevelRate(3s);
    EXPECT_GE(after, 0.8 * before)
        << "level requests per second: " << before << " before, " << after << " after the faults";
    RecordProperty("levels_per_s_before", std::to_string(before));
    RecordProperty("levels_per_s_after", std::to_string(after));
}

}  // namespace dsp::test
