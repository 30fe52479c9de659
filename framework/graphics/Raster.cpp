/*
 * Turns shapes into rows of pixel spans and paints those spans into a QImage. The rectangle,
 * ellipse and rounded-rectangle builders produce a RowShape: a top row plus one half-open [x0, x1)
 * entry per row, clipped to a Window. ShapeSpans, SplitOutline, Ring and OrderedOutline then turn
 * a RowShape into span lists or boundary points, while polygons and wide lines produce span lists
 * directly. A pixel belongs to a shape when its centre (x + 0.5, y + 0.5) lies inside it. Writer
 * fills span lists through its visible clip rectangles, taking each pixel's colour from Paint::At
 * and applying the raster op.
 */
#include "framework/graphics/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace dsp::raster {

namespace {

// Tolerance so that an edge landing exactly on a pixel centre, give or take rounding error, counts
// as covering that pixel.
constexpr double kEpsilon = 1e-9;

// A whole column number held within the window's columns (its right edge included, as the end
// of a span).
int ColumnIn(double x, const Window& window) {
    // The negated comparison also sends NaN to window.left. Callers pass values already rounded by
    // ceil or floor, so the cast only changes the type.
    if (!(x > window.left)) return window.left;
    if (x >= window.right) return window.right;
    return static_cast<int>(x);
}

// Pixels whose centre x + 0.5 lies in [lo, hi], as far as the window reaches.
std::array<int, 2> CentresWithin(double lo, double hi, const Window& window = {}) {
    // Returns the half-open [first, end). For example, lo = 2.3 and hi = 5.6 give ceil(1.8) = 2
    // and floor(5.1) + 1 = 6, so pixels 2 to 5 with centres 2.5 to 5.5.
    return {ColumnIn(std::ceil(lo - 0.5 - kEpsilon), window),
            ColumnIn(std::floor(hi - 0.5 + kEpsilon) + 1, window)};
}

// The rows [first, end) of [top, bottom) inside the window; false when there are none.
bool RowsWithin(int top, int bottom, const Window& window, int& first, int& end) {
    first = std::max(top, window.top);
    end = std::min(bottom, window.bottom);
    return first < end;
}

std::size_t RowCount(int first, int end) {
    // Widened to 64 bits so end - first cannot overflow int. Every caller reaches this only after
    // RowsWithin returned true, so the count is positive.
    return static_cast<std::size_t>(std::int64_t{end} - first);
}

std::array<int, 2> Span1(const RowShape& s, int y) {
    const int i = y - s.top;
    // Rows outside the shape read as the empty span {0, 0}, so the neighbours of the first and
    // last rows count as empty.
    if (i < 0 || i >= static_cast<int>(s.rows.size())) return {0, 0};
    return s.rows[static_cast<std::size_t>(i)];
}

bool HatchOn(TBrushStyle style, int x, int y) {
    // Hatch lines repeat every 8 pixels: rows, columns, or the diagonals where x - y or x + y is a
    // multiple of 8. Any style not listed is on at every pixel.
    const bool horizontal = (y & 7) == 0;
    const bool vertical = (x & 7) == 0;
    const bool forward = ((x - y) & 7) == 0;
    const bool backward = ((x + y) & 7) == 0;
    switch (style) {
        case bsHorizontal: return horizontal;
        case bsVertical: return vertical;
        case bsFDiagonal: return forward;
        case bsBDiagonal: return backward;
        case bsCross: return horizontal || vertical;
        case bsDiagCross: return forward || backward;
        default: return true;
    }
}

int PositiveMod(int a, int m) {
    // C++ % keeps the sign of a, so -3 % 8 is -3. Adding m gives 5, which keeps pattern tiling
    // continuous across negative coordinates.
    const int r = a % m;
    return r < 0 ? r + m : r;
}

}  // namespace

RowShape RectShape(int left, int top, int right, int bottom, const Window& window) {
    RowShape s;
    // Empty or inverted boxes give a shape with no rows.
    if (right <= left || bottom <= top) return s;
    const int x0 = std::max(left, window.left);
    const int x1 = std::min(right, window.right);
    int first = 0;
    int end = 0;
    if (x0 >= x1 || !RowsWithin(top, bottom, window, first, end)) return s;
    s.top = first;
    // Every row gets the same clipped span [x0, x1).
    s.rows.assign(RowCount(first, end), {x0, x1});
    return s;
}

RowShape EllipseShape(int left, int top, int right, int bottom, const Window& window) {
    RowShape s;
    if (right <= left || bottom <= top) return s;
    // Semi-axes and centre are kept in doubles. A 10 by 6 box at (0, 0) gives a = 5, b = 3 and
    // centre (5, 3).
    const double a = (static_cast<double>(right) - left) / 2.0;
    const double b = (static_cast<double>(bottom) - top) / 2.0;
    const double cx = left + a;
    const double cy = top + b;
    int first = 0;
    int end = 0;
    if (!RowsWithin(top, bottom, window, first, end)) return s;
    s.top = first;
    s.rows.reserve(RowCount(first, end));
    for (int y = first; y < end; ++y) {
        const double dy = (y + 0.5 - cy) / b;
        const double q = 1.0 - dy * dy;
        // An empty {0, 0} entry keeps the rows indexed from s.top.
        if (q < 0) {
            s.rows.push_back({0, 0});
            continue;
        }
        // In the 10 by 6 example, row 0 gives dy = -0.833, q = 0.306 and half = 2.764. The span
        // [2.236, 7.764] then covers pixels 2 to 7.
        const double half = a * std::sqrt(q);
        s.rows.push_back(CentresWithin(cx - half, cx + half, window));
    }
    return s;
}

RowShape RoundRectShape(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight,
                        const Window& window) {
    const std::int64_t w = std::int64_t{right} - left;
    const std::int64_t h = std::int64_t{bottom} - top;
    // Corner sizes are clamped to [0, width] and [0, height] in 64 bits. A zero corner in either
    // direction, including any box with no width or height, falls back to RectShape.
    const auto ew =
        static_cast<int>(std::clamp<std::int64_t>(cornerWidth, 0, std::max<std::int64_t>(w, 0)));
    const auto eh =
        static_cast<int>(std::clamp<std::int64_t>(cornerHeight, 0, std::max<std::int64_t>(h, 0)));
    if (ew == 0 || eh == 0) return RectShape(left, top, right, bottom, window);
    RowShape s;
    if (w <= 0 || h <= 0) return s;
    const double ra = ew / 2.0;
    const double rb = eh / 2.0;
    // Vertical centres of the top and bottom corner arcs; rows between them span the full width.
    const double topCentre = top + rb;
    const double bottomCentre = bottom - rb;
    int first = 0;
    int end = 0;
    if (!RowsWithin(top, bottom, window, first, end)) return s;
    s.top = first;
    s.rows.reserve(RowCount(first, end));
    for (int y = first; y < end; ++y) {
        const double py = y + 0.5;
        double inset = 0;
        double dy = 0;
        bool corner = false;
        if (py < topCentre) {
            dy = (py - topCentre) / rb;
            corner = true;
        } else if (py > bottomCentre) {
            dy = (py - bottomCentre) / rb;
            corner = true;
        }
        if (corner) {
            const double q = 1.0 - dy * dy;
            if (q < 0) {
                s.rows.push_back({0, 0});
                continue;
            }
            // How far the arc pulls in on each side. With ra = rb = 4, the top row has dy = -0.875
            // and sqrt(q) = 0.484, so the inset is 4 - 1.94 = 2.06.
            inset = ra - ra * std::sqrt(q);
        }
        s.rows.push_back(CentresWithin(left + inset, right - inset, window));
    }
    return s;
}

SpanList ShapeSpans(const RowShape& shape) {
    SpanList spans;
    spans.reserve(shape.rows.size());
    for (std::size_t i = 0; i < shape.rows.size(); ++i) {
        const auto& r = shape.rows[i];
        // Empty rows are dropped, and index i maps back to row top + i.
        if (r[0] < r[1]) spans.push_back({shape.top + static_cast<int>(i), r[0], r[1]});
    }
    return spans;
}

// A row's interior is its part also covered by the rows above and below, less one pixel at each
// end. The rest is outline. For example, row [2, 8) with up [3, 7) and down [2, 8) gives interior
// [3, 7) and outline [2, 3) and [7, 8).
void SplitOutline(const RowShape& shape, SpanList& outline, SpanList& interior) {
    for (std::size_t i = 0; i < shape.rows.size(); ++i) {
        const int y = shape.top + static_cast<int>(i);
        const auto [a, b] = shape.rows[i];
        if (a >= b) continue;
        const auto up = Span1(shape, y - 1);
        const auto down = Span1(shape, y + 1);
        int ia = a + 1;
        int ib = b - 1;
        if (up[0] >= up[1] || down[0] >= down[1]) {
            // An empty neighbour forces ia = ib, so the whole row goes to the outline.
            ia = ib = 0;
        } else {
            ia = std::max({ia, up[0], down[0]});
            ib = std::min({ib, up[1], down[1]});
        }
        if (ia >= ib) {
            outline.push_back({y, a, b});
            continue;
        }
        outline.push_back({y, a, ia});
        if (ib < b) outline.push_back({y, ib, b});
        interior.push_back({y, ia, ib});
    }
}

SpanList Ring(const RowShape& outer, const RowShape& inner) {
    SpanList spans;
    for (std::size_t i = 0; i < outer.rows.size(); ++i) {
        const int y = outer.top + static_cast<int>(i);
        const auto [a, b] = outer.rows[i];
        if (a >= b) continue;
        const auto [c, d] = Span1(inner, y);
        // With no inner span, or one that misses the outer row, the whole outer row is kept.
        // Otherwise only the parts left and right of the inner span are kept.
        if (c >= d || d <= a || c >= b) {
            spans.push_back({y, a, b});
            continue;
        }
        if (a < c) spans.push_back({y, a, c});
        if (d < b) spans.push_back({y, d, b});
    }
    return spans;
}

// Sorts outline pixels by angle about the shape's centre, counter-clockwise from the positive x
// axis with y flipped to point up. stable_sort keeps ties in row order.
std::vector<QPoint> OrderedOutline(const RowShape& shape) {
    SpanList outline;
    SpanList interior;
    SplitOutline(shape, outline, interior);
    double cx = 0;
    double cy = 0;
    if (!shape.rows.empty()) {
        int minX = shape.rows.front()[0];
        int maxX = shape.rows.front()[1];
        for (const auto& r : shape.rows)
            if (r[0] < r[1]) {
                minX = std::min(minX, r[0]);
                maxX = std::max(maxX, r[1]);
            }
        cx = (minX + maxX) / 2.0;
        // With n rows starting at top, the vertical centre is top + n / 2.
        cy = shape.top + shape.rows.size() / 2.0;
    }
    std::vector<std::pair<double, QPoint>> points;
    for (const Span& s : outline)
        for (int x = s.x0; x < s.x1; ++x) {
            double angle = std::atan2(-(s.y + 0.5 - cy), x + 0.5 - cx);
            if (angle < 0) angle += 2 * std::numbers::pi;
            points.push_back({angle, QPoint(x, s.y)});
        }
    std::stable_sort(points.begin(), points.end(),
                     [](const auto& l, const auto& r) { return l.first < r.first; });
    std::vector<QPoint> result;
    result.reserve(points.size());
    for (const auto& p : points) result.push_back(p.second);
    return result;
}

// Scanline fill. For each row centre, collect where each non-horizontal edge crosses it, including
// the closing edge from the last point back to the first. Then sort the crossings and fill between
// consecutive ones while inside.
SpanList PolygonSpans(const std::vector<QPoint>& points, bool winding, const Window& window) {
    SpanList spans;
    const std::size_t n = points.size();
    if (n < 3) return spans;
    int minY = points[0].y();
    int maxY = points[0].y();
    for (const QPoint& p : points) {
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
    }
    int first = 0;
    int end = 0;
    if (!RowsWithin(minY, maxY, window, first, end)) return spans;
    std::vector<std::pair<double, int>> crossings;
    for (int y = first; y < end; ++y) {
        const double cy = y + 0.5;
        crossings.clear();
        for (std::size_t i = 0; i < n; ++i) {
            const QPoint& p = points[i];
            const QPoint& q = points[(i + 1) % n];
            if (p.y() == q.y()) continue;
            const double y0 = std::min(p.y(), q.y());
            const double y1 = std::max(p.y(), q.y());
            // The half-open test [y0, y1) counts a vertex shared by two edges only once.
            if (cy < y0 || cy >= y1) continue;
            const double x = p.x() + (cy - p.y()) * (static_cast<double>(q.x()) - p.x()) /
                                         (static_cast<double>(q.y()) - p.y());
            // Edges going down count +1 and edges going up count -1. Winding fill sums these,
            // while even-odd only counts crossings.
            crossings.push_back({x, q.y() > p.y() ? 1 : -1});
        }
        std::sort(crossings.begin(), crossings.end(),
                  [](const auto& l, const auto& r) { return l.first < r.first; });
        int count = 0;
        for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
            count += winding ? crossings[i].second : 1;
            // Two overlapping squares drawn the same way give counts 1, 2, 1 across a row. Winding
            // fills all three gaps, while even-odd leaves the middle gap, with count 2, empty.
            const bool inside = winding ? count != 0 : (count & 1) != 0;
            if (!inside) continue;
            // Takes the first pixel whose centre lies at or right of the crossing. A crossing at
            // 3.2 gives ceil(2.7) = 3, the pixel centred at 3.5.
            const int x0 = ColumnIn(std::ceil(crossings[i].first - 0.5), window);
            const int x1 = ColumnIn(std::ceil(crossings[i + 1].first - 0.5), window);
            if (x0 < x1) spans.push_back({y, x0, x1});
        }
    }
    // Intervals from different crossings may touch or overlap; UnionSpans sorts and merges them.
    return UnionSpans(std::move(spans));
}

std::vector<LinePixel> ThinLinePixels(QPoint a, QPoint b, const QRect& bounds) {
    std::vector<LinePixel> pixels;
    ForEachThinLinePixel(a, b, bounds, [&](int x, int y, int index) {
        pixels.push_back({x, y, index});
    });
    return pixels;
}

SpanList WideLineSpans(QPoint a, QPoint b, int width, const QRect& bounds) {
    SpanList spans;
    // Zero-length lines, widths of 1 or less, and empty bounds produce no spans.
    if (a == b || width <= 1 || bounds.isEmpty()) return spans;
    // Odd widths centre the line on pixel centres, even widths on pixel corners, so that a
    // horizontal line of width w covers exactly w rows.
    const double shift = (width % 2 == 1) ? 0.5 : 0.0;
    const double ax = a.x() + shift;
    const double ay = a.y() + shift;
    const double bx = b.x() + shift;
    const double by = b.y() + shift;
    // The line covers every point within r of segment a to b: a disc at each end plus the band
    // between them. This shape is convex, so each row's cover is one interval [lo, hi].
    const double r = width / 2.0;
    const double len = std::hypot(bx - ax, by - ay);
    const double ux = (bx - ax) / len;
    const double uy = (by - ay) / len;
    // Rows are scanned one beyond the rounded extent on each side. QRect::bottom() is inclusive,
    // hence y <= yBottom.
    const int yTop = std::max(bounds.top(), static_cast<int>(std::floor(std::min(ay, by) - r)) - 1);
    const int yBottom =
        std::min(bounds.bottom(), static_cast<int>(std::ceil(std::max(ay, by) + r)) + 1);
    for (int y = yTop; y <= yBottom; ++y) {
        const double cy = y + 0.5;
        double lo = 1e300;
        double hi = -1e300;
        auto add = [&](double l, double h) {
            if (l > h) return;
            lo = std::min(lo, l);
            hi = std::max(hi, h);
        };
        for (const auto& [px, py] : {std::pair{ax, ay}, std::pair{bx, by}}) {
            const double d = cy - py;
            if (std::abs(d) <= r + kEpsilon) {
                // End cap: the half chord of the disc of radius r at this row's vertical offset d.
                const double h = std::sqrt(std::max(0.0, r * r - d * d));
                add(px - h, px + h);
            }
        }
        // The band between the two ends: projection within [0, len], distance at most r.
        double bandLo = -1e300;
        double bandHi = 1e300;
        const double ry = cy - ay;
        if (std::abs(ux) > kEpsilon) {
            // Solving (x - ax)·ux + ry·uy = t for x at t = 0 and t = len gives the x range whose
            // projection onto the line lies on the segment.
            double t0 = ax + (0 - ry * uy) / ux;
            double t1 = ax + (len - ry * uy) / ux;
            if (t0 > t1) std::swap(t0, t1);
            bandLo = std::max(bandLo, t0);
            bandHi = std::min(bandHi, t1);
        } else if (ry * uy < -kEpsilon || ry * uy > len + kEpsilon) {
            bandLo = 1;
            bandHi = 0;
        }
        if (std::abs(uy) > kEpsilon) {
            // The distance to the line is |(x - ax)·uy - ry·ux|. Setting it to ±r and solving for
            // x gives the band's edges.
            double c0 = ax + (ux * ry - r) / uy;
            double c1 = ax + (ux * ry + r) / uy;
            if (c0 > c1) std::swap(c0, c1);
            bandLo = std::max(bandLo, c0);
            bandHi = std::min(bandHi, c1);
        } else if (std::abs(ux * ry) > r + kEpsilon) {
            bandLo = 1;
            bandHi = 0;
        }
        add(bandLo, bandHi);
        if (lo > hi) continue;
        // Taken with the default window, then clipped to bounds; right() is inclusive, so the end
        // is right() + 1.
        auto [x0, x1] = CentresWithin(lo, hi);
        x0 = std::max(x0, bounds.left());
        x1 = std::min(x1, bounds.right() + 1);
        if (x0 < x1) spans.push_back({y, x0, x1});
    }
    return spans;
}

// Sorts by row, then by start, and merges spans that overlap or touch: [2, 5) and [5, 8) on one
// row become [2, 8). Empty spans are dropped.
SpanList UnionSpans(SpanList spans) {
    std::sort(spans.begin(), spans.end(),
              [](const Span& l, const Span& r) { return l.y != r.y ? l.y < r.y : l.x0 < r.x0; });
    SpanList merged;
    for (const Span& s : spans) {
        if (s.x0 >= s.x1) continue;
        if (!merged.empty() && merged.back().y == s.y && s.x0 <= merged.back().x1) {
            merged.back().x1 = std::max(merged.back().x1, s.x1);
        } else {
            merged.push_back(s);
        }
    }
    return merged;
}

QRegion RegionFromSpans(const SpanList& spans) {
    const SpanList merged = UnionSpans(spans);
    std::vector<QRect> rects;
    rects.reserve(merged.size());
    // Each merged span becomes a one-pixel-high rectangle.
    for (const Span& s : merged) rects.emplace_back(s.x0, s.y, s.x1 - s.x0, 1);
    QRegion region;
    if (!rects.empty()) region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}

// Returns false when the pixel is not drawn; out is then left unchanged. Hatch gaps are drawn in
// back only when backOpaque is set.
bool Paint::At(int x, int y, QRgb& out) const {
    switch (kind) {
        case None: return false;
        case Solid: out = fore; return true;
        case Hatch:
            if (HatchOn(hatch, x, y)) {
                out = fore;
                return true;
            }
            if (backOpaque) {
                out = back;
                return true;
            }
            return false;
        case Pattern: {
            const int px = PositiveMod(x, pattern->width);
            const int py = PositiveMod(y, pattern->height);
            const TColorRef c = pattern->pixels[static_cast<std::size_t>(py) * pattern->width + px];
            // Monochrome patterns map black (low 24 bits zero) to fore and any other colour to
            // back; other patterns convert the stored colour.
            out = pattern->monochrome ? ((c & 0xFFFFFF) == 0 ? fore : back) : ToQRgb(c);
            return true;
        }
        case Gradient: {
            // The position is clamped to [0, length], then each channel blends linearly. With
            // length 100 and i = 25, red going from 200 to 0 gives (200·75 + 0·25) / 100 = 150.
            const long long i = std::clamp<long long>((horizontal ? x : y) - origin, 0, length);
            auto mix = [&](int a, int b) {
                return static_cast<int>((a * (length - i) + b * i) / length);
            };
            out = qRgb(mix(qRed(fore), qRed(back)), mix(qGreen(fore), qGreen(back)),
                       mix(qBlue(fore), qBlue(back)));
            return true;
        }
    }
    return false;
}

std::shared_ptr<const std::vector<QRect>> VisibleRects(const QRegion& region, const QRect& bounds) {
    const QRegion visible = region.intersected(bounds);
    // The clip is intersected with the image rectangle once, and the rectangle list is held by
    // shared pointer so other writers can take it through the second constructor.
    return std::make_shared<const std::vector<QRect>>(visible.begin(), visible.end());
}

Writer::Writer(QImage& image, const QRegion& clip, bool monochrome)
    : image_(image), rects_(VisibleRects(clip, image.rect())), monochrome_(monochrome) {}

Writer::Writer(QImage& image, Rects rects, bool monochrome)
    : image_(image), rects_(std::move(rects)), monochrome_(monochrome) {}

QRgb Writer::Get(int x, int y) const {
    // Alpha is forced to opaque, so callers always see full alpha whatever the stored byte.
    return reinterpret_cast<const QRgb*>(image_.constScanLine(y))[x] | 0xFF000000u;
}

void Writer::PaintPixel(int x, int y) {
    QRgb c;
    if (!paint_.At(x, y, c)) return;
    PutPixel(x, y, c, rop2_);
}

void Writer::FillSpan(int y, int x0, int x1) {
    if (paint_.kind == Paint::None || x0 >= x1) return;
    for (const QRect& r : *rects_) {
        // QRect bottom() and right() are inclusive, hence the y test and right() + 1.
        if (y < r.top() || y > r.bottom()) continue;
        const int a = std::max(x0, r.left());
        const int b = std::min(x1, r.right() + 1);
        if (a >= b) continue;
        QRgb* line = Line(y);
        // Fast path: a solid copy needs no per-pixel colour or raster op, so the run is filled
        // directly, quantized first on monochrome targets.
        if (paint_.kind == Paint::Solid && rop2_ == R2_COPYPEN) {
            const QRgb c = (monochrome_ ? Quantize(paint_.fore) : paint_.fore) | 0xFF000000u;
            FillPixels(line + a, line + b, c);
            continue;
        }
        QRgb c;
        // Each pixel otherwise takes its own colour from Paint::At and goes through the raster op;
        // pixels where At returns false are skipped.
        for (int x = a; x < b; ++x)
            if (paint_.At(x, y, c)) Put(line, x, y, c, rop2_);
    }
}

void Writer::Fill(const SpanList& spans) {
    // Spans are filled in list order, so overlapping spans paint their shared pixels twice. Under
    // a raster op that reads the destination, the result then depends on that overlap.
    for (const Span& s : spans) FillSpan(s.y, s.x0, s.x1);
}

}  // namespace dsp::raster
