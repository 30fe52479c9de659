#pragma once
// The worker of the USB and network links: one thread that waits on three events (bytes
// received, frame to send, quit) with a time-out, writes the frame handed to it through the
// owner's write routine, hands received bytes one at a time to the byte handler, and on
// time-outs writes the frame in flight again and finally gives up on it with a reply time-out.
// LUsb and LNet are this class under their own names. A read short enough to be the device's
// sign that it lost a write is taken in turn with the bytes; a sign for a write of the frame in
// flight has the frame written again, but never postpones the time-outs: a device that keeps
// losing one frame is given up on when the time-outs would have given up on it. What to write
// and when to give up is the record's (LFrameInFlight); this class does the waiting and writing.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/runtime/CriticalSection.h"
#include "framework/runtime/Event.h"
#include "link/FrameInFlight.h"
#include "link/LinkMessages.h"
#include "link/LinkOwner.h"
#include "link/LinkWorker.h"

namespace dsp {

class LChunkLink {
public:
    // Writes a frame to the device; runs on the worker thread with the link's lock held.
    using TWriteRoutine = std::function<void(const std::uint8_t* bytes, std::size_t count)>;
    // Writes the frame in flight again after the device signalled its loss; runs on the worker
    // thread with the link's lock held.
    using TRewriteRoutine = std::function<void(const std::uint8_t* bytes, std::size_t count)>;

    static constexpr std::size_t kTransmitBufferSize = 128;
    static constexpr unsigned kDefaultWaitTimeoutMs = 800;
    static constexpr int kDefaultMaxResends = 2;
    static constexpr unsigned kStopLimitMs = 5000;
    // The waits that run out after the resends before the link gives up on the frame (at the
    // fifth).
    static constexpr int kWaitsAfterResends = 4;

    explicit LChunkLink(ILinkOwner* owner);
    LChunkLink(const LChunkLink&) = delete;
    LChunkLink& operator=(const LChunkLink&) = delete;
    virtual ~LChunkLink();

    // Starts the worker; false when already open or no thread can be had.
    virtual bool OpenLink();
    // Stops the worker (at most kStopLimitMs; lsStopTimeout when it does not end) and releases
    // its events. A reply the worker is handing to the UI thread at that moment is dropped.
    virtual void CloseLink();
    // Hands a frame to the worker as the frame in flight and wakes it; nothing when not open.
    virtual void SendBytes(const std::uint8_t* data, std::size_t length);
    virtual void SendBytes(const std::vector<std::uint8_t>& frame);
    // Bytes from the device (UI thread). They are added behind bytes the worker has not taken
    // yet, so none is lost when chunks come faster than the worker drains them.
    virtual void PutReceived(const std::uint8_t* data, std::size_t length);
    // A read short enough to be the device's sign that it lost the frame in flight (UI thread).
    // Its bytes go on as PutReceived's; taken in turn with the bytes before them, they are the
    // sign when they fall between frames and begin none (BetweenFrames before and after them).
    void PutShortRead(const std::uint8_t* data, std::size_t length);
    // Worker thread: one received byte. This base posts WM_LINK_RXBYTE.
    virtual void OnByte(std::uint8_t byte);
    virtual void NotifyLinkState(int code, int param);
    virtual void SetWaitTimeout(unsigned ms) { FWaitTimeout = ms; }

    unsigned GetWaitTimeout() const { return FWaitTimeout; }
    void SetMaxResends(int count) { FMaxResends = count; }
    int GetMaxResends() const { return FMaxResends; }
    bool IsOpen() const { return FOpen; }

    // The owner's write routine (set before OpenLink).
    void SetWriteRoutine(TWriteRoutine routine) { write_ = std::move(routine); }
    // The owner's routine for a write after a loss sign (set before OpenLink); without one the
    // write routine writes the frame again.
    void SetRewriteRoutine(TRewriteRoutine routine) { rewrite_ = std::move(routine); }

    // The lock over the frame in flight and the receive buffer (recursive).
    TCriticalSection& Lock() { return lock_; }

protected:
    void ThreadProc();
    // Hands the bytes received to the byte handler; false when they were nothing but loss signs
    // (which postpone no time-out).
    bool DrainReceived();
    void WritePending();
    // A wait ran out: a resend, a wait more, or the give-up.
    void TimedOut();
    void CloseHandles();

    // Worker thread: whether no frame is being assembled, asked before and after a short read's
    // bytes. This base assembles nothing.
    virtual bool BetweenFrames() const { return true; }
    // Worker thread: the device's loss sign, in turn with the bytes. This base ignores it.
    virtual void OnLossSign() {}
    // Worker thread: a wait ran out with no byte received. This base keeps nothing to drop.
    virtual void OnQuietWait() {}
    // Worker thread: the link gave up on the frame in flight. This base forgets it.
    virtual void AbandonFrame();
    // Worker thread: a loss sign, which has the frame in flight written again when it stands for
    // one of its writes (LFrameInFlight::TakeLossSign). The write is no resend.
    bool RewriteLostFrame();
    // The record's writes, through the owner's routines (lock held).
    LFrameInFlight::TWrite Writer();

    ILinkOwner* FOwner;
    TCriticalSection lock_;
    LLinkWorker worker_;
    std::atomic<bool> FOpen{false};
    std::unique_ptr<TEvent> FQuitEvent;
    std::unique_ptr<TEvent> FSendEvent;
    std::unique_ptr<TEvent> FReceivedEvent;
    LFrameInFlight inFlight_;  // under the lock
    std::vector<std::uint8_t> FReceiveBuffer;
    // The short reads among the bytes of FReceiveBuffer (offsets from, to), under the lock.
    struct TShortRead {
        std::size_t from, to;
    };
    std::vector<TShortRead> shortReads_;
    std::atomic<unsigned> FWaitTimeout{kDefaultWaitTimeoutMs};
    std::atomic<int> FMaxResends{kDefaultMaxResends};
    TWriteRoutine write_;
    TRewriteRoutine rewrite_;
};

}  // namespace dsp
