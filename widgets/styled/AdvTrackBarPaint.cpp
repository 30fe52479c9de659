// The fader's painting and its drawing kit.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "framework/controls/StdControlSupport.h"
#include "framework/graphics/Bitmap.h"
#include "framework/graphics/ImageList.h"
#include "framework/text/Numbers.h"
#include "widgets/styled/AdvTrackBar.h"

namespace dsp {

namespace {

// Pen colour for the light edges that the thumb shapes draw around or inside their border colour.
constexpr TColor kHighlight = 16777215;  // white

// Channels are plain ints, so the blends below can hold intermediate values and are only rounded
// at the end.
struct TRgb {
    int r, g, b;
};

// Resolves system colours through ColorToRGB first, so the channels are actual red, green and blue
// values.
TRgb RgbOf(TColor color) {
    const auto c = static_cast<TColorRef>(ColorToRGB(color));
    return {GetRValue(c), GetGValue(c), GetBValue(c)};
}

// Rounds a blended channel to the nearest integer. Every blend here lies between two real channel
// values, so the result stays within a channel's range.
int RoundChannel(double v) { return static_cast<int>(Round(v)); }

// Runs draw with the canvas clipped (also) to the region, given in the canvas's logical
// coordinates.
template <typename Draw>
void WithClipRegion(TCanvas* canvas, TRegion region, Draw draw) {
    // Saving the DC means the RestoreDC at the end puts back whatever clip was active before,
    // however draw changed it.
    const int saved = canvas->SaveDC();
    const TPoint viewport = canvas->ViewportOrg();
    const TPoint window = canvas->WindowOrg();
    // Clip regions work in device coordinates, so the logical region is shifted by the viewport
    // origin minus the window origin. The region is a by-value copy, so the caller's region is not
    // moved.
    region.Offset(viewport.X - window.X, viewport.Y - window.Y);
    TRegion current;
    // If a clip is already active, the new clip is the intersection of the two, so drawing never
    // escapes the earlier clip.
    if (canvas->GetClipRgn(current)) CombineRgn(region, region, current, RGN_AND);
    canvas->SelectClipRgn(&region);
    draw();
    canvas->RestoreDC(saved);
}

// Converts an integer rect into a GDI+ float rect of origin plus width and height, the form the
// GDI+ brush and fill calls take.
TGPRectF RectF(const TRect& r) {
    return MakeGPRectF(static_cast<REAL>(r.Left), static_cast<REAL>(r.Top),
                       static_cast<REAL>(r.Width()), static_cast<REAL>(r.Height()));
}

void DrawPicture(TCanvas* canvas, TGDIPPicture* picture, int x, int y) {
    // Image sizes are loaded only when not yet known, because the target rect below is built from
    // them.
    if (picture->Width() <= 0 || picture->Height() <= 0) picture->GetImageSizes();
    picture->SetTransparent(true);
    // Draws the picture unscaled, with its top-left at (x, y).
    picture->Draw(canvas, Rect(x, y, x + picture->Width(), y + picture->Height()));
}

void Line(TCanvas* canvas, int x1, int y1, int x2, int y2) {
    canvas->MoveTo(x1, y1);
    canvas->LineTo(x2, y2);
}

}  // namespace

// ---- the drawing kit

void DrawGradientBands(TCanvas* canvas, TColor from, TColor to, bool horizontal, const TRect& r,
                       int bands) {
    // A band count of zero or less is treated as one band, so a solid fill in the from colour.
    const int n = bands <= 0 ? 1 : bands;
    const TRgb a = RgbOf(from);
    const TRgb b = RgbOf(to);
    // The far edge along the gradient axis is pulled in by one pixel. Each band is one pixel wider
    // than its step, so the last band ends exactly on the original edge.
    TRect area = r;
    if (horizontal) {
        --area.Right;
    } else {
        --area.Bottom;
    }
    const double extent = horizontal ? area.Width() : area.Height();
    const double d = extent / n;
    const int start = horizontal ? area.Left : area.Top;
    // Bands are one pixel longer than the rounded step so that rounded band starts leave no gaps.
    // Example: width 100 and 4 bands give an extent of 99, d = 24.75 and size 26. The bands start
    // at offsets 0, 25, 50 and 74, and the last one ends at 100.
    const int size = static_cast<int>(Round(d)) + 1;
    canvas->Brush()->SetStyle(bsSolid);
    // Band k gets the colour k/n of the way from `from` to `to`, so the last band never quite
    // reaches `to`. Example: a channel going from 0 to 200 in 4 bands gives 0, 50, 100 and 150.
    for (int k = 0; k < n; ++k) {
        const TColor c =
            static_cast<TColor>(RGB(RoundChannel(a.r + (b.r - a.r) * static_cast<double>(k) / n),
                                    RoundChannel(a.g + (b.g - a.g) * static_cast<double>(k) / n),
                                    RoundChannel(a.b + (b.b - a.b) * static_cast<double>(k) / n)));
        // The pen is set as well as the brush, so any pen-drawn edge of the fill matches the band
        // colour.
        canvas->Pen()->SetColor(c);
        canvas->Brush()->SetColor(c);
        const int from0 = start + static_cast<int>(Round(k * d));
        const TRect band = horizontal ? TRect{from0, area.Top, from0 + size, area.Bottom}
                                      : TRect{area.Left, from0, area.Right, from0 + size};
        canvas->FillRect(band);
    }
}

void DrawDirectionalGradient(TCanvas* canvas, TColor from, TColor to,
                             advtrackbar::TGradientDirection direction, const TRect& r, int bands) {
    // The in-out directions split the rect at its midpoint and run from→to in the first half and
    // to→from in the second, so the `to` colour sits in the middle. Example: left 0 and width 100
    // give halves [0,50) and [49,100). The one-pixel overlap hides the seam.
    switch (direction) {
        case gdHorizontal: DrawGradientBands(canvas, from, to, true, r, bands); break;
        case gdVertical: DrawGradientBands(canvas, from, to, false, r, bands); break;
        case gdHorizontalInOut: {
            const int mid = r.Left + r.Width() / 2;
            DrawGradientBands(canvas, from, to, true, {r.Left, r.Top, mid, r.Bottom}, bands);
            DrawGradientBands(canvas, to, from, true, {mid - 1, r.Top, r.Right, r.Bottom}, bands);
            break;
        }
        case gdVerticalInOut: {
            const int mid = r.Top + r.Height() / 2;
            DrawGradientBands(canvas, from, to, false, {r.Left, r.Top, r.Right, mid}, bands);
            DrawGradientBands(canvas, to, from, false, {r.Left, mid - 1, r.Right, r.Bottom}, bands);
            break;
        }
    }
}

void MeasureText(TCanvas* canvas, TFont* font, const std::string& text, int& width, int& height) {
    // The canvas font is swapped for the given font only while measuring and is then restored, so
    // callers' font state is unchanged.
    TFont saved;
    saved.Assign(canvas->Font());
    canvas->Font()->Assign(font);
    const TSize extent = canvas->TextExtent(text);
    width = extent.cx;
    height = extent.cy;
    canvas->Font()->Assign(&saved);
}

// percent is the weight of color1: 100 or more returns color1, 0 or less returns color2, both
// resolved to RGB. Example: MixColors(black, white, 60) gives 0×0.6 + 255×0.4 = 102 per channel, a
// mid grey.
TColor advtrackbar::MixColors(TColor color1, TColor color2, int percent) {
    if (percent >= 100) return static_cast<TColor>(ColorToRGB(color1));
    if (percent <= 0) return static_cast<TColor>(ColorToRGB(color2));
    const TRgb a = RgbOf(color1);
    const TRgb b = RgbOf(color2);
    const double p = percent / 100.0;
    return static_cast<TColor>(RGB(RoundChannel(a.r * p + b.r * (1 - p)),
                                   RoundChannel(a.g * p + b.g * (1 - p)),
                                   RoundChannel(a.b * p + b.b * (1 - p))));
}

// Draws two nested one-pixel outlines. The first colour traces the left and top edges and an inner
// right/bottom pair two pixels in. The second traces the edges of r shifted one pixel right and
// up. flag swaps which colour goes first.
void DrawFrame3D(TCanvas* canvas, const TRect& r, bool flag, TColor color1, TColor color2) {
    const TColor first = flag ? color2 : color1;
    const TColor second = flag ? color1 : color2;
    canvas->Pen()->SetWidth(1);
    canvas->Pen()->SetColor(first);
    // The left edge is skipped for rects two pixels high or less.
    if (r.Height() > 2) Line(canvas, r.Left, r.Top, r.Left, r.Bottom);
    Line(canvas, r.Left, r.Top, r.Right, r.Top);
    Line(canvas, r.Right - 2, r.Top, r.Right - 2, r.Bottom - 2);
    Line(canvas, r.Right - 2, r.Bottom - 2, r.Left, r.Bottom - 2);
    const TRect s{r.Left + 1, r.Top, r.Right, r.Bottom - 1};
    canvas->Pen()->SetColor(second);
    Line(canvas, s.Left, s.Bottom, s.Right - 1, s.Bottom);
    Line(canvas, s.Right - 1, s.Bottom, s.Right - 1, s.Top - 1);
    Line(canvas, s.Left, s.Bottom, s.Left, s.Top + 1);
    Line(canvas, s.Left, s.Top + 1, s.Right - 2, s.Top + 1);
}

// Always returns a fully opaque GDI+ colour built from the resolved RGB channels.
ARGB MakeGDIPColor(TColor color) {
    const TRgb c = RgbOf(color);
    return OpaqueArgb(static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                      static_cast<std::uint8_t>(c.b));
}

// The caller owns the returned path and must delete it. A radius of zero or less gives a plain
// rectangle. Otherwise four quarter arcs of diameter 2×radius run clockwise from the top-left
// corner, joined by the straight edges.
TGPGraphicsPath* CreateRoundRectPath(int x, int y, int width, int height, int radius) {
    auto* path = new TGPGraphicsPath(FillModeAlternate);
    const auto fx = static_cast<REAL>(x);
    const auto fy = static_cast<REAL>(y);
    const auto w = static_cast<REAL>(width);
    const auto h = static_cast<REAL>(height);
    const auto r = static_cast<REAL>(radius);
    if (radius <= 0) {
        path->AddRectangle(MakeGPRectF(fx, fy, w, h));
        return path;
    }
    const REAL d = 2 * r;
    path->AddArc(fx, fy, d, d, 180, 90);
    path->AddLine(fx + r, fy, fx + w - r, fy);
    path->AddArc(fx + w - d, fy, d, d, 270, 90);
    path->AddLine(fx + w, fy + r, fx + w, fy + h - r);
    path->AddArc(fx + w - d, fy + h - d, d, d, 0, 90);
    path->AddLine(fx + w - r, fy + h, fx + r, fy + h);
    path->AddArc(fx, fy + h - d, d, d, 90, 90);
    path->AddLine(fx, fy + h - r, fx, fy + r);
    path->CloseFigure();
    return path;
}

void DrawRoundRectPath(TGPGraphics* graphics, int x, int y, int width, int height, int radius,
                       TColor color) {
    // A null graphics draws nothing. The path is freed by the unique_ptr, and only a one-pixel
    // outline is stroked, with no fill.
    if (graphics == nullptr) return;
    std::unique_ptr<TGPGraphicsPath> path(CreateRoundRectPath(x, y, width, height, radius));
    TGPPen pen(MakeGDIPColor(color), 1);
    graphics->DrawPath(&pen, path.get());
}

// Builds the pointer-thumb polygon: each side that carries ticks gets a point at its middle, half
// the thumb's short side deep. Example: vertical, r = (0,0,20,10), tmTopLeft gives h = 5 and the
// points (5,0), (20,0), (20,10), (5,10), (0,5), a left-pointing tip. tmBoth gives a hexagon; any
// other tick value gives a rectangle.
std::vector<TPoint> PointerOutline(const TRect& r, TTickMark ticks,
                                   TTrackBarOrientation orientation) {
    const bool topLeft = ticks == tmTopLeft || ticks == tmBoth;
    const bool bottomRight = ticks == tmBottomRight || ticks == tmBoth;
    std::vector<TPoint> points;
    if (orientation == trVertical) {
        const int h = r.Height() / 2;
        const int left = topLeft ? r.Left + h : r.Left;
        const int right = bottomRight ? r.Right - h : r.Right;
        points.push_back({left, r.Top});
        points.push_back({right, r.Top});
        if (bottomRight) points.push_back({r.Right, r.Bottom - h});
        points.push_back({right, r.Bottom});
        points.push_back({left, r.Bottom});
        if (topLeft) points.push_back({r.Left, r.Top + h});
    } else {
        const int h = r.Width() / 2;
        const int top = topLeft ? r.Top + h : r.Top;
        const int bottom = bottomRight ? r.Bottom - h : r.Bottom;
        points.push_back({r.Left, top});
        if (topLeft) points.push_back({r.Left + h, r.Top});
        points.push_back({r.Right, top});
        points.push_back({r.Right, bottom});
        if (bottomRight) points.push_back({r.Left + h, r.Bottom});
        points.push_back({r.Left, bottom});
    }
    return points;
}

// Same outline as PointerOutline as a GDI+ polygon. The caller owns the returned path.
TGPGraphicsPath* CreatePointerPath(const TRect& r, TTickMark ticks,
                                   TTrackBarOrientation orientation) {
    const std::vector<TPoint> outline = PointerOutline(r, ticks, orientation);
    std::vector<TGPPoint> points;
    for (const TPoint& p : outline) points.push_back(MakeGPPoint(p.X, p.Y));
    auto* path = new TGPGraphicsPath(FillModeAlternate);
    path->AddPolygon(points.data(), static_cast<INT>(points.size()));
    return path;
}

// Fills one half of a mirrored fill. upper selects which edge is the gradient's origin.
void FillMirrorHalf(TGPGraphics* graphics, const TRect& r, TColor colorA, bool upper,
                    TGDIPGradient gradient, TColor colorB) {
    const int w = r.Width();
    const int h = r.Height();
    // Radial fill: a solid base fill, then a path-gradient ellipse as wide and high as r. The
    // ellipse's centre point sits on the top edge's middle for the upper half and on the bottom
    // edge's middle for the lower half. The centre and surround colours swap between the halves.
    if (gradient == ggRadial) {
        TGPSolidBrush solid(MakeGDIPColor(upper ? colorA : colorB));
        graphics->FillRectangle(&solid, RectF(r));
        TGPGraphicsPath ellipse;
        // For the upper half the ellipse is raised by about half its height, so the brighter
        // centre meets the rect's top edge.
        const int y = upper ? r.Top - h / 2 + 2 : r.Top;
        ellipse.AddEllipse(static_cast<REAL>(r.Left), static_cast<REAL>(y), static_cast<REAL>(w),
                           static_cast<REAL>(h));
        TGPPathGradientBrush brush(&ellipse);
        brush.SetCenterPoint(MakeGPPointF(static_cast<REAL>(r.Left + w / 2),
                                          static_cast<REAL>(upper ? r.Top : r.Bottom)));
        const ARGB centre = MakeGDIPColor(upper ? colorB : colorA);
        const ARGB surround = MakeGDIPColor(upper ? colorA : colorB);
        brush.SetCenterColor(centre);
        INT count = 1;
        brush.SetSurroundColors(&surround, count);
        graphics->FillRectangle(&brush, RectF(r));
        return;
    }
    // ggVertical maps to a vertical linear gradient and ggDiagonalForward to a forward diagonal.
    // Any other non-radial value falls to the backward diagonal.
    const LinearGradientMode mode = gradient == ggVertical ? LinearGradientModeVertical
                                    : gradient == ggDiagonalForward
                                        ? LinearGradientModeForwardDiagonal
                                        : LinearGradientModeBackwardDiagonal;
    TGPLinearGradientBrush brush(RectF(r), MakeGDIPColor(colorA), MakeGDIPColor(colorB), mode);
    graphics->FillRectangle(&brush, RectF(r));
}

// The highlight is stroked first and the border second, so the border is on top. With shape 0 the
// outlines are rounded with a radius of half the height (vertical) or half the width, and offset
// by half the difference of the two sides. The border is inset one pixel inside the highlight. Any
// other shape strokes both as square outlines on r itself. clNone skips that outline.
void DrawMirrorBorder(TGPGraphics* graphics, const TRect& r, int shape, bool vertical,
                      TColor borderColor, TColor highlightColor) {
    const int w = r.Width();
    const int h = r.Height();
    if (highlightColor != clNone) {
        if (shape == 0) {
            if (vertical) {
                DrawRoundRectPath(graphics, r.Left + (w - h) / 2, r.Top, w, h, h / 2,
                                  highlightColor);
            } else {
                DrawRoundRectPath(graphics, r.Left, r.Top + (h - w) / 2, w, h, w / 2,
                                  highlightColor);
            }
        } else {
            DrawRoundRectPath(graphics, r.Left, r.Top, w, h, 0, highlightColor);
        }
    }
    if (borderColor != clNone) {
        if (shape == 0) {
            if (vertical) {
                const int x = r.Left + (w - h) / 2;
                DrawRoundRectPath(graphics, x + 1, r.Top + 1, w - 2, h - 2, (h - 2) / 2,
                                  borderColor);
            } else {
                const int y = r.Top + (h - w) / 2;
                DrawRoundRectPath(graphics, r.Left + 1, y + 1, w - 2, h - 2, (w - 2) / 2,
                                  borderColor);
            }
        } else {
            DrawRoundRectPath(graphics, r.Left, r.Top, w, h, 0, borderColor);
        }
    }
}

void DrawMirrorFill(TGPGraphics* graphics, TCanvas* canvas, const TRect& r, bool vertical,
                    TGDIPGradient gradientMirror, TGDIPGradient gradient, TColor mirrorColorTo,
                    TColor mirrorColor, TColor colorTo, TColor color, TColor borderColor,
                    TColor highlightColor, int shape) {
    // With no graphics given, one is created on the canvas and lives until return. With neither
    // graphics nor canvas, nothing is drawn.
    std::unique_ptr<TGPGraphics> own;
    if (graphics == nullptr) {
        if (canvas == nullptr) return;
        own = std::make_unique<TGPGraphics>(canvas);
        graphics = own.get();
    }
    graphics->SetSmoothingMode(SmoothingModeAntiAlias);
    const int h = r.Height();
    // The two halves are filled only when all four colours are set. The border and highlight are
    // still drawn either way.
    if (color != clNone && colorTo != clNone && mirrorColor != clNone && mirrorColorTo != clNone) {
        // The lower half is drawn first, from one pixel above the middle to the bottom. The upper
        // half is then drawn over it down to one pixel past the middle, so the halves overlap by a
        // few rows and the upper half wins. Example: h = 20 gives a lower half starting at row 9
        // and an upper half ending at row 11.
        FillMirrorHalf(graphics, {r.Left, r.Top + h / 2 - 1, r.Right, r.Bottom}, mirrorColorTo,
                       false, gradientMirror, mirrorColor);
        FillMirrorHalf(graphics, {r.Left, r.Top, r.Right, r.Bottom - h / 2 + 1}, color, true,
                       gradient, colorTo);
    }
    DrawMirrorBorder(graphics, r, shape, vertical, borderColor, highlightColor);
}

// Sets every other pixel around the rect. The step counter carries across the four sides, so the
// dot rhythm continues round the corners. Each side stops before its end point, which is the next
// side's start, so no corner pixel is visited twice.
void DrawDottedFocus(TCanvas* canvas, const TRect& r, TColor color) {
    const TColor c = static_cast<TColor>(ColorToRGB(color));
    int step = 0;
    auto run = [&](int x0, int y0, int x1, int y1) {
        // The sign of the difference on each axis. The rect sides make one of them zero, so each
        // run walks a straight horizontal or vertical line.
        const int dx = (x1 > x0) - (x1 < x0);
        const int dy = (y1 > y0) - (y1 < y0);
        for (int x = x0, y = y0; x != x1 || y != y1; x += dx, y += dy) {
            if (step % 2 == 0) canvas->SetPixels(x, y, c);
            ++step;
        }
    };
    run(r.Left, r.Top, r.Right, r.Top);
    run(r.Right, r.Top, r.Right, r.Bottom);
    run(r.Right, r.Bottom, r.Left, r.Bottom);
    run(r.Left, r.Bottom, r.Left, r.Top);
}

namespace {

// Maps a GDI+ gradient kind onto a band direction for the GDI band painter. ggDiagonalForward
// becomes the horizontal in-out split. A value with no case gets vertical.
advtrackbar::TGradientDirection DirectionOf(TGDIPGradient gradient) {
    switch (gradient) {
        case ggRadial: return gdHorizontal;
        case ggVertical: return gdVertical;
        case ggDiagonalForward: return gdHorizontalInOut;
        case ggDiagonalBackward: return gdVertical;
    }
    return gdVertical;
}

// Strokes a closed polygon by returning to the first point at the end. An empty list draws
// nothing.
void Outline(TCanvas* canvas, const std::vector<TPoint>& points, TColor color) {
    if (points.empty()) return;
    canvas->Pen()->SetColor(color);
    canvas->Pen()->SetWidth(1);
    canvas->MoveTo(points.front().X, points.front().Y);
    for (std::size_t i = 1; i < points.size(); ++i) canvas->LineTo(points[i].X, points[i].Y);
    canvas->LineTo(points.front().X, points.front().Y);
}

// Fills the shape of a thumb by the rule its four filled shapes share.
void FillThumbBody(TCanvas* canvas, const TRect& r, const TRegion& gdiRegion,
                   TGPGraphicsPath* gdipPath, const TRect& mirrorRect, const TThumbColours& c,
                   bool vertical, TGDIPGradient gradient, TGDIPGradient gradientMirror, int steps,
                   TColor mirrorBorder, TColor mirrorHighlight, int shape) {
    // The fill rule: no main colour means no fill. A single colour gives a solid fill clipped to
    // the shape. Two colours without both mirror colours give a banded gradient clipped to the GDI
    // region. Two colours with both mirror colours give a GDI+ mirrored fill clipped to the GDI+
    // path.
    if (c.color == clNone) return;
    if (c.colorTo != clNone) {
        if (c.mirror == clNone || c.mirrorTo == clNone) {
            WithClipRegion(canvas, gdiRegion, [&] {
                DrawDirectionalGradient(canvas, c.color, c.colorTo, DirectionOf(gradient), r,
                                        steps);
            });
        } else {
            TGPGraphics graphics(canvas);
            // The GDI+ clip keeps the rectangular mirror fill inside the thumb's outline. It is
            // reset before the graphics goes out of scope.
            graphics.SetClip(gdipPath);
            DrawMirrorFill(&graphics, canvas, mirrorRect, vertical, gradientMirror, gradient,
                           c.mirrorTo, c.mirror, c.colorTo, c.color, mirrorBorder, mirrorHighlight,
                           shape);
            graphics.ResetClip();
        }
        return;
    }
    WithClipRegion(canvas, gdiRegion, [&] {
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(c.color);
        canvas->FillRect(r);
    });
}

// Triangle kinds: 0 has its apex on the right, 1 on the left, 2 at the top, 3 at the bottom, and
// any other kind gives a diamond. The pointer shapes are four-sided, with corners cut by hh or hw
// pixels. Kind 4 cuts both bottom corners.
std::vector<TPoint> PolygonThumb(const TRect& r, TThumbShape shape, int kind) {
    const int l = r.Left;
    const int t = r.Top;
    const int rr = r.Right;
    const int b = r.Bottom;
    const int hw = r.Width() / 2;
    const int hh = r.Height() / 2;
    if (shape == tsTriangle || shape == tsTriangleLeft || shape == tsTriangleRight) {
        switch (kind) {
            case 0: return {{l, b}, {l, t}, {rr, t + hh}};
            case 1: return {{l, t + hh}, {rr, t}, {rr, b}};
            case 2: return {{l, b}, {l + hw, t}, {rr, b}};
            case 3: return {{l, t}, {rr, t}, {l + hw, b}};
            default: return {{l, t + hh}, {l + hw, t}, {rr, t + hh}, {l + hw, b}};
        }
    }
    // Right-up pointer; the left-up pointer swaps kinds 0 and 1 and mirrors 2, 3 and 5.
    if (shape == tsPointerLeftUp) {
        switch (kind) {
            case 0: return {{l, t}, {rr, t}, {rr - hh, b}, {l, b}};
            case 1: return {{l, t}, {rr, t}, {rr, b}, {l + hh, b}};
            case 2: return {{l, t}, {rr, t + hw}, {rr, b}, {l, b}};
            case 3: return {{l, t}, {rr, t}, {rr, b - hw}, {l, b}};
            case 4: return {{l, t}, {rr, t}, {rr - hh, b}, {l + hh, b}};
            default: return {{l, t}, {rr, t + hw}, {rr, b - hw}, {l, b}};
        }
    }
    switch (kind) {
        case 0: return {{l, t}, {rr, t}, {rr, b}, {l + hh, b}};
        case 1: return {{l, t}, {rr, t}, {rr - hh, b}, {l, b}};
        case 2: return {{l, t + hw}, {rr, t}, {rr, b}, {l, b}};
        case 3: return {{l, t}, {rr, t}, {rr, b}, {l, b - hw}};
        case 4: return {{l, t}, {rr, t}, {rr - hh, b}, {l + hh, b}};
        default: return {{l, t + hw}, {rr, t}, {rr, b}, {l, b - hw}};
    }
}

// The polygon pulled towards its centre by d pixels (the inner outlines of a thumb).
std::vector<TPoint> Shrunk(const std::vector<TPoint>& points, int d) {
    // The centre is the plain average of the vertices, so n must be non-zero.
    long sx = 0;
    long sy = 0;
    for (const TPoint& p : points) {
        sx += p.X;
        sy += p.Y;
    }
    const auto n = static_cast<long>(points.size());
    const double cx = static_cast<double>(sx) / n;
    const double cy = static_cast<double>(sy) / n;
    std::vector<TPoint> out;
    for (const TPoint& p : points) {
        // Each vertex moves d pixels toward the centre on each axis where it lies more than half a
        // pixel from it, and stays put on that axis otherwise. Example: the triangle (0,10),
        // (0,0), (20,5) has its centre at (6.67,5) and shrinks by 1 to (1,9), (1,1), (19,5).
        const int dx = p.X < cx - 0.5 ? d : (p.X > cx + 0.5 ? -d : 0);
        const int dy = p.Y < cy - 0.5 ? d : (p.Y > cy + 0.5 ? -d : 0);
        out.push_back({p.X + dx, p.Y + dy});
    }
    return out;
}

}  // namespace

// Dispatches on the thumb shape. Each branch fills the body through the shared fill rule, or its
// own gradient for polygon thumbs, then draws the edge outlines and a grip mark in the border
// colour.
void DrawThumbShape(TCanvas* canvas, const TRect& r, TThumbShape shape, const TThumbColours& c,
                    TTrackBarOrientation orientation, TTickMark ticks, TGDIPGradient gradient,
                    TGDIPGradient gradientMirror, int steps, int thumbSize) {
    const bool vertical = orientation == trVertical;
    const int w = r.Width();
    const int h = r.Height();
    switch (shape) {
        case tsPointer: {
            const std::vector<TPoint> outline = PointerOutline(r, ticks, orientation);
            std::unique_ptr<TGPGraphicsPath> path(CreatePointerPath(r, ticks, orientation));
            // The mirror rect is r less one pixel on the right and bottom, matching the polygon's
            // inclusive corners. Pointer thumbs pass no mirror border, because their edges are
            // drawn below.
            FillThumbBody(canvas, r, CreatePolygonRgn(outline, ALTERNATE), path.get(),
                          {r.Left, r.Top, r.Right - 1, r.Bottom - 1}, c, vertical, gradient,
                          gradientMirror, steps, clNone, clNone, 1);
            if (c.border != clNone) {
                // Three nested outlines at insets 0, 1 and 2. The middle one is in the border
                // colour and the other two in the highlight, giving a light-dark-light rim.
                for (int inset = 0; inset < 3; ++inset) {
                    const TRect in = InflateRect(r, -inset, -inset);
                    Outline(canvas, PointerOutline(in, ticks, orientation),
                            inset == 1 ? c.border : kHighlight);
                }
                canvas->Pen()->SetColor(c.border);
                // The grip is a short line across the thumb's middle, perpendicular to the track.
                // Example: a vertical thumb with w = 20 gives g = 7 and a line from left+7 to
                // left+14 at half height.
                if (vertical) {
                    const int g = w / 2 - 3;
                    const int x = r.Left + (w + 1 - g) / 2;
                    Line(canvas, x, r.Top + h / 2, x + g, r.Top + h / 2);
                } else {
                    const int e = h / 2 - 2;
                    const std::vector<TPoint> body = PointerOutline(r, ticks, orientation);
                    const int x = r.Left + w / 2;
                    Line(canvas, x, r.Top + (h - e) / 2, x, r.Top + (h - e) / 2 + e);
                }
            }
            return;
        }
        case tsRectangle:
        case tsRoundRect:
        case tsRound: {
            // The corner size is 1 for rectangles, 8 for round rects and half the thumb size for
            // round thumbs, and it is used both for the GDI region and the GDI+ path.
            const int corner =
                shape == tsRectangle ? 1 : (shape == tsRoundRect ? 8 : thumbSize / 2);
            std::unique_ptr<TGPGraphicsPath> path(CreateRoundRectPath(r.Left, r.Top, w, h, corner));
            const bool round = shape == tsRound;
            // Only round thumbs pass the border and highlight into the mirror fill, with rounded
            // shape 0. So a round thumb gets its rim only through the mirrored fill.
            FillThumbBody(canvas, r,
                          CreateRoundRectRgn(r.Left, r.Top, r.Right, r.Bottom, corner, corner),
                          path.get(), {r.Left, r.Top, r.Right - 1, r.Bottom - 1}, c, vertical,
                          gradient, gradientMirror, steps, round ? c.border : clNone,
                          round ? kHighlight : clNone, round ? 0 : 1);
            if (!round) {
                if (c.border != clNone) {
                    // A clear brush makes RoundRect stroke outlines only. It draws the highlight
                    // on the outer edge and the border one pixel in, and rectangles get a third
                    // highlight outline two pixels in.
                    canvas->Brush()->SetStyle(bsClear);
                    canvas->Pen()->SetColor(kHighlight);
                    canvas->RoundRect(r.Left, r.Top, r.Right, r.Bottom, corner, corner);
                    const TRect in = InflateRect(r, -1, -1);
                    canvas->Pen()->SetColor(c.border);
                    canvas->RoundRect(in.Left, in.Top, in.Right, in.Bottom, corner, corner);
                    if (shape == tsRectangle) {
                        const TRect in2 = InflateRect(r, -2, -2);
                        canvas->Pen()->SetColor(kHighlight);
                        canvas->Rectangle(in2);
                    }
                    canvas->Brush()->SetStyle(bsSolid);
                }
                canvas->Pen()->SetColor(c.border);
                if (vertical) {
                    const int g = w / 2 - 2;
                    const int x = r.Left + (w - g) / 2;
                    Line(canvas, x, r.Top + h / 2, x + g, r.Top + h / 2);
                } else {
                    const int e = h / 2 - 2;
                    const int x = r.Left + w / 2;
                    Line(canvas, x, r.Top + (h - e) / 2, x, r.Top + (h - e) / 2 + e);
                }
            } else if (c.border != clNone) {
                // Round thumbs with a border get a 4×4 anti-aliased dot at their centre as the
                // grip instead of a line.
                TGPGraphics graphics(canvas);
                graphics.SetSmoothingMode(SmoothingModeAntiAlias);
                std::unique_ptr<TGPGraphicsPath> grip(
                    CreateRoundRectPath(r.Left + w / 2 + 1 - 2, r.Top + h / 2 + 1 - 2, 4, 4, 2));
                TGPSolidBrush brush(MakeGDIPColor(c.border));
                graphics.FillPath(&brush, grip.get());
            }
            return;
        }
        case tsLine: {
            // Draws four adjacent one-pixel lines across the thumb, starting one pixel before its
            // middle, in colorTo, color, a 60% mix with white and a 10% mix with white.
            const int m = vertical ? h / 2 : w / 2;
            const TColor colours[4] = {c.colorTo, c.color,
                                       advtrackbar::MixColors(c.color, clWhite, 60),
                                       advtrackbar::MixColors(c.color, clWhite, 10)};
            for (int i = 0; i < 4; ++i) {
                const int at = m - 1 + i;
                canvas->Pen()->SetColor(colours[i]);
                if (vertical) {
                    Line(canvas, r.Left, r.Top + at, r.Right, r.Top + at);
                } else {
                    Line(canvas, r.Left + at, r.Top, r.Left + at, r.Bottom);
                }
            }
            return;
        }
        default: {
            // Chooses the polygon kind. The left and right triangles are fixed by orientation,
            // while other polygon shapes point toward the tick side. Example: a horizontal thumb
            // with tmTopLeft gets kind 2, an apex at the top.
            int kind = 0;
            if (shape == tsTriangleLeft) {
                kind = vertical ? 2 : 0;
            } else if (shape == tsTriangleRight) {
                kind = vertical ? 3 : 1;
            } else if (ticks == tmTopLeft) {
                kind = vertical ? 0 : 2;
            } else if (ticks == tmBoth) {
                kind = vertical ? 4 : 5;
            } else {
                kind = vertical ? 1 : 3;
            }
            const std::vector<TPoint> polygon = PolygonThumb(r, shape, kind);
            // Polygon thumbs are filled only as a gradient, so a thumb with a single colour is
            // outlined but left unfilled.
            if (c.color != clNone && c.colorTo != clNone) {
                WithClipRegion(canvas, CreatePolygonRgn(polygon, ALTERNATE), [&] {
                    DrawDirectionalGradient(canvas, c.color, c.colorTo, DirectionOf(gradient), r,
                                            steps);
                });
            }
            // The highlight traces the polygon itself. The border traces the copy pulled one pixel
            // inwards, then a grip line spans the middle half of the thumb.
            Outline(canvas, polygon, kHighlight);
            if (c.border != clNone) {
                Outline(canvas, Shrunk(polygon, 1), c.border);
                canvas->Pen()->SetColor(c.border);
                if (vertical) {
                    Line(canvas, r.Left + w / 4, r.Top + h / 2, r.Right - w / 4, r.Top + h / 2);
                } else {
                    Line(canvas, r.Left + w / 2, r.Top + h / 4, r.Left + w / 2, r.Bottom - h / 4);
                }
            }
            return;
        }
    }
}

// ---- painting

void TCustomTrackBar::Paint() {
    TCanvas* canvas = Canvas();
    // In transparent mode the parent's background is painted first, clipped to the client rect,
    // and the DC is restored so the clip does not affect the rest of the painting.
    if (FTransparent && Parent() != nullptr) {
        const int saved = canvas->SaveDC();
        const TRect client = ClientRect();
        canvas->IntersectClipRect(client.Left, client.Top, client.Right, client.Bottom);
        PaintParentBackground(*this, *canvas);
        canvas->RestoreDC(saved);
    }
    PaintBackground();
    // Rating mode shows only the rating cells on the background and skips every track part.
    if (RatingMode()) {
        PaintRatingCells();
        return;
    }
    // The order is the layering: the slider sits under the ticks, the thumb over both, and the
    // focus rectangle is drawn last, on top.
    PaintTrackLabel();
    DrawSlider();
    PaintTicks();
    DrawThumb();
    PaintButtons();
    if (Focused() && FShowFocus) PaintFocus();
}

void TCustomTrackBar::PaintBackground() {
    TCanvas* canvas = Canvas();
    const bool enabled = Enabled();
    TGDIPPicture* picture = FIBackGround.get();
    TColor border = FBorderColor;
    TColor color = Color();
    TColor colorTo = FColorTo;
    // When disabled, the colours always switch to the disabled set. The picture switches only if a
    // disabled picture exists.
    if (!enabled) {
        if (!FIBackGroundDisabled->Empty()) picture = FIBackGroundDisabled.get();
        border = FBorderColorDisabled;
        color = FColorDisabled;
        colorTo = FColorDisabledTo;
    }
    const TRect r = ClientRect();
    if (!picture->Empty()) {
        // A stretched picture is first rendered at its own size onto a white-filled bitmap. That
        // bitmap is marked transparent and stretched over the client rect.
        if (FBackGroundStretched) {
            picture->GetImageSizes();
            TBitmap bitmap;
            bitmap.SetSize(picture->Width(), picture->Height());
            bitmap.Canvas()->Brush()->SetColor(clWhite);
            bitmap.Canvas()->FillRect(Rect(0, 0, picture->Width(), picture->Height()));
            picture->Draw(bitmap.Canvas(), Rect(0, 0, picture->Width(), picture->Height()));
            bitmap.SetTransparent(true);
            canvas->StretchDraw(r, &bitmap);
        } else {
            DrawPicture(canvas, picture, r.Left, r.Top);
        }
    } else if (!FTransparent && (color != clNone || colorTo != clNone)) {
        if (color != clNone && colorTo != clNone) {
            DrawDirectionalGradient(canvas, color, colorTo, FDirection, r, 80);
        } else if (color != clNone) {
            canvas->Brush()->SetStyle(bsSolid);
            canvas->Brush()->SetColor(color);
            canvas->FillRect(r);
        }
    }
    // The border is a Rectangle with a clear brush and a pen of FBorderWidth. The brush style and
    // pen width are put back afterwards for later painting.
    if (border != clNone && FBorderWidth >= 1) {
        canvas->Pen()->SetColor(border);
        canvas->Pen()->SetWidth(FBorderWidth);
        canvas->Brush()->SetStyle(bsClear);
        canvas->Rectangle(r);
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Pen()->SetWidth(1);
    }
}

void TCustomTrackBar::PaintTrackLabel() {
    if (!FTrackLabel->Visible()) return;
    TCanvas* canvas = Canvas();
    std::string text;
    GetTrackLabelText(text);
    canvas->Font()->Assign(FTrackLabel->Font());
    canvas->Brush()->SetStyle(bsClear);
    const TLabelPosition lp = FTrackLabel->Position();
    // Horizontal labels are aligned left, right or centred by position. Top positions are centred
    // vertically and all others sit at the bottom of the label rect.
    if (!Vertical()) {
        TRect r = TrackLabelRect(false);
        unsigned format = DT_SINGLELINE | DT_NOPREFIX;
        if (lp == lpTopLeft || lp == lpBottomLeft) {
            format |= DT_LEFT;
        } else if (lp == lpTopRight || lp == lpBottomRight) {
            format |= DT_RIGHT;
        } else {
            format |= DT_CENTER;
        }
        format |=
            (lp == lpTopCenter || lp == lpTopLeft || lp == lpTopRight) ? DT_VCENTER : DT_BOTTOM;
        canvas->DrawText(text, r, format);
    } else {
        const TRect r = TrackLabelRect(true);
        // The text is rotated by 90 degrees (orientation is in tenths of a degree) and reset to 0
        // afterwards, so later text is not rotated.
        canvas->Font()->SetOrientation(900);
        canvas->TextOut(r.Left + 3, r.Top, text);
        canvas->Font()->SetOrientation(0);
    }
    canvas->Brush()->SetStyle(bsSolid);
}

void TCustomTrackBar::DrawSlider() {
    if (RatingMode() || !SliderShown()) return;
    TCanvas* canvas = Canvas();
    const bool enabled = Enabled();
    TTrackBarSlider& s = *FSlider;
    TGDIPPicture* picture = s.Picture();
    TGDIPPicture* completedPicture = s.PictureCompleted();
    TColor border = s.BorderColor();
    TColor color = s.Color();
    TColor colorTo = s.ColorTo();
    TColor completed = s.ColorCompleted();
    TColor completedTo = s.ColorCompletedTo();
    // When disabled, the slider picture switches only if a disabled one exists. The completed
    // picture and all colours always switch.
    if (!enabled) {
        if (!s.PictureDisabled()->Empty()) picture = s.PictureDisabled();
        completedPicture = s.PictureCompletedDisabled();
        border = s.BorderColorDisabled();
        color = s.ColorDisabled();
        colorTo = s.ColorDisabledTo();
        completed = s.ColorCompletedDisabled();
        completedTo = s.ColorCompletedDisabledTo();
    }
    const TRect track = SliderRect();
    // The slider is split into a completed part and a rest only if a completed colour or completed
    // picture exists. Otherwise the whole track is the rest.
    const bool hasCompleted = completed != clNone || !completedPicture->Empty();
    TRect done{0, 0, 0, 0};
    TRect rest = track;
    if (hasCompleted) {
        const TRect thumb = ThumbRect();
        // The split is at the thumb's centre along the track. At min the track is all rest and at
        // max all done. Horizontally, done runs from the left up to mid and the rest starts at
        // mid-1, overlapping one pixel. Vertically, done runs from mid down to the bottom.
        const int mid = (Vertical() ? thumb.Top : thumb.Left) + FThumb->Width() / 2;
        if (FPosition == FMin) {
            rest = track;
        } else if (FPosition == FMax) {
            done = track;
            rest = {0, 0, 0, 0};
        } else if (Vertical()) {
            done = {track.Left, mid, track.Right, track.Bottom};
            rest = {track.Left, track.Top, track.Right, mid + 1};
        } else {
            done = {track.Left, track.Top, mid, track.Bottom};
            rest = {mid - 1, track.Top, track.Right, track.Bottom};
        }
    }
    const int saved = canvas->SaveDC();
    // The rounded clip with 7-pixel corners is applied only to colour fills. It is built the same
    // way as WithClipRegion, and the RestoreDC after the fill removes it.
    if (s.Rounded() && picture->Empty()) {
        TRegion round = CreateRoundRectRgn(track.Left, track.Top, track.Right, track.Bottom, 7, 7);
        const TPoint viewport = canvas->ViewportOrg();
        const TPoint window = canvas->WindowOrg();
        round.Offset(viewport.X - window.X, viewport.Y - window.Y);
        TRegion current;
        if (canvas->GetClipRgn(current)) CombineRgn(round, round, current, RGN_AND);
        canvas->SelectClipRgn(&round);
    }
    // Empty parts are skipped. Two colours give a gradient in the slider's direction; otherwise
    // the part is filled solid in the first colour.
    auto fill = [&](const TRect& r, TColor a, TColor b, int bands) {
        if (IsRectEmpty(r)) return;
        if (a != clNone && b != clNone) {
            DrawDirectionalGradient(canvas, a, b, s.Direction(), r, bands);
        } else {
            canvas->Brush()->SetStyle(bsSolid);
            canvas->Brush()->SetColor(a);
            canvas->FillRect(r);
        }
    };
    // A stretched picture is drawn to a bitmap at its own size and stretched into the part. An
    // unstretched picture is drawn at the track's origin and clipped to the part, so the completed
    // and rest pictures line up along the track. Parts with a non-positive left or right edge are
    // not drawn unstretched.
    auto place = [&](TGDIPPicture* p, const TRect& r) {
        if (p->Empty() || IsRectEmpty(r)) return;
        p->GetImageSizes();
        if (s.PictureStretched()) {
            TBitmap bitmap;
            bitmap.SetSize(p->Width(), p->Height());
            p->Draw(bitmap.Canvas(), Rect(0, 0, p->Width(), p->Height()));
            bitmap.SetTransparent(true);
            canvas->StretchDraw(r, &bitmap);
        } else if (r.Left > 0 && r.Right > 0) {
            const int inner = canvas->SaveDC();
            canvas->IntersectClipRect(r.Left, r.Top, r.Right, r.Bottom);
            DrawPicture(canvas, p, track.Left, track.Top);
            canvas->RestoreDC(inner);
        }
    };
    if (picture->Empty()) {
        if (hasCompleted && (completed != clNone || completedTo != clNone))
            fill(done, completed, completedTo, s.Steps());
        if (color != clNone || colorTo != clNone) fill(rest, color, colorTo, s.Steps());
    } else {
        if (hasCompleted) place(completedPicture, done);
        place(picture, rest);
    }
    canvas->RestoreDC(saved);
    if (border == clNone) return;
    // The border is drawn after the clip is restored, so it is not cut off. Rounded borders get an
    // optional inner highlight when 3D. Square 3D borders use DrawFrame3D with the border
    // lightened by 10% as the second colour.
    if (s.Rounded()) {
        canvas->Pen()->SetColor(border);
        canvas->Brush()->SetStyle(bsClear);
        canvas->RoundRect(track.Left, track.Top, track.Right, track.Bottom, 7, 7);
        if (s.Border3D()) {
            const TRect in = InflateRect(track, -1, -1);
            canvas->Pen()->SetColor(kHighlight);
            canvas->RoundRect(in.Left, in.Top, in.Right, in.Bottom, 7, 7);
        }
        canvas->Brush()->SetStyle(bsSolid);
    } else if (s.Border3D()) {
        DrawFrame3D(canvas, track, true, advtrackbar::MixColors(border, clWhite, 10), border);
    } else {
        canvas->Pen()->SetColor(border);
        canvas->Brush()->SetStyle(bsClear);
        canvas->Rectangle(track);
        canvas->Brush()->SetStyle(bsSolid);
    }
}

void TCustomTrackBar::PaintTicks() {
    // Only automatic tick style with a positive size is painted here.
    if (FTickMark->Style() != tsAuto || FTickMark->Size() <= 0) return;
    TCanvas* canvas = Canvas();
    TRect topLeft = TickRectTopLeft();
    TRect bottomRight = TickRectBottomRight();
    const TRect topLeftWhole = topLeft;
    const TRect bottomRightWhole = bottomRight;
    const bool showText = FTickMark->ShowText();
    // With tick text shown, FTextHeight is taken off each band's outer side for the labels. The
    // whole bands keep their full size for placing the text.
    if (showText) {
        if (Vertical()) {
            if (topLeft != kNoRect) topLeft.Left += FTextHeight;
            if (bottomRight != kNoRect) bottomRight.Right -= FTextHeight;
        } else {
            if (topLeft != kNoRect) topLeft.Top += FTextHeight;
            if (bottomRight != kNoRect) bottomRight.Bottom -= FTextHeight;
        }
    }
    // The range end: a fine scale over the track unless every value is asked for.
    const TRect startBand = TicksTopLeft() && !TicksBottomRight() ? topLeftWhole : bottomRightWhole;
    const int bandStart = Vertical() ? startBand.Top : startBand.Left;
    // n is about one tick per two pixels of the control's long side. Example: width 300 and a band
    // starting at 10 give n = 140. With FMax = 1000 and no text or custom drawing, values 0..140
    // are spread over the full usable length.
    const int n = (std::max(Width(), Height()) - 2 * bandStart) / 2;
    const int end = (OnDrawTick || showText || FMax < n) ? FMax : n;
    // Values are counted in 64 bits: the range may reach the largest int.
    const std::int64_t span = static_cast<std::int64_t>(end) - FMin;
    // factor is pixels per value. A span of zero makes every offset 0, so only the first tick is
    // drawn.
    const double factor = span == 0 ? 0.0 : static_cast<double>(UsableLength()) / span;
    const TColor tickColor = Enabled() ? FTickMark->Color() : FTickMark->ColorDisabled();
    int lastOffset = 0;
    bool first = true;
    for (std::int64_t value = FMin; value <= end; ++value) {
        const int offset = static_cast<int>((value - FMin) * factor);
        // Without custom drawing, a value that lands within one pixel of the last drawn tick is
        // skipped.
        if (!OnDrawTick && !first && offset <= lastOffset + 1) continue;
        first = false;
        lastOffset = offset;
        const int i = static_cast<int>(value);
        if (!OnDrawTick && factor > 0) {
            // The next values land within a pixel of this tick and would draw nothing: skip
            // straight past them, so that a huge range takes a step per tick, not per value.
            const std::int64_t below =
                FMin + static_cast<std::int64_t>(std::floor((lastOffset + 2) / factor)) - 2;
            value = std::max(value, below);
        }
        for (int side = 0; side < 2; ++side) {
            const bool isTopLeft = side == 0;
            const TRect band = isTopLeft ? topLeft : bottomRight;
            const TRect whole = isTopLeft ? topLeftWhole : bottomRightWhole;
            if (band == kNoRect) continue;
            bool defaultDraw = true;
            int length = FTickMark->Size();
            TColor color = tickColor;
            TColor textColor = FTickMark->Font()->Color();
            std::string text;
            if (showText) {
                text = IntToStr(i);
                if (OnGetTickMarkText) OnGetTickMarkText(this, i, text);
            }
            // Vertical ticks are measured up from the band's bottom, so the minimum sits at the
            // bottom. Horizontal ticks are measured from the left.
            const int y = band.Bottom - offset;
            const int x = band.Left + offset;
            TPoint location;
            if (Vertical()) {
                location = isTopLeft ? TPoint{band.Left, y} : TPoint{band.Right - length, y};
            } else {
                location = {x, band.Top};
            }
            // The handler may change the tick's length, colours and text, and may clear
            // defaultDraw to take over drawing.
            if (OnDrawTick) {
                OnDrawTick(this, canvas, location, i, isTopLeft ? tmTopLeft : tmBottomRight, length,
                           color, textColor, text, defaultDraw);
            }
            canvas->Pen()->SetColor(color);
            // These filters suppress only the tick line or image. The text below is still drawn.
            if (FTickMark->ShowImageAtThumbOnly() && i != FPosition) defaultDraw = false;
            if (FTickMark->ShowImageAtSteps() > 1 && i % FTickMark->ShowImageAtSteps() != 0)
                defaultDraw = false;
            if (defaultDraw) {
                if (FImages == nullptr || FImages->Count() == 0) {
                    if (Vertical()) {
                        if (isTopLeft) {
                            Line(canvas, band.Left, y, band.Left + length, y);
                        } else {
                            Line(canvas, band.Right - length, y, band.Right, y);
                        }
                    } else if (isTopLeft) {
                        Line(canvas, x, band.Top, x, band.Top + length);
                    } else {
                        Line(canvas, x, band.Bottom - length, x, band.Bottom);
                    }
                    // The 3D tick adds a second line in the tick colour lightened by 10%, one
                    // pixel above it (vertical) or to its right (horizontal).
                    if (FTickMark->Line3D()) {
                        canvas->Pen()->SetColor(advtrackbar::MixColors(color, clWhite, 10));
                        if (Vertical()) {
                            const int x0 = isTopLeft ? band.Left : band.Right - length;
                            Line(canvas, x0, y - 1, x0 + length, y - 1);
                        } else {
                            const int y0 = isTopLeft ? band.Top : band.Bottom - length;
                            Line(canvas, x + 1, y0, x + 1, y0 + length);
                        }
                    }
                } else {
                    // The value itself is used as the image index. Values outside the list use
                    // image 0.
                    const int index = i < FImages->Count() && i >= 0 ? i : 0;
                    if (Vertical()) {
                        const int x0 = isTopLeft ? band.Left : band.Right - length;
                        FImages->Draw(canvas, x0, y - FImages->Height() / 2, index, Enabled());
                    } else {
                        FImages->Draw(canvas, x - FImages->Width() / 2, band.Top, index, Enabled());
                    }
                }
            }
            if (showText) {
                int tw = 0;
                int th = 0;
                // Measuring swaps the font in and out, so the tick font is assigned again
                // afterwards for the actual drawing.
                MeasureText(canvas, FTickMark->Font(), text, tw, th);
                canvas->Font()->Assign(FTickMark->Font());
                canvas->Font()->SetColor(textColor);
                canvas->Brush()->SetStyle(bsClear);
                if (Vertical()) {
                    if (isTopLeft) {
                        // Rotated vertical labels are centred on the tick by half their width: at
                        // 90 degrees on the top-left band and at 270 degrees on the bottom-right
                        // band. The orientation is reset to 0 afterwards.
                        if (FTickMark->RotateFontVert()) {
                            canvas->Font()->SetOrientation(900);
                            canvas->TextOut(whole.Left + FTickTextOffset, y + tw / 2, text);
                        } else {
                            canvas->TextOut(whole.Left + FTextHeight - tw - FTickTextOffset,
                                            y - FTextHeight / 2, text);
                        }
                    } else if (FTickMark->RotateFontVert()) {
                        canvas->Font()->SetOrientation(2700);
                        canvas->TextOut(whole.Right, y - tw / 2, text);
                    } else {
                        canvas->TextOut(band.Left + FTickMark->Size() + FTickTextOffset,
                                        y - FTextHeight / 2, text);
                    }
                    canvas->Font()->SetOrientation(0);
                } else if (isTopLeft) {
                    // Horizontal labels are centred on the tick's x, inside the text area that was
                    // taken off the band.
                    canvas->TextOut(x - tw / 2, whole.Top + FTickTextOffset, text);
                } else {
                    canvas->TextOut(x - tw / 2, whole.Bottom - FTextHeight + FTickTextOffset, text);
                }
                canvas->Brush()->SetStyle(bsSolid);
            }
        }
    }
}

void TCustomTrackBar::DrawThumb() {
    // The thumb is hidden in rating mode, when its size is below 1, and at min or max unless
    // ShowAtMinMax is set.
    if (RatingMode() || FThumb->Size() < 1) return;
    if (!FThumb->ShowAtMinMax() && (FPosition == FMin || FPosition == FMax)) return;
    TTrackBarThumb& t = *FThumb;
    TGDIPPicture* picture = t.Picture();
    TThumbColours c{t.Color(), t.ColorTo(), t.ColorMirror(), t.ColorMirrorTo(), t.BorderColor()};
    // Down takes precedence over hot, and disabled overrides both. Each state replaces the picture
    // only if it has one, but always replaces the colours.
    if (FThumbDown) {
        if (!t.PictureDown()->Empty()) picture = t.PictureDown();
        c = {t.ColorDown(), t.ColorDownTo(), t.ColorMirrorDown(), t.ColorMirrorDownTo(),
             t.BorderColorDown()};
    } else if (FThumbHot) {
        if (!t.PictureHot()->Empty()) picture = t.PictureHot();
        c = {t.ColorHot(), t.ColorHotTo(), t.ColorMirrorHot(), t.ColorMirrorHotTo(),
             t.BorderColorHot()};
    }
    if (!Enabled()) {
        if (!t.PictureDisabled()->Empty()) picture = t.PictureDisabled();
        c = {t.ColorDisabled(), t.ColorDisabledTo(), t.ColorMirrorDisabled(),
             t.ColorMirrorDisabledTo(), t.BorderColorDisabled()};
    }
    const TRect r = ThumbRect();
    // A picture is drawn unscaled at the thumb rect's origin, and the shape drawing is skipped.
    if (!picture->Empty()) {
        DrawPicture(Canvas(), picture, r.Left, r.Top);
        return;
    }
    DrawThumbShape(Canvas(), r, t.Shape(), c, FOrientation, FTickMark->Position(), t.Gradient(),
                   t.GradientMirror(), t.Steps(), t.Size());
}

void TCustomTrackBar::PaintButtons() {
    if (!FButtons->Visible()) return;
    // The min button is painted before the max button.
    PaintButton(true);
    PaintButton(false);
}

void TCustomTrackBar::PaintButton(bool minButton) {
    TCanvas* canvas = Canvas();
    TTrackBarButtons& b = *FButtons;
    const bool down = minButton ? FMinButtonDown : FMaxButtonDown;
    const bool hot = minButton ? FMinButtonHot : FMaxButtonHot;
    TColor border = b.BorderColor();
    TColor color = b.Color();
    TColor colorTo = b.ColorTo();
    TColor mirror = b.ColorMirror();
    TColor mirrorTo = b.ColorMirrorTo();
    TGDIPPicture* picture = minButton ? b.MinPicture() : b.MaxPicture();
    // Down takes precedence over hot. Unlike the thumb, the state's picture replaces the normal
    // one even when it is empty, and an empty picture leads to the drawn button face.
    if (down) {
        border = b.BorderColorDown();
        color = b.ColorDown();
        colorTo = b.ColorDownTo();
        mirror = b.ColorMirrorDown();
        mirrorTo = b.ColorMirrorDownTo();
        picture = minButton ? b.MinPictureDown() : b.MaxPictureDown();
    } else if (hot) {
        border = b.BorderColorHot();
        color = b.ColorHot();
        colorTo = b.ColorHotTo();
        mirror = b.ColorMirrorHot();
        mirrorTo = b.ColorMirrorHotTo();
        picture = minButton ? b.MinPictureHot() : b.MaxPictureHot();
    }
    const TRect r = minButton ? MinButtonRect() : MaxButtonRect();
    if (!picture->Empty()) {
        picture->GetImageSizes();
        if (Vertical()) {
            int top = r.Top;
            // A vertical max button whose picture is taller than the button size is aligned to the
            // bottom of its rect. Horizontal pictures are clipped to the rect.
            if (!minButton && picture->Height() > b.Size()) top = r.Bottom - picture->Height();
            DrawPicture(canvas, picture, r.Left, top);
        } else {
            const int saved = canvas->SaveDC();
            canvas->IntersectClipRect(r.Left, r.Top, r.Right, r.Bottom);
            DrawPicture(canvas, picture, r.Left, r.Top);
            canvas->RestoreDC(saved);
        }
        return;
    }
    const TColor highlight = advtrackbar::MixColors(border, clWhite, 30);
    const int size = b.Size();
    TRect face = r;
    TGPGraphics graphics(canvas);
    graphics.SetSmoothingMode(SmoothingModeAntiAlias);
    // A round button face is a size×size square centred across the track and clipped to a circle.
    // The mirror fill runs from the face to the rect's far end and the clip trims it. The border
    // and highlight are then drawn as a circle on the face. A square button fills and outlines its
    // whole rect.
    if (b.Shape() == bsRound) {
        if (Vertical()) {
            face = Bounds(r.Left + (r.Width() - size) / 2, r.Top, size, size);
        } else {
            face = Bounds(r.Left, r.Top + (r.Height() - size) / 2, size, size);
        }
        std::unique_ptr<TGPGraphicsPath> clip(
            CreateRoundRectPath(face.Left, face.Top, size, size, size / 2));
        graphics.SetClip(clip.get());
        const TRect fillRect = Vertical() ? TRect{face.Left, face.Top, face.Right, r.Bottom}
                                          : TRect{face.Left, face.Top, r.Right, face.Bottom};
        DrawMirrorFill(&graphics, canvas, fillRect, Vertical(), b.GradientMirror(), b.Gradient(),
                       mirrorTo, mirror, colorTo, color, clNone, clNone, 0);
        graphics.ResetClip();
        DrawMirrorBorder(&graphics, face, 0, Vertical(), border, highlight);
    } else {
        DrawMirrorFill(&graphics, canvas, r, Vertical(), b.GradientMirror(), b.Gradient(), mirrorTo,
                       mirror, colorTo, color, border, highlight, 1);
    }
    // The glyph: a minus on the min button, a plus on the max button.
    const int half = size / 2 - 4;
    // For square buttons face is the whole rect, so the glyph is centred on the rect.
    const int cx = face.Left + face.Width() / 2;
    const int cy = face.Top + face.Height() / 2;
    // Each bar is size/2 long and 4 pixels thick, drawn as an outline in the face colour with two
    // border-coloured lines inside. Example: size 16 gives half = 4 and a bar from cx-4 to cx+4.
    auto bar = [&](bool horizontal) {
        const TRect outline = horizontal
                                  ? TRect{cx - (half + 4) / 2, cy - 2, cx + (half + 4) / 2, cy + 2}
                                  : TRect{cx - 2, cy - (half + 4) / 2, cx + 2, cy + (half + 4) / 2};
        canvas->Brush()->SetStyle(bsClear);
        canvas->Pen()->SetColor(color);
        canvas->Rectangle(outline);
        canvas->Pen()->SetColor(border);
        if (horizontal) {
            Line(canvas, outline.Left + 1, cy - 1, outline.Right - 1, cy - 1);
            Line(canvas, outline.Left + 1, cy, outline.Right - 1, cy);
        } else {
            Line(canvas, cx - 1, outline.Top + 1, cx - 1, outline.Bottom - 1);
            Line(canvas, cx, outline.Top + 1, cx, outline.Bottom - 1);
        }
        canvas->Brush()->SetStyle(bsSolid);
    };
    // The min button shows one bar, turned upright only on vertical bars with RotateText set. The
    // max button crosses two bars into a plus.
    if (minButton) {
        bar(!(Vertical() && b.RotateText()));
    } else {
        bar(true);
        bar(false);
    }
}

void TCustomTrackBar::PaintRatingCells() {
    TCanvas* canvas = Canvas();
    const TRateCells cells = RateCells();
    for (long long index = 0; index < cells.shown; ++index) {
        // Cell index holds the value FMin+1+index, and it shows the active picture when the
        // position has reached that value. Example: FMin 0 and position 3 make the cells for 1, 2
        // and 3 active.
        const int v = static_cast<int>(FMin + 1 + index);
        const TRect cell = cells.Cell(index);
        // Cells with a non-positive left or bottom edge are skipped, as are states without a
        // picture.
        if (cell.Left <= 0 || cell.Bottom <= 0) continue;
        TGDIPPicture* picture = FPosition < v ? FIRateInActive.get() : FIRateActive.get();
        if (picture->Empty()) continue;
        DrawPicture(canvas, picture, cell.Left, cell.Top);
    }
}

void TCustomTrackBar::PaintFocus() {
    TRect r = ClientRect();
    // Pulling the right and bottom edges in by one puts the dots on the last pixels inside the
    // client rect.
    --r.Right;
    --r.Bottom;
    DrawDottedFocus(Canvas(), r, clBlack);
}

}  // namespace dsp
