// The confirmation dialogs: their texts in the main window's language each time they show, what
// OK and Cancel do, and their look in both languages (kept as pictures in
// build/artifacts/dialogs).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/FExit.h"
#include "dialogs/FFactory.h"
#include "dialogs/FPeqRst.h"
#include "dialogs/MainWindowServices.h"
#include "framework/controls/Label.h"
#include "framework/graphics/Bitmap.h"
#include "framework/graphics/PngImage.h"
#include "mainwindow/LanguageTexts.h"
#include "widgets/panels/RzBmpBtn.h"

namespace dsp {
namespace {

// The main window's side, recorded.
class TFakeMainWindow : public IMainWindowServices {
public:
    // Registers itself as the main window for the dialogs while it lives. Each test declares it
    // before the dialogs, so it is destroyed after them.
    TFakeMainWindow() { SetMainWindowServices(this); }
    ~TFakeMainWindow() override { SetMainWindowServices(nullptr); }

    // Texts are looked up in whatever language is current at the time of the call, so changing the
    // language between shows changes what the next showing reads.
    std::string GetText(const std::string& key) const override { return LookUpText(language, key); }
    void ConfirmExitAndClose() override { calls.push_back("ConfirmExitAndClose"); }
    void CancelExit() override { calls.push_back("CancelExit"); }
    void ResetChannelEq(int channel) override {
        // The call records whether the EQ-reset dialog was still visible when the reset ran, so a
        // test can check the order of hiding and resetting.
        calls.push_back("ResetChannelEq " + std::to_string(channel) +
                        (peqRstVisibleAtReset != nullptr && peqRstVisibleAtReset->Visible()
                             ? " shown"
                             : " hidden"));
    }
    void ConfirmFactoryReset() override { calls.push_back("ConfirmFactoryReset"); }

    std::string language = kLanguageEnglish;
    std::vector<std::string> calls;
    const TCustomForm* peqRstVisibleAtReset = nullptr;
};

void Keep(TCustomForm& form, const std::string& name) {
    // The folder comes from a build definition and is created if missing. Each picture is saved
    // there as a PNG named after the dialog and the language.
    const std::filesystem::path folder = DSP_DIALOG_ARTIFACT_FOLDER;
    std::filesystem::create_directories(folder);
    auto picture = form.RenderToImage();
    TPngImage png;
    png.Assign(picture.get());
    png.SaveToFile((folder / (name + ".png")).string());
}

template <typename T>
std::unique_ptr<T> Make() {
    auto form = std::make_unique<T>(nullptr);
    form->AfterConstruction();
    return form;
}

TEST(ConfirmDialogs, TextsComeInTheWindowsLanguageEachTimeTheyShow) {
    TFakeMainWindow main;
    auto exit = Make<TfmExit>();
    auto peqRst = Make<TfmPeqRst>();
    auto factory = Make<TfmFactory>();
    struct TShown {
        TConfirmDialog* dialog;
        const char* name;
        const char* english[4];
        const char* chinese[4];
    };
    const TShown dialogs[] = {
        {exit.get(),
         "exit",
         {"Information", "Are you sure to quit ?", "OK", "Cancel"},
         {"讯息", "您确定要退出吗 ?", "确定", "取消"}},
        {peqRst.get(),
         "peqrst",
         {"Information", "Are you sure to RESET EQ ?", "OK", "Cancel"},
         {"提示", "您确定要重置均衡吗 ?", "确定", "取消"}},
        {factory.get(),
         "factory",
         {"Information", "Are you Sure to Return Factory Default?", "OK", "Cancel"},
         {"讯息", "确定要恢复机器出厂设置?", "确定", "取消"}},
    };
    // Every dialog is shown once in each language. Because the texts are checked after every show,
    // a dialog that read its texts only once would fail the second pass.
    for (const char* language : {kLanguageEnglish, kLanguageChineseGB}) {
        main.language = language;
        const bool chinese = main.language == kLanguageChineseGB;
        for (const TShown& shown : dialogs) {
            shown.dialog->Show();
            const char* const* texts = chinese ? shown.chinese : shown.english;
            EXPECT_EQ(shown.dialog->Caption(), texts[0]) << shown.name;
            EXPECT_EQ(shown.dialog->Message()->Caption(), texts[1]) << shown.name;
            EXPECT_EQ(shown.dialog->OkButton()->Caption(), texts[2]) << shown.name;
            EXPECT_EQ(shown.dialog->CancelButton()->Caption(), texts[3]) << shown.name;
            // Both looks are kept as pictures, suffixed "_en" or "_zh".
            Keep(*shown.dialog, std::string(shown.name) + (chinese ? "_zh" : "_en"));
            shown.dialog->Hide();
        }
    }
    // The controls behind these accessors are checked by their component names.
    EXPECT_EQ(factory->CancelButton()->Name(), "bnCancel");
    EXPECT_EQ(peqRst->Message()->Name(), "lbReset");
}

TEST(ConfirmDialogs, OkAndCancelDoWhatTheyConfirm) {
    TFakeMainWindow main;
    auto exit = Make<TfmExit>();
    auto peqRst = Make<TfmPeqRst>();
    auto factory = Make<TfmFactory>();
    // The EQ dialog is handed to the fake window so that ResetChannelEq can check whether it is
    // still visible.
    main.peqRstVisibleAtReset = peqRst.get();

    exit->Show();
    exit->CancelButton()->Click();
    EXPECT_FALSE(exit->Visible());
    exit->Show();
    exit->OkButton()->Click();

    // The EQ reset: the dialog goes first, then the channel it was opened for is reset.
    peqRst->FResetChannel = 5;
    peqRst->Show();
    peqRst->OkButton()->Click();
    EXPECT_FALSE(peqRst->Visible());
    peqRst->Show();
    peqRst->CancelButton()->Click();

    factory->Show();
    factory->CancelButton()->Click();
    factory->Show();
    factory->OkButton()->Click();
    EXPECT_FALSE(factory->Visible());

    // Every Cancel adds nothing except for the exit dialog, which reports CancelExit. The EQ reset
    // arrives only after its dialog has been hidden.
    EXPECT_EQ(main.calls,
              (std::vector<std::string>{"CancelExit", "ConfirmExitAndClose",
                                        "ResetChannelEq 5 hidden", "ConfirmFactoryReset"}));
}

// A keyboard user sees which button Enter or Space presses: the focused one draws its dotted
// frame, and moving the focus on takes the frame along.
TEST(ConfirmDialogs, TheFocusedButtonShowsTheFocus) {
    TFakeMainWindow main;
    auto exit = Make<TfmExit>();
    exit->Show();
    TRzBmpButton* const buttons[] = {exit->OkButton(), exit->CancelButton()};
    // Counts the pixels that differ between two renders inside one rectangle.
    const auto changedPixels = [](const TBitmap& a, const TBitmap& b, const TRect& r) {
        int changed = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) changed += a.PixelAt(x, y) != b.PixelAt(x, y);
        return changed;
    };
    buttons[1]->SetFocus();
    const auto cancelFocused = exit->RenderToImage();
    buttons[0]->SetFocus();
    ASSERT_TRUE(buttons[0]->Focused());
    const auto okFocused = exit->RenderToImage();
    for (TRzBmpButton* button : buttons) {
        SCOPED_TRACE(button->Name());
        // In both buttons' rectangles more than four pixels must differ, because the frame leaves
        // Cancel and appears on OK.
        EXPECT_GT(changedPixels(*cancelFocused, *okFocused, button->BoundsRect()), 4)
            << "moving the focus does not show on the button";
    }
}

}  // namespace
}  // namespace dsp
