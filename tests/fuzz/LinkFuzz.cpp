// libFuzzer target over the link's reading of its line (frames and loss signs, each stamped with
// the writes before it) and its record of the frame in flight: the input is a script of frames
// handed over, the worker's writes, waits that run out and arbitrary bytes that reach the socket
// and are read from it in reads of any size, driven as the network transport's worker drives
// them. Rules that must hold whatever arrives:
//   - a frame is released at most once, and only after it was written;
//   - the record keeps at most its limit of unanswered writes, in the order they were written,
//     and a frame is written after one barrier at most;
//   - after the link gives up, nothing is in flight and nothing is owed.
// A broken rule aborts, which libFuzzer reports as a crash.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <vector>

#include "link/ArrivalStamps.h"
#include "link/FrameInFlight.h"
#include "link/FrameQueue.h"
#include "link/ReplyReader.h"
#include "model/Lcmd.h"

namespace dsp {
namespace {

using Bytes = std::vector<std::uint8_t>;

void Check(bool condition) {
    if (!condition) std::abort();
}

Bytes Request(std::uint8_t code, Bytes payload) {
    struct Raw : LCmd {
        Raw(std::uint8_t c, const Bytes& p) : LCmd(1, c) { AppendBytes(p); }
    };
    return LCmd::EncodeFrame(Raw(code, payload), FrameMode::Frame);
}

// The frames a session sends, one of each shape the link tells apart, and one it does not know.
Bytes ChooseFrame(FuzzedDataProvider& in) {
    const auto n = in.ConsumeIntegral<std::uint8_t>();
    switch (in.ConsumeIntegralInRange<int>(0, 7)) {
        case 0: return Request(CommandCode::CM_MCS_GAIN, {static_cast<std::uint8_t>(n % 9), n, 0});
        case 1: return Request(CommandCode::CM_MCS_MUTE, {static_cast<std::uint8_t>(n % 9), 1});
        case 2: return Request(CommandCode::MCS_GET_LEVELS, {});
        case 3: return Request(CommandCode::MCS_KEEP_ALIVE, {});
        case 4:
            return Request(CommandCode::MCS_GET_PRESET_NAME, {static_cast<std::uint8_t>(n % 30)});
        case 5:
            return Request(CommandCode::MCS_READ_SETTINGS_BLOCK,
                           {static_cast<std::uint8_t>(n % 16)});
        case 6: return Request(CommandCode::MCS_RECALL_PRESET, {static_cast<std::uint8_t>(n % 31)});
        default: return Request(n, {n});
    }
}

class TLinkScript : public LReplyReader::ISink {
public:
    void Run(FuzzedDataProvider& in) {
        while (in.remaining_bytes() > 0) {
            switch (in.ConsumeIntegralInRange<int>(0, 5)) {
                case 0: Hand(ChooseFrame(in), in.ConsumeBool()); break;
                case 1:
                    Arrive(in.ConsumeBytes<std::uint8_t>(
                        in.ConsumeIntegralInRange<std::size_t>(1, 80)));
                    break;
                case 2: Read(in.ConsumeIntegralInRange<std::size_t>(1, 100)); break;
                case 3: WaitRanOut(); break;
                case 4: record_.SetRepeats(in.ConsumeIntegralInRange<int>(0, 2)); break;
                default:
                    Arrive(in.ConsumeBytes<std::uint8_t>(
                        in.ConsumeIntegralInRange<std::size_t>(1, 5)));
                    Read(5);
                    break;
            }
            CheckRecord();
        }
    }

private:
    void Hand(const Bytes& frame, bool noCoalesce) {
        if (queue_.QueueFrame(frame, noCoalesce, record_.Busy()) == LFrameQueue::qaSendNow)
            PutInFlight(frame);
    }
    void PutInFlight(const Bytes& frame) {
        record_.Hand(frame);
        released_ = false;
        barriersBeforeWrite_ = 0;
        record_.WritePending(write_);
    }
    void Release() {
        if (std::optional<Bytes> next = queue_.TakeNext()) {
            PutInFlight(*next);
        } else {
            record_.Idle();
        }
    }
    void WaitRanOut() {
        reader_.WaitRanOut(true, *this);
        barriersBeforeWrite_ = 0;
        if (record_.WaitRanOut(2, 4, write_)) {
            record_.Clear();
            Check(record_.Unanswered().empty() && !record_.Busy() && !record_.Holds());
            Release();
        }
        reader_.WaitBegins();
    }
    // Bytes reach the socket; they wait there until a read takes them.
    void Arrive(const Bytes& bytes) { socket_.insert(socket_.end(), bytes.begin(), bytes.end()); }
    void Read(std::size_t most) {
        const std::size_t n = std::min(most, socket_.size());
        if (n == 0) return;
        const Bytes bytes(socket_.begin(), socket_.begin() + static_cast<long>(n));
        socket_.erase(socket_.begin(), socket_.begin() + static_cast<long>(n));
        std::vector<std::uint64_t> stamps(n);
        for (std::uint64_t& stamp : stamps) stamp = stamps_.NextByte();
        reader_.Read(bytes, stamps, true, true, *this);
    }
    void OnFrame(const std::vector<std::uint8_t>& frame, std::uint64_t began) override {
        Check(began <= record_.WritesSoFar());
        const bool awaiting = record_.AwaitingAnswer();
        if (record_.TakeReply(frame, began) == LFrameInFlight::TReply::Answer) {
            // Released once, and only once written.
            Check(awaiting && !released_);
            released_ = true;
            Release();
        }
    }
    void OnLossSign(std::uint64_t arrived) override {
        barriersBeforeWrite_ = 0;
        record_.TakeLossSign(arrived, write_);
    }
    void CheckRecord() const {
        const auto& unanswered = record_.Unanswered();
        Check(unanswered.size() <= LFrameInFlight::kMaxUnanswered);
        for (std::size_t i = 0; i < unanswered.size(); ++i) {
            Check(unanswered[i].stamp < record_.WritesSoFar());
            if (i > 0) Check(unanswered[i - 1].stamp < unanswered[i].stamp);
        }
    }

    LFrameInFlight record_;
    LFrameQueue queue_;
    LReplyReader reader_{LFrameAssembler::amChunked};
    LArrivalStamps stamps_;
    std::deque<std::uint8_t> socket_;
    bool released_ = false;
    std::size_t barriersBeforeWrite_ = 0;
    const LFrameInFlight::TWrite write_ = [this](std::span<const std::uint8_t> bytes,
                                                 LFrameInFlight::TWriteKind kind) {
        Check(!bytes.empty());
        stamps_.MarkWrite(socket_.size());
        if (kind == LFrameInFlight::TWriteKind::Barrier) {
            Check(++barriersBeforeWrite_ <= 1);
        } else {
            barriersBeforeWrite_ = 0;
        }
    };
};

}  // namespace
}  // namespace dsp

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    dsp::TLinkScript script;
    script.Run(in);
    return 0;
}
