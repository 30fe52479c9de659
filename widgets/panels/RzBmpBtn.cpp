/*
 * Implements a bitmap button in two parts. The first is a picture set of six bitmaps (up,
 * up-and-focused, disabled, down, stay-down, hot) that reports any change of a picture or of its
 * transparent colour through one OnChange. The second is a custom control that picks one of those
 * pictures by its button state, draws it and an optional caption into an off-screen face bitmap,
 * and copies that bitmap to the screen in one step. Mouse presses, drags, Space and Enter move the
 * state among up, down and exclusive. Buttons with a nonzero group index form a group: a button
 * that goes down sends a notice message to its sibling controls, and a down sibling in the same
 * group releases itself. A static count of live buttons keeps the shared stay-down pattern alive
 * until the last button is destroyed.
 */
#include "widgets/panels/RzBmpBtn.h"

#include <algorithm>

#include "framework/controls/ClassicDraw.h"
#include "framework/controls/Form.h"
#include "framework/controls/KeyMap.h"
#include "framework/controls/MessageParams.h"
#include "framework/controls/StdControlSupport.h"
#include "framework/runtime/SystemInfo.h"

namespace dsp {

// ---- pictures

TRzButtonBitmaps::TRzButtonBitmaps()
    : up_(std::make_unique<TBitmap>()),
      upAndFocused_(std::make_unique<TBitmap>()),
      disabled_(std::make_unique<TBitmap>()),
      down_(std::make_unique<TBitmap>()),
      stayDown_(std::make_unique<TBitmap>()),
      hot_(std::make_unique<TBitmap>()) {
    // Each of the six bitmaps forwards its own change to Changed, so an edit to any single picture
    // reaches the owner through the one OnChange.
    for (TBitmap* b : {up_.get(), upAndFocused_.get(), disabled_.get(), down_.get(),
                       stayDown_.get(), hot_.get()}) {
        b->OnChange = [this](TObject*) { Changed(); };
    }
}

TRzButtonBitmaps::~TRzButtonBitmaps() = default;

void TRzButtonBitmaps::Changed() {
    // assigning_ holds back notices while several bitmaps are being replaced, so Assign and
    // AssignStrip report once at the end instead of once per bitmap.
    if (!assigning_ && OnChange) OnChange(this);
}

void TRzButtonBitmaps::SetTransparentColor(TColor value) {
    if (transparentColor_ == value) return;
    transparentColor_ = value;
    Changed();
}

void TRzButtonBitmaps::AssignStrip(const TBitmap& strip, int frames) {
    // A zero or negative frame count, or an empty strip, leaves every picture as it was and sends
    // no notice.
    if (frames <= 0 || strip.Empty()) return;
    // Frame width is integer division: a 100-pixel strip of 3 frames gives 33-pixel frames, and
    // the last column is never copied.
    const int w = strip.Width() / frames;
    const int h = strip.Height();
    assigning_ = true;
    TBitmap* targets[] = {up_.get(), hot_.get(), down_.get(), stayDown_.get()};
    // Frames go in order to up, hot, down and stay-down; frames past the fourth are ignored, and
    // up-and-focused and disabled are left untouched.
    for (int i = 0; i < frames && i < 4; ++i) {
        TBitmap& target = *targets[i];
        target.SetSize(w, h);
        target.Canvas()->BitBlt(0, 0, w, h, strip.Canvas(), i * w, 0, SRCCOPY);
    }
    assigning_ = false;
    Changed();
}

void TRzButtonBitmaps::Assign(TPersistent* source) {
    // A source that is not a picture set goes to the base Assign.
    auto* other = dynamic_cast<TRzButtonBitmaps*>(source);
    if (other == nullptr) {
        TPersistent::Assign(source);
        return;
    }
    assigning_ = true;
    up_->Assign(other->up_.get());
    upAndFocused_->Assign(other->upAndFocused_.get());
    disabled_->Assign(other->disabled_.get());
    down_->Assign(other->down_.get());
    stayDown_->Assign(other->stayDown_.get());
    hot_->Assign(other->hot_.get());
    transparentColor_ = other->transparentColor_;
    assigning_ = false;
    Changed();
}

// Builds a greyed picture: the bitmap is filled with the button face colour, each pixel of the up
// picture whose value is 0 gets a white pixel one step down and right, and then the same pixels
// are drawn in the shadow colour. White therefore remains only where the shifted copy is not
// covered.
std::unique_ptr<TBitmap> MakeDisabledCopy(const TBitmap& up) {
    const int w = up.Width();
    const int h = up.Height();
    auto grey = std::make_unique<TBitmap>(w, h);
    TCanvas& c = *grey->Canvas();
    c.Brush()->SetColor(clBtnFace);
    c.FillRect(Rect(0, 0, w, h));
    // The white edge first, then the glyph over it.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (up.PixelAt(x, y) == 0) c.SetPixels(x + 1, y + 1, clWhite);
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (up.PixelAt(x, y) == 0) c.SetPixels(x, y, clBtnShadow);
        }
    return grey;
}

// ---- the button

namespace {

// The stay-down pattern of every bitmap button: clBtnFace and white in alternate pixels. Made
// when first needed and kept while bitmap buttons exist.
int& LiveButtons() {
    // Counts bitmap buttons that are alive; the constructor raises it and the destructor lowers
    // it.
    static int count = 0;
    return count;
}

std::unique_ptr<TBitmap>& SharedPattern() {
    static std::unique_ptr<TBitmap> pattern;
    return pattern;
}

// Builds the pattern on the first call as an 8 by 8 tile, which is why Paint indexes it with x & 7
// and y & 7.
const TBitmap& DownPattern() {
    std::unique_ptr<TBitmap>& pattern = SharedPattern();
    if (!pattern) {
        pattern = std::make_unique<TBitmap>(8, 8);
        TCanvas& c = *pattern->Canvas();
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) c.SetPixels(x, y, (x + y) % 2 == 0 ? clWhite : clBtnFace);
    }
    return *pattern;
}

}  // namespace

TRzBmpButton::TRzBmpButton(TComponent* owner)
    : TCustomControl(owner),
      bitmaps_(std::make_unique<TRzButtonBitmaps>()),
      face_(std::make_unique<TBitmap>()) {
    // Counted so that the destructor can free the shared pattern when the last button goes.
    ++LiveButtons();
    // A change to any picture refits the button to the up picture, when that mode is set, and then
    // repaints.
    bitmaps_->OnChange = [this](TObject*) {
        FitSize();
        Invalidate();
    };
    SetControlStyle(TControlStyle{csCaptureMouse, csOpaque, csDoubleClicks});
    SetBounds(Left(), Top(), 80, 30);
    SetParentFont(true);
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clBtnFace);
}

TRzBmpButton::~TRzBmpButton() {
    // When the last button is destroyed the pattern is freed; a later button rebuilds it at its
    // first stay-down paint.
    if (--LiveButtons() == 0) SharedPattern().reset();
}

// ---- settings

void TRzBmpButton::SetAllowAllUp(bool value) {
    if (allowAllUp_ == value) return;
    allowAllUp_ = value;
    // Notifies the group because each sibling copies the sender's AllowAllUp on receipt; outside a
    // group this only returns the button to up.
    NotifyGroup();
}

void TRzBmpButton::SetBitmaps(TRzButtonBitmaps* value) {
    // The pictures are copied into the button's own set, not adopted; a null value is ignored.
    if (value != nullptr) bitmaps_->Assign(value);
}

void TRzBmpButton::SetButtonBorder(TButtonBorder value) {
    if (buttonBorder_ == value) return;
    buttonBorder_ = value;
    FitSize();
    Invalidate();
}

void TRzBmpButton::SetButtonSize(TBtnSize value) {
    if (buttonSize_ == value) return;
    buttonSize_ = value;
    FitSize();
    Invalidate();
}

void TRzBmpButton::SetButtonStyle(TButtonStyle value) {
    if (buttonStyle_ == value) return;
    buttonStyle_ = value;
    FitSize();
    Invalidate();
}

void TRzBmpButton::SetCaptionDownOffset(int value) {
    if (captionDownOffset_ == value) return;
    captionDownOffset_ = value;
    Invalidate();
}

void TRzBmpButton::SetLayout(TButtonLayout value) {
    if (layout_ == value) return;
    layout_ = value;
    Invalidate();
}

void TRzBmpButton::SetMargin(int value) {
    // -1 means an automatic margin, worked out in Paint; values below -1 are rejected.
    if (value < -1 || margin_ == value) return;
    margin_ = value;
    Invalidate();
}

void TRzBmpButton::SetShowDownPattern(bool value) {
    if (showDownPattern_ == value) return;
    showDownPattern_ = value;
    Invalidate();
}

void TRzBmpButton::SetShowFocus(bool value) {
    if (showFocus_ == value) return;
    showFocus_ = value;
    Invalidate();
}

void TRzBmpButton::SetSpacing(int value) {
    if (spacing_ == value) return;
    spacing_ = value;
    Invalidate();
}

bool TRzBmpButton::NewStyle() const {
    // bsAutoDetect follows the system's NewStyleControls setting.
    return buttonStyle_ == bsNew || (buttonStyle_ == bsAutoDetect && NewStyleControls());
}

int TRzBmpButton::BorderWidth() const {
    switch (buttonBorder_) {
        case bbSingle: return 1;
        // A button face is 2 pixels wide in the new style and 3 in the old; FitSize adds this
        // width on every side.
        case bbButton: return NewStyle() ? 2 : 3;
        default: return 0;
    }
}

void TRzBmpButton::FitSize() {
    // Skipped while loading, since Loaded calls it afterwards; also skipped when the size mode is
    // bszNeither or there is no up picture.
    if (ComponentState().Contains(csLoading) || buttonSize_ == bszNeither ||
        bitmaps_->Up()->Empty()) {
        return;
    }
    // Only button-to-bitmap mode resizes. For example, a 32 by 24 up picture with an old-style
    // button border of 3 gives a 38 by 30 button.
    if (buttonSize_ == bszButtonToBitmap) {
        const int b = BorderWidth();
        SetBounds(Left(), Top(), bitmaps_->Up()->Width() + 2 * b, bitmaps_->Up()->Height() + 2 * b);
    }
    Invalidate();
}

void TRzBmpButton::Loaded() {
    TCustomControl::Loaded();
    FitSize();
}

// ---- group

void TRzBmpButton::SetDown(bool value) {
    // A button with group index 0 can never stay down, so a request for true becomes false.
    if (groupIndex_ == 0) value = false;
    if (value == down_) return;
    // A down button can be raised this way only when AllowAllUp is set; otherwise it is released
    // when another member of its group goes down, because Dispatch clears down_ directly.
    if (down_ && !allowAllUp_) return;
    down_ = value;
    state_ = value ? bsExclusive : bsUp;
    Invalidate();
    // Only going down tells the siblings, which releases whichever of them is down.
    if (value) NotifyGroup();
}

void TRzBmpButton::SetGroupIndex(int value) {
    if (groupIndex_ == value) return;
    groupIndex_ = value;
    NotifyGroup();
}

void TRzBmpButton::NotifyGroup() {
    if (groupIndex_ == 0 || Parent() == nullptr) {
        // A button with no group or no parent has no siblings to tell, so it only returns to up.
        SetState(bsUp);
        return;
    }
    // The notice carries the group index and the sender. Every other control on the parent
    // receives it with Result reset to 0, and buttons filter it by group in Dispatch.
    TMessage message = MakeGroupNoticeMessage(kRzBmpButtonPressed, groupIndex_, this);
    TWinControl* parent = Parent();
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* sibling = parent->Controls(i);
        if (sibling == this) continue;
        message.Result = 0;
        sibling->PerformMessage(message);
    }
}

void TRzBmpButton::SetState(TButtonState value) {
    if (state_ == value) return;
    state_ = value;
    Invalidate();
}

// ---- clicks

void TRzBmpButton::Click() {
    // Before the base click, the parent form, if there is one, receives this button's modal
    // result.
    if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(modalResult_);
    TCustomControl::Click();
}

void TRzBmpButton::DblClick() {
    // A double click is passed on only while the button is down.
    if (down_) TCustomControl::DblClick();
}

// Called on a left release after a drag, with whether the release point lies inside the client
// area. A group button first notifies its siblings; any other button first returns to up.
void TRzBmpButton::EndTracking(bool inside) {
    dragging_ = false;
    if (groupIndex_ == 0 || Parent() == nullptr) {
        SetState(bsUp);
    } else {
        NotifyGroup();
    }
    if (inside) {
        if (groupIndex_ != 0) {
            // Toggling up is still subject to the AllowAllUp rule in SetDown.
            SetDown(!down_);
        } else {
            Invalidate();
        }
        Click();
        return;
    }
    // A release outside gives no click; a group button that is already down shows the stay-down
    // state again.
    if (groupIndex_ != 0 && down_) SetState(bsExclusive);
    Invalidate();
}

// ---- painting

const TBitmap* TRzBmpButton::ChoosePicture(std::unique_ptr<TBitmap>& grey) const {
    // Fallbacks: disabled uses Disabled, else a greyed copy of Up that lives in grey, which the
    // caller holds for the paint. Up uses Hot while the pointer is over the button, then
    // UpAndFocused while focused with ShowFocus, then Up. Down uses Down, else Up. Exclusive uses
    // StayDown, then Down, then Up. Without an up picture the only possible result is a non-empty
    // Disabled picture.
    const TRzButtonBitmaps& b = *bitmaps_;
    const bool hasUp = !b.Up()->Empty();
    switch (state_) {
        case bsDisabled:
            if (!b.Disabled()->Empty()) return b.Disabled();
            if (!hasUp) return nullptr;
            grey = MakeDisabledCopy(*b.Up());
            return grey.get();
        case bsUp:
            if (!hasUp) return nullptr;
            if (mouseOverButton_ && !b.Hot()->Empty()) return b.Hot();
            if (isFocused_ && showFocus_ && !b.UpAndFocused()->Empty()) return b.UpAndFocused();
            return b.Up();
        case bsDown:
            if (!hasUp) return nullptr;
            return b.Down()->Empty() ? b.Up() : b.Down();
        case bsExclusive:
            if (!hasUp) return nullptr;
            if (!b.StayDown()->Empty()) return b.StayDown();
            return b.Down()->Empty() ? b.Up() : b.Down();
    }
    return nullptr;
}

void TRzBmpButton::Paint() {
    const bool designing = ComponentState().Contains(csDesigning);
    // The disabled state comes from Enabled at paint time, but never at design time; a button
    // enabled again returns to exclusive or up according to down_.
    if (!Enabled() && !designing) {
        state_ = bsDisabled;
        dragging_ = false;
    } else if (state_ == bsDisabled) {
        state_ = down_ ? bsExclusive : bsUp;
    }
    const int w = Width();
    const int h = Height();
    if (w <= 0 || h <= 0) return;
    // Everything is drawn into face_, which is resized only when the control's size changes, and
    // then copied to the screen in one BitBlt at the end.
    if (face_->Width() != w || face_->Height() != h) face_->SetSize(w, h);
    TCanvas& c = *face_->Canvas();
    const TRect client = Rect(0, 0, w, h);
    c.Brush()->SetStyle(bsSolid);
    c.Brush()->SetColor(Color());
    const bool pressed = state_ == bsDown || state_ == bsExclusive;

    // Background and border.
    TRect work = client;
    switch (buttonBorder_) {
        case bbNone:
            // The parent shows around the picture.
            c.FillRect(client);
            PaintParentBackground(*this, c, false);
            break;
        case bbSingle:
            c.FillRect(client);
            c.Brush()->SetColor(clBlack);
            c.FrameRect(client);
            // A single border is a 1-pixel black frame, so the working area is inset by 1.
            work = InflateRect(client, -1, -1);
            break;
        case bbButton: {
            TRect face = client;
            DrawButtonFace(c, face, pressed, isFocused_ && showFocus_);
            work = InflateRect(face, -1, -1);
            break;
        }
    }
    // The stay-down fill of a bordered button.
    if (state_ == bsExclusive && buttonBorder_ != bbNone) {
        // The right and bottom edges move in first, then the rectangle grows on every side.
        TRect fill = work;
        // For a working area of (3,3,77,27) in the new style, the right and bottom edges move in
        // by 2 to give (3,3,75,25), then the rectangle grows by 1 to (2,2,76,26). The old style
        // moves in by 1 and grows by 2, giving (1,1,78,28).
        const int in = NewStyle() ? 2 : 1;
        const int out = NewStyle() ? 1 : 2;
        fill.Right -= in;
        fill.Bottom -= in;
        fill = InflateRect(fill, out, out);
        if (showDownPattern_) {
            const TBitmap& pattern = DownPattern();
            for (int y = fill.Top; y < fill.Bottom; ++y)
                for (int x = fill.Left; x < fill.Right; ++x) {
                    // The tile is indexed by face coordinates, so the checkerboard stays aligned
                    // to the button's origin whatever the fill rectangle is.
                    c.SetPixels(x, y, static_cast<TColor>(pattern.PixelAt(x & 7, y & 7)));
                }
        } else {
            c.Brush()->SetColor(Color());
            c.FillRect(fill);
        }
    }

    std::unique_ptr<TBitmap> grey;
    const TBitmap* picture = ChoosePicture(grey);

    // Layout of the picture (at its own size only) and the caption in the working rectangle.
    const int ww = work.Width();
    const int wh = work.Height();
    // The picture takes part in the layout only at its own size; in the other size modes gw and gh
    // are 0, the caption is laid out alone, and the picture fills the working area.
    const bool ownSize = buttonSize_ == bszNeither && picture != nullptr;
    const int gw = ownSize ? picture->Width() : 0;
    const int gh = ownSize ? picture->Height() : 0;
    const std::string caption = Caption();
    c.SetFont(Font());
    int tw = 0;
    int th = 0;
    if (!caption.empty()) {
        TRect measured = Rect(0, 0, ww, 0);
        // DT_CALCRECT measures the single-line caption without drawing it.
        c.DrawText(caption, measured, DT_CALCRECT | DT_SINGLELINE);
        tw = measured.Width();
        th = measured.Height();
    }
    const bool vertical = layout_ == blGlyphTop || layout_ == blGlyphBottom;
    TPoint glyph;
    TPoint text;
    // The axis across the layout is centred here; the axis along it is set after margin and
    // spacing are known.
    if (vertical) {
        glyph.X = ww / 2 - gw / 2;
        text.X = ww / 2 - tw / 2;
    } else {
        glyph.Y = wh / 2 - gh / 2;
        text.Y = wh / 2 - th / 2;
    }
    int s = spacing_;
    int m = margin_;
    // Spacing is dropped when either the caption or the picture is absent.
    if (tw == 0 || gw == 0) s = 0;
    const int length = vertical ? wh : ww;
    const int g = vertical ? gh : gw;
    const int t = vertical ? th : tw;
    // Both -1 splits the free length into thirds: with length 74, picture 16 and caption 30,
    // margin = spacing = (74-46)/3 = 9.
    if (m == -1 && s == -1) {
        m = s = (length - (g + t)) / 3;
    } else if (m == -1) {
        // A margin of -1 centres the block: with spacing 4 it is 37 - (16+4+30)/2 = 12.
        m = length / 2 - (g + s + t) / 2;
    } else if (s == -1) {
        // A spacing of -1 centres the caption in the room after the picture: with margin 4 it is
        // (74-4-16)/2 - 15 = 12.
        s = (length - m - g) / 2 - t / 2;
    }
    switch (layout_) {
        case blGlyphLeft:
            glyph.X = m;
            text.X = m + gw + s;
            break;
        case blGlyphRight:
            // The right and bottom layouts measure the margin from the far edge and place the
            // caption before the picture.
            glyph.X = ww - m - gw;
            text.X = glyph.X - s - tw;
            break;
        case blGlyphTop:
            glyph.Y = m;
            text.Y = m + gh + s;
            break;
        case blGlyphBottom:
            glyph.Y = wh - m - gh;
            text.Y = glyph.Y - s - th;
            break;
    }
    const TRect glyphRect = Bounds(work.Left + glyph.X, work.Top + glyph.Y, gw, gh);
    TRect textRect = Bounds(work.Left + text.X, work.Top + text.Y, tw, th);

    // The picture, with its transparent colour left out.
    if (picture != nullptr) {
        const TColor key = bitmaps_->TransparentColor();
        const TRect whole = Rect(0, 0, picture->Width(), picture->Height());
        switch (buttonSize_) {
            case bszNeither: DrawBitmapTransparentPart(c, *picture, glyphRect, key, whole); break;
            case bszButtonToBitmap:
                StretchBitmapTransparentPart(c, *picture, work, key, whole);
                break;
            case bszStretchToButton: StretchBitmapTransparent(c, *picture, work, key); break;
            case bszTileToButton: TileBitmapTransparent(c, *picture, work, key); break;
        }
    }

    // The caption.
    if (!caption.empty()) {
        c.Brush()->SetStyle(bsClear);
        const unsigned flags = DT_SINGLELINE | DT_CENTER | DT_VCENTER;
        // The disabled caption is drawn in white one pixel down and right, with grey on top, for
        // an etched look; it never shifts when pressed.
        if (state_ == bsDisabled) {
            TRect shadow = OffsetRect(textRect, 1, 1);
            c.Font()->SetColor(clWhite);
            c.DrawText(caption, shadow, flags);
            c.Font()->SetColor(clGray);
            c.DrawText(caption, textRect, flags);
        } else {
            // A pressed caption moves by CaptionDownOffset in both directions.
            if (pressed) textRect = OffsetRect(textRect, captionDownOffset_, captionDownOffset_);
            c.Font()->SetColor(Font()->Color());
            c.DrawText(caption, textRect, flags);
        }
        c.Brush()->SetStyle(bsSolid);
        if (isFocused_ && showFocus_) {
            c.Brush()->SetColor(clBtnFace);
            // The focus rectangle sits 2 pixels outside the caption, so a button without a caption
            // shows no focus rectangle here.
            c.DrawFocusRect(InflateRect(textRect, 2, 2));
        }
    }
    Canvas()->BitBlt(0, 0, w, h, &c, 0, 0, SRCCOPY);
}

// ---- messages

void TRzBmpButton::Dispatch(TMessage& message) {
    switch (message.Msg) {
        // Background erasing is declined because Paint covers the whole client area from face_.
        case WM_ERASEBKGND: message.Result = 1; return;
        case kRzBmpButtonPressed: {
            const TGroupNotice notice = GroupNoticeOf(message);
            auto* sender = dynamic_cast<TRzBmpButton*>(notice.sender);
            // Notices from non-buttons, from itself and from other groups are ignored.
            if (sender == nullptr || sender == this || notice.groupIndex != groupIndex_) return;
            // This button is released only when the sender is down and this button is down too.
            if (sender->Down() && down_) {
                down_ = false;
                SetState(bsUp);
                Invalidate();
            }
            // Every button in the group takes on the sender's AllowAllUp, so the setting stays
            // shared across the group.
            allowAllUp_ = sender->AllowAllUp();
            return;
        }
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            // Any of these presses focuses the button first; only a left press by an enabled,
            // focused button then shows it down and starts tracking.
            if (Enabled() && Visible() && !Focused() && CanFocus()) SetFocus();
            TCustomControl::Dispatch(message);
            const bool left = message.Msg == WM_LBUTTONDOWN || message.Msg == WM_LBUTTONDBLCLK;
            if (left && Enabled() && Focused()) {
                if (!down_) SetState(bsDown);
                dragging_ = true;
            }
            return;
        }
        case WM_MOUSEMOVE:
            TCustomControl::Dispatch(message);
            if (dragging_) {
                const bool inside = PtInRect(ClientRect(), MouseParamsOf(message).pos);
                // While dragging, a down button stays exclusive; any other button shows down
                // inside the client area and up outside it.
                SetState(down_ ? bsExclusive : inside ? bsDown : bsUp);
            }
            return;
        case WM_LBUTTONUP: {
            // The release ends the capture first: the tracking ends here, not at its notice.
            const bool tracking = dragging_ && !spaceTracking_;
            // Clearing dragging_ before the base handler stops the capture-change notice raised by
            // the release from resetting the state first.
            if (tracking) dragging_ = false;
            TCustomControl::Dispatch(message);
            if (tracking) EndTracking(PtInRect(ClientRect(), MouseParamsOf(message).pos));
            return;
        }
        case WM_CAPTURECHANGED:
            TCustomControl::Dispatch(message);
            // A capture lost in any other way cancels a mouse drag without a click; tracking
            // started by Space is not affected.
            if (dragging_ && !spaceTracking_ && !MouseCapture()) {
                dragging_ = false;
                SetState(down_ ? bsExclusive : bsUp);
            }
            return;
        case WM_KEYDOWN: {
            const unsigned key = KeyParamsOf(message).key;
            // Enter clicks without toggling group state.
            if (key == VK_RETURN) {
                Click();
                return;
            }
            // Space shows the button down and starts key tracking; key repeats are ignored while
            // spaceTracking_ is set, and the key is not passed to the base handler.
            if (key == VK_SPACE && Enabled() && !spaceTracking_) {
                if (!down_) SetState(bsDown);
                dragging_ = true;
                spaceTracking_ = true;
                return;
            }
            TCustomControl::Dispatch(message);
            return;
        }
        case WM_KEYUP:
            if (KeyParamsOf(message).key == VK_SPACE && spaceTracking_) {
                spaceTracking_ = false;
                dragging_ = false;
                if (groupIndex_ != 0) {
                    // The state is set after SetDown because SetDown may refuse to raise the
                    // button under AllowAllUp, and the state must match the outcome.
                    SetDown(!down_);
                    SetState(down_ ? bsExclusive : bsUp);
                } else {
                    SetState(bsUp);
                }
                Invalidate();
                Click();
                return;
            }
            TCustomControl::Dispatch(message);
            return;
        case CM_DIALOGCHAR:
            // A caption accelerator clicks the button, and Result 1 marks the character as
            // handled.
            if (Enabled() && IsAccelerator(CharOf(message), Caption())) {
                Click();
                message.Result = 1;
                return;
            }
            TCustomControl::Dispatch(message);
            return;
        case CM_MOUSEENTER:
        case CM_MOUSELEAVE:
            TCustomControl::Dispatch(message);
            // Notices about child controls are ignored; at design time entering never marks the
            // pointer as over the button, though leaving still clears it.
            if (MouseChildOf(message) != nullptr) return;
            if (message.Msg == CM_MOUSEENTER && ComponentState().Contains(csDesigning)) return;
            mouseOverButton_ = message.Msg == CM_MOUSEENTER;
            // Only a Hot picture changes with the pointer.
            if (!bitmaps_->Hot()->Empty()) Invalidate();
            return;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            // The flag is set before the base handler so that the repaint that follows draws the
            // right focus picture and rectangle.
            isFocused_ = message.Msg == WM_SETFOCUS;
            TCustomControl::Dispatch(message);
            Invalidate();
            return;
        case CM_ENABLEDCHANGED:
        case CM_FONTCHANGED:
        case CM_TEXTCHANGED:
        case CM_SYSCOLORCHANGE:
            TCustomControl::Dispatch(message);
            Invalidate();
            return;
        case WM_SIZE:
            TCustomControl::Dispatch(message);
            // A button sized to its picture takes the picture's size back after any resize.
            FitSize();
            Invalidate();
            return;
        default: TCustomControl::Dispatch(message); return;
    }
}

}  // namespace dsp
