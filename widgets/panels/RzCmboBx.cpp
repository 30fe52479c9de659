// The combo box: settings, state colours, painting, drop-down width, wheel and item values (the
// keyboard search and completion: RzCmboBxSearch.cpp).

#include "widgets/panels/RzCmboBx.h"

#include <algorithm>

#include "framework/controls/ClassicDraw.h"
#include "framework/controls/EditBuffer.h"
#include "framework/controls/MessageParams.h"
#include "framework/controls/StdControlSupport.h"
#include "framework/runtime/SystemInfo.h"
#include "framework/text/Filer.h"

namespace dsp {

namespace {

// The wheel's scroll-line count: lines the dropped list moves per notch.
constexpr int kWheelScrollLines = 3;

}  // namespace

TRzCustomComboBox::TRzCustomComboBox(TComponent* owner)
    : TCustomComboBox(owner), timer_(std::make_unique<TTimer>(nullptr)) {
    // The search timer starts disabled, with a 1500 ms interval, and calls SearchTimerFired when
    // it fires.
    timer_->SetEnabled(false);
    timer_->SetInterval(1500);
    timer_->SetOnTimer([this](TObject*) { SearchTimerFired(); });
}

TRzCustomComboBox::~TRzCustomComboBox() {
    Destroying();
    frameController_.Set(nullptr);
}

// ---- settings

void TRzCustomComboBox::SetDisabledColor(TColor value) {
    if (disabledColor_ == value) return;
    disabledColor_ = value;
    // Each colour setter applies at once only when that colour is currently in use; otherwise the
    // value waits for the next UpdateColors.
    if (!Enabled()) UpdateColors();
}

void TRzCustomComboBox::SetFocusColor(TColor value) {
    if (focusColor_ == value) return;
    focusColor_ = value;
    if (inControl_) UpdateColors();
}

void TRzCustomComboBox::SetReadOnlyColor(TColor value) {
    if (readOnlyColor_ == value) return;
    readOnlyColor_ = value;
    if (readOnly_) UpdateColors();
}

void TRzCustomComboBox::SetReadOnlyColorOnFocus(bool value) {
    if (readOnlyColorOnFocus_ == value) return;
    readOnlyColorOnFocus_ = value;
    UpdateColors();
}

void TRzCustomComboBox::SetReadOnly(bool value) {
    if (readOnly_ == value) return;
    readOnly_ = value;
    // The read-only flag is mirrored into the edit field as well as used for colours and painting.
    Field().readOnly = value;
    UpdateColors();
    Invalidate();
}

void TRzCustomComboBox::SetFlatButtonColor(TColor value) {
    if (flatButtonColor_ == value) return;
    flatButtonColor_ = value;
    Invalidate();
}

void TRzCustomComboBox::SetFlatButtons(bool value) {
    if (flatButtons_ == value) return;
    flatButtons_ = value;
    Invalidate();
}

void TRzCustomComboBox::SetFrameColor(TColor value) {
    if (frameColor_ == value) return;
    frameColor_ = value;
    Invalidate();
}

void TRzCustomComboBox::SetFrameHotColor(TColor value) {
    if (frameHotColor_ == value) return;
    frameHotColor_ = value;
    Invalidate();
}

void TRzCustomComboBox::SetFrameHotTrack(bool value) {
    if (frameHotTrack_ == value) return;
    frameHotTrack_ = value;
    if (value) {
        SetFrameVisible(true);
        // Hot tracking forces the frame on, and outside loading it also sets all sides, so
        // FrameSides read from a stream is kept.
        if (!ComponentState().Contains(csLoading)) frameSides_ = kAllSides;
    }
    Invalidate();
}

void TRzCustomComboBox::SetFrameHotStyle(TFrameStyle value) {
    if (frameHotStyle_ == value) return;
    frameHotStyle_ = value;
    Invalidate();
}

void TRzCustomComboBox::SetFrameSides(TSides value) {
    if (frameSides_ == value) return;
    frameSides_ = value;
    Invalidate();
}

void TRzCustomComboBox::SetFrameStyle(TFrameStyle value) {
    if (frameStyle_ == value) return;
    frameStyle_ = value;
    Invalidate();
}

void TRzCustomComboBox::SetFrameVisible(bool value) {
    if (frameVisible_ == value) return;
    frameVisible_ = value;
    Invalidate();
}

void TRzCustomComboBox::SetFramingPreference(TFramingPreference value) {
    if (framingPreference_ == value) return;
    framingPreference_ = value;
    Invalidate();
}

bool TRzCustomComboBox::UseThemes() const {
    return framingPreference_ == fpXPThemes && ThemesActive();
}

// ---- state colour

void TRzCustomComboBox::UpdateColors() {
    if (ComponentState().Contains(csLoading)) return;
    // Priority runs disabled, then focused (read-only colour only with ReadOnlyColorOnFocus), then
    // read-only, then the normal colour.
    TColor color = normalColor_;
    if (!Enabled()) {
        color = disabledColor_;
    } else if (inControl_) {
        color = readOnly_ && readOnlyColorOnFocus_ ? readOnlyColor_ : focusColor_;
    } else if (readOnly_) {
        color = readOnlyColor_;
    }
    // updatingColor_ tells the CM_COLORCHANGED handler that this colour is not a new normal colour
    // from outside.
    updatingColor_ = true;
    SetColor(color);
    updatingColor_ = false;
}

void TRzCustomComboBox::Loaded() {
    TCustomComboBox::Loaded();
    UpdateColors();
}

void TRzCustomComboBox::HotStateChanged() {
    // Nothing is repainted while the list is dropped. Hot tracking repaints the whole control;
    // flat buttons alone repaint only the strip at the right edge, one scroll-bar width plus 2
    // pixels wide.
    if ((flatButtons_ || frameHotTrack_) && !DroppedDown()) {
        if (frameHotTrack_) {
            InvalidateRect(nullptr, false);
        } else {
            const TRect strip = Rect(Width() - kScrollBarSize - 2, 0, Width(), Height());
            InvalidateRect(&strip, false);
        }
    }
    // Colours are brought up to date on every focus or pointer change, whether or not anything was
    // repainted.
    UpdateColors();
}

// ---- painting

void TRzCustomComboBox::PaintWindow(TCanvas& dc) {
    TCustomComboBox::PaintWindow(dc);
    // The simple style has no drop-down button or frame to draw.
    if (Style() == csSimple) return;
    const bool themes = UseThemes();
    const int margin = themes ? 1 : 2;
    const TRect button =
        Rect(Width() - kScrollBarSize - margin, margin, Width() - margin, Height() - margin);
    const TRect client = Rect(0, 0, Width(), Height());
    dc.Pen()->SetStyle(psSolid);
    dc.Brush()->SetStyle(bsSolid);
    // Without themes, the two-pixel border ring is first painted in the control colour, and the
    // frame is drawn over it later.
    if (!themes && frameVisible_) StrokeSidesRepeated(dc, client, Color(), Color(), 2, kAllSides);
    if (flatButtons_ && !readOnly_) {
        // An idle flat button is plain control colour with an arrow. With focus or the pointer
        // over it, it gets raised edges, or sunken ones while dropped, when the button colour is
        // button face, and a coloured frame style otherwise.
        if (!inControl_ && !overControl_) {
            dc.Brush()->SetColor(Color());
            dc.FillRect(button);
            DrawDropDownArrow(dc, button, TDropDownArrowStyle::Classic, Enabled());
        } else {
            TRect r = button;
            const bool dropped = DroppedDown();
            if (flatButtonColor_ == clBtnFace) {
                r = dropped ? StrokeSidesRepeated(dc, r, clBtnShadow, clBtnHighlight, 1, kAllSides)
                            : StrokeSidesRepeated(dc, r, clBtnHighlight, clBtnShadow, 1, kAllSides);
            } else {
                r = DrawColoredFrameStyle(dc, r, flatButtonColor_, dropped ? fsStatus : fsPopup);
            }
            dc.Brush()->SetColor(flatButtonColor_);
            dc.FillRect(r);
            DrawDropDownArrow(dc, r, TDropDownArrowStyle::Classic, Enabled());
        }
    }
    // A read-only combo hides its button by filling it with the control colour.
    if (readOnly_) {
        dc.Brush()->SetColor(Color());
        dc.FillRect(button);
    }
    if (frameVisible_ && !themes) {
        const bool hot = frameHotTrack_ && (inControl_ || overControl_);
        const TFrameStyle style = hot ? frameHotStyle_ : frameStyle_;
        const TColor color = hot ? frameHotColor_ : frameColor_;
        switch (style) {
            case fsFlat: StrokeSides(dc, client, color, color, frameSides_); break;
            case fsFlatBold: StrokeSidesRepeated(dc, client, color, color, 2, frameSides_); break;
            default:
                // A control in the plain window colour uses the standard frame; any other colour
                // uses the colour-aware variant.
                if (Color() == clWindow) {
                    DrawFrameStyleSides(dc, client, style, frameSides_);
                } else {
                    DrawColoredFrameStyleSides(dc, client, Color(), style, frameSides_);
                }
                break;
        }
    }
}

// ---- dropping down

void TRzCustomComboBox::DropDown() {
    // A positive DropDownWidth is used as it is. Otherwise the width is the widest item, plus a
    // scroll-bar width when there are more items than DropDownCount, plus 8, and never less than
    // the control. For example, widest 150 with 12 items, DropDownCount 8 and a scroll bar of 17
    // gives 175.
    if (dropDownWidth_ > 0) {
        SetDroppedWidth(dropDownWidth_);
    } else {
        TCanvas measure;
        measure.SetFont(Font());
        int widest = 0;
        for (int i = 0; i < Count(); ++i) {
            widest = std::max(widest, measure.TextWidth(Items()->Strings(i)));
        }
        int width = widest + (Count() > DropDownCount() ? kScrollBarSize : 0) + 8;
        SetDroppedWidth(std::max(width, Width()));
    }
    TCustomComboBox::DropDown();
}

void TRzCustomComboBox::CloseUp() {
    // A line chosen in the list is the widget's own change of the text.
    typing_ = false;
    TCustomComboBox::CloseUp();
    Invalidate();
}

void TRzCustomComboBox::SelEndOk() {
    typing_ = true;
    if (OnSelEndOk) OnSelEndOk(this);
}

void TRzCustomComboBox::SelEndCancel() {
    if (OnSelEndCancel) OnSelEndCancel(this);
}

// ---- wheel

bool TRzCustomComboBox::DoMouseWheelDown(TShiftState shift, TPoint mousePos) {
    // Wheel handlers in the base class may claim the event first; the wheel is always reported as
    // handled here, even when nothing changes.
    if (TWinControl::DoMouseWheelDown(shift, mousePos)) return true;
    // A read-only combo takes the wheel without moving.
    if (readOnly_) return true;
    if (DroppedDown()) {
        // While dropped, the wheel scrolls the list by three lines and leaves the selection alone.
        SetTopIndex(TopIndex() + kWheelScrollLines);
        return true;
    }
    // At the last item, or with no items, nothing changes.
    if (Count() == 0 || ItemIndex() >= Count() - 1) return true;
    // Moving by one item raises Click and Change, just as a user's choice would.
    SetItemIndex(ItemIndex() + 1);
    Click();
    Change();
    return true;
}

bool TRzCustomComboBox::DoMouseWheelUp(TShiftState shift, TPoint mousePos) {
    if (TWinControl::DoMouseWheelUp(shift, mousePos)) return true;
    if (readOnly_) return true;
    if (DroppedDown()) {
        // The top index is clamped at 0 so that scrolling up stops at the first line.
        SetTopIndex(std::max(TopIndex() - kWheelScrollLines, 0));
        return true;
    }
    if (Count() == 0) return true;
    if (ItemIndex() <= 0) {
        // At the top (or with nothing chosen) the first line shows, quietly.
        SetItemIndex(0);
        return true;
    }
    SetItemIndex(ItemIndex() - 1);
    Click();
    Change();
    return true;
}

// ---- messages

void TRzCustomComboBox::Notification(TComponent* component, TOperation operation) {
    TCustomComboBox::Notification(component, operation);
    // A removed component is passed on to the frame controller.
    if (operation == opRemove) frameController_.Removed(component);
}

void TRzCustomComboBox::DefineProperties(TFiler* filer) {
    TCustomComboBox::DefineProperties(filer);
    // These older stream properties are only read, never written. FrameFlat true turns on hot
    // tracking with status and lowered styles; FrameFocusStyle is mapped by name onto the hot
    // style only when it falls within fsNone to fsFlatBold.
    filer->DefineProperty(
        "FrameFlat",
        [this](TReader& reader) {
            const bool flat = reader.ReadBoolean();
            SetFrameHotTrack(flat);
            if (flat) {
                frameStyle_ = fsStatus;
                frameHotStyle_ = fsLowered;
            }
        },
        nullptr, false);
    filer->DefineProperty(
        "FrameFocusStyle",
        [this](TReader& reader) {
            const int value =
                EnumTypeInfo(static_cast<TFrameStyleEx*>(nullptr)).ValueOf(reader.ReadIdent());
            if (value >= fsNone && value <= fsFlatBold) frameHotStyle_ = TFrameStyle(value);
        },
        nullptr, false);
    DefineOldProperty(filer, "FrameFlatStyle", &TRzOldPropReader::ReadOldEnumProp);
}

void TRzCustomComboBox::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case CM_COLORCHANGED:
            // A colour from outside (the form, the parent) becomes the normal colour, and the
            // focus colour too while the two were the same.
            if (!updatingColor_) {
                if (focusColor_ == normalColor_) focusColor_ = Color();
                normalColor_ = Color();
            }
            TCustomComboBox::Dispatch(message);
            return;
        case CM_ENABLEDCHANGED:
            TCustomComboBox::Dispatch(message);
            UpdateColors();
            return;
        case WM_SETFOCUS:
            TCustomComboBox::Dispatch(message);
            // Focus is recorded after the base handler, and the hot state then drives both
            // repainting and colours.
            inControl_ = true;
            HotStateChanged();
            return;
        case WM_KILLFOCUS:
            TCustomComboBox::Dispatch(message);
            inControl_ = false;
            // Losing focus also clears the keyboard search string.
            ClearSearchString();
            HotStateChanged();
            return;
        case CM_MOUSEENTER:
        case CM_MOUSELEAVE:
            TCustomComboBox::Dispatch(message);
            if (MouseChildOf(message) != nullptr || ComponentState().Contains(csDesigning)) return;
            overControl_ = message.Msg == CM_MOUSEENTER;
            HotStateChanged();
            return;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            // A read-only combo ignores the left button entirely: no focus, no list.
            if (readOnly_) return;
            // In drop-down style the search string is seeded from the current text before the
            // click is handled.
            if (Style() == csDropDown) searchString_ = Utf8ToChars(Text());
            TCustomComboBox::Dispatch(message);
            return;
        case WM_SETTEXT:
            TCustomComboBox::Dispatch(message);
            // Text set from outside goes through CompleteText after the base handler has stored
            // it.
            CompleteText();
            return;
        case WM_SIZE:
            TCustomComboBox::Dispatch(message);
            // A visible non-themed frame is redrawn after a resize.
            if (frameVisible_ && !UseThemes()) Invalidate();
            return;
        default: TCustomComboBox::Dispatch(message); return;
    }
}

// ---- item values

TRzComboBox::TRzComboBox(TComponent* owner)
    : TRzCustomComboBox(owner), values_(std::make_unique<TStringList>()) {
    // Any change to the value list selects again by the current value.
    values_->OnChange = [this](TObject*) { ValuesChanged(); };
}

TRzComboBox::~TRzComboBox() = default;

void TRzComboBox::SetValues(TStrings* value) {
    if (value != nullptr && value != values_.get()) values_->Assign(value);
}

// Returns the item's value when it is non-empty, otherwise the item's text, and an empty string
// for an index out of range.
std::string TRzComboBox::ValueOfItem(int index) const {
    if (index >= 0 && index < values_->Count() && !values_->Strings(index).empty()) {
        return values_->Strings(index);
    }
    if (index >= 0 && index < Count()) return Items()->Strings(index);
    return {};
}

std::string TRzComboBox::Value() const {
    int index = ItemIndex();
    // An editable combo locates its item by the typed text, and empty text matches nothing. With
    // items Red and Green and values R and empty, selecting Green gives Green.
    if (IsEditable()) {
        const std::string text = Text();
        index = text.empty() ? -1 : IndexOf(text);
    }
    if (index >= 0 && index < values_->Count() && !values_->Strings(index).empty()) {
        return values_->Strings(index);
    }
    return Text();
}

void TRzComboBox::SetValue(const std::string& value) {
    // A call with an unchanged value does nothing unless forced.
    if (value == value_ && !forceSetValue_) return;
    // inSetValue_ keeps Click and Change from calling SetValue again while the selection moves.
    inSetValue_ = true;
    int found = -1;
    // The first item whose value matches wins; with no match the index is -1, which clears the
    // selection.
    for (int i = 0; i < Count() && found < 0; ++i) {
        if (ValueOfItem(i) == value) found = i;
    }
    SetItemIndex(found);
    value_ = value;
    inSetValue_ = false;
}

void TRzComboBox::ValuesChanged() {
    // The call is forced because value_ may already equal the current value even though the list
    // behind it has changed.
    forceSetValue_ = true;
    SetValue(Value());
    forceSetValue_ = false;
}

void TRzComboBox::Click() {
    TRzCustomComboBox::Click();
    if (!inSetValue_ && ItemIndex() >= 0) SetValue(ValueOfItem(ItemIndex()));
}

void TRzComboBox::Change() {
    TRzCustomComboBox::Change();
    // Change does not sync while a forced re-selection is in progress, so ValuesChanged keeps the
    // value it chose.
    if (!inSetValue_ && !forceSetValue_ && ItemIndex() >= 0) SetValue(ValueOfItem(ItemIndex()));
}

void TRzComboBox::ClearItemsValues() {
    // Items and values are always changed together so that an index means the same entry in both
    // lists.
    Items()->Clear();
    values_->Clear();
}

void TRzComboBox::AddItemValue(const std::string& item, const std::string& value) {
    Items()->Add(item);
    values_->Add(value);
}

void TRzComboBox::InsertItemValue(int index, const std::string& item, const std::string& value) {
    Items()->Insert(index, item);
    values_->Insert(index, value);
}

void TRzComboBox::DeleteItemValue(int index) {
    Items()->Delete(index);
    values_->Delete(index);
}

}  // namespace dsp
