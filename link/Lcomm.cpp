/*
 * The serial link opens and configures a numbered port, then its worker drains the port into
 * stamped reads, writes frames and logs handed frames and barriers. LCommProc wraps it in the
 * framed transport: the keep-alive timer is started before the port opens, closing goes through
 * StopTransport, and a reply's message depends on the line's rate. Every port access here takes
 * the link's lock.
 */
#include "link/Lcomm.h"

#include <array>
#include <mutex>

#include "framework/os/SerialPortList.h"
#include "model/Lcmd.h"

namespace dsp {

namespace {
constexpr int kFirstPort = 1;
constexpr int kLastPort = 98;
constexpr std::uint32_t kLowestBaud = 1200;
constexpr std::uint32_t kHighestBaud = 128000;
constexpr std::uint32_t kReplyBaud = 115200;
constexpr unsigned kSerialKeepAliveWaitMs = 2000;
}  // namespace

LComm::LComm(ILinkOwner* owner) : LLink(owner, kTransmitBufferSize, 0) {}

LComm::~LComm() {
    if (IsOpen()) LComm::CloseLink();
    port_.Close();
}

// Ports below 10 keep the plain name; from 10 on the device-namespace prefix is added, so 12
// becomes "\\.\COM12".
std::string LComm::PortName(int port) {
    return (port < 10 ? "COM" : "\\\\.\\COM") + std::to_string(port);
}

bool LComm::OpenLink(int port, std::uint32_t baud, std::uint8_t byteSize, std::uint8_t parity,
                     std::uint8_t stopBits) {
    // Range and open-state checks come before the port is touched, so a refusal leaves nothing
    // open.
    if (port < kFirstPort || port > kLastPort || baud < kLowestBaud || baud > kHighestBaud) {
        return false;
    }
    if (IsOpen()) return false;
    {
        std::lock_guard<TCriticalSection> guard(Lock());
        const std::string path = SerialPortPath(PortName(port));
        if (path.empty() || !port_.Open(path)) return false;
        if (!port_.Configure(baud, byteSize, parity, stopBits)) {
            port_.Close();
            return false;
        }
        // Bytes already waiting on the port from before the open are dropped, so none of them are
        // stamped against this link's writes.
        port_.Purge();
    }
    // A worker that fails to start leaves the port open, so it is closed here.
    if (StartWorker()) return true;
    ClosePort();
    return false;
}

void LComm::CloseLink() {
    if (!WorkerExists() && !port_.IsOpen()) return;
    // When the worker does not stop in time it may still read the port, so the port is left open.
    if (WorkerExists() && !StopWorker()) return;
    ClosePort();
}

void LComm::ClosePort() {
    std::lock_guard<TCriticalSection> guard(Lock());
    port_.Purge();
    port_.Close();
}

void LComm::OnFrameHanded(std::span<const std::uint8_t> frame) {
    if (writeLog_) writeLog_(frame.data(), frame.size());
}

void LComm::WriteToLine(std::span<const std::uint8_t> bytes, LFrameInFlight::TWriteKind kind) {
    port_.Write(bytes.data(), bytes.size());
    // Frames handed over are logged as they are handed over; a barrier is the link's own.
    if (kind == LFrameInFlight::TWriteKind::Barrier && writeLog_)
        writeLog_(bytes.data(), bytes.size());
}

void LComm::SetRepeatCount(int count) {
    std::lock_guard<TCriticalSection> guard(Lock());
    inFlight_.SetRepeats(count);
}

bool LComm::ReadAvailable() {
    std::lock_guard<TCriticalSection> guard(Lock());
    std::array<std::uint8_t, kReceiveBufferSize> buffer;
    // What waits comes in one read; a full buffer may have left more behind.
    for (;;) {
        // A read shorter than the buffer means the port is drained; exactly 1024 bytes reads
        // again. A negative result is a port error.
        const int r = port_.Read(buffer.data(), buffer.size());
        if (r < 0) return false;
        TakeIn(buffer.data(), static_cast<std::size_t>(r));
        if (static_cast<std::size_t>(r) < buffer.size()) return true;
    }
}

std::size_t LComm::BeforeWrite() {
    // Bytes that came before the write are read before it; a port error shows at the next event.
    (void)ReadAvailable();
    return 0;
}

void LComm::TakeInWaiting() {
    // A port error shows at the next event.
    (void)ReadAvailable();
}

bool LComm::OnLineEvent(short readiness) {
    // An error readiness or a failed read reports lsPortError with the frame in flight's sender
    // byte, and returning false ends the worker.
    if (SerialPort::ClassifyReadiness(readiness) != SerialPort::peError && ReadAvailable())
        return true;
    NotifyLinkState(lsPortError, FrameByte(Frame::SenderIndex));
    return false;
}

void LComm::OnWaitFailed() { NotifyLinkState(lsWaitFailed, FrameByte(Frame::ReceiverIndex)); }

LCommProc::LCommProc(ILinkOwner* owner, int deviceId)
    : LFramedTransport<LComm>(owner, LFrameAssembler::amSerial, kSerialKeepAliveWaitMs, deviceId) {}

// The worker calls into this object: it stops before the object is taken apart.
LCommProc::~LCommProc() { LCommProc::CloseLink(); }

bool LCommProc::OpenLink(int port, std::uint32_t baud, std::uint8_t byteSize, std::uint8_t parity,
                         std::uint8_t stopBits) {
    StartKeepAlive();
    return LComm::OpenLink(port, baud, byteSize, parity, stopBits);
}

void LCommProc::CloseLink() { StopTransport(); }

unsigned LCommProc::ReplyMessage() {
    // Only a line running at exactly 115200 gives WM_LINK_REPLY.
    return CurrentBaudRate() == kReplyBaud ? WM_LINK_REPLY : WM_LINK_REPLY_ALT;
}

void LCommProc::LogReply(const std::vector<std::uint8_t>& frame) {
    if (readLog_) readLog_(frame.data(), frame.size());
}

}  // namespace dsp
