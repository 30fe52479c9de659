#include "link/ChunkLink.h"

#include <algorithm>
#include <chrono>
#include <mutex>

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

void LChunkLink::WritePending() {
    std::lock_guard<TCriticalSection> guard(lock_);
    if (!inFlight_.Holds() || inFlight_.Written()) return;
    if (write_) write_(inFlight_.Bytes().data(), inFlight_.Bytes().size());
    inFlight_.FirstWritten();
}

bool LChunkLink::RewriteLostFrame() {
    std::lock_guard<TCriticalSection> guard(lock_);
    if (!inFlight_.TakeLossSign()) return false;
    const std::span<const std::uint8_t> frame = inFlight_.Bytes();
    if (rewrite_) {
        rewrite_(frame.data(), frame.size());
    } else if (write_) {
        write_(frame.data(), frame.size());
    }
    return true;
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

void LChunkLink::TimedOut(int& misses) {
    OnQuietWait();
    int receiver = 0;
    {
        std::lock_guard<TCriticalSection> guard(lock_);
        // A wait with nothing awaited means nothing.
        if (!inFlight_.AwaitingAnswer()) return;
        if (inFlight_.Resends() < FMaxResends) {
            misses = 0;
            if (write_) write_(inFlight_.Bytes().data(), inFlight_.Bytes().size());
            inFlight_.Resent();
            return;
        }
        if (misses <= kMissesBeforeGiveUp) {
            ++misses;
            return;
        }
        receiver = inFlight_.ByteAt(Frame::ReceiverIndex);
    }
    misses = 0;
    AbandonFrame();
    NotifyLinkState(lsReplyTimeout, receiver);
}

void LChunkLink::ThreadProc() {
    int misses = 0;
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
            misses = 0;
            WritePending();
            deadline = restart();
        } else if (r == wrTimeout) {
            TimedOut(misses);
            deadline = restart();
        } else {
            break;  // quit, or the wait failed
        }
    }
    FOpen = false;
}

}  // namespace dsp
