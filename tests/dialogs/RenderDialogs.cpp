// Renders the dialogs of the processor operations in English and in Chinese, for people to look
// at (not a test):
//   dialogs_render_samples <folder>      writes <folder>/<dialog>_<language>.png

#include <cstdio>
#include <string>

#include "dialogs/FLockPassWord.h"
#include "dialogs/FLockSetup.h"
#include "dialogs/FRecallPreset.h"
#include "dialogs/FStoreName.h"
#include "dialogs/FStorePreset.h"
#include "dialogs/OperationsWindow.h"
#include "framework/controls/Edit.h"
#include "framework/controls/ValueListEditor.h"
#include "framework/graphics/PngImage.h"
#include "link/forms/FNetworkSetup.h"
#include "link/forms/NetworkSetupHost.h"
#include "mainwindow/LanguageTexts.h"
#include "model/Lcmd.h"
#include "tests/framework/controls/SampleProgram.h"

namespace dsp {
namespace {

// The main window as the dialogs see it, in one language, offline.
class TSampleWindow : public IOperationsWindow, public INetworkSetupHost {
public:
    // Registers this window as both the operations window and the network setup host, so the
    // dialogs created after it in Run reach it for their texts and operations.
    explicit TSampleWindow(std::string language) : language_(std::move(language)) {
        SetOperationsWindow(this);
        SetNetworkSetupHost(this);
    }
    // Clears both registrations. In Run each language's window goes out of scope at the end of its
    // pass, after that pass has deleted its dialogs.
    ~TSampleWindow() override {
        SetOperationsWindow(nullptr);
        SetNetworkSetupHost(nullptr);
    }

    // Every dialog text is looked up in this window's single language, so each pass of Run renders
    // the whole set in one language.
    std::string GetText(const std::string& key) const override {
        return LookUpText(language_, key);
    }
    // The window is always offline. Stores, recalls, commands and the setters are accepted and do
    // nothing, so rendering changes no state.
    bool IsOnline() const override { return false; }
    void StorePreset(int, const PresetNameBytes&) override {}
    void RecallPreset(int) override {}
    int GetDeviceId() const override { return 1; }
    void SendCommand(const LCmd&, bool, bool) override {}
    void Disconnect() override {}
    void WatchReply(std::uint8_t) override {}
    TReplyWait AwaitedReply() const override { return TReplyWait::LinkClosed; }
    void ContinueAfterUnlock() override {}
    void SetDeviceId(int) override {}
    std::uint32_t GetDeviceIp() const override { return 0xC0A80201; }
    void SetDeviceIp(std::uint32_t) override {}
    void SetAutoIp(bool) override {}
    void ReconnectSocket(const std::string&) override {}
    void ShowIpCaption(const std::string&) override {}
    void ShowInformation(const std::string&) override {}

private:
    std::string language_;
};

// Renders the form as it stands into a bitmap, hands that to a PNG image, writes the file and
// prints its path.
void Save(TForm& form, const std::string& path) {
    auto shot = form.RenderToImage();
    TPngImage png;
    png.Assign(shot.get());
    png.SaveToFile(path);
    std::printf("wrote %s\n", path.c_str());
}

// For English and then Chinese, creates all six dialogs, fills the preset grids, and shows, saves
// and closes each dialog in turn. It then deletes them in the reverse of their creation order and
// always returns 0.
int Run(const std::string& folder) {
    for (const char* language : {kLanguageEnglish, kLanguageChineseGB}) {
        const std::string suffix = std::string("_") + language + ".png";
        TSampleWindow window(language);
        fmStorePreset = new TfmStorePreset(nullptr);
        fmRecallPreset = new TfmRecallPreset(nullptr);
        fmStoreName = new TfmStoreName(nullptr);
        fmLockSetup = new TfmLockSetup(nullptr);
        fmLockPassWord = new TfmLockPassWord(nullptr);
        fmNetworkSetup = new TfmNetworkSetup(nullptr);
        const char* names[] = {"Bass", "Vocal Warm", "Club Night", "低音加强", "Stage Left"};
        // Store index i is slot U0(i+1), while recall index 0 is F00. The i + 1 puts each name on
        // the same U slot in both grids, so "Bass" shows as U01 in each.
        for (int i = 0; i < 5; ++i) {
            fmStorePreset->SetPresetName(i, names[i]);
            fmRecallPreset->SetPresetName(i + 1, names[i]);
        }
        fmStorePreset->Show();
        // Data row 5 is U05, the fifth name, "Stage Left", so that row shows as chosen in the
        // picture.
        fmStorePreset->vledPresetName->SetRow(5);
        Save(*fmStorePreset, folder + "/store_preset" + suffix);
        fmStoreName->FormActivate(fmStoreName);
        Save(*fmStoreName, folder + "/store_name" + suffix);
        // The widest names of fourteen bytes, whole in the box.
        fmStoreName->ShowPresetName("WWWWWWWWWWWWWW");
        Save(*fmStoreName, folder + "/store_name_widest_latin" + suffix);
        // Seven two-byte GBK characters fill the fourteen bytes.
        fmStoreName->ShowPresetName("低音炮低音炮低");
        Save(*fmStoreName, folder + "/store_name_widest_cjk" + suffix);
        fmStorePreset->Close();
        fmRecallPreset->Show();
        Save(*fmRecallPreset, folder + "/recall_preset" + suffix);
        fmRecallPreset->Close();
        fmLockSetup->Show();
        Save(*fmLockSetup, folder + "/lock_setup" + suffix);
        fmLockSetup->Close();
        fmLockPassWord->Show();
        Save(*fmLockPassWord, folder + "/unlock" + suffix);
        fmLockPassWord->Close();
        fmNetworkSetup->PrepareFor(false);
        fmNetworkSetup->Show();
        Save(*fmNetworkSetup, folder + "/network_setup" + suffix);
        fmNetworkSetup->Close();
        delete fmNetworkSetup;
        delete fmLockPassWord;
        delete fmLockSetup;
        delete fmStoreName;
        delete fmRecallPreset;
        delete fmStorePreset;
    }
    return 0;
}

}  // namespace
}  // namespace dsp

// Hands the command line and Run to RunSampleProgram and returns its result as the exit code.
int main(int argc, char** argv) { return dsp::test::RunSampleProgram(argc, argv, dsp::Run); }
