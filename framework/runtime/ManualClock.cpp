/*
 * Provides a test clock that moves only when told to. At most one exists at a time, published
 * through an atomic pointer that waits and the timer queue read. Waits register a deadline and a
 * wake handle, and each move of the time writes to the handle of every wait whose deadline it
 * reached. On the UI thread Advance steps through the due timers so each fires at its own time;
 * from another thread it moves the time and leaves the firing to the UI thread.
 */
#include "framework/runtime/ManualClock.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "framework/runtime/MainThread.h"
#include "framework/runtime/Thread.h"
#include "framework/runtime/TimerQueue.h"

namespace dsp {
namespace {

std::atomic<TManualClock*> currentClock{nullptr};

void SetWakeHandle(int handle) {
    const std::uint64_t one = 1;
    // A full counter still wakes the waiter, so a failed write needs no handling.
    [[maybe_unused]] auto written = ::write(handle, &one, sizeof one);
}

}  // namespace

TManualClock::TManualClock() : now_(std::chrono::hours(1)) {
    TManualClock* expected = nullptr;
    if (!currentClock.compare_exchange_strong(expected, this)) {
        std::fputs("TManualClock: a manual clock is already in force\n", stderr);
        std::abort();
    }
    // The timer queue is told of the change only when this is made on the UI thread.
    if (IsMainThread()) TTimerQueue::Instance().ClockChanged();
}

TManualClock::~TManualClock() {
    currentClock.store(nullptr);
    if (IsMainThread()) TTimerQueue::Instance().ClockChanged();
}

TManualClock* TManualClock::Current() { return currentClock.load(std::memory_order_acquire); }

TClockTime TManualClock::Now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

void TManualClock::Advance(std::chrono::milliseconds by) {
    if (by.count() <= 0) return;
    // Example: now is 1 h with timers due at +10 ms and +30 ms. Advance(20 ms) on the UI thread
    // moves to +10 ms, fires that timer, then moves to +20 ms; the +30 ms timer stays pending.
    const TClockTime target = Now() + by;
    if (!IsMainThread()) {
        // Timers belong to the UI thread: they fire there, at its next turn.
        MoveTo(target);
        PostToMainThread([] { TTimerQueue::Instance().FireDue(false); });
        return;
    }
    TTimerQueue& timers = TTimerQueue::Instance();
    // NextDue is asked each round, so a timer that FireDue sets due again within the target fires
    // again in the same call.
    while (std::optional<TClockTime> next = timers.NextDue()) {
        if (*next > target) break;
        MoveTo(*next);
        timers.FireDue(false);
    }
    MoveTo(target);
}

void TManualClock::MoveTo(TClockTime time) {
    std::lock_guard lock(mutex_);
    // Time never goes back, and an equal time wakes no one new.
    if (time <= now_) return;
    now_ = time;
    for (const TWaiter& waiter : waiters_) {
        // Every waiter already past its deadline gets another write, including ones woken earlier;
        // the wait drains it.
        if (waiter.deadline <= now_) SetWakeHandle(waiter.wakeHandle);
    }
    // Lets WaitForWaiters count the waiters again.
    waitersChanged_.notify_all();
}

TClockTime TManualClock::RegisterWaiter(TClockTime timeout, int wakeHandle, TWaiterId& id) {
    std::lock_guard lock(mutex_);
    // An infinite time-out stays max, so now_ + timeout cannot overflow.
    const TClockTime deadline = timeout == TClockTime::max() ? TClockTime::max() : now_ + timeout;
    id.value = nextWaiterId_++;
    waiters_.push_back({id.value, deadline, wakeHandle});
    waitersChanged_.notify_all();
    return deadline;
}

void TManualClock::RegisterWaiterUntil(TClockTime deadline, int wakeHandle, TWaiterId& id) {
    std::lock_guard lock(mutex_);
    id.value = nextWaiterId_++;
    waiters_.push_back({id.value, deadline, wakeHandle});
    waitersChanged_.notify_all();
}

void TManualClock::UnregisterWaiter(TWaiterId id) {
    std::lock_guard lock(mutex_);
    std::erase_if(waiters_, [&](const TWaiter& w) { return w.id == id.value; });
    waitersChanged_.notify_all();
}

bool TManualClock::WaitForWaiters(int count, std::chrono::milliseconds limit) const {
    std::unique_lock lock(mutex_);
    return waitersChanged_.wait_for(lock, limit, [&] {
        // Counts only waiters whose deadline is still ahead, the ones an Advance could still wake;
        // the result is false when the limit passes first.
        return std::count_if(waiters_.begin(), waiters_.end(),
                             [&](const TWaiter& w) { return w.deadline > now_; }) >= count;
    });
}

}  // namespace dsp
