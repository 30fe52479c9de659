/*
 * Paints the information dialog's background in layers, each covering the last. The layers are a
 * vertical gradient over the whole picture, diagonal lines, the panel's own darker gradient over
 * the lines, a dark outline, and finally light lower and right edges drawn over it for the sunken
 * look.
 */
#include "tools/artwork/InfoBackground.h"

#include "tools/artwork/ArtworkDrawing.h"

namespace dsp::artwork {

namespace {

TColor Rgb(int r, int g, int b) { return static_cast<TColor>(RGB(r, g, b)); }

// The distance between two diagonal lines, along the edges.
constexpr int kLineStep = 12;

}  // namespace

std::unique_ptr<TBitmap> DrawInfoBackground(int width, int height, const TRect& panel) {
    auto picture = NewPicture(width, height, clNavy);
    TCanvas& c = *picture->Canvas();
    VerticalGradient(*picture, Rect(0, 0, width, height), Rgb(16, 34, 78), Rgb(54, 96, 160));
    c.Pen()->SetColor(Rgb(40, 66, 120));
    // Each line rises 45 degrees from (x, height) to (x + height, 0). Starting at x = -height lets
    // lines begin off the left edge so the lower-left corner is covered too. For example, with
    // height 150 the first line runs from (-150, 150) to (0, 0), and later lines follow every 12
    // pixels.
    for (int x = -height; x < width; x += kLineStep) {
        c.MoveTo(x, height);
        c.LineTo(x + height, 0);
    }
    // Drawn after the lines, so none show inside the panel.
    VerticalGradient(*picture, panel, Rgb(14, 28, 64), Rgb(30, 54, 104));
    // A clear brush makes Rectangle draw only the outline over the panel gradient.
    c.Brush()->SetStyle(bsClear);
    c.Pen()->SetColor(Rgb(8, 16, 40));
    c.Rectangle(panel.Left, panel.Top, panel.Right, panel.Bottom);
    c.Pen()->SetColor(Rgb(120, 156, 214));
    c.MoveTo(panel.Left, panel.Bottom);
    c.LineTo(panel.Right, panel.Bottom);
    c.LineTo(panel.Right, panel.Top - 1);
    // The solid brush is restored for whoever draws on the canvas next.
    c.Brush()->SetStyle(bsSolid);
    return picture;
}

}  // namespace dsp::artwork
