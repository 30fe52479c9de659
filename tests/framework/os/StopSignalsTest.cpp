// The signals a command-line program is stopped with: however many threads it runs, an interrupt
// or terminate signal neither ends it on the spot nor goes to a thread that cannot act on it; the
// waiting thread takes it, also when it came before the wait.

#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <latch>
#include <mutex>
#include <thread>
#include <vector>

#include "framework/os/StopSignals.h"

namespace dsp {
namespace {

using namespace std::chrono_literals;

bool Held(int signal) {
    sigset_t now;
    pthread_sigmask(SIG_BLOCK, nullptr, &now);
    return sigismember(&now, signal) == 1;
}

// Pending for the calling thread: sent to it or to the whole process, and not yet taken.
bool Pending(int signal) {
    sigset_t pending;
    sigpending(&pending);
    return sigismember(&pending, signal) == 1;
}

// Stop signals that reached a handler: one handed to a thread that does not hold it back. The
// fixture's handler counts them, so such a fault fails a check instead of ending the test program.
std::atomic<int> handled{0};

class StopSignalsTest : public ::testing::Test {
protected:
    void SetUp() override {
        handled = 0;
        struct sigaction count {};
        count.sa_handler = [](int) { handled.fetch_add(1); };
        sigemptyset(&count.sa_mask);
        sigaction(SIGINT, &count, &interruptBefore_);
        sigaction(SIGTERM, &count, &terminateBefore_);
    }
    void TearDown() override {
        sigaction(SIGINT, &interruptBefore_, nullptr);
        sigaction(SIGTERM, &terminateBefore_, nullptr);
    }

    // Calls Wait on a thread of its own and tells whether it returned within the limit. A wait
    // that does not return is ended with the signal sent to its thread alone, so a fault fails
    // the test instead of holding it for ever.
    static bool WaitReturns(TStopSignals& stopSignals, int signal) {
        std::mutex mutex;
        std::condition_variable changed;
        bool returned = false;
        std::thread waiter([&] {
            stopSignals.Wait();
            std::lock_guard lock(mutex);
            returned = true;
            changed.notify_all();
        });
        bool inTime = false;
        {
            std::unique_lock lock(mutex);
            inTime = changed.wait_for(lock, 10s, [&] { return returned; });
        }
        if (!inTime) pthread_kill(waiter.native_handle(), signal);
        waiter.join();
        return inTime;
    }

private:
    struct sigaction interruptBefore_ {};
    struct sigaction terminateBefore_ {};
};

TEST_F(StopSignalsTest, TheWaitingThreadTakesThemWhileOtherThreadsRun) {
    for (int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal == SIGINT ? "interrupt" : "terminate");
        constexpr std::size_t kOthers = 4;
        std::array<bool, kOthers> othersHold{};
        {
            TStopSignals stopSignals;
            std::mutex mutex;
            std::condition_variable changed;
            bool stop = false;
            std::latch running(kOthers);
            std::vector<std::thread> others;
            for (std::size_t i = 0; i < kOthers; ++i) {
                others.emplace_back([&, i] {
                    othersHold[i] = Held(SIGINT) && Held(SIGTERM);
                    running.count_down();
                    std::unique_lock lock(mutex);
                    changed.wait(lock, [&] { return stop; });
                });
            }
            // Sent to the process as a whole once every other thread runs: any of them could be
            // handed it.
            std::thread sender([&] {
                running.wait();
                ::kill(::getpid(), signal);
            });
            EXPECT_TRUE(WaitReturns(stopSignals, signal));
            sender.join();
            EXPECT_FALSE(Pending(signal)) << "the wait took it";
            {
                std::lock_guard lock(mutex);
                stop = true;
            }
            changed.notify_all();
            for (std::thread& t : others) t.join();
        }
        for (std::size_t i = 0; i < kOthers; ++i) EXPECT_TRUE(othersHold[i]) << "thread " << i;
        // Also after the end lets the signals through again: none was left over.
        EXPECT_EQ(handled.load(), 0);
    }
}

TEST_F(StopSignalsTest, OneThatCameBeforeTheWaitIsKept) {
    for (int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal == SIGINT ? "interrupt" : "terminate");
        {
            TStopSignals stopSignals;
            ::kill(::getpid(), signal);
            EXPECT_TRUE(Pending(signal));
            EXPECT_TRUE(WaitReturns(stopSignals, signal));
            EXPECT_FALSE(Pending(signal));
        }
        EXPECT_EQ(handled.load(), 0);
    }
}

TEST_F(StopSignalsTest, EndingLetsThroughOnlyWhatWasNotHeldBefore) {
    {
        TStopSignals stopSignals;
        EXPECT_TRUE(Held(SIGINT) && Held(SIGTERM));
    }
    EXPECT_FALSE(Held(SIGINT) || Held(SIGTERM));

    sigset_t interrupt;
    sigemptyset(&interrupt);
    sigaddset(&interrupt, SIGINT);
    pthread_sigmask(SIG_BLOCK, &interrupt, nullptr);
    { TStopSignals stopSignals; }
    EXPECT_TRUE(Held(SIGINT));
    EXPECT_FALSE(Held(SIGTERM));
    pthread_sigmask(SIG_UNBLOCK, &interrupt, nullptr);
}

}  // namespace
}  // namespace dsp
