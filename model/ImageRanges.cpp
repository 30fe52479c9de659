#include "model/ImageRanges.h"

#include <string_view>

namespace dsp {

namespace {

std::string ChannelText(int ch) {
    return UnitImage::IsInput(ch) ? std::string("In") + static_cast<char>('A' + ch)
                                  : "Out" + std::to_string(ch - InputCount + 1);
}

// Collects the first field out of range; every later check is skipped once one is found.
class TRangeCheck {
public:
    void Code(const std::string& where, std::string_view field, std::uint16_t code,
              TCodeRange range) {
        if (!found_ && !range.Holds(code)) Found(where, field, code);
    }
    void Mask(const std::string& where, std::string_view field, std::uint16_t mask,
              std::uint16_t bits) {
        if (!found_ && (mask & ~bits) != 0) Found(where, field, mask);
    }
    template <std::size_t N>
    void Name(const std::string& where, const std::array<std::uint8_t, N>& name) {
        if (!found_ && !IsNameInRange(name.data(), name.size())) found_ = where + " name";
    }
    std::optional<std::string> Result() const { return found_; }

private:
    void Found(const std::string& where, std::string_view field, std::uint16_t value) {
        found_ = where + " " + std::string(field) + " " + std::to_string(value);
    }
    std::optional<std::string> found_;
};

void CheckBands(TRangeCheck& check, int ch, const UnitImage& image) {
    for (int b = 0; b < UnitImage::BandCount(ch); ++b) {
        const PeqBandParams& band = image.Band(ch, b);
        const std::string where = ChannelText(ch) + " band " + std::to_string(b);
        check.Code(where, "gain", band.Gain, BandGainRange);
        check.Code(where, "frequency", band.Freq, FreqIndexRange);
        check.Code(where, "Q", band.Q, QIndexRange);
        check.Code(where, "type", band.Type, PeqTypeRange);
    }
}

void CheckChannel(TRangeCheck& check, int ch, const UnitImage& image) {
    const std::string where = ChannelText(ch);
    const bool input = UnitImage::IsInput(ch);
    check.Name(where, image.Name(ch));
    const CrossoverParams& x = image.Crossover(ch);
    check.Code(where, "high-pass frequency", x.HighPassFreq, FreqIndexRange);
    check.Code(where, "low-pass frequency", x.LowPassFreq, FreqIndexRange);
    check.Code(where, "high-pass slope", x.HighPassSlope, SlopeCodeRange);
    check.Code(where, "low-pass slope", x.LowPassSlope, SlopeCodeRange);
    CheckBands(check, ch, image);
    check.Code(where, "gain", image.Gain(ch), ChannelGainRange);
    check.Code(where, "polarity", image.Polarity(ch), PolarityRange);
    check.Code(where, "delay", image.Delay(ch), DelayRange);
    check.Mask(where, "link mask", image.LinkMask(ch), input ? InputBits : OutputBits);
    if (input) {
        const GateParams& gate = image.Inputs[static_cast<std::size_t>(ch)].Gate;
        check.Code(where, "gate attack", gate.Attack, DynamicsAttackRange);
        check.Code(where, "gate release", gate.Release, DynamicsReleaseRange);
        check.Code(where, "gate hold", gate.Hold, GateHoldRange);
        check.Code(where, "gate threshold", gate.Threshold, GateThresholdRange);
        return;
    }
    const OutputChannelParams& out = image.Outputs[static_cast<std::size_t>(ch - InputCount)];
    check.Mask(where, "routing mask", out.RoutingMask, InputBits);
    const CompressorParams& comp = out.Compressor;
    check.Code(where, "ratio", comp.Ratio, RatioRange);
    check.Code(where, "knee", comp.Knee, KneeRange);
    check.Code(where, "compressor attack", comp.Attack, DynamicsAttackRange);
    check.Code(where, "compressor release", comp.Release, DynamicsReleaseRange);
    check.Code(where, "compressor threshold", comp.Threshold, CompressorThresholdRange);
}

}  // namespace

bool IsNameInRange(const std::uint8_t* bytes, std::size_t size) {
    std::size_t i = 0;
    for (; i < size && bytes[i] != 0; ++i) {
        if (bytes[i] < 0x20 || bytes[i] == 0x7F || bytes[i] == 0xFF) return false;
    }
    for (; i < size; ++i) {
        if (bytes[i] != 0) return false;
    }
    return true;
}

std::optional<std::string> FieldOutOfRange(const UnitImage& image, TImageExtent extent) {
    TRangeCheck check;
    check.Name("preset", image.PresetName);
    for (int ch = 0; ch < ChannelCount; ++ch) CheckChannel(check, ch, image);
    check.Mask("inputs", "mute mask", image.InputMuteMask, InputBits);
    check.Mask("outputs", "mute mask", image.OutputMuteMask, OutputBits);
    for (int ch = 0; ch < ChannelCount; ++ch) {
        check.Mask(ChannelText(ch), "band-bypass mask",
                   image.BandBypassMasks[static_cast<std::size_t>(ch)],
                   UnitImage::IsInput(ch) ? InputBandBits : OutputBandBits);
    }
    if (extent == TImageExtent::Stored) {
        check.Code("test signal", "mode", image.TestSignalMode, TestSignalModeRange);
        check.Code("test signal", "sine", image.SineIndex, SineIndexRange);
        check.Code("delays", "unit", image.DelayUnit, DelayUnitRange);
        check.Mask("inputs", "EQ bypass mask", image.InputEqBypassMask, InputBits);
        check.Mask("outputs", "EQ bypass mask", image.OutputEqBypassMask.Low(), OutputBits);
    }
    return check.Result();
}

}  // namespace dsp
