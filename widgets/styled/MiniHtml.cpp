/*
 * Lays out a small HTML-like markup on an abstract surface, one line at a time. It reports the
 * size used, the plain text, the anchor count and which anchor a point falls on. RenderMiniHtmlOn
 * builds a layout that first decodes entities and flattens line endings. For each line it then
 * runs Core twice: a measuring pass decides how much markup fits and carries the font, anchor and
 * list state forward, and a drawing or hit-testing pass replays just that markup from the state
 * the previous line's drawing left. Tags change shared fields (font, colours, offsets, flags) that
 * persist across runs and lines.
 */
#include "widgets/styled/MiniHtml.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>
#include <utility>

#include "framework/runtime/SystemInfo.h"
#include "framework/text/Numbers.h"

namespace dsp {

namespace {

// Range in points that a SIZE attribute outside 1..5 is clamped to.
constexpr int kMinFontPoints = 1;
constexpr int kMaxFontPoints = 500;
// Positions and sizes from the markup are kept within this, so that sums stay in range.
constexpr int kMaxExtent = 32767;

// Each char is cast to unsigned char so negative values stay within the range toupper accepts;
// only the C locale mapping applies.
std::string Upper(std::string_view text) {
    std::string s(text);
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string Lower(std::string_view text) {
    std::string s(text);
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Position of needle in haystack without regard to case (ASCII letters), from `from`.
std::size_t FindNoCase(std::string_view haystack, std::string_view needle, std::size_t from = 0) {
    // An empty needle matches at `from` itself, as long as `from` is within the text.
    if (needle.empty()) return from <= haystack.size() ? from : std::string::npos;
    if (haystack.size() < needle.size()) return std::string::npos;
    // Brute-force scan, e.g. FindNoCase("<a HREF", "href") returns 3.
    for (std::size_t i = from; i + needle.size() <= haystack.size(); ++i) {
        bool same = true;
        for (std::size_t k = 0; k < needle.size() && same; ++k) {
            same = std::toupper(static_cast<unsigned char>(haystack[i + k])) ==
                   std::toupper(static_cast<unsigned char>(needle[k]));
        }
        if (same) return i;
    }
    return std::string::npos;
}

// Replaces every occurrence of `from` (exact case) by `to`.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // Searching resumes after the inserted text, so a replacement that contains `from` is not
    // scanned again; replacing a carriage return by "<BR>" moves on past each "<BR>".
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
}

// The value of an attribute: the text between the first pair of double quotes after its name,
// found without regard to case; nothing when the name or the quotes are missing.
std::optional<std::string> Attribute(std::string_view tag, std::string_view name) {
    // The name can match inside a longer name ("COLOR" inside "BGCOLOR"), which is why callers
    // search " COLOR" and test BGCOLORTO before BGCOLOR. With tag <FONT COLOR="#FF0000"> and name
    // " COLOR", the result is #FF0000.
    const std::size_t at = FindNoCase(tag, name);
    if (at == std::string::npos) return std::nullopt;
    // The quote is searched from after the name, so with name "SRC" in <img src="a.png"> the value
    // is a.png.
    const std::size_t open = tag.find('"', at + name.size());
    if (open == std::string::npos) return std::nullopt;
    const std::size_t close = tag.find('"', open + 1);
    if (close == std::string::npos) return std::nullopt;
    return std::string(tag.substr(open + 1, close - open - 1));
}

// The first double-quoted value anywhere in the tag.
std::string FirstQuoted(std::string_view tag) {
    // Used for anchors: <a href="x"> gives x, whatever the attribute is called.
    const std::size_t open = tag.find('"');
    if (open == std::string::npos) return {};
    const std::size_t close = tag.find('"', open + 1);
    if (close == std::string::npos) return {};
    return std::string(tag.substr(open + 1, close - open - 1));
}

// Parses an integer attribute and clamps it to plus or minus kMaxExtent; a missing or non-numeric
// value gives nothing, and "99999" gives 32767.
std::optional<int> Number(const std::optional<std::string>& value) {
    if (!value) return std::nullopt;
    const std::optional<int> n = TryStrToInt(*value);
    if (!n) return std::nullopt;
    return std::clamp(*n, -kMaxExtent, kMaxExtent);
}

// Expects upper-case input; any character that is not a hex digit counts as 0.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

// "#RRGGBB" or a colour name; an empty value is no colour.
TColor ParseColor(const std::string& value) {
    if (value.empty()) return clNone;
    if (value[0] == '#') {
        const std::string digits = Upper(value.substr(1));
        // Missing digits count as zero, so "#F" gives red 0xF0.
        auto pair = [&](std::size_t i) {
            const int hi = i < digits.size() ? HexDigit(digits[i]) : 0;
            const int lo = i + 1 < digits.size() ? HexDigit(digits[i + 1]) : 0;
            return hi * 16 + lo;
        };
        // Red goes in the low byte: "#102030" gives 0x10 + 0x20*256 + 0x30*65536.
        return static_cast<TColor>(pair(0) + pair(2) * 256 + pair(4) * 65536);
    }
    // Names are lower-cased before lookup in ColorFromName, so "clRed" and "CLRED" both match.
    return ColorFromName(Lower(value));
}

// The entities decoded before layout: the first occurrence of each per round, rounds until one
// replaces nothing.
void DecodeEntities(std::string& text) {
    static const std::pair<std::string_view, std::string_view> kEntities[] = {
        {"&amp;", "&"},
        {"&quot;", "\""},
        {"&sect;", "\xC2\xA7"},
        {"&permil;", "\xE2\x80\xB0"},
        {"&reg;", "\xC2\xAE"},
        {"&copy;", "\xC2\xA9"},
        {"&para;", "\xC2\xB6"},
        {"&trade;", "\xE2\x84\xA2"},
        {"&euro;", "\xE2\x82\xAC"},
    };
    // Text without an '&' skips the scan.
    if (text.find('&') == std::string::npos) return;
    bool replaced = true;
    // Each round replaces at most one occurrence of each entity, and rounds repeat until nothing
    // changes. "&amp;amp;" takes two rounds to become "&". "&amp;lt;" becomes "&lt;", which
    // DecodeRunEntities later turns into a literal '<' inside a run.
    while (replaced) {
        replaced = false;
        for (const auto& [entity, character] : kEntities) {
            const std::size_t at = FindNoCase(text, entity);
            if (at == std::string::npos) continue;
            text.replace(at, entity.size(), character);
            replaced = true;
        }
    }
}

// The entities decoded per run, so that a decoded "<" never opens a tag.
std::string DecodeRunEntities(std::string run) {
    // These are decoded only after runs are split on spaces and '<', so an &nbsp; never ends a
    // word-wrap run.
    ReplaceAll(run, "&nbsp;", " ");
    ReplaceAll(run, "&lt;", "<");
    ReplaceAll(run, "&gt;", ">");
    return run;
}

// Measure decides what fits and collects plain text; Draw paints; HitTest repeats the measuring
// arithmetic on the second pass without painting.
enum class TPass { Measure, Draw, HitTest };

// What a tag did to the line.
enum class TTagEffect { None, LineBreak, StopLine };

// Holds the state shared by all lines of one Run: the current font and colours, sub/superscript
// room, anchor and image counters, list level, offset, alignment and indent. Core, Tag, Image and
// ListItem all mutate these fields as they walk the markup.
class TMiniHtmlLayout {
public:
    TMiniHtmlLayout(IMiniHtmlSurface& surface, const TMiniHtmlFont& font,
                    const TMiniHtmlOptions& options, TMiniHtmlResult& result)
        : surface_(surface), base_(font), options_(options), result_(result) {}

    bool Run(std::string text, const TRect& rect);

private:
    // State carried from line to line, kept separately for each pass, so a line's drawing starts
    // where the previous line's drawing ended.
    struct TChain {
        TMiniHtmlFont font;
        int anchorCounter = 0;
        int listLevel = 0;
    };
    // consumed is the exact raw markup the measuring pass took, which the drawing pass replays;
    // the flags say whether the point fell on anchor text or on an anchored image.
    struct TLine {
        std::string consumed;
        bool textAnchorHit = false;
        bool imageAnchorHit = false;
    };

    TLine Core(std::string& text, const TRect& lineRect, TPass pass);
    TTagEffect Tag(const std::string& tag, const TRect& lineRect, TPass pass, int& penX,
                   int& listItems);
    TTagEffect Image(const std::string& tag, const std::string& upper, const TRect& lineRect,
                     TPass pass, int& penX, TLine& line);
    TTagEffect ListItem(const std::string& upper, const TRect& lineRect, TPass pass, int& penX,
                        int& listItems);
    void DrawTextRun(const std::string& run, const std::string& rest, const TRect& lineRect,
                     int penX, int width);
    void Load(const TChain& chain) {
        font_ = chain.font;
        anchorCounter_ = chain.anchorCounter;
        listLevel_ = chain.listLevel;
    }
    TChain Save() const { return {font_, anchorCounter_, listLevel_}; }
    // Base height of a line in the current font.
    int GhHeight() { return surface_.TextHeight("gh", font_); }

    IMiniHtmlSurface& surface_;
    const TMiniHtmlFont base_;
    const TMiniHtmlOptions& options_;
    TMiniHtmlResult& result_;

    TMiniHtmlFont font_;
    // Background painted behind runs; clNone paints none.
    TColor runBackground_ = clNone;
    // Colours kept by one tag for its closing tag.
    TColor fontSavedBackground_ = clNone;
    TColor hiSavedColor_ = clNone;
    TColor hiSavedBackground_ = clNone;
    TColor anchorSavedColor_ = clNone;
    TColor anchorSavedBackground_ = clNone;

    // Width used so far on the current line from its left edge; reset by Core and moved forward by
    // tags with an X attribute.
    int lineAdvance_ = 0;
    int lineHeight_ = 0;
    int lineStartHeight_ = 0;  // the height of "gh" when the line began
    // Room added for subscript and superscript, set to half a run's height.
    int subExtra_ = 0;
    int supExtra_ = 0;
    // Set by an image's ALIGN and subtracted from the line bottom when the point is tested against
    // anchor text.
    int imageOffset_ = 0;
    bool sub_ = false;
    bool sup_ = false;
    bool shadow_ = false;
    bool hidden_ = false;
    bool errorUnderline_ = false;
    bool inAnchor_ = false;
    std::string anchorValue_;
    int anchorCounter_ = 0;
    int imageCounter_ = 0;
    // Number of the image the point was last over inside an anchor; that image shows its ALT
    // source instead of SRC. -1 means none.
    int hoveredImage_ = -1;
    int listLevel_ = 0;
    // Left offset from an O tag's X, added to the pen when drawing and taken from the available
    // width; its closing tag clears it.
    int offset_ = 0;
    int rectLeft_ = 0;   // the left edge of the layout rectangle
    int alignment_ = 0;  // 0 left, 1 right, 2 centre
    int indent_ = 0;
    // Where the anchor being drawn began on this line (x), when it did.
    std::optional<int> anchorStart_;
    // Set when the point hits anchor text; the next closing A tag then records that anchor's
    // rectangle and number.
    bool anchorRectPending_ = false;
};

// Resets the result and prepares the text, then lays out lines until the text is used up or, when
// drawing, the next line would pass the bottom. Returns whether the point hit an anchor on a drawn
// line.
bool TMiniHtmlLayout::Run(std::string text, const TRect& rect) {
    result_.SizeX = 0;
    result_.SizeY = 0;
    result_.AnchorCount = 0;
    result_.PlainText.clear();
    result_.FocusedAnchor.clear();
    result_.HitAnchorNumber = -1;
    font_ = base_;
    rectLeft_ = rect.Left;

    DecodeEntities(text);
    // Only the first "<#" is unwrapped: its '<' and the next '>' are removed, so "<#name>" shows
    // as the literal text "#name".
    if (const std::size_t hash = text.find("<#"); hash != std::string::npos) {
        text.erase(hash, 1);
        if (const std::size_t close = text.find('>', hash); close != std::string::npos) {
            text.erase(close, 1);
        }
    }
    // A carriage return becomes a line break tag and line feeds are dropped, so "a", CR, LF, "b"
    // lays out as "a<BR>b".
    ReplaceAll(text, "\r", "<BR>");
    text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());

    // Separate chains let each pass continue from its own state after the previous line.
    TChain measureChain{base_, 0, 0};
    TChain drawChain{base_, 0, 0};
    bool hit = false;
    int top = rect.Top;
    while (!text.empty()) {
        // Sub/superscript room and the image offset are per line.
        sub_ = sup_ = false;
        subExtra_ = supExtra_ = imageOffset_ = 0;
        Load(measureChain);
        lineStartHeight_ = GhHeight();
        lineHeight_ = lineStartHeight_;

        // Measuring pass: the line takes what fits; the drawing pass starts from the same state.
        const bool savedInAnchor = inAnchor_;
        const std::string savedAnchorValue = anchorValue_;
        const bool savedShadow = shadow_;
        const bool savedHidden = hidden_;
        const bool savedError = errorUnderline_;
        const int imageCounterBefore = imageCounter_;
        const std::size_t sizeBefore = text.size();
        TLine measured =
            Core(text, Rect(rect.Left + 1, top, rect.Right, rect.Bottom), TPass::Measure);
        measureChain = Save();
        // Measuring counts anchors cumulatively, so the highest count seen is the total.
        result_.AnchorCount = std::max(result_.AnchorCount, anchorCounter_);
        inAnchor_ = savedInAnchor;
        anchorValue_ = savedAnchorValue;
        shadow_ = savedShadow;
        hidden_ = savedHidden;
        errorUnderline_ = savedError;
        // Every line consumes something: a line that took nothing gives up one character.
        if (text.size() == sizeBefore && measured.consumed.empty()) text.erase(0, 1);

        // Line spacing goes between lines, not after the last one.
        if (!text.empty()) lineHeight_ += options_.LineSpacing;
        TRect line = Rect(rect.Left + 1, top, rect.Right, 0);
        // Alignment from the last P tag seen uses the measured width. Right alignment puts the
        // line's end at the right edge; centring splits the leftover, so a 200-wide line with a
        // 120 advance starts 40 in.
        if (alignment_ == 1) {
            line.Left = std::max(line.Left, line.Right - lineAdvance_);
        } else if (alignment_ == 2 && line.Right - line.Left - lineAdvance_ > 0) {
            line.Left += (line.Right - line.Left - lineAdvance_) / 2;
        }
        line.Left += indent_;
        // The bottom includes sub/superscript room.
        line.Bottom = top + lineHeight_ + subExtra_ + supExtra_;

        if (!options_.MeasureOnly) {
            Load(drawChain);
            // Rewound so images on this line get the same numbers in both passes.
            imageCounter_ = imageCounterBefore;
            sub_ = sup_ = false;
            // The second pass replays a copy of the consumed markup, so it cannot take more than
            // measuring did.
            std::string markup = measured.consumed;
            const TLine second =
                Core(markup, line, options_.HitTestOnly ? TPass::HitTest : TPass::Draw);
            drawChain = Save();
            if (second.imageAnchorHit) hit = true;
            // A text hit counts only when the point lies within one base height above the bottom,
            // which an image offset lifts.
            const int bottom = line.Bottom - imageOffset_;
            if (second.textAnchorHit && options_.PointY > bottom - lineStartHeight_ &&
                options_.PointY < bottom) {
                hit = true;
            }
        }
        const int advance = lineHeight_ + subExtra_ + supExtra_;
        top += advance;
        result_.SizeY += advance;
        // Stops once another base-height line would pass the bottom; measuring-only layout goes
        // through all the text.
        if (!options_.MeasureOnly && lineStartHeight_ + top > rect.Bottom) break;
    }
    // Empty text still reports one line of the base font's height, and two pixels are added to
    // every height.
    if (result_.SizeY == 0) result_.SizeY = surface_.TextHeight("gh", base_);
    result_.SizeY += 2;
    return hit;
}

// Takes markup from the front of text for one line, alternating text runs and tags until a break,
// a stop or the end of the text, and returns what it took. Measuring counts widths and collects
// plain text; drawing paints runs at penX.
TMiniHtmlLayout::TLine TMiniHtmlLayout::Core(std::string& text, const TRect& lineRect, TPass pass) {
    TLine line;
    // Only drawing shifts the start by offset_; measuring takes the offset from the available
    // width instead.
    const int left = lineRect.Left + (pass == TPass::Draw ? offset_ : 0);
    int penX = left;
    lineAdvance_ = 0;
    std::string linePlain;
    bool breakPending = false;
    bool stopped = false;
    int listItems = 0;
    anchorStart_.reset();
    const int gh = lineStartHeight_;

    while (!text.empty() && !breakPending && !stopped) {
        // A run: the text up to the next tag, or with word wrap up to and with its first space.
        const std::size_t tagAt = text.find('<');
        std::size_t end = tagAt == std::string::npos ? text.size() : tagAt;
        if (options_.WordWrap) {
            const std::size_t space = text.find(' ');
            if (space != std::string::npos && space < end) end = space + 1;
        }
        if (end > 0) {
            const std::string raw = text.substr(0, end);
            const std::string run = DecodeRunEntities(raw);
            const int h = surface_.TextHeight(run, font_);
            // The extra is set to half the run height, and only while it is still below a quarter
            // of it, so later runs of the same size leave it alone.
            if (sub_ && subExtra_ < h / 4) subExtra_ = h / 2;
            if (sup_ && supExtra_ < h / 4) supExtra_ = h / 2;
            lineHeight_ = std::max(lineHeight_, h);
            if (hidden_) {
                // Hidden text is part of the text, though it takes no room.
                if (pass == TPass::Measure) result_.PlainText += run;
                text.erase(0, end);
                continue;
            }
            const int width = surface_.RunWidth(run, font_);
            // A lone space adds no counted width, so blanks never push a line over; when drawing,
            // the pen still moves by its width.
            const int counted = run == " " ? 0 : width;
            if (pass != TPass::Draw) {
                const int before = lineAdvance_;
                lineAdvance_ += counted;
                penX += counted;
                // The point is tested against this run's span relative to the line; only a
                // vertical hit within the first base height records the anchor and asks for its
                // rectangle.
                const int x = options_.PointX - lineRect.Left;
                if (inAnchor_ && x >= before && x <= lineAdvance_) {
                    line.textAnchorHit = true;
                    if (options_.PointY > lineRect.Top && options_.PointY < lineRect.Top + gh) {
                        result_.HitAnchor = anchorValue_;
                        anchorRectPending_ = true;
                    }
                }
            } else {
                if (run != " ") DrawTextRun(run, text.substr(end), lineRect, penX, width);
                penX += width;
                // FocusedAnchorIndex counts from zero and anchorCounter_ from one.
                if (inAnchor_ && anchorCounter_ == options_.FocusedAnchorIndex + 1) {
                    result_.FocusedAnchor = anchorValue_;
                }
            }
            // Fit: a word that does not fit goes to the next line, unless it is the line's first
            // or continues a word (words are never split).
            const int available = lineRect.Right - (lineRect.Left + offset_);
            // A run does not fit when it overflows the line while being narrower than the whole
            // line; one wider than the line is taken anyway. With 100 available and an advance of
            // 110, a 30-wide word does not fit, but a 120-wide one does.
            bool fits = !(lineAdvance_ > available && counted < available);
            // A run that is the line's first, or that follows a non-space (as after a tag inside a
            // word), stays on this line.
            if (!fits && (linePlain.empty() || linePlain.back() != ' ')) fits = true;
            if (fits || !options_.WordWrap) {
                line.consumed += raw;
                text.erase(0, end);
                linePlain += run;
                // A run goes into the plain text where it is placed: a word that moves to the
                // next line is added there, once.
                if (pass == TPass::Measure) result_.PlainText += run;
            } else {
                // The run is left in text for the next line, and its width is taken back.
                breakPending = true;
                lineAdvance_ -= counted;
            }
            continue;
        }
        // A tag.
        if (text.size() <= 2) {
            text.clear();
            break;
        }
        const std::size_t close = text.find('>');
        // An unclosed tag takes the rest of the text.
        const std::string tag = close == std::string::npos ? text : text.substr(0, close + 1);
        TTagEffect effect = TTagEffect::None;
        // IMG goes to Image, which also needs the tag in its original case for SRC and ALT.
        if (Upper(tag.substr(0, 4)) == "<IMG") {
            effect = Image(tag, Upper(tag), lineRect, pass, penX, line);
        } else {
            effect = Tag(tag, lineRect, pass, penX, listItems);
        }
        // StopLine leaves the tag in the text, so the next line starts with it.
        if (effect == TTagEffect::StopLine) {
            stopped = true;
            break;
        }
        if (close == std::string::npos) {
            text.clear();
        } else {
            line.consumed += tag;
            text.erase(0, close + 1);
        }
        if (effect == TTagEffect::LineBreak) breakPending = true;
    }
    // SizeX holds the widest line plus two.
    if (lineAdvance_ > result_.SizeX) result_.SizeX = lineAdvance_ + 2;
    return line;
}

void TMiniHtmlLayout::DrawTextRun(const std::string& run, const std::string& rest,
                                  const TRect& lineRect, int penX, int width) {
    int y = lineRect.Top;
    // Superscript raises the run and subscript lowers it, each by half its extra room.
    if (sup_) y -= supExtra_ / 2;
    if (sub_) y += subExtra_ / 2;
    // The shadow is painted first, so the run covers it.
    if (shadow_) {
        TMiniHtmlFont shade = font_;
        shade.color = options_.ShadowColor;
        surface_.DrawRun(run, shade, penX + options_.ShadowOffset, y + options_.ShadowOffset,
                         runBackground_);
    }
    // An underlined word followed by a blank inside its anchor carries the underline across it.
    std::string shown = run;
    // An underlined run gets a trailing '_' to bridge the gap, but only when a word follows before
    // any tag and the anchor's closing tag comes after that space.
    if (font_.style.Contains(fsUnderline)) {
        const std::size_t space = rest.find(' ');
        std::string next =
            rest.substr(0, space == std::string::npos ? std::string::npos : space + 1);
        next = next.substr(0, next.find('<'));
        const std::size_t anchorEnd = FindNoCase(rest, "</A");
        if (!next.empty() && space != std::string::npos && space < anchorEnd) shown += "_";
    }
    surface_.DrawRun(shown, font_, penX, y, runBackground_);
    if (errorUnderline_) {
        const int base = lineRect.Bottom - subExtra_;
        // Starts the zigzag on an even x, rounding down for negative x as well (5 and -3 give 4
        // and -4), then alternates 2-pixel segments between 4 and 2 above the bottom.
        int x = penX - (penX % 2 + 2) % 2;
        bool high = true;
        while (x < penX + width) {
            surface_.DrawLine(x, base - (high ? 4 : 2), x + 2, base - (high ? 2 : 4), clRed);
            x += 2;
            high = !high;
        }
    }
}

// Handles every tag except IMG by the upper-cased letters after '<' or '</'; plain tells a
// one-letter tag such as <B> from longer names that begin with the same letter.
TTagEffect TMiniHtmlLayout::Tag(const std::string& tag, const TRect& lineRect, TPass pass,
                                int& penX, int& listItems) {
    const std::string upper = Upper(tag);
    const bool closing = upper.size() > 1 && upper[1] == '/';
    const std::size_t at = closing ? 2 : 1;
    const char c1 = at < upper.size() ? upper[at] : '\0';
    const char c2 = at + 1 < upper.size() ? upper[at + 1] : '\0';
    const char c3 = at + 2 < upper.size() ? upper[at + 2] : '\0';
    const bool draw = pass == TPass::Draw;
    const bool plain = c2 == '>' || c2 == ' ';  // the one-letter tag

    if (closing) {
        switch (c1) {
            case 'A':
                // Undoes the hover styling only when drawing; unless KeepColors is set, the colour
                // returns to the base font's.
                if ((!options_.HoverOnlyLinks || anchorCounter_ == options_.HoverAnchorNumber) &&
                    draw) {
                    font_.style.Exclude(fsUnderline);
                    if (options_.HoverBackColor != clNone) runBackground_ = anchorSavedBackground_;
                    if (options_.HoverTextColor != clNone) font_.color = anchorSavedColor_;
                }
                if (!options_.KeepColors) font_.color = base_.color;
                inAnchor_ = false;
                // Records the rectangle from where the anchor began on this line (or the line's
                // left edge when it began earlier) to the pen.
                if (anchorRectPending_) {
                    anchorRectPending_ = false;
                    result_.HitAnchorRect = Rect(anchorStart_.value_or(lineRect.Left), lineRect.Top,
                                                 penX, lineRect.Bottom);
                    result_.HitAnchorNumber = anchorCounter_;
                }
                anchorStart_.reset();
                return TTagEffect::None;
            case 'B':
                if (plain) {
                    font_.style.Exclude(fsBold);
                } else {
                    // Other closing tags that begin with B restore the base colour.
                    font_.color = base_.color;
                }
                return TTagEffect::None;
            case 'E':
                if (draw) errorUnderline_ = false;
                return TTagEffect::None;
            case 'F':
                // Name and size always return to the base font's; colour and background return
                // only when drawing, and only without KeepColors.
                font_.name = base_.name;
                font_.size = base_.size;
                if (draw && !options_.KeepColors) {
                    font_.color = base_.color;
                    runBackground_ = fontSavedBackground_;
                }
                return TTagEffect::None;
            case 'H':
                if (c2 == 'I' && draw) {
                    font_.color = hiSavedColor_;
                    runBackground_ = hiSavedBackground_;
                }
                return TTagEffect::None;
            case 'I':
                if (plain) font_.style.Exclude(fsItalic);
                return TTagEffect::None;
            // Closing L and P tags end the line; a closing P also clears the background when
            // drawing.
            case 'L': return TTagEffect::LineBreak;
            case 'O': offset_ = 0; return TTagEffect::None;
            case 'P':
                if (draw) runBackground_ = clNone;
                return TTagEffect::LineBreak;
            case 'S':
                if (plain) {
                    font_.style.Exclude(fsStrikeOut);
                } else if (c2 == 'H') {
                    shadow_ = false;
                } else if (c2 == 'U') {
                    sub_ = sup_ = false;
                }
                return TTagEffect::None;
            case 'U':
                // A longer closing U tag closes a list level while one is open, and otherwise acts
                // as </U>.
                if (plain) {
                    font_.style.Exclude(fsUnderline);
                } else if (listLevel_ > 0) {
                    --listLevel_;
                } else {
                    font_.style.Exclude(fsUnderline);
                }
                return TTagEffect::None;
            case 'Z': hidden_ = false; return TTagEffect::None;
            default: return TTagEffect::None;
        }
    }

    switch (c1) {
        case 'A': {
            ++anchorCounter_;
            anchorValue_ = FirstQuoted(tag);
            inAnchor_ = true;
            anchorStart_ = penX;
            // Hover styling applies when drawing, to every anchor or, with HoverOnlyLinks, only to
            // the one whose number matches. The anchor is then underlined and the colours it
            // replaces are kept for </A>.
            const bool hovered = anchorCounter_ == options_.HoverAnchorNumber;
            if ((!options_.HoverOnlyLinks || hovered) && draw) {
                font_.style.Include(fsUnderline);
                if (options_.HoverBackColor != clNone) {
                    anchorSavedBackground_ = runBackground_;
                    runBackground_ = options_.HoverBackColor;
                }
                if (options_.HoverTextColor != clNone) {
                    anchorSavedColor_ = font_.color;
                    font_.color = options_.HoverTextColor;
                }
            }
            // Unless KeepColors is set, anchors take URLColor, except the hovered one in
            // hover-only mode when a hover text colour exists.
            if (!options_.KeepColors &&
                !(options_.HoverOnlyLinks && hovered && options_.HoverTextColor != clNone)) {
                font_.color = options_.URLColor;
            }
            return TTagEffect::None;
        }
        case 'B':
            if (plain) {
                font_.style.Include(fsBold);
            } else if (c2 == 'L') {
                // While BlinkOn is false this tag turns the text white.
                if (!options_.BlinkOn) font_.color = clWhite;
            } else if (c2 == 'O') {
                if (draw && !options_.KeepColors) {
                    // BGCOLORTO is tested first because searching for BGCOLOR would also match
                    // inside it; its presence clears the background.
                    if (Attribute(upper, "BGCOLORTO")) {
                        runBackground_ = clNone;
                    } else if (const auto bg = Attribute(upper, "BGCOLOR")) {
                        runBackground_ = ParseColor(*bg);
                    }
                }
            } else if (c2 == 'R') {
                // A line break enters the plain text as a carriage return, once, while measuring.
                if (pass == TPass::Measure) result_.PlainText += '\r';
                return TTagEffect::LineBreak;
            }
            return TTagEffect::None;
        case 'E':
            if (draw) errorUnderline_ = true;
            return TTagEffect::None;
        case 'F': {
            if (const auto face = Attribute(upper, "FACE")) font_.name = *face;
            if (!options_.KeepColors) {
                // The leading space keeps " COLOR" from matching inside BGCOLOR.
                if (const auto color = Attribute(upper, " COLOR")) font_.color = ParseColor(*color);
                if (const auto bg = Attribute(upper, "BGCOLOR"); bg && draw) {
                    fontSavedBackground_ = runBackground_;
                    runBackground_ = ParseColor(*bg);
                }
            }
            if (const std::optional<int> size = Number(Attribute(upper, "SIZE"))) {
                // Sizes 1 to 5 map through the table, so SIZE="3" gives 12 points; any other value
                // is taken as points within 1..500, so 0 gives 1.
                static constexpr int kHtmlSizes[] = {8, 10, 12, 14, 16};
                font_.size = *size >= 1 && *size <= 5
                                 ? kHtmlSizes[*size - 1]
                                 : std::clamp(*size, kMinFontPoints, kMaxFontPoints);
            }
            return TTagEffect::None;
        }
        case 'H':
            if (c2 == 'I') {
                if (draw) {
                    hiSavedColor_ = font_.color;
                    hiSavedBackground_ = runBackground_;
                    runBackground_ = clHighlight;
                    font_.color = clHighlightText;
                }
            } else if (c2 == 'R') {
                if (draw) {
                    // The rule is drawn across the whole line just below its bottom, above any
                    // subscript room.
                    const int y = lineRect.Bottom - subExtra_ + 1;
                    surface_.DrawLine(lineRect.Left, y, lineRect.Right, y, clBlack);
                }
                return TTagEffect::LineBreak;
            }
            return TTagEffect::None;
        case 'I':
            if (plain) {
                font_.style.Include(fsItalic);
            } else if (c2 == 'N') {
                // Only moves the pen forward, never back.
                const std::optional<int> n = Number(Attribute(upper, "X"));
                // Measured from the layout rectangle's own left edge, not the line's.
                if (n && lineAdvance_ < *n) {
                    lineAdvance_ = *n;
                    penX = rectLeft_ + *n;
                }
            }
            return TTagEffect::None;
        case 'L': return ListItem(upper, lineRect, pass, penX, listItems);
        case 'O': {
            const std::optional<int> n = Number(Attribute(upper, "X"));
            if (n) {
                // The offset stays in force for later lines until its closing tag.
                offset_ = *n;
                lineAdvance_ = *n;
                penX = lineRect.Left + *n;
            }
            return TTagEffect::None;
        }
        case 'P': {
            // Later matches win, so a value containing both LEFT and CENTER centres; alignment and
            // indent stay in force for later lines.
            if (const auto align = Attribute(upper, "ALIGN")) {
                if (align->find("RIGHT") != std::string::npos) alignment_ = 1;
                if (align->find("LEFT") != std::string::npos) alignment_ = 0;
                if (align->find("CENTER") != std::string::npos) alignment_ = 2;
            }
            if (const std::optional<int> indent = Number(Attribute(upper, "INDENT"))) {
                indent_ = *indent;
            }
            if (draw && Attribute(upper, "BGCOLORTO")) runBackground_ = clNone;
            return TTagEffect::None;
        }
        case 'S':
            if (plain) {
                font_.style.Include(fsStrikeOut);
            } else if (c2 == 'H') {
                shadow_ = true;
            } else if (c2 == 'U') {
                // SUB and SUP are told apart by the third letter.
                if (c3 == 'B') sub_ = true;
                if (c3 == 'P') sup_ = true;
            }
            return TTagEffect::None;
        case 'U':
            if (plain) {
                font_.style.Include(fsUnderline);
                return TTagEffect::None;
            }
            // A longer U tag opens a list level and ends the line.
            ++listLevel_;
            return TTagEffect::LineBreak;
        case 'Z': hidden_ = true; return TTagEffect::None;
        default: return TTagEffect::None;
    }
}

TTagEffect TMiniHtmlLayout::Image(const std::string& tag, const std::string& upper,
                                  const TRect& lineRect, TPass pass, int& penX, TLine& line) {
    // Numbers each image as it is met; the one the point was over earlier shows its ALT source.
    ++imageCounter_;
    std::string source = Attribute(tag, "SRC").value_or("");
    if (const auto alt = Attribute(tag, "ALT"); alt && imageCounter_ == hoveredImage_) {
        source = *alt;
    }
    int width = std::max(Number(Attribute(upper, "WIDTH")).value_or(0), 0);
    int height = std::max(Number(Attribute(upper, "HEIGHT")).value_or(0), 0);
    // The prefix up to and including the first colon picks the source; without a colon, find
    // returns npos, npos + 1 wraps to 0, and the kind is empty.
    const std::string kind = Upper(source.substr(0, source.find(':') + 1));
    enum class TSource { None, List, Picture, ShellIcon } from = TSource::None;
    int index = -1;
    if (kind == "SSYS:" || kind == "LSYS:") {
        // The shell's small or large icon: its room is the system's icon size, whatever
        // WIDTH and HEIGHT say.
        const bool small = kind == "SSYS:";
        from = TSource::ShellIcon;
        width = GetSystemMetrics(small ? SM_CXSMICON : SM_CXICON);
        height = GetSystemMetrics(small ? SM_CYSMICON : SM_CYICON);
    } else if (kind == "IDX:") {
        // IDX: names an index into the surface's image list; an index without a positive size
        // counts as no image.
        const std::optional<int> n = TryStrToInt(source.substr(4));
        const TSize size = n ? surface_.ImageSize(*n) : TSize{};
        if (size.cx > 0 && size.cy > 0) {
            from = TSource::List;
            index = *n;
            width = size.cx;
            height = size.cy;
        }
    } else if (source.find(':') == std::string::npos) {
        // A name without a colon is a picture known to the surface; its natural size is used
        // unless both WIDTH and HEIGHT are positive.
        const TSize size = surface_.PictureSize(source);
        if (size.cx > 0 && size.cy > 0) {
            from = TSource::Picture;
            if (width <= 0 || height <= 0) {
                width = size.cx;
                height = size.cy;
            }
        }
    }
    // Sources that found nothing take no room.
    if (from == TSource::None) width = height = 0;

    const int x = options_.PointX - lineRect.Left;
    // Image hits use exclusive bounds relative to the line, while text hits include their ends.
    if (inAnchor_ && x > lineAdvance_ && x < lineAdvance_ + width &&
        options_.PointY > lineRect.Top && options_.PointY < lineRect.Top + height) {
        line.imageAnchorHit = true;
        result_.HitAnchor = anchorValue_;
        hoveredImage_ = imageCounter_;
    }
    const int lineWidth = lineRect.Right - (lineRect.Left + offset_);
    // An image that would overflow stops the line, unless it is wider than the line on its own, in
    // which case it is placed anyway.
    if (lineAdvance_ + width > lineWidth && width < lineWidth) {
        --imageCounter_;  // the image is met again on the next line
        return TTagEffect::StopLine;
    }
    if (pass == TPass::Draw) {
        // Shell icons take room but are not drawn here, and list images are skipped when printing.
        if (from == TSource::List && !options_.ForPrinting) {
            surface_.DrawImage(index, penX, lineRect.Top);
        } else if (from == TSource::Picture) {
            surface_.DrawPicture(source, penX, lineRect.Top, width, height);
        }
    }
    lineAdvance_ += width;
    penX += width;
    lineHeight_ = std::max(lineHeight_, height);
    // TOP and MIDDLE shift the text reference down by the image's extra height or by half of it.
    if (const auto align = Attribute(upper, "ALIGN")) {
        if (align->rfind("TOP", 0) == 0) imageOffset_ = lineHeight_ - lineStartHeight_;
        if (align->rfind("MIDDLE", 0) == 0) imageOffset_ = (lineHeight_ - lineStartHeight_) / 2;
    }
    // WRAP keeps the line at its base height, so a tall image does not make the line taller.
    if (upper.find(" WRAP") != std::string::npos) {
        lineHeight_ = lineStartHeight_;
        imageOffset_ = 0;
    }
    return TTagEffect::None;
}

TTagEffect TMiniHtmlLayout::ListItem(const std::string& upper, const TRect& lineRect, TPass pass,
                                     int& penX, int& listItems) {
    // A second list item on one line stops it, so each item starts its own line.
    if (++listItems > 1) return TTagEffect::StopLine;
    // The indent is 12 per list level. The bullet is drawn 12 before the text, which begins after
    // the final 12; at level 2 the advance grows by 24, the bullet sits at +12 and the text at
    // +24.
    lineAdvance_ += 12 * listLevel_;
    penX += 12 * listLevel_ - 12;
    if (pass == TPass::Draw && !hidden_) {
        const std::string type = Attribute(upper, "TYPE").value_or("");
        const std::optional<std::string> colorValue = Attribute(upper, " COLOR");
        const TColor color = colorValue ? ParseColor(*colorValue) : font_.color;
        const int y = lineRect.Top + 2;
        if (type == "SQUARE") {
            surface_.FillRect(Rect(penX, y, penX + 8, y + 8), color);
        } else if (type == "CIRCLE") {
            surface_.FillEllipse(Rect(penX, y, penX + 8, y + 8), color);
        } else if (type == "IMAGE") {
            const std::string name = Attribute(upper, "NAME").value_or("");
            const TSize size = surface_.PictureSize(name);
            if (size.cx > 0 && size.cy > 0) {
                surface_.DrawPicture(name, penX, lineRect.Top, size.cx, size.cy);
                // A picture bullet wider than 12 pushes the text further right.
                if (size.cx > 12) penX += size.cx - 12;
            }
        } else {
            TMiniHtmlFont symbol = font_;
            symbol.name = "Symbol";
            symbol.color = color;
            // Even and odd list levels use different bullet characters, drawn in the Symbol font.
            surface_.DrawRun(listLevel_ % 2 == 0 ? "o" : "\xE2\x80\xA2", symbol, penX, lineRect.Top,
                             clNone);
        }
    }
    penX += 12;
    return TTagEffect::None;
}

}  // namespace

// Matches exact lower-case names only; unknown names give black.
TColor ColorFromName(const std::string& name) {
    static const std::pair<std::string_view, TColor> kNames[] = {
        {"clred", 0x0000FF},
        {"clblack", 0x000000},
        {"clblue", 0xFF0000},
        {"clgreen", 0x008000},
        {"claqua", 0xFFFF00},
        {"clyellow", 0x00FFFF},
        {"clfuchsia", 0xFF00FF},
        {"clwhite", 0xFFFFFF},
        {"cllime", 0x00FF00},
        {"clsilver", 0xC0C0C0},
        {"clgray", 0x808080},
        {"clolive", 0x008080},
        {"clnavy", 0x800000},
        {"clpurple", 0x800080},
        {"clteal", 0x808000},
        {"clmaroon", 0x000080},
        {"clbackground", clBackground},
        {"clactivecaption", clActiveCaption},
        {"clinactivecaption", clInactiveCaption},
        {"clmenu", clMenu},
        {"clwindow", clWindow},
        {"clwindowframe", clWindowFrame},
        {"clmenutext", clMenuText},
        {"clwindowtext", clWindowText},
        {"clcaptiontext", clCaptionText},
        {"clactiveborder", clActiveBorder},
        {"clinactiveborder", clInactiveBorder},
        {"clappworkspace", clAppWorkSpace},
        {"clhighlight", clHighlight},
        {"clhighlighttext", clHighlightText},
        {"clbtnface", clBtnFace},
        {"clbtnshadow", clBtnShadow},
        {"clgraytext", clGrayText},
        {"clbtntext", clBtnText},
        {"clinactivecaptiontext", clInactiveCaptionText},
        {"clbtnhighlight", clBtnHighlight},
        {"cl3ddkshadow", cl3DDkShadow},
        {"cl3dlight", cl3DLight},
        {"clinfotext", clInfoText},
        {"clinfobk", clInfoBk},
    };
    for (const auto& [n, color] : kNames) {
        if (n == name) return color;
    }
    return clBlack;
}

// Each call builds a fresh layout, so no layout state survives between calls.
bool RenderMiniHtmlOn(IMiniHtmlSurface& surface, const TMiniHtmlFont& font, const std::string& text,
                      const TRect& rect, const TMiniHtmlOptions& options, TMiniHtmlResult& result) {
    TMiniHtmlLayout layout(surface, font, options, result);
    return layout.Run(text, rect);
}

}  // namespace dsp
