#include "link/ChunkLink.h"

namespace dsp {

LChunkLink::LChunkLink(ILinkOwner* owner, bool readsCarrySigns)
    : LLink(owner, kTransmitBufferSize, kWaitsAfterResends), readsCarrySigns_(readsCarrySigns) {}

LChunkLink::~LChunkLink() {
    // The virtual close of a derived class is gone by now; stop the worker here.
    if (IsOpen()) LChunkLink::CloseLink();
}

bool LChunkLink::OpenLink() {
    if (IsOpen()) return false;
    return StartWorker();
}

void LChunkLink::CloseLink() {
    if (!WorkerExists()) return;  // never opened, or closed already
    StopWorker();
}

void LChunkLink::PutReceived(const std::uint8_t* data, std::size_t length) {
    if (!IsOpen()) return;
    TakeIn(data, length);
}

void LChunkLink::WriteToLine(std::span<const std::uint8_t> bytes, LFrameInFlight::TWriteKind kind) {
    // A write after a loss sign goes through the rewrite routine, where there is one.
    const TWriteRoutine& routine =
        kind == LFrameInFlight::TWriteKind::SignRewrite && rewrite_ ? rewrite_ : write_;
    if (routine) routine(bytes.data(), bytes.size());
}

}  // namespace dsp
