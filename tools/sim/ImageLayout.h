#pragma once
// Where the fields lie in the settings image the simulator keeps: the editor's image layout, the
// one thing the simulator shares with the editor. Channels 0 to 2 are the inputs, 3 to 8 the
// outputs.

#include <cstddef>

#include "model/UnitImage.h"

namespace dsp::sim::layout {

constexpr int kPresetStatus = offsetof(UnitImage, PresetStatus);
constexpr int kPresetName = offsetof(UnitImage, PresetName);
constexpr int kPresetNameSize = sizeof(PresetNameBytes);
constexpr int kChannelNameSize = sizeof(ChannelNameBytes);
constexpr int kInputMuteMask = offsetof(UnitImage, InputMuteMask);
constexpr int kOutputMuteMask = offsetof(UnitImage, OutputMuteMask);
constexpr int kBandBypassMasks = offsetof(UnitImage, BandBypassMasks);
constexpr int kTestSignalMode = offsetof(UnitImage, TestSignalMode);
constexpr int kSineIndex = offsetof(UnitImage, SineIndex);
constexpr int kDelayUnit = offsetof(UnitImage, DelayUnit);
constexpr int kInputEqBypassMask = offsetof(UnitImage, InputEqBypassMask);
constexpr int kOutputEqBypassMask = offsetof(UnitImage, OutputEqBypassMask);
constexpr int kImageBytes = UnitImageSize;

// Offsets within a channel's record; -1 where the side has no such field. A copy takes the
// record from its first parameter up to (not including) the link mask.
struct ChannelLayout {
    int gate, bands, crossover, compressor, gain, polarity, delay, linkMask, routing, copyFrom,
        copyTo, bandCount;
};
constexpr ChannelLayout kInput{offsetof(InputChannelParams, Gate),
                               offsetof(InputChannelParams, Bands),
                               offsetof(InputChannelParams, Crossover),
                               -1,
                               offsetof(InputChannelParams, Gain),
                               offsetof(InputChannelParams, Polarity),
                               offsetof(InputChannelParams, Delay),
                               offsetof(InputChannelParams, LinkMask),
                               -1,
                               offsetof(InputChannelParams, Gate),
                               offsetof(InputChannelParams, LinkMask),
                               InputBandCount};
constexpr ChannelLayout kOutput{-1,
                                offsetof(OutputChannelParams, Bands),
                                offsetof(OutputChannelParams, Crossover),
                                offsetof(OutputChannelParams, Compressor),
                                offsetof(OutputChannelParams, Gain),
                                offsetof(OutputChannelParams, Polarity),
                                offsetof(OutputChannelParams, Delay),
                                offsetof(OutputChannelParams, LinkMask),
                                offsetof(OutputChannelParams, RoutingMask),
                                offsetof(OutputChannelParams, Crossover),
                                offsetof(OutputChannelParams, LinkMask),
                                OutputBandCount};

inline bool IsInput(int ch) { return ch >= 0 && ch <= 2; }
inline bool IsOutput(int ch) { return ch >= 3 && ch <= 8; }
inline const ChannelLayout& LayoutOf(int ch) { return IsInput(ch) ? kInput : kOutput; }

}  // namespace dsp::sim::layout
