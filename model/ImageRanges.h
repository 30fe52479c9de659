#pragma once
// The codes each field of the parameter image can hold, and the check of a whole image against
// them. An image comes from outside the program in preset and unit files and in the memory
// blocks the processor sends; a value outside its field's range has no meaning (a gain of
// 6541.5 dB, a filter type with no name) and is neither shown nor sent. A file holding one is
// refused whole; the processor's memory is repaired, since the link needs no refusal to be
// whole and the user needs the link to put good values back.
//
// Where a table of the model gives a code its meaning (Q values, ratios, band types, crossover
// slopes), the range is that table's.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/Constants.h"
#include "model/ResponseTables.h"
#include "model/UnitImage.h"

namespace dsp {

// The codes low to high, both included.
struct TCodeRange {
    std::uint16_t low;
    std::uint16_t high;
    constexpr bool Holds(std::uint16_t code) const { return code >= low && code <= high; }
};

// An EQ band: gain index (0.1 dB steps, -12 to +12 dB), frequency index (19.7 Hz to
// 20.16 kHz, also a crossover's), Q index into QTable, type.
inline constexpr TCodeRange BandGainRange{0, 2 * GainIndex0dB};
inline constexpr TCodeRange FreqIndexRange{0, 300};
inline constexpr TCodeRange QIndexRange{0, QTableSize - 1};
inline constexpr TCodeRange PeqTypeRange{0, PeqTypeCount - 1};
// A crossover half's slope: 0 the filter off, then the rows of SlopeDesignRows.
inline constexpr TCodeRange SlopeCodeRange{0, SlopeCodeCount - 1};
// A channel's gain code (280 is 0 dB: -60 to +12 dB), polarity, delay in samples (680 ms).
inline constexpr TCodeRange ChannelGainRange{0, 400};
inline constexpr TCodeRange PolarityRange{0, 1};
inline constexpr TCodeRange DelayRange{0, 680 * SamplesPerMs};
// Gate and compressor: times shown as code + 1 ms, thresholds in 0.5 dB steps from -90 dB (to
// 0 dB for the gate, +20 dB for the compressor), ratio into RatioValues, knee in dB.
inline constexpr TCodeRange DynamicsAttackRange{0, 998};
inline constexpr TCodeRange DynamicsReleaseRange{9, 2999};
inline constexpr TCodeRange GateHoldRange{9, 998};
inline constexpr TCodeRange GateThresholdRange{0, 180};
inline constexpr TCodeRange CompressorThresholdRange{0, 220};
inline constexpr TCodeRange RatioRange{0, RatioCount - 1};
inline constexpr TCodeRange KneeRange{0, 12};
// The test signal (analog input, pink noise, white noise, sine), the sine's third-octave
// frequency (20 Hz to 20 kHz) and the unit delays are shown in.
inline constexpr TCodeRange TestSignalModeRange{0, 3};
inline constexpr TCodeRange SineIndexRange{0, 30};
inline constexpr TCodeRange DelayUnitRange{0, duFeet};

// The bits a mask may hold: one per channel of a side (routing, link, mute and whole-EQ bypass
// masks), one per band of a channel (band-bypass masks).
inline constexpr std::uint16_t InputBits = (1u << InputCount) - 1;
inline constexpr std::uint16_t OutputBits = (1u << OutputCount) - 1;
inline constexpr std::uint16_t InputBandBits = (1u << InputBandCount) - 1;
inline constexpr std::uint16_t OutputBandBits = (1u << OutputBandCount) - 1;

// How much of an image a check covers.
enum class TImageExtent {
    // A preset file's body: image bytes 2 to 787, the preset name through the band-bypass masks.
    PresetBody,
    // An image as the processor keeps it (current settings, a stored preset, a unit-file
    // record): also the test signal, the delay unit and the whole-EQ bypass masks. Of the output
    // mask only the low byte counts: a unit file does not keep the high byte, and a download
    // leaves its record's CR there.
    Stored,
};

// The numeric fields of an image, as a message names them.
enum class TImageField {
    BandGain,
    BandFrequency,
    BandQ,
    BandType,
    HighPassFrequency,
    LowPassFrequency,
    HighPassSlope,
    LowPassSlope,
    Gain,
    Polarity,
    Delay,
    LinkMask,
    GateAttack,
    GateRelease,
    GateHold,
    GateThreshold,
    RoutingMask,
    Ratio,
    Knee,
    CompressorAttack,
    CompressorRelease,
    CompressorThreshold,
    BandBypassMask,
    InputMuteMask,
    OutputMuteMask,
    TestSignalMode,
    SineFrequency,
    DelayUnit,
    InputEqBypassMask,
    OutputEqBypassMask,
};

// A field found out of its range: which field of which channel and band, and the value it held.
struct TFieldFault {
    TImageField Field = TImageField::Gain;
    int Channel = -1;  // 0 to 8; -1 for a field of the whole image
    int Band = -1;     // 0 based; -1 for a field of no band
    std::uint16_t Value = 0;
    int Preset = 0;  // the stored preset the image is, 1 to 30; 0 the current settings
    // A mask RepairImage stripped: the bits it kept. Nothing for a code, which takes its default,
    // and for a field only found.
    std::optional<std::uint16_t> Kept = std::nullopt;
    constexpr bool operator==(const TFieldFault&) const = default;
};

// The first field of the image outside its range, or nothing when every field in the extent is
// in range. Names are text, not codes: any bytes pass. The status and reserved bytes (0 and 1)
// are not looked at.
std::optional<TFieldFault> FieldOutOfRange(const UnitImage& image, TImageExtent extent);
inline bool IsImageInRange(const UnitImage& image, TImageExtent extent) {
    return !FieldOutOfRange(image, extent).has_value();
}

// Brings every field of the extent into its range, the way a processor's memory that this
// editor cannot show is taken in: a code out of range takes its value in the default image, a
// mask loses only its stray bits. Gives the fields changed, channel by channel and then the
// fields of the whole image, with the values they held (and a mask with the bits it kept).
std::vector<TFieldFault> RepairImage(UnitImage& image, TImageExtent extent);

}  // namespace dsp
