/*
 * SampleImage copies DefaultUnitImage and overwrites the preset name, each channel's name, PEQ
 * bands, crossover, gain, polarity, delay and band-bypass mask, the gate of an input or the
 * routing and compressor of an output, and the global masks and modes. Each value comes from the
 * seed through one residue formula. SampleMemory lays that image's bytes into a zeroed 800-byte
 * array as a stored slot would hold them.
 */
#pragma once
// Parameter images for the tests: every field within its range, each seed unlike the default
// image and unlike the other seeds, so that a test sees which image arrived where.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "model/UnitImage.h"

namespace dsp::test {

inline UnitImage SampleImage(int seed) {
    UnitImage image = DefaultUnitImage();
    // Gives (seed * a + b) % count, so for a non-negative seed each value lies in [0, count). For
    // example, seed 2 gives band 0 of channel 0 the gain (14 + 0) % 241 = 14.
    const auto pick = [&](int a, int b, int count) {
        return static_cast<std::uint16_t>((seed * a + b) % count);
    };
    const std::string name = "Sample " + std::to_string(seed);
    // Zeroing first leaves the tail of a short name zero, and the loop below stops at the field's
    // size, so a longer name is cut.
    image.PresetName.fill(0);
    for (std::size_t i = 0; i < name.size() && i < image.PresetName.size(); ++i)
        image.PresetName[i] = static_cast<std::uint8_t>(name[i]);
    for (int ch = 0; ch < ChannelCount; ++ch) {
        // The letter cycles with seed % 26 and the digit is the channel index, so names differ
        // between channels and between most seeds.
        image.Name(ch) = ChannelNameBytes{'S', static_cast<std::uint8_t>('a' + seed % 26),
                                          static_cast<std::uint8_t>('0' + ch)};
        for (int b = 0; b < UnitImage::BandCount(ch); ++b) {
            PeqBandParams& band = image.Band(ch, b);
            band.Gain = pick(7, 11 * ch + 3 * b, 241);
            band.Freq = pick(13, 5 * ch + 17 * b, 301);
            band.Q = static_cast<std::uint8_t>(pick(3, ch + b, 101));
            band.Type = static_cast<std::uint8_t>(pick(1, b, 7));
        }
        CrossoverParams& x = image.Crossover(ch);
        x.HighPassFreq = pick(3, ch, 301);
        x.LowPassFreq = pick(5, 150 + ch, 301);
        x.HighPassSlope = static_cast<std::uint8_t>(pick(1, ch, 21));
        x.LowPassSlope = static_cast<std::uint8_t>(pick(2, 3 * ch, 21));
        image.Gain(ch) = pick(9, ch, 401);
        image.Polarity(ch) = pick(1, ch, 2);
        // The residue keeps the delay between 0 and 65280. For example, seed 1 on channel 0 gives
        // 1000.
        image.Delay(ch) = pick(1000, 77 * ch, 65281);
        image.BandBypassMasks[static_cast<std::size_t>(ch)] =
            pick(ch + 1, 0, UnitImage::IsInput(ch) ? 256 : 512);
        if (UnitImage::IsInput(ch)) {
            GateParams& gate = image.Inputs[static_cast<std::size_t>(ch)].Gate;
            gate.Attack = pick(5, ch, 999);
            // Adding 9 after the residue keeps the release between 9 and 2999, and the hold below
            // between 9 and 998.
            gate.Release = static_cast<std::uint16_t>(9 + pick(31, ch, 2991));
            gate.Hold = static_cast<std::uint16_t>(9 + pick(17, ch, 990));
            gate.Threshold = pick(4, ch, 181);
        } else {
            // Outputs are indexed from zero after the inputs, so channel InputCount is Outputs[0].
            OutputChannelParams& out = image.Outputs[static_cast<std::size_t>(ch - InputCount)];
            out.RoutingMask = pick(1, ch, 8);
            out.Compressor.Ratio = static_cast<std::uint8_t>(pick(1, ch, 16));
            out.Compressor.Knee = static_cast<std::uint8_t>(pick(1, ch, 13));
            out.Compressor.Attack = pick(7, ch, 999);
            out.Compressor.Release = static_cast<std::uint16_t>(9 + pick(29, ch, 2991));
            out.Compressor.Threshold = pick(6, ch, 221);
        }
    }
    image.InputMuteMask = pick(1, 0, 8);
    image.OutputMuteMask = pick(5, 0, 64);
    image.TestSignalMode = pick(1, 0, 4);
    image.SineIndex = pick(1, 0, 31);
    image.DelayUnit = pick(1, 0, 3);
    image.InputEqBypassMask = pick(3, 0, 8);
    image.OutputEqBypassMask = pick(7, 0, 64);
    return image;
}

// An image as device memory holds it for a stored preset: its 798 bytes with the status byte
// of a slot in use, and two spare bytes.
inline std::array<std::uint8_t, 800> SampleMemory(int seed) {
    std::array<std::uint8_t, 800> memory{};
    const UnitImage image = SampleImage(seed);
    // The image fills the front of the array, and the bytes past its end stay zero.
    std::copy(image.Bytes().begin(), image.Bytes().end(), memory.begin());
    memory[0] = 0xFF;
    return memory;
}

}  // namespace dsp::test
