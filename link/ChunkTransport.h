#pragma once
// The transport on a chunk link (LUsbProc, LNetProc): raw 64-byte units until the first frame
// is handed over, then frames; the keep-alive sets a 5000 ms wait. Opening creates the
// keep-alive timer first, then opens the link. A loss sign writes the frame in flight again.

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
    // The device's sign that it lost the last frame counts only while the frame in flight has
    // been written and awaits its answer, and no reply is being assembled: bytes that begin or
    // continue a reply, a sign before the frame reached the line or after its answer, tell of
    // no loss of it. The frame written again owes no second answer: the device said it lost the
    // first.
    void OnLossSign() override {
        if (this->AwaitingAnswer() && !this->Assembling()) this->RewriteLostFrame();
    }
};

}  // namespace dsp
