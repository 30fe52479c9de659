#include "link/ReplyReader.h"

#include <algorithm>
#include <utility>

#include "model/Lcmd.h"

namespace dsp {

// The bytes dropped between two frames, or between a frame and the edge of a read: loss signs
// when they are 00 00, once or more, and nothing else.
class LReplyReader::TGap {
public:
    // A gap opens where a frame ended, or a read began between frames.
    void Open() {
        open_ = true;
        count_ = 0;
        zeros_ = true;
    }
    void Close() { open_ = false; }
    void Add(std::uint8_t byte, std::uint64_t stamp, std::uint64_t place) {
        if (!open_) return;
        if (count_ == 0) {
            first_ = stamp;
            firstPlace_ = place;
        }
        ++count_;
        zeros_ = zeros_ && byte == 0;
    }
    int Signs() const { return open_ && zeros_ && count_ % 2 == 0 ? count_ / 2 : 0; }
    std::uint64_t Stamp() const { return first_; }
    std::uint64_t Place() const { return firstPlace_; }

private:
    bool open_ = false;
    int count_ = 0;
    bool zeros_ = true;
    std::uint64_t first_ = 0;
    std::uint64_t firstPlace_ = 0;
};

void LReplyReader::Signs(int count, std::uint64_t stamp, std::uint64_t place, ISink& sink) {
    signStart_ = place;
    for (int i = 0; i < count; ++i) sink.OnLossSign(stamp);
}

void LReplyReader::Read(std::span<const std::uint8_t> bytes, std::span<const std::uint64_t> stamps,
                        bool signs, bool framed, ISink& sink) {
    const bool startedBetween = !Assembling();
    const std::uint64_t firstPlace = read_;
    bool touchedFrame = false;
    TGap gap;
    if (startedBetween) gap.Open();
    for (std::size_t i = 0; i < bytes.size(); ++i)
        Take({bytes[i], stamps[i], read_++}, framed, &gap, touchedFrame, signs, sink);
    if (!signs || bytes.empty() || Assembling()) return;
    if (bytes.size() <= kShortRead && startedBetween && !touchedFrame) {
        // A short read is a sign whatever it holds; zeros alone, a sign for every two.
        Signs(std::max(gap.Signs(), 1), stamps[0], firstPlace, sink);
    } else {
        Signs(gap.Signs(), gap.Stamp(), gap.Place(), sink);
    }
}

void LReplyReader::Take(const TByte& byte, bool framed, TGap* gap, bool& touchedFrame, bool signs,
                        ISink& sink) {
    const std::size_t before = assembler_.FrameBuffer().size();
    const bool complete = assembler_.Add(byte.value, framed);
    const std::size_t after = complete ? before + 1 : assembler_.FrameBuffer().size();
    const std::uint8_t previous = std::exchange(previous_, byte.value);
    const std::uint64_t previousStamp = std::exchange(previousStamp_, byte.stamp);
    if (after == 0 && before == 0) {
        if (gap) gap->Add(byte.value, byte.stamp, byte.place);
        return;
    }
    touchedFrame = true;
    if (before == 0) {
        // A frame begins: the bytes before it, since the last frame, may be signs.
        if (gap && signs) Signs(gap->Signs(), gap->Stamp(), gap->Place(), sink);
        waitsRanOut_ = 0;
    }
    if (gap) gap->Close();
    if (after == 0) {
        buffered_.clear();  // a length the frame cannot have: it starts over
        return;
    }
    if (after == before) return;  // dropped while the DLE waits for its STX
    buffered_.push_back(byte);
    grew_ = true;
    // The frame's first byte is the DLE just before its STX: an earlier DLE the assembler kept
    // waiting may be a stray byte from long before.
    if (before == 1 && previous == Frame::DLE) buffered_.front().stamp = previousStamp;
    if (!complete) return;
    const std::vector<std::uint8_t> frame = assembler_.FrameBuffer();
    assembler_.Consumed();
    if (framed && !LCmd::IsWellFormedFrame(frame)) {
        Replay(framed, sink);
        return;
    }
    const std::uint64_t began = buffered_.front().stamp;
    buffered_.clear();
    frameEnd_ = byte.place;
    sink.OnFrame(frame, began);
    if (gap) gap->Open();
}

void LReplyReader::Replay(bool framed, ISink& sink) {
    const std::vector<TByte> bytes = std::move(buffered_);
    buffered_.clear();
    assembler_.Consumed();
    bool touchedFrame = false;
    for (std::size_t i = 1; i < bytes.size(); ++i)
        Take(bytes[i], framed, nullptr, touchedFrame, false, sink);
}

void LReplyReader::Break() {
    assembler_.DropPartialFrame(true);
    buffered_.clear();
}

void LReplyReader::WaitBegins() { grew_ = false; }

void LReplyReader::WaitRanOut(bool framed, ISink& sink) {
    if (!framed || !Assembling()) return;
    if (!grew_ || ++waitsRanOut_ == 2) Replay(framed, sink);
}

}  // namespace dsp
