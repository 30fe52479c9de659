/*
 * Builds events on Linux eventfd counters: setting writes 1, and taking a signal reads the counter
 * back to zero, so several sets before one take count as one. A wait polls the descriptors of all
 * its handles. It takes an auto-reset event by reading it once poll reports it, and leaves a
 * manual-reset one signalled. While a TManualClock is in force, a wait ignores the system clock
 * for its time-out. It registers its deadline with that clock, which writes to a per-thread wake
 * handle polled beside the caller's handles.
 */
#include "framework/runtime/Event.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/Exceptions.h"
#include "framework/runtime/Clock.h"
#include "framework/runtime/ManualClock.h"

namespace dsp {
namespace {

int NewEventHandle() {
    // Non-blocking, so reading an unsignalled counter fails at once with EAGAIN; TakeSignal relies
    // on that to see a signal another thread already took.
    const int handle = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (handle < 0) {
        const int code = errno;
        throw EOSError(std::string("Cannot create an event: ") + std::strerror(code), code);
    }
    return handle;
}

// Takes an event's signal; false when another wait took it first.
bool TakeSignal(int handle) {
    std::uint64_t count = 0;
    // A read of a non-semaphore eventfd returns the whole count and resets it to zero.
    return ::read(handle, &count, sizeof count) == static_cast<ssize_t>(sizeof count);
}

// The handle by which the manual clock wakes this thread's waits when their time-out passes.
class TThreadWakeHandle {
public:
    TThreadWakeHandle() : handle_(NewEventHandle()) {}
    ~TThreadWakeHandle() { ::close(handle_); }
    int Handle() const { return handle_; }

private:
    int handle_;
};

int ThreadWakeHandle() {
    // One handle per thread, made at the thread's first wait under a manual clock and closed when
    // the thread ends.
    thread_local TThreadWakeHandle wake;
    return wake.Handle();
}

// Registration of one wait with the manual clock, for the wait's lifetime.
class TManualDeadline {
public:
    TManualDeadline(TManualClock& clock, unsigned timeoutMs) : clock_(clock) {
        const TClockTime timeout = timeoutMs == WaitInfinite
                                       ? TClockTime::max()
                                       : TClockTime(std::chrono::milliseconds(timeoutMs));
        wakeHandle_ = ThreadWakeHandle();
        TakeSignal(wakeHandle_);  // a wake left over from an earlier wait means nothing now
        // The clock returns the deadline on its own time: its now plus the time-out, or max for an
        // infinite wait.
        deadline_ = clock_.RegisterWaiter(timeout, wakeHandle_, id_);
    }
    TManualDeadline(TManualClock& clock, TClockTime deadline) : clock_(clock), deadline_(deadline) {
        wakeHandle_ = ThreadWakeHandle();
        TakeSignal(wakeHandle_);
        clock_.RegisterWaiterUntil(deadline, wakeHandle_, id_);
    }
    // After unregistering, the clock no longer writes to this thread's handle for a wait that has
    // ended.
    ~TManualDeadline() { clock_.UnregisterWaiter(id_); }
    TManualDeadline(const TManualDeadline&) = delete;
    TManualDeadline& operator=(const TManualDeadline&) = delete;

    int WakeHandle() const { return wakeHandle_; }
    // Compared with the manual clock's time, never the system's.
    bool Passed() const { return clock_.Now() >= deadline_; }

private:
    TManualClock& clock_;
    TManualClock::TWaiterId id_{};
    int wakeHandle_ = -1;
    TClockTime deadline_{};
};

short PollEventsOf(const TWaitable& handle) {
    return handle.Kind() == TWaitable::TKind::Writable ? POLLOUT : POLLIN;
}

}  // namespace

TEvent::TEvent(TEventReset reset) : handle_(NewEventHandle()), reset_(reset) {}

TEvent::~TEvent() { ::close(handle_); }

void TEvent::SetEvent() {
    const std::uint64_t one = 1;
    // The only failure is a counter at its limit, which is signalled already.
    [[maybe_unused]] auto written = ::write(handle_, &one, sizeof one);
}

void TEvent::ResetEvent() { TakeSignal(handle_); }

// This event is the only handle, so index 0 is the only success.
bool TEvent::WaitFor(unsigned timeoutMs) { return WaitForMultiple({*this}, timeoutMs) == 0; }

TWaitable::TWaitable(const TEvent& event)
    : kind_(event.IsManualReset() ? TKind::ManualEvent : TKind::AutoEvent),
      descriptor_(event.Handle()) {}

TWaitable TWaitable::Readable(int descriptor) { return TWaitable(TKind::Readable, descriptor); }

TWaitable TWaitable::Writable(int descriptor) { return TWaitable(TKind::Writable, descriptor); }

namespace {

// The wait of WaitForMultiple and WaitForMultipleUntil: until a handle is signalled, or the
// deadline passes (infinite: never), on the manual clock where one is in force.
int WaitOnHandles(std::span<const TWaitable> handles, std::optional<TManualDeadline>& manual,
                  TClockTime deadline, bool infinite, short* readiness) {
    std::vector<pollfd> polled;
    polled.reserve(handles.size() + 1);
    for (const TWaitable& handle : handles) {
        polled.push_back({handle.Descriptor(), PollEventsOf(handle), 0});
    }
    // The wake handle goes last, so the caller's handles keep the indices that are returned.
    if (manual) polled.push_back({manual->WakeHandle(), POLLIN, 0});

    for (;;) {
        int pollTimeout = -1;
        if (manual) {
            // Under a manual clock poll waits without limit for a handle or the wake handle,
            // unless the deadline has already passed; then it only looks.
            if (manual->Passed()) pollTimeout = 0;
        } else if (!infinite) {
            const auto left = deadline - MonotonicTime();
            pollTimeout =
                left <= TClockTime::zero()
                    ? 0
                    : static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
        }
        const int ready = ::poll(polled.data(), polled.size(), pollTimeout);
        if (ready < 0) {
            if (errno == EINTR) continue;
            return wrFailed;
        }
        for (std::size_t i = 0; i < handles.size(); ++i) {
            const short found = polled[i].revents;
            if (found == 0) continue;
            // POLLNVAL means the descriptor is not open.
            if (found & POLLNVAL) return wrFailed;
            switch (handles[i].Kind()) {
                case TWaitable::TKind::AutoEvent:
                    // Two waits can both see one auto-reset event ready; only the one whose read
                    // succeeds gets it, and the other goes on to its next handle or polls again.
                    if (!TakeSignal(handles[i].Descriptor())) continue;  // another wait took it
                    break;
                case TWaitable::TKind::ManualEvent: break;
                case TWaitable::TKind::Readable:
                case TWaitable::TKind::Writable:
                    if (readiness) *readiness = found;
                    break;
            }
            return static_cast<int>(i);
        }
        // Nothing was taken. Draining the wake handle keeps the next poll from returning at once,
        // and the wait ends only if the manual deadline has truly passed; otherwise it loops.
        if (manual) {
            TakeSignal(manual->WakeHandle());
            if (manual->Passed()) return wrTimeout;
        } else if (!infinite && MonotonicTime() >= deadline) {
            return wrTimeout;
        }
    }
}

bool AnyInvalid(std::span<const TWaitable> handles) {
    for (const TWaitable& handle : handles) {
        if (handle.Descriptor() < 0) return true;
    }
    return false;
}

}  // namespace

int WaitForMultiple(std::span<const TWaitable> handles, unsigned timeoutMs, short* readiness) {
    // A negative descriptor fails the wait at once, since poll would silently skip it.
    if (AnyInvalid(handles)) return wrFailed;
    std::optional<TManualDeadline> manual;
    if (TManualClock* clock = TManualClock::Current()) manual.emplace(*clock, timeoutMs);
    const bool infinite = timeoutMs == WaitInfinite;
    const TClockTime deadline =
        infinite ? TClockTime::max() : MonotonicTime() + std::chrono::milliseconds(timeoutMs);
    return WaitOnHandles(handles, manual, deadline, infinite, readiness);
}

int WaitForMultipleUntil(std::span<const TWaitable> handles, TClockTime deadline,
                         short* readiness) {
    if (AnyInvalid(handles)) return wrFailed;
    std::optional<TManualDeadline> manual;
    if (TManualClock* clock = TManualClock::Current()) manual.emplace(*clock, deadline);
    return WaitOnHandles(handles, manual, deadline, false, readiness);
}

}  // namespace dsp
