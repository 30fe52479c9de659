/*
 * Draws shapes on small white bitmaps and compares the pixels, mapped by colour to one character
 * each, with expected rows. It covers which edges pens and brushes cover for rectangles, ellipses,
 * round rectangles and polygons, and how hatch and monochrome pattern brushes pick colours. It
 * also covers focus and invert rectangles, gradients, 3D edges and none-coloured brushes. A
 * parameterised table of shapes reaching far beyond the surface is checked two ways. Drawn at a
 * reach of 2e9, each must match the same shape at 3000. Drawn partly off a 100 x 100 surface, each
 * must match the same region of a larger surface with its window origin shifted.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "framework/graphics/Bitmap.h"
#include "framework/graphics/Region.h"
#include "tests/framework/graphics/PixelMap.h"

namespace dsp {
namespace {

using testing::Map;
using Rows = std::vector<std::string>;

// A canvas with a black pen and a red brush on white.
class CanvasShapes : public ::testing::Test {
protected:
    void SetUp() override {
        bitmap_ = std::make_unique<TBitmap>(6, 5);
        // The canvas belongs to bitmap_ and is valid only while bitmap_ lives.
        canvas_ = bitmap_->Canvas();
        canvas_->Brush()->SetColor(clRed);
    }
    std::unique_ptr<TBitmap> bitmap_;
    TCanvas* canvas_ = nullptr;
};

TEST_F(CanvasShapes, RectangleOutlinesTheBoxWithoutItsRightAndBottomEdges) {
    // Box 1..5 x 1..4 covers columns 1..4 and rows 1..3. The outline is drawn on columns 1 and 4
    // and rows 1 and 3, leaving column 5 and row 4 untouched.
    canvas_->Rectangle(1, 1, 5, 4);
    EXPECT_EQ(Map(*bitmap_), (Rows{"......", ".####.", ".#rr#.", ".####.", "......"}));
}

TEST_F(CanvasShapes, ARectangleWithoutPenFillsOnePixelLessRightAndBelow) {
    // Without a pen only columns 1..3 and rows 1..2 fill, one pixel short of the outlined box on
    // the right and bottom.
    canvas_->Pen()->SetStyle(psClear);
    canvas_->Rectangle(1, 1, 5, 4);
    EXPECT_EQ(Map(*bitmap_), (Rows{"......", ".rrr..", ".rrr..", "......", "......"}));
}

TEST_F(CanvasShapes, RectangleCornersGivenInAnyOrderDrawTheSameBox) {
    canvas_->Rectangle(5, 4, 1, 1);
    EXPECT_EQ(Map(*bitmap_), (Rows{"......", ".####.", ".#rr#.", ".####.", "......"}));
}

TEST_F(CanvasShapes, FillRectAndFrameRectUseTheBrushOnly) {
    canvas_->FillRect(Rect(0, 0, 2, 2));
    canvas_->Brush()->SetColor(clBlue);
    canvas_->FrameRect(Rect(2, 1, 6, 5));
    // Unlike Rectangle, FillRect does not swap inverted corners: with Left 4 past Right 3, nothing
    // is drawn.
    canvas_->FillRect(Rect(4, 0, 3, 1));  // inverted: nothing
    EXPECT_EQ(Map(*bitmap_), (Rows{"rr....", "rrbbbb", "..b..b", "..b..b", "..bbbb"}));
}

TEST_F(CanvasShapes, InsideFramePensKeepWideOutlinesInsideTheBox) {
    TBitmap b(8, 8);
    b.Canvas()->Brush()->SetStyle(bsClear);
    b.Canvas()->Pen()->SetWidth(2);
    b.Canvas()->Pen()->SetStyle(psInsideFrame);
    b.Canvas()->Rectangle(1, 1, 7, 7);
    // Width 2 with psInsideFrame keeps the full outline in columns and rows 1..6 of the box 1..7.
    EXPECT_EQ(Map(b), (Rows{"........", ".######.", ".######.", ".##..##.", ".##..##.", ".######.",
                            ".######.", "........"}));
    // A centred wide pen reaches half its width outside.
    TBitmap c(8, 8);
    c.Canvas()->Brush()->SetStyle(bsClear);
    c.Canvas()->Pen()->SetWidth(3);
    c.Canvas()->Rectangle(2, 2, 6, 6);
    // A width-3 pen centred on box 2..6 spreads one pixel out on every side, giving ink bounds
    // 1..7.
    EXPECT_EQ(testing::InkBounds(c), Rect(1, 1, 7, 7));
}

TEST_F(CanvasShapes, EllipsesStayInsideTheirBoxAndAreSymmetric) {
    for (const TRect box :
         {Rect(0, 0, 7, 7), Rect(1, 2, 11, 7), Rect(0, 0, 6, 6), Rect(2, 1, 3, 9)}) {
        TBitmap b(12, 10);
        b.Canvas()->Brush()->SetColor(clRed);
        b.Canvas()->Ellipse(box);
        EXPECT_EQ(testing::InkBounds(b), box);
        const Rows rows = Map(b);
        // Each row inside the box must read the same reversed and must equal its mirror row Top +
        // Bottom - 1 - y. For box 1,2,11,7, row 2 mirrors row 6.
        for (int y = box.Top; y < box.Bottom; ++y) {
            const std::string row = rows[static_cast<std::size_t>(y)].substr(
                static_cast<std::size_t>(box.Left), static_cast<std::size_t>(box.Width()));
            EXPECT_EQ(row, std::string(row.rbegin(), row.rend())) << "row " << y;
            EXPECT_EQ(row, rows[static_cast<std::size_t>(box.Top + box.Bottom - 1 - y)].substr(
                               static_cast<std::size_t>(box.Left),
                               static_cast<std::size_t>(box.Width())));
        }
    }
}

TEST_F(CanvasShapes, SmallEllipseHasAClosedOutlineAroundItsInside) {
    TBitmap b(7, 7);
    b.Canvas()->Brush()->SetColor(clRed);
    b.Canvas()->Ellipse(0, 0, 7, 7);
    EXPECT_EQ(Map(b),
              (Rows{"..###..", ".#rrr#.", "#rrrrr#", "#rrrrr#", "#rrrrr#", ".#rrr#.", "..###.."}));
}

TEST_F(CanvasShapes, RoundRectCutsItsCornersByTheCornerEllipse) {
    TBitmap b(8, 6);
    b.Canvas()->Brush()->SetColor(clRed);
    // Corner ellipses 4 x 4 cut a single pixel at each corner of the 8 x 6 box.
    b.Canvas()->RoundRect(0, 0, 8, 6, 4, 4);
    EXPECT_EQ(Map(b),
              (Rows{".######.", "#rrrrrr#", "#rrrrrr#", "#rrrrrr#", "#rrrrrr#", ".######."}));
    // Corners as large as the box make an ellipse; corners of 0 a rectangle.
    TBitmap e(8, 6), f(8, 6);
    e.Canvas()->RoundRect(0, 0, 8, 6, 8, 6);
    f.Canvas()->Ellipse(0, 0, 8, 6);
    EXPECT_EQ(Map(e), Map(f));
    TBitmap g(8, 6), h(8, 6);
    g.Canvas()->RoundRect(0, 0, 8, 6, 0, 0);
    h.Canvas()->Rectangle(0, 0, 8, 6);
    EXPECT_EQ(Map(g), Map(h));
}

TEST_F(CanvasShapes, PolygonsFillByTheAlternateOrWindingRule) {
    // A five-pointed star drawn in one stroke: its middle is inside only by the winding rule.
    const std::vector<TPoint> star = {{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}};
    for (TPolyFillMode mode : {ALTERNATE, WINDING}) {
        TBitmap b(21, 21);
        b.Canvas()->Pen()->SetStyle(psClear);
        b.Canvas()->Brush()->SetColor(clRed);
        b.Canvas()->SetPolyFillMode(mode);
        b.Canvas()->Polygon(star);
        EXPECT_EQ(b.PixelAt(10, 11), mode == WINDING ? 0x0000FFu : 0xFFFFFFu) << "mode " << mode;
        EXPECT_EQ(b.PixelAt(10, 3), 0x0000FFu) << "a point of the star is filled either way";
    }
}

TEST_F(CanvasShapes, PolygonFillLeavesOutRightAndBottomEdgesButTheOutlineDrawsThem) {
    canvas_->Pen()->SetStyle(psClear);
    canvas_->Polygon({{1, 1}, {4, 1}, {4, 4}, {1, 4}});
    // The fill alone covers columns and rows 1..3. The second pass outlines column 4 and row 4
    // too, over the red left by the first pass.
    EXPECT_EQ(Map(*bitmap_), (Rows{"......", ".rrr..", ".rrr..", ".rrr..", "......"}));
    canvas_->Pen()->SetStyle(psSolid);
    canvas_->Brush()->SetStyle(bsClear);
    canvas_->Polygon({{1, 1}, {4, 1}, {4, 4}, {1, 4}});
    EXPECT_EQ(Map(*bitmap_), (Rows{"......", ".####.", ".#rr#.", ".#rr#.", ".####."}));
}

TEST_F(CanvasShapes, HatchBrushesDrawLinesOverWhatIsThereUnlessTheBackgroundIsMadeOpaque) {
    TBitmap b(8, 2);
    TCanvas* c = b.Canvas();
    c->Brush()->SetColor(clBlue);
    c->FillRect(Rect(0, 0, 8, 2));
    c->Brush()->SetColor(clRed);
    c->Brush()->SetStyle(bsVertical);
    // A transparent vertical hatch draws a red line at column 0 of each 8 and leaves the blue. The
    // opaque row paints the gaps with the white background.
    c->FillRect(Rect(0, 0, 8, 1));
    c->SetBkMode(OPAQUE);
    c->SetBkColor(clWhite);
    c->FillRect(Rect(0, 1, 8, 2));
    EXPECT_EQ(Map(b), (Rows{"rbbbbbbb", "r......."}));
    // A new brush setting couples the background mode again: hatches are transparent.
    c->Brush()->SetStyle(bsCross);
    // Setting a brush style resets the background mode: transparent for hatches, opaque for solid.
    // The background colour then becomes the brush colour, red.
    EXPECT_EQ(c->BkMode(), TRANSPARENT);
    c->Brush()->SetStyle(bsSolid);
    EXPECT_EQ(c->BkMode(), OPAQUE);
    EXPECT_EQ(c->BkColor(), 0x0000FFu);
}

TEST_F(CanvasShapes, HatchesAreAlignedToTheSurfaceNotToTheShape) {
    TBitmap b(16, 16);
    b.Canvas()->Brush()->SetColor(clBlack);
    b.Canvas()->Brush()->SetStyle(bsHorizontal);
    b.Canvas()->FillRect(Rect(3, 3, 16, 16));
    // Horizontal hatch lines fall on rows that are multiples of 8 of the surface, so a fill
    // starting at row 3 shows only row 8.
    for (int y = 3; y < 16; ++y) EXPECT_EQ(b.PixelAt(5, y), (y % 8 == 0) ? 0u : 0xFFFFFFu) << y;
}

TEST_F(CanvasShapes, MonochromePatternBrushesTakeTheTextAndBackgroundColours) {
    TBitmap pattern(2, 2);
    pattern.Canvas()->SetPixels(0, 0, clBlack);
    pattern.Canvas()->SetPixels(1, 1, clBlack);
    pattern.SetMonochrome(true);
    TBitmap b(4, 2);
    b.Canvas()->Brush()->SetBitmap(&pattern);
    b.Canvas()->SetTextColor(clRed);
    b.Canvas()->SetBkColor(clBlue);
    b.Canvas()->FillRect(Rect(0, 0, 4, 2));
    // Black pattern pixels take the text colour and white ones the background colour. The 2 x 2
    // diagonal pattern therefore tiles as "rb" over "br".
    EXPECT_EQ(Map(b), (Rows{"rbrb", "brbr"}));
    // The brush keeps its own copy of the pattern.
    pattern.Canvas()->SetPixels(0, 0, clWhite);
    b.Canvas()->FillRect(Rect(0, 0, 4, 2));
    EXPECT_EQ(Map(b), (Rows{"rbrb", "brbr"}));
}

TEST_F(CanvasShapes, FocusRectanglesInvertEveryOtherPixelAndUndoThemselves) {
    TBitmap b(6, 4);
    b.Canvas()->DrawFocusRect(Rect(0, 0, 6, 4));
    // Alternate pixels of the one-pixel border are inverted. Drawing the same rectangle again
    // inverts them back, leaving all 24 pixels white.
    EXPECT_EQ(Map(b), (Rows{"#.#.#.", ".....#", "#.....", ".#.#.#"}));
    b.Canvas()->DrawFocusRect(Rect(0, 0, 6, 4));
    EXPECT_EQ(testing::CountPixels(b, 0xFFFFFF), 24);
}

TEST_F(CanvasShapes, InvertRectInvertsEveryPixelInside) {
    canvas_->FillRect(Rect(0, 0, 3, 5));
    canvas_->InvertRect(Rect(2, 1, 4, 3));
    // Inverting red 0x0000FF gives 0xFFFF00 and white gives black, in columns 2..3 and rows 1..2.
    EXPECT_EQ(Map(*bitmap_, {{0xFFFFFF, '.'}, {0x0000FF, 'r'}, {0xFFFF00, 'c'}, {0x000000, '#'}}),
              (Rows{"rrr...", "rrc#..", "rrc#..", "rrr...", "rrr..."}));
}

TEST_F(CanvasShapes, GradientFillStartsAtTheFirstColumnOrRow) {
    TBitmap b(4, 4);
    // Column x takes start + (end - start) * x / 4. Column 2 gives 100,50,20, column 3 gives
    // 150,75,30, and column 0 is the start colour.
    b.Canvas()->GradientFill(Rect(0, 0, 4, 4), clBlack, RGB(200, 100, 40), GRADIENT_FILL_RECT_H);
    EXPECT_EQ(b.PixelAt(0, 3), 0u);
    EXPECT_EQ(b.PixelAt(2, 0), RGB(100, 50, 20));
    EXPECT_EQ(b.PixelAt(3, 2), RGB(150, 75, 30));
    TBitmap one(3, 1);
    one.Canvas()->GradientFill(Rect(0, 0, 3, 1), clRed, clBlue, GRADIENT_FILL_RECT_V);
    EXPECT_EQ(Map(one)[0], "rrr") << "a one-row vertical gradient shows only the start colour";
}

TEST_F(CanvasShapes, DrawEdgeDrawsTwoRingsInTheSystemColoursAndAdjusts) {
    TBitmap b(5, 5);
    TRect r = Rect(0, 0, 5, 5);
    // A sunken edge draws two rings: shadow then dark shadow on top-left, highlight then light on
    // bottom-right. BF_ADJUST shrinks the rectangle by those 2 pixels per side, from 0..5 to 2..3.
    b.Canvas()->DrawEdge(r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    EXPECT_EQ(r, Rect(2, 2, 3, 3));
    EXPECT_EQ(b.PixelAt(0, 0), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(b.PixelAt(4, 4), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(b.PixelAt(1, 1), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(b.PixelAt(3, 3), GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(b.PixelAt(2, 2), 0xFFFFFFu);
}

TEST_F(CanvasShapes, NoneColouredBrushesFillNothing) {
    // With clNone neither FillRect nor Rectangle's inside changes a pixel, so only the pen outline
    // shows.
    canvas_->Brush()->SetColor(clNone);
    canvas_->FillRect(Rect(0, 0, 6, 5));
    canvas_->Rectangle(0, 0, 6, 5);
    EXPECT_EQ(Map(*bitmap_), (Rows{"######", "#....#", "#....#", "#....#", "######"}));
}

// ---- shapes far larger than the surface

// A shape drawn on a canvas at a reach of `far` pixels from the origin.
struct FarShapeCase {
    const char* name;
    std::function<void(TCanvas& canvas, int far)> draw;
};
// Gives gtest the case's name in failure messages.
void PrintTo(const FarShapeCase& c, std::ostream* os) { *os << c.name; }

class FarShapes : public ::testing::TestWithParam<FarShapeCase> {
protected:
    // The shape on a 100 x 100 surface, with a black pen and a red brush on white.
    static std::vector<std::string> Drawn(const FarShapeCase& c, int far) {
        TBitmap b(100, 100);
        b.Canvas()->Brush()->SetColor(clRed);
        c.draw(*b.Canvas(), far);
        // The map names white, black and red, the only colours these shapes draw.
        return Map(b, {{0xFFFFFF, '.'}, {0x000000, '#'}, {0x0000FF, 'r'}});
    }
};

// A canvas builds a shape only where it can be seen: one that reaches 2e9 pixels finishes at
// once (it used to build a row per pixel of the shape, or run out of memory), and shows on the
// surface what the same shape reaching 3000 pixels shows.
TEST_P(FarShapes, AShapeFarBeyondTheSurfaceDrawsWhatItsSeenPartHolds) {
    const FarShapeCase& c = GetParam();
    // Both reaches run far past the 100-pixel surface, so the visible pixels must agree while the
    // huge reach still finishes.
    EXPECT_EQ(Drawn(c, 2000000000), Drawn(c, 3000));
}

// clang-format off
const FarShapeCase kFarShapes[] = {
    {"RectangleOutward", [](TCanvas& k, int far) { k.Rectangle(10, 20, far, far); }},
    {"RectangleAllRound", [](TCanvas& k, int far) { k.Rectangle(-far, -far, far, far); }},
    {"RectangleFromFarAway", [](TCanvas& k, int far) { k.Rectangle(-far, -far, 50, 60); }},
    {"RectangleWithoutPen", [](TCanvas& k, int far) {
        k.Pen()->SetStyle(psClear);
        k.Rectangle(10, -far, far, 70);
    }},
    {"RectangleWidePen", [](TCanvas& k, int far) {
        k.Pen()->SetWidth(5);
        k.Rectangle(10, 10, far, far);
    }},
    // Dashes count from the top left corner round the whole outline: every other pixel keeps
    // what is seen here the same for both reaches.
    {"RectangleAlternatePen", [](TCanvas& k, int far) {
        k.Pen()->SetStyle(psAlternate);
        k.Rectangle(-far, 10, 90, far);
    }},
    {"RectanglePenAsWideAsFar", [](TCanvas& k, int far) {
        // A pen as wide as the reach stresses the outline's width arithmetic as well as its
        // coordinates.
        k.Pen()->SetWidth(far);
        k.Rectangle(-far, -far, 50, 50);
    }},
    {"RoundRect", [](TCanvas& k, int far) { k.RoundRect(-far, 10, 80, far, 40, 30); }},
    {"RoundRectCornersOfAnySize", [](TCanvas& k, int far) {
        // A corner width of the smallest int tests corner sizes far outside the box.
        k.RoundRect(-far, -far, far, far, std::numeric_limits<int>::min(), far);
    }},
    {"Ellipse", [](TCanvas& k, int far) { k.Ellipse(-far, -far, far, far); }},
    {"EllipseWidePen", [](TCanvas& k, int far) {
        k.Pen()->SetWidth(7);
        k.Ellipse(-far, -far, far, far);
    }},
    {"EllipseDottedPen", [](TCanvas& k, int far) {
        k.Pen()->SetStyle(psDot);
        k.Ellipse(-far, -far, far, far);
    }},
    {"PolygonWithFarCorners", [](TCanvas& k, int far) {
        k.Polygon({{10, 10}, {far, 10}, {10, far}});
    }},
    {"PolygonAroundTheSurface", [](TCanvas& k, int far) {
        k.SetPolyFillMode(WINDING);
        k.Polygon({{-far, -far}, {far, -far}, {far, far}, {-far, far}});
    }},
    {"FillRect", [](TCanvas& k, int far) { k.FillRect({-far, 30, far, far}); }},
    {"FrameRect", [](TCanvas& k, int far) { k.FrameRect({5, 5, far, far}); }},
    {"DrawFocusRect", [](TCanvas& k, int far) { k.DrawFocusRect({-far, 5, 95, far}); }},
    {"InvertRect", [](TCanvas& k, int far) { k.InvertRect({-far, 40, far, far}); }},
    {"PatBlt", [](TCanvas& k, int far) { k.PatBlt(20, 20, far, far, PATCOPY); }},
    {"DrawEdge", [](TCanvas& k, int far) {
        TRect r{10, -far, 90, far};
        k.DrawEdge(r, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    }},
    // A region's width is an int: half the reach each way.
    {"FillRgn", [](TCanvas& k, int far) {
        k.FillRgn(CreateRectRgn(-far / 2, -far / 2, far / 2, 60));
    }},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Canvas, FarShapes, ::testing::ValuesIn(kFarShapes),
                         [](const auto& row) { return std::string(row.param.name); });

// A gradient's colours run across its whole box, so a far one shows only its start here; it
// finishes at once all the same.
TEST(FarShapesGradient, AGradientFarBeyondTheSurfaceShowsItsStartColour) {
    TBitmap b(100, 100);
    b.Canvas()->GradientFill({-10, 0, 2000000000, 100}, clRed, clBlue, GRADIENT_FILL_RECT_H);
    // Across a gradient over 2e9 pixels wide, column 99 is about 109 / 2e9 of the way. Its low red
    // byte is still near 255, and its top blue byte near 0.
    const TColorRef c = b.PixelAt(99, 50);
    EXPECT_GE(c & 0xFF, 250u) << "red";
    EXPECT_LE(c >> 16, 5u) << "blue";
}

// Drawn partly off a small surface, a shape shows there exactly the pixels it shows on a
// surface that holds it whole.
TEST(CanvasShapesPartlySeen, ShowTheSamePixelsAsOnASurfaceThatHoldsThemWhole) {
    for (const FarShapeCase& c : kFarShapes) {
        if (std::string(c.name) == "FillRgn") continue;  // a region is in device coordinates
        TBitmap part(100, 100);
        TBitmap whole(700, 700);
        for (TBitmap* b : {&part, &whole}) b->Canvas()->Brush()->SetColor(clRed);
        // The window origin -300,-300 maps logical 0,0 to device 300,300. A shape at reach 250
        // lands within 50..550, whole on the 700-pixel surface.
        whole.Canvas()->SetWindowOrg(-300, -300);
        c.draw(*part.Canvas(), 250);
        c.draw(*whole.Canvas(), 250);
        bool same = true;
        // Compares the small surface with the matching window of the large one, stopping at the
        // first differing pixel.
        for (int y = 0; y < 100 && same; ++y)
            for (int x = 0; x < 100 && same; ++x)
                same = part.PixelAt(x, y) == whole.PixelAt(x + 300, y + 300);
        EXPECT_TRUE(same) << c.name;
    }
}

}  // namespace
}  // namespace dsp
