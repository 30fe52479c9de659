/*
 * Specialises the base response view in four ways. Level labels show the value as given, with
 * neither yLabelScale_ nor yLabel_, and the unit "dB". Marker types 4 to 6 become a cross-hatched
 * ellipse lettered "L", "M" or "H", with a matching area that selected captions keep clear of.
 * Caption kinds come straight from the filter kind, and the caption table ignores selection; every
 * other marker type goes to the base class.
 */
#include "components/LMyFFTDraw.h"

#include <algorithm>
#include <cmath>

#include "framework/graphics/Canvas.h"
#include "framework/text/Numbers.h"

namespace dsp {

std::string LMyFFTDraw::LevelLabel(double value) const {
    // Precision is held to 1..18 and digits to 0..4.
    return FloatToStrF(value, ffGeneral, std::max(1, std::min(YLabelPrecision(), 18)),
                       std::max(0, std::min(YLabelDigits(), 4))) +
           "dB";
}

bool LMyFFTDraw::DrawMarkerShape(TCanvas& canvas, int type, int px, int py, int slot) {
    // Types 4, 5 and 6 index the letters 0, 1 and 2.
    if (type < 4 || type > 6) return LMyFFTDrawPhase::DrawMarkerShape(canvas, type, px, py, slot);
    canvas.Brush()->SetStyle(bsDiagCross);
    canvas.Ellipse(px - 3, py - 3, px + 3, py + 3);
    canvas.Brush()->SetStyle(bsClear);
    canvas.Font()->SetColor(clWhite);
    canvas.Font()->SetSize(11);
    static constexpr const char* kLetters[3] = {"L", "M", "H"};
    canvas.TextOut(px - 3, py - 23, kLetters[type - 4]);
    return true;
}

TRect LMyFFTDraw::MarkerArea(TCanvas& canvas, int type, int px, int py, int slot) {
    if (type < 4 || type > 6) return LMyFFTDrawPhase::MarkerArea(canvas, type, px, py, slot);
    static constexpr const char* kLetters[3] = {"L", "M", "H"};
    const int oldSize = canvas.Font()->Size();
    canvas.Font()->SetSize(11);
    const TSize letter = canvas.TextExtent(kLetters[type - 4]);
    canvas.Font()->SetSize(oldSize);
    return UnionRect(Rect(px - 5, py - 5, px + 6, py + 6),
                     Bounds(px - 3, py - 23, letter.cx, letter.cy));
}

// There are no special cases here: 3.7 gives trunc(2.7) = 2, and 0.5 gives trunc(-0.5) = 0.
int LMyFFTDraw::BlockCaptionKind(double filterKind) const {
    return static_cast<int>(std::trunc(filterKind - 1));
}

LMyFFTDrawPhase::TCaptionLines LMyFFTDraw::CaptionLines(int kind, bool /*selected*/) const {
    // Kind 0 shows Q, frequency and gain; kinds up to 2, negatives included, show frequency and
    // gain; all others show frequency alone.
    if (kind == 0) return {true, true, true, {-69, -56, -43}, {20, 33, 46}};
    if (kind <= 2) return {false, true, true, {0, -46, -33}, {0, 20, 33}};
    return {false, true, false, {0, -43, 0}, {0, 20, 0}};
}

}  // namespace dsp
