#pragma once
// Turns the reads a link takes from its line into whole frames and loss signs, each with the
// count of writes made before its first byte reached the link (its stamp).
//
// Frames are found by their length byte (LFrameAssembler). Bytes that complete by length but are
// no well formed frame (no DLE ETX where the length puts it) are no frame: the search for a frame
// starts again at the byte after their DLE, so the answers that follow a stray frame start are
// found among them. A frame start that never completes is given up the same way at the end of a
// wait during which it took no byte, or of the second wait that ran out since it began (a reply
// that a slow line hands on a byte at a time has that long). But a stray start whose length byte
// happens to put DLE ETX on bytes of the answers after it makes a well formed frame of them all:
// the check byte is not verified (the processor's replies are taken as they come), so that frame
// is taken, answers nothing, and the answers inside it are lost, as on a line that lost them.
//
// A loss sign is the processor's word that it lost a write, in that write's answer's place. On
// the network it is found in two ways: a read of five bytes or fewer that falls between frames
// and begins none (the processor wrote its sign on its own and the socket handed it on alone);
// and the two bytes 00 00 between whole frames, or between a frame and the edge of a read (a sign
// read together with the answers around it), a sign for every 00 00 where there are more. Other
// bytes between frames are dropped as they always were, and tell of nothing. The USB and serial
// lines carry no signs.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "link/FrameAssembler.h"

namespace dsp {

class LReplyReader {
public:
    // What the reader finds, in the order the bytes hold it.
    class ISink {
    public:
        virtual ~ISink() = default;
        // A whole frame (or, before the first frame on a chunk link, a raw unit).
        virtual void OnFrame(const std::vector<std::uint8_t>& frame, std::uint64_t began) = 0;
        virtual void OnLossSign(std::uint64_t arrived) = 0;
    };

    // The most a short read holds.
    static constexpr std::size_t kShortRead = 5;

    explicit LReplyReader(LFrameAssembler::TMode mode) : assembler_(mode) {}

    // One read: its bytes and the stamp of each. signs: the line carries loss signs. framed:
    // the link assembles frames (clear before the first frame on a chunk link: raw units).
    void Read(std::span<const std::uint8_t> bytes, std::span<const std::uint64_t> stamps,
              bool signs, bool framed, ISink& sink);
    // Bytes were lost between reads: a frame begun before them will not complete.
    void Break();
    // A wait begins; when it runs out, a frame that took no byte during it, or saw a wait run
    // out before, is given up, and the bytes after its start are searched for frames again.
    void WaitBegins();
    void WaitRanOut(bool framed, ISink& sink);
    bool Assembling() const { return !assembler_.FrameBuffer().empty(); }

    // Every byte read so far counted in order; in the sink, the count of the frame's last byte,
    // and of the first of the bytes read as the loss sign.
    std::uint64_t FrameEnd() const { return frameEnd_; }
    std::uint64_t SignStart() const { return signStart_; }

private:
    struct TByte {
        std::uint8_t value;
        std::uint64_t stamp;
        std::uint64_t place;  // in the stream of bytes read
    };
    // What one byte does; `gapOpen` tells whether bytes dropped before a frame may be a sign.
    class TGap;
    void Take(const TByte& byte, bool framed, TGap* gap, bool& touchedFrame, bool signs,
              ISink& sink);
    // The bytes of the frame being assembled after its first, to be searched again.
    void Replay(bool framed, ISink& sink);
    // `count` signs read in the bytes from `place` on, the first of them after `stamp` writes.
    void Signs(int count, std::uint64_t stamp, std::uint64_t place, ISink& sink);

    LFrameAssembler assembler_;
    std::vector<TByte> buffered_;  // the bytes the assembler holds, with their stamps
    std::uint8_t previous_ = 0;    // the byte before, and its stamp
    std::uint64_t previousStamp_ = 0;
    std::uint64_t read_ = 0;  // bytes read so far
    std::uint64_t frameEnd_ = 0;
    std::uint64_t signStart_ = 0;
    bool grew_ = false;    // the frame being assembled took a byte since the wait began
    int waitsRanOut_ = 0;  // waits that ran out since the frame being assembled began
};

}  // namespace dsp
