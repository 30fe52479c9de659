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

#include "link/FrameAssembler.h"
#include "link/FrameInFlight.h"
#include "link/FrameQueue.h"
#include "model/Lcmd.h"
#include "tests/link/TestFrames.h"

namespace dsp::test {

namespace {

using Bytes = std::vector<std::uint8_t>;
using TMicros = std::int64_t;
namespace cc = CommandCode;

constexpr TMicros kMs = 1000;
constexpr TMicros kReplyWait = 1000 * kMs;  // the network session's wait while editing
constexpr int kMaxResends = 2;
constexpr int kWaitsAfterResends = 4;  // the network link's
// The most writes of one frame: the first, a write for each of two loss signs, the resends, and
// as many more again for waits that answers of earlier writes started over.
constexpr int kMostWrites = 2 * (3 + kMaxResends);
// From a frame's last answer to the give-up: every wait of the time-out rule.
constexpr TMicros kGiveUpSpan = (1 + kMaxResends + kWaitsAfterResends) * kReplyWait;
constexpr TMicros kPollInterval = 300 * kMs;
constexpr TMicros kWriteDelay = 200;   // from the link's write to the processor reading it
constexpr std::size_t kShortRead = 5;  // a network read this short may be a loss sign
constexpr TMicros kSettleLimit = 120'000 * kMs;
const Bytes kSign{0x00, 0x00};
const Bytes kStrayStart{0x10, 0x02, 0x01, 0x00, 0xFF};
constexpr int kLine = -1;  // the origin of bytes the line made up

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

class TWorld {
public:
    TWorld(std::uint32_t seed, const TLineFaults& faults, bool keepLog, TLineRun& run)
        : choose_(seed), faults_(faults), keepLog_(keepLog), run_(run) {}

    void Run();

private:
    enum class TPhase { Faulty, Settling, Clean };

    struct THanded {
        Bytes frame;
        bool released = false;
        bool superseded = false;  // replaced while it waited by a later edit of its parameter
        int writes = 0;
        TPhase phase;
    };
    struct TWriteOnLine {
        Bytes frame;
        int handed;  // the frame in flight when it was written
        LFrameInFlight::TWriteKind kind;
        bool answerReached = false;  // the link received its answer, whatever it made of it
        TMicros answeredAt = 0;
    };

    // ---- time
    void At(TMicros when, std::function<void()> what) {
        events_.push({when, nextEvent_++, std::move(what)});
    }
    bool Step();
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

    // ---- the editor
    void Script();
    void Drag(TMicros at, std::uint8_t channel, int edits, TMicros gap);
    void Hand(const Bytes& frame, bool noCoalesce);
    void PollTick();

    // ---- the link, as its worker and transport run it
    void PutInFlight(int id);
    void WritePending();
    void OnWrite(std::span<const std::uint8_t> bytes, LFrameInFlight::TWriteKind kind);
    void RestartWait();
    void WaitRanOut(TMicros deadline);
    void TakeChunk(const Bytes& bytes, const std::vector<int>& origins);
    void Feed(std::uint8_t byte, int origin);
    void Dispatch(const Bytes& frame, const std::vector<int>& origins);
    void SendNextQueued();
    bool LinkIdle() const { return !record_.Busy() && queue_.Waiting() == 0; }

    // ---- the processor and the line
    void ProcessorReads(int write);
    Bytes AnswerOf(const Bytes& request);
    void Deliver(TMicros at, Bytes bytes, std::vector<int> origins);
    // Cut only before cutBefore: the bytes from there on come with the last piece (a copy sent
    // back to back with its answer is read with its end; one read later is the next frame's
    // answer to any link). Returns when the last piece arrives.
    TMicros DeliverInPieces(TMicros at, const Bytes& bytes, const std::vector<int>& origins,
                            std::size_t cutBefore);

    void CheckEnd();

    TChoices choose_;
    TLineFaults faults_;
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
    bool polling_ = true;
    int lineEvents_ = 0;  // writes and answers still on their way

    std::vector<THanded> handed_;
    std::vector<TWriteOnLine> writes_;
    std::map<std::pair<std::uint8_t, std::uint8_t>, Bytes> editorSettings_;
    std::map<std::pair<std::uint8_t, std::uint8_t>, Bytes> processorSettings_;

    LFrameInFlight record_;
    LFrameQueue queue_;
    std::deque<int> queuedIds_;
    int inFlight_ = -1;
    LFrameAssembler assembler_{LFrameAssembler::amChunked};
    std::vector<int> assembling_;  // the origin of each byte the assembler holds
    std::uint64_t frameBegan_ = 0;
    bool sendPending_ = false;
    bool inChunk_ = false;
    TMicros deadline_ = 0;
    const LFrameInFlight::TWrite writer_ = [this](std::span<const std::uint8_t> bytes,
                                                  LFrameInFlight::TWriteKind kind) {
        OnWrite(bytes, kind);
    };

    std::set<std::uint8_t> cleanCodes_;  // codes of frames written after the faults
    TMicros lastAnswerAt_ = 0;           // the processor answers in order
    std::uint8_t levelStep_ = 0;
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

void TWorld::Run() {
    RestartWait();
    At(kPollInterval, [this] { PollTick(); });
    Script();
    // The faulty phase runs until its script has run and the line has calmed down: no write
    // or answer on its way, nothing in flight or waiting.
    const auto settle = [&] {
        polling_ = false;
        const TMicros limit = now_ + kSettleLimit;
        const auto calm = [&] {
            return lineEvents_ == 0 && now_ >= lastAnswerAt_ && LinkIdle() &&
                   assembler_.FrameBuffer().empty();
        };
        while (now_ < limit && !calm() && Step()) {}
        if (!calm() && !ended_) Violation("the link never came to rest");
    };
    while (phase_ == TPhase::Faulty && Step()) {}
    settle();
    if (ended_) return;
    // The faults stop: a drag, edits of other channels, a read, polls between them.
    phase_ = TPhase::Clean;
    faults_ = {.ackEdits = faults_.ackEdits, .steadyLevels = faults_.steadyLevels};
    polling_ = true;
    At(now_ + kPollInterval, [this] { PollTick(); });
    const TMicros start = now_ + 50 * kMs;
    Drag(start, 4, 6, 20 * kMs);
    At(start + 150 * kMs, [this] { Hand(RequestFrame(cc::CM_MCS_MUTE, {6, 1}), false); });
    At(start + 160 * kMs, [this] { Hand(RequestFrame(cc::CM_MCS_MUTE, {7, 1}), false); });
    At(start + 400 * kMs, [this] { Hand(RequestFrame(cc::MCS_GET_PRESET_NAME, {3}), true); });
    At(start + 700 * kMs, [this] { Hand(GainFrame(1, 250), false); });
    const TMicros cleanEnd = start + 1500 * kMs;
    while (now_ < cleanEnd && Step()) {}
    settle();
    if (!ended_) CheckEnd();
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
            t += choose_.MicrosBetween(100 * kMs, 1500 * kMs);
        }
        t += choose_.MicrosBetween(0, 300 * kMs);
    }
    At(t, [this] { phase_ = TPhase::Settling; });
}

void TWorld::PollTick() {
    if (!polling_) return;
    // Levels only on an idle link, as the session polls.
    if (LinkIdle()) Hand(RequestFrame(cc::MCS_GET_LEVELS), false);
    At(now_ + kPollInterval, [this] { PollTick(); });
}

void TWorld::Hand(const Bytes& frame, bool noCoalesce) {
    const int id = static_cast<int>(handed_.size());
    handed_.push_back({frame, false, false, 0, phase_});
    ++run_.framesHanded;
    if (phase_ == TPhase::Clean) ++run_.cleanFrames;
    const std::uint8_t code = frame[Frame::CodeIndex];
    if (IsEdit(code)) editorSettings_[{code, frame[Frame::PayloadIndex]}] = frame;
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
        std::string pending;
        for (const auto& w : record_.Unanswered()) {
            pending += " " + std::to_string(w.stamp) + (w.barrier ? "b" : "") +
                       (w.lossSigned ? "s" : "") + ":" + std::to_string(w.frame[Frame::CodeIndex]);
        }
        return "hand #" + std::to_string(id) + " " + Hex(handed_[id].frame) + " unanswered" +
               pending;
    });
    // The worker writes it at its next turn: after the bytes it is handling now.
    if (inChunk_) {
        sendPending_ = true;
    } else {
        WritePending();
    }
}

void TWorld::WritePending() {
    if (record_.WritePending(writer_)) RestartWait();
}

void TWorld::OnWrite(std::span<const std::uint8_t> bytes, LFrameInFlight::TWriteKind kind) {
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
                    Violation("a barrier before a second " + Hex(handed_[inFlight_].frame) +
                              " after the faults");
            }
            break;
        case LFrameInFlight::TWriteKind::First:
            if (clean) cleanCodes_.insert(handed_[inFlight_].frame[Frame::CodeIndex]);
            break;
        case LFrameInFlight::TWriteKind::Resend: ++run_.resends; break;
        case LFrameInFlight::TWriteKind::SignRewrite: ++run_.signRewrites; break;
        default: break;
    }
    if (kind != LFrameInFlight::TWriteKind::Barrier && inFlight_ >= 0) {
        THanded& frame = handed_[inFlight_];
        if (++frame.writes > 1 && frame.phase == TPhase::Clean) ++run_.cleanExtraWrites;
        if (frame.writes == kMostWrites + 1) {
            Violation("#" + std::to_string(inFlight_) + " " + Hex(frame.frame) +
                      " written more than " + std::to_string(kMostWrites) + " times");
        }
    }
    ++lineEvents_;
    At(now_ + kWriteDelay, [this, write] {
        --lineEvents_;
        ProcessorReads(write);
    });
}

void TWorld::RestartWait() {
    deadline_ = now_ + kReplyWait;
    At(deadline_, [this, d = deadline_] { WaitRanOut(d); });
}

void TWorld::WaitRanOut(TMicros deadline) {
    if (deadline != deadline_) return;  // restarted since
    // A wait that runs out received nothing: a frame begun before it will not complete.
    assembler_.DropPartialFrame(true);
    if (assembler_.FrameBuffer().empty()) assembling_.clear();
    if (record_.AwaitingAnswer()) {
        Log([&] { return std::string("wait ran out"); });
        if (phase_ == TPhase::Clean) {
            ++run_.cleanWaitsRanOut;
        } else {
            ++run_.waitsRanOut;
        }
    }
    if (const std::optional<std::uint8_t> givenUp =
            record_.WaitRanOut(kMaxResends, kWaitsAfterResends, writer_)) {
        // Fair only where no answer to the frame's writes has reached the link for as long as
        // the waits run: the line lost every one since. The session ends there.
        TMicros lastAnswer = -kGiveUpSpan;
        for (const TWriteOnLine& w : writes_) {
            if (w.handed == inFlight_ && w.answerReached)
                lastAnswer = std::max(lastAnswer, w.answeredAt);
        }
        if (now_ - lastAnswer < kGiveUpSpan) {
            Violation("gave up on #" + std::to_string(inFlight_) + " " +
                      Hex(handed_[inFlight_].frame) + ", answered " +
                      std::to_string((now_ - lastAnswer) / kMs) + " ms before");
        }
        ++run_.givenUp;
        ended_ = true;
        return;
    }
    RestartWait();
}

void TWorld::TakeChunk(const Bytes& bytes, const std::vector<int>& origins) {
    inChunk_ = true;
    bool progress = true;
    if (bytes.size() <= kShortRead) {
        const bool before = assembler_.FrameBuffer().empty();
        for (std::size_t i = 0; i < bytes.size(); ++i) Feed(bytes[i], origins[i]);
        if (before && assembler_.FrameBuffer().empty()) {
            progress = false;
            const bool rewritten = record_.TakeLossSign(writer_);
            Log([&] {
                return std::string(std::string("loss sign") + (rewritten ? ", written again" : ""));
            });
        }
    } else {
        for (std::size_t i = 0; i < bytes.size(); ++i) Feed(bytes[i], origins[i]);
    }
    inChunk_ = false;
    if (progress) RestartWait();
    if (sendPending_) {
        sendPending_ = false;
        WritePending();
    }
}

void TWorld::Feed(std::uint8_t byte, int origin) {
    const std::size_t before = assembler_.FrameBuffer().size();
    const bool complete = assembler_.Add(byte, true);
    const std::size_t after = assembler_.FrameBuffer().size();
    if (!complete && after == 1) frameBegan_ = record_.WritesSoFar();
    if (after == before + 1) {
        assembling_.push_back(origin);
    } else if (after != before) {
        assembling_.clear();
        if (after == 1) assembling_.push_back(origin);
    }
    if (!complete) return;
    const Bytes frame = assembler_.FrameBuffer();
    const std::vector<int> origins = assembling_;
    assembler_.Consumed();
    assembling_.clear();
    Dispatch(frame, origins);
}

void TWorld::Dispatch(const Bytes& frame, const std::vector<int>& origins) {
    const bool answer = record_.TakeAnswer(frame, frameBegan_);
    const int origin =
        std::all_of(origins.begin(), origins.end(), [&](int o) { return o == origins.front(); })
            ? origins.front()
            : -2;
    if (origin >= 0) {
        writes_[origin].answerReached = true;
        writes_[origin].answeredAt = now_;
    }
    Log([&] {
        return std::string(std::string(answer ? "answer " : "unasked ") + "from W" +
                           std::to_string(origin) + " " + Hex(frame));
    });
    if (!answer) return;
    THanded& released = handed_[inFlight_];
    const bool own = origin >= 0 && writes_[origin].handed == inFlight_ &&
                     writes_[origin].kind != LFrameInFlight::TWriteKind::Barrier;
    if (!own) {
        Violation("#" + std::to_string(inFlight_) + " " + Hex(released.frame) +
                  " released by an answer to " +
                  (origin >= 0 ? "W" + std::to_string(origin) + " " + Hex(writes_[origin].frame)
                               : std::string(origin == kLine ? "nothing" : "mixed bytes")));
    }
    if (released.released) Violation("#" + std::to_string(inFlight_) + " released twice");
    released.released = true;
    SendNextQueued();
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
    const Bytes request = writes_[write].frame;
    const bool faulty = phase_ != TPhase::Clean;
    const auto strikes = [&](double rate) {
        const bool struck = faulty && choose_.Chance(rate);
        if (struck) ++run_.faultsStruck;
        return struck;
    };
    const bool late = strikes(faults_.lateAnswer);
    const TMicros latency = late ? choose_.MicrosBetween(kReplyWait, kReplyWait * 3 / 2)
                                 : choose_.MicrosBetween(kMs, 30 * kMs);
    const TMicros at = std::max(lastAnswerAt_, now_ + latency);
    lastAnswerAt_ = at;
    if (strikes(faults_.lostWrite)) {
        Log([&] { return std::string("processor lost W" + std::to_string(write)); });
        Deliver(at, kSign, {kLine, kLine});
        return;
    }
    const std::uint8_t code = request[Frame::CodeIndex];
    if (IsEdit(code)) processorSettings_[{code, request[Frame::PayloadIndex]}] = request;
    // Stray bytes before an answer, one read or several (a bridge handing them on one by one).
    if (strikes(faults_.straySignBefore)) {
        for (int reads = choose_.Between(1, 3); reads > 0; --reads) {
            Deliver(at, kSign, {kLine, kLine});
        }
    }
    if (strikes(faults_.lostAnswer)) {
        Log([&] { return std::string("answer to W" + std::to_string(write) + " lost"); });
        return;
    }
    Bytes bytes = AnswerOf(request);
    const std::size_t answerSize = bytes.size();
    std::vector<int> origins(answerSize, write);
    if (strikes(faults_.doubledAnswer)) {
        bytes.insert(bytes.end(), bytes.begin(), bytes.begin() + static_cast<long>(answerSize));
        origins.resize(bytes.size(), write);
    }
    if (code == cc::MCS_GET_LEVELS && strikes(faults_.unaskedLevels)) {
        bytes.insert(bytes.end(), bytes.begin(), bytes.begin() + static_cast<long>(answerSize));
        origins.resize(bytes.size(), write);
    }
    TMicros end = at;
    if (strikes(faults_.pieces)) {
        end = DeliverInPieces(at, bytes, origins, answerSize);
        lastAnswerAt_ = end;
    } else {
        Deliver(at, std::move(bytes), std::move(origins));
    }
    if (strikes(faults_.straySignAfter)) Deliver(end, kSign, {kLine, kLine});
    if (strikes(faults_.strayStart)) {
        Deliver(end, kStrayStart, std::vector<int>(kStrayStart.size(), kLine));
    }
}

void TWorld::Deliver(TMicros at, Bytes bytes, std::vector<int> origins) {
    ++lineEvents_;
    At(at, [this, bytes = std::move(bytes), origins = std::move(origins)] {
        --lineEvents_;
        Log([&] { return std::string("read " + Hex(bytes)); });
        TakeChunk(bytes, origins);
    });
}

TMicros TWorld::DeliverInPieces(TMicros at, const Bytes& bytes, const std::vector<int>& origins,
                                std::size_t cutBefore) {
    std::size_t from = 0;
    for (;;) {
        std::size_t to = from + static_cast<std::size_t>(choose_.Between(1, 12));
        if (to >= cutBefore) to = bytes.size();
        Deliver(
            at,
            Bytes(bytes.begin() + static_cast<long>(from), bytes.begin() + static_cast<long>(to)),
            std::vector<int>(origins.begin() + static_cast<long>(from),
                             origins.begin() + static_cast<long>(to)));
        from = to;
        if (from == bytes.size()) return at;
        at += choose_.MicrosBetween(0, 2 * kMs);
    }
}

void TWorld::CheckEnd() {
    for (std::size_t id = 0; id < handed_.size(); ++id) {
        const THanded& frame = handed_[id];
        if (!frame.released && !frame.superseded)
            Violation("#" + std::to_string(id) + " " + Hex(frame.frame) + " never answered");
    }
    for (const auto& [parameter, frame] : editorSettings_) {
        const auto held = processorSettings_.find(parameter);
        if (held == processorSettings_.end() || held->second != frame) {
            Violation(
                "the processor holds " +
                (held == processorSettings_.end() ? std::string("nothing") : Hex(held->second)) +
                " where the editor sent " + Hex(frame));
        }
    }
    if (run_.waitsRanOut > run_.faultsStruck) {
        Violation(std::to_string(run_.waitsRanOut) + " waits ran out for " +
                  std::to_string(run_.faultsStruck) + " faults");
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
    for (double* rate :
         {&f.lostWrite, &f.lostAnswer, &f.lateAnswer, &f.doubledAnswer, &f.straySignBefore,
          &f.straySignAfter, &f.strayStart, &f.unaskedLevels, &f.pieces}) {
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
