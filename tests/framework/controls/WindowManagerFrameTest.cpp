// The extents of a frame a window manager built around a top-level window and tells nothing of,
// measured on the window tree: the window's place in the frame, past every window between them,
// and the borders of the frame and of the window itself.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/controls/WindowManagerFrame.h"

namespace dsp {
namespace {

std::string Text(const std::optional<TRect>& e) {
    if (!e) return "none";
    return std::to_string(e->Left) + " " + std::to_string(e->Top) + " " + std::to_string(e->Right) +
           " " + std::to_string(e->Bottom);
}

struct TFrameCase {
    const char* name;
    // The window first, the frame (the root's child) last.
    std::vector<TNativeGeometry> path;
    // Left, top, right, bottom; "none" for no frame.
    const char* extents;
};

TEST(WindowManagerFrameTest, TheExtentsAreTheWindowsPlaceInTheFrameWithTheBordersAround) {
    // clang-format off
    const TFrameCase cases[] = {
        // twm: a title bar 27 pixels tall above the window, a border of 2 around the frame,
        // which reaches 6 pixels above the screen.
        {"TitleBarAndFrameBorder",
         {{0, 27, 1016, 573, 0}, {2, -6, 1016, 600, 2}}, "2 29 2 2"},
        // The window inside a plate inside the frame, each at a place of its own.
        {"WindowInsideAPlate",
         {{0, 0, 492, 304, 0}, {4, 22, 492, 304, 0}, {10, 10, 500, 330, 0}}, "4 22 4 4"},
        // The window keeps a border of its own, which the decoration takes in.
        {"WindowWithABorder",
         {{0, 20, 300, 200, 1}, {0, 0, 302, 222, 2}}, "3 23 3 3"},
        // A handle along the foot of the frame.
        {"HandleBelow",
         {{5, 25, 300, 200, 0}, {100, 50, 310, 240, 0}}, "5 25 5 15"},
        // On the root itself, before the window manager framed it or after it let it go.
        {"NotFramed", {{40, 30, 300, 200, 0}}, "none"},
        {"Gone", {}, "none"},
    };
    // clang-format on
    for (const TFrameCase& row : cases) {
        EXPECT_EQ(Text(BuiltFrameExtents(row.path)), row.extents) << row.name;
    }
}

}  // namespace
}  // namespace dsp
