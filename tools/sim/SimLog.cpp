/*
 * Keeps the sinks that get a simulator's log lines, the subscriptions that take them away, and a
 * record that stores every line with its time. A subscription holds the shared follower set and
 * its id. Ending it calls Remove, which takes the same lock Publish holds while calling the sinks.
 * The record subscribes with a sink that appends under the record's own lock and wakes its
 * waiters.
 */
#include "tools/sim/SimLog.h"

#include <algorithm>
#include <string_view>

#include "tools/sim/ProcessorSimulator.h"

namespace dsp::sim {

SimLogSubscription::SimLogSubscription(SimLogSubscription&& other) noexcept
    : followers_(std::move(other.followers_)), id_(std::exchange(other.id_, 0)) {}

SimLogSubscription& SimLogSubscription::operator=(SimLogSubscription&& other) noexcept {
    if (this != &other) {
        // This subscription's own sink goes first, so taking over the other's leaves no sink
        // behind with nobody to remove it.
        End();
        followers_ = std::move(other.followers_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

SimLogSubscription::~SimLogSubscription() { End(); }

void SimLogSubscription::End() {
    // An empty subscription (default-made, moved from or ended) returns at once, so End may be
    // called any number of times.
    if (!followers_) return;
    // Remove takes the lock Publish holds while calling the sinks, so this waits for a publish in
    // flight.
    followers_->Remove(id_);
    followers_.reset();
    id_ = 0;
}

SimLogSubscription SimLogFollowers::Subscribe(const std::shared_ptr<SimLogFollowers>& followers,
                                              SimLogSink sink) {
    std::lock_guard<std::mutex> guard(followers->lock_);
    // Ids start at 1 and only grow, so no sink gets 0, the id an empty subscription holds.
    const std::uint64_t id = followers->nextId_++;
    followers->sinks_.emplace_back(id, std::move(sink));
    return SimLogSubscription(followers, id);
}

void SimLogFollowers::Remove(std::uint64_t id) {
    SimLogSink gone;
    {
        // Taken while no sink is being called: the call in flight, if any, has returned.
        std::lock_guard<std::mutex> guard(lock_);
        const auto it = std::find_if(sinks_.begin(), sinks_.end(),
                                     [id](const auto& follower) { return follower.first == id; });
        // An id already removed is left alone.
        if (it == sinks_.end()) return;
        gone = std::move(it->second);
        sinks_.erase(it);
    }
    // What the sink holds goes outside the lock, in case it holds a subscription too.
}

std::vector<std::uint8_t> SimLogLine::Bytes() const {
    std::vector<std::uint8_t> bytes;
    // Only a line whose kind is R, W, L, D or S and whose second character is a space can list
    // bytes; any other line gives an empty vector.
    if (std::string_view("RWLDS").find(Kind()) == std::string_view::npos || text.size() < 2 ||
        text[1] != ' ')
        return bytes;
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    // Reads two hex digits every three characters, each pair followed by a space or the end: "R 10
    // 02" gives 0x10 from index 2 and 0x02 from index 5. A bad digit or a missing space empties
    // the whole result rather than leaving part of it.
    for (std::size_t i = 2; i + 1 < text.size(); i += 3) {
        const int high = digit(text[i]);
        const int low = digit(text[i + 1]);
        const bool separated = i + 2 == text.size() || text[i + 2] == ' ';
        if (high < 0 || low < 0 || !separated) return {};
        bytes.push_back(static_cast<std::uint8_t>(high << 4 | low));
    }
    return bytes;
}

SimLogRecord::SimLogRecord(ProcessorSimulator& simulator)
    : subscription_(simulator.Subscribe([this](const std::string& line) { Add(line); })) {}

SimLogRecord::~SimLogRecord() {
    // Before any member goes: from here on no thread of the simulator is inside Add.
    subscription_.End();
}

void SimLogRecord::Add(const std::string& line) {
    {
        std::lock_guard<std::mutex> guard(lock_);
        // The time is taken under the lock, so the lines stand in the order of their times.
        lines_.push_back({std::chrono::steady_clock::now(), line});
    }
    // Notified after the lock is released, so a woken waiter can take it at once.
    added_.notify_all();
}

std::vector<SimLogLine> SimLogRecord::Lines(std::size_t from) const {
    std::lock_guard<std::mutex> guard(lock_);
    // An index at or past the end gives no lines; the returned copy lets the caller read it
    // without the lock.
    if (from >= lines_.size()) return {};
    return {lines_.begin() + static_cast<std::ptrdiff_t>(from), lines_.end()};
}

bool SimLogRecord::WaitUntil(const std::function<bool(const std::vector<SimLogLine>&)>& done,
                             std::chrono::steady_clock::time_point deadline) const {
    std::unique_lock<std::mutex> lock(lock_);
    // done is checked before any wait and after each wake; at the deadline the result is done's
    // last answer, so true means the lines satisfied it.
    return added_.wait_until(lock, deadline, [&] { return done(lines_); });
}

}  // namespace dsp::sim
