/*
 * The edit box: a windowed control that holds a TEditField and hands it its settings, its
 * rectangle inside the border, its font and its messages. Dispatch keeps the field's rectangle and
 * the box's height in step with size and font changes, while DefaultHandler passes text, keys,
 * characters, focus and mouse messages to the field. Edits the user makes come back through the
 * field's OnUserChange, which marks the box modified and raises OnChange; text set through
 * WM_SETTEXT clears that mark instead.
 */
#include "framework/controls/Edit.h"

#include "framework/controls/Caret.h"
#include "framework/controls/ClassicDraw.h"
#include "framework/controls/KeyMap.h"
#include "framework/controls/MessageParams.h"
#include "framework/graphics/Canvas.h"

namespace dsp {

// The field keeps references to this control and to the font object Font() returns, and measures
// and draws with that object from then on.
TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner), field_(*this, *Font()) {
    SetControlStyle(ControlStyle() + TControlStyle{csSetCaption, csDoubleClicks, csCaptureMouse});
    // Only the user's edits set modified_; changes the program makes call Change directly and
    // leave it as it is.
    field_.OnUserChange = [this] {
        modified_ = true;
        Change();
    };
    SetBounds(0, 0, 121, 21);
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
    SetCursor(crIBeam);
    // Gives the field its rectangle for the default bounds and border set above.
    LayoutField();
}

// Gives up the caret, which the field places on this control while it has the focus.
TCustomEdit::~TCustomEdit() { CaretRelease(*this); }

// ---- settings

void TCustomEdit::SetAlignment(TAlignment value) {
    if (field_.alignment == value) return;
    field_.alignment = value;
    Invalidate();
}

// Only turning it on can change the height; turning it off leaves the height where it stands, as
// AdjustHeight returns early.
void TCustomEdit::SetAutoSize(bool value) {
    if (autoSize_ == value) return;
    autoSize_ = value;
    AdjustHeight();
}

// The border changes the area inside, so the field is laid out anew before the height follows it.
void TCustomEdit::SetBorderStyle(TBorderStyle value) {
    if (borderStyle_ == value) return;
    borderStyle_ = value;
    LayoutField();
    AdjustHeight();
    Invalidate();
}

// Text already there is folded to the new case; OnChange fires only when that altered it, and
// modified_ is untouched.
void TCustomEdit::SetCharCase(TEditCharCase value) {
    if (field_.charCase == value) return;
    field_.charCase = value;
    if (field_.ApplyCharCase()) Change();
}

void TCustomEdit::SetHideSelection(bool value) {
    if (field_.hideSelection == value) return;
    field_.hideSelection = value;
    Invalidate();
}

void TCustomEdit::SetPasswordChar(char16_t value) {
    if (field_.passwordChar == value) return;
    field_.passwordChar = value;
    Invalidate();
}

void TCustomEdit::SetReadOnly(bool value) {
    if (field_.readOnly == value) return;
    field_.readOnly = value;
    Invalidate();
}

// The hint is drawn only while the text is empty, so only then is a repaint needed.
void TCustomEdit::SetTextHint(const std::string& value) {
    if (field_.textHint == value) return;
    field_.textHint = value;
    if (GetTextLen() == 0) Invalidate();
}

// OnChange fires even when the replacement equals the selection it replaces.
void TCustomEdit::SetSelText(const std::string& value) {
    field_.ReplaceSelection(value);
    Change();
}

void TCustomEdit::Change() {
    if (OnChange) OnChange(this);
}

// ---- geometry

TRect TCustomEdit::TextRect() const {
    // The field's area inside the border, one pixel narrower on the left and on the right.
    return InflateRect(FieldInside(Rect(0, 0, Width(), Height()), borderStyle_), -1, 0);
}

void TCustomEdit::LayoutField() { field_.SetRect(TextRect()); }

// The height of "Wg" covers ascent and descent; the 8 adds room for the border. With a text height
// of 13 the box gets 21, the default height.
int TCustomEdit::AutoHeight() const {
    TCanvas measure;
    measure.SetFont(Font());
    return measure.TextHeight("Wg") + 8;
}

void TCustomEdit::AdjustHeight() {
    // Applies only with a single border, and never while the component is loading.
    if (!autoSize_ || borderStyle_ != bsSingle || ComponentState().Contains(csLoading)) return;
    SetHeight(AutoHeight());
}

// ---- painting

void TCustomEdit::PaintWindow(TCanvas& canvas) {
    TRect r = Rect(0, 0, Width(), Height());
    if (borderStyle_ == bsSingle) DrawSunkenField(canvas, r);
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(Color());
    canvas.FillRect(r);
    // The field draws on the background filled above and never fills its own.
    field_.Paint(canvas, Font()->Color(), Enabled(), Focused());
}

// ---- messages

void TCustomEdit::DoEnter() {
    // A focus that arrives with the left button down leaves the click to place the caret instead
    // of selecting all.
    if (autoSelect_ && !ControlState().Contains(csLButtonDown)) SelectAll();
    TWinControl::DoEnter();
}

void TCustomEdit::Dispatch(TMessage& message) {
    switch (message.Msg) {
        // The base handling runs first so the new font is in place; the height may change, so the
        // layout follows it, and the field rescrolls last.
        case CM_FONTCHANGED:
            TWinControl::Dispatch(message);
            AdjustHeight();
            LayoutField();
            field_.FontChanged();
            return;
        case WM_SIZE:
            // The field takes its new rectangle before the base handling of the size runs.
            LayoutField();
            TWinControl::Dispatch(message);
            return;
        default: TWinControl::Dispatch(message); return;
    }
}

void TCustomEdit::DefaultHandler(TMessage& message) {
    switch (message.Msg) {
        case WM_PAINT:
            // Without a canvas in WParam nothing is drawn.
            if (TCanvas* dc = MessageCanvas(message)) PaintWindow(*dc);
            return;
        case WM_GETTEXT: AnswerGetText(message, field_.Text()); return;
        case WM_SETTEXT:
            // A null text pointer leaves the message unanswered; otherwise the mark is cleared and
            // OnChange fires only when the text differs.
            if (const std::string* in = SetTextOf(message)) {
                const bool differs = field_.SetText(*in);
                modified_ = false;
                message.Result = 1;
                if (differs) Change();
            }
            return;
        // Tab is not claimed, so it still moves the focus between controls.
        case WM_GETDLGCODE: message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS; return;
        case WM_KEYDOWN: {
            const TKeyParams key = KeyParamsOf(message);
            const TShiftState shift = key.Shift();
            // Whether the field used the key is not looked at; the key goes no further either way.
            field_.Key(key.key, shift.Contains(ssShift), shift.Contains(ssCtrl));
            return;
        }
        case WM_CHAR: field_.Char(CharOf(message)); return;
        case WM_SETFOCUS:
            field_.UpdateCaret();
            // The selection, hidden or shown by focus, and the hint both change with the focus, so
            // the whole box repaints.
            Invalidate();
            return;
        case WM_KILLFOCUS:
            field_.FocusLost();
            Invalidate();
            return;
        case WM_LBUTTONDOWN:
            // The focus comes first, since the field places the caret only on a focused control.
            if (!Focused() && CanFocus()) SetFocus();
            field_.MouseMessage(message);
            return;
        case WM_LBUTTONDBLCLK:
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
        // A lost capture ends a drag selection just as a release does.
        case WM_CAPTURECHANGED: field_.MouseMessage(message); return;
        default: TWinControl::DefaultHandler(message); return;
    }
}

}  // namespace dsp
