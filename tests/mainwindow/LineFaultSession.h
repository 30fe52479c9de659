#pragma once
// The main window on a faulty line, end to end over TCP: the simulator's reads followed by code,
// the controls the tests click and press, and the measures of what a fault costs (how long until
// the processor holds what the window shows, the pace of the level polls, whether the session
// ended).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/runtime/Timer.h"
#include "tests/mainwindow/EditingSession.h"
#include "tests/support/DialogGuard.h"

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
    std::mutex lock_;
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
    // faults left owed. The processor holds its answers heldMs.
    void ExpectTheNextEditWithoutAWait(const std::function<void()>& edit, int heldMs = 0);
    // Level requests the processor reads per second, over a span.
    double LevelRate(std::chrono::milliseconds span);
    // Once the faults are over the polls go at the pace they went before: no lasting slowdown.
    void ExpectLevelsAtTheirPace(double before);

    TReads reads_;  // outlives the simulator's threads, which write to it
    TEditingSession s_;
};

}  // namespace dsp::test
