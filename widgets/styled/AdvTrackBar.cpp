// The fader's value model, input handling and geometry.

#include "widgets/styled/AdvTrackBar.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "framework/controls/KeyMap.h"
#include "framework/controls/MessageParams.h"
#include "framework/desktop/Screen.h"
#include "framework/graphics/ImageList.h"
#include "framework/runtime/Timer.h"
#include "framework/text/Numbers.h"
#include "widgets/styled/UserFormat.h"

namespace dsp {

// Builds the five parts and four pictures. Any change to one of them repaints the whole control,
// so a property edit on a part needs no further call. The default size is 150 by 26, which suits
// the horizontal orientation.
TCustomTrackBar::TCustomTrackBar(TComponent* owner) : TCustomControl(owner) {
    FThumb = std::make_unique<TTrackBarThumb>(this);
    FSlider = std::make_unique<TTrackBarSlider>(this);
    FTickMark = std::make_unique<TTrackBarTick>(this);
    FButtons = std::make_unique<TTrackBarButtons>(this);
    FTrackLabel = std::make_unique<TTrackBarLabel>(this);
    auto invalidate = [this](TObject*) { PartChanged(); };
    FThumb->OnChange = invalidate;
    FSlider->OnChange = invalidate;
    FButtons->OnChange = invalidate;
    FTrackLabel->OnChange = invalidate;
    // The tick font decides FTextHeight, which the tick, slider and thumb geometry all read, so it
    // is measured again before the repaint.
    FTickMark->OnChange = [this](TObject*) {
        MeasureTickText();
        PartChanged();
    };
    // Each picture gets the same repaint handler. RatingMode reads the two rate pictures, so
    // loading or clearing either one can switch the control between fader and rating layout.
    auto picture = [this] {
        auto p = std::make_unique<TGDIPPicture>();
        p->OnChange = [this](TObject*) { PartChanged(); };
        return p;
    };
    FIBackGround = picture();
    FIBackGroundDisabled = picture();
    FIRateActive = picture();
    FIRateInActive = picture();
    SetColor(clNone);
    SetBounds(Left(), Top(), 150, 26);
    SetTabStop(true);
    // Without csDoubleClicks, a quick second click reaches MouseDown as an ordinary press, so
    // repeated clicks on the buttons or the slider each step.
    SetControlStyle(ControlStyle() - TControlStyle{csDoubleClicks});
    SetDoubleBuffered(true);
    // FTrackHint takes ShowHint as it is at construction; later changes to ShowHint do not reach
    // it here.
    FTrackHint = ShowHint();
    FTrackHintWnd = new TTrackHintWindow(this);
}

TCustomTrackBar::~TCustomTrackBar() = default;

// ---- value model

void TCustomTrackBar::SetPosition(int value) {
    // Equality is tested before clamping. A request outside the range whose clamped value equals
    // FPosition still goes on, repaints and fires Change: with FMax = FPosition = 100,
    // SetPosition(105) stores 100 again.
    if (value == FPosition) return;
    int v = value;
    if (v < FMin) {
        v = FMin;
    } else if (v > FMax) {
        v = FMax;
    }
    // An inverted range (FMin above FMax) pins every request to FMin.
    if (FMin > FMax) v = FMin;
    // The thumb rectangle is taken before and after the store, so only the old and new thumb areas
    // need repainting.
    const TRect oldThumb = ThumbRect();
    const int oldPosition = FPosition;
    FPosition = v;
    const TRect newThumb = ThumbRect();
    // At design time the whole control repaints and Change is not fired.
    if (ComponentState().Contains(csDesigning)) {
        Invalidate();
        return;
    }
    if (RatingMode()) {
        // The cells between the old and the new position that show.
        const TRateCells cells = RateCells();
        // Values map to cell indices as value - FMin - 1, worked in 64 bits so FMin near the int
        // limits cannot overflow. With FMin 0, an old value of 2 and a new value of 5, from = 1
        // and to = min(4, shown - 1), so indices 1 to 4 (values 2 to 5) repaint.
        const long long from = std::max<long long>(std::min(oldPosition, v), FMin + 1LL) - FMin - 1;
        const long long to =
            std::min<long long>(std::max(oldPosition, v) - 1LL - FMin, cells.shown - 1);
        for (long long index = from; index <= to; ++index) {
            const TRect cell = cells.Cell(index);
            InvalidateRect(&cell, true);
        }
    } else {
        // Both thumb rectangles grow by one pixel, so edge pixels drawn just outside the thumb are
        // cleared too.
        const TRect a = InflateRect(oldThumb, 1, 1);
        const TRect b = InflateRect(newThumb, 1, 1);
        TRect area = UnionRect(a, b);
        // A completed colour or picture fills the slider up to the thumb, so the whole slider must
        // repaint when the position moves.
        if (FSlider->ColorCompleted() != clNone || !FSlider->PictureCompleted()->Empty()) {
            const TRect s = SliderRect();
            if (s != kNoRect) area = UnionRect(area, s);
        }
        // When the tick image shows only at the thumb, it can sit anywhere across the inner
        // rectangle. A full-width band (full height when vertical) at each thumb span is added.
        if (FTickMark->ShowImageAtThumbOnly()) {
            const TRect i = InnerRect();
            for (const TRect& t : {b, a}) {
                const TRect band = Vertical() ? TRect{i.Left, t.Top, i.Right, t.Bottom}
                                              : TRect{t.Left, i.Top, t.Right, i.Bottom};
                area = UnionRect(area, band);
            }
        }
        InvalidateRect(&area, true);
        // The track label shows the position, so its area repaints as well.
        InvalidateTrackLabel();
    }
    // Change runs after the repaint requests and after FPosition is stored, so OnChange reads the
    // new value.
    Change();
}

void TCustomTrackBar::Change() {
    if (OnChange) OnChange(this);
}

void TCustomTrackBar::SetMin(int value) {
    if (value == FMin) return;
    FMin = value;
    // SetPosition does the clamping and fires Change. For example, raising FMin from 0 to 10 with
    // the position at 5 moves it to 10. The full invalidate follows because the pixels per value
    // change for every thumb and tick.
    if (FPosition < FMin) SetPosition(FMin);
    Invalidate();
}

void TCustomTrackBar::SetMax(int value) {
    if (value == FMax) return;
    FMax = value;
    // SetMax mirrors SetMin. Neither changes the other bound, so an inverted range is left for
    // SetPosition to resolve.
    if (FMax < FPosition) SetPosition(FMax);
    Invalidate();
}

void TCustomTrackBar::SetOrientation(TTrackBarOrientation value) {
    if (value == FOrientation) return;
    FOrientation = value;
    // Width and height swap, so the default 150 by 26 becomes 26 by 150. This is skipped while
    // loading because the streamed bounds already match the streamed orientation.
    if (!ComponentState().Contains(csLoading)) SetBounds(Left(), Top(), Height(), Width());
    if (HandleAllocated()) RecreateWnd();
    Invalidate();
}

void TCustomTrackBar::SetTickImages(TCustomImageList* value) {
    if (value == FImages) return;
    // The free notification is moved to the new list, so Notification can clear FImages if that
    // list is destroyed first.
    if (FImages != nullptr) FImages->RemoveFreeNotification(this);
    FImages = value;
    if (FImages != nullptr) FImages->FreeNotification(this);
    Invalidate();
}

std::string TCustomTrackBar::Version() const { return "1.3.0.0"; }

void TCustomTrackBar::GetTrackLabelText(std::string& text) const {
    // A successful user format wins; otherwise the position is written in decimal. The handler
    // then gets the final word. const_cast is needed only because the event takes a non-const
    // sender.
    text = TryUserFormat(FTrackLabel->Format(), FPosition).value_or(IntToStr(FPosition));
    if (OnGetTrackLabelText)
        OnGetTrackLabelText(const_cast<TCustomTrackBar*>(this), FPosition, text);
}

void TCustomTrackBar::Loaded() {
    // This runs after streaming, when fonts and pictures hold their loaded values. Text height and
    // the sizes taken from pictures are worked out only then.
    TCustomControl::Loaded();
    MeasureTickText();
    FButtons->SizeFromPictures();
    FThumb->SizeFromPicture();
}

void TCustomTrackBar::Notification(TComponent* component, TOperation operation) {
    TCustomControl::Notification(component, operation);
    // The reference is cleared only when this control itself is not being torn down, because
    // Invalidate would act on a dying control.
    if (operation == opRemove && component == FImages && !ComponentState().Contains(csDestroying)) {
        FImages = nullptr;
        Invalidate();
    }
}

void TCustomTrackBar::MeasureTickText() {
    int w = 0;
    int h = 0;
    // "gh" has both an ascender and a descender, so h is a full line height. FTextHeight then adds
    // the offset on both sides: h 13 with offset 2 gives 17.
    MeasureText(Canvas(), FTickMark->Font(), "gh", w, h);
    FTextHeight = h + 2 * FTickTextOffset;
}

void TCustomTrackBar::PartChanged() { Invalidate(); }

// No thumb pointer change is ever refused here.
bool TCustomTrackBar::CanChangeThumbPointer(TTrackBarThumb*, TThumbPointer&) { return true; }

// The thumb's width is its extent along the track in both orientations; UsableLength and
// GetThumbRect use it that way.
int TCustomTrackBar::GetThumbLength() const { return FThumb->Width(); }

// ---- steps

void TCustomTrackBar::DoMinButtonStep() {
    // The guard only needs the position above FMin. A step larger than the room left is clamped by
    // SetPosition: position 3, FMin 0 and step 5 request -2 and land on 0.
    if (FMin < FPosition) SetPosition(FPosition - FButtons->Step());
}

void TCustomTrackBar::DoMaxButtonStep() {
    if (FPosition < FMax) SetPosition(FPosition + FButtons->Step());
}

int TCustomTrackBar::PageStepDirection() const {
    const TRect inner = InnerRect();
    const int length = UsableLength();
    // In double: the range may span every int.
    const double scale =
        FMax == FMin ? 0.0 : static_cast<double>(length) / (static_cast<double>(FMax) - FMin);
    // p is the thumb's pixel offset from the start of the usable length, with the same formula
    // GetThumbRect uses. b below is therefore the thumb's leading edge: its bottom when vertical,
    // its left when horizontal.
    const auto p = static_cast<int>(Round((static_cast<double>(FPosition) - FMin) * scale));
    if (Vertical()) {
        const int b = inner.Bottom - p;
        int y = FSliderDownPt.Y;
        // A press past the leading edge, on the thumb's side, is shifted by the pointer offset so
        // it is measured from the pointer. A result within one value's worth of pixels (scale)
        // counts as reached and returns 0.
        if (y >= b) y += PointerOffset();
        if (std::abs(y - b) < scale) return 0;
        return FSliderDownPt.Y < b ? 1 : -1;
    }
    // Horizontally, with inner.Left 10, a usable length of 100 and range 0 to 10 at position 5:
    // scale is 10 and b is 60. A press at x 30 with pointer offset 5 measures 25, far more than 10
    // from b, so the result is -1.
    const int b = inner.Left + p;
    int x = FSliderDownPt.X;
    if (x < b) x -= PointerOffset();
    if (std::abs(x - b) < scale) return 0;
    return FSliderDownPt.X < b ? -1 : 1;
}

void TCustomTrackBar::DoPageStep() {
    const int direction = PageStepDirection();
    if (direction == 0) return;
    if (pageDirection_ == 0) {
        // The first step of a press goes where the press is, whatever follows.
        pageDirection_ = direction;
    } else {
        // A repeat never reverses and never steps past the press point: one that would leave
        // the thumb on the far side of it, or not move it at all, ends the stepping.
        const int from = FPosition;
        // With FMin above FMax, the trial target pins to FMin as SetPosition would, so the trial
        // matches the real step.
        int to = from + direction * FPageSize;
        to = FMin > FMax ? FMin : std::clamp(to, FMin, FMax);
        bool stop = direction != pageDirection_ || to == from;
        if (!stop) {
            // FPosition is set directly for the trial and restored at once, because
            // PageStepDirection reads it and SetPosition would repaint and fire Change. Example:
            // page 3, range 0 to 10, press near value 7. The first step goes to 3, a repeat to 6,
            // and the next trial at 9 would put the press behind the thumb, so stepping stops at
            // 6.
            FPosition = to;
            stop = PageStepDirection() == -pageDirection_;
            FPosition = from;
        }
        if (stop) {
            StopRepeatTimer();
            return;
        }
    }
    SetPosition(FPosition + direction * FPageSize);
}

// ---- repeat timer

void TCustomTrackBar::StartRepeatTimer() {
    // The timer is made on first use with this control as its owner, and kept for later presses.
    if (FRepeatTimer == nullptr) {
        FRepeatTimer = new TTimer(this);
        FRepeatTimer->SetEnabled(false);
        FRepeatTimer->SetOnTimer([this](TObject*) { RepeatTimerTick(); });
    }
    // Disabling before setting the interval restarts the count. A new press therefore always waits
    // the full initial pause, even if a previous repeat was still running.
    FRepeatTimer->SetEnabled(false);
    FRepeatTimer->SetInterval(static_cast<unsigned>(std::max(1, FButtons->InitRepeatPause())));
    FRepeatTimer->SetEnabled(true);
}

void TCustomTrackBar::StopRepeatTimer() {
    if (FRepeatTimer != nullptr) FRepeatTimer->SetEnabled(false);
}

bool TCustomTrackBar::RepeatTimerRunning() const {
    return FRepeatTimer != nullptr && FRepeatTimer->Enabled();
}

void TCustomTrackBar::RepeatTimerTick() {
    // After the first tick the interval switches from the initial pause to the repeat pause. As in
    // StartRepeatTimer, a zero or negative pause becomes 1 ms.
    FRepeatTimer->SetInterval(static_cast<unsigned>(std::max(1, FButtons->RepeatPause())));
    // Without mouse capture the tick does nothing; the timer itself is stopped by MouseUp or
    // CaptureLost.
    if (!MouseCapture()) return;
    try {
        if (FSliderButtonDown) {
            DoPageStep();
        } else if (FMinButtonDown) {
            DoMinButtonStep();
        } else if (FMaxButtonDown) {
            DoMaxButtonStep();
        } else {
            StopRepeatTimer();
        }
    } catch (...) {
        // If a step throws, for example from an OnChange handler, the timer stops before the
        // exception goes on. The same step is then not retried on every interval.
        StopRepeatTimer();
        throw;
    }
}

// Clears every press state at once: the slider page stepping and its direction, dragging, and both
// buttons. Only the parts whose state changes are repainted.
void TCustomTrackBar::CaptureLost() {
    StopRepeatTimer();
    FSliderButtonDown = false;
    pageDirection_ = 0;
    if (FSliding || FThumbDown) {
        FSliding = false;
        FThumbDown = false;
        HideTrackHint();
        InvalidateThumb();
    }
    if (FMinButtonDown) {
        FMinButtonDown = false;
        InvalidateButton(true);
    }
    if (FMaxButtonDown) {
        FMaxButtonDown = false;
        InvalidateButton(false);
    }
}

// ---- messages and input

void TCustomTrackBar::Dispatch(TMessage& message) {
    switch (message.Msg) {
        // Asking for arrow keys keeps dialog navigation from taking them, so they reach KeyDown.
        case WM_GETDLGCODE: message.Result = DLGC_WANTARROWS; return;
        case WM_ERASEBKGND:
            TCustomControl::Dispatch(message);
            // A transparent control reports the background as erased.
            if (FTransparent) message.Result = 1;
            return;
        case WM_LBUTTONUP: {
            // The release gives the capture back before the fader hears it: that is no loss.
            const bool releasing = releasing_;
            // The base handler releases the capture while handling the button up, which raises
            // WM_CAPTURECHANGED inside this call. The flag marks that case. Its old value is
            // restored even on an exception, so a nested release keeps its state.
            releasing_ = true;
            try {
                TCustomControl::Dispatch(message);
            } catch (...) {
                releasing_ = releasing;
                throw;
            }
            releasing_ = releasing;
            return;
        }
        case WM_CAPTURECHANGED:
            TCustomControl::Dispatch(message);
            // Only a capture lost while no release is in progress, and actually gone, cancels the
            // press. Losing focus to another window mid-drag therefore ends the drag and the
            // repeat.
            if (!releasing_ && !MouseCapture()) CaptureLost();
            return;
        case CM_MOUSELEAVE:
            TCustomControl::Dispatch(message);
            // A non-null child means the mouse went into a child of this control rather than away
            // from it, so the hot states stay.
            if (MouseChildOf(message) != nullptr) return;
            if (FMinButtonHot || FMinButtonDown) {
                FMinButtonHot = false;
                FMinButtonDown = false;
                InvalidateButton(true);
            }
            if (FMaxButtonHot || FMaxButtonDown) {
                FMaxButtonHot = false;
                FMaxButtonDown = false;
                InvalidateButton(false);
            }
            // While sliding, the thumb keeps its pressed look even when the cursor leaves the
            // control.
            if ((FThumbHot || FThumbDown) && !FSliding) {
                FThumbHot = false;
                FThumbDown = false;
                InvalidateThumb();
            }
            return;
        case CM_ENABLEDCHANGED:
            TCustomControl::Dispatch(message);
            Invalidate();
            return;
        default: TCustomControl::Dispatch(message);
    }
}

void TCustomTrackBar::DoEnter() {
    TCustomControl::DoEnter();
    // Repaint paints synchronously, unlike Invalidate, so the change of focus shows at once.
    Repaint();
}

void TCustomTrackBar::DoExit() {
    TCustomControl::DoExit();
    Repaint();
}

void TCustomTrackBar::KeyDown(TKeyCode& key, TShiftState shift) {
    TCustomControl::KeyDown(key, shift);
    // With Shift held, this control ignores every key after the base handler.
    if (shift.Contains(ssShift)) return;
    switch (key) {
        case VK_PRIOR: SetPosition(FPosition + FPageSize); break;
        case VK_NEXT: SetPosition(FPosition - FPageSize); break;
        // End and Home swap their targets when vertical, where the bottom of the track is the low
        // end.
        case VK_END: SetPosition(Vertical() ? GetMinPosition() : GetMaxPosition()); break;
        case VK_HOME: SetPosition(Vertical() ? GetMaxPosition() : GetMinPosition()); break;
        case VK_UP:
        case VK_RIGHT:
            // The bound checks keep a key at the limit from firing Change through SetPosition.
            if (FPosition < FMax) SetPosition(FPosition + 1);
            break;
        case VK_LEFT:
        case VK_DOWN:
            if (FPosition > FMin) SetPosition(FPosition - 1);
            break;
        default: break;
    }
}

bool TCustomTrackBar::DoMouseWheelDown(TShiftState shift, TPoint mousePos) {
    TCustomControl::DoMouseWheelDown(shift, mousePos);
    // Wheel down lowers the value by one. Both wheel handlers report the wheel as handled even at
    // the limits.
    if (FMin < FPosition) SetPosition(FPosition - 1);
    return true;
}

bool TCustomTrackBar::DoMouseWheelUp(TShiftState shift, TPoint mousePos) {
    TCustomControl::DoMouseWheelUp(shift, mousePos);
    if (FPosition < FMax) SetPosition(FPosition + 1);
    return true;
}

int TCustomTrackBar::ValueAtOffset(double d) const {
    const int length = UsableLength();
    // With no room along the track (the thumb as long as the inner area or longer) every offset
    // maps to FMin.
    if (length <= 0) return FMin;
    // Example: a usable length of 100, range 0 to 10 and d of 47 give a raw value of 4.7 before
    // rounding.
    const double raw = d / length * (static_cast<double>(FMax) - FMin) + FMin;
    // A non-finite result, or one too large to round and clamp, leaves the position where it is.
    if (!std::isfinite(raw) || std::abs(raw) > 4e18) return FPosition;
    auto v = Round(raw);
    // Clamping happens in Round's result type before narrowing, so the int cast never sees a value
    // outside FMin to FMax.
    if (v > FMax) v = FMax;
    if (v < FMin) v = FMin;
    const int value = static_cast<int>(v);
    return IsValidPosition(value) ? value : FPosition;
}

void TCustomTrackBar::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TCustomControl::MouseDown(button, shift, x, y);
    // A click on the control takes focus first, so keys work right after it.
    if (!Focused() && CanFocus()) SetFocus();
    const TPoint p{x, y};
    const TRect inner = InnerRect();
    // The slider accepts page clicks up to four pixels outside the inner rectangle.
    const TRect around = InflateRect(inner, 4, 4);
    bool inMin = false;
    bool inMax = false;
    if (FButtons->Visible()) {
        inMin = PtInRect(MinButtonRect(), p);
        inMax = PtInRect(MaxButtonRect(), p);
    }
    TRect thumb;
    GetThumbRect(true, thumb);
    const bool onThumb = PtInRect(thumb, p);
    const bool rating = RatingMode();
    if (!rating && !onThumb && button == mbLeft &&
        (FMoveOnClick == mcMove || FMoveOnClick == mcMoveSlide) && !inMin && !inMax) {
        const int w = FThumb->Width();
        // The offset is taken so the thumb's pointer lands under the click. Horizontally the
        // pointer offset is subtracted; vertically the thumb's width is taken off the bottom,
        // because offsets grow upward.
        const double d = Vertical() ? inner.Bottom - w - y : x - inner.Left - PointerOffset();
        SetPosition(ValueAtOffset(d));
        // mcMoveSlide turns the jump into a drag, so moving on without releasing keeps sliding.
        if (FMoveOnClick == mcMoveSlide) {
            FThumbDown = true;
            FSliding = true;
        }
        return;
    }
    // In rating mode, presses do nothing here; MouseUp picks the cell.
    if (button != mbLeft || rating) return;
    if (!onThumb) {
        if (PtInRect(around, p) && CanClickSlider()) {
            // The press point is stored for PageStepDirection and the direction is reset. One step
            // is taken at once, and the timer repeats it after the initial pause.
            FSliderButtonDown = true;
            FSliderDownPt = p;
            pageDirection_ = 0;
            DoPageStep();
            StartRepeatTimer();
        } else if (FButtons->Visible()) {
            if (inMin && !FMinButtonDown) {
                // Pressing only marks the button as down. The step itself happens on release in
                // MouseUp and, with RepeatClick, on each timer tick.
                FMinButtonDown = true;
                InvalidateButton(true);
                if (FButtons->RepeatClick()) StartRepeatTimer();
            }
            if (inMax && !FMaxButtonDown) {
                FMaxButtonDown = true;
                InvalidateButton(false);
                if (FButtons->RepeatClick()) StartRepeatTimer();
            }
        }
        return;
    }
    if (CanDragThumb()) {
        FSliding = true;
        FThumbDown = true;
        InvalidateThumb();
        // The cursor's distance from the thumb's centre is kept, so the drag moves the thumb
        // without first snapping its centre to the cursor.
        FThumbCenterOffsetX = x - (thumb.Left + thumb.Width() / 2);
        FThumbCenterOffsetY = y - (thumb.Top + thumb.Height() / 2);
    }
}

void TCustomTrackBar::MouseMove(TShiftState shift, int x, int y) {
    TCustomControl::MouseMove(shift, x, y);
    if (RatingMode()) return;
    const TPoint p{x, y};
    if (FSliding) {
        const TRect inner = InnerRect();
        const int w = FThumb->Width();
        // The cursor is turned back into the thumb's leading edge by removing the stored centre
        // offset and half the thumb. That edge is then measured from the start of the usable
        // length, upward when vertical.
        const double d = Vertical() ? inner.Bottom - w - (y - FThumbCenterOffsetY - w / 2)
                                    : x - inner.Left - FThumbCenterOffsetX - w / 2;
        const int v = ValueAtOffset(d);
        // The hint updates only when the value changes and differs from the last value hinted.
        if (v != FPosition && FTrackHint && v != FHintTickIndex) ShowTrackHint(v);
        // Dragging cancels any slider page press, so a running timer does no page step.
        FSliderButtonDown = false;
        SetPosition(v);
        return;
    }
    if (FButtons->Visible()) {
        const bool inMin = PtInRect(MinButtonRect(), p);
        if (inMin && !FMinButtonHot) {
            FMinButtonHot = true;
            InvalidateButton(true);
        } else if (!inMin && FMinButtonHot) {
            // Leaving a button also drops its pressed state, so a release outside it does not
            // step.
            FMinButtonHot = false;
            FMinButtonDown = false;
            InvalidateButton(true);
        }
        const bool inMax = PtInRect(MaxButtonRect(), p);
        if (inMax && !FMaxButtonHot) {
            FMaxButtonHot = true;
            InvalidateButton(false);
        } else if (!inMax && FMaxButtonHot) {
            FMaxButtonHot = false;
            FMaxButtonDown = false;
            InvalidateButton(false);
        }
    }
    TRect thumb;
    GetThumbRect(true, thumb);
    // The thumb lights up only when it can be dragged.
    if (PtInRect(thumb, p) && CanDragThumb()) {
        if (!FThumbHot) {
            FThumbHot = true;
            InvalidateThumb();
        }
    } else if (FThumbHot) {
        FThumbHot = false;
        FThumbDown = false;
        InvalidateThumb();
    }
}

void TCustomTrackBar::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    // The repeat timer and page stepping end on any button release, before the other handling.
    StopRepeatTimer();
    FSliderButtonDown = false;
    pageDirection_ = 0;
    const TPoint p{x, y};
    if (RatingMode()) {
        if (button == mbLeft) {
            // A click on a cell sets the value that cell stands for.
            const int value = RateCellAt(p);
            if (value != -1) {
                SetPosition(value);
            } else {
                // A strip four pixels wide just left of the first cell sets FMin, the value that
                // has no cell. With FMin 0, a click there clears the rating to 0.
                const TRect first = RateCellRect(FMin + 1);
                if (first != kNoRect && x >= first.Left - 4 && x < first.Left && y >= first.Top &&
                    y < first.Bottom) {
                    SetPosition(FMin);
                }
            }
        }
    } else if (button == mbLeft) {
        HideTrackHint();
        FSliding = false;
        if (FThumbDown) {
            FThumbDown = false;
            TRect thumb;
            GetThumbRect(true, thumb);
            // The thumb stays hot only when the release is over it.
            if (!PtInRect(thumb, p)) FThumbHot = false;
            InvalidateThumb();
        }
        if (FButtons->Visible()) {
            // A button steps only when released over itself while still down. Leaving it in
            // MouseMove or CM_MOUSELEAVE clears the down state and cancels the step.
            if (PtInRect(MinButtonRect(), p) && FMinButtonDown) {
                FMinButtonDown = false;
                InvalidateButton(true);
                DoMinButtonStep();
            }
            if (PtInRect(MaxButtonRect(), p) && FMaxButtonDown) {
                FMaxButtonDown = false;
                InvalidateButton(false);
                DoMaxButtonStep();
            }
        }
    }
    // The base handler runs last, so OnMouseUp sees the updated position and states.
    TCustomControl::MouseUp(button, shift, x, y);
}

void TCustomTrackBar::ShowTrackHint(int value) {
    // FHintTickIndex remembers the hinted value, which MouseMove compares against to skip
    // re-showing it.
    FHintTickIndex = value;
    std::string text = IntToStr(value);
    if (OnGetTrackHint) OnGetTrackHint(this, value, text);
    FTrackHintWnd->SetColor(clInfoBk);
    const TPoint cursor = CursorPos();
    // The hint is placed 10 pixels right of the cursor.
    FTrackHintWnd->ActivateHint(Rect(cursor.X + 10, cursor.Y, cursor.X + 10, cursor.Y), text);
    FTrackHintShow = true;
}

void TCustomTrackBar::HideTrackHint() {
    if (!FTrackHintShow) return;
    // The hint window's handle is released, and the flag prevents a second release.
    FTrackHintWnd->ReleaseHandle();
    FTrackHintShow = false;
}

void TCustomTrackBar::InvalidateThumb() {
    TRect thumb;
    GetThumbRect(false, thumb);
    // Like SetPosition, one extra pixel around the thumb is repainted.
    const TRect r = InflateRect(thumb, 1, 1);
    InvalidateRect(&r, true);
}

void TCustomTrackBar::InvalidateButton(bool minButton) {
    const TRect r = minButton ? MinButtonRect() : MaxButtonRect();
    InvalidateRect(&r, true);
}

void TCustomTrackBar::InvalidateTrackLabel() {
    if (!FTrackLabel->Visible()) return;
    // The label rectangle is taken rotated unless the label text is custom.
    TRect r = TrackLabelRect(!IsTrackLabelTextCustom());
    if (r == kNoRect) return;
    if (Vertical()) {
        // A rotated vertical rectangle can have Top below Bottom, so the two are ordered first.
        // The span is then narrowed by 10 pixels at each end.
        r = {r.Left, std::min(r.Top, r.Bottom) + 10, r.Right, std::max(r.Top, r.Bottom) - 10};
    } else {
        // A horizontal label grows five pixels each side, so text that becomes longer or shorter
        // is fully repainted.
        r = InflateRect(r, 5, 0);
    }
    InvalidateRect(&r, true);
}

// ---- geometry

bool TCustomTrackBar::TicksTopLeft() const {
    return FTickMark->Style() != tsNone &&
           (FTickMark->Position() == tmTopLeft || FTickMark->Position() == tmBoth);
}

bool TCustomTrackBar::TicksBottomRight() const {
    return FTickMark->Style() != tsNone &&
           (FTickMark->Position() == tmBottomRight || FTickMark->Position() == tmBoth);
}

bool TCustomTrackBar::SliderShown() const { return FSlider->Visible() && FSlider->Size() > 0; }

TRect TCustomTrackBar::ContentRect() const {
    // Client area less border and offset, on all four sides.
    const int d = FBorderWidth + FOffset;
    return InflateRect(ClientRect(), -d, -d);
}

TRect TCustomTrackBar::MaxButtonRect() const {
    const TRect k = ContentRect();
    const int size = FButtons->Size();
    // Each button is Size deep along the track and spans the whole content across it. Vertically
    // the max button is at the top and the min button at the bottom; horizontally min is at the
    // left and max at the right.
    if (Vertical()) return {k.Left, k.Top, k.Right, k.Top + size};
    return {k.Right - size, k.Top, k.Right, k.Bottom};
}

TRect TCustomTrackBar::MinButtonRect() const {
    const TRect k = ContentRect();
    const int size = FButtons->Size();
    if (Vertical()) return {k.Left, k.Bottom - size, k.Right, k.Bottom};
    return {k.Left, k.Top, k.Left + size, k.Bottom};
}

TRect TCustomTrackBar::InnerRect() const {
    TRect r = ContentRect();
    if (Vertical()) {
        // The slider offset moves the track away from the top edge, or from the left edge when
        // vertical.
        r.Left += FSlider->Offset();
    } else {
        r.Top += FSlider->Offset();
    }
    const TLabelPosition lp = FTrackLabel->Position();
    if (FTrackLabel->Visible() && (lp == lpTopCenter || lp == lpTopLeft || lp == lpTopRight)) {
        const TRect label = TrackLabelRect(false);
        if (Vertical()) {
            r.Left += label.Width() + 1;
        } else {
            r.Top += label.Height() + 1;
        }
    }
    if (FButtons->Visible()) {
        const int spacing = FButtons->Spacing();
        if (Vertical()) {
            // The inner area runs between the buttons, with a gap of Spacing from each. Example:
            // horizontal content 0 to 150 with button size 16 and spacing 2 gives Left 18 and
            // Right 132.
            r.Bottom = MinButtonRect().Top - spacing;
            r.Top = MaxButtonRect().Bottom + spacing;
        } else {
            r.Left = MinButtonRect().Right + spacing;
            r.Right = MaxButtonRect().Left - spacing;
        }
    }
    return r;
}

int TCustomTrackBar::UsableLength() const {
    const TRect inner = InnerRect();
    // The thumb's offset along the track runs from 0 to this length. With the inner span of 114
    // above and a thumb 10 wide, that is 104.
    return (Vertical() ? inner.Height() : inner.Width()) - FThumb->Width();
}

int TCustomTrackBar::PointerOffset() const {
    const int w = FThumb->Width();
    if (w <= 0) return 0;
    switch (FThumb->ThumbPointer()) {
        case tpLeft: return 0;
        // The pointer is the part of the thumb that marks the value: its leading edge, middle or
        // far edge.
        case tpCenter: return w / 2;
        case tpRight: return w;
    }
    return 0;
}

void TCustomTrackBar::GetTickRectTopLeft(TRect& r) const {
    if (!TicksTopLeft()) {
        r = kNoRect;
        return;
    }
    const TRect inner = InnerRect();
    const int a = PointerOffset();
    const int t = FTickMark->ShowText() ? FTextHeight : 0;
    if (Vertical()) {
        // The tick band is inset by the pointer offset at both ends, so tick positions line up
        // with where the pointer can sit. Its depth is the tick size plus the text height when
        // text shows.
        r = {inner.Left, inner.Top + a, inner.Left + t + FTickMark->Size(), inner.Bottom - a};
    } else {
        r = {inner.Left + a, inner.Top, inner.Right - a, inner.Top + t + FTickMark->Size()};
    }
}

TRect TCustomTrackBar::SliderRect() const {
    if (!SliderShown()) return kNoRect;
    const TRect inner = InnerRect();
    TRect s = inner;
    if (Vertical()) {
        // The slider starts after the top ticks plus tick spacing, or at the inner edge when there
        // are none.
        s.Left = TicksTopLeft() ? TickRectTopLeft().Right + FTickMark->Spacing() : inner.Left;
        s.Right = s.Left + FSlider->Size();
    } else {
        s.Top = TicksTopLeft() ? TickRectTopLeft().Bottom + FTickMark->Spacing() : inner.Top;
        s.Bottom = s.Top + FSlider->Size();
    }
    return s;
}

void TCustomTrackBar::GetTickRectBottomRight(TRect& r) const {
    if (!TicksBottomRight()) {
        r = kNoRect;
        return;
    }
    const TRect inner = InnerRect();
    const int a = PointerOffset();
    const int t = FTickMark->ShowText() ? FTextHeight : 0;
    const int e = t + FTickMark->Size();
    int b = 0;
    if (SliderShown()) {
        const TRect s = SliderRect();
        // The bottom ticks follow whatever lies before them. After the slider, one pixel goes back
        // under a 3D border. After top ticks only, the spacing is doubled. Otherwise they start at
        // the inner edge.
        b = (Vertical() ? s.Right : s.Bottom) - (FSlider->Border3D() ? 1 : 0) +
            FTickMark->Spacing();
    } else if (TicksTopLeft()) {
        const TRect tl = TickRectTopLeft();
        b = (Vertical() ? tl.Right : tl.Bottom) + 2 * FTickMark->Spacing();
    } else {
        b = Vertical() ? inner.Left : inner.Top;
    }
    if (Vertical()) {
        r = {b, inner.Top + a, b + e, inner.Bottom - a};
    } else {
        r = {inner.Left + a, b, inner.Right - a, b + e};
    }
}

void TCustomTrackBar::GetThumbRect(bool /*hitTest*/, TRect& r) const {
    const TRect inner = InnerRect();
    const int z = FThumb->Size();
    int low = 0;
    if (SliderShown()) {
        const TRect s = SliderRect();
        // Across the track, the thumb is centred on the slider when the slider shows. Without a
        // slider, it starts at the inner edge, at the bottom ticks when only they show, or half
        // its size before the top ticks' edge plus spacing.
        low = Vertical() ? s.Left + s.Width() / 2 - z / 2 : s.Top + s.Height() / 2 - z / 2;
    } else if (FTickMark->Style() == tsNone) {
        low = Vertical() ? inner.Left : inner.Top;
    } else if (TicksBottomRight() && !TicksTopLeft()) {
        const TRect br = TickRectBottomRight();
        low = Vertical() ? br.Left : br.Top;
    } else {
        const TRect tl = TickRectTopLeft();
        low = (Vertical() ? tl.Left : tl.Top) + FTickMark->Spacing() - z / 2;
    }
    const int w = FThumb->Width();
    const int length = UsableLength();
    // Example: a usable length of 104, range 0 to 10 and position 5 give p = 52 before rounding.
    // An empty range puts the thumb at the start.
    const int p = FMax == FMin ? 0
                               : static_cast<int>(Round(static_cast<double>(length) *
                                                        (static_cast<double>(FPosition) - FMin) /
                                                        (static_cast<double>(FMax) - FMin)));
    if (Vertical()) {
        r.Left = low;
        r.Right = low + z;
        // Vertically, offsets grow upward from the inner bottom, so a higher value sits nearer the
        // top.
        r.Bottom = inner.Bottom - p;
        r.Top = r.Bottom - w;
    } else {
        r.Top = low;
        r.Bottom = low + z;
        r.Left = inner.Left + p;
        r.Right = r.Left + w;
    }
    // A line thumb with no picture spans from the content edge to the client edge less the border,
    // across the whole control.
    if (FThumb->Shape() == tsLine && FThumb->Picture()->Empty()) {
        const TRect k = ContentRect();
        if (Vertical()) {
            r.Left = k.Left;
            r.Right = Width() - FBorderWidth;
        } else {
            r.Top = k.Top;
            r.Bottom = Height() - FBorderWidth;
        }
    }
}

TRect TCustomTrackBar::TrackLabelRect(bool rotated) const {
    if (!FTrackLabel->Visible()) return kNoRect;
    std::string text;
    GetTrackLabelText(text);
    // When a handler empties the text, "Pos" is measured instead, so the label keeps a size.
    if (text.empty() && OnGetTrackLabelText) text = "Pos";
    int w = 0;
    int h = 0;
    MeasureText(Canvas(), FTrackLabel->Font(), text, w, h);
    const int s = FTrackLabel->Spacing();
    const TRect k = ContentRect();
    TRect r = k;
    const TLabelPosition lp = FTrackLabel->Position();
    const bool bottom = lp == lpBottomCenter || lp == lpBottomLeft || lp == lpBottomRight;
    if (bottom) {
        // A bottom label goes one pixel past the bottom tick band. A top label goes at the slider
        // offset from the content edge. Its depth is the text height plus spacing.
        const TRect band = TickRectBottomRight();
        if (Vertical()) {
            r.Left = band.Right + 1;
            r.Right = r.Left + h + s;
        } else {
            r.Top = band.Bottom + 1;
            r.Bottom = r.Top + h + s;
        }
    } else if (Vertical()) {
        r.Left = k.Left + FSlider->Offset();
        r.Right = r.Left + h + s;
    } else {
        r.Top = k.Top + FSlider->Offset();
        r.Bottom = r.Top + h + s;
    }
    if (!rotated) return r;
    const bool left = lp == lpTopLeft || lp == lpBottomLeft;
    const bool right = lp == lpTopRight || lp == lpBottomRight;
    // Rotated vertically, the text runs along the track, and Top is left below Bottom by the text
    // width plus 5, which InvalidateTrackLabel has to order.
    if (Vertical()) {
        if (left) {
            const int oldBottom = r.Bottom;
            r.Top = oldBottom;
            r.Bottom = oldBottom - w - 5;
        } else if (right) {
            const int oldTop = r.Top;
            r.Bottom = oldTop;
            r.Top = oldTop + w + 5;
        } else {
            const int m = r.Top + (r.Height() - w) / 2;
            r.Bottom = m;
            r.Top = m + w + 5;
        }
    } else if (left) {
        // Horizontally, the label is the text width plus 5, set at the left, right or centre of
        // the content.
        r.Right = r.Left + w + 5;
    } else if (right) {
        r.Left = r.Right - w - 5;
    } else {
        r.Left = r.Left + (r.Width() - w) / 2;
        r.Right = r.Left + w + 5;
    }
    return r;
}

bool TCustomTrackBar::RatingMode() const {
    // Rating mode needs both rate pictures; with one empty, the control is a normal fader.
    return !FIRateActive->Empty() && !FIRateInActive->Empty();
}

// Cells are counted in 64 bits and placed by arithmetic, not by walking from Min: a range up to
// the largest int lays out, paints and hit-tests at once.
TCustomTrackBar::TRateCells TCustomTrackBar::RateCells() const {
    TRateCells cells;
    if (!RatingMode() || FMax <= FMin) return cells;
    // The image sizes are brought up to date before the widths and heights are read.
    FIRateActive->GetImageSizes();
    FIRateInActive->GetImageSizes();
    cells.width = std::max(FIRateActive->Width(), FIRateInActive->Width());
    cells.height = std::max(FIRateActive->Height(), FIRateInActive->Height());
    cells.inner = InnerRect();
    if (cells.width <= 0 || cells.height <= 0 || cells.inner.Bottom < cells.inner.Top) return cells;
    // A row takes another cell while one more would still fit after it.
    const long long band = static_cast<long long>(cells.inner.Right) - cells.inner.Left;
    // Example: a band 100 wide with 16-pixel cells gives 6 cells per row. A band of 31 is under
    // twice 16, so it holds 1.
    cells.perRow = band >= 2LL * cells.width ? band / cells.width : 1;
    // A row shows while its top lies within the band.
    const long long rows =
        (static_cast<long long>(cells.inner.Bottom) - cells.inner.Top) / cells.height + 1;
    cells.shown = std::min(cells.perRow * rows, static_cast<long long>(FMax) - FMin);
    return cells;
}

TRect TCustomTrackBar::RateCellRect(int value) const {
    // FMin has no cell; each value above it has the cell at index value - FMin - 1, if that cell
    // is shown.
    if (!RatingMode() || value <= FMin || value > FMax) return kNoRect;
    const TRateCells cells = RateCells();
    const long long index = static_cast<long long>(value) - FMin - 1;
    return index < cells.shown ? cells.Cell(index) : kNoRect;
}

int TCustomTrackBar::RateCellAt(TPoint p) const {
    const TRateCells cells = RateCells();
    if (cells.shown == 0 || p.X < cells.inner.Left || p.Y < cells.inner.Top) return -1;
    // Row and column come straight from division, with no walking through cells. The final
    // PtInRect drops points in the cut-off part of a cell. A miss returns -1.
    const long long column = (p.X - cells.inner.Left) / cells.width;
    const long long row = (p.Y - cells.inner.Top) / cells.height;
    if (column >= cells.perRow) return -1;
    const long long index = row * cells.perRow + column;
    if (index >= cells.shown) return -1;
    return PtInRect(cells.Cell(index), p) ? static_cast<int>(FMin + 1 + index) : -1;
}

TAdvTrackBar::TAdvTrackBar(TComponent* owner) : TCustomTrackBar(owner) {}

TAdvTrackBar::~TAdvTrackBar() = default;

}  // namespace dsp
