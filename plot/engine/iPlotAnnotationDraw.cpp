// TiPlotAnnotation: drawing each style, and the rectangles the mouse reacts to.

#include "framework/graphics/ImageList.h"
#include "framework/graphics/Region.h"
#include "plot/engine/iMath.h"
#include "plot/engine/iPlotAnnotation.h"
#include "plot/engine/iPlotAxis.h"
#include "plot/engine/iPlotChannelCustom.h"
#include "plot/engine/iPlotComponent.h"
#include "plot/engine/iPlotDataView.h"
#include "plot/engine/iPlotUtils.h"

namespace dsp {

namespace {

// True only when the two rectangles overlap in a non-empty area. Most styles call it to skip
// drawing, and to leave their click rectangle unchanged, when their shape lies wholly outside the
// data view.
bool Meets(const TRect& a, const TRect& b) { return !IsRectEmpty(IntersectRect(a, b)); }

}  // namespace

// Handles appear only while the user has selected the annotation and the focus rectangle is shown.
// Each of the four corner rectangles is inverted in place, so it stays visible on any background.
// The rectangles are the ones SetHandleRects last stored, which drawBox in Draw does just before
// calling this.
void TiPlotAnnotation::DrawHandles(TCanvas* canvas) {
    if (!UserSelected() || !FShowFocusRect) return;
    if (FPenStyle == psSolid) canvas->Brush()->SetColor(FPenColor);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Pen()->SetStyle(psSolid);
    for (const TRect& r :
         {FSizeTopLeftRect, FSizeTopRightRect, FSizeBottomLeftRect, FSizeBottomRightRect}) {
        canvas->InvertRect(r);
    }
}

// The output rectangle from DrawRotatedText is discarded. Setting FShowing marks the annotation as
// drawn for this pass.
void TiPlotAnnotation::DrawTextIn(TCanvas* canvas, const TRect& r) {
    TRect out{};
    DrawRotatedText(canvas, FText, r, FTextRotation, FTextLineAlignment, Enabled(),
                    canvas->Font()->Color(), out);
    FShowing = true;
}

// Builds the text's bounding box centred on the anchor (FX, FY) and enlarged by grow on every
// side, then shifts it so the chosen alignment edge sits a margin away from the anchor. For
// example, with text 40x12, grow 0, anchor (100,50) and iahLeft with a 6 px margin, the centred
// box (80,44,120,56) moves by dx = 6 + 20 to (106,44,146,56).
TRect TiPlotAnnotation::TextBox(TCanvas* canvas, int grow) const {
    // Measurements below use the annotation's font, and the canvas keeps that font for the drawing
    // that follows.
    canvas->Font()->Assign(FFont.get());
    int tw = GetMaxLineWidth(canvas, FText) + 2 * grow;
    int th = GetTextHeight(canvas, FText) + 2 * grow;
    const int cw = canvas->TextWidth("A");
    const int ch = canvas->TextHeight("A");
    int x = PositionXToPixels(FX);
    int y = PositionYToPixels(FY);
    // Swapping turns the logical X/Y pixels into screen coordinates when the axes are reversed.
    if (XYAxesReversed()) SwapIntegers(x, y);
    // A quarter turn swaps the box's width and height, but the margins below still use the
    // unrotated character size.
    if (FTextRotation == ira090 || FTextRotation == ira270) SwapIntegers(tw, th);
    TRect t{x - tw / 2, y - th / 2, 0, 0};
    t.Right = t.Left + tw;
    t.Bottom = t.Top + th;
    int dx = 0;
    int dy = 0;
    if (FTextHorzAlignment == iahLeft) dx = CharacterMultiplePixels(cw, FTextHorzMargin) + tw / 2;
    if (FTextHorzAlignment == iahRight)
        dx = -(CharacterMultiplePixels(cw, FTextHorzMargin) + tw / 2);
    if (FTextVertAlignment == iavTop) dy = CharacterMultiplePixels(ch, FTextVertMargin) + th / 2;
    if (FTextVertAlignment == iavBottom)
        dy = -(CharacterMultiplePixels(ch, FTextVertMargin) + th / 2);
    return {t.Left + dx, t.Top + dy, t.Right + dx, t.Bottom + dy};
}

// Fits the text inside a box already on screen. Left or right alignment pins the text a margin
// inside that edge, and top or bottom does the same vertically. Centre alignment keeps the box's
// own edges on that axis. It measures with the current canvas font, so the caller must assign
// FFont first, as the ipasTextRectangle case does.
TRect TiPlotAnnotation::TextRectangleIn(TCanvas* canvas, const TRect& box) const {
    int tw = GetMaxLineWidth(canvas, FText);
    int th = GetTextHeight(canvas, FText);
    if (FTextRotation == ira090 || FTextRotation == ira270) SwapIntegers(tw, th);
    const int cw = canvas->TextWidth("0");
    const int ch = canvas->TextHeight("A");
    TRect t = box;
    if (FTextHorzAlignment == iahLeft) {
        t.Left = box.Left + CharacterMultiplePixels(cw, FTextHorzMargin);
        t.Right = t.Left + tw;
    } else if (FTextHorzAlignment == iahRight) {
        t.Right = box.Right - CharacterMultiplePixels(cw, FTextHorzMargin);
        t.Left = t.Right - tw;
    }
    if (FTextVertAlignment == iavTop) {
        t.Top = box.Top + CharacterMultiplePixels(ch, FTextVertMargin);
        t.Bottom = t.Top + th;
    } else if (FTextVertAlignment == iavBottom) {
        t.Bottom = box.Bottom - CharacterMultiplePixels(ch, FTextVertMargin);
        t.Top = t.Bottom - th;
    }
    return t;
}

// An own bitmap in FImage takes precedence over the plot's image lists. In both paths FClickRect
// is set before the visibility test, so it holds the image's spot even when that spot is off the
// data view.
void TiPlotAnnotation::DrawImage(TCanvas* canvas, const TRect& dataView) {
    const TPoint at =
        MakeOrientedPoint(XYAxesReversed(), PositionXToPixels(FX), PositionYToPixels(FY));
    if (FImage) {
        const TRect r{at.X - FImage->Width() / 2, at.Y - FImage->Height() / 2, 0, 0};
        FClickRect = {r.Left, r.Top, r.Left + FImage->Width(), r.Top + FImage->Height()};
        if (!Meets(FClickRect, dataView)) return;
        // The bitmap's bottom-left pixel is taken as its transparent colour.
        FImage->SetTransparentColor(FImage->Canvas()->Pixels(0, FImage->Height() - 1));
        FImage->SetTransparent(true);
        FShowing = true;
        canvas->Draw(r.Left, r.Top, FImage.get());
        return;
    }
    if (Plot() == nullptr) return;
    const TImageList* list =
        Plot()->GetImageList(FImageListIndex == 0 || FImageListIndex == 1 ? FImageListIndex : 2);
    const int left = at.X - list->Width() / 2;
    const int top = at.Y - list->Height() / 2;
    FClickRect = {left, top, left + list->Width(), top + list->Height()};
    if (!Meets(FClickRect, dataView)) return;
    FShowing = true;
    // An out-of-range image index still counts as showing and keeps its click rectangle, but
    // nothing is drawn.
    if (FImageIndex >= 0 && FImageIndex < list->Count()) {
        list->Draw(canvas, left, top, FImageIndex, Enabled());
    }
}

void TiPlotAnnotation::Draw(TCanvas* canvas, TColor backGroundColor) {
    // Cleared first, so every early return below leaves the annotation reported as not showing.
    FShowing = false;
    if (!Visible() || !ReferencesPresent()) return;
    const bool swap = XYAxesReversed();
    // Without a data view, dv is an empty rectangle, and Meets then rejects every box style.
    const TRect dv = FDataView != nullptr ? FDataView->DrawRect() : TRect{};

    // Clipping to the channel's axes; an annotation that refers to the data view alone has no
    // axes to clip to and keeps the data view's clip.
    const bool clip = FClipToAxes || (FReference == iprtChannel && Plot() != nullptr &&
                                      Plot()->ClipAnnotationsToAxes());
    const TiPlotChannelCustom* channel = GetChannel();
    if (clip && channel != nullptr && channel->GetXAxis() != nullptr &&
        channel->GetYAxis() != nullptr) {
        const TiPlotAxis* x = channel->GetXAxis();
        const TiPlotAxis* y = channel->GetYAxis();
        const TRect r = MakeOrientedRect(swap, x->GetMinPixels(), y->GetMinPixels(),
                                         x->GetMaxPixels(), y->GetMaxPixels());
        // This narrows the canvas's existing clip region, and nothing in this method widens it
        // again afterwards.
        canvas->IntersectClipRect(r.Left, r.Top, r.Right, r.Bottom);
    }

    const auto shapeColours = [&] {
        canvas->Pen()->SetColor(FPenColor);
        canvas->Pen()->SetWidth(FPenWidth);
        canvas->Pen()->SetStyle(FPenStyle);
        canvas->Brush()->SetColor(FBrushColor);
        canvas->Brush()->SetStyle(FBrushStyle);
        canvas->SetBkColor(backGroundColor);
    };
    // Unlike shapeColours, this leaves the brush style as it was, because a line has no fill.
    const auto lineColours = [&] {
        canvas->Pen()->SetColor(FPenColor);
        canvas->Pen()->SetWidth(FPenWidth);
        canvas->Pen()->SetStyle(FPenStyle);
        canvas->Brush()->SetColor(backGroundColor);
        canvas->SetBkColor(backGroundColor);
    };
    // A box style: its shape in the oriented box, then the handles.
    const auto drawBox = [&](const TRect& box, auto&& shape) {
        // A box outside the view returns false before FDrawRect, FClickRect or the handles change.
        // Clipping the click rectangle to dv keeps clicks outside the view from hitting the
        // annotation.
        if (!Meets(box, dv)) return false;
        FDrawRect = box;
        FClickRect = IntersectRect(box, dv);
        SetHandleRects(box);
        shapeColours();
        shape(box);
        FShowing = true;
        DrawHandles(canvas);
        return true;
    };
    const auto orientedBox = [&] {
        const TRect b = BoxRect();
        return MakeOrientedRect(swap, b.Left, b.Top, b.Right, b.Bottom);
    };
    const auto rectangle = [canvas](const TRect& r) { canvas->Rectangle(r); };
    const auto ellipse = [canvas](const TRect& r) { canvas->Ellipse(r); };

    switch (FStyle) {
        case ipasText: {
            const TRect t = TextBox(canvas, 0);
            if (!Meets(t, dv)) return;
            FClickRect = t;
            // A clear brush keeps the text from painting a background behind itself.
            canvas->Brush()->SetStyle(bsClear);
            DrawTextIn(canvas, t);
            break;
        }
        case ipasLine: {
            const TPoint a = MakeOrientedPoint(swap, PositionXToPixels(FX), PositionYToPixels(FY));
            const TPoint b =
                MakeOrientedPoint(swap, PositionXToPixels(FX2), PositionYToPixels(FY2));
            if (!LineIntersectsRect(a, b, dv)) return;
            lineColours();
            canvas->Polyline({a, b});
            break;
        }
        case ipasLineX:
        case ipasLineY: {
            // A line across the data view at the position on its own axis.
            const bool onX = FStyle == ipasLineX;
            const int at = onX ? PositionXToPixels(FX) : PositionYToPixels(FY);
            // The data view's extent across that axis, in the same logical direction.
            const bool acrossIsVertical = onX != swap;
            const int from = acrossIsVertical ? dv.Top : dv.Right;
            const int to = acrossIsVertical ? dv.Bottom : dv.Left;
            const TPoint a =
                onX ? MakeOrientedPoint(swap, at, from) : MakeOrientedPoint(swap, from, at);
            const TPoint b =
                onX ? MakeOrientedPoint(swap, at, to) : MakeOrientedPoint(swap, to, at);
            if (!LineIntersectsRect(a, b, dv)) return;
            lineColours();
            canvas->Polyline({a, b});
            // The clickable band is 10 px wide, centred on the line and running its full length.
            FClickRect = onX ? MakeOrientedRect(swap, at - 5, from, at + 5, to)
                             : MakeOrientedRect(swap, from, at - 5, to, at + 5);
            FShowing = true;
            break;
        }
        case ipasImage: DrawImage(canvas, dv); break;
        case ipasRectangle:
        case ipasRectangle2: drawBox(orientedBox(), rectangle); break;
        case ipasEllipse:
        case ipasEllipse2: drawBox(orientedBox(), ellipse); break;
        case ipasTextRectangle: {
            // The font must be set before TextRectangleIn measures the text against the box.
            canvas->Font()->Assign(FFont.get());
            const TRect box = orientedBox();
            if (!drawBox(box, rectangle)) return;
            canvas->Brush()->SetStyle(bsClear);
            DrawTextIn(canvas, TextRectangleIn(canvas, box));
            break;
        }
        case ipasTextBox: {
            // Any margin the setter took, held to what a box's pixels can carry.
            const int margin = LimitedPixels(FOuterMargin);
            // TextBox grows the text box by margin on every side, and the inset below gives that
            // space back. For example, 40x12 text with a margin of 4 becomes a 48x20 frame, with
            // the text drawn in the inner 40x12.
            const TRect b = TextBox(canvas, margin);
            if (!Meets(b, dv)) return;
            FClickRect = b;
            shapeColours();
            canvas->Rectangle(b);
            canvas->Brush()->SetStyle(bsClear);
            DrawTextIn(canvas,
                       {b.Left + margin, b.Top + margin, b.Right - margin, b.Bottom - margin});
            break;
        }
        case ipasPolygon: {
            // Fewer than two points draws nothing and leaves the click state as it was.
            if (FPolyPoints.size() < 2) return;
            std::vector<TPoint> points;
            points.reserve(FPolyPoints.size());
            for (const TiPlotAnnotationPoint& p : FPolyPoints) {
                points.push_back(
                    MakeOrientedPoint(swap, PositionXToPixels(p.X), PositionYToPixels(p.Y)));
            }
            // The polygon region's bounding box acts as the box for clipping, the click area and
            // the handles. The shape lambda ignores that box and draws through the points
            // themselves.
            const TRect box = GetRgnBox(CreatePolygonRgn(points, WINDING));
            drawBox(box, [&](const TRect&) { canvas->Polygon(points); });
            break;
        }
    }
}

}  // namespace dsp
