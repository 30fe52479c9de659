// The processor operations end to end against the simulator, over TCP and a pseudo-terminal:
// presets stored, recalled and reset through the dialogs; preset files saved and opened; the
// processor's presets uploaded into a unit file and that file downloaded again; malformed files
// refused before anything is sent; the operation lock set and a locked processor unlocked.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/FInformation.h"
#include "dialogs/FLockPassWord.h"
#include "dialogs/FLockSetup.h"
#include "dialogs/FRecallPreset.h"
#include "dialogs/FStoreName.h"
#include "dialogs/FStorePreset.h"
#include "framework/controls/Edit.h"
#include "framework/controls/Label.h"
#include "framework/controls/ValueListEditor.h"
#include "framework/desktop/ScriptedDialogs.h"
#include "framework/runtime/Timer.h"
#include "framework/text/FileNames.h"
#include "link/Lcomm.h"
#include "link/Lnet.h"
#include "link/forms/FNetWorkScan.h"
#include "link/forms/FNetworkSetup.h"
#include "link/forms/FProcess.h"
#include "model/Lcmd.h"
#include "model/Lunitcontrol.h"
#include "model/UnitFiles.h"
#include "tests/mainwindow/SessionHarness.h"
#include "tests/model/ImageSamples.h"
#include "tests/support/BadFiles.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempFolder.h"
#include "tools/sim/SimFrame.h"
#include "tools/sim/SimFrontEnds.h"
#include "tools/sim/SimLog.h"
#include "widgets/panels/RzBmpBtn.h"

namespace dsp::test {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;

struct TTransport {
    const char* name;
    bool tcp;
};

void PrintTo(const TTransport& t, std::ostream* os) { *os << t.name; }

std::string CodesText(const std::vector<std::uint8_t>& codes) {
    std::string text;
    for (std::uint8_t c : codes) text += std::to_string(c) + " ";
    return text;
}

// The operation dialogs, made after the main window as the program makes them.
class TOperationDialogs {
public:
    TOperationDialogs() {
        Make(fmStorePreset);
        Make(fmRecallPreset);
        Make(fmStoreName);
        Make(fmLockSetup);
        Make(fmLockPassWord);
        Make(fmNetworkSetup);
    }
    ~TOperationDialogs() {
        delete fmNetworkSetup;
        delete fmLockPassWord;
        delete fmLockSetup;
        delete fmStoreName;
        delete fmRecallPreset;
        delete fmStorePreset;
    }

private:
    template <typename T>
    static void Make(T*& global) {
        global = new T(nullptr);
        global->AfterConstruction();
    }
};

class OperationsEndToEnd : public ::testing::TestWithParam<TTransport> {
protected:
    // Starts the harness with the simulator on the transport of the run, connects and waits
    // for the read-back.
    void Connect(sim::SimulatorOptions processor = {}, bool waitForReadBack = true) {
        THarnessOptions options;
        options.tcp = GetParam().tcp;
        options.pty = !GetParam().tcp;
        options.processor = processor;
        h_ = std::make_unique<TSessionHarness>(options);
        dialogs_ = std::make_unique<TOperationDialogs>();
        for (TCustomForm* form : std::initializer_list<TCustomForm*>{
                 fmStorePreset, fmRecallPreset, fmLockSetup, fmLockPassWord, fmNetworkSetup})
            h_->WatchModal(form);
        h_->Form().realLockDialogs = true;
        h_->onModal = [this](TCustomForm& form) {
            if (onModal) onModal(form);
        };
        log_.emplace(h_->Processor());
        h_->StartConnect();
        if (waitForReadBack) {
            ASSERT_TRUE(h_->WaitUntil([&] { return h_->ReadBackDone(); }))
                << ::testing::PrintToString(h_->Timeline());
        }
    }

    // Connects to a processor with presets 2 and 5 stored, each unlike the other, and device
    // bytes of its own, and waits for the read-back.
    void ConnectWithTwoPresets() {
        Connect({}, false);
        // Changed before the read-back asks for the preset map.
        h_->Processor().ChangeMemory([](sim::ProcessorMemory& m) {
            for (int k : {1, 4}) {
                m.presetUsed[k] = true;
                m.presets[k] = SampleMemory(k + 20);
            }
            for (int i = 0; i < 18; ++i) m.device[i] = static_cast<std::uint8_t>(0xA0 + i);
        });
        ASSERT_TRUE(h_->WaitUntil([&] { return h_->ReadBackDone(); }));
    }
    // A unit file whose first record holds settings unlike the processor's, as preset 3.
    std::string UnitFileForPreset3() {
        Bytes file = Form().UnitControl().EncodeUnitFile();
        const sim::MemoryImage sample = SampleMemory(7);
        file[34] = 3;
        std::copy_n(sample.begin(), 797, file.begin() + 35);
        const std::string name = folder_.File("hand.unt");
        WriteFile(name, file);
        return name;
    }
    // Downloads a unit file for preset 3 (UnitFileForPreset3, its bytes into file) while the
    // processor plays the fault, until the download lets the link go; the blocks written, in
    // the order the processor read them, into written. The scan dialog that may come then is
    // left in demonstration mode.
    ::testing::AssertionResult DownloadPreset3(const std::function<void()>& fault, Bytes& file,
                                               std::vector<int>& written) {
        const std::string name = UnitFileForPreset3();
        file = ReadFile(name);
        fault();
        onModal = [&](TCustomForm& form) {
            if (&form == fmNetwork && !Form().HasTransport()) fmNetwork->btnExitClick(nullptr);
        };
        scripted_.AnswerFile(name);
        const std::size_t mark = Mark();
        Form().DownloadUnitFile();
        if (!h_->WaitUntil([&] { return !Form().HasTransport(); }))
            return ::testing::AssertionFailure() << h_->Story();
        for (const Bytes& p : PayloadsSince(mark, 37)) written.push_back(p[0]);
        if (PayloadsSince(mark, 4).empty())
            return ::testing::AssertionFailure() << "the download did not end with the restart";
        return ::testing::AssertionSuccess();
    }
    // Leaves the scan dialog in demonstration mode once it shows the broken link.
    void DemoOnceTheLinkIsBroken() {
        onModal = [](TCustomForm& form) {
            if (&form == fmNetwork && fmNetwork->lblScan->Caption() == "Link Broken" &&
                fmNetwork->btnExit->Enabled())
                fmNetwork->btnExitClick(fmNetwork->btnExit);
        };
    }

    TSessionTestForm& Form() { return h_->Form(); }
    sim::ProcessorMemory Memory() { return h_->Processor().Memory(); }
    std::size_t Mark() const { return h_->Processor().FramesRead().size(); }

    // The codes read since a mark, a repeated frame counted once; with quiet, without the level
    // polls and keep-alives that run all the time.
    std::vector<std::uint8_t> CodesSince(std::size_t mark, bool quiet = false) const {
        const std::vector<sim::SimFrame> frames = h_->Processor().FramesRead();
        std::vector<std::uint8_t> codes;
        Bytes last;
        for (std::size_t i = mark; i < frames.size(); ++i) {
            if (frames[i].bytes == last) continue;
            last = frames[i].bytes;
            if (quiet && (frames[i].code == 64 || frames[i].code == 18)) continue;
            codes.push_back(frames[i].code);
        }
        return codes;
    }
    std::vector<Bytes> PayloadsSince(std::size_t mark, std::uint8_t code) const {
        const std::vector<sim::SimFrame> frames = h_->Processor().FramesRead();
        std::vector<Bytes> payloads;
        for (std::size_t i = mark; i < frames.size(); ++i) {
            if (frames[i].code == code) payloads.push_back(frames[i].payload);
        }
        return payloads;
    }

    Bytes Image() {
        return Bytes(Form().UnitControl().GetImage().Bytes().begin(),
                     Form().UnitControl().GetImage().Bytes().end());
    }
    std::string InfoText() const { return fmInformation->lbMessage->Caption(); }
    std::string Label(const char* name) {
        return dynamic_cast<TLabel*>(Form().FindComponent(name))->Caption();
    }

    // When the simulator first read a frame of a code.
    Clock::time_point ReadTime(int code) {
        for (const sim::SimLogLine& line : log_->Lines()) {
            const Bytes frame = line.Bytes();
            if (line.Kind() == 'R' && frame.size() > Frame::CodeIndex &&
                frame[Frame::CodeIndex] == code)
                return line.at;
        }
        throw std::out_of_range("no frame of code " + std::to_string(code) + " read");
    }

    std::optional<sim::SimLogRecord> log_;
    TScriptedDialogs scripted_;
    TTempFolder folder_;
    std::unique_ptr<TSessionHarness> h_;
    std::unique_ptr<TOperationDialogs> dialogs_;
    std::function<void(TCustomForm&)> onModal;
};

// Chooses a data row of a preset grid as a click on it does.
void ChooseRow(TPresetGridForm& grid, int row) { grid.vledPresetName->SetRow(row); }

// ---- scenario 3: presets on the processor

TEST_P(OperationsEndToEnd, StoreRecallAndFactoryResetThroughTheDialogs) {
    Connect();
    // Store: the grid, row U05, the name dialog, "Bass", OK.
    bool stored = false;
    onModal = [&](TCustomForm& form) {
        if (&form != fmStorePreset || stored) return;
        stored = true;
        ChooseRow(*fmStorePreset, 5);
        fmStoreName->edName->SetText("Bass");
        fmStoreName->btnOKClick(fmStoreName->btnOK);
    };
    std::size_t mark = Mark();
    Form().bStoreClick(nullptr);
    ASSERT_TRUE(stored);
    // The keep-alive that ends the chain is on its way when the progress window closes.
    EXPECT_TRUE(h_->WaitUntil([&] {
        return IsSubsequence({38, 33, 18}, CodesSince(mark));
    })) << CodesText(CodesSince(mark));
    EXPECT_EQ(PayloadsSince(mark, 38).at(0),
              Bytes({'B', 'a', 's', 's', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '}));
    EXPECT_EQ(PayloadsSince(mark, 33).at(0), Bytes{5});
    EXPECT_EQ(Label("lbPstNum"), "U05");
    EXPECT_EQ(fmStorePreset->PresetName(4), "Bass          ");
    EXPECT_EQ(fmRecallPreset->PresetName(5), "Bass          ");
    EXPECT_TRUE(Memory().presetUsed[4]);
    EXPECT_EQ(Memory().presetNumber, 5);
    EXPECT_FALSE(fmProcess->Visible());
    EXPECT_TRUE(Form().tmInLevelDet->Enabled());
    mark = Mark();
    ASSERT_TRUE(h_->WaitUntil([&] { return !PayloadsSince(mark, 64).empty(); }));

    // Recall: preset 5 as the processor keeps it, made unlike the current settings first.
    h_->Processor().ChangeMemory([](sim::ProcessorMemory& m) { m.presets[4] = SampleMemory(5); });
    bool recalled = false;
    onModal = [&](TCustomForm& form) {
        if (&form != fmRecallPreset || recalled) return;
        recalled = true;
        ChooseRow(*fmRecallPreset, 6);
        fmStoreName->btnOKClick(fmStoreName->btnOK);
    };
    mark = Mark();
    const int readBacks = h_->ReadBacks();
    Form().bRecallClick(nullptr);
    ASSERT_TRUE(recalled);
    ASSERT_TRUE(h_->WaitUntil([&] { return h_->ReadBacks() > readBacks && h_->ReadBackDone(); }));
    std::vector<std::uint8_t> recall{32};
    recall.insert(recall.end(), 16, 39);
    EXPECT_TRUE(IsSubsequence(recall, CodesSince(mark)));
    EXPECT_EQ(PayloadsSince(mark, 32).at(0), Bytes{5});
    const sim::MemoryImage preset5 = Memory().presets[4];
    const Bytes image = Image();
    EXPECT_TRUE(std::equal(image.begin() + 2, image.end(), preset5.begin() + 2));

    // Factory reset: 35, then the whole read-back.
    mark = Mark();
    Form().FactoryReset();
    ASSERT_TRUE(
        h_->WaitUntil([&] { return h_->ReadBacks() > readBacks + 1 && h_->ReadBackDone(); }));
    std::vector<std::uint8_t> factory{35};
    const std::vector<std::uint8_t> readBack = ConnectSequence();
    factory.insert(factory.end(), readBack.begin() + 3, readBack.end());
    EXPECT_TRUE(h_->WaitUntil([&] { return IsSubsequence(factory, CodesSince(mark)); }))
        << CodesText(CodesSince(mark));
    const Bytes reset = Image();
    const sim::MemoryImage factoryImage = Memory().FactoryImage();
    EXPECT_TRUE(std::equal(reset.begin() + 2, reset.end(), factoryImage.begin() + 2));
    EXPECT_EQ(Form().PresetNumber(), 0);
}

// ---- scenario 4: preset and unit files

TEST_P(OperationsEndToEnd, PresetFileSavedAndOpenedAgain) {
    Connect();
    const std::string name = folder_.File("show.prs.old.prs");
    scripted_.AnswerFile(folder_.File("show.prs.old"));
    Form().SavePresetFile();
    // Written under the name chosen with the extension behind it: not cut down to "show.prs".
    const Bytes file = ReadFile(name);
    ASSERT_EQ(file.size(), 804u);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 16), "*****WQJV010****");
    EXPECT_EQ(file[802], 0x0D);
    EXPECT_EQ(file[803], 0x0A);

    // A file that cannot be written is reported, and nothing is left behind.
    onModal = [&](TCustomForm& form) {
        if (&form == fmInformation) fmInformation->btnOK->Click();
    };
    scripted_.AnswerFile(folder_.File("no-such-folder/show.prs"));
    Form().SavePresetFile();
    EXPECT_TRUE(h_->TimelineHas("info:Save File Error !!\n" + std::string(std::strerror(ENOENT))))
        << ::testing::PrintToString(h_->Timeline());

    // Edits after the save reach the processor; opening the file takes them back there.
    Form().UnitControl().SetGain(0, 100);
    Form().UnitControl().SetDelay(5, 2000);
    const auto processorHasFile = [&] {
        const sim::MemoryImage current = Memory().current;
        return std::equal(file.begin() + 16, file.begin() + 802, current.begin() + 2);
    };
    ASSERT_TRUE(h_->WaitUntil([&] { return !processorHasFile(); }));
    const std::size_t mark = Mark();
    scripted_.AnswerFile(name);
    Form().OpenClick(nullptr);
    EXPECT_FALSE(fmProcess->Visible());
    ASSERT_TRUE(h_->WaitUntil(processorHasFile)) << "the processor did not get the file's settings";
    // The settings the edits changed come back early; the whole file is still on its way then.
    EXPECT_TRUE(h_->WaitUntil([&] { return CodesSince(mark, true).size() >= 166u; }))
        << CodesSince(mark, true).size() << " records sent";
    EXPECT_FALSE(Form().IsApplyingImage());
}

TEST_P(OperationsEndToEnd, UploadOfTwoPresetsAndDownloadOfTheirFile) {
    ConnectWithTwoPresets();

    const std::string unit = folder_.File("rig");
    scripted_.AnswerFile(unit);
    std::size_t mark = Mark();
    Form().UploadAllPresets();
    ASSERT_TRUE(h_->WaitUntil([&] { return ReadFile(unit + ".unt").size() == 24034u; }));
    std::vector<std::uint8_t> upload{25, 36};
    upload.insert(upload.end(), 16, 40);
    upload.push_back(36);
    upload.insert(upload.end(), 16, 40);
    upload.push_back(18);
    EXPECT_TRUE(IsSubsequence(upload, CodesSince(mark)));
    EXPECT_EQ(PayloadsSince(mark, 36), (std::vector<Bytes>{{2}, {5}}));
    const Bytes file = ReadFile(unit + ".unt");
    EXPECT_EQ(file, Form().UnitControl().EncodeUnitFile());
    const sim::ProcessorMemory before = Memory();
    for (int k : {1, 4}) {
        const auto record = file.begin() + 34 + 800 * k;
        EXPECT_EQ(record[0], k + 1);
        EXPECT_TRUE(std::equal(record + 1, record + 798, before.presets[k].begin())) << k;
    }
    EXPECT_TRUE(Form().tmInLevelDet->Enabled());

    // An upload whose file cannot be written says so instead of passing for done.
    onModal = [&](TCustomForm& form) {
        if (&form == fmInformation) fmInformation->btnOK->Click();
    };
    scripted_.AnswerFile(folder_.File("no-such-folder/rig"));
    Form().UploadAllPresets();
    ASSERT_TRUE(h_->WaitUntil([&] {
        return h_->TimelineHas("info:Save File Error !!\n" + std::string(std::strerror(ENOENT)));
    })) << ::testing::PrintToString(h_->Timeline());

    // The processor forgets its presets; the download brings them back, then restarts it and
    // ends the link. The file has come back longer (something appended on its way): its 30
    // records are what is written.
    h_->Processor().ChangeMemory([](sim::ProcessorMemory& m) { m.FactoryReset(); });
    Bytes mailed = file;
    mailed.insert(mailed.end(), 300, 0xFF);
    WriteFile(folder_.File("rig-mailed.unt"), mailed);
    scripted_.AnswerFile(folder_.File("rig-mailed.unt"));
    mark = Mark();
    Form().DownloadUnitFile();
    EXPECT_FALSE(Form().Enabled());
    ASSERT_TRUE(h_->WaitUntil([&] { return !Form().SessionOpen() && !Form().HasTransport(); }))
        << ::testing::PrintToString(h_->Timeline());
    std::vector<std::uint8_t> download{35, 26};
    download.insert(download.end(), 32, 37);
    download.push_back(4);
    EXPECT_TRUE(IsSubsequence(download, CodesSince(mark)));
    // Every block of a record goes to the record's own slot.
    for (const Bytes& p : PayloadsSince(mark, 37)) EXPECT_TRUE(p[1] == 1 || p[1] == 4);
    const sim::ProcessorMemory after = Memory();
    for (int k : {1, 4}) {
        EXPECT_TRUE(after.presetUsed[k]) << k;
        EXPECT_TRUE(std::equal(before.presets[k].begin(), before.presets[k].begin() + 797,
                               after.presets[k].begin()))
            << k;
    }
    EXPECT_EQ(after.device, before.device);
    EXPECT_TRUE(Form().Enabled());
    EXPECT_FALSE(fmProcess->Visible());
    EXPECT_EQ(h_->Processor().FaultCount(), 0u) << h_->Processor().Faults()[0];
}

// Presets the processor sends with fields out of range are read once, repaired and filed: the
// unit file holds each code's default and each mask without its stray bits, the message names
// every preset repaired with its count before the fields (preset 3 never written, all 0xFF, and
// preset 5 with three fields: more than the ten fields listed), and the link stays up.
TEST_P(OperationsEndToEnd, UploadedPresetsOutOfRangeAreFiledRepairedAndNamed) {
    Connect({}, false);
    constexpr std::size_t kOut1Band1Q =
        offsetof(UnitImage, Outputs) + offsetof(OutputChannelParams, Bands) + 4;
    constexpr std::size_t kOut1Routing =
        offsetof(UnitImage, Outputs) + offsetof(OutputChannelParams, RoutingMask);
    constexpr std::size_t kOut2Knee = offsetof(UnitImage, Outputs) + sizeof(OutputChannelParams) +
                                      offsetof(OutputChannelParams, Compressor) +
                                      offsetof(CompressorParams, Knee);
    h_->Processor().ChangeMemory([](sim::ProcessorMemory& m) {
        m.presetUsed[2] = true;
        m.presets[2].fill(0xFF);
        m.presetUsed[4] = true;
        m.presets[4] = SampleMemory(30);
        m.presets[4][kOut1Band1Q] = 128;
        m.presets[4][kOut1Routing] = 15;
        m.presets[4][kOut2Knee] = 40;
    });
    ASSERT_TRUE(h_->WaitUntil([&] { return h_->ReadBackDone(); }));
    onModal = [&](TCustomForm& form) {
        if (&form == fmInformation) fmInformation->btnOK->Click();
    };
    const std::string unit = folder_.File("repaired");
    scripted_.AnswerFile(unit);
    const std::size_t mark = Mark();
    Form().UploadAllPresets();
    const auto shown = [&]() -> std::string {
        for (const std::string& entry : h_->Timeline()) {
            if (entry.rfind("info:", 0) == 0) return entry;
        }
        return {};
    };
    ASSERT_TRUE(h_->WaitUntil([&] { return !shown().empty(); }))
        << ::testing::PrintToString(h_->Timeline());
    const std::string message = shown();
    EXPECT_EQ(message.rfind("info:The processor's presets hold settings this editor cannot show, "
                            "in preset 3 (457 fields) and preset 5 (3 fields): preset 3 InA "
                            "high-pass frequency (65535), ",
                            0),
              0u)
        << message;
    EXPECT_NE(message.find(", and 450 more. The file holds their defaults in their place, masks "
                           "with their stray bits cleared."),
              std::string::npos)
        << message;
    EXPECT_EQ(PayloadsSince(mark, 36), (std::vector<Bytes>{{3}, {5}})) << "each selected once";
    EXPECT_EQ(PayloadsSince(mark, 40).size(), 32u);
    const Bytes file = ReadFile(unit + ".unt");
    ASSERT_EQ(file.size(), 24034u);
    sim::MemoryImage expected = Memory().presets[4];
    const UnitImage defaults = DefaultUnitImage();
    for (std::size_t at : {kOut1Band1Q, kOut2Knee}) expected[at] = defaults.Bytes()[at];
    expected[kOut1Routing] = 7;
    EXPECT_TRUE(std::equal(expected.begin(), expected.begin() + 797, file.begin() + 34 + 3200 + 1));
    // Preset 3's link masks, each naming its whole side and more, are filed with each channel
    // on its own; the processor keeps its presets as they are: no link mask is written.
    std::array<std::uint8_t, UnitImageSize> filed3{};
    std::copy_n(file.begin() + 34 + 1600 + 1, 797, filed3.begin());
    const UnitImage preset3 = UnitImage::FromBytes(filed3);
    for (int ch = 0; ch < ChannelCount; ++ch)
        EXPECT_EQ(preset3.LinkMask(ch), 1u << (ch < InputCount ? ch : ch - InputCount)) << ch;
    EXPECT_TRUE(PayloadsSince(mark, 59).empty()) << "a link mask was written";
    const sim::MemoryImage kept = Memory().presets[2];
    EXPECT_TRUE(std::all_of(kept.begin(), kept.end(), [](std::uint8_t b) { return b == 0xFF; }));
    EXPECT_TRUE(Form().HasTransport());
    EXPECT_FALSE(h_->TimelineHas("scan:Link Broken"));
    EXPECT_FALSE(fmProcess->Visible());
}

TEST_P(OperationsEndToEnd, ARecordGoesWhollyToTheSlotItNames) {
    Connect();
    // A file not made by this program: its first record holds preset 3.
    const std::string name = UnitFileForPreset3();
    const Bytes image = ReadFile(name);
    onModal = [&](TCustomForm& form) {
        if (&form == fmNetwork && !Form().HasTransport()) fmNetwork->btnExitClick(nullptr);
    };
    scripted_.AnswerFile(name);
    const std::size_t mark = Mark();
    Form().DownloadUnitFile();
    ASSERT_TRUE(h_->WaitUntil([&] { return !Form().HasTransport(); }));
    const std::vector<Bytes> blocks = PayloadsSince(mark, 37);
    ASSERT_EQ(blocks.size(), 16u);
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        EXPECT_EQ(blocks[b][0], b);
        EXPECT_EQ(blocks[b][1], 2) << "block " << b << " went to another slot";
    }
    const sim::ProcessorMemory after = Memory();
    EXPECT_TRUE(after.presetUsed[2]);
    EXPECT_FALSE(after.presetUsed[0]);
    EXPECT_TRUE(std::equal(image.begin() + 35, image.begin() + 35 + 797, after.presets[2].begin()));
}

TEST_P(OperationsEndToEnd, ALinkLostDuringADownloadGivesTheWindowBack) {
    Connect();
    Bytes file = Form().UnitControl().EncodeUnitFile();
    file[34] = 3;  // record 1 holds preset 3
    const sim::MemoryImage preset = SampleMemory(3);
    std::copy_n(preset.begin(), 797, file.begin() + 35);
    const std::string name = folder_.File("one.unt");
    WriteFile(name, file);
    // The processor answers nothing more, and then the link goes. The scan dialog that comes
    // up for the lost link is left in demonstration mode. A level poll still awaiting its reply
    // would hold the download's first frame back behind its resends: stop polling and let the
    // line go idle before the processor falls silent.
    Form().tmInLevelDet->SetEnabled(false);
    const auto idle = [](auto& link) {
        return !link.AwaitingReply() && link.WaitingFrames().empty();
    };
    ASSERT_TRUE(h_->WaitUntil(
        [&] { return GetParam().tcp ? idle(*Form().FNetLink) : idle(*Form().FCommLink); }));
    h_->Processor().SetSilent(true);
    onModal = [&](TCustomForm& form) {
        if (&form == fmNetwork && !Form().HasTransport()) fmNetwork->btnExitClick(nullptr);
    };
    scripted_.AnswerFile(name);
    Form().DownloadUnitFile();
    EXPECT_FALSE(Form().Enabled());
    ASSERT_TRUE(h_->WaitUntil([&] { return !h_->PayloadsOf(35).empty(); }));
    if (GetParam().tcp) {
        h_->Tcp().DropConnection();
    } else {
        h_->Pty().HangUp();
    }
    ASSERT_TRUE(h_->WaitUntil([&] { return !Form().HasTransport(); }));
    EXPECT_TRUE(Form().Enabled());
    EXPECT_EQ(fmProcess->StatusText(), "");
    EXPECT_EQ(Form().SessionPhase(), TSessionPhase::Idle);
}

// ---- malformed replies during the transfers: asked for once more, or the link is broken

TEST_P(OperationsEndToEnd, AnUploadAsksOnceMoreForAMalformedReply) {
    ConnectWithTwoPresets();
    // The device block one byte short, then preset 2's first block under the next number.
    h_->Processor().MalformNext(sim::SimMalformation::DeviceShort);
    h_->Processor().MalformNext(sim::SimMalformation::PresetAhead);
    const std::string unit = folder_.File("rig");
    scripted_.AnswerFile(unit);
    const std::size_t mark = Mark();
    Form().UploadAllPresets();
    ASSERT_TRUE(h_->WaitUntil([&] { return ReadFile(unit + ".unt").size() == 24034u; }))
        << h_->Story();
    EXPECT_EQ(PayloadsSince(mark, 25).size(), 2u);
    const std::vector<Bytes> blocks = PayloadsSince(mark, 40);
    EXPECT_EQ(std::count(blocks.begin(), blocks.end(), Bytes{0}), 3) << "twice for preset 2";
    const Bytes file = ReadFile(unit + ".unt");
    EXPECT_EQ(file, Form().UnitControl().EncodeUnitFile());
    const sim::ProcessorMemory memory = Memory();
    EXPECT_TRUE(std::equal(file.begin() + 16, file.begin() + 34, memory.device.begin()));
    for (int k : {1, 4}) {
        const auto record = file.begin() + 34 + 800 * k;
        EXPECT_TRUE(std::equal(record + 1, record + 798, memory.presets[k].begin())) << k;
    }
    EXPECT_FALSE(fmProcess->Visible());
    EXPECT_TRUE(Form().SessionOpen());
}

TEST_P(OperationsEndToEnd, ADownloadWritesABlockAgainWhenItsConfirmationIsMalformed) {
    Connect();
    Bytes file;
    std::vector<int> written;
    // Block 0's confirmation names block 1.
    ASSERT_TRUE(DownloadPreset3(
        [&] { h_->Processor().MalformNext(sim::SimMalformation::WrittenAhead); }, file, written));
    std::vector<int> expected{0};
    for (int b = 0; b < 16; ++b) expected.push_back(b);
    EXPECT_EQ(written, expected);
    EXPECT_TRUE(
        std::equal(file.begin() + 35, file.begin() + 35 + 797, Memory().presets[2].begin()));
    EXPECT_TRUE(Form().Enabled());
    EXPECT_FALSE(fmProcess->Visible());
}

TEST_P(OperationsEndToEnd, AnUploadReplyMalformedTwiceBreaksTheLink) {
    ConnectWithTwoPresets();
    h_->Processor().MalformNext(sim::SimMalformation::PresetAhead);
    h_->Processor().MalformNext(sim::SimMalformation::PresetAhead);
    DemoOnceTheLinkIsBroken();
    const std::string unit = folder_.File("rig");
    scripted_.AnswerFile(unit);
    // Returns once the modal progress window has closed; the scan dialog comes after it.
    Form().UploadAllPresets();
    ASSERT_TRUE(h_->WaitUntil([&] {
        return h_->TimelineHas("scan:Link Broken") && !Form().HasTransport() &&
               !fmNetwork->Visible();
    })) << h_->Story();
    for (const std::string& entry : h_->Timeline())
        EXPECT_EQ(entry.rfind("stuck:", 0), std::string::npos) << entry;
    EXPECT_FALSE(fmProcess->Visible());
    EXPECT_TRUE(ReadFile(unit + ".unt").empty());
    EXPECT_EQ(Form().SessionPhase(), TSessionPhase::Idle);
    EXPECT_TRUE(Form().Enabled());
}

TEST_P(OperationsEndToEnd, ADownloadConfirmationMalformedTwiceBreaksTheLink) {
    Connect();
    const std::string name = UnitFileForPreset3();
    h_->Processor().MalformNext(sim::SimMalformation::WrittenAhead);
    h_->Processor().MalformNext(sim::SimMalformation::WrittenAhead);
    DemoOnceTheLinkIsBroken();
    scripted_.AnswerFile(name);
    const std::size_t mark = Mark();
    Form().DownloadUnitFile();
    EXPECT_FALSE(Form().Enabled());
    ASSERT_TRUE(h_->WaitUntil([&] { return !Form().HasTransport() && !fmNetwork->Visible(); }))
        << h_->Story();
    EXPECT_TRUE(h_->TimelineHas("scan:Link Broken"));
    EXPECT_EQ(PayloadsSince(mark, 37).size(), 2u);
    EXPECT_TRUE(PayloadsSince(mark, 4).empty()) << "no restart after a broken download";
    EXPECT_TRUE(Form().Enabled());
    EXPECT_FALSE(fmProcess->Visible());
    EXPECT_EQ(Form().SessionPhase(), TSessionPhase::Idle);
}

TEST_P(OperationsEndToEnd, MalformedFilesAreRefusedAndNothingIsSent) {
    Connect();
    // A good file of each kind to spoil.
    const std::string good = folder_.File("good.prs");
    scripted_.AnswerFile(good);
    Form().SavePresetFile();
    const Bytes preset = ReadFile(good);
    ASSERT_EQ(preset.size(), 804u);
    const Bytes empty = Form().UnitControl().EncodeUnitFile();
    // Record 3 in use on its own slot, holding the current settings, edited by change.
    const Bytes settings = Image();
    const auto unitWith = [&](const std::function<void(Bytes & record)>& change) {
        Bytes file = empty;
        Bytes record(800, 0);
        record[0] = 3;
        std::copy(settings.begin(), settings.begin() + 797, record.begin() + 1);
        record[1] = 0xFF;
        record[798] = 0x0D;
        record[799] = 0x0A;
        change(record);
        std::copy(record.begin(), record.end(), file.begin() + 34 + 1600);
        return file;
    };
    // Where an image field lies in a preset file and in a unit record.
    const std::size_t q = offsetof(UnitImage, Outputs) + 2 * sizeof(OutputChannelParams) +
                          offsetof(OutputChannelParams, Bands) + 6 * 2 + 4;  // Out3 band 3 Q
    const std::size_t gain = offsetof(UnitImage, Inputs) + offsetof(InputChannelParams, Bands);
    const std::size_t inBody = 16 - 2;

    Bytes noise(804);
    std::uint32_t x = 99;
    for (std::uint8_t& b : noise)
        b = static_cast<std::uint8_t>((x = x * 1664525u + 1013904223u) >> 24);
    Bytes wrongHeader = preset;
    wrongHeader[0] = '#';
    Bytes longer = preset;
    longer.push_back(0);
    Bytes allFF = preset;
    std::fill(allFF.begin() + 16, allFF.begin() + 802, 0xFF);
    Bytes q128 = preset;
    q128[q + inBody] = 128;
    Bytes loud = preset;
    loud[gain + inBody] = 0xFF;
    loud[gain + inBody + 1] = 0xFF;
    // Link masks with a bit of no channel of their side, or in their high byte (masks that only
    // make no groups are taken repaired: FileRepairsTest.cpp).
    const auto link = [](int ch) {
        return ch < 3 ? offsetof(UnitImage, Inputs) + ch * sizeof(InputChannelParams) +
                            offsetof(InputChannelParams, LinkMask)
                      : offsetof(UnitImage, Outputs) + (ch - 3) * sizeof(OutputChannelParams) +
                            offsetof(OutputChannelParams, LinkMask);
    };
    const auto links = [&](std::initializer_list<std::pair<std::size_t, std::uint8_t>> bytes) {
        Bytes file = preset;
        for (const auto& [at, value] : bytes) file[at + inBody] = value;
        return file;
    };
    // Each file, and the line below the message that names the first field out of range.
    struct TBadFile {
        std::string what;
        Bytes bytes;
        std::string field;
    };
    std::vector<TBadFile> presets = {
        {"empty", {}, ""},
        {"header only", Bytes(preset.begin(), preset.begin() + 16), ""},
        {"803", Bytes(preset.begin(), preset.end() - 1), ""},
        {"805", longer, ""},
        {"header", wrongHeader, ""},
        {"noise", noise, ""},
        {"all 0xFF body", allFF, "InA high-pass frequency 65535 is out of range"},
        {"Q 128", q128, "Out3 band 3 Q 128 is out of range"},
        {"gain 6541.5 dB", loud, "InA band 1 gain 65535 is out of range"},
        {"Out2 names a seventh output", links({{link(4), 0x42}}),
         "Out2 link mask 66 is out of range"},
        {"InA with a bit in its high byte", links({{link(0) + 1, 0x01}}),
         "InA link mask 257 is out of range"}};
    Bytes unitNoise(24034);
    for (std::uint8_t& b : unitNoise)
        b = static_cast<std::uint8_t>((x = x * 1664525u + 1013904223u) >> 24);
    Bytes unitHeader = empty;
    unitHeader[15] = '#';
    Bytes unitFF = empty;
    std::fill(unitFF.begin() + 34, unitFF.end(), 0xFF);
    std::vector<TBadFile> units = {
        {"slot 0", unitWith([](Bytes& r) { r[0] = 0; }), ""},
        {"slot 31", unitWith([](Bytes& r) { r[0] = 31; }), ""},
        {"slot 3 twice",
         [&] {
             Bytes file = unitWith([](Bytes&) {});
             std::copy_n(file.begin() + 34 + 1600, 800, file.begin() + 34);
             return file;
         }(),
         ""},
        {"23974", Bytes(empty.begin(), empty.begin() + 23974), ""},
        {"header", unitHeader, ""},
        {"noise", unitNoise, ""},
        {"all 0xFF records", unitFF, ""},
        {"Q 128", unitWith([&](Bytes& r) { r[1 + q] = 128; }),
         "preset 3 Out3 band 3 Q 128 is out of range"},
        {"delay unit 3", unitWith([](Bytes& r) { r[1 + offsetof(UnitImage, DelayUnit)] = 3; }),
         "preset 3 delay unit 3 is out of range"},
        {"Out4 names a seventh output", unitWith([&](Bytes& r) { r[1 + link(6)] = 0x48; }),
         "preset 3 Out4 link mask 72 is out of range"}};
    // The good record these are spoiled from is taken.
    ASSERT_TRUE(DecodeUnitFile(unitWith([](Bytes&) {})).has_value());

    // Each refusal is told in the information dialog, closed as a user would.
    onModal = [&](TCustomForm& form) {
        if (&form == fmInformation) fmInformation->btnOK->Click();
    };
    const Bytes image = Image();
    const sim::MemoryImage current = Memory().current;
    const std::size_t mark = Mark();
    for (const TBadFile& file : presets) {
        const std::string name = folder_.File("bad.prs");
        WriteFile(name, file.bytes);
        scripted_.AnswerFile(name);
        fmInformation->lbMessage->SetCaption("");
        Form().OpenClick(nullptr);
        // A file longer than a preset file is refused before it is read, and the reason shown.
        if (file.field.empty()) {
            EXPECT_EQ(InfoText().rfind("Open File Error !!", 0), 0u) << file.what;
        } else {
            EXPECT_EQ(InfoText(), "Open File Error !!\n" + file.field) << file.what;
        }
    }
    for (const TBadFile& file : units) {
        const std::string name = folder_.File("bad.unt");
        WriteFile(name, file.bytes);
        scripted_.AnswerFile(name);
        fmInformation->lbMessage->SetCaption("");
        Form().DownloadUnitFile();
        EXPECT_EQ(InfoText(), file.field.empty() ? std::string("Download File Error !!")
                                                 : "Download File Error !!\n" + file.field)
            << file.what;
        EXPECT_TRUE(Form().Enabled()) << file.what;
    }
    EXPECT_EQ(CodesSince(mark, true), std::vector<std::uint8_t>{});
    EXPECT_EQ(h_->Processor().FaultCount(), 0u) << h_->Processor().Faults()[0];
    EXPECT_EQ(Image(), image);
    EXPECT_EQ(Memory().current, current);
    EXPECT_TRUE(Form().SessionOpen());
}

// File > Open and File > Download refuse what is no file at once: they neither wait on a FIFO
// nor read a link to /dev/zero or a sparse gigabyte through, and say why below their message.
TEST_P(OperationsEndToEnd, WhatIsNoFileIsRefusedAtOnceWithItsReasonAndNothingIsSent) {
    Connect();
    onModal = [&](TCustomForm& form) {
        if (&form == fmInformation) fmInformation->btnOK->Click();
    };
    const Bytes image = Image();
    const sim::MemoryImage current = Memory().current;
    const std::size_t mark = Mark();
    const struct {
        const char* extension;
        std::uint64_t maxBytes;
        std::function<void()> open;
        std::string message;
        std::string tooLarge;
    } commands[] = {
        {".prs", 804, [&] { Form().OpenClick(nullptr); }, "Open File Error !!",
         "Too large for a preset file (more than 804 bytes)"},
        {".unt", 64 * 1024, [&] { Form().DownloadUnitFile(); }, "Download File Error !!",
         "Too large for a unit file (more than 64 KiB)"},
    };
    for (const test::TBadInput& input : test::kBadInputs) {
        for (const auto& command : commands) {
            const std::string path = folder_.File(input.file + std::string(command.extension));
            const std::string said =
                test::ReadBadInput(input, path, command.maxBytes, [&](const std::string& p) {
                    scripted_.AnswerFile(p);
                    fmInformation->lbMessage->SetCaption("");
                    command.open();
                    return InfoText();
                });
            EXPECT_EQ(said, command.message + "\n" +
                                (input.tooLarge ? command.tooLarge : "Not a regular file"))
                << path;
            EXPECT_TRUE(Form().Enabled()) << path;
        }
    }
    EXPECT_EQ(CodesSince(mark, true), std::vector<std::uint8_t>{});
    EXPECT_EQ(Image(), image);
    EXPECT_EQ(Memory().current, current);
    EXPECT_TRUE(Form().SessionOpen());
}

// ---- scenario 6: the operation lock

TEST_P(OperationsEndToEnd, LockedProcessorIsUnlockedWithItsPassword) {
    sim::SimulatorOptions processor;
    processor.lockPassword = "7305";
    scripted_.AnswerButton(mrOk);  // "Password Error!!"
    Clock::time_point shown{};
    std::vector<std::uint8_t> readWhenShown;
    int tries = 0;
    onModal = [&](TCustomForm& form) {
        if (&form != fmLockPassWord) return;
        if (shown == Clock::time_point{}) {
            shown = Clock::now();
            readWhenShown = h_->CodesRead();
        }
        if (fmLockPassWord->CheckPending() || fmLockPassWord->tmCmd->Enabled()) return;
        // First a wrong password, then, once it has been refused, the right one.
        if (tries == 0 || (tries == 1 && fmLockPassWord->edName->Text() == "****" &&
                           scripted_.MessageBoxes().size() == 1)) {
            fmLockPassWord->edName->SetText(tries == 0 ? "1111" : "7305");
            fmLockPassWord->RzBmpButton1Click(fmLockPassWord->btnOK);
            ++tries;
        }
    };
    Connect(processor);
    EXPECT_EQ(tries, 2);
    ASSERT_EQ(scripted_.MessageBoxes().size(), 1u);
    EXPECT_EQ(scripted_.MessageBoxes()[0].text, "Password Error!!");
    // The dialog shows a second after the status request, at the unlock timer: not before, and
    // before anything else went out, such as the keep-alive the idle link sends two seconds after
    // that request.
    const auto delay = std::chrono::duration_cast<std::chrono::milliseconds>(shown - ReadTime(44));
    EXPECT_GE(delay.count(), 950);
    ASSERT_FALSE(readWhenShown.empty());
    EXPECT_EQ(readWhenShown.back(), CommandCode::MCS_GET_STATUS) << CodesText(readWhenShown);
    RecordProperty("unlock_dialog_after_ms", static_cast<int>(delay.count()));
    EXPECT_EQ(h_->PayloadsAskedFor(45),
              (std::vector<Bytes>{{0, '1', '1', '1', '1'}, {0, '7', '3', '0', '5'}}));
    EXPECT_TRUE(h_->WaitUntil([&] { return IsSubsequence(ConnectSequence(), h_->CodesRead()); }))
        << CodesText(h_->CodesRead());
    EXPECT_FALSE(fmLockPassWord->Visible());
}

TEST_P(OperationsEndToEnd, CancelOfTheUnlockDialogDisconnectsOnce) {
    sim::SimulatorOptions processor;
    processor.lockPassword = "7305";
    int disconnects = 0;
    onModal = [&](TCustomForm& form) {
        if (&form != fmLockPassWord || disconnects > 0) return;
        fmLockPassWord->edName->SetText("7305");
        fmLockPassWord->RzBmpButton1Click(fmLockPassWord->btnOK);
        fmLockPassWord->bnCancelClick(fmLockPassWord->bnCancel);
        ++disconnects;
    };
    Connect(processor, false);
    ASSERT_TRUE(h_->WaitUntil([&] { return disconnects == 1 && !Form().HasTransport(); }));
    // Nothing of the dialog runs on: no poll that could time out with a message and a second
    // disconnect, no pending request of the preset map; the session is idle.
    EXPECT_FALSE(fmLockPassWord->Visible());
    EXPECT_FALSE(fmLockPassWord->tmCheck->Enabled());
    EXPECT_FALSE(fmLockPassWord->tmCmd->Enabled());
    EXPECT_FALSE(fmLockPassWord->CheckPending());
    EXPECT_EQ(Form().SessionPhase(), TSessionPhase::Idle);
    EXPECT_FALSE(Form().tmUnlockShow->Enabled());
    EXPECT_TRUE(scripted_.MessageBoxes().empty());
    EXPECT_LE(h_->PayloadsOf(17).size(), 1u);
    EXPECT_TRUE(h_->PayloadsOf(34).empty());
}

TEST_P(OperationsEndToEnd, ALostLinkClosesTheUnlockDialog) {
    sim::SimulatorOptions processor;
    processor.lockPassword = "7305";
    bool dropped = false;
    onModal = [&](TCustomForm& form) {
        if (&form == fmNetwork && dropped && !Form().HasTransport())
            fmNetwork->btnExitClick(nullptr);
        if (&form != fmLockPassWord || dropped) return;
        dropped = true;
        if (GetParam().tcp) {
            h_->Tcp().DropConnection();
        } else {
            h_->Pty().HangUp();
        }
    };
    Connect(processor, false);
    const Clock::time_point start = Clock::now();
    ASSERT_TRUE(h_->WaitUntil([&] { return dropped && !fmLockPassWord->Visible(); }));
    // Closed by the lost link itself, not left for the script's last resort.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(10));
    for (const std::string& entry : h_->Timeline())
        EXPECT_EQ(entry.rfind("stuck:", 0), std::string::npos) << entry;
    EXPECT_FALSE(Form().HasTransport());
    EXPECT_FALSE(fmLockPassWord->tmCheck->Enabled());
    EXPECT_TRUE(scripted_.MessageBoxes().empty());
}

TEST_P(OperationsEndToEnd, LockSetupSendsThePasswordBeforeItDisconnects) {
    Connect();
    bool ok = false;
    onModal = [&](TCustomForm& form) {
        if (&form != fmLockSetup || ok) return;
        ok = true;
        fmLockSetup->edName->SetText("ab12");
        fmLockSetup->RzBmpButton1Click(fmLockSetup->btnOK);
    };
    Form().LockClick(nullptr);
    ASSERT_TRUE(ok);
    EXPECT_FALSE(Form().HasTransport());
    EXPECT_EQ(h_->PayloadsAskedFor(47), (std::vector<Bytes>{{'A', 'B', '1', '2'}}));
    EXPECT_TRUE(Memory().locked);
    EXPECT_EQ(Memory().password, (std::array<std::uint8_t, 4>{'A', 'B', '1', '2'}));
    EXPECT_TRUE(scripted_.MessageBoxes().empty());
}

// ---- a scan after a session that ended without a broken link

// The lock setup and a cancelled unlock end the session with a bare disconnect. The scan that
// follows must take only its own candidates' answers: a network address that never answers ends
// by its 2000 ms watchdog (before the link's 4000 ms time-out), and that is no connection. Over
// TCP only: a serial candidate's link time-out ends it before its watchdog.
class ScanAfterASessionEnded : public OperationsEndToEnd {
protected:
    // Presses the link button with the processor silent; Demo once nothing was found. The ended
    // session's connection is closed at the processor first: its goodbye (when the window wrote
    // it before it let the link go) may still be on its way.
    void ScanFindsNothing() {
        ASSERT_FALSE(Form().HasTransport());
        ASSERT_TRUE(h_->WaitUntil([&] { return !h_->Tcp().Serving(); }))
            << "the session's connection ended at the processor";
        ASSERT_TRUE(Form().rzbMenuLink->Enabled());
        h_->Processor().SetSilent(true);
        bool nothingFound = false;
        onModal = [&](TCustomForm& form) {
            if (&form != fmNetwork || nothingFound) return;
            if (fmNetwork->lblScan->Caption() != "No Device found." ||
                !fmNetwork->btnExit->Enabled())
                return;
            nothingFound = true;
            fmNetwork->btnExitClick(fmNetwork->btnExit);
        };
        const std::size_t mark = Mark();
        // Shows the scan dialog modally until it closes.
        Form().rzbMenuLink->Click();
        EXPECT_TRUE(nothingFound) << h_->Story();
        EXPECT_FALSE(fmNetwork->Visible());
        EXPECT_EQ(CodesSince(mark), std::vector<std::uint8_t>{16}) << "the candidate was tried";
        EXPECT_FALSE(Form().HasTransport());
        EXPECT_FALSE(Form().SessionOpen());
        EXPECT_TRUE(Form().rzbMenuLink->Enabled());
    }
};

TEST_P(ScanAfterASessionEnded, TheLockSetupsDisconnectLeavesNoAnswerBehind) {
    Connect();
    bool set = false;
    onModal = [&](TCustomForm& form) {
        if (&form != fmLockSetup || set) return;
        set = true;
        fmLockSetup->edName->SetText("ab12");
        fmLockSetup->RzBmpButton1Click(fmLockSetup->btnOK);
    };
    Form().LockClick(nullptr);
    ScanFindsNothing();
}

TEST_P(ScanAfterASessionEnded, ACancelledUnlockLeavesNoAnswerBehind) {
    sim::SimulatorOptions processor;
    processor.lockPassword = "7305";
    bool cancelled = false;
    onModal = [&](TCustomForm& form) {
        if (&form != fmLockPassWord || cancelled) return;
        cancelled = true;
        fmLockPassWord->bnCancelClick(fmLockPassWord->bnCancel);
    };
    Connect(processor, false);
    ASSERT_TRUE(h_->WaitUntil([&] {
        return cancelled && !Form().HasTransport() && !fmLockPassWord->Visible() &&
               !fmNetwork->Visible();
    })) << h_->Story();
    ScanFindsNothing();
}

// Over the network, where the processor says when it lost a frame.
class OperationsOverTcp : public OperationsEndToEnd {};

// The processor loses a block of the download twice over, saying so each time: each sign has
// the block written again, and the download completes (the presets written, the processor
// restarted) instead of sitting at its first percent with the presets erased.
TEST_P(OperationsOverTcp, ADownloadBlockLostTwiceIsWrittenAgainAndTheDownloadCompletes) {
    Connect();
    Bytes file;
    std::vector<int> written;
    // The fourth block written is lost, and so is its write after the first sign.
    ASSERT_TRUE(DownloadPreset3([&] { h_->Processor().LoseFrames({37}, 2, 3); }, file, written));
    std::vector<int> expected;
    for (int b = 0; b < 16; ++b) expected.insert(expected.end(), b == 3 ? 3 : 1, b);
    EXPECT_EQ(written, expected);
    EXPECT_TRUE(
        std::equal(file.begin() + 35, file.begin() + 35 + 797, Memory().presets[2].begin()));
    EXPECT_FALSE(h_->TimelineHas("scan:Link Broken")) << h_->Story();
    EXPECT_TRUE(Form().Enabled());
    EXPECT_FALSE(fmProcess->Visible());
}

INSTANTIATE_TEST_SUITE_P(Tcp, OperationsOverTcp, ::testing::Values(TTransport{"Tcp", true}),
                         [](const auto& row) { return std::string(row.param.name); });

INSTANTIATE_TEST_SUITE_P(Tcp, ScanAfterASessionEnded, ::testing::Values(TTransport{"Tcp", true}),
                         [](const auto& row) { return std::string(row.param.name); });

INSTANTIATE_TEST_SUITE_P(Transports, OperationsEndToEnd,
                         ::testing::Values(TTransport{"Tcp", true}, TTransport{"Pty", false}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace dsp::test
