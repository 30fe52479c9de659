#pragma once
// The network link (LNet) and the network transport on it (LNetProc): the USB design, writing
// each frame through the owner's socket routine; socket reads reach it through PutReceived, and
// carry the processor's loss signs.

#include "link/ChunkLink.h"
#include "link/ChunkTransport.h"

namespace dsp {

class LNet : public LChunkLink {
public:
    explicit LNet(ILinkOwner* owner) : LChunkLink(owner, true) {}
    ~LNet() override;
};

class LNetProc final : public LChunkTransport<LNet> {
public:
    using LChunkTransport<LNet>::LChunkTransport;
    // The worker calls into this object: it stops before the object is taken apart.
    ~LNetProc() override { CloseLink(); }
};

}  // namespace dsp
