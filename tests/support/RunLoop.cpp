#include "tests/support/RunLoop.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace dsp::test {

namespace {

// The waits running now (they nest, from a timer or a dialog's loop), and how often they were
// told to end; UI thread only.
int waitsRunning = 0;
unsigned endings = 0;
// The running test's waits were ended: they end at once until the test ends.
bool testWaitsEnded = false;

class TTestEndListener : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { testWaitsEnded = false; }
};

class TWaiting {
public:
    TWaiting() { ++waitsRunning; }
    ~TWaiting() { --waitsRunning; }
    TWaiting(const TWaiting&) = delete;
    TWaiting& operator=(const TWaiting&) = delete;
    bool Ended() const { return testWaitsEnded || endings != endingsAtStart_; }

private:
    unsigned endingsAtStart_ = endings;
};

}  // namespace

bool RunLoopUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const TWaiting waiting;
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (waiting.Ended() || std::chrono::steady_clock::now() >= end) return false;
        // Wait for the next event, but wake at least every few milliseconds to look again.
        QTimer::singleShot(5, [] {});
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return !waiting.Ended();
}

void RunLoopFor(std::chrono::milliseconds span) {
    const auto end = std::chrono::steady_clock::now() + span;
    RunLoopUntil([&] { return std::chrono::steady_clock::now() >= end; },
                 span + std::chrono::seconds(1));
}

void RunPendingEvents() {
    const TWaiting waiting;
    QCoreApplication::processEvents();
}

bool InsideTestWait() { return waitsRunning > 0; }

void EndRunningWaits() {
    ++endings;
    if (::testing::UnitTest::GetInstance()->current_test_info() == nullptr) return;
    static const bool listening = [] {
        ::testing::UnitTest::GetInstance()->listeners().Append(new TTestEndListener);
        return true;
    }();
    (void)listening;
    testWaitsEnded = true;
}

}  // namespace dsp::test
