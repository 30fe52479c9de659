#pragma once
// The main window on a faulty line, end to end over TCP: the simulator's reads followed by code,
// the controls the tests click and press, and the measures of what a fault costs (how long until
// the processor holds what the window shows, the pace of the level polls, whether the session
// ended).

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/runtime/Timer.h"
#include "tests/mainwindow/EditingSession.h"
#include "tests/support/DialogGuard.h"
#include "tools/sim/SimLog.h"

namespace dsp::test {

using TSteadyClock = std::chrono::steady_clock;

// When the processor read each frame, by code.
class TReads {
public:
    void Follow(sim::ProcessorSimulator& processor);
    int Since(std::uint8_t code, TSteadyClock::time_point from);
    // When the processor read the frames of this code, from then on; or only those it did not
    // lose.
    std::vector<TSteadyClock::time_point> TimesSince(std::uint8_t code,
                                                     TSteadyClock::time_point from,
                                                     bool keptOnly = false);

private:
    struct TRead {
        TSteadyClock::time_point at;
        std::uint8_t code;
        bool lost;
    };
    void TakeNewLines();

    std::optional<sim::SimLogRecord> log_;
    std::size_t seen_ = 0;  // the lines of the log read into reads_
    std::vector<TRead> reads_;
};

// A session that ends shows "Link Broken" and the scan dialog, modally: inside their loops no
// wait of the test's can look, so a timer notes them and closes them. While it lives they are
// expected.
class TSessionEndWatch {
public:
    TSessionEndWatch();
    bool Ended() const { return ended_; }

private:
    bool ended_ = false;
    TTimer timer_{nullptr};
    TExpectedDialogs expected_;
};

class LineFaultSession : public ::testing::Test {
protected:
    static constexpr int kLinkTimeoutMs = 1000;
    // A reply wait longer than any run of a test. Where a test shows that the link took no wait,
    // the link waits this long from then on: a wait it took would hold the link past every limit
    // of the test, however slow the machine, while the answers of a busy machine, however late,
    // never make it write a frame again.
    static constexpr int kNoWaitRunsOutMs = 100000;

    void SetUp() override;
    template <typename T>
    T& Get(const std::string& name) {
        T* control = s_.Window().Control<T>(name);
        if (control == nullptr) throw std::logic_error("no control " + name);
        return *control;
    }
    void Toggle(const std::string& button);
    void Press(const std::string& fader, unsigned key);
    // Waits until the processor holds what the window shows; how long that took.
    std::chrono::milliseconds UntilTheProcessorAgrees(TSteadyClock::time_point since);
    // Once the faults are over, an edit reaches the processor without a reply wait, whatever the
    // faults left owed: with the link's waits at kNoWaitRunsOutMs it agrees within the limit of
    // UntilTheProcessorAgrees. The waits are kLinkTimeoutMs again after.
    void ExpectTheNextEditWithoutAWait(const std::function<void()>& edit);
    // Once the faults are over the polls go on at their own pace, with no lasting slowdown: with
    // the link's waits at kNoWaitRunsOutMs, the processor reads the next polls within a limit,
    // with no barrier among them. The waits are kLinkTimeoutMs again after.
    void ExpectLevelsAtTheirPace();

    TReads reads_;
    TEditingSession s_;
};

}  // namespace dsp::test
