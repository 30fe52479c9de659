// The main window from the keyboard: on every page, Tab goes round the controls the user sees
// (the page buttons, the shown page's panels, the preset strip) and only those, and the page's
// value boxes are among them.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/controls/ControlMessages.h"
#include "framework/controls/Form.h"
#include "framework/controls/KeyMap.h"
#include "framework/controls/MessageParams.h"
#include "framework/graphics/Bitmap.h"
#include "tests/mainwindow/MainWindowFixture.h"
#include "widgets/styled/CurvyControls.h"

namespace dsp {
namespace {

// The name of a control, or of its nearest named parent (the field inside a value box).
std::string NameOf(const TControl* control) {
    while (control != nullptr && control->Name().empty()) control = control->Parent();
    return control != nullptr ? control->Name() : "?";
}

// The panel of the main window a control lies in: a child of the page area (a page's panel)
// or of the form (the function or preset strip).
std::string PanelOf(const TControl* control, const TControl* pageArea, const TControl* form) {
    while (control != nullptr && control->Parent() != pageArea && control->Parent() != form) {
        control = control->Parent();
    }
    return control != nullptr ? control->Name() : "?";
}

class MainWindowKeyboard : public ::testing::Test {
protected:
    void SetUp() override { Window().Show(); }

    test::TTestMainWindow& Window() { return fixture_.Window(); }

    // Tab, as the keyboard gives it to the focused control.
    void Tab() {
        TWinControl* focused = FocusedWindow();
        ASSERT_NE(focused, nullptr);
        focused->Perform(MakeKeyMessage(CN_KEYDOWN, VK_TAB, 0));
    }

    // The controls Tab goes through, once round the form from the focused one.
    std::vector<TWinControl*> TabRound() {
        std::vector<TWinControl*> round;
        TWinControl* start = FocusedWindow();
        for (int i = 0; i < 1000; ++i) {
            Tab();
            TWinControl* now = FocusedWindow();
            if (now == nullptr || now == start) break;
            round.push_back(now);
        }
        return round;
    }

    test::TMainWindowFixture fixture_;
};

TEST_F(MainWindowKeyboard, OnEveryPageTabGoesRoundTheControlsThatShowAndTheValueBoxes) {
    const TControl* area = Window().Control<TControl>("rzgMain");
    for (int page : {TfmMain::kPageGain, TfmMain::kPageGate, TfmMain::kPageComp,
                     TfmMain::kPageDelay, TfmMain::kPageMatrix, 0, 1, 2, 3, 4, 5, 6, 7, 8}) {
        const std::string name = TfmMain::PageName(page);
        SCOPED_TRACE(name);
        fixture_.OpenPage(page);
        ASSERT_EQ(Window().Page(), page);
        const std::set<std::string> shown = {"rzgFunction", "rzgPreset", "rzgFft" + name,
                                             "rzgParam" + name};
        std::set<std::string> reached;
        for (TWinControl* control : TabRound()) {
            const std::string panel = PanelOf(control, area, &Window());
            EXPECT_TRUE(shown.count(panel) == 1)
                << NameOf(control) << " on " << panel << " takes the focus but does not show";
            reached.insert(NameOf(control));
        }
        // Every value box of the page is a stop.
        for (const char* panel : {"rzgFft", "rzgParam"}) {
            std::vector<TWinControl*> all;
            Window().Control<TWinControl>(panel + name)->GetTabOrderList(all);
            for (TWinControl* control : all) {
                if (dynamic_cast<TCurvyEdit*>(control) != nullptr && control->CanFocus()) {
                    EXPECT_TRUE(reached.count(control->Name()) == 1)
                        << control->Name() << " is not reached by Tab";
                }
            }
        }
    }
}

// Wherever the focus stands, it shows: the page and strip buttons draw a dotted frame round
// their caption, the faders one round the track, the value boxes their caret.
TEST_F(MainWindowKeyboard, TheControlWithTheFocusShowsIt) {
    const char* const controls[] = {"rzbMenuDelay", "rzbMuteBackupInB", "isGainBackupOut1",
                                    "cvdGainBackupOut1", "bStore"};
    Window().Control<TWinControl>("rzbMenuLink")->SetFocus();
    const std::unique_ptr<TBitmap> before = fixture_.Render();
    for (const char* name : controls) {
        SCOPED_TRACE(name);
        auto* control = Window().Control<TWinControl>(name);
        control->SetFocus();
        ASSERT_TRUE(control->Focused() || control->ContainsControl(FocusedWindow()));
        const std::unique_ptr<TBitmap> focused = fixture_.Render();
        const TRect r = fixture_.PlaceOf(*control);
        int changed = 0;
        for (int y = r.Top; y < r.Bottom; ++y) {
            for (int x = r.Left; x < r.Right; ++x) {
                if (focused->PixelAt(x, y) != before->PixelAt(x, y)) ++changed;
            }
        }
        EXPECT_GT(changed, 4) << "the focus does not show";
    }
}

}  // namespace
}  // namespace dsp
