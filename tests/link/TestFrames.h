#pragma once
// Frames between the editor and processor 1, as the transports under test carry them.

#include <cstdint>
#include <vector>

#include "model/Lcmd.h"

namespace dsp {

inline std::vector<std::uint8_t> RequestFrame(std::uint8_t code,
                                              const std::vector<std::uint8_t>& payload = {}) {
    struct Raw : LCmd {
        Raw(std::uint8_t c, const std::vector<std::uint8_t>& p) : LCmd(1, c) { AppendBytes(p); }
    };
    return LCmd::EncodeFrame(Raw(code, payload), FrameMode::Frame);
}

// The processor's reply to the editor: sent by device 1 to the editor.
inline std::vector<std::uint8_t> ReplyFrame(std::uint8_t code,
                                            const std::vector<std::uint8_t>& payload = {}) {
    std::vector<std::uint8_t> f = RequestFrame(code, payload);
    f[Frame::SenderIndex] = 1;
    f[Frame::ReceiverIndex] = 0;  // the two IDs swapped: the check byte stays
    return f;
}

// An output's or input's gain edit: the channel and the gain's code, low byte first.
inline std::vector<std::uint8_t> GainFrame(std::uint8_t channel, std::uint16_t code) {
    return RequestFrame(CommandCode::CM_MCS_GAIN, {channel, static_cast<std::uint8_t>(code),
                                                   static_cast<std::uint8_t>(code >> 8)});
}

}  // namespace dsp
