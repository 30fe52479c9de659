#pragma once
// The frame in flight on a link and every write the line may still answer: the one record that
// the worker (which writes the frame, again after a wait, on a repeat and on a loss sign, gives
// up on it and restarts its waits) and the transport (which takes its answer) both ask, and the
// one place where those decisions are made. Not locked: the link holds its lock around every call.
//
// The processor answers every write it reads once, in the order it read them; the line may lose
// a write (the processor then says so with a loss sign, in the lost answer's place) or an
// answer, hold an answer late, or add bytes of its own; the processor may send levels on its own
// and answer a write twice. So the record keeps the writes not yet answered in write order, each
// with the frame it wrote and the writes made before it. A reply is the answer to the earliest of
// them it can answer, and only to a write made before its first byte reached the link. Where the
// protocol cannot tell two writes' answers apart (two edits of one code answered by their echo,
// two commands answered by the bare acknowledgement), an earlier write thus takes the answer
// first: in doubt the link stalls, never shifts.
//
// What a reply proves depends on what it is. A barrier's answer (below) names what the barrier
// asked, which nothing else asked for in a long while, so it is the barrier's and nothing else's,
// and the processor has read every write before it: those will never be answered now, and are
// settled. Any other answer (levels, the acknowledgement, an echo, even a block or name the
// session may have asked for before) may be a frame the processor sent on its own or a copy of an
// earlier answer: it answers its own write and settles nothing before it.
//
// An earlier frame's write whose answer never comes would go on taking the answers of every later
// frame of its shape, so just before a frame of that shape is written the worker writes a
// barrier: a preset-name request whose answer, naming its slot, no unanswered write can take and
// nothing the processor sends on its own can imitate. Its slot is the one asked for longest ago,
// by the session or a barrier, so a copy of an earlier answer would have to be very late to pass
// for its answer. Its answer comes after the answers of every write before it and settles them
// all, at the cost of one frame each way and no wait; the link keeps it to itself.
//
// A loss sign stands in the place of one answer: where the frame in flight awaits its answer and
// has a write, made before the sign came, that has had no sign yet, that write is taken for the
// lost one and the frame is written again, twice at most for one frame (a third loss costs a
// wait), behind a new barrier where a write of an earlier frame may still take its answer: the
// sign may be that of the barrier just before the frame, whose answer would have settled those
// writes. A sign for any other write (a barrier, a write of a frame already answered) leaves
// nothing undone, and a sign the line made up costs at most one write and one answer more (and
// a barrier each way). The signed write stays unanswered: the line may have made the sign up.
//
// A reply identical to the last one that answered a write, begun with nothing written since that
// one came, may be a copy of it: it answers nothing.
//
// Waits: a frame's first write and every answer to any write (the processor answering) begin a
// new wait; nothing else does: bytes that form no frame, frames that answer nothing, loss signs.
// At a wait that runs out the frame is written again while resends are left; the link gives up
// on it only when nothing has answered any write for every wait of the time-out rule.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace dsp {

class LFrameInFlight {
public:
    // Why the worker writes: a frame's first write, the barrier before it, a resend after a wait
    // that ran out, a repeat (the serial link's, after a page switch), a write after a loss sign.
    enum class TWriteKind { First, Barrier, Resend, Repeat, SignRewrite };
    // Writes bytes to the line (called with the link's lock held).
    using TWrite = std::function<void(std::span<const std::uint8_t>, TWriteKind)>;
    // What a complete frame received is.
    enum class TReply {
        Answer,         // the answer to the frame in flight, which it releases
        BarrierAnswer,  // a barrier's: the link's own business
        Unasked,        // anything else: a frame the window may see, which releases nothing
    };

    // The most unanswered writes kept; beyond them the oldest is forgotten.
    static constexpr std::size_t kMaxUnanswered = 64;
    // The most writes of one frame for loss signs.
    static constexpr int kMaxSignRewrites = 2;
    // The kinds of request a barrier may be (a preset slot's name, a settings block).
    static constexpr std::size_t kBarrierKindCount = 2;

    // The frame handed to the worker, now in flight and not written yet. The writes of the frames
    // before it stay unanswered until their answers come or a later answer settles them.
    void Hand(std::span<const std::uint8_t> frame);
    // The link has no frame to send after an answer: nothing is in flight any more. The frame
    // answered stays held (the serial repeat writes it again).
    void Idle() { busy_ = false; }
    // The link gave up on the frame: nothing is held, in flight or unanswered any more.
    void Clear();

    // A frame is in flight: handed over and neither followed by Idle nor given up on.
    bool Busy() const { return busy_; }
    bool Holds() const { return !frame_.empty(); }
    std::span<const std::uint8_t> Bytes() const { return frame_; }
    // A byte of the frame held (its sender or receiver ID for a link-state message); 0 when no
    // frame is held or it is shorter.
    std::uint8_t ByteAt(std::size_t index) const;
    bool Written() const { return writes_ > 0; }
    // Written and not answered yet.
    bool AwaitingAnswer() const { return Holds() && writes_ > 0 && !answered_; }
    // A write the line may still answer.
    struct TWriteRecord {
        std::vector<std::uint8_t> frame;
        std::uint64_t stamp;  // the writes before it
        unsigned turn;        // the hand-over it belongs to
        bool barrier;         // written before the frame of its turn, not of it
        bool lossSigned;      // a loss sign was taken for it
    };
    const std::deque<TWriteRecord>& Unanswered() const { return unanswered_; }

    // The worker's turn to write: the held frame's first write, after a barrier where an
    // unanswered write could take its answer. False when there is nothing to write.
    bool WritePending(const TWrite& write);
    // The processor's sign that it lost a write, which reached the link after `arrived` writes:
    // true when it was taken for a write of the frame in flight, which is then written again.
    bool TakeLossSign(std::uint64_t arrived, const TWrite& write);
    // Writes of the held frame, answered or not, at the next waits that run out (serial).
    void SetRepeats(int count) { repeats_ = count; }
    // A wait ran out: a repeat, a resend while resends are left, then extraWaits more waits, and
    // the give-up. Returns the frame's receiver ID when the link gives up on it; the caller then
    // clears the record.
    std::optional<std::uint8_t> WaitRanOut(int maxResends, int extraWaits, const TWrite& write);

    // Every write so far, counted for the link's life: a received byte is stamped with the count
    // of the writes made before it reached the link.
    std::uint64_t WritesSoFar() const { return writesSoFar_; }
    // What a complete frame is, whose first byte reached the link after `began` writes.
    TReply TakeReply(std::span<const std::uint8_t> reply, std::uint64_t began);
    TReply TakeReply(std::span<const std::uint8_t> reply) { return TakeReply(reply, writesSoFar_); }
    // Before the first frame, raw units of received bytes answer whatever was sent.
    void TakeRawAnswer();

    // Counts every event that begins a new wait: the first write of a frame, and every answer to
    // any write. A worker restarts its wait whenever the count moved, and when a wait ran out.
    std::uint64_t WaitsBegun() const { return waitsBegun_; }

private:
    void Write(std::span<const std::uint8_t> bytes, TWriteKind kind, bool barrier,
               const TWrite& write);
    // The barrier the held frame needs before a write: none where no write of an earlier frame
    // may still take its answer, or where no barrier's answer is safe from them all.
    std::optional<std::vector<std::uint8_t>> BarrierNeeded() const;
    // Writes the held frame, after the barrier it needs.
    void WriteFrame(TWriteKind kind, const TWrite& write);

    std::vector<std::uint8_t> frame_;
    unsigned turn_ = 0;
    bool busy_ = false;
    bool answered_ = false;
    int writes_ = 0;
    int signRewrites_ = 0;
    int resends_ = 0;
    int misses_ = 0;
    int repeats_ = 0;
    std::deque<TWriteRecord> unanswered_;
    std::uint64_t writesSoFar_ = 0;
    std::uint64_t waitsBegun_ = 0;
    std::vector<std::uint8_t> lastAnswer_;  // the last reply that answered a write
    std::uint64_t lastAnswerBegan_ = 0;     // the writes before its first byte came
    // For each kind of barrier and each number: the writes up to the last that asked for it (0:
    // never asked for).
    std::array<std::array<std::uint64_t, 32>, kBarrierKindCount> lastAsked_{};
};

}  // namespace dsp
