#pragma once
// The link of the USB and network lines: the window's thread hands in what it reads (an input
// report's frame, a socket read) and the worker writes each frame through the owner's write
// routine. LUsb and LNet are this class under their own names; on the network, reads also carry
// the processor's loss signs (LReplyReader), and the owner says how many bytes wait on the socket
// unread, so that bytes that reached the link before a write are stamped before it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "link/Link.h"

namespace dsp {

class LChunkLink : public LLink {
public:
    // Writes a frame to the device; runs on the worker thread with the link's lock held.
    using TWriteRoutine = std::function<void(const std::uint8_t* bytes, std::size_t count)>;
    // Bytes that have reached the line and are not handed in yet; asked on the worker thread
    // with the link's lock held, which the owner also holds while it reads and hands in.
    using TWaitingRoutine = std::function<std::size_t()>;

    static constexpr std::size_t kTransmitBufferSize = 128;
    // The waits that run out after the resends before the link gives up on the frame (at the
    // fifth).
    static constexpr int kWaitsAfterResends = 4;

    explicit LChunkLink(ILinkOwner* owner, bool readsCarrySigns = false);
    ~LChunkLink() override;

    // Starts the worker; false when already open or no thread can be had.
    virtual bool OpenLink();
    // Stops the worker (at most kStopLimitMs; lsStopTimeout when it does not end) and releases
    // its events. A reply the worker is handing to the UI thread at that moment is dropped.
    virtual void CloseLink();
    // One read from the device (UI thread), added behind the reads the worker has not taken yet.
    virtual void PutReceived(const std::uint8_t* data, std::size_t length);

    // The owner's write routine (set before OpenLink).
    void SetWriteRoutine(TWriteRoutine routine) { write_ = std::move(routine); }
    // The owner's routine for a write after a loss sign (set before OpenLink); without one the
    // write routine writes the frame again.
    void SetRewriteRoutine(TWriteRoutine routine) { rewrite_ = std::move(routine); }
    // The owner's count of bytes waiting unread (set before OpenLink); without one, bytes are
    // stamped when they are handed in.
    void SetWaitingRoutine(TWaitingRoutine routine) { waiting_ = std::move(routine); }

protected:
    bool ReadsCarrySigns() const override { return readsCarrySigns_; }
    std::size_t BeforeWrite() override { return waiting_ ? waiting_() : 0; }
    void WriteToLine(std::span<const std::uint8_t> bytes, LFrameInFlight::TWriteKind kind) override;

private:
    const bool readsCarrySigns_;
    TWriteRoutine write_;
    TWriteRoutine rewrite_;
    TWaitingRoutine waiting_;
};

}  // namespace dsp
