/*
 * Keeps the simulated processor's memory: the current settings image, the factory image, the user
 * preset slots with their used flags, the device bytes and the password. Apply decodes one command
 * code and its payload. It checks the payload length and channel before it writes, so a rejected
 * command returns false with fault text and leaves memory as it was. Most per-channel commands
 * write to every channel in the addressed channel's link group rather than to that channel alone.
 * Multi-byte fields are 16-bit little-endian words.
 */
#include "tools/sim/ProcessorMemory.h"

#include <algorithm>
#include <cstddef>

#include "model/UnitImage.h"
#include "tools/sim/ImageLayout.h"
#include "tools/sim/SimCommands.h"

namespace dsp::sim {

using namespace layout;

namespace {

// Little-endian: payload bytes {0xE8, 0x03} give 1000.
std::uint16_t Le16(const std::vector<std::uint8_t>& p, std::size_t i) {
    return static_cast<std::uint16_t>(p[i] | (p[i + 1] << 8));
}

}  // namespace

// A shorter default image fills only its own length, and a longer one is cut at kImageBytes. The
// current settings and every preset start as copies of it.
ProcessorMemory::ProcessorMemory(const std::vector<std::uint8_t>& defaultImage) {
    std::copy_n(defaultImage.begin(), std::min<std::size_t>(defaultImage.size(), kImageBytes),
                factory_.begin());
    current = factory_;
    for (MemoryImage& p : presets) p = factory_;
}

// Channels 0 to 2 index the input records, and any other number is taken as an output at ch - 3.
// For example, channel 4 is the second output record.
int ProcessorMemory::ChannelOffset(int ch) {
    return IsInput(ch)
               ? static_cast<int>(offsetof(UnitImage, Inputs) + sizeof(InputChannelParams) * ch)
               : static_cast<int>(offsetof(UnitImage, Outputs) +
                                  sizeof(OutputChannelParams) * (ch - 3));
}

// Reads the low byte at offset and the high byte at offset + 1.
std::uint16_t ProcessorMemory::Word(int offset) const {
    return static_cast<std::uint16_t>(current[offset] | (current[offset + 1] << 8));
}

void ProcessorMemory::SetWord(int offset, std::uint16_t value) {
    current[offset] = static_cast<std::uint8_t>(value & 0xFF);
    current[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

// Read, change and write back one bit of a 16-bit word, so bit must be 0 to 15.
void ProcessorMemory::SetBit(int offset, int bit, bool on) {
    std::uint16_t w = Word(offset);
    w = on ? static_cast<std::uint16_t>(w | (1u << bit))
           : static_cast<std::uint16_t>(w & ~(1u << bit));
    SetWord(offset, w);
}

// Mask bits count from the side's first channel. An output mask of 0x39 on channel 6 gives {3, 6,
// 7, 8}. The group is only what the mask says: it need not include ch, and a zero mask gives an
// empty group, so the group commands then write nothing.
std::vector<int> ProcessorMemory::LinkGroup(int ch) const {
    const int first = IsInput(ch) ? 0 : 3;
    const int count = IsInput(ch) ? 3 : 6;
    const std::uint16_t mask = Word(ChannelOffset(ch) + LayoutOf(ch).linkMask);
    std::vector<int> group;
    for (int i = 0; i < count; ++i) {
        if ((mask & (1u << i)) != 0) group.push_back(first + i);
    }
    return group;
}

// The device bytes, password and selected preset are left as they were.
void ProcessorMemory::FactoryReset() {
    current = factory_;
    for (MemoryImage& p : presets) p = factory_;
    presetUsed.fill(false);
    presetNumber = 0;
}

void ProcessorMemory::CopyChannel(int from, int to) {
    // Band bypass masks are one word per channel, indexed across both sides (channel c at 2 * c).
    SetWord(kBandBypassMasks + 2 * to, Word(kBandBypassMasks + 2 * from));
    const bool input = IsInput(from);
    // Mute and EQ bypass masks are one word per side, with bits counted from the side's first
    // channel.
    const int bitFrom = input ? from : from - 3;
    const int bitTo = input ? to : to - 3;
    for (int mask : {input ? kInputMuteMask : kOutputMuteMask,
                     input ? kInputEqBypassMask : kOutputEqBypassMask}) {
        SetBit(mask, bitTo, (Word(mask) & (1u << bitFrom)) != 0);
    }
    const ChannelLayout& l = LayoutOf(from);
    // Only the bytes from copyFrom up to copyTo are copied. The name at the record start and
    // everything from the link mask onward stay unchanged.
    std::copy(current.begin() + ChannelOffset(from) + l.copyFrom,
              current.begin() + ChannelOffset(from) + l.copyTo,
              current.begin() + ChannelOffset(to) + l.copyFrom);
}

bool ProcessorMemory::Apply(std::uint8_t code, const std::vector<std::uint8_t>& p,
                            std::string& fault) {
    // Shorter payloads are rejected, while extra bytes are ignored.
    auto need = [&](std::size_t n) {
        if (p.size() >= n) return true;
        fault = "command " + std::to_string(code) + " with " + std::to_string(p.size()) +
                " payload bytes, needs " + std::to_string(n);
        return false;
    };
    // Must follow need, since it reads p[0] as the channel number.
    auto channel = [&](bool inputs, bool outputs) {
        const int ch = p[0];
        if ((inputs && IsInput(ch)) || (outputs && IsOutput(ch))) return true;
        fault = "command " + std::to_string(code) + " for channel " + std::to_string(ch);
        return false;
    };
    // Writes len payload bytes from index from into the field at offset of every linked channel.
    auto toGroup = [&](int fieldOffset, std::size_t from, std::size_t len) {
        for (int c : LinkGroup(p[0])) {
            std::copy_n(p.begin() + static_cast<long>(from), len,
                        current.begin() + ChannelOffset(c) + fieldOffset);
        }
    };

    switch (code) {
        case command::kCompressor:
            // The compressor applies to outputs only and the gate to inputs only. Each takes 8
            // bytes starting at p[1].
            if (!need(9) || !channel(false, true)) return false;
            toGroup(kOutput.compressor, 1, 8);
            return true;
        case command::kGate:
            if (!need(9) || !channel(true, false)) return false;
            toGroup(kInput.gate, 1, 8);
            return true;
        case command::kPolarity: {
            if (!need(2) || !channel(true, true)) return false;
            // p[1] is stored as a whole word, with its high byte set to zero.
            for (int c : LinkGroup(p[0])) SetWord(ChannelOffset(c) + LayoutOf(c).polarity, p[1]);
            return true;
        }
        case command::kEqBand: {
            if (!need(9) || !channel(true, true)) return false;
            const int band = p[1];
            // Bands are 6 bytes each, so band k starts at bands + 6 * k. p[8] sets that band's
            // bypass bit in each linked channel's own word.
            if (band >= LayoutOf(p[0]).bandCount) {
                fault = "EQ band " + std::to_string(band) + " for channel " + std::to_string(p[0]);
                return false;
            }
            for (int c : LinkGroup(p[0])) {
                std::copy_n(p.begin() + 2, 6,
                            current.begin() + ChannelOffset(c) + LayoutOf(c).bands + 6 * band);
                SetBit(kBandBypassMasks + 2 * c, band, p[8] != 0);
            }
            return true;
        }
        case command::kHighPass:
        case command::kLowPass: {
            if (!need(4) || !channel(true, true)) return false;
            const bool high = code == command::kHighPass;
            for (int c : LinkGroup(p[0])) {
                // The crossover holds the high-pass word at +0 and the low-pass word at +2, then a
                // byte at +4 for high-pass or +5 for low-pass. For example, high-pass with {3,
                // 0xE8, 0x03, 2} writes 1000 at +0 and 2 at +4.
                const int x = ChannelOffset(c) + LayoutOf(c).crossover;
                SetWord(x + (high ? 0 : 2), Le16(p, 1));
                current[x + (high ? 4 : 5)] = p[3];
            }
            return true;
        }
        case command::kGain:
            if (!need(3) || !channel(true, true)) return false;
            for (int c : LinkGroup(p[0])) SetWord(ChannelOffset(c) + LayoutOf(c).gain, Le16(p, 1));
            return true;
        case command::kDelay:
            if (!need(3) || !channel(true, true)) return false;
            for (int c : LinkGroup(p[0])) SetWord(ChannelOffset(c) + LayoutOf(c).delay, Le16(p, 1));
            return true;
        case command::kMute:
            if (!need(2) || !channel(true, true)) return false;
            for (int c : LinkGroup(p[0])) {
                SetBit(IsInput(c) ? kInputMuteMask : kOutputMuteMask, IsInput(c) ? c : c - 3,
                       p[1] != 0);
            }
            return true;
        // Routing, link mask, EQ bypass and channel name change only the addressed channel, not
        // its link group.
        case command::kRouting:
            if (!need(2) || !channel(false, true)) return false;
            SetWord(ChannelOffset(p[0]) + kOutput.routing, p[1]);
            return true;
        case command::kLinkMask:
            if (!need(2) || !channel(true, true)) return false;
            SetWord(ChannelOffset(p[0]) + LayoutOf(p[0]).linkMask, p[1]);
            return true;
        case command::kEqBypass:  // the whole EQ
            if (!need(2) || !channel(true, true)) return false;
            SetBit(IsInput(p[0]) ? kInputEqBypassMask : kOutputEqBypassMask,
                   IsInput(p[0]) ? p[0] : p[0] - 3, p[1] != 0);
            return true;
        case command::kChannelName:
            if (!need(9) || !channel(true, true)) return false;
            std::copy_n(p.begin() + 1, 8, current.begin() + ChannelOffset(p[0]));
            return true;
        case command::kDelayUnit:
            if (!need(1)) return false;
            // A one-byte value is stored as a word with its high byte cleared.
            SetWord(kDelayUnit, p[0]);
            return true;
        case command::kTestSignal:
            if (!need(2)) return false;
            SetWord(kTestSignalMode, p[0]);
            SetWord(kSineIndex, p[1]);
            return true;
        case command::kCopyChannel: {
            if (!need(2)) return false;
            const int a = p[0], b = p[1];
            // A copy must stay within one side: input to input, or output to output.
            if (!((IsInput(a) && IsInput(b)) || (IsOutput(a) && IsOutput(b)))) {
                fault = "channel copy from " + std::to_string(a) + " to " + std::to_string(b);
                return false;
            }
            CopyChannel(a, b);
            return true;
        }
        case command::kRecall: {
            if (!need(1)) return false;
            const int n = p[0];
            // p[0] is unsigned, so n ranges from 0 to kPresetSlots, and 0 loads the factory
            // settings.
            if (n > kPresetSlots) {
                fault = "recall of preset " + std::to_string(n);
                return false;
            }
            // Number, name and settings always come from one slot: a slot never stored (or
            // cleared by a factory reset) holds the factory settings, and recalling it loads
            // them as a stored slot's are loaded.
            current = n == 0 ? factory_ : presets[n - 1];
            presetNumber = static_cast<std::uint8_t>(n);
            return true;
        }
        case command::kPresetName:
            if (!need(kPresetNameSize)) return false;
            // Changes only the current name, which reaches a slot with the next store.
            std::copy_n(p.begin(), kPresetNameSize, current.begin() + kPresetName);
            return true;
        case command::kStore: {
            if (!need(1)) return false;
            const int n = p[0];
            // Store numbers slots from 1. The status byte 0xFF marks the slot as stored.
            if (n < 1 || n > kPresetSlots) {
                fault = "store into preset " + std::to_string(n);
                return false;
            }
            presets[n - 1] = current;
            presets[n - 1][kPresetStatus] = 0xFF;
            presetUsed[n - 1] = true;
            presetNumber = static_cast<std::uint8_t>(n);
            return true;
        }
        // Any payload is ignored.
        case command::kFactoryReset: FactoryReset(); return true;
        case command::kWriteDevice: {
            if (!need(3)) return false;
            const int address = Le16(p, 0), count = p[2];
            // Both limits must hold. For example, address 16 with count 4 needs at least 7 payload
            // bytes and kDeviceBytes of at least 20.
            if (address + count > kDeviceBytes || p.size() < 3u + count) {
                fault = "device write of " + std::to_string(count) + " bytes at " +
                        std::to_string(address);
                return false;
            }
            std::copy_n(p.begin() + 3, count, device.begin() + address);
            return true;
        }
        case command::kSelectPreset: {  // for block reads
            if (!need(1)) return false;
            if (p[0] < 1 || p[0] > kPresetSlots) {
                fault = "selection of preset " + std::to_string(p[0]);
                return false;
            }
            // Kept 1-based, as sent.
            selectedPreset = p[0];
            return true;
        }
        case command::kDownloadBlock: {  // a preset block
            if (!need(2 + kBlockSize)) return false;
            const int block = p[0], slot = p[1];
            // Here the slot is counted from 0, unlike store and select, which count from 1. Block
            // k lands at kBlockSize * k.
            if (block >= kBlocks || slot >= kPresetSlots) {
                fault = "download of block " + std::to_string(block) + " into slot " +
                        std::to_string(slot);
                return false;
            }
            std::copy_n(p.begin() + 2, kBlockSize, presets[slot].begin() + kBlockSize * block);
            // The used flag follows the slot's status byte after the copy, so it changes only with
            // the block that holds that byte.
            presetUsed[slot] = presets[slot][kPresetStatus] == 0xFF;
            return true;
        }
        case command::kSetPassword:
            if (!need(4)) return false;
            std::copy_n(p.begin(), 4, password.begin());
            // locked is true when any password byte is nonzero, and false when all four are zero.
            locked = std::any_of(password.begin(), password.end(), [](auto b) { return b != 0; });
            return true;
        // Unknown codes are accepted and change nothing.
        default: return true;
    }
}

}  // namespace dsp::sim
