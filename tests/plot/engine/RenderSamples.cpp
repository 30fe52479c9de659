// Renders the plot samples to PNG files for people to look at (not a test):
//   plot_render_samples <folder>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string>

#include "framework/graphics/PngImage.h"
#include "framework/runtime/Application.h"
#include "plot/engine/iPlot.h"
#include "plot/engine/iPlotAnnotation.h"
#include "plot/engine/iPlotLimit.h"
#include "plot/engine/iPlotTable.h"
#include "plot/engine/iXYPlot.h"
#include "tests/plot/engine/PlotTestSupport.h"

namespace dsp {
namespace {

// Renders the plot through the test support's RenderPlot and writes the result as a PNG. The
// bitmap is held by the unique_ptr until the function returns, so it still exists through both
// Assign and SaveToFile.
void Save(TiPlotComponent& plot, const std::string& file) {
    std::unique_ptr<TBitmap> bitmap = test::RenderPlot(plot);
    TPngImage png;
    png.Assign(bitmap.get());
    png.SaveToFile(file);
}

}  // namespace
}  // namespace dsp

// With no folder argument, prints the usage and returns 2. Otherwise it writes each sample in its
// own block, so each plot is destroyed before the next one is built, and returns 0.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: plot_render_samples <folder>\n";
        return 2;
    }
    // An overwrite flag of 0 sets each Qt variable only where the environment does not already
    // give it, so a caller can still choose another platform, scale or font DPI.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 0);
    setenv("QT_SCALE_FACTOR", "1", 0);
    setenv("QT_FONT_DPI", "96", 0);
    // The application is created and initialized before any plot is built, and it outlives every
    // sample block.
    dsp::TApplication application;
    application.Initialize();
    const std::string folder = argv[1];
    {
        // The axes plot with its defaults, except that the toolbar and legend are hidden and both
        // axis titles are shown.
        dsp::test::TAxesPlot plot(nullptr);
        plot.SetBounds(0, 0, 800, 400);
        plot.GetToolBar(0)->SetVisible(false);
        plot.GetLegend(0)->SetVisible(false);
        plot.GetXAxis(0)->SetTitleShow(true);
        plot.GetYAxis(0)->SetTitleShow(true);
        dsp::Save(plot, folder + "/plot_axes_default.png");
    }
    {
        dsp::test::TAxesPlot plot(nullptr);
        plot.SetBounds(0, 0, 620, 230);
        // Here the bounds are set before the transfer configuration. The two transfer samples
        // below configure first and set the bounds afterwards.
        dsp::test::ConfigureAsTransferPlot(plot);
        dsp::Save(plot, folder + "/plot_transfer_axes.png");
    }
    {
        dsp::TiXYPlot plot(nullptr);
        dsp::ConfigureTransferPlot(plot);
        plot.SetBounds(0, 0, dsp::kGatePlotWidth, dsp::kTransferPlotHeight);
        // Puts the gate's start curve and operating point into the transfer plot in place of its
        // existing points.
        dsp::ReplaceTransferPoints(plot, dsp::kGateStartCurve, dsp::kGateStartOperatingPoint);
        dsp::Save(plot, folder + "/plot_transfer_gate.png");
    }
    {
        dsp::TiXYPlot plot(nullptr);
        dsp::ConfigureTransferPlot(plot);
        plot.SetBounds(0, 0, dsp::kCompressorPlotWidth, dsp::kTransferPlotHeight);
        // A compressor at -30 dB with a ratio of 4 and a knee of 6 dB, and its operating point.
        const dsp::TiDoublePoint curve[] = {
            {20, -30 + 50.0 / 4}, {-24, -30 + 6.0 / 4}, {-36, -36}, {-100, -100}};
        // The curve points run from high input to low. At 20 dB, which is 50 dB above the
        // threshold, the output is -30 + 50/4 = -17.5. The knee's upper end at -24 gives -30 + 6/4
        // = -28.5. Below the knee, at -36 and -100, the output equals the input.
        dsp::ReplaceTransferPoints(plot, curve, {-29.8, -30.4});
        dsp::Save(plot, folder + "/plot_transfer_compressor.png");
    }
    {
        // The toolbar, the legend and a data cursor on a plot of three channels.
        dsp::TiXYPlot plot(nullptr);
        plot.SetBounds(0, 0, 640, 320);
        plot.GetLabel(0)->SetCaption("Toolbar, legend and cursor");
        plot.GetLegend(0)->SetShowColumnMarker(true);
        plot.GetLegend(0)->SetShowColumnYValue(true);
        const dsp::TiPlotLineStyle styles[] = {dsp::iplsSolid, dsp::iplsDash, dsp::iplsDot};
        const dsp::TiPlotMarkerStyle markers[] = {dsp::ipmsCircle, dsp::ipmsTriangleUp,
                                                  dsp::ipmsDiamond};
        // Channel 0 comes with the plot, so AddChannel runs only for c = 1 and c = 2. Each channel
        // takes its line style and marker from the same index of the two arrays.
        for (int c = 0; c < 3; ++c) {
            if (c > 0) plot.AddChannel();
            dsp::TiXYPlotChannel* channel = plot.GetChannel(c);
            channel->SetTraceLineStyle(styles[c]);
            channel->SetMarkersVisible(true);
            channel->SetMarkersStyle(markers[c]);
            // Each channel sits 25 higher than the previous one and ripples by (i % 3) * 6, at
            // most 12. The traces therefore keep to 20–32, 45–57 and 70–82 and never cross. For
            // example, channel 1 at i = 4 gives 20 + 25 + 6 = 51.
            for (int i = 0; i <= 10; ++i) channel->AddXY(i * 10, 20 + c * 25 + (i % 3) * 6);
        }
        dsp::TiPlotDataCursor* cursor = plot.GetDataCursor(0);
        cursor->SetVisible(true);
        // The two cursor pointers are set to X positions 42 and 55 on data that spans X 0 to 100.
        cursor->SetPointer1Position(42);
        cursor->SetPointer2Position(55);
        // Clicks the zoom box button before saving, so the toolbar is rendered in the state that
        // click leaves it in.
        plot.GetToolBar(0)->DoButtonClickZoomBox();
        dsp::Save(plot, folder + "/plot_toolbar_legend_cursor.png");
    }
    {
        // Limits, annotations and a table around one channel.
        dsp::TiXYPlot plot(nullptr);
        plot.SetBounds(0, 0, 760, 380);
        plot.GetLabel(0)->SetCaption("Limits, annotations and a table");
        plot.GetToolBar(0)->SetVisible(false);
        plot.GetLegend(0)->SetVisible(false);
        // 41 points, with X from 0 to 100 in steps of 2.5 and Y at 50 ± 30·sin(i/4).
        for (int i = 0; i <= 40; ++i)
            plot.GetChannel(0)->AddXY(i * 2.5, 50 + 30 * std::sin(i / 4.0));
        plot.GetChannel(0)->SetColor(dsp::clWhite);

        dsp::TiPlotLimit* band = plot.GetLimit(plot.AddLimit());
        band->SetStyle(dsp::iplsBandY);
        band->SetLine1Position(70);
        band->SetLine2Position(90);
        band->SetColor(0x303070);
        dsp::TiPlotLimit* poly = plot.GetLimit(plot.AddLimit());
        poly->SetStyle(dsp::iplsPolyBandY);
        poly->SetColor(0x305030);
        poly->SetFillStyle(dsp::bsFDiagonal);
        // Eleven elements at X = 0, 10, …, 100. The second value cycles 18, 21, 24, 27 and the
        // third cycles 5, 6, 7. For example, i = 5 gives (50, 21, 7).
        for (int i = 0; i <= 10; ++i) poly->AddBandElement(i * 10, 18 + (i % 4) * 3, 5 + (i % 3));
        dsp::TiPlotLimit* line = plot.GetLimit(plot.AddLimit());
        line->SetStyle(dsp::iplsLineX);
        line->SetLine1Position(62);
        line->SetLineStyle(dsp::psDash);
        line->SetColor(dsp::clYellow);

        // Creates an annotation, sets its style and first position, and returns it so the caller
        // can set the rest.
        const auto add = [&plot](dsp::TiPlotAnnotationStyle style, double x, double y) {
            dsp::TiPlotAnnotation* note = plot.GetAnnotation(plot.AddAnnotation());
            note->SetStyle(style);
            note->SetX(x);
            note->SetY(y);
            return note;
        };
        dsp::TiPlotAnnotation* text = add(dsp::ipasTextBox, 25, 88);
        text->SetText("Alarm band");
        text->SetOuterMargin(4);
        text->SetBrushColor(0x303070);
        text->SetPenColor(dsp::clSilver);
        dsp::TiPlotAnnotation* box = add(dsp::ipasEllipse2, 80, 40);
        box->SetWidth(14);
        box->SetHeight(22);
        box->SetBrushStyle(dsp::bsClear);
        box->SetPenColor(dsp::clAqua);
        box->SetPenWidth(2);
        dsp::TiPlotAnnotation* label = add(dsp::ipasText, 80, 55);
        label->SetText("Dip");
        label->SetTextVertAlignment(dsp::iavBottom);
        label->Font()->SetColor(dsp::clAqua);
        dsp::TiPlotAnnotation* arrow = add(dsp::ipasLine, 64, 60);
        arrow->SetX2(75);
        arrow->SetY2(45);
        arrow->SetPenColor(dsp::clYellow);
        dsp::TiPlotAnnotation* frame = add(dsp::ipasRectangle, 35, 30);
        frame->SetWidth(16);
        frame->SetHeight(14);
        frame->SetBrushStyle(dsp::bsClear);
        frame->SetPenColor(dsp::clFuchsia);
        frame->SetUserSelected(true);

        dsp::TiPlotTable* table = plot.GetTable(plot.AddTable());
        table->AddColumn("Limit");
        table->AddColumn("Low");
        table->AddColumn("High");
        // The rows repeat the limits drawn above. The line limit has a single position at 62, so
        // its High cell is left empty.
        const char* rows[][3] = {{"Alarm", "70", "90"}, {"Floor", "5", "27"}, {"Mark", "62", ""}};
        for (const auto& row : rows) {
            const int r = table->AddRow();
            // SetCellText takes the column first and then the row returned by AddRow.
            for (int c = 0; c < 3; ++c) table->SetCellText(c, r, row[c]);
        }
        dsp::Save(plot, folder + "/plot_limits_annotations_table.png");
    }
    {
        // A strip chart's spline through 601 points, 200 of them on the axis, and an ellipse
        // reaching far beyond the plot: the top of its arc and its inside, below 30 percent.
        dsp::TiPlot plot(nullptr);
        plot.SetBounds(0, 0, 760, 380);
        plot.GetLabel(0)->SetCaption("Spline through every point, ellipse far beyond the plot");
        plot.GetToolBar(0)->SetVisible(false);
        plot.GetLegend(0)->SetVisible(false);
        // Tracking is turned off on both axes before the X span is set, in the same way as the
        // strip chart test fixture does.
        for (dsp::TiPlotAxis* axis : {static_cast<dsp::TiPlotAxis*>(plot.GetXAxis(0)),
                                      static_cast<dsp::TiPlotAxis*>(plot.GetYAxis(0))}) {
            axis->SetTrackingEnabled(false);
        }
        plot.GetXAxis(0)->SetMinSpan(0, 10);
        dsp::TiPlotChannel* channel = plot.GetChannel(0);
        channel->SetInterpolationStyle(dsp::ipistCubicSpline);
        channel->SetColor(dsp::clYellow);
        // 601 points with X from -10 to 20, while the X axis shows 0 to 10, so most of the
        // spline's points lie off the axis.
        for (int i = -200; i <= 400; ++i) channel->AddXY(i * 0.05, 50 + 40 * std::sin(i * 0.35));
        // The ellipse's corners lie at ±1e300 in X and reach -1e300 in Y. Only the top of its arc
        // at Y 30 and its inside fall within the plot.
        dsp::TiPlotAnnotation* far = plot.GetAnnotation(plot.AddAnnotation());
        far->SetStyle(dsp::ipasEllipse);
        far->SetX(-1e300);
        far->SetY(30);
        far->SetX2(1e300);
        far->SetY2(-1e300);
        far->SetBrushColor(0x303070);
        far->SetPenColor(dsp::clAqua);
        far->SetPenWidth(3);
        dsp::Save(plot, folder + "/plot_spline_far_annotation.png");
    }
    return 0;
}
