/*
 * A control with a native window that owns child controls. Windowless children sit in controls_
 * and windowed ones in winControls_, which also feeds tabList_; in each list a later entry is
 * painted above an earlier one and is hit-tested first. A handle is created on demand, parents
 * first, and is registered in a process-wide map so FindControl can turn a handle back into its
 * control. Whether the control shows is decided top-down by UpdateControlState and UpdateShowing,
 * which create the native host as needed. Messages pass through WndProc, which routes mouse input
 * to windowless children, then Dispatch, then DefaultHandler.
 */
#include "framework/controls/WinControl.h"

#include <algorithm>
#include <unordered_map>

#include "framework/controls/ControlErrors.h"
#include "framework/controls/Docking.h"
#include "framework/controls/Form.h"
#include "framework/controls/InputState.h"
#include "framework/controls/KeyMap.h"
#include "framework/controls/MessageParams.h"
#include "framework/controls/WindowHost.h"
#include "framework/controls/WindowImpl.h"

namespace dsp {

namespace {

// Handles are looked up on the UI thread only (messages from workers arrive there).
std::unordered_map<std::uint64_t, TWinControl*>& HandleMap() {
    // The map is allocated once and never freed, so it is never torn down at exit and any lookup
    // then still finds it.
    static auto* map = new std::unordered_map<std::uint64_t, TWinControl*>;
    return *map;
}

template <typename T>
void EraseFrom(std::vector<T*>& list, const TControl* item) {
    // Removes every occurrence of the item, not just the first.
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

// An unknown or already destroyed handle yields nullptr.
TWinControl* FindControl(HWND handle) {
    auto found = HandleMap().find(static_cast<std::uint64_t>(handle));
    return found == HandleMap().end() ? nullptr : found->second;
}

TWinControl::TWinControl(TComponent* owner)
    : TControl(owner),
      window_(std::make_unique<TWindowImpl>(*this)),
      brush_(std::make_unique<TBrush>()) {
    // The brush starts with the control's colour; CM_COLORCHANGED keeps it in step afterwards.
    brush_->SetColor(Color());
}

TWinControl::~TWinControl() {
    Destroying();
    if (Parent() != nullptr) Parent()->RemoveControl(this);
    // The children go with their parent, topmost first.
    while (!winControls_.empty() || !controls_.empty()) {
        // Each pass removes the child from its list before deleting it, so the loop ends. All
        // windowed children go before any windowless one.
        TControl* child =
            !winControls_.empty() ? static_cast<TControl*>(winControls_.back()) : controls_.back();
        RemoveControl(child);
        delete child;
    }
    // The handle goes only after every child is gone, and the map entry is dropped with it.
    DestroyHandle();
    ForgetControl(this);
}

// ---- children

int TWinControl::ControlCount() const {
    return static_cast<int>(controls_.size() + winControls_.size());
}

TControl* TWinControl::Controls(int index) const {
    // Indices cover windowless children first, then windowed ones. With 2 windowless and 3
    // windowed children, index 3 is winControls_[1]; index 5 or -1 throws.
    if (index < 0 || index >= ControlCount()) throw EListError::IndexOutOfBounds(index);
    const auto i = static_cast<std::size_t>(index);
    if (i < controls_.size()) return controls_[i];
    return winControls_[i - controls_.size()];
}

bool TWinControl::ContainsControl(const TControl* control) const {
    while (control != nullptr && control != this) control = control->Parent();
    return control == this;
}

TControl* TWinControl::ControlAtPos(TPoint pos, bool allowDisabled, bool allowWinControls) const {
    // A hit needs a visible control, enabled unless allowDisabled, with the point inside its
    // bounds, and a nonzero CM_HITTEST reply for the local point. A point (50,30) on a control at
    // (40,20) is asked as (10,10).
    auto hit = [&](TControl* control) {
        if (!control->Visible() || (!control->Enabled() && !allowDisabled)) return false;
        const TRect r = control->BoundsRect();
        if (!PtInRect(r, pos)) return false;
        const TPoint local{pos.X - r.Left, pos.Y - r.Top};
        return control->Perform(CM_HITTEST, 0, PointToLParam(local)) != 0;
    };
    // Windowed children are tried before windowless ones, each list from its topmost entry down.
    if (allowWinControls) {
        for (auto it = winControls_.rbegin(); it != winControls_.rend(); ++it) {
            if (hit(*it)) return *it;
        }
    }
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        if (hit(*it)) return *it;
    }
    return nullptr;
}

void TWinControl::InsertControl(TControl* control) {
    // Re-inserting a current child does nothing; a child of another parent is first removed from
    // that parent.
    if (control == nullptr || control->parent_ == this) return;
    if (control->parent_ != nullptr) control->parent_->RemoveControl(control);
    control->parent_ = this;
    if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
        winControls_.push_back(windowed);
        tabList_.push_back(windowed);
    } else {
        controls_.push_back(control);
    }
    // The child takes what it follows from its new parent.
    control->Perform(CM_PARENTCOLORCHANGED);
    control->Perform(CM_PARENTFONTCHANGED);
    control->Perform(CM_PARENTSHOWHINTCHANGED);
    Perform(MakeControlChangeMessage(CM_CONTROLLISTCHANGE, control, true));
    if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
        windowed->UpdateControlState();
    } else {
        control->Invalidate();
    }
    control->UpdateAnchorRules();
    // Only aligned or non-default-anchored children need aligning on insert; left/top anchoring
    // keeps the bounds as they are.
    if (control->Align() != alNone || !(control->Anchors() == TAnchors{akLeft, akTop})) {
        AlignControl(control);
    }
    Perform(MakeControlChangeMessage(CM_CONTROLCHANGE, control, true));
}

void TWinControl::RemoveControl(TControl* control) {
    // A control that is not a child of this one is ignored.
    if (control == nullptr || control->parent_ != this) return;
    if (control->hostDockSite_ == this) ForgetDockClient(control);
    // While this control is being destroyed, change notifications, focus removal and realignment
    // are all skipped.
    const bool destroying = ComponentState().Contains(csDestroying);
    if (!destroying) Perform(MakeControlChangeMessage(CM_CONTROLCHANGE, control, false));
    if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
        if (!destroying) windowed->RemoveFocus(true);
        // Its native windows lived inside ours; they go, its handle stays.
        windowed->DestroyHostTree();
        EraseFrom(winControls_, control);
        EraseFrom(tabList_, control);
    } else {
        control->InvalidateControl(control->Visible(), false);
        EraseFrom(controls_, control);
    }
    // parent_ is cleared only after ForgetControl, so that step still sees the old parent.
    ForgetControl(control);
    control->parent_ = nullptr;
    if (!destroying) {
        Perform(MakeControlChangeMessage(CM_CONTROLLISTCHANGE, control, false));
        // Only an aligned child leaves a gap the others must fill.
        if (control->Align() != alNone) Realign();
    }
}

void TWinControl::SetChildZOrder(TControl* control, bool top) {
    // Moves the control to the end of its list (topmost) or the front (bottom). A control missing
    // from its list changes nothing.
    auto move = [&](auto& list) {
        auto it = std::find(list.begin(), list.end(), control);
        if (it == list.end()) return false;
        auto* item = *it;
        list.erase(it);
        if (top) {
            list.push_back(item);
        } else {
            list.insert(list.begin(), item);
        }
        return true;
    };
    if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
        if (!move(winControls_)) return;
        // A windowed child is restacked natively; a windowless one is only repainted.
        RestackHost(*windowed->window_);
    } else {
        if (!move(controls_)) return;
        control->Invalidate();
    }
}

void TWinControl::Broadcast(TMessage& message) {
    for (int i = 0; i < ControlCount(); ++i) {
        Controls(i)->PerformMessage(message);
        // The first child that sets a nonzero Result stops the broadcast. Windowless children are
        // asked before windowed ones.
        if (message.Result != 0) return;
    }
}

void TWinControl::NotifyControls(unsigned msg) {
    TMessage message{msg, 0, 0, 0};
    Broadcast(message);
}

// ---- the window

HWND TWinControl::Handle() {
    // Reading the handle creates it, along with any missing ancestor handles.
    HandleNeeded();
    return window_->handle;
}

bool TWinControl::HandleAllocated() const { return window_->handle != HWND{}; }

void TWinControl::HandleNeeded() {
    if (HandleAllocated()) return;
    // The parent's handle must exist before the child's window is made inside it.
    if (Parent() != nullptr) Parent()->HandleNeeded();
    CreateHandle();
}

void TWinControl::CreateHandle() {
    if (HandleAllocated()) return;
    TControlState state = ControlState();
    // csCreating is set for the whole of CreateWnd and cleared even when it throws. The state is
    // re-read afterwards because CreateWnd may have changed other bits.
    SetControlState(state.Include(csCreating));
    try {
        CreateWnd();
    } catch (...) {
        state = ControlState();
        SetControlState(state.Exclude(csCreating));
        throw;
    }
    state = ControlState();
    SetControlState(state.Exclude(csCreating));
}

void TWinControl::CreateWnd() {
    // Messages sent to the new handle reach this control's PerformMessage.
    window_->handle = AllocateHWnd([this](TMessage& message) { PerformMessage(message); });
    // Registering the handle lets FindControl map it back to this control.
    HandleMap()[static_cast<std::uint64_t>(window_->handle)] = this;
    // A new window hears its size at once: the children are aligned in it.
    const TRect client = GetClientRect();
    // The size message makes WM_SIZE realign the children in the new window.
    Perform(MakeSizeMessage(SIZE_RESTORED, client.Width(), client.Height()));
}

void TWinControl::DestroyHandle() {
    if (!HandleAllocated()) return;
    TControlState state = ControlState();
    SetControlState(state.Include(csDestroyingHandle));
    // Children lose their handles before this one but stay in the lists, so a later HandleNeeded
    // can rebuild them.
    for (TWinControl* child : winControls_) child->DestroyHandle();
    DestroyWnd();
    state = ControlState();
    SetControlState(state.Exclude(csDestroyingHandle));
}

void TWinControl::DestroyWnd() {
    DestroyHost(*window_);
    window_->DropSurface();
    window_->showing = false;
    // A destroyed window cannot keep the input focus record.
    if (Input().focusedWindow == this) Input().focusedWindow = nullptr;
    HandleMap().erase(static_cast<std::uint64_t>(window_->handle));
    DeallocateHWnd(window_->handle);
    // Resetting to the null handle makes HandleAllocated false again.
    window_->handle = HWND{};
}

void TWinControl::DestroyHostTree() {
    // Only the native hosts go, across the whole subtree; handles and map entries stay, so the
    // children can be shown again elsewhere.
    for (TWinControl* child : winControls_) child->DestroyHostTree();
    if (window_->host != nullptr) {
        DestroyHost(*window_);
        window_->DropSurface();
    }
    window_->showing = false;
}

void TWinControl::RecreateWnd() {
    if (!HandleAllocated()) return;
    const bool wasFocused = Focused();
    DestroyHandle();
    // The handle is rebuilt only if the control shows. Focus is restored only when the new handle
    // exists and the control can still take focus.
    UpdateControlState();
    if (wasFocused && HandleAllocated() && CanFocus()) SetFocus();
}

bool TWinControl::Showing() const { return window_->showing; }

void TWinControl::UpdateControlState() {
    // A hidden ancestor ends the call: its own UpdateShowing will reach this control once it
    // shows.
    for (const TWinControl* p = Parent(); p != nullptr; p = p->Parent()) {
        if (!p->Showing()) return;
    }
    if (Parent() == nullptr && !IsTopLevelWindow()) return;
    UpdateShowing();
}

void TWinControl::UpdateShowing() {
    const bool parentShows = Parent() != nullptr ? Parent()->Showing() : IsTopLevelWindow();
    // While csReadingState is set, the control never shows.
    const bool show = Visible() && parentShows && !ControlState().Contains(csReadingState);
    if (show) {
        HandleNeeded();
        if (window_->host == nullptr) CreateHost(*window_);
    }
    const bool changed = window_->showing != show;
    window_->showing = show;
    // Children first while showing: the native window appears with its children in place.
    if (show) {
        for (TWinControl* child : winControls_) child->UpdateShowing();
    }
    // CM_SHOWINGCHANGED shows or hides the host, so children hide only after this window has
    // hidden.
    if (changed && HandleAllocated()) Perform(CM_SHOWINGCHANGED);
    if (!show) {
        for (TWinControl* child : winControls_) child->UpdateShowing();
    }
}

// ---- bounds

void TWinControl::SetBounds(int left, int top, int width, int height) {
    // Negative sizes clamp to 0. Unchanged bounds skip the anchor and alignment updates.
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (left == Left() && top == Top() && width == Width() && height == Height()) return;
    if (HandleAllocated()) {
        TWindowPos pos{window_->handle, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE};
        // With a handle, the change goes through WM_WINDOWPOSCHANGED so DoWindowPosChanged also
        // moves the host and sends the size message.
        Perform(WM_WINDOWPOSCHANGED, 0, WindowPosParam(pos));
    } else {
        left_ = left;
        top_ = top;
        width_ = width;
        height_ = height;
    }
    UpdateAnchorRules();
    RequestAlign();
}

void TWinControl::DoWindowPosChanged(TMessage& message) {
    const TWindowPos* pos = WindowPosOf(message);
    if (pos == nullptr) return;
    // Parts flagged SWP_NOMOVE or SWP_NOSIZE are ignored, as are values equal to the current ones.
    const bool moved = !(pos->flags & SWP_NOMOVE) && (pos->x != left_ || pos->y != top_);
    const bool resized = !(pos->flags & SWP_NOSIZE) && (pos->cx != width_ || pos->cy != height_);
    if (!moved && !resized) return;
    const QRect oldArea(0, 0, width_, height_);
    if (moved) {
        left_ = pos->x;
        top_ = pos->y;
    }
    if (resized) {
        width_ = std::max(pos->cx, 0);
        height_ = std::max(pos->cy, 0);
    }
    PlaceHost(*window_);
    if (resized) {
        const QRegion area(0, 0, width_, height_);
        // Without RedrawOnResize only newly exposed pixels are invalidated. Growing 100x50 to
        // 120x50 invalidates just the strip from x 100 to 120.
        window_->Invalidate(RedrawOnResize() ? area : area - oldArea, true);
        const TRect client = GetClientRect();
        Perform(MakeSizeMessage(SIZE_RESTORED, client.Width(), client.Height()));
    }
}

// ---- messages

void TWinControl::WndProc(TMessage& message) {
    if (message.Msg >= WM_MOUSEFIRST && message.Msg <= WM_MOUSELAST &&
        message.Msg != WM_MOUSEWHEEL) {
        // A windowless child under the mouse (or holding the capture) takes the message.
        TControl* target = nullptr;
        TControl* capture = Input().captureControl;
        // A windowless child of this control holding the capture gets every mouse message. When
        // another control holds it, nothing is redirected.
        if (capture != nullptr && capture != this && capture->Parent() == this &&
            dynamic_cast<TWinControl*>(capture) == nullptr) {
            target = capture;
        } else if (capture == nullptr || capture == this) {
            target = ControlAtPos(MouseParamsOf(message).pos, false);
        }
        if (target != nullptr && target != this) {
            const TPoint p = MouseParamsOf(message).pos;
            // The point is converted to the target's coordinates: (50,30) for a child at (40,20)
            // becomes (10,10).
            message.Result =
                target->Perform(message.Msg, message.WParam,
                                PointToLParam({p.X - target->Left(), p.Y - target->Top()}));
            return;
        }
    }
    TControl::WndProc(message);
}

void TWinControl::Dispatch(TMessage& message) {
    // Keyboard messages are handled before anything else.
    if (DispatchKeyboard(message)) return;
    switch (message.Msg) {
        case WM_PAINT:
            if (TCanvas* dc = MessageCanvas(message)) {
                // Children or custom painting need PaintHandler; otherwise the default paint runs.
                if (ControlState().Contains(csCustomPaint) || ControlCount() > 0) {
                    PaintHandler(*dc);
                } else {
                    DefaultHandler(message);
                }
            } else {
                // A WM_PAINT without a canvas repaints the whole window at once.
                window_->Invalidate(QRegion(0, 0, width_, height_), false);
                Update();
            }
            return;
        case WM_ERASEBKGND: DoEraseBackground(message); return;
        case WM_PRINTCLIENT:
            if (TCanvas* dc = MessageCanvas(message)) {
                // With PRF_CHECKVISIBLE, a hidden control is not painted.
                if (!(message.LParam & PRF_CHECKVISIBLE) || Visible()) PaintHandler(*dc);
            }
            return;
        case WM_WINDOWPOSCHANGED: DoWindowPosChanged(message); return;
        case WM_SIZE:
            Realign();
            // Realigning still happens while loading; only the Resize event is held back.
            if (!ComponentState().Contains(csLoading)) Resize();
            return;
        case CM_SHOWINGCHANGED: ShowHost(*window_, window_->showing); return;
        case CM_VISIBLECHANGED:
            // A parentless control keeps its focus when hidden.
            if (!Visible() && Parent() != nullptr) RemoveFocus(false);
            UpdateControlState();
            return;
        case CM_ENABLEDCHANGED:
            if (!Enabled() && Parent() != nullptr) RemoveFocus(false);
            if (HandleAllocated()) Perform(WM_ENABLE, Enabled() ? 1 : 0, 0);
            TControl::Dispatch(message);
            return;
        case CM_INVALIDATE:
            if (HandleAllocated()) {
                // The parent is told with WParam 1, so it passes the notice upward without
                // invalidating its own area. The background is erased unless the control is
                // opaque.
                if (Parent() != nullptr) Parent()->Perform(CM_INVALIDATE, 1, 0);
                if (message.WParam == 0) {
                    InvalidateRect(nullptr, !ControlStyle().Contains(csOpaque));
                }
            }
            return;
        case CM_COLORCHANGED:
            // The brush follows the new colour before the children hear CM_PARENTCOLORCHANGED.
            brush_->SetColor(Color());
            TControl::Dispatch(message);
            NotifyControls(CM_PARENTCOLORCHANGED);
            return;
        case CM_FONTCHANGED:
            TControl::Dispatch(message);
            NotifyControls(CM_PARENTFONTCHANGED);
            return;
        case CM_SHOWHINTCHANGED:
            TControl::Dispatch(message);
            NotifyControls(CM_PARENTSHOWHINTCHANGED);
            return;
        default: TControl::Dispatch(message); return;
    }
}

void TWinControl::DefaultHandler(TMessage& message) {
    switch (message.Msg) {
        case WM_KEYUP:
        case WM_SYSKEYUP: {
            // F10, or Alt pressed and released alone, that nobody took: the form's menu bar.
            TInputState& input = Input();
            const auto key = static_cast<int>(KeyParamsOf(message).key);
            if (input.menuKey == 0 || input.menuKey != key) break;
            // Clearing menuKey means one press opens the menu at most once.
            input.menuKey = 0;
            if (TCustomForm* form = GetParentForm(this))
                form->Perform(WM_SYSCOMMAND, SC_KEYMENU, 0);
            return;
        }
        case WM_SYSCHAR:
            // Alt with a character nobody took: the menu title it begins.
            if (TCustomForm* form = GetParentForm(this);
                form != nullptr && CharOf(message) != VK_SPACE) {
                form->Perform(WM_SYSCOMMAND, SC_KEYMENU, CharOf(message));
            }
            return;
        default: break;
    }
    TControl::DefaultHandler(message);
}

void TWinControl::Loaded() {
    TControl::Loaded();
    // Alignment postponed while loading (csAlignmentNeeded) runs once loading ends.
    if (ControlState().Contains(csAlignmentNeeded)) Realign();
}

}  // namespace dsp
