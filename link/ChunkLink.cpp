#include "link/ChunkLink.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <optional>
#include <span>

#include "framework/runtime/Clock.h"
#include "model/Lcmd.h"

namespace dsp {

LChunkLink::LChunkLink(ILinkOwner* owner) : FOwner(owner) {}

LChunkLink::~LChunkLink() {
    if (FOpen) {
        // The virtual close of a derived class is gone by now; stop the worker here.
        LChunkLink::CloseLink();
    }
    worker_.Join();
}

bool LChunkLink::OpenLink() {
    if (FOpen) return false;
    FQuitEvent = std::make_unique<TEvent>();
    FSendEvent = std::make_unique<TEvent>();
    FReceivedEvent = std::make_unique<TEvent>();
    if (worker_.Start([this] { ThreadProc(); }, FOpen)) return true;
    CloseHandles();
    return false;
}

void LChunkLink::CloseLink() {
    if (!FQuitEvent && !worker_.Exists()) return;  // never opened, or closed already
    if (FQuitEvent) FQuitEvent->SetEvent();
    if (!worker_.WaitStopped(kStopLimitMs)) {
        NotifyLinkState(lsStopTimeout, 0);
        return;  // the worker still uses the events: they go with the object
    }
    CloseHandles();
}

void LChunkLink::CloseHandles() {
    if (!worker_.Release()) return;
    FReceivedEvent.reset();
    FSendEvent.reset();
    FQuitEvent.reset();
}

void LChunkLink::SendBytes(const std::uint8_t* data, std::size_t length) {
    if (!FOpen || length == 0) return;
    std::lock_guard<TCriticalSection> guard(lock_);
    inFlight_.Hand({data, std::min(length, kTransmitBufferSize)});
    FSendEvent->SetEvent();
}

void LChunkLink::SendBytes(const std::vector<std::uint8_t>& frame) {
    if (frame.empty()) return;
    LChunkLink::SendBytes(frame.data(), frame.size());
}

void LChunkLink::PutReceived(const std::uint8_t* data, std::size_t length) {
    if (!FOpen || length == 0) return;
    std::lock_guard<TCriticalSection> guard(lock_);
    FReceiveBuffer.insert(FReceiveBuffer.end(), data, data + length);
    FReceivedEvent->SetEvent();
}

void LChunkLink::PutShortRead(const std::uint8_t* data, std::size_t length) {
    if (!FOpen) return;
    std::lock_guard<TCriticalSection> guard(lock_);
    const std::size_t from = FReceiveBuffer.size();
    FReceiveBuffer.insert(FReceiveBuffer.end(), data, data + length);
    shortReads_.push_back({from, FReceiveBuffer.size()});
    FReceivedEvent->SetEvent();
}

void LChunkLink::OnByte(std::uint8_t byte) {
    if (FOwner) FOwner->PostLinkMessage(WM_LINK_RXBYTE, byte, 0);
}

void LChunkLink::NotifyLinkState(int code, int param) {
    if (FOwner) FOwner->PostLinkMessage(WM_LINK_STATE, static_cast<std::uintptr_t>(code), param);
}

LFrameInFlight::TWrite LChunkLink::Writer() {
    return [this](std::span<const std::uint8_t> bytes, LFrameInFlight::TWriteKind kind) {
        // A write after a loss sign goes through the rewrite routine, where there is one.
        const TWriteRoutine& routine =
            kind == LFrameInFlight::TWriteKind::SignRewrite && rewrite_ ? rewrite_ : write_;
        if (routine) routine(bytes.data(), bytes.size());
    };
}

void LChunkLink::WritePending() {
    std::lock_guard<TCriticalSection> guard(lock_);
    inFlight_.WritePending(Writer());
}

bool LChunkLink::RewriteLostFrame() {
    std::lock_guard<TCriticalSection> guard(lock_);
    return inFlight_.TakeLossSign(Writer());
}

void LChunkLink::AbandonFrame() {
    std::lock_guard<TCriticalSection> guard(lock_);
    inFlight_.Clear();
}

bool LChunkLink::DrainReceived() {
    std::vector<std::uint8_t> bytes;
    std::vector<TShortRead> shortReads;
    {
        std::lock_guard<TCriticalSection> guard(lock_);
        bytes.swap(FReceiveBuffer);
        shortReads.swap(shortReads_);
    }
    // The lock is free while the bytes are handled: a reply goes to the UI thread, whose
    // handler sends further frames through this link.
    bool progress = false;
    std::size_t i = 0;
    auto handTo = [&](std::size_t end) {
        for (; i < end; ++i) OnByte(bytes[i]);
    };
    for (const TShortRead& read : shortReads) {
        if (read.from > i) progress = true;
        handTo(read.from);
        const bool before = BetweenFrames();
        handTo(read.to);
        if (before && BetweenFrames()) {
            OnLossSign();
        } else {
            progress = true;
        }
    }
    if (bytes.size() > i) progress = true;
    handTo(bytes.size());
    return progress;
}

void LChunkLink::TimedOut() {
    OnQuietWait();
    std::optional<std::uint8_t> givenUp;
    {
        std::lock_guard<TCriticalSection> guard(lock_);
        givenUp = inFlight_.WaitRanOut(FMaxResends, kWaitsAfterResends, Writer());
    }
    if (!givenUp) return;
    AbandonFrame();
    NotifyLinkState(lsReplyTimeout, *givenUp);
}

void LChunkLink::ThreadProc() {
    // Received bytes and writes start a new wait; loss signs do not, so a device that keeps
    // losing the frame is given up on as one that never answers it.
    auto restart = [this] {
        return MonotonicTime() + std::chrono::milliseconds(FWaitTimeout.load());
    };
    TClockTime deadline = restart();
    for (;;) {
        const TClockTime left = std::max(deadline - MonotonicTime(), TClockTime::zero());
        const auto leftMs =
            static_cast<unsigned>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
        const int r = WaitForMultiple({*FReceivedEvent, *FSendEvent, *FQuitEvent}, leftMs);
        if (r == 0) {
            if (DrainReceived()) deadline = restart();
        } else if (r == 1) {
            WritePending();
            deadline = restart();
        } else if (r == wrTimeout) {
            TimedOut();
            deadline = restart();
        } else {
            break;  // quit, or the wait failed
        }
    }
    FOpen = false;
}

}  // namespace dsp
