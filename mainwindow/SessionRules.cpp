/*
 * Turns received bytes and raw numbers into the session's small results. These are hex text for
 * the traffic monitor, the end of a frame in a received chunk, a serial port's number and the
 * meters' levels and positions.
 */
#include "mainwindow/SessionRules.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace dsp {

namespace {
constexpr char kHexDigits[] = "0123456789ABCDEF";
// The index of a frame's length byte. kFrameOverhead more bytes lie outside the length it counts,
// so a length byte of 10 makes an 18-byte frame.
constexpr std::size_t kLengthIndex = 4;
constexpr std::size_t kFrameOverhead = 8;
}  // namespace

std::string HexByte(std::uint8_t byte) {
    return std::string{kHexDigits[byte >> 4], kHexDigits[byte & 0x0F]};
}

std::string HexBytes(const std::uint8_t* bytes, std::size_t count) {
    std::string text;
    text.reserve(count * 3);
    for (std::size_t i = 0; i < count; ++i) {
        text += HexByte(bytes[i]);
        text += ' ';
    }
    return text;
}

std::size_t FrameLengthIn(const std::uint8_t* bytes, std::size_t count) {
    if (count <= kLengthIndex) return count;
    // The min stops a frame that claims more bytes than were received from running past count.
    // With count 12 and a length byte of 10, the result is 12.
    return std::min<std::size_t>(bytes[kLengthIndex] + kFrameOverhead, count);
}

int SerialPortNumber(const std::string& portName) {
    // "\\.\COM12": the two characters after "\\.\COM"; "COM3": everything after "COM".
    const std::string digits = portName.size() > 5
                                   ? portName.substr(std::min<std::size_t>(7, portName.size()), 2)
                                   : portName.substr(std::min<std::size_t>(3, portName.size()));
    if (digits.empty()) return 0;
    int number = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return 0;
        number = number * 10 + (c - '0');
    }
    return number;
}

float UnpackLevel(std::span<const std::uint8_t> reply, int i) {
    const std::size_t k = static_cast<std::size_t>(i) * 3;
    // The reply must hold at least 3i+3 bytes. The last of the twelve levels reads bytes 33 to 35,
    // and the float's low byte is always 0.
    const std::uint32_t bits = (std::uint32_t{reply[k + 1]} << 24) |
                               (std::uint32_t{reply[k]} << 16) | (std::uint32_t{reply[k + 2]} << 8);
    return std::bit_cast<float>(bits);
}

double LevelDb(float v) {
    if (!std::isfinite(v) || v <= 0.0f) return kSilentLevelDb;
    return 20.0 * std::log10(static_cast<double>(v));
}

int MeterPosition(double levelDb, std::span<const float> thresholds) {
    int position = 0;
    for (float t : thresholds) {
        // With LevelMeterSteps, a level of -30 dB passes -50, -40, -30 and -20, since each minus
        // 15 is below -30. It stops at -5 (-20 is not below -30), giving position 4.
        if (static_cast<double>(t) - 15.0 >= levelDb) break;
        ++position;
    }
    return position;
}

}  // namespace dsp
