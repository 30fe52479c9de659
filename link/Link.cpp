#include "link/Link.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <optional>

#include "framework/runtime/Clock.h"

namespace dsp {

LLink::LLink(ILinkOwner* owner, std::size_t transmitLimit, int waitsAfterResends)
    : FOwner(owner), transmitLimit_(transmitLimit), waitsAfterResends_(waitsAfterResends) {}

LLink::~LLink() { worker_.Join(); }

bool LLink::StartWorker() {
    FQuitEvent = std::make_unique<TEvent>();
    FSendEvent = std::make_unique<TEvent>();
    FReceivedEvent = std::make_unique<TEvent>();
    if (worker_.Start([this] { ThreadProc(); }, FOpen)) return true;
    ReleaseEvents();
    return false;
}

bool LLink::StopWorker() {
    if (FQuitEvent) FQuitEvent->SetEvent();
    if (!worker_.WaitStopped(kStopLimitMs)) {
        NotifyLinkState(lsStopTimeout, 0);
        return false;  // the worker still uses the events: they go with the object
    }
    ReleaseEvents();
    return true;
}

void LLink::ReleaseEvents() {
    if (!worker_.Release()) return;
    FReceivedEvent.reset();
    FSendEvent.reset();
    FQuitEvent.reset();
}

void LLink::SendBytes(const std::uint8_t* data, std::size_t length) {
    if (!FOpen || length == 0) return;
    std::lock_guard<TCriticalSection> guard(lock_);
    const std::span<const std::uint8_t> frame{data, std::min(length, transmitLimit_)};
    inFlight_.Hand(frame);
    OnFrameHanded(frame);
    FSendEvent->SetEvent();
}

void LLink::SendBytes(const std::vector<std::uint8_t>& frame) {
    if (frame.empty()) return;
    LLink::SendBytes(frame.data(), frame.size());
}

void LLink::OnByte(std::uint8_t byte) {
    if (FOwner) FOwner->PostLinkMessage(WM_LINK_RXBYTE, byte, 0);
}

void LLink::NotifyLinkState(int code, int param) {
    if (FOwner) FOwner->PostLinkMessage(WM_LINK_STATE, static_cast<std::uintptr_t>(code), param);
}

void LLink::TakeIn(const std::uint8_t* data, std::size_t length) {
    if (length == 0) return;
    std::lock_guard<TCriticalSection> guard(lock_);
    if (receivedBytes_ + length > kReceiveLimit) {
        stamps_.Skip(length);
        dropped_ = true;
        return;
    }
    TRead read{{data, data + length}, std::vector<std::uint64_t>(length), dropped_};
    for (std::uint64_t& stamp : read.stamps) stamp = stamps_.NextByte();
    dropped_ = false;
    receivedBytes_ += length;
    received_.push_back(std::move(read));
    if (FReceivedEvent) FReceivedEvent->SetEvent();
}

void LLink::HandRead(std::span<const std::uint8_t> bytes, std::span<const std::uint64_t>, bool) {
    for (std::uint8_t b : bytes) OnByte(b);
}

bool LLink::HandReceived() {
    std::deque<TRead> reads;
    {
        std::lock_guard<TCriticalSection> guard(lock_);
        reads.swap(received_);
        receivedBytes_ = 0;
    }
    // The lock is free while the bytes are handled: writes made meanwhile may take in more.
    for (const TRead& read : reads) HandRead(read.bytes, read.stamps, read.broken);
    std::lock_guard<TCriticalSection> guard(lock_);
    return !received_.empty();
}

LFrameInFlight::TWrite LLink::Writer() {
    return [this](std::span<const std::uint8_t> bytes, LFrameInFlight::TWriteKind kind) {
        stamps_.MarkWrite(BeforeWrite());
        WriteToLine(bytes, kind);
    };
}

void LLink::WritePending() {
    std::lock_guard<TCriticalSection> guard(lock_);
    inFlight_.WritePending(Writer());
}

bool LLink::RewriteLostFrame(std::uint64_t arrived) {
    std::lock_guard<TCriticalSection> guard(lock_);
    return inFlight_.TakeLossSign(arrived, Writer());
}

void LLink::AbandonFrame() {
    std::lock_guard<TCriticalSection> guard(lock_);
    inFlight_.Clear();
}

int LLink::FrameByte(std::size_t index) {
    std::lock_guard<TCriticalSection> guard(lock_);
    return inFlight_.ByteAt(index);
}

void LLink::TimedOut() {
    std::optional<std::uint8_t> givenUp;
    const auto waitsBegun = [this] {
        std::lock_guard<TCriticalSection> guard(lock_);
        return inFlight_.WaitsBegun();
    };
    // A frame found in bytes that came during the wait (the rest of a frame that never
    // completed) may answer a write: then the wait did not run out empty.
    const std::uint64_t begun = waitsBegun();
    OnWaitRanOut();
    if (waitsBegun() != begun) return;
    {
        std::lock_guard<TCriticalSection> guard(lock_);
        givenUp = inFlight_.WaitRanOut(FMaxResends, waitsAfterResends_, Writer());
    }
    if (!givenUp) return;
    AbandonFrame();
    NotifyLinkState(lsReplyTimeout, *givenUp);
}

void LLink::ThreadProc() {
    const auto waitsBegun = [this] {
        std::lock_guard<TCriticalSection> guard(lock_);
        return inFlight_.WaitsBegun();
    };
    TClockTime deadline{};
    std::uint64_t begun = 0;
    const auto restart = [&] {
        deadline = MonotonicTime() + std::chrono::milliseconds(FWaitTimeout.load());
        begun = waitsBegun();
        OnWaitBegins();
    };
    restart();
    bool more = false;  // reads taken in while the last ones were handed on
    for (;;) {
        short readiness = 0;
        // Writing and quitting come before the line, which a line that never falls quiet keeps
        // ready at every turn; writing before quitting, so that a frame handed over just before
        // the close (the goodbye) still reaches an idle line. The wait ends at the deadline the
        // wait began with, however long the worker took to get here; reads waiting go on at once:
        // the wait only looks whether anything else is due.
        const int r = WaitForMultipleUntil({*FSendEvent, *FQuitEvent, LineWaitable()},
                                           more ? MonotonicTime() : deadline, &readiness);
        if (r == 1) break;
        if (r == 0) {
            WritePending();
            // The wait a first write begins begins with it: what is handed on after the write
            // came during that wait, also the reads already taken in by then.
            if (waitsBegun() != begun) restart();
        } else if (r == 2) {
            if (!OnLineEvent(readiness)) break;
        } else if (r != wrTimeout) {
            OnWaitFailed();
            break;
        }
        // The reads taken in (by the line's event, before a write, or handed in), a batch a turn;
        // then a wait whose time has passed runs out, however busy the line keeps the worker.
        more = HandReceived();
        if (waitsBegun() == begun && MonotonicTime() >= deadline) {
            // What came while the worker was away (a reply handed to the window waits until the
            // window takes it) came during the wait: it is handed on before the wait is judged.
            TakeInWaiting();
            more = HandReceived();
            if (waitsBegun() == begun) {
                TimedOut();
                restart();
            }
        }
        if (waitsBegun() != begun) restart();
    }
    FOpen = false;
}

}  // namespace dsp
