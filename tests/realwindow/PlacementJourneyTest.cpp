// The program's forms on screens smaller than they are: the main window and a dialog that do not
// fit the work area open on it, title bar and borders included, at the size that fits, and the
// main window's scroll bars reach what no longer shows; a dialog that fits opens in the middle of
// the work area. Work areas with a panel over the screen's top edge too, and a window manager
// (twm) that tells nothing of the frames it builds: their size is read on the frames themselves.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "tests/realwindow/RealWindowTest.h"

namespace dsp::realwindow {
namespace {

constexpr const char* kMainTitle = "WQJ DSP Processor Editor V1.0";
constexpr const char* kConnectTitle = "Connect";
// The help window the Help menu's first item opens; 754 x 662 with its frame.
constexpr const char* kCodeTableTitle = "RS232 Protocal Code";
constexpr int kCodeTableWidth = 754;
// The main window's client area at its design size, under the menu bar.
constexpr int kDesignClientWidth = 1110;
constexpr int kDesignClientHeight = 674;
// The scroll bars' thickness in the form's pixels.
constexpr int kScrollBar = 17;
// The classic frame's caption in the form's pixels, above the client area and its top border.
constexpr int kCaption = 19;
// How far a click on a scroll bar's arrow scrolls the main window, in the form's pixels.
constexpr int kArrowStep = 8;
// The main window's ground, which shows through the preset strip, and the strip's headings.
constexpr std::uint32_t kFormColour = 0x181B21;
constexpr std::uint32_t kHeadingColour = 0xECF0F6;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// A window's frame as the window manager shows it.
struct TShownFrame {
    TScreenRect rect;
    TFrameExtents extents;
};

struct TPlacementCase {
    const char* name;
    TScreenSetup screen;
    double scale;
};

void PrintTo(const TPlacementCase& row, std::ostream* out) { *out << row.name; }

// clang-format off
const TPlacementCase kCases[] = {
    {"Laptop1280x800AtScale1_25", {1280, 800, 0}, 1.25},
    {"Netbook1024x600AtScale1", {1024, 600, 0}, 1.0},
    {"Laptop1280x800AtScale1_25UnderATopPanel", {1280, 800, 36}, 1.25},
    {"Laptop1366x768AtScale1_5", {1366, 768, 0}, 1.5},
    {"Laptop1280x800AtScale1_25UnderFluxbox", {1280, 800, 0, TWindowManager::Fluxbox}, 1.25},
    {"Netbook1024x600AtScale1UnderFluxbox", {1024, 600, 0, TWindowManager::Fluxbox}, 1.0},
    {"Laptop1366x768AtScale1_5UnderFluxbox", {1366, 768, 0, TWindowManager::Fluxbox}, 1.5},
    {"Laptop1280x800AtScale1_25UnderTwm", {1280, 800, 0, TWindowManager::Twm}, 1.25},
    {"Netbook1024x600AtScale1UnderTwm", {1024, 600, 0, TWindowManager::Twm}, 1.0},
    {"Laptop1366x768AtScale1_5UnderTwm", {1366, 768, 0, TWindowManager::Twm}, 1.5},
};
// clang-format on

bool Inside(const TScreenRect& r, const TScreenRect& area) {
    return r.x >= area.x && r.y >= area.y && r.x + r.width <= area.x + area.width &&
           r.y + r.height <= area.y + area.height;
}

class TPlacementJourney : public TRealWindowTest,
                          public ::testing::WithParamInterface<TPlacementCase> {
protected:
    // Starts the program's forms on the row's screen and closes the connect dialog the editor
    // opens at its start (it bars the main window); where its frame was.
    TShownFrame StartEditorForms() {
        UseScreen(GetParam().screen);
        if (HasFatalFailure()) return {};
        StartApp(MainWindowApp(), {}, kMainTitle,
                 {"QT_SCALE_FACTOR=" + std::to_string(GetParam().scale)});
        if (HasFatalFailure()) return {};
        const TWindowId connect = X().WaitForWindow(kConnectTitle);
        EXPECT_NE(connect, 0u) << "no connect dialog";
        if (connect == 0) return {};
        Settle();
        const TShownFrame frame = FrameOf(connect);
        X().RequestClose(connect);
        EXPECT_TRUE(X().WaitUntil([&] { return X().FindWindow(kConnectTitle) == 0; }));
        Settle();
        return frame;
    }

    TShownFrame FrameOf(TWindowId window) {
        return {X().FrameRect(window), X().FrameExtents(window)};
    }

    // Everything handled, and the window manager's answers to what the application asked
    // meanwhile (a window moved onto the work area once framed) too.
    void Settle() {
        Sync();
        ASSERT_TRUE(X().SyncWindowManager());
        Sync();
    }

    // Device pixels for the forms' pixels.
    int Device(int pixels) const {
        return static_cast<int>(std::lround(pixels * GetParam().scale));
    }

    // How far a frame made as large as the work area may fall short of it across or down. The
    // window manager sizes windows in steps of Device(1) device pixels, and at a fractional
    // scale the forms' pixels meet the device pixels only now and then: short by a step at
    // each end.
    int Slack() const {
        const double scale = GetParam().scale;
        return scale == std::floor(scale) ? Device(1) : 2 * Device(1);
    }

    // Where a control of the main window shows on the screen now, in device pixels.
    TScreenRect OnScreen(const std::string& control) {
        const TScreenRect client = X().ClientRect(MainWindow());
        // The window's corner plus the control's place in the form's pixels.
        const TScreenRect r = PlaceOf(control);
        return {client.x + Device(r.x - client.x), client.y + Device(r.y - client.y),
                Device(r.width), Device(r.height)};
    }

    // The part of the main window's client area that its two scroll bars leave.
    TScreenRect Unscrolled() {
        const TScreenRect client = X().ClientRect(MainWindow());
        return {client.x, client.y, client.width - Device(kScrollBar),
                client.height - Device(kScrollBar)};
    }

    // A click on the vertical scroll bar's lower arrow: a step down.
    void StepDown() {
        const TScreenRect client = X().ClientRect(MainWindow());
        const int bar = Device(kScrollBar);
        X().Click(client.x + client.width - bar / 2, client.y + client.height - bar - bar / 2);
    }

    // Steps down until the preset strip's foot is in view, each step painted before the next
    // one; the steps before the strip comes into view are taken at once.
    void StepDownToThePresetStrip() {
        const TScreenRect view = Unscrolled();
        const int below = OnScreen("rzgPreset").y - (view.y + view.height);
        for (int step = 1; step < below / Device(kArrowStep); ++step) StepDown();
        Sync();
        for (int step = 0; step < 40; ++step) {
            const TScreenRect strip = OnScreen("rzgPreset");
            if (strip.y + strip.height <= view.y + view.height) return;
            StepDown();
            Sync();
        }
    }

    // A click in the horizontal scroll bar's track next to its left arrow: a page to the left.
    void PageLeft() {
        const TScreenRect client = X().ClientRect(MainWindow());
        const int bar = Device(kScrollBar);
        X().Click(client.x + bar + bar / 2, client.y + client.height - bar / 2);
        Sync();
    }

    // A heading of the preset strip shows on the screen as at the design size: light letters on
    // the window's dark ground, nothing white.
    void ExpectHeadingOnTheDarkGround(const std::string& label) {
        SCOPED_TRACE(label);
        const TScreenRect box = OnScreen(label);
        ASSERT_TRUE(Inside(box, Unscrolled())) << Text(box) << " in " << Text(Unscrolled());
        const TScreenImage shot = X().Grab(box);
        int ground = 0;
        int letters = 0;
        int white = 0;
        for (const std::uint32_t pixel : shot.pixels) {
            ground += pixel == kFormColour ? 1 : 0;
            letters += pixel == kHeadingColour ? 1 : 0;
            white += pixel == kWhite ? 1 : 0;
        }
        EXPECT_EQ(white, 0) << Text(box);
        EXPECT_GT(2 * ground, static_cast<int>(shot.pixels.size())) << Text(box);
        EXPECT_GT(letters, 0) << Text(box);
    }

    // A click in a scroll bar's track next to its far arrow: a page towards that end.
    void PageTowardsTheEnd(bool vertical) {
        const TScreenRect client = X().ClientRect(MainWindow());
        const int bar = Device(kScrollBar);
        const int right = client.x + client.width;
        const int bottom = client.y + client.height;
        const int x = vertical ? right - bar / 2 : right - 2 * bar - bar / 2;
        const int y = vertical ? bottom - 2 * bar - bar / 2 : bottom - bar / 2;
        X().Click(x, y);
        Sync();
    }

    // The frame's middle is the area's, but for the difference of the window manager's frame
    // and the classic one the form was placed with (its borders alike all round, the caption
    // above): a title bar taller than the caption takes the middle up by half the difference.
    void ExpectCentredIn(const TShownFrame& shown, const TScreenRect& area, bool horizontally,
                         bool vertically) const {
        constexpr int kSlack = 4;
        const TScreenRect& frame = shown.rect;
        const TFrameExtents& e = shown.extents;
        if (horizontally) {
            const int offCentre = 2 * frame.x + frame.width - 2 * area.x - area.width;
            EXPECT_LE(std::abs(offCentre - (e.right - e.left)), 2 * kSlack)
                << Text(frame) << " in " << Text(area);
        }
        if (vertically) {
            const int offCentre = 2 * frame.y + frame.height - 2 * area.y - area.height;
            EXPECT_LE(std::abs(offCentre - (e.bottom - e.top + Device(kCaption))), 2 * kSlack)
                << Text(frame) << " in " << Text(area);
        }
    }
};

TEST_P(TPlacementJourney, TheMainWindowOpensOnTheWorkAreaAtTheSizeThatFitsWithItsScrollBars) {
    StartEditorForms();
    ASSERT_FALSE(HasFailure());
    const TScreenRect area = X().WorkArea();
    ASSERT_EQ(area.y, GetParam().screen.topPanel);

    // The whole frame, title bar and borders, on the work area, as large as the work area: the
    // design size fits in neither direction.
    const TScreenRect frame = X().FrameRect(MainWindow());
    EXPECT_TRUE(Inside(frame, area)) << Text(frame) << " on " << Text(area);
    EXPECT_GE(frame.width, area.width - Slack()) << Text(frame) << " on " << Text(area);
    EXPECT_GE(frame.height, area.height - Slack()) << Text(frame) << " on " << Text(area);
    // The title bar is where a person takes the window.
    int x = 0;
    int y = 0;
    TitleBarPoint(MainWindow(), x, y);
    EXPECT_TRUE(Inside({x, y, 1, 1}, area));

    // Both scroll bars show: the client area left is smaller than the design's.
    ASSERT_GT(PlaceOf("rzgMain").width, 0);
    const std::vector<int> client = LastValues("client fmMain");
    ASSERT_EQ(client.size(), 2u);
    EXPECT_LT(client[0], kDesignClientWidth);
    EXPECT_LT(client[1], kDesignClientHeight);

    // The link button at the right end of the page strip and the preset strip at the foot are
    // cut off; the scroll bars bring them into view: the preset strip a step at a time, as the
    // bar's arrow does it, and as it looks at the design size, also in the parts that were
    // under the window's edge or the bars when it was painted.
    const TScreenRect view = Unscrolled();
    EXPECT_FALSE(Inside(OnScreen("rzbMenuLink"), view)) << Text(OnScreen("rzbMenuLink"));
    const TScreenRect presets = OnScreen("rzgPreset");
    EXPECT_GT(presets.y + presets.height, view.y + view.height) << Text(presets);
    PageTowardsTheEnd(false);
    PageTowardsTheEnd(false);
    EXPECT_TRUE(Inside(OnScreen("rzbMenuLink"), view))
        << Text(OnScreen("rzbMenuLink")) << " in " << Text(view);
    StepDownToThePresetStrip();
    const TScreenRect scrolled = OnScreen("rzgPreset");
    EXPECT_GE(scrolled.y, view.y) << Text(scrolled) << " in " << Text(view);
    EXPECT_LE(scrolled.y + scrolled.height, view.y + view.height)
        << Text(scrolled) << " in " << Text(view);
    ExpectHeadingOnTheDarkGround("lAddress");
    PageLeft();
    PageLeft();
    ExpectHeadingOnTheDarkGround("lPreset");
}

TEST_P(TPlacementJourney, DialogsOpenOnTheWorkAreaInItsMiddleAtTheSizeThatFits) {
    // The connect dialog the editor opens at its start fits: in the middle of the work area.
    const TShownFrame small = StartEditorForms();
    ASSERT_FALSE(HasFailure());
    const TScreenRect area = X().WorkArea();
    EXPECT_TRUE(Inside(small.rect, area)) << Text(small.rect) << " on " << Text(area);
    ExpectCentredIn(small, area, true, true);

    // Help > RS232 code table from the keyboard: taller than the work area, it opens on it as
    // tall as the work area, as wide as it was made, in the middle across. Closed, it takes
    // back the size it was made with; shown again, it fits again.
    for (const char* show : {"first show", "second show"}) {
        SCOPED_TRACE(show);
        X().Key("F10");
        X().Key("Left");
        X().Key("Down");
        X().Key("Return");
        const TWindowId table = X().WaitForWindow(kCodeTableTitle);
        ASSERT_NE(table, 0u) << "the code table does not show; the keys go to "
                             << X().KeyboardFocusText();
        Settle();
        const TShownFrame shown = FrameOf(table);
        const TScreenRect& tall = shown.rect;
        EXPECT_TRUE(Inside(tall, area)) << Text(tall) << " on " << Text(area);
        EXPECT_GE(tall.height, area.height - Slack()) << Text(tall) << " on " << Text(area);
        EXPECT_NEAR(tall.width, Device(kCodeTableWidth), Device(8)) << Text(tall);
        ExpectCentredIn(shown, area, true, false);
        X().RequestClose(table);
        ASSERT_TRUE(X().WaitUntil([&] { return X().FindWindow(kCodeTableTitle) == 0; }));
        Settle();
    }
}

INSTANTIATE_TEST_SUITE_P(SmallScreens, TPlacementJourney, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TPlacementCase>& row) {
                             return std::string(row.param.name);
                         });

}  // namespace
}  // namespace dsp::realwindow
