// Channels: points and statistics, tracking, files and logging, the trace with its clipping and
// its joined runs, markers, the mouse over points, and the XY plot's channel and defaults.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "framework/core/Exceptions.h"
#include "framework/text/StringList.h"
#include "framework/text/Variant.h"
#include "framework/text/WholeFile.h"
#include "plot/engine/iXYPlot.h"
#include "tests/plot/engine/PlotTestSupport.h"
#include "tests/plot/engine/RecordingCanvas.h"
#include "tests/support/TempFolder.h"

namespace dsp {
namespace {

// Tests the points, statistics, tracking, files, logging, tracing, markers and mouse handling of a
// plot's first channel, plus the default objects and data cursor of the XY plot. The fixture
// builds a 400 by 300 plot, turns axis tracking off, hides the legend and keeps the first channel.
// Paint lays the plot out and returns only the canvas calls drawn with the channel's pen. Pixel
// maps values through the axes, and its pixels only mean something after a paint has laid the axes
// out. Each test adds points, paints or saves, then checks the recorded polylines, markers, files
// or events.
class PlotChannelTest : public ::testing::Test {
protected:
    PlotChannelTest() {
        // These bounds match the 400 by 300 recording canvas in Paint, so the axes' pixels and the
        // canvas agree.
        plot_.SetBounds(0, 0, 400, 300);
        for (TiPlotAxis* axis : {static_cast<TiPlotAxis*>(plot_.GetXAxis(0)),
                                 static_cast<TiPlotAxis*>(plot_.GetYAxis(0))}) {
            // With tracking off, added points never move the axes. The clip and hint cases
            // therefore rely on the default span of 0 to 100 on both axes.
            axis->SetTrackingEnabled(false);
        }
        plot_.GetLegend(0)->SetVisible(false);  // its line samples share the channel_'s colour
        // Channel 0 is the one the plot creates by itself. Every fixture test works on it unless
        // it adds another.
        channel_ = plot_.GetChannel(0);
    }
    // Lays the plot_ out (the axes get their pixels) and gives the calls of a paint.
    std::vector<test::TCanvasCall> Paint() {
        test::TRecordingCanvas canvas(400, 300);
        plot_.PaintToCanvas(&canvas);
        std::vector<test::TCanvasCall> calls;
        for (const test::TCanvasCall& call : canvas.Calls()) {
            // Axes, grid and other objects use other pens, so this filter keeps only the channel's
            // own trace and markers. That is why the legend, whose samples share the colour, is
            // hidden.
            if (call.pen == channel_->Color()) calls.push_back(call);
        }
        return calls;
    }
    // This is only valid after Paint, because before layout the axes have no pixel span to map
    // onto.
    TPoint Pixel(double x, double y) const {
        return {plot_.GetXAxis(0)->PositionToPixels(x), plot_.GetYAxis(0)->PositionToPixels(y)};
    }
    TiXYPlot plot_{nullptr};
    TiXYPlotChannel* channel_ = nullptr;
};

// ---- points and statistics

TEST_F(PlotChannelTest, DeletingEveryPointClearsOneMoreRaisesTheListsError) {
    // Three points at (0,0), (1,1) and (2,2).
    for (int i = 0; i < 3; ++i) channel_->AddXY(i, i);
    try {
        channel_->DeletePoints(4);
        ADD_FAILURE() << "deleted four of three";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Delete size out of Range");
    }
    // The failed delete removed nothing, so all three points are still there.
    EXPECT_EQ(channel_->Count(), 3);
    channel_->DeletePoints(3);
    EXPECT_EQ(channel_->Count(), 0);
    // An empty channel reports -1 for its first and last values and indexes instead of raising.
    EXPECT_EQ(channel_->XFirst(), -1);
    EXPECT_EQ(channel_->YLast(), -1);
    EXPECT_EQ(channel_->IndexFirst(), -1);
    EXPECT_EQ(channel_->IndexLast(), -1);
}

TEST_F(PlotChannelTest, RunningStatisticsOutliveDeletionsUntilRecomputed) {
    channel_->AddXY(2, 5);
    EXPECT_EQ(channel_->RunningXMin(), 2);
    EXPECT_EQ(channel_->RunningXMax(), 2);
    EXPECT_EQ(channel_->RunningXMean(), 2);
    EXPECT_EQ(channel_->RunningYMean(), 5);
    channel_->Clear();
    channel_->AddXY(1, 1);
    channel_->AddXY(3, 3);
    // This deletes the point (1,1). The running values below still include it: the min stays 1 and
    // the mean stays (1+3)/2 = 2.
    channel_->DeletePoints(1);
    EXPECT_EQ(channel_->RunningXMin(), 1);
    EXPECT_EQ(channel_->RunningXMean(), 2);
    // GetXMin scans the points that remain and also refreshes the running value, which is why
    // RunningXMin reads 3 straight after.
    EXPECT_EQ(channel_->GetXMin(), 3);
    EXPECT_EQ(channel_->RunningXMin(), 3);
    channel_->AddNull();
    // The null point is left out of the recomputed statistics, so the Y mean of the single point
    // (3,3) stays 3.
    channel_->ReCalcRunningMinMaxMean();
    EXPECT_EQ(channel_->RunningYMean(), 3);
    channel_->Clear();
    // Clear resets the running extremes to the sentinels -1e300 and 1e300, so any later point
    // replaces them.
    EXPECT_EQ(channel_->RunningXMax(), -1e300);
    EXPECT_EQ(channel_->RunningYMin(), 1e300);
}

TEST_F(PlotChannelTest, NewDataStyleDropsThePointsAndKeepsStylesAndRingSize) {
    channel_->SetColor(clLime);
    channel_->SetRingBufferSize(7);
    channel_->AddXY(1, 1);
    // Changing the data style clears the points, but colour and ring size survive. 8 is the point
    // size the compact style reports.
    channel_->SetDataStyle(ipdsCompact);
    EXPECT_EQ(channel_->Count(), 0);
    EXPECT_EQ(channel_->Color(), clLime);
    EXPECT_EQ(channel_->RingBufferSize(), 7);
    EXPECT_EQ(channel_->DataPointSize(), 8);
}

TEST_F(PlotChannelTest, VariantArraysAddEveryPairOrNothing) {
    TVariant xs = VarArrayCreate({1, 3}, varDouble);
    TVariant ys = VarArrayCreate({1, 3}, varDouble);
    for (int i = 1; i <= 3; ++i) {
        // The arrays run from index 1 to 3, so they give the points (10,-1), (20,-2) and (30,-3).
        // Zero-based point 2 is therefore (30,-3).
        xs.PutElement({i}, i * 10.0);
        ys.PutElement({i}, -i);
    }
    channel_->AddXYArrays(xs, ys);
    ASSERT_EQ(channel_->Count(), 3);
    EXPECT_EQ(channel_->GetDataX(2), 30);
    EXPECT_EQ(channel_->GetDataY(2), -3);

    // A two-dimensional array: the first index chooses X (0) or Y (1), the second chooses the row.
    // Two rows are added, and row 1 becomes point 4 with (7,8).
    TVariant pairs = VarArrayCreate({0, 1, 0, 1}, varVariant);
    pairs.PutElement({0, 1}, 7);
    pairs.PutElement({1, 1}, 8);
    channel_->AddXYArray(pairs);
    EXPECT_EQ(channel_->GetDataX(4), 7);
    EXPECT_EQ(channel_->GetDataY(4), 8);

    struct TCase {
        TVariant x;
        TVariant y;
        const char* message;
    };
    // Each case differs from a valid pair in one way only: a scalar X, a 2-D Y, a Y starting at 0,
    // or a Y ending at 4. The messages are compared character for character.
    const TCase cases[] = {
        {TVariant(1.0), ys, "X-Data array must be 1 dimensional"},
        {xs, VarArrayCreate({0, 1, 0, 1}, varDouble), "Y-Data array must be 1 dimensional"},
        {xs, VarArrayCreate({0, 2}, varDouble), "X-Data and Y-Data low bound dimension must match"},
        {xs, VarArrayCreate({1, 4}, varDouble),
         "X-Data and Y-Data hogh bound dimension must match"},
    };
    // Every bad call must raise before adding anything. The final count of 5 (3 from the arrays
    // plus 2 from the pairs) checks this.
    for (const TCase& c : cases) {
        try {
            channel_->AddXYArrays(c.x, c.y);
            ADD_FAILURE() << c.message;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
    // xs is one-dimensional. The second array's first dimension holds three elements, not the two
    // for X and Y.
    for (const auto& [data, message] : {std::pair{xs, "Array Must Be 2 Dimensional"},
                                        std::pair{VarArrayCreate({0, 2, 0, 1}, varDouble),
                                                  "Array First Dimension Must Be 2 Elements"}}) {
        try {
            channel_->AddXYArray(data);
            ADD_FAILURE() << message;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), message);
        }
    }
    EXPECT_EQ(channel_->Count(), 5);
}

// ---- tracking

TEST_F(PlotChannelTest, NewPointsReachTheAxesTrackingAndNullsSpareTheYAxis) {
    TiPlotXAxis* x = plot_.GetXAxis(0);
    TiPlotYAxis* y = plot_.GetYAxis(0);
    for (TiPlotAxis* axis : {static_cast<TiPlotAxis*>(x), static_cast<TiPlotAxis*>(y)}) {
        // With the min alignment, the first tracked point sets the axis minimum, so X starts at
        // the loaded 30.
        axis->SetTrackingAlignFirstStyle(ipafsMin);
        axis->SetTrackingEnabled(true);
    }
    test::TTempFolder folder;
    // The Y field spelled "nULL" is still read as a null point. It sets no Y value, so the Y axis
    // keeps its minimum of 0.
    ASSERT_TRUE(WriteWholeFile(folder.File("null.txt"), "30\tnULL\r\n"));
    channel_->LoadDataFromFile(folder.File("null.txt"), true);
    EXPECT_EQ(x->Min(), 30);
    EXPECT_EQ(y->Min(), 0);
    EXPECT_TRUE(channel_->GetDataNull(0));

    // With markers the axes make room for them around the point.
    Paint();  // the axes get their pixels: the marker margin is a span of pixels
    // Markers make the axes leave a margin around each point, so the tracked maximum ends beyond
    // 200 and the minimum below 50.
    channel_->SetMarkersVisible(true);
    channel_->AddXY(200, 50);
    EXPECT_GT(x->Max(), 200);
    EXPECT_LT(y->Min(), 50);
    // An axis without tracking is left alone.
    x->SetTrackingEnabled(false);
    // The maximum is kept so the next, far larger point can be shown to leave it unchanged.
    const double max = x->Max();
    channel_->AddXY(1000, 50);
    EXPECT_EQ(x->Max(), max);
}

// ---- files and logging

TEST_F(PlotChannelTest, DataFileRoundTripLeavesEmptyPointsOutAndKeepsNulls) {
    test::TTempFolder folder;
    channel_->AddXY(1.5, -2);
    channel_->AddNull();
    channel_->AddEmpty();
    channel_->AddXY(3, 1e-7);
    // The file uses tab columns and CRLF lines. The null point is written as "0\tNull", the empty
    // point is not written, and 1e-7 is written as "1E-7".
    channel_->SaveDataToFile(folder.File("data.txt"));
    EXPECT_EQ(ReadWholeFile(folder.File("data.txt")).value_or(""),
              "1.5\t-2\r\n0\tNull\r\n3\t1E-7\r\n");

    TiXYPlotChannel* other = plot_.GetChannel(plot_.AddChannel());
    // Loading back gives three points, with the null still at index 1. The tab is detected as the
    // separator from the file itself.
    other->LoadDataFromFile(folder.File("data.txt"), true);
    ASSERT_EQ(other->Count(), 3);
    EXPECT_EQ(other->LoadingSeparator(), '\t');
    EXPECT_TRUE(other->GetDataNull(1));
    EXPECT_EQ(other->GetDataY(2), 1e-7);

    // The column separator is set on the plot and used by every channel's save.
    plot_.SetDataFileColumnSeparator(ipdfcsComma);
    channel_->SaveDataToFile(folder.File("comma.txt"));
    // With false the three points already loaded stay and three more are appended, so the count
    // becomes six, and the comma is detected.
    other->LoadDataFromFile(folder.File("comma.txt"), false);
    EXPECT_EQ(other->LoadingSeparator(), ',');
    EXPECT_EQ(other->Count(), 6);
}

TEST_F(PlotChannelTest, BadNumberStopsTheLoadKeepingThePointsBeforeIt) {
    test::TTempFolder folder;
    // The first line loads (1,2), and the blank line gives no point. The load raises at a line it
    // cannot convert, so the later line "4,4" is never reached.
    ASSERT_TRUE(WriteWholeFile(folder.File("bad.txt"), "1,2\n\n,5\n3,x\n4,4\n"));
    EXPECT_THROW(channel_->LoadDataFromFile(folder.File("bad.txt"), true), EConvertError);
    // Points read before the failure are kept rather than rolled back.
    ASSERT_EQ(channel_->Count(), 1);
    EXPECT_EQ(channel_->GetDataY(0), 2);
}

TEST_F(PlotChannelTest, LogWritesEveryPointOnceAtItsBufferSize) {
    test::TTempFolder folder;
    try {
        // Activation needs a file name first. The failed call leaves logging off, so the name can
        // still be set below.
        channel_->LogActivate(false);
        ADD_FAILURE() << "logging without a file";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Log File Name not Defined");
    }
    channel_->SetLogFileName(folder.File("log.txt"));
    // The false argument starts the log afresh. Activating twice or renaming the log while it is
    // active both raise.
    channel_->LogActivate(false);
    EXPECT_THROW(channel_->LogActivate(false), Exception);
    EXPECT_THROW(channel_->SetLogFileName("other.txt"), Exception);
    channel_->AddXY(1, 2);  // buffer size 0: every point at once
    EXPECT_EQ(ReadWholeFile(folder.File("log.txt")).value_or(""), "1\t2\r\n");
    // With a buffer of 3, points are held until three gather or the log is deactivated. The two
    // points below are therefore not yet in the file.
    channel_->SetLogBufferSize(3);
    channel_->AddXY(2, 3);
    channel_->AddXY(3, 4);
    EXPECT_EQ(ReadWholeFile(folder.File("log.txt")).value_or(""), "1\t2\r\n");
    channel_->LogDeactivate();
    // Deactivating flushes the buffered points, and deactivating again raises.
    EXPECT_EQ(ReadWholeFile(folder.File("log.txt")).value_or(""), "1\t2\r\n2\t3\r\n3\t4\r\n");
    EXPECT_THROW(channel_->LogDeactivate(), Exception);

    // A ring that dropped buffered points writes those it still holds.
    channel_->Clear();
    channel_->SetRingBufferSize(2);
    channel_->SetLogBufferSize(10);
    // True keeps the file's earlier lines and adds to them. The later false activation, by
    // contrast, leaves only its own two lines.
    channel_->LogActivate(true);
    // The ring of 2 keeps only (12,0) and (13,0), so the buffered (10,0) and (11,0) are gone by
    // the time of the flush.
    for (int i = 0; i < 4; ++i) channel_->AddXY(10 + i, 0);
    channel_->LogDeactivate();
    EXPECT_EQ(ReadWholeFile(folder.File("log.txt")).value_or(""),
              "1\t2\r\n2\t3\r\n3\t4\r\n12\t0\r\n13\t0\r\n");

    // A new data style drops the points: those buffered are written first, and logging goes on.
    channel_->LogActivate(false);
    channel_->AddXY(20, 1);
    // The two-point log written at the end shows that (20,1) was flushed before the style change
    // cleared it, and that logging was still on for (21,2).
    channel_->SetDataStyle(ipdsCompact);
    EXPECT_TRUE(channel_->LoggingActive());
    channel_->AddXY(21, 2);
    channel_->LogDeactivate();
    EXPECT_EQ(ReadWholeFile(folder.File("log.txt")).value_or(""), "20\t1\r\n21\t2\r\n");
}

TEST_F(PlotChannelTest, ALogWriteThatFailsKeepsItsPointsForTheNextWrite) {
    test::TTempFolder folder;
    const std::string log = folder.File("log.txt");
    channel_->SetLogFileName(log);
    channel_->LogActivate(false);
    // With the file removed, the next log write fails and raises out of AddXY.
    ASSERT_EQ(std::remove(log.c_str()), 0);  // the log cannot be opened for now
    EXPECT_THROW(channel_->AddXY(1, 2), Exception);
    EXPECT_EQ(channel_->Count(), 1) << "the point itself is added";
    ASSERT_TRUE(WriteWholeFile(log, ""));
    // Recreating the file lets the next write succeed. It carries the held (1,2) ahead of (2,3).
    channel_->AddXY(2, 3);
    EXPECT_EQ(ReadWholeFile(log).value_or(""), "1\t2\r\n2\t3\r\n");
}

TEST_F(PlotChannelTest, PropertiesFileRoundTripsAndRefusesOtherFiles) {
    test::TTempFolder folder;
    channel_->SetColor(clAqua);
    channel_->SetMarkersStyle(ipmsDiamond);
    channel_->SetTitleText("Curve");
    channel_->SavePropertiesToFile(folder.File("channel_.txt"));
    const std::string text = ReadWholeFile(folder.File("channel_.txt")).value_or("");
    // rfind with position 0 checks that the text starts with the file type line. The channel's
    // name is not among the saved properties.
    EXPECT_EQ(text.rfind("File Type = Plot Channel Config\r\n", 0), 0u);
    EXPECT_EQ(text.find("Channel.Name"), std::string::npos);

    TiXYPlotChannel* other = plot_.GetChannel(plot_.AddChannel());
    other->LoadPropertiesFromFile(folder.File("channel_.txt"));
    EXPECT_EQ(other->Color(), clAqua);
    EXPECT_EQ(other->MarkersStyle(), ipmsDiamond);
    EXPECT_EQ(other->TitleText(), "Curve");

    // A file whose type line is another plot's configuration is refused with an exception.
    ASSERT_TRUE(WriteWholeFile(folder.File("other.txt"), "File Type = Plot Config\r\n"));
    try {
        other->LoadPropertiesFromFile(folder.File("other.txt"));
        ADD_FAILURE() << "loaded another file type";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(),
                  "Error Loading Properties - Incompatible Plot Channel Configuration File Type");
    }
}

// ---- trace

struct ClipCase {
    const char* name;
    // When true, the segment is also clipped against the Y axis; when false, only X clips it.
    bool clipToAxes;
    double x1, y1, x2, y2;
    bool drawn;
    // These end values are only read when drawn is true.
    double fx, fy, tx, ty;  // the drawn ends in values, left first
};

// GoogleTest uses this to print a case by its name in failure output.
void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }

// clang-format off
const ClipCase kClipCases[] = {
    {"LeftEndMovesToMinOnTheLine", false, -10, 0, 10, 20, true, 0, 10, 10, 20},
    {"RightEndMovesToMax", false, 90, 0, 110, 20, true, 90, 0, 100, 10},
    {"DrawnLeftToRight", false, 60, 5, 40, 25, true, 40, 25, 60, 5},
    {"EqualXTheFirstGivenIsTheLeftEnd", false, 50, 80, 50, 20, true, 50, 80, 50, 20},
    {"BothBeyondMin", false, -20, 0, -10, 50, false, 0, 0, 0, 0},
    {"SpanningTheWholeAxis", false, -100, 0, 200, 30, true, 0, 10, 100, 20},
    {"YBeyondTheAxisIsKeptWithoutClipping", false, 20, 150, 30, 160, true, 20, 150, 30, 160},
    {"YBeyondTheAxisIsDroppedWithClipping", true, 20, 150, 30, 160, false, 0, 0, 0, 0},
    {"YClippedToMaxWithClipping", true, 20, 50, 30, 150, true, 20, 50, 25, 100},
    {"YClippedToMinWithClipping", true, 20, -50, 40, 50, true, 30, 0, 40, 50},
};
// clang-format on

class PlotSegmentClipping : public PlotChannelTest,
                            public ::testing::WithParamInterface<ClipCase> {};

TEST_P(PlotSegmentClipping, SegmentIsClippedInValueSpace) {
    const ClipCase& c = GetParam();
    // Two points give a single segment, so at most one polyline is expected.
    channel_->SetClipToAxes(c.clipToAxes);
    channel_->AddXY(c.x1, c.y1);
    channel_->AddXY(c.x2, c.y2);
    std::vector<std::vector<TPoint>> lines;
    for (const test::TCanvasCall& call : Paint()) {
        if (call.op == "Polyline") lines.push_back(call.points);
    }
    if (!c.drawn) {
        EXPECT_TRUE(lines.empty());
        return;
    }
    ASSERT_EQ(lines.size(), 1u);
    // Comparing exact pixels checks both where the clipped ends fall and that the left end comes
    // first.
    EXPECT_EQ(lines[0], (std::vector<TPoint>{Pixel(c.fx, c.fy), Pixel(c.tx, c.ty)}));
}

INSTANTIATE_TEST_SUITE_P(Segments, PlotSegmentClipping, ::testing::ValuesIn(kClipCases),
                         [](const ::testing::TestParamInfo<ClipCase>& row) {
                             return std::string(row.param.name);
                         });

TEST_F(PlotChannelTest, NullBreaksTheTraceEmptyIsSkippedNonFiniteIsNeverDrawn) {
    // Without batching, each segment is drawn as its own two-point polyline. Counting polylines
    // then counts segments.
    channel_->SetTraceBatching(false);
    auto lines = [&] {
        std::vector<std::vector<TPoint>> found;
        for (const test::TCanvasCall& call : Paint()) {
            if (call.op == "Polyline") found.push_back(call.points);
        }
        return found;
    };
    channel_->AddXY(0, 0);
    channel_->AddXY(10, 10);
    channel_->AddNull();
    channel_->AddXY(20, 0);
    // The null ends the trace, so (20,0) has no neighbour and only the first segment is drawn.
    EXPECT_EQ(lines().size(), 1u);

    channel_->Clear();
    channel_->AddXY(0, 0);
    channel_->AddXY(10, 10);
    channel_->AddEmpty();
    channel_->AddXY(20, 0);
    const auto withEmpty = lines();
    ASSERT_EQ(withEmpty.size(), 2u);
    // An empty point is skipped, not treated as a break: (10,10) joins straight to (20,0).
    EXPECT_EQ(withEmpty[1], (std::vector<TPoint>{Pixel(10, 10), Pixel(20, 0)}));

    channel_->Clear();
    const double inf = std::numeric_limits<double>::infinity();
    channel_->AddXY(0, 0);
    channel_->AddXY(std::nan(""), 10);
    channel_->AddXY(20, inf);
    channel_->AddXY(30, 30);
    channel_->AddXY(40, 40);
    const auto finite = lines();
    ASSERT_EQ(finite.size(), 1u);
    // NaN and infinite values break the trace like a null. That leaves (0,0) alone, and only the
    // last two points form a segment.
    EXPECT_EQ(finite[0], (std::vector<TPoint>{Pixel(30, 30), Pixel(40, 40)}));
}

// Drawing the trace in joined runs must give exactly the pixels of drawing every segment on
// its own.
TEST_F(PlotChannelTest, JoinedRunsDrawTheSamePixelsAsSingleSegments) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> step(-6, 6);
        channel_->Clear();
        // The seeds alternate clipping, reverse the axes on every third seed and shrink the steps
        // on every fourth, so the runs meet every kind of path.
        channel_->SetClipToAxes(seed % 2 == 0);
        plot_.SetXYAxesReverse(seed % 3 == 0);
        const double scale = seed % 4 == 0 ? 0.05 : 1;  // many points per pixel
        double x = 50;
        double y = 50;
        for (int i = 0; i < 3000; ++i) {
            x += step(random) * scale;
            y += step(random) * scale * 3;
            // Index 0 and every 97th point are nulls. Among the rest, every 89th is empty and
            // every 61st has an infinite Y, so all the break kinds appear along the trace.
            if (i % 97 == 0) {
                channel_->AddNull();
            } else if (i % 89 == 0) {
                channel_->AddEmpty();
            } else if (i % 61 == 0) {
                channel_->AddXY(x, std::numeric_limits<double>::infinity());
            } else {
                channel_->AddXY(x, y);
            }
        }
        auto render = [&](bool batching) {
            // Both renders use the same points and plot, so any pixel that differs comes from
            // batching alone.
            channel_->SetTraceBatching(batching);
            auto bitmap = std::make_unique<TBitmap>(400, 300);
            plot_.PaintToCanvas(bitmap->Canvas());
            return bitmap;
        };
        const auto single = render(false);
        const auto joined = render(true);
        int differences = 0;
        int traced = 0;
        for (int py = 0; py < 300; ++py) {
            for (int px = 0; px < 400; ++px) {
                differences += single->PixelAt(px, py) != joined->PixelAt(px, py);
                traced += (single->PixelAt(px, py) & 0xFFFFFF) == 0x0000FF;
            }
        }
        EXPECT_EQ(differences, 0);
        EXPECT_GT(traced, 100);  // the trace (red) was really drawn
    }
}

TEST_F(PlotChannelTest, TraceWidthOneDrawsTheThinnestPen) {
    channel_->AddXY(10, 10);
    channel_->AddXY(20, 20);
    for (const auto& [width, pen] : {std::pair{1, 0}, std::pair{3, 3}}) {
        channel_->SetTraceLineWidth(width);
        const auto calls = Paint();
        ASSERT_FALSE(calls.empty());
        // A trace width of 1 is drawn with pen width 0, while width 3 keeps width 3. calls.back()
        // is the last call made with the channel's pen.
        EXPECT_EQ(calls.back().penWidth, pen);
    }
}

// ---- markers

TEST_F(PlotChannelTest, MarkerShapesTurnOffLimitAndLegendSampleSize) {
    test::TRecordingCanvas canvas(100, 100);
    channel_->SetMarkersVisible(true);
    channel_->SetMarkersStyle(ipmsTriangleUp);
    channel_->SetMarkersSize(3);
    // Index -1 draws the channel's own marker style rather than the style of one point.
    channel_->DrawMarker(&canvas, -1, clBlack, {50, 50});
    ASSERT_EQ(canvas.CallsOf("Polygon").size(), 1u);
    // With size 3 at (50,50), the triangle's corners lie 3 pixels out on each side and 3 below,
    // with its tip at the centre.
    EXPECT_EQ(canvas.CallsOf("Polygon")[0].points,
              (std::vector<TPoint>{{47, 53}, {50, 50}, {53, 53}}));

    channel_->SetMarkersStyle(ipmsCircle);
    channel_->SetMarkersSize(9);
    canvas.ClearCalls();
    channel_->DrawMarker(&canvas, -1, clBlack, {50, 50});
    // The test expects a size 9 circle to give a box from 44 to 56 around the centre.
    EXPECT_EQ(canvas.CallsOf("Ellipse")[0].rect, (TRect{44, 44, 56, 56}));

    // Eleven points within a limit of 10 still draw all their circles, but twelve draw none at
    // all.
    for (const auto& [points, drawn] : {std::pair{11, 11u}, std::pair{12, 0u}}) {
        channel_->Clear();
        channel_->SetMarkersTurnOffLimit(10);
        for (int i = 0; i < points; ++i) channel_->AddXY(i * 5, 50);
        std::size_t ellipses = 0;
        for (const test::TCanvasCall& call : Paint()) ellipses += call.op == "Ellipse";
        EXPECT_EQ(ellipses, drawn) << points << " points";
    }
}

TEST_F(PlotChannelTest, IndividualMarkersTakeThePointsStyleAndVisibility) {
    channel_->SetMarkersVisible(true);
    channel_->SetMarkersAllowIndividual(true);
    channel_->AddXY(20, 20);
    channel_->AddXY(40, 40);
    // Point 1 is given a square, which is drawn as a Rectangle, and point 0 is hidden. No default
    // circle is left to draw.
    channel_->DataList()->SetMarkerStyle(1, ipmsSquare);
    channel_->DataList()->SetMarkerVisible(0, false);
    const auto calls = Paint();
    int ellipses = 0;
    int squares = 0;
    for (const test::TCanvasCall& call : calls) {
        ellipses += call.op == "Ellipse";
        squares += call.op == "Rectangle";
    }
    EXPECT_EQ(ellipses, 0);
    EXPECT_EQ(squares, 1);
}

// ---- mouse

struct HintCase {
    const char* name;
    double x;
    double y;
};

void PrintTo(const HintCase& c, std::ostream* os) { *os << c.name; }

// A point at the middle takes its hint above it. One just under the top of the Y range takes it
// below, and one just inside the left edge takes it to the right.
const HintCase kHintCases[] = {
    {"Above", 50, 50}, {"BelowNearTheTop", 50, 99.5}, {"RightNearTheLeftEdge", 0.5, 50}};

class PlotPointHint : public PlotChannelTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(PlotPointHint, HintStandsAboveElseBelowOrBesideThePoint) {
    const HintCase& c = GetParam();
    channel_->SetMarkersVisible(true);
    channel_->SetShowDataPointHints(true);
    plot_.SetSelectMode(true);
    channel_->AddXY(c.x, c.y);
    Paint();
    // Paint must come first so that the data view has its rectangle and Pixel gives real
    // positions.
    const TRect view = plot_.GetDataView(0)->DrawRect();
    TiPlotMouseData mouse;
    const TPoint p = Pixel(c.x, c.y);
    mouse.X = p.X;
    mouse.Y = p.Y;
    ASSERT_TRUE(channel_->MouseHitTest(mouse));
    TiHintData hint;
    channel_->DoMouseHint(mouse, hint);
    // The hint text is the two axis labels of the point, joined by a comma and a space.
    EXPECT_EQ(hint.Text,
              plot_.GetXAxis(0)->GetLabelText(c.x) + ", " + plot_.GetYAxis(0)->GetLabelText(c.y));
    const std::string where = c.name;
    if (where == "Above") {
        EXPECT_LT(hint.Top + hint.Height, p.Y);
    } else if (where == "BelowNearTheTop") {
        EXPECT_GT(hint.Top, p.Y);
    } else {
        EXPECT_GT(hint.Left, p.X);
    }
    // Wherever it is placed, the hint never starts above the data view.
    EXPECT_GE(hint.Top, view.Top);
}

INSTANTIATE_TEST_SUITE_P(Points, PlotPointHint, ::testing::ValuesIn(kHintCases),
                         [](const ::testing::TestParamInfo<HintCase>& row) {
                             return std::string(row.param.name);
                         });

TEST_F(PlotChannelTest, DraggedPointMovesAndReportsItsMove) {
    channel_->SetMarkersVisible(true);
    channel_->SetUserCanMoveDataPoints(true);
    // In Y-only mode the drag changes Y alone, so X must stay 50 after the pointer moved both
    // ways.
    channel_->SetUserCanMoveDataPointsStyle(ipcdpmsYOnly);
    plot_.SetSelectMode(true);
    channel_->AddXY(50, 50);
    Paint();
    std::vector<std::string> events;
    plot_.OnClickDataPoint = [&](int c, int d) {
        events.push_back("click " + std::to_string(c) + " " + std::to_string(d));
    };
    plot_.OnDataPointMoved = [&](int, int, double oldX, double oldY, double newX, double newY) {
        // The event encodes "X unchanged" and "Y changed" as two digits, so a correct move records
        // "moved 11". No click event is expected for the drag.
        events.push_back("moved " + std::to_string(oldX == newX) + std::to_string(oldY != newY));
    };
    const TPoint p = Pixel(50, 50);
    plot_.iMouseDown(mbLeft, {}, p.X, p.Y);
    // The pointer moves 30 pixels up the screen, which raises the point's Y value.
    plot_.iMouseMove(TShiftState{ssLeft}, p.X + 20, p.Y - 30);
    plot_.iMouseUp(mbLeft, {}, p.X + 20, p.Y - 30);
    EXPECT_EQ(channel_->GetDataX(0), 50);
    EXPECT_GT(channel_->GetDataY(0), 50);
    EXPECT_EQ(events, (std::vector<std::string>{"moved 11"}));
}

// ---- plot-wide rows

TEST_F(PlotChannelTest, DataArrayAddsOneValuePerChannelAndMarkersAddNullOrEmpty) {
    plot_.AddChannel();
    plot_.AddChannel();
    // Each element goes to the channel with its index, all at X 5. As the test expects, 5e-301
    // gives a null point and 5e-302 an empty one.
    plot_.AddDataArray(5, VarArrayOf({1.0, 5e-301, 5e-302}));
    EXPECT_EQ(plot_.GetChannel(0)->GetDataX(0), 5);
    EXPECT_EQ(plot_.GetChannel(0)->GetDataY(0), 1);
    EXPECT_TRUE(plot_.GetChannel(1)->GetDataNull(0));
    EXPECT_TRUE(plot_.GetChannel(2)->GetDataEmpty(0));
    EXPECT_EQ(plot_.LogBufferCount(), 1);
    plot_.AddDataArray(7, VarArrayOf({1e-300, 2.0, 3.0}));
    // 1e-300 is just below neither value, and it is stored as an ordinary number.
    EXPECT_EQ(plot_.GetChannel(0)->GetDataY(1), 1e-300);

    // Rows: each at its channel_'s last X plus the step; an empty channel_ starts at 0.
    TiXYPlot rows(nullptr);
    rows.GetChannel(0)->AddXY(10, 0);
    rows.AddChannel();
    TVariant block = VarArrayCreate({0, 1, 0, 3}, varDouble);
    // The block holds two channels of four rows, with a step of 1. Channel 0 continues from X 10
    // through 11 to 14, and channel 1, being empty, runs 0 to 3.
    rows.AddDataArray(1, block);
    EXPECT_EQ(rows.GetChannel(0)->XLast(), 14);
    EXPECT_EQ(rows.GetChannel(1)->GetDataX(0), 0);
    EXPECT_EQ(rows.GetChannel(1)->XLast(), 3);
    // Each row of the block counts once in the plot's log buffer, so four rows give 4.
    EXPECT_EQ(rows.LogBufferCount(), 4);
    try {
        rows.AddDataArray(0, VarArrayCreate({0, 1, 0, 1, 0, 1}, varDouble));
        ADD_FAILURE() << "three dimensions";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Data Array must be 1 or 2 Dimensions");
    }
}

// A channel index beyond the channels used to raise half-way, with points already added to the
// first channels and the log's row count not advanced.
TEST_F(PlotChannelTest, ABadDataArrayAddsNothing) {
    plot_.AddChannel();
    // A channel the plot does not have.
    EXPECT_THROW(plot_.AddDataArray(1, VarArrayOf({1.0, 2.0, 3.0})), EListError);
    EXPECT_THROW(plot_.AddDataArray(1, VarArrayCreate({1, 2, 0, 0}, varDouble)), EListError);
    // An element that is not a number, after one that is.
    EXPECT_THROW(plot_.AddDataArray(1, VarArrayOf({1.0, "high"})), Exception);
    TVariant rows = VarArrayCreate({0, 1, 0, 1}, varVariant);
    for (int c = 0; c <= 1; ++c) {
        for (int r = 0; r <= 1; ++r) rows.PutElement({c, r}, c + r);
    }
    // Row 1 of channel 1 becomes text, and it comes after three valid numbers in the block.
    rows.PutElement({1, 1}, "high");
    EXPECT_THROW(plot_.AddDataArray(1, rows), Exception);
    // These counts show every check runs before any point is added or the log count moves.
    EXPECT_EQ(plot_.GetChannel(0)->Count(), 0);
    EXPECT_EQ(plot_.GetChannel(1)->Count(), 0);
    EXPECT_EQ(plot_.LogBufferCount(), 0);
}

TEST_F(PlotChannelTest, TransferCopiesPointsWithTheirFlags) {
    TiXYPlotChannel* other = plot_.GetChannel(plot_.AddChannel());
    channel_->AddXY(1, 1);
    channel_->AddNull();
    channel_->AddXY(3, 3);
    // The last two arguments are the first and last index, both included. From 2 to 1 copies
    // nothing, and from 0 to 2 copies all three points with the null flag.
    plot_.TransferChannelData(0, 1, 2, 1);
    EXPECT_EQ(other->Count(), 0);
    plot_.TransferChannelData(0, 1, 0, 2);
    ASSERT_EQ(other->Count(), 3);
    EXPECT_TRUE(other->GetDataNull(1));
    EXPECT_EQ(other->GetDataX(2), 3);
    try {
        plot_.TransferChannelData(0, 1, -1, 0);
        ADD_FAILURE() << "negative start";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Start Index Must be 0 or Greater");
    }
    // Index 3 lies past the three points, and channel 5 does not exist.
    EXPECT_THROW(plot_.TransferChannelData(0, 1, 0, 3), Exception);
    EXPECT_THROW(plot_.TransferChannelData(0, 5, 0, 0), EListError);
}

// ---- XY plot

TEST(XYPlotTest, NewPlotHoldsTheDefaultObjects) {
    TiXYPlot plot(nullptr);
    EXPECT_EQ(plot.ToolBarCount(), 1);
    // The toolbar sits above the legend and the title in z-order.
    EXPECT_EQ(plot.GetToolBar(0)->ZOrder(), 3);
    EXPECT_EQ(plot.GetLegend(0)->ZOrder(), 2);
    EXPECT_EQ(plot.XAxisCount(), 1);
    EXPECT_EQ(plot.YAxisCount(), 1);
    EXPECT_EQ(plot.ChannelCount(), 1);
    EXPECT_EQ(plot.DataViewCount(), 1);
    EXPECT_EQ(plot.DataCursorCount(), 1);
    EXPECT_FALSE(plot.GetDataCursor(0)->Visible());
    TiPlotLabel* title = plot.GetLabel(0);
    EXPECT_EQ(title->Name(), "Title");
    EXPECT_EQ(title->Caption(), "Untitled");
    EXPECT_EQ(title->ZOrder(), 2);
    EXPECT_EQ(title->MarginBottom(), 0);
    // Channel names count from 1, so the second channel added is named "Channel 2". The default
    // cursor follows "Channel 1".
    EXPECT_EQ(plot.GetChannel(plot.AddChannel())->Name(), "Channel 2");
    EXPECT_EQ(plot.GetDataCursor(0)->ChannelName(), "Channel 1");
}

TEST(XYPlotTest, GetChannelRefusesABadIndexAndAnotherClass) {
    TiXYPlot plot(nullptr);
    EXPECT_THROW(plot.GetChannel(1), EListError);
    // Once the channel class is changed, the new channel is not an XY channel, and GetChannel's
    // cast refuses it.
    plot.Master()->SetChannelClass(PlotObjectFactory<test::TFakeChannel>());
    plot.AddChannel();
    EXPECT_THROW(plot.GetChannel(1), EInvalidCast);
}

TEST(XYPlotTest, OnlyAVisibleChannelWithPointsAndAxesDraws) {
    TiXYPlot plot(nullptr);
    TiXYPlotChannel* channel = plot.GetChannel(0);
    TBitmap scratch(10, 10);
    // CanDraw reflects the last PrepareDraw, so each state change is followed by another
    // PrepareDraw.
    channel->PrepareDraw(scratch.Canvas());
    EXPECT_FALSE(channel->CanDraw());
    channel->AddXY(1, 1);
    channel->PrepareDraw(scratch.Canvas());
    EXPECT_TRUE(channel->CanDraw());
    channel->SetVisible(false);
    channel->PrepareDraw(scratch.Canvas());
    EXPECT_FALSE(channel->CanDraw());
    channel->SetVisible(true);
    // A Y axis name the plot does not have keeps the channel from drawing even with points.
    channel->SetYAxisName("none");
    channel->PrepareDraw(scratch.Canvas());
    EXPECT_FALSE(channel->CanDraw());
}

TEST(XYPlotTest, FitExtentsSkipNullsAndWidenByTheMarkers) {
    TiXYPlot plot(nullptr);
    TiXYPlotChannel* channel = plot.GetChannel(0);
    channel->AddNull();
    channel->AddNull();
    // With only null points, the fit extents stay at the empty sentinels.
    EXPECT_EQ(channel->GetFitXMax(), -1e300);
    EXPECT_EQ(channel->GetFitYMin(), 1e300);
    channel->AddXY(3, 4);
    channel->AddXY(-1, 9);
    EXPECT_EQ(channel->GetFitXMax(), 3);
    EXPECT_EQ(channel->GetFitXMin(), -1);
    EXPECT_EQ(channel->GetFitYMax(), 9);
    plot.SetBounds(0, 0, 400, 300);
    TBitmap scratch(400, 300);
    // The paint gives the axes pixels. The marker margin is a pixel span, so it only widens the
    // values once they exist.
    plot.PaintToCanvas(scratch.Canvas());
    channel->SetMarkersVisible(true);
    EXPECT_GT(channel->GetFitXMax(), 3);
    EXPECT_LT(channel->GetFitYMin(), 4);
}

struct CursorCase {
    const char* name;
    TiPlotDataCursorStyle style;
    double x;
    double y;
    const char* text;  // null: the X axis's cursor text of x
};

void PrintTo(const CursorCase& c, std::ostream* os) { *os << c.name; }

// Pointer 1 at 20 %, pointer 2 at 70 % of axes from 0 to 100.
const CursorCase kCursorCases[] = {
    {"ValueXY", ipcsValueXY, 20, 70, "20, 70"},
    {"ValueX", ipcsValueX, 20, 0, "20"},
    {"ValueY", ipcsValueY, 0, 70, "70"},
    {"DeltaX", ipcsDeltaX, 50, 0, "50"},
    {"DeltaY", ipcsDeltaY, 0, 50, "50"},
    {"InverseDeltaX", ipcsInverseDeltaX, 0.02, 0, nullptr},
};

class XYCursorValues : public ::testing::TestWithParam<CursorCase> {};

TEST_P(XYCursorValues, ValuesAndTextByStyle) {
    const CursorCase& c = GetParam();
    TiXYPlot plot(nullptr);
    plot.SetBounds(0, 0, 400, 300);
    TiPlotDataCursor* cursor = plot.GetDataCursor(0);
    cursor->SetPointer1Position(20);
    cursor->SetPointer2Position(70);
    cursor->SetStyle(c.style);
    // UpdateCursor recomputes the values and the text after the style and positions change.
    cursor->UpdateCursor();
    EXPECT_DOUBLE_EQ(cursor->ValueX(), c.x);
    EXPECT_DOUBLE_EQ(cursor->ValueY(), c.y);
    // A null text means the expected text is the X axis's own cursor formatting of the value.
    const std::string text = c.text != nullptr ? c.text : plot.GetXAxis(0)->GetCursorText(c.x);
    EXPECT_EQ(cursor->CursorDisplayText(), text);
}

INSTANTIATE_TEST_SUITE_P(Styles, XYCursorValues, ::testing::ValuesIn(kCursorCases),
                         [](const ::testing::TestParamInfo<CursorCase>& row) {
                             return std::string(row.param.name);
                         });

TEST(XYPlotTest, InverseDeltaWithoutADistanceOrScalerIsInfiniteAndNoAxisIsSaid) {
    TiXYPlot plot(nullptr);
    plot.SetBounds(0, 0, 400, 300);
    TiXYPlotChannel* channel = plot.GetChannel(0);
    TiPlotDataCursor* cursor = plot.GetDataCursor(0);
    cursor->SetStyle(ipcsInverseDeltaX);
    cursor->SetPointer1Position(20);
    // Equal pointers make the X distance zero, so the inverse is shown as "Infinite". A cursor
    // scaler of 0 also gives "Infinite".
    cursor->SetPointer2Position(20);
    cursor->UpdateCursor();
    EXPECT_EQ(cursor->CursorDisplayText(), "Infinite");
    cursor->SetPointer2Position(70);
    plot.GetXAxis(0)->SetCursorScaler(0);
    cursor->UpdateCursor();
    EXPECT_EQ(cursor->CursorDisplayText(), "Infinite");
    // Once the channel names an X axis the plot lacks, the cursor reports "No X-Axis" and sets
    // ValueX to 0.
    channel->SetXAxisName("gone");
    cursor->UpdateCursor();
    EXPECT_EQ(cursor->CursorDisplayText(), "No X-Axis");
    EXPECT_EQ(cursor->ValueX(), 0);
}

}  // namespace
}  // namespace dsp
