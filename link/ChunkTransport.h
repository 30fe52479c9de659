#pragma once
// The transport on a chunk link (LUsbProc, LNetProc): raw 64-byte units until the first frame
// is handed over, then frames; the keep-alive sets a 5000 ms wait. Opening creates the
// keep-alive timer first, then opens the link. A loss sign for one of the frame in flight's writes
// has it written again.

#include "link/FrameAssembler.h"
#include "link/FramedTransport.h"
#include "link/LinkOwner.h"

namespace dsp {

template <class Link>
class LChunkTransport : public LFramedTransport<Link> {
public:
    static constexpr unsigned kKeepAliveWaitMs = 5000;

    explicit LChunkTransport(ILinkOwner* owner, int deviceId = 1)
        : LFramedTransport<Link>(owner, LFrameAssembler::amChunked, kKeepAliveWaitMs, deviceId) {}

    bool OpenLink() override {
        this->StartKeepAlive();
        return Link::OpenLink();
    }
    void CloseLink() override { this->StopTransport(); }

protected:
    // A short read is the device's sign that it lost the frame in flight only between frames:
    // bytes that begin or continue a reply tell of no loss.
    bool BetweenFrames() const override { return !this->Assembling(); }
    // The sign stands for the earliest write not answered and not signed yet; when that is one of
    // the frame in flight's, the frame is written again. A sign before the frame reached the line
    // or after its answer tells of no loss of it.
    void OnLossSign() override { this->RewriteLostFrame(); }
};

}  // namespace dsp
