// The program's main window in a real window at the common fractional scale factors, on a
// screen that holds it: at its design size its client area is whole (1110 x 674 under the
// menu), so no scroll bars show, though the window manager sizes the window in whole device
// pixels on a grid of its own; and it shows the colours it shows unscaled, without the blends
// of a smoothing scale.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/realwindow/RealWindowTest.h"

namespace dsp::realwindow {
namespace {

constexpr const char* kMainTitle = "WQJ DSP Processor Editor V1.0";
constexpr int kDesignClientWidth = 1110;
constexpr int kDesignClientHeight = 674;
const TScreenSetup kLargeScreen{2560, 1440, 0};

// The colours the window shows below its menu bar (which the toolkit draws itself), with how
// many pixels show each; the connect dialog over it, whose state moves on meanwhile, is left out.
std::map<std::uint32_t, int> Colours(TXSession& x, TWindowId window, double scale) {
    const int belowTheMenu = static_cast<int>(std::lround(60 * scale));
    TScreenRect r = x.ClientRect(window);
    r.y += belowTheMenu;
    r.height -= belowTheMenu;
    const TWindowId dialog = x.FindWindow("Connect");
    const TScreenRect over = dialog != 0 ? x.FrameRect(dialog) : TScreenRect{};
    // The grab holds the part of r on the screen.
    const int left = std::max(r.x, 0);
    const int top = std::max(r.y, 0);
    const TScreenImage shot = x.Grab(r);
    std::map<std::uint32_t, int> colours;
    for (int y = 0; y < shot.height; ++y) {
        for (int i = 0; i < shot.width; ++i) {
            const bool covered = left + i >= over.x && left + i < over.x + over.width &&
                                 top + y >= over.y && top + y < over.y + over.height;
            if (!covered) ++colours[shot.At(i, y)];
        }
    }
    return colours;
}

class TMainWindowJourney : public TRealWindowTest,
                           public ::testing::WithParamInterface<const char*> {};

TEST_P(TMainWindowJourney, AtItsDesignSizeTheWindowShowsNoScrollBars) {
    // A screen that holds the design size at every scale.
    UseScreen(kLargeScreen);
    ASSERT_FALSE(HasFatalFailure());
    // The colours of the window unscaled.
    StartApp(MainWindowApp(), {}, kMainTitle);
    ASSERT_FALSE(HasFatalFailure());
    const std::map<std::uint32_t, int> unscaled = Colours(X(), MainWindow(), 1);
    App().Stop();
    ASSERT_TRUE(X().WaitUntil([&] { return X().FindWindow(kMainTitle) == 0; }));

    const std::string scale = GetParam();
    StartApp(MainWindowApp(), {}, kMainTitle, {"QT_SCALE_FACTOR=" + scale});
    ASSERT_FALSE(HasFatalFailure());
    // The client size the form works with leaves out the scroll bars that show.
    ASSERT_GT(PlaceOf("rzgMain").width, 0);
    EXPECT_EQ(LastValues("client fmMain"),
              (std::vector<int>{kDesignClientWidth, kDesignClientHeight}));
    // The window on the screen shows the client area but for a fraction of a pixel.
    const double factor = std::stod(scale);
    const TScreenRect client = X().ClientRect(MainWindow());
    EXPECT_GT(client.width, (kDesignClientWidth - 1) * factor);
    EXPECT_GT(client.height, (kDesignClientHeight - 1) * factor);

    // Text and pictures stay sharp: the scaled window shows the unscaled one's colours, each
    // pixel over more device pixels, and no blend of neighbours a smoothing scale would make.
    int pixels = 0;
    int blended = 0;
    for (const auto& [colour, count] : Colours(X(), MainWindow(), factor)) {
        pixels += count;
        if (!unscaled.contains(colour)) blended += count;
    }
    ASSERT_GT(pixels, 0);
    EXPECT_LT(blended, pixels / 1000) << blended << " of " << pixels << " pixels in new colours";
}

INSTANTIATE_TEST_SUITE_P(Scales, TMainWindowJourney, ::testing::Values("1.25", "1.5", "1.75"),
                         [](const ::testing::TestParamInfo<const char*>& row) {
                             std::string name = row.param;
                             name.replace(name.find('.'), 1, "_");
                             return "Scale" + name;
                         });

}  // namespace
}  // namespace dsp::realwindow
