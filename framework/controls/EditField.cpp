/*
 * The one-line text field: an EditBuffer holding text, caret and selection, wrapped by the rules
 * of typing, the clipboard, the mouse, sideways scrolling and drawing. Every change to text, caret
 * or selection ends in CaretMoved, which rescrolls, repaints the field's rectangle and moves the
 * caret, in that order; changes the user makes pass through UserChanged, which adds the
 * OnUserChange notice. XOfChar and CharAtX map between character positions and pixels from the
 * shown text, the alignment and scrollX_, with one shared measuring canvas. Paint draws either the
 * hint or the text in up to three parts.
 */
#include "framework/controls/EditField.h"

#include <QString>

#include <algorithm>
#include <cstdlib>

#include "framework/controls/Caret.h"
#include "framework/controls/KeyMap.h"
#include "framework/controls/MessageParams.h"
#include "framework/controls/StdControlSupport.h"
#include "framework/controls/WinControl.h"
#include "framework/desktop/Clipboard.h"

namespace dsp {

namespace {

// Measures text without drawing; shared, as everything here runs on the UI thread.
TCanvas& MeasuringCanvas(const TFont& font) {
    // One canvas serves every field; each call sets the font of the field asking, so measurements
    // follow the latest caller's font.
    static TCanvas* canvas = new TCanvas();
    canvas->SetFont(const_cast<TFont*>(&font));
    return *canvas;
}

// Only ASCII digits count, not other scripts' digits that QChar::isDigit would accept.
bool IsDigit(QChar ch) { return ch.unicode() >= u'0' && ch.unicode() <= u'9'; }

}  // namespace

TEditField::TEditField(TWinControl& control, const TFont& font) : control_(control), font_(font) {}

void TEditField::SetRect(const TRect& rect) {
    // An unchanged rectangle does nothing; a new one rescrolls, as the visible width may differ.
    if (rect_ == rect) return;
    rect_ = rect;
    ScrollToCaret();
}

// ---- text

std::string TEditField::Folded(const std::string& text) const {
    // Folds through QString so letters beyond ASCII change case too; for example "ab" becomes "AB"
    // in an upper-case field.
    if (charCase == ecNormal) return text;
    const QString q = QString::fromStdString(text);
    return (charCase == ecUpperCase ? q.toUpper() : q.toLower()).toStdString();
}

bool TEditField::SetText(const std::string& text) {
    // Differs compares the folded text, so setting "abc" into an upper-case field holding "ABC"
    // answers false.
    const std::string folded = Folded(text);
    const bool differs = folded != buffer_.Text();
    buffer_.SetText(folded);
    // The scroll starts over from zero before CaretMoved scrolls to the new caret.
    scrollX_ = 0;
    CaretMoved();
    return differs;
}

bool TEditField::ApplyCharCase() {
    const std::string folded = Folded(buffer_.Text());
    if (folded == buffer_.Text()) return false;
    // The buffer's SetText sets the selection anew, so start and length are kept here and put back
    // after.
    const int start = buffer_.SelStart();
    const int length = buffer_.SelLength();
    buffer_.SetText(folded);
    buffer_.SetSelection(start, length);
    CaretMoved();
    return true;
}

std::string TEditField::ShownText() const {
    // With a password character each character of the text shows as that character, so "abc" with
    // '*' shows "***"; measuring and drawing use this shown text.
    if (passwordChar == 0) return buffer_.Text();
    return QString(static_cast<qsizetype>(buffer_.Length()), QChar(passwordChar)).toStdString();
}

// ---- selection

void TEditField::SetSelection(int start, int length) {
    // A negative length counts as no selection.
    buffer_.SetSelection(start, std::max(length, 0));
    CaretMoved();
}

void TEditField::SelectAll() {
    buffer_.SelectAll();
    CaretMoved();
}

void TEditField::ReplaceSelection(const std::string& text) {
    buffer_.ReplaceSelection(Folded(text));
    CaretMoved();
}

bool TEditField::DeleteSelection() {
    // Read-only or nothing to delete answers false with no notice.
    if (readOnly || !buffer_.DeleteSelection()) return false;
    UserChanged();
    return true;
}

void TEditField::ClearUndo() {
    // Sets the same text anew and puts the selection back; no repaint and no notice follow, as
    // nothing shown changes.
    const int start = buffer_.SelStart();
    const int length = buffer_.SelLength();
    const std::string text = buffer_.Text();
    buffer_.SetText(text);
    buffer_.SetSelection(start, length);
}

// ---- editing

void TEditField::UserChanged() {
    // The scroll and caret are updated before the owner hears of the change.
    CaretMoved();
    if (OnUserChange) OnUserChange();
}

bool TEditField::Type(const std::string& text) {
    // The text is folded before the length limit is checked; a read-only field or an insert the
    // buffer refuses beeps.
    if (readOnly || !buffer_.Insert(Folded(text), maxLength)) {
        MessageBeep();
        return false;
    }
    UserChanged();
    return true;
}

void TEditField::Copy() {
    // A password never leaves the field.
    if (passwordChar != 0 || !buffer_.HasSelection()) return;
    Clipboard()->SetAsText(buffer_.SelText());
}

void TEditField::Cut() {
    // Read-only or password fields cut nothing, silently.
    if (readOnly || passwordChar != 0 || !buffer_.HasSelection()) return;
    Clipboard()->SetAsText(buffer_.SelText());
    if (buffer_.DeleteSelection()) UserChanged();
}

void TEditField::Paste() {
    if (readOnly) return;
    std::string text = Clipboard()->AsText();
    // One line only: the text stops at its first line break.
    const std::size_t br = text.find_first_of("\r\n");
    if (br != std::string::npos) text.resize(br);
    // A single non-digit refuses the whole paste with a beep, not just that character.
    if (numbersOnly) {
        for (const QChar ch : QString::fromStdString(text))
            if (!IsDigit(ch)) {
                MessageBeep();
                return;
            }
    }
    Type(text);
}

void TEditField::Undo() {
    if (!readOnly && buffer_.Undo()) UserChanged();
}

bool TEditField::Key(unsigned key, bool shift, bool ctrl) {
    // Answers true for the keys below even when the caret cannot move, false for any other key.
    const int caret = buffer_.Caret();
    switch (key) {
        case VK_LEFT: {
            int to = ctrl ? buffer_.PreviousWordStart(caret) : caret - 1;
            // Without modifiers a selection collapses to its start; with text "hello" and 1..4
            // selected, Left puts the caret at 1, Right at 4.
            if (!shift && !ctrl && buffer_.HasSelection()) to = buffer_.SelStart();
            buffer_.MoveCaret(to, shift);
            CaretMoved();
            return true;
        }
        case VK_RIGHT: {
            int to = ctrl ? buffer_.NextWordStart(caret) : caret + 1;
            if (!shift && !ctrl && buffer_.HasSelection()) {
                to = buffer_.SelStart() + buffer_.SelLength();
            }
            buffer_.MoveCaret(to, shift);
            CaretMoved();
            return true;
        }
        case VK_HOME:
            buffer_.MoveCaret(0, shift);
            CaretMoved();
            return true;
        case VK_END:
            buffer_.MoveCaret(buffer_.Length(), shift);
            CaretMoved();
            return true;
        case VK_DELETE:
            // Shift+Delete cuts, a read-only field beeps, otherwise one character after the caret
            // goes.
            if (shift) {
                Cut();
            } else if (readOnly) {
                MessageBeep();
            } else if (buffer_.DeleteForward()) {
                UserChanged();
            }
            return true;
        case VK_INSERT:
            // Ctrl+Shift+Insert both copies and pastes.
            if (ctrl) Copy();
            if (shift) Paste();
            return true;
        default: return false;
    }
}

bool TEditField::Char(char16_t ch) {
    switch (ch) {
        case 1: SelectAll(); return true;  // Ctrl+A
        case 3: Copy(); return true;       // Ctrl+C
        case 22: Paste(); return true;     // Ctrl+V
        case 24: Cut(); return true;       // Ctrl+X
        case 26: Undo(); return true;      // Ctrl+Z
        case 8:
            if (readOnly) {
                MessageBeep();
            } else if (buffer_.DeleteBackward()) {
                UserChanged();
            }
            return true;
        default: break;
    }
    // Other control characters, such as Tab, Enter and Escape, are left to the control.
    if (ch < 32) return false;
    // Take turns the 16-bit unit into a whole character; 0 means none is complete yet, and the
    // unit still counts as handled.
    const char32_t typed = typed_.Take(ch);
    if (typed == 0) return true;
    if (numbersOnly && !(typed >= U'0' && typed <= U'9')) {
        MessageBeep();
        return true;
    }
    Type(CharsToUtf8(std::u32string(1, typed)));
    return true;
}

void TEditField::MouseDown(int x, bool extend) {
    buffer_.MoveCaret(CharAtX(x), extend);
    // Later moves extend the selection only while this drag lasts.
    selecting_ = true;
    CaretMoved();
}

void TEditField::MouseMove(int x) {
    if (!selecting_) return;
    buffer_.MoveCaret(CharAtX(x), true);
    CaretMoved();
}

void TEditField::MouseUp() { selecting_ = false; }

void TEditField::DoubleClick(int x) {
    int start = 0;
    int end = 0;
    // The word's bounds come back as start and end, and the selection becomes exactly that span.
    buffer_.WordAt(CharAtX(x), start, end);
    buffer_.SetSelection(start, end - start);
    CaretMoved();
}

void TEditField::MouseMessage(const TMessage& message) {
    const int x = MouseParamsOf(message).pos.X;
    switch (message.Msg) {
        case WM_LBUTTONDOWN: MouseDown(x, MouseParamsOf(message).Holds(MK_SHIFT)); return;
        case WM_LBUTTONDBLCLK: DoubleClick(x); return;
        case WM_MOUSEMOVE:
            if (MouseParamsOf(message).Holds(MK_LBUTTON)) MouseMove(x);
            return;
        case WM_LBUTTONUP:
        case WM_CAPTURECHANGED: MouseUp(); return;
        default: return;
    }
}

void TEditField::FocusLost() {
    // Ends any drag, drops a half-typed character, gives up the caret and repaints so the
    // selection hides when hideSelection says so.
    selecting_ = false;
    typed_.Reset();
    CaretRelease(control_);
    control_.InvalidateRect(&rect_, false);
}

// ---- geometry and painting

int TEditField::TextHeight() const { return MeasuringCanvas(font_).TextHeight("Wg"); }

int TEditField::XOfChar(int index) const {
    const std::string shown = ShownText();
    const std::u32string chars = Utf8ToChars(shown);
    // The index is clamped to the text, so -1 gives the left edge and past the end gives the
    // right.
    const auto count =
        static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(chars.size())));
    const std::string prefix = CharsToUtf8(std::u32string_view(chars).substr(0, count));
    TCanvas& canvas = MeasuringCanvas(font_);
    const int full = canvas.TextWidth(shown);
    int origin = rect_.Left - scrollX_;
    // A text that fits, the caret after it included, stands in its place whatever scroll a
    // longer text, a larger font or a narrower field left behind.
    if (full < rect_.Width()) {
        origin = rect_.Left;
        if (alignment == taRightJustify) origin = rect_.Right - full - 1;
        if (alignment == taCenter) origin = rect_.Left + (rect_.Width() - full) / 2;
    }
    return origin + canvas.TextWidth(prefix);
}

int TEditField::CharAtX(int x) const {
    // Picks the character boundary nearest x; on a tie the earlier index wins, as only a strictly
    // closer one replaces it. Each step measures the text again, so the cost grows with the square
    // of its length.
    int best = 0;
    int bestDistance = std::abs(XOfChar(0) - x);
    for (int i = 1; i <= buffer_.Length(); ++i) {
        const int d = std::abs(XOfChar(i) - x);
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

void TEditField::ScrollToCaret() {
    // One pixel is kept for the caret after the last character.
    const int width = std::max(rect_.Width() - 1, 1);
    const int full = MeasuringCanvas(font_).TextWidth(ShownText());
    if (full <= width) {
        scrollX_ = 0;
        return;
    }
    // XOfChar subtracts the scroll, so adding it back gives the caret's place from the text's
    // start.
    const int caretX = XOfChar(buffer_.Caret()) + scrollX_ - rect_.Left;  // unscrolled
    // Past the right edge the text scrolls so the caret stands three quarters across: width 100,
    // caret at 250, scroll 175, caret shown at 75; past the left edge it stands a quarter in,
    // never scrolling below zero.
    if (caretX - scrollX_ > width) scrollX_ = caretX - width + width / 4;
    if (caretX < scrollX_) scrollX_ = std::max(caretX - width / 4, 0);
}

void TEditField::FontChanged() { CaretMoved(); }

void TEditField::CaretMoved() {
    ScrollToCaret();
    control_.InvalidateRect(&rect_, false);
    UpdateCaret();
}

void TEditField::UpdateCaret() {
    // An unfocused control gets no caret; the field places it when the focus comes.
    if (!control_.Focused()) return;
    const int h = TextHeight();
    // The caret is one pixel wide and as tall as the text, centred vertically in the rectangle.
    const int top = rect_.Top + (rect_.Height() - h) / 2;
    const int x = XOfChar(buffer_.Caret());
    CaretPlace(control_, dsp::Rect(x, top, x + 1, top + h));
}

void TEditField::Paint(TCanvas& canvas, TColor textColor, bool enabled, bool focused) {
    // The saved state restores the clip and font; the text is drawn with a clear brush over the
    // caller's background.
    const int saved = canvas.SaveDC();
    canvas.IntersectClipRect(rect_.Left, rect_.Top, rect_.Right, rect_.Bottom);
    canvas.SetFont(const_cast<TFont*>(&font_));
    const int h = canvas.TextHeight("Wg");
    const int top = rect_.Top + (rect_.Height() - h) / 2;
    canvas.Brush()->SetStyle(bsClear);
    // The hint shows only for an empty, unfocused field with a hint, in gray and from the left
    // edge whatever the alignment.
    if (buffer_.Length() == 0 && !textHint.empty() && !focused) {
        canvas.Font()->SetColor(clGrayText);
        canvas.TextOut(rect_.Left, top, textHint);
    } else {
        const std::u32string chars = Utf8ToChars(ShownText());
        auto part = [&](int from, int to) {
            return CharsToUtf8(std::u32string_view(chars).substr(from, to - from));
        };
        const int len = static_cast<int>(chars.size());
        const int selStart = buffer_.SelStart();
        const int selEnd = selStart + buffer_.SelLength();
        // The selection shows while focused, or always when hideSelection is off.
        const bool showSelection = buffer_.HasSelection() && (focused || !hideSelection);
        canvas.Font()->SetColor(enabled ? textColor : clGrayText);
        if (!showSelection) {
            canvas.TextOut(XOfChar(0), top, part(0, len));
        } else {
            // The parts before and after the selection are drawn first, then the highlight box and
            // the selected text over it; "hello" with 1..3 selected draws "h", "lo", then "el"
            // highlighted.
            canvas.TextOut(XOfChar(0), top, part(0, selStart));
            canvas.TextOut(XOfChar(selEnd), top, part(selEnd, len));
            canvas.Brush()->SetStyle(bsSolid);
            canvas.Brush()->SetColor(clHighlight);
            canvas.Font()->SetColor(clHighlightText);
            canvas.FillRect(dsp::Rect(XOfChar(selStart), top, XOfChar(selEnd), top + h));
            canvas.TextOut(XOfChar(selStart), top, part(selStart, selEnd));
        }
    }
    if (focused && CaretShown(control_)) {
        const int x = XOfChar(buffer_.Caret());
        // The caret is inverted into the freshly drawn text so a repaint does not wipe it out.
        canvas.InvertRect(dsp::Rect(x, top, x + 1, top + h));
    }
    canvas.RestoreDC(saved);
    // The brush is left solid for the caller, whatever style the branches set.
    canvas.Brush()->SetStyle(bsSolid);
}

}  // namespace dsp
