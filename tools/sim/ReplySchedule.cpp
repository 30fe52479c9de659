#include "tools/sim/ReplySchedule.h"

#include <algorithm>

namespace dsp::sim {

void ReplySchedule::Add(SimReply reply, Clock::time_point arrived) {
    if (reply.bytes.empty() && !reply.dropLink) return;
    // Only the first reply is ever taken: one behind it waits for it whatever its own time.
    waiting_.push_back({arrived + std::chrono::milliseconds(reply.holdMs), std::move(reply)});
}

int ReplySchedule::WaitMs(int limitMs, Clock::time_point now) const {
    if (waiting_.empty()) return limitMs;
    // Rounded up, so that a wait ends at or after the due time rather than just before it.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(NextDue() - now).count();
    return static_cast<int>(std::clamp<long long>(left, 0, limitMs));
}

std::optional<SimReply> ReplySchedule::TakeDue(Clock::time_point now) {
    if (waiting_.empty() || waiting_.front().due > now) return std::nullopt;
    SimReply reply = std::move(waiting_.front().reply);
    waiting_.pop_front();
    return reply;
}

void ReplySchedule::Clear() { waiting_.clear(); }

}  // namespace dsp::sim
