/*
 * Checks and repairs the numeric fields of a UnitImage. TFieldWalk visits every field in image
 * order and hands each one to a visitor. TFirstFault keeps the first field out of range. TRepair
 * sets each such field back to its default, or clears a mask's stray bits. TLinkGroups then
 * checks, side by side, whether the link masks form groups of one leader and the channels it
 * names, and works out masks that would. ValueOutOfRange and FieldOutOfRange report the first
 * fault and leave the image as it was. RepairImage repairs ranges first and link groups after, and
 * returns every change in that order.
 */
#include "model/ImageRanges.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <utility>

namespace dsp {

namespace {

// Walks the numeric fields of one image in image order. Each field reaches its visitor with
// where it is (channel, band), a reference into the image and its range or mask bits.
template <typename Visitor>
class TFieldWalk {
public:
    TFieldWalk(UnitImage& image, Visitor& visit) : image_(image), visit_(visit) {}

    // For each channel the walk visits its crossover, bands, gain, polarity, delay, link mask and
    // dynamics. Then come the two mute masks and each channel's band bypass mask. Only the Stored
    // extent goes on to the unit-wide fields that follow.
    void Walk(TImageExtent extent) {
        for (int ch = 0; ch < ChannelCount; ++ch) Channel(ch);
        Mask(-1, TImageField::InputMuteMask, image_.InputMuteMask, InputBits);
        Mask(-1, TImageField::OutputMuteMask, image_.OutputMuteMask, OutputBits);
        for (int ch = 0; ch < ChannelCount; ++ch) {
            // Inputs and outputs have different band counts, so the bits a band bypass mask may
            // hold depend on the channel's side.
            Mask(ch, TImageField::BandBypassMask, image_.BandBypassMasks[Index(ch)],
                 UnitImage::IsInput(ch) ? InputBandBits : OutputBandBits);
        }
        if (extent != TImageExtent::Stored) return;
        Code(-1, TImageField::TestSignalMode, image_.TestSignalMode, TestSignalModeRange);
        Code(-1, TImageField::SineFrequency, image_.SineIndex, SineIndexRange);
        Code(-1, TImageField::DelayUnit, image_.DelayUnit, DelayUnitRange);
        Mask(-1, TImageField::InputEqBypassMask, image_.InputEqBypassMask, InputBits);
        // Only the low byte: the high byte is no part of the mask (see TImageExtent::Stored).
        visit_.LowByteMask(TFieldFault{TImageField::OutputEqBypassMask}, image_.OutputEqBypassMask,
                           OutputBits);
    }

private:
    static std::size_t Index(int ch) { return static_cast<std::size_t>(ch); }

    template <typename Field>
    void Code(int ch, TImageField field, Field& value, TCodeRange range, int band = -1) {
        visit_.Code(TFieldFault{field, ch, band}, value, range);
    }
    void Mask(int ch, TImageField field, Le16& mask, std::uint16_t bits) {
        visit_.Mask(TFieldFault{field, ch}, mask, bits);
    }

    void Channel(int ch) {
        CrossoverParams& x = image_.Crossover(ch);
        Code(ch, TImageField::HighPassFrequency, x.HighPassFreq, FreqIndexRange);
        Code(ch, TImageField::LowPassFrequency, x.LowPassFreq, FreqIndexRange);
        Code(ch, TImageField::HighPassSlope, x.HighPassSlope, SlopeCodeRange);
        Code(ch, TImageField::LowPassSlope, x.LowPassSlope, SlopeCodeRange);
        for (int b = 0; b < UnitImage::BandCount(ch); ++b) {
            PeqBandParams& band = image_.Band(ch, b);
            Code(ch, TImageField::BandGain, band.Gain, BandGainRange, b);
            Code(ch, TImageField::BandFrequency, band.Freq, FreqIndexRange, b);
            Code(ch, TImageField::BandQ, band.Q, QIndexRange, b);
            Code(ch, TImageField::BandType, band.Type, PeqTypeRange, b);
        }
        Code(ch, TImageField::Gain, image_.Gain(ch), ChannelGainRange);
        Code(ch, TImageField::Polarity, image_.Polarity(ch), PolarityRange);
        Code(ch, TImageField::Delay, image_.Delay(ch), DelayRange);
        const bool input = UnitImage::IsInput(ch);
        Mask(ch, TImageField::LinkMask, image_.LinkMask(ch), input ? InputBits : OutputBits);
        // An input has a gate and no routing or compressor. An output has both and no gate, and is
        // found at index ch - InputCount in Outputs.
        if (input) {
            GateParams& gate = image_.Inputs[Index(ch)].Gate;
            Code(ch, TImageField::GateAttack, gate.Attack, DynamicsAttackRange);
            Code(ch, TImageField::GateRelease, gate.Release, DynamicsReleaseRange);
            Code(ch, TImageField::GateHold, gate.Hold, GateHoldRange);
            Code(ch, TImageField::GateThreshold, gate.Threshold, GateThresholdRange);
            return;
        }
        OutputChannelParams& out = image_.Outputs[Index(ch - InputCount)];
        Mask(ch, TImageField::RoutingMask, out.RoutingMask, InputBits);
        CompressorParams& comp = out.Compressor;
        Code(ch, TImageField::Ratio, comp.Ratio, RatioRange);
        Code(ch, TImageField::Knee, comp.Knee, KneeRange);
        Code(ch, TImageField::CompressorAttack, comp.Attack, DynamicsAttackRange);
        Code(ch, TImageField::CompressorRelease, comp.Release, DynamicsReleaseRange);
        Code(ch, TImageField::CompressorThreshold, comp.Threshold, CompressorThresholdRange);
    }

    UnitImage& image_;
    Visitor& visit_;
};

template <typename Visitor>
void WalkFields(UnitImage& image, TImageExtent extent, Visitor& visit) {
    TFieldWalk<Visitor>(image, visit).Walk(extent);
}

// Keeps the first field out of range.
class TFirstFault {
public:
    template <typename Field>
    void Code(TFieldFault at, const Field& value, TCodeRange range) {
        // Only a value outside its range is reported. Value holds it as a 16-bit number.
        if (!range.Holds(value)) Found(at, value);
    }
    void Mask(TFieldFault at, const Le16& mask, std::uint16_t bits) {
        // Any set bit outside bits is a fault, and the whole mask is recorded as the value.
        if ((mask & ~bits) != 0) Found(at, mask);
    }
    void LowByteMask(TFieldFault at, const Le16& mask, std::uint16_t bits) {
        if ((mask.Low() & ~bits) != 0) Found(at, mask.Low());
    }
    std::optional<TFieldFault> first;

private:
    // Later faults are dropped, so the fault reported is the first in walk order.
    void Found(TFieldFault at, std::uint16_t value) {
        if (first) return;
        at.Value = value;
        first = at;
    }
};

// Puts every field back in range, noting each it changed.
class TRepair {
public:
    explicit TRepair(UnitImage& image) : image_(image) {}

    template <typename Field>
    void Code(TFieldFault at, Field& value, TCodeRange range) {
        if (range.Holds(value)) return;
        Note(at, value);
        // The same field of the default image: the layouts are the bytes, so its offset is
        // the field's offset.
        const auto offset = reinterpret_cast<const std::uint8_t*>(&value) - image_.Bytes().data();
        std::memcpy(&value, defaults_.Bytes().data() + offset, sizeof(Field));
    }
    void Mask(TFieldFault at, Le16& mask, std::uint16_t bits) {
        if ((mask & ~bits) == 0) return;
        // Kept holds the allowed bits that remain. With bits 0x3F, a mask of 0x41 is reported as
        // 0x41 and kept as 0x01.
        at.Kept = static_cast<std::uint16_t>(mask & bits);
        Note(at, mask);
        mask = *at.Kept;
    }
    void LowByteMask(TFieldFault at, Le16& mask, std::uint16_t bits) {
        if ((mask.Low() & ~bits) == 0) return;
        at.Kept = static_cast<std::uint16_t>(mask.Low() & bits);
        Note(at, mask.Low());
        // The high byte is put back unchanged, and only the low byte loses its stray bits.
        mask = static_cast<std::uint16_t>((mask.High() << 8) | *at.Kept);
    }
    std::vector<TFieldFault> repaired;

private:
    void Note(TFieldFault at, std::uint16_t value) {
        at.Value = value;
        repaired.push_back(at);
    }
    UnitImage& image_;
    // One default image is built for each TRepair and is the source of every default it writes.
    const UnitImage defaults_ = DefaultUnitImage();
};

// The link masks of one side, bit i the side's channel i, brought to groups (see RepairImage),
// with what was wrong with each mask changed. Bits beyond the side are not looked at.
class TLinkGroups {
public:
    static constexpr int kMaxCount = OutputCount;

    TLinkGroups(const UnitImage& image, int first, int count) : first_(first), count_(count) {
        // For a count of 6 this is 0x3F. AND-ing with it drops the bits above the side before any
        // check.
        const auto side = static_cast<std::uint16_t>((1u << count) - 1);
        for (int i = 0; i < count_; ++i)
            held_[At(i)] = static_cast<std::uint16_t>(image.LinkMask(first_ + i) & side);
        Mend();
    }

    // Each mask that makes no group, in channel order: its channel, what was wrong, the mask
    // held and the mask that makes groups.
    template <typename Visit>
    void ForEachFault(Visit visit) const {
        for (int i = 0; i < count_; ++i) {
            // A mask that already equals its mended form is skipped. A leader holding 0x03 over a
            // follower holding 0 gives no fault.
            if (mended_[At(i)] == held_[At(i)]) continue;
            TFieldFault fault{Why(i), first_ + i, -1, held_[At(i)]};
            fault.Kept = mended_[At(i)];
            visit(fault);
        }
    }

private:
    static std::size_t At(int i) { return static_cast<std::size_t>(i); }
    static std::uint16_t Bit(int i) { return static_cast<std::uint16_t>(1u << i); }
    bool Leads(int i) const { return (held_[At(i)] & Bit(i)) != 0; }

    // For example, take masks 0x03, 0 and 0x06. Channel 0 leads itself and channel 1. Channel 2
    // leads but also names channel 1, which is below it, so its mended mask becomes 0x04.
    void Mend() {
        for (int i = 0; i < count_; ++i) {
            // A channel whose own bit is set leads. Its mended mask starts with that bit and later
            // gains each higher channel that picks it.
            if (Leads(i)) {
                mended_[At(i)] |= Bit(i);
                continue;
            }
            // Only a leader below a channel can lead it.
            int leader = -1;
            // Counts every lower leader that names channel i, and remembers the last one found.
            for (int l = 0; l < i; ++l) {
                if (!Leads(l) || (held_[At(l)] & Bit(i)) == 0) continue;
                ++namedBy_[At(i)];
                leader = l;
            }
            // Lower channels are mended first: a leader already holds its own bit.
            if (namedBy_[At(i)] == 1) {
                // The follower's own mended mask stays 0, so in a group only the leader's mask
                // names channels.
                mended_[At(leader)] |= Bit(i);
            } else {
                // A channel named by no leader, or by two or more, becomes a group of its own. A
                // channel 3 named by leaders 0 and 2 ends up with 0x08 alone.
                mended_[At(i)] = Bit(i);
            }
        }
    }

    // Gives one reason per changed mask, tested in this order: a leader named channels it could
    // not keep; a non-leader was named by several leaders; a non-leader held bits but not its own;
    // or it held 0 and no leader named it.
    TImageField Why(int i) const {
        if (Leads(i)) return TImageField::LinkClaim;
        if (namedBy_[At(i)] > 1) return TImageField::LinkTwoGroups;
        if (held_[At(i)] != 0) return TImageField::LinkWithoutOwn;
        return TImageField::LinkNoGroup;
    }

    int first_;
    int count_;
    std::array<std::uint16_t, kMaxCount> held_{};
    std::array<std::uint16_t, kMaxCount> mended_{};
    std::array<int, kMaxCount> namedBy_{};
};

// Each link mask of the image that makes no group, inputs first.
template <typename Visit>
void ForEachLinkFault(const UnitImage& image, Visit visit) {
    // The arrays hold kMaxCount entries, and the assert makes sure the input side fits in them
    // too.
    static_assert(InputCount <= TLinkGroups::kMaxCount);
    TLinkGroups(image, 0, InputCount).ForEachFault(visit);
    TLinkGroups(image, InputCount, OutputCount).ForEachFault(visit);
}

}  // namespace

std::optional<TFieldFault> ValueOutOfRange(const UnitImage& image, TImageExtent extent) {
    // The walk takes fields by non-const reference, so it runs over a copy and the caller's image
    // stays as it was.
    UnitImage copy = image;
    TFirstFault check;
    WalkFields(copy, extent, check);
    return check.first;
}

std::optional<TFieldFault> FieldOutOfRange(const UnitImage& image, TImageExtent extent) {
    std::optional<TFieldFault> first = ValueOutOfRange(image, extent);
    if (first) return first;
    // Link faults are looked at only when every value is in range. Kept is reset so the fault
    // carries just the mask the image held.
    ForEachLinkFault(image, [&first](TFieldFault fault) {
        if (first) return;
        fault.Kept.reset();
        first = fault;
    });
    return first;
}

std::vector<TFieldFault> RepairLinkGroups(UnitImage& image) {
    std::vector<TFieldFault> links;
    ForEachLinkFault(image, [&links](const TFieldFault& fault) { links.push_back(fault); });
    // The mended mask replaces the whole link mask of each channel with a fault, so any bits above
    // that side are cleared there too.
    for (const TFieldFault& fault : links) image.LinkMask(fault.Channel) = *fault.Kept;
    return links;
}

std::vector<TFieldFault> RepairImage(UnitImage& image, TImageExtent extent) {
    TRepair repair(image);
    // Range repair runs first. The link groups are then worked out from masks already stripped of
    // bits outside InputBits or OutputBits.
    WalkFields(image, extent, repair);
    std::vector<TFieldFault> repaired = std::move(repair.repaired);
    for (const TFieldFault& fault : RepairLinkGroups(image)) repaired.push_back(fault);
    return repaired;
}

}  // namespace dsp
