/*
 * Writes one of several irregular byte patterns into the simulator's current settings image. It
 * then copies the result into user preset 3, marking that slot as stored just as a store command
 * does.
 */
#include "tools/sim/OddMemory.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "tools/sim/ImageLayout.h"

namespace dsp::sim {

using namespace layout;

namespace {

// User preset numbers start at 1, so preset 3 lives at index 2 of the preset arrays.
constexpr int kOddPreset = 3;

// The name field is zeroed first, so only the given bytes and trailing zeros remain. The name
// starts at the channel record's first byte, and the list must fit in kChannelNameSize.
void PutName(MemoryImage& image, int ch, std::initializer_list<std::uint8_t> bytes) {
    const auto at = image.begin() + ProcessorMemory::ChannelOffset(ch);
    std::fill_n(at, kChannelNameSize, 0);
    std::copy(bytes.begin(), bytes.end(), at);
}

}  // namespace

std::optional<OddMemory> OddMemoryNamed(std::string_view name) {
    if (name == "tab-in-name") return OddMemory::TabInName;
    if (name == "after-name-end") return OddMemory::AfterNameEnd;
    if (name == "gain-out-of-range") return OddMemory::GainOutOfRange;
    if (name == "links-disagree") return OddMemory::LinksDisagree;
    if (name == "all-ff") return OddMemory::AllFF;
    return std::nullopt;
}

void PutOddMemory(ProcessorMemory& memory, OddMemory kind) {
    MemoryImage& image = memory.current;
    switch (kind) {
        case OddMemory::TabInName: PutName(image, 0, {'K', 'i', '\t', 'c', 'k'}); break;
        case OddMemory::AfterNameEnd:
            PutName(image, 3, {'O', 'u', 't', '1', 0, 'X', 'Y', 'Z'});
            break;
        case OddMemory::GainOutOfRange: {
            // Input channel 0's first band: record offset, then the bands, then the gain field
            // inside a band. Both bytes set to 0xFF give the little-endian code 65535.
            const int gain = ProcessorMemory::ChannelOffset(0) + kInput.bands +
                             static_cast<int>(offsetof(PeqBandParams, Gain));
            image[static_cast<std::size_t>(gain)] = 0xFF;
            image[static_cast<std::size_t>(gain) + 1] = 0xFF;
            break;
        }
        case OddMemory::LinksDisagree: {
            // Out1 leads itself alone, and Out4 also claims it besides its followers Out5, Out6.
            constexpr std::pair<int, std::uint8_t> kMasks[] = {
                {3, 0x01}, {6, 0x39}, {7, 0x00}, {8, 0x00}};
            for (const auto& [ch, mask] : kMasks) {
                const auto at =
                    static_cast<std::size_t>(ProcessorMemory::ChannelOffset(ch) + kOutput.linkMask);
                image[at] = mask;
                // The mask's upper byte is cleared so only the low byte counts.
                image[at + 1] = 0;
            }
            break;
        }
        // This overwrites the preset status byte as well.
        case OddMemory::AllFF: image.fill(0xFF); break;
    }
    // The preset is copied after the change, and its status byte is then forced to 0xFF, the value
    // a store writes to mark a slot as stored.
    memory.presets[kOddPreset - 1] = image;
    memory.presets[kOddPreset - 1][kPresetStatus] = 0xFF;
    memory.presetUsed[kOddPreset - 1] = true;
}

}  // namespace dsp::sim
