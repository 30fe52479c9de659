#pragma once
// The processor as the editor meets it: takes the bytes the editor sends, answers each frame
// once, keeps and changes its memory, and plays the faults a test asks for. Front ends (TCP,
// pseudo-terminal, HID) move the bytes; this class does not know how.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tools/sim/ProcessorMemory.h"
#include "tools/sim/SimFrame.h"
#include "tools/sim/SimLog.h"

namespace dsp::sim {

struct SimulatorOptions {
    std::uint8_t deviceId = 1;
    std::string identity = "WQJ V010";
    std::string lockPassword;  // non-empty: the operation lock is set with this password
    // The factory settings; empty: the editor's built-in default image.
    std::vector<std::uint8_t> factoryImage;
    // Answers only frames sent to its own ID or to 255 (every processor), as a processor on a
    // shared line does.
    bool strictReceiver = false;
};

// Replies the simulator can send once, out of shape, to see that the editor drops them.
enum class SimMalformation {
    ShortLevels,   // the next level reply ends after 20 bytes
    NameSlot30,    // the next preset-name reply names slot 30
    Block16,       // the next settings-block reply names block 16
    DeviceShort,   // the next device-memory reply ends one byte short
    PresetAhead,   // the next preset-block reply names the block after the one asked for
    WrittenAhead,  // the next download confirmation names the block after the one written
    OutOfRange,    // the next settings- or preset-block reply is well formed, every byte 0xFF
};

// Bytes that form no frame, which a processor (or a bridge in front of it) may send on its own
// at a steady rate, whatever it is asked.
enum class SimJunk {
    Off,
    Random,       // bytes from a seeded generator
    ZeroPairs,    // 00 00 over and over: to a reader on the network, loss signs without end
    WrongLength,  // level answers whose length byte says one byte more, then one byte less
};

// What to send back for one frame, and how.
struct SimReply {
    std::vector<std::uint8_t> bytes;  // empty: no answer
    int delayMs = 0;                  // wait this long before sending
    bool dropLink = false;            // close the link after sending
    // Non-zero: written in two pieces, the last splitTail bytes a moment after the rest.
    std::size_t splitTail = 0;
    // Non-zero: written one byte at a time, each this many ms after the one before (a slow
    // serial-to-network bridge); it takes the place of the two pieces.
    int byteGapMs = 0;
    // The stray bytes at the head of bytes, sent before the answer. Written a byte at a time,
    // they come kSplitPauseMs before the answer: the processor's sign that it lost a frame is a
    // write of its own, and a reader however slow sees it apart.
    std::size_t strayBytes = 0;
    // Stray bytes after the answer, a write of their own right after it: a reader sees them
    // apart from the answer, or with it, as the line hands them on.
    std::vector<std::uint8_t> trailing;
    // Stray bytes before the answer, a write of their own kSplitPauseMs before it.
    std::vector<std::uint8_t> leading;
    // Non-zero: the reply leaves no earlier than this long after its frame arrived, and never
    // before the reply ahead of it, while the front end goes on reading and applying the frames
    // that follow (delayMs instead holds the reading up).
    int holdMs = 0;
};

// The pause between the two pieces of a split reply, long enough for the pieces to arrive apart.
inline constexpr int kSplitPauseMs = 20;

// What the processor writes in place of the answer to a frame it lost: bytes that begin no frame.
inline const std::vector<std::uint8_t> kLossSign{0x00, 0x00};
// The stray bytes a line delivers just after an answer.
inline const std::vector<std::uint8_t> kStrayAfterReply{0x00, 0x00};
// Stray bytes that look like the start of the longest frame (length byte 0xFF): a reader that
// takes them for one waits for 263 bytes.
inline const std::vector<std::uint8_t> kStrayFrameStart{0x10, 0x02, 0x01, 0x00, 0xFF};

class ProcessorSimulator {
public:
    explicit ProcessorSimulator(SimulatorOptions options = {});

    // Bytes from the editor, in any chunks; one reply per complete frame, in order.
    std::vector<SimReply> Receive(const std::uint8_t* data, std::size_t length);
    std::vector<SimReply> Receive(const std::vector<std::uint8_t>& bytes) {
        return Receive(bytes.data(), bytes.size());
    }
    // A new connection begins: a frame begun on the last one is dropped, and the frames for the
    // drop fault are counted afresh.
    void StartConnection();

    // Faults to play.
    void SetSilent(bool silent);                              // answer nothing
    void SetReplyDelay(int ms);                               // answer late
    void SetGarbageBeforeReply(std::vector<std::uint8_t> b);  // bytes sent before each answer
    void SetDeviceId(std::uint8_t id);                        // the ID put into answers
    void SetIdentity(const std::string& text);
    void SetLock(const std::string& password);  // empty: lock off
    void SetDropAfterFrames(int count);         // 0: never; else after that many per connection
    void SetStrictReceiver(bool strict);
    // Every reply of at least tail + 1 bytes written in two pieces (0: whole).
    void SetSplitReplies(std::size_t tail);
    // Every reply written byte by byte, gapMs apart (0: whole).
    void SetByteGap(int gapMs);
    // The next reply of the malformation's kind goes out of shape, once.
    void MalformNext(SimMalformation kind);
    // The next reply is followed, in the same write, by count frames nobody asked for: level
    // replies cut short after 20 bytes, as a processor that talks out of turn sends them.
    void SendUnaskedAfterNext(int count);
    // Every answer followed by kStrayAfterReply (00 00), a write of its own right after it.
    void SetStrayAfterReply(bool on);
    // The next frame read is lost: recorded as read, but not applied and not answered; the loss
    // sign (kLossSign) goes out in its answer's place. Each call loses one more frame.
    void LoseNextFrame();
    // Of the frames read from now on with these command codes (empty: any), the first `after`
    // are taken and the next `count` lost as LoseNextFrame loses them: "52, 2" loses the next
    // edit of a gain and the write of it that follows. Replaces the loss asked for before.
    void LoseFrames(std::vector<std::uint8_t> codes, int count, int after = 0);
    // The `answers`th answer from now (1: the next) is followed by kStrayFrameStart, a write of
    // its own right after it. Once.
    void StrayFrameStartAfter(int answers);
    // Every channel edit (codes 48 to 62) answered by the plain acknowledgement instead of the
    // echo of its code, as some processors answer them.
    void SetAckEdits(bool on);
    // The next answer to a frame with one of these command codes (empty: any) is swallowed: its
    // frame applied, the answer never sent. Each call swallows one more answer.
    void SwallowNextAnswer(std::vector<std::uint8_t> codes = {});
    // The next answer to a frame with one of these codes (empty: any) comes after the stray bytes
    // 00 00, a write of their own, kSplitPauseMs before it: a loss sign the line made up. Each call
    // adds one.
    void StraySignBeforeNextAnswer(std::vector<std::uint8_t> codes = {});
    // The next level answer is followed, in the same write, by a copy of itself, as a processor
    // that sends its levels unasked sends them.
    void CopyNextLevelAnswer();
    // Of the frames read from now on with these codes (empty: any), the first `after` are taken
    // and the next `count` lost on their way: not applied, not answered, and no loss sign.
    // Replaces the drop asked for before (not a loss LoseFrames asked for).
    void DropFrames(std::vector<std::uint8_t> codes, int count, int after = 0);
    // Every frame read lost with this chance, the processor saying so with its loss sign, drawn
    // from a generator of this seed (0: off).
    void SetLossRate(double rate, std::uint32_t seed = 1);
    // A level frame the processor sends on its own, ms from now, between its answers: fresh
    // levels, or a copy of its last level answer.
    void SendLevelsOnItsOwn(int inMs, bool copyOfLast = false);
    // The frames sent on their own that are due by then, which the doors write as they are, and
    // when the next one is due.
    std::vector<std::vector<std::uint8_t>> TakeOwnFramesDue(
        std::chrono::steady_clock::time_point now);
    std::optional<std::chrono::steady_clock::time_point> NextOwnFrameDue() const;
    // Every answer, and every loss sign, held: it leaves no earlier than ms after its frame
    // arrived (SimReply::holdMs; 0: off).
    void SetHoldAll(int ms);
    // Answers to frames with these command codes held ms; replaces the codes held before
    // (empty or 0: none). Where both holds apply, the longer one counts.
    void SetHoldCodes(std::vector<std::uint8_t> codes, int ms);

    // A stream of junk at bytesPerSecond (up to about 10 MB/s), beside the answers, from now on;
    // SimJunk::Off or 0 ends it. A random stream starts over from its seed.
    void SetJunk(SimJunk kind, std::size_t bytesPerSecond, std::uint32_t seed = 1);
    // The rate asked for; 0 when there is no junk stream.
    std::size_t JunkRate() const;
    // The next count bytes of the junk stream (empty when there is none). A front end sends
    // them as they come, whole: a stream of pairs or frames stays one.
    std::vector<std::uint8_t> JunkBytes(std::size_t count);

    // The level answer (37 bytes: twelve packed levels and the limit flags).
    void SetLevels(const std::vector<std::uint8_t>& levelReply);
    // Packs a level the way the processor sends it.
    static void PackLevel(std::vector<std::uint8_t>& levelReply, int index, float value);

    // Until the subscription ends, the sink is called with one line per frame read ("R ...") or
    // written ("W ..."), loss sign ("L ..."), frame lost on its way ("D ..."), stray bytes sent
    // ("S ...") and fault ("F ..."), from the threads that hand the simulator its frames and
    // under its lock, so a sink calls nothing of the simulator. The sink owns what it touches;
    // a follower that keeps the lines is a SimLogRecord (tools/sim/SimLog.h).
    [[nodiscard]] SimLogSubscription Subscribe(SimLogSink sink);

    // A copy of the memory, taken under the lock, and a change made under it.
    ProcessorMemory Memory() const;
    void ChangeMemory(const std::function<void(ProcessorMemory&)>& change);

    // What is kept of the record, so that a simulator running for days stays small: the newest
    // frames read and the first protocol faults; the counts go on.
    static constexpr std::size_t kKeptFrames = 10000;
    static constexpr std::size_t kKeptFaults = 1000;

    // Protocol faults of the editor seen so far (wrong check byte, bad frame, bad payload, a
    // field out of range): the first kKeptFaults of them, and how many there were. Each also
    // goes to the log sink as a line "F ...".
    std::vector<std::string> Faults() const;
    std::size_t FaultCount() const;
    // The newest kKeptFrames frames read, oldest first, and how many were read.
    std::vector<SimFrame> FramesRead() const;
    int FrameCount() const;
    void ClearRecord();

private:
    SimReply Answer(const SimFrame& frame);
    std::vector<std::uint8_t> ReplyPayload(const SimFrame& frame, std::uint8_t& replyCode,
                                           bool& answer);

    mutable std::mutex lock_;
    SimulatorOptions options_;
    ProcessorMemory memory_;
    StrictFrameReader reader_;
    void RecordFault(std::string fault);

    std::vector<std::string> faults_;
    std::size_t faultCount_ = 0;
    std::deque<SimFrame> framesRead_;
    int framesReadCount_ = 0;
    int connectionFrames_ = 0;  // frames of the current connection, for the drop fault
    bool silent_ = false;
    int delayMs_ = 0;
    std::vector<std::uint8_t> garbage_;
    int dropAfter_ = 0;
    std::size_t splitTail_ = 0;
    int byteGapMs_ = 0;
    std::vector<SimMalformation> malformations_;
    int unasked_ = 0;
    bool strayAfter_ = false;
    int framesToLose_ = 0;
    std::vector<std::uint8_t> loseCodes_;
    int loseCodesAfter_ = 0;
    int loseCodesCount_ = 0;
    int strayStartIn_ = 0;
    bool ackEdits_ = false;
    // Whether the frame is one LoseFrames loses (counts it when its codes match).
    bool TakeCodeLoss(std::uint8_t code);
    // One-shot faults of the answers to frames of some codes (empty: any), oldest first.
    std::vector<std::vector<std::uint8_t>> answersToSwallow_;
    std::vector<std::vector<std::uint8_t>> straySignsBefore_;
    int levelCopies_ = 0;
    // The frames DropFrames drops, counted as LoseFrames counts its own.
    std::vector<std::uint8_t> dropCodes_;
    int dropCodesAfter_ = 0;
    int dropCodesCount_ = 0;
    double lossRate_ = 0;
    std::mt19937 lossDraws_;
    struct OwnFrame {
        std::chrono::steady_clock::time_point due;
        bool copyOfLast;
    };
    std::vector<OwnFrame> ownFrames_;
    std::vector<std::uint8_t> lastLevelAnswer_;
    int holdAllMs_ = 0;
    std::vector<std::uint8_t> heldCodes_;
    int holdCodesMs_ = 0;
    // Takes a pending malformation of that kind; true when there was one.
    bool TakeMalformation(SimMalformation kind);
    std::vector<std::uint8_t> levels_;
    const std::shared_ptr<SimLogFollowers> followers_ = std::make_shared<SimLogFollowers>();

    // The junk stream: apart from the answers' lock, so that making it holds no answer up.
    mutable std::mutex junkLock_;
    SimJunk junk_ = SimJunk::Off;
    std::size_t junkRate_ = 0;
    std::mt19937 junkRandom_;
    std::vector<std::uint8_t> junkFrames_;  // the wrong-length frames, one after the other
    std::size_t junkAt_ = 0;                // the next byte of them
};

}  // namespace dsp::sim
