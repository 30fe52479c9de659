/*
 * Holds rich-text bytes for a label, parses them with ReadRtf and draws the result on a canvas or
 * on the printer. TRtfLayout turns a parsed document into lines: it cuts runs into break units,
 * places them between the paragraph's indents, wraps when a unit's ink would pass the right edge,
 * and gives each line its height and alignment shift. DrawLine then writes each line's pieces on a
 * shared baseline, inside a TTransparentText scope that restores the canvas afterwards. The label
 * writes into FRichedit, copies its bytes into FRichtext on ShowRTF, and Paint lays out FRichtext
 * again on each call.
 */
#include "widgets/styled/RTFLabel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "framework/controls/WinControl.h"
#include "framework/core/Exceptions.h"
#include "framework/desktop/Printers.h"
#include "framework/graphics/TextMetrics.h"
#include "framework/text/Streams.h"
#include "framework/text/WholeFile.h"
#include "widgets/styled/GDIPPictureContainer.h"

namespace dsp {

namespace {

constexpr std::uint32_t kLabelVersion = 0x01030000;  // 1.3.0.0
constexpr int kTwipsPerInch = 1440;
constexpr int kDefaultTabTwips = 720;
constexpr const char* kFallbackFace = "Arial";

// std::nearbyint uses the current rounding mode; under the default mode, ties go to the even
// integer, so 2.5 gives 2 and 3.5 gives 4.
int RoundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// For example, 720 twips at 96 dpi gives 720 * 96 / 1440 = 48 pixels.
int ToPixels(int twips, int dpi) {
    return RoundHalfEven(static_cast<double>(twips) * dpi / kTwipsPerInch);
}

// The code point at text[i] and the number of bytes it takes (a stray byte counts as one).
std::uint32_t NextCodePoint(const std::string& text, std::size_t i, std::size_t& length) {
    const auto b = static_cast<unsigned char>(text[i]);
    length = 1;
    std::size_t extra = 0;
    std::uint32_t c = 0;
    // The lead byte sets how many continuation bytes follow. For C3 A9, c starts as 0x03 and
    // becomes (0x03 << 6) | 0x29 = 0xE9, with length 2.
    if (b >= 0xF0 && b < 0xF8) {
        extra = 3;
        c = b & 0x07;
    } else if (b >= 0xE0 && b < 0xF0) {
        extra = 2;
        c = b & 0x0F;
    } else if (b >= 0xC0 && b < 0xE0) {
        extra = 1;
        c = b & 0x1F;
    } else {
        return b;
    }
    // A sequence cut short by the end of the text, or one broken by a byte that is not 10xxxxxx,
    // falls back to the lone lead byte with length 1.
    if (i + extra >= text.size()) return b;
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) return b;
        c = (c << 6) | (next & 0x3F);
    }
    length = extra + 1;
    return c;
}

// Characters a line may break after on their own (Chinese, Japanese and Korean script).
bool BreaksAlone(std::uint32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// The text cut into the pieces a line may break between: words with the blanks after them, and
// single ideographs with theirs.
std::vector<std::string> BreakUnits(const std::string& text) {
    std::vector<std::string> units;
    std::string current;
    bool inBlanks = false;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 1;
        const std::uint32_t c = NextCodePoint(text, i, length);
        const std::string ch = text.substr(i, length);
        i += length;
        // Blanks always stay on the unit they follow, so a unit's trailing blanks can hang past
        // the right margin.
        if (c == ' ') {
            current += ch;
            inBlanks = true;
            continue;
        }
        // A non-blank after blanks, or an ideograph, closes the current unit. For example, "ab
        // cd" gives "ab  " and "cd", and "ab漢" gives "ab" and "漢".
        if (inBlanks || BreaksAlone(c)) {
            if (!current.empty()) units.push_back(current);
            current.clear();
            inBlanks = false;
        }
        current += ch;
        if (BreaksAlone(c)) {
            // The ideograph stands alone unless blanks follow it.
            inBlanks = false;
            units.push_back(current);
            current.clear();
        }
    }
    if (!current.empty()) units.push_back(current);
    // Blanks after an ideograph join it.
    std::vector<std::string> joined;
    for (std::string& u : units) {
        // Blank-only units arise only after an ideograph or at the start of the text. "漢 字" first
        // gives "漢", " ", "字", and this joins it into "漢 " and "字". Leading blanks have nothing
        // before them and stay a unit of their own.
        if (!joined.empty() && u.find_first_not_of(' ') == std::string::npos) {
            joined.back() += u;
        } else {
            joined.push_back(std::move(u));
        }
    }
    return joined;
}

// A tab piece has empty text and an ink width of 0. Its width runs up to the tab stop.
struct TPiece {
    std::string text;
    TRtfCharFormat format;
    int x = 0;
    int width = 0;     // with trailing blanks
    int inkWidth = 0;  // without them
};

// Ascent and descent are the largest of any piece's font, so every piece can share one baseline.
struct TLaidLine {
    std::vector<TPiece> pieces;
    int top = 0;  // from the top of the document
    int ascent = 0;
    int descent = 0;
    int shift = 0;  // for alignment
};

class TRtfLayout {
public:
    TRtfLayout(TCanvas& canvas, const TRtfDocument& document, int dpiX, int dpiY)
        : canvas_(canvas), document_(document), dpiX_(dpiX), dpiY_(dpiY) {}

    // Lines of the document laid out between left and right (pixels).
    std::vector<TLaidLine> Lay(int left, int right) {
        std::vector<TLaidLine> lines;
        int y = 0;
        // Default tab stops are measured from left, not from the paragraph indent. The value is at
        // least 1 so the division below cannot be by zero.
        const int tab = std::max(ToPixels(kDefaultTabTwips, dpiX_), 1);
        for (const TRtfParagraph& p : document_.paragraphs) {
            y += ToPixels(p.spaceBefore, dpiY_);
            const int lineLeft = left + ToPixels(p.leftIndent, dpiX_);
            const int lineRight = right - ToPixels(p.rightIndent, dpiX_);
            // Only the first line of a paragraph starts at firstLeft, and finish moves later lines
            // back to lineLeft. A negative first indent gives a hanging first line.
            const int firstLeft = lineLeft + ToPixels(p.firstIndent, dpiX_);
            TLaidLine line;
            int x = firstLeft;
            int start = firstLeft;
            bool any = false;
            // Measure and Align run before the line is pushed because they need its final pieces.
            // Measure changes the canvas font, which is why text code calls Apply again after
            // finish.
            auto finish = [&] {
                Measure(line, p.markFormat);
                Align(line, p.alignment, start, lineRight);
                line.top = y;
                y += line.ascent + line.descent;
                lines.push_back(std::move(line));
                line = TLaidLine{};
                // Clearing any lets the next line accept its first unit even if that unit is wider
                // than the line. Each line takes at least one unit, so wrapping always ends.
                x = start = lineLeft;
                any = false;
            };
            for (const TRtfRun& run : p.runs) {
                switch (run.kind) {
                    case TRtfRun::TKind::LineBreak: finish(); break;
                    case TRtfRun::TKind::Tab: {
                        // This is the next default stop strictly past x. With tab 48, left 0 and x
                        // 50 it gives 96, and x 48 also gives 96.
                        int next = left + ((x - left) / tab + 1) * tab;
                        // The first listed stop to the right of x wins over the default stop.
                        for (int stop : p.tabStops) {
                            const int at = left + ToPixels(stop, dpiX_);
                            if (at > x) {
                                next = at;
                                break;
                            }
                        }
                        line.pieces.push_back({"", run.format, x, next - x, 0});
                        x = next;
                        any = true;
                        break;
                    }
                    case TRtfRun::TKind::Text:
                        // TextWidth measures with the canvas font, so the run's format must be
                        // applied before its units are measured.
                        Apply(run.format);
                        for (const std::string& unit : BreakUnits(run.text)) {
                            const int width = canvas_.TextWidth(unit);
                            const std::size_t inkEnd = unit.find_last_not_of(' ');
                            const int ink =
                                inkEnd == std::string::npos
                                    ? 0
                                    : (inkEnd + 1 == unit.size()
                                           ? width
                                           : canvas_.TextWidth(unit.substr(0, inkEnd + 1)));
                            // Only the ink is tested, so trailing blanks may pass lineRight
                            // without forcing a wrap.
                            if (any && x + ink > lineRight) {
                                finish();
                                Apply(run.format);
                            }
                            // A unit joins the last piece only when the format matches, that piece
                            // is not a tab, and the two touch. This keeps text runs whole for one
                            // TextOut.
                            if (!line.pieces.empty() && line.pieces.back().format == run.format &&
                                !line.pieces.back().text.empty() &&
                                line.pieces.back().x + line.pieces.back().width == x) {
                                TPiece& last = line.pieces.back();
                                // The merged ink ends at the new unit's ink. Merging "ab " (width
                                // 20, ink 14) with "cd" (width 14, ink 14) gives width 34 and ink
                                // 34.
                                last.inkWidth = last.width + ink;
                                last.width += width;
                                last.text += unit;
                            } else {
                                line.pieces.push_back({unit, run.format, x, width, ink});
                            }
                            x += width;
                            any = true;
                        }
                        break;
                }
            }
            // Every paragraph ends a line here, so an empty paragraph still takes one line.
            finish();
            y += ToPixels(p.spaceAfter, dpiY_);
        }
        return lines;
    }

    // Sets the canvas's font for a format.
    void Apply(const TRtfCharFormat& format) {
        TFont& font = *canvas_.Font();
        std::string face = document_.FontName(format.font);
        // A format whose font index gives an empty face is drawn in the fallback face.
        if (face.empty()) face = kFallbackFace;
        font.SetName(face);
        // Half-points / 2 / 72 gives inches. For example, 24 half-points at 96 dpi gives 16, and
        // the negative sign asks for a character height rather than a cell height.
        font.SetHeight(-RoundHalfEven(static_cast<double>(format.halfPoints) * dpiY_ / 144.0));
        TFontStyles style;
        if (format.bold) style.Include(fsBold);
        if (format.italic) style.Include(fsItalic);
        if (format.underline) style.Include(fsUnderline);
        font.SetStyle(style);
        const TColor color = document_.Color(format.color);
        // A format colour that resolves to clNone is drawn in black.
        font.SetColor(color == clNone ? clBlack : color);
    }

private:
    void Measure(TLaidLine& line, const TRtfCharFormat& mark) {
        auto take = [&](const TRtfCharFormat& format) {
            Apply(format);
            const TTextMetric m = GetTextMetrics(canvas_);
            line.ascent = std::max(line.ascent, m.tmAscent);
            line.descent = std::max(line.descent, m.tmDescent);
        };
        // A line without pieces takes its height from the paragraph mark's format, so blank lines
        // keep the paragraph's font height.
        if (line.pieces.empty()) take(mark);
        for (const TPiece& piece : line.pieces) take(piece.format);
    }

    static void Align(TLaidLine& line, TRtfAlignment alignment, int start, int right) {
        if (line.pieces.empty()) return;
        const TPiece& last = line.pieces.back();
        // The measure runs to the end of the last piece's ink, so trailing blanks and a trailing
        // tab do not count. With start 10, right 210 and ink ending at 150, free is 60 and
        // centring shifts the line by 30.
        const int used = last.x + last.inkWidth - start;
        const int free = right - start - used;
        if (free <= 0) return;
        // Any other alignment leaves the shift at 0, and a line that overflows is never shifted.
        if (alignment == TRtfAlignment::Center) line.shift = free / 2;
        if (alignment == TRtfAlignment::Right) line.shift = free;
    }

    TCanvas& canvas_;
    const TRtfDocument& document_;
    int dpiX_;
    int dpiY_;
};

void DrawLine(TCanvas& canvas, TRtfLayout& layout, const TLaidLine& line, int y) {
    for (const TPiece& piece : line.pieces) {
        // Tab pieces only take room and draw nothing.
        if (piece.text.empty()) continue;
        layout.Apply(piece.format);
        const TTextMetric m = GetTextMetrics(canvas);
        // Each piece is lowered by the line ascent minus its own ascent, so baselines match. With
        // a line ascent of 15 and a piece ascent of 11, the piece is drawn 4 pixels lower.
        canvas.TextOut(piece.x + line.shift, y + line.ascent - m.tmAscent, piece.text);
    }
}

int ResolutionOf(const TCanvas& canvas, int index) {
    const int dpi = canvas.DeviceCaps(index);
    // A device that reports no resolution is treated as 96 dpi.
    return dpi > 0 ? dpi : 96;
}

// Draws on a canvas with a clear background, and gives the canvas its state back afterwards.
struct TTransparentText {
    // The font is saved because Apply changes the canvas font for every piece.
    explicit TTransparentText(TCanvas& c) : canvas(c), style(c.Brush()->Style()) {
        font.Assign(c.Font());
        canvas.Brush()->SetStyle(bsClear);
        canvas.SetBkMode(TRANSPARENT);
    }
    ~TTransparentText() {
        canvas.Font()->Assign(&font);
        canvas.Brush()->SetStyle(style);
    }
    TCanvas& canvas;
    TBrushStyle style;
    TFont font;
};

}  // namespace

// ---- the document buffer

void TRichTextBuffer::LoadFromStream(TStream& stream) { bytes_ = stream.ReadRest(); }

// An empty buffer writes nothing to the stream.
void TRichTextBuffer::SaveToStream(TStream& stream) const {
    if (!bytes_.empty())
        stream.WriteBuffer(bytes_.data(), static_cast<std::int64_t>(bytes_.size()));
}

void TRichTextBuffer::LoadFromFile(const std::string& fileName) {
    std::string error;
    std::optional<std::string> bytes = ReadWholeFile(fileName, &error);
    // When the file cannot be read, the buffer keeps its old bytes and the error text is added to
    // the exception message.
    if (!bytes) throw EFOpenError("Cannot open file \"" + fileName + "\". " + error);
    bytes_ = std::move(*bytes);
}

// ---- rendering

TRect RtfTwipsRect(const TRect& r, int dpiX, int dpiY) {
    if (dpiX <= 0) dpiX = 96;
    if (dpiY <= 0) dpiY = 96;
    // The left and top edges move in by one pixel, while right and bottom stay put. At 96 dpi,
    // (0,0,100,50) becomes (15,15,1500,750): 15 is 1 pixel and 1485 is 99 pixels.
    constexpr int m = 1;
    auto twips = [](int pixels, int dpi) {
        return RoundHalfEven(static_cast<double>(pixels) / dpi * kTwipsPerInch);
    };
    const int left = twips(r.Left + m, dpiX);
    const int top = twips(r.Top + m, dpiY);
    return Rect(left, top, left + twips(r.Right - r.Left - m, dpiX),
                top + twips(r.Bottom - r.Top - m, dpiY));
}

void RenderRtf(TCanvas& canvas, const TRtfDocument& document, const TRect& twips, int dpiX,
               int dpiY) {
    if (dpiX <= 0) dpiX = 96;
    if (dpiY <= 0) dpiY = 96;
    const TRect area = Rect(ToPixels(twips.Left, dpiX), ToPixels(twips.Top, dpiY),
                            ToPixels(twips.Right, dpiX), ToPixels(twips.Bottom, dpiY));
    TTransparentText transparent(canvas);
    TRtfLayout layout(canvas, document, dpiX, dpiY);
    for (const TLaidLine& line : layout.Lay(area.Left, area.Right)) {
        const int y = area.Top + line.top;
        // Lines are clipped whole. Drawing stops at the first line whose bottom passes the area,
        // so no line after it is drawn either.
        if (y + line.ascent + line.descent > area.Bottom) break;
        DrawLine(canvas, layout, line, y);
    }
}

// ---- the label

TRTFLabel::TRTFLabel(TComponent* owner)
    : TCustomLabel(owner), FRichedit(std::make_unique<TRichTextBuffer>()) {
    // The caption is cleared so the base label has no text of its own to draw under the rich text.
    SetAutoSize(false);
    SetCaption("");
}

TRTFLabel::~TRTFLabel() { FRichedit.reset(); }

std::uint32_t TRTFLabel::GetVersionNr() const { return kLabelVersion; }

std::string TRTFLabel::Version() const { return VersionText(GetVersionNr()); }

bool TRTFLabel::ParentHasWindow() const {
    return Parent() != nullptr && Parent()->HandleAllocated();
}

void TRTFLabel::SetWordWrap(bool value) {
    FWordWrap = value;
    // The word-wrap flag is always stored, but it reaches the buffer only when the label has a
    // parent and is not being loaded.
    if (Parent() != nullptr && FRichedit != nullptr && !ComponentState().Contains(csLoading)) {
        FRichedit->SetWordWrap(value);
    }
}

void TRTFLabel::Loaded() {
    TCustomLabel::Loaded();
    // Once the properties are streamed in, the buffer's word wrap is set off and the caption
    // cleared.
    if (FRichedit != nullptr) FRichedit->SetWordWrap(false);
    SetCaption("");
}

TRichTextBuffer* TRTFLabel::RTF() {
    if (Parent() == nullptr || FRichedit == nullptr) return nullptr;
    // With a windowed parent, callers get an emptied buffer to fill. What they write shows only
    // after ShowRTF, or after EndUpdate brings the count to zero.
    if (ParentHasWindow()) FRichedit->Clear();
    return FRichedit.get();
}

void TRTFLabel::ShowRTF() {
    if (!ParentHasWindow() || FRichedit == nullptr) return;
    // Paint draws FRichtext, not the buffer, so this copy is what makes new buffer contents
    // visible.
    FRichtext = FRichedit->Bytes();
    Invalidate();
}

void TRTFLabel::EndUpdate() {
    // A call with the count already at zero does nothing.
    if (Fupdatecount <= 0) return;
    --Fupdatecount;
    if (Fupdatecount == 0) ShowRTF();
}

void TRTFLabel::CopyFromRichEdit(TRichTextBuffer* editor) {
    if (editor == nullptr) return;
    // This sets the displayed bytes directly and leaves the label's own buffer untouched.
    FRichtext = editor->Bytes();
    Invalidate();
}

void TRTFLabel::CopyToRichEdit(TRichTextBuffer* editor) {
    if (editor == nullptr) return;
    // The editor is put in rich mode first so the bytes are taken as rich text.
    editor->SetPlainText(false);
    editor->SetBytes(FRichtext);
}

void TRTFLabel::RenderRTF(TCanvas& canvas, const TRect& r) {
    const int dpiX = ResolutionOf(canvas, LOGPIXELSX);
    const int dpiY = ResolutionOf(canvas, LOGPIXELSY);
    // FRichtext is parsed again on every render.
    RenderRtf(canvas, ReadRtf(FRichtext), RtfTwipsRect(r, dpiX, dpiY), dpiX, dpiY);
}

void TRTFLabel::Paint() {
    // Each paint clears the caption again before the base label draws.
    SetCaption("");
    TCustomLabel::Paint();
    // Nothing is drawn while an update is pending. FPainting stops a paint from starting again
    // while one is running.
    if (Fupdatecount > 0 || FRichedit == nullptr || FPainting) return;
    FPainting = true;
    // The destructor clears FPainting on every return path below, including an exception.
    struct TEnd {
        bool& painting;
        ~TEnd() { painting = false; }
    } end{FPainting};
    if (!ParentHasWindow()) return;
    RenderRTF(*Canvas(), Rect(0, 0, Width(), Height()));
}

void TRTFLabel::PaintTo(TCanvas& canvas) {
    if (FRichedit == nullptr) return;
    // Unlike Paint, this ignores the update count and the painting flag.
    RenderRTF(canvas, ClientRect());
}

void TRTFLabel::Print(const std::string& caption) {
    if (Parent() == nullptr || FRichedit == nullptr || !ParentHasWindow()) return;
    // FRichtext is copied into the buffer first so the printout matches what the label shows.
    CopyToRichEdit(FRichedit.get());
    TPrinter& printer = *Printer();
    printer.SetTitle(caption);
    printer.BeginDoc();
    TCanvas& canvas = *printer.Canvas();
    const int dpiX = ResolutionOf(canvas, LOGPIXELSX);
    const int dpiY = ResolutionOf(canvas, LOGPIXELSY);
    const TRtfDocument document = ReadRtf(FRichedit->Bytes());
    {
        TTransparentText transparent(canvas);
        TRtfLayout layout(canvas, document, dpiX, dpiY);
        const int pageHeight = printer.PageHeight();
        int pageTop = 0;
        // Printing lays out across the whole page width in device pixels, without the one-pixel
        // inset used on screen.
        for (const TLaidLine& line : layout.Lay(0, printer.PageWidth())) {
            const int height = line.ascent + line.descent;
            // A new page starts when a line would pass the page bottom, unless it is already first
            // on its page. A line taller than a page is then drawn anyway and does not cause empty
            // pages. With a page height of 1000, a line at 980 of height 30 moves to a new page.
            if (line.top + height - pageTop > pageHeight && line.top > pageTop) {
                printer.NewPage();
                pageTop = line.top;
            }
            DrawLine(canvas, layout, line, line.top - pageTop);
        }
    }
    // The transparent scope above has closed by now, so the canvas is restored before the document
    // ends.
    printer.EndDoc();
}

}  // namespace dsp
