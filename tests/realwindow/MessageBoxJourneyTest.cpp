// A message box in a real window is wide enough for its caption beside the title bar's icon and
// buttons, so the window manager shows the caption whole and does not shorten it ("Info...
// tion"). The caption's picture is taken from the title bar of a box that its long text makes
// wide, and looked for, pixel for pixel, in the title bar of a box whose short text and button
// alone would make it narrow.

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/realwindow/RealWindowTest.h"

namespace dsp::realwindow {
namespace {

constexpr const char* kMain = "Journey Boxes";

// Whether two screen colours are the same but for rounding.
bool Near(std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(d) > 8) return false;
    }
    return true;
}

// The columns of a title bar that hold something drawn on it (text, icon, buttons): a pixel
// differs from its row's most common colour, the bar's own.
std::vector<bool> InkColumns(const TScreenImage& bar) {
    std::vector<bool> ink(static_cast<std::size_t>(bar.width), false);
    for (int y = 0; y < bar.height; ++y) {
        std::map<std::uint32_t, int> counts;
        for (int x = 0; x < bar.width; ++x) ++counts[bar.At(x, y)];
        std::uint32_t background = 0;
        int most = 0;
        for (const auto& [colour, count] : counts) {
            if (count > most) {
                most = count;
                background = colour;
            }
        }
        for (int x = 0; x < bar.width; ++x) {
            if (!Near(bar.At(x, y), background)) ink[static_cast<std::size_t>(x)] = true;
        }
    }
    return ink;
}

struct TColumns {
    int first = 0;
    int last = 0;
};

// The caption in a title bar wide enough for it: the run of drawn columns (gaps of a few pixels,
// between words, inside it) that holds the bar's middle or comes nearest to it.
TColumns CaptionColumns(const TScreenImage& bar) {
    const std::vector<bool> ink = InkColumns(bar);
    constexpr int kWordGap = 8;
    std::vector<TColumns> runs;
    for (int x = 0; x < bar.width; ++x) {
        if (!ink[static_cast<std::size_t>(x)]) continue;
        if (!runs.empty() && x - runs.back().last <= kWordGap) {
            runs.back().last = x;
        } else {
            runs.push_back({x, x});
        }
    }
    const int middle = bar.width / 2;
    TColumns best{};
    int bestDistance = bar.width;
    for (const TColumns& run : runs) {
        const int distance =
            middle < run.first ? run.first - middle : (middle > run.last ? middle - run.last : 0);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = run;
        }
    }
    return best;
}

// Where the columns [first, last] of the picture stand in the bar, pixel for pixel; nothing
// when they are not in it.
std::optional<int> Find(const TScreenImage& bar, const TScreenImage& picture, TColumns columns) {
    const int width = columns.last - columns.first + 1;
    const int height = std::min(bar.height, picture.height);
    for (int at = 0; at + width <= bar.width; ++at) {
        bool same = true;
        for (int y = 0; y < height && same; ++y) {
            for (int x = 0; x < width && same; ++x)
                same = Near(bar.At(at + x, y), picture.At(columns.first + x, y));
        }
        if (same) return at;
    }
    return std::nullopt;
}

class TMessageBoxJourney : public TRealWindowTest,
                           public ::testing::WithParamInterface<const char*> {
protected:
    // Shows the box of a button, takes its title bar from the screen and closes the box with
    // Enter.
    TScreenImage TitleBarOfBox(const std::string& button, int& boxWidth) {
        const std::string caption = GetParam();
        TScreenImage bar;
        ClickControl(button);
        const TWindowId box = X().WaitForWindow(caption);
        EXPECT_NE(box, 0u) << "no box for " << button;
        if (box == 0) return bar;
        Sync();
        const TScreenRect client = X().ClientRect(box);
        const TFrameExtents frame = X().FrameExtents(box);
        boxWidth = client.width;
        bar = X().Grab({client.x, client.y - frame.top, client.width, frame.top});
        Step("Enter closes the box", [&] { X().Key("Return"); }, {"box answer 1"});
        // The main form is active again before the next click goes to it.
        EXPECT_TRUE(X().WaitUntil(
            [&] { return X().FindWindow(caption) == 0 && X().ActiveWindow() == MainWindow(); }));
        Sync();
        return bar;
    }
};

TEST_P(TMessageBoxJourney, TheWindowManagerShowsTheCaptionWhole) {
    StartApp(MessageBoxApp(), {GetParam()}, kMain);
    ASSERT_FALSE(HasFatalFailure());
    int wideWidth = 0;
    const TScreenImage wide = TitleBarOfBox("btnLong", wideWidth);
    int narrowWidth = 0;
    const TScreenImage narrow = TitleBarOfBox("btnShort", narrowWidth);
    ASSERT_GT(wide.width, 0);
    ASSERT_GT(narrow.width, 0);
    ASSERT_LT(narrowWidth, wideWidth) << "the short text made no narrower box";
    const TColumns caption = CaptionColumns(wide);
    ASSERT_GT(caption.last - caption.first, 20) << "no caption in the wide box's title bar";
    EXPECT_TRUE(Find(narrow, wide, caption).has_value())
        << "the caption is not shown whole in a box " << narrowWidth << " pixels wide";
}

// The wrong-password box's caption, and one far wider than its text.
INSTANTIATE_TEST_SUITE_P(Captions, TMessageBoxJourney,
                         ::testing::Values("Information", "Information about the operation lock"),
                         [](const ::testing::TestParamInfo<const char*>& row) {
                             return row.index == 0 ? std::string("Information")
                                                   : std::string("Long");
                         });

}  // namespace
}  // namespace dsp::realwindow
