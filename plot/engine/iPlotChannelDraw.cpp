// TiPlotChannel drawing: the draw range and pixel cache, then the fill, the bars, the trace in
// its style, the markers and the high/low bars.

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/core/Exceptions.h"
#include "plot/engine/iClasses.h"
#include "plot/engine/iMath.h"
#include "plot/engine/iPlot.h"
#include "plot/engine/iPlotAxis.h"
#include "plot/engine/iPlotComponent.h"
#include "plot/engine/iPlotDataView.h"

namespace dsp {

// Paints one plot channel onto a canvas in two steps: PrepareDraw runs first on each paint, and
// Draw then paints the layers. PrepareDraw clears FCanDraw and leaves it false if an axis is
// missing, the channel is hidden or empty, or the X span misses the axis. Otherwise it works out
// the start and stop indices that bound every later loop, the pixel rows of the digital high and
// low levels, and a per-column pixel cache reset to Null. Draw clips to the axes and paints fill,
// bars, trace, markers and high/low bars in that order, each over the one before. The trace takes
// one of four paths: digital, fast straight-line by pixel columns, interpolated curve or steps.
// The curve path stores each column's value through PixelCacheSet.
void TiPlotChannel::PrepareDraw(TCanvas*) {
    // Cleared first so that every early return below leaves the channel marked as not drawable for
    // this paint.
    FCanDraw = false;
    TiPlotXAxis* xAxis = GetXAxis();
    TiPlotYAxis* yAxis = GetYAxis();
    if (xAxis == nullptr || yAxis == nullptr || !Visible() || Count() == 0) return;
    // Must come before the range test, which reads FXIncreasing.
    UpdateXIncreasing();
    if (!FDrawOutOfOrderXValues) {
        const double first = XFirst();
        const double last = XLast();
        // First and last X bound the data. Example, increasing data 10..20 on an axis 0..5: last
        // 20 is not below 0, but first 10 is above 5, so nothing is drawn. For decreasing data the
        // two ends swap roles.
        if (FXIncreasing ? (last < xAxis->Min() || first > xAxis->Max())
                         : (first < xAxis->Min() || last > xAxis->Max())) {
            return;
        }
    }
    // The later methods treat -1, or any negative start, as an empty draw range.
    CalcStartIndex();
    CalcStopIndex();
    const bool steps = FInterpolationStyle == ipistDifferential ||
                       FInterpolationStyle == ipistDifferentialTerminated;
    // Step styles go on with an empty range, because DrawStepTrace can still extend the last valid
    // point.
    if (!steps && (FStartIndex == -1 || FStopIndex == -1)) return;
    // In percent style the references are percentages of the Y span above Min. Example: Min 0,
    // span 10, high 80 gives position 8, then its pixel.
    if (FDigitalReferenceStyle == ipdrPercent) {
        FPixelsHigh =
            yAxis->PositionToPixels(yAxis->Span() * FDigitalReferenceHigh / 100 + yAxis->Min());
        FPixelsLow =
            yAxis->PositionToPixels(yAxis->Span() * FDigitalReferenceLow / 100 + yAxis->Min());
    } else {
        FPixelsHigh = yAxis->PositionToPixels(FDigitalReferenceHigh);
        FPixelsLow = yAxis->PositionToPixels(FDigitalReferenceLow);
    }
    // The axis pixels may come in either order. Example: min pixel 400 and max pixel 50 give start
    // 50, stop 400 and 351 entries, both ends included.
    FPixelListStart = std::min(xAxis->GetMinPixels(), xAxis->GetMaxPixels());
    FPixelListStop = std::max(xAxis->GetMinPixels(), xAxis->GetMaxPixels());
    const std::size_t needed = static_cast<std::size_t>(FPixelListStop - FPixelListStart + 1);
    // The cache grows with the plot and is only reset per paint.
    if (FPixelList.size() < needed) FPixelList.resize(needed);
    // Only the entries in use are reset, and each is tagged with its own pixel column.
    for (std::size_t k = 0; k < needed; ++k) {
        FPixelList[k].Null = true;
        FPixelList[k].XPixel = FPixelListStart + static_cast<int>(k);
    }
    FCanDraw = true;
}

void TiPlotChannel::PixelCacheSet(int xPixel, double y) {
    // Index is xPixel minus FPixelListStart. A pixel outside the range PrepareDraw set throws
    // rather than writing outside the cache.
    if (xPixel < FPixelListStart || xPixel > FPixelListStop) {
        throw Exception("Pixel List XPixel out of Range");
    }
    TiPlotPixelPoint& entry = FPixelList[static_cast<std::size_t>(xPixel - FPixelListStart)];
    entry.Null = false;
    entry.YValue = y;
}

void TiPlotChannel::Draw(TCanvas* canvas, TColor backGroundColor) {
    // When reversed, X runs vertically and Y horizontally, so the pixel pairs below are swapped.
    const bool reversed = XYAxesReversed();
    try {
        if (FClipToAxes) {
            const TiPlotXAxis* x = GetXAxis();
            const TiPlotYAxis* y = GetYAxis();
            // Normalized because an axis's min pixel can lie right of, or below, its max pixel.
            const TRect clip = reversed ? NormalizedRect(y->GetMinPixels(), x->GetMinPixels(),
                                                         y->GetMaxPixels(), x->GetMaxPixels())
                                        : NormalizedRect(x->GetMinPixels(), y->GetMinPixels(),
                                                         x->GetMaxPixels(), y->GetMaxPixels());
            canvas->IntersectClipRect(clip.Left, clip.Top, clip.Right, clip.Bottom);
        }
        // The order sets the stacking: bars cover the fill, the trace covers both, and markers and
        // high/low bars lie on top.
        DrawFill(canvas, reversed, backGroundColor);
        DrawBars(canvas, reversed, backGroundColor);
        DrawTrace(canvas, reversed, backGroundColor);
        DrawMarkers(canvas, reversed, backGroundColor);
        if (FHighLowEnabled) {
            if (FHighLowStyle == iphlsCandleStick) {
                DrawCandleSticks(canvas, reversed, backGroundColor);
            } else {
                DrawOpenClose(canvas, reversed, backGroundColor);
            }
        }
    } catch (const std::exception&) {
        // A degenerate run or a conversion ends the channel's drawing; the plot paints on.
    }
}

void TiPlotChannel::DrawFill(TCanvas* canvas, bool reversed, TColor backGroundColor) {
    // Only straight, non-digital traces are filled here. The step, curve and digital paths fill
    // inside their own trace methods.
    if (!FFillEnabled || FFillStyle == bsClear || FInterpolationStyle != ipistStraightLine ||
        FDigitalEnabled || FStartIndex < 0) {
        return;
    }
    canvas->Brush()->SetStyle(FFillStyle);
    canvas->Brush()->SetColor(FillBrushColor());
    canvas->Pen()->SetColor(FillBrushColor());
    canvas->Pen()->SetWidth(0);
    canvas->Pen()->SetStyle(psClear);
    canvas->SetBkColor(backGroundColor);
    // A Null point breaks the filled area; an Empty point is skipped without a break. Example: A,
    // Null, B, C fills only B to C.
    bool haveLast = false;
    double lastX = 0;
    double lastY = 0;
    for (int i = FStartIndex; i <= FStopIndex; ++i) {
        if (GetDataEmpty(i)) continue;
        if (GetDataNull(i)) {
            haveLast = false;
            continue;
        }
        const double x = GetDataX(i);
        const double y = GetDataY(i);
        if (haveLast) {
            // One trapezoid per pair of neighbouring points, running from the line down to
            // FFillReference.
            FillQuad(canvas, reversed, {lastX, FFillReference}, {lastX, lastY}, {x, y},
                     {x, FFillReference});
        }
        haveLast = true;
        lastX = x;
        lastY = y;
    }
}

// The bar is centred on X, half the list's bar width each side, and runs from the bar reference to
// Y in value units before conversion to pixels.
TRect TiPlotChannel::BarRect(int index) const {
    const double x = GetDataX(index);
    const double w = FDataList->GetBarWidth(index);
    return ValueRectToPixels(x - w / 2, FDataList->GetBarReference(index), x + w / 2,
                             GetDataY(index));
}

void TiPlotChannel::DrawBars(TCanvas* canvas, bool, TColor backGroundColor) {
    if (!FBarEnabled || FStartIndex < 0) return;
    canvas->SetBkColor(backGroundColor);
    for (int i = FStartIndex; i <= FStopIndex; ++i) {
        if (!GetDataValid(i) || !FDataList->GetBarVisible(i)) continue;
        // Per-point brush and pen values from the list, unless the channel colour flags override
        // them.
        canvas->Brush()->SetColor(FBarBrushUseChannelColor ? Color()
                                                           : FDataList->GetBarBrushColor(i));
        canvas->Brush()->SetStyle(FDataList->GetBarBrushStyle(i));
        canvas->Pen()->SetColor(FBarPenUseChannelColor ? Color() : FDataList->GetBarPenColor(i));
        canvas->Pen()->SetWidth(FDataList->GetBarPenWidth(i));
        canvas->Pen()->SetStyle(FDataList->GetBarPenStyle(i));
        TRect r = BarRect(i);
        // A bar whose pixel width rounds to zero is widened by one pixel so that Rectangle still
        // marks it.
        if (r.Width() == 0) ++r.Right;
        canvas->Rectangle(r);
    }
}

void TiPlotChannel::DrawTrace(TCanvas* canvas, bool reversed, TColor backGroundColor) {
    if (!FTraceVisible) return;
    // The pen is set once here for every trace style below.
    ApplyTracePen(canvas, Color(), TraceLineStyle(), TraceLineWidth());
    canvas->Brush()->SetStyle(bsClear);
    canvas->SetBkColor(backGroundColor);
    if (FDigitalEnabled) {
        DrawDigitalTrace(canvas, reversed);
        return;
    }
    // Only the listed styles draw a trace; any other value draws nothing.
    switch (FInterpolationStyle) {
        case ipistStraightLine:
            if (FFastDrawEnabled) {
                DrawFastTrace(canvas, reversed);
            } else {
                TiPlotChannelCustom::DrawTrace(canvas, reversed, backGroundColor);
            }
            break;
        case ipistCubicSpline:
        case ipistPolynomial:
        case ipistRational: DrawInterpolatedTrace(canvas, reversed); break;
        case ipistDifferential:
        case ipistDifferentialTerminated: DrawStepTrace(canvas, reversed); break;
    }
}

// ---- fast trace: three pixel columns P, Q, R; at most two segments per column.

namespace {

// The columns' segments, drawn together: one pen set-up for many segments.
class TSegmentBatch {
public:
    // Collects segments as point pairs and sends them in one PolyPolyline call. Callers must call
    // Flush at the end, or the last pending segments are not drawn.
    explicit TSegmentBatch(TCanvas* canvas) : canvas_(canvas) {}

    void Add(TPoint from, TPoint to) {
        points_.push_back(from);
        points_.push_back(to);
        // At 4096 points (2048 segments) the batch is sent early, which bounds the buffer.
        if (points_.size() >= kMaxPoints) Flush();
    }
    void Flush() {
        if (points_.empty()) return;
        // One count of 2 per segment. Example: 6 points give counts {2, 2, 2}.
        counts_.assign(points_.size() / 2, 2);
        canvas_->PolyPolyline(points_, counts_);
        points_.clear();
    }

private:
    static constexpr std::size_t kMaxPoints = 4096;
    TCanvas* canvas_;
    std::vector<TPoint> points_;
    std::vector<int> counts_;
};

// Segment(x1, y1, x2, y2) draws one value segment.
template <class Segment>
class TColumns {
public:
    // Collapses the points that share a pixel column into one min/max column. Each column is drawn
    // as a vertical from YMax to YMin, with connectors from one column's last Y to the next
    // column's first Y.
    explicit TColumns(Segment& segment) : segment_(segment) {}
    void Add(int pixel, double x, double y) {
        // A point joins p_ if p_ is empty or has the same pixel, otherwise q_ on the same terms. A
        // third distinct pixel goes to r_ and triggers a flush. Example: pixels 10, 10, 11, 12 put
        // two points in p_, one in q_, and the point at 12 in r_.
        if (p_.Empty || p_.XPixels == pixel) {
            p_.AddData(pixel, x, y);
        } else if (q_.Empty || q_.XPixels == pixel) {
            q_.AddData(pixel, x, y);
        } else {
            r_.AddData(pixel, x, y);
            // The flush draws p_, q_ and the connectors into r_. r_'s own vertical is not drawn
            // here; it is drawn once r_'s column is in p_ and flushed again.
            Flush();
            // p_ is set from r_ and the other two are emptied, so the next point starts q_ or
            // joins p_.
            p_.AssignDown(r_);
            q_.Clear();
            r_.Clear();
        }
    }
    // A Null point ends the line: pending columns are drawn, and no connector crosses the gap.
    void Break() {
        Flush();
        p_.Clear();
        q_.Clear();
        r_.Clear();
    }
    void Flush() {
        Vertical(p_);
        Vertical(q_);
        if (!p_.Empty && !q_.Empty) segment_(p_.XValue, p_.YLast, q_.XValue, q_.YFirst);
        if (!q_.Empty && !r_.Empty) segment_(q_.XValue, q_.YLast, r_.XValue, r_.YFirst);
    }

private:
    void Vertical(const TiPlotMinMaxPoint& c) {
        // A column with one Y value, or equal min and max, draws no vertical.
        if (!c.Empty && c.YMin != c.YMax) segment_(c.XValue, c.YMax, c.XValue, c.YMin);
    }
    Segment& segment_;
    TiPlotMinMaxPoint p_;
    TiPlotMinMaxPoint q_;
    TiPlotMinMaxPoint r_;
};

}  // namespace

void TiPlotChannel::DrawFastTrace(TCanvas* canvas, bool reversed) {
    // Needs at least two indices in the draw range.
    if (FStartIndex < 0 || FStartIndex == FStopIndex) return;
    const TiPlotXAxis* axis = GetXAxis();
    // With a linear axis, the TPixelRun maps X to pixels; otherwise each point goes through
    // PositionToPixels.
    const TiPlotAxis::TLinearPixels linear = axis->LinearPixels();
    TiPlotAxis::TPixelRun pixelRun(linear);
    TSegmentBatch batch(canvas);
    auto segment = [&](double x1, double y1, double x2, double y2) {
        TPoint from;
        TPoint to;
        // Segments are clipped in value units; only those ClipSegment accepts reach the batch.
        if (ClipSegment(reversed, false, x1, y1, x2, y2, from, to)) batch.Add(from, to);
    };
    TColumns columns(segment);
    auto point = [&](double x, double y, bool empty, bool null) {
        if (empty) return;
        if (null) {
            columns.Break();
            return;
        }
        // A non-finite X or Y is skipped without breaking the line, unlike a Null point.
        if (!std::isfinite(x) || !std::isfinite(y)) return;
        columns.Add(linear.Linear ? pixelRun(x) : axis->PositionToPixels(x), x, y);
    };
    const int total = FStopIndex - FStartIndex + 1;
    // The static_cast rests on ipdsStandard meaning the list is a TiPlotDataNullList.
    if (DataStyle() == ipdsStandard) {
        // The usual list: straight from its records.
        static_cast<const TiPlotDataNullList*>(FDataList.get())
            ->VisitPoints(FStartIndex, total, point);
    } else {
        // The others a block at a time: one call to the list for many points.
        constexpr int kBlock = 512;
        // A fixed 512-entry block on the stack, filled up to the points left. Example: start 0,
        // stop 1199 reads 512, 512, then 176.
        TiPlotDataCustomList::TPointValues block[kBlock];
        for (int first = FStartIndex; first <= FStopIndex; first += kBlock) {
            const int count = std::min(kBlock, FStopIndex - first + 1);
            FDataList->ReadPoints(first, count, block);
            for (int k = 0; k < count; ++k)
                point(block[k].X, block[k].Y, block[k].Empty, block[k].Null);
        }
    }
    // Columns first, since their flush adds segments to the batch, and the batch flush then sends
    // them.
    columns.Flush();
    batch.Flush();
}

// ---- step trace

void TiPlotChannel::DrawStepTrace(TCanvas* canvas, bool reversed) {
    if (Count() == 0) return;
    const TColor brush = FillBrushColor();
    canvas->Brush()->SetStyle(FFillStyle);
    canvas->Brush()->SetColor(brush);
    // quadTo fills from the previous X to x at the previous Y, down to FFillReference. It draws
    // with the brush colour as pen, then restores the channel colour.
    const bool fill = FFillEnabled && FFillStyle != bsClear;
    bool havePrevious = false;
    double px = 0;
    double py = 0;
    const auto quadTo = [&](double x) {
        if (!fill) return;
        canvas->Pen()->SetColor(brush);
        FillQuad(canvas, reversed, {px, FFillReference}, {px, py}, {x, py}, {x, FFillReference});
        canvas->Pen()->SetColor(Color());
    };
    // With no draw range, only the last valid point of the whole channel is kept. Only the
    // Differential extension below can then draw, at that point's Y.
    if (FStartIndex == -1 || FStopIndex == -1) {
        for (int i = Count() - 1; i >= 0; --i) {
            if (!GetDataValid(i)) continue;
            havePrevious = true;
            px = GetDataX(i);
            py = GetDataY(i);
            break;
        }
    } else {
        for (int i = FStartIndex; i <= FStopIndex; ++i) {
            if (GetDataEmpty(i)) continue;
            const double x = GetDataX(i);
            // A Null point holds the previous level up to its own X, then ends the run with no
            // vertical.
            if (GetDataNull(i)) {
                if (havePrevious) {
                    quadTo(x);
                    DrawClippedSegment(canvas, reversed, false, px, py, x, py);
                }
                havePrevious = false;
                continue;
            }
            const double y = GetDataY(i);
            // Each step runs level at the previous Y to the new X, then vertical to the new Y.
            // Example: (1,2) then (3,5) draws (1,2)–(3,2), then (3,2)–(3,5).
            if (havePrevious) {
                quadTo(x);
                DrawClippedSegment(canvas, reversed, false, px, py, x, py);
                DrawClippedSegment(canvas, reversed, false, x, py, x, y);
            }
            havePrevious = true;
            px = x;
            py = y;
        }
    }
    // Plain Differential carries the last level on to the axis Max; the Terminated style stops at
    // the last point.
    if (FInterpolationStyle == ipistDifferential && havePrevious) {
        canvas->Pen()->SetColor(Color());
        DrawClippedSegment(canvas, reversed, false, px, py, GetXAxis()->Max(), py);
    }
}

// ---- interpolated traces

void TiPlotChannel::DrawInterpolatedTrace(TCanvas* canvas, bool reversed) {
    // Polynomial and rational curves use only the draw range; the spline is sent to a method that
    // reads the whole channel.
    if (FStartIndex < 0) return;
    if (FInterpolationStyle == ipistCubicSpline) {
        DrawSplineTrace(canvas, reversed);
        return;
    }
    // One curve through the valid points of the draw range: a Null or Empty point's stored Y is
    // no value.
    std::vector<double> xs;
    std::vector<double> ys;
    for (int i = FStartIndex; i <= FStopIndex; ++i) {
        if (!GetDataValid(i)) continue;
        xs.push_back(GetDataX(i));
        ys.push_back(GetDataY(i));
    }
    if (static_cast<int>(xs.size()) > kMaxInterpolationPoints) {
        // Too many points for one curve through all of them: straight lines show the data.
        DrawFastTrace(canvas, reversed);
        return;
    }
    // A curve needs at least two points; with fewer, nothing is drawn.
    if (xs.size() >= 2) DrawInterpolatedRun(canvas, reversed, xs, ys);
}

void TiPlotChannel::DrawSplineTrace(TCanvas* canvas, bool reversed) {
    // Runs between Null points over every point of the channel (Empty ones skipped), however
    // many: each piece of a spline depends on its neighbours, so the part the axis shows is
    // worked out from the whole run. A run that lies wholly off the axis is not worked out.
    const TiPlotXAxis* axis = GetXAxis();
    // Normalized so the overlap test works for axes whose Min is above Max.
    const double lo = std::min(axis->Min(), axis->Max());
    const double hi = std::max(axis->Min(), axis->Max());
    std::vector<double> xs;
    std::vector<double> ys;
    const auto drawRun = [&] {
        // The run is drawn only when the span between its first and last X overlaps [lo, hi].
        // Example: run 2..8 on axis 5..20 gives 8 ≥ 5 and 2 ≤ 20, so it is drawn.
        if (xs.size() >= 2 && std::max(xs.front(), xs.back()) >= lo &&
            std::min(xs.front(), xs.back()) <= hi) {
            DrawInterpolatedRun(canvas, reversed, xs, ys);
        }
        xs.clear();
        ys.clear();
    };
    for (int i = 0; i < Count(); ++i) {
        if (GetDataEmpty(i)) continue;
        if (GetDataNull(i)) {
            drawRun();
            continue;
        }
        xs.push_back(GetDataX(i));
        ys.push_back(GetDataY(i));
    }
    // The run still open after the last point is drawn here.
    drawRun();
}

void TiPlotChannel::DrawInterpolatedRun(TCanvas* canvas, bool reversed,
                                        const std::vector<double>& xs,
                                        const std::vector<double>& ys) {
    const int n = static_cast<int>(xs.size());
    // One-based arrays in ascending X for the numeric routines.
    DoubleDynamicArray xa(static_cast<std::size_t>(n) + 1);
    DoubleDynamicArray ya(static_cast<std::size_t>(n) + 1);
    // A run whose last X is below its first is copied backwards. Example: xs {9, 5, 1} becomes
    // xa[1..3] = {1, 5, 9}.
    const bool ascending = xs.back() >= xs.front();
    for (int k = 0; k < n; ++k) {
        const int from = ascending ? k : n - 1 - k;
        xa[static_cast<std::size_t>(k) + 1] = xs[static_cast<std::size_t>(from)];
        ya[static_cast<std::size_t>(k) + 1] = ys[static_cast<std::size_t>(from)];
    }
    // X must rise strictly. The negated comparison also stops the run on a NaN X, since any
    // comparison with NaN is false.
    for (int k = 2; k <= n; ++k) {
        // Equal X values would divide by zero in the spline: this run is not drawn.
        if (!(xa[static_cast<std::size_t>(k)] > xa[static_cast<std::size_t>(k) - 1])) return;
    }
    DoubleDynamicArray y2(static_cast<std::size_t>(n) + 1);
    // Second derivatives are computed only for the cubic spline; the other two routines ignore y2.
    if (FInterpolationStyle == ipistCubicSpline) Spline(xa, ya, n, 1e30, 1e30, y2);
    const auto valueAt = [&](double x) {
        double y = 0;
        double dy = 0;
        switch (FInterpolationStyle) {
            case ipistCubicSpline: Splint(xa, ya, y2, n, x, y); break;
            case ipistPolynomial: PolInt(xa, ya, n, x, y, dy); break;
            default: RatInt(xa, ya, n, x, y, dy); break;
        }
        return y;
    };
    const TiPlotXAxis* axis = GetXAxis();
    // Evaluation stays inside both the data's X range and the axis range. Example: data 2..8 on
    // axis 0..5 gives lo 2 and hi 5.
    const double lo = std::max(xa[1], std::min(axis->Min(), axis->Max()));
    const double hi = std::min(xa[static_cast<std::size_t>(n)], std::max(axis->Min(), axis->Max()));
    if (lo > hi) return;
    int from = axis->PositionToPixels(lo);
    int to = axis->PositionToPixels(hi);
    // Swapped for axes whose pixels fall as values rise, then clamped to the cache range so
    // PixelCacheSet cannot throw.
    if (from > to) std::swap(from, to);
    from = std::max(from, FPixelListStart);
    to = std::min(to, FPixelListStop);
    const bool fill = FFillEnabled && FFillStyle != bsClear;
    double lastX = 0;
    double lastY = 0;
    // One evaluation per pixel column. The fill is a vertical line per column from FFillReference
    // to the curve, and each column is joined to the one before.
    for (int c = from; c <= to; ++c) {
        const double x = axis->PixelsToPosition(c);
        const double y = valueAt(x);
        if (fill) {
            canvas->Pen()->SetColor(FillBrushColor());
            DrawClippedSegment(canvas, reversed, false, x, FFillReference, x, y);
            canvas->Pen()->SetColor(Color());
        }
        if (c > from) DrawClippedSegment(canvas, reversed, false, lastX, lastY, x, y);
        PixelCacheSet(c, y);
        lastX = x;
        lastY = y;
    }
}

// ---- digital trace

void TiPlotChannel::DrawDigitalTrace(TCanvas* canvas, bool reversed) {
    // Needs at least two indices in the draw range.
    if (FStartIndex < 0 || FStartIndex == FStopIndex) return;
    const bool percent = FDigitalReferenceStyle == ipdrPercent;
    const TColor brush = FillBrushColor();
    canvas->Brush()->SetStyle(FFillStyle);
    canvas->Brush()->SetColor(brush);
    TDigitalSequenceData run;
    // A point is high when its Y is non-zero, and is drawn at the high or low reference value.
    const auto level = [&](bool high) {
        return high ? FDigitalReferenceHigh : FDigitalReferenceLow;
    };
    const auto drawRun = [&] {
        // A run needs a start and either a later same-level point or a transition, so a lone point
        // draws nothing.
        if (!run.StartSet || (!run.TransitionSet && !run.StopSet)) return;
        const double l = level(run.StartYValue);
        const double end = run.TransitionSet ? run.TransitionXValue : run.StopXValue;
        if (FFillEnabled) {
            canvas->Pen()->SetColor(brush);
            FillQuad(canvas, reversed, {run.StartXValue, FFillReference}, {run.StartXValue, l},
                     {end, l}, {end, FFillReference});
            canvas->Pen()->SetColor(Color());
        }
        DrawClippedSegment(canvas, reversed, percent, run.StartXValue, l, end, l);
        if (run.TransitionSet) {
            // At a transition a vertical joins the old level to the other one.
            DrawClippedSegment(canvas, reversed, percent, end, l, end, level(!run.StartYValue));
        }
    };
    for (int i = FStartIndex; i <= FStopIndex; ++i) {
        if (GetDataEmpty(i)) continue;
        if (GetDataNull(i)) {
            drawRun();
            run.Clear();
            continue;
        }
        const double x = GetDataX(i);
        // Example: X 0, 2, 4, 6 with Y 1, 1, 0, 0 draws high from 0 to 4 and a drop at 4. The low
        // run from 4 to 6 is drawn by the final drawRun.
        const bool high = GetDataY(i) != 0;
        if (!run.StartSet) {
            run.StartSet = true;
            run.StartXValue = x;
            run.StartYValue = high;
        } else if (high == run.StartYValue) {
            run.StopSet = true;
            run.StopXValue = x;
        } else {
            run.TransitionSet = true;
            run.TransitionXValue = x;
            drawRun();
            run.Clear();
            run.StartSet = true;
            run.StartXValue = x;
            run.StartYValue = high;
        }
    }
    drawRun();
}

void TiPlotChannel::DrawMarkers(TCanvas* canvas, bool reversed, TColor backGroundColor) {
    // Non-digital channels use the base markers. Digital markers sit on the high or low pixel row
    // that PrepareDraw worked out.
    if (FStartIndex == -1 || FStopIndex == -1 || !MarkersVisible()) return;
    if (!FDigitalEnabled) {
        TiPlotChannelCustom::DrawMarkers(canvas, reversed, backGroundColor);
        return;
    }
    const TiPlotXAxis* xAxis = GetXAxis();
    const TiPlotYAxis* yAxis = GetYAxis();
    for (int i = FStartIndex; i <= FStopIndex; ++i) {
        if (!GetDataValid(i) || !GetDataMarkerVisible(i)) continue;
        // A point off either axis scale gets no marker.
        if (!xAxis->PointOnScale(GetDataX(i)) || !yAxis->PointOnScale(GetDataY(i))) continue;
        const int px = xAxis->PositionToPixels(GetDataX(i));
        const int py = GetDataY(i) != 0 ? FPixelsHigh : FPixelsLow;
        DrawMarker(canvas, i, backGroundColor, reversed ? TPoint{py, px} : TPoint{px, py});
    }
}

// ---- high/low bars

static TRect Oriented(bool reversed, int left, int top, int right, int bottom) {
    // When reversed, the X and Y pixel coordinates trade places.
    return reversed ? TRect{top, left, bottom, right} : TRect{left, top, right, bottom};
}

void TiPlotChannel::DrawOpenClose(TCanvas* canvas, bool reversed, TColor backGroundColor) {
    if (FStartIndex < 0) return;
    const TiPlotXAxis* xAxis = GetXAxis();
    const TiPlotYAxis* yAxis = GetYAxis();
    canvas->Pen()->SetWidth(0);
    canvas->Pen()->SetStyle(psSolid);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->SetBkColor(backGroundColor);
    const auto box = [&](TColor color, const TRect& r) {
        canvas->Pen()->SetColor(color);
        canvas->Brush()->SetColor(color);
        canvas->Rectangle(r);
    };
    for (int i = FStartIndex; i <= FStopIndex; ++i) {
        if (!GetDataValid(i)) continue;
        const int x = xAxis->PositionToPixels(GetDataX(i));
        // Bar width comes from the value width. Example: w 5 gives h 2 and columns x-2 to x+3; w 0
        // gives x to x+1.
        const int w = xAxis->WidthToPixels(FHighLowBarWidth);
        const int h = w / 2;
        const int left = w == 0 ? x : x - h;
        const int right = w == 0 ? x + 1 : x + w - h;
        int top = yAxis->PositionToPixels(GetDataHigh(i));
        int bottom = yAxis->PositionToPixels(GetDataLow(i));
        if (top > bottom) std::swap(top, bottom);
        // A zero-height bar gets one pixel so it still shows.
        if (top == bottom) ++bottom;
        const int m = (left + right) / 2;
        // The open tick points left of the centre m, the close tick right. The tick is centred on
        // its value: height 4 at row 100 gives rows 98 to 101.
        const auto tick = [&](double value, double width, double height, bool pointsLeft) {
            const int o = xAxis->WidthToPixels(width);
            const int t = yAxis->WidthToPixels(height);
            const int yo = yAxis->PositionToPixels(value);
            const int tickTop = yo - t / 2;
            int tickBottom = yo + t - t / 2 - 1;
            if (tickBottom == tickTop) ++tickBottom;
            const int l = pointsLeft ? m - o + 1 : m;
            // A one-pixel tick width still spans m to m+1.
            const int r = pointsLeft ? (o == 1 ? m + 1 : m) : (o == 1 ? m + 1 : m + o - 1);
            return Oriented(reversed, l, tickTop, r, tickBottom);
        };
        if (FHighLowOpenShow) {
            box(FHighLowOpenColor,
                tick(GetDataOpen(i), FHighLowOpenWidth, FHighLowOpenHeight, true));
        }
        if (FHighLowCloseShow) {
            box(FHighLowCloseColor,
                tick(GetDataClose(i), FHighLowCloseWidth, FHighLowCloseHeight, false));
        }
        // The bar is drawn after the ticks, over any part of them it covers.
        box(FHighLowBarColor, Oriented(reversed, left, top, right, bottom));
    }
}

void TiPlotChannel::DrawCandleSticks(TCanvas* canvas, bool reversed, TColor backGroundColor) {
    if (FStartIndex < 0) return;
    const TiPlotXAxis* xAxis = GetXAxis();
    const TiPlotYAxis* yAxis = GetYAxis();
    canvas->Pen()->SetWidth(0);
    canvas->Pen()->SetStyle(psSolid);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->SetBkColor(backGroundColor);
    for (int i = FStartIndex; i <= FStopIndex; ++i) {
        if (!GetDataValid(i)) continue;
        const int x = xAxis->PositionToPixels(GetDataX(i));
        // Half the bar width in pixels. Example: width 7 gives h 3, so the body spans x-3 to x+4.
        const int h = xAxis->WidthToPixels(FHighLowBarWidth) / 2;
        const int high = yAxis->PositionToPixels(GetDataHigh(i));
        const int low = yAxis->PositionToPixels(GetDataLow(i));
        canvas->Pen()->SetColor(FHighLowShadowColor);
        // The shadow is a line from high to low in the shadow colour. The pen keeps that colour
        // for the body outline.
        canvas->Polyline(reversed ? std::vector<TPoint>{{high, x}, {low, x}}
                                  : std::vector<TPoint>{{x, high}, {x, low}});
        int top = yAxis->PositionToPixels(GetDataOpen(i));
        int bottom = yAxis->PositionToPixels(GetDataClose(i));
        if (top > bottom) std::swap(top, bottom);
        // The body runs from open to close; a flat body gets one pixel.
        if (top == bottom) ++bottom;
        int left = x - h;
        int right = x + h + 1;
        if (left == right) ++right;
        // Bearish colour when open is above close, bullish colour otherwise, including when they
        // are equal.
        canvas->Brush()->SetColor(GetDataOpen(i) > GetDataClose(i) ? FHighLowBearishColor
                                                                   : FHighLowBullishColor);
        canvas->Rectangle(Oriented(reversed, left, top, right, bottom));
    }
}

}  // namespace dsp
