#pragma once
// Following the simulator's log from outside: the lines its threads log as they read and answer
// frames. A follower holds a subscription; ending the subscription takes its sink away so that,
// once the end returns, no call of the sink is in flight and none comes after, whichever of the
// simulator and the subscription ends first. The sink is kept until then, so it owns what it
// touches (captured by value or by a shared pointer). A follower that keeps the lines is a record
// (SimLogRecord), which owns both the lines and its subscription: nothing of it can be reached
// once it has gone, whenever that is.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace dsp::sim {

class ProcessorSimulator;

using SimLogSink = std::function<void(const std::string&)>;

class SimLogFollowers;

// One sink's hold on a simulator's log; empty when default-made, moved from or ended.
class SimLogSubscription {
public:
    SimLogSubscription() = default;
    SimLogSubscription(SimLogSubscription&& other) noexcept;
    SimLogSubscription& operator=(SimLogSubscription&& other) noexcept;
    SimLogSubscription(const SimLogSubscription&) = delete;
    SimLogSubscription& operator=(const SimLogSubscription&) = delete;
    ~SimLogSubscription();

    // Takes the sink away, waiting for a call of it in flight. Not from inside the sink.
    void End();

private:
    friend class SimLogFollowers;
    SimLogSubscription(std::shared_ptr<SimLogFollowers> followers, std::uint64_t id)
        : followers_(std::move(followers)), id_(id) {}

    std::shared_ptr<SimLogFollowers> followers_;
    std::uint64_t id_ = 0;
};

// The sinks of one simulator's log. The simulator and each subscription share it, so that
// either may go first.
class SimLogFollowers {
public:
    static SimLogSubscription Subscribe(const std::shared_ptr<SimLogFollowers>& followers,
                                        SimLogSink sink);

    // Calls every sink with the line made by makeLine, which is made only when there is one; the
    // sinks are called one after the other, under a lock their ends take too.
    template <typename MakeLine>
    void Publish(MakeLine&& makeLine) {
        std::lock_guard<std::mutex> guard(lock_);
        if (sinks_.empty()) return;
        const std::string line = std::forward<MakeLine>(makeLine)();
        for (const auto& follower : sinks_) follower.second(line);
    }

private:
    friend class SimLogSubscription;
    void Remove(std::uint64_t id);

    std::mutex lock_;
    std::uint64_t nextId_ = 1;
    std::vector<std::pair<std::uint64_t, SimLogSink>> sinks_;
};

// A line of the log and when it was logged.
struct SimLogLine {
    std::chrono::steady_clock::time_point at;
    std::string text;

    // The kind of the line: its first letter ('R' read, 'W' written, 'F' fault, ...).
    char Kind() const { return text.empty() ? '\0' : text[0]; }
    // The bytes a line of frames lists in hexadecimal after its kind ("R 10 02 ..."); empty for
    // a line of another kind.
    std::vector<std::uint8_t> Bytes() const;
};

// Every line a simulator logs from the record's making on, kept until the record goes. The
// record ends its subscription before anything of it goes: it may end before or after its
// simulator, while the simulator's threads still answer frames or after they have stopped.
class SimLogRecord {
public:
    explicit SimLogRecord(ProcessorSimulator& simulator);
    SimLogRecord(const SimLogRecord&) = delete;
    SimLogRecord& operator=(const SimLogRecord&) = delete;
    ~SimLogRecord();

    // The lines logged so far, from the one with this index on.
    std::vector<SimLogLine> Lines(std::size_t from = 0) const;
    // Waits until the lines logged so far satisfy done, at most until the deadline; whether they
    // did. done sees the lines under the record's lock: it calls nothing of the simulator.
    bool WaitUntil(const std::function<bool(const std::vector<SimLogLine>&)>& done,
                   std::chrono::steady_clock::time_point deadline) const;

private:
    void Add(const std::string& line);

    mutable std::mutex lock_;
    mutable std::condition_variable added_;
    std::vector<SimLogLine> lines_;
    // Made after what Add touches: a line may come as soon as it is made.
    SimLogSubscription subscription_;
};

}  // namespace dsp::sim
