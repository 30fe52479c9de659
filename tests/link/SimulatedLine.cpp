#include "tests/link/SimulatedLine.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <queue>
#include <random>
#include <set>
#include <utility>

#include "link/ArrivalStamps.h"
#include "link/FrameInFlight.h"
#include "link/FrameQueue.h"
#include "link/ReplyReader.h"
#include "model/Lcmd.h"
#include "tests/link/TestFrames.h"

namespace dsp::test {

namespace {

using Bytes = std::vector<std::uint8_t>;
using TMicros = std::int64_t;
namespace cc = CommandCode;

constexpr TMicros kMs = 1000;
constexpr TMicros kEditWait = 1000 * kMs;  // the session's wait while editing
constexpr int kMaxResends = 2;
constexpr TMicros kPollInterval = 300 * kMs;
constexpr TMicros kKeepAliveInterval = 2000 * kMs;
constexpr TMicros kWriteDelay = 200;      // from the link's write to the processor reading it
constexpr std::size_t kSocketRead = 100;  // the most the window's thread reads at once
constexpr std::size_t kPortRead = 1024;   // the most the serial worker reads at once
constexpr TMicros kCopyDelayLimit = 3000 * kMs;
constexpr TMicros kSettleLimit = 600'000 * kMs;
const Bytes kSign{0x00, 0x00};
const Bytes kStrayStart{0x10, 0x02, 0x01, 0x00, 0xFF};

// What differs between the two lines the worker runs on.
struct TLineRules {
    TMicros keepAliveWait;
    int waitsAfterResends;
    LFrameAssembler::TMode mode;
    bool signs;
};

TLineRules RulesOf(TLineKind line) {
    return line == TLineKind::Network ? TLineRules{5000 * kMs, 4, LFrameAssembler::amChunked, true}
                                      : TLineRules{2000 * kMs, 0, LFrameAssembler::amSerial, false};
}

// Where a received byte came from.
struct TOrigin {
    enum TKind { Answer, Copy, Unasked, Sign, Line, Mixed } kind;
    // The write answered (Answer), whose answer was copied (Copy), or the sign's number (Sign:
    // 00 00 written at once, the processor's loss sign or one the line made up).
    int write = -1;
    bool operator==(const TOrigin&) const = default;
};

// A deterministic source of choices: mt19937's outputs are fixed by the standard, the
// distributions of the standard library are not.
class TChoices {
public:
    explicit TChoices(std::uint32_t seed) : rng_(seed) {}
    bool Chance(double p) { return rng_() < p * 4294967296.0; }
    int Between(int low, int high) {
        return low + static_cast<int>(rng_() % static_cast<std::uint32_t>(high - low + 1));
    }
    TMicros MicrosBetween(TMicros low, TMicros high) {
        return low + static_cast<TMicros>(rng_() % static_cast<std::uint32_t>(high - low + 1));
    }
    double Rate() { return 0.02 + 0.18 * (rng_() / 4294967296.0); }

private:
    std::mt19937 rng_;
};

std::string Hex(const Bytes& bytes) {
    std::string s;
    char b[4];
    for (std::uint8_t x : bytes) {
        std::snprintf(b, sizeof b, "%02X ", x);
        s += b;
    }
    if (!s.empty()) s.pop_back();
    return s;
}

std::string OriginText(const TOrigin& o) {
    switch (o.kind) {
        case TOrigin::Answer: return "W" + std::to_string(o.write);
        case TOrigin::Copy: return "a copy of W" + std::to_string(o.write) + "'s answer";
        case TOrigin::Unasked: return "levels sent unasked";
        case TOrigin::Sign: return "a sign";
        case TOrigin::Line: return "bytes of the line's";
        case TOrigin::Mixed: return "mixed bytes";
    }
    return "?";
}

const char* KindName(LFrameInFlight::TWriteKind kind) {
    switch (kind) {
        case LFrameInFlight::TWriteKind::First: return "first";
        case LFrameInFlight::TWriteKind::Barrier: return "barrier";
        case LFrameInFlight::TWriteKind::Resend: return "resend";
        case LFrameInFlight::TWriteKind::Repeat: return "repeat";
        case LFrameInFlight::TWriteKind::SignRewrite: return "sign rewrite";
    }
    return "?";
}

bool IsEdit(std::uint8_t code) { return code >= cc::CM_MCS_COMP && code <= cc::CM_MCS_GATE; }

class TWorld : public LReplyReader::ISink {
public:
    TWorld(std::uint32_t seed, const TLineFaults& faults, bool keepLog, TLineRun& run)
        : choose_(seed),
          faults_(faults),
          rules_(RulesOf(faults.line)),
          keepLog_(keepLog),
          run_(run),
          reader_(rules_.mode) {}

    void Run();

private:
    enum class TPhase { Faulty, Settling, Clean };

    struct THanded {
        Bytes frame;
        TPhase phase;
        bool released = false;
        bool superseded = false;  // replaced while it waited by a later edit of its parameter
        bool lookAlike = false;   // released by a look-alike
        bool applied = false;     // the processor read one of its writes
        int writes = 0;
        int signRewrites = 0;
        int resets = 0;  // answers to other writes that started its waits over
    };
    struct TWriteOnLine {
        Bytes frame;
        int handed;  // the frame in flight when it was written
        LFrameInFlight::TWriteKind kind;
        bool robbed = false;  // the record gave its place to another frame than its answer
    };
    struct TRead {
        Bytes bytes;
        std::vector<TOrigin> origins;
        std::vector<std::uint64_t> arrivals;
        std::vector<std::uint64_t> stamps;
    };

    // ---- time
    void At(TMicros when, std::function<void()> what) {
        events_.push({when, nextEvent_++, std::move(what)});
    }
    bool Step();
    void Settle();
    // The line is made only when a log is kept.
    template <class F>
    void Log(F&& line) {
        if (keepLog_) {
            run_.log.push_back(std::to_string(now_ / kMs) + "." + std::to_string(now_ % kMs / 100) +
                               " " + line());
        }
    }
    void Violation(const std::string& what) {
        if (run_.violations.size() < 20)
            run_.violations.push_back("at " + std::to_string(now_ / kMs) + " ms: " + what);
    }
    std::string FrameText(int id) const {
        return "#" + std::to_string(id) + " " + Hex(handed_[id].frame);
    }

    // ---- the editor
    void Script();
    void Drag(TMicros at, std::uint8_t channel, int edits, TMicros gap);
    void Hand(const Bytes& frame, bool noCoalesce);
    void PollTick();
    void KeepAliveTick(TMicros due);

    // ---- the link, as its worker and transport run it
    void PutInFlight(int id);
    void WritePending();
    void OnWrite(std::span<const std::uint8_t> bytes, LFrameInFlight::TWriteKind kind);
    void RestartWait();
    // After each step of the worker: a wait begins anew when the record says so.
    void AfterWorkerStep();
    void WaitRanOut(TMicros deadline);
    void GiveUp(std::uint8_t receiver);
    void TakeIn(std::size_t count);
    void UiRead();
    void PortEvent();
    // One turn of the worker: what woke it, then every read taken in, then the frame handed to
    // it meanwhile, then a new wait where the record says so.
    void WorkerStep(const std::function<void()>& what);
    void Drain();
    void OnFrame(const std::vector<std::uint8_t>& frame, std::uint64_t began) override;
    void OnLossSign(std::uint64_t arrived) override;
    TOrigin FrameOrigin(std::size_t size) const;
    // The writes made before the frame just found began to arrive: the line's own order.
    std::uint64_t FrameArrival(std::size_t size) const;
    // The signs the line sent whole in a read, where the reader must find each: none where the
    // read cuts a sign in two, or where stray bytes of the line's may have begun a frame that
    // swallows them.
    std::optional<int> SignsToFind(const TRead& read) const;
    void SendNextQueued();
    bool LinkIdle() const { return !record_.Busy() && queue_.Waiting() == 0; }

    // ---- the processor and the line
    void ProcessorReads(int write);
    void UnaskedTick();
    Bytes AnswerOf(const Bytes& request);
    // The processor's bytes leave in the order it wrote them, no earlier than `at`, each after
    // whatever it is writing then, in pieces or whole; or, for bytes it sends out of turn (a
    // copy, levels of its own), at `at` before the others waiting, a copy after its original.
    void Emit(TMicros at, Bytes bytes, TOrigin origin, bool pieces);
    void EmitOutOfTurn(TMicros at, Bytes bytes, TOrigin origin);
    void Pump();
    void PumpAt(TMicros when);
    void EmitNow(const Bytes& bytes, TOrigin origin, bool pieces);
    void Arrive(const Bytes& bytes, const std::vector<TOrigin>& origins);
    bool Strikes(double rate);

    void CheckEnd();

    TChoices choose_;
    TLineFaults faults_;
    const TLineRules rules_;
    bool keepLog_;
    TLineRun& run_;

    struct TEvent {
        TMicros at;
        std::uint64_t order;
        std::function<void()> what;
        bool operator>(const TEvent& o) const { return at != o.at ? at > o.at : order > o.order; }
    };
    std::priority_queue<TEvent, std::vector<TEvent>, std::greater<TEvent>> events_;
    std::uint64_t nextEvent_ = 0;
    TMicros now_ = 0;
    TPhase phase_ = TPhase::Faulty;
    bool ended_ = false;  // the link gave up: the session is over
    int givenUpOn_ = -1;
    bool polling_ = true;
    int lineEvents_ = 0;  // writes and answers still on their way

    std::vector<THanded> handed_;
    std::vector<TWriteOnLine> writes_;
    // The frame the processor last applied of each edited parameter.
    std::map<std::pair<std::uint8_t, std::uint8_t>, int> processorSettings_;
    std::set<std::pair<std::uint8_t, std::uint8_t>> editedParameters_;

    // The link.
    LFrameInFlight record_;
    LFrameQueue queue_;
    std::deque<int> queuedIds_;
    int inFlight_ = -1;
    LReplyReader reader_;
    LArrivalStamps stamps_;
    std::deque<std::uint8_t> socket_;  // on the socket or the port, not read yet
    std::deque<TOrigin> socketOrigins_;
    std::deque<std::uint64_t> socketArrivals_;  // the writes made before each byte arrived
    std::deque<TRead> handedIn_;                // read, not taken by the worker yet
    std::vector<TOrigin> history_;              // every byte the worker took, in order
    std::vector<std::uint64_t> historyArrivals_;
    int signsFound_ = 0;            // by the reader, in the read it is reading
    bool mayBeSwallowing_ = false;  // stray bytes were read since the reader last held no frame
    int signsSent_ = 0;
    bool uiReadPending_ = false;
    bool portEventPending_ = false;
    bool drainPending_ = false;
    bool workerBusy_ = false;
    bool sendPending_ = false;
    TMicros waitSpan_ = kEditWait;
    TMicros deadline_ = 0;
    std::uint64_t begun_ = 0;
    int waitsSinceProgress_ = 0;  // waits that ran out since one began for an answer or a write
    Bytes lastTaken_;             // the last frame taken for an answer to a write
    std::uint64_t lastTakenArrival_ = 0;
    TMicros keepAliveDue_ = 0;
    const LFrameInFlight::TWrite writer_ = [this](std::span<const std::uint8_t> bytes,
                                                  LFrameInFlight::TWriteKind kind) {
        OnWrite(bytes, kind);
    };

    // The processor.
    TMicros lastAnswerAt_ = 0;  // it answers in order
    TMicros outputFreeAt_ = 0;  // it writes one thing at a time
    struct TEmission {
        TMicros due;
        Bytes bytes;
        TOrigin origin;
        bool pieces;
    };
    std::deque<TEmission> output_;
    std::optional<TMicros> pumpAt_;
    std::uint8_t levelStep_ = 0;
    Bytes lastLevels_;
    int lastLevelsWrite_ = -1;

    std::set<std::uint8_t> cleanCodes_;  // codes of frames written after the faults
};

// ---- time

bool TWorld::Step() {
    if (events_.empty() || ended_) return false;
    TEvent e = events_.top();
    events_.pop();
    now_ = e.at;
    e.what();
    return true;
}

void TWorld::Settle() {
    // Until nothing is on its way, in flight or waiting: then a new phase may begin.
    polling_ = false;
    const TMicros limit = now_ + kSettleLimit;
    const auto calm = [&] {
        return lineEvents_ == 0 && socket_.empty() && handedIn_.empty() && now_ >= lastAnswerAt_ &&
               LinkIdle() && !reader_.Assembling();
    };
    while (now_ < limit && !calm() && Step()) {}
    if (!calm() && !ended_) Violation("the link never came to rest");
}

void TWorld::Run() {
    RestartWait();
    At(kPollInterval, [this] { PollTick(); });
    At(kPollInterval, [this] { UnaskedTick(); });
    Script();
    while (phase_ == TPhase::Faulty && Step()) {}
    Settle();
    if (!ended_) {
        // The faults stop: a drag, edits of other channels, a read, polls between them.
        phase_ = TPhase::Clean;
        const TLineKind line = faults_.line;
        faults_ = {
            .line = line, .ackEdits = faults_.ackEdits, .steadyLevels = faults_.steadyLevels};
        polling_ = true;
        const TMicros start = now_ + 50 * kMs;
        Drag(start, 4, 6, 20 * kMs);
        At(start + 150 * kMs, [this] { Hand(RequestFrame(cc::CM_MCS_MUTE, {6, 1}), false); });
        At(start + 160 * kMs, [this] { Hand(RequestFrame(cc::CM_MCS_MUTE, {7, 1}), false); });
        At(start + 400 * kMs, [this] { Hand(RequestFrame(cc::MCS_GET_PRESET_NAME, {3}), true); });
        At(start + 700 * kMs, [this] { Hand(GainFrame(1, 250), false); });
        const TMicros cleanEnd = start + 1500 * kMs;
        while (now_ < cleanEnd && Step()) {}
        Settle();
    }
    CheckEnd();
}

// ---- the editor

void TWorld::Drag(TMicros at, std::uint8_t channel, int edits, TMicros gap) {
    for (int i = 0; i < edits; ++i) {
        const auto value = static_cast<std::uint16_t>(choose_.Between(0, 400));
        At(at + i * gap, [this, channel, value] { Hand(GainFrame(channel, value), false); });
    }
}

void TWorld::Script() {
    TMicros t = 100 * kMs;
    const int actions = choose_.Between(20, 40);
    for (int i = 0; i < actions; ++i) {
        const int what = choose_.Between(0, 99);
        const auto channel = static_cast<std::uint8_t>(choose_.Between(0, 8));
        if (what < 35) {
            const int edits = choose_.Between(2, 15);
            const TMicros gap = choose_.MicrosBetween(5 * kMs, 40 * kMs);
            Drag(t, channel, edits, gap);
            t += edits * gap;
        } else if (what < 55) {
            const auto on = static_cast<std::uint8_t>(choose_.Between(0, 1));
            At(t, [this, channel, on] {
                Hand(RequestFrame(cc::CM_MCS_MUTE, {channel, on}), false);
            });
        } else if (what < 70) {
            const auto slot = static_cast<std::uint8_t>(choose_.Between(0, 29));
            At(t, [this, slot] { Hand(RequestFrame(cc::MCS_GET_PRESET_NAME, {slot}), true); });
        } else if (what < 80) {
            const auto block = static_cast<std::uint8_t>(choose_.Between(0, 15));
            At(t,
               [this, block] { Hand(RequestFrame(cc::MCS_READ_SETTINGS_BLOCK, {block}), true); });
        } else {
            // A pause; in half of them the polls stop too, and the keep-alive goes out.
            const TMicros pause = choose_.MicrosBetween(100 * kMs, 4000 * kMs);
            if (choose_.Chance(0.5)) {
                At(t, [this] { polling_ = false; });
                At(t + pause, [this] { polling_ = phase_ == TPhase::Faulty; });
            }
            t += pause;
        }
        t += choose_.MicrosBetween(0, 300 * kMs);
    }
    At(t, [this] { phase_ = TPhase::Settling; });
}

void TWorld::PollTick() {
    // Levels only on an idle link, as the session polls.
    if (polling_ && LinkIdle()) Hand(RequestFrame(cc::MCS_GET_LEVELS), false);
    At(now_ + kPollInterval, [this] { PollTick(); });
}

void TWorld::KeepAliveTick(TMicros due) {
    if (due != keepAliveDue_ || ended_) return;
    if (!LinkIdle()) {
        keepAliveDue_ = now_ + kKeepAliveInterval;
        At(keepAliveDue_, [this, d = keepAliveDue_] { KeepAliveTick(d); });
        return;
    }
    // The keep-alive sets the wait of every frame after it.
    waitSpan_ = rules_.keepAliveWait;
    Hand(RequestFrame(cc::MCS_KEEP_ALIVE), false);
}

void TWorld::Hand(const Bytes& frame, bool noCoalesce) {
    if (ended_) return;
    const int id = static_cast<int>(handed_.size());
    handed_.push_back({frame, phase_});
    ++run_.framesHanded;
    if (phase_ == TPhase::Clean) ++run_.cleanFrames;
    const std::uint8_t code = frame[Frame::CodeIndex];
    if (IsEdit(code)) editedParameters_.insert({code, frame[Frame::PayloadIndex]});
    keepAliveDue_ = now_ + kKeepAliveInterval;
    At(keepAliveDue_, [this, d = keepAliveDue_] { KeepAliveTick(d); });
    switch (queue_.QueueFrame(frame, noCoalesce, record_.Busy())) {
        case LFrameQueue::qaSendNow: PutInFlight(id); break;
        case LFrameQueue::qaAppended: queuedIds_.push_back(id); break;
        case LFrameQueue::qaReplaced: {
            int& slot = queuedIds_[*queue_.Marked()];
            handed_[slot].superseded = true;
            slot = id;
            break;
        }
    }
}

// ---- the link

void TWorld::PutInFlight(int id) {
    inFlight_ = id;
    record_.Hand(handed_[id].frame);
    Log([&] {
        std::string owed;
        for (const auto& w : record_.Unanswered()) {
            owed +=
                " W" + std::to_string(w.stamp) + (w.barrier ? "b" : "") + (w.lossSigned ? "s" : "");
        }
        return "hand " + FrameText(id) + ", owed" + owed;
    });
    // The worker writes it at its next turn: after what it is doing now.
    if (workerBusy_) {
        sendPending_ = true;
    } else {
        WorkerStep([this] { WritePending(); });
    }
}

void TWorld::WritePending() {
    record_.WritePending(writer_);
    // The wait a first write begins begins with it, before the reads taken in are handed on.
    if (!ended_) AfterWorkerStep();
}

void TWorld::OnWrite(std::span<const std::uint8_t> bytes, LFrameInFlight::TWriteKind kind) {
    // Before the write the worker takes in what the port holds (serial), or counts what waits on
    // the socket (network).
    if (rules_.signs) {
        stamps_.MarkWrite(socket_.size());
    } else {
        while (!socket_.empty()) TakeIn(std::min(kPortRead, socket_.size()));
        stamps_.MarkWrite(0);
    }
    const int write = static_cast<int>(writes_.size());
    writes_.push_back({{bytes.begin(), bytes.end()}, inFlight_, kind});
    Log([&] {
        return std::string("W" + std::to_string(write) + " " + KindName(kind) + " #" +
                           std::to_string(inFlight_) + " " + Hex(writes_.back().frame));
    });
    const bool clean = phase_ == TPhase::Clean;
    switch (kind) {
        case LFrameInFlight::TWriteKind::Barrier:
            ++run_.barriers;
            if (clean) {
                ++run_.cleanBarriers;
                // Once faults stop, a barrier settles every debt a frame of its kind could meet.
                if (cleanCodes_.count(handed_[inFlight_].frame[Frame::CodeIndex]) > 0)
                    Violation("a barrier before a second " + FrameText(inFlight_) +
                              " after the faults");
            }
            break;
        case LFrameInFlight::TWriteKind::First:
            if (clean) cleanCodes_.insert(handed_[inFlight_].frame[Frame::CodeIndex]);
            break;
        case LFrameInFlight::TWriteKind::Resend: ++run_.resends; break;
        case LFrameInFlight::TWriteKind::SignRewrite:
            ++run_.signRewrites;
            if (++handed_[inFlight_].signRewrites == LFrameInFlight::kMaxSignRewrites + 1) {
                Violation(FrameText(inFlight_) + " written again for more than " +
                          std::to_string(LFrameInFlight::kMaxSignRewrites) + " signs");
            }
            break;
        default: break;
    }
    if (kind != LFrameInFlight::TWriteKind::Barrier) {
        THanded& frame = handed_[inFlight_];
        if (++frame.writes > 1 && frame.phase == TPhase::Clean) ++run_.cleanExtraWrites;
        // The first write, two for loss signs, and the resends of every span of waits.
        const int most = 1 + LFrameInFlight::kMaxSignRewrites + kMaxResends * (1 + frame.resets);
        if (frame.writes == most + 1) {
            Violation(FrameText(inFlight_) + " written more than " + std::to_string(most) +
                      " times");
        }
    }
    ++lineEvents_;
    At(now_ + kWriteDelay, [this, write] {
        --lineEvents_;
        ProcessorReads(write);
    });
}

void TWorld::RestartWait() {
    if (record_.WaitsBegun() != begun_) waitsSinceProgress_ = 0;
    deadline_ = now_ + waitSpan_;
    begun_ = record_.WaitsBegun();
    reader_.WaitBegins();
    At(deadline_, [this, d = deadline_] { WaitRanOut(d); });
}

void TWorld::AfterWorkerStep() {
    if (record_.WaitsBegun() != begun_) RestartWait();
}

void TWorld::WaitRanOut(TMicros deadline) {
    if (deadline != deadline_ || ended_) return;  // begun anew since
    WorkerStep([this] {
        // A frame begun before the wait and still not complete will not complete; what it
        // swallowed may answer a write, and then the wait did not run out empty.
        reader_.WaitRanOut(true, *this);
        mayBeSwallowing_ = mayBeSwallowing_ && reader_.Assembling();
        if (record_.WaitsBegun() != begun_) return;
        ++waitsSinceProgress_;
        if (record_.AwaitingAnswer()) {
            Log([&] { return std::string("wait ran out"); });
            if (phase_ == TPhase::Clean) {
                ++run_.cleanWaitsRanOut;
            } else {
                ++run_.waitsRanOut;
            }
        }
        if (const std::optional<std::uint8_t> givenUp =
                record_.WaitRanOut(kMaxResends, rules_.waitsAfterResends, writer_)) {
            GiveUp(*givenUp);
            return;
        }
        RestartWait();
    });
}

void TWorld::GiveUp(std::uint8_t) {
    // Only after every wait of the time-out rule ran out with nothing taken for an answer to
    // any write. The session ends there.
    const int rule = 1 + kMaxResends + rules_.waitsAfterResends;
    if (waitsSinceProgress_ != rule) {
        Violation("gave up on " + FrameText(inFlight_) + " after " +
                  std::to_string(waitsSinceProgress_) + " waits with no answer");
    }
    Log([&] { return "gave up on " + FrameText(inFlight_); });
    ++run_.givenUp;
    givenUpOn_ = inFlight_;
    ended_ = true;
}

void TWorld::TakeIn(std::size_t count) {
    TRead read;
    for (std::size_t i = 0; i < count; ++i) {
        read.bytes.push_back(socket_.front());
        read.origins.push_back(socketOrigins_.front());
        read.arrivals.push_back(socketArrivals_.front());
        read.stamps.push_back(stamps_.NextByte());
        socket_.pop_front();
        socketOrigins_.pop_front();
        socketArrivals_.pop_front();
    }
    if (!read.bytes.empty()) handedIn_.push_back(std::move(read));
}

void TWorld::UiRead() {
    uiReadPending_ = false;
    if (ended_) return;
    TakeIn(std::min(kSocketRead, socket_.size()));
    if (!drainPending_) {
        drainPending_ = true;
        At(now_ + choose_.MicrosBetween(0, 500), [this] {
            drainPending_ = false;
            if (!ended_) WorkerStep([] {});
        });
    }
    if (!socket_.empty()) {
        uiReadPending_ = true;
        At(now_ + choose_.MicrosBetween(0, kMs), [this] { UiRead(); });
    }
}

void TWorld::PortEvent() {
    portEventPending_ = false;
    if (ended_) return;
    WorkerStep([this] {
        while (!socket_.empty()) TakeIn(std::min(kPortRead, socket_.size()));
    });
}

void TWorld::WorkerStep(const std::function<void()>& what) {
    workerBusy_ = true;
    what();
    for (;;) {
        Drain();
        if (!sendPending_ || ended_) break;
        sendPending_ = false;
        WritePending();
    }
    workerBusy_ = false;
    if (!ended_) AfterWorkerStep();
}

void TWorld::Drain() {
    while (!handedIn_.empty() && !ended_) {
        const TRead read = std::move(handedIn_.front());
        handedIn_.pop_front();
        history_.insert(history_.end(), read.origins.begin(), read.origins.end());
        historyArrivals_.insert(historyArrivals_.end(), read.arrivals.begin(), read.arrivals.end());
        Log([&] { return "read " + Hex(read.bytes); });
        const std::optional<int> toFind = SignsToFind(read);
        run_.signsSentWhole += toFind.value_or(0);
        signsFound_ = 0;
        reader_.Read(read.bytes, read.stamps, rules_.signs, true, *this);
        if (toFind && signsFound_ != *toFind) {
            Violation("the read " + Hex(read.bytes) + " held " + std::to_string(*toFind) +
                      " signs whole, and " + std::to_string(signsFound_) + " were found");
        }
        const bool stray = std::any_of(read.origins.begin(), read.origins.end(),
                                       [](const TOrigin& o) { return o.kind == TOrigin::Line; });
        mayBeSwallowing_ = (mayBeSwallowing_ || stray) && reader_.Assembling();
    }
}

std::optional<int> TWorld::SignsToFind(const TRead& read) const {
    if (!rules_.signs || mayBeSwallowing_) return std::nullopt;
    const auto& o = read.origins;
    for (std::size_t i = 0; i < o.size(); ++i) {
        if (o[i].kind == TOrigin::Line) return std::nullopt;
    }
    const auto isSign = [&](std::size_t i) { return o[i].kind == TOrigin::Sign; };
    // A sign begun in the read before, or going on in the next: the pair is cut.
    if (isSign(0) && (o.size() == 1 || !(o[1] == o[0]))) return std::nullopt;
    if (isSign(o.size() - 1) && (o.size() == 1 || !(o[o.size() - 2] == o.back())))
        return std::nullopt;
    int whole = 0;
    for (std::size_t i = 0; i + 1 < o.size(); ++i) {
        if (isSign(i) && o[i + 1] == o[i]) {
            ++whole;
            ++i;
        }
    }
    return whole;
}

std::uint64_t TWorld::FrameArrival(std::size_t size) const {
    // Its first byte is the DLE just before its STX, as the reader takes it.
    const auto end = static_cast<std::size_t>(reader_.FrameEnd()) + 1;
    return historyArrivals_[end - size];
}

TOrigin TWorld::FrameOrigin(std::size_t size) const {
    // The frame's bytes from its STX on: a DLE before them may be a stray one the assembler kept.
    const auto end = static_cast<std::size_t>(reader_.FrameEnd()) + 1;
    const TOrigin first = history_[end - (size - 1)];
    for (std::size_t i = end - (size - 1); i < end; ++i) {
        if (!(history_[i] == first)) return {TOrigin::Mixed};
    }
    return first;
}

void TWorld::OnFrame(const std::vector<std::uint8_t>& frame, std::uint64_t began) {
    const TOrigin origin = FrameOrigin(frame.size());
    std::vector<std::uint64_t> owedBefore;
    for (const auto& w : record_.Unanswered()) owedBefore.push_back(w.stamp);
    const std::uint64_t begunBefore = record_.WaitsBegun();
    const bool lookAlike = origin.kind == TOrigin::Copy || origin.kind == TOrigin::Unasked ||
                           (origin.kind == TOrigin::Answer && writes_[origin.write].robbed);
    const LFrameInFlight::TReply reply = record_.TakeReply(frame, began);
    // The write whose place the reply took, if any: the last one that left the record.
    std::optional<std::uint64_t> matched;
    for (std::uint64_t stamp : owedBefore) {
        const bool left = std::none_of(record_.Unanswered().begin(), record_.Unanswered().end(),
                                       [&](const auto& w) { return w.stamp == stamp; });
        if (left) matched = stamp;
    }
    const bool taken = record_.WaitsBegun() != begunBefore;
    // By the line's own order: a frame may answer only a write made before it began to arrive,
    // and one alike to the last frame taken, begun with nothing written since that one began,
    // may be its copy and answers nothing. The answer to a write still owed is taken (for it,
    // or for an earlier write of its shape), unless it may be such a copy.
    const std::uint64_t arrival = FrameArrival(frame.size());
    const bool mayBeCopy = frame == lastTaken_ && arrival == lastTakenArrival_;
    if (matched && *matched >= arrival) {
        Violation(OriginText(origin) + " " + Hex(frame) + ", begun after " +
                  std::to_string(arrival) + " writes, taken for W" + std::to_string(*matched));
    }
    if (taken && mayBeCopy) {
        Violation(OriginText(origin) + " " + Hex(frame) +
                  ", alike to the last frame taken and begun with nothing written since, "
                  "taken for W" +
                  std::to_string(matched.value_or(0)));
    }
    if (origin.kind == TOrigin::Answer && !taken &&
        std::find(owedBefore.begin(), owedBefore.end(), origin.write) != owedBefore.end() &&
        !mayBeCopy) {
        Violation("the answer to W" + std::to_string(origin.write) + " " + Hex(frame) +
                  " answered nothing");
    }
    if (taken) {
        lastTaken_ = frame;
        lastTakenArrival_ = arrival;
    }
    // A look-alike taken for a write leaves that write's own answer to the writes after it: the
    // protocol cannot tell them apart. Only a look-alike: any other frame taken for another
    // write than its own is a fault of its own, and excuses nothing after it.
    if (matched && lookAlike) writes_[*matched].robbed = true;
    Log([&] {
        const char* what = reply == LFrameInFlight::TReply::Answer          ? "answer"
                           : reply == LFrameInFlight::TReply::BarrierAnswer ? "barrier's answer"
                                                                            : "unasked";
        return std::string(what) + " from " + OriginText(origin) + " (began after " +
               std::to_string(began) + " writes)" +
               (matched ? ", takes W" + std::to_string(*matched) : std::string()) + " " +
               Hex(frame);
    });
    if (reply != LFrameInFlight::TReply::Answer) {
        if (taken && record_.AwaitingAnswer()) ++handed_[inFlight_].resets;
        return;
    }
    THanded& released = handed_[inFlight_];
    const bool own = origin.kind == TOrigin::Answer && writes_[origin.write].handed == inFlight_ &&
                     writes_[origin.write].kind != LFrameInFlight::TWriteKind::Barrier;
    if (!own && lookAlike) {
        released.lookAlike = true;
        ++run_.releasedByLookAlike;
    } else if (!own) {
        Violation(FrameText(inFlight_) + " released by " + OriginText(origin) +
                  (origin.kind == TOrigin::Answer ? " " + Hex(writes_[origin.write].frame)
                                                  : std::string()));
    }
    if (released.released) Violation(FrameText(inFlight_) + " released twice");
    released.released = true;
    SendNextQueued();
}

void TWorld::OnLossSign(std::uint64_t arrived) {
    ++signsFound_;
    std::vector<std::uint64_t> unsignedBefore;
    for (const auto& w : record_.Unanswered()) {
        if (!w.lossSigned) unsignedBefore.push_back(w.stamp);
    }
    const bool rewritten = record_.TakeLossSign(arrived, writer_);
    // The write the sign was taken for came before the sign, by the line's own order.
    const std::uint64_t came = historyArrivals_[reader_.SignStart()];
    for (const auto& w : record_.Unanswered()) {
        const bool signedNow =
            w.lossSigned && std::find(unsignedBefore.begin(), unsignedBefore.end(), w.stamp) !=
                                unsignedBefore.end();
        if (signedNow && w.stamp >= came) {
            Violation("a sign that came after " + std::to_string(came) + " writes taken for W" +
                      std::to_string(w.stamp));
        }
    }
    Log([&] { return std::string("loss sign") + (rewritten ? ", written again" : ""); });
}

void TWorld::SendNextQueued() {
    if (std::optional<Bytes> next = queue_.TakeNext()) {
        const int id = queuedIds_.front();
        queuedIds_.pop_front();
        PutInFlight(id);
    } else {
        record_.Idle();
    }
}

// ---- the processor and the line

bool TWorld::Strikes(double rate) {
    const bool struck = phase_ != TPhase::Clean && choose_.Chance(rate);
    if (struck) ++run_.faultsStruck;
    return struck;
}

Bytes TWorld::AnswerOf(const Bytes& request) {
    const std::uint8_t code = request[Frame::CodeIndex];
    const std::uint8_t first = request[Frame::LengthIndex] >= 2 ? request[Frame::PayloadIndex] : 0;
    if (IsEdit(code)) return ReplyFrame(faults_.ackEdits ? cc::MCS_ACK : code);
    switch (code) {
        case cc::MCS_GET_LEVELS: {
            Bytes levels(37, 0);
            if (!faults_.steadyLevels) levels[0] = ++levelStep_;
            return ReplyFrame(code, levels);
        }
        case cc::MCS_KEEP_ALIVE: return ReplyFrame(cc::MCS_ACK);
        case cc::MCS_GET_PRESET_NUMBER: return ReplyFrame(code, {3});
        case cc::MCS_GET_PRESET_NAME: {
            Bytes name(15, 'A');
            name[0] = first;
            return ReplyFrame(code, name);
        }
        case cc::MCS_READ_SETTINGS_BLOCK: {
            Bytes block(51, 0);
            block[0] = first;
            return ReplyFrame(36, block);
        }
        default: return ReplyFrame(cc::MCS_ACK);
    }
}

void TWorld::ProcessorReads(int write) {
    if (ended_) return;
    const Bytes request = writes_[write].frame;
    if (Strikes(faults_.droppedWrite)) {
        Log([&] { return "the line lost W" + std::to_string(write); });
        return;
    }
    const bool late = Strikes(faults_.lateAnswer);
    const TMicros latency = late ? choose_.MicrosBetween(waitSpan_, waitSpan_ * 5 / 2)
                                 : choose_.MicrosBetween(kMs, 30 * kMs);
    const TMicros at = std::max(lastAnswerAt_, now_ + latency);
    lastAnswerAt_ = at;
    if (Strikes(faults_.lostWrite)) {
        Log([&] { return "processor lost W" + std::to_string(write); });
        if (rules_.signs) Emit(at, kSign, {TOrigin::Sign, signsSent_++}, false);
        return;
    }
    const std::uint8_t code = request[Frame::CodeIndex];
    if (writes_[write].kind != LFrameInFlight::TWriteKind::Barrier)
        handed_[writes_[write].handed].applied = true;
    if (IsEdit(code))
        processorSettings_[{code, request[Frame::PayloadIndex]}] = writes_[write].handed;
    // Stray bytes before an answer, one write or several (a bridge handing them on one by one,
    // each maybe a read of its own, after which the frame may be written again).
    if (rules_.signs && Strikes(faults_.straySignBefore)) {
        TMicros due = at;
        for (int n = choose_.Between(1, 3); n > 0; --n) {
            Emit(due, kSign, {TOrigin::Sign, signsSent_++}, false);
            due += choose_.MicrosBetween(0, 3 * kMs);
        }
    }
    if (Strikes(faults_.lostAnswer)) {
        Log([&] { return "answer to W" + std::to_string(write) + " lost"; });
        return;
    }
    const Bytes answer = AnswerOf(request);
    if (code == cc::MCS_GET_LEVELS) {
        lastLevels_ = answer;
        lastLevelsWrite_ = write;
    }
    Emit(at, answer, {TOrigin::Answer, write}, Strikes(faults_.pieces));
    if (Strikes(faults_.doubledAnswer)) {
        EmitOutOfTurn(at + choose_.MicrosBetween(0, kCopyDelayLimit), answer,
                      {TOrigin::Copy, write});
    }
    if (rules_.signs && Strikes(faults_.straySignAfter))
        Emit(at, kSign, {TOrigin::Sign, signsSent_++}, false);
    if (Strikes(faults_.strayStart)) Emit(at, kStrayStart, {TOrigin::Line}, false);
}

void TWorld::UnaskedTick() {
    if (phase_ != TPhase::Faulty) return;
    if (Strikes(faults_.unaskedLevels)) {
        const TMicros at = now_ + choose_.MicrosBetween(0, kPollInterval);
        if (!lastLevels_.empty() && choose_.Chance(0.5)) {
            EmitOutOfTurn(at, lastLevels_, {TOrigin::Copy, lastLevelsWrite_});
        } else {
            Bytes levels(37, 0);
            if (!faults_.steadyLevels) levels[0] = ++levelStep_;
            EmitOutOfTurn(at, ReplyFrame(cc::MCS_GET_LEVELS, levels), {TOrigin::Unasked});
        }
    }
    At(now_ + kPollInterval, [this] { UnaskedTick(); });
}

void TWorld::Emit(TMicros at, Bytes bytes, TOrigin origin, bool pieces) {
    ++lineEvents_;
    output_.push_back({at, std::move(bytes), origin, pieces});
    PumpAt(std::max(at, now_));
}

void TWorld::EmitOutOfTurn(TMicros at, Bytes bytes, TOrigin origin) {
    ++lineEvents_;
    At(at, [this, bytes = std::move(bytes), origin]() mutable {
        // A copy repeats what was written: while its original still waits to be written, the
        // copy follows it.
        auto before = output_.begin();
        if (origin.kind == TOrigin::Copy) {
            const auto original =
                std::find_if(output_.begin(), output_.end(), [&](const TEmission& e) {
                    return e.origin == TOrigin{TOrigin::Answer, origin.write};
                });
            if (original != output_.end()) before = original + 1;
        }
        output_.insert(before, {now_, std::move(bytes), origin, false});
        Pump();
    });
}

void TWorld::PumpAt(TMicros when) {
    if (pumpAt_ && *pumpAt_ <= when) return;
    pumpAt_ = when;
    At(when, [this, when] {
        if (pumpAt_ == when) pumpAt_.reset();
        Pump();
    });
}

void TWorld::Pump() {
    while (!output_.empty()) {
        if (now_ < outputFreeAt_) return PumpAt(outputFreeAt_);
        if (output_.front().due > now_) return PumpAt(output_.front().due);
        const TEmission next = std::move(output_.front());
        output_.pop_front();
        --lineEvents_;
        EmitNow(next.bytes, next.origin, next.pieces);
    }
}

void TWorld::EmitNow(const Bytes& bytes, TOrigin origin, bool pieces) {
    if (!pieces) {
        Arrive(bytes, std::vector<TOrigin>(bytes.size(), origin));
        outputFreeAt_ = now_ + 1;
        return;
    }
    TMicros t = now_;
    for (std::size_t from = 0; from < bytes.size();) {
        const std::size_t to =
            std::min(bytes.size(), from + static_cast<std::size_t>(choose_.Between(1, 12)));
        const Bytes piece(bytes.begin() + static_cast<long>(from),
                          bytes.begin() + static_cast<long>(to));
        ++lineEvents_;
        At(t, [this, piece, origin] {
            --lineEvents_;
            Arrive(piece, std::vector<TOrigin>(piece.size(), origin));
        });
        from = to;
        t += choose_.MicrosBetween(0, 2 * kMs);
    }
    outputFreeAt_ = t + 1;
    lastAnswerAt_ = std::max(lastAnswerAt_, t);
}

void TWorld::Arrive(const Bytes& bytes, const std::vector<TOrigin>& origins) {
    if (ended_) return;
    Log([&] { return "arrive " + Hex(bytes); });
    socket_.insert(socket_.end(), bytes.begin(), bytes.end());
    socketOrigins_.insert(socketOrigins_.end(), origins.begin(), origins.end());
    socketArrivals_.insert(socketArrivals_.end(), bytes.size(), writes_.size());
    if (rules_.signs) {
        // The window's thread reads the socket soon, or once it is done with what it does.
        if (uiReadPending_) return;
        uiReadPending_ = true;
        const TMicros delay = choose_.Chance(0.1) ? choose_.MicrosBetween(5 * kMs, 40 * kMs)
                                                  : choose_.MicrosBetween(0, 2 * kMs);
        At(now_ + delay, [this] { UiRead(); });
    } else {
        if (portEventPending_) return;
        portEventPending_ = true;
        At(now_ + choose_.MicrosBetween(0, 2 * kMs), [this] { PortEvent(); });
    }
}

void TWorld::CheckEnd() {
    // Every frame handed over was answered, replaced while it waited, or came after the frame
    // the session ended on.
    for (std::size_t id = 0; id < handed_.size(); ++id) {
        const THanded& frame = handed_[id];
        const bool afterTheEnd = ended_ && static_cast<int>(id) >= givenUpOn_;
        if (!frame.released && !frame.superseded && !afterTheEnd)
            Violation(FrameText(static_cast<int>(id)) + " never answered");
    }
    // The processor holds every edit the link took as answered, or one handed over later.
    for (const auto& parameter : editedParameters_) {
        int last = -1;
        for (std::size_t id = 0; id < handed_.size(); ++id) {
            const THanded& frame = handed_[id];
            if (frame.released && IsEdit(frame.frame[Frame::CodeIndex]) &&
                std::make_pair(frame.frame[Frame::CodeIndex], frame.frame[Frame::PayloadIndex]) ==
                    parameter) {
                last = static_cast<int>(id);
            }
        }
        const auto held = processorSettings_.find(parameter);
        const int applied = held == processorSettings_.end() ? -1 : held->second;
        if (last < 0 || applied >= last) continue;
        if (handed_[last].lookAlike && !handed_[last].applied) {
            Log([&] { return "lost to a look-alike: " + FrameText(last); });
            ++run_.editsLostToLookAlike;
            continue;
        }
        Violation("the processor holds " +
                  (applied < 0 ? std::string("nothing") : FrameText(applied)) +
                  " where the link took " + FrameText(last) + " as answered");
    }
    if (run_.cleanWaitsRanOut > 0)
        Violation(std::to_string(run_.cleanWaitsRanOut) + " waits ran out after the faults");
    if (run_.cleanExtraWrites > 0)
        Violation(std::to_string(run_.cleanExtraWrites) + " frames written again after the faults");
}

}  // namespace

TLineFaults FaultsOfSeed(std::uint32_t seed) {
    TChoices choose(seed ^ 0x5bd1e995u);
    TLineFaults f;
    f.line = choose.Chance(0.25) ? TLineKind::Serial : TLineKind::Network;
    for (double* rate :
         {&f.lostWrite, &f.droppedWrite, &f.lostAnswer, &f.lateAnswer, &f.doubledAnswer,
          &f.straySignBefore, &f.straySignAfter, &f.strayStart, &f.unaskedLevels, &f.pieces}) {
        if (choose.Chance(0.5)) *rate = choose.Rate();
    }
    f.ackEdits = choose.Chance(0.3);
    f.steadyLevels = choose.Chance(0.3);
    return f;
}

TLineRun RunLine(std::uint32_t seed, const TLineFaults& faults, bool keepLog) {
    TLineRun run;
    run.seed = seed;
    run.faults = faults;
    TWorld world(seed, faults, keepLog, run);
    world.Run();
    return run;
}

}  // namespace dsp::test
