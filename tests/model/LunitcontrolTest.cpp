/*
 * Tests LUnitControl against a RecordingHost that captures sent records, channels marked for
 * redrawing and preset-grid rows. A table of setter cases checks, for each setter, the image
 * change, the record code and payload, the coalescing flag and the dirty curves, once live and
 * once while an image is being applied. A table of link layouts checks which channels a gain edit
 * reaches and which channel the record names. Fixture tests cover linked setters, band bypass,
 * channel copy, defaults, out-of-range channels, the preset map and preset-name replies.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "framework/core/Exceptions.h"
#include "model/Constants.h"
#include "model/Lunitcontrol.h"
#include "tests/model/RecordingHost.h"

namespace dsp {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::RecordingHost;

class LUnitControlTest : public ::testing::Test {
protected:
    RecordingHost host_;
    // model_ is built from host_, and members are constructed in declaration order, so host_ must
    // stay declared above it.
    LUnitControl model_{host_};
};

// One edit through a setter: what it must send and how the image must change (applied to a copy
// of the default image, so any other change to the image shows as a difference).
struct SetterCase {
    const char* name;
    std::function<void(LUnitControl&)> edit;
    std::uint8_t code;  // 0: nothing sent
    Bytes payload;
    // Expected flag on the single sent record; it is checked only when something is sent.
    bool noCoalesce;
    // Channels the host must have been asked to redraw, in order; an empty list means none.
    std::vector<int> dirtyCurves;
    std::function<void(UnitImage&)> expected;
};

std::vector<SetterCase> SetterCases() {
    // The 16-bit fields are stored through Le16, and the payloads below carry them low byte first.
    // For example, Le16(300) goes out as 0x2C, 0x01.
    const CompressorParams comp{3, 6, Le16(10), Le16(200), Le16(150)};
    const GateParams gate{Le16(5), Le16(300), Le16(20), Le16(0x0100)};
    const PeqBandParams band{Le16(130), Le16(0x0150), 40, ptLowShelf};
    const CrossoverParams crossover{Le16(50), Le16(200), 4, 9};
    const ChannelNameBytes name{'S', 'u', 'b', ' ', 'L', 0, 0, 0};
    // Payloads start with the channel index. Outputs begin at channel 3 in these cases: channel 4
    // is Outputs[1], channel 6 is Outputs[3], and SetMute(7, 1) sets output bit 4, which gives
    // 0x0010.
    return {
        {"Compressor",
         [=](LUnitControl& m) { m.SetCompressor(4, comp); },
         48,
         {4, 3, 6, 10, 0, 200, 0, 150, 0},
         false,
         {},
         [=](UnitImage& i) { i.Outputs[1].Compressor = comp; }},
        {"Gate",
         [=](LUnitControl& m) { m.SetGate(1, gate); },
         62,
         {1, 5, 0, 0x2C, 0x01, 20, 0, 0x00, 0x01},
         false,
         {},
         [=](UnitImage& i) { i.Inputs[1].Gate = gate; }},
        {"PolarityKeepsItsByteInTheImageSendsOne",
         [](LUnitControl& m) { m.SetPolarity(5, 2); },
         54,
         {5, 1},
         false,
         {},
         [](UnitImage& i) { i.Polarity(5) = 2; }},
        {"EqBandWithBypass",
         [=](LUnitControl& m) { m.SetPeqBand(0, 3, band, 1); },
         51,
         {0, 3, 130, 0, 0x50, 0x01, 40, 1, 1},
         false,
         {0},
         [=](UnitImage& i) {
             // Bypass flag 1 for band 3 sets bit 3 of the channel's mask: 1 << 3 = 0x0008.
             i.Band(0, 3) = band;
             i.BandBypassMasks[0] = 0x0008;
         }},
        {"HighPassTakesOnlyItsHalf",
         [=](LUnitControl& m) { m.SetHighPass(3, crossover); },
         50,
         {3, 50, 0, 4},
         false,
         {3},
         [](UnitImage& i) {
             // Only the high-pass half changes, so the low-pass frequency and slope keep their
             // defaults, and the payload carries just frequency (two bytes) and slope.
             i.Crossover(3).HighPassFreq = 50;
             i.Crossover(3).HighPassSlope = 4;
         }},
        {"LowPassTakesOnlyItsHalf",
         [=](LUnitControl& m) { m.SetLowPass(8, crossover); },
         49,
         {8, 200, 0, 9},
         false,
         {8},
         [](UnitImage& i) {
             // The mirror of the high-pass case: channel 8 takes frequency 200 and slope 9 while
             // its high-pass fields stay at their defaults.
             i.Crossover(8).LowPassFreq = 200;
             i.Crossover(8).LowPassSlope = 9;
         }},
        {"Gain",
         [](LUnitControl& m) { m.SetGain(3, 300); },
         52,
         {3, 0x2C, 0x01},
         false,
         {},
         [](UnitImage& i) { i.Gain(3) = 300; }},
        {"Delay",
         [](LUnitControl& m) { m.SetDelay(8, 960); },
         56,
         {8, 0xC0, 0x03},
         false,
         {},
         [](UnitImage& i) { i.Delay(8) = 960; }},
        {"MuteFlagTwoSetsTheBitAndIsSentAsTwo",
         [](LUnitControl& m) { m.SetMute(2, 2); },
         53,
         {2, 2},
         false,
         {},
         [](UnitImage& i) { i.InputMuteMask = 0x0004; }},
        {"OutputMute",
         [](LUnitControl& m) { m.SetMute(7, 1); },
         53,
         {7, 1},
         false,
         {},
         [](UnitImage& i) { i.OutputMuteMask = 0x0010; }},
        {"RoutingKeepsTheWholeMaskSendsItsLowByte",
         [](LUnitControl& m) { m.SetRouting(6, 0x0105); },
         58,
         {6, 0x05},
         false,
         {},
         [](UnitImage& i) { i.Outputs[3].RoutingMask = 0x0105; }},
        {"DelayUnit",
         [](LUnitControl& m) { m.SetDelayUnit(2); },
         21,
         {2},
         false,
         {},
         [](UnitImage& i) { i.DelayUnit = 2; }},
        {"LinkMaskIsAppendedOnly",
         [](LUnitControl& m) { m.SetLinkMask(4, 0x0103); },
         59,
         {4, 0x03},
         true,
         {},
         [](UnitImage& i) { i.LinkMask(4) = 0x0103; }},
        {"ChannelNameIsAppendedOnly",
         [=](LUnitControl& m) { m.SetChannelName(7, name); },
         61,
         {7, 'S', 'u', 'b', ' ', 'L', 0, 0, 0},
         true,
         {},
         [=](UnitImage& i) { i.Name(7) = name; }},
        {"EqBypassMaskSendsNothing",
         [](LUnitControl& m) { m.SetEqBypassMask(5, 0x12); },
         0,
         {},
         false,
         {},
         [](UnitImage& i) { i.OutputEqBypassMask = 0x12; }},
    };
}

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const SetterCase& c, std::ostream* os) { *os << c.name; }

// Each setter, with the session live and while an image is being applied (nothing is sent then).
class Setters : public ::testing::TestWithParam<std::tuple<SetterCase, bool>> {};

TEST_P(Setters, WriteTheImageAndSendOneRecord) {
    const auto& [c, applying] = GetParam();
    RecordingHost h;
    h.deviceId = 7;
    // With an image being applied, each setter must still write the image and mark curves but send
    // nothing.
    h.applyingImage = applying;
    LUnitControl m(h);
    c.edit(m);

    // Expected is the default image with only the case's change applied, so any extra write by the
    // setter makes the comparison fail.
    UnitImage expected = DefaultUnitImage();
    c.expected(expected);
    EXPECT_TRUE(m.GetImage() == expected);
    // Curves are marked whether or not anything is sent.
    EXPECT_EQ(h.dirtyCurves, c.dirtyCurves);

    // Cases with code 0 never send, live or not.
    if (applying || c.code == 0) {
        EXPECT_TRUE(h.sent.empty());
        return;
    }
    // ASSERT stops the test here, so sent[0] is never read from an empty list.
    ASSERT_EQ(h.sent.size(), 1u);
    const auto& sent = h.sent[0];
    EXPECT_TRUE(sent.framed);
    EXPECT_EQ(sent.noCoalesce, c.noCoalesce);
    // The receiver byte of the frame comes from the host's deviceId, set to 7 above.
    EXPECT_EQ(sent.bytes[Frame::ReceiverIndex], 7);
    EXPECT_EQ(sent.Code(), c.code);
    EXPECT_EQ(sent.Payload(), c.payload);
}

// Combine pairs each of the 15 cases with false and true, giving 30 tests. The name suffix keeps
// the two runs of a case apart, since gtest needs unique names.
INSTANTIATE_TEST_SUITE_P(EverySetter, Setters,
                         ::testing::Combine(::testing::ValuesIn(SetterCases()), ::testing::Bool()),
                         [](const auto& row) {
                             return std::string(std::get<0>(row.param).name) +
                                    (std::get<1>(row.param) ? "WhileApplyingAnImage" : "");
                         });

// Link masks of both sides (inputs first, then outputs), the channel edited, the channels that
// must take the edit and the channel the record names (the one whose mask the processor applies).
struct LinkCase {
    const char* name;
    std::vector<std::uint16_t> masks;  // channels 0.. in order; the rest keep their own bit
    int edited;
    // Channels whose gain must become 123; every other channel must keep its default.
    std::vector<int> written;
    // Channel sent in the gain record, which must also be what GetLinkGroupLeader returns for the
    // edited channel.
    int named;
};

// Bits count within a side: inputs from channel 0, outputs from channel 3. In the output row,
// channel 3's mask 0b101101 selects outputs 0, 2, 3 and 5, that is channels 3, 5, 6 and 8. Editing
// channel 6 (output 3) therefore writes all four and names channel 3. In the row with masks
// {0b101, 0b110, 0}, channel 0 is the lowest mask holding bit 2, so editing channel 2 writes 0 and
// 2.
std::vector<LinkCase> LinkCases() {
    return {
        {"leader writes its followers", {0b011, 0}, 0, {0, 1}, 0},
        {"follower writes its leader's group", {0b011, 0}, 1, {0, 1}, 0},
        {"mask without its own bit writes only what it names", {0b010}, 0, {1}, 0},
        {"follower of a group led by the middle input", {0b001, 0b110, 0}, 2, {1, 2}, 1},
        {"the first lower channel holding the bit gives the group",
         {0b101, 0b110, 0},
         2,
         {0, 2},
         0},
        {"a follower nobody names writes nothing", {0b001, 0b010, 0}, 2, {}, 2},
        {"bits beyond the side select nothing", {0xFFF9}, 0, {0}, 0},
        {"output group, edited from a follower",
         {1, 2, 4, 0b101101, 0b000010, 0, 0, 0b010000, 0},
         6,
         {3, 5, 6, 8},
         3},
        {"output bits beyond the six outputs select nothing", {1, 2, 4, 0xFFC1}, 3, {3}, 3},
    };
}

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

// A row's sentence as a test name: "follower writes its leader's group" gives
// "FollowerWritesItsLeadersGroup".
std::string RowIdentifier(std::string_view sentence) {
    std::string name;
    bool wordStart = true;
    for (const char c : sentence) {
        if (c == ' ') {
            wordStart = true;
        } else if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
            // Characters that fail isalnum, such as the apostrophe, are dropped without starting a
            // word, so "leader's" gives "Leaders". The unsigned char casts keep isalnum and
            // toupper defined for bytes above 0x7F.
            name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
            wordStart = false;
        }
    }
    return name;
}

class GainLinkGroups : public ::testing::TestWithParam<LinkCase> {};

TEST_P(GainLinkGroups, GainFollowsTheLinkGroupAndNamesTheChannelWhoseMaskGivesIt) {
    const LinkCase& c = GetParam();
    RecordingHost h;
    LUnitControl m(h);
    // Masks are set only for the listed channels; the others keep their default masks.
    for (std::size_t ch = 0; ch < c.masks.size(); ++ch) {
        m.SetLinkMask(static_cast<int>(ch), c.masks[ch]);
    }
    // Drops the records sent by SetLinkMask, so the only record left is the one for the gain edit.
    h.sent.clear();

    m.SetGain(c.edited, 123);

    const UnitImage defaults = DefaultUnitImage();
    // Checks every channel, so a write outside the expected group fails as well as a missing one.
    for (int ch = 0; ch < ChannelCount; ++ch) {
        const bool linked = std::find(c.written.begin(), c.written.end(), ch) != c.written.end();
        EXPECT_EQ(m.GetGain(ch), linked ? 123 : defaults.Gain(ch)) << "channel " << ch;
    }
    EXPECT_EQ(m.GetLinkGroupLeader(c.edited), c.named);
    ASSERT_EQ(h.sent.size(), 1u);
    // The payload is the named channel, then 123 as a 16-bit value, low byte first.
    EXPECT_EQ(h.sent[0].Payload(), (Bytes{static_cast<std::uint8_t>(c.named), 123, 0}));
}

INSTANTIATE_TEST_SUITE_P(EveryLayout, GainLinkGroups, ::testing::ValuesIn(LinkCases()),
                         [](const auto& row) { return RowIdentifier(row.param.name); });

// Every setter that follows links, edited from a follower: the leader takes the edit too, so the
// image (and any preset file or record built from it later) carries what the follower shows.
TEST_F(LUnitControlTest, EveryLinkedSetterReachesTheLeaderFromAFollower) {
    // InA's mask 0b011 covers inputs 0 and 1. Channel 3's mask 0b101 covers outputs 0 and 2, that
    // is channels 3 and 5. Zero masks on the followers make the group come only from the leaders.
    model_.SetLinkMask(0, 0b011);  // InA leads InB
    model_.SetLinkMask(1, 0);
    model_.SetLinkMask(3, 0b101);  // Out1 leads Out3
    model_.SetLinkMask(5, 0);

    const GateParams gate{Le16(1), Le16(2), Le16(30), Le16(40)};
    const CompressorParams comp{15, 12, Le16(998), Le16(2999), Le16(220)};
    const PeqBandParams band{Le16(0), Le16(300), 100, ptAllpass2};
    const CrossoverParams crossover{Le16(77), Le16(88), 20, 19};
    // Every edit below goes to a follower (1 or 5), so each check on 0 or 3 shows the edit reached
    // the leader.
    model_.SetGate(1, gate);
    model_.SetCompressor(5, comp);
    model_.SetPolarity(1, 1);
    model_.SetPeqBand(5, 8, band, 1);
    model_.SetHighPass(1, crossover);
    model_.SetLowPass(5, crossover);
    model_.SetDelay(5, 65280);
    model_.SetMute(1, 1);
    model_.SetMute(5, 1);

    for (int leader : {0, 3}) {
        SCOPED_TRACE(leader);
        const int follower = leader == 0 ? 1 : 5;
        EXPECT_TRUE(model_.GetMute(leader));
        EXPECT_TRUE(model_.GetMute(follower));
        EXPECT_TRUE(model_.GetCrossover(leader) == model_.GetCrossover(follower));
        EXPECT_EQ(model_.GetPolarity(leader), model_.GetPolarity(follower));
        EXPECT_EQ(model_.GetDelay(leader), model_.GetDelay(follower));
    }
    EXPECT_TRUE(model_.GetGate(0) == gate);
    EXPECT_TRUE(model_.GetPolarity(0));
    EXPECT_EQ(model_.GetCrossover(0).HighPassFreq, 77);
    // Only the output group had its low-pass edited, so InA keeps its own low-pass frequency, 300
    // here.
    EXPECT_EQ(model_.GetCrossover(0).LowPassFreq, 300);
    EXPECT_TRUE(model_.GetCompressor(3) == comp);
    EXPECT_TRUE(model_.GetPeqBand(3, 8) == band);
    // The bypass flag given with the band edit on channel 5 sets bit 8 in both channels of the
    // group.
    EXPECT_TRUE(model_.IsBandBypassed(3, 8));
    EXPECT_TRUE(model_.IsBandBypassed(5, 8));
    EXPECT_EQ(model_.GetCrossover(3).LowPassFreq, 88);
    EXPECT_EQ(model_.GetDelay(3), 65280);
    // Channels outside the groups keep their defaults.
    EXPECT_FALSE(model_.GetMute(2));
    EXPECT_FALSE(model_.GetMute(4));
    EXPECT_EQ(model_.GetDelay(4), 0);
    EXPECT_TRUE(model_.GetGate(2) == DefaultUnitImage().Inputs[2].Gate);
}

TEST_F(LUnitControlTest, BandBypassIsSetAndClearedInEveryLinkedChannel) {
    // Output bits 3 and 4 are channels 6 and 7.
    model_.SetLinkMask(6, 0b011000);  // Out4 leads Out5
    model_.SetLinkMask(7, 0);
    const PeqBandParams band = model_.GetPeqBand(6, 2);
    // The band's own values are sent back unchanged, so the bypass flag is the only difference:
    // bit 2, which is 0x0004.
    model_.SetPeqBand(6, 2, band, 1);
    EXPECT_EQ(model_.GetImage().BandBypassMasks[6], 0x0004);
    EXPECT_EQ(model_.GetImage().BandBypassMasks[7], 0x0004);
    // Clearing from the follower must clear the leader's bit as well.
    model_.SetPeqBand(7, 2, band, 0);
    EXPECT_EQ(model_.GetImage().BandBypassMasks[6], 0);
    EXPECT_EQ(model_.GetImage().BandBypassMasks[7], 0);
    EXPECT_EQ(host_.dirtyCurves, (std::vector<int>{6, 7}));
}

TEST_F(LUnitControlTest, CopyChannelCopiesSettingsAndStatesButKeepsIdentity) {
    const CompressorParams comp{5, 3, Le16(20), Le16(100), Le16(170)};
    model_.SetCompressor(3, comp);
    model_.SetGain(3, 111);
    model_.SetPeqBand(3, 4, PeqBandParams{Le16(10), Le16(20), 30, ptHighPass}, 1);
    model_.SetMute(3, 1);
    // Bit 0 of the output EQ-bypass mask is channel 3 (output 0). After the copy, bit 3 (channel
    // 6) is set too, giving 0b001001.
    model_.SetEqBypassMask(3, 0b000001);
    model_.SetMute(6, 1);  // Out4 muted, Out1 after the copy: not
    model_.SetLinkMask(6, 0b011000);
    model_.SetRouting(6, 0b110);
    // Unmutes the source again, so the copy has to clear Out4's mute rather than leave it set.
    model_.SetMute(3, 0);
    host_.sent.clear();

    model_.CopyChannel(3, 6);

    const UnitImage& image = model_.GetImage();
    EXPECT_TRUE(model_.GetCompressor(6) == comp);
    EXPECT_EQ(model_.GetGain(6), 111);
    EXPECT_TRUE(model_.GetPeqBand(6, 4) == model_.GetPeqBand(3, 4));
    // The copied bypass of band 4 gives bit 4, 0x0010.
    EXPECT_EQ(image.BandBypassMasks[6], 0x0010);
    EXPECT_FALSE(model_.GetMute(6));
    EXPECT_EQ(model_.GetEqBypassMask(6), 0b001001);
    // Out4 keeps its name, routing and link mask.
    EXPECT_TRUE(image.Name(6) == DefaultUnitImage().Name(6));
    EXPECT_EQ(model_.GetRoutingMask(6), 0b110);
    EXPECT_EQ(model_.GetLinkMask(6), 0b011000);
    // The copy changes the image only and sends no records.
    EXPECT_TRUE(host_.sent.empty());

    // Copying from input 0 to output 3 crosses sides and must throw.
    EXPECT_THROW(model_.CopyChannel(0, 3), EListError);
}

TEST_F(LUnitControlTest, GettersReadTheDefaultImage) {
    EXPECT_EQ(model_.GetGain(3), 280);
    EXPECT_EQ(model_.GetGain(0), 0);
    EXPECT_EQ(model_.GetLinkMask(5), 0b000100);
    EXPECT_EQ(model_.GetRoutingMask(6), 1);
    EXPECT_EQ(model_.GetPeqBand(8, 8).Freq, 285);
    EXPECT_EQ(model_.GetCompressor(4).Threshold, 220);
    EXPECT_EQ(model_.GetGate(2).Release, 99);
    EXPECT_EQ(std::string(model_.GetPresetName().begin(), model_.GetPresetName().end()),
              "Default Preset");
    EXPECT_EQ(model_.GetChannelName(8)[3], '6');

    model_.SetPeqBand(8, 8, PeqBandParams{}, 0);
    // GetDefaultPeqBand reads the default image, not the edited one, so it still gives 285.
    EXPECT_EQ(model_.GetDefaultPeqBand(8, 8).Freq, 285);
    model_.LoadDefaults();
    EXPECT_TRUE(model_.GetImage() == DefaultUnitImage());
}

TEST_F(LUnitControlTest, ChannelsOutsideTheOperationRaiseAListError) {
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"gate of an output", [&] { model_.GetGate(3); }},
        {"compressor of an input", [&] { model_.SetCompressor(2, {}); }},
        {"routing of an input", [&] { model_.SetRouting(0, 1); }},
        {"channel 9", [&] { model_.SetGain(9, 0); }},
        {"channel -1", [&] { model_.GetMute(-1); }},
        {"band 8 of an input", [&] { model_.SetPeqBand(2, 8, {}, 0); }},
        {"slot 30", [&] { model_.IsPresetUsed(30); }},
    };
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        EXPECT_THROW(call(), EListError);
    }
    // Every rejected call leaves no partial write in the image and sends no record.
    EXPECT_TRUE(model_.GetImage() == DefaultUnitImage());
    EXPECT_TRUE(host_.sent.empty());
}

TEST_F(LUnitControlTest, PresetMapMarksSlotsThatReadFF) {
    Bytes map(30, 0);
    map[0] = 0xFF;
    map[2] = 0xFF;
    map[29] = 0xFF;
    map[5] = 0x01;
    // Only 0xFF marks a slot as used; slot 5's 0x01 does not.
    ASSERT_TRUE(model_.SetPresetMap(map));
    for (int k = 0; k < 30; ++k)
        EXPECT_EQ(model_.IsPresetUsed(k), k == 0 || k == 2 || k == 29) << k;

    model_.SetPresetUsed(5);
    EXPECT_TRUE(model_.IsPresetUsed(5));
    // A new map replaces every flag.
    ASSERT_TRUE(model_.SetPresetMap(Bytes(31, 0)));
    for (int k = 0; k < 30; ++k) EXPECT_FALSE(model_.IsPresetUsed(k)) << k;
}

TEST_F(LUnitControlTest, ShortRepliesAreRejectedWhole) {
    ASSERT_TRUE(model_.SetPresetMap(Bytes(30, 0xFF)));
    // A map shorter than 30 bytes returns false and leaves the earlier flags as they were.
    EXPECT_FALSE(model_.SetPresetMap(Bytes(29, 0)));
    EXPECT_FALSE(model_.SetPresetMap(Bytes{}));
    for (int k = 0; k < 30; ++k) EXPECT_TRUE(model_.IsPresetUsed(k)) << k;

    EXPECT_FALSE(model_.SetPresetName(Bytes(13, 'x')));
    EXPECT_TRUE(model_.GetImage() == DefaultUnitImage());

    // A name reply needs 15 bytes, and the slot argument must lie from 1 to 30.
    EXPECT_FALSE(model_.ShowPresetName(3, Bytes(14, 'x')));
    EXPECT_FALSE(model_.ShowPresetName(0, Bytes(15, 'x')));
    EXPECT_FALSE(model_.ShowPresetName(31, Bytes(15, 'x')));
    EXPECT_TRUE(host_.recallRows.empty());
    EXPECT_TRUE(host_.storeRows.empty());
}

TEST_F(LUnitControlTest, PresetNameTakesFourteenBytes) {
    const std::string name("Live Stage 1\0\0tail", 18);
    // Of the 18 bytes only the first 14 are kept, including the zeros inside them.
    ASSERT_TRUE(model_.SetPresetName(Bytes(name.begin(), name.end())));
    EXPECT_EQ(std::string(model_.GetPresetName().begin(), model_.GetPresetName().end()),
              std::string("Live Stage 1\0\0", 14));
}

TEST_F(LUnitControlTest, PresetNamesFillBothGrids) {
    Bytes zeros(15, 0);
    zeros[0] = 2;
    // Recall rows are keyed by the slot argument and store rows by one less. An all-zero name
    // shows as 14 blanks.
    ASSERT_TRUE(model_.ShowPresetName(3, zeros));
    EXPECT_EQ(host_.recallRows.at(3), std::string(14, ' '));
    EXPECT_EQ(host_.storeRows.at(2), std::string(14, ' '));

    // Names come from the processor in GBK: "中文" then zero bytes.
    const Bytes chinese{29, 0xD6, 0xD0, 0xCE, 0xC4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    ASSERT_TRUE(model_.ShowPresetName(30, chinese));
    // Six UTF-8 bytes for the two characters, then ten blanks.
    EXPECT_EQ(host_.recallRows.at(30), "\xE4\xB8\xAD\xE6\x96\x87" + std::string(10, ' '));
    EXPECT_EQ(host_.storeRows.at(29), host_.recallRows.at(30));
}

TEST_F(LUnitControlTest, PresetGridsShowANameUpToItsFirstZero) {
    struct TCase {
        const char* name;
        std::string bytes;  // the fourteen name bytes
        std::string shown;
    };
    const TCase cases[] = {
        {"left over after the zero", std::string("Out1\0XYZ\0\0\0\0\0\0", 14),
         "Out1" + std::string(10, ' ')},
        {"tab from the front panel", std::string("Ki\tck\0\0\0\0\0\0\0\0\0", 14),
         "Ki ck" + std::string(9, ' ')},
        {"all fourteen used", "Live Stage 12A", "Live Stage 12A"},
    };
    for (const TCase& c : cases) {
        // The first byte is one less than the slot argument, as in the other replies here. The
        // fourteen name bytes follow it.
        Bytes payload{7};
        payload.insert(payload.end(), c.bytes.begin(), c.bytes.end());
        ASSERT_TRUE(model_.ShowPresetName(8, payload)) << c.name;
        EXPECT_EQ(host_.recallRows.at(8), c.shown) << c.name;
        EXPECT_EQ(host_.storeRows.at(7), c.shown) << c.name;
    }
}

TEST_F(LUnitControlTest, ResetPresetGridsNamesEveryUserPreset) {
    // The factory row, 0, is left alone. Recall rows run up to 30 and store rows from 0, each
    // showing the default image's preset name.
    model_.ResetPresetGrids();
    EXPECT_EQ(host_.recallRows.size(), 30u);
    EXPECT_EQ(host_.storeRows.size(), 30u);
    EXPECT_EQ(host_.recallRows.count(0), 0u);  // the factory preset's row is not touched
    EXPECT_EQ(host_.recallRows.at(1), "Default Preset");
    EXPECT_EQ(host_.recallRows.at(30), "Default Preset");
    EXPECT_EQ(host_.storeRows.at(0), "Default Preset");
    EXPECT_EQ(host_.storeRows.at(29), "Default Preset");
}

}  // namespace
}  // namespace dsp
