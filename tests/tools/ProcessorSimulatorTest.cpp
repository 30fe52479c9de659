#include "tools/sim/ProcessorSimulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <stop_token>
#include <thread>
#include <vector>

#include "model/UnitImage.h"
#include "tests/tools/SimTestSupport.h"
#include "tools/sim/FactoryImage.h"
#include "tools/sim/OddMemory.h"
#include "tools/sim/SimLog.h"

namespace dsp::sim {
namespace {

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }
Bytes Repeat(std::size_t n, std::uint8_t v) { return Bytes(n, v); }
Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct ReplyCase {
    const char* name;
    std::uint8_t code;
    Bytes payload;
    std::uint8_t replyCode;
    Bytes replyPayload;  // compared when replySize < 0
    int replySize;       // -1: compare replyPayload
};

void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }

class SimulatorReplies : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(SimulatorReplies, AnswersEachCommandAsTheEditorExpects) {
    const ReplyCase& c = GetParam();
    ProcessorSimulator sim;
    SimFrame r = Ask(sim, c.code, c.payload);
    EXPECT_EQ(r.code, c.replyCode);
    EXPECT_EQ(r.sender, 1);
    EXPECT_EQ(r.receiver, 0);
    if (c.replySize < 0) {
        EXPECT_EQ(r.payload, c.replyPayload);
    } else {
        EXPECT_EQ(static_cast<int>(r.payload.size()), c.replySize);
    }
    EXPECT_TRUE(sim.Faults().empty()) << sim.Faults()[0];
}

INSTANTIATE_TEST_SUITE_P(
    Codes, SimulatorReplies,
    ::testing::Values(
        ReplyCase{"connect", 16, {}, 16, {}, -1},
        ReplyCase{"identity", 19, {}, 19, Text("WQJ V010"), -1},
        ReplyCase{"status", 44, {}, 44, {0, 0, 0, 0, 0, 0}, -1},
        ReplyCase{"preset_map", 34, {}, 34, Repeat(30, 0), -1},
        ReplyCase{"preset_number", 20, {}, 20, {0}, -1},
        ReplyCase{"preset_name", 41, {5}, 41, Concat({5}, Text("Default Preset")), -1},
        ReplyCase{"settings_block", 39, {3}, 36, {}, 51},
        ReplyCase{"device_read", 25, {0, 0, 18}, 25, Repeat(18, 0), -1},
        ReplyCase{"preset_block", 40, {15}, 40, {}, 51},
        ReplyCase{"download", 37, Concat({2, 4}, Repeat(50, 0x64)), 37, {2}, -1},
        ReplyCase{"password", 45, {0, 0, 0, 0, 0}, 45, {0, 1}, -1},
        ReplyCase{"levels", 64, {}, 64, {}, 37}, ReplyCase{"keep_alive", 18, {}, 1, {}, -1},
        ReplyCase{"device_write", 26, {1, 0, 2, 7, 8}, 1, {}, -1},
        ReplyCase{"recall", 32, {0}, 1, {}, -1}, ReplyCase{"store", 33, {1}, 1, {}, -1},
        ReplyCase{"factory_reset", 35, {}, 1, {}, -1}, ReplyCase{"select", 36, {1}, 1, {}, -1},
        ReplyCase{"preset_name_set", 38, Text("Stage left    "), 1, {}, -1},
        ReplyCase{"copy", 42, {3, 4}, 1, {}, -1},
        ReplyCase{"gain_echo", 52, {3, 0x18, 1}, 52, {}, -1},
        ReplyCase{"goodbye_echo", 17, {}, 17, {}, -1},
        ReplyCase{"set_lock_echo", 47, {0, 0, 0, 0}, 47, {}, -1},
        ReplyCase{"work_mode_echo", 57, {3, 10}, 57, {}, -1},
        ReplyCase{"unknown_echo", 99, {}, 99, {}, -1}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Simulator, RestartIsNotAnswered) {
    ProcessorSimulator sim;
    auto replies = sim.Receive(EditorFrame(4));
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_TRUE(replies[0].bytes.empty());
}

TEST(Simulator, ConnectSequenceReadsBackTheFactoryImage) {
    ProcessorSimulator sim;
    EXPECT_EQ(Ask(sim, 16).code, 16);
    EXPECT_EQ(Ask(sim, 19).payload, Text("WQJ V010"));
    EXPECT_EQ(Ask(sim, 34).payload.size(), 30u);
    EXPECT_EQ(Ask(sim, 20).payload, Bytes{0});
    for (std::uint8_t s = 0; s < 30; ++s) EXPECT_EQ(Ask(sim, 41, {s}).payload[0], s);
    Bytes image = ReadSettings(sim);
    ASSERT_EQ(image.size(), 800u);
    Bytes factory = FactoryImage();
    EXPECT_TRUE(std::equal(factory.begin(), factory.end(), image.begin()));
    EXPECT_EQ(sim.FrameCount(), 4 + 30 + 16);
    EXPECT_TRUE(sim.Faults().empty());
}

// Every reply, also one in a long stream fed in odd chunks, comes exactly once.
TEST(Simulator, AnswersEveryFrameOnceWhateverTheChunks) {
    ProcessorSimulator sim;
    Bytes stream;
    for (int i = 0; i < 40; ++i)
        stream = Concat(stream, EditorFrame(i % 2 ? 64 : 52, i % 2 ? Bytes{} : Bytes{3, 0x18, 1}));
    int answers = 0;
    for (std::size_t at = 0; at < stream.size(); at += 7) {
        const std::size_t n = std::min<std::size_t>(7, stream.size() - at);
        for (const SimReply& r : sim.Receive(stream.data() + at, n)) answers += !r.bytes.empty();
    }
    EXPECT_EQ(answers, 40);
}

class SimulatorMemory : public ::testing::Test {
protected:
    std::uint16_t Word(int offset) { return sim_.Memory().Word(offset); }
    int Channel(int ch) { return ProcessorMemory::ChannelOffset(ch); }
    ProcessorSimulator sim_;
};

TEST_F(SimulatorMemory, EditsFollowTheLinkGroup) {
    Ask(sim_, 59, {0, 0b011});       // InA linked with InB
    Ask(sim_, 52, {0, 0x10, 0x01});  // gain of InA
    Ask(sim_, 53, {1, 1});           // mute InB (its own mask: only itself)
    EXPECT_EQ(Word(Channel(0) + 70), 0x110);
    EXPECT_EQ(Word(Channel(1) + 70), 0x110);
    EXPECT_EQ(Word(Channel(2) + 70), 0);
    EXPECT_EQ(Word(766), 0b010);
    Ask(sim_, 59, {3, 0b100});       // Out1's mask names only Out3
    Ask(sim_, 56, {3, 0x20, 0x03});  // delay of Out1 goes to Out3 alone
    EXPECT_EQ(Word(Channel(3) + 82), 0);
    EXPECT_EQ(Word(Channel(5) + 82), 0x320);
}

TEST_F(SimulatorMemory, EqBandCarriesItsBypassBit) {
    Ask(sim_, 51, {4, 8, 100, 0, 200, 0, 50, 2, 1});
    const int band = Channel(4) + 16 + 6 * 8;
    EXPECT_EQ(Word(band), 100);
    EXPECT_EQ(Word(band + 2), 200);
    EXPECT_EQ(sim_.Memory().current[band + 4], 50);
    EXPECT_EQ(sim_.Memory().current[band + 5], 2);
    EXPECT_EQ(Word(770 + 2 * 4), 1 << 8);
    Ask(sim_, 51, {4, 8, 100, 0, 200, 0, 50, 2, 0});
    EXPECT_EQ(Word(770 + 2 * 4), 0);
}

TEST_F(SimulatorMemory, CrossoverHalvesStayApart) {
    Ask(sim_, 50, {6, 60, 0, 7});    // high-pass of Out4
    Ask(sim_, 49, {6, 0x20, 1, 9});  // low-pass of Out4
    const int x = Channel(6) + 10;
    EXPECT_EQ(Word(x), 60);
    EXPECT_EQ(Word(x + 2), 0x120);
    EXPECT_EQ(sim_.Memory().current[x + 4], 7);
    EXPECT_EQ(sim_.Memory().current[x + 5], 9);
}

TEST_F(SimulatorMemory, CopyKeepsNameRoutingAndLinks) {
    Ask(sim_, 52, {3, 0x00, 0x01});
    Ask(sim_, 53, {3, 1});
    Ask(sim_, 60, {3, 1});
    Ask(sim_, 51, {3, 0, 1, 0, 2, 0, 3, 4, 1});
    Ask(sim_, 42, {3, 6});
    const ProcessorMemory m = sim_.Memory();
    EXPECT_EQ(m.Word(Channel(6) + 78), 0x100);
    EXPECT_EQ(m.Word(768) & (1 << 3), 1 << 3);
    EXPECT_EQ(m.Word(796) & (1 << 3), 1 << 3);
    EXPECT_EQ(m.Word(770 + 2 * 6), 1);
    EXPECT_EQ(std::string(m.current.begin() + Channel(6), m.current.begin() + Channel(6) + 4),
              "Out4");
    EXPECT_EQ(m.Word(Channel(6) + 8), 1);        // routing of Out4 stays InA
    EXPECT_EQ(m.Word(Channel(6) + 84), 1 << 3);  // its own link bit
}

TEST_F(SimulatorMemory, StoreRecallAndPresetReads) {
    Ask(sim_, 52, {0, 0x2C, 0x01});
    Ask(sim_, 38, Text("Front of house"));
    EXPECT_EQ(Ask(sim_, 33, {3}).code, 1);
    EXPECT_EQ(Ask(sim_, 34).payload[2], 0xFF);
    EXPECT_EQ(Ask(sim_, 41, {2}).payload, Concat({2}, Text("Front of house")));
    EXPECT_EQ(Ask(sim_, 20).payload, Bytes{3});
    Ask(sim_, 52, {0, 0, 0});
    Ask(sim_, 32, {3});
    EXPECT_EQ(Word(Channel(0) + 70), 0x12C);
    Ask(sim_, 36, {3});
    Bytes preset;
    for (std::uint8_t b = 0; b < 16; ++b) {
        SimFrame r = Ask(sim_, 40, {b});
        preset.insert(preset.end(), r.payload.begin() + 1, r.payload.end());
    }
    EXPECT_EQ(preset[0], 0xFF);
    EXPECT_EQ(preset[16 + 70], 0x2C);
    Ask(sim_, 32, {0});
    EXPECT_EQ(Word(Channel(0) + 70), 0);
    EXPECT_EQ(Ask(sim_, 20).payload, Bytes{0});
}

TEST_F(SimulatorMemory, FactoryResetClearsPresetsAndSettings) {
    Ask(sim_, 33, {7});
    Ask(sim_, 52, {4, 1, 1});
    Ask(sim_, 35);
    EXPECT_EQ(Ask(sim_, 34).payload, Repeat(30, 0));
    const Bytes factory = FactoryImage();
    const Bytes now = ReadSettings(sim_);
    EXPECT_TRUE(std::equal(factory.begin(), factory.end(), now.begin()));
}

TEST_F(SimulatorMemory, DownloadedSlotReadsBackAndCountsAsUsed) {
    Bytes record(800, 0);
    for (int i = 0; i < 800; ++i) record[i] = static_cast<std::uint8_t>(i * 7);
    record[0] = 0xFF;
    for (std::uint8_t b = 0; b < 16; ++b) {
        Bytes payload{b, 4};
        payload.insert(payload.end(), record.begin() + 50 * b, record.begin() + 50 * (b + 1));
        EXPECT_EQ(Ask(sim_, 37, payload).payload, Bytes{b});
    }
    EXPECT_EQ(Ask(sim_, 34).payload[4], 0xFF);
    Ask(sim_, 36, {5});
    Bytes back;
    for (std::uint8_t b = 0; b < 16; ++b) {
        SimFrame r = Ask(sim_, 40, {b});
        back.insert(back.end(), r.payload.begin() + 1, r.payload.end());
    }
    EXPECT_EQ(back, record);
}

// A recall loads the slot as it is, stored or not: the preset number, the name and the settings
// it reads back always belong together.
TEST_F(SimulatorMemory, RecallOfAnUnusedSlotLoadsThatSlot) {
    Ask(sim_, 38, Text("Front of house"));
    Ask(sim_, 52, {0, 0x2C, 0x01});
    EXPECT_EQ(Ask(sim_, 32, {7}).code, 1);
    EXPECT_EQ(Ask(sim_, 20).payload, Bytes{7});
    const Bytes factory = FactoryImage();
    const Bytes now = ReadSettings(sim_);
    EXPECT_TRUE(std::equal(factory.begin(), factory.end(), now.begin()));
    EXPECT_EQ(Ask(sim_, 41, {6}).payload, Concat({6}, Text("Default Preset")));
    EXPECT_FALSE(sim_.Memory().presetUsed[6]);
    EXPECT_TRUE(sim_.Faults().empty());
}

TEST_F(SimulatorMemory, DeviceBytesWriteAndRead) {
    Bytes data;
    for (std::uint8_t i = 1; i <= 17; ++i) data.push_back(i);
    Ask(sim_, 26, Concat({1, 0, 17}, data));
    EXPECT_EQ(Ask(sim_, 25, {0, 0, 18}).payload, Concat({0}, data));
}

TEST_F(SimulatorMemory, LockAndPassword) {
    sim_.SetLock("1234");
    EXPECT_EQ(Ask(sim_, 44).payload[5], 1);
    EXPECT_EQ(Ask(sim_, 45, Concat({0}, Text("1234"))).payload, (Bytes{0, 1}));
    EXPECT_EQ(Ask(sim_, 45, Concat({0}, Text("1235"))).payload, (Bytes{0, 0}));
    Ask(sim_, 47, {0, 0, 0, 0});
    EXPECT_EQ(Ask(sim_, 44).payload[5], 0);
    Ask(sim_, 47, {'a', 'b', 0, 0});
    EXPECT_EQ(Ask(sim_, 44).payload[5], 1);
}

TEST_F(SimulatorMemory, BadPayloadIsAFaultYetAnswered) {
    EXPECT_EQ(Ask(sim_, 52, {12, 0, 0}).code, 52);
    EXPECT_EQ(Ask(sim_, 51, {0, 8, 0, 0, 0, 0, 0, 0, 0}).code, 51);  // inputs have 8 bands
    EXPECT_EQ(Ask(sim_, 48, {3}).code, 48);
    EXPECT_EQ(sim_.Faults().size(), 3u);
    EXPECT_EQ(sim_.Memory().current, ProcessorSimulator().Memory().current);
}

// A value the processor cannot take is the editor's fault: counted, logged and not applied, and
// the command is still answered. The ends of each range are taken.
struct TRangeCase {
    const char* name;
    std::uint8_t code;
    Bytes bad;
    Bytes edge;
    std::size_t faults;  // fields out of range in bad
};

void PrintTo(const TRangeCase& c, std::ostream* os) { *os << c.name; }

class SimulatorRanges : public ::testing::TestWithParam<TRangeCase> {};

TEST_P(SimulatorRanges, CountsEachFieldOutOfRangeAndChangesNothing) {
    const TRangeCase& c = GetParam();
    ProcessorSimulator sim;
    const SimLogRecord log(sim);
    const MemoryImage before = sim.Memory().current;
    EXPECT_NE(Ask(sim, c.code, c.bad).code, 0);
    EXPECT_EQ(sim.FaultCount(), c.faults);
    const std::vector<SimLogLine> lines = log.Lines();
    const auto faults = std::count_if(lines.begin(), lines.end(),
                                      [](const SimLogLine& line) { return line.Kind() == 'F'; });
    EXPECT_EQ(static_cast<std::size_t>(faults), c.faults);
    EXPECT_EQ(sim.Memory().current, before);
    sim.ClearRecord();
    Ask(sim, c.code, c.edge);
    EXPECT_EQ(sim.FaultCount(), 0u) << sim.Faults()[0];
}

INSTANTIATE_TEST_SUITE_P(
    Commands, SimulatorRanges,
    ::testing::Values(
        TRangeCase{"EqBand",
                   51,
                   {4, 1, 241, 0, 0x2D, 1, 101, 7, 0},
                   {4, 1, 240, 0, 0x2C, 1, 100, 6, 1},
                   4},
        TRangeCase{"HighPass", 50, {0, 0x2D, 1, 21}, {0, 0x2C, 1, 20}, 2},
        TRangeCase{"LowPass", 49, {8, 0xFF, 0xFF, 0}, {8, 0, 0, 0}, 1},
        TRangeCase{"Gain", 52, {3, 0x91, 1}, {3, 0x90, 1}, 1},
        TRangeCase{"Polarity", 54, {1, 2}, {1, 1}, 1},
        TRangeCase{"Delay", 56, {2, 1, 0xFF}, {2, 0, 0xFF}, 1},
        TRangeCase{
            "Gate", 62, {0, 0xE7, 3, 8, 0, 8, 0, 181, 0}, {0, 0xE6, 3, 9, 0, 0xE6, 3, 180, 0}, 4},
        TRangeCase{"Compressor",
                   48,
                   {5, 16, 13, 0xE7, 3, 0xB8, 0x0B, 221, 0},
                   {5, 15, 12, 0xE6, 3, 0xB7, 0x0B, 220, 0},
                   5},
        TRangeCase{"Routing", 58, {3, 8}, {3, 7}, 1},
        TRangeCase{"InputLink", 59, {2, 8}, {2, 7}, 1},
        TRangeCase{"OutputLink", 59, {8, 64}, {8, 63}, 1},
        TRangeCase{"ChannelName",
                   61,
                   {6, 'A', 0xFF, 0, 0, 0, 0, 0, 0},
                   {6, 'A', 0xFE, 0xA1, 0, 0, 0, 0, 0},
                   1},
        TRangeCase{"PresetName", 38, Concat(Text("Live"), Bytes{0, 'x', 0, 0, 0, 0, 0, 0, 0, 0}),
                   Concat(Text("Live"), Bytes(10, 0)), 1},
        TRangeCase{"DelayUnit", 21, {3}, {2}, 1},
        TRangeCase{"TestSignal", 57, {4, 31}, {3, 30}, 2}),
    [](const auto& p) { return std::string(p.param.name); });

// A downloaded preset is looked at whole once its last block is written.
TEST(SimulatorRangesOfDownloads, APresetWithFieldsOutOfRangeIsCountedOnItsLastBlock) {
    ProcessorSimulator sim;
    MemoryImage preset = sim.Memory().FactoryImage();
    preset[0] = 0xFF;
    const int out2 = ProcessorMemory::ChannelOffset(4);
    preset[out2 + 78] = 0xFF;                                    // gain 0x01FF
    preset[out2 + 16 + 4] = 128;                                 // band 0 Q
    preset[offsetof(UnitImage, OutputEqBypassMask) + 1] = 0x0D;  // a unit file's CR: no fault
    for (std::uint8_t b = 0; b < 16; ++b) {
        Bytes payload{b, 2};
        payload.insert(payload.end(), preset.begin() + 50 * b, preset.begin() + 50 * (b + 1));
        Ask(sim, 37, payload);
        EXPECT_EQ(sim.FaultCount(), b < 15 ? 0u : 2u) << static_cast<int>(b);
    }
}

TEST(SimulatorFaults, PlaysWhatTheTestAsks) {
    ProcessorSimulator sim;
    sim.SetSilent(true);
    EXPECT_TRUE(sim.Receive(EditorFrame(16))[0].bytes.empty());
    sim.SetSilent(false);

    sim.SetReplyDelay(250);
    EXPECT_EQ(sim.Receive(EditorFrame(16))[0].delayMs, 250);
    sim.SetReplyDelay(0);

    sim.SetGarbageBeforeReply({0x55, 0x10, 0x41});
    Bytes withGarbage = sim.Receive(EditorFrame(16))[0].bytes;
    EXPECT_EQ(Bytes(withGarbage.begin(), withGarbage.begin() + 3), (Bytes{0x55, 0x10, 0x41}));
    EXPECT_EQ(Bytes(withGarbage.begin() + 3, withGarbage.end()), BuildFrame(1, 0, 16, {}));
    sim.SetGarbageBeforeReply({});

    sim.SetDeviceId(2);
    EXPECT_EQ(Ask(sim, 16).sender, 2);
    sim.SetIdentity("WQJ V020");
    EXPECT_EQ(Ask(sim, 19).payload, Text("WQJ V020"));

    sim.SetDropAfterFrames(2);
    EXPECT_FALSE(sim.Receive(EditorFrame(16))[0].dropLink);
    EXPECT_TRUE(sim.Receive(EditorFrame(16))[0].dropLink);
}

TEST(SimulatorFaults, AStrictReceiverAnswersOnlyItsIdAndEveryProcessor) {
    ProcessorSimulator sim;
    sim.SetDeviceId(7);
    sim.SetStrictReceiver(true);
    EXPECT_TRUE(sim.Receive(EditorFrame(16, {}, 1))[0].bytes.empty());
    EXPECT_EQ(sim.Receive(EditorFrame(16, {}, 7))[0].bytes, BuildFrame(7, 0, 16, {}));
    EXPECT_EQ(sim.Receive(EditorFrame(16, {}, 255))[0].bytes, BuildFrame(7, 0, 16, {}));
    // What it leaves alone still changes nothing and is still recorded.
    EXPECT_EQ(sim.FrameCount(), 3);
}

TEST(SimulatorFaults, SplitRepliesAreMarkedForTwoPieces) {
    ProcessorSimulator sim;
    sim.SetSplitReplies(3);
    const SimReply reply = sim.Receive(EditorFrame(16))[0];
    EXPECT_EQ(reply.bytes, BuildFrame(1, 0, 16, {}));
    EXPECT_EQ(reply.splitTail, 3u);
    sim.SetSplitReplies(0);
    EXPECT_EQ(sim.Receive(EditorFrame(16))[0].splitTail, 0u);
}

TEST(SimulatorFaults, MalformedRepliesGoOutOnceEach) {
    ProcessorSimulator sim;
    sim.MalformNext(SimMalformation::ShortLevels);
    sim.MalformNext(SimMalformation::NameSlot30);
    sim.MalformNext(SimMalformation::Block16);
    EXPECT_EQ(Ask(sim, 64).payload.size(), 20u);
    EXPECT_EQ(Ask(sim, 64).payload.size(), 37u);
    EXPECT_EQ(Ask(sim, 41, {4}).payload[0], 30);
    EXPECT_EQ(Ask(sim, 41, {4}).payload[0], 4);
    const SimFrame block = Ask(sim, 39, {2});
    EXPECT_EQ(block.code, 36);
    EXPECT_EQ(block.payload[0], 16);
    EXPECT_EQ(block.payload.size(), 51u);
    EXPECT_EQ(Ask(sim, 39, {2}).payload[0], 2);

    sim.MalformNext(SimMalformation::DeviceShort);
    sim.MalformNext(SimMalformation::PresetAhead);
    sim.MalformNext(SimMalformation::WrittenAhead);
    EXPECT_EQ(Ask(sim, 25, {0, 0, 18}).payload.size(), 17u);
    EXPECT_EQ(Ask(sim, 25, {0, 0, 18}).payload.size(), 18u);
    const SimFrame presetBlock = Ask(sim, 40, {3});
    EXPECT_EQ(presetBlock.payload[0], 4);
    EXPECT_EQ(presetBlock.payload.size(), 51u);
    EXPECT_EQ(Ask(sim, 40, {3}).payload[0], 3);
    const Bytes download = Concat({2, 4}, Repeat(50, 0x64));
    EXPECT_EQ(Ask(sim, 37, download).payload, Bytes{3});
    EXPECT_EQ(Ask(sim, 37, download).payload, Bytes{2});

    // Well formed, every field out of range: the next settings or preset block, once.
    sim.MalformNext(SimMalformation::OutOfRange);
    sim.MalformNext(SimMalformation::OutOfRange);
    const SimFrame settings = Ask(sim, 39, {3});
    EXPECT_EQ(settings.code, 36);
    EXPECT_EQ(settings.payload, Concat({3}, Repeat(50, 0xFF)));
    Ask(sim, 36, {1});
    EXPECT_EQ(Ask(sim, 40, {15}).payload, Concat({15}, Repeat(50, 0xFF)));
    EXPECT_EQ(Ask(sim, 40, {15}).payload[1], sim.Memory().presets[0][750]);
    EXPECT_EQ(Ask(sim, 39, {3}).payload[1], sim.Memory().current[150]);
}

TEST(SimulatorFaults, UnaskedFramesFollowTheNextReplyOnly) {
    ProcessorSimulator sim;
    sim.SetSilent(true);
    sim.SendUnaskedAfterNext(2);
    // Nothing goes out with an answer that is not sent; the next one that is carries them.
    EXPECT_TRUE(sim.Receive(EditorFrame(16))[0].bytes.empty());
    sim.SetSilent(false);
    const Bytes shortLevels = BuildFrame(1, 0, 64, Repeat(20, 0));
    EXPECT_EQ(sim.Receive(EditorFrame(18))[0].bytes,
              Concat(Concat(BuildFrame(1, 0, 1, {}), shortLevels), shortLevels));
    EXPECT_EQ(sim.Receive(EditorFrame(18))[0].bytes, BuildFrame(1, 0, 1, {}));
}

// The line's faults as the simulator hands them to its doors.
TEST(SimulatorLineFaults, StrayBytesFollowEveryAnswerAndNothingElse) {
    ProcessorSimulator sim;
    sim.SetStrayAfterReply(true);
    const SimReply answered = sim.Receive(EditorFrame(16))[0];
    EXPECT_EQ(answered.bytes, BuildFrame(1, 0, 16, {}));  // the answer itself untouched
    EXPECT_EQ(answered.trailing, (Bytes{0x00, 0x00}));
    EXPECT_TRUE(sim.Receive(EditorFrame(4))[0].trailing.empty());  // restart: no answer
    sim.SetStrayAfterReply(false);
    EXPECT_TRUE(sim.Receive(EditorFrame(16))[0].trailing.empty());
}

TEST(SimulatorLineFaults, ALostFrameChangesNothingAndBringsTheLossSign) {
    ProcessorSimulator sim;
    const SimLogRecord log(sim);
    sim.SetGarbageBeforeReply({0x55});  // bytes before answers: not before the sign
    sim.SetStrayAfterReply(true);       // nor after it
    sim.SetByteGap(2);                  // but handed on as slowly as they are
    sim.LoseNextFrame();
    sim.LoseNextFrame();
    const Bytes gain = EditorFrame(52, {0, 0x10, 0x01});
    const MemoryImage before = sim.Memory().current;
    for (int copy = 0; copy < 2; ++copy) {
        const SimReply sign = sim.Receive(gain)[0];
        EXPECT_EQ(sign.bytes, (Bytes{0x00, 0x00})) << copy;
        EXPECT_TRUE(sign.trailing.empty());
        EXPECT_EQ(sign.byteGapMs, 2);
    }
    EXPECT_EQ(sim.Memory().current, before);
    EXPECT_EQ(Concat({0x55}, BuildFrame(1, 0, 52, {})), sim.Receive(gain)[0].bytes);
    EXPECT_NE(sim.Memory().current, before);
    // Lost frames were read off the line all the same.
    EXPECT_EQ(sim.FrameCount(), 3);
    const std::vector<SimLogLine> lines = log.Lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "R " + HexBytes(gain));
    EXPECT_EQ(lines[1].text, "L 00 00");
    EXPECT_TRUE(sim.Faults().empty());
}

// Frames lost by their codes: the first `after` of those codes pass, the next `count` are lost,
// frames of other codes pass meanwhile and count for nothing.
TEST(SimulatorLineFaults, LosesTheFramesOfTheCodesGivenAfterThoseThatPass) {
    ProcessorSimulator sim;
    const Bytes gain = EditorFrame(52, {0, 0x10, 0x01});
    sim.LoseFrames({52}, 2, 1);
    std::vector<bool> lost;
    for (const Bytes& frame : {gain, EditorFrame(16), gain, EditorFrame(16), gain, gain})
        lost.push_back(sim.Receive(frame)[0].bytes == Bytes{0x00, 0x00});
    EXPECT_EQ(lost, (std::vector<bool>{false, false, true, false, true, false}));
    // No codes: any frame.
    sim.LoseFrames({}, 1);
    EXPECT_EQ(sim.Receive(EditorFrame(16))[0].bytes, (Bytes{0x00, 0x00}));
    EXPECT_EQ(sim.Receive(EditorFrame(16))[0].bytes, BuildFrame(1, 0, 16, {}));
}

// The start of a frame that never comes, once, after the answer asked for; edits answered by
// the acknowledgement instead of their echo.
TEST(SimulatorLineFaults, AFrameStartAfterTheAnswerAskedForAndEditsAcknowledged) {
    ProcessorSimulator sim;
    sim.StrayFrameStartAfter(2);
    const Bytes start{0x10, 0x02, 0x01, 0x00, 0xFF};
    EXPECT_TRUE(sim.Receive(EditorFrame(16))[0].trailing.empty());
    EXPECT_TRUE(sim.Receive(EditorFrame(4))[0].trailing.empty());  // restart: no answer
    EXPECT_EQ(sim.Receive(EditorFrame(16))[0].trailing, start);
    EXPECT_TRUE(sim.Receive(EditorFrame(16))[0].trailing.empty());
    const Bytes gain = EditorFrame(52, {0, 0x10, 0x01});
    sim.SetAckEdits(true);
    EXPECT_EQ(sim.Receive(gain)[0].bytes, BuildFrame(1, 0, 1, {}));
    EXPECT_EQ(sim.Receive(EditorFrame(16))[0].bytes, BuildFrame(1, 0, 16, {}));
    sim.SetAckEdits(false);
    EXPECT_EQ(sim.Receive(gain)[0].bytes, BuildFrame(1, 0, 52, {}));
}

TEST(SimulatorLineFaults, ASwallowedAnswersFrameIsApplied) {
    ProcessorSimulator sim;
    sim.SwallowNextAnswer();
    sim.SendUnaskedAfterNext(1);
    EXPECT_TRUE(sim.Receive(EditorFrame(4))[0].bytes.empty());  // no answer to swallow: kept
    const MemoryImage before = sim.Memory().current;
    EXPECT_TRUE(sim.Receive(EditorFrame(52, {0, 0x10, 0x01}))[0].bytes.empty());
    EXPECT_NE(sim.Memory().current, before);
    // The next answer goes out, with what was to follow the swallowed one.
    EXPECT_EQ(sim.Receive(EditorFrame(16))[0].bytes,
              Concat(BuildFrame(1, 0, 16, {}), BuildFrame(1, 0, 64, Repeat(20, 0))));
}

// Faults once each, for the first answer to a frame of the codes given: an answer swallowed, a
// loss sign the line makes up before an answer, and a level answer followed by a copy of itself.
TEST(SimulatorLineFaults, OneShotFaultsStrikeTheFirstAnswerOfTheirCodes) {
    ProcessorSimulator sim;
    sim.SwallowNextAnswer({64});
    sim.StraySignBeforeNextAnswer({53});
    sim.CopyNextLevelAnswer();
    const Bytes mute = EditorFrame(53, {3, 1}), levels = EditorFrame(64);
    const Bytes levelAnswer = BuildFrame(1, 0, 64, Repeat(37, 0));
    const SimReply keepAlive = sim.Receive(EditorFrame(18))[0];
    EXPECT_EQ(keepAlive.bytes, BuildFrame(1, 0, 1, {}));
    EXPECT_TRUE(keepAlive.leading.empty());
    EXPECT_TRUE(sim.Receive(levels)[0].bytes.empty());  // swallowed
    const SimReply muted = sim.Receive(mute)[0];
    EXPECT_EQ(muted.leading, (Bytes{0x00, 0x00}));
    EXPECT_EQ(muted.bytes, BuildFrame(1, 0, 53, {}));
    EXPECT_TRUE(sim.Receive(mute)[0].leading.empty());
    EXPECT_EQ(sim.Receive(levels)[0].bytes, Concat(levelAnswer, levelAnswer));
    EXPECT_EQ(sim.Receive(levels)[0].bytes, levelAnswer);
}

TEST(SimulatorLineFaults, HoldsTheAnswersOfAllOrOfTheCodesGiven) {
    struct TCase {
        const char* name;
        int all;
        std::vector<std::uint8_t> codes;
        int codesMs;
        int gain, connect;  // the holds of a gain edit's answer and of a connect's
    };
    const std::vector<TCase> cases = {
        {"none", 0, {}, 0, 0, 0},
        {"all", 250, {}, 0, 250, 250},
        {"codes", 0, {48, 52, 62}, 1300, 1300, 0},
        {"the longer of both", 250, {48, 52, 62}, 1300, 1300, 250},
        {"codes shorter than all", 250, {52}, 100, 250, 250},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        ProcessorSimulator sim;
        sim.SetHoldAll(c.all);
        sim.SetHoldCodes(c.codes, c.codesMs);
        EXPECT_EQ(sim.Receive(EditorFrame(52, {0, 0x10, 0x01}))[0].holdMs, c.gain);
        EXPECT_EQ(sim.Receive(EditorFrame(16))[0].holdMs, c.connect);
        EXPECT_EQ(sim.Receive(EditorFrame(16))[0].delayMs, 0);  // the reading is not held up
    }
    // The loss sign is held with every answer; a code hold is the processor's, which knows no
    // code of a frame it lost.
    ProcessorSimulator sim;
    sim.SetHoldCodes({52}, 1300);
    sim.LoseNextFrame();
    EXPECT_EQ(sim.Receive(EditorFrame(52, {0, 0x10, 0x01}))[0].holdMs, 0);
    sim.SetHoldAll(250);
    sim.LoseNextFrame();
    EXPECT_EQ(sim.Receive(EditorFrame(52, {0, 0x10, 0x01}))[0].holdMs, 250);
}

TEST(SimulatorFaults, DropCountsTheFramesOfEachConnection) {
    ProcessorSimulator sim;
    sim.SetDropAfterFrames(2);
    for (int connection = 0; connection < 3; ++connection) {
        SCOPED_TRACE(connection);
        sim.StartConnection();
        EXPECT_FALSE(sim.Receive(EditorFrame(16))[0].dropLink);
        EXPECT_TRUE(sim.Receive(EditorFrame(18))[0].dropLink);
    }
}

// A simulator left running for days keeps the newest frames and the first faults, and counts
// the rest.
TEST(SimulatorRecord, StaysBoundedOnLongRuns) {
    ProcessorSimulator sim;
    const int frames = static_cast<int>(ProcessorSimulator::kKeptFrames) + 5;
    for (int i = 0; i < frames; ++i) sim.Receive(EditorFrame(i + 1 == frames ? 19 : 64));
    const std::vector<SimFrame> kept = sim.FramesRead();
    EXPECT_EQ(kept.size(), ProcessorSimulator::kKeptFrames);
    EXPECT_EQ(kept.back().code, 19);
    EXPECT_EQ(sim.FrameCount(), frames);

    Bytes badCheck = EditorFrame(18);
    badCheck.back() ^= 0xFF;
    const std::size_t faults = ProcessorSimulator::kKeptFaults + 3;
    for (std::size_t i = 0; i < faults; ++i) sim.Receive(badCheck);
    EXPECT_EQ(sim.Faults().size(), ProcessorSimulator::kKeptFaults);
    EXPECT_EQ(sim.FaultCount(), faults);
    sim.ClearRecord();
    EXPECT_EQ(sim.FrameCount(), 0);
    EXPECT_EQ(sim.FaultCount(), 0u);
}

TEST(SimulatorLevels, PacksLevelsAsTheProcessorDoes) {
    Bytes levels;
    ProcessorSimulator::PackLevel(levels, 0, 1.0f);
    ProcessorSimulator::PackLevel(levels, 4, 0.5f);
    levels[36] = 0b000010;
    EXPECT_EQ(Bytes(levels.begin(), levels.begin() + 3), (Bytes{0x80, 0x3F, 0x00}));
    ProcessorSimulator sim;
    sim.SetLevels(levels);
    EXPECT_EQ(Ask(sim, 64).payload, levels);
}

TEST(SimulatorLog, OneLinePerFrameReadAndWritten) {
    ProcessorSimulator sim;
    const SimLogRecord record(sim);
    Ask(sim, 18);
    sim.Receive(EditorFrame(4));
    const std::vector<SimLogLine> lines = record.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "R 10 02 00 01 01 12 10 03 13");
    EXPECT_EQ(lines[0].Bytes(), EditorFrame(18));
    EXPECT_EQ(lines[1].text, "W " + HexBytes(BuildFrame(1, 0, 1, {})));
    EXPECT_EQ(lines[2].text, "R " + HexBytes(EditorFrame(4)));
    EXPECT_EQ(record.Lines(2).size(), 1u);
}

// A thread that hands the simulator one level request after another until it ends, as a front
// end's server thread hands it the editor's frames.
class TFrameFeeder {
public:
    explicit TFrameFeeder(ProcessorSimulator& sim)
        : thread_([this, &sim](const std::stop_token& stop) {
              while (!stop.stop_requested()) {
                  sim.Receive(EditorFrame(64));
                  {
                      std::lock_guard<std::mutex> guard(lock_);
                      ++handed_;
                  }
                  more_.notify_all();
              }
          }) {}
    // Waits until it has handed count frames more than it had.
    bool HandsMore(int count) {
        std::unique_lock<std::mutex> lock(lock_);
        const int until = handed_ + count;
        return more_.wait_for(lock, std::chrono::seconds(10), [&] { return handed_ >= until; });
    }

private:
    std::mutex lock_;
    std::condition_variable more_;
    int handed_ = 0;
    std::jthread thread_;  // made after what it counts with, stopped before it goes
};

// Followers may go while the simulator's thread answers frames: once a subscription has ended
// its sink is called no more, nothing of a record that has gone is reached, and the others still
// get every line.
TEST(SimulatorLog, FollowersThatGoWhileFramesAreAnsweredAreReachedNoMore) {
    ProcessorSimulator sim;
    const SimLogRecord kept(sim);
    TFrameFeeder feeder(sim);
    struct TCalls {
        std::atomic<bool> ended{false};
        std::atomic<int> after{0};  // calls that came once the subscription had ended
    };
    const auto calls = std::make_shared<TCalls>();
    SimLogSubscription ended = sim.Subscribe([calls](const std::string&) {
        if (calls->ended) ++calls->after;
    });
    auto gone = std::make_unique<SimLogRecord>(sim);
    ASSERT_TRUE(gone->WaitUntil([](const auto& lines) { return lines.size() >= 10; },
                                std::chrono::steady_clock::now() + std::chrono::seconds(10)));
    ended.End();
    calls->ended = true;
    ASSERT_TRUE(feeder.HandsMore(10));
    ASSERT_EQ(calls->after, 0);
    gone.reset();
    const std::size_t before = kept.Lines().size();
    ASSERT_TRUE(feeder.HandsMore(10));
    EXPECT_GE(kept.Lines().size(), before + 10);
}

// A follower may outlive its simulator: it keeps the lines and touches nothing of the
// simulator as it goes.
TEST(SimulatorLog, ARecordOutlivesItsSimulatorWithItsLines) {
    auto sim = std::make_unique<ProcessorSimulator>();
    const SimLogRecord record(*sim);
    {
        TFrameFeeder feeder(*sim);
        ASSERT_TRUE(feeder.HandsMore(5));
    }  // the thread stops first, as a session's doors stop before its simulator
    sim.reset();
    const std::vector<SimLogLine> lines = record.Lines();
    ASSERT_GE(lines.size(), 10u);
    EXPECT_EQ(lines[0].Bytes(), EditorFrame(64));
    EXPECT_EQ(lines[1].Kind(), 'W');
}

// The start option's names, and memory a real processor may hold put into the current settings
// and into a stored preset 3 alike.
TEST(OddMemory, EachKindByItsNameInTheSettingsAndPreset3) {
    const UnitImage factory = UnitImage::FromBytes(
        std::span<const std::uint8_t, UnitImageSize>(FactoryImage().data(), UnitImageSize));
    struct TCase {
        const char* name;
        std::function<bool(const UnitImage&)> holds;
    };
    const std::vector<TCase> cases = {
        {"tab-in-name", [](const UnitImage& i) { return i.Name(0)[2] == '\t'; }},
        {"after-name-end",
         [](const UnitImage& i) { return i.Name(3)[4] == 0 && i.Name(3)[5] == 'X'; }},
        {"gain-out-of-range", [](const UnitImage& i) { return i.Band(0, 0).Gain == 0xFFFF; }},
        {"links-disagree",
         [](const UnitImage& i) {
             return i.LinkMask(3) == 0x01 && i.LinkMask(6) == 0x39 && i.LinkMask(7) == 0 &&
                    i.LinkMask(8) == 0;
         }},
        {"all-ff", [](const UnitImage& i) { return i.Gain(8) == 0xFFFF && i.Name(8)[0] == 0xFF; }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<OddMemory> kind = OddMemoryNamed(c.name);
        ASSERT_TRUE(kind.has_value());
        ProcessorMemory memory(FactoryImage());
        PutOddMemory(memory, *kind);
        const UnitImage current = UnitImage::FromBytes(
            std::span<const std::uint8_t, UnitImageSize>(memory.current.data(), UnitImageSize));
        const UnitImage preset = UnitImage::FromBytes(
            std::span<const std::uint8_t, UnitImageSize>(memory.presets[2].data(), UnitImageSize));
        EXPECT_TRUE(c.holds(current));
        EXPECT_TRUE(c.holds(preset));
        EXPECT_TRUE(memory.presetUsed[2]);
        EXPECT_EQ(preset.PresetStatus, 0xFF);
        if (*kind != OddMemory::AllFF) {
            EXPECT_EQ(current.Gain(8), factory.Gain(8)) << "the rest stays";
        }
    }
    EXPECT_FALSE(OddMemoryNamed("all-00").has_value());
}

// ---- the junk stream

// Each stream goes on where the last bytes taken left it: a random one is its seed's, the same
// for every simulator, and starts over when it is started again.
TEST(SimulatorJunk, EachStreamGoesOnFromWhereItWasAndARandomOneFromItsSeed) {
    ProcessorSimulator a, b;
    a.SetJunk(SimJunk::Random, 1000, 9);
    b.SetJunk(SimJunk::Random, 1000, 9);
    Bytes twice = a.JunkBytes(300);
    twice = Concat(twice, a.JunkBytes(700));
    EXPECT_EQ(twice, b.JunkBytes(1000));
    b.SetJunk(SimJunk::Random, 1000, 10);
    EXPECT_NE(b.JunkBytes(1000), Bytes(twice.begin(), twice.begin() + 1000));
    b.SetJunk(SimJunk::Random, 1000, 9);
    EXPECT_EQ(b.JunkBytes(1000), twice);
    // Random: every value comes, none much more often than the others.
    const Bytes many = a.JunkBytes(256 * 400);
    for (int v = 0; v < 256; ++v) {
        const auto n = std::count(many.begin(), many.end(), static_cast<std::uint8_t>(v));
        EXPECT_GT(n, 250) << v;
        EXPECT_LT(n, 550) << v;
    }

    ProcessorSimulator zeros;
    zeros.SetJunk(SimJunk::ZeroPairs, 1000);
    EXPECT_EQ(zeros.JunkRate(), 1000u);
    EXPECT_EQ(Concat(zeros.JunkBytes(3), zeros.JunkBytes(5)), Repeat(8, 0));
}

// Level answers whose length byte says one more byte than they hold, then one fewer, one after
// the other; each split across takes of the stream stays whole.
TEST(SimulatorJunk, WrongLengthFramesAreLevelAnswersOneByteLongerThenShorterThanTheySay) {
    ProcessorSimulator sim;
    sim.SetJunk(SimJunk::WrongLength, 1000);
    Bytes stream;
    for (std::size_t take : {1u, 45u, 7u, 99u, 32u}) stream = Concat(stream, sim.JunkBytes(take));
    Bytes level = BuildFrame(1, 0, 64, Bytes(37, 0));
    ASSERT_EQ(level.size(), 46u);
    Bytes longer = level, shorter = level;
    ++longer[4];
    --shorter[4];
    const Bytes pair = Concat(longer, shorter);
    EXPECT_EQ(stream, Concat(pair, pair));
}

TEST(SimulatorJunk, OffOrRateZeroSendsNothing) {
    ProcessorSimulator sim;
    EXPECT_EQ(sim.JunkRate(), 0u);
    EXPECT_TRUE(sim.JunkBytes(10).empty());
    sim.SetJunk(SimJunk::Random, 0);
    EXPECT_EQ(sim.JunkRate(), 0u);
    EXPECT_TRUE(sim.JunkBytes(10).empty());
    sim.SetJunk(SimJunk::ZeroPairs, 5000);
    sim.SetJunk(SimJunk::Off, 5000);
    EXPECT_EQ(sim.JunkRate(), 0u);
    EXPECT_TRUE(sim.JunkBytes(10).empty());
}

}  // namespace
}  // namespace dsp::sim
