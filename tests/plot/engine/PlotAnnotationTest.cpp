// Annotations: reference frames per coordinate, the shapes drawn and the rectangles they leave
// for the mouse, moving and sizing by the handles, and what keeps an annotation from showing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "framework/graphics/Bitmap.h"
#include "framework/graphics/ImageList.h"
#include "plot/engine/iPlotAnnotation.h"
#include "plot/engine/iPlotDataView.h"
#include "plot/engine/iXYPlot.h"
#include "tests/plot/engine/PlotTestSupport.h"
#include "tests/plot/engine/RecordingCanvas.h"

namespace dsp {
namespace {

// An XY plot with its axes on 0..100 (Y) and 0..200 (X), select mode on.
class PlotAnnotationTest : public ::testing::Test {
protected:
    // Sets up the fixture. The legend is hidden and tracking is turned off on both axes before the
    // X range is set to 0..200. One paint comes before the data view is fetched, so DrawRect and
    // the percent-to-pixel conversions the tests read come from a plot that has been laid out.
    PlotAnnotationTest() {
        plot_.SetBounds(0, 0, 400, 300);
        plot_.GetLegend(0)->SetVisible(false);
        for (TiPlotAxis* axis : {static_cast<TiPlotAxis*>(plot_.GetXAxis(0)),
                                 static_cast<TiPlotAxis*>(plot_.GetYAxis(0))}) {
            axis->SetTrackingEnabled(false);
        }
        plot_.GetXAxis(0)->SetMinSpan(0, 200);
        plot_.SetSelectMode(true);
        // The one annotation under test. Its teal brush and yellow pen are the two colours
        // NoteCalls filters on, to tell its drawing apart from the plot's own.
        note_ = plot_.GetAnnotation(plot_.AddAnnotation());
        note_->SetBrushColor(clTeal);
        note_->SetPenColor(clYellow);
        Paint();
        view_ = plot_.GetDataView(0);
    }
    test::TRecordingCanvas& Paint() {
        // Clears the recorded calls first, so the canvas returned holds only the calls of this
        // paint and nothing from an earlier one.
        canvas_.ClearCalls();
        plot_.PaintToCanvas(&canvas_);
        return canvas_;
    }
    // The calls of one operation that the annotation made (in its pen or brush colour).
    std::vector<test::TCanvasCall> NoteCalls(const std::string& op) {
        std::vector<test::TCanvasCall> found;
        for (const test::TCanvasCall& call : Paint().CallsOf(op)) {
            // A call counts if either its pen or its brush is the annotation's. A call in neither
            // colour is taken as the plot's and dropped.
            if (call.pen == clYellow || call.brush == clTeal) found.push_back(call);
        }
        return found;
    }
    // Xp and Yp convert values on the first X and Y axes, the frame a channel-referenced
    // coordinate is drawn in.
    int Xp(double v) const { return plot_.GetXAxis(0)->PositionToPixels(v); }
    int Yp(double v) const { return plot_.GetYAxis(0)->PositionToPixels(v); }
    // A drag is one press, a single move with the left button held, and a release at the target.
    // Event counts in the tests rest on that single move step.
    void Drag(TPoint from, TPoint to) {
        plot_.iMouseDown(mbLeft, {}, from.X, from.Y);
        plot_.iMouseMove(TShiftState{ssLeft}, to.X, to.Y);
        plot_.iMouseUp(mbLeft, {}, to.X, to.Y);
    }

    TiXYPlot plot_{nullptr};
    TiPlotAnnotation* note_ = nullptr;
    TiPlotDataView* view_ = nullptr;
    test::TRecordingCanvas canvas_{400, 300};
};

TEST_F(PlotAnnotationTest, EachCoordinateFollowsItsOwnReference) {
    // In this frame, X and the width are read in channel values and Y and the height in percent of
    // the data view. Each size converts as a difference of two positions, so a width of 20 is
    // Xp(20) - Xp(0).
    note_->SetReference(iprtXChannelYDataView);
    note_->SetChannelName("Channel 1");
    note_->SetX(50);
    note_->SetY(50);
    note_->SetWidth(20);
    note_->SetHeight(10);
    EXPECT_TRUE(note_->PositionXUsesChannel());
    EXPECT_TRUE(note_->SizeXUsesChannel());
    EXPECT_FALSE(note_->PositionYUsesChannel());
    EXPECT_FALSE(note_->SizeYUsesChannel());
    EXPECT_EQ(note_->PositionXToPixels(50), Xp(50));
    EXPECT_EQ(note_->PositionYToPixels(50), view_->PositionPercentToPixelsY(50));
    EXPECT_EQ(note_->WidthToPixels(20), Xp(20) - Xp(0));
    // The height is taken from 0 minus 10 percent because Y pixels grow downwards, which keeps the
    // difference positive.
    EXPECT_EQ(note_->HeightToPixels(10),
              view_->PositionPercentToPixelsY(0) - view_->PositionPercentToPixelsY(10));
    // A coordinate set on its own wins over the frame.
    note_->SetReferencePositionY(ipriChannel);
    EXPECT_EQ(note_->PositionYToPixels(50), Yp(50));
    // Giving the Y position its own reference leaves the Y size on the frame's, so the two Y
    // coordinates now differ.
    EXPECT_FALSE(note_->SizeYUsesChannel());
}

TEST_F(PlotAnnotationTest, AMissingChannelOrAxisKeepsItFromShowing) {
    note_->SetStyle(ipasRectangle);
    note_->SetReference(iprtChannel);
    note_->SetX(100);
    note_->SetY(50);
    note_->SetWidth(40);
    note_->SetHeight(20);
    // A channel name that matches no channel: no rectangle in its colours is drawn and Showing is
    // false. Naming the real channel brings both back.
    note_->SetChannelName("Nowhere");
    EXPECT_TRUE(NoteCalls("Rectangle").empty());
    EXPECT_FALSE(note_->Showing());
    note_->SetChannelName("Channel 1");
    EXPECT_EQ(NoteCalls("Rectangle").size(), 1u);
    EXPECT_TRUE(note_->Showing());
    // Pointing the channel at a Y axis named "none" hides the rectangle again, and a click at its
    // centre no longer hits.
    plot_.GetChannel(0)->SetYAxisName("none");
    EXPECT_TRUE(NoteCalls("Rectangle").empty());
    EXPECT_FALSE(note_->HitTest(Xp(100), Yp(50)));
}

TEST_F(PlotAnnotationTest, BoxStylesLeaveTheirBoxHandlesAndClickArea) {
    note_->SetStyle(ipasRectangle);
    // In percent, X 50 is the centre and a width of 40 spans 20 percent each side. So the box runs
    // from cx - w to cx + w, with w the pixels of 20 percent.
    note_->SetX(50);  // percent of the data view
    note_->SetY(50);
    note_->SetWidth(40);
    note_->SetHeight(40);
    const std::vector<test::TCanvasCall> boxes = NoteCalls("Rectangle");
    ASSERT_EQ(boxes.size(), 1u);
    const TRect dv = view_->DrawRect();
    const int cx = view_->PositionPercentToPixelsX(50);
    const int w = view_->PositionPercentToPixelsX(20) - view_->PositionPercentToPixelsX(0);
    EXPECT_EQ(boxes[0].rect.Left, cx - w);
    EXPECT_EQ(boxes[0].rect.Right, cx + w);
    EXPECT_EQ(note_->DrawRect(), boxes[0].rect);
    // The top-left size handle is a 6 by 6 square centred on the box's top-left corner, 3 pixels
    // to each side.
    EXPECT_EQ(note_->SizeTopLeftRect(), (TRect{boxes[0].rect.Left - 3, boxes[0].rect.Top - 3,
                                               boxes[0].rect.Left + 3, boxes[0].rect.Top + 3}));
    // Selected, the four handles are inverted; at the data view's edge they are cut.
    note_->SetX(20);  // the left edge on the data view's
    note_->SetUserSelected(true);
    const std::vector<test::TCanvasCall> handles = Paint().CallsOf("InvertRect");
    ASSERT_EQ(handles.size(), 4u);
    EXPECT_EQ(handles[0].rect.Left, dv.Left);
    EXPECT_EQ(handles[0].rect.Right - handles[0].rect.Left, 3);
    EXPECT_EQ(handles[1].rect.Right - handles[1].rect.Left, 6);
    EXPECT_EQ(handles[1].rect.Bottom - handles[1].rect.Top, 6);
    EXPECT_EQ(note_->ClickRect().Left, dv.Left);
    // Turning off the focus rectangle removes the inverted handles even while the annotation is
    // still selected.
    note_->SetShowFocusRect(false);
    EXPECT_TRUE(Paint().CallsOf("InvertRect").empty());
}

TEST_F(PlotAnnotationTest, SizingTheTopLeftHandleMovesTheCentreByHalf) {
    note_->SetStyle(ipasRectangle);
    note_->SetReference(iprtChannel);
    note_->SetChannelName("Channel 1");
    // In channel values, the box spans X 60..140 and Y 30..70 around the centre (100, 50).
    note_->SetX(100);
    note_->SetY(50);
    note_->SetWidth(80);
    note_->SetHeight(40);
    note_->SetUserCanSize(true);
    note_->SetUserSelected(true);
    Paint();
    const TRect before = note_->DrawRect();
    const TPoint corner{before.Left, before.Top};
    // The top-left corner offers the NW-SE sizing cursor and the top-right corner the NE-SW one.
    EXPECT_EQ(note_->CheckMouseOver(corner), crSizeNWSE);
    EXPECT_EQ(note_->CheckMouseOver({before.Right, before.Top}), crSizeNESW);
    int resizes = 0;
    int finished = 0;
    plot_.OnAnnotationResizeUser = [&](int) { ++resizes; };
    plot_.OnAnnotationCoordinatesChangeFinished = [&](int) { ++finished; };
    // Dragging the top-left corner by (10, 10) moves only the left and top edges. The centre X
    // therefore moves by 5 pixels, half the drag, and the test allows 1 pixel of rounding. One
    // move step gives one resize event, and the release gives one finished event.
    Drag(corner, {corner.X + 10, corner.Y + 10});
    Paint();
    const TRect after = note_->DrawRect();
    EXPECT_NEAR(after.Left, before.Left + 10, 1);
    EXPECT_NEAR(after.Top, before.Top + 10, 1);
    EXPECT_NEAR(after.Right, before.Right, 1);
    EXPECT_NEAR(after.Bottom, before.Bottom, 1);
    EXPECT_NEAR(Xp(note_->X()), (before.Left + 10 + before.Right) / 2.0, 1);
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(finished, 1);
}

TEST_F(PlotAnnotationTest, AMovedRectangle2KeepsItsExtent) {
    // Rectangle2 is given by two corners, (10, 60) and (30, 40) in percent, not by a centre and a
    // size.
    note_->SetStyle(ipasRectangle2);
    note_->SetX(10);
    note_->SetY(60);
    note_->SetX2(30);
    note_->SetY2(40);
    note_->SetUserCanMove(true);
    Paint();
    int moves = 0;
    plot_.OnAnnotationMoveUser = [&](int) { ++moves; };
    const TRect r = note_->DrawRect();
    const TPoint inside{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    // With moving allowed, a press inside the box also selects it.
    plot_.iMouseDown(mbLeft, {}, inside.X, inside.Y);
    EXPECT_TRUE(note_->UserSelected());
    plot_.iMouseMove(TShiftState{ssLeft}, inside.X + 40, inside.Y - 20);
    plot_.iMouseUp(mbLeft, {}, inside.X + 40, inside.Y - 20);
    // The drag of (+40, -20) pixels moves both corners alike. X grows while X2 - X stays 20 and Y2
    // - Y stays -20, to within 1e-9.
    EXPECT_EQ(moves, 1);
    EXPECT_GT(note_->X(), 10);
    EXPECT_NEAR(note_->X2() - note_->X(), 20, 1e-9);
    EXPECT_NEAR(note_->Y2() - note_->Y(), -20, 1e-9);
}

TEST_F(PlotAnnotationTest, OutsideSelectModeClicksPassThrough) {
    note_->SetStyle(ipasRectangle);
    note_->SetX(50);
    note_->SetY(50);
    note_->SetWidth(40);
    note_->SetHeight(40);
    Paint();
    const TPoint centre{view_->PositionPercentToPixelsX(50), view_->PositionPercentToPixelsY(50)};
    // The fixture has select mode on, so the centre hits. With select mode off, the hit fails
    // until the annotation is told it may interact outside select mode.
    EXPECT_TRUE(note_->HitTest(centre.X, centre.Y));
    plot_.SetSelectMode(false);
    EXPECT_FALSE(note_->HitTest(centre.X, centre.Y));
    note_->SetSelectModeOnlyInteraction(false);
    EXPECT_TRUE(note_->HitTest(centre.X, centre.Y));
}

TEST_F(PlotAnnotationTest, TextsLinesAndPolygonsShowOnlyWhereTheyMeetTheDataView) {
    // A line is drawn but never counts as showing.
    note_->SetStyle(ipasLine);
    note_->SetX(10);
    note_->SetY(10);
    note_->SetX2(90);
    note_->SetY2(90);
    // The line from (10, 10) to (90, 90) is drawn as one polyline in the annotation's colours, yet
    // Showing stays false.
    EXPECT_EQ(NoteCalls("Polyline").size(), 1u);
    EXPECT_FALSE(note_->Showing());

    // A text wholly outside draws nothing and cannot be clicked.
    note_->SetStyle(ipasText);
    note_->SetText("Peak");
    // X 150 percent lies beyond the data view's 0..100, so the text is neither drawn nor shows.
    // Moved back to 50, it is drawn.
    note_->SetX(150);
    EXPECT_EQ(Paint().IndexOfText("Peak"), -1);
    EXPECT_FALSE(note_->Showing());
    note_->SetX(50);
    EXPECT_NE(Paint().IndexOfText("Peak"), -1);
    const TRect flat = note_->ClickRect();
    // Turned a quarter, the box is as wide as the text is high.
    note_->SetTextRotation(ira090);
    Paint();
    EXPECT_EQ(note_->ClickRect().Right - note_->ClickRect().Left, flat.Bottom - flat.Top);
    EXPECT_EQ(note_->ClickRect().Bottom - note_->ClickRect().Top, flat.Right - flat.Left);
    // Left-aligned, the text starts beside the anchor.
    note_->SetTextRotation(ira000);
    note_->SetTextHorzAlignment(iahLeft);
    Paint();
    // The test expects the left edge strictly beyond the anchor's pixel, not on it.
    EXPECT_GT(note_->ClickRect().Left, view_->PositionPercentToPixelsX(50));

    // A polygon needs two vertices.
    note_->SetStyle(ipasPolygon);
    note_->PolyPointAdd(20, 20);
    // A single vertex draws no polygon. With three vertices there is one polygon call carrying all
    // three points.
    EXPECT_TRUE(NoteCalls("Polygon").empty());
    note_->PolyPointAdd(60, 80);
    note_->PolyPointAdd(80, 20);
    const std::vector<test::TCanvasCall> polygons = NoteCalls("Polygon");
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0].points.size(), 3u);
    EXPECT_TRUE(note_->Showing());
}

// Sized far beyond the plot, in percent of the data view or in values of the channel's axes,
// every style paints at once on a real canvas: its pixels stop at +-32000 as the axes' do, and
// the canvas builds only what it shows.
TEST_F(PlotAnnotationTest, EveryStyleSizedFarBeyondThePlotPaintsAtOnce) {
    // 1e300 is used for the second corner, the sizes and two polygon vertices, under both the
    // data-view and the channel reference.
    const double far = 1e300;
    for (const TiPlotReferenceType reference : {iprtDataView, iprtChannel}) {
        note_->SetReference(reference);
        note_->SetChannelName("Channel 1");
        note_->SetText("far");
        note_->SetX(50);
        note_->SetY(50);
        note_->SetX2(far);
        note_->SetY2(far);
        note_->SetWidth(far);
        note_->SetHeight(far);
        note_->PolyPointsClear();
        note_->PolyPointAdd(50, 50);
        note_->PolyPointAdd(far, 50);
        note_->PolyPointAdd(50, far);
        // Walks the style values from ipasText to ipasRectangle2 as integers. Each style paints on
        // a fresh real bitmap rather than the recording canvas.
        for (int style = ipasText; style <= ipasRectangle2; ++style) {
            note_->SetStyle(static_cast<TiPlotAnnotationStyle>(style));
            TBitmap bitmap(400, 300);
            EXPECT_NO_THROW(plot_.PaintToCanvas(bitmap.Canvas())) << style;
            const TRect box = note_->DrawRect();
            for (const int edge : {box.Left, box.Top, box.Right, box.Bottom}) {
                // Each edge of the drawn box must stay within three times the 32000 clamp of the
                // axes.
                EXPECT_LE(std::abs(edge), 3 * 32000) << style << " " << reference;
            }
        }
    }
}

// A text margin that is not a number is refused; a huge one moves the text out of sight, and
// the paint goes on.
TEST_F(PlotAnnotationTest, TextMarginsAreNumbersAndHugeOnesPaint) {
    note_->SetText("note");
    note_->SetX(50);
    note_->SetY(50);
    note_->SetTextHorzMargin(std::numeric_limits<double>::quiet_NaN());
    note_->SetTextVertMargin(std::numeric_limits<double>::infinity());
    // The NaN horizontal margin and the infinite vertical margin are both refused, so each margin
    // reads 1.0 afterwards.
    EXPECT_EQ(note_->TextHorzMargin(), 1.0);
    EXPECT_EQ(note_->TextVertMargin(), 1.0);
    note_->SetTextHorzAlignment(iahLeft);
    note_->SetTextVertAlignment(iavTop);
    // The outer margin is pushed to the largest int, which holds for every style in the loop.
    note_->SetOuterMargin(std::numeric_limits<int>::max());
    for (const TiPlotAnnotationStyle style : {ipasText, ipasTextRectangle, ipasTextBox}) {
        note_->SetStyle(style);
        // Only one margin is huge at a time: each is set back to 1 before the other is made huge,
        // and each case must paint without throwing.
        note_->SetTextHorzMargin(1e300);
        EXPECT_NO_THROW(Paint()) << style;
        note_->SetTextHorzMargin(1);
        note_->SetTextVertMargin(-1e300);
        EXPECT_NO_THROW(Paint()) << style;
        note_->SetTextVertMargin(1);
    }
}

TEST_F(PlotAnnotationTest, PicturesComeFromItsImageOrTheChosenImageList) {
    TBitmap picture(8, 8);
    picture.Canvas()->Brush()->SetColor(clRed);
    picture.Canvas()->FillRect({0, 0, 8, 8});
    // The 8 by 8 red picture goes into image list 2.
    plot_.ImageListAdd(2, &picture);
    note_->SetStyle(ipasImage);
    note_->SetX(50);
    note_->SetY(50);
    note_->SetImageListIndex(-1);  // any index but 0 and 1 is list 2
    Paint();
    EXPECT_TRUE(note_->Showing());
    const int cx = view_->PositionPercentToPixelsX(50);
    const TImageList* list = plot_.GetImageList(2);
    // The picture is centred on the anchor, so its left edge is cx minus half the list's image
    // width.
    EXPECT_EQ(note_->ClickRect().Left, cx - list->Width() / 2);
    // Showing stays true with the empty list 0.
    note_->SetImageListIndex(0);  // list 0 is empty: the place is kept, nothing drawn there
    Paint();
    EXPECT_TRUE(note_->Showing());
    // An own picture wins.
    TBitmap own(20, 10);
    note_->SetImage(&own);
    Paint();
    // The own 20 by 10 bitmap sets the click rectangle's width to 20, centred as cx - 10.
    EXPECT_EQ(note_->ClickRect().Right - note_->ClickRect().Left, 20);
    EXPECT_EQ(note_->ClickRect().Left, cx - 10);
}

}  // namespace
}  // namespace dsp
