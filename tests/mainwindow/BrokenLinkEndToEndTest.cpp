// A link that breaks in the middle of an operation, end to end against the simulator over TCP
// and a pseudo-terminal. Whatever showed the progress window (the read-back after connect, a
// store, a recall, a factory reset, an upload, a download, a preset file opened) and however the
// link broke (replies malformed twice, a dropped connection or a hung-up line while the
// processor answers slowly), the window is gone while the scan dialog
// shows the broken link, and stays gone. A link that breaks while a file dialog is open shows
// the scan dialog once that dialog has closed, not above it.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/controls/Label.h"
#include "framework/desktop/DialogService.h"
#include "framework/desktop/ScriptedDialogs.h"
#include "framework/runtime/Timer.h"
#include "link/forms/FNetWorkScan.h"
#include "link/forms/FProcess.h"
#include "model/Lunitcontrol.h"
#include "tests/mainwindow/SessionHarness.h"
#include "tests/model/ImageSamples.h"
#include "tests/support/FileBytes.h"
#include "tests/support/RunLoop.h"
#include "tests/support/TempFolder.h"
#include "tools/sim/SimFrontEnds.h"
#include "widgets/panels/RzBmpBtn.h"

namespace dsp::test {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Longer than the progress window's show timer (100 ms) and the scan dialog's wait (100 ms):
// what a pending show would bring back has had its time.
constexpr auto kHold = 400ms;

enum class TOperation { ReadBack, Store, Recall, FactoryReset, Upload, Download, PresetOpen };

enum class TBreak {
    MalformedBlocks,   // two settings blocks in a row name a block never asked for
    MalformedNames,    // two preset names in a row name slot 30
    MalformedDevice,   // two device-memory replies in a row one byte short
    MalformedPresets,  // two preset blocks in a row name the block after the one asked for
    MalformedWritten,  // two download confirmations in a row name a block not written
    // The processor answering 150 ms late, and once the progress window shows:
    Lost,  // the connection dropped, or the line hung up
};

struct TBrokenLinkCase {
    const char* name;
    bool tcp;
    TOperation operation;
    TBreak how;
};

void PrintTo(const TBrokenLinkCase& c, std::ostream* os) { *os << c.name; }

class ProgressAfterABrokenLink : public ::testing::TestWithParam<TBrokenLinkCase> {
protected:
    void SetUp() override {
        THarnessOptions options;
        options.tcp = GetParam().tcp;
        options.pty = !GetParam().tcp;
        h_ = std::make_unique<TSessionHarness>(options);
        // Presets 2 and 5 stored, for the upload.
        h_->Processor().ChangeMemory([](sim::ProcessorMemory& m) {
            for (int k : {1, 4}) {
                m.presetUsed[k] = true;
                m.presets[k] = SampleMemory(k + 20);
            }
        });
        h_->onModal = [this](TCustomForm& form) { OnModal(form); };
        watch_.SetEnabled(false);
        watch_.SetInterval(5);
        watch_.SetOnTimer([this](TObject*) { Watch(); });
        watch_.SetEnabled(true);
    }

    TSessionTestForm& Form() { return h_->Form(); }

    // Arms the break: the malformed replies at once, the rest once the progress window shows.
    void ArmBreak() {
        sim::ProcessorSimulator& p = h_->Processor();
        const auto twice = [&](sim::SimMalformation kind) {
            p.MalformNext(kind);
            p.MalformNext(kind);
        };
        switch (GetParam().how) {
            case TBreak::MalformedBlocks: twice(sim::SimMalformation::Block16); break;
            case TBreak::MalformedNames: twice(sim::SimMalformation::NameSlot30); break;
            case TBreak::MalformedDevice: twice(sim::SimMalformation::DeviceShort); break;
            case TBreak::MalformedPresets: twice(sim::SimMalformation::PresetAhead); break;
            case TBreak::MalformedWritten: twice(sim::SimMalformation::WrittenAhead); break;
            case TBreak::Lost: p.SetReplyDelay(150); break;
        }
        armed_ = true;
    }

    // Once the progress window shows: the breaks that wait for it.
    void BreakNow() {
        switch (GetParam().how) {
            case TBreak::Lost:
                if (GetParam().tcp) {
                    h_->Tcp().DropConnection();
                } else {
                    h_->Pty().HangUp();
                }
                break;
            default: break;
        }
    }

    // Every 5 ms, in whatever loop runs, once the operation is under way (a read-back before it,
    // slow enough, shows the progress window too).
    void Watch() {
        if (!armed_) return;
        const bool progress = fmProcess->Visible();
        if (Form().HasTransport()) progressWhileLinked_ = progress;
        if (progress && !broken_.has_value() && !breakDone_) {
            breakDone_ = true;
            BreakNow();
        }
        if (broken_.has_value() && progress) progressAfterTheBreak_ = true;
    }

    // The scan dialog showing the broken link stays up a while, then goes to demonstration mode.
    void OnModal(TCustomForm& form) {
        if (&form != fmNetwork || fmNetwork->lblScan->Caption() != "Link Broken") return;
        if (!broken_.has_value()) broken_ = Clock::now();
        if (Clock::now() - *broken_ >= kHold && fmNetwork->btnExit->Enabled() && !demo_) {
            demo_ = Clock::now();
            fmNetwork->btnExitClick(fmNetwork->btnExit);
        }
    }

    void Start() {
        PresetNameBytes name{};
        name.fill(' ');
        switch (GetParam().operation) {
            case TOperation::ReadBack: h_->StartConnect(); break;
            case TOperation::Store: Form().StorePreset(3, name); break;
            case TOperation::Recall: Form().RecallPreset(2); break;
            case TOperation::FactoryReset: Form().FactoryReset(); break;
            case TOperation::Upload:
                scripted_.AnswerFile(folder_.File("rig"));
                Form().UploadAllPresets();
                break;
            case TOperation::Download: {
                // One record in use, on slot 3.
                Bytes file = Form().UnitControl().EncodeUnitFile();
                file[34] = 3;
                const sim::MemoryImage sample = SampleMemory(7);
                std::copy_n(sample.begin(), 797, file.begin() + 35);
                WriteFile(folder_.File("one.unt"), file);
                scripted_.AnswerFile(folder_.File("one.unt"));
                Form().DownloadUnitFile();
                break;
            }
            case TOperation::PresetOpen:
                scripted_.AnswerFile(folder_.File("show.prs"));
                Form().SavePresetFile();
                scripted_.AnswerFile(folder_.File("show.prs"));
                Form().OpenClick(nullptr);
                break;
        }
    }

    TScriptedDialogs scripted_;
    TTempFolder folder_;
    std::unique_ptr<TSessionHarness> h_;
    TTimer watch_{nullptr};
    bool armed_ = false;
    bool breakDone_ = false;
    bool progressWhileLinked_ = false;
    bool progressAfterTheBreak_ = false;
    std::optional<Clock::time_point> broken_;
    std::optional<Clock::time_point> demo_;
};

TEST_P(ProgressAfterABrokenLink, IsGoneWhileTheScanDialogShowsTheBreakAndStaysGone) {
    if (GetParam().operation == TOperation::ReadBack) {
        ArmBreak();
    } else {
        h_->StartConnect();
        ASSERT_TRUE(h_->WaitUntil([&] { return h_->ReadBackDone(); })) << h_->Story();
        ArmBreak();
    }
    Start();
    ASSERT_TRUE(h_->WaitUntil([&] { return demo_.has_value() && Clock::now() - *demo_ >= kHold; }))
        << h_->Story();
    EXPECT_TRUE(breakDone_) << "the progress window never showed";
    EXPECT_TRUE(progressWhileLinked_) << "the link broke after the progress window had closed";
    EXPECT_FALSE(progressAfterTheBreak_) << h_->Story();
    EXPECT_FALSE(fmProcess->Visible());
    EXPECT_FALSE(fmNetwork->Visible());
    for (const std::string& entry : h_->Timeline())
        EXPECT_EQ(entry.rfind("stuck:", 0), std::string::npos) << entry;
    EXPECT_FALSE(Form().HasTransport());
    EXPECT_FALSE(Form().SessionOpen());
    EXPECT_TRUE(Form().Enabled());
    EXPECT_EQ(Form().SessionPhase(), TSessionPhase::Idle);
    EXPECT_FALSE(Form().tmProcessShow->Enabled());
}

INSTANTIATE_TEST_SUITE_P(
    SessionEndToEnd, ProgressAfterABrokenLink,
    ::testing::Values(
        TBrokenLinkCase{"ReadBackBlocksMalformedTwice", true, TOperation::ReadBack,
                        TBreak::MalformedBlocks},
        TBrokenLinkCase{"ReadBackNamesMalformedTwice", false, TOperation::ReadBack,
                        TBreak::MalformedNames},
        TBrokenLinkCase{"ReadBackDroppedWhileSlow", true, TOperation::ReadBack, TBreak::Lost},
        TBrokenLinkCase{"ReadBackHungUpWhileSlow", false, TOperation::ReadBack, TBreak::Lost},
        TBrokenLinkCase{"StoreDropped", true, TOperation::Store, TBreak::Lost},
        TBrokenLinkCase{"StoreHungUp", false, TOperation::Store, TBreak::Lost},
        TBrokenLinkCase{"RecallBlocksMalformedTwice", false, TOperation::Recall,
                        TBreak::MalformedBlocks},
        TBrokenLinkCase{"FactoryResetNamesMalformedTwice", true, TOperation::FactoryReset,
                        TBreak::MalformedNames},
        TBrokenLinkCase{"UploadDeviceMalformedTwice", true, TOperation::Upload,
                        TBreak::MalformedDevice},
        TBrokenLinkCase{"UploadPresetsMalformedTwice", false, TOperation::Upload,
                        TBreak::MalformedPresets},
        TBrokenLinkCase{"DownloadWrittenMalformedTwice", true, TOperation::Download,
                        TBreak::MalformedWritten},
        TBrokenLinkCase{"PresetOpenDropped", true, TOperation::PresetOpen, TBreak::Lost},
        TBrokenLinkCase{"PresetOpenHungUp", false, TOperation::PresetOpen, TBreak::Lost}),
    [](const auto& row) { return std::string(row.param.name); });

// ---- a file dialog open when the link breaks

// A file dialog that stays open, running the event loop, until the test lets it go; it then
// takes the name queued for it.
class TLingeringFileDialogs : public TScriptedDialogs {
public:
    std::function<bool()> closeWhen;
    std::function<void()> whileOpen;
    bool open = false;

    TFileDialogAnswer RunFileDialog(const TFileDialogRequest& request) override {
        const TDialogShowing showing;
        open = true;
        if (whileOpen) whileOpen();
        const bool closed = RunLoopUntil(closeWhen);
        open = false;
        EXPECT_TRUE(closed) << "the file dialog was never let go";
        return TScriptedDialogs::RunFileDialog(request);
    }
};

// The link drops while the Save As dialog of an upload is open: the uploaded presets are saved
// from that dialog, and only then does the scan dialog show the broken link.
TEST(SessionEndToEnd, ALinkLostBehindTheSaveDialogOfAnUploadShowsOnceTheDialogHasClosed) {
    TLingeringFileDialogs dialogs;
    TTempFolder folder;
    THarnessOptions options;
    options.tcp = true;
    TSessionHarness h(options);
    h.Processor().ChangeMemory([](sim::ProcessorMemory& m) {
        m.presetUsed[1] = true;
        m.presets[1] = SampleMemory(21);
    });
    bool scanAboveTheFileDialog = false;
    bool demo = false;
    h.onModal = [&](TCustomForm& form) {
        if (&form != fmNetwork) return;
        scanAboveTheFileDialog |= dialogs.open;
        if (fmNetwork->lblScan->Caption() == "Link Broken" && fmNetwork->btnExit->Enabled()) {
            demo = true;
            fmNetwork->btnExitClick(fmNetwork->btnExit);
        }
    };
    h.StartConnect();
    ASSERT_TRUE(h.WaitUntil([&] { return h.ReadBackDone(); })) << h.Story();

    // The link goes while the user is still choosing the name, and the session has let go of
    // it well before the name is given.
    Clock::time_point lost{};
    dialogs.whileOpen = [&] { h.Tcp().DropConnection(); };
    dialogs.closeWhen = [&] {
        if (lost == Clock::time_point{} && !h.Form().HasTransport()) lost = Clock::now();
        return lost != Clock::time_point{} && Clock::now() - lost >= kHold;
    };
    const std::string unit = folder.File("rig");
    dialogs.AnswerFile(unit);
    h.Form().UploadAllPresets();
    ASSERT_TRUE(h.WaitUntil([&] { return demo && !fmNetwork->Visible(); })) << h.Story();
    EXPECT_FALSE(scanAboveTheFileDialog) << h.Story();
    EXPECT_EQ(ReadFile(unit + ".unt").size(), 24034u);
    EXPECT_EQ(dialogs.FileDialogs().size(), 1u);
    EXPECT_FALSE(h.Form().SessionOpen());
    EXPECT_FALSE(fmProcess->Visible());
}

}  // namespace
}  // namespace dsp::test
