#include "link/FrameInFlight.h"

#include <algorithm>
#include <array>

#include "link/FrameAnswers.h"
#include "model/Lcmd.h"

namespace dsp {

namespace {

// What a barrier may ask for: a preset slot's name, else a settings block. Each changes nothing
// on the processor, and its answer names the number asked for.
struct TBarrierKind {
    std::uint8_t code;
    std::uint8_t numbers;
};
constexpr std::array<TBarrierKind, LFrameInFlight::kBarrierKindCount> kBarrierKinds{
    TBarrierKind{CommandCode::MCS_GET_PRESET_NAME, 30},
    TBarrierKind{CommandCode::MCS_READ_SETTINGS_BLOCK, 16}};

}  // namespace

void LFrameInFlight::Hand(std::span<const std::uint8_t> frame) {
    frame_.assign(frame.begin(), frame.end());
    ++turn_;
    busy_ = true;
    answered_ = false;
    writes_ = resends_ = misses_ = signRewrites_ = 0;
}

void LFrameInFlight::Clear() {
    frame_.clear();
    unanswered_.clear();
    busy_ = answered_ = false;
    writes_ = resends_ = misses_ = repeats_ = signRewrites_ = 0;
}

std::uint8_t LFrameInFlight::ByteAt(std::size_t index) const {
    return index < frame_.size() ? frame_[index] : 0;
}

void LFrameInFlight::Write(std::span<const std::uint8_t> bytes, TWriteKind kind, bool barrier,
                           const TWrite& write) {
    if (write) write(bytes, kind);
    // Requests of the kinds barriers are made of, the session's or barriers: when each number
    // was last asked for.
    if (bytes.size() > Frame::PayloadIndex && bytes[Frame::LengthIndex] >= 2) {
        const std::uint8_t number = bytes[Frame::PayloadIndex];
        for (std::size_t k = 0; k < kBarrierKinds.size(); ++k) {
            if (bytes[Frame::CodeIndex] == kBarrierKinds[k].code &&
                number < kBarrierKinds[k].numbers) {
                lastAsked_[k][number] = writesSoFar_ + 1;
            }
        }
    }
    if (unanswered_.size() == kMaxUnanswered) unanswered_.pop_front();
    unanswered_.push_back({{bytes.begin(), bytes.end()}, writesSoFar_++, turn_, barrier, false});
    if (!barrier) ++writes_;
}

std::optional<std::vector<std::uint8_t>> LFrameInFlight::BarrierNeeded() const {
    const bool owed = std::any_of(unanswered_.begin(), unanswered_.end(), [&](const auto& w) {
        return w.turn != turn_ && AnswersOverlap(w.frame, frame_);
    });
    if (!owed) return std::nullopt;
    // Of the numbers that neither the frame nor a write owed asks for, the one asked for longest
    // ago: a copy of its last answer, should one still come, would have to be that late.
    for (std::size_t k = 0; k < kBarrierKinds.size(); ++k) {
        const TBarrierKind& kind = kBarrierKinds[k];
        std::optional<std::vector<std::uint8_t>> best;
        std::uint64_t bestAsked = 0;
        for (std::uint8_t number = 0; number < kind.numbers; ++number) {
            const std::uint64_t asked = lastAsked_[k][number];
            if (best && asked >= bestAsked) continue;
            CM_MCS_CMD request(ByteAt(Frame::ReceiverIndex), kind.code, number);
            std::vector<std::uint8_t> barrier = LCmd::EncodeFrame(request, FrameMode::Frame);
            const bool taken =
                AnswersOverlap(barrier, frame_) ||
                std::any_of(unanswered_.begin(), unanswered_.end(),
                            [&](const auto& w) { return AnswersOverlap(w.frame, barrier); });
            if (taken) continue;
            best = std::move(barrier);
            bestAsked = asked;
        }
        if (best) return best;
    }
    return std::nullopt;  // a frame or a write owed whose answer takes any shape
}

void LFrameInFlight::WriteFrame(TWriteKind kind, const TWrite& write) {
    if (std::optional<std::vector<std::uint8_t>> barrier = BarrierNeeded())
        Write(*barrier, TWriteKind::Barrier, true, write);
    Write(frame_, kind, false, write);
}

bool LFrameInFlight::WritePending(const TWrite& write) {
    if (!Holds() || writes_ > 0) return false;
    WriteFrame(TWriteKind::First, write);
    ++waitsBegun_;
    return true;
}

bool LFrameInFlight::TakeLossSign(std::uint64_t arrived, const TWrite& write) {
    if (!AwaitingAnswer()) return false;
    // The frame's earliest write made before the sign came and not signed yet.
    const auto lost = std::find_if(unanswered_.begin(), unanswered_.end(), [&](const auto& w) {
        return w.turn == turn_ && !w.barrier && !w.lossSigned && w.stamp < arrived;
    });
    if (lost == unanswered_.end()) return false;
    lost->lossSigned = true;
    // A line that makes signs up before its answers would have each of those answers bring more
    // writes, and each of those more signs: the frame goes again for two signs at most.
    if (signRewrites_ == kMaxSignRewrites) return false;
    ++signRewrites_;
    // The sign may be the barrier's, lost before the frame: its answer would not come, and the
    // writes before it could take the answers of both of the frame's writes (the second alike to
    // the first, and so taken for its copy). Like a resend, the frame goes behind a new barrier
    // where a write of an earlier frame may still take its answer.
    WriteFrame(TWriteKind::SignRewrite, write);
    return true;
}

std::optional<std::uint8_t> LFrameInFlight::WaitRanOut(int maxResends, int extraWaits,
                                                       const TWrite& write) {
    if (repeats_ > 0) {
        --repeats_;
        if (Written()) Write(frame_, TWriteKind::Repeat, false, write);
        return std::nullopt;
    }
    // A wait with nothing awaited means nothing.
    if (!AwaitingAnswer()) return std::nullopt;
    if (resends_ < maxResends) {
        misses_ = 0;
        ++resends_;
        // Where the barrier's answer did not come, the writes before it may have taken the
        // frame's: a new barrier goes before the resend.
        WriteFrame(TWriteKind::Resend, write);
        return std::nullopt;
    }
    if (misses_ < extraWaits) {
        ++misses_;
        return std::nullopt;
    }
    return ByteAt(Frame::ReceiverIndex);
}

LFrameInFlight::TReply LFrameInFlight::TakeReply(std::span<const std::uint8_t> reply,
                                                 std::uint64_t began) {
    // Bytes that are no frame answer nothing; nor does a copy of the last answer, begun with
    // nothing written since that answer came.
    if (!LCmd::IsWellFormedFrame(reply)) return TReply::Unasked;
    if (began <= lastAnswerBegan_ &&
        std::equal(reply.begin(), reply.end(), lastAnswer_.begin(), lastAnswer_.end())) {
        return TReply::Unasked;
    }
    const auto answered = std::find_if(
        unanswered_.begin(), unanswered_.end(),
        [&](const TWriteRecord& w) { return w.stamp < began && AnswersRequest(w.frame, reply); });
    if (answered == unanswered_.end()) return TReply::Unasked;
    lastAnswer_.assign(reply.begin(), reply.end());
    lastAnswerBegan_ = began;
    ++waitsBegun_;
    const bool ofFrameInFlight = answered->turn == turn_ && !answered->barrier && !answered_;
    const bool ofBarrier = answered->barrier;
    // A barrier's answer proves the processor read every write before it: those will never be
    // answered now. Any other answer may be a frame sent unasked or a copy of an earlier answer,
    // even one that names its request (the session may have asked for that block or slot
    // before).
    if (ofBarrier) {
        unanswered_.erase(unanswered_.begin(), answered + 1);
    } else {
        unanswered_.erase(answered);
    }
    if (ofFrameInFlight) {
        answered_ = true;
        return TReply::Answer;
    }
    // An earlier write's answer: the processor is answering, so the frame in flight is not given
    // up on while such answers come.
    if (AwaitingAnswer()) resends_ = misses_ = 0;
    return ofBarrier ? TReply::BarrierAnswer : TReply::Unasked;
}

void LFrameInFlight::TakeRawAnswer() {
    if (!AwaitingAnswer()) return;
    answered_ = true;
    unanswered_.clear();
    ++waitsBegun_;
}

}  // namespace dsp
