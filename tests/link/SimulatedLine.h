#pragma once
// A link and a processor on a faulty line, run in one thread on a clock of their own. The link is
// the transports' own parts (the record of the frame in flight, the queue, the reader of frames
// and loss signs, the stamps of received bytes) driven as their worker drives them, with its
// waits restarted when the record says. The line is read as the real one is: on the network the
// processor's bytes wait on the socket until the window's thread reads them, at most 100 bytes a
// read, whatever has come by then, while the worker handles earlier reads and writes between
// them; on the serial line the worker reads all that waits on the port, also before each write.
// The processor answers every write it reads, once and in order, applies every edit, and sends
// levels of its own; the line loses writes (with or without the processor's loss sign) and
// answers, holds answers longer than the wait, has the processor answer a write twice at any
// delay, splits answers and adds bytes of its own. Every frame the link takes for an answer is
// checked against the write it answers.

#include <cstdint>
#include <string>
#include <vector>

namespace dsp::test {

enum class TLineKind { Network, Serial };

// How often each fault strikes: for each write (lostWrite, droppedWrite), each answer (the
// others), or each level poll's span of time (unaskedLevels).
struct TLineFaults {
    TLineKind line = TLineKind::Network;
    double lostWrite = 0;        // the processor lost the write and says so (on the network, a
                                 // loss sign in the answer's place)
    double droppedWrite = 0;     // the line lost the write: no answer and no sign
    double lostAnswer = 0;       // the answer never arrives
    double lateAnswer = 0;       // the answer leaves one to two and a half waits late
    double doubledAnswer = 0;    // the processor answers twice, the copy up to 3 s later
    double straySignBefore = 0;  // the line hands on 00 00 of its own just before the answer,
                                 // once or in up to three writes some milliseconds apart
                                 // (network)
    double straySignAfter = 0;   // ... just after it (network)
    double strayStart = 0;       // ... the start of a frame that never comes after it
    double unaskedLevels = 0;    // the processor sends levels on its own (or its last ones again)
    double pieces = 0;           // the answer handed on in pieces
    bool ackEdits = false;       // edits answered by the bare acknowledgement, not their echo
    bool steadyLevels = false;   // every level answer alike (a silent processor)
};

struct TLineRun {
    std::uint32_t seed = 0;
    TLineFaults faults;
    // Broken rules, each with the time and the frame it concerns; empty when the run held.
    std::vector<std::string> violations;
    // What happened, line by line (only when asked for: a failing run is run again with it).
    std::vector<std::string> log;

    int framesHanded = 0;
    // The link gave up on a frame after nothing had answered any write for every wait of the
    // time-out rule: the session ended there (1), the rest of the run did not take place.
    int givenUp = 0;
    int faultsStruck = 0;  // in the faulty phase
    int waitsRanOut = 0;   // waits that ran out with a frame awaiting its answer (faulty phase)
    int barriers = 0;
    int resends = 0;
    int signRewrites = 0;
    int signsSentWhole = 0;  // 00 00 the line sent whole in a read the reader had to find them in
    // Frames released by a frame the protocol cannot tell from their answer: a copy of an
    // earlier answer or levels sent unasked, arriving after the frame was written, or the answer
    // of a write such a frame had taken; and edits among them that never reached the processor.
    int releasedByLookAlike = 0;
    int editsLostToLookAlike = 0;
    // The phase after the faults stop.
    int cleanFrames = 0;
    int cleanWaitsRanOut = 0;
    int cleanBarriers = 0;
    int cleanExtraWrites = 0;  // writes of a frame beyond its first
};

// The faults a seed chooses: the line, and each kind on or off, at a rate of its own.
TLineFaults FaultsOfSeed(std::uint32_t seed);

// A session of edits, polls, pauses and reads on a line with these faults; then the faults stop
// and a few more frames follow. The rules are judged by what the line did, which the simulated
// line knows (when each byte arrived, after how many writes, and which write it answers), not by
// what the link decided. Checked on every run:
// - a frame is taken for a write's answer only when it began to arrive after that write was
//   made, look-alikes included; a frame alike to the last one taken, begun with nothing written
//   since that one began, takes nothing; the answer to a write still owed is taken otherwise;
// - a frame is released only by an answer to one of its own writes, or by a look-alike (a copy
//   or levels sent unasked, or the answer of a write a look-alike had taken), and only once;
// - on the network every 00 00 the line sends whole within one read is found as a sign (not
//   where stray bytes of the line's may have begun a frame that swallows it), and a sign is
//   taken only for a write made before it came;
// - a frame is written at most once, plus twice for loss signs, plus its resends for each span
//   of waits that answers to other writes started over;
// - the link gives up only where no answer to any write it still owed reached it since its
//   waits last began anew (the session then ends, and with it the run);
// - every frame handed over is answered, unless the session ended before it was;
// - once the faults have stopped, no wait runs out, no frame is written twice, and a barrier
//   goes only before the first frame of a kind;
// - the processor ends holding the last value of every edit the link took as answered, unless a
//   look-alike answered an edit the processor never read (the protocol cannot tell), or a later
//   edit reached it before the session ended.
TLineRun RunLine(std::uint32_t seed, const TLineFaults& faults, bool keepLog = false);

}  // namespace dsp::test
