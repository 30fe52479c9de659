/*
 * Lays out the payloads of the command records and turns records into frames and back. Each
 * CM_MCS_ constructor starts an LCmd with the device ID and its code, then appends its fields in
 * wire order: single bytes with Append, 16-bit values low byte first with Append16, and
 * fixed-length blocks with AppendBytes or AppendPadded. EncodeFrame wraps that payload in the
 * markers, the Length byte and an XOR check. The parse constructor goes the other way, and it
 * trusts the header bytes only when IsWellFormedFrame accepts the whole vector.
 */
#include "model/Lcmd.h"

#include <algorithm>

namespace dsp {

// FId is set to 0, not left empty, so a default record has a device ID (HasId is true), unlike a
// record parsed from a frame that is not well formed.
LCmd::LCmd() : FId(std::uint8_t{0}) {}

LCmd::LCmd(std::uint8_t id, std::uint8_t code) : FId(id), FCode(code) {}

LCmd::LCmd(const std::vector<std::uint8_t>& bytes, int mode) {
    // In Payload mode FId stays empty and FCode stays 0, so the record never passes IsFrom.
    if (mode == FrameMode::Payload) {
        FData = bytes;
        return;
    }
    if (mode != FrameMode::Frame) return;

    const std::size_t n = bytes.size();
    // Length is read only when byte 4 exists; otherwise it is 0, and no payload is taken below.
    const std::size_t length = n > Frame::LengthIndex ? bytes[Frame::LengthIndex] : 0;
    if (IsWellFormedFrame(bytes)) {
        FId = bytes[Frame::SenderIndex];
        FCode = bytes[Frame::CodeIndex];
    } else {
        // No device ID; the code is the first byte (0x10 for anything the transports deliver).
        FCode = n > 0 ? bytes[0] : 0;
    }
    // The payload: the Length - 1 bytes from byte 6 on, as far as the vector holds them.
    const std::size_t start = std::min(Frame::PayloadIndex, n);
    // Length 0 gives count 0 rather than wrapping length - 1, and start never exceeds n, so n -
    // start cannot wrap. Example: an 11-byte frame with Length 3 gives start 6 and count min(2, 5)
    // = 2, so it takes bytes 6 and 7.
    const std::size_t count = std::min(length > 0 ? length - 1 : 0, n - start);
    FData.assign(bytes.begin() + static_cast<std::ptrdiff_t>(start),
                 bytes.begin() + static_cast<std::ptrdiff_t>(start + count));
}

LCmd::~LCmd() = default;

bool LCmd::IsWellFormedFrame(std::span<const std::uint8_t> bytes) {
    const std::size_t n = bytes.size();
    const std::size_t length = n > Frame::LengthIndex ? bytes[Frame::LengthIndex] : 0;
    // The size checks come first, so every index read (4, 0, 1, n - 3, n - 2) exists; MinSize 9 is
    // a frame with an empty payload, whose Length 1 + Overhead 8 = 9.
    return n >= Frame::MinSize && length > 0 && n >= length + Frame::Overhead &&
           bytes[0] == Frame::DLE && bytes[1] == Frame::STX && bytes[n - 3] == Frame::DLE &&
           bytes[n - 2] == Frame::ETX;
}

// Low byte first: a gain code of 280 (0x0118) goes out as 0x18, 0x01.
void LCmd::Append16(std::uint16_t value) {
    FData.push_back(static_cast<std::uint8_t>(value & 0xFF));
    FData.push_back(static_cast<std::uint8_t>(value >> 8));
}

void LCmd::AppendPadded(std::span<const std::uint8_t> bytes, std::size_t count) {
    // Data longer than count is cut to count bytes; data shorter than count is followed by zeros,
    // so exactly count bytes are always added. Example: count 4 with 2 data bytes adds both bytes
    // and then 2 zeros.
    const std::size_t copied = std::min(count, bytes.size());
    FData.insert(FData.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(copied));
    FData.insert(FData.end(), count - copied, 0);
}

std::vector<std::uint8_t> LCmd::EncodeFrame(const LCmd& record, int mode) {
    if (mode == FrameMode::Payload) return record.FData;
    if (mode != FrameMode::Frame) return {};

    std::vector<std::uint8_t> frame;
    frame.reserve(record.FData.size() + Frame::Overhead);
    std::uint8_t check = 0;
    // Every byte passed to put is folded into the check, markers included.
    const auto put = [&](std::uint8_t byte) {
        frame.push_back(byte);
        check ^= byte;
    };
    put(Frame::DLE);
    put(Frame::STX);
    put(Frame::EditorId);
    // A record without a device ID is addressed to device 0.
    put(record.FId.value_or(0));
    // Length counts the code byte and the payload, so an empty payload gives Length 1.
    put(static_cast<std::uint8_t>(record.FData.size() + 1));
    put(record.FCode);
    // Payload bytes equal to 0x10 go out as they are, with no stuffing.
    for (std::uint8_t byte : record.FData) put(byte);
    put(Frame::DLE);
    put(Frame::ETX);
    // The check byte is pushed directly, not through put, so it is the XOR of the bytes before it.
    // Example: code 16 to device 1 with no payload gives 10 02 00 01 01 10 10 03 11.
    frame.push_back(check);
    return frame;
}

namespace {

// The first four bytes of a password text, zero padded.
std::array<std::uint8_t, 4> PasswordBytes(std::string_view password) {
    // A password shorter than four bytes leaves zeros in the rest; characters are copied as raw
    // bytes.
    std::array<std::uint8_t, 4> bytes{};
    for (std::size_t i = 0; i < bytes.size() && i < password.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(password[i]);
    }
    return bytes;
}

}  // namespace

CM_MCS_COMP::CM_MCS_COMP(std::uint8_t id, std::uint8_t channel, const CompressorParams& comp)
    : LCmd(id, CommandCode::CM_MCS_COMP) {
    // Ratio and Knee take one byte each, and Attack, Release and Threshold take two, for 9 bytes
    // with the channel.
    Append(channel);
    Append(comp.Ratio);
    Append(comp.Knee);
    Append16(comp.Attack);
    Append16(comp.Release);
    Append16(comp.Threshold);
}
CM_MCS_COMP::~CM_MCS_COMP() = default;

CM_MCS_GATE::CM_MCS_GATE(std::uint8_t id, std::uint8_t channel, const GateParams& gate)
    : LCmd(id, CommandCode::CM_MCS_GATE) {
    Append(channel);
    Append16(gate.Attack);
    Append16(gate.Release);
    Append16(gate.Hold);
    Append16(gate.Threshold);
}
CM_MCS_GATE::~CM_MCS_GATE() = default;

CM_MCS_POLARITY::CM_MCS_POLARITY(std::uint8_t id, std::uint8_t channel, int polarity)
    : LCmd(id, CommandCode::CM_MCS_POLARITY) {
    Append(channel);
    // Any non-zero polarity is sent as 1.
    Append(polarity != 0 ? 1 : 0);
}
CM_MCS_POLARITY::~CM_MCS_POLARITY() = default;

CM_MCS_PEQ::CM_MCS_PEQ(std::uint8_t id, std::uint8_t channel, std::uint8_t band,
                       const PeqBandParams& peq, std::uint8_t bypass)
    : LCmd(id, CommandCode::CM_MCS_PEQ) {
    Append(channel);
    Append(band);
    Append16(peq.Gain);
    Append16(peq.Freq);
    Append(peq.Q);
    Append(peq.Type);
    // The bypass byte is passed through unchanged; only the caller decides its value.
    Append(bypass);
}
CM_MCS_PEQ::~CM_MCS_PEQ() = default;

CM_MCS_HIGH_PASS::CM_MCS_HIGH_PASS(std::uint8_t id, std::uint8_t channel, std::uint16_t freq,
                                   std::uint8_t slope)
    : LCmd(id, CommandCode::CM_MCS_HIGH_PASS) {
    Append(channel);
    Append16(freq);
    Append(slope);
}
CM_MCS_HIGH_PASS::~CM_MCS_HIGH_PASS() = default;

CM_MCS_LOW_PASS::CM_MCS_LOW_PASS(std::uint8_t id, std::uint8_t channel, std::uint16_t freq,
                                 std::uint8_t slope)
    : LCmd(id, CommandCode::CM_MCS_LOW_PASS) {
    Append(channel);
    Append16(freq);
    Append(slope);
}
CM_MCS_LOW_PASS::~CM_MCS_LOW_PASS() = default;

CM_MCS_GAIN::CM_MCS_GAIN(std::uint8_t id, std::uint8_t channel, std::uint16_t gain)
    : LCmd(id, CommandCode::CM_MCS_GAIN) {
    Append(channel);
    Append16(gain);
}
CM_MCS_GAIN::~CM_MCS_GAIN() = default;

CM_MCS_DELAY::CM_MCS_DELAY(std::uint8_t id, std::uint8_t channel, std::uint16_t delay)
    : LCmd(id, CommandCode::CM_MCS_DELAY) {
    Append(channel);
    Append16(delay);
}
CM_MCS_DELAY::~CM_MCS_DELAY() = default;

CM_MCS_DELAYUNIT::CM_MCS_DELAYUNIT(std::uint8_t id, std::uint8_t unit)
    : LCmd(id, CommandCode::CM_MCS_DELAYUNIT) {
    Append(unit);
}
CM_MCS_DELAYUNIT::~CM_MCS_DELAYUNIT() = default;

CM_MCS_MATRIX::CM_MCS_MATRIX(std::uint8_t id, std::uint8_t channel, std::uint16_t mask)
    : LCmd(id, CommandCode::CM_MCS_MATRIX) {
    Append(channel);
    // Only bits 0 to 7 of the routing mask are sent.
    Append(static_cast<std::uint8_t>(mask & 0xFF));
}
CM_MCS_MATRIX::~CM_MCS_MATRIX() = default;

CM_MCS_MUTE::CM_MCS_MUTE(std::uint8_t id, std::uint8_t channel, std::uint8_t mute)
    : LCmd(id, CommandCode::CM_MCS_MUTE) {
    Append(channel);
    Append(mute);
}
CM_MCS_MUTE::~CM_MCS_MUTE() = default;

CM_MCS_CHANNEL_NAME::CM_MCS_CHANNEL_NAME(std::uint8_t id, std::uint8_t channel,
                                         const ChannelNameBytes& name)
    : LCmd(id, CommandCode::CM_MCS_CHANNEL_NAME) {
    Append(channel);
    AppendBytes(name);
}
CM_MCS_CHANNEL_NAME::~CM_MCS_CHANNEL_NAME() = default;

CM_MCS_PRESETNAME::CM_MCS_PRESETNAME(std::uint8_t id, const PresetNameBytes& name)
    : LCmd(id, CommandCode::CM_MCS_PRESETNAME) {
    AppendBytes(name);
}
CM_MCS_PRESETNAME::~CM_MCS_PRESETNAME() = default;

CM_MCS_READ_EEPROM::CM_MCS_READ_EEPROM(std::uint8_t id, std::uint16_t address, std::uint8_t count)
    : LCmd(id, CommandCode::CM_MCS_READ_EEPROM) {
    Append16(address);
    Append(count);
}
CM_MCS_READ_EEPROM::~CM_MCS_READ_EEPROM() = default;

CM_MCS_WRITE_EEPROM::CM_MCS_WRITE_EEPROM(std::uint8_t id, std::uint16_t address, std::uint8_t count,
                                         std::span<const std::uint8_t> data)
    : LCmd(id, CommandCode::CM_MCS_WRITE_EEPROM) {
    Append16(address);
    Append(count);
    // count is sent in the header and also fixes how many data bytes follow, so the two always
    // agree.
    AppendPadded(data, count);
}
CM_MCS_WRITE_EEPROM::~CM_MCS_WRITE_EEPROM() = default;

CM_MCS_DOWNLOAD::CM_MCS_DOWNLOAD(std::uint8_t id, std::uint8_t slot, std::uint8_t block,
                                 std::uint8_t count, std::span<const std::uint8_t> data)
    : LCmd(id, CommandCode::CM_MCS_DOWNLOAD) {
    // The block goes on the wire before the slot, the reverse of the argument order.
    Append(block);
    Append(slot);
    AppendPadded(data, count);
}
CM_MCS_DOWNLOAD::~CM_MCS_DOWNLOAD() = default;

// With no payload the frame has Length 1 and 9 bytes in all.
CM_MCS_MCU_RESET::CM_MCS_MCU_RESET(std::uint8_t id) : LCmd(id, CommandCode::CM_MCS_MCU_RESET) {}
CM_MCS_MCU_RESET::~CM_MCS_MCU_RESET() = default;

CM_MCS_SET_LOCK::CM_MCS_SET_LOCK(std::uint8_t id, std::string_view password)
    : LCmd(id, CommandCode::CM_MCS_SET_LOCK) {
    AppendBytes(PasswordBytes(password));
}
CM_MCS_SET_LOCK::~CM_MCS_SET_LOCK() = default;

CM_MCS_PASS_SUBMIT::CM_MCS_PASS_SUBMIT(std::uint8_t id, std::string_view password)
    : LCmd(id, CommandCode::CM_MCS_PASS_SUBMIT) {
    // A 0 byte precedes the password, giving a 5-byte payload.
    Append(0);
    AppendBytes(PasswordBytes(password));
}
CM_MCS_PASS_SUBMIT::~CM_MCS_PASS_SUBMIT() = default;

CM_MCS_WORK_MODE::CM_MCS_WORK_MODE(std::uint8_t id, std::uint8_t mode, std::uint8_t sineIndex)
    : LCmd(id, CommandCode::CM_MCS_WORK_MODE) {
    Append(mode);
    Append(sineIndex);
}
CM_MCS_WORK_MODE::~CM_MCS_WORK_MODE() = default;

CM_MCS_CMD::CM_MCS_CMD(std::uint8_t id, std::uint8_t code) : LCmd(id, code) {}
// Parameters are appended in argument order after the code, with no channel byte added.
CM_MCS_CMD::CM_MCS_CMD(std::uint8_t id, std::uint8_t code, std::uint8_t p1) : LCmd(id, code) {
    Append(p1);
}
CM_MCS_CMD::CM_MCS_CMD(std::uint8_t id, std::uint8_t code, std::uint8_t p1, std::uint8_t p2)
    : LCmd(id, code) {
    Append(p1);
    Append(p2);
}
CM_MCS_CMD::~CM_MCS_CMD() = default;

}  // namespace dsp
