#pragma once
// The frame in flight on a link and what the line still owes for it: the one record that the
// worker (which writes the frame, again on time-outs, repeats and loss signs, and gives up on it)
// and the transport (which takes its answer) both ask. Not locked: the link holds its lock
// around every call.
//
// Every write the processor reads may bring an answer: the first write, a resend after a wait
// that timed out, a repeat. A write after the processor's sign that it lost the frame takes the
// lost write's place and owes nothing more. Where the frame before and the frame in flight take
// answers of one shape (two edits of one code answered by their echo, two commands answered by
// the bare acknowledgement), the protocol cannot tell a late answer to a copy of the frame before
// from the answer to the frame in flight: while the frame before still owes an answer, such an
// answer is taken as its own. In doubt the link stalls and never shifts: should the owed answer
// never come, the frame in flight is written again after its wait, a delay and no loss. The
// processor answers in order, so once the frame in flight has its answer, nothing the frame
// before owed can come any more.
//
// The processor's sign that it lost a frame is a short read between frames, and so are stray
// bytes a line adds of its own. Taken for signs, stray bytes before every answer would have each
// answer bring more writes, and each of those more stray bytes. A line that answers more often
// than it could, had every sign been a lost write, has shown that its signs are in doubt: from
// then on a frame is written again for signs once at most, and that write may be answered too.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace dsp {

class LFrameInFlight {
public:
    // The frame handed to the worker, now in flight and not written yet. The frame it replaces
    // keeps what it still owes.
    void Hand(std::span<const std::uint8_t> frame);
    // The link gave up on the frame: nothing is in flight and nothing is owed any more.
    void Clear();

    bool Holds() const { return !frame_.empty(); }
    std::span<const std::uint8_t> Bytes() const { return frame_; }
    // A byte of the frame held (its sender or receiver ID for a link-state message); 0 when no
    // frame is held or it is shorter.
    std::uint8_t ByteAt(std::size_t index) const;

    // The writes of the frame held. The first one starts the count of resends.
    void FirstWritten();
    // Written again after a wait that timed out; it may bring an answer of its own.
    void Resent();
    // Written again on the serial link's repeat after a page switch, answered or not; it may
    // bring an answer of its own and is no resend.
    void Repeated();
    bool Written() const { return writes_ > 0; }
    int Resends() const { return resends_; }

    // A loss sign for the frame held: whether to write it again. Only a frame written and
    // awaiting its answer was lost; once the line's signs are in doubt, only its first sign.
    bool TakeLossSign();

    // Written and not answered yet.
    bool AwaitingAnswer() const { return Holds() && writes_ > 0 && answers_ == 0; }

    // Whether a complete frame is the answer to the frame in flight, which then has it. Any
    // other frame (a copy's answer, a frame the processor sent on its own) answers nothing, but
    // settles what it pays of the answers owed.
    bool TakeAnswer(std::span<const std::uint8_t> reply);
    // Before the first frame, raw units of received bytes answer whatever was sent.
    void TakeRawAnswer();

private:
    // Answers the frame held may still bring: writes not answered yet.
    int Owed() const;

    std::vector<std::uint8_t> frame_;
    int writes_ = 0;   // writes the processor may answer
    int answers_ = 0;  // answers taken for the frame held, its own first
    int resends_ = 0;
    int signRewrites_ = 0;
    bool signsInDoubt_ = false;  // for the link's lifetime
    std::vector<std::uint8_t> previous_;
    int previousOwed_ = 0;
};

}  // namespace dsp
