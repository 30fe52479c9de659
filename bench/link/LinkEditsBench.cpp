// Edits through the program's network transport against processors that answer at once, 50 ms,
// 150 ms and 250 ms late, and one that answers edits 1.3 s late (after the link's 1 s wait, so
// every edit is written twice and both copies are answered), side by side in one run: each
// iteration gives every processor its turn.
//
// - A burst of distinct edits (nothing to collapse) handed over at once: edits per second that
//   reach the processor, one frame in flight at a time (not against the 1.3 s processor, where
//   each edit costs its answer's delay).
// - A fader drag of about a second (an edit of one parameter every 10 ms) with the level poll
//   running every 300 ms as the window runs it (only on an idle link): the lag from the last edit
//   handed over to the processor reading it, and how many gain frames the drag cost.
//
// The simulator runs in this process behind its TCP door on 127.0.0.1; part of bench_link, run
// inside scripts/in-private-network.sh.

#include <benchmark/benchmark.h>

#include <QTimer>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/link/EventLoopWait.h"
#include "bench/link/LoopbackNetLink.h"
#include "link/Lnet.h"
#include "model/Lcmd.h"
#include "tools/sim/ProcessorSimulator.h"
#include "tools/sim/SimFrontEnds.h"
#include "tools/sim/SimLog.h"

namespace {

using namespace dsp;
using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// How late a processor answers: every answer, or only the edits' (codes 48 to 62).
struct TProcessorPace {
    int holdMs;
    bool editsOnly;
    std::string Name() const { return std::to_string(holdMs) + (editsOnly ? "ms_edits" : "ms"); }
};
const TProcessorPace kPaces[] = {{0, false}, {50, false}, {150, false}, {250, false}, {1300, true}};
constexpr int kBurstEdits = 24;
constexpr auto kDragLength = std::chrono::milliseconds(1000);
constexpr auto kDragStep = std::chrono::milliseconds(10);
constexpr std::uint8_t kDeviceId = 1;

using bench::WaitUntil;

void RunFor(std::chrono::milliseconds span) {
    const auto end = Clock::now() + span;
    WaitUntil([&] { return Clock::now() >= end; }, span + std::chrono::seconds(1));
}

Bytes Gain(std::uint8_t channel, std::uint16_t code) {
    return LCmd::EncodeFrame(CM_MCS_GAIN(kDeviceId, channel, code), FrameMode::Frame);
}

// One processor answering at its pace, and the program's network transport on it with the
// window's level poll.
class EditLine {
public:
    explicit EditLine(TProcessorPace pace) {
        if (pace.editsOnly) {
            std::vector<std::uint8_t> edits;
            for (std::uint8_t code = CommandCode::CM_MCS_COMP; code <= CommandCode::CM_MCS_GATE;
                 ++code)
                edits.push_back(code);
            processor_.SetHoldCodes(edits, pace.holdMs);
        } else {
            processor_.SetHoldAll(pace.holdMs);
        }
        server_.Start("127.0.0.1", 0);
        net_ = std::make_unique<bench::LoopbackNetLink>(server_.Port(), 1000, [](TMessage&) {});
        link_ = &net_->Link();
        link_->SetMaxResends(1);
        // The window's level poll: only on an idle link.
        poll_.setInterval(300);
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            if (!link_->AwaitingReply())
                link_->QueueFrame(LCmd::EncodeFrame(LCmd(kDeviceId, CommandCode::MCS_GET_LEVELS),
                                                    FrameMode::Frame),
                                  false);
        });
    }
    ~EditLine() {
        poll_.stop();
        net_.reset();
        server_.Stop();
    }
    EditLine(const EditLine&) = delete;
    EditLine& operator=(const EditLine&) = delete;

    bool Quiet() { return !link_->AwaitingReply() && link_->WaitingFrames().empty(); }

    // Distinct edits (every channel's gain, three values each) handed over at once; the time
    // until the processor has read the last of them.
    double Burst() {
        const int before = GainFramesRead();
        const auto start = Clock::now();
        for (int i = 0; i < kBurstEdits; ++i)
            link_->QueueFrame(
                Gain(static_cast<std::uint8_t>(i % 9), static_cast<std::uint16_t>(100 + i)), false);
        if (!WaitUntil([&] { return GainFramesRead() >= before + kBurstEdits; })) return -1;
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    // A drag of InA's gain with the poll running: the lag from the last edit to the processor
    // reading it (seconds), and the gain frames the drag cost. The drag's length varies, so
    // that its end falls anywhere between two answers.
    std::pair<double, int> Drag(std::uint16_t from, std::chrono::milliseconds length) {
        WaitUntil([&] { return Quiet(); });
        link_->SetWaitTimeout(1000);  // the session's wait (a keep-alive while idle made it 5 s)
        poll_.start();
        const int before = GainFramesRead();
        std::uint16_t code = from;
        Clock::time_point last;
        const auto end = Clock::now() + length;
        do {
            link_->QueueFrame(Gain(0, ++code), false);
            last = Clock::now();
            RunFor(kDragStep);
        } while (Clock::now() < end);
        const bool arrived = WaitUntil([&] { return LastGainRead() == code; });
        poll_.stop();
        if (!arrived) return {-1, 0};
        return {std::chrono::duration<double>(LastGainTime() - last).count(),
                GainFramesRead() - before};
    }

private:
    // Takes in the lines the processor logged since the last look: the gain frames it read.
    void TakeNewLines() {
        for (const sim::SimLogLine& line : log_.Lines(seen_)) {
            ++seen_;
            const Bytes f = line.Bytes();  // 10 02 00 01 04 34 ch lo hi ...
            if (line.Kind() != 'R' || f.size() < 9 ||
                f[Frame::CodeIndex] != CommandCode::CM_MCS_GAIN)
                continue;
            ++gainFrames_;
            if (f[Frame::PayloadIndex] == 0) {
                lastGain_ = f[7] | (f[8] << 8);
                lastGainAt_ = line.at;
            }
        }
    }
    int GainFramesRead() {
        TakeNewLines();
        return gainFrames_;
    }
    int LastGainRead() {
        TakeNewLines();
        return lastGain_;
    }
    Clock::time_point LastGainTime() {
        TakeNewLines();
        return lastGainAt_;
    }

    sim::ProcessorSimulator processor_;
    const sim::SimLogRecord log_{processor_};
    sim::SimTcpServer server_{processor_};
    std::unique_ptr<bench::LoopbackNetLink> net_;
    LNetProc* link_ = nullptr;
    QTimer poll_;
    std::size_t seen_ = 0;  // the lines of the log taken in
    int gainFrames_ = 0;
    int lastGain_ = -1;
    Clock::time_point lastGainAt_{};
};

void BM_EditsAgainstSlowProcessors(benchmark::State& state) {
    std::vector<std::unique_ptr<EditLine>> lines;
    for (const TProcessorPace& pace : kPaces) lines.push_back(std::make_unique<EditLine>(pace));
    const std::size_t n = lines.size();
    std::vector<double> burstSeconds(n, 0), lagSeconds(n, 0), worstLag(n, 0);
    std::vector<int> dragFrames(n, 0);
    std::uint16_t from = 0;
    int iteration = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < n; ++i) {
            const double burst = kPaces[i].editsOnly ? 0 : lines[i]->Burst();
            const auto [lag, frames] = lines[i]->Drag(from, kDragLength + 45ms * iteration);
            if (burst < 0 || lag < -0.5) {
                state.SkipWithError("an edit never reached the processor");
                return;
            }
            burstSeconds[i] += burst;
            lagSeconds[i] += lag;
            worstLag[i] = std::max(worstLag[i], lag);
            dragFrames[i] += frames;
        }
        from = static_cast<std::uint16_t>((from + 100) % 300);  // gain codes stay within 400
        ++iteration;
    }
    const double iterations = static_cast<double>(state.iterations());
    for (std::size_t i = 0; i < n; ++i) {
        const std::string at = kPaces[i].Name();
        if (!kPaces[i].editsOnly) {
            state.counters["edits_per_s_" + at] = kBurstEdits * iterations / burstSeconds[i];
        }
        state.counters["drag_lag_ms_" + at] = lagSeconds[i] / iterations * 1e3;
        state.counters["drag_worst_lag_ms_" + at] = worstLag[i] * 1e3;
        state.counters["drag_gain_frames_" + at] = dragFrames[i] / iterations;
    }
    for (std::size_t i = 1; i < n; ++i) {
        if (kPaces[i].editsOnly) continue;
        state.counters["edits_per_s_0ms_over_" + kPaces[i].Name()] =
            burstSeconds[i] / burstSeconds[0];
    }
}
BENCHMARK(BM_EditsAgainstSlowProcessors)->UseRealTime()->Iterations(5)->Unit(benchmark::kSecond);

}  // namespace
