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
//
// The link masks of a side also have to agree with each other, as the Link dialog writes them:
// every channel is in exactly one group; a group's leader is its lowest channel, whose mask holds
// its own bit and its followers' bits; a follower's mask is 0 (a channel on its own leads a group
// of one, its mask its own bit). Masks that disagree have no meaning either: an edit then moves
// on the processor channels the window does not show in its group. Unlike a value out of range,
// they are what a link lost in the middle of a link change leaves on the processor, and then in
// every file saved from it: wherever they come from they are brought to groups by one rule
// (RepairLinkGroups), so that a file holding them opens as the processor's memory would be read.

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
    // A link mask whose bits are all of its side but which disagrees with its side's groups.
    LinkClaim,       // it holds its own bit (a leader) and names channels it cannot lead:
                     // one below it, one that leads its own group, one another leader names
    LinkWithoutOwn,  // it names other channels but not its own
    LinkNoGroup,     // the channel is in no group: its mask is 0 and no lower leader names it
    LinkTwoGroups,   // the channel does not lead and more than one lower leader names it
};

// The fields above that say how a link mask disagrees with its side's groups.
constexpr bool IsLinkGroupField(TImageField field) {
    return field >= TImageField::LinkClaim && field <= TImageField::LinkTwoGroups;
}
// The fields that are a channel's link mask: its stray bits, or how it disagrees with its side's
// groups.
constexpr bool IsLinkMaskField(TImageField field) {
    return field == TImageField::LinkMask || IsLinkGroupField(field);
}

// A field found out of its range: which field of which channel and band, and the value it held.
struct TFieldFault {
    TImageField Field = TImageField::Gain;
    int Channel = -1;  // 0 to 8; -1 for a field of the whole image
    int Band = -1;     // 0 based; -1 for a field of no band
    std::uint16_t Value = 0;
    // The stored preset the image is, 1 to 30; 0 the current settings or a preset file.
    int Preset = 0;
    // A mask a repair changed: the bits it kept (a link mask: the mask it now holds). Nothing
    // for a code, which takes its default, and for a field only found.
    std::optional<std::uint16_t> Kept = std::nullopt;
    constexpr bool operator==(const TFieldFault&) const = default;
};

// The first field of the image in the extent whose value its field cannot hold (a code out of
// its range, a mask with a bit of no channel or band), or nothing. The link groups are not
// looked at. Names are text, not codes: any bytes pass. The status and reserved bytes (0 and 1)
// are not looked at.
std::optional<TFieldFault> ValueOutOfRange(const UnitImage& image, TImageExtent extent);

// The first field of the image outside its range, or nothing when every field in the extent is
// in range. Only when every value is in range (ValueOutOfRange) are the link groups looked at:
// then the first link mask, inputs first, that RepairLinkGroups would change, with what is wrong
// with it.
std::optional<TFieldFault> FieldOutOfRange(const UnitImage& image, TImageExtent extent);
inline bool IsImageInRange(const UnitImage& image, TImageExtent extent) {
    return !FieldOutOfRange(image, extent).has_value();
}

// Brings the link masks of each side to the groups the window shows for them: a channel whose
// mask holds its own bit leads; any other channel follows the one lower leader that names it, and
// leads a group of its own, alone, when none or more than one does; each leader's mask is then
// its own bit and its followers' bits, each follower's 0. So groups that agree are kept, a leader
// loses only the channels it cannot lead, and a channel whose group is in doubt stands alone.
// Bits beyond a mask's side are not looked at: a mask that needs no change keeps them. Gives the
// link masks changed, inputs first, each with what was wrong, the mask it held and the mask it
// holds now (Kept). Every image whose link masks come from outside goes through this one rule:
// the processor's memory (RepairImage) and the files opened.
std::vector<TFieldFault> RepairLinkGroups(UnitImage& image);

// Brings every field of the extent into its range, the way a processor's memory that this
// editor cannot show is taken in: a code out of range takes its value in the default image, a
// mask loses only its stray bits. Then the link masks are brought to groups (RepairLinkGroups).
// Gives the fields changed, channel by channel and then the fields of the whole image, then the
// link masks changed to make groups; every field with the value it held (and a mask with what it
// kept).
std::vector<TFieldFault> RepairImage(UnitImage& image, TImageExtent extent);

}  // namespace dsp
