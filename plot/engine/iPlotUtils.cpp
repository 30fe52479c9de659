/*
 * Draws text (including an engraved disabled look and rotated text), gradients and frame edges on
 * a canvas. It also writes an object's published properties as "name = value" lines and reads them
 * back, and provides geometry, precision, time-span, paper-size and small UI helpers. All text
 * drawing goes through DrawTextFormatted, which turns engine text flags into DrawText format bits
 * with TextFlagsToFormat. SavePropertiesToStrings walks properties recursively and builds dotted
 * names. LoadPropertiesFromStrings consumes those lines from the front while their first segment
 * matches the given path, and SetPropertyFromString follows each remaining dot down through
 * object-valued properties.
 */
#include "plot/engine/iPlotUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "framework/controls/Form.h"
#include "framework/controls/KeyMap.h"
#include "framework/controls/PageControl.h"
#include "framework/core/TypeInfo.h"
#include "framework/desktop/Printers.h"
#include "framework/text/DateTime.h"
#include "framework/text/Numbers.h"
#include "framework/text/StrUtils.h"
#include "framework/text/StringList.h"

namespace dsp {

// ---- drawing

unsigned TextFlagsToFormat(TiTextFlags flags) {
    // Pairs each engine text flag with its DrawText format bit. kTextLeft and kTextTop have no
    // entry, so they contribute nothing, which matches DrawText's zero-valued left and top
    // defaults.
    struct Bit {
        TiTextFlags flag;
        unsigned format;
    };
    static constexpr Bit kBits[] = {
        {kTextCenter, DT_CENTER},
        {kTextRight, DT_RIGHT},
        {kTextVCenter, DT_VCENTER},
        {kTextBottom, DT_BOTTOM},
        {kTextWordBreak, DT_WORDBREAK},
        {kTextSingleLine, DT_SINGLELINE},
        {kTextExpandTabs, DT_EXPANDTABS},
        {kTextNoClip, DT_NOCLIP},
        {kTextCalcRect, DT_CALCRECT},
        {kTextEndEllipsis, DT_END_ELLIPSIS},
        {kTextPathEllipsis, DT_PATH_ELLIPSIS},
        {kTextWordEllipsis, DT_WORD_ELLIPSIS},
        {kTextModifyString, DT_MODIFYSTRING},
    };
    unsigned format = 0;
    for (const Bit& b : kBits) {
        if ((flags & b.flag) != 0) format |= b.format;
    }
    // The prefix flag is inverted. Unless kTextShowPrefix is set, DT_NOPREFIX is added so '&'
    // prints literally; for example, kTextCenter alone yields DT_CENTER | DT_NOPREFIX.
    if ((flags & kTextShowPrefix) == 0) format |= DT_NOPREFIX;
    return format;
}

// System colours are resolved to RGB first, then each channel moves by amount and is clamped to
// 0..255. For example, 240 lightened by 64 gives 255, and darkened by 32 gives 208.
TColor ChangeBrightness(TColor color, int amount, bool lighten) {
    const TColorRef rgb = ResolveColor(color);
    const int delta = lighten ? amount : -amount;
    auto component = [delta](int c) { return std::clamp(c + delta, 0, 255); };
    return static_cast<TColor>(
        RGB(component(GetRValue(rgb)), component(GetGValue(rgb)), component(GetBValue(rgb))));
}

int DrawTextFormatted(TCanvas* canvas, const std::string& text, TRect& rect, TiTextFlags flags,
                      bool enabled, TColor color) {
    const unsigned format = TextFlagsToFormat(flags);
    // The engraved look is used only for disabled text that is really drawn (not measured with
    // kTextCalcRect) and whose colour is not black. Any other case is a single plain DrawText
    // call.
    const bool engraved =
        !enabled && (flags & kTextCalcRect) == 0 && (ColorToRGB(color) & 0xFFFFFF) != 0;
    if (!engraved) return canvas->DrawText(text, rect, format);

    TFont* font = canvas->Font();
    const TColor saved = font->Color();
    // A lighter copy is drawn one pixel down and right, then a darker copy at the original place,
    // which gives the sunken look. The returned height comes from the second draw, and the font
    // colour is restored afterwards.
    TRect shifted = OffsetRect(rect, 1, 1);
    font->SetColor(ChangeBrightness(clBtnFace, 64, true));
    canvas->DrawText(text, shifted, format);
    font->SetColor(ChangeBrightness(clBtnFace, 32, false));
    const int height = canvas->DrawText(text, rect, format);
    font->SetColor(saved);
    return height;
}

void DrawRotatedText(TCanvas* canvas, const std::string& text, const TRect& r,
                     TiRotationAngle rotation, TiAlignmentHorizontal alignment, bool enabled,
                     TColor color, TRect& outRect) {
    // All placement is computed around the centre of r, using the unrotated text extent.
    const int cx = (r.Left + r.Right) / 2;
    const int cy = (r.Top + r.Bottom) / 2;
    const TSize extent = canvas->TextExtent(text);
    const int tw = extent.cx;
    const int th = extent.cy;

    if (rotation == ira000) {
        TiTextFlags flags = kTextNoClip | kTextVCenter;
        switch (alignment) {
            case iahCenter: flags |= kTextCenter; break;
            case iahLeft: flags |= kTextLeft; break;
            case iahRight: flags |= kTextRight; break;
        }
        if (text.find('\r') == std::string::npos) flags |= kTextSingleLine;
        TRect box = r;
        DrawTextFormatted(canvas, text, box, flags, enabled, color);
        // outRect is the text extent centred on r's centre; it is computed the same way for every
        // alignment.
        outRect = {cx - tw / 2, cy - th / 2, cx + tw / 2, cy + th / 2};
        return;
    }

    TPoint start;
    // Escapement is in tenths of a degree. start is where the rotated text's origin must land for
    // the text to sit centred. For example, with tw=40, th=10 and centre (100,50), ira090 starts
    // at (95,70) and reports outRect (95,30,105,70).
    int escapement = 0;
    switch (rotation) {
        case ira090:
            escapement = 900;
            start = {cx - th / 2, cy + tw / 2};
            outRect = {cx - th / 2, cy - tw / 2, cx + th / 2, cy + tw / 2};
            break;
        case ira180:
            escapement = 1800;
            start = {cx + tw / 2, cy + th / 2};
            outRect = {cx - tw / 2, cy - th / 2, cx + tw / 2, cy + th / 2};
            break;
        default:
            // Every rotation other than 000, 090 and 180 is treated as 270. th - th/2 rounds odd
            // heights toward the far side, so th=11 puts start at cx+6.
            escapement = 2700;
            start = {cx + th - th / 2, cy - tw / 2};
            outRect = {cx - th / 2, cy - tw / 2, cx + th / 2, cy + tw / 2};
            break;
    }
    // The font is copied aside and assigned back afterwards, so the escapement does not stay on
    // the canvas font for later drawing.
    TFont saved;
    saved.Assign(canvas->Font());
    TLogFont turned = canvas->Font()->LogFont();
    turned.lfEscapement = escapement;
    turned.lfOrientation = escapement;
    canvas->Font()->SetLogFont(turned);
    // A zero-size rectangle combined with kTextNoClip makes DrawText start exactly at the start
    // point without clipping.
    TRect at{start.X, start.Y, start.X, start.Y};
    DrawTextFormatted(canvas, text, at, kTextLeft | kTextTop | kTextSingleLine | kTextNoClip,
                      enabled, color);
    canvas->Font()->Assign(&saved);
}

int GetTextHeight(TCanvas* canvas, const std::string& text) {
    TRect r{};
    // kTextCalcRect measures without drawing, and passing enabled=true keeps the engraved path
    // out. Without kTextSingleLine, embedded line breaks add to the height.
    return DrawTextFormatted(canvas, text, r, kTextNoClip | kTextCalcRect, true, clBtnFace);
}

int GetWrappedTextHeight(TCanvas* canvas, const std::string& text, int width) {
    // The word-wrapped height is taken from a real DrawText into a band of the given width at
    // negative y. Because kTextCalcRect is not set, the text is drawn there rather than only
    // measured.
    TRect r{0, -800, width, -100};
    return DrawTextFormatted(canvas, text, r, kTextLeft | kTextTop | kTextWordBreak, true,
                             clBtnFace);
}

// Splits on CR, LF or CRLF, with CRLF counted as one break. For example, "ab\r\ncd" measures "ab"
// and "cd", while "\n\r" gives an empty line of width 0. A trailing break adds no line, and empty
// text returns 0.
int GetMaxLineWidth(TCanvas* canvas, std::string_view text) {
    int widest = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        widest = std::max(widest, canvas->TextWidth(std::string(text.substr(start, end - start))));
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() &&
            text[end + 1] == '\n') {
            ++end;
        }
        start = end + 1;
    }
    return widest;
}

void DrawFocusRectangle(TCanvas* canvas, const TRect& r) { canvas->DrawFocusRect(r); }

// Style 0 draws a sunken edge, 1 a raised edge, and 2 a one-pixel shadow outline; any other value
// draws nothing. Polygon also fills its interior with the canvas's current brush, and the right
// and bottom sides sit at -1 because the rectangle's edges are exclusive.
void DrawFrameEdge(TCanvas* canvas, const TRect& r, int style) {
    TRect edge = r;
    switch (style) {
        case 0: canvas->DrawEdge(edge, EDGE_SUNKEN, BF_RECT); break;
        case 1: canvas->DrawEdge(edge, EDGE_RAISED, BF_RECT); break;
        case 2:
            canvas->Pen()->SetColor(clBtnShadow);
            canvas->Pen()->SetStyle(psSolid);
            canvas->Polygon({{r.Left, r.Top},
                             {r.Right - 1, r.Top},
                             {r.Right - 1, r.Bottom - 1},
                             {r.Left, r.Bottom - 1}});
            break;
        default: break;
    }
}

namespace {

TColor BlendColor(double f, TColorRef from, TColorRef to) {
    // Linear blend per channel: f=0 gives from and f=1 gives to. For example, f=0.25 between 0 and
    // 200 yields 50.
    auto mix = [f](int a, int b) { return static_cast<int>(Round(f * b + (1.0 - f) * a)); };
    return static_cast<TColor>(RGB(mix(GetRValue(from), GetRValue(to)),
                                   mix(GetGValue(from), GetGValue(to)),
                                   mix(GetBValue(from), GetBValue(to))));
}

int RoundToInt(double value) { return static_cast<int>(Round(value)); }

}  // namespace

void PaintGradient(TCanvas* canvas, const TRect& r, TiFillDirection direction, TColor startColor,
                   TColor stopColor) {
    const int w = r.Right - r.Left;
    const int h = r.Bottom - r.Top;
    // Linear modes size themselves from w and h. The diagonal, rectangle and circle modes use
    // r.Right and r.Bottom as sizes and draw from the origin, so they fill r as intended only when
    // it starts at (0,0).
    const int m = std::max(r.Right, r.Bottom);
    const TColorRef start = static_cast<TColorRef>(startColor) & 0xFFFFFF;
    const TColorRef stop = static_cast<TColorRef>(stopColor) & 0xFFFFFF;
    // The second direction of each pair runs the same steps with the colours exchanged.
    const bool reversed = direction == ifdBottomTop || direction == ifdRightLeft ||
                          direction == ifdBottomRightTopLeft ||
                          direction == ifdTopRightBottomLeft || direction == ifdRectangleIn ||
                          direction == ifdCircleIn;
    const TColorRef from = reversed ? stop : start;
    const TColorRef to = reversed ? start : stop;

    // Linear modes draw one line per row or column; for example, h=100 gives steps 99, lines at
    // Top..Top+99, and f=n/99. Diagonals take twice the larger size. Rectangles step every third
    // pixel with a 2-pixel pen, and circles every eighth pixel with a 16-pixel pen, so
    // neighbouring shapes overlap.
    int steps = 0;
    int penWidth = 1;
    switch (direction) {
        case ifdTopBottom:
        case ifdBottomTop: steps = h - 1; break;
        case ifdLeftRight:
        case ifdRightLeft: steps = w - 1; break;
        case ifdTopLeftBottomRight:
        case ifdBottomRightTopLeft:
        case ifdBottomLeftTopRight:
        case ifdTopRightBottomLeft: steps = 2 * (m - 1); break;
        case ifdRectangleOut:
        case ifdRectangleIn:
            steps = (m - 1) / 3;
            penWidth = 2;
            break;
        case ifdCircleOut:
        case ifdCircleIn:
            steps = (m - 1) / 8;
            penWidth = 16;
            break;
    }
    // An empty rectangle makes steps negative, and nothing is drawn. steps 0 still draws one line
    // in the from colour.
    if (steps < 0) return;

    canvas->Brush()->SetStyle(bsClear);
    canvas->Pen()->SetStyle(psSolid);
    canvas->Pen()->SetWidth(penWidth);
    const double cx = (r.Right - 1) / 2.0;
    const double cy = (r.Bottom - 1) / 2.0;
    for (int n = 0; n <= steps; ++n) {
        // steps 0 is guarded here to avoid dividing by zero.
        const double f = steps == 0 ? 0.0 : static_cast<double>(n) / steps;
        canvas->Pen()->SetColor(BlendColor(f, from, to));
        switch (direction) {
            case ifdTopBottom:
            case ifdBottomTop:
                canvas->MoveTo(r.Left, r.Top + n);
                canvas->LineTo(r.Right, r.Top + n);
                break;
            case ifdLeftRight:
            case ifdRightLeft:
                canvas->MoveTo(r.Left + n, r.Top);
                canvas->LineTo(r.Left + n, r.Bottom);
                break;
            case ifdTopLeftBottomRight:
            case ifdBottomRightTopLeft:
                // Both line ends scale with 2f, so at f=0.5 the line passes through the opposite
                // corner. The second half of the loop sweeps beyond it, leaving the far corner
                // covered.
                canvas->MoveTo(RoundToInt(2 * f * (r.Right - 1)) - 1, 0);
                canvas->LineTo(-1, RoundToInt(2 * f * (r.Bottom - 1)));
                break;
            case ifdBottomLeftTopRight:
            case ifdTopRightBottomLeft:
                canvas->MoveTo(0, (r.Bottom - 1) - RoundToInt(2 * f * (r.Bottom - 1)));
                canvas->LineTo(RoundToInt(2 * f * (r.Right - 1)), r.Bottom - 1);
                break;
            case ifdRectangleOut:
            case ifdRectangleIn: {
                const double hw = f * (r.Right - 1) / 2.0;
                const double hh = f * (r.Bottom - 1) / 2.0;
                canvas->Rectangle(RoundToInt(cx - hw), RoundToInt(cy - hh), RoundToInt(cx + hw),
                                  RoundToInt(cy + hh));
                break;
            }
            case ifdCircleOut:
            case ifdCircleIn: {
                // The factor 1.414 (about √2) makes the last ellipse large enough to enclose the
                // rectangle's corners.
                const double hw = f * (r.Right - 1) / 2.0 * 1.414;
                const double hh = f * (r.Bottom - 1) / 2.0 * 1.414;
                canvas->Ellipse(RoundToInt(cx - hw), RoundToInt(cy - hh), RoundToInt(cx + hw),
                                RoundToInt(cy + hh));
                break;
            }
        }
    }
    canvas->Pen()->SetWidth(1);
    // At f=0 the centre rectangle has zero size, so the centre pixel is set separately. It gets
    // the colour the sweep starts from: start for Out and stop for In.
    if (direction == ifdRectangleOut || direction == ifdRectangleIn) {
        canvas->SetPixels(r.Left + w / 2 - 1, r.Top + h / 2 - 1,
                          static_cast<TColor>(direction == ifdRectangleOut ? start : stop));
    }
}

// ---- published properties as text lines

namespace {

// Each CR becomes "#13" and each LF becomes "#10", so every value fits on one line; "a\r\nb"
// becomes "a#13#10b". Text that already contains "#13" or "#10" comes back from UnescapeLineBreaks
// as real line breaks.
std::string EscapeLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\r') {
            out += "#13";
        } else if (c == '\n') {
            out += "#10";
        } else {
            out += c;
        }
    }
    return out;
}

std::string UnescapeLineBreaks(const std::string& text) {
    std::string out = StringReplace(text, "#13", "\r", {rfReplaceAll, rfIgnoreCase});
    return StringReplace(out, "#10", "\n", {rfReplaceAll, rfIgnoreCase});
}

// Matches the full dotted name case-insensitively. A null list excludes nothing.
bool IsExcluded(const TStrings* exclude, const std::string& name) {
    if (exclude == nullptr) return false;
    for (int i = 0; i < exclude->Count(); ++i) {
        if (SameText(exclude->Strings(i), name)) return true;
    }
    return false;
}

}  // namespace

void SavePropertiesToStrings(TObject* instance, const std::string& path, TStrings& lines,
                             bool onlyChanged, const TStrings* exclude) {
    if (instance == nullptr) return;
    // A path made only of spaces counts as no path, so the names stay undotted.
    const bool hasPath = !Trim(path).empty();
    for (const TPropInfo* p : instance->ClassInfo().Properties()) {
        // Properties that are not stored, or that cannot be written back, are skipped because a
        // load could not restore them.
        if (!p->IsStored(instance) || !p->HasSetter()) continue;
        // For example, path "Axis" with nested Font.Size produces "Axis.Font.Size = 10".
        const std::string fullName = hasPath ? path + "." + p->Name() : p->Name();
        if (IsExcluded(exclude, fullName)) continue;
        switch (p->Kind()) {
            case tkInteger:
            case tkChar:
            case tkEnumeration:
            case tkSet:
                // onlyChanged is applied only to ordinal kinds; floats and strings are always
                // written.
                if (onlyChanged && p->IsDefaultValue(instance)) break;
                lines.Add(fullName + " = " + IntToStr(p->GetOrdinal(instance)));
                break;
            // FloatToStr uses the local decimal separator. LoadPropertiesFromStrings detects that
            // separator and SetPropertyFromString swaps the other one, so values written under
            // either '.' or ',' can be read back.
            case tkFloat: lines.Add(fullName + " = " + FloatToStr(p->GetFloat(instance))); break;
            case tkString:
                lines.Add(fullName + " = " + EscapeLineBreaks(p->GetString(instance)));
                break;
            case tkClass:
                // An object property writes no line of its own. Its properties follow under its
                // dotted name, and a null object writes nothing.
                if (TPersistent* nested = p->GetObject(instance)) {
                    SavePropertiesToStrings(nested, fullName, lines, onlyChanged, exclude);
                }
                break;
            default: break;
        }
    }
}

void SetPropertyFromString(TObject* instance, const std::string& name, const std::string& value,
                           char decimalSeparator) {
    if (instance == nullptr) return;
    // The name is split at the first dot. That segment is resolved as an object property and the
    // rest is handled recursively; if no such object exists, the line is ignored.
    const std::size_t dot = name.find('.');
    if (dot != std::string::npos) {
        if (TPersistent* nested = GetObjectProperty(instance, name.substr(0, dot))) {
            SetPropertyFromString(nested, name.substr(dot + 1), value, decimalSeparator);
        }
        return;
    }
    const TPropInfo* p = GetPropInfo(instance, name);
    if (p == nullptr || !p->HasSetter()) return;
    switch (p->Kind()) {
        case tkInteger:
        case tkChar:
        case tkEnumeration:
        // Ordinal values are parsed as 64-bit integers and then handed to SetOrdinal.
        case tkSet: p->SetOrdinal(instance, StrToInt64(Trim(value))); break;
        case tkFloat: {
            std::string text = value;
            const char other = decimalSeparator == '.' ? ',' : '.';
            if (decimalSeparator == '.' || decimalSeparator == ',') {
                // Only the first occurrence of the other separator is replaced. For example, "3,5"
                // becomes "3.5" when the separator is '.'. A separator other than '.' or ','
                // leaves the text unchanged.
                const std::size_t at = text.find(other);
                if (at != std::string::npos) text[at] = decimalSeparator;
            }
            p->SetFloat(instance, StrToFloat(Trim(text)));
            break;
        }
        case tkString: p->SetString(instance, UnescapeLineBreaks(value)); break;
        default: break;
    }
}

void LoadPropertiesFromStrings(TObject* instance, const std::string& path, TStrings& lines) {
    const std::string sample = FloatToStr(1.1);
    // FloatToStr(1.1) yields "1.1" or "1,1", so index 1 holds the local decimal separator. '.' is
    // the fallback if the string is shorter.
    const char separator = sample.size() > 1 ? sample[1] : '.';
    while (lines.Count() > 0) {
        std::string name;
        std::string value;
        SplitAt(lines.Strings(0), '=', name, value);
        std::string head;
        StripPathPrefix(path, name, head);
        // Lines are consumed from the front and stop at the first line whose first segment does
        // not equal path. That line stays in the list for the next section. For example, with path
        // "Axis", the lines "Axis.Min = 0" and "Axis.Font.Size = 10" are applied and
        // "Legend.Visible = 1" is left. With an empty path, head always stays empty, so every line
        // is consumed.
        if (head != path) return;
        SetPropertyFromString(instance, name, value, separator);
        lines.Delete(0);
    }
}

// Finds the first line whose trimmed key matches name case-insensitively, returns the trimmed text
// after its first '=', and deletes that line. Lines without '=' are skipped. When nothing matches,
// value is left untouched and the result is false.
bool ExtractValue(const std::string& name, std::string& value, TStrings& lines) {
    const std::string key = Trim(name);
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string line = lines.Strings(i);
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        if (!SameText(Trim(std::string_view(line).substr(0, eq)), key)) continue;
        value = Trim(std::string_view(line).substr(eq + 1));
        lines.Delete(i);
        return true;
    }
    return false;
}

void SplitAt(std::string_view text, char separator, std::string& left, std::string& right) {
    const std::size_t at = text.find(separator);
    // With no separator, both outputs are cleared, so a line without '=' yields an empty name.
    if (at == std::string_view::npos) {
        left.clear();
        right.clear();
        return;
    }
    left = Trim(text.substr(0, at));
    right = Trim(text.substr(at + 1));
}

// Strips the first segment only when it equals path case-insensitively; head then receives that
// segment as spelled in name. Because a segment cannot contain a dot, a dotted path such as "A.B"
// never matches.
void StripPathPrefix(const std::string& path, std::string& name, std::string& head) {
    head.clear();
    if (path.empty()) return;
    const std::size_t dot = name.find('.');
    if (dot == std::string::npos) return;
    if (!SameText(std::string_view(name).substr(0, dot), path)) return;
    head = name.substr(0, dot);
    name = name.substr(dot + 1);
}

TPersistent* GetObjectProperty(TObject* instance, const std::string& propName) {
    const TPropInfo* p = GetPropInfo(instance, propName);
    // Returns null for an unknown property or one that is not object-valued.
    if (p == nullptr || p->Kind() != tkClass) return nullptr;
    return p->GetObject(instance);
}

// ---- geometry

TRect NormalizedRect(int x1, int y1, int x2, int y2) {
    // Swaps coordinates as needed so that Left <= Right and Top <= Bottom.
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

TRect MakeOrientedRect(bool swap, int x1, int y1, int x2, int y2) {
    // With swap set, the x and y roles are exchanged before normalising, so the same code can lay
    // out either orientation.
    return swap ? NormalizedRect(y1, x1, y2, x2) : NormalizedRect(x1, y1, x2, y2);
}

TPoint MakeOrientedPoint(bool swap, int x, int y) { return swap ? TPoint{y, x} : TPoint{x, y}; }

void SwapIntegers(int& a, int& b) { std::swap(a, b); }

TiDoublePoint DoublePoint(double x, double y) { return {x, y}; }

int LimitedPixels(long long pixels) {
    // Clamps to ±32000, so any 64-bit pixel count fits an int.
    return static_cast<int>(std::clamp<long long>(pixels, -32000, 32000));
}

int CharacterMultiplePixels(int characterSize, double multiple) {
    // NaN gives 0 and infinities clamp to ±32000. For example, a character size of 13 with
    // multiple 1.6 gives 20.8, which rounds to 21.
    const double pixels = characterSize * multiple;
    if (std::isnan(pixels)) return 0;
    return LimitedPixels(Round(std::clamp(pixels, -32000.0, 32000.0)));
}

// ---- numbers and time

int PrecisionToDecimals(int precision, TiPrecisionStyle style, double a, double b) {
    // Fixed style returns precision unchanged, including negative values. A style not handled here
    // returns 0.
    switch (style) {
        case ipsFixedDecimalPoints: return precision;
        case ipsSignificantDigits: {
            if (precision <= 0) return 0;
            const double span = std::fabs(a - b);
            int d = 0;
            if (span != 0 && std::isfinite(span)) {
                // Subtracts the digits before the decimal point. With precision 3, a span of 250
                // has log10 2.39, which gives 3 digits and 0 decimals. A span of 0.05 has log10
                // -1.3, which truncates to -1, giving 0 digits and d=3.
                d = precision - (static_cast<int>(Trunc(std::log10(span))) + 1);
            }
            // Spans below 1 get one more decimal, so 0.05 ends with 4 decimals (0.0500) and 0.5
            // with 3 (0.500). A zero span has no logarithm, keeps d=0, and then gets 1.
            if (span < 1) ++d;
            return std::max(d, 0);
        }
    }
    return 0;
}

namespace {

// Whole units of a span, or the fallback when the span is negative or beyond 32 bits.
int SpanUnits(double span, std::int64_t perDay, std::int64_t perHour, std::int64_t perMinute,
              std::int64_t perSecond, std::int64_t perMs, int fallback) {
    // The span is in days. NaN, infinity, negative spans and spans above 1e9 days return the
    // fallback.
    if (!(span >= 0) || !std::isfinite(span) || span > 1e9) return fallback;
    // Adding 1e-15 lifts a span lying a few rounding steps below a whole day up to that day before
    // truncation.
    const std::int64_t days = static_cast<std::int64_t>(span + 1e-15);
    int hour = 0;
    int minute = 0;
    int second = 0;
    int ms = 0;
    // DecodeTime supplies only the time-of-day fields. A unit whose per-value is 0 drops out, so
    // seconds ignore milliseconds; for example, 1.5 days in minutes is 1*1440 + 12*60 = 2160.
    DecodeTime(span, hour, minute, second, ms);
    const std::int64_t total =
        days * perDay + hour * perHour + minute * perMinute + second * perSecond + ms * perMs;
    // A total beyond the 32-bit range also returns the fallback.
    if (total < 0 || total > std::numeric_limits<std::int32_t>::max()) return fallback;
    return static_cast<int>(total);
}

// This equals the largest 32-bit int. DateTimeToMinutes uses 10000 as its fallback instead.
constexpr int kSpanOverflow = 2147483647;

}  // namespace

int DateTimeToMilliseconds(double span) {
    return SpanUnits(span, 86400000, 3600000, 60000, 1000, 1, kSpanOverflow);
}

int DateTimeToSeconds(double span) { return SpanUnits(span, 86400, 3600, 60, 1, 0, kSpanOverflow); }

int DateTimeToMinutes(double span) { return SpanUnits(span, 1440, 60, 1, 0, 0, 10000); }

int DateTimeToHours(double span) { return SpanUnits(span, 24, 1, 0, 0, 0, kSpanOverflow); }

// ---- printing

double MillimetersToInches(double x) { return x / 10 / 2.54; }

// Looks up the code in a table of sizes given either in inches or in millimetres; millimetres are
// converted by dividing by 10 and then by 2.54. For example, code 9 at 210 × 297 mm becomes about
// 8.27 × 11.69 inches. An unknown code keeps the 8.5 × 11 inch default.
void GetPaperSizeInches(int paperCode, double& width, double& height) {
    struct Paper {
        int code;
        double width;
        double height;
        bool millimetres;
    };
    // clang-format off
    static constexpr Paper kPapers[] = {
        {3, 11, 17, false}, {17, 11, 17, false}, {4, 17, 11, false}, {5, 8.5, 14, false},
        {6, 5.5, 8.5, false}, {7, 7.25, 10.5, false}, {8, 297, 420, true}, {67, 297, 420, true},
        {9, 210, 297, true}, {10, 210, 297, true}, {55, 210, 297, true}, {11, 148, 210, true},
        {61, 148, 210, true}, {12, 250, 354, true}, {13, 182, 257, true}, {62, 182, 257, true},
        {14, 8.5, 13, false}, {41, 8.5, 13, false}, {15, 215, 275, true}, {16, 10, 14, false},
        {18, 8.5, 11, false}, {54, 8.5, 11, false}, {19, 3.875, 8.875, false},
        {20, 4.125, 9.5, false}, {21, 4.5, 10.375, false}, {22, 4.75, 11, false},
        {23, 5, 11.5, false}, {24, 17, 22, false}, {25, 22, 34, false}, {26, 34, 44, false},
        {27, 110, 220, true}, {28, 162, 229, true}, {29, 324, 458, true}, {30, 229, 324, true},
        {31, 114, 162, true}, {32, 114, 229, true}, {33, 250, 353, true}, {42, 250, 353, true},
        {34, 176, 250, true}, {35, 176, 125, true}, {36, 110, 230, true},
        {37, 3.875, 7.5, false}, {38, 3.625, 6.5, false}, {39, 14.875, 11, false},
        {40, 8.5, 12, false}, {43, 100, 148, true}, {44, 9, 11, false}, {45, 10, 11, false},
        {46, 15, 11, false}, {47, 220, 220, true}, {50, 9.5, 12, false}, {56, 9.5, 12, false},
        {51, 9.5, 15, false}, {52, 11.69, 18, false}, {53, 9.27, 12.69, false},
        {57, 227, 356, true}, {58, 305, 487, true}, {59, 8.5, 12.69, false},
        {60, 210, 330, true}, {63, 322, 445, true}, {68, 322, 445, true}, {64, 174, 235, true},
        {65, 201, 276, true}, {66, 420, 594, true},
    };
    // clang-format on
    width = 8.5;
    height = 11;
    for (const Paper& p : kPapers) {
        if (p.code != paperCode) continue;
        width = p.millimetres ? MillimetersToInches(p.width) : p.width;
        height = p.millimetres ? MillimetersToInches(p.height) : p.height;
        return;
    }
}

void GetPrinterPaperSizeInches(double& width, double& height) {
    TPrinter* printer = Printer();
    GetPaperSizeInches(printer->PaperSize(), width, height);
    // Landscape swaps the two values, so width is the page's horizontal extent as printed.
    if (printer->Orientation() == poLandscape) std::swap(width, height);
}

double UsablePrintMargin(double inches) {
    // Values outside 0..kMaxPrintMarginInches, and NaN (whose comparisons are false), become 0.
    return inches >= 0 && inches <= kMaxPrintMarginInches ? inches : 0;
}

// ---- small routines

bool IsShiftDown() { return GetKeyState(VK_SHIFT) < 0; }

// GetKeyState sets the high bit while the key is held, which makes the value negative; IsShiftDown
// works the same way.
bool IsCtrlDown() { return GetKeyState(VK_CONTROL) < 0; }

// Walks the owner chain starting from the component's owner, not the component itself, and returns
// the first form found. If there is none, it returns the outermost windowed control met, or null
// for a null component or an empty chain.
TComponent* FindOwnerForm(TComponent* component) {
    TComponent* lastWinControl = nullptr;
    for (TComponent* owner = component != nullptr ? component->Owner() : nullptr; owner != nullptr;
         owner = owner->Owner()) {
        if (dynamic_cast<TCustomForm*>(owner) != nullptr) return owner;
        if (dynamic_cast<TWinControl*>(owner) != nullptr) lastWinControl = owner;
    }
    return lastWinControl;
}

void FocusComponent(TWinControl* control) {
    if (control != nullptr && control->CanFocus()) control->SetFocus();
}

void SetActivePageIndex(TPageControl* pageControl, int index) {
    // Only indexes at or above PageCount are ignored; smaller ones, including negative values, are
    // passed to SetActivePageIndex.
    if (pageControl != nullptr && index < pageControl->PageCount()) {
        pageControl->SetActivePageIndex(index);
    }
}

int GetActivePageIndex(const TPageControl* pageControl) {
    // Returns -1 for a null page control.
    return pageControl != nullptr ? pageControl->ActivePageIndex() : -1;
}

}  // namespace dsp
