// Which reply answers which request: the code of the reply, and where the reply names the block
// or slot it carries, the number asked for.

#include "link/FrameAnswers.h"

#include <gtest/gtest.h>

#include "model/Lcmd.h"
#include "tests/link/TestFrames.h"

namespace dsp {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Request(std::uint8_t code, const Bytes& payload = {}) { return RequestFrame(code, payload); }
Bytes Reply(std::uint8_t code, const Bytes& payload = {}) { return ReplyFrame(code, payload); }

struct TAnswerCase {
    const char* name;
    Bytes request;
    Bytes reply;
    bool answers;
};

void PrintTo(const TAnswerCase& c, std::ostream* os) { *os << c.name; }

class FrameAnswers : public ::testing::TestWithParam<TAnswerCase> {};

TEST_P(FrameAnswers, TellTheAnswerFromEveryOtherFrame) {
    EXPECT_EQ(AnswersRequest(GetParam().request, GetParam().reply), GetParam().answers);
}

const Bytes kBlocks(50, 7);
Bytes WithNumber(std::uint8_t n, const Bytes& rest) {
    Bytes p{n};
    p.insert(p.end(), rest.begin(), rest.end());
    return p;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, FrameAnswers,
    ::testing::Values(
        // Data requests: their own code, nothing else.
        TAnswerCase{"IdentityByItsCode", Request(19), Reply(19, {'W', 'Q', 'J'}), true},
        TAnswerCase{"IdentityNotByAnAcknowledgement", Request(19), Reply(1), false},
        TAnswerCase{"LevelsNotByAnEcho", Request(64), Reply(52), false},
        TAnswerCase{"LevelsCutShortStillTheirAnswer", Request(64), Reply(64, Bytes(20, 0)), true},
        // Numbered replies: the number asked for.
        TAnswerCase{"SettingsBlockUnderCode36", Request(39, {5}), Reply(36, WithNumber(5, kBlocks)),
                    true},
        TAnswerCase{"SettingsBlockOfAnotherNumber", Request(39, {5}),
                    Reply(36, WithNumber(4, kBlocks)), false},
        TAnswerCase{"SettingsBlockWithoutANumber", Request(39, {5}), Reply(36), false},
        TAnswerCase{"PresetNameOfTheSlot", Request(41, {29}), Reply(41, WithNumber(29, Bytes(14))),
                    true},
        TAnswerCase{"PresetNameOfTheSlotBefore", Request(41, {3}),
                    Reply(41, WithNumber(2, Bytes(14))), false},
        TAnswerCase{"PresetBlockOfAnotherNumber", Request(40, {0}),
                    Reply(40, WithNumber(1, kBlocks)), false},
        TAnswerCase{"DownloadConfirmsItsBlock", Request(37, WithNumber(15, WithNumber(4, kBlocks))),
                    Reply(37, {15}), true},
        TAnswerCase{"DownloadConfirmationOfTheNextBlock",
                    Request(37, WithNumber(15, WithNumber(4, kBlocks))), Reply(37, {0}), false},
        // Commands whose answer carries nothing: the acknowledgement or their own code.
        TAnswerCase{"GainByItsEcho", Request(52, {3, 0x18, 1}), Reply(52), true},
        TAnswerCase{"GainByAnAcknowledgement", Request(52, {3, 0x18, 1}), Reply(1), true},
        TAnswerCase{"GainNotByAnotherEdit", Request(52, {3, 0x18, 1}), Reply(51), false},
        TAnswerCase{"GainNotByLevels", Request(52, {3, 0x18, 1}), Reply(64, Bytes(37, 0)), false},
        TAnswerCase{"StoreByAnAcknowledgement", Request(33, {4}), Reply(1), true},
        TAnswerCase{"KeepAliveNotByANameReply", Request(18), Reply(41, WithNumber(0, Bytes(14))),
                    false},
        // The preset selection's own code is the settings block's reply.
        TAnswerCase{"SelectionByAnAcknowledgement", Request(36, {2}), Reply(1), true},
        TAnswerCase{"SelectionNotByASettingsBlock", Request(36, {2}),
                    Reply(36, WithNumber(2, kBlocks)), false},
        // What the table does not know takes any reply.
        TAnswerCase{"UnknownRequestTakesAnything", Request(99), Reply(64, Bytes(37, 0)), true}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace dsp
