#include "tools/sim/SimFrontEnds.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>

#include "framework/os/PseudoTerminal.h"
#include "framework/os/TcpListener.h"
#include "tools/sim/ReplySchedule.h"

namespace dsp::sim {

namespace {
constexpr int kPollMs = 20;

// Waits ms, in short steps so that a stop is not held up.
void Pause(int ms, const std::atomic<bool>& stop) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!stop && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(ms, 5)));
    }
}
// Writes a reply whole, in its two pieces with a pause between them, or byte by byte; stray
// bytes before it go a moment ahead, and stray bytes after it follow at once, each a write of
// their own.
template <typename Write>
bool WriteReply(const SimReply& reply, Write write) {
    if (!reply.leading.empty()) {
        if (!write(reply.leading)) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(kSplitPauseMs));
    }
    if (reply.byteGapMs > 0) {
        for (std::size_t i = 0; i < reply.bytes.size(); ++i) {
            if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(reply.byteGapMs));
            if (i > 0 && i == reply.strayBytes)
                std::this_thread::sleep_for(std::chrono::milliseconds(kSplitPauseMs));
            if (!write(std::vector<std::uint8_t>{reply.bytes[i]})) return false;
        }
    } else if (reply.splitTail == 0) {
        if (!write(reply.bytes)) return false;
    } else {
        const auto cut = reply.bytes.end() - static_cast<std::ptrdiff_t>(reply.splitTail);
        if (!write(std::vector<std::uint8_t>(reply.bytes.begin(), cut))) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(kSplitPauseMs));
        if (!write(std::vector<std::uint8_t>(cut, reply.bytes.end()))) return false;
    }
    return reply.trailing.empty() || write(reply.trailing);
}

// Writes every reply that is due, in order; false when the line is to end (a write failed or a
// reply drops the link).
template <typename Write>
bool WriteDue(ReplySchedule& schedule, Write write) {
    while (std::optional<SimReply> r = schedule.TakeDue(ReplySchedule::Clock::now())) {
        if (!r->bytes.empty() && !WriteReply(*r, write)) return false;
        if (r->dropLink) return false;
    }
    return true;
}

// Hands the bytes read to the simulator and writes its replies as they fall due, and the frames
// it sends on its own; a delayed reply is waited for here, holding the reading up, a held one
// waits in the schedule. False when the line is to end.
template <typename Write>
bool Serve(ProcessorSimulator& simulator, ReplySchedule& schedule,
           const std::vector<std::uint8_t>& bytes, const std::atomic<bool>& stop, Write write) {
    const auto arrived = ReplySchedule::Clock::now();
    for (SimReply& r : simulator.Receive(bytes)) {
        if (r.delayMs > 0) Pause(r.delayMs, stop);
        schedule.Add(std::move(r), arrived);
        if (!WriteDue(schedule, write)) return false;
    }
    for (const std::vector<std::uint8_t>& own :
         simulator.TakeOwnFramesDue(ReplySchedule::Clock::now())) {
        if (!write(own)) return false;
    }
    return WriteDue(schedule, write);
}

// How long a door may wait for input: until the next reply or frame of the processor's own is
// due, at most limitMs.
int WaitMs(const ProcessorSimulator& simulator, const ReplySchedule& schedule, int limitMs) {
    const auto now = ReplySchedule::Clock::now();
    int ms = schedule.WaitMs(limitMs, now);
    if (const auto own = simulator.NextOwnFrameDue()) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(*own - now).count();
        ms = std::min(ms, static_cast<int>(std::max<std::int64_t>(left, 0)));
    }
    return ms;
}

}  // namespace

JunkPump::JunkPump(ProcessorSimulator& simulator, std::mutex& writeLock, TWriteSome writeSome)
    : simulator_(simulator),
      writeLock_(writeLock),
      writeSome_(std::move(writeSome)),
      thread_([this] { Run(); }) {}

JunkPump::~JunkPump() {
    stop_ = true;
    thread_.join();
}

JunkPump::Writes JunkPump::WritesSinceOn() const {
    std::lock_guard<std::mutex> guard(writesLock_);
    return writes_;
}

void JunkPump::NoteWrite(Clock::time_point when) {
    std::lock_guard<std::mutex> guard(writesLock_);
    if (writes_.first == Clock::time_point{}) {
        writes_.first = when;
    } else {
        writes_.longestGap = std::max(writes_.longestGap, when - writes_.last);
    }
    writes_.last = when;
}

void JunkPump::Run() {
    constexpr auto kStep = std::chrono::milliseconds(kStepMs);
    std::vector<std::uint8_t> pending;
    std::size_t written = 0;  // of pending
    std::size_t owed = 0;     // thousandths of a byte, at rates below a byte a step
    auto next = Clock::now();
    while (!stop_) {
        const std::size_t rate = simulator_.JunkRate();
        if (rate == 0) {
            pending.clear();
            written = owed = 0;
            {
                std::lock_guard<std::mutex> guard(writesLock_);
                writes_ = Writes{};
            }
            Pause(kPollMs, stop_);
            next = Clock::now();
            continue;
        }
        if (written == pending.size()) {
            owed += rate * kStepMs;
            pending = simulator_.JunkBytes(owed / 1000);
            owed %= 1000;
            written = 0;
        }
        {
            std::lock_guard<std::mutex> guard(writeLock_);
            if (simulator_.JunkRate() == 0) continue;
            const std::size_t offered = pending.size() - written;
            const std::size_t taken = writeSome_(pending.data() + written, offered);
            written += taken;
            written_ += taken;
            if (offered > 0) NoteWrite(Clock::now());
        }
        // At the rate's pace; a step missed is not made up with a burst.
        next = std::max(next + kStep, Clock::now());
        std::this_thread::sleep_until(next);
    }
}

SimTcpServer::SimTcpServer(ProcessorSimulator& simulator) : simulator_(simulator) {}

SimTcpServer::~SimTcpServer() { Stop(); }

bool SimTcpServer::Start(const std::string& address, std::uint16_t port) {
    Stop();
    listener_ = std::make_unique<TcpListener>();
    if (!listener_->Listen(address, port)) {
        listener_.reset();
        return false;
    }
    port_ = listener_->Port();
    stop_ = false;
    thread_ = std::thread([this] { Run(); });
    junk_ = std::make_unique<JunkPump>(
        simulator_, writeLock_, [this](const std::uint8_t* data, std::size_t n) {
            return connection_ ? connection_->WriteSome(data, n) : std::size_t{0};
        });
    return true;
}

void SimTcpServer::Stop() {
    junk_.reset();
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    listener_.reset();
}

void SimTcpServer::Run() {
    while (!stop_) {
        std::unique_ptr<TcpConnection> c = listener_->Accept(kPollMs);
        if (!c) continue;
        ++connections_;
        serving_ = true;
        dropRequested_ = false;
        simulator_.StartConnection();
        ReplySchedule schedule;
        const auto write = [&](const std::vector<std::uint8_t>& b) {
            std::lock_guard<std::mutex> guard(writeLock_);
            return c->Write(b);
        };
        {
            std::lock_guard<std::mutex> guard(writeLock_);
            connection_ = c.get();
        }
        while (!stop_ && !dropRequested_) {
            bool closed = false;
            const std::vector<std::uint8_t> bytes =
                c->Read(WaitMs(simulator_, schedule, kPollMs), closed);
            if (!Serve(simulator_, schedule, bytes, stop_, write) || closed) break;
        }
        {
            std::lock_guard<std::mutex> guard(writeLock_);
            connection_ = nullptr;
            c->Close();
        }
        serving_ = false;
    }
}

SimPty::SimPty(ProcessorSimulator& simulator) : simulator_(simulator) {}

SimPty::~SimPty() { Stop(); }

bool SimPty::Start() {
    Stop();
    pty_ = std::make_unique<PseudoTerminal>();
    if (!pty_->Open()) {
        pty_.reset();
        return false;
    }
    slavePath_ = pty_->SlavePath();
    stop_ = false;
    hangUpRequested_ = false;
    thread_ = std::thread([this] { Run(); });
    junk_ = std::make_unique<JunkPump>(
        simulator_, writeLock_,
        [this](const std::uint8_t* data, std::size_t n) { return pty_->WriteSome(data, n); });
    return true;
}

void SimPty::Stop() {
    junk_.reset();
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    pty_.reset();
}

std::string SimPty::SlavePath() const { return slavePath_; }

bool SimPty::WaitForUnreadBytes(std::chrono::milliseconds limit) const {
    return pty_ && pty_->WaitForUnreadAtSlave(static_cast<int>(limit.count()));
}

void SimPty::Run() {
    ReplySchedule schedule;
    const auto hangUp = [this] {
        std::lock_guard<std::mutex> guard(writeLock_);
        pty_->Close();
    };
    while (!stop_) {
        if (hangUpRequested_) {
            hangUp();
            return;
        }
        const std::vector<std::uint8_t> bytes = pty_->Read(WaitMs(simulator_, schedule, kPollMs));
        // A write to a line nobody reads is no reason to end it; only a dropped link is.
        if (!Serve(simulator_, schedule, bytes, stop_, [&](const std::vector<std::uint8_t>& b) {
                std::lock_guard<std::mutex> guard(writeLock_);
                pty_->Write(b);
                return true;
            })) {
            hangUp();
            return;
        }
    }
}

}  // namespace dsp::sim
