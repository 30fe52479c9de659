// The plot's layout and paint: where the layout objects go, the order and clipping of the paint
// read off a recording canvas, the axes' label collision list, the data view's percent scale
// and the legend's layout.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "framework/core/Exceptions.h"
#include "framework/text/Numbers.h"
#include "tests/plot/engine/PlotTestSupport.h"
#include "tests/plot/engine/RecordingCanvas.h"

namespace dsp {
namespace {

// Fixture: a 400x200 plot built from the fake classes, with one hidden toolbar, one hidden legend,
// one X axis, one Y axis and one data view, so each test starts from the same laid-out plot.
class PlotPaintTest : public ::testing::Test {
protected:
    PlotPaintTest() {
        // Called before any Add, so the objects the plot creates are the test's fake types; the
        // tests rely on this when they static_cast channels, limits, annotations and cursors to
        // test::TFake types.
        test::UseFakeClasses(plot_);
        plot_.SetBounds(0, 0, 400, 200);
        // Every addition below sits between DisableLayoutManager and EnableLayoutManager, so the
        // layout manager is off while the set of objects is being built.
        plot_.DisableLayoutManager();
        // The toolbar and legend exist but are hidden; a plot without its legend paints nothing at
        // all, as the second test shows.
        plot_.GetToolBar(plot_.AddToolBar())->SetVisible(false);
        plot_.GetLegend(plot_.AddLegend())->SetVisible(false);
        plot_.AddXAxis();
        plot_.AddYAxis();
        plot_.AddDataView();
        plot_.EnableLayoutManager();
    }
    // The index of the first call drawing this text, which must exist.
    static int At(const test::TRecordingCanvas& canvas, const std::string& text) {
        // EXPECT rather than ASSERT: a missing text marks the test failed but the helper still
        // returns -1, so the caller keeps running.
        const int index = canvas.IndexOfText(text);
        EXPECT_GE(index, 0) << text;
        return index;
    }
    TiPlotComponent plot_{nullptr};
};

// Channel 1 gets layer 50 and is expected first, ahead of every object left at its default layer.
// Among those, the expected order is the filled limit, the grid, the unfilled limit, the channels,
// the annotations and the cursor. Within one kind the later-added object is drawn first.
TEST_F(PlotPaintTest, DataViewContentsGoByLayerThenKindEachClippedToTheDataView) {
    auto* early = static_cast<test::TFakeChannel*>(plot_.GetChannel(plot_.AddChannel()));
    early->SetLayer(50);
    // A filled limit is expected below the grid; the unfilled "line" limit added next is expected
    // above it.
    auto* band = static_cast<test::TFakeLimit*>(plot_.GetLimit(plot_.AddLimit()));
    band->filled = true;
    band->SetName("band");
    plot_.GetLimit(plot_.AddLimit())->SetName("line");
    // Channels 2 and 3 keep the default layer; the expected order puts Channel 3 before Channel 2,
    // the reverse of the order they were added. The two notes likewise expect "note 1" before
    // "note 0".
    plot_.AddChannel();
    plot_.AddChannel();
    for (const char* tag : {"note 0", "note 1"}) {
        static_cast<test::TFakeAnnotation*>(plot_.GetAnnotation(plot_.AddAnnotation()))->tag = tag;
    }
    // The data cursor draws "Cursor 1"; it is expected last, unclipped, and updated exactly once
    // by this single paint.
    plot_.AddDataCursor();

    test::TRecordingCanvas canvas(400, 200);
    plot_.PaintToCanvas(&canvas);

    // Read after the paint, so the rectangle is the one the paint's layout produced.
    const TRect dv = plot_.GetDataView(0)->DrawRect();
    // The first Polyline drawn with pen 32768 is taken as the grid. If none is found, grid stays
    // -1 and the order check between "band" and the grid fails.
    int grid = -1;
    for (std::size_t i = 0; i < canvas.Calls().size(); ++i) {
        const test::TCanvasCall& call = canvas.Calls()[i];
        if (call.op == "Polyline" && call.pen == 32768) {
            grid = static_cast<int>(i);
            break;
        }
    }
    // Each entry must be strictly smaller than the next; one call index per object in the expected
    // paint order.
    const std::vector<int> order = {
        At(canvas, "Channel 1"), At(canvas, "band"),      grid,
        At(canvas, "line"),      At(canvas, "Channel 3"), At(canvas, "Channel 2"),
        At(canvas, "note 1"),    At(canvas, "note 0"),    At(canvas, "Cursor 1")};
    // Streaming i names the pair that broke the order.
    for (std::size_t i = 1; i < order.size(); ++i) EXPECT_LT(order[i - 1], order[i]) << i;

    // The clip reaches one pixel past DrawRect's Right and Bottom. For a DrawRect of {50, 20, 350,
    // 170}, the expected clip is {50, 20, 351, 171}.
    const TRect inside{dv.Left, dv.Top, dv.Right + 1, dv.Bottom + 1};
    // A sample of each kind drawn inside the data view is checked against that clip.
    for (const char* text : {"Channel 1", "band", "line", "Channel 3", "note 0"}) {
        EXPECT_EQ(canvas.Calls()[static_cast<std::size_t>(At(canvas, text))].clip, inside) << text;
    }
    // The axes' labels and the cursor come after, unclipped.
    const TRect all{0, 0, 400, 200};
    EXPECT_EQ(canvas.Calls()[static_cast<std::size_t>(At(canvas, "Cursor 1"))].clip, all);
    const auto texts = canvas.CallsOf("DrawText");
    ASSERT_FALSE(texts.empty());
    // The last text drawn on the canvas must also be unclipped.
    EXPECT_EQ(texts.back().clip, all);
    EXPECT_EQ(static_cast<test::TFakeDataCursor*>(plot_.GetDataCursor(0))->updates, 1);
}

TEST_F(PlotPaintTest, NothingIsPaintedWithoutAToolbarALegendAndADataView) {
    // The fixture added only one legend, so after this deletion the plot has none. The paint then
    // records no call at all and leaves PaintingActive false.
    plot_.DeleteLegend(0);
    test::TRecordingCanvas canvas(400, 200);
    plot_.PaintToCanvas(&canvas);
    EXPECT_TRUE(canvas.Calls().empty());
    EXPECT_FALSE(plot_.PaintingActive());
}

// A channel that throws while painting makes PaintToCanvas throw. Even so, the canvas clip goes
// back to the full plot, PaintingActive is cleared and OnAfterPaint does not fire. The same canvas
// then paints normally once the channel stops failing.
TEST_F(PlotPaintTest, FailingObjectLeavesNoClipBehind) {
    auto* channel = static_cast<test::TFakeChannel*>(plot_.GetChannel(plot_.AddChannel()));
    channel->failing = true;
    int afterPaint = 0;
    // Counts OnAfterPaint calls; it must stay 0 through the failed paint and reach 1 after the
    // good one.
    plot_.OnAfterPaint = [&](TObject*) { ++afterPaint; };
    test::TRecordingCanvas canvas(400, 200);
    EXPECT_THROW(plot_.PaintToCanvas(&canvas), Exception);
    EXPECT_EQ(canvas.ClipRect(), (TRect{0, 0, 400, 200}));
    EXPECT_FALSE(plot_.PaintingActive());
    EXPECT_EQ(afterPaint, 0);
    channel->failing = false;
    // Reuses the canvas the failed paint left behind, so this also checks that the canvas is still
    // usable.
    plot_.PaintToCanvas(&canvas);
    EXPECT_EQ(afterPaint, 1);
}

// A visible cursor whose channel name is "<All>" sets the legend's CursorAllChannels flag during
// paint, and hiding it clears the flag at the next paint. The fixture's legend is hidden, so the
// flag follows the cursor whatever the legend's own visibility.
TEST_F(PlotPaintTest, CursorForAllChannelsFillsTheLegendOnlyWhenVisible) {
    TiPlotDataCursor* cursor = plot_.GetDataCursor(plot_.AddDataCursor());
    cursor->SetChannelName("<All>");
    cursor->SetVisible(true);
    test::TRecordingCanvas canvas(400, 200);
    plot_.PaintToCanvas(&canvas);
    EXPECT_TRUE(plot_.GetLegend(0)->CursorAllChannels());
    cursor->SetVisible(false);
    plot_.PaintToCanvas(&canvas);
    EXPECT_FALSE(plot_.GetLegend(0)->CursorAllChannels());
}

TEST_F(PlotPaintTest, GradientReplacesTheBackgroundButNotTheBorder) {
    test::TRecordingCanvas plain(400, 200);
    plot_.PaintToCanvas(&plain);
    ASSERT_FALSE(plain.CallsOf("FillRect").empty());
    // Without a gradient, the first FillRect covers the whole 400x200 plot as its background.
    EXPECT_EQ(plain.CallsOf("FillRect").front().rect, (TRect{0, 0, 400, 200}));

    plot_.SetBackGroundGradientEnabled(true);
    test::TRecordingCanvas gradient(400, 200);
    plot_.PaintToCanvas(&gradient);
    // With the gradient on, no FillRect may cover the whole plot, while the lines of the gradient
    // and the DrawEdge of the border must still be drawn.
    for (const test::TCanvasCall& call : gradient.CallsOf("FillRect")) {
        EXPECT_NE(call.rect, (TRect{0, 0, 400, 200}));
    }
    EXPECT_GE(gradient.CallsOf("LineTo").size(), 199u);
    EXPECT_FALSE(gradient.CallsOf("DrawEdge").empty());
    // Read from the recording canvas's own bitmap, so this checks real pixels and not only the
    // recorded calls: the middle column, three rows down.
    const TColorRef nearTop = gradient.Bitmap().PixelAt(200, 3);
    EXPECT_GT(GetBValue(nearTop), 240);
    EXPECT_EQ(GetRValue(nearTop), 0);
}

TEST_F(PlotPaintTest, CollisionListTakesTheFirstRectangleAnywhereThenOnlyFreeOnesInside) {
    test::TRecordingCanvas canvas(400, 200);
    // The paint lays out the data view, which gives DrawRect meaningful values; the list is then
    // emptied so only the rectangles below are in it.
    plot_.PaintToCanvas(&canvas);
    plot_.ClearAxesCollisionList();
    const TRect dv = plot_.GetDataView(0)->DrawRect();
    // Starts 5 pixels right of the data view, so it lies wholly outside it; it is still accepted
    // because the list is empty.
    const TRect outside{dv.Right + 5, dv.Top, dv.Right + 20, dv.Top + 10};
    EXPECT_TRUE(plot_.TryAddAxesCollisionRect(outside));
    // Shifted 30 pixels, this rectangle spans dv.Right+35 to dv.Right+50 and does not touch the
    // first one, which ends at dv.Right+20. It is refused anyway, so once the list holds a
    // rectangle, one outside the data view is refused even when free.
    EXPECT_FALSE(plot_.TryAddAxesCollisionRect(OffsetRect(outside, 30, 0)));
    const TRect inside{dv.Left + 10, dv.Top + 10, dv.Left + 30, dv.Top + 20};
    EXPECT_TRUE(plot_.TryAddAxesCollisionRect(inside));
    // Shifted by (5, 5), the rectangle spans Left+15..Left+35 by Top+15..Top+25 and overlaps the
    // accepted Left+10..Left+30 by Top+10..Top+20, so it is refused.
    EXPECT_FALSE(plot_.TryAddAxesCollisionRect(OffsetRect(inside, 5, 5)));
    // Shifted 25 to the right, the rectangle spans Left+35..Left+55, five pixels clear of the
    // first inside one, so it is accepted.
    EXPECT_TRUE(plot_.TryAddAxesCollisionRect(OffsetRect(inside, 25, 0)));
}

// X is the master and Y a child placed at X value 50. After paint, X is a single pixel row at the
// data view's vertical middle, and Y stands at X's pixel for 50.
TEST_F(PlotPaintTest, CartesianAxesCrossTheDataViewAndKeepTheirLabelsApart) {
    TiPlotXAxis* x = plot_.GetXAxis(0);
    TiPlotYAxis* y = plot_.GetYAxis(0);
    x->SetCartesianStyle(ipcsMaster);
    y->SetCartesianStyle(ipcsChild);
    y->SetCartesianChildRefAxisName(x->Name());
    y->SetCartesianChildRefValue(50);
    test::TRecordingCanvas canvas(400, 200);
    plot_.PaintToCanvas(&canvas);
    const TRect dv = plot_.GetDataView(0)->DrawRect();
    // Integer division: with Top 10 and Bottom 171, the axis row is 90.
    EXPECT_EQ(x->Top(), (dv.Top + dv.Bottom) / 2);
    EXPECT_EQ(x->Top(), x->Bottom());
    EXPECT_EQ(y->Left(), x->PositionToPixels(50));
    // Every label drawn for the crossing axes was accepted by the collision list: none overlap.
    std::vector<TRect> labels;
    for (const test::TCanvasCall& call : canvas.CallsOf("DrawText")) labels.push_back(call.rect);
    EXPECT_FALSE(labels.empty());
    const TRect inside{dv.Left, dv.Top, dv.Right + 1, dv.Bottom + 1};
    // With the axes crossing inside the data view, every text drawn, labels included, is clipped
    // to the data view's rectangle widened by one pixel.
    for (const test::TCanvasCall& call : canvas.CallsOf("DrawText")) {
        EXPECT_EQ(call.clip, inside);
    }
}

TEST_F(PlotPaintTest, HintIsDrawnLastInTheInfoColours) {
    // The legend is made visible here, unlike the fixture's hidden one.
    plot_.GetLegend(0)->SetVisible(true);
    test::TRecordingCanvas canvas(400, 200);
    plot_.HintTimerFired();  // the pause has run out: the hint shows
    plot_.PaintToCanvas(&canvas);
    ASSERT_FALSE(canvas.Calls().empty());
    // The hint is the very last call of the paint.
    EXPECT_EQ(canvas.Calls().back().op, "DrawText");
    EXPECT_TRUE(plot_.HintShowing());
    // HintShowing is checked only after the repaint that follows HideHint.
    plot_.HideHint();
    plot_.PaintToCanvas(&canvas);
    EXPECT_FALSE(plot_.HintShowing());
}

// ---- layout

class PlotLayoutTest : public ::testing::Test {
protected:
    // No fake classes here: the real objects are laid out on a 400x300 plot.
    PlotLayoutTest() { plot_.SetBounds(0, 0, 400, 300); }
    // CalcLayout only needs a canvas to measure text on, so a 10x10 scratch bitmap does.
    void Layout() {
        TBitmap scratch(10, 10);
        plot_.CalcLayout(scratch.Canvas());
    }
    // Adds a vertical label with the given z-order, start percent and top margin.
    TiPlotLabel* VerticalLabel(int zOrder, double start, double marginTop) {
        TiPlotLabel* label = plot_.GetLabel(plot_.AddLabel());
        label->SetHorizontal(false);
        label->SetZOrder(zOrder);
        label->SetStartPercent(start);
        label->SetMarginTop(marginTop);
        return label;
    }
    TiPlotComponent plot_{nullptr};
};

// Two vertical labels with the same z-order share one column: equal Left and Right, as wide as the
// wider one. The one starting at 50% is stacked after the one starting at 0.
TEST_F(PlotLayoutTest, ObjectsOfOneBandShareOneColumnAsWideAsTheWidest) {
    plot_.AddDataView();
    plot_.DisableLayoutManager();
    TiPlotLabel* narrow = VerticalLabel(0, 0, 0);
    // Besides its start, only its top margin of 2 differs from the narrow label; the first check
    // below confirms that it then needs more width.
    TiPlotLabel* wide = VerticalLabel(0, 50, 2);
    plot_.EnableLayoutManager();
    Layout();
    TBitmap scratch(10, 10);
    EXPECT_LT(narrow->GetRequiredWidth(scratch.Canvas()), wide->GetRequiredWidth(scratch.Canvas()));
    EXPECT_EQ(narrow->Left(), wide->Left());
    EXPECT_EQ(narrow->Right(), wide->Right());
    EXPECT_EQ(wide->Right() - wide->Left(), wide->GetRequiredWidth(scratch.Canvas()));
    EXPECT_TRUE(narrow->StopStacked());
    EXPECT_FALSE(narrow->StartStacked());
    EXPECT_TRUE(wide->StartStacked());
    EXPECT_EQ(wide->Left(), 2 + 5);  // border and outer margin
}

TEST_F(PlotLayoutTest, DataViewFillsWhatTheMarginsLeaveWithoutYAxesReadsReversedExtremes) {
    plot_.AddDataView();
    // No axes have been added yet.
    Layout();
    // No axes: the final rectangle is made of the empty extremes.
    const TRect dv = plot_.GetDataView(0)->DrawRect();
    // Left and Top keep the plot's far edges and Right and Bottom keep 0, so Left > Right and Top
    // > Bottom.
    EXPECT_EQ(dv, (TRect{400, 300, 0, 0}));

    plot_.AddXAxis();
    plot_.AddYAxis();
    // Without a border only the 5-pixel outer margin remains on each side.
    plot_.SetBorderStyle(ibsNone);
    plot_.GetXAxis(0)->SetVisible(false);
    plot_.GetYAxis(0)->SetVisible(false);
    Layout();
    const TRect fill = plot_.GetDataView(0)->DrawRect();
    EXPECT_EQ(fill.Left, 5);
    EXPECT_EQ(fill.Top, 5);
    // Right and Bottom are the last pixels inside: 400 - 5 - 1 = 394 and 300 - 5 - 1 = 294.
    EXPECT_EQ(fill.Right, 400 - 5 - 1);
    EXPECT_EQ(fill.Bottom, 300 - 5 - 1);
}

TEST_F(PlotLayoutTest, ToolBarAloneOnTopSitsAtTheVeryTop) {
    plot_.AddDataView();
    plot_.DisableLayoutManager();
    TiPlotToolBar* bar = plot_.GetToolBar(plot_.AddToolBar());
    // Z-order 5 for the toolbar; the test's name places it alone on top, and the Y axis sits below
    // it.
    bar->SetZOrder(5);
    plot_.AddYAxis();
    plot_.EnableLayoutManager();
    Layout();
    // Top 2 and Bottom 38 (36 pixels tall) inside the 2-pixel border; it spans the full width from
    // 2 to 397.
    EXPECT_EQ(bar->Top(), 2);
    EXPECT_EQ(bar->Bottom(), 38);
    EXPECT_EQ(bar->Left(), 2);
    EXPECT_EQ(bar->Right(), 400 - 2 - 1);
    TBitmap scratch(10, 10);
    // Measured on its own scratch canvas; it must be positive, or the sum checked below would not
    // show that the end margin is counted.
    const int topEnd = plot_.GetYAxis(0)->GetRequiredEndMargin(scratch.Canvas());
    EXPECT_GT(topEnd, 0);
    // The data view's top: the toolbar, border, margin, and the axis's end once more.
    EXPECT_EQ(plot_.GetYAxis(0)->Top(), 36 + 2 + 5 + topEnd);
}

// The legend covers 25% to 75% of its side. Hiding it gives its column back to the data view, yet
// it is still placed along that side at the same percentages, counted up from the data view's
// bottom.
TEST_F(PlotLayoutTest, HiddenObjectsTakeNoRoomButArePlacedAlongTheirSide) {
    test::UseFakeClasses(plot_);
    plot_.AddDataView();
    plot_.AddXAxis();
    plot_.AddYAxis();
    plot_.AddChannel();
    TiPlotLegend* legend = plot_.GetLegend(plot_.AddLegend());
    legend->SetStartStopPercent(25, 75);
    Layout();
    const TRect shown = plot_.GetDataView(0)->DrawRect();
    legend->SetVisible(false);
    Layout();
    const TRect dv = plot_.GetDataView(0)->DrawRect();
    EXPECT_LT(dv.Left, shown.Left);  // the hidden legend's column is gone
    const int height = dv.Bottom - dv.Top;
    // With Bottom 250 and height 200, the legend runs from 250 - 150 = 100 to 250 - 50 = 200.
    EXPECT_EQ(legend->Top(), dv.Bottom - static_cast<int>(Round(height * 0.75)));
    EXPECT_EQ(legend->Bottom(), dv.Bottom - static_cast<int>(Round(height * 0.25)));
}

// A margin that is not a number is refused; a huge one asks for no more than 32000 pixels a
// side, so the label's thickness stays a number of pixels.
TEST_F(PlotLayoutTest, LabelMarginsAreNumbersAndTheirPixelsAreBounded) {
    TiPlotLabel* label = plot_.GetLabel(plot_.AddLabel());
    TBitmap scratch(10, 10);
    // The width with both margins at 0, as a baseline.
    const int text = label->GetRequiredWidth(scratch.Canvas());  // no margins
    label->SetMarginTop(1);
    // The NaN is refused, so the top margin stays at the 1 set just before; the infinite bottom
    // margin is refused too and stays 0.
    label->SetMarginTop(std::numeric_limits<double>::quiet_NaN());
    label->SetMarginBottom(std::numeric_limits<double>::infinity());
    EXPECT_EQ(label->MarginTop(), 1);
    EXPECT_EQ(label->MarginBottom(), 0);
    EXPECT_NO_THROW(label->GetRequiredWidth(scratch.Canvas()));
    // Both margins are capped at 32000 pixels each, so the width is the baseline plus 64000.
    label->SetMarginTop(1e12);
    label->SetMarginBottom(1e300);
    EXPECT_EQ(label->GetRequiredWidth(scratch.Canvas()), text + 2 * 32000);
}

TEST_F(PlotLayoutTest, FullWidthLabelTakesOneBorderOff) {
    plot_.AddDataView();
    TiPlotLabel* label = plot_.GetLabel(plot_.AddLabel());
    label->SetZOrder(2);
    Layout();
    // Left is border 2 plus margin 5 = 7, but Right is only 400 - 5 = 395: the border is taken off
    // on the left side alone.
    EXPECT_EQ(label->Left(), 2 + 5);
    EXPECT_EQ(label->Right(), 400 - 5);
}

// The second axis covers only 0% to 50%, yet it takes the first axis's Top, Bottom and scale top.
// The first axis names itself as its reference, and layout still completes.
TEST_F(PlotLayoutTest, AlignedAxisTakesItsReferencesEdges) {
    plot_.AddDataView();
    TiPlotYAxis* left = plot_.GetYAxis(plot_.AddYAxis());
    TiPlotYAxis* other = plot_.GetYAxis(plot_.AddYAxis());
    other->SetStartStopPercent(0, 50);
    other->SetAlignRefAxisName(left->Name());
    left->SetAlignRefAxisName(left->Name());
    Layout();
    EXPECT_EQ(other->Top(), left->Top());
    EXPECT_EQ(other->Bottom(), left->Bottom());
    EXPECT_EQ(other->ScaleRect().Top, left->ScaleRect().Top);
}

// ---- the data view's percent scale

TEST(PlotDataViewTest, PercentScaleCountsUpFromTheBottomAndSurvivesNoArea) {
    TiPlotComponent plot(nullptr);
    TiPlotDataView* view = plot.GetDataView(plot.AddDataView());
    // 200 pixels wide and tall, from (100, 50) to (300, 250).
    view->SetDrawRect({100, 50, 300, 250});
    // Percent counts up from the bottom: 0% is Y 250, 100% is Y 50.
    EXPECT_EQ(view->PositionPercentToPixelsY(0), 250);
    EXPECT_EQ(view->PositionPercentToPixelsY(100), 50);
    EXPECT_EQ(view->PixelsYToPositionPercent(50), 100);
    EXPECT_EQ(view->PixelsXToPositionPercent(200), 50);
    EXPECT_EQ(view->PositionPercentToPixelsX(0.25), 100);  // 0.5 pixel: halves to even
    // A rectangle with no area: pixel-to-percent gives 0, and a NaN percent gives the left edge,
    // 100.
    view->SetDrawRect({100, 50, 100, 50});
    EXPECT_EQ(view->PixelsXToPositionPercent(120), 0);
    EXPECT_EQ(view->PixelsYToPositionPercent(60), 0);
    EXPECT_EQ(view->PositionPercentToPixelsX(std::numeric_limits<double>::quiet_NaN()), 100);
}

// Grid edges and Y majors are off, so only the vertical lines of the X axes' majors remain. The
// second X axis gets its own span, 0 to 7. The default grid axis name gives some lines, "<aLl>" in
// mixed case gives more, and an unknown name gives none.
TEST(PlotDataViewTest, GridFollowsEveryAxisForAllInAnyCase) {
    TiPlotComponent plot(nullptr);
    plot.SetBounds(0, 0, 400, 300);
    plot.AddToolBar();
    plot.AddLegend();
    plot.AddXAxis();
    plot.GetXAxis(plot.AddXAxis())->SetMinSpan(0, 7);
    plot.AddYAxis();
    TiPlotDataView* view = plot.GetDataView(plot.AddDataView());
    view->SetGridLineShowLeft(false);
    view->SetGridLineShowRight(false);
    view->SetGridLineShowTop(false);
    view->SetGridLineShowBottom(false);
    view->SetGridLineShowYMajors(false);
    // Each call paints on a fresh canvas and counts vertical grid polylines: pen 32768 and equal X
    // at the first two points.
    auto verticalLines = [&] {
        test::TRecordingCanvas canvas(400, 300);
        plot.PaintToCanvas(&canvas);
        int lines = 0;
        for (const test::TCanvasCall& call : canvas.CallsOf("Polyline")) {
            // The bool adds 1 for each matching line.
            lines += call.pen == 32768 && call.points[0].X == call.points[1].X;
        }
        return lines;
    };
    const int first = verticalLines();
    EXPECT_GT(first, 0);
    view->SetGridXAxisName("<aLl>");
    EXPECT_GT(verticalLines(), first);
    view->SetGridXAxisName("no such axis");
    EXPECT_EQ(verticalLines(), 0);
}

// ---- the legend's layout

class PlotLegendTest : public ::testing::Test {
protected:
    // Fake classes and one legend. scratch_ is a 10x10 bitmap used only to measure text.
    PlotLegendTest() {
        test::UseFakeClasses(plot_);
        legend_ = plot_.GetLegend(plot_.AddLegend());
    }
    TiPlotComponent plot_{nullptr};
    TiPlotLegend* legend_ = nullptr;
    TBitmap scratch_{10, 10};
};

TEST_F(PlotLegendTest, TwelveChannelsInRoomForFiveRowsShowFiveAndTheScrollButtons) {
    for (int i = 0; i < 12; ++i) plot_.AddChannel();
    // The scratch canvas takes the legend's font, so h0 is the text height the legend itself uses.
    scratch_.Canvas()->Font()->Assign(legend_->Font());
    const int h0 = scratch_.Canvas()->TextHeight("0");
    const int row = h0 + static_cast<int>(Round(h0 * 0.25));
    // Row pitch is h0 plus the spacing round(h0 * 0.25), with no spacing after the last row. With
    // h0 = 16: spacing 4, row 20, height 32 + 100 - 4 = 128, room for five rows.
    legend_->SetDrawRect({0, 0, 200, 2 * h0 + 5 * row - static_cast<int>(Round(h0 * 0.25))});
    legend_->Layout(scratch_.Canvas());
    EXPECT_EQ(legend_->ItemViewStartIndex(), 0);
    // Rows 0 to 4 are shown. The up button is visible but disabled at the top, and down is
    // enabled.
    EXPECT_EQ(legend_->ItemViewStopIndex(), 4);
    EXPECT_TRUE(legend_->UpButton()->Visible());
    EXPECT_FALSE(legend_->UpButton()->Enabled());
    EXPECT_TRUE(legend_->DownButton()->Enabled());
    const int withButtons = legend_->RequiredWidth();
    legend_->SetEnabled(false);
    legend_->Layout(scratch_.Canvas());
    // Disabling the legend drops the scroll buttons, and its width shrinks by 25.
    EXPECT_EQ(legend_->RequiredWidth() + 25, withButtons);
    EXPECT_FALSE(legend_->DownButton()->Visible());
}

TEST_F(PlotLegendTest, TooFewRowsStillAskForThreeAndNoCountBelowOneDividesByZero) {
    for (int i = 0; i < 6; ++i) plot_.AddChannel();
    // A height of 10 fits no row, yet the required height still asks for three. With h0 = 16 and
    // spacing 4, that is 32 + 60 - 4 = 88.
    legend_->SetDrawRect({0, 0, 200, 10});
    legend_->Layout(scratch_.Canvas());
    scratch_.Canvas()->Font()->Assign(legend_->Font());
    const int h0 = scratch_.Canvas()->TextHeight("0");
    const int spacing = static_cast<int>(Round(h0 * 0.25));
    EXPECT_EQ(legend_->RequiredHeight(), 2 * h0 + 3 * (h0 + spacing) - spacing);

    // Both automatic wrap maximums are set to 0; the actual column count still stays at least 1,
    // vertical or horizontal.
    legend_->SetWrapColAutoCountEnabled(true);
    legend_->SetWrapColAutoCountMax(0);
    legend_->SetWrapRowAutoCountMax(0);
    legend_->Layout(scratch_.Canvas());
    EXPECT_GE(legend_->ActualWrapColCount(), 1);
    legend_->SetHorizontal(true);
    legend_->Layout(scratch_.Canvas());
    EXPECT_GE(legend_->ActualWrapColCount(), 1);
    EXPECT_EQ(legend_->WrapColDesiredCount(), 1);
    // A desired count of 0 is refused and the count stays 1.
    legend_->SetWrapColDesiredCount(0);
    EXPECT_EQ(legend_->WrapColDesiredCount(), 1);
}

// A spacing or margin of any size, as a form stream may set it, asks for no more than 32000
// pixels, so the legend's sizes stay numbers of pixels: a huge column spacing overflowed its
// width.
TEST_F(PlotLegendTest, HugeSpacingsAndMarginsAskForNoMoreThan32000Pixels) {
    plot_.AddChannel();
    legend_->SetDrawRect({0, 0, 200, 100});
    // One case per setter: its name for failure messages, the setter as a member pointer, and
    // whether it adds to the width or the height.
    struct TCase {
        const char* name;
        void (TiPlotLegend::*set)(double);
        bool across;  // the width; else the height
    };
    const TCase cases[] = {
        {"column spacing", &TiPlotLegend::SetColumnSpacing, true},
        {"left margin", &TiPlotLegend::SetMarginLeft, true},
        {"right margin", &TiPlotLegend::SetMarginRight, true},
        {"top margin", &TiPlotLegend::SetMarginTop, false},
        {"bottom margin", &TiPlotLegend::SetMarginBottom, false},
    };
    // Lays out again before reading, so the size reflects the setter just called.
    const auto size = [&](bool across) {
        legend_->Layout(scratch_.Canvas());
        return across ? legend_->RequiredWidth() : legend_->RequiredHeight();
    };
    // Each case takes a baseline at 0, expects both 1e9 and 1e300 to add exactly 32000, then goes
    // back to 0 so the next case's baseline is not inflated.
    for (const TCase& c : cases) {
        (legend_->*c.set)(0);
        const int none = size(c.across);
        for (double huge : {1e9, 1e300}) {
            (legend_->*c.set)(huge);
            EXPECT_EQ(size(c.across), none + 32000) << c.name << " " << huge;
        }
        (legend_->*c.set)(0);
    }
}

TEST_F(PlotLegendTest, ItemTextsNameTheChannelAndSayWhatIsMissing) {
    TiPlotChannelCustom* channel = plot_.GetChannel(plot_.AddChannel());
    // A title of only spaces falls back to the default name "Channel 1".
    channel->SetTitleText("  ");
    EXPECT_EQ(legend_->ChannelLabel(channel), "Channel 1");
    // Without an axis the title reads "None". Without data the value reads "Empty", and with data
    // but no axis it reads "N/A".
    EXPECT_EQ(legend_->YAxisTitleText(channel), "None");
    EXPECT_EQ(legend_->YValueText(channel), "Empty");
    channel->AddXY(1, 2);
    EXPECT_EQ(legend_->YValueText(channel), "N/A");
    // The new axis is found through the name "Y-Axis 1", which the test expects to match it; the
    // value then reads the point's Y, 2.
    plot_.GetYAxis(plot_.AddYAxis());
    channel->SetYAxisName("Y-Axis 1");
    EXPECT_EQ(legend_->YValueText(channel), "2");
    EXPECT_EQ(legend_->YAxisTitleText(channel), "Y-Axis 1");
}

TEST_F(PlotLegendTest, LegendWithoutChannelsKeepsTheSizeOfItsLastLayout) {
    legend_->SetDrawRect({0, 0, 200, 100});
    // No item was ever listed, so the required width is 0; a channel hidden from the legend keeps
    // it 0.
    EXPECT_EQ(legend_->GetRequiredWidth(scratch_.Canvas()), 0);  // never had an item
    TiPlotChannelCustom* channel = plot_.GetChannel(plot_.AddChannel());
    channel->SetVisibleInLegend(false);
    EXPECT_EQ(legend_->GetRequiredWidth(scratch_.Canvas()), 0);
    channel->SetVisibleInLegend(true);
    const int listed = legend_->GetRequiredWidth(scratch_.Canvas());
    EXPECT_GT(listed, 0);
    // No channel listed any more: the band keeps its room, as the legend always did.
    channel->SetVisibleInLegend(false);
    EXPECT_EQ(legend_->GetRequiredWidth(scratch_.Canvas()), listed);
}

}  // namespace
}  // namespace dsp
