// TCanvas: lines, shapes and brush fills.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

#include "framework/graphics/Canvas.h"
#include "framework/graphics/CanvasImpl.h"
#include "framework/graphics/RegionQt.h"

namespace dsp {

namespace {

using raster::Span;
using raster::SpanList;

// Where a canvas builds its shapes: the visible part of its surface and one pixel all round, so
// that where a shape leaves the clip its outline is still told from its inside. A shape far
// larger than the surface costs no more than the surface.
raster::Window ShapeWindow(const TCanvas::Impl& d) {
    const QRect b = d.EffectiveClip().boundingRect();
    if (b.isEmpty()) return {0, 0, 0, 0};
    // QRect's right() and bottom() are inclusive, so +2 gives an exclusive edge one pixel past the
    // clip: a clip over pixels 0 to 99 yields a window from -1 to 101, covering pixels -1 to 100.
    return {b.left() - 1, b.top() - 1, b.right() + 2, b.bottom() + 2};
}

// The spans of a device rectangle, its right and bottom pixels included.
SpanList BoxSpans(const QRect& box, const raster::Window& window) {
    // RectShape takes exclusive right and bottom edges, hence the +1 on QRect's inclusive ones.
    return raster::ShapeSpans(
        raster::RectShape(box.left(), box.top(), box.right() + 1, box.bottom() + 1, window));
}

// The one-pixel ring along the inside of a device rectangle.
SpanList BoxOutline(const QRect& box, const raster::Window& window) {
    SpanList outline;
    SpanList interior;
    // SplitOutline fills both lists; only the outline is returned, and the interior is dropped.
    raster::SplitOutline(
        raster::RectShape(box.left(), box.top(), box.right() + 1, box.bottom() + 1, window),
        outline, interior);
    return outline;
}

// Run lengths (on, off, on, off, ...) of the pen styles, in pixels.
const std::vector<int>* DashRuns(TPenStyle style) {
    static const std::vector<int> dash{18, 6};
    static const std::vector<int> dot{3, 3};
    static const std::vector<int> dashDot{9, 6, 3, 6};
    static const std::vector<int> dashDotDot{9, 3, 3, 3, 3, 3};
    static const std::vector<int> alternate{1, 1};
    switch (style) {
        case psDash: return &dash;
        case psDot: return &dot;
        case psDashDot: return &dashDot;
        case psDashDotDot: return &dashDotDot;
        case psAlternate: return &alternate;
        // Solid, inside-frame, clear and any other style get null, which PenDrawer treats as a
        // solid line.
        default: return nullptr;
    }
}

// Even-indexed runs are on and odd-indexed ones are gaps; the step is reduced modulo the pattern's
// total, and a negative step is wrapped back into range. With dashDot {9,6,3,6}, which totals 24:
// step 40 gives 16, then 7 after the first run and 1 after the second, which falls inside the
// third run, so it is on. Step 20 gives 20, then 11, 5 and 2, which falls inside the fourth run,
// so it is off.
bool DashOn(const std::vector<int>& runs, int step) {
    int total = 0;
    for (int r : runs) total += r;
    int pos = step % total;
    if (pos < 0) pos += total;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (pos < runs[i]) return i % 2 == 0;
        pos -= runs[i];
    }
    return false;
}

// Draws with the canvas pen in device coordinates.
class PenDrawer {
public:
    // The pen's colour, width and style and the background mode are read once here; the brush is
    // fetched later, when FillBrush runs.
    explicit PenDrawer(const TCanvas::Impl& d) : d_(d), writer_(d.MakeWriter()), rop2_(d.Rop2()) {
        const TPen& pen = *d.pen;
        // With a clear style or a clNone colour, each drawing call only advances the dash phase,
        // if anything.
        none_ = pen.Style() == psClear || pen.Color() == clNone;
        color_ = raster::ToQRgb(ResolveColor(pen.Color()));
        // A width of 0 or below draws as one pixel.
        width_ = std::max(1, pen.Width());
        runs_ = DashRuns(pen.Style());
        if (width_ > 1) runs_ = nullptr;  // a wide styled pen draws solid lines
        // In opaque background mode the gaps of a styled thin line are painted with the background
        // colour; otherwise they are left as they are.
        gapsOpaque_ = d.bkMode == OPAQUE;
        gapColor_ = raster::ToQRgb(d.bkColor);
        const QRegion clip = d.EffectiveClip();
        // bounds_ limits the pixel walk of thin lines and, grown by one pixel, the span window of
        // wide ones.
        bounds_ = clip.boundingRect();
        // A solid pen that copies its colour into one visible rectangle writes its pixels
        // straight into the rows: every pixel inside that rectangle is visible.
        const std::vector<QRect>& rects = writer_.ClipRects();
        // A monochrome surface, a mix mode other than copy, or a clip of several rectangles keeps
        // the PutPixel path.
        direct_ = !none_ && runs_ == nullptr && rop2_ == raster::R2_COPYPEN &&
                  !writer_.Monochrome() && rects.size() == 1;
        if (direct_) directBounds_ = rects.front();
    }

    bool None() const { return none_; }
    bool Wide() const { return width_ > 1; }
    bool Styled() const { return runs_ != nullptr; }
    int Width() const { return width_; }

    // A one-pixel line from a towards b, b left out; the style continues from phase.
    void Thin(QPoint a, QPoint b, int& phase) {
        if (none_) {
            phase += Steps(a, b);
            return;
        }
        if (direct_) {
            Direct(a, b);
            phase += Steps(a, b);
            return;
        }
        // index is the pixel's position along this segment, added to phase so the pattern resumes
        // where the last segment stopped.
        raster::ForEachThinLinePixel(a, b, bounds_, [&](int x, int y, int index) {
            if (runs_ == nullptr || DashOn(*runs_, phase + index)) {
                writer_.PutPixel(x, y, color_, rop2_);
            } else if (gapsOpaque_) {
                writer_.PutPixel(x, y, gapColor_, rop2_);
            }
        });
        phase += Steps(a, b);
    }

    // Pixels in order (an outline traced around a shape), styled from phase 0.
    void Trace(const std::vector<QPoint>& pixels) {
        if (none_) return;
        int step = 0;
        for (const QPoint& p : pixels) {
            if (runs_ == nullptr || DashOn(*runs_, step)) {
                writer_.PutPixel(p.x(), p.y(), color_, rop2_);
            } else if (gapsOpaque_) {
                writer_.PutPixel(p.x(), p.y(), gapColor_, rop2_);
            }
            ++step;
        }
    }

    SpanList WideSpans(QPoint a, QPoint b) const {
        // The window is one pixel larger than the clip's bounding box, as ShapeWindow's is, so a
        // wide line ending at the clip still has its edge built.
        return raster::WideLineSpans(a, b, width_, bounds_.adjusted(-1, -1, 1, 1));
    }

    void FillSpans(const SpanList& spans) {
        if (none_) return;
        // The pen colour goes back through FromQRgb because SolidPaint takes the canvas colour
        // form, and the pen's mix mode is applied.
        writer_.SetPaint(d_.SolidPaint(raster::FromQRgb(color_)), rop2_);
        writer_.Fill(spans);
    }

    // Brush over the spans, with the pen's mix mode.
    void FillBrush(const SpanList& spans) {
        // Unlike FillSpans this runs even for a clear pen, since the brush does not depend on the
        // pen.
        writer_.SetPaint(d_.BrushPaint(), rop2_);
        writer_.Fill(spans);
    }

    // The pixels of the lines through the points (closed: back to the first), each once.
    void Lines(const std::vector<QPoint>& points, bool closed) {
        // Fewer than two points draw nothing; a closed list gains the segment from the last point
        // back to the first through the modulo index.
        if (points.size() < 2) return;
        const std::size_t segments = closed ? points.size() : points.size() - 1;
        // The spans of all wide segments are united before a single fill, so overlapping joints
        // are painted once, which matters for non-copy mix modes.
        if (Wide()) {
            SpanList spans;
            for (std::size_t i = 0; i < segments; ++i) {
                SpanList s = WideSpans(points[i], points[(i + 1) % points.size()]);
                spans.insert(spans.end(), s.begin(), s.end());
            }
            FillSpans(raster::UnionSpans(std::move(spans)));
            return;
        }
        // Thin segments share one phase starting at 0. Each segment leaves out its end point,
        // which the next one starts with, so an open polyline leaves its very last point
        // unpainted.
        int phase = 0;
        for (std::size_t i = 0; i < segments; ++i)
            Thin(points[i], points[(i + 1) % points.size()], phase);
    }

private:
    // A line of the direct case: straight ones as runs of rows or columns.
    void Direct(QPoint a, QPoint b) {
        // Writes color_ straight into the row buffers without PutPixel, relying on the conditions
        // that set direct_.
        const QRect& r = directBounds_;
        if (a.x() == b.x() && a.y() != b.y()) {
            if (a.x() < r.left() || a.x() > r.right()) return;
            // From a towards b, b left out.
            const int from = std::max(r.top(), a.y() < b.y() ? a.y() : b.y() + 1);
            const int to = std::min(r.bottom(), a.y() < b.y() ? b.y() - 1 : a.y());
            for (int y = from; y <= to; ++y) writer_.Line(y)[a.x()] = color_;
            return;
        }
        if (a.y() == b.y() && a.x() != b.x()) {
            if (a.y() < r.top() || a.y() > r.bottom()) return;
            const int from = std::max(r.left(), a.x() < b.x() ? a.x() : b.x() + 1);
            const int to = std::min(r.right(), a.x() < b.x() ? b.x() - 1 : a.x());
            // A horizontal line wholly outside the clip, or of one pixel clipped away, leaves from
            // past to.
            if (from > to) return;
            QRgb* line = writer_.Line(a.y());
            raster::FillPixels(line + from, line + to + 1, color_);
            return;
        }
        // Slanted lines are walked pixel by pixel inside the single clip rectangle; the index is
        // unused because a direct line is never styled.
        raster::ForEachThinLinePixel(a, b, r,
                                     [&](int x, int y, int) { writer_.Line(y)[x] = color_; });
    }

    // The larger of the two axis distances, which is the pixel count of a thin line from a to b
    // with b left out.
    static int Steps(QPoint a, QPoint b) {
        return std::max(std::abs(b.x() - a.x()), std::abs(b.y() - a.y()));
    }

    const TCanvas::Impl& d_;
    raster::Writer writer_;
    int rop2_;
    bool none_ = false;
    QRgb color_ = 0;
    int width_ = 1;
    // Points into DashRuns' static tables, or is null for a solid line.
    const std::vector<int>* runs_ = nullptr;
    bool gapsOpaque_ = false;
    QRgb gapColor_ = 0;
    QRect bounds_;
    bool direct_ = false;
    QRect directBounds_;
};

enum class ShapeKind { Rectangle, RoundRect, Ellipse };

// Edges and corner sizes worked out in 64 bits (a pen may be as wide as an int goes), held to
// what the canvas's coordinates allow.
raster::RowShape MakeShape(ShapeKind kind, long long l, long long t, long long r, long long b,
                           long long cw, long long ch, const raster::Window& window) {
    // Each edge is clamped on its own after DrawShape's 64-bit arithmetic, so an edge pushed past
    // the range by a wide pen is held at the limit instead of wrapping.
    const int left = ClampCoordinate(l);
    const int top = ClampCoordinate(t);
    const int right = ClampCoordinate(r);
    const int bottom = ClampCoordinate(b);
    switch (kind) {
        case ShapeKind::Rectangle: return raster::RectShape(left, top, right, bottom, window);
        case ShapeKind::RoundRect:
            return raster::RoundRectShape(left, top, right, bottom, ClampCoordinate(cw),
                                          ClampCoordinate(ch), window);
        case ShapeKind::Ellipse: return raster::EllipseShape(left, top, right, bottom, window);
    }
    return {};
}

// A styled outline around a rounded shape is traced pixel by pixel in order around the whole
// shape, its dashes counted from one point of it: such a shape is built whole while it is of a
// size a screen shows, and only where it is seen beyond that.
constexpr int kWholeTraceExtent = 1 << 14;

}  // namespace

// Restarting the phase makes the next styled line begin with a dash.
void TCanvas::MoveTo(int x, int y) {
    impl_->penPos = {x, y};
    impl_->dashPhase = 0;
}

// The pen position moves even when nothing can be drawn, so later calls continue from it. Thin
// lines carry dashPhase from one LineTo to the next, while wide lines are solid and leave it as it
// is.
void TCanvas::LineTo(int x, int y) {
    Impl& d = *impl_;
    const TPoint from = d.penPos;
    d.penPos = {x, y};
    if (!d.Drawable()) return;
    TCanvasChange change(*this);
    PenDrawer pen(d);
    const QPoint a = d.ToDevice(from.X, from.Y);
    const QPoint b = d.ToDevice(x, y);
    if (pen.Wide()) {
        pen.FillSpans(pen.WideSpans(a, b));
    } else {
        pen.Thin(a, b, d.dashPhase);
    }
}

void TCanvas::Polyline(const std::vector<TPoint>& points) {
    Impl& d = *impl_;
    if (!d.Drawable() || points.size() < 2) return;
    TCanvasChange change(*this);
    std::vector<QPoint> device;
    device.reserve(points.size());
    for (const TPoint& p : points) device.push_back(d.ToDevice(p.X, p.Y));
    // One Lines call draws every segment, so a wide polyline's joints are merged and a styled
    // one's pattern runs through each vertex; penPos and dashPhase are neither read nor moved.
    PenDrawer(d).Lines(device, false);
}

// Each group is its own Polyline, so dashes restart and wide spans are united within one group
// only. A negative count, or one reaching past the points left, ends the loop with the earlier
// groups already drawn: with 5 points and counts {2,4}, the first group draws and the second,
// needing 4 of 3, stops.
void TCanvas::PolylinesOneByOne(const std::vector<TPoint>& points, const std::vector<int>& counts) {
    std::size_t at = 0;
    for (const int count : counts) {
        if (count < 0 || static_cast<std::size_t>(count) > points.size() - at) return;
        const auto begin = points.begin() + static_cast<std::ptrdiff_t>(at);
        Polyline(std::vector<TPoint>(begin, begin + count));
        at += static_cast<std::size_t>(count);
    }
}

// Unlike PolylinesOneByOne, all groups share one PenDrawer and one canvas change; Lines still
// restarts the phase for each group, and the same count checks stop the loop.
void TCanvas::PolyPolyline(const std::vector<TPoint>& points, const std::vector<int>& counts) {
    Impl& d = *impl_;
    if (!d.Drawable()) return;
    TCanvasChange change(*this);
    PenDrawer pen(d);
    std::vector<QPoint> device;
    std::size_t at = 0;
    for (const int count : counts) {
        if (count < 0 || static_cast<std::size_t>(count) > points.size() - at) return;
        device.clear();
        for (std::size_t i = at; i < at + static_cast<std::size_t>(count); ++i)
            device.push_back(d.ToDevice(points[i].X, points[i].Y));
        pen.Lines(device, false);
        at += static_cast<std::size_t>(count);
    }
}

namespace {

// Outline by the pen and inside by the brush of a rectangle, rounded rectangle or ellipse in
// device coordinates.
void DrawShape(const TCanvas::Impl& d, ShapeKind kind, QRect box, int cw, int ch) {
    PenDrawer pen(d);
    const raster::Window window = ShapeWindow(d);
    const long long l = box.left();
    const long long t = box.top();
    // box has inclusive edges, so r and b are exclusive edges, held in 64 bits for the pen
    // arithmetic below.
    const long long r = box.right() + 1LL;
    const long long b = box.bottom() + 1LL;
    if (d.pen->Style() == psClear) {
        // Without a pen the inside reaches one pixel less to the right and bottom.
        pen.FillBrush(raster::ShapeSpans(MakeShape(kind, l, t, r - 1, b - 1, cw, ch, window)));
        return;
    }
    if (pen.Wide()) {
        // Unless the pen is inside-frame, the outline straddles the shape's edge: w/2 pixels go
        // outward at the left and top, (w-1)/2 at the right and bottom, and the corner sizes grow
        // by w. With w=5 and edges 10 and 20, outer spans 8 to 22 and inner 13 to 17, a band 5
        // pixels thick on each side. An inside-frame pen keeps the outer edge on the box and puts
        // the whole width inside.
        const long long w = pen.Width();
        const bool inside = d.pen->Style() == psInsideFrame;
        const long long lo = inside ? 0 : w / 2;
        const long long hi = inside ? 0 : (w - 1) / 2;
        const long long grow = inside ? 0 : w;
        const raster::RowShape outer =
            MakeShape(kind, l - lo, t - lo, r + hi, b + hi, cw + grow, ch + grow, window);
        const raster::RowShape inner =
            MakeShape(kind, l - lo + w, t - lo + w, r + hi - w, b + hi - w,
                      std::max(0LL, cw + grow - 2 * w), std::max(0LL, ch + grow - 2 * w), window);
        // The brush fills the inner shape and the pen fills the ring between outer and inner,
        // whose corner sizes are floored at 0.
        pen.FillBrush(raster::ShapeSpans(inner));
        pen.FillSpans(raster::Ring(outer, inner));
        return;
    }
    // A styled rectangle is drawn as four Thin lines further down, so only the rounded shapes need
    // the ordered trace.
    const bool traced = pen.Styled() && kind != ShapeKind::Rectangle;
    // A traced shape no larger than kWholeTraceExtent on both sides is built with a default Window
    // instead of the clip's, so the dash count starts from the same point however it is clipped.
    const bool whole = r - l <= kWholeTraceExtent && b - t <= kWholeTraceExtent;
    const raster::RowShape shape =
        MakeShape(kind, l, t, r, b, cw, ch, traced && whole ? raster::Window{} : window);
    SpanList outline;
    SpanList interior;
    // The brush fills only the interior, and the pen then draws the one-pixel outline.
    raster::SplitOutline(shape, outline, interior);
    pen.FillBrush(interior);
    if (!pen.Styled()) {
        pen.FillSpans(outline);
    } else if (kind == ShapeKind::Rectangle) {
        int phase = 0;
        const auto x0 = static_cast<int>(l);
        const auto y0 = static_cast<int>(t);
        const auto x1 = static_cast<int>(r - 1);
        const auto y1 = static_cast<int>(b - 1);
        const std::array<QPoint, 4> corners = {QPoint(x0, y0), QPoint(x1, y0), QPoint(x1, y1),
                                               QPoint(x0, y1)};
        // The corners are the shape's inclusive pixels, and each side leaves out its end, where
        // the next side begins, so the four calls close the loop with each corner drawn once and
        // the phase running all the way round.
        for (std::size_t i = 0; i < 4; ++i) pen.Thin(corners[i], corners[(i + 1) % 4], phase);
        // When the rectangle is one pixel wide or tall, its outline spans are also filled with the
        // pen colour after the dashed sides.
        if (r - l == 1 || b - t == 1) pen.FillSpans(outline);
    } else {
        pen.Trace(raster::OrderedOutline(shape));
    }
}

}  // namespace

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
    if (!impl_->Drawable()) return;
    TCanvasChange change(*this);
    const TRect n = NormalizeRect({left, top, right, bottom});
    if (IsRectEmpty(n)) return;
    DrawShape(*impl_, ShapeKind::Rectangle, impl_->ToDevice(n), 0, 0);
}

void TCanvas::RoundRect(int left, int top, int right, int bottom, int cornerWidth,
                        int cornerHeight) {
    if (!impl_->Drawable()) return;
    TCanvasChange change(*this);
    const TRect n = NormalizeRect({left, top, right, bottom});
    if (IsRectEmpty(n)) return;
    // Negative corner sizes are taken as their magnitude, computed in long long and then held in
    // range by ClampCoordinate.
    DrawShape(*impl_, ShapeKind::RoundRect, impl_->ToDevice(n),
              ClampCoordinate(std::llabs(cornerWidth)), ClampCoordinate(std::llabs(cornerHeight)));
}

void TCanvas::Ellipse(int left, int top, int right, int bottom) {
    if (!impl_->Drawable()) return;
    TCanvasChange change(*this);
    const TRect n = NormalizeRect({left, top, right, bottom});
    if (IsRectEmpty(n)) return;
    DrawShape(*impl_, ShapeKind::Ellipse, impl_->ToDevice(n), 0, 0);
}

void TCanvas::Polygon(const std::vector<TPoint>& points) {
    Impl& d = *impl_;
    if (!d.Drawable() || points.size() < 2) return;
    TCanvasChange change(*this);
    std::vector<QPoint> device;
    device.reserve(points.size());
    for (const TPoint& p : points) device.push_back(d.ToDevice(p.X, p.Y));
    PenDrawer pen(d);
    // The brush fills first, with any fill mode other than WINDING passed as false, and then the
    // pen outlines the closed path over it.
    pen.FillBrush(raster::PolygonSpans(device, d.polyFill == WINDING, ShapeWindow(d)));
    pen.Lines(device, true);
}

void TCanvas::FillRect(const TRect& r) {
    Impl& d = *impl_;
    if (!d.Drawable() || IsRectEmpty(r)) return;
    TCanvasChange change(*this);
    raster::Writer w = d.MakeWriter();
    // SetPaint gets no mix mode here, whereas the pen's shapes pass the pen's.
    w.SetPaint(d.BrushPaint());
    w.Fill(BoxSpans(d.ToDevice(r), ShapeWindow(d)));
}

void TCanvas::FrameRect(const TRect& r) {
    Impl& d = *impl_;
    if (!d.Drawable() || IsRectEmpty(r)) return;
    TCanvasChange change(*this);
    raster::Writer w = d.MakeWriter();
    w.SetPaint(d.BrushPaint());
    // The brush paints the one-pixel frame along the inside of the device rectangle.
    w.Fill(BoxOutline(d.ToDevice(r), ShapeWindow(d)));
}

void TCanvas::FillRgn(const TRegion& region) {
    Impl& d = *impl_;
    if (!d.Drawable()) return;
    TCanvasChange change(*this);
    raster::Writer w = d.MakeWriter();
    w.SetPaint(d.BrushPaint());
    // Only the rows that can be seen are walked, however far the region reaches.
    const QRegion device =
        region.Data().region.translated(d.surface.origin).intersected(d.EffectiveClip());
    for (const QRect& r : device)
        for (int y = r.top(); y <= r.bottom(); ++y) w.FillSpan(y, r.left(), r.right() + 1);
}

bool TCanvas::PatBlt(int x, int y, int width, int height, TCopyMode rop) {
    Impl& d = *impl_;
    if (!d.Drawable()) return false;
    // Bits 16 to 23 of rop select the ternary operation, and one that needs a source returns false
    // before anything is changed.
    const unsigned index = (rop >> 16) & 0xFF;
    if (raster::Rop3UsesSource(index)) return false;
    TCanvasChange change(*this);
    // The far corner in 64 bits: a width of any size ends somewhere the canvas can hold.
    const TRect n = NormalizeRect({x, y, ClampCoordinate(static_cast<long long>(x) + width),
                                   ClampCoordinate(static_cast<long long>(y) + height)});
    if (IsRectEmpty(n)) return true;
    const raster::Paint paint = d.BrushPaint();
    const bool usesPattern = raster::Rop3UsesPattern(index);
    // An operation that uses the pattern, when there is no brush, draws nothing but still reports
    // success.
    if (usesPattern && paint.kind == raster::Paint::None) return true;
    raster::Writer w = d.MakeWriter();
    const QRect box = d.ToDevice(n);
    for (const QRect& clip : w.ClipRects()) {
        const QRect part = clip.intersected(box);
        for (int py = part.top(); py <= part.bottom(); ++py)
            for (int px = part.left(); px <= part.right(); ++px) {
                QRgb p = 0;
                // A pixel for which the paint gives no pattern value is left as it is.
                if (usesPattern && !paint.At(px, py, p)) continue;
                if (w.Monochrome()) p = raster::Quantize(p);
                // The pixel is computed with a zero source and the current destination, then
                // written in copy mode so the raster operation alone decides the result.
                w.PutPixel(px, py, raster::ApplyRop3(index, p, 0, w.Get(px, py)),
                           raster::R2_COPYPEN);
            }
    }
    return true;
}

void TCanvas::GradientFill(const TRect& r, TColor start, TColor stop, unsigned mode) {
    Impl& d = *impl_;
    // A clNone at either end draws nothing.
    if (!d.Drawable() || IsRectEmpty(r) || start == clNone || stop == clNone) return;
    TCanvasChange change(*this);
    const QRect box = d.ToDevice(r);
    raster::Paint paint;
    paint.kind = raster::Paint::Gradient;
    paint.fore = raster::ToQRgb(ResolveColor(start));
    paint.back = raster::ToQRgb(ResolveColor(stop));
    // The gradient runs along x with GRADIENT_FILL_RECT_H and along y otherwise, from start at the
    // box's left or top over its width or height.
    paint.horizontal = mode == GRADIENT_FILL_RECT_H;
    paint.origin = paint.horizontal ? box.left() : box.top();
    paint.length = paint.horizontal ? box.width() : box.height();
    raster::Writer w = d.MakeWriter();
    w.SetPaint(paint);
    w.Fill(BoxSpans(box, ShapeWindow(d)));
}

void TCanvas::DrawFocusRect(const TRect& r) {
    Impl& d = *impl_;
    if (!d.Drawable() || IsRectEmpty(r)) return;
    TCanvasChange change(*this);
    raster::Writer w = d.MakeWriter();
    for (const Span& s : BoxOutline(d.ToDevice(r), ShapeWindow(d)))
        for (int x = s.x0; x < s.x1; ++x)
            if (((x + s.y) & 1) == 0) w.PutPixel(x, s.y, 0xFFFFFFFFu, raster::R2_XORPEN);
}

void TCanvas::InvertRect(const TRect& r) {
    Impl& d = *impl_;
    if (!d.Drawable() || IsRectEmpty(r)) return;
    TCanvasChange change(*this);
    raster::Writer w = d.MakeWriter();
    // R2_NOT inverts the destination pixels, so a second call on the same rectangle restores them.
    w.SetPaint(d.SolidPaint(0), raster::R2_NOT);
    w.Fill(BoxSpans(d.ToDevice(r), ShapeWindow(d)));
}

// Runs even when the canvas cannot be drawn, shrinking inside and honouring BF_ADJUST, and always
// returns true. Each selected ring draws one pixel on every side named in flags and then steps one
// pixel inward on those sides, the outer ring first. With both rings and all four sides on
// (0,0,10,10), the outer ring lies on the box, the inner on (1,1,9,9), and BF_MIDDLE fills
// (2,2,8,8).
bool TCanvas::DrawEdge(TRect& r, unsigned edge, unsigned flags) {
    Impl& d = *impl_;
    TRect inside = r;
    struct Ring {
        unsigned raised;
        unsigned sunken;
        TColor raisedUL, raisedLR, sunkenUL, sunkenLR;
    };
    // Outer ring, then inner ring: upper-left and lower-right colours.
    const std::array<Ring, 2> rings = {{
        {BDR_RAISEDOUTER, BDR_SUNKENOUTER, cl3DLight, cl3DDkShadow, clBtnShadow, clBtnHighlight},
        {BDR_RAISEDINNER, BDR_SUNKENINNER, clBtnHighlight, clBtnShadow, cl3DDkShadow, cl3DLight},
    }};
    const bool draw = d.Drawable();
    std::optional<TCanvasChange> change;
    if (draw) change.emplace(*this);
    std::optional<raster::Writer> writer;
    if (draw) writer.emplace(d.MakeWriter());
    const QRect seen = draw ? d.EffectiveClip().boundingRect() : QRect();
    for (const Ring& ring : rings) {
        // A ring with neither of its bits set is skipped and does not shrink the rectangle.
        if (!(edge & (ring.raised | ring.sunken))) continue;
        if (IsRectEmpty(inside)) break;
        // When a ring has both its raised and sunken bits set, raised wins.
        const bool raised = (edge & ring.raised) != 0;
        const TColor ul = raised ? ring.raisedUL : ring.sunkenUL;
        const TColor lr = raised ? ring.raisedLR : ring.sunkenLR;
        if (draw) {
            raster::Writer& w = *writer;
            const QRect b = d.ToDevice(inside);
            const int l = b.left(), t = b.top(), rr = b.right(), bb = b.bottom();
            w.SetPaint(d.SolidPaint(ResolveColor(ul)));
            // Only the rows that can be seen are walked, however tall the edge.
            const int firstRow = std::max(t, seen.top());
            const int lastRow = std::min(bb, seen.bottom());
            if (flags & BF_LEFT)
                for (int y = firstRow; y <= lastRow; ++y) w.FillSpan(y, l, l + 1);
            if (flags & BF_TOP) w.FillSpan(t, l, rr + 1);
            // The right and bottom sides are painted after the top and left, so the top-right and
            // bottom-left corner pixels take the lower-right colour.
            w.SetPaint(d.SolidPaint(ResolveColor(lr)));
            if (flags & BF_RIGHT)
                for (int y = firstRow; y <= lastRow; ++y) w.FillSpan(y, rr, rr + 1);
            if (flags & BF_BOTTOM) w.FillSpan(bb, l, rr + 1);
        }
        if (flags & BF_LEFT) ++inside.Left;
        if (flags & BF_TOP) ++inside.Top;
        if (flags & BF_RIGHT) --inside.Right;
        if (flags & BF_BOTTOM) --inside.Bottom;
    }
    if (draw && (flags & BF_MIDDLE) && !IsRectEmpty(inside)) {
        const QRect b = d.ToDevice(inside);
        raster::Writer& w = *writer;
        w.SetPaint(d.SolidPaint(ResolveColor(clBtnFace)));
        const int lastRow = std::min(b.bottom(), seen.bottom());
        for (int y = std::max(b.top(), seen.top()); y <= lastRow; ++y)
            w.FillSpan(y, b.left(), b.right() + 1);
    }
    // r is written back only with BF_ADJUST, as the rectangle inside every selected ring.
    if (flags & BF_ADJUST) r = inside;
    return true;
}

}  // namespace dsp
