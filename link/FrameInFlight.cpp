#include "link/FrameInFlight.h"

#include <algorithm>

#include "link/FrameAnswers.h"

namespace dsp {

void LFrameInFlight::Hand(std::span<const std::uint8_t> frame) {
    previousOwed_ = Holds() ? Owed() : 0;
    previous_ = std::move(frame_);
    frame_.assign(frame.begin(), frame.end());
    writes_ = 0;
    answers_ = 0;
    resends_ = 0;
    signRewrites_ = 0;
}

void LFrameInFlight::Clear() {
    frame_.clear();
    previous_.clear();
    writes_ = answers_ = resends_ = signRewrites_ = previousOwed_ = 0;
}

std::uint8_t LFrameInFlight::ByteAt(std::size_t index) const {
    return index < frame_.size() ? frame_[index] : 0;
}

void LFrameInFlight::FirstWritten() {
    writes_ = 1;
    resends_ = 0;
}

void LFrameInFlight::Resent() {
    ++writes_;
    ++resends_;
}

void LFrameInFlight::Repeated() { ++writes_; }

int LFrameInFlight::Owed() const { return std::max(0, writes_ - answers_); }

bool LFrameInFlight::TakeLossSign() {
    if (!AwaitingAnswer()) return false;
    if (signsInDoubt_) {
        if (signRewrites_ > 0) return false;
        // The write it seemed to replace may be answered after all.
        ++writes_;
    }
    ++signRewrites_;
    return true;
}

bool LFrameInFlight::TakeAnswer(std::span<const std::uint8_t> reply) {
    const bool ofFrameBefore = !previous_.empty() && AnswersRequest(previous_, reply);
    const bool ofFrameHeld = Holds() && writes_ > 0 && AnswersRequest(frame_, reply);
    if (ofFrameBefore && previousOwed_ > 0) {
        --previousOwed_;
        return false;
    }
    if (!ofFrameHeld) {
        // An answer the frame before no longer owed.
        if (ofFrameBefore) signsInDoubt_ = true;
        return false;
    }
    // A second answer to a frame written more than once is no answer; one beyond its writes
    // was never owed.
    if (answers_ > 0) {
        if (answers_ < writes_) {
            ++answers_;
        } else {
            signsInDoubt_ = true;
        }
        return false;
    }
    answers_ = 1;
    previousOwed_ = 0;
    return true;
}

void LFrameInFlight::TakeRawAnswer() {
    if (AwaitingAnswer()) answers_ = 1;
}

}  // namespace dsp
