// The processor operations with no processor connected: what each refuses or tells the user,
// and that nothing is sent and no chain is left waiting.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/FInformation.h"
#include "framework/controls/Label.h"
#include "framework/desktop/ScriptedDialogs.h"
#include "framework/runtime/Timer.h"
#include "framework/text/FileNames.h"
#include "link/forms/FProcess.h"
#include "mainwindow/LanguageTexts.h"
#include "model/Lcmd.h"
#include "model/Lunitcontrol.h"
#include "tests/mainwindow/SessionHarness.h"
#include "tests/support/TempFolder.h"
#include "widgets/panels/RzBmpBtn.h"

namespace dsp::test {
namespace {

class OfflineOperations : public ::testing::Test {
protected:
    OfflineOperations() : h_(THarnessOptions{}) {
        h_.onModal = [this](TCustomForm& form) {
            if (&form != fmInformation) return;
            messages_.push_back(fmInformation->lbMessage->Caption());
            fmInformation->btnOK->Click();
        };
    }
    TSessionTestForm& Form() { return h_.Form(); }

    TSessionHarness h_;
    TScriptedDialogs scripted_;
    TTempFolder folder_;
    std::vector<std::string> messages_;
};

TEST_F(OfflineOperations, PresetsOnTheProcessorChangeNothing) {
    Form().AckState = 0;
    PresetNameBytes name{};
    name.fill('x');
    Form().StorePreset(4, name);
    Form().RecallPreset(5);
    Form().FactoryReset();
    // No chain is left for a later acknowledgement to continue, and nothing was shown.
    EXPECT_EQ(Form().AckState, 0);
    EXPECT_EQ(Form().SessionPhase(), TSessionPhase::Idle);
    EXPECT_EQ(Form().PresetNumber(), 0);
    EXPECT_FALSE(Form().UnitControl().IsPresetUsed(4));
    EXPECT_FALSE(fmProcess->Visible());
    EXPECT_FALSE(Form().tmProcessShow->Enabled());
}

TEST_F(OfflineOperations, TransfersThatNeedTheProcessorSaySo) {
    Form().UploadAllPresets();
    Form().DownloadUnitFile();
    Form().FactoryDefaultClick(nullptr);
    EXPECT_EQ(messages_,
              (std::vector<std::string>{"You Must Connect First !!", "You Must Connect First !!",
                                        "You Must Connect First !!"}));
    // The download asked for no file: it stops before.
    EXPECT_TRUE(scripted_.FileDialogs().empty());
    EXPECT_TRUE(Form().Enabled());
}

TEST_F(OfflineOperations, APresetFileOpenedOfflineLeavesNoMarkForALaterLevelReply) {
    const std::string name = folder_.File("a.prs");
    scripted_.AnswerFile(name);
    Form().SavePresetFile();
    Form().UnitControl().SetGain(0, 123);
    scripted_.AnswerFile(name);
    Form().OpenClick(nullptr);
    EXPECT_NE(Form().UnitControl().GetGain(0), 123);
    EXPECT_EQ(Form().FProgressCloseMark, 0);
    EXPECT_FALSE(Form().IsApplyingImage());
    EXPECT_TRUE(messages_.empty());
}

// The name typed in the save dialog, through the dialog service, and the file written: every
// file carries its extension, so the open dialog's filter shows it, and nothing of the typed
// name is cut away.
TEST_F(OfflineOperations, SavedFilesEndWithTheirExtension) {
    const std::pair<std::string, std::string> presets[] = {{"Club v1.2", "Club v1.2.prs"},
                                                           {"live.bak", "live.bak.prs"},
                                                           {"x.PRS", "x.PRS"},
                                                           {"a.prs.old", "a.prs.old.prs"}};
    for (const auto& [typed, written] : presets) {
        scripted_.AnswerFile(folder_.File(typed));
        Form().SavePresetFile();
        EXPECT_TRUE(FileExists(folder_.File(written))) << typed;
        if (typed != written) {
            EXPECT_FALSE(FileExists(folder_.File(typed))) << typed;
        }
    }
    scripted_.AnswerFile(folder_.File("rig v2"));
    EXPECT_EQ(Form().UnitControl().WriteUnitFile(), ufWritten);
    EXPECT_TRUE(FileExists(folder_.File("rig v2.unt")));
    EXPECT_TRUE(messages_.empty());
}

// A save that fails says it was a save, in the language shown, with the system's reason on the
// line below: the preset file of File > Save and the unit file an upload writes.
TEST_F(OfflineOperations, AFailedSaveSaysItWasASaveWithTheSystemsReason) {
    ASSERT_TRUE(std::filesystem::create_directory(folder_.File("taken.prs")));
    ASSERT_TRUE(std::filesystem::create_directory(folder_.File("taken.unt")));
    ASSERT_EQ(::symlink("loop.prs", folder_.File("loop.prs").c_str()), 0);
    struct Case {
        const char* what;
        const char* chosen;
        bool unitFile;
        int reason;
    };
    const Case cases[] = {
        {"a preset file into a missing folder", "gone/show", false, ENOENT},
        {"a preset file over a folder", "taken", false, EISDIR},
        {"a preset file through a link to itself", "loop", false, ELOOP},
        {"a unit file into a missing folder", "gone/rig", true, ENOENT},
        {"a unit file over a folder", "taken", true, EISDIR},
    };
    const std::pair<const char*, std::string> languages[] = {
        {kLanguageEnglish, "Save File Error !!"}, {kLanguageChineseGB, "保存档案错误 !!"}};
    for (const auto& [language, title] : languages) {
        Form().FLanguage = language;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " in " + language);
            messages_.clear();
            scripted_.AnswerFile(folder_.File(c.chosen));
            if (c.unitFile) {
                Form().tmUploadTimer(nullptr);
            } else {
                Form().SavePresetFile();
            }
            EXPECT_EQ(messages_, std::vector<std::string>{title + "\n" + std::strerror(c.reason)});
        }
    }
    // Nothing was left where the files were to go.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder_.Path()))
        ++entries;
    EXPECT_EQ(entries, 3u);
}

}  // namespace
}  // namespace dsp::test
