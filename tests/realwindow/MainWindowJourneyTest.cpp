// The program's main window in a real window at the common fractional scale factors: at its
// design size its client area is whole (1110 x 674 under the menu), so no scroll bars show,
// though the window manager sizes the window in whole device pixels on a grid of its own.

#include <cmath>
#include <string>
#include <vector>

#include "tests/realwindow/RealWindowTest.h"

namespace dsp::realwindow {
namespace {

constexpr const char* kMainTitle = "WQJ DSP Processor Editor V1.0";
constexpr int kDesignClientWidth = 1110;
constexpr int kDesignClientHeight = 674;

class TMainWindowJourney : public TRealWindowTest,
                           public ::testing::WithParamInterface<const char*> {};

TEST_P(TMainWindowJourney, AtItsDesignSizeTheWindowShowsNoScrollBars) {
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
}

INSTANTIATE_TEST_SUITE_P(Scales, TMainWindowJourney, ::testing::Values("1.25", "1.5", "1.75"),
                         [](const ::testing::TestParamInfo<const char*>& row) {
                             std::string name = row.param;
                             name.replace(name.find('.'), 1, "_");
                             return "Scale" + name;
                         });

}  // namespace
}  // namespace dsp::realwindow
