#pragma once
// A link and a processor on a faulty line, run in one thread on a clock of their own. The link
// is the network transport's own parts (its record of the frame in flight, its queue, its frame
// assembler) driven as its worker drives them: bytes in the chunks the line hands on, a read of
// five bytes or fewer judged as a loss sign, a wait of its own that writes and received bytes
// restart. The processor answers every write it reads, once and in order, and applies every
// edit. The line between them loses writes (the processor's loss sign then takes the answer's
// place), loses, holds, doubles and splits answers, and adds bytes of its own. Every frame the
// link takes for an answer is checked against the write it answers.

#include <cstdint>
#include <string>
#include <vector>

namespace dsp::test {

// How often each fault strikes: for each write (lostWrite) or each answer (the others).
struct TLineFaults {
    double lostWrite = 0;        // the processor lost the write and says so (a loss sign)
    double lostAnswer = 0;       // the answer never arrives
    double lateAnswer = 0;       // the answer leaves between one and 1.5 reply waits late
    double doubledAnswer = 0;    // the processor sends its answer twice, back to back
    double straySignBefore = 0;  // the line hands on 00 00 of its own just before the answer,
                                 // once or in up to three reads
    double straySignAfter = 0;   // ... just after it
    double strayStart = 0;       // ... the start of a frame that never comes after it
    double unaskedLevels = 0;    // a level answer followed by a copy of it nobody asked for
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
    // The link gave up on a frame after the line had lost every answer to it for as long as the
    // waits ran: the session ended there (1), the rest of the run did not take place.
    int givenUp = 0;
    int faultsStruck = 0;  // in the faulty phase
    int waitsRanOut = 0;   // waits that ran out with a frame awaiting its answer (faulty phase)
    int barriers = 0;
    int resends = 0;
    int signRewrites = 0;
    // The phase after the faults stop.
    int cleanFrames = 0;
    int cleanWaitsRanOut = 0;
    int cleanBarriers = 0;
    int cleanExtraWrites = 0;  // writes of a frame beyond its first
};

// The faults a seed chooses: each kind on or off, at a rate of its own.
TLineFaults FaultsOfSeed(std::uint32_t seed);

// A session of edits, polls and reads on a line with these faults; then the faults stop and a few
// more frames follow. The rules checked:
// - a frame is released only by an answer to one of its own writes, and only once;
// - every frame handed over is written and answered, unless the link gives up on it, and it
//   gives up only where no answer to the frame has reached it for every wait of the time-out
//   rule (the session then ends, and with it the run);
// - no more waits run out than faults struck, and no frame is written more than a few times;
// - once the faults have stopped, no wait runs out, no frame is written twice, and barriers go
//   only before the first frame of a kind;
// - the processor ends holding every edit.
TLineRun RunLine(std::uint32_t seed, const TLineFaults& faults, bool keepLog = false);

}  // namespace dsp::test
