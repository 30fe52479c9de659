/*
 * Implements a non-blocking IPv4 TCP client whose connection runs on descriptor watches in the UI
 * loop. Connect makes the socket and a write watch. OnWritable checks the connect result, marks
 * the socket connected and switches to a read watch. OnReadable peeks one byte to tell data from
 * end of stream before calling OnRead. The mutex guards fd_, connected_ and broken_ so SendBuf can
 * run on other threads. Disconnect only retires watches, and Notify's depth count lets Sweep free
 * them once no callback is running.
 */
#include "framework/os/ClientSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include <vector>

#include "framework/runtime/DescriptorWatch.h"
#include "framework/runtime/MainThread.h"
#include "framework/runtime/Thread.h"

namespace dsp {

// The UI loop's watch on the handle: writable while connecting, readable once connected.
// A watch that has ended is kept, disabled, until no notification of it is on the stack.
struct TClientSocket::Watch {
    std::unique_ptr<TDescriptorWatch> readable;
    std::unique_ptr<TDescriptorWatch> writable;
    // Watches moved aside by Retire; only Sweep at depth zero frees them, so a callback that
    // closes the socket does not destroy the watch whose callback is still on the stack.
    std::vector<std::unique_ptr<TDescriptorWatch>> retired;
    int depth = 0;  // notifications running

    // Disables each current watch before moving it aside, so it cannot fire again while it lives
    // on; empty pointers are skipped, so calling this twice is harmless.
    void Retire() {
        for (auto* n : {&readable, &writable}) {
            if (*n) {
                (*n)->SetEnabled(false);
                retired.push_back(std::move(*n));
            }
        }
    }
    void Sweep() {
        if (depth == 0) retired.clear();
    }
};

namespace {

std::string ErrorText(int code) { return std::strerror(code); }

}  // namespace

// The handle is copied under the lock and read outside it, so a concurrent SendBuf is not held up.
// MSG_DONTWAIT makes an empty buffer return 0 instead of blocking, and a count of 0 or less
// returns 0 without touching the socket.
int TCustomWinSocket::ReceiveBuf(void* buffer, int count) {
    TClientSocket& s = owner_;
    int fd = -1;
    {
        std::lock_guard<std::mutex> guard(s.mutex_);
        if (!s.connected_ || count <= 0) return 0;
        fd = s.fd_;
    }
    const ssize_t n = ::recv(fd, buffer, static_cast<std::size_t>(count), MSG_DONTWAIT);
    if (n >= 0) return static_cast<int>(n);
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return 0;
    // errno is saved first because closing the socket and running the OnDisconnect handler can
    // overwrite it.
    const int code = errno;
    s.Disconnect(true);
    s.Error(eeReceive, code, true);
    return -1;
}

int TCustomWinSocket::ReceiveLength() const {
    TClientSocket& s = owner_;
    std::lock_guard<std::mutex> guard(s.mutex_);
    if (!s.connected_) return 0;
    int waiting = 0;
    // FIONREAD reports the bytes the kernel has buffered; a failing ioctl reads as nothing
    // waiting.
    if (::ioctl(s.fd_, FIONREAD, &waiting) != 0) return 0;
    return waiting;
}

int TCustomWinSocket::SendBuf(const void* buffer, int count) {
    TClientSocket& s = owner_;
    int code = 0;
    {
        std::lock_guard<std::mutex> guard(s.mutex_);
        // broken_ refuses further sends once one has failed, until the UI loop closes the socket.
        if (!s.connected_ || s.broken_ || count <= 0) return 0;
        const ssize_t n =
            ::send(s.fd_, buffer, static_cast<std::size_t>(count), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n >= 0) return static_cast<int>(n);
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return 0;
        code = errno;
        // The connection is of no further use: shut it, so the UI loop sees its end and closes
        // the socket there.
        ::shutdown(s.fd_, SHUT_RDWR);
        s.broken_ = true;
    }
    // Only the UI thread closes the socket and throws here. Elsewhere the shutdown wakes the read
    // watch, OnReadable sees broken_ and closes it, and Error hands the exception to the
    // unexpected-exception handler.
    const bool onUi = IsMainThread();
    if (onUi) s.Disconnect(true);
    s.Error(eeSend, code, onUi);
    return -1;
}

std::string TCustomWinSocket::RemoteAddress() const {
    TClientSocket& s = owner_;
    std::lock_guard<std::mutex> guard(s.mutex_);
    if (s.fd_ >= 0 && s.connected_) {
        sockaddr_in peer{};
        socklen_t len = sizeof peer;
        // getpeername gives the actual peer; when it fails, or before the connection is made, the
        // configured address_ text is returned.
        if (::getpeername(s.fd_, reinterpret_cast<sockaddr*>(&peer), &len) == 0) {
            char text[INET_ADDRSTRLEN] = {};
            if (::inet_ntop(AF_INET, &peer.sin_addr, text, sizeof text)) return text;
        }
    }
    return s.address_;
}

bool TCustomWinSocket::Connected() const {
    std::lock_guard<std::mutex> guard(owner_.mutex_);
    return owner_.connected_;
}

TClientSocket::TClientSocket(TComponent* owner)
    : TComponent(owner), watch_(std::make_unique<Watch>()) {}

TClientSocket::~TClientSocket() {
    Destroying();
    Disconnect(false);
}

bool TClientSocket::Active() const { return active_; }

void TClientSocket::SetActive(bool value) {
    if (value == active_) return;
    if (value) {
        Connect();
    } else {
        Disconnect(true);
    }
}

void TClientSocket::Connect() {
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(static_cast<std::uint16_t>(port_));
    // The range check keeps a port such as 70000 from being used, which the cast above would cut
    // to 4464. Only a dotted IPv4 literal passes inet_pton, and no name lookup is done.
    if (port_ <= 0 || port_ > 65535 || ::inet_pton(AF_INET, address_.c_str(), &sa.sin_addr) != 1) {
        Error(eeLookup, EINVAL, true);
        return;
    }
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        Error(eeGeneral, errno, true);
        return;
    }
    // TCP_NODELAY sends small writes at once instead of batching them; a failure here is ignored.
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    {
        std::lock_guard<std::mutex> guard(mutex_);
        fd_ = fd;
        connected_ = false;
        broken_ = false;
    }
    // active_ is set before OnConnecting, so a handler that calls Close reaches Disconnect, which
    // clears it; the check below then stops the connect.
    active_ = true;
    if (onConnecting_) onConnecting_(this, &socket_);
    if (!active_) return;  // the handler closed it
    const int r = ::connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
    // A non-blocking connect normally fails with EINPROGRESS; its outcome arrives later as
    // writability, which OnWritable handles.
    if (r != 0 && errno != EINPROGRESS) {
        const int code = errno;
        Disconnect(false);
        Error(eeConnect, code, true);
        return;
    }
    // Frees the watches retired by an earlier connection before a new one is made, provided no
    // notification is running.
    watch_->Sweep();
    watch_->writable = std::make_unique<TDescriptorWatch>(
        fd, TDescriptorWatch::wdWrite, [this] { Notify([this] { OnWritable(); }); });
}

bool TClientSocket::Broken() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return broken_;
}

// The Depth guard counts nested notifications, so a Disconnect inside a handler only retires
// watches. Its destructor decrements and sweeps on return or exception, freeing them when the
// outermost notification ends.
void TClientSocket::Notify(const std::function<void()>& handler) {
    // Exceptions go on to the watch, which hands them to the application's display.
    struct Depth {
        Watch& w;
        explicit Depth(Watch& watch) : w(watch) { ++w.depth; }
        ~Depth() {
            --w.depth;
            w.Sweep();
        }
    } depth(*watch_);
    handler();
}

void TClientSocket::OnWritable() {
    // A late notification after Retire finds writable empty and does nothing. Disabling is needed
    // because a connected socket stays writable and would keep firing.
    if (!watch_->writable) return;
    watch_->writable->SetEnabled(false);
    int code = 0;
    socklen_t len = sizeof code;
    int fd = -1;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        fd = fd_;
    }
    // SO_ERROR holds the result of the pending connect: 0 on success, otherwise the error number
    // that connect would have returned.
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &code, &len) != 0) code = errno;
    if (code != 0) {
        Disconnect(false);
        Error(eeConnect, code, true);
        return;
    }
    {
        std::lock_guard<std::mutex> guard(mutex_);
        connected_ = true;
    }
    watch_->readable = std::make_unique<TDescriptorWatch>(
        fd, TDescriptorWatch::wdRead, [this] { Notify([this] { OnReadable(); }); });
    if (onConnect_) onConnect_(this, &socket_);
}

void TClientSocket::OnReadable() {
    int fd = -1;
    bool connected = false;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        fd = fd_;
        connected = connected_;
    }
    if (fd < 0) return;
    char probe = 0;
    // Peeking one byte tells end of stream (0) from data without consuming anything, so every byte
    // is left for ReceiveBuf in OnRead.
    const ssize_t n = ::recv(fd, &probe, 1, MSG_PEEK | MSG_DONTWAIT);
    if (n == 0 || !connected || Broken()) {
        // The peer ended the stream (or a send failed and shut it): close, no read of 0 bytes.
        Disconnect(true);
        return;
    }
    if (n < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return;
        const int code = errno;
        Disconnect(true);
        Error(eeReceive, code, true);
        return;
    }
    if (onRead_) onRead_(this, &socket_);
}

void TClientSocket::Disconnect(bool raiseEvent) {
    // Retiring first keeps any watch from firing on a closed handle, or on its number after it is
    // reused.
    watch_->Retire();
    bool wasConnected = false;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        wasConnected = connected_;
        connected_ = false;
    }
    const bool wasActive = active_;
    active_ = false;
    // A socket that never connected only ends: its failure went to OnError.
    if (raiseEvent && wasActive && wasConnected && !ComponentState().Contains(csDestroying) &&
        onDisconnect_) {
        onDisconnect_(this, &socket_);
    }
}

// The handler gets the code by reference; setting it to 0 absorbs the error, and any other value
// goes into the exception text. During destruction the handler is skipped, but the exception is
// still raised.
void TClientSocket::Error(TErrorEvent event, int code, bool onUiThread) {
    int left = code;
    if (onError_ && !ComponentState().Contains(csDestroying)) onError_(this, &socket_, event, left);
    if (left == 0) return;
    ESocketError error("Socket error " + std::to_string(left) + ": " + ErrorText(left));
    // Thrown on the UI thread, the exception passes out through Notify to the watch.
    if (onUiThread) throw error;
    HandleUnexpectedException(std::make_exception_ptr(error));
}

}  // namespace dsp
