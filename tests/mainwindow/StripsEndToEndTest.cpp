// The strips' handlers and the link groups on the program's main window, end to end: the window
// connects to the processor simulator over TCP on 127.0.0.1 by itself as the program does, the
// edits are made on its controls, and the processor's memory is checked, then the window reads
// the processor back and shows what it holds. Runs inside the private network namespace.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/FInformation.h"
#include "dialogs/FLinkSel.h"
#include "framework/controls/KeyMap.h"
#include "framework/controls/Label.h"
#include "framework/controls/UpDown.h"
#include "framework/desktop/ScriptedDialogs.h"
#include "framework/hid/FakeHid.h"
#include "framework/os/ClientSocket.h"
#include "framework/os/SerialPortList.h"
#include "framework/runtime/Timer.h"
#include "link/forms/FNetWorkScan.h"
#include "link/forms/FProcess.h"
#include "mainwindow/FMain.h"
#include "mainwindow/StripNames.h"
#include "model/ImageRanges.h"
#include "model/Lunitcontrol.h"
#include "model/UnitFiles.h"
#include "model/UnitImage.h"
#include "tests/mainwindow/SessionHarness.h"
#include "tests/mainwindow/SessionTestForm.h"
#include "tests/model/ImageSamples.h"
#include "tests/support/DialogGuard.h"
#include "tests/support/FileBytes.h"
#include "tests/support/RunLoop.h"
#include "tests/support/TempFolder.h"
#include "tools/sim/OddMemory.h"
#include "tools/sim/SimFrontEnds.h"
#include "widgets/panels/RzBmpBtn.h"
#include "widgets/panels/RzCmboBx.h"
#include "widgets/styled/AdvTrackBar.h"
#include "widgets/styled/CurvyControls.h"

namespace dsp::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The program's main window, counting the images it shows and aimed at the loopback address.
class TLinkedMainWindow : public TfmMain {
public:
    using TfmMain::TfmMain;
    int shownImages = 0;
    void ApplyUnitImage() override {
        ++shownImages;
        TfmMain::ApplyUnitImage();
    }
    void AimAtLoopback() {
        FDeviceIp = 0x7F000001;
        ClientSocket->SetAddress("127.0.0.1");
    }
    int Ack() const { return AckState; }
};

class StripsEndToEnd : public ::testing::Test {
protected:
    StripsEndToEnd() : bus_(std::make_shared<TFakeHidBus>()) {
        previousBackend_ = SetHidBackend(bus_);
        SetSerialDeviceScan(false);
        ClearSerialPortOverrides();
        tcp_ = std::make_unique<sim::SimTcpServer>(processor_);
        tcp_->Start("127.0.0.1", kEditorPort);
        window_ = new TLinkedMainWindow(nullptr);
        fmMain = window_;
        window_->AfterConstruction();
        window_->AimAtLoopback();
        dialogs_ = std::make_unique<TSessionDialogs>();
        progressExpected_ =
            std::make_unique<TExpectedDialogs>(std::vector<const TCustomForm*>{fmProcess});
        fmLinkSel = new TfmLinkSel(nullptr);
        fmLinkSel->AfterConstruction();
        // A session dialog left modal (a connect that went wrong) runs a nested loop in which
        // the test's own wait cannot end: it is closed after a while, and the test fails.
        watchdog_ = std::make_unique<TTimer>(nullptr);
        watchdog_->SetInterval(100);
        watchdog_->SetOnTimer([this](TObject*) {
            const auto now = std::chrono::steady_clock::now();
            bool modal = false;
            for (TCustomForm* form :
                 {static_cast<TCustomForm*>(fmNetwork), static_cast<TCustomForm*>(fmProcess)}) {
                if (!form->Visible() || !form->FormState().Contains(fsModal)) continue;
                modal = true;
                if (now - modalSince_ > std::chrono::seconds(25)) form->Close();
            }
            if (!modal) modalSince_ = now;
        });
        watchdog_->SetEnabled(true);
    }
    ~StripsEndToEnd() override {
        answer_.SetEnabled(false);
        watchdog_.reset();
        delete fmLinkSel;
        delete window_;
        fmMain = nullptr;
        dialogs_.reset();
        tcp_.reset();
        SetSerialDeviceScan(true);
        SetHidBackend(previousBackend_);
    }

    TLinkedMainWindow& Window() { return *window_; }
    template <typename T>
    T& At(const std::string& name) {
        T* control = window_->Control<T>(name);
        EXPECT_NE(control, nullptr) << name;
        return *control;
    }
    // Connected, read back and quiet: nothing pending, no dialog shown.
    bool Settled() const {
        return window_->SessionOpen() && window_->SessionPhase() == TSessionPhase::Idle &&
               window_->Ack() == 0 && !fmProcess->Visible() && !fmNetwork->Visible();
    }
    void ConnectAndReadBack() {
        // The scan dialog comes up only while the session connects.
        const TExpectedDialogs scan({fmNetwork});
        ASSERT_TRUE(RunLoopUntil([&] { return Settled() && window_->shownImages > 0; },
                                 std::chrono::seconds(20)));
    }
    // Reads the processor back as a link change does, and waits until it is shown.
    void ReadBack() {
        const int shown = window_->shownImages;
        window_->CommitLinks();
        ASSERT_TRUE(RunLoopUntil([&] { return Settled() && window_->shownImages > shown; },
                                 std::chrono::seconds(20)));
    }
    UnitImage Processor() const {
        const sim::MemoryImage memory = processor_.Memory().current;
        return UnitImage::FromBytes(
            std::span<const std::uint8_t, UnitImageSize>(memory.data(), UnitImageSize));
    }
    bool ProcessorHas(const std::function<bool(const UnitImage&)>& holds) {
        return RunLoopUntil([&] { return holds(Processor()); }, std::chrono::seconds(10));
    }
    void Press(const std::string& name, bool down) {
        auto& button = At<TRzBmpButton>(name);
        button.SetDown(down);
        button.Click();
    }
    void Type(const std::string& box, const std::string& text) {
        auto& edit = At<TCurvyEdit>(box);
        edit.SetText(text);
        TKeyCode enter = VK_RETURN;
        window_->cvdDelayInBKeyDown(&edit, enter, {});
    }
    std::string Text(const std::string& box) { return At<TCurvyEdit>(box).Text(); }
    // From now on each message the information dialog shows, modally, is kept in messages_ and
    // closed as the user would.
    void ReadMessages() {
        messagesExpected_ =
            std::make_unique<TExpectedDialogs>(std::vector<const TCustomForm*>{fmInformation});
        answer_.SetInterval(20);
        answer_.SetOnTimer([this](TObject*) {
            if (!fmInformation->Visible()) return;
            messages_.push_back(fmInformation->lbMessage->Caption());
            fmInformation->btnOK->Click();
        });
        answer_.SetEnabled(true);
    }

    sim::ProcessorSimulator processor_;
    std::shared_ptr<TFakeHidBus> bus_;
    std::shared_ptr<IHidBackend> previousBackend_;
    std::unique_ptr<sim::SimTcpServer> tcp_;
    TLinkedMainWindow* window_ = nullptr;
    std::unique_ptr<TSessionDialogs> dialogs_;
    std::unique_ptr<TTimer> watchdog_;
    std::chrono::steady_clock::time_point modalSince_ = std::chrono::steady_clock::now();
    // Every read-back, also one a link change starts, shows the progress window.
    std::unique_ptr<TExpectedDialogs> progressExpected_;
    std::unique_ptr<TExpectedDialogs> messagesExpected_;
    TTimer answer_{nullptr};
    std::vector<std::string> messages_;
};

TEST_F(StripsEndToEnd, EditsOnTheStripsReachTheProcessorAndSurviveAReadBack) {
    ConnectAndReadBack();
    // Gain: the code is the position less the fader's minimum, whichever of the twins moved.
    At<TAdvTrackBar>("isGainOut2").SetPosition(-60);
    EXPECT_EQ(At<TAdvTrackBar>("isGainBackupOut2").Position(), -60);
    EXPECT_EQ(Text("cvdGainBackupOut2"), "-6.0dB");
    At<TAdvTrackBar>("isGainBackupInA").SetPosition(-280);
    EXPECT_EQ(At<TAdvTrackBar>("isGainInA").Position(), -280);
    EXPECT_EQ(Text("cvdGainInA"), "-60.0dB");
    At<TAdvTrackBar>("isGainInC").SetPosition(120);
    EXPECT_EQ(Text("cvdGainBackupInC"), "+12.0dB");
    // Mute and polarity, from either twin.
    Press("rzbMuteBackupOut6", true);
    EXPECT_TRUE(At<TRzBmpButton>("rzbMuteOut6").Down());
    Press("rzbPhaseInA", true);
    EXPECT_TRUE(At<TRzBmpButton>("rzbPhaseBackupInA").Down());
    EXPECT_EQ(At<TRzBmpButton>("rzbPhaseInA").Caption(), "Inverse");
    EXPECT_EQ(At<TRzBmpButton>("rzbPhaseBackupInA").Caption(), "Inverse");
    // Delay by the fader, with the marker at its place on the line, and typed in each unit.
    At<TAdvTrackBar>("isDelayInB").SetPosition(4800);
    EXPECT_EQ(At<TControl>("imDelayInB").Left(), 67);
    EXPECT_EQ(Text("cvdDelayInB"), "50.000 ms");
    EXPECT_EQ(At<TLabel>("lbFftDelayTimeInB").Caption(), "50.000 ms");
    Type("cvdDelayOut1", "10");
    EXPECT_EQ(At<TAdvTrackBar>("isDelayOut1").Position(), 960);
    Type("cvdDelayOut4", "700ms");
    EXPECT_EQ(Text("cvdDelayOut4"), "680.000 ms");
    Press("rzbUnit1", true);
    EXPECT_EQ(Text("cvdDelayInB"), "17.175 m");
    EXPECT_EQ(At<TLabel>("lbFftDelayTimeInB").Caption(), "17.175 m");
    Type("cvdDelayOut2", "1");
    EXPECT_EQ(At<TAdvTrackBar>("isDelayOut2").Position(), 279);
    // Routing: InC joins InA on Out1.
    Press("rzbCMatrixOut1", true);

    ASSERT_TRUE(ProcessorHas([](const UnitImage& p) {
        return p.Gain(4) == 220 && p.Gain(0) == 0 && p.Gain(2) == 400 &&
               ((p.OutputMuteMask >> 5) & 1) == 1 && p.Polarity(0) == 1 && p.Delay(1) == 4800 &&
               p.Delay(3) == 960 && p.Delay(6) == 65280 && p.Delay(4) == 279 && p.DelayUnit == 1 &&
               p.Outputs[0].RoutingMask == 5;
    }));
    // Something changed on the processor behind the window's back shows too.
    processor_.ChangeMemory([](sim::ProcessorMemory& m) {
        const std::size_t gain = offsetof(UnitImage, Outputs) + sizeof(OutputChannelParams) * 0 +
                                 offsetof(OutputChannelParams, Gain);
        m.current[gain + 2 * sizeof(OutputChannelParams)] = 100;
        m.current[gain + 2 * sizeof(OutputChannelParams) + 1] = 0;
    });
    ReadBack();
    EXPECT_EQ(At<TAdvTrackBar>("isGainOut2").Position(), -60);
    EXPECT_EQ(At<TAdvTrackBar>("isGainInA").Position(), -280);
    EXPECT_EQ(Text("cvdGainOut3"), "-18.0dB");
    EXPECT_TRUE(At<TRzBmpButton>("rzbMuteBackupOut6").Down());
    EXPECT_TRUE(At<TRzBmpButton>("rzbPhaseInA").Down());
    EXPECT_EQ(Text("cvdDelayInB"), "17.175 m");
    EXPECT_EQ(At<TAdvTrackBar>("isDelayOut1").Position(), 960);
    EXPECT_TRUE(At<TRzBmpButton>("rzbUnit1").Down());
    EXPECT_TRUE(At<TRzBmpButton>("rzbCMatrixOut1").Down());
    EXPECT_TRUE(At<TRzBmpButton>("rzbAMatrixOut1").Down());
    EXPECT_FALSE(At<TRzBmpButton>("rzbBMatrixOut1").Down());
}

TEST_F(StripsEndToEnd, ATextThatIsNoNumberPutsTheDelayBackAndSendsNothing) {
    ConnectAndReadBack();
    Type("cvdDelayInC", "5");
    ASSERT_TRUE(ProcessorHas([](const UnitImage& p) { return p.Delay(2) == 480; }));
    processor_.ClearRecord();
    for (const char* typed : {"1.2.3", ".", "abc", "", "-3", "1,5", "1.5 ms", "5.5.ms"}) {
        Type("cvdDelayInC", typed);
        EXPECT_EQ(Text("cvdDelayInC"), "5.000 ms") << typed;
        EXPECT_EQ(At<TAdvTrackBar>("isDelayInC").Position(), 480) << typed;
    }
    Type("cvdDelayInC", "1.5MS");
    EXPECT_EQ(Text("cvdDelayInC"), "1.500 ms");
    ASSERT_TRUE(ProcessorHas([](const UnitImage& p) { return p.Delay(2) == 144; }));
    int delays = 0;
    for (const sim::SimFrame& frame : processor_.FramesRead()) delays += frame.code == 56 ? 1 : 0;
    EXPECT_GE(delays, 1);
    EXPECT_LE(delays, 2) << "only the accepted value goes out";
}

TEST_F(StripsEndToEnd, ALinkSetOnlineCopiesLinksAndReadsTheGroupsBack) {
    ConnectAndReadBack();
    At<TAdvTrackBar>("isGainOut2").SetPosition(-100);
    Press("rzbMuteOut2", true);
    ASSERT_TRUE(ProcessorHas([](const UnitImage& p) { return p.Gain(4) == 180; }));
    processor_.ClearRecord();
    // Out3 follows Out2.
    fmLinkSel->Show();
    auto* cell = fmLinkSel->GridButton(5, 4);
    cell->SetDown(true);
    cell->Click();
    fmLinkSel->bnSetClick(fmLinkSel->bnSet);
    ASSERT_TRUE(RunLoopUntil([&] { return Settled() && window_->shownImages > 1; },
                             std::chrono::seconds(20)));
    const UnitImage p = Processor();
    EXPECT_EQ(p.LinkMask(4), 6);
    EXPECT_EQ(p.LinkMask(5), 0);
    EXPECT_EQ(p.Gain(5), 180) << "the new follower took its leader's settings";
    EXPECT_EQ((p.OutputMuteMask >> 2) & 1, 1);
    // The copy went before the masks, the keep-alive that reads back after them.
    std::vector<std::uint8_t> codes;
    for (const sim::SimFrame& frame : processor_.FramesRead()) {
        if (codes.empty() || codes.back() != frame.code) codes.push_back(frame.code);
    }
    EXPECT_TRUE(IsSubsequence({42, 59, 18}, codes)) << ::testing::PrintToString(codes);
    // The window shows the groups the processor holds.
    EXPECT_EQ(Window().UnitControl().GetLinkMask(4), 6);
    EXPECT_EQ(At<TRzBmpButton>("rzbMenuOut3").Caption(), "3=2");
    EXPECT_EQ(At<TRzBmpButton>("rzbMenuOut2").Caption(), "Out2");
    EXPECT_EQ(At<TAdvTrackBar>("isGainBackupOut3").Position(), -100);
    // An edit on the follower reaches the whole group on the processor.
    At<TAdvTrackBar>("isGainBackupOut3").SetPosition(-20);
    EXPECT_EQ(At<TAdvTrackBar>("isGainOut2").Position(), -20);
    EXPECT_TRUE(
        ProcessorHas([](const UnitImage& m) { return m.Gain(4) == 260 && m.Gain(5) == 260; }));
}

// Links the processor no longer holds, read back while a follower's page shows (its leader's
// controls under its name): the page then shows the follower's own controls, as a click on its
// button would, and the gain fader there edits it on the processor, not its former leader.
TEST_F(StripsEndToEnd, AReadBackWithoutItsLinkShowsAFollowersOwnPageToEdit) {
    constexpr int kOut5 = 7;
    constexpr int kOut6 = 8;
    ConnectAndReadBack();
    fmLinkSel->Show();
    auto* cell = fmLinkSel->GridButton(kOut6, kOut5);
    cell->SetDown(true);
    cell->Click();
    fmLinkSel->bnSetClick(fmLinkSel->bnSet);
    ASSERT_TRUE(RunLoopUntil([&] { return Settled() && window_->shownImages > 1; },
                             std::chrono::seconds(20)));
    Press("rzbMenuOut6", true);
    ASSERT_TRUE(At<TControl>("rzgParamOut5").Visible()) << "Out6 shows Out5's page";

    UnitImage unlinked = Processor();
    unlinked.LinkMask(kOut5) = 0x10;
    unlinked.LinkMask(kOut6) = 0x20;
    processor_.ChangeMemory([&](sim::ProcessorMemory& m) {
        std::copy(unlinked.Bytes().begin(), unlinked.Bytes().end(), m.current.begin());
    });
    ReadBack();
    EXPECT_TRUE(At<TControl>("rzgParamOut6").Visible());
    EXPECT_FALSE(At<TControl>("rzgParamOut5").Visible());
    const std::string shown = At<TControl>("rzgParamOut6").Visible() ? "Out6" : "Out5";
    At<TAdvTrackBar>("isGain" + shown).SetPosition(-100);
    EXPECT_TRUE(ProcessorHas([&](const UnitImage& p) {
        return p.Gain(kOut6) == 180 && p.Gain(kOut5) == unlinked.Gain(kOut5);
    }));
}

// A read-back shows every control as the processor holds it, the crossover slopes among them.
TEST_F(StripsEndToEnd, AReadBackShowsEveryControl) {
    ConnectAndReadBack();
    // Sound settings, with crossovers on and off.
    const UnitImage sound = SampleImage(3);
    processor_.ChangeMemory([&](sim::ProcessorMemory& m) {
        std::copy(sound.Bytes().begin() + 2, sound.Bytes().end(), m.current.begin() + 2);
    });
    ReadBack();
    EXPECT_TRUE(std::equal(sound.Bytes().begin() + 2, sound.Bytes().end(),
                           Window().UnitControl().GetImage().Bytes().begin() + 2));
    EXPECT_EQ(At<TRzBmpButton>("rzbMenuLink").Caption(), "OnLine");
    int slopesOff = 0;
    for (int ch = 0; ch < kChannelCount; ++ch) {
        SCOPED_TRACE(StripName("", ch));
        const CrossoverParams& x = sound.Crossover(ch);
        for (const auto& [stem, slope] : {std::pair<std::string, int>{"LowCut", x.HighPassSlope},
                                          std::pair<std::string, int>{"HighCut", x.LowPassSlope}}) {
            const TRzComboBox& box = At<TRzComboBox>(StripName("rzc" + stem + "Slop", ch));
            EXPECT_TRUE(box.ItemIndex() >= 0 && box.ItemIndex() < 20) << stem;
            EXPECT_EQ(At<TRzBmpButton>(StripName("rzb" + stem + "Bypass", ch)).Down(), slope == 0)
                << stem;
            if (slope != 0) {
                EXPECT_EQ(box.ItemIndex(), slope - 1) << stem;
            }
            slopesOff += slope == 0;
        }
        EXPECT_EQ(At<TAdvTrackBar>(StripName("isLowCutFreq", ch)).Position(),
                  static_cast<int>(x.HighPassFreq));
        EXPECT_EQ(At<TAdvTrackBar>(StripName("isHighCutFreq", ch)).Position(),
                  static_cast<int>(x.LowPassFreq));
        EXPECT_EQ(Text(StripName("cvdHighCutFreq", ch)).find("INF"), std::string::npos);
        auto& gain = At<TAdvTrackBar>(StripName("isGain", ch));
        EXPECT_EQ(gain.Position() - gain.Min(), static_cast<int>(sound.Gain(ch)));
        EXPECT_EQ(At<TAdvTrackBar>(StripName("isDelay", ch)).Position(),
                  static_cast<int>(sound.Delay(ch)));
        if (ch >= kInputCount) {
            const CompressorParams& comp = sound.Outputs[ch - kInputCount].Compressor;
            EXPECT_EQ(At<TUpDown>(StripName("udCompRatio", ch)).Position(), comp.Ratio);
            EXPECT_EQ(At<TUpDown>(StripName("udCompKnee", ch)).Position(), comp.Knee);
        }
    }
    EXPECT_GT(slopesOff, 0) << "the sample has a crossover half off";
    EXPECT_EQ(At<TLabel>("lbPstName").Caption(), "Sample 3");
}

// A processor holding memory this editor never writes (a name set from its front panel, a field
// a newer firmware uses, memory never written): the window connects, shows only values its
// controls can hold, tells which fields it could not show, stays online and polls, and an edit
// made afterwards reaches the processor. The processor applies an edit to the channels its own
// link masks name: once read back it holds the link masks the window shows, so that a drag on a
// follower's page moves there the group its caption shows.
struct TOddMemoryCase {
    const char* name;
    sim::OddMemory kind;
    std::string inAName;       // the InA strip's name label
    std::string out1Name;      // the Out1 strip's name label
    std::string messageStart;  // empty: no message
    std::string messageEnd;    // what the message says of the fields repaired
    // The page buttons of Out1 and Out4 to Out6: the groups the window shows.
    std::vector<std::string> outCaptions = {"Out1", "Out4", "Out5", "Out6"};
    // The link mask of each channel, InA to Out6, in the window and on the processor.
    std::vector<int> linkMasks = {0x01, 0x02, 0x04, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20};
    // The outputs a drag on Out6's page moves.
    std::vector<int> movedWithOut6 = {8};
};

void PrintTo(const TOddMemoryCase& c, std::ostream* os) { *os << c.name; }

class OddMemoryEndToEnd : public StripsEndToEnd,
                          public ::testing::WithParamInterface<TOddMemoryCase> {
protected:
    OddMemoryEndToEnd() {
        processor_.ChangeMemory(
            [](sim::ProcessorMemory& m) { sim::PutOddMemory(m, GetParam().kind); });
        ReadMessages();
    }
};

TEST_P(OddMemoryEndToEnd, ConnectsShowsWhatItCanAndTakesEdits) {
    const TOddMemoryCase& c = GetParam();
    ConnectAndReadBack();
    // The message comes once the read-back's last answer has been handled.
    ASSERT_TRUE(RunLoopUntil(
        [&] { return (c.messageStart.empty() || !messages_.empty()) && !fmInformation->Visible(); },
        std::chrono::seconds(5)));
    int firstBlockReads = 0;
    for (const sim::SimFrame& frame : processor_.FramesRead())
        firstBlockReads += frame.code == 39 && frame.payload == std::vector<std::uint8_t>{0};
    EXPECT_EQ(firstBlockReads, 1) << "the settings are read once";
    EXPECT_TRUE(Window().IsOnline());
    EXPECT_EQ(At<TRzBmpButton>("rzbMenuLink").Caption(), "OnLine");
    EXPECT_TRUE(IsImageInRange(Window().UnitControl().GetImage(), TImageExtent::Stored));
    EXPECT_EQ(At<TLabel>(StripName("lbMatrixChName", 0)).Caption(), c.inAName);
    EXPECT_EQ(At<TLabel>(StripName("lbMatrixChName", 3)).Caption(), c.out1Name);
    std::vector<std::string> captions;
    for (const char* button : {"rzbMenuOut1", "rzbMenuOut4", "rzbMenuOut5", "rzbMenuOut6"})
        captions.push_back(At<TRzBmpButton>(button).Caption());
    EXPECT_EQ(captions, c.outCaptions);
    if (c.messageStart.empty()) {
        EXPECT_TRUE(messages_.empty()) << messages_.front();
    } else {
        ASSERT_EQ(messages_.size(), 1u);
        EXPECT_EQ(messages_[0].rfind(c.messageStart, 0), 0u) << messages_[0];
        EXPECT_NE(messages_[0].find(c.messageEnd), std::string::npos) << messages_[0];
    }
    std::vector<int> shownMasks;
    for (int ch = 0; ch < kChannelCount; ++ch)
        shownMasks.push_back(Window().UnitControl().GetLinkMask(ch));
    EXPECT_EQ(shownMasks, c.linkMasks);
    EXPECT_TRUE(ProcessorHas([&](const UnitImage& p) {
        for (int ch = 0; ch < kChannelCount; ++ch) {
            if (p.LinkMask(ch) != c.linkMasks[static_cast<std::size_t>(ch)]) return false;
        }
        return true;
    })) << "the processor holds the link masks the window shows";
    // Polling runs, and an edit reaches the processor.
    processor_.ClearRecord();
    ASSERT_TRUE(RunLoopUntil(
        [&] {
            const std::vector<sim::SimFrame> frames = processor_.FramesRead();
            return std::any_of(frames.begin(), frames.end(),
                               [](const sim::SimFrame& f) { return f.code == 64; });
        },
        std::chrono::seconds(5)))
        << "levels are polled";
    At<TAdvTrackBar>("isGainOut2").SetPosition(-100);
    EXPECT_TRUE(ProcessorHas([](const UnitImage& p) { return p.Gain(4) == 180; }));
    // A drag on Out6's page, which shows its leader's controls, moves on the processor the
    // outputs of its group and no other.
    const UnitImage before = Processor();
    Press("rzbMenuOut6", true);
    const int leader = c.movedWithOut6.front();
    ASSERT_TRUE(At<TControl>(StripName("rzgParam", leader)).Visible());
    At<TAdvTrackBar>(StripName("isGain", leader)).SetPosition(-40);
    EXPECT_TRUE(ProcessorHas([&](const UnitImage& p) {
        for (int ch = kInputCount; ch < kChannelCount; ++ch) {
            const bool moved = std::find(c.movedWithOut6.begin(), c.movedWithOut6.end(), ch) !=
                               c.movedWithOut6.end();
            if (p.Gain(ch) != (moved ? 240 : before.Gain(ch))) return false;
        }
        return true;
    })) << "the drag moves "
        << ::testing::PrintToString(c.movedWithOut6);
    EXPECT_EQ(processor_.FaultCount(), 0u) << processor_.Faults().front();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, OddMemoryEndToEnd,
    ::testing::Values(
        TOddMemoryCase{"TabInName", sim::OddMemory::TabInName, "Ki ck", "Out1", "", ""},
        TOddMemoryCase{"BytesAfterANamesEnd", sim::OddMemory::AfterNameEnd, "InA", "Out1", "", ""},
        TOddMemoryCase{"GainOutOfRange", sim::OddMemory::GainOutOfRange, "InA", "Out1",
                       "The processor holds settings this editor cannot show: InA band 1 gain "
                       "(65535). They",
                       ". They are shown at their defaults, masks with their stray bits cleared; "
                       "change them to write good values to the processor."},
        // Out4's mask also names Out1, which leads its own group: the window holds and shows
        // Out4 leading Out5 and Out6 and Out1 alone, as its captions did, says so and writes
        // Out4's mask as it shows it.
        TOddMemoryCase{"LinksThatDisagree",
                       sim::OddMemory::LinksDisagree,
                       "InA",
                       "Out1",
                       "The processor holds settings this editor cannot show: Out4 link mask "
                       "names channels it cannot lead (Out1+Out4+Out5+Out6, shown as "
                       "Out4+Out5+Out6). They",
                       ". They are written to the processor as shown.",
                       {"Out1", "Out4", "5=4", "6=4"},
                       {0x01, 0x02, 0x04, 0x01, 0x02, 0x04, 0x38, 0x00, 0x00},
                       {6, 7, 8}},
        // Every link mask names its whole side, and more: each channel stands alone.
        TOddMemoryCase{"EveryByteFF", sim::OddMemory::AllFF, "????????", "????????",
                       "The processor holds settings this editor cannot show: InA high-pass "
                       "frequency (65535), InA low-pass frequency (65535), InA high-pass slope "
                       "(255), InA low-pass slope (255), InA band 1 gain (65535), InA band 1 "
                       "frequency (65535), InA band 1 Q (255), InA band 1 type (255), InA band 2 "
                       "gain (65535), InA band 2 frequency (65535), and ",
                       " more. They are shown at their defaults, masks with their stray bits "
                       "cleared; the link masks are written to the processor as shown, change the "
                       "others to write good values to the processor."}),
    [](const auto& row) { return std::string(row.param.name); });

// Files saved from a processor whose Link > Set lost a line: the link masks each hold bits of
// their own side only but make no link groups. A preset file opens with them repaired as a
// read-back would repair them, and a unit file's presets are written with them so repaired; the
// message names each mask, and the files stay as they were.
class LinkFilesEndToEnd : public StripsEndToEnd {
protected:
    static void SetMasks(UnitImage& image, const std::vector<std::pair<int, int>>& masks) {
        for (const auto& [ch, mask] : masks) image.LinkMask(ch) = static_cast<std::uint16_t>(mask);
    }
    std::vector<int> ShownMasks() {
        std::vector<int> masks;
        for (int ch = 0; ch < kChannelCount; ++ch)
            masks.push_back(Window().UnitControl().GetLinkMask(ch));
        return masks;
    }
    static bool HoldsMasks(const UnitImage& image, const std::vector<int>& masks) {
        for (int ch = 0; ch < kChannelCount; ++ch) {
            if (image.LinkMask(ch) != masks[static_cast<std::size_t>(ch)]) return false;
        }
        return true;
    }

    TScriptedDialogs scripted_;
    TTempFolder folder_;
};

// Out4 moved into Out1's group: Out1's mask was sent, Out4's 0 lost, so Out4 still leads Out5
// and Out6. The window shows Out1 leading Out2 and Out3 and Out4 leading Out5 and Out6, the
// processor holds those groups, and a drag on a follower's page moves there exactly the group
// its caption shows.
TEST_F(LinkFilesEndToEnd, APresetFileWhoseMasksMakeNoGroupsOpensAsTheGroupsTheyMake) {
    ConnectAndReadBack();
    ReadMessages();
    UnitImage saved = SampleImage(5);
    SetMasks(saved, {{3, 0x0F}, {4, 0}, {5, 0}, {6, 0x38}, {7, 0}, {8, 0}});
    for (int ch = kInputCount; ch < kChannelCount; ++ch) saved.Gain(ch) = 200;
    Bytes file(FileHeader.begin(), FileHeader.end());
    const auto body = saved.Bytes().subspan(PresetBodyStart, PresetBodySize);
    file.insert(file.end(), body.begin(), body.end());
    file.insert(file.end(), {0x0D, 0x0A});
    const std::string name = folder_.File("lost-line.prs");
    WriteFile(name, file);

    scripted_.AnswerFile(name);
    Window().OpenClick(nullptr);
    ASSERT_TRUE(RunLoopUntil([&] { return Settled() && !fmInformation->Visible(); },
                             std::chrono::seconds(10)));
    EXPECT_EQ(messages_, std::vector<std::string>{
                             "The preset file holds link masks that make no link groups: Out1 "
                             "link mask names channels it cannot lead (Out1+Out2+Out3+Out4, shown "
                             "as Out1+Out2+Out3). They are applied as shown; the file is not "
                             "changed."});
    const std::vector<int> groups = {0x01, 0x02, 0x04, 0x07, 0x00, 0x00, 0x38, 0x00, 0x00};
    EXPECT_EQ(ShownMasks(), groups);
    std::vector<std::string> captions;
    for (int ch = kInputCount; ch < kChannelCount; ++ch)
        captions.push_back(At<TRzBmpButton>(StripName("rzbMenu", ch)).Caption());
    EXPECT_EQ(captions, (std::vector<std::string>{"Out1", "2=1", "3=1", "Out4", "5=4", "6=4"}));
    EXPECT_TRUE(ProcessorHas([&](const UnitImage& p) {
        return HoldsMasks(p, groups) && p.Gain(kChannelCount - 1) == 200;
    })) << "the processor holds the groups the window shows";
    EXPECT_EQ(ReadFile(name), file) << "the file is changed";

    // A drag on each follower's page, which shows its leader's controls.
    struct TDrag {
        const char* page;
        int leader;
        std::vector<int> group;
        int position;
    };
    for (const TDrag& drag :
         {TDrag{"rzbMenuOut3", 3, {3, 4, 5}, -40}, TDrag{"rzbMenuOut6", 6, {6, 7, 8}, -100}}) {
        SCOPED_TRACE(drag.page);
        const UnitImage before = Processor();
        Press(drag.page, true);
        ASSERT_TRUE(At<TControl>(StripName("rzgParam", drag.leader)).Visible());
        At<TAdvTrackBar>(StripName("isGain", drag.leader)).SetPosition(drag.position);
        const int code = drag.position + 280;
        EXPECT_TRUE(ProcessorHas([&](const UnitImage& p) {
            for (int ch = kInputCount; ch < kChannelCount; ++ch) {
                const bool moved =
                    std::find(drag.group.begin(), drag.group.end(), ch) != drag.group.end();
                if (p.Gain(ch) != (moved ? code : before.Gain(ch))) return false;
            }
            return true;
        })) << "the drag moves "
            << ::testing::PrintToString(drag.group);
    }
    EXPECT_EQ(processor_.FaultCount(), 0u) << processor_.Faults().front();
}

// Preset 1 saved after Out2's mask took Out3 while Out3's own mask still named it, preset 2 from
// an erased memory (every mask 0): the download writes both with the groups a read-back would
// make, after the message has named every mask; the file stays as it was.
TEST_F(LinkFilesEndToEnd, AUnitFileDownloadWritesItsPresetsWithTheGroupsTheirMasksMake) {
    ConnectAndReadBack();
    ReadMessages();
    UnitImage took = SampleImage(6);
    SetMasks(took, {{4, 0x06}});
    UnitImage erased = SampleImage(7);
    SetMasks(erased, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}});
    took.PresetStatus = erased.PresetStatus = PresetSlotInUse;
    Bytes file = Window().UnitControl().EncodeUnitFile();
    for (const auto& [slot, image] : {std::pair{1, took}, std::pair{2, erased}}) {
        const std::size_t record = FileHeaderSize + DeviceBlockSize +
                                   static_cast<std::size_t>(slot - 1) * UnitFileRecordSize;
        file[record] = static_cast<std::uint8_t>(slot);
        std::copy_n(image.Bytes().begin(), UnitRecordImageBytes, file.begin() + record + 1);
    }
    const std::string name = folder_.File("lost-line.unt");
    WriteFile(name, file);

    scripted_.AnswerFile(name);
    Window().DownloadClick(nullptr);
    // The message comes as the file is taken, before the download starts.
    ASSERT_EQ(messages_,
              std::vector<std::string>{
                  "The unit file holds link masks that make no link groups, in preset 1 (1 field) "
                  "and preset 2 (9 fields): preset 1 Out2 link mask names channels it cannot lead "
                  "(Out2+Out3, written as Out2), preset 2 InA is in no link group (none, written "
                  "as InA), preset 2 InB is in no link group (none, written as InB), preset 2 InC "
                  "is in no link group (none, written as InC), preset 2 Out1 is in no link group "
                  "(none, written as Out1), preset 2 Out2 is in no link group (none, written as "
                  "Out2), preset 2 Out3 is in no link group (none, written as Out3), preset 2 "
                  "Out4 is in no link group (none, written as Out4), preset 2 Out5 is in no link "
                  "group (none, written as Out5), preset 2 Out6 is in no link group (none, "
                  "written as Out6). The download writes them into the processor's presets as "
                  "listed; the file is not changed."});
    ASSERT_TRUE(RunLoopUntil([&] { return !Window().HasTransport(); }, std::chrono::seconds(30)))
        << "the download does not end";
    const sim::ProcessorMemory memory = processor_.Memory();
    const std::vector<int> alone = {0x01, 0x02, 0x04, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20};
    for (const auto& [slot, image] : {std::pair{1, took}, std::pair{2, erased}}) {
        SCOPED_TRACE(slot);
        const std::size_t k = static_cast<std::size_t>(slot - 1);
        ASSERT_TRUE(memory.presetUsed[k]);
        const UnitImage written = UnitImage::FromBytes(
            std::span<const std::uint8_t, UnitImageSize>(memory.presets[k].data(), UnitImageSize));
        EXPECT_TRUE(HoldsMasks(written, alone));
        // Everything else as the file holds it.
        UnitImage expected = image;
        SetMasks(expected,
                 {{0, 1}, {1, 2}, {2, 4}, {3, 1}, {4, 2}, {5, 4}, {6, 8}, {7, 16}, {8, 32}});
        EXPECT_TRUE(std::equal(expected.Bytes().begin(),
                               expected.Bytes().begin() + UnitRecordImageBytes,
                               written.Bytes().begin()));
    }
    EXPECT_EQ(ReadFile(name), file) << "the file is changed";
    EXPECT_EQ(processor_.FaultCount(), 0u) << processor_.Faults().front();
}

}  // namespace
}  // namespace dsp::test
