#pragma once
// What the three transports add to their link: frames handed over go out one at a time (one in
// flight, the others waiting, edits of one parameter collapsing into their last value), received
// reads are assembled into frames (LReplyReader, which also finds the network's loss signs), and
// an idle link sends a keep-alive.
//
// The link's record of the frame in flight (LFrameInFlight) says whether a frame is in flight,
// whether the worker has written it and whether its answer came, and keeps every write the line
// may still answer. A complete frame that is the answer goes to the owner as WM_LINK_REPLY with
// its round trip and releases the next waiting frame; a barrier's answer is the link's own and
// goes nowhere; any other frame goes as WM_LINK_UNASKED and releases nothing. So an earlier
// write's answer, a copy, a frame the processor sends on its own, or bytes that are no frame are
// never taken for the answer to the frame in flight, and a frame is never released before it was
// written. When the link gives up on a frame the next waiting one goes out, as after an answer.
//
// A frame start that never completes (stray bytes that look like the start of a long frame)
// would swallow every later answer: one begun before a wait that ran out is given up, and the
// bytes after it are searched again (LReplyReader), as are those of bytes that completed by
// length but are no frame.
//
// Threads: QueueFrame, KeepAlive, SetPaused and SetDeviceId run on the UI thread; HandRead,
// DispatchFrame and SendNextQueued on the link's worker. The queue, the record of the frame in
// flight and the send time are guarded by the link's lock, which is not held while a frame is
// handed to the UI thread. The frame answered stays in flight until the owner has handled its
// answer: frames the owner sends meanwhile wait their turn behind those already waiting.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "framework/runtime/Clock.h"
#include "framework/runtime/CriticalSection.h"
#include "link/FrameAssembler.h"
#include "link/FrameInFlight.h"
#include "link/FrameQueue.h"
#include "link/LinkMessages.h"
#include "link/LinkOwner.h"
#include "link/ReplyReader.h"
#include "model/Lcmd.h"

namespace dsp {

template <class Link>
class LFramedTransport : public Link {
public:
    static constexpr unsigned kKeepAliveIntervalMs = 2000;

    // Hands a whole frame over (UI thread). Dropped when the link is not open.
    void QueueFrame(const std::vector<std::uint8_t>& frame, bool noCoalesce) {
        Enqueue(frame, noCoalesce, true);
    }

    // Frames handed over through the link's own send operation may be replaced; they do not
    // switch the assembler from raw units to frames.
    void SendBytes(const std::uint8_t* data, std::size_t length) override {
        Enqueue(std::vector<std::uint8_t>(data, data + length), false, false);
    }
    void SendBytes(const std::vector<std::uint8_t>& frame) override {
        if (!frame.empty()) Enqueue(frame, false, false);
    }

    void SetPaused(bool paused) { FPaused = paused; }
    void SetDeviceId(int id) { FKeepAliveDeviceId = id; }
    void SetWaitTimeout(unsigned ms) override { Link::SetWaitTimeout(ms); }

    // The keep-alive timer's handler (UI thread).
    void KeepAlive() {
        {
            std::lock_guard<TCriticalSection> guard(this->Lock());
            if (this->inFlight_.Busy() || queue_.Waiting() > 0 || FPaused) return;
        }
        this->SetWaitTimeout(keepAliveWaitMs_);
        const LCmd keepAlive(static_cast<std::uint8_t>(FKeepAliveDeviceId & 0xFF),
                             CommandCode::MCS_KEEP_ALIVE);
        QueueFrame(LCmd::EncodeFrame(keepAlive, FrameMode::Frame), false);
    }

    // State, for the owner and for tests (taken under the lock).
    bool AwaitingReply() {
        std::lock_guard<TCriticalSection> guard(this->Lock());
        return this->inFlight_.Busy();
    }
    std::vector<std::vector<std::uint8_t>> WaitingFrames() {
        std::lock_guard<TCriticalSection> guard(this->Lock());
        return {queue_.Frames().begin(), queue_.Frames().end()};
    }
    bool Paused() const { return FPaused; }
    bool Framed() const { return FFramed; }

    // A byte on its own, as a read of one byte that carries no sign.
    void OnByte(std::uint8_t byte) override {
        std::uint64_t stamp = 0;
        {
            std::lock_guard<TCriticalSection> guard(this->Lock());
            stamp = this->inFlight_.WritesSoFar();
        }
        reader_.Read({&byte, 1}, {&stamp, 1}, false, FFramed, sink_);
    }

protected:
    LFramedTransport(ILinkOwner* owner, LFrameAssembler::TMode mode, unsigned keepAliveWaitMs,
                     int deviceId)
        : Link(owner),
          reader_(mode),
          keepAliveWaitMs_(keepAliveWaitMs),
          FKeepAliveDeviceId(deviceId) {}

    ~LFramedTransport() override {
        // Stop the worker while the parts it calls into still exist.
        StopTransport();
    }

    // Opening: the keep-alive timer first, then the link.
    void StartKeepAlive() {
        if (!FKeepAliveTimer && this->FOwner) {
            FKeepAliveTimer =
                this->FOwner->CreateTimer(kKeepAliveIntervalMs, [this] { KeepAlive(); });
        }
    }

    // Closing: timer off, waiting frames dropped, link closed, timer gone.
    void StopTransport() {
        if (FKeepAliveTimer) FKeepAliveTimer->Stop();
        {
            std::lock_guard<TCriticalSection> guard(this->Lock());
            queue_.Clear();
        }
        Link::CloseLink();
        FKeepAliveTimer.reset();
    }

    // The message a reply goes out as, and what is logged of it.
    virtual unsigned ReplyMessage() { return WM_LINK_REPLY; }
    virtual void LogReply(const std::vector<std::uint8_t>&) {}

    // Bytes of a frame are being assembled (worker thread).
    bool Assembling() const { return reader_.Assembling(); }

    void HandRead(std::span<const std::uint8_t> bytes, std::span<const std::uint64_t> stamps,
                  bool broken) override {
        if (broken) reader_.Break();
        reader_.Read(bytes, stamps, this->ReadsCarrySigns(), FFramed, sink_);
    }

    // A frame begun before a wait that ran out will not complete: its bytes are searched again.
    void OnWaitBegins() override { reader_.WaitBegins(); }
    void OnWaitRanOut() override { reader_.WaitRanOut(FFramed, sink_); }

    // The link gave up on the frame in flight: the next waiting frame goes out.
    void AbandonFrame() override {
        std::lock_guard<TCriticalSection> guard(this->Lock());
        Link::AbandonFrame();
        SendNextQueued();
    }

    // A whole frame, whose first byte reached the link after `began` writes (worker thread).
    void DispatchFrame(const std::vector<std::uint8_t>& frame, std::uint64_t began) {
        LogReply(frame);
        using TReply = LFrameInFlight::TReply;
        TReply reply = TReply::Answer;
        std::int64_t sent = 0, frequency = 0;
        {
            std::lock_guard<TCriticalSection> guard(this->Lock());
            // Raw units, before the first frame, answer whatever was sent.
            if (FFramed) {
                reply = this->inFlight_.TakeReply(frame, began);
            } else {
                this->inFlight_.TakeRawAnswer();
            }
            sent = FSendTime;
            frequency = FCounterFrequency;
        }
        if (reply == TReply::BarrierAnswer) return;
        const bool answer = reply == TReply::Answer;
        std::uint32_t roundTrip = 0;
        if (answer && frequency > 0) {  // nothing was sent yet in raw mode
            const std::int64_t ms = (PerformanceCounter() - sent) * 1000 / frequency;
            roundTrip = static_cast<std::uint32_t>(
                std::clamp<std::int64_t>(ms, 0, static_cast<std::int64_t>(kMaxRoundTripMs)));
        }
        const bool delivered = this->FOwner == nullptr ||
                               this->FOwner->SendLinkMessage(
                                   answer ? ReplyMessage() : WM_LINK_UNASKED,
                                   ReplyFrameParam(frame), static_cast<std::intptr_t>(roundTrip));
        // A delivery cancelled by the closing UI thread releases nothing more.
        if (answer && delivered) SendNextQueued();
    }

    void SendNextQueued() {
        std::lock_guard<TCriticalSection> guard(this->Lock());
        std::optional<std::vector<std::uint8_t>> next = queue_.TakeNext();
        if (next) {
            PutInFlight(*next);
        } else {
            this->inFlight_.Idle();
        }
    }

private:
    void Enqueue(const std::vector<std::uint8_t>& frame, bool noCoalesce, bool switchToFrames) {
        if (!this->IsOpen()) return;
        if (switchToFrames) FFramed = true;
        if (FKeepAliveTimer) FKeepAliveTimer->Restart();
        std::lock_guard<TCriticalSection> guard(this->Lock());
        if (queue_.QueueFrame(frame, noCoalesce, this->inFlight_.Busy()) == LFrameQueue::qaSendNow)
            PutInFlight(frame);
    }

    // Hands a frame to the worker as the new frame in flight (lock held).
    void PutInFlight(const std::vector<std::uint8_t>& frame) {
        FSendTime = PerformanceCounter();
        FCounterFrequency = PerformanceFrequency();
        Link::SendBytes(frame);
    }

    // What the reader finds goes to the record: frames to DispatchFrame, loss signs to the
    // link's rewrite.
    class TSink : public LReplyReader::ISink {
    public:
        explicit TSink(LFramedTransport& transport) : transport_(transport) {}
        void OnFrame(const std::vector<std::uint8_t>& frame, std::uint64_t began) override {
            transport_.DispatchFrame(frame, began);
        }
        void OnLossSign(std::uint64_t arrived) override { transport_.RewriteLostFrame(arrived); }

    private:
        LFramedTransport& transport_;
    };

    std::atomic<bool> FFramed{false};
    std::atomic<bool> FPaused{false};
    LReplyReader reader_;  // worker thread only
    TSink sink_{*this};
    LFrameQueue queue_;  // under the link's lock
    std::unique_ptr<ILinkTimer> FKeepAliveTimer;
    unsigned keepAliveWaitMs_;
    std::atomic<int> FKeepAliveDeviceId;
    std::int64_t FSendTime = 0;  // under the link's lock
    std::int64_t FCounterFrequency = 0;
};

}  // namespace dsp
