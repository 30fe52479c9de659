// The transports' send side and reply side: one frame in flight, queueing and replacing,
// assembly, delivery with the round trip, keep-alive, and closing while a reply is handed over.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <ostream>
#include <span>
#include <string>
#include <thread>

#include "framework/runtime/ManualClock.h"
#include "link/FrameInFlight.h"
#include "link/Lnet.h"
#include "link/Lusb.h"
#include "model/Lcmd.h"
#include "tests/link/TestLinkOwner.h"

namespace dsp {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

Bytes Frame(std::uint8_t code, Bytes payload = {}, std::uint8_t sender = 0,
            std::uint8_t receiver = 1) {
    Bytes f;
    f.reserve(payload.size() + 9);
    for (std::uint8_t b : {std::uint8_t{0x10}, std::uint8_t{0x02}, sender, receiver,
                           static_cast<std::uint8_t>(payload.size() + 1), code}) {
        f.push_back(b);
    }
    for (std::uint8_t b : payload) f.push_back(b);
    f.push_back(0x10);
    f.push_back(0x03);
    std::uint8_t x = 0;
    for (std::uint8_t b : f) x ^= b;
    f.push_back(x);
    return f;
}
Bytes Reply(std::uint8_t code, Bytes payload = {}) { return Frame(code, std::move(payload), 1, 0); }
const Bytes kLossSign{0x00, 0x00};

// A network transport whose writes are recorded; the test's thread plays the UI thread.
template <class Transport>
class TransportFixture {
public:
    TransportFixture() {
        link.SetWriteRoutine([this](const std::uint8_t* bytes, std::size_t count) {
            std::size_t written = 0;
            {
                std::lock_guard<std::mutex> guard(mutex);
                writes.emplace_back(bytes, bytes + count);
                written = writes.size();
            }
            if (OnWrite) OnWrite(written);
        });
    }
    // Called on the worker, with the link's lock held, after the nth write went out (set before
    // the first frame is handed over): a line whose bytes come as a frame is written.
    std::function<void(std::size_t n)> OnWrite;
    std::vector<Bytes> Writes() {
        std::lock_guard<std::mutex> guard(mutex);
        return writes;
    }
    bool WaitForWrites(std::size_t n) {
        return owner.PumpUntil([&] { return Writes().size() >= n; });
    }
    // The device answers: the bytes arrive, the worker assembles and hands over the reply.
    void Answer(const Bytes& bytes) { link.PutReceived(bytes.data(), bytes.size()); }
    // The device's sign that it lost the frame in flight: a short read between frames.
    void LossSign() { link.PutReceived(kLossSign.data(), kLossSign.size()); }
    bool WaitForReplies(std::size_t n) {
        return owner.PumpUntil([&] { return owner.Replies().size() >= n; });
    }

    // The transport goes first: its worker may write until it is stopped.
    TestLinkOwner owner;
    std::mutex mutex;
    std::vector<Bytes> writes;
    Transport link{&owner};
};

class NetTransport : public ::testing::Test, public TransportFixture<LNetProc> {
protected:
    void SetUp() override { ASSERT_TRUE(link.OpenLink()); }
};

TEST_F(NetTransport, OneFrameInFlightTheRestInTurn) {
    link.QueueFrame(Frame(16), true);
    ASSERT_TRUE(WaitForWrites(1));
    EXPECT_TRUE(link.AwaitingReply());
    link.QueueFrame(Frame(19), true);
    link.QueueFrame(Frame(34), true);
    // Held back: a frame sent early would reach the line before the 19 that follows the reply.
    EXPECT_EQ(link.WaitingFrames(), (std::vector<Bytes>{Frame(19), Frame(34)}));

    Answer(Reply(16));
    ASSERT_TRUE(WaitForReplies(1));
    ASSERT_TRUE(WaitForWrites(2));
    EXPECT_EQ(Writes()[1], Frame(19));
    Answer(Reply(19, {'W', 'Q', 'J'}));
    ASSERT_TRUE(WaitForReplies(2));
    ASSERT_TRUE(WaitForWrites(3));
    EXPECT_EQ(Writes()[2], Frame(34));
    Answer(Reply(34, Bytes(30, 0)));
    ASSERT_TRUE(WaitForReplies(3));
    ASSERT_TRUE(owner.PumpUntil([&] { return !link.AwaitingReply(); }));
    const auto replies = owner.Replies();
    EXPECT_EQ(replies[0].msg, WM_LINK_REPLY);
    EXPECT_EQ(replies[0].frame, Reply(16));
    EXPECT_EQ(replies[2].frame, Reply(34, Bytes(30, 0)));
}

// Answers that arrive in a burst (a processor answering the copies of frames it was sent twice,
// a line that held them) can name no frame the worker has not written yet. None of them
// releases a frame before it reached the line, so no waiting frame takes its place in the
// transmit buffer before it was written, and none is lost.
TEST_F(NetTransport, AFrameIsReleasedOnlyOnceWrittenSoNoFrameHandedOverIsLost) {
    const Bytes gainA = Frame(52, {3, 1, 0}), gainB = Frame(52, {4, 2, 0}),
                gainC = Frame(52, {5, 3, 0});
    link.QueueFrame(gainA, true);
    ASSERT_TRUE(WaitForWrites(1));
    link.QueueFrame(gainB, true);
    link.QueueFrame(gainC, true);
    Bytes burst;
    for (int i = 0; i < 3; ++i) {
        const Bytes echo = Reply(52);
        burst.insert(burst.end(), echo.begin(), echo.end());
    }
    Answer(burst);
    ASSERT_TRUE(WaitForReplies(3));
    ASSERT_TRUE(WaitForWrites(2));
    EXPECT_EQ(Writes()[1], gainB);
    EXPECT_EQ(link.WaitingFrames(), std::vector<Bytes>{gainC});
    std::vector<unsigned> messages;
    for (const auto& r : owner.Replies()) messages.push_back(r.msg);
    EXPECT_EQ(messages, (std::vector<unsigned>{WM_LINK_REPLY, WM_LINK_UNASKED, WM_LINK_UNASKED}));
    Answer(Reply(52));
    ASSERT_TRUE(WaitForWrites(3));
    EXPECT_EQ(Writes(), (std::vector<Bytes>{gainA, gainB, gainC}));
}

// A frame that is not the answer to the frame in flight (levels the processor sends on its own,
// a name of another slot) goes on as unasked and releases nothing; the answer then does.
TEST_F(NetTransport, AFrameThatAnswersNothingGoesOnUnaskedAndReleasesNothing) {
    link.QueueFrame(Frame(41, {0}), true);
    ASSERT_TRUE(WaitForWrites(1));
    link.QueueFrame(Frame(41, {1}), true);
    Answer(Reply(64, Bytes(37, 0)));
    Answer(Reply(41, {1}));
    ASSERT_TRUE(WaitForReplies(2));
    EXPECT_EQ(owner.Replies()[0].msg, WM_LINK_UNASKED);
    EXPECT_EQ(owner.Replies()[1].msg, WM_LINK_UNASKED);
    EXPECT_EQ(owner.Replies()[1].roundTripMs, 0u);
    EXPECT_EQ(link.WaitingFrames(), std::vector<Bytes>{Frame(41, {1})});
    Answer(Reply(41, {0}));
    ASSERT_TRUE(WaitForReplies(3));
    EXPECT_EQ(owner.Replies()[2].msg, WM_LINK_REPLY);
    ASSERT_TRUE(WaitForWrites(2));
    EXPECT_EQ(Writes()[1], Frame(41, {1}));
}

TEST_F(NetTransport, AWaitingEditCollapsesAndGoesOutAfterTheReply) {
    link.QueueFrame(Frame(64), false);
    ASSERT_TRUE(WaitForWrites(1));
    for (std::uint8_t v = 1; v <= 3; ++v)
        link.QueueFrame(Frame(0x33, {4, 2, v}), false);  // one EQ band
    EXPECT_EQ(link.WaitingFrames(), std::vector<Bytes>{Frame(0x33, {4, 2, 3})});
    Answer(Reply(64, Bytes(37, 0)));
    ASSERT_TRUE(WaitForWrites(2));
    EXPECT_EQ(Writes()[1], Frame(0x33, {4, 2, 3}));
    // The collapsed edit is the one in flight; nothing else waits to follow it.
    EXPECT_TRUE(link.AwaitingReply());
    EXPECT_TRUE(link.WaitingFrames().empty());
}

TEST_F(NetTransport, FramesOfTheReplyHandlerFollowAtOnce) {
    // The handler asks for the next name as the session does; the worker is still waiting in
    // the delivery, so the request is queued and goes out when the handler returns.
    owner.OnReply = [&](const TestLinkOwner::Reply& r) {
        if (r.frame[5] == 41 && r.frame[6] < 2)
            link.QueueFrame(Frame(41, {static_cast<std::uint8_t>(r.frame[6] + 1)}), true);
    };
    link.QueueFrame(Frame(41, {0}), true);
    for (std::uint8_t s = 0; s < 3; ++s) {
        ASSERT_TRUE(WaitForWrites(s + 1u));
        EXPECT_EQ(Writes()[s], Frame(41, {s}));
        Answer(Reply(41, {s}));
        ASSERT_TRUE(WaitForReplies(s + 1u));
    }
    ASSERT_TRUE(owner.PumpUntil([&] { return !link.AwaitingReply(); }));
    EXPECT_EQ(Writes().size(), 3u);
}

TEST_F(NetTransport, DropsBytesBeforeTheFrameAndResynchronisesAfterALengthZero) {
    link.QueueFrame(Frame(16), true);
    ASSERT_TRUE(WaitForWrites(1));
    Bytes noise = {0x55, 0x10, 0x41, 0x10, 0x02, 0x01, 0x00, 0x00};  // a frame that never ends
    Answer(noise);
    Answer(Reply(16));
    ASSERT_TRUE(WaitForReplies(1));
    EXPECT_EQ(owner.Replies()[0].frame, Reply(16));
}

TEST_F(NetTransport, ChunksHandedInBeforeTheWorkerTookTheFirstAreKept) {
    link.QueueFrame(Frame(19), true);
    ASSERT_TRUE(WaitForWrites(1));
    const Bytes reply = Reply(19, {'W', 'Q', 'J', ' ', 'V', '0', '1', '0'});
    {
        // While the lock is held the worker cannot drain: both chunks wait together.
        std::lock_guard<TCriticalSection> hold(link.Lock());
        link.PutReceived(reply.data(), 6);
        link.PutReceived(reply.data() + 6, reply.size() - 6);
    }
    ASSERT_TRUE(WaitForReplies(1));
    EXPECT_EQ(owner.Replies()[0].frame, reply);
}

TEST(UsbTransport, SixtyFourBytesBeforeTheFirstFrameAreOneRawReply) {
    TransportFixture<LUsbProc> t;
    ASSERT_TRUE(t.link.OpenLink());
    Bytes raw(64);
    for (int i = 0; i < 64; ++i) raw[i] = static_cast<std::uint8_t>(i);
    t.Answer(raw);
    ASSERT_TRUE(t.WaitForReplies(1));
    EXPECT_EQ(t.owner.Replies()[0].frame, raw);
    EXPECT_EQ(t.owner.Replies()[0].roundTripMs, 0u);
    EXPECT_FALSE(t.link.Framed());
    t.link.QueueFrame(Frame(16), true);
    EXPECT_TRUE(t.link.Framed());
}

TEST(UsbTransport, FramesHandedToAClosedTransportAreDropped) {
    TransportFixture<LUsbProc> t;
    t.link.QueueFrame(Frame(16), true);
    EXPECT_FALSE(t.link.AwaitingReply());
    ASSERT_TRUE(t.link.OpenLink());
    t.link.CloseLink();
    t.link.QueueFrame(Frame(16), true);
    EXPECT_TRUE(t.Writes().empty());
    EXPECT_EQ(t.owner.ActiveTimers(), 0);
}

// Keep-alive and round trip on the manual clock (created before the transport's worker).
TEST(NetTransportClock, KeepAliveTwoSecondsAfterTheLastFrame) {
    TManualClock clock;
    TransportFixture<LNetProc> t;
    t.link.SetWaitTimeout(100000);
    ASSERT_TRUE(t.link.OpenLink());
    auto advance = [&](std::chrono::milliseconds by) {
        clock.Advance(by);
        t.owner.FireDueTimers();
    };
    // An idle open link: the first keep-alive at 2000 ms. The timer runs on this thread, so a
    // keep-alive handed over shows in the transport's state at once.
    advance(1999ms);
    EXPECT_FALSE(t.link.AwaitingReply());
    EXPECT_TRUE(t.Writes().empty());
    advance(1ms);
    ASSERT_TRUE(t.WaitForWrites(1));
    EXPECT_EQ(t.Writes()[0], Frame(18));
    EXPECT_EQ(t.link.GetWaitTimeout(), 5000u);
    // Awaited: no keep-alive, not even one waiting its turn.
    advance(2000ms);
    EXPECT_TRUE(t.link.WaitingFrames().empty());
    EXPECT_EQ(t.Writes().size(), 1u);
    t.Answer(Reply(1));
    ASSERT_TRUE(t.WaitForReplies(1));
    ASSERT_TRUE(t.owner.PumpUntil([&] { return !t.link.AwaitingReply(); }));
    // A frame handed over 1900 ms into the next interval postpones the keep-alive to 3900.
    t.link.SetWaitTimeout(100000);
    t.link.QueueFrame(Frame(16), true);  // at 4000: next keep-alive due at 6000
    ASSERT_TRUE(t.WaitForWrites(2));
    t.Answer(Reply(16));
    ASSERT_TRUE(t.owner.PumpUntil([&] { return !t.link.AwaitingReply(); }));
    advance(1900ms);
    t.link.QueueFrame(Frame(64), false);  // at 5900: due at 7900
    ASSERT_TRUE(t.WaitForWrites(3));
    t.Answer(Reply(64, Bytes(37, 0)));
    ASSERT_TRUE(t.owner.PumpUntil([&] { return !t.link.AwaitingReply(); }));
    advance(1999ms);
    EXPECT_FALSE(t.link.AwaitingReply());
    EXPECT_EQ(t.Writes().size(), 3u);
    advance(1ms);
    ASSERT_TRUE(t.WaitForWrites(4));
    EXPECT_EQ(t.Writes()[3], Frame(18));
    t.link.SetWaitTimeout(100000);
    t.Answer(Reply(1));
    ASSERT_TRUE(t.owner.PumpUntil([&] { return !t.link.AwaitingReply(); }));
    // Paused: none.
    t.link.SetPaused(true);
    advance(4000ms);
    EXPECT_FALSE(t.link.AwaitingReply());
    EXPECT_EQ(t.Writes().size(), 4u);
    // The device ID of keep-alives follows the session's.
    t.link.SetPaused(false);
    t.link.SetDeviceId(9);
    advance(2000ms);
    ASSERT_TRUE(t.WaitForWrites(5));
    EXPECT_EQ(t.Writes()[4], Frame(18, {}, 0, 9));
}

TEST(NetTransportClock, ReplyCarriesItsRoundTrip) {
    TManualClock clock;
    TransportFixture<LNetProc> t;
    t.link.SetWaitTimeout(100000);
    ASSERT_TRUE(t.link.OpenLink());
    t.link.QueueFrame(Frame(16), true);
    ASSERT_TRUE(t.WaitForWrites(1));
    clock.Advance(1500ms);
    t.Answer(Reply(16));
    ASSERT_TRUE(t.WaitForReplies(1));
    EXPECT_EQ(t.owner.Replies()[0].roundTripMs, 1500u);
}

// A reply handed on a byte at a time, the whole longer than the wait: bytes that are no frame yet
// answer nothing, so the wait runs out and the frame is written again; but a frame that goes on
// taking bytes is not given up before a second wait has run out, and the reply is one answer.
TEST(NetTransportClock, AReplyArrivingInPiecesForLongerThanTheWaitIsTakenWhole) {
    TManualClock clock;
    TransportFixture<LNetProc> t;
    t.link.SetWaitTimeout(100);
    ASSERT_TRUE(t.link.OpenLink());
    t.link.QueueFrame(Frame(39, {3}), true);
    ASSERT_TRUE(t.WaitForWrites(1));
    const Bytes block = Reply(36, Bytes(51, 3));
    for (std::uint8_t b : block) {
        ASSERT_TRUE(clock.WaitForWaiters(1));
        clock.Advance(3ms);
        t.Answer({b});
    }
    ASSERT_TRUE(t.WaitForReplies(1));
    EXPECT_EQ(t.owner.Replies()[0].frame, block);
    EXPECT_EQ(t.owner.Replies()[0].msg, WM_LINK_REPLY);
    EXPECT_EQ(t.Writes().size(), 2u);
}

// ---- a frame written more than once

// A network transport on the manual clock: time-outs happen only when the test says so.
class NetTransportCopies : public ::testing::Test {
protected:
    void SetUp() override {
        t_.link.SetWaitTimeout(1000);
        t_.link.SetRewriteRoutine([this](const std::uint8_t* bytes, std::size_t count) {
            std::lock_guard<std::mutex> guard(t_.mutex);
            t_.writes.emplace_back(bytes, bytes + count);
            ++rewrites_;
        });
        ASSERT_TRUE(t_.link.OpenLink());
    }
    int Rewrites() {
        std::lock_guard<std::mutex> guard(t_.mutex);
        return rewrites_;
    }
    std::vector<unsigned> Messages() {
        std::vector<unsigned> m;
        for (const auto& r : t_.owner.Replies()) m.push_back(r.msg);
        return m;
    }
    // Moves the clock once the worker waits, and waits for its next wait.
    void Pass(std::chrono::milliseconds span) {
        ASSERT_TRUE(clock_.WaitForWaiters(1));
        clock_.Advance(span);
        ASSERT_TRUE(clock_.WaitForWaiters(1));
    }
    void TimeOut() { Pass(1000ms); }

    TManualClock clock_;  // before the transport's worker
    TransportFixture<LNetProc> t_;
    int rewrites_ = 0;
};

const Bytes kName0 = Frame(41, {0}), kName1 = Frame(41, {1}), kName2 = Frame(41, {2});

// The processor said it lost the frame in flight, and lost the write after it too: each sign
// has the frame written again. A third sign writes nothing (a line making signs up before its
// answers would have them bring ever more writes): that loss waits for the resend. The answer
// releases the next frame at once, without a wait.
TEST_F(NetTransportCopies, TwoLossSignsWriteTheFrameTwiceAndTheNextGoesOnItsAnswer) {
    t_.link.QueueFrame(kName0, true);
    ASSERT_TRUE(t_.WaitForWrites(1));
    t_.link.QueueFrame(kName1, true);
    for (std::size_t sign = 1; sign <= 2; ++sign) {
        t_.LossSign();
        ASSERT_TRUE(t_.WaitForWrites(1 + sign));
    }
    t_.LossSign();
    t_.Answer(Reply(41, {0}));
    ASSERT_TRUE(t_.WaitForWrites(4));  // the clock stands still: no wait time-out passed
    EXPECT_EQ(t_.Writes(), (std::vector<Bytes>{kName0, kName0, kName0, kName1}));
    EXPECT_EQ(Rewrites(), 2);
    // Had the processor answered both copies after all, the second answer is no answer.
    t_.Answer(Reply(41, {0}));
    t_.Answer(Reply(41, {1}));
    ASSERT_TRUE(t_.WaitForReplies(3));
    EXPECT_EQ(Messages(), (std::vector<unsigned>{WM_LINK_REPLY, WM_LINK_UNASKED, WM_LINK_REPLY}));
}

// Stray bytes just after an answer, taken while the next frame was handed over but not yet
// written: they tell of no loss of that frame, and the frame answered is not written again.
TEST_F(NetTransportCopies, ALossSignBeforeTheNextFrameReachedTheLineWritesNothingAgain) {
    t_.owner.OnReply = [&](const TestLinkOwner::Reply& r) {
        if (r.msg == WM_LINK_REPLY && r.frame[6] == 0) t_.link.QueueFrame(kName1, true);
    };
    t_.link.QueueFrame(kName0, true);
    ASSERT_TRUE(t_.WaitForWrites(1));
    {
        // One drain: the answer, then the sign, as they came.
        std::lock_guard<TCriticalSection> hold(t_.link.Lock());
        const Bytes answer = Reply(41, {0});
        t_.link.PutReceived(answer.data(), answer.size());
        t_.LossSign();
    }
    ASSERT_TRUE(t_.WaitForWrites(2));
    t_.Answer(Reply(41, {1}));
    ASSERT_TRUE(t_.WaitForReplies(2));
    EXPECT_EQ(Messages(), (std::vector<unsigned>{WM_LINK_REPLY, WM_LINK_REPLY}));
    EXPECT_EQ(t_.Writes(), (std::vector<Bytes>{kName0, kName1}));
    EXPECT_EQ(Rewrites(), 0);
    EXPECT_TRUE(t_.owner.PumpUntil([&] { return !t_.link.AwaitingReply(); }));
}

// A frame written again on a time-out may be answered twice. Its second answer is unasked: it
// names the slot of the frame before. A frame the processor sends between the two answers is
// unasked too, and neither shifts the answers that follow.
TEST_F(NetTransportCopies, AnUnaskedFrameBetweenTheAnswersToAFrameWrittenTwiceChangesNothing) {
    t_.link.QueueFrame(kName0, true);
    ASSERT_TRUE(t_.WaitForWrites(1));
    ASSERT_NO_FATAL_FAILURE(TimeOut());
    ASSERT_TRUE(t_.WaitForWrites(2));
    t_.link.QueueFrame(kName1, true);
    t_.link.QueueFrame(kName2, true);
    t_.Answer(Reply(41, {0}));
    ASSERT_TRUE(t_.WaitForWrites(3));
    t_.Answer(Reply(64, Bytes(37, 0)));
    t_.Answer(Reply(41, {0}));
    ASSERT_TRUE(t_.WaitForReplies(3));
    EXPECT_EQ(t_.link.WaitingFrames(), std::vector<Bytes>{kName2});
    t_.Answer(Reply(41, {1}));
    ASSERT_TRUE(t_.WaitForWrites(4));
    EXPECT_EQ(Messages(), (std::vector<unsigned>{WM_LINK_REPLY, WM_LINK_UNASKED, WM_LINK_UNASKED,
                                                 WM_LINK_REPLY}));
    EXPECT_EQ(t_.Writes(), (std::vector<Bytes>{kName0, kName0, kName1, kName2}));
    EXPECT_EQ(t_.owner.Replies()[3].frame, Reply(41, {1}));
}

// Two bare acknowledgements look alike. The first acknowledgement of a frame written twice
// releases the next; an acknowledgement that arrives before that frame reached the line cannot
// be its answer and goes on unasked. It may be the resend's answer or a copy of the first: in
// doubt the resend still owes its answer, so a barrier goes before the next frame, and the
// acknowledgement after the barrier's answer is the frame's own. The barrier's answer is the
// link's own: the window never sees it.
TEST_F(NetTransportCopies, AnAcknowledgementCountsOnlyForAFrameAlreadyWritten) {
    const Bytes storeName = Frame(38, Bytes(14, 'A')), store = Frame(33, {4});
    t_.owner.OnReply = [&](const TestLinkOwner::Reply& r) {
        if (r.msg == WM_LINK_REPLY && t_.Writes().back() == storeName)
            t_.link.QueueFrame(store, true);
    };
    t_.link.QueueFrame(storeName, true);
    ASSERT_TRUE(t_.WaitForWrites(1));
    ASSERT_NO_FATAL_FAILURE(TimeOut());
    ASSERT_TRUE(t_.WaitForWrites(2));
    Bytes twoAcks = Reply(1);
    twoAcks.insert(twoAcks.end(), twoAcks.begin(), twoAcks.end());
    t_.Answer(twoAcks);
    ASSERT_TRUE(t_.WaitForReplies(2));
    ASSERT_TRUE(t_.WaitForWrites(4));
    EXPECT_TRUE(t_.link.AwaitingReply());
    t_.Answer(Reply(41, {0}));
    t_.Answer(Reply(1));
    ASSERT_TRUE(t_.WaitForReplies(3));
    ASSERT_TRUE(t_.owner.PumpUntil([&] { return !t_.link.AwaitingReply(); }));
    EXPECT_EQ(Messages(), (std::vector<unsigned>{WM_LINK_REPLY, WM_LINK_UNASKED, WM_LINK_REPLY}));
    EXPECT_EQ(t_.Writes(), (std::vector<Bytes>{storeName, storeName, Frame(41, {0}), store}));
}

// Written again after its answer, a frame would only bring an answer nobody asked for: a wait
// that times out after the answer writes nothing.
TEST_F(NetTransportCopies, ATimeOutAfterTheAnswerWritesNothingAgain) {
    t_.link.QueueFrame(kName0, true);
    ASSERT_TRUE(t_.WaitForWrites(1));
    t_.Answer(Reply(41, {0}));
    ASSERT_TRUE(t_.WaitForReplies(1));
    ASSERT_NO_FATAL_FAILURE(TimeOut());
    ASSERT_NO_FATAL_FAILURE(TimeOut());
    EXPECT_EQ(t_.Writes().size(), 1u);
}

// A frame written again after a wait is answered twice, and the processor loses the next frame.
// The copy's answer (the same echo, or the same bare acknowledgement of a processor that answers
// edits so) is no answer to the next frame, which goes out behind a barrier: the loss sign after
// the barrier's answer has that frame written again, not the poll behind it, and its own answer
// then releases the poll.
struct TCopyAnswerCase {
    const char* name;
    Bytes answer;
};

void PrintTo(const TCopyAnswerCase& c, std::ostream* os) { *os << c.name; }

class NetTransportCopyThenLoss : public NetTransportCopies,
                                 public ::testing::WithParamInterface<TCopyAnswerCase> {};

TEST_P(NetTransportCopyThenLoss, TheLossSignWritesTheLostEditAgainNotTheFrameBehindIt) {
    const Bytes edit1 = Frame(52, {3, 201, 0}), edit2 = Frame(52, {3, 202, 0}), poll = Frame(64);
    const Bytes& answer = GetParam().answer;
    t_.link.QueueFrame(edit1, false);
    ASSERT_TRUE(t_.WaitForWrites(1));
    ASSERT_NO_FATAL_FAILURE(TimeOut());
    ASSERT_TRUE(t_.WaitForWrites(2));
    t_.link.QueueFrame(edit2, false);
    t_.link.QueueFrame(poll, false);
    // The copy's answer reaches the link once the next edit is on the line.
    t_.Answer(answer);
    ASSERT_TRUE(t_.WaitForWrites(4));
    t_.Answer(answer);
    t_.Answer(Reply(41, {0}));
    ASSERT_TRUE(t_.WaitForReplies(2));
    t_.LossSign();
    ASSERT_TRUE(t_.WaitForWrites(5));
    t_.Answer(answer);
    ASSERT_TRUE(t_.WaitForWrites(6));
    EXPECT_EQ(t_.Writes(), (std::vector<Bytes>{edit1, edit1, Frame(41, {0}), edit2, edit2, poll}));
    EXPECT_EQ(Messages(), (std::vector<unsigned>{WM_LINK_REPLY, WM_LINK_UNASKED, WM_LINK_REPLY}));
}

INSTANTIATE_TEST_SUITE_P(Answers, NetTransportCopyThenLoss,
                         ::testing::Values(TCopyAnswerCase{"Echo", Reply(52)},
                                           TCopyAnswerCase{"Acknowledgement", Reply(1)}),
                         [](const auto& row) { return std::string(row.param.name); });

// A processor that keeps losing one frame: its first two signs have it written again, and no
// sign postpones a wait, so the link gives up on the frame when the waits would have (its
// resend, then four waits more, the sixth wait), and then sends the next frame.
TEST_F(NetTransportCopies, AFrameLostOverAndOverIsGivenUpOnWhenItsWaitsRunOut) {
    t_.link.SetMaxResends(1);
    t_.link.QueueFrame(kName0, true);
    t_.link.QueueFrame(kName1, true);
    ASSERT_TRUE(t_.WaitForWrites(1));
    std::size_t writes = 1;
    for (int wait = 1; wait <= 6; ++wait) {
        ASSERT_TRUE(clock_.WaitForWaiters(1));
        clock_.Advance(600ms);
        t_.LossSign();
        if (wait <= LFrameInFlight::kMaxSignRewrites) {
            ASSERT_TRUE(t_.WaitForWrites(++writes)) << "wait " << wait;
        }
        EXPECT_TRUE(t_.owner.LinkStates().empty());
        // The wait still ends 1000 ms after it began.
        ASSERT_NO_FATAL_FAILURE(Pass(400ms));
        if (wait == 1) {
            ASSERT_TRUE(t_.WaitForWrites(++writes));  // the resend
        }
    }
    ASSERT_TRUE(t_.WaitForWrites(writes + 1));
    std::vector<Bytes> expected(writes, kName0);
    expected.push_back(kName1);
    EXPECT_EQ(t_.Writes(), expected);
    EXPECT_EQ(Rewrites(), LFrameInFlight::kMaxSignRewrites);
    ASSERT_EQ(t_.owner.LinkStates().size(), 1u);
    EXPECT_EQ(t_.owner.LinkStates()[0].wParam, static_cast<std::uintptr_t>(lsReplyTimeout));
}

// After giving up on a frame the link is clean: the next waiting frame goes out as after an
// answer, a frame handed over later is written, and no time-out is reported again.
TEST_F(NetTransportCopies, AfterAGiveUpTheNextFrameGoesOutAndNoTimeOutIsReportedAgain) {
    t_.link.SetMaxResends(0);
    t_.link.QueueFrame(kName0, true);
    t_.link.QueueFrame(kName1, true);
    ASSERT_TRUE(t_.WaitForWrites(1));
    for (int wait = 1; wait <= 5; ++wait) {
        ASSERT_NO_FATAL_FAILURE(TimeOut());
    }
    ASSERT_TRUE(t_.WaitForWrites(2));
    EXPECT_EQ(t_.Writes()[1], kName1);
    t_.Answer(Reply(41, {1}));
    ASSERT_TRUE(t_.WaitForReplies(1));
    EXPECT_EQ(Messages(), std::vector<unsigned>{WM_LINK_REPLY});
    ASSERT_TRUE(t_.owner.PumpUntil([&] { return !t_.link.AwaitingReply(); }));
    for (int wait = 1; wait <= 6; ++wait) {
        ASSERT_NO_FATAL_FAILURE(TimeOut());
    }
    EXPECT_EQ(t_.owner.LinkStates().size(), 1u);
    t_.link.QueueFrame(kName2, true);
    ASSERT_TRUE(t_.WaitForWrites(3));
    EXPECT_EQ(t_.Writes()[2], kName2);
}

// Stray bytes after an answer look like the start of the longest frame (length 0xFF, 263
// bytes): the next answer goes into that frame, which never completes. The answer came after the
// frame was written, during the wait that write began, whether the worker had begun that wait
// when it handed the answer on or not: the frame start took bytes during the wait and goes on,
// and the frame is written again. At the end of the next wait, in which it took no byte, the
// frame start is given up and the bytes after it searched again: the answer is found there.
struct TAnswerInStrayStartCase {
    const char* name;
    bool asTheFrameIsWritten;  // else once the worker waits
};

void PrintTo(const TAnswerInStrayStartCase& c, std::ostream* os) { *os << c.name; }

class NetTransportStrayStart : public NetTransportCopies,
                               public ::testing::WithParamInterface<TAnswerInStrayStartCase> {};

TEST_P(NetTransportStrayStart, AFrameStartThatNeverCompletesIsGivenUpAndTheAnswerInItFound) {
    const Bytes answer1 = Reply(41, {1});
    if (GetParam().asTheFrameIsWritten) {
        t_.OnWrite = [&](std::size_t n) {
            if (n == 2) t_.Answer(answer1);
        };
    }
    t_.link.SetMaxResends(1);
    t_.link.QueueFrame(kName0, true);
    t_.link.QueueFrame(kName1, true);
    ASSERT_TRUE(t_.WaitForWrites(1));
    Bytes line = Reply(41, {0});
    for (std::uint8_t b : {0x10, 0x02, 0x01, 0x00, 0xFF}) line.push_back(b);
    t_.Answer(line);
    ASSERT_TRUE(t_.WaitForWrites(2));
    ASSERT_TRUE(t_.WaitForReplies(1));
    if (!GetParam().asTheFrameIsWritten) {
        ASSERT_TRUE(clock_.WaitForWaiters(1));
        t_.Answer(answer1);
    }
    ASSERT_NO_FATAL_FAILURE(TimeOut());
    ASSERT_TRUE(t_.WaitForWrites(3));
    EXPECT_EQ(t_.owner.Replies().size(), 1u);
    ASSERT_TRUE(clock_.WaitForWaiters(1));
    clock_.Advance(1000ms);
    ASSERT_TRUE(t_.WaitForReplies(2));
    EXPECT_EQ(Messages(), (std::vector<unsigned>{WM_LINK_REPLY, WM_LINK_REPLY}));
    EXPECT_EQ(t_.owner.Replies()[1].frame, answer1);
    EXPECT_EQ(t_.Writes(), (std::vector<Bytes>{kName0, kName1, kName1}));
}

INSTANTIATE_TEST_SUITE_P(Answers, NetTransportStrayStart,
                         ::testing::Values(TAnswerInStrayStartCase{"AsTheFrameIsWritten", true},
                                           TAnswerInStrayStartCase{"OnceTheWorkerWaits", false}),
                         [](const auto& row) { return std::string(row.param.name); });

// Bytes that complete by their length but are no frame (their end markers elsewhere) answer
// nothing, and the frames inside them are found: here a stray frame start of length 9 swallows
// the first bytes of the answer.
TEST_F(NetTransport, TheFramesInsideBytesThatAreNoFrameAreFound) {
    link.QueueFrame(Frame(41, {0}), true);
    ASSERT_TRUE(WaitForWrites(1));
    Bytes line{0x10, 0x02, 0x01, 0x00, 0x01};
    const Bytes answer = Reply(41, {0});
    line.insert(line.end(), answer.begin(), answer.end());
    Answer(line);
    ASSERT_TRUE(WaitForReplies(1));
    EXPECT_EQ(owner.Replies()[0].msg, WM_LINK_REPLY);
    EXPECT_EQ(owner.Replies()[0].frame, answer);
}

// Bytes between frames tell of a lost frame only while its answer is awaited and they begin no
// reply: not when they are part of a reply, nor after the answer.
TEST_F(NetTransport, ShortReadsOfAReplyOrAfterItsAnswerWriteNothingAgain) {
    link.QueueFrame(Frame(41, {0}), true);
    ASSERT_TRUE(WaitForWrites(1));
    const Bytes reply = Reply(41, {0});
    // Short reads that begin, continue and complete a reply (a reply handed on a few bytes at a
    // time begins with its DLE alone) are no signs.
    link.PutReceived(reply.data(), 1);
    link.PutReceived(reply.data() + 1, 4);
    Answer(Bytes(reply.begin() + 5, reply.end() - 1));
    link.PutReceived(&reply.back(), 1);
    ASSERT_TRUE(WaitForReplies(1));
    LossSign();
    Answer(Reply(1));  // an unasked frame, taken after the sign
    ASSERT_TRUE(WaitForReplies(2));
    EXPECT_EQ(Writes().size(), 1u);
    EXPECT_FALSE(link.AwaitingReply());
}

// The network transport, whose worker's calls the tests below watch.
using TNetTransport = LChunkTransport<LNet>;

// A network transport that counts the bytes its worker hands to the byte handling.
class TCountingNetProc final : public TNetTransport {
public:
    using TNetTransport::TNetTransport;
    // The worker calls into this object: it stops before the object is taken apart.
    ~TCountingNetProc() override { CloseLink(); }
    std::size_t Handed() const { return handed_; }

protected:
    void HandRead(std::span<const std::uint8_t> bytes, std::span<const std::uint64_t> stamps,
                  bool broken) override {
        handed_ += bytes.size();
        TNetTransport::HandRead(bytes, stamps, broken);
    }

private:
    std::atomic<std::size_t> handed_{0};
};

// A line that floods the link while its worker is held, handing a reply to the UI thread: of a
// megabyte handed in, in reads of 100 bytes as the socket's handler reads them, at most the
// link's limit waits for the worker (the rest is dropped, not kept), and once the worker goes on
// the next frame's answer is taken as ever.
TEST(NetTransportFlood, KeepsAtMostItsLimitWhileTheWorkerIsHeldAndTakesTheNextAnswer) {
    TestLinkOwner owner;
    std::atomic<int> writes{0};
    TCountingNetProc link(&owner);
    link.SetWriteRoutine([&](const std::uint8_t*, std::size_t) { ++writes; });
    ASSERT_TRUE(link.OpenLink());
    link.QueueFrame(Frame(16), true);
    link.QueueFrame(Frame(19), true);
    ASSERT_TRUE(owner.PumpUntil([&] { return writes == 1; }));
    const Bytes reply = Reply(16);
    link.PutReceived(reply.data(), reply.size());
    ASSERT_TRUE(owner.WaitForDelivery());
    const std::size_t handedBefore = link.Handed();
    // Bytes that begin no frame and are no loss sign: neither a DLE nor 00.
    Bytes junk(100);
    for (std::size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<std::uint8_t>(0x20 + i);
    for (int read = 0; read < 10'000; ++read) link.PutReceived(junk.data(), junk.size());
    ASSERT_TRUE(owner.PumpUntil([&] { return owner.Replies().size() == 1 && writes == 2; }));
    const Bytes answer = Reply(19, {1, 2, 3, 4, 5, 6, 7, 8});
    link.PutReceived(answer.data(), answer.size());
    ASSERT_TRUE(owner.PumpUntil([&] { return owner.Replies().size() == 2; }));
    EXPECT_EQ(owner.Replies()[1].msg, static_cast<unsigned>(WM_LINK_REPLY));
    EXPECT_EQ(owner.Replies()[1].frame, answer);
    const std::size_t flood = link.Handed() - handedBefore - answer.size();
    EXPECT_LE(flood, LLink::kReceiveLimit);
    EXPECT_GE(flood, LLink::kReceiveLimit - junk.size());  // the flood did reach the limit
    EXPECT_TRUE(owner.LinkStates().empty());
}

// A network transport on a line that is never quiet: another read of bytes that form no frame
// has come whenever its worker is about to wait, or whenever it has handed one on (they come
// faster than they are handled). It counts the waits begun and those that ran out.
enum class TNeverQuiet { AtEveryWait, FasterThanHandled };

const char* NameOf(TNeverQuiet how) {
    return how == TNeverQuiet::AtEveryWait ? "ReadyAtEveryWait" : "FasterThanHandled";
}
void PrintTo(TNeverQuiet how, std::ostream* os) { *os << NameOf(how); }

class TNeverQuietNetProc final : public TNetTransport {
public:
    TNeverQuietNetProc(ILinkOwner* owner, TNeverQuiet how) : TNetTransport(owner), how_(how) {}
    // The worker calls into this object: it stops before the object is taken apart.
    ~TNeverQuietNetProc() override {
        flooding = false;
        CloseLink();
    }
    std::atomic<bool> flooding{false};
    int WaitsBegun() const { return waitsBegun_; }
    int WaitsRanOut() const { return waitsRanOut_; }

protected:
    TWaitable LineWaitable() override {
        if (how_ == TNeverQuiet::AtEveryWait) Flood();
        return TNetTransport::LineWaitable();
    }
    void HandRead(std::span<const std::uint8_t> bytes, std::span<const std::uint64_t> stamps,
                  bool broken) override {
        TNetTransport::HandRead(bytes, stamps, broken);
        if (how_ == TNeverQuiet::FasterThanHandled) Flood();
    }
    void OnWaitBegins() override {
        ++waitsBegun_;
        TNetTransport::OnWaitBegins();
    }
    void OnWaitRanOut() override {
        ++waitsRanOut_;
        TNetTransport::OnWaitRanOut();
    }

private:
    void Flood() {
        static const Bytes kJunk(100, 0x55);
        if (flooding) PutReceived(kJunk.data(), kJunk.size());
    }

    const TNeverQuiet how_;
    std::atomic<int> waitsBegun_{0};
    std::atomic<int> waitsRanOut_{0};
};

class NeverQuietLine : public ::testing::TestWithParam<TNeverQuiet> {};

// The line's bytes keep the worker busy at every turn: each wait still runs out when its time has
// passed, the link gives up on the frame after the rule's waits (its first write's, two resends',
// four more), as on a silent line, and the link closes at once while the bytes still come.
TEST_P(NeverQuietLine, IsGivenUpOnByTheWaitsAndClosesAtOnce) {
    TManualClock clock;
    TestLinkOwner owner;
    std::atomic<int> writes{0};
    TNeverQuietNetProc link(&owner, GetParam());
    link.SetWriteRoutine([&](const std::uint8_t*, std::size_t) { ++writes; });
    link.SetWaitTimeout(1000);
    ASSERT_TRUE(link.OpenLink());
    // The worker's first wait, then the one its first write begins.
    ASSERT_TRUE(owner.PumpUntil([&] { return link.WaitsBegun() == 1; }));
    link.QueueFrame(Frame(16), true);
    link.flooding = true;
    link.PutReceived(Bytes(100, 0x55).data(), 100);
    constexpr int kWaits = 1 + LLink::kDefaultMaxResends + LChunkLink::kWaitsAfterResends;
    for (int wait = 1; wait <= kWaits; ++wait) {
        ASSERT_TRUE(owner.PumpUntil([&] { return link.WaitsBegun() == wait + 1; }))
            << "wait " << wait << " never began";
        // The first write, then a resend at each of the first waits that ran out.
        EXPECT_EQ(writes, 1 + std::min(wait - 1, LLink::kDefaultMaxResends));
        clock.Advance(1000ms);
        ASSERT_TRUE(owner.PumpUntil([&] { return link.WaitsRanOut() == wait; }, 5s))
            << "wait " << wait << " never ran out";
    }
    ASSERT_TRUE(owner.PumpUntil([&] { return !owner.LinkStates().empty(); }));
    EXPECT_EQ(owner.LinkStates()[0].wParam, static_cast<std::uintptr_t>(lsReplyTimeout));
    EXPECT_TRUE(owner.Replies().empty());
    // The next frame goes out while the bytes go on.
    link.QueueFrame(Frame(19), true);
    ASSERT_TRUE(owner.PumpUntil([&] { return writes == 1 + LLink::kDefaultMaxResends + 1; }));
    // A close that waits for a worker the bytes keep busy ends only at its stop limit, which the
    // manual clock never reaches: should the close still run after a hang-breaker's while, a
    // thread moves the clock past the limit, and the stop time-out shows.
    std::mutex closing;
    std::condition_variable closeEnded;
    bool closed = false;
    std::thread breaker([&] {
        std::unique_lock<std::mutex> lock(closing);
        if (!closeEnded.wait_for(lock, 20s, [&] { return closed; }))
            clock.Advance(std::chrono::milliseconds(LLink::kStopLimitMs));
    });
    link.CloseLink();
    {
        std::lock_guard<std::mutex> guard(closing);
        closed = true;
    }
    closeEnded.notify_all();
    breaker.join();
    EXPECT_TRUE(link.flooding);
    EXPECT_EQ(owner.LinkStates().size(), 1u);  // no stop time-out
}

INSTANTIATE_TEST_SUITE_P(NetTransportFlood, NeverQuietLine,
                         ::testing::Values(TNeverQuiet::AtEveryWait,
                                           TNeverQuiet::FasterThanHandled),
                         [](const auto& row) { return std::string(NameOf(row.param)); });

// Closing from the UI thread while the worker waits for that very thread to take a reply: the
// delivery is abandoned, the close does not wait out its limit, nothing is called on freed
// memory afterwards.
// A network transport whose worker comes late to a wait: when armed, the clock moves on just
// before the worker's next wait, as time passes on a machine too busy to run the worker.
class TLateWorkerNetProc final : public TNetTransport {
public:
    using TNetTransport::TNetTransport;
    // The worker calls into this object: it stops before the object is taken apart.
    ~TLateWorkerNetProc() override { CloseLink(); }
    std::atomic<int> lateByMs{0};

protected:
    TWaitable LineWaitable() override {
        if (const int by = lateByMs.exchange(0); by > 0)
            TManualClock::Current()->Advance(std::chrono::milliseconds(by));
        return TNetTransport::LineWaitable();
    }
};

// The worker gets to the wait a frame's write began only once that wait's time has passed: the
// wait runs out then and the frame goes again, not a whole wait after the worker got to it.
TEST(NetTransportClock, AWaitRunsOutAtItsDeadlineHoweverLateTheWorkerGetsToIt) {
    TManualClock clock;
    const TClockTime start = clock.Now();
    TestLinkOwner owner;
    std::atomic<int> writes{0};
    TLateWorkerNetProc link(&owner);
    link.SetWriteRoutine([&](const std::uint8_t*, std::size_t) {
        if (++writes == 1) link.lateByMs = 1000;
    });
    link.SetWaitTimeout(1000);
    ASSERT_TRUE(link.OpenLink());
    link.QueueFrame(Frame(16), true);
    // The clock stands still from here on.
    ASSERT_TRUE(owner.PumpUntil([&] { return writes == 2; }));
    EXPECT_EQ(clock.Now(), start + 1000ms);
}

TEST(NetTransportClose, ClosingDuringADeliveryNeitherHangsNorTouchesFreedMemory) {
    for (int round = 0; round < 20; ++round) {
        TestLinkOwner owner;
        auto link = std::make_unique<LNetProc>(&owner);
        link->SetWriteRoutine([](const std::uint8_t*, std::size_t) {});
        ASSERT_TRUE(link->OpenLink());
        link->QueueFrame(Frame(16), true);
        link->QueueFrame(Frame(19), true);
        const Bytes reply = Reply(16);
        link->PutReceived(reply.data(), reply.size());
        ASSERT_TRUE(owner.WaitForDelivery());
        link->CloseLink();
        EXPECT_FALSE(link->IsOpen());
        link.reset();
        EXPECT_EQ(owner.Pump(), 0);
        EXPECT_TRUE(owner.Replies().empty());
        EXPECT_TRUE(owner.LinkStates().empty());  // no stop time-out
    }
}

// The goodbye: a frame handed over on an idle line and the link closed at once after it. The
// close must not overtake the write, or the processor never hears that the editor left. (No wait
// of the frame runs out, however long a busy machine keeps the worker from its quit.)
template <class Transport>
void CloseRightAfterAFrame() {
    for (int round = 0; round < 50; ++round) {
        TransportFixture<Transport> t;
        t.link.SetWaitTimeout(100000);
        ASSERT_TRUE(t.link.OpenLink());
        t.link.QueueFrame(Frame(16), true);
        t.link.CloseLink();
        ASSERT_EQ(t.Writes().size(), 1u) << "round " << round;
        EXPECT_EQ(t.Writes()[0], Frame(16));
    }
}
TEST(NetTransportClose, AFrameHandedOverJustBeforeTheCloseIsWritten) {
    CloseRightAfterAFrame<LNetProc>();
    CloseRightAfterAFrame<LUsbProc>();
}

TEST(NetTransportClose, DestroyingAnOpenTransportStopsItsWorker) {
    TestLinkOwner owner;
    auto link = std::make_unique<LNetProc>(&owner);
    link->SetWriteRoutine([](const std::uint8_t*, std::size_t) {});
    ASSERT_TRUE(link->OpenLink());
    link->QueueFrame(Frame(16), true);
    const Bytes reply = Reply(16);
    link->PutReceived(reply.data(), reply.size());
    ASSERT_TRUE(owner.WaitForDelivery());
    link.reset();
    EXPECT_TRUE(owner.Replies().empty());
}

}  // namespace
}  // namespace dsp
