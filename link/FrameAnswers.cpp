#include "link/FrameAnswers.h"

#include <optional>

#include "model/Lcmd.h"

namespace dsp {

namespace {

namespace cc = CommandCode;

// What answers a request: a reply code, an alternative one (the acknowledgement) and whether the
// reply's first payload byte must repeat the request's (the block or slot asked for).
struct TAnswerRule {
    std::uint8_t code;
    std::optional<std::uint8_t> orCode;
    bool namesNumber;
};

std::optional<TAnswerRule> RuleFor(std::uint8_t request) {
    constexpr std::uint8_t kSettingsBlockReply = 36;
    switch (request) {
        // Requests answered with data under their own code.
        case cc::MCS_CONNECT:
        case cc::MCS_GET_IDENTITY:
        case cc::MCS_GET_PRESET_NUMBER:
        case cc::CM_MCS_READ_EEPROM:
        case cc::MCS_GET_PRESET_MAP:
        case cc::MCS_GET_STATUS:
        case cc::CM_MCS_PASS_SUBMIT:
        case cc::MCS_GET_LEVELS: return TAnswerRule{request, std::nullopt, false};
        // Requests whose reply names the block or slot it carries.
        case cc::MCS_READ_SETTINGS_BLOCK:
            return TAnswerRule{kSettingsBlockReply, std::nullopt, true};
        case cc::MCS_READ_PRESET_BLOCK:
        case cc::MCS_GET_PRESET_NAME:
        case cc::CM_MCS_DOWNLOAD: return TAnswerRule{request, std::nullopt, true};
        // Its own code is the settings block's reply: only the acknowledgement answers it.
        case cc::MCS_SELECT_PRESET: return TAnswerRule{cc::MCS_ACK, std::nullopt, false};
        // Commands whose answer carries nothing.
        case cc::CM_MCS_MCU_RESET:
        case cc::MCS_DISCONNECT:
        case cc::MCS_KEEP_ALIVE:
        case cc::CM_MCS_DELAYUNIT:
        case cc::CM_MCS_WRITE_EEPROM:
        case cc::MCS_RECALL_PRESET:
        case cc::MCS_STORE_PRESET:
        case cc::MCS_FACTORY_RESET:
        case cc::CM_MCS_PRESETNAME:
        case cc::MCS_COPY_CHANNEL:
        case cc::CM_MCS_SET_LOCK: return TAnswerRule{request, cc::MCS_ACK, false};
        default: break;
    }
    if (request >= cc::CM_MCS_COMP && request <= cc::CM_MCS_GATE) {
        return TAnswerRule{request, cc::MCS_ACK, false};
    }
    return std::nullopt;
}

std::optional<std::uint8_t> ByteAt(std::span<const std::uint8_t> frame, std::size_t index) {
    if (frame.size() <= index) return std::nullopt;
    return frame[index];
}

// The first payload byte, when the frame's length byte says it has one.
std::optional<std::uint8_t> FirstPayloadByte(std::span<const std::uint8_t> frame) {
    const std::optional<std::uint8_t> length = ByteAt(frame, Frame::LengthIndex);
    if (!length || *length < 2) return std::nullopt;
    return ByteAt(frame, Frame::PayloadIndex);
}

// The rule of a whole request frame; none for a code the table does not know (or no code).
std::optional<TAnswerRule> RuleOf(std::span<const std::uint8_t> request) {
    const std::optional<std::uint8_t> code = ByteAt(request, Frame::CodeIndex);
    return code ? RuleFor(*code) : std::nullopt;
}

bool SharesCode(const TAnswerRule& a, const TAnswerRule& b) {
    return a.code == b.code || a.code == b.orCode || (a.orCode && a.orCode == b.code) ||
           (a.orCode && a.orCode == b.orCode);
}

}  // namespace

bool AnswersOverlap(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
    const std::optional<TAnswerRule> ruleA = RuleOf(a), ruleB = RuleOf(b);
    if (!ruleA || !ruleB) return true;
    if (!SharesCode(*ruleA, *ruleB)) return false;
    // Replies that name what they carry answer both only when both asked for the same number.
    if (ruleA->namesNumber && ruleB->namesNumber) return FirstPayloadByte(a) == FirstPayloadByte(b);
    return true;
}

bool AnswersRequest(std::span<const std::uint8_t> request, std::span<const std::uint8_t> reply) {
    const std::optional<TAnswerRule> rule = RuleOf(request);
    if (!rule) return true;
    const std::optional<std::uint8_t> replyCode = ByteAt(reply, Frame::CodeIndex);
    if (!replyCode || (*replyCode != rule->code && *replyCode != rule->orCode)) return false;
    if (!rule->namesNumber) return true;
    const std::optional<std::uint8_t> asked = FirstPayloadByte(request);
    return asked.has_value() && FirstPayloadByte(reply) == asked;
}

}  // namespace dsp
