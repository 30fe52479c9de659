/*
 * Exercises WaitForMultiple and TEvent: a wait over several handles returns the index of the
 * lowest ready one and resets only that event, manual-reset events stay set, and pipe descriptors
 * take part beside events and report their poll readiness. Bad handles make the wait return
 * wrFailed. Time-outs are checked once against the real steady clock and otherwise against a
 * TManualClock that each fixture test constructs. In those tests the wait runs on a worker thread.
 * The main thread calls WaitForWaiters before each Advance, so the clock only moves once the
 * worker is blocked.
 */
#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>

#include "framework/runtime/Clock.h"
#include "framework/runtime/Event.h"
#include "framework/runtime/ManualClock.h"
#include "framework/runtime/Thread.h"

namespace dsp {
namespace {

// A pipe whose read end a wait can watch.
class TPipe {
public:
    // pipe puts the read end in ends_[0] and the write end in ends_[1]; if it fails both stay -1,
    // and the check fails the test.
    TPipe() { EXPECT_EQ(::pipe(ends_.data()), 0); }
    ~TPipe() {
        // Close marks an end -1, so an end a test closed early is not closed a second time here.
        Close(0);
        Close(1);
    }
    int ReadEnd() const { return ends_[0]; }
    // Writes one byte and never reads it, so the read end stays readable through every later wait.
    void Put() { EXPECT_EQ(::write(ends_[1], "x", 1), 1); }
    void Close(int end) {
        if (ends_[end] >= 0) ::close(ends_[end]);
        ends_[end] = -1;
    }

private:
    std::array<int, 2> ends_{-1, -1};
};

// send (index 1) and quit (index 2) are set: the first wait takes send, the second quit, and with
// nothing left the third, with a limit of 0, times out.
TEST(WaitForMultipleTest, LowestSignalledHandleWinsAndOnlyItResets) {
    TEvent received, send, quit;
    send.SetEvent();
    quit.SetEvent();
    EXPECT_EQ(WaitForMultiple({received, send, quit}, 0), 1);
    EXPECT_EQ(WaitForMultiple({received, send, quit}, 0), 2);
    EXPECT_EQ(WaitForMultiple({received, send, quit}, 0), wrTimeout);
}

// A second SetEvent on a set event adds nothing: one wait uses it up, and ResetEvent clears a set
// that no wait took.
TEST(WaitForMultipleTest, SettingASignalledEventLeavesOneSignal) {
    TEvent event;
    event.SetEvent();
    event.SetEvent();
    EXPECT_TRUE(event.WaitFor(0));
    EXPECT_FALSE(event.WaitFor(0));
    event.SetEvent();
    event.ResetEvent();
    EXPECT_FALSE(event.WaitFor(0));
}

TEST(WaitForMultipleTest, ManualResetEventStaysSignalledUntilReset) {
    TEvent ended(TEventReset::Manual);
    ended.SetEvent();
    EXPECT_TRUE(ended.WaitFor(0));
    EXPECT_TRUE(ended.WaitFor(0));
    ended.ResetEvent();
    EXPECT_FALSE(ended.WaitFor(0));
}

// The readable descriptor at index 0 beats the set event at index 1, and readiness reports POLLIN
// for it.
TEST(WaitForMultipleTest, ReadableDescriptorTakesItsPlaceInTheOrder) {
    TPipe port;
    TEvent send;
    port.Put();
    send.SetEvent();
    short readiness = 0;
    EXPECT_EQ(WaitForMultiple({TWaitable::Readable(port.ReadEnd()), send}, 0, &readiness), 0);
    EXPECT_TRUE(readiness & POLLIN);
    // A descriptor is not reset by the wait: it stays readable until it is read, and the event
    // after it is still signalled.
    EXPECT_EQ(WaitForMultiple({TWaitable::Readable(port.ReadEnd()), send}, 0), 0);
    // With send first, send wins and is reset; the still-readable descriptor then wins at index 1.
    EXPECT_EQ(WaitForMultiple({send, TWaitable::Readable(port.ReadEnd())}, 0), 0);
    EXPECT_EQ(WaitForMultiple({send, TWaitable::Readable(port.ReadEnd())}, 0), 1);
}

TEST(WaitForMultipleTest, HangUpOfADescriptorEndsTheWait) {
    TPipe port;
    // With the write end closed and no data written, the read end reports hang-up, which counts as
    // ready.
    port.Close(1);
    short readiness = 0;
    EXPECT_EQ(WaitForMultiple({TWaitable::Readable(port.ReadEnd())}, 0, &readiness), 0);
    EXPECT_TRUE(readiness & POLLHUP);
}

TEST(WaitForMultipleTest, InvalidHandlesFailTheWait) {
    TEvent quit;
    EXPECT_EQ(WaitForMultiple({quit, TWaitable::Readable(-1)}, 0), wrFailed);
    int closed;
    {
        TPipe pipe;
        // closed keeps the number of a descriptor TPipe's destructor has already closed; the
        // endless wait returns wrFailed instead of blocking.
        closed = pipe.ReadEnd();
    }
    EXPECT_EQ(WaitForMultiple({quit, TWaitable::Readable(closed)}, WaitInfinite), wrFailed);
}

TEST(WaitForMultipleTest, RealTimeOutPassesWithoutASignal) {
    TEvent never;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(WaitForMultiple({never}, 20), wrTimeout);
    // No manual clock exists here, so at least 20 real milliseconds must pass before the time-out.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
}

TEST(WaitForMultipleTest, EventSetOnAnotherThreadEndsAnEndlessWait) {
    TEvent received, send;
    auto worker = TThread::CreateAnonymousThread([&] { send.SetEvent(); });
    worker->Start();
    // send is index 1, so the endless wait returns 1.
    EXPECT_EQ(WaitForMultiple({received, send}, WaitInfinite), 1);
}

class ManualClockWaitTest : public ::testing::Test {
protected:
    TManualClock clock_;
};

TEST_F(ManualClockWaitTest, TimeOutPassesOnlyWhenTheClockReachesIt) {
    TEvent never;
    std::atomic<int> result{1};
    // result stays 1 until the wait returns, so the checks below can tell the wait is still
    // running.
    auto worker = TThread::CreateAnonymousThread([&] { result = WaitForMultiple({never}, 800); });
    worker->Start();
    // Advancing before the worker blocks would count the 800 ms from a later time.
    ASSERT_TRUE(clock_.WaitForWaiters(1));
    // 799 of the 800 ms have passed, so the deadline is 1 ms ahead.
    clock_.Advance(std::chrono::milliseconds(799));
    // Still waiting: its deadline lies ahead of the clock.
    ASSERT_TRUE(clock_.WaitForWaiters(1));
    EXPECT_EQ(result.load(), 1);
    clock_.Advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(worker->WaitFor());
    EXPECT_EQ(result.load(), wrTimeout);
}

// A wait until a deadline fixed before it ends there: at once when the clock has passed it by the
// time the wait begins (a waiter that came late), else when the clock reaches it.
TEST_F(ManualClockWaitTest, AWaitUntilADeadlineEndsThereHoweverLateItBegins) {
    TEvent never;
    // The clock reaches the deadline before any wait starts, so the wait on the next line times
    // out at once.
    const TClockTime deadline = clock_.Now() + std::chrono::milliseconds(800);
    clock_.Advance(std::chrono::milliseconds(800));
    EXPECT_EQ(WaitForMultipleUntil({never}, deadline), wrTimeout);
    std::atomic<int> result{1};
    auto worker = TThread::CreateAnonymousThread(
        [&] { result = WaitForMultipleUntil({never}, deadline + std::chrono::milliseconds(500)); });
    worker->Start();
    ASSERT_TRUE(clock_.WaitForWaiters(1));
    clock_.Advance(std::chrono::milliseconds(499));
    ASSERT_TRUE(clock_.WaitForWaiters(1));
    EXPECT_EQ(result.load(), 1);
    clock_.Advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(worker->WaitFor());
    EXPECT_EQ(result.load(), wrTimeout);
}

TEST_F(ManualClockWaitTest, OneSignalWakesOneOfTwoWaiters) {
    TEvent send;
    std::atomic<int> woken{0}, timedOut{0};
    auto wait = [&] {
        // 0 is the index of send; any other result is counted as a time-out.
        const int r = WaitForMultiple({send}, 1000);
        (r == 0 ? woken : timedOut)++;
    };
    auto first = TThread::CreateAnonymousThread(wait);
    auto second = TThread::CreateAnonymousThread(wait);
    first->Start();
    second->Start();
    ASSERT_TRUE(clock_.WaitForWaiters(2));
    // One set of an auto-reset event releases one waiter and is used up. The other waiter returns
    // only when the 1000 ms advance reaches its deadline.
    send.SetEvent();
    clock_.Advance(std::chrono::milliseconds(1000));
    ASSERT_TRUE(first->WaitFor());
    ASSERT_TRUE(second->WaitFor());
    EXPECT_EQ(woken.load(), 1);
    EXPECT_EQ(timedOut.load(), 1);
}

TEST_F(ManualClockWaitTest, PerformanceCounterFollowsTheClock) {
    const auto sent = PerformanceCounter();
    clock_.Advance(std::chrono::milliseconds(1500));
    // The tick difference times 1000, divided by ticks per second, gives milliseconds: 1500 if the
    // counter moves with the clock.
    EXPECT_EQ((PerformanceCounter() - sent) * 1000 / PerformanceFrequency(), 1500);
    EXPECT_EQ(MonotonicMs(),
              std::chrono::duration_cast<std::chrono::milliseconds>(clock_.Now()).count());
}

}  // namespace
}  // namespace dsp
