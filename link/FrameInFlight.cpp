#include "link/FrameInFlight.h"

#include <algorithm>
#include <array>

#include "link/FrameAnswers.h"
#include "model/Lcmd.h"

namespace dsp {

namespace {

// The frames a barrier may be, in order of preference: each asks for nothing the processor must
// do and changes nothing, and the session takes none of their answers for a reply it waits for.
// Their answers differ in shape from each other's: a level answer, the acknowledgement or echo of
// the keep-alive, the preset number.
constexpr std::array<std::uint8_t, 3> kBarrierCodes{
    CommandCode::MCS_GET_LEVELS, CommandCode::MCS_KEEP_ALIVE, CommandCode::MCS_GET_PRESET_NUMBER};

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
    if (unanswered_.size() == kMaxUnanswered) unanswered_.pop_front();
    unanswered_.push_back({{bytes.begin(), bytes.end()}, writesSoFar_++, turn_, barrier, false});
    if (!barrier) ++writes_;
}

std::vector<std::vector<std::uint8_t>> LFrameInFlight::BarriersNeeded() const {
    // The last write of an earlier frame that could take the held frame's answer.
    std::optional<std::size_t> lastDebt;
    for (std::size_t i = 0; i < unanswered_.size(); ++i) {
        const TWriteRecord& w = unanswered_[i];
        if (w.turn != turn_ && AnswersOverlap(w.frame, frame_)) lastDebt = i;
    }
    std::vector<std::vector<std::uint8_t>> barriers;
    if (!lastDebt) return barriers;
    // A barrier's answer settles the writes up to the first one still unsettled that it could
    // answer, or all of them where none could. Each barrier settles all, or else as many as a
    // barrier can, until every debt is settled.
    std::size_t settled = 0;
    while (settled <= *lastDebt && barriers.size() < kMaxBarriers) {
        std::optional<std::vector<std::uint8_t>> best;
        std::size_t bestReach = 0;
        for (std::uint8_t code : kBarrierCodes) {
            std::vector<std::uint8_t> barrier =
                LCmd::EncodeFrame(LCmd(ByteAt(Frame::ReceiverIndex), code), FrameMode::Frame);
            if (AnswersOverlap(barrier, frame_)) continue;
            std::size_t reach = settled;
            while (reach < unanswered_.size() &&
                   !AnswersOverlap(unanswered_[reach].frame, barrier)) {
                ++reach;
            }
            if (reach > *lastDebt) {
                barriers.push_back(std::move(barrier));
                return barriers;
            }
            if (!best || reach > bestReach) {
                best = std::move(barrier);
                bestReach = reach;
            }
        }
        if (!best) break;  // a frame whose answer takes any shape: no barrier helps
        barriers.push_back(std::move(*best));
        settled = bestReach + 1;
    }
    return barriers;
}

void LFrameInFlight::WriteFrame(TWriteKind kind, const TWrite& write) {
    for (const std::vector<std::uint8_t>& barrier : BarriersNeeded()) {
        Write(barrier, TWriteKind::Barrier, true, write);
    }
    Write(frame_, kind, false, write);
}

bool LFrameInFlight::WritePending(const TWrite& write) {
    if (!Holds() || writes_ > 0) return false;
    WriteFrame(TWriteKind::First, write);
    return true;
}

bool LFrameInFlight::TakeLossSign(const TWrite& write) {
    const auto lost = std::find_if(unanswered_.begin(), unanswered_.end(),
                                   [](const TWriteRecord& w) { return !w.lossSigned; });
    // No write the sign could stand for: bytes of the line's own.
    if (lost == unanswered_.end()) return false;
    lost->lossSigned = true;
    if (lost->turn != turn_ || lost->barrier || !AwaitingAnswer()) return false;
    // A line that makes signs up before its answers would have each of those answers bring more
    // writes, and each of those more signs: the frame goes again for two signs at most, a third
    // loss costs a wait.
    if (signRewrites_ == kMaxSignRewrites) return false;
    ++signRewrites_;
    Write(frame_, TWriteKind::SignRewrite, false, write);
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

bool LFrameInFlight::TakeAnswer(std::span<const std::uint8_t> reply, std::uint64_t began) {
    // A copy of the last answer, begun with nothing written since that answer came.
    if (began <= lastAnswerAt_ &&
        std::equal(reply.begin(), reply.end(), lastAnswer_.begin(), lastAnswer_.end())) {
        return false;
    }
    const auto answered = std::find_if(
        unanswered_.begin(), unanswered_.end(),
        [&](const TWriteRecord& w) { return w.stamp < began && AnswersRequest(w.frame, reply); });
    if (answered == unanswered_.end()) return false;
    lastAnswer_.assign(reply.begin(), reply.end());
    lastAnswerAt_ = writesSoFar_;
    const bool ofFrameInFlight = answered->turn == turn_ && !answered->barrier && !answered_;
    // The processor answers in order: the writes before this one will never be answered now.
    unanswered_.erase(unanswered_.begin(), answered + 1);
    if (ofFrameInFlight) {
        answered_ = true;
        return true;
    }
    // An earlier write's answer: the processor is answering, so the frame in flight is not given
    // up on while such answers come.
    if (AwaitingAnswer()) resends_ = misses_ = 0;
    return false;
}

void LFrameInFlight::TakeRawAnswer() {
    if (!AwaitingAnswer()) return;
    answered_ = true;
    unanswered_.clear();
}

}  // namespace dsp
