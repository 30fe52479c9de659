// The plot engine's pickers over the toolkit's own file dialogs in a real window. A name typed
// into the save dialog is asked about as it will be written: "plot" with PNG chosen, while
// plot.png is there, brings the question before plot.png is replaced; No shows the dialog again,
// Yes takes the file. An open dialog for an existing file opens a name typed without its default
// extension ("myplot" for myplot.cfg).

#include <fstream>
#include <string>

#include "tests/realwindow/RealWindowTest.h"
#include "tests/support/TempFolder.h"

namespace dsp::realwindow {
namespace {

constexpr const char* kMain = "Journey Pickers";

class TPickersJourney : public TRealWindowTest {
protected:
    // Waits until a window with this title other than the one given is the active one.
    TWindowId WaitForActive(const std::string& title, TWindowId other = 0) {
        TWindowId found = 0;
        const bool active = X().WaitUntil([&] {
            const TWindowId window = X().ActiveWindow();
            if (window == 0 || window == other || X().Title(window) != title) return false;
            found = window;
            return true;
        });
        EXPECT_TRUE(active) << "no active window \"" << title << "\"";
        Sync();
        return found;
    }

    // Types a name over what the file dialog's name box holds, then Enter.
    void TypeName(const std::string& name) {
        X().Key("ctrl+a");
        X().Type(name);
        X().Key("Return");
    }

    test::TTempFolder folder_;
};

TEST_F(TPickersJourney, SavingOverAFileAsksAboutTheNameWithTheChosenFiltersExtension) {
    std::ofstream(folder_.File("plot.png")) << "kept";
    StartApp(DSP_PICKERS_APP, {folder_.Path()}, kMain);
    ASSERT_FALSE(HasFatalFailure());
    const std::string question = "question " + folder_.File("plot.png") + " already exists.";

    Step("the picture picker shows the save dialog", [&] { ClickControl("spPicture"); },
         {"spPicture OnClick", "file dialog save"});
    const TWindowId dialog = WaitForActive("Save As");
    Step("plot typed with PNG chosen", [&] { TypeName("plot"); },
         {"file dialog chose " + folder_.File("plot"), question});
    ASSERT_FALSE(HasFailure()) << "plot.png was taken without a question";

    // No, the box's default, keeps the file: the dialog comes again on the name written.
    const TWindowId box = WaitForActive("Save As", dialog);
    const std::size_t mark = Mark();
    Step("No", [&] { X().Key("Return"); }, {"answer No", "file dialog save"});
    EXPECT_FALSE(LoggedStarting(mark, "picked"));

    // Enter on that name asks again; Yes takes it.
    WaitForActive("Save As", box);
    Step("Enter on plot.png", [&] { X().Key("Return"); },
         {"file dialog chose " + folder_.File("plot.png"), question});
    WaitForActive("Save As", dialog);
    X().Key("y");
    EXPECT_TRUE(App().WaitForLine("picked " + folder_.File("plot.png"), mark));
    EXPECT_TRUE(LoggedInOrder(mark, {"answer Yes", "picked " + folder_.File("plot.png")}));
}

TEST_F(TPickersJourney, AnOpenDialogForAnExistingFileOpensANameTypedWithoutItsExtension) {
    std::ofstream(folder_.File("myplot.cfg")) << "x";
    StartApp(DSP_PICKERS_APP, {folder_.Path()}, kMain);
    ASSERT_FALSE(HasFatalFailure());
    Step("the property picker shows the open dialog", [&] { ClickControl("opConfig"); },
         {"opConfig OnClick", "file dialog open"});
    WaitForActive("Open");
    const std::size_t mark = Mark();
    TypeName("myplot");
    EXPECT_TRUE(App().WaitForLine("picked " + folder_.File("myplot.cfg"), mark))
        << "the dialog did not take myplot";
    EXPECT_TRUE(LoggedInOrder(mark, {"file dialog chose " + folder_.File("myplot"),
                                     "picked " + folder_.File("myplot.cfg")}));
}

}  // namespace
}  // namespace dsp::realwindow
