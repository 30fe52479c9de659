#pragma once
// The frame in flight on a link and every write the line may still answer: the one record that
// the worker (which writes the frame, again after a wait, on a repeat and on a loss sign, and
// gives up on it) and the transport (which takes its answer) both ask, and the one place where
// those decisions are made. Not locked: the link holds its lock around every call.
//
// The processor answers every write it reads once, in the order it read them; the line may lose
// a write (the processor then says so with a loss sign, in the lost answer's place) or an
// answer, hold an answer late, or add bytes of its own. So the record keeps the writes not yet
// answered in write order, each with the frame it wrote. A reply is the answer to the earliest of
// them it can answer, and every write before that one will never be answered any more. Where
// the protocol cannot tell two writes' answers apart (two edits of one code answered by their
// echo, two commands answered by the bare acknowledgement), an earlier write thus takes the
// answer first: in doubt the link stalls, never shifts. Such a write whose answer never comes
// would go on taking the answers of every later frame of its shape, so just before a frame of
// that shape is written the worker writes a barrier, a frame whose answer no such write can take
// (a level request; the keep-alive where level requests are owed; the preset-number request where
// both are; more than one only where lost barriers stand among the writes owed): its answer
// comes after theirs, and settles them all, at the cost of one frame on the line and no wait.
//
// A loss sign stands in the place of one answer too: it is taken for the earliest unanswered
// write that has had none, and writes the frame in flight again only when that write is one of
// the frame's, twice at most. A sign of a line's own making (stray bytes between frames) then
// costs a second answer and a barrier, never a frame written over and over or a sign lost for
// the frame in flight. The signed write stays unanswered: the line may have made the sign up.
//
// A reply answers only writes made before its first byte arrived. A reply identical to the last
// one that answered a write, begun with nothing written since that one came, may be a copy of it
// (a processor answering twice, sending its last levels again): it answers nothing. Nothing else a
// line does is remembered beyond the writes it may still answer.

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

    // The most unanswered writes kept; beyond them the oldest is forgotten.
    static constexpr std::size_t kMaxUnanswered = 64;
    // The most barriers before one write.
    static constexpr std::size_t kMaxBarriers = 4;
    // The most writes of one frame for loss signs.
    static constexpr int kMaxSignRewrites = 2;

    // The frame handed to the worker, now in flight and not written yet. The writes of the frames
    // before it stay unanswered until their answers come or a later answer passes them.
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
    // The processor's sign that it lost a write: true when that write was one of the frame in
    // flight's, which is then written again.
    bool TakeLossSign(const TWrite& write);
    // Writes of the held frame, answered or not, at the next waits that run out (serial).
    void SetRepeats(int count) { repeats_ = count; }
    // A wait ran out with nothing received: a repeat, a resend while resends are left, then
    // extraWaits more waits, and the give-up. Returns the frame's receiver ID when the link gives
    // up on it; the caller then clears the record.
    std::optional<std::uint8_t> WaitRanOut(int maxResends, int extraWaits, const TWrite& write);

    // Every write so far, counted for the link's life: the stamp of a reply's first byte.
    std::uint64_t WritesSoFar() const { return writesSoFar_; }
    // Whether a complete frame, whose first byte arrived when WritesSoFar() read began, is the
    // answer to the frame in flight, which then has it. Any other frame (an earlier write's
    // answer, a barrier's, a copy, a frame the processor sends on its own) answers nothing.
    bool TakeAnswer(std::span<const std::uint8_t> reply, std::uint64_t began);
    bool TakeAnswer(std::span<const std::uint8_t> reply) { return TakeAnswer(reply, writesSoFar_); }
    // Before the first frame, raw units of received bytes answer whatever was sent.
    void TakeRawAnswer();

private:
    void Write(std::span<const std::uint8_t> bytes, TWriteKind kind, bool barrier,
               const TWrite& write);
    // The barriers the held frame needs before a write: where a write of an earlier frame may
    // still be answered in its shape, as many as settle every such write (one, but for a line
    // that lost many).
    std::vector<std::vector<std::uint8_t>> BarriersNeeded() const;
    // Writes the held frame, after the barriers it needs.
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
    std::vector<std::uint8_t> lastAnswer_;  // the last reply that answered a write
    std::uint64_t lastAnswerAt_ = 0;        // WritesSoFar() when it came
};

}  // namespace dsp
