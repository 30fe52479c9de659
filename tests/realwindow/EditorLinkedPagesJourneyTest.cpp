// The pages of linked channels in a real window: the editor's own forms (EditorApp.cpp) connected
// to the processor simulator. A follower's page shows its leader's panels, which stay up beneath
// the next page shown; every page button clicked must still bring its own page to the front, as
// the user sees it. What a page looks like is taken at its first showing, no two pages look
// alike, and every later click on its button must show the same pixels. Once a follower is
// unlinked, its own page comes to the front again and an EQ band dragged there is edited for it,
// not for its former leader; Tab there reaches none of the former leader's controls.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <iterator>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/realwindow/EditorJourney.h"

namespace dsp::realwindow {
namespace {

using namespace std::chrono_literals;

// The page buttons left to right, by the names of their pages.
const std::vector<std::string> kPageButtons = {"Gain", "Gate", "Comp", "Delay", "Matrix",
                                               "InA",  "InB",  "InC",  "Out1",  "Out2",
                                               "Out3", "Out4", "Out5", "Out6"};

// The EQ band command.
constexpr int kEqBandCode = 51;

struct TFollower {
    std::string follower;
    std::string leader;
};

// Channels linked in the link-selection dialog by the grid buttons named, and which channel then
// follows which.
struct TLinkSetUp {
    const char* name;
    std::vector<std::string> gridButtons;
    std::vector<TFollower> followers;
};
void PrintTo(const TLinkSetUp& setUp, std::ostream* out) { *out << setUp.name; }

class TEditorLinkedPagesJourney : public TEditorJourneyTest {
protected:
    // The link-selection dialog from the menu bar (File, Lock, Setting ID/IP, Test Tone, then
    // Link), its grid buttons clicked, then Set.
    void SetLinks(const std::vector<std::string>& gridButtons) {
        X().Key("F10");
        for (int i = 0; i < 4; ++i) X().Key("Right");
        X().Key("Return");
        ASSERT_NE(X().WaitForWindow("Link Selection"), 0u) << "Link opens no dialog";
        Sync();
        for (const std::string& button : gridButtons) {
            const std::size_t mark = Mark();
            ClickControl(button);
            Sync();
            ASSERT_TRUE(Logged(mark, button + " OnClick")) << button << " takes no click";
        }
        ClickControl("bnSet");
        ASSERT_TRUE(X().WaitUntil([&] { return X().FindWindow("Link Selection") == 0; }))
            << "the dialog stays";
        Sync();
        // New links show the Gain page.
        shownPage_ = "Gain";
    }

    // The page area on the screen (the part of it inside the window).
    TScreenRect PageArea() {
        const TScreenRect area = PlaceOf("rzgMain");
        const TScreenRect client = X().ClientRect(MainWindow());
        const int left = std::max(area.x, client.x);
        const int top = std::max(area.y, client.y);
        const int right = std::min(area.x + area.width, client.x + client.width);
        const int bottom = std::min(area.y + area.height, client.y + client.height);
        return {left, top, right - left, bottom - top};
    }

    // Clicks a page button, the pointer then away from the page area; what the page area shows
    // once the switch is painted. The editor paints after it has answered a sync, so the wait is
    // on the screen: until it shows what the page showed before (expected), else until it no
    // longer shows the page shown before the click (no two pages look alike) and holds still
    // over a round trip to the editor. When it never does, what it shows at the end of the wait.
    TScreenImage ShowPage(const std::string& page, const TScreenImage* expected = nullptr) {
        const TScreenRect area = PageArea();
        const TScreenImage before = X().Grab(area);
        ClickControl("rzbMenu" + page);
        const bool switches = page != shownPage_;
        shownPage_ = page;
        const TScreenRect screen = X().Screen();
        X().MoveMouse(screen.width - 1, screen.height - 1);
        Sync();
        TScreenImage shown;
        if (expected != nullptr) {
            X().WaitUntil([&] {
                shown = X().Grab(area);
                return shown.pixels == expected->pixels;
            });
            return shown;
        }
        X().WaitUntil([&] {
            shown = X().Grab(area);
            return !switches || shown.pixels != before.pixels;
        });
        for (int round = 0; round < 10; ++round) {
            Sync();
            TScreenImage again = X().Grab(area);
            if (again.pixels == shown.pixels) break;
            shown = std::move(again);
        }
        return shown;
    }

    // Clicks the page buttons in order. The first showing of each page is what it looks like;
    // a later click that shows other pixels is described in wrong ("Gate after InB shows InB").
    void ClickThrough(const std::vector<std::string>& order, std::vector<std::string>& wrong) {
        for (const std::string& page : order) {
            const std::string previousPage = shownPage_;
            const auto known = looks_.find(page);
            const TScreenImage shown =
                ShowPage(page, known != looks_.end() ? &known->second : nullptr);
            if (HasFatalFailure()) return;
            if (known == looks_.end()) {
                looks_.emplace(page, shown);
            } else if (shown.pixels != known->second.pixels) {
                std::string instead = "a page never seen";
                for (const auto& [other, look] : looks_) {
                    if (look.pixels == shown.pixels) instead = other;
                }
                wrong.push_back(page + " after " + previousPage + " shows " + instead);
            }
            ++clicks_;
        }
    }

    // The EQ band frames the processor reads from now on until the editor has polled its levels
    // twice after the first of them (edits queued with it have been sent by then), within the
    // wait's limit: the channel each names.
    std::vector<int> EqBandChannels() {
        std::vector<int> channels;
        int polls = 0;
        const auto limit = std::chrono::steady_clock::now() + kWaitLimit;
        while (std::chrono::steady_clock::now() < limit && (channels.empty() || polls < 2)) {
            const auto line = frames_->Next(1s);
            const auto frame = line ? FrameOf(*line) : std::nullopt;
            if (!frame) continue;
            if (frame->code == kLevelRequest && !channels.empty()) ++polls;
            if (frame->code == kEqBandCode && !frame->payload.empty()) {
                channels.push_back(frame->payload[0]);
            }
        }
        return channels;
    }

    std::map<std::string, TScreenImage> looks_;
    // The page whose button was clicked last.
    std::string shownPage_ = "Gain";
    int clicks_ = 0;
};

class TEditorLinkedPagesOrders : public TEditorLinkedPagesJourney,
                                 public ::testing::WithParamInterface<TLinkSetUp> {};

TEST_P(TEditorLinkedPagesOrders, EveryPageButtonShowsItsOwnPageInEveryOrder) {
    StartConnectedEditor();
    ASSERT_FALSE(HasFatalFailure());
    SetLinks(GetParam().gridButtons);
    ASSERT_FALSE(HasFatalFailure());

    std::vector<std::string> wrong;
    ClickThrough(kPageButtons, wrong);
    ASSERT_FALSE(HasFatalFailure());
    // No two pages look the same: each first showing was its own page.
    for (const auto& [page, look] : looks_) {
        for (const auto& [other, otherLook] : looks_) {
            if (page < other) {
                EXPECT_NE(look.pixels, otherLook.pixels) << page << " and " << other;
            }
        }
    }
    ClickThrough({kPageButtons.rbegin(), kPageButtons.rend()}, wrong);
    // From each follower to function pages and back, and to its leader, as a user checks them.
    for (const TFollower& f : GetParam().followers) {
        ClickThrough({f.follower, "Gate", "Delay", f.follower, "Gate", f.leader, f.follower, "Comp",
                      "Matrix", f.leader, "Gain", f.follower},
                     wrong);
    }
    ASSERT_FALSE(HasFatalFailure());
    std::string list;
    for (const std::string& w : wrong) list += "\n  " + w;
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " of " << clicks_
                               << " clicks show another page:" << list;
}

INSTANTIATE_TEST_SUITE_P(
    LinkSetUps, TEditorLinkedPagesOrders,
    ::testing::Values(TLinkSetUp{"InBFollowsInA", {"rzbBLinkInA"}, {{"InB", "InA"}}},
                      TLinkSetUp{"Out5AndOut6FollowOut4",
                                 {"rzb5LinkOut4", "rzb6LinkOut4"},
                                 {{"Out5", "Out4"}, {"Out6", "Out4"}}},
                      TLinkSetUp{
                          "FourGroups",
                          {"rzbBLinkInA", "rzb2LinkOut1", "rzb4LinkOut3", "rzb6LinkOut5"},
                          {{"InB", "InA"}, {"Out2", "Out1"}, {"Out4", "Out3"}, {"Out6", "Out5"}}}),
    [](const auto& row) { return std::string(row.param.name); });

// InB linked to InA and its page shown (InA's panels under InB's name), the Gain page, then InB
// unlinked in the dialog and its button clicked.
class TEditorUnlinkedPageJourney : public TEditorLinkedPagesJourney {
protected:
    // The steps up to InB's click.
    void FollowThenUnlink() {
        SetLinks({"rzbBLinkInA"});
        ASSERT_FALSE(HasFatalFailure());
        ShowPage("InB");
        ShowPage("Gain");
        SetLinks({"rzbBLinkInB"});
    }
};

// InB's own page comes to the front at once, as it shows after a click on InA and back on InB
// (InA's panels, shown under InB's name before, are hidden by then).
TEST_F(TEditorUnlinkedPageJourney, AnUnlinkedFollowersOwnPageComesToTheFront) {
    StartConnectedEditor();
    ASSERT_FALSE(HasFatalFailure());
    FollowThenUnlink();
    ASSERT_FALSE(HasFatalFailure());
    const TScreenImage shown = ShowPage("InB");
    ShowPage("InA");
    const TScreenImage own = ShowPage("InB", &shown);
    EXPECT_TRUE(shown.pixels == own.pixels) << "InB's own page is not in front";
}

// Tab on InB's page reaches InB's controls and none of InA's, which nobody sees there: a value
// typed into one of them would edit InA.
TEST_F(TEditorUnlinkedPageJourney, TabOnAnUnlinkedFollowersPageReachesNoControlOfItsFormerLeader) {
    StartConnectedEditor();
    ASSERT_FALSE(HasFatalFailure());
    FollowThenUnlink();
    ASSERT_FALSE(HasFatalFailure());
    ShowPage("InB");
    const std::size_t mark = Mark();
    for (int i = 0; i < 40; ++i) {
        X().Key("Tab");
        Sync();
    }
    auto ofChannel = [](const std::string& name, const std::string& channel) {
        return name.size() > channel.size() && name.rfind("rzbMenu", 0) != 0 &&
               name.compare(name.size() - channel.size(), channel.size(), channel) == 0;
    };
    std::vector<std::string> inA;
    bool inB = false;
    for (const std::string& line : LogSince(mark)) {
        if (line.rfind("focus fmMain ", 0) != 0) continue;
        const std::string focused = line.substr(13);
        if (ofChannel(focused, "InA")) inA.push_back(focused);
        inB = inB || ofChannel(focused, "InB");
    }
    EXPECT_TRUE(inB) << "Tab reaches no control of InB's page";
    std::string list;
    for (const std::string& name : inA) list += " " + name;
    EXPECT_TRUE(inA.empty()) << "Tab reaches InA's" << list;
}

// A drag of the third band's marker on InB's page, where InB's response view says it is (InA's
// view, beneath, has it at the same place), edits InB on the processor, never InA.
TEST_F(TEditorUnlinkedPageJourney, ABandDraggedOnAnUnlinkedFollowersPageEditsIt) {
    StartConnectedEditor();
    ASSERT_FALSE(HasFatalFailure());
    FollowThenUnlink();
    ASSERT_FALSE(HasFatalFailure());
    const std::size_t mark = Mark();
    ShowPage("InB");
    std::vector<int> marker;
    for (const std::string& line : LogSince(mark)) {
        if (line.rfind("marker fftDrawInB ", 0) == 0) {
            std::istringstream values(line.substr(18));
            marker.assign(std::istream_iterator<int>(values), std::istream_iterator<int>());
        }
    }
    ASSERT_EQ(marker.size(), 2u) << "InB's response view does not show";
    const TScreenRect view = PlaceOf("fftDrawInB");
    const int x = view.x + marker[0];
    const int y = view.y + marker[1];
    X().Drag(x, y, x + 30, y - 20);
    Sync();
    const std::vector<int> channels = EqBandChannels();
    ASSERT_FALSE(channels.empty()) << "the drag edits no band";
    EXPECT_EQ(std::count(channels.begin(), channels.end(), 1),
              static_cast<std::ptrdiff_t>(channels.size()))
        << "of " << channels.size() << " band edits, "
        << std::count(channels.begin(), channels.end(), 0) << " are for InA";
}

}  // namespace
}  // namespace dsp::realwindow
