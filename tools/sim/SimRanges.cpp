/*
 * Checks the values the editor sends against the processor's ranges and bit masks, in a command's
 * payload or in a whole stored image, and returns one text for each field out of range. Each check
 * builds a Faults collector named for where it looks. It then runs the shared field readers Band,
 * Gate and Compressor, which read the same byte layout in both cases. ImageRangeFaults checks the
 * image-wide fields first and then the nine channels through Channel, whose offsets come from
 * layout::LayoutOf. No check stops at the first fault: every field is looked at and every fault
 * kept.
 */
#include "tools/sim/SimRanges.h"

#include <cstddef>
#include <utility>

#include "model/UnitImage.h"
#include "tools/sim/ImageLayout.h"
#include "tools/sim/SimCommands.h"

namespace dsp::sim {

namespace {

// The processor's ranges, both ends included.
struct Range {
    // Both ends are inclusive: with kRelease, 8 is out of range while 9 and 2999 are in it.
    int low, high;
};
constexpr Range kBandGain{0, 240};   // -12 to +12 dB in 0.1 dB
constexpr Range kFrequency{0, 300};  // 1/30 octave from 19.7 Hz
constexpr Range kQ{0, 100};
constexpr Range kBandType{0, 6};
constexpr Range kSlope{0, 20};  // 0: off
constexpr Range kChannelGain{0, 400};
constexpr Range kPolarity{0, 1};
constexpr Range kDelay{0, 65280};  // 680 ms at 96 kHz
constexpr Range kAttack{0, 998};
constexpr Range kRelease{9, 2999};
constexpr Range kHold{9, 998};
constexpr Range kGateThreshold{0, 180};
constexpr Range kCompThreshold{0, 220};
constexpr Range kRatio{0, 15};
constexpr Range kKnee{0, 12};
constexpr Range kTestSignal{0, 3};
constexpr Range kSine{0, 30};
constexpr Range kDelayUnit{0, 2};
// These masks give the bits a field may set: kInputBits allows the low three and kOutputBits the
// low six, while the band masks allow eight and nine.
constexpr int kInputBits = 0x07;
constexpr int kOutputBits = 0x3F;
constexpr int kInputBandBits = 0xFF;
constexpr int kOutputBandBits = 0x1FF;

// Gathers the fault texts for one place. Each text starts with "out of range: " and the place, as
// in "out of range: output 1 gain 401".
class Faults {
public:
    explicit Faults(std::string where) : where_(std::move(where)) {}

    void Value(const char* field, int value, Range r) {
        if (value < r.low || value > r.high) Add(field, value);
    }
    // A mask fails when any bit lies outside allowed: routing 0x09 against 0x07 leaves 0x08, so it
    // is reported as 9.
    void Bits(const char* field, int mask, int allowed) {
        if ((mask & ~allowed) != 0) Add(field, mask);
    }
    // Characters up to the first zero, zeros after it; no control character and no 0xFF.
    void Name(const char* field, const std::uint8_t* bytes, int size) {
        int i = 0;
        bool bad = false;
        // Scans the characters up to the first zero for control bytes, 0x7F and 0xFF; a name with
        // no zero is checked over its whole size.
        for (; i < size && bytes[i] != 0; ++i)
            bad |= bytes[i] < 0x20 || bytes[i] == 0x7F || bytes[i] == 0xFF;
        // Every byte after the first zero must be zero too, so "Ki", a zero, then "k" is reported.
        for (; i < size; ++i) bad |= bytes[i] != 0;
        // A name fault names the field but gives no value.
        if (bad) texts.push_back("out of range: " + where_ + " " + field);
    }

    std::vector<std::string> texts;

private:
    void Add(const char* field, int value) {
        texts.push_back("out of range: " + where_ + " " + field + " " + std::to_string(value));
    }
    std::string where_;
};

// Little-endian: the bytes 0x2C 0x01 give 300.
int Word(const std::uint8_t* p) { return p[0] | (p[1] << 8); }

std::string ChannelName(int ch) {
    // Inputs are lettered from A by ch; any other ch is numbered ch - 2, so ch 3 gives "output 1".
    return layout::IsInput(ch) ? std::string("input ") + static_cast<char>('A' + ch)
                               : "output " + std::to_string(ch - 2);
}

// The fields of a band, a crossover half, a gate and a compressor, laid out as in the commands
// and in the image alike.
void Band(Faults& f, const std::uint8_t* p) {
    // A band is six bytes: the gain and frequency words, then the Q and type bytes, which is the
    // stride Channel steps by.
    f.Value("EQ gain", Word(p), kBandGain);
    f.Value("EQ frequency", Word(p + 2), kFrequency);
    f.Value("EQ Q", p[4], kQ);
    f.Value("EQ type", p[5], kBandType);
}

void Gate(Faults& f, const std::uint8_t* p) {
    f.Value("gate attack", Word(p), kAttack);
    f.Value("gate release", Word(p + 2), kRelease);
    f.Value("gate hold", Word(p + 4), kHold);
    f.Value("gate threshold", Word(p + 6), kGateThreshold);
}

void Compressor(Faults& f, const std::uint8_t* p) {
    // The ratio and knee bytes come first, then three words, eight bytes in all like the gate.
    f.Value("ratio", p[0], kRatio);
    f.Value("knee", p[1], kKnee);
    f.Value("compressor attack", Word(p + 2), kAttack);
    f.Value("compressor release", Word(p + 4), kRelease);
    f.Value("compressor threshold", Word(p + 6), kCompThreshold);
}

void Channel(std::vector<std::string>& out, const MemoryImage& image, int ch) {
    // One collector per channel, so its texts carry the channel's name.
    Faults f(ChannelName(ch));
    const std::uint8_t* c = image.data() + ProcessorMemory::ChannelOffset(ch);
    const bool input = layout::IsInput(ch);
    const layout::ChannelLayout& l = layout::LayoutOf(ch);
    f.Name("name", c, layout::kChannelNameSize);
    // Input channels have a gate; the others have routing and a compressor instead.
    if (input) {
        Gate(f, c + l.gate);
    } else {
        f.Bits("routing", Word(c + l.routing), kInputBits);
        Compressor(f, c + l.compressor);
    }
    f.Value("high-pass frequency", Word(c + l.crossover), kFrequency);
    f.Value("low-pass frequency", Word(c + l.crossover + 2), kFrequency);
    f.Value("high-pass slope", c[l.crossover + 4], kSlope);
    f.Value("low-pass slope", c[l.crossover + 5], kSlope);
    // The bands follow one another six bytes apart, starting at l.bands.
    for (int b = 0; b < l.bandCount; ++b) Band(f, c + l.bands + 6 * b);
    f.Value("gain", Word(c + l.gain), kChannelGain);
    f.Value("polarity", Word(c + l.polarity), kPolarity);
    f.Value("delay", Word(c + l.delay), kDelay);
    // Inputs and outputs allow different link bits.
    f.Bits("link mask", Word(c + l.linkMask), input ? kInputBits : kOutputBits);
    // The band bypass masks sit in one image-wide table, two bytes per channel: ch 4 reads at
    // kBandBypassMasks + 8.
    f.Bits("band bypass", Word(image.data() + layout::kBandBypassMasks + 2 * ch),
           input ? kInputBandBits : kOutputBandBits);
    out.insert(out.end(), f.texts.begin(), f.texts.end());
}

}  // namespace

std::vector<std::string> CommandRangeFaults(std::uint8_t code, const std::vector<std::uint8_t>& p) {
    // The texts read as "out of range: command 52 ...", with the code in decimal.
    Faults f("command " + std::to_string(code));
    const std::size_t size = p.size();
    const std::uint8_t* d = p.data();
    switch (code) {
        // Each case checks only when the payload holds all its fields; a shorter payload or an
        // unlisted code gives no texts.
        case command::kCompressor:
            // The fields start after the payload's first byte, in the same layout as the image.
            if (size >= 9) Compressor(f, d + 1);
            break;
        case command::kGate:
            if (size >= 9) Gate(f, d + 1);
            break;
        case command::kPolarity:
            if (size >= 2) f.Value("polarity", d[1], kPolarity);
            break;
        case command::kEqBand:
            // A band's six bytes start after two leading bytes.
            if (size >= 9) Band(f, d + 2);
            break;
        case command::kHighPass:
        case command::kLowPass:
            if (size >= 4) {
                f.Value("crossover frequency", Word(d + 1), kFrequency);
                f.Value("crossover slope", d[3], kSlope);
            }
            break;
        case command::kGain:
            if (size >= 3) f.Value("gain", Word(d + 1), kChannelGain);
            break;
        case command::kDelay:
            if (size >= 3) f.Value("delay", Word(d + 1), kDelay);
            break;
        case command::kRouting:
            if (size >= 2) f.Bits("routing", d[1], kInputBits);
            break;
        case command::kLinkMask:
            if (size >= 2)
                f.Bits("link mask", d[1], layout::IsInput(d[0]) ? kInputBits : kOutputBits);
            break;
        case command::kChannelName:
            if (size >= 1 + layout::kChannelNameSize)
                f.Name("channel name", d + 1, layout::kChannelNameSize);
            break;
        case command::kPresetName:
            // The preset name starts at the payload's first byte, with no byte before it.
            if (size >= layout::kPresetNameSize) f.Name("preset name", d, layout::kPresetNameSize);
            break;
        case command::kDelayUnit:
            if (size >= 1) f.Value("delay unit", d[0], kDelayUnit);
            break;
        case command::kTestSignal:
            if (size >= 2) {
                f.Value("test signal", d[0], kTestSignal);
                f.Value("sine", d[1], kSine);
            }
            break;
        default: break;
    }
    return f.texts;
}

std::vector<std::string> ImageRangeFaults(const MemoryImage& image) {
    std::vector<std::string> out;
    // The image-wide fields are gathered first, so their texts lead the list.
    Faults f("image");
    f.Name("preset name", image.data() + layout::kPresetName, layout::kPresetNameSize);
    f.Bits("input mute", Word(image.data() + layout::kInputMuteMask), kInputBits);
    f.Bits("output mute", Word(image.data() + layout::kOutputMuteMask), kOutputBits);
    f.Value("test signal", Word(image.data() + layout::kTestSignalMode), kTestSignal);
    f.Value("sine", Word(image.data() + layout::kSineIndex), kSine);
    f.Value("delay unit", Word(image.data() + layout::kDelayUnit), kDelayUnit);
    f.Bits("input EQ bypass", Word(image.data() + layout::kInputEqBypassMask), kInputBits);
    f.Bits("output EQ bypass", image[layout::kOutputEqBypassMask], kOutputBits);
    out = f.texts;
    // Channels 0 to 8 follow in order, each appending its own texts after the image-wide ones.
    for (int ch = 0; ch < 9; ++ch) Channel(out, image, ch);
    return out;
}

}  // namespace dsp::sim
