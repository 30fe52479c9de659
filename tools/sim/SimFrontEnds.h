#pragma once
// The simulator's doors: a TCP server (one connection at a time, a new one may follow) and a
// pseudo-terminal. Each runs its own thread and hands the bytes to the simulator, and a second
// thread that sends the simulator's junk stream beside the answers.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "tools/sim/ProcessorSimulator.h"

namespace dsp {
class TcpListener;
class TcpConnection;
class PseudoTerminal;
}  // namespace dsp

namespace dsp::sim {

// Sends the simulator's junk stream through a door at its rate, from a thread of its own. Each
// write takes only what the line accepts at once and what is left goes first at the next step,
// so the stream arrives as it was made and an answer waits for no more than one write; a line
// that takes less than the rate gets less. The writes hold the door's write lock and go only
// while the stream is on: none follows an answer written after the stream was ended.
class JunkPump {
public:
    // Writes what the line takes at once (the door's write lock held): the count written (0 when
    // the line is full or there is none).
    using TWriteSome = std::function<std::size_t(const std::uint8_t* data, std::size_t length)>;

    JunkPump(ProcessorSimulator& simulator, std::mutex& writeLock, TWriteSome writeSome);
    JunkPump(const JunkPump&) = delete;
    JunkPump& operator=(const JunkPump&) = delete;
    ~JunkPump();

    using Clock = std::chrono::steady_clock;
    // The writes of junk since the stream last went on: the first, the last and the longest time
    // between two. Each finds junk on the line: the line takes some, or it takes less than offered
    // because it is full, its reader not yet having read what came before (or because it is gone).
    struct Writes {
        Clock::time_point first;  // the clock's epoch while there was none
        Clock::time_point last;
        Clock::duration longestGap{};
    };

    // The interval between two writes.
    static constexpr int kStepMs = 5;
    // The bytes of junk the line has taken so far.
    std::uint64_t Written() const { return written_; }
    Writes WritesSinceOn() const;

private:
    void Run();
    void NoteWrite(Clock::time_point when);

    ProcessorSimulator& simulator_;
    std::mutex& writeLock_;
    TWriteSome writeSome_;
    std::atomic<std::uint64_t> written_{0};
    mutable std::mutex writesLock_;
    Writes writes_;  // under writesLock_
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

class SimTcpServer {
public:
    explicit SimTcpServer(ProcessorSimulator& simulator);
    SimTcpServer(const SimTcpServer&) = delete;
    SimTcpServer& operator=(const SimTcpServer&) = delete;
    ~SimTcpServer();

    // Listens on a dotted IPv4 address and port (0: any free port) and starts serving.
    bool Start(const std::string& address, std::uint16_t port);
    void Stop();
    std::uint16_t Port() const { return port_; }
    // Connections taken so far, and whether one is open: once the editor's end has closed, every
    // byte it wrote before has been read.
    int Connections() const { return connections_; }
    bool Serving() const { return serving_; }
    // Ends the current connection, as a processor that drops off the network would.
    void DropConnection() { dropRequested_ = true; }
    // The bytes of junk sent so far, and when the junk stream wrote.
    std::uint64_t JunkWritten() const { return junk_ ? junk_->Written() : 0; }
    JunkPump::Writes JunkWrites() const {
        return junk_ ? junk_->WritesSinceOn() : JunkPump::Writes{};
    }

private:
    void Run();

    ProcessorSimulator& simulator_;
    std::unique_ptr<TcpListener> listener_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> dropRequested_{false};
    std::atomic<int> connections_{0};
    std::atomic<bool> serving_{false};
    std::uint16_t port_ = 0;
    // The connection served, for the junk stream's writes beside the answers'.
    std::mutex writeLock_;
    TcpConnection* connection_ = nullptr;  // under writeLock_
    std::unique_ptr<JunkPump> junk_;
};

class SimPty {
public:
    explicit SimPty(ProcessorSimulator& simulator);
    SimPty(const SimPty&) = delete;
    SimPty& operator=(const SimPty&) = delete;
    ~SimPty();

    // Creates the pseudo-terminal and starts serving; SlavePath is then the port to open.
    bool Start();
    void Stop();
    std::string SlavePath() const;
    // Hangs the line up (the serial cable pulled).
    void HangUp() { hangUpRequested_ = true; }
    // Waits until bytes the simulator wrote wait unread at the editor's end of the line; false
    // when none came within the limit. Not while the line is being hung up.
    bool WaitForUnreadBytes(std::chrono::milliseconds limit) const;
    // The bytes of junk sent so far, and when the junk stream wrote.
    std::uint64_t JunkWritten() const { return junk_ ? junk_->Written() : 0; }
    JunkPump::Writes JunkWrites() const {
        return junk_ ? junk_->WritesSinceOn() : JunkPump::Writes{};
    }

private:
    void Run();

    ProcessorSimulator& simulator_;
    std::unique_ptr<PseudoTerminal> pty_;
    std::string slavePath_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> hangUpRequested_{false};
    // The line's writes: the answers' and the junk stream's.
    std::mutex writeLock_;
    std::unique_ptr<JunkPump> junk_;
};

}  // namespace dsp::sim
