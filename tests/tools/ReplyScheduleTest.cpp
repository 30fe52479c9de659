#include "tools/sim/ReplySchedule.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace dsp::sim {
namespace {

using std::chrono::milliseconds;

SimReply Reply(std::uint8_t tag, int holdMs) {
    SimReply r;
    r.bytes = {tag};
    r.holdMs = holdMs;
    return r;
}

class ReplyScheduleTest : public ::testing::Test {
protected:
    ReplySchedule::Clock::time_point At(int ms) const { return t0_ + milliseconds(ms); }
    // The tags of the replies due by then, in the order they leave.
    std::vector<int> TakeDue(int ms) {
        std::vector<int> tags;
        while (std::optional<SimReply> r = schedule_.TakeDue(At(ms))) tags.push_back(r->bytes[0]);
        return tags;
    }

    const ReplySchedule::Clock::time_point t0_ = ReplySchedule::Clock::now();
    ReplySchedule schedule_;
};

// A frame written again after the editor's wait while its answer is held: both copies are
// answered, each a hold after it arrived, and a short hold never overtakes a long one.
TEST_F(ReplyScheduleTest, HeldRepliesLeaveAHoldAfterTheirFramesAndInTheirOrder) {
    schedule_.Add(Reply(1, 1300), At(0));
    schedule_.Add(Reply(2, 1300), At(1000));
    schedule_.Add(Reply(3, 0), At(1100));  // due with the one ahead of it
    schedule_.Add(Reply(4, 100), At(2500));
    EXPECT_EQ(TakeDue(1299), std::vector<int>{});
    EXPECT_EQ(TakeDue(1300), std::vector<int>{1});
    EXPECT_EQ(TakeDue(2299), std::vector<int>{});
    EXPECT_EQ(TakeDue(2300), (std::vector<int>{2, 3}));
    EXPECT_EQ(TakeDue(2599), std::vector<int>{});
    EXPECT_EQ(TakeDue(2600), std::vector<int>{4});
    EXPECT_TRUE(schedule_.Empty());
}

TEST_F(ReplyScheduleTest, WaitsForInputUntilTheFirstReplyIsDue) {
    EXPECT_EQ(schedule_.WaitMs(20, At(0)), 20);
    schedule_.Add(Reply(1, 50), At(0));
    EXPECT_EQ(schedule_.WaitMs(20, At(0)), 20);
    EXPECT_EQ(schedule_.WaitMs(20, At(40)), 10);
    // A part of a millisecond left counts whole: the wait does not end just short of the time.
    EXPECT_EQ(schedule_.WaitMs(20, At(50) - std::chrono::microseconds(300)), 1);
    EXPECT_EQ(schedule_.WaitMs(20, At(60)), 0);
}

TEST_F(ReplyScheduleTest, KeepsOnlyRepliesThatWriteOrDropAndForgetsOnClear) {
    SimReply nothing;
    nothing.holdMs = 500;
    schedule_.Add(nothing, At(0));  // a swallowed answer holds nothing back
    EXPECT_TRUE(schedule_.Empty());
    SimReply drop;
    drop.dropLink = true;
    schedule_.Add(drop, At(0));
    ASSERT_TRUE(schedule_.TakeDue(At(0)).has_value());

    schedule_.Add(Reply(1, 1000), At(0));
    schedule_.Clear();  // a new connection: the old one's replies are gone, none holds back
    EXPECT_TRUE(schedule_.Empty());
    schedule_.Add(Reply(2, 0), At(10));
    EXPECT_EQ(TakeDue(10), std::vector<int>{2});
}

}  // namespace
}  // namespace dsp::sim
