/*
 * Simulates the processor end of the link. Receive feeds bytes to a frame reader, records the
 * faults it reports, and builds one SimReply per complete frame through Answer. Answer first
 * applies the drop, loss and hold faults, then asks ReplyPayload to read or change memory and to
 * choose the reply code, and finally adds the stray bytes, copies and unasked frames the test
 * queued. Every fault setting is a field set under lock_, and the one-shot ones are erased or
 * counted down as they fire. Level frames sent unprompted wait in a due-time queue, and a junk
 * stream under its own junkLock_ makes filler bytes without holding answers up.
 */
#include "tools/sim/ProcessorSimulator.h"

#include <algorithm>
#include <cstring>

#include "tools/sim/FactoryImage.h"
#include "tools/sim/SimCommands.h"
#include "tools/sim/SimRanges.h"

namespace dsp::sim {

namespace {

// The constructor, SetLevels and PackLevel pad or cut the level payload to this size; the short
// forms send only its first 20 bytes.
constexpr int kLevelReplySize = 37;
// It sits at index 4, the same place where kStrayFrameStart puts its 0xFF.
constexpr std::size_t kLengthByte = 4;  // a frame's length byte: its code and payload

// Takes the first of the one-shot faults that applies to a frame of this code.
bool TakeFault(std::vector<std::vector<std::uint8_t>>& faults, std::uint8_t code) {
    // Entries are searched oldest first, so of two matching faults the one queued earlier fires.
    // For example, with {[0x52], []} queued, a frame of code 0x10 skips the first entry, takes the
    // empty one and leaves [0x52] pending.
    const auto applies = std::find_if(faults.begin(), faults.end(), [&](const auto& codes) {
        return codes.empty() || std::find(codes.begin(), codes.end(), code) != codes.end();
    });
    if (applies == faults.end()) return false;
    faults.erase(applies);
    return true;
}

// Whether a frame of this code is one a loss of given codes takes: the first `after` of those
// codes pass, the next `count` are taken.
bool TakeCounted(const std::vector<std::uint8_t>& codes, int& after, int& count,
                 std::uint8_t code) {
    // Frames of other codes leave both counters alone. For example, with codes {52}, after 1 and
    // count 2, the first 52 passes (after becomes 0), the next two are taken (count 1, then 0) and
    // every later 52 passes. Because count is checked first, an exhausted loss no longer counts
    // down after.
    if (count <= 0) return false;
    if (!codes.empty() && std::find(codes.begin(), codes.end(), code) == codes.end()) return false;
    if (after > 0) {
        --after;
        return false;
    }
    --count;
    return true;
}

// Commands the processor answers with its acknowledgement.
bool AnsweredByAck(std::uint8_t code) {
    // A command not listed here keeps its own code in the reply, with an empty payload, unless
    // SetAckEdits covers it.
    switch (code) {
        case command::kKeepAlive:
        case command::kWriteDevice:
        case command::kRecall:
        case command::kStore:
        case command::kFactoryReset:
        case command::kSelectPreset:
        case command::kPresetName:
        case command::kCopyChannel: return true;
        default: return false;
    }
}

}  // namespace

// An empty factoryImage in the options falls back to FactoryImage(); levels_ starts as 37 zero
// bytes.
ProcessorSimulator::ProcessorSimulator(SimulatorOptions options)
    : options_(std::move(options)),
      memory_(options_.factoryImage.empty() ? FactoryImage() : options_.factoryImage),
      levels_(kLevelReplySize, 0) {
    // Only the first four characters are copied, and unlike SetLock the password bytes are not
    // zeroed first. The option is cleared once it is copied, so options_ no longer holds it.
    if (!options_.lockPassword.empty()) {
        std::string pw = options_.lockPassword;
        options_.lockPassword.clear();
        std::copy_n(pw.begin(), std::min<std::size_t>(4, pw.size()), memory_.password.begin());
        memory_.locked = true;
    }
}

// Everything below runs under lock_, including the log sinks. The reader keeps a partial frame
// between calls, and faults are recorded before any frame of this chunk is answered.
std::vector<SimReply> ProcessorSimulator::Receive(const std::uint8_t* data, std::size_t length) {
    std::lock_guard<std::mutex> guard(lock_);
    std::vector<SimFrame> frames;
    std::vector<std::string> faults;
    reader_.Feed(data, length, frames, faults);
    for (std::string& f : faults) RecordFault(std::move(f));
    std::vector<SimReply> replies;
    for (const SimFrame& f : frames) replies.push_back(Answer(f));
    return replies;
}

// Drops any half-read frame and restarts the count that SetDropAfterFrames compares against.
void ProcessorSimulator::StartConnection() {
    std::lock_guard<std::mutex> guard(lock_);
    reader_.Reset();
    connectionFrames_ = 0;
}

// Callers already hold lock_. Every fault is published and counted, but only the first kKeptFaults
// are kept.
void ProcessorSimulator::RecordFault(std::string fault) {
    followers_->Publish([&] { return "F " + fault; });
    ++faultCount_;
    if (faults_.size() < kKeptFaults) faults_.push_back(std::move(fault));
}

// The frame is recorded before any fault can end the answer, so dropped and lost frames still
// appear in FramesRead. The deque keeps only the newest kKeptFrames.
SimReply ProcessorSimulator::Answer(const SimFrame& frame) {
    followers_->Publish([&] { return "R " + HexBytes(frame.bytes); });
    framesRead_.push_back(frame);
    if (framesRead_.size() > kKeptFrames) framesRead_.pop_front();
    ++framesReadCount_;
    ++connectionFrames_;
    SimReply reply;
    reply.delayMs = delayMs_;
    // Delay, drop and hold are set before any early return, so even an unanswered frame carries
    // them. With dropAfter_ 3, the third frame of a connection and each one after it ask for the
    // link to close.
    reply.dropLink = dropAfter_ > 0 && connectionFrames_ >= dropAfter_;
    reply.holdMs = holdAllMs_;

    // A frame the processor lost changes nothing and is not answered; its loss sign goes out,
    // unless the line lost it on its way.
    if (TakeCounted(dropCodes_, dropCodesAfter_, dropCodesCount_, frame.code)) {
        followers_->Publish([&] { return "D " + HexBytes(frame.bytes); });
        return reply;
    }
    // The generator yields 32-bit values, so a rate of 0.25 loses draws below 1073741824, about
    // one in four. The generator is drawn from only while the rate is above zero.
    const bool drawnLost = lossRate_ > 0 && lossDraws_() < lossRate_ * 4294967296.0;
    // Thanks to short-circuiting, TakeCodeLoss counts a frame only when neither of the first two
    // losses took it. LoseNextFrame's counter goes down only when the random draw did not already
    // lose the frame.
    if (framesToLose_ > 0 || drawnLost || TakeCodeLoss(frame.code)) {
        if (framesToLose_ > 0 && !drawnLost) --framesToLose_;
        // A silent processor still leaves a lost frame unapplied, but writes no loss sign.
        if (silent_) return reply;
        followers_->Publish([&] { return "L " + HexBytes(kLossSign); });
        reply.bytes = kLossSign;
        // The whole reply is stray bytes, so the front end writes the sign as a write of its own.
        reply.strayBytes = kLossSign.size();
        reply.byteGapMs = byteGapMs_;  // a slow bridge hands it on as it hands on everything
        return reply;
    }
    // Lost frames got only holdAllMs_; from here on the longer of the two holds applies.
    if (std::find(heldCodes_.begin(), heldCodes_.end(), frame.code) != heldCodes_.end())
        reply.holdMs = std::max(reply.holdMs, holdCodesMs_);

    // ReplyPayload may replace this with the settings-block or acknowledgement code.
    std::uint8_t code = frame.code;
    bool answer = true;
    std::vector<std::uint8_t> payload = ReplyPayload(frame, code, answer);
    // By this point ReplyPayload has already applied the frame and recorded its faults, so a frame
    // for another ID changes memory even though it goes unanswered.
    if (!answer || silent_) return reply;
    // A processor on a shared line leaves frames for another ID alone.
    if (options_.strictReceiver && frame.receiver != options_.deviceId && frame.receiver != 255)
        return reply;
    // The swallow is taken before the stray-sign fault, so a swallowed answer leaves a pending
    // stray sign for a later answer.
    if (TakeFault(answersToSwallow_, frame.code)) return reply;
    std::vector<std::uint8_t> f = BuildFrame(options_.deviceId, frame.sender, code, payload);
    followers_->Publish([&] { return "W " + HexBytes(f); });
    if (TakeFault(straySignsBefore_, frame.code)) {
        followers_->Publish([&] { return "S " + HexBytes(kLossSign); });
        reply.leading = kLossSign;
    }
    // garbage_ is counted as stray bytes, so it goes out ahead of the frame. lastLevelAnswer_ is
    // saved before any copy is appended, so it holds a single frame.
    reply.bytes = garbage_;
    reply.strayBytes = garbage_.size();
    reply.bytes.insert(reply.bytes.end(), f.begin(), f.end());
    if (frame.code == command::kLevels) lastLevelAnswer_ = f;
    if (frame.code == command::kLevels && levelCopies_ > 0) {
        --levelCopies_;
        followers_->Publish([&] { return "W " + HexBytes(f); });
        reply.bytes.insert(reply.bytes.end(), f.begin(), f.end());
    }
    // One answer drains all pending unasked frames. Each one is addressed to this frame's sender
    // and carries the first 20 level bytes.
    for (; unasked_ > 0; --unasked_) {
        const std::vector<std::uint8_t> extra =
            BuildFrame(options_.deviceId, frame.sender, command::kLevels,
                       std::vector<std::uint8_t>(levels_.begin(), levels_.begin() + 20));
        followers_->Publish([&] { return "W " + HexBytes(extra); });
        reply.bytes.insert(reply.bytes.end(), extra.begin(), extra.end());
    }
    // The split applies only when the reply is strictly longer than the tail, counting garbage and
    // any appended frames. With a tail of 3, a 3-byte reply goes out whole.
    if (splitTail_ > 0 && reply.bytes.size() > splitTail_) reply.splitTail = splitTail_;
    reply.byteGapMs = byteGapMs_;
    if (strayAfter_) reply.trailing = kStrayAfterReply;
    // The countdown moves only on answers that get this far. For example, StrayFrameStartAfter(2)
    // goes to 1 on the next answer and fires on the one after.
    if (strayStartIn_ > 0 && --strayStartIn_ == 0) {
        followers_->Publish([&] { return "S " + HexBytes(kStrayFrameStart); });
        reply.trailing.insert(reply.trailing.end(), kStrayFrameStart.begin(),
                              kStrayFrameStart.end());
    }
    return reply;
}

// Returns the reply payload. It may rewrite code, and it clears answer when no reply is sent at
// all. Every rejected request is recorded through bad.
std::vector<std::uint8_t> ProcessorSimulator::ReplyPayload(const SimFrame& frame,
                                                           std::uint8_t& code, bool& answer) {
    const std::vector<std::uint8_t>& p = frame.payload;
    std::string fault;
    auto bad = [&](const std::string& what) { RecordFault(what); };
    // Builds the block number followed by block b of the image, kBlockSize bytes long. Callers
    // check b against kBlocks first.
    auto block = [&](const MemoryImage& image, std::uint8_t b) {
        std::vector<std::uint8_t> out(1 + kBlockSize);
        out[0] = b;
        std::copy_n(image.begin() + kBlockSize * b, kBlockSize, out.begin() + 1);
        // Well formed, but every field it touches out of range (a corrupted memory).
        if (TakeMalformation(SimMalformation::OutOfRange))
            std::fill(out.begin() + 1, out.end(), 0xFF);
        return out;
    };

    switch (frame.code) {
        case command::kRestart:  // no answer
            answer = false;
            return {};
        case command::kConnect: return {};
        case command::kIdentity:
            return std::vector<std::uint8_t>(options_.identity.begin(), options_.identity.end());
        case command::kLockState:
            // The payload is six bytes, and only the last one shows the lock.
            return {0, 0, 0, 0, 0, static_cast<std::uint8_t>(memory_.locked ? 1 : 0)};
        case command::kPresetMap: {
            std::vector<std::uint8_t> map(kPresetSlots, 0);
            // A used slot reads 0xFF and a free one reads 0.
            for (int k = 0; k < kPresetSlots; ++k) map[k] = memory_.presetUsed[k] ? 0xFF : 0;
            return map;
        }
        case command::kPresetNumber: return {memory_.presetNumber};
        case command::kReadPresetName: {
            if (p.empty() || p[0] >= kPresetSlots) {
                bad("preset name request " + HexBytes(p));
                return {};
            }
            // The slot number is followed by bytes 2 to 15 of the slot, 14 name bytes.
            std::vector<std::uint8_t> out{p[0]};
            const MemoryImage& slot = memory_.presets[p[0]];
            out.insert(out.end(), slot.begin() + 2, slot.begin() + 16);
            if (TakeMalformation(SimMalformation::NameSlot30)) out[0] = kPresetSlots;
            return out;
        }
        case command::kReadSettingsBlock:
            // The code changes before the request is checked, so a bad request is still answered
            // as a settings block with an empty payload.
            code = command::kSettingsBlock;
            if (p.empty() || p[0] >= kBlocks) {
                bad("settings block request " + HexBytes(p));
                return {};
            }
            if (TakeMalformation(SimMalformation::Block16)) {
                std::vector<std::uint8_t> out = block(memory_.current, p[0]);
                out[0] = kBlocks;
                return out;
            }
            return block(memory_.current, p[0]);
        case command::kReadPresetBlock:
            // Preset blocks keep the request's own code. They are read from the selected preset,
            // which counts from 1.
            if (p.empty() || p[0] >= kBlocks) {
                bad("preset block request " + HexBytes(p));
                return {};
            }
            if (TakeMalformation(SimMalformation::PresetAhead)) {
                std::vector<std::uint8_t> out =
                    block(memory_.presets[memory_.selectedPreset - 1], p[0]);
                ++out[0];
                return out;
            }
            return block(memory_.presets[memory_.selectedPreset - 1], p[0]);
        case command::kReadDevice: {
            // The address is little-endian and must leave room for count bytes. For example, p =
            // 00 01 10 reads 16 bytes from 256 and needs 272 <= kDeviceBytes.
            if (p.size() < 3 || p[0] + (p[1] << 8) + p[2] > kDeviceBytes) {
                bad("device memory read " + HexBytes(p));
                return {};
            }
            const int address = p[0] + (p[1] << 8);
            // The max keeps the count at zero when a DeviceShort malformation meets a zero-byte
            // request.
            const int count =
                std::max(0, p[2] - (TakeMalformation(SimMalformation::DeviceShort) ? 1 : 0));
            return std::vector<std::uint8_t>(memory_.device.begin() + address,
                                             memory_.device.begin() + address + count);
        }
        case command::kDownloadBlock:
            // Apply checks and stores the block. p[0] is the block number and p[1] the preset it
            // went into.
            if (!memory_.Apply(command::kDownloadBlock, p, fault)) {
                bad(fault);
                return {};
            }
            // The last block completes the preset: every field of it is looked at.
            if (p[0] == kBlocks - 1) {
                for (std::string& f : ImageRangeFaults(memory_.presets[p[1]])) bad(f);
            }
            if (TakeMalformation(SimMalformation::WrittenAhead))
                return {static_cast<std::uint8_t>(p[0] + 1)};
            return {p[0]};
        case command::kCheckPassword: {
            // The first byte must be 0 and is followed by four password bytes. A good match
            // answers 0 1; a mismatch or a malformed request answers 0 0.
            if (p.size() < 5 || p[0] != 0) {
                bad("password check " + HexBytes(p));
                return {0, 0};
            }
            const bool good = std::equal(p.begin() + 1, p.begin() + 5, memory_.password.begin());
            return {0, static_cast<std::uint8_t>(good ? 1 : 0)};
        }
        case command::kLevels:
            if (TakeMalformation(SimMalformation::ShortLevels))
                return std::vector<std::uint8_t>(levels_.begin(), levels_.begin() + 20);
            return levels_;
        default: break;
    }
    // A value out of its field's range is the editor's fault and changes nothing; the command
    // is still answered, as the processor answers what it cannot take.
    const std::vector<std::string> outOfRange = CommandRangeFaults(frame.code, p);
    for (const std::string& f : outOfRange) bad(f);
    if (outOfRange.empty() && !memory_.Apply(frame.code, p, fault)) bad(fault);
    if (AnsweredByAck(frame.code) ||
        (ackEdits_ && frame.code >= command::kCompressor && frame.code <= command::kGate))
        code = command::kAck;
    return {};
}

void ProcessorSimulator::SetSilent(bool silent) {
    std::lock_guard<std::mutex> guard(lock_);
    silent_ = silent;
}

void ProcessorSimulator::SetReplyDelay(int ms) {
    std::lock_guard<std::mutex> guard(lock_);
    delayMs_ = ms;
}

void ProcessorSimulator::SetGarbageBeforeReply(std::vector<std::uint8_t> bytes) {
    std::lock_guard<std::mutex> guard(lock_);
    garbage_ = std::move(bytes);
}

void ProcessorSimulator::SetDeviceId(std::uint8_t id) {
    std::lock_guard<std::mutex> guard(lock_);
    options_.deviceId = id;
}

void ProcessorSimulator::SetIdentity(const std::string& text) {
    std::lock_guard<std::mutex> guard(lock_);
    options_.identity = text;
}

void ProcessorSimulator::SetLock(const std::string& password) {
    std::lock_guard<std::mutex> guard(lock_);
    memory_.password.fill(0);
    std::copy_n(password.begin(), std::min<std::size_t>(4, password.size()),
                memory_.password.begin());
    memory_.locked = !password.empty();
}

// The count restarts here, so the drop is counted from this call rather than from the start of the
// connection.
void ProcessorSimulator::SetDropAfterFrames(int count) {
    std::lock_guard<std::mutex> guard(lock_);
    dropAfter_ = count;
    connectionFrames_ = 0;
}

void ProcessorSimulator::SetStrictReceiver(bool strict) {
    std::lock_guard<std::mutex> guard(lock_);
    options_.strictReceiver = strict;
}

void ProcessorSimulator::SetSplitReplies(std::size_t tail) {
    std::lock_guard<std::mutex> guard(lock_);
    splitTail_ = tail;
}

void ProcessorSimulator::SetByteGap(int gapMs) {
    std::lock_guard<std::mutex> guard(lock_);
    byteGapMs_ = gapMs;
}

// Queued kinds are taken one at a time, so two calls of the same kind malform two replies.
void ProcessorSimulator::MalformNext(SimMalformation kind) {
    std::lock_guard<std::mutex> guard(lock_);
    malformations_.push_back(kind);
}

// Replaces any pending count instead of adding to it.
void ProcessorSimulator::SendUnaskedAfterNext(int count) {
    std::lock_guard<std::mutex> guard(lock_);
    unasked_ = count;
}

void ProcessorSimulator::SetStrayAfterReply(bool on) {
    std::lock_guard<std::mutex> guard(lock_);
    strayAfter_ = on;
}

void ProcessorSimulator::LoseNextFrame() {
    std::lock_guard<std::mutex> guard(lock_);
    ++framesToLose_;
}

// Replaces any earlier loss, counters included; a loss already under way is forgotten.
void ProcessorSimulator::LoseFrames(std::vector<std::uint8_t> codes, int count, int after) {
    std::lock_guard<std::mutex> guard(lock_);
    loseCodes_ = std::move(codes);
    loseCodesCount_ = count;
    loseCodesAfter_ = after;
}

void ProcessorSimulator::DropFrames(std::vector<std::uint8_t> codes, int count, int after) {
    std::lock_guard<std::mutex> guard(lock_);
    dropCodes_ = std::move(codes);
    dropCodesCount_ = count;
    dropCodesAfter_ = after;
}

// Reseeding restarts the draw sequence, so a given seed loses the same frames again.
void ProcessorSimulator::SetLossRate(double rate, std::uint32_t seed) {
    std::lock_guard<std::mutex> guard(lock_);
    lossRate_ = rate;
    lossDraws_.seed(seed);
}

void ProcessorSimulator::SendLevelsOnItsOwn(int inMs, bool copyOfLast) {
    std::lock_guard<std::mutex> guard(lock_);
    const auto due = std::chrono::steady_clock::now() + std::chrono::milliseconds(inMs);
    // The list stays sorted by due time. A frame due at the same moment as another goes after it,
    // so calls keep their order.
    const auto later = std::find_if(ownFrames_.begin(), ownFrames_.end(),
                                    [&](const OwnFrame& f) { return f.due > due; });
    ownFrames_.insert(later, OwnFrame{due, copyOfLast});
}

std::vector<std::vector<std::uint8_t>> ProcessorSimulator::TakeOwnFramesDue(
    std::chrono::steady_clock::time_point now) {
    std::lock_guard<std::mutex> guard(lock_);
    std::vector<std::vector<std::uint8_t>> due;
    // A copy request with no level answer seen yet falls back to fresh levels: the full 37 bytes,
    // addressed to 0 with the current device ID.
    while (!ownFrames_.empty() && ownFrames_.front().due <= now) {
        const bool copy = ownFrames_.front().copyOfLast && !lastLevelAnswer_.empty();
        ownFrames_.erase(ownFrames_.begin());
        due.push_back(copy ? lastLevelAnswer_
                           : BuildFrame(options_.deviceId, 0, command::kLevels, levels_));
        followers_->Publish([&] { return "W " + HexBytes(due.back()); });
    }
    return due;
}

// Lets a front end sleep until the earliest queued frame is due.
std::optional<std::chrono::steady_clock::time_point> ProcessorSimulator::NextOwnFrameDue() const {
    std::lock_guard<std::mutex> guard(lock_);
    if (ownFrames_.empty()) return std::nullopt;
    return ownFrames_.front().due;
}

bool ProcessorSimulator::TakeCodeLoss(std::uint8_t code) {
    return TakeCounted(loseCodes_, loseCodesAfter_, loseCodesCount_, code);
}

void ProcessorSimulator::StrayFrameStartAfter(int answers) {
    std::lock_guard<std::mutex> guard(lock_);
    strayStartIn_ = answers;
}

void ProcessorSimulator::SetAckEdits(bool on) {
    std::lock_guard<std::mutex> guard(lock_);
    ackEdits_ = on;
}

void ProcessorSimulator::SwallowNextAnswer(std::vector<std::uint8_t> codes) {
    std::lock_guard<std::mutex> guard(lock_);
    answersToSwallow_.push_back(std::move(codes));
}

void ProcessorSimulator::StraySignBeforeNextAnswer(std::vector<std::uint8_t> codes) {
    std::lock_guard<std::mutex> guard(lock_);
    straySignsBefore_.push_back(std::move(codes));
}

void ProcessorSimulator::CopyNextLevelAnswer() {
    std::lock_guard<std::mutex> guard(lock_);
    ++levelCopies_;
}

void ProcessorSimulator::SetHoldAll(int ms) {
    std::lock_guard<std::mutex> guard(lock_);
    holdAllMs_ = ms;
}

void ProcessorSimulator::SetHoldCodes(std::vector<std::uint8_t> codes, int ms) {
    std::lock_guard<std::mutex> guard(lock_);
    heldCodes_ = std::move(codes);
    holdCodesMs_ = ms;
}

void ProcessorSimulator::SetJunk(SimJunk kind, std::size_t bytesPerSecond, std::uint32_t seed) {
    std::vector<std::uint8_t> levelAnswer;
    {
        // lock_ is released before junkLock_ is taken, so this method never holds both.
        std::lock_guard<std::mutex> guard(lock_);
        levelAnswer = BuildFrame(options_.deviceId, 0, command::kLevels, levels_);
    }
    std::lock_guard<std::mutex> guard(junkLock_);
    // Either a zero rate or Off turns the stream off, and then the reported rate is 0.
    junk_ = bytesPerSecond == 0 ? SimJunk::Off : kind;
    junkRate_ = junk_ == SimJunk::Off ? 0 : bytesPerSecond;
    junkRandom_.seed(seed);
    junkAt_ = 0;
    // A length byte one more than the frame holds takes the next frame's DLE in and ends on
    // ETX and the check byte; one less ends on the last payload byte and the DLE. Neither is
    // a frame, nor is any frame found again inside them.
    junkFrames_ = levelAnswer;
    // junkFrames_ becomes two level frames back to back: first the one with the raised length
    // byte, then the one with the lowered length byte.
    ++junkFrames_[kLengthByte];
    levelAnswer[kLengthByte] = static_cast<std::uint8_t>(levelAnswer[kLengthByte] - 1);
    junkFrames_.insert(junkFrames_.end(), levelAnswer.begin(), levelAnswer.end());
}

std::size_t ProcessorSimulator::JunkRate() const {
    std::lock_guard<std::mutex> guard(junkLock_);
    return junkRate_;
}

std::vector<std::uint8_t> ProcessorSimulator::JunkBytes(std::size_t count) {
    std::lock_guard<std::mutex> guard(junkLock_);
    std::vector<std::uint8_t> bytes;
    switch (junk_) {
        case SimJunk::Off: break;
        case SimJunk::Random:
            bytes.resize(count);
            // Each byte is the top 8 bits of one 32-bit draw.
            for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(junkRandom_() >> 24);
            break;
        case SimJunk::ZeroPairs: bytes.assign(count, 0); break;
        case SimJunk::WrongLength:
            bytes.reserve(count);
            // The position carries over between calls and wraps around. For example, with 90 bytes
            // of frames, junkAt_ 80 and count 20, the loop takes 10 bytes, wraps, takes 10 more
            // and leaves junkAt_ at 10.
            while (bytes.size() < count) {
                const std::size_t take =
                    std::min(count - bytes.size(), junkFrames_.size() - junkAt_);
                const auto from = junkFrames_.begin() + static_cast<std::ptrdiff_t>(junkAt_);
                bytes.insert(bytes.end(), from, from + static_cast<std::ptrdiff_t>(take));
                junkAt_ = (junkAt_ + take) % junkFrames_.size();
            }
            break;
    }
    return bytes;
}

// Called with lock_ held. Only the first pending entry of that kind is removed.
bool ProcessorSimulator::TakeMalformation(SimMalformation kind) {
    auto it = std::find(malformations_.begin(), malformations_.end(), kind);
    if (it == malformations_.end()) return false;
    malformations_.erase(it);
    return true;
}

// A longer reply is cut to 37 bytes and a shorter one padded with zeros.
void ProcessorSimulator::SetLevels(const std::vector<std::uint8_t>& levelReply) {
    std::lock_guard<std::mutex> guard(lock_);
    levels_ = levelReply;
    levels_.resize(kLevelReplySize, 0);
}

// Keeps the top three bytes of the float's bits in the order 3i+1, 3i, 3i+2, and drops the lowest
// byte. For example, 1.0f (0x3F800000) fills bytes 0x80 0x3F 0x00. Index 11 fills bytes 33 to 35.
void ProcessorSimulator::PackLevel(std::vector<std::uint8_t>& levelReply, int index, float value) {
    levelReply.resize(kLevelReplySize, 0);
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    levelReply[3 * index + 1] = static_cast<std::uint8_t>(bits >> 24);
    levelReply[3 * index] = static_cast<std::uint8_t>(bits >> 16);
    levelReply[3 * index + 2] = static_cast<std::uint8_t>(bits >> 8);
}

SimLogSubscription ProcessorSimulator::Subscribe(SimLogSink sink) {
    return SimLogFollowers::Subscribe(followers_, std::move(sink));
}

ProcessorMemory ProcessorSimulator::Memory() const {
    std::lock_guard<std::mutex> guard(lock_);
    return memory_;
}

// The change runs under lock_, which is not recursive, so it must not call the simulator.
void ProcessorSimulator::ChangeMemory(const std::function<void(ProcessorMemory&)>& change) {
    std::lock_guard<std::mutex> guard(lock_);
    change(memory_);
}

std::vector<std::string> ProcessorSimulator::Faults() const {
    std::lock_guard<std::mutex> guard(lock_);
    return faults_;
}

std::size_t ProcessorSimulator::FaultCount() const {
    std::lock_guard<std::mutex> guard(lock_);
    return faultCount_;
}

std::vector<SimFrame> ProcessorSimulator::FramesRead() const {
    std::lock_guard<std::mutex> guard(lock_);
    return {framesRead_.begin(), framesRead_.end()};
}

int ProcessorSimulator::FrameCount() const {
    std::lock_guard<std::mutex> guard(lock_);
    return framesReadCount_;
}

// Clears the kept records and their counts together; the connection's frame count for the drop
// fault is left alone.
void ProcessorSimulator::ClearRecord() {
    std::lock_guard<std::mutex> guard(lock_);
    framesRead_.clear();
    framesReadCount_ = 0;
    faults_.clear();
    faultCount_ = 0;
}

}  // namespace dsp::sim
