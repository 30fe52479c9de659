// The layout viewer's bands, hit tests, drags, merges, swaps and size drags, and the print
// preview's page arithmetic and settings.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "framework/desktop/Cursors.h"
#include "framework/runtime/MainThread.h"
#include "framework/text/Numbers.h"
#include "plot/decor/iPlotEditor.h"
#include "plot/decor/iPlotLayoutViewer.h"
#include "plot/decor/iPlotPreview.h"
#include "plot/engine/iPlotMasterManager.h"
#include "tests/plot/engine/PlotTestSupport.h"

namespace dsp {
namespace {

// A viewer of 400 by 300 over a plot: toolbar and title above the data view, the Y axis left of
// it, the legend right of it, the X axis below it.
class LayoutViewerTest : public ::testing::Test {
protected:
    // The paint here runs before any test reads a LayoutRect. Tests that change the layout
    // themselves call Paint again before reading rectangles.
    LayoutViewerTest() {
        viewer_.SetBounds(0, 0, 400, 300);
        viewer_.SetLayoutManager(plot_.Master()->LayoutManager());
        Paint();
    }
    // The bitmap matches the viewer's 400 by 300 bounds, so every band is painted on it.
    void Paint() { viewer_.PaintToCanvas(canvas_.Canvas()); }
    // The midpoint uses integer division: a rect from 10 to 31 gives 20.
    TPoint Centre(const TiPlotLayoutObject* o) {
        const TRect r = o->LayoutRect();
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
    // The shift state follows the button: a left press carries ssLeft, and any other button
    // carries ssRight.
    void Press(int x, int y, TMouseButton button = mbLeft) {
        viewer_.iMouseDown(button, button == mbLeft ? TShiftState{ssLeft} : TShiftState{ssRight}, x,
                           y);
    }
    // With left false no button is held, so the move is a hover. Hovering is what arms a size drag
    // near a block's end.
    void Move(int x, int y, bool left = true) {
        viewer_.iMouseMove(left ? TShiftState{ssLeft} : TShiftState{}, x, y);
    }
    // The repaint after the release lets the tests read the layout rects as they stand after the
    // drop.
    void Release(int x, int y) {
        viewer_.iMouseUp(mbLeft, {}, x, y);
        Paint();
    }
    // A drag of the object from its centre to the point.
    void Drag(const TiPlotLayoutObject* o, int x, int y) {
        // The hover at the centre comes before the press, so a size drag armed by an earlier hover
        // near an end is not left in place when the press lands.
        const TPoint c = Centre(o);
        Move(c.X, c.Y, false);  // hovering
        Press(c.X, c.Y);
        Move(x, y);
        Release(x, y);
    }

    test::TAxesPlot plot_{nullptr};
    TiPlotLayoutViewer viewer_{nullptr};
    TBitmap canvas_{400, 300};
    // Counts OnChange calls in the tests that hook the viewer's OnChange.
    int changes_ = 0;
};

TEST_F(LayoutViewerTest, BandsAreOneCellThickAroundTheDataView) {
    TBitmap measure(1, 1);
    measure.Canvas()->Font()->SetName("Arial");
    measure.Canvas()->Font()->SetSize(10);
    // The expected cell is 1.1 times the text height of 10-point Arial, rounded. A text height of
    // 16 gives 17.6, so the cell is 18.
    const int cell = static_cast<int>(Round(measure.Canvas()->TextHeight("ABC") * 1.1));
    EXPECT_EQ(viewer_.CellWidth(), cell);
    const TRect x = plot_.GetXAxis(0)->LayoutRect();
    const TRect y = plot_.GetYAxis(0)->LayoutRect();
    EXPECT_EQ(x.Bottom - x.Top, cell);
    EXPECT_EQ(y.Right - y.Left, cell);
    EXPECT_EQ(x.Top, viewer_.DataViewRect().Bottom) << "below the data view";
    EXPECT_EQ(y.Right, viewer_.DataViewRect().Left) << "left of the data view";
    // Two bands above (toolbar, title), one below, one left, one right.
    EXPECT_EQ(viewer_.DataViewRect(), (TRect{5 + cell, 5 + 2 * cell, 395 - cell, 295 - cell}));
    EXPECT_EQ(viewer_.GetMouseOverBlock(Centre(plot_.GetXAxis(0)).X, Centre(plot_.GetXAxis(0)).Y),
              plot_.GetXAxis(0));
    // The point (2, 2) lies inside the 5-pixel border, where no block is hit.
    EXPECT_EQ(viewer_.GetMouseOverBlock(2, 2), nullptr);
}

TEST_F(LayoutViewerTest, HoveringNearAnEndArmsASizeDragThatSnapsToStepsOfOneAndAQuarter) {
    TiPlotXAxis* axis = plot_.GetXAxis(0);
    const TRect r = axis->LayoutRect();
    const int y = (r.Top + r.Bottom) / 2;
    // Seven pixels in from the end is one too far to arm a size drag; six pixels arms one.
    Move(r.Left + 7, y, false);
    EXPECT_EQ(viewer_.ResizeBlock(), nullptr);
    EXPECT_EQ(viewer_.Cursor(), crDefault);
    Move(r.Left + 6, y, false);
    EXPECT_EQ(viewer_.ResizeBlock(), axis);
    EXPECT_EQ(viewer_.Cursor(), crSizeWE);

    Press(r.Left + 6, y);
    EXPECT_EQ(viewer_.EditMode(), ilemSize) << "a press on an armed end sizes";
    Release(r.Left + 6, y);
    // Percentages are taken of the data view's width, not of the axis band's width.
    const int width = viewer_.DataViewRect().Right - viewer_.DataViewRect().Left;
    struct Case {
        double percent;
        double start;
    };
    // 10 % adds 10; 0.6 % rounds to nothing; 0.7 % to one step.
    const Case cases[] = {{10, 10}, {0.6, 0}, {0.7, 1.25}};
    for (const Case& c : cases) {
        // Each case starts from zero so that the drags do not accumulate.
        axis->SetStartPercent(0);
        Paint();
        // The hover two pixels in from the left end arms the size drag before the press.
        Move(r.Left + 2, y, false);
        Press(r.Left + 2, y);
        const int moved = static_cast<int>(c.percent * width / 100);
        // The pixel that best gives the percentage.
        const double p = moved * 100.0 / width;
        Move(r.Left + 2 + moved, y);
        Release(r.Left + 2 + moved, y);
        // The expected value comes from the whole pixel actually moved, not from the nominal
        // percentage.
        EXPECT_DOUBLE_EQ(axis->StartPercent(), Round(p / 1.25) * 1.25) << c.percent;
    }
    // After each release the viewer has left size mode.
    EXPECT_EQ(viewer_.EditMode(), ilemNone);
}

TEST_F(LayoutViewerTest, ALabelDroppedInTheMiddleOfAnotherLabelsBandSharesIt) {
    const int index = plot_.AddLabel();
    TiPlotLabel* added = plot_.GetLabel(index);
    // The new label has no layout rect until a paint.
    Paint();
    viewer_.OnChange = [this](TObject*) { ++changes_; };
    TiPlotLabel* title = plot_.GetLabel(0);
    const TRect band = title->LayoutRect();
    Drag(added, (band.Left + band.Right) / 2, (band.Top + band.Bottom) / 2);
    // One drop raises exactly one OnChange.
    EXPECT_EQ(changes_, 1);
    // An equal ZOrder means both labels now share the title's band, which is split 0 to 50 and 50
    // to 100.
    EXPECT_EQ(added->ZOrder(), title->ZOrder());
    EXPECT_EQ(title->StartPercent(), 0);
    EXPECT_EQ(title->StopPercent(), 50);
    EXPECT_EQ(added->StartPercent(), 50) << "the dropped label second";
    EXPECT_EQ(added->StopPercent(), 100);

    // Two blocks of one band swap their shares.
    Drag(added, Centre(title).X, Centre(title).Y);
    // After the swap the shares are exchanged: the title holds 50 to 100 and the added label holds
    // 0 to 50.
    EXPECT_EQ(title->StartPercent(), 50);
    EXPECT_EQ(added->StartPercent(), 0);
}

TEST_F(LayoutViewerTest, AxesStayInTheirStackAndBlocksAloneKeepTheirBand) {
    viewer_.OnChange = [this](TObject*) { ++changes_; };
    TiPlotXAxis* axis = plot_.GetXAxis(0);
    const int zOrder = axis->ZOrder();
    const TPoint yAxis = Centre(plot_.GetYAxis(0));
    const TPoint c = Centre(axis);
    Press(c.X, c.Y);
    // The X axis is horizontal and the Y axis band is vertical, so this drop target is refused.
    Move(yAxis.X, yAxis.Y);
    EXPECT_EQ(viewer_.DragOverBlock(), nullptr) << "no marker over a vertical band";
    Release(yAxis.X, yAxis.Y);
    // A refused drop raises no OnChange and leaves the axis horizontal.
    EXPECT_EQ(changes_, 0);
    EXPECT_TRUE(axis->IsHorz());

    // Alone in its band, dropped on its own lower half: the band stays, the span is whole.
    axis->SetStartStopPercent(20, 60);
    Paint();
    const TRect r = axis->LayoutRect();
    // Two pixels above the bottom edge lies in the lower half of the axis's own band.
    Drag(axis, (r.Left + r.Right) / 2, r.Bottom - 2);
    EXPECT_EQ(changes_, 1);
    EXPECT_EQ(axis->ZOrder(), zOrder);
    EXPECT_EQ(axis->StartPercent(), 0);
    EXPECT_EQ(axis->StopPercent(), 100);
}

TEST_F(LayoutViewerTest, RightPressSelectsWithoutDraggingAndSomeBlocksNeverMove) {
    const TPoint legend = Centre(plot_.GetLegend(0));
    // A right press only selects the block and sets the insert direction to merge.
    Press(legend.X, legend.Y, mbRight);
    EXPECT_EQ(viewer_.SelectedBlock(), plot_.GetLegend(0));
    EXPECT_EQ(viewer_.InsertDirection(), iidMerge);
    Move(Centre(plot_.GetYAxis(0)).X, Centre(plot_.GetYAxis(0)).Y, false);
    EXPECT_EQ(viewer_.DragOverBlock(), nullptr) << "the drag follows only the left button";
    // Releasing the right button leaves the legend vertical, in its old band.
    viewer_.iMouseUp(mbRight, {}, 0, 0);
    EXPECT_TRUE(plot_.GetLegend(0)->IsVert());

    const TPoint toolBar = Centre(plot_.GetToolBar(0));
    // The toolbar cannot be selected. Neither can the data view, checked next.
    Press(toolBar.X, toolBar.Y);
    EXPECT_EQ(viewer_.SelectedBlock(), nullptr);
    viewer_.iMouseUp(mbLeft, {}, toolBar.X, toolBar.Y);
    const TPoint dataView = Centre(plot_.GetDataView(0));
    Press(dataView.X, dataView.Y);
    EXPECT_EQ(viewer_.SelectedBlock(), nullptr);
}

TEST_F(LayoutViewerTest, ALegendMovesIntoTheHorizontalStackBesideItsOccupant) {
    viewer_.OnChange = [this](TObject*) { ++changes_; };
    TiPlotLegend* legend = plot_.GetLegend(0);
    const TRect x = plot_.GetXAxis(0)->LayoutRect();
    // Dropping two pixels above the X axis band's bottom edge places the legend in the horizontal
    // stack.
    Drag(legend, (x.Left + x.Right) / 2, x.Bottom - 2);
    EXPECT_EQ(changes_, 1);
    EXPECT_TRUE(legend->IsHorz());
    // A lower ZOrder than the X axis puts the legend below the axis.
    EXPECT_LT(legend->ZOrder(), plot_.GetXAxis(0)->ZOrder()) << "below the X axis";
}

// ---- the print preview

TEST(PlotPreviewTest, PageFitsTheAreaWithTheRightPixelsPerInch) {
    // A4 portrait in 816 by 488: the height limits.
    TiPreviewPage page = CalcPreviewPage(816, 488, 3, poPortrait, 0, 0, 0, 0, 0, 0);
    // The height, 488 - 20, gives 468. A4 is 210 by 297 mm, so the width is 468 × 210 / 297 ≈
    // 330.9, giving 331. The resolution is 468 / 11.69 in ≈ 40 pixels per inch.
    EXPECT_EQ(page.pageHeight, 468);
    EXPECT_EQ(page.pageWidth, 331);
    EXPECT_EQ(page.pixelsPerInch, 40);
    // The page is centred on the area, shifted 5 pixels up and left. Half of 331 is 165 by integer
    // division.
    EXPECT_EQ(page.page,
              (TRect{816 / 2 - 165 - 5, 488 / 2 - 234 - 5, 816 / 2 + 165 - 5, 488 / 2 + 234 - 5}));

    // Landscape turns the paper first.
    page = CalcPreviewPage(816, 488, 3, poLandscape, 0, 0, 0, 0, 0, 0);
    // Turned, the width 662 is twice 331, while the height is still limited to 468.
    EXPECT_EQ(page.pageWidth, 662);
    EXPECT_EQ(page.pageHeight, 468);

    // One inch all round at 40 pixels per inch; a 400 by 200 picture fills the width.
    page = CalcPreviewPage(816, 488, 3, poPortrait, 1, 1, 1, 1, 400, 200);
    // A one-inch margin at 40 pixels per inch removes 40 pixels on each side, 80 in all.
    EXPECT_EQ(page.printableWidth, 331 - 80);
    EXPECT_EQ(page.printableHeight, 468 - 80);
    EXPECT_EQ(page.picture.Left, page.page.Left + 40);
    EXPECT_EQ(page.picture.Top, page.page.Top + 40);
    // The picture takes the full printable width of 251. Its height is 251 × 200 / 400 = 125.5,
    // which truncates to 125.
    EXPECT_EQ(page.picture.Right - page.picture.Left, 251);
    EXPECT_EQ(page.picture.Bottom - page.picture.Top, 125) << "keeping its proportions";

    // Paper indices map to the Windows DMPAPER codes: index 4 gives A5 and index 9 gives Letter.
    EXPECT_EQ(PreviewPaperCode(4), DMPAPER_A5);
    EXPECT_EQ(PreviewPaperCode(9), DMPAPER_LETTER);
}

// Margins typed as anything at all: those that are not numbers or larger than any paper count
// as none, and margins that leave nothing printable give a blank page.
TEST(PlotPreviewTest, AbsurdMarginsCountAsNoneAndNothingPrintableIsABlankPage) {
    // This baseline has no margins; each absurd value must reproduce it.
    const TiPreviewPage plain = CalcPreviewPage(816, 488, 3, poPortrait, 0, 0, 0, 0, 400, 200);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const double absurd : {1e300, -1e8, nan, std::numeric_limits<double>::infinity()}) {
        TiPreviewPage page;
        ASSERT_NO_THROW(page = CalcPreviewPage(816, 488, 3, poPortrait, absurd, absurd, absurd,
                                               absurd, 400, 200))
            << absurd;
        EXPECT_EQ(page.printableWidth, plain.printableWidth) << absurd;
        EXPECT_EQ(page.picture, plain.picture) << absurd;
    }
    // Five inches each side of A4's 8.3: nothing is printable.
    const TiPreviewPage none = CalcPreviewPage(816, 488, 3, poPortrait, 5, 0, 5, 0, 400, 200);
    EXPECT_LT(none.printableWidth, 0);
    EXPECT_TRUE(IsRectEmpty(none.picture));

    test::TAxesPlot plot(nullptr);
    plot.SetBounds(0, 0, 300, 200);
    plot.SetPrintMarginLeft(5);
    plot.SetPrintMarginRight(5);
    TiPlotPreviewForm preview(nullptr);
    preview.AfterConstruction();
    preview.iComponent = &plot;
    // PrintSize 3 matches the paper index used for none, so none.page frames the same page.
    preview.PrintSize = 3;
    TBitmap bitmap(816, 488);
    preview.DrawPage(bitmap.Canvas(), 816, 488);
    const TRect r = none.page;
    int marked = 0;
    // The scan skips the page's one-pixel edge and counts any pixel that is not white.
    for (int y = r.Top + 1; y < r.Bottom - 1; ++y) {
        for (int x = r.Left + 1; x < r.Right - 1; ++x) marked += bitmap.PixelAt(x, y) != 0xFFFFFF;
    }
    EXPECT_EQ(marked, 0) << "a blank page";
}

TEST(PlotPreviewTest, SettingsGoToThePlotOnOkAndThePaperStaysWithThePreview) {
    test::TAxesPlot plot(nullptr);
    plot.SetBounds(0, 0, 300, 200);
    TiPlotPreviewForm preview(nullptr);
    preview.AfterConstruction();
    preview.iComponent = &plot;
    preview.PrintDocumentName = "Untitled";

    // The posted task runs once the settings dialog is up, fills its fields and closes it with the
    // given result.
    const auto answer = [](TModalResult result) {
        PostToMainThread([result] {
            auto* settings = dynamic_cast<TiPlotPreviewSettingsForm*>(ActiveForm());
            ASSERT_NE(settings, nullptr);
            settings->PrintDocumentNameEdit->SetText("Gate");
            settings->PrintMarginLeftEdit->SetText("0.5");
            settings->PrintOrientationRadioGroup->SetItemIndex(0);
            settings->PrintPaperSizeComboBox->SetItemIndex(4);
            settings->SetModalResult(result);
        });
    };
    answer(mrCancel);
    preview.SettingsButtonClick(nullptr);
    EXPECT_EQ(plot.PrintDocumentName(), "Untitled");
    // After a cancel the plot keeps its name and the preview's PrintSize stays at its starting 0.
    EXPECT_EQ(preview.PrintSize, 0);

    answer(mrOk);
    preview.SettingsButtonClick(nullptr);
    EXPECT_EQ(plot.PrintDocumentName(), "Gate");
    EXPECT_EQ(plot.PrintMarginLeft(), 0.5);
    EXPECT_EQ(plot.PrintOrientation(), poPortrait);
    // The paper index goes to the preview's PrintSize, not to the plot.
    EXPECT_EQ(preview.PrintSize, 4) << "A5, for this preview only";
    // The caption is the document name followed by " (Preview)".
    EXPECT_EQ(preview.Caption(), "Gate (Preview)");
}

TEST(PlotPreviewTest, PaintingHidesTheToolbarAndTellsThePlot) {
    test::TAxesPlot plot(nullptr);
    plot.SetBounds(0, 0, 300, 200);
    TiPlotPreviewForm preview(nullptr);
    preview.AfterConstruction();
    preview.iComponent = &plot;
    std::vector<std::string> events;
    // The sender must be the preview form, and the toolbar is hidden while printing is under way.
    plot.OnBeforePrint = [&](TObject* sender) {
        events.push_back(sender == &preview ? "before" : "?");
        EXPECT_FALSE(plot.GetToolBar(0)->Visible());
    };
    plot.OnAfterPrint = [&](TObject*) { events.push_back("after"); };
    preview.PreviewPaint(nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"before", "after"}));
    // The toolbar is visible again after the paint.
    EXPECT_TRUE(plot.GetToolBar(0)->Visible());

    TBitmap page(816, 488);
    preview.DrawPage(page.Canvas(), 816, 488);
    // The page rect is recomputed from paper index 0, portrait, one-inch margins and the 300 by
    // 200 plot.
    const TRect r = CalcPreviewPage(816, 488, 0, poPortrait, 1, 1, 1, 1, 300, 200).page;
    EXPECT_EQ(page.PixelAt(r.Left + 2, r.Bottom - 3), 0xFFFFFFu) << "the white page";
    // Just beyond the page's bottom-right corner lies its black shadow; the rest of the area is
    // button face.
    EXPECT_EQ(page.PixelAt(r.Right + 3, r.Bottom + 3), 0u) << "its shadow";
    EXPECT_EQ(page.PixelAt(2, 2), ColorToRGB(clBtnFace));
}

TEST(PlotPreviewTest, PreviewChartShowsThePreviewModallyWithTheDocumentName) {
    // InstallPlotDecor makes PreviewChart show the preview through iPlotPreviewForm.
    InstallPlotDecor();
    test::TAxesPlot plot(nullptr);
    plot.SetPrintDocumentName("Compressor");
    std::string caption;
    // The task runs while the preview is modal: it records the caption and then closes the form.
    PostToMainThread([&] {
        caption = iPlotPreviewForm->Caption();
        iPlotPreviewForm->CloseButtonClick(nullptr);
    });
    plot.PreviewChart();
    EXPECT_EQ(caption, "Compressor (Preview)");
    // Closing the form leaves the global pointer null.
    EXPECT_EQ(iPlotPreviewForm, nullptr);
}

}  // namespace
}  // namespace dsp
