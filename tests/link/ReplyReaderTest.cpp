// What the reader finds in the reads of a line: whole frames, each with the writes made before
// its first byte came, and the processor's loss signs, each with the writes made before it came:
// a short read between frames, and 00 00 between whole frames or between a frame and a read's
// edge, a sign for every pair.

#include "link/ReplyReader.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/link/TestFrames.h"

namespace dsp {
namespace {

using Bytes = std::vector<std::uint8_t>;
namespace cc = CommandCode;

// A frame or a sign, with its stamp.
struct TFound {
    enum TKind { Frame, Sign } kind;
    Bytes frame;
    std::uint64_t stamp;
    bool operator==(const TFound&) const = default;
};

void PrintTo(const TFound& f, std::ostream* os) {
    *os << (f.kind == TFound::Sign ? "sign"
                                   : "frame of " + std::to_string(f.frame.size()) + " bytes")
        << " after " << f.stamp << " writes";
}

TFound FrameAfter(std::uint64_t writes, Bytes frame) {
    return {TFound::Frame, std::move(frame), writes};
}
TFound SignAfter(std::uint64_t writes) { return {TFound::Sign, {}, writes}; }

// One read: its bytes, all of which came after `writes` writes.
struct TLineRead {
    Bytes bytes;
    std::uint64_t writes = 0;
};

Bytes Joined(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

const Bytes kSign{0x00, 0x00};
const Bytes kEcho = ReplyFrame(cc::CM_MCS_GAIN);
const Bytes kName3 = ReplyFrame(cc::MCS_GET_PRESET_NAME, Bytes(15, 3));
// A stray frame start whose length byte puts DLE ETX where the echo after it has them, and one
// whose length puts them nowhere.
const Bytes kStartFittingTheEcho{0x10, 0x02, 0x01, 0x00, 0x06};
const Bytes kStartFittingNothing{0x10, 0x02, 0x01, 0x00, 0x01};

struct TReaderCase {
    const char* name;
    bool signs;  // the line carries loss signs (the network)
    std::vector<TLineRead> reads;
    std::vector<TFound> found;
};

void PrintTo(const TReaderCase& c, std::ostream* os) { *os << c.name; }

class ReplyReader : public ::testing::TestWithParam<TReaderCase> {};

TEST_P(ReplyReader, FindsTheFramesAndTheSignsInTheReads) {
    class TSink : public LReplyReader::ISink {
    public:
        void OnFrame(const Bytes& frame, std::uint64_t began) override {
            found.push_back(FrameAfter(began, frame));
        }
        void OnLossSign(std::uint64_t arrived) override { found.push_back(SignAfter(arrived)); }
        std::vector<TFound> found;
    } sink;
    LReplyReader reader(LFrameAssembler::amChunked);
    for (const TLineRead& read : GetParam().reads) {
        const std::vector<std::uint64_t> stamps(read.bytes.size(), read.writes);
        reader.Read(read.bytes, stamps, GetParam().signs, true, sink);
    }
    EXPECT_EQ(sink.found, GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(
    Reads, ReplyReader,
    ::testing::Values(
        TReaderCase{"ASignAlone", true, {{kSign, 1}}, {SignAfter(1)}},
        TReaderCase{"AShortReadBetweenFramesIsASignWhateverItHolds",
                    true,
                    {{kEcho, 1}, {{0x55, 0xAA, 0x00}, 2}},
                    {FrameAfter(1, kEcho), SignAfter(2)}},
        // A sign written just before the answer of a frame written right after the lost one
        // comes glued to it.
        TReaderCase{"ASignGluedBeforeAFrame",
                    true,
                    {{Joined({kSign, kEcho}), 2}},
                    {SignAfter(2), FrameAfter(2, kEcho)}},
        TReaderCase{"ASignAfterAFrameAtTheEdgeOfTheRead",
                    true,
                    {{Joined({kEcho, kSign}), 2}},
                    {FrameAfter(2, kEcho), SignAfter(2)}},
        TReaderCase{"EverySignBetweenTwoFrames",
                    true,
                    {{Joined({kEcho, kSign, kSign, kSign, kName3}), 3}},
                    {FrameAfter(3, kEcho), SignAfter(3), SignAfter(3), SignAfter(3),
                     FrameAfter(3, kName3)}},
        // Each sign is stamped with the writes made before it came, not those before its read.
        TReaderCase{
            "EachReadKeepsItsOwnStamps",
            true,
            {{Joined({kSign, kEcho, kSign}), 1}, {Joined({kSign, kEcho}), 2}},
            {SignAfter(1), FrameAfter(1, kEcho), SignAfter(1), SignAfter(2), FrameAfter(2, kEcho)}},
        // Bytes between frames that are not zeros alone, or an odd zero, tell of nothing.
        TReaderCase{
            "OtherBytesBetweenFramesAreNoSign",
            true,
            {{Joined({kEcho, {0x00, 0x55, 0x00, 0x00}, kEcho, {0x00, 0x00, 0x00}, kEcho}), 1}},
            {FrameAfter(1, kEcho), FrameAfter(1, kEcho), FrameAfter(1, kEcho)}},
        // A reply handed on a few bytes at a time begins with reads of five bytes or fewer.
        TReaderCase{"AShortReadThatBeginsOrEndsAFrameIsNoSign",
                    true,
                    {{Bytes(kName3.begin(), kName3.begin() + 3), 1},
                     {Bytes(kName3.begin() + 3, kName3.end() - 2), 1},
                     {Bytes(kName3.end() - 2, kName3.end()), 2}},
                    {FrameAfter(1, kName3)}},
        TReaderCase{"NoSignsOnALineThatCarriesNone",
                    false,
                    {{kSign, 1}, {Joined({kEcho, kSign, kEcho, kSign}), 1}},
                    {FrameAfter(1, kEcho), FrameAfter(1, kEcho)}},
        TReaderCase{"TheAnswerAfterAStrayStartThatFitsNothingIsFound",
                    true,
                    {{Joined({kStartFittingNothing, kEcho}), 1}},
                    {FrameAfter(1, kEcho)}},
        // The check byte is not verified: a stray start whose length puts DLE ETX on the
        // answer after it is one frame with it, and the answer is lost in it.
        TReaderCase{"AStrayStartWhoseLengthFitsTheAnswerAfterItSwallowsIt",
                    true,
                    {{Joined({kStartFittingTheEcho, kEcho}), 1}},
                    {FrameAfter(1, Joined({kStartFittingTheEcho, kEcho}))}}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace dsp
