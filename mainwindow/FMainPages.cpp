// Page switching: the one click handler of the fourteen page buttons. A page is two panels over
// the same area as every other page's, a graph panel and a parameter panel; switching hides the
// shown page's and shows and raises the new one's. A channel that follows another in a link
// group opens its leader's panels, captioned with its own name and its total curve drawn in its
// own colour; leaving its page hides them. A new image that changes the links of the channel
// shown shows its page again, as its button's click would.

#include "components/LMyFFTDrawPhase.h"
#include "framework/controls/Label.h"
#include "link/Lcomm.h"
#include "mainwindow/FMain.h"
#include "mainwindow/SharedConstants.h"
#include "model/Lunitcontrol.h"
#include "model/Plot.h"
#include "widgets/panels/RzBmpBtn.h"
#include "widgets/panels/RzPanel.h"

namespace dsp {

namespace {

// However a switch ends, the shown page's button is the one down: Enter clicks a bitmap button
// without putting it down, and the mouse puts a button down before its click, for a page that
// may then fail to show.
class TShownPageButtonDown {
public:
    explicit TShownPageButtonDown(const TfmMain& window) : window_(window) {}
    TShownPageButtonDown(const TShownPageButtonDown&) = delete;
    TShownPageButtonDown& operator=(const TShownPageButtonDown&) = delete;
    ~TShownPageButtonDown() {
        const std::string name = "rzbMenu" + TfmMain::PageName(window_.Page());
        if (auto* button = window_.Control<TRzBmpButton>(name)) button->SetDown(true);
    }

private:
    const TfmMain& window_;
};

}  // namespace

std::string TfmMain::PageName(int page) {
    switch (page) {
        case kPageComp: return "Comp";
        case kPageDelay: return "Delay";
        case kPageGain: return "Gain";
        case kPageMatrix: return "Matrix";
        case kPageGate: return "Gate";
        default: return ChannelName(page);
    }
}

void TfmMain::rzbMenuInAClick(TObject* sender) {
    auto* button = dynamic_cast<TRzBmpButton*>(sender);
    if (button == nullptr) return;
    const int page = static_cast<int>(button->Tag());
    const TShownPageButtonDown shownDown(*this);
    if (page == FPage) return;
    // The serial link writes its last frame once more at its next wait time-out.
    if (FCommLink) FCommLink->SetRepeatCount(1);
    ShowPage(*button, page);
}

int TfmMain::PanelsChannel(int channel) const {
    if (FUnitControl->GetLinkMask(channel) != 0) return channel;
    for (int c = SideBegin(channel); c < SideEnd(channel); ++c) {
        if ((FUnitControl->GetLinkMask(c) >> SideBit(channel)) & 1u) return c;
    }
    return -1;
}

void TfmMain::ShowPage(TRzBmpButton& button, int page) {
    try {
        // 3. The shown page's button and panels; its caption turns white. The panels are those
        // that show for it (its leader's, when it follows, however the links changed since): left
        // up beneath the next page, their controls would take the keyboard's focus unseen.
        TRzBmpButton& previousButton = Need<TRzBmpButton>("rzbMenu" + PageName(FPage));
        TRzGroupBox& previousGraph = Need<TRzGroupBox>("rzgFft" + PageName(panelsPage_));
        TRzGroupBox& previousParam = Need<TRzGroupBox>("rzgParam" + PageName(panelsPage_));
        previousButton.Font()->SetColor(clWhite);
        // 4. The panels to show: the function page's, or the channel's group leader's.
        int shownPage = page;
        if (page < kChannelCount) {
            const int leader = PanelsChannel(page);
            if (leader < 0) return;
            // 5. The leader's panels, its total curve in the selected channel's colour, both
            // labels with the selected channel's name.
            shownPage = leader;
            const std::string shown = ChannelName(leader);
            Plot& plot = *FPlots[static_cast<std::size_t>(leader)];
            plot.HideCurve(Plot::ChannelTotalSlot);
            plot.ShowCurve(Plot::ChannelTotalSlot, ChannelColours[static_cast<std::size_t>(page)]);
            Need<LMyFFTDrawPhase>("fftDraw" + shown).UpdateCurvePage();
            Need<TLabel>("lbFftChannel" + shown).SetCaption(ChannelName(page));
            Need<TLabel>("lbGainName" + shown).SetCaption(ChannelName(page));
        }
        TRzGroupBox& graph = Need<TRzGroupBox>("rzgFft" + PageName(shownPage));
        TRzGroupBox& param = Need<TRzGroupBox>("rzgParam" + PageName(shownPage));
        // 6. The new button's caption turns lime.
        button.Font()->SetColor(clLime);
        // 7. The old panels go, the new ones come to the front, parameters first.
        previousParam.Hide();
        previousGraph.Hide();
        param.Show();
        param.BringToFront();
        graph.Show();
        graph.BringToFront();
        // 8. The curves the new page shows.
        if (page == kPageGain) {
            RefreshOverviewCurves();
        } else if (page < kChannelCount) {
            RefreshOverlayCurves(page);
        }
        // 9.
        FPage = page;
        panelsPage_ = shownPage;
    } catch (const TNameMissing&) {
        // The form holds every name; a missing one leaves the page as it was.
    }
}

void TfmMain::ShowPageOfNewLinks() {
    if (FPage >= kChannelCount) return;
    const int leader = PanelsChannel(FPage);
    if (leader == panelsPage_) return;
    const TShownPageButtonDown shownDown(*this);
    // A channel that no group holds any more (masks from a file or a processor may be so) has
    // no page to show, as its button's click would find: the Gain page comes, as at start.
    const int page = leader < 0 ? kPageGain : FPage;
    auto* button = Control<TRzBmpButton>("rzbMenu" + PageName(page));
    if (button != nullptr) ShowPage(*button, page);
}

}  // namespace dsp
