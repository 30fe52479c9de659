// The pages of linked channels in a real window: the editor's own forms (EditorApp.cpp) connected
// to the processor simulator. A follower's page shows its leader's panels, which stay up beneath
// the next page shown; every page button clicked must still bring its own page to the front, as
// the user sees it. What a page looks like is taken at its first showing, no two pages look
// alike, and every later click on its button must show the same pixels. Once a follower is
// unlinked, its own page comes to the front again and an EQ band dragged there is edited for it,
// not for its former leader; Tab there reaches none of the former leader's controls. A new
// image without links (a preset recalled, a file opened) while a follower's page shows brings
// its own page at once, whose gain fader then edits it on the processor. A file whose link masks
// make no groups opens with the groups they make, told in a message.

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

#include "model/UnitImage.h"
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
        const std::size_t setMark = Mark();
        for (const std::string& button : gridButtons) {
            const std::size_t mark = Mark();
            ClickControl(button);
            Sync();
            ASSERT_TRUE(Logged(mark, button + " OnClick")) << button << " takes no click";
        }
        ClickControl("bnSet");
        ASSERT_TRUE(X().WaitUntil([&] { return X().FindWindow("Link Selection") == 0; }))
            << "the dialog stays";
        // The editor reads the processor back under its progress window, which takes the clicks
        // while it shows.
        ASSERT_TRUE(App().WaitForLine("image shown", setMark).has_value())
            << "the new links are not read back";
        AwaitMainWindowAgain();
        // New links show the Gain page.
        shownPage_ = "Gain";
    }

    // Waits until the progress window has gone and the main window is active again.
    void AwaitMainWindowAgain() {
        ASSERT_TRUE(X().WaitUntil([&] {
            return X().FindWindow("Process") == 0 && X().ActiveWindow() == MainWindow();
        })) << "the progress window stays";
        Sync();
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

    // The frames of a channel edit (code) that the processor reads from now on until the editor
    // has polled its levels twice after the first of them (edits queued with it have been sent by
    // then), within the wait's limit.
    std::vector<TSimFrame> EditFrames(int code) {
        std::vector<TSimFrame> edits;
        int polls = 0;
        const auto limit = std::chrono::steady_clock::now() + kWaitLimit;
        while (std::chrono::steady_clock::now() < limit && (edits.empty() || polls < 2)) {
            const auto line = frames_->Next(1s);
            const auto frame = line ? FrameOf(*line) : std::nullopt;
            if (!frame) continue;
            if (frame->code == kLevelRequest && !edits.empty()) ++polls;
            if (frame->code == code && !frame->payload.empty()) edits.push_back(*frame);
        }
        return edits;
    }
    // The channel each names.
    static std::vector<int> Channels(const std::vector<TSimFrame>& edits) {
        std::vector<int> channels;
        for (const TSimFrame& edit : edits) channels.push_back(edit.payload[0]);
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
    const std::vector<int> channels = Channels(EditFrames(kEqBandCode));
    ASSERT_FALSE(channels.empty()) << "the drag edits no band";
    EXPECT_EQ(std::count(channels.begin(), channels.end(), 1),
              static_cast<std::ptrdiff_t>(channels.size()))
        << "of " << channels.size() << " band edits, "
        << std::count(channels.begin(), channels.end(), 0) << " are for InA";
}

// A new image while Out6, following Out5, shows Out5's controls under its own name: a preset
// without links recalled from the processor (F00) or opened from a file. Out6's own page must
// come at once, as a click on its button shows it; its gain fader dragged there edits Out6 on the
// processor, and Out5 keeps its gain.
enum class TNewImage { Recall, FileOpen };
struct TNewImageWay {
    const char* name;
    TNewImage way;
};
void PrintTo(const TNewImageWay& way, std::ostream* out) { *out << way.name; }

class TEditorNewImageJourney : public TEditorLinkedPagesJourney,
                               public ::testing::WithParamInterface<TNewImageWay> {
protected:
    // The preset button, the factory preset's row in the recall dialog, OK in the name dialog;
    // then the processor's settings are read back and shown, and the progress window goes.
    void RecallFactoryPreset() {
        ClickControl("bRecall");
        ASSERT_NE(X().WaitForWindow("Recall Preset"), 0u) << "no recall dialog";
        Sync();
        // F00: the first row below the titles.
        ClickControlAt("vledPresetName", 40, kGridRowHeight * 3 / 2 + 2);
        Sync();
        const std::vector<int> cell = LastValues("vledPresetName OnSelectCell");
        ASSERT_EQ(cell.size(), 2u) << "the grid takes no click";
        ASSERT_EQ(cell[1], 1) << "another row than F00's";
        ASSERT_NE(X().WaitForWindow("Name"), 0u) << "no name dialog";
        Sync();
        const std::size_t mark = Mark();
        ClickControl("btnOK");
        const auto recalled = AwaitFrame(kRecallCode);
        ASSERT_TRUE(recalled.has_value()) << "no recall reaches the processor";
        EXPECT_EQ(*recalled, std::vector<int>{0});
        ASSERT_TRUE(App().WaitForLine("image shown", mark).has_value())
            << "the recalled preset is not read back";
        AwaitMainWindowAgain();
    }

    // Waits until the processor has read the last frame of the image a preset file sends: Out6's
    // last EQ band.
    void AwaitLastPresetFrame() {
        const auto limit = std::chrono::steady_clock::now() + kWaitLimit;
        while (std::chrono::steady_clock::now() < limit) {
            const auto line = frames_->Next(1s);
            const auto frame = line ? FrameOf(*line) : std::nullopt;
            if (frame && frame->code == kEqBandCode && frame->payload.size() >= 2 &&
                frame->payload[0] == kOut6 && frame->payload[1] == kLastOutputBand) {
                return;
            }
        }
        FAIL() << "the processor does not read the whole preset";
    }

    // The gain codes the processor holds, InA first, once it has read what was sent so far.
    std::vector<int> ProcessorGains() {
        SimulatorCommand("gains");
        const auto limit = std::chrono::steady_clock::now() + kWaitLimit;
        while (std::chrono::steady_clock::now() < limit) {
            const auto line = frames_->Next(1s);
            if (!line || line->rfind("G ", 0) != 0) continue;
            std::istringstream values(line->substr(2));
            return {std::istream_iterator<int>(values), std::istream_iterator<int>()};
        }
        return {};
    }

    static constexpr int kGridRowHeight = 18;
    static constexpr int kRecallCode = 32;
    static constexpr int kGainCode = 52;
    static constexpr int kOut5 = 7;
    static constexpr int kOut6 = 8;
    static constexpr int kLastOutputBand = 8;
};

TEST_P(TEditorNewImageJourney, AFollowersPageShowsItsOwnControlsAfterAnImageWithoutLinks) {
    const std::string unlinked = X().RuntimeFolder() + "/unlinked.prs";
    WritePresetFile(unlinked, DefaultUnitImage());
    StartConnectedEditor();
    ASSERT_FALSE(HasFatalFailure());
    SetLinks({"rzb6LinkOut5"});
    ASSERT_FALSE(HasFatalFailure());
    ShowPage("Out6");
    ASSERT_GT(PlaceOf("isGainOut5").width, 0) << "Out6 does not show Out5's controls";

    switch (GetParam().way) {
        case TNewImage::Recall: RecallFactoryPreset(); break;
        case TNewImage::FileOpen:
            OpenPresetFile(unlinked);
            ASSERT_FALSE(HasFatalFailure());
            AwaitLastPresetFrame();
            break;
    }
    ASSERT_FALSE(HasFatalFailure());
    // The gain faders of channel pages that show: Out6's alone.
    std::vector<std::string> faders;
    for (const auto& [name, place] : Places()) {
        if (name.rfind("isGain", 0) == 0 && name.rfind("isGainBackup", 0) != 0) {
            faders.push_back(name);
        }
    }
    ASSERT_EQ(faders.size(), 1u) << "one page's gain fader shows";
    EXPECT_EQ(faders[0], "isGainOut6") << "Out6's page shows another channel's controls";

    const std::vector<int> before = ProcessorGains();
    ASSERT_EQ(before.size(), 9u) << "the processor tells no gains";
    const std::vector<int> thumb = LastValues("thumb " + faders[0]);
    ASSERT_EQ(thumb.size(), 2u) << "the fader's thumb is not logged";
    const TScreenRect fader = PlaceOf(faders[0]);
    const int x = fader.x + thumb[0];
    const int y = fader.y + thumb[1];
    X().Drag(x, y, x, y + 40);
    Sync();
    const std::vector<TSimFrame> edits = EditFrames(kGainCode);
    ASSERT_FALSE(edits.empty()) << "the drag sends no gain";
    const std::vector<int> channels = Channels(edits);
    EXPECT_EQ(std::count(channels.begin(), channels.end(), kOut6),
              static_cast<std::ptrdiff_t>(channels.size()))
        << "of " << channels.size() << " gain edits, "
        << std::count(channels.begin(), channels.end(), kOut5) << " are for Out5";
    const std::vector<int> after = ProcessorGains();
    ASSERT_EQ(after.size(), 9u) << "the processor tells no gains";
    EXPECT_NE(after[kOut6], before[kOut6]) << "Out6's gain stays on the processor";
    EXPECT_EQ(after[kOut5], before[kOut5]) << "Out5's gain moves on the processor";
    const std::vector<int>& last = edits.back().payload;
    ASSERT_EQ(last.size(), 3u);
    EXPECT_EQ(after[static_cast<std::size_t>(last[0])], last[1] | last[2] << 8)
        << "the processor holds another gain than the last sent";
}

INSTANTIATE_TEST_SUITE_P(Ways, TEditorNewImageJourney,
                         ::testing::Values(TNewImageWay{"RecallF00", TNewImage::Recall},
                                           TNewImageWay{"FileOpen", TNewImage::FileOpen}),
                         [](const auto& row) { return std::string(row.param.name); });

// A preset file saved from a processor whose Link > Set lost a line: Out1's mask took Out4, whose
// own 0 was lost, so Out4 still leads Out5 and Out6. Opened with File > Open, the page buttons
// show Out1 leading Out2 and Out3 and Out4 leading Out5 and Out6, a message in front of the
// window names Out1's mask with what it held and what it is applied as, and the processor reads
// the masks of those groups.
class TEditorLinkFileJourney : public TEditorLinkedPagesJourney {
protected:
    // The link masks the processor reads, {channel, mask} in the order read, up to the preset's
    // last frame (Out6's last EQ band).
    std::vector<std::vector<int>> LinkMasksRead() {
        std::vector<std::vector<int>> masks;
        const auto limit = std::chrono::steady_clock::now() + kWaitLimit;
        while (std::chrono::steady_clock::now() < limit) {
            const auto line = frames_->Next(1s);
            const auto frame = line ? FrameOf(*line) : std::nullopt;
            if (!frame) continue;
            if (frame->code == kLinkCode) masks.push_back(frame->payload);
            if (frame->code == kEqBandCode && frame->payload.size() >= 2 &&
                frame->payload[0] == kOut6 && frame->payload[1] == kLastOutputBand) {
                break;
            }
        }
        return masks;
    }

    static constexpr int kLinkCode = 59;
    static constexpr int kOut6 = 8;
    static constexpr int kLastOutputBand = 8;
};

TEST_F(TEditorLinkFileJourney, AFileWhoseLinkMasksMakeNoGroupsOpensWithTheGroupsTheyMake) {
    const std::string path = X().RuntimeFolder() + "/lost-line.prs";
    UnitImage saved = DefaultUnitImage();
    saved.LinkMask(3) = 0x0F;
    saved.LinkMask(6) = 0x38;
    for (int follower : {4, 5, 7, 8}) saved.LinkMask(follower) = 0;
    WritePresetFile(path, saved);
    StartConnectedEditor();
    ASSERT_FALSE(HasFatalFailure());
    const std::size_t mark = Mark();
    ChoosePresetFile(path);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(X().WaitForWindow("Information"), 0u) << "no message";
    Sync();
    EXPECT_EQ(LastLine("message "),
              "message The preset file holds link masks that make no link groups: Out1 link mask "
              "names channels it cannot lead (Out1+Out2+Out3+Out4, shown as Out1+Out2+Out3). They "
              "are applied as shown; the file is not changed.");
    EXPECT_TRUE(X().WaitUntil([&] { return X().ActiveWindow() == X().FindWindow("Information"); }))
        << "the message is not in front";
    ClickControl("btnOK");
    // The processor's progress window may come once the message has gone; then it goes too.
    ASSERT_TRUE(X().WaitUntil(
        [&] {
            return X().FindWindow("Information") == 0 && X().FindWindow("Process") == 0 &&
                   X().ActiveWindow() == MainWindow();
        },
        20s))
        << "the message or the progress window stays";
    Sync();
    EXPECT_TRUE(
        LoggedInOrder(mark, {"image shown", "captions InA InB InC Out1 2=1 3=1 Out4 5=4 6=4",
                             "fmInformation OnShow", "btnOK OnClick"}));
    EXPECT_EQ(LinkMasksRead(), (std::vector<std::vector<int>>{
                                   {0, 0x01},
                                   {1, 0x02},
                                   {2, 0x04},
                                   {3, 0x07},
                                   {4, 0x00},
                                   {5, 0x00},
                                   {6, 0x38},
                                   {7, 0x00},
                                   {8, 0x00},
                               }));
}

}  // namespace
}  // namespace dsp::realwindow
