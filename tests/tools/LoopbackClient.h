/*
 * Gives tests a blocking TCP connection to a loopback port, sending raw bytes and reading back
 * whole frames, exact byte counts or single reads. ReadFrame and ReadBytes share one receive
 * buffer, so bytes that arrive beyond one request are kept for the next call in arrival order.
 * Connect must come before any send or read. The destructor closes the socket.
 */
#pragma once
// A plain blocking TCP client on loopback for tests that talk to the simulator directly.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "tools/sim/SimFrame.h"

namespace dsp::sim {

class LoopbackClient {
public:
    // TCP_NODELAY sends short frames at once instead of batching them. fd_ is kept even when
    // connect fails, so Close still releases it.
    bool Connect(std::uint16_t port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_port = htons(port);
        sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int one = 1;
        ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        return ::connect(fd_, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0;
    }
    ~LoopbackClient() { Close(); }
    // Resetting fd_ to -1 makes a second Close, or the destructor after Close, do nothing.
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    bool Send(const std::vector<std::uint8_t>& bytes) {
        // MSG_NOSIGNAL turns a send to a closed peer into an error return instead of SIGPIPE. A
        // partial send counts as failure.
        return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(bytes.size());
    }
    // Reads until one whole frame came (or timeoutMs passed); closed tells an ended connection.
    std::vector<std::uint8_t> ReadFrame(int timeoutMs, bool* closed = nullptr) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        if (closed) *closed = false;
        while (true) {
            // A frame is pending_[4] + 8 bytes long. For example, in "10 02 00 01 01 12 10 03 13"
            // index 4 holds 01, so 9 bytes are taken.
            if (pending_.size() >= 5 && pending_.size() >= pending_[4] + 8u) {
                std::vector<std::uint8_t> f(pending_.begin(), pending_.begin() + pending_[4] + 8);
                pending_.erase(pending_.begin(), pending_.begin() + pending_[4] + 8);
                return f;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  end - std::chrono::steady_clock::now())
                                  .count();
            // The remaining time is worked out again on every pass, so the total wait stays within
            // timeoutMs. A timeout or poll error returns empty with closed left false.
            if (left <= 0) return {};
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left)) <= 0) return {};
            std::uint8_t buf[512];
            ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
            // A return of 0 (peer closed) and a negative return (error) are both reported as
            // closed.
            if (n <= 0) {
                if (closed) *closed = true;
                return {};
            }
            pending_.insert(pending_.end(), buf, buf + n);
        }
    }

    // The next count bytes, whether or not they came with a frame read before (empty when they
    // did not all come within timeoutMs).
    std::vector<std::uint8_t> ReadBytes(std::size_t count, int timeoutMs) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (pending_.size() < count) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  end - std::chrono::steady_clock::now())
                                  .count();
            const std::vector<std::uint8_t> some =
                left > 0 ? ReadSome(static_cast<int>(left)) : std::vector<std::uint8_t>{};
            // Empty means a timeout or an ended connection. Bytes that already came stay in
            // pending_ for a later read.
            if (some.empty()) return {};
            pending_.insert(pending_.end(), some.begin(), some.end());
        }
        std::vector<std::uint8_t> bytes(pending_.begin(), pending_.begin() + count);
        pending_.erase(pending_.begin(), pending_.begin() + count);
        return bytes;
    }

    // The bytes of one read as they arrive (empty after timeoutMs).
    std::vector<std::uint8_t> ReadSome(int timeoutMs) {
        // Reads the socket directly without using pending_, so bytes it returns never reach
        // ReadFrame or ReadBytes.
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0) return {};
        std::uint8_t buf[512];
        const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
        return n <= 0 ? std::vector<std::uint8_t>{} : std::vector<std::uint8_t>(buf, buf + n);
    }

private:
    int fd_ = -1;
    std::vector<std::uint8_t> pending_;
};

}  // namespace dsp::sim
