/*
 * Draws one caption, or a picture in its place, inside the strip the layout gives the label, and
 * measures how thick that strip must be from the font and margins. Margins are held in characters
 * and turned into pixels on each measure; Draw measures again first, so the pixel margins always
 * match the canvas being drawn on.
 */
#include "plot/engine/iPlotLabel.h"

#include "framework/graphics/ImageList.h"
#include "plot/engine/iPlotComponent.h"
#include "plot/engine/iPlotUtils.h"

namespace dsp {

TiPlotLabel::TiPlotLabel(TObject* owner, TNotifyEvent onChange, TNotifyEvent onInsert,
                         TNotifyEvent onRemove, TNotifyEvent onRename)
    : TiPlotLayoutObject(owner, std::move(onChange), std::move(onInsert), std::move(onRemove),
                         std::move(onRename)),
      FFont(std::make_unique<TFont>()) {
    // A new label starts with a 14-point bold white Arial font; later font changes reach DoChange
    // through the hook set below.
    FFont->SetName("Arial");
    FFont->SetSize(14);
    FFont->SetStyle(TFontStyles{fsBold});
    FFont->SetColor(clWhite);
    FFont->OnChange = [this](TObject*) { DoChange(); };
    SetHorizontal(true);
}

// The hook is cleared so the font no longer calls into a label being destroyed.
TiPlotLabel::~TiPlotLabel() { FFont->OnChange = nullptr; }

void TiPlotLabel::SetImage(TBitmap* value) {
    // Passing nullptr drops the picture; otherwise the bitmap is copied, and the caller keeps its
    // own.
    if (value == nullptr) {
        FImage.reset();
    } else {
        if (!FImage) FImage = std::make_unique<TBitmap>();
        FImage->Assign(value);
    }
    DoChange();
}

void TiPlotLabel::ImageClear() {
    // Only an existing picture is dropped, so clearing twice notifies once.
    if (!FImage) return;
    FImage.reset();
    DoChange();
}

void TiPlotLabel::ImageLoadFromFile(const std::string& fileName) {
    TBitmap bitmap;
    // A failed load throws before SetImage, leaving the current picture as it was.
    bitmap.LoadFromFile(fileName);
    SetImage(&bitmap);
}

void TiPlotLabel::Measure(TCanvas* canvas) {
    canvas->Font()->Assign(FFont.get());
    const int w0 = GetMaxLineWidth(canvas, "0");
    const int h0 = GetTextHeight(canvas, "0");
    // Top and bottom margins scale with the height of "0", left and right with its width.
    FMarginTopPixels = CharacterMultiplePixels(h0, FMarginTop);
    FMarginBottomPixels = CharacterMultiplePixels(h0, FMarginBottom);
    FMarginLeftPixels = CharacterMultiplePixels(w0, FMarginLeft);
    FMarginRightPixels = CharacterMultiplePixels(w0, FMarginRight);
    // The thickness is caption height plus top and bottom margins; the caption's length does not
    // count.
    FRequiredWidth = GetTextHeight(canvas, FCaption) + FMarginTopPixels + FMarginBottomPixels;
}

int TiPlotLabel::GetRequiredWidth(TCanvas* canvas) {
    Measure(canvas);
    return FRequiredWidth;
}

void TiPlotLabel::DrawPicture(TCanvas* canvas, TGraphic* picture, int width) {
    const TRect r = DrawRect();
    const int y = r.Top + FMarginTopPixels;
    int x = (r.Left + r.Right) / 2 - width / 2;
    if (FAlignment == iahLeft) x = r.Left + FMarginLeftPixels;
    if (FAlignment == iahRight) x = r.Right - FMarginRightPixels - width;
    canvas->Draw(x, y, picture);
}

void TiPlotLabel::Draw(TCanvas* canvas, TColor) {
    if (!Visible()) return;
    Measure(canvas);
    const TRect r = DrawRect();
    // A picture wins over an image list entry, which wins over the caption.
    if (FImage) {
        FImage->SetTransparentMode(tmAuto);
        FImage->SetTransparent(true);
        DrawPicture(canvas, FImage.get(), FImage->Width());
        return;
    }
    TImageList* list = Plot() != nullptr ? Plot()->GetImageList(FImageListIndex) : nullptr;
    if (list != nullptr && FImageIndex >= 0 && FImageIndex < list->Count()) {
        int x = (r.Left + r.Right) / 2 - list->Width() / 2;
        if (FAlignment == iahLeft) x = r.Left + FMarginLeftPixels;
        if (FAlignment == iahRight) x = r.Right - FMarginRightPixels - list->Width();
        list->Draw(canvas, x, r.Top + FMarginTopPixels, FImageIndex, Enabled());
        return;
    }
    canvas->Brush()->SetStyle(bsClear);
    if (IsHorz()) {
        TRect box{r.Left + FMarginLeftPixels, r.Top + FMarginTopPixels,
                  r.Right - FMarginRightPixels, r.Bottom - FMarginBottomPixels};
        TiTextFlags flags = kTextVCenter | kTextSingleLine;
        if (FAlignment == iahCenter) flags |= kTextCenter;
        if (FAlignment == iahRight) flags |= kTextRight;
        DrawTextFormatted(canvas, FCaption, box, flags, true, clBtnFace);
        return;
    }
    // Rotated text runs along y: centered spans half the caption width each way from the middle,
    // e.g. top 0, bottom 200, width 80 gives 60 to 140; left anchors near the bottom, right near
    // the top, and the margins swap axes to match.
    const int half = GetMaxLineWidth(canvas, FCaption) / 2;
    int y1 = 0;
    int y2 = 0;
    switch (FAlignment) {
        case iahCenter: {
            const int mid = (r.Top + r.Bottom) / 2;
            y1 = mid - half;
            y2 = mid + half;
            break;
        }
        case iahLeft: y1 = y2 = r.Bottom - half - FMarginLeftPixels; break;
        case iahRight: y1 = y2 = r.Top + half + FMarginRightPixels; break;
    }
    TRect out{};
    DrawRotatedText(canvas, FCaption,
                    {r.Left + FMarginTopPixels, y1, r.Right - FMarginBottomPixels, y2}, ira090,
                    iahCenter, true, clBtnFace, out);
}

}  // namespace dsp
