// The signals a command-line program is stopped with: however many threads it runs, an interrupt
// or terminate signal neither ends it on the spot nor goes to a thread that cannot act on it; the
// waiting thread takes it, also when it came before the wait.

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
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

TEST(StopSignals, TheWaitingThreadTakesThemWhileOtherThreadsRun) {
    for (int signal : {SIGINT, SIGTERM}) {
        TStopSignals stopSignals;
        std::atomic<bool> stop{false};
        std::vector<std::thread> threads;
        for (int i = 0; i < 4; ++i) {
            threads.emplace_back([&] {
                while (!stop) std::this_thread::sleep_for(1ms);
            });
        }
        threads.emplace_back([signal] {
            std::this_thread::sleep_for(20ms);
            ::kill(::getpid(), signal);
        });
        stopSignals.Wait();
        stop = true;
        for (std::thread& t : threads) t.join();
    }
}

TEST(StopSignals, OneThatCameBeforeTheWaitIsKept) {
    TStopSignals stopSignals;
    ::kill(::getpid(), SIGTERM);
    stopSignals.Wait();
}

TEST(StopSignals, EndingLetsThroughOnlyWhatWasNotHeldBefore) {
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
