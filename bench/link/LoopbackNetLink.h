#pragma once
// The program's arrangement over the network, for the link benchmarks: a client socket on
// 127.0.0.1 whose reads go to the network transport, which writes its frames to the socket and
// hands the frames it takes to a window.

#include <cstdint>
#include <memory>
#include <utility>

#include "bench/link/EventLoopWait.h"
#include "framework/os/ClientSocket.h"
#include "framework/runtime/MessageWindow.h"
#include "link/LinkWindow.h"
#include "link/Lnet.h"

namespace dsp::bench {

class LoopbackNetLink {
public:
    // Connects to the port and opens the transport; the window takes what it hands over.
    LoopbackNetLink(std::uint16_t port, unsigned waitTimeoutMs, TWndMethod window) {
        window_ = AllocateHWnd(std::move(window));
        owner_ = std::make_unique<LLinkWindow>(window_, nullptr);
        socket_.SetAddress("127.0.0.1");
        socket_.SetPort(port);
        socket_.SetOnRead([this](TObject*, TCustomWinSocket* s) {
            std::uint8_t buffer[100];
            const int r = s->ReceiveBuf(buffer, sizeof buffer);
            if (r > 0) link_->PutReceived(buffer, static_cast<std::size_t>(r));
        });
        socket_.SetOnError([](TObject*, TCustomWinSocket*, TErrorEvent, int& code) { code = 0; });
        socket_.Open();
        WaitUntil([&] { return socket_.Socket()->Connected(); });
        link_ = std::make_unique<LNetProc>(owner_.get());
        link_->SetWaitTimeout(waitTimeoutMs);
        link_->SetWriteRoutine([this](const std::uint8_t* b, std::size_t n) {
            socket_.Socket()->SendBuf(b, static_cast<int>(n));
        });
        link_->OpenLink();
    }
    ~LoopbackNetLink() {
        link_.reset();
        socket_.Close();
        DeallocateHWnd(window_);
    }
    LoopbackNetLink(const LoopbackNetLink&) = delete;
    LoopbackNetLink& operator=(const LoopbackNetLink&) = delete;

    LNetProc& Link() { return *link_; }

private:
    HWND window_{};
    std::unique_ptr<LLinkWindow> owner_;
    TClientSocket socket_{nullptr};
    std::unique_ptr<LNetProc> link_;
};

}  // namespace dsp::bench
