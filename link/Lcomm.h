#pragma once
// The serial link (LComm) and the serial transport on it (LCommProc). The link owns its port:
// its worker waits for the port beside the frame-to-send and quit events, reads what waits on
// the port (also just before every write, so that bytes that came before a write are stamped
// before it), writes frames, writes the frame in flight again on time-outs (and on the repeats a
// page switch asks for), gives up on it and reports a lost line.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "framework/os/SerialPort.h"
#include "link/FramedTransport.h"
#include "link/Link.h"
#include "link/LinkOwner.h"

namespace dsp {

class LComm : public LLink {
public:
    // Called with every frame handed to the worker and every barrier written (not the rewrites),
    // and, by the transport, with every reply it assembled; the owner turns them into
    // traffic-monitor lines.
    using TTrafficLog = std::function<void(const std::uint8_t* bytes, std::size_t count)>;

    static constexpr std::size_t kTransmitBufferSize = 1024;
    // The most read from the port in one call.
    static constexpr std::size_t kReceiveBufferSize = 1024;

    explicit LComm(ILinkOwner* owner);
    ~LComm() override;

    // Opens port n (1 to 98: "COMn", from 10 on "\\.\COMn") at the given rate (1200 to 128000),
    // data bits, parity (0 none) and stop bits (0 one), then starts the worker. False, with
    // nothing open, for a number or rate out of range, a port that is not listed, taken or
    // refuses the settings, or when the link is already open.
    virtual bool OpenLink(int port, std::uint32_t baud, std::uint8_t byteSize, std::uint8_t parity,
                          std::uint8_t stopBits);
    virtual void CloseLink();

    // Extra rewrites at the next time-outs, before any resend is counted.
    void SetRepeatCount(int count);

    void SetWriteLog(TTrafficLog log) { writeLog_ = std::move(log); }
    void SetReadLog(TTrafficLog log) { readLog_ = std::move(log); }

    // The name under which port n is opened.
    static std::string PortName(int port);
    // The line's rate as the port reports it now.
    std::uint32_t CurrentBaudRate() const { return port_.CurrentBaudRate(); }

protected:
    TWaitable LineWaitable() override { return TWaitable::Readable(port_.EventHandle()); }
    bool OnLineEvent(short readiness) override;
    std::size_t BeforeWrite() override;
    void TakeInWaiting() override;
    void WriteToLine(std::span<const std::uint8_t> bytes, LFrameInFlight::TWriteKind kind) override;
    void OnFrameHanded(std::span<const std::uint8_t> frame) override;
    void OnWaitFailed() override;
    // Takes in what waits on the port (lock held); false on a port error.
    bool ReadAvailable();
    void ClosePort();

    SerialPort port_;
    TTrafficLog writeLog_;
    TTrafficLog readLog_;
};

// The serial transport: frames always assembled (a length byte of 0 completes at 8 bytes), the
// keep-alive sets a 2000 ms wait, every reply is logged, and a reply that comes while the line
// does not run at 115200 goes out as WM_LINK_REPLY_ALT, which no window handles.
class LCommProc final : public LFramedTransport<LComm> {
public:
    explicit LCommProc(ILinkOwner* owner, int deviceId = 1);
    ~LCommProc() override;

    bool OpenLink(int port, std::uint32_t baud, std::uint8_t byteSize, std::uint8_t parity,
                  std::uint8_t stopBits) override;
    void CloseLink() override;

protected:
    unsigned ReplyMessage() override;
    void LogReply(const std::vector<std::uint8_t>& frame) override;
};

}  // namespace dsp
