#pragma once
// Replies waiting for their time. A held reply leaves no earlier than its hold after its frame
// arrived and never before the reply ahead of it, so the replies keep the order of their frames
// while the door goes on reading and the simulator goes on applying the frames that follow.

#include <chrono>
#include <deque>
#include <optional>

#include "tools/sim/ProcessorSimulator.h"

namespace dsp::sim {

class ReplySchedule {
public:
    using Clock = std::chrono::steady_clock;

    // The reply to a frame that arrived then. One with nothing to write and no link to drop is
    // let go.
    void Add(SimReply reply, Clock::time_point arrived);
    bool Empty() const { return waiting_.empty(); }
    // When the first reply waiting is due; only when one waits.
    Clock::time_point NextDue() const { return waiting_.front().due; }
    // How long to wait for input before the first reply is due: at most limitMs, 0 when it is.
    int WaitMs(int limitMs, Clock::time_point now) const;
    // The first reply, when it is due by now.
    std::optional<SimReply> TakeDue(Clock::time_point now);
    // A new connection: nothing waits.
    void Clear();

private:
    struct Waiting {
        Clock::time_point due;
        SimReply reply;
    };
    std::deque<Waiting> waiting_;
};

}  // namespace dsp::sim
