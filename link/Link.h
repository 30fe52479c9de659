#pragma once
// A link: one line to the processor (a USB device, a socket or a serial port), the worker thread
// that writes to it and takes in what it received, and the record of the frame in flight. The
// USB, network and serial links are this class with their line's own ways to wait, read and
// write (LChunkLink, LComm).
//
// The worker waits for the quit event, a frame to send and the line. It writes what the record
// says (the first write, a barrier, a resend, a repeat, a write after a loss sign), hands every
// read to the byte handling, and at each wait that runs out asks the record for a resend or the
// give-up. A wait runs out when its time has passed, also on a line that never falls quiet
// (bytes ready at every turn, or coming faster than they are handled): the reads are handed on a
// batch at a time, and the quit event and the frames to send come before them. What reached a
// line the worker reads itself by then is taken in and handed on before the wait is judged: the
// worker may have been away past the deadline, handing a frame to the window, while the answer
// came. The record also decides when a wait begins anew (LFrameInFlight::WaitsBegun): at a first
// write and at every answer to a write; bytes that form no frame, frames that answer nothing and
// loss signs do not, so a line that sends anything but answers is given up on as a silent one is.
//
// Every received byte is stamped with the writes made before it reached the link
// (LArrivalStamps): before each write the link takes in, or counts, what has reached it and not
// been handed in yet. At most kReceiveLimit bytes wait for the worker; a read beyond them is
// dropped (a line flooding the link loses bytes, not memory).
//
// Threads: SendBytes runs on the UI thread, the line's reads on the UI thread (USB, network) or
// the worker (serial), everything else on the worker. The record, the stamps and the received
// reads are guarded by the link's lock, which is free while the bytes are handled: a reply goes
// to the UI thread, whose handler sends further frames through this link.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <vector>

#include "framework/runtime/CriticalSection.h"
#include "framework/runtime/Event.h"
#include "link/ArrivalStamps.h"
#include "link/FrameInFlight.h"
#include "link/LinkMessages.h"
#include "link/LinkOwner.h"
#include "link/LinkWorker.h"

namespace dsp {

class LLink {
public:
    static constexpr unsigned kDefaultWaitTimeoutMs = 800;
    static constexpr int kDefaultMaxResends = 2;
    static constexpr unsigned kStopLimitMs = 5000;
    // The most received bytes waiting for the worker.
    static constexpr std::size_t kReceiveLimit = 16 * 1024;

    LLink(const LLink&) = delete;
    LLink& operator=(const LLink&) = delete;
    virtual ~LLink();

    // Hands a frame to the worker as the frame in flight and wakes it; nothing when not open.
    virtual void SendBytes(const std::uint8_t* data, std::size_t length);
    virtual void SendBytes(const std::vector<std::uint8_t>& frame);
    // Worker thread: one received byte. This base posts WM_LINK_RXBYTE.
    virtual void OnByte(std::uint8_t byte);
    virtual void NotifyLinkState(int code, int param);
    virtual void SetWaitTimeout(unsigned ms) { FWaitTimeout = ms; }

    unsigned GetWaitTimeout() const { return FWaitTimeout; }
    void SetMaxResends(int count) { FMaxResends = count; }
    int GetMaxResends() const { return FMaxResends; }
    bool IsOpen() const { return FOpen; }

    // The lock over the record of the frame in flight and the received reads (recursive).
    TCriticalSection& Lock() { return lock_; }

protected:
    // transmitLimit: the longest frame handed over; waitsAfterResends: the waits that run out
    // after the resends before the link gives up on a frame (at the next one).
    LLink(ILinkOwner* owner, std::size_t transmitLimit, int waitsAfterResends);

    // Creates the events and starts the worker; false, with nothing left, when no thread can be
    // had.
    bool StartWorker();
    // Sets the quit event and waits for the worker (at most kStopLimitMs; lsStopTimeout when it
    // does not end). True when it ended: its events are then released.
    bool StopWorker();
    // A worker was started and its events are not released yet.
    bool WorkerExists() const { return FQuitEvent != nullptr || worker_.Exists(); }

    // Bytes read from the line, in the order they came (lock held, or taken here).
    void TakeIn(const std::uint8_t* data, std::size_t length);
    // The received event, which TakeIn sets (for lines whose reads come from another thread).
    TEvent& ReceivedEvent() { return *FReceivedEvent; }

    // ---- what each line does its own way
    // The worker's first wait handle: bytes handed in, or the line readable.
    virtual TWaitable LineWaitable() { return *FReceivedEvent; }
    // Worker thread: the line's handle was signalled (readiness: its poll flags). False when the
    // line failed and the worker must end.
    virtual bool OnLineEvent(short readiness) {
        (void)readiness;
        return true;
    }
    // Worker thread, lock held, just before a write: takes in what the line holds, or says how
    // many bytes have reached the link and are not handed in yet.
    virtual std::size_t BeforeWrite() { return 0; }
    // Worker thread, before a wait whose time has passed is judged: takes in what the line holds,
    // where the worker reads the line itself. Lines read by another thread take nothing here.
    virtual void TakeInWaiting() {}
    // Worker thread, lock held: the bytes on the line.
    virtual void WriteToLine(std::span<const std::uint8_t> bytes,
                             LFrameInFlight::TWriteKind kind) = 0;
    // The frame handed to the worker (lock held).
    virtual void OnFrameHanded(std::span<const std::uint8_t> frame) { (void)frame; }
    // Whether the line's reads carry the processor's loss signs (the network's).
    virtual bool ReadsCarrySigns() const { return false; }
    // Worker thread: one read, each byte with its stamp; broken: bytes were dropped before it.
    // This base hands the bytes to OnByte.
    virtual void HandRead(std::span<const std::uint8_t> bytes,
                          std::span<const std::uint64_t> stamps, bool broken);
    // Worker thread: a wait begins, and one ran out (before the record hears of it). This base
    // assembles nothing.
    virtual void OnWaitBegins() {}
    virtual void OnWaitRanOut() {}
    // Worker thread: the link gave up on the frame in flight. This base forgets it.
    virtual void AbandonFrame();
    // Worker thread: the wait itself failed. This base reports nothing.
    virtual void OnWaitFailed() {}

    // ---- the worker's steps
    void ThreadProc();
    // Hands the reads taken in so far to HandRead; true when more were taken in meanwhile.
    bool HandReceived();
    void WritePending();
    // A wait ran out: a resend, a wait more, or the give-up.
    void TimedOut();
    // A loss sign, which reached the link after `arrived` writes: the frame in flight is written
    // again when the sign is taken for one of its writes.
    bool RewriteLostFrame(std::uint64_t arrived);
    // The record's writes, on the line (lock held).
    LFrameInFlight::TWrite Writer();
    // A byte of the frame held (its sender or receiver ID for a link-state message).
    int FrameByte(std::size_t index);

    ILinkOwner* FOwner;
    LFrameInFlight inFlight_;  // under the lock

private:
    void ReleaseEvents();

    struct TRead {
        std::vector<std::uint8_t> bytes;
        std::vector<std::uint64_t> stamps;
        bool broken;  // bytes were dropped just before it
    };

    const std::size_t transmitLimit_;
    const int waitsAfterResends_;
    TCriticalSection lock_;
    LLinkWorker worker_;
    std::atomic<bool> FOpen{false};
    std::unique_ptr<TEvent> FQuitEvent;
    std::unique_ptr<TEvent> FSendEvent;
    std::unique_ptr<TEvent> FReceivedEvent;
    LArrivalStamps stamps_;       // under the lock
    std::deque<TRead> received_;  // under the lock
    std::size_t receivedBytes_ = 0;
    bool dropped_ = false;  // a read was dropped since the last one taken in
    std::atomic<unsigned> FWaitTimeout{kDefaultWaitTimeoutMs};
    std::atomic<int> FMaxResends{kDefaultMaxResends};
};

}  // namespace dsp
