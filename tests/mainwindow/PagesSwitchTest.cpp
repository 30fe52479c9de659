// Page switching: one page's panels at a time, the captions' colours, and a follower in a link
// group opening its leader's panels under its own name, its total curve in its own colour.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "components/LMyFFTDrawPhase.h"
#include "dialogs/FLinkSel.h"
#include "framework/controls/KeyMap.h"
#include "framework/desktop/ScriptedDialogs.h"
#include "model/Lunitcontrol.h"
#include "model/Plot.h"
#include "model/ResponseTables.h"
#include "tests/mainwindow/MainWindowFixture.h"
#include "tests/support/TempFolder.h"
#include "widgets/panels/RzBmpBtn.h"
#include "widgets/panels/RzPanel.h"
#include "widgets/panels/VrButtons.h"
#include "widgets/styled/AdvTrackBar.h"

namespace dsp {
namespace {

class MainWindowPageSwitch : public ::testing::Test {
protected:
    TfmMain& Window() { return fixture_.Window(); }
    bool Shown(const std::string& panel) { return Window().Control<TControl>(panel)->Visible(); }
    TColor CaptionColour(const std::string& button) {
        return Window().Control<TRzBmpButton>(button)->Font()->Color();
    }
    TColor TotalCurveColour(const std::string& view) {
        TColor colour = clNone;
        Window().Control<LMyFFTDrawPhase>(view)->GetPlotColor(colour, Plot::ChannelTotalSlot);
        return colour;
    }

    // The page buttons that are down, by page.
    std::vector<int> DownButtons() {
        std::vector<int> down;
        for (int page = 0; page < 14; ++page) {
            if (Window().Control<TRzBmpButton>("rzbMenu" + TfmMain::PageName(page))->Down()) {
                down.push_back(page);
            }
        }
        return down;
    }

    test::TMainWindowFixture fixture_;
};

TEST_F(MainWindowPageSwitch, StartsOnTheGainPageAndShowsOnePageAtATime) {
    EXPECT_EQ(Window().Page(), TfmMain::kPageGain);
    EXPECT_TRUE(Window().Control<TRzBmpButton>("rzbMenuGain")->Down());
    EXPECT_TRUE(Shown("rzgFftGain"));
    EXPECT_TRUE(Shown("rzgParamGain"));
    EXPECT_EQ(CaptionColour("rzbMenuGain"), clLime);

    // The page already shown: nothing at all.
    fixture_.OpenPage(TfmMain::kPageGain);
    EXPECT_TRUE(Shown("rzgParamGain"));

    fixture_.OpenPage(TfmMain::kPageDelay);
    EXPECT_EQ(Window().Page(), TfmMain::kPageDelay);
    EXPECT_FALSE(Shown("rzgFftGain"));
    EXPECT_FALSE(Shown("rzgParamGain"));
    EXPECT_TRUE(Shown("rzgFftDelay"));
    EXPECT_TRUE(Shown("rzgParamDelay"));
    EXPECT_EQ(CaptionColour("rzbMenuGain"), clWhite);
    EXPECT_EQ(CaptionColour("rzbMenuDelay"), clLime);

    fixture_.OpenPage(4);
    EXPECT_FALSE(Shown("rzgParamDelay"));
    EXPECT_TRUE(Shown("rzgFftOut2"));
    EXPECT_TRUE(Shown("rzgParamOut2"));
    EXPECT_EQ(Window().Control<TControl>("lbFftChannelOut2")->Caption(), "Out2");
}

// Exactly one page button is down, the shown page's, whichever way its button was pressed: Enter
// clicks a bitmap button without putting it down, Space and the mouse put it down first.
TEST_F(MainWindowPageSwitch, TheShownPagesButtonIsTheOneDown) {
    enum class TPress { Enter, Space, Mouse };
    struct TStep {
        TPress press;
        int page;
    };
    const TStep steps[] = {{TPress::Enter, 0},
                           {TPress::Space, TfmMain::kPageDelay},
                           {TPress::Enter, 5},
                           {TPress::Mouse, TfmMain::kPageGain},
                           {TPress::Enter, TfmMain::kPageGate},
                           {TPress::Enter, TfmMain::kPageGate}};
    for (const TStep& step : steps) {
        const std::string name = "rzbMenu" + TfmMain::PageName(step.page);
        SCOPED_TRACE(name);
        auto* button = Window().Control<TRzBmpButton>(name);
        switch (step.press) {
            case TPress::Enter: button->Perform(WM_KEYDOWN, VK_RETURN, 0); break;
            case TPress::Space:
                button->Perform(WM_KEYDOWN, VK_SPACE, 0);
                button->Perform(WM_KEYUP, VK_SPACE, 0);
                break;
            case TPress::Mouse: fixture_.OpenPage(step.page); break;
        }
        EXPECT_EQ(Window().Page(), step.page);
        EXPECT_EQ(DownButtons(), std::vector<int>{step.page});
    }
}

TEST_F(MainWindowPageSwitch, AFollowerOpensItsLeadersPageUnderItsOwnName) {
    LUnitControl& image = Window().UnitControl();
    image.SetLinkMask(3, 0x3);  // Out1 leads Out2
    image.SetLinkMask(4, 0x0);
    fixture_.OpenPage(4);
    EXPECT_EQ(Window().Page(), 4);
    EXPECT_TRUE(Shown("rzgFftOut1"));
    EXPECT_TRUE(Shown("rzgParamOut1"));
    EXPECT_FALSE(Shown("rzgParamOut2"));
    EXPECT_EQ(Window().Control<TControl>("lbFftChannelOut1")->Caption(), "Out2");
    EXPECT_EQ(Window().Control<TControl>("lbGainNameOut1")->Caption(), "Out2");
    EXPECT_EQ(TotalCurveColour("fftDrawOut1"), static_cast<TColor>(ChannelColours[4]));

    fixture_.OpenPage(3);
    EXPECT_EQ(Window().Page(), 3);
    EXPECT_TRUE(Shown("rzgParamOut1"));
    EXPECT_EQ(Window().Control<TControl>("lbFftChannelOut1")->Caption(), "Out1");
    EXPECT_EQ(TotalCurveColour("fftDrawOut1"), static_cast<TColor>(ChannelColours[3]));
}

// A follower's page shows its leader's panels; leaving it hides them, even when the links changed
// while it showed: one page's panels at a time, so that no control of a page nobody sees, lying
// beneath the one shown, takes the keyboard's focus.
TEST_F(MainWindowPageSwitch, OnlyTheShownPagesPanelsShowAfterAFollowersPage) {
    LUnitControl& image = Window().UnitControl();
    auto links = [&image](int leader, std::uint16_t mask, int follower, std::uint16_t own) {
        return [&image, leader, mask, follower, own] {
            image.SetLinkMask(leader, mask);
            image.SetLinkMask(follower, own);
        };
    };
    auto open = [this](int page) { return [this, page] { fixture_.OpenPage(page); }; };
    struct TStep {
        const char* what;
        std::function<void()> act;
        int panels;  // the page whose panels show afterwards
    };
    const TStep steps[] = {
        {"InB follows InA, Out2 Out1",
         [&] {
             links(0, 0x3, 1, 0)();
             links(3, 0x3, 4, 0)();
         },
         TfmMain::kPageGain},
        {"Out2", open(4), 3},
        {"Delay after Out2", open(TfmMain::kPageDelay), TfmMain::kPageDelay},
        {"Out2 again", open(4), 3},
        {"its leader Out1", open(3), 3},
        {"InB", open(1), 0},
        {"Gain after InB", open(TfmMain::kPageGain), TfmMain::kPageGain},
        {"InB again", open(1), 0},
        {"InB unlinked while it shows", links(0, 0x1, 1, 0x2), 0},
        {"Gate", open(TfmMain::kPageGate), TfmMain::kPageGate},
        {"InB on its own", open(1), 1},
    };
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        for (int page = 0; page < TfmMain::kPageCount; ++page) {
            const std::string name = TfmMain::PageName(page);
            EXPECT_EQ(Shown("rzgFft" + name), page == step.panels) << name;
            EXPECT_EQ(Shown("rzgParam" + name), page == step.panels) << name;
        }
    }
}

// A new image (a preset file opened) while a channel's page shows. When it changes that channel's
// links, the page shows as a click on its button would: the panels of the channel that now shows
// for it (its own, or its new leader's), captioned with its name, the lamps of the channels that
// now stand alone or lead, and a gain fader that edits it. Left as it was, the page showed a
// former leader's controls under the channel's name, and the fader moved there edited that leader.
TEST_F(MainWindowPageSwitch, ANewImageShowsTheChannelPageAsItsNewLinksHaveIt) {
    // Link masks that differ from the default (each channel its own bit).
    using TMasks = std::vector<std::pair<int, std::uint16_t>>;
    struct TCase {
        const char* what;
        int page;
        TMasks before;
        TMasks after;
        int panels;            // the page whose panels show after the image
        const char* caption;   // the page button's caption then (null: not asked)
        std::set<int> edited;  // the channels a gain fader moved on the page then edits
    };
    const TMasks noLinks = {};
    const TMasks out6FollowsOut5 = {{7, 0x30}, {8, 0x0}};
    const TMasks out6FollowsOut4 = {{6, 0x28}, {8, 0x0}};
    const TMasks out6InNoGroup = {{8, 0x0}};
    const TMasks inBFollowsInA = {{0, 0x3}, {1, 0x0}};
    constexpr int kGain = TfmMain::kPageGain;
    const TCase cases[] = {
        {"Out6 follows Out5, then no links", 8, out6FollowsOut5, noLinks, 8, "Out6", {8}},
        {"Out6 alone, then it follows Out5", 8, noLinks, out6FollowsOut5, 7, "6=5", {7, 8}},
        {"Out6 follows Out5, then Out4", 8, out6FollowsOut5, out6FollowsOut4, 6, "6=4", {6, 8}},
        {"InB follows InA, then no links", 1, inBFollowsInA, noLinks, 1, "InB", {1}},
        {"Out6 follows Out5, unchanged", 8, out6FollowsOut5, out6FollowsOut5, 7, "6=5", {7, 8}},
        // A file whose masks leave a channel in no group opens with it on its own, as a read-back
        // would show it: its own page.
        {"Out6 then in no group", 8, out6FollowsOut5, out6InNoGroup, 8, "Out6", {8}},
    };
    LUnitControl& image = Window().UnitControl();
    auto linkSel = std::make_unique<TfmLinkSel>(nullptr);
    linkSel->AfterConstruction();
    fmLinkSel = linkSel.get();
    TScriptedDialogs dialogs;
    test::TTempFolder folder;
    auto setMasks = [&image](const TMasks& masks) {
        image.LoadDefaults();
        for (const auto& [channel, mask] : masks) image.SetLinkMask(channel, mask);
    };
    int files = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = folder.File("links" + std::to_string(++files) + ".prs");
        setMasks(c.after);
        dialogs.AnswerFile(file);
        Window().SavePresetFile();
        // The links before, shown as the link dialog shows them, and the page opened.
        setMasks(c.before);
        Window().ApplyUnitImage();
        fixture_.OpenPage(TfmMain::kPageGain);
        fixture_.OpenPage(c.page);

        dialogs.AnswerFile(file);
        Window().OpenClick(nullptr);
        // One page's panels show: the expected page's.
        std::vector<int> shown;
        for (int page = 0; page < TfmMain::kPageCount; ++page) {
            const std::string name = TfmMain::PageName(page);
            EXPECT_EQ(Shown("rzgFft" + name), Shown("rzgParam" + name)) << name;
            if (Shown("rzgParam" + name)) shown.push_back(page);
        }
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], c.panels);
        const int page = c.panels == kGain ? kGain : c.page;
        EXPECT_EQ(Window().Page(), page);
        EXPECT_EQ(DownButtons(), std::vector<int>{page});
        if (shown[0] >= kChannelCount) continue;

        // What the panels that show say and offer.
        const std::string panels = TfmMain::PageName(shown[0]);
        const std::string own = TfmMain::PageName(c.page);
        EXPECT_EQ(Window().Control<TControl>("lbFftChannel" + panels)->Caption(), own);
        EXPECT_EQ(Window().Control<TControl>("lbGainName" + panels)->Caption(), own);
        EXPECT_EQ(TotalCurveColour("fftDraw" + panels),
                  static_cast<TColor>(ChannelColours[static_cast<std::size_t>(c.page)]));
        if (c.caption != nullptr) {
            EXPECT_EQ(Window().Control<TRzBmpButton>("rzbMenu" + own)->Caption(), c.caption);
        }
        // A lamp for each other channel of the side that leads or stands alone; none for the
        // page's own channel.
        for (int other = SideBegin(c.page); other < SideEnd(c.page); ++other) {
            if (other == shown[0]) continue;
            const std::string lamp = std::string("vrbShow") + ChannelChar(other) + panels;
            EXPECT_EQ(Window().Control<TVrPowerButton>(lamp)->Visible(),
                      other != c.page && image.GetLinkMask(other) != 0)
                << lamp;
        }
        // The gain fader there edits the channel of the page, with its group.
        std::vector<std::uint16_t> unmoved;
        for (int ch = 0; ch < kChannelCount; ++ch) unmoved.push_back(image.GetGain(ch));
        Window().Control<TAdvTrackBar>("isGain" + panels)->SetPosition(-60);
        for (int ch = 0; ch < kChannelCount; ++ch) {
            EXPECT_EQ(image.GetGain(ch) != unmoved[static_cast<std::size_t>(ch)],
                      c.edited.count(ch) == 1)
                << "channel " << ch;
        }
    }
    fmLinkSel = nullptr;
}

TEST_F(MainWindowPageSwitch, AChannelInNoGroupLeavesThePageAsItWas) {
    LUnitControl& image = Window().UnitControl();
    image.SetLinkMask(0, 0x1);
    image.SetLinkMask(1, 0x0);  // InB: in no input's mask
    fixture_.OpenPage(1);
    EXPECT_EQ(Window().Page(), TfmMain::kPageGain);
    EXPECT_TRUE(Shown("rzgParamGain"));
    EXPECT_FALSE(Shown("rzgParamInB"));
    // The button pressed comes up again: the shown page's is down.
    EXPECT_EQ(DownButtons(), std::vector<int>{TfmMain::kPageGain});
}

TEST_F(MainWindowPageSwitch, AStageOfTheRoutingPageOpensItsPage) {
    fixture_.OpenPage(TfmMain::kPageMatrix);
    struct TStage {
        const char* label;
        int page;
    };
    for (const TStage& stage : {TStage{"lbMatrixPhaseOut3", 5}, TStage{"lbMatrixPeqInB", 1},
                                TStage{"lbMatrixDelayOut6", TfmMain::kPageDelay},
                                TStage{"lbMatrixCompOut2", TfmMain::kPageComp}}) {
        fixture_.OpenPage(TfmMain::kPageMatrix);
        Window().Control<TControl>(stage.label)->Click();
        EXPECT_EQ(Window().Page(), stage.page) << stage.label;
        EXPECT_TRUE(
            Window().Control<TRzBmpButton>("rzbMenu" + TfmMain::PageName(stage.page))->Down())
            << stage.label;
        EXPECT_FALSE(Window().Control<TRzBmpButton>("rzbMenuMatrix")->Down()) << stage.label;
    }
}

}  // namespace
}  // namespace dsp
