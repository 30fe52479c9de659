/*
 * Scrolls a windowed control over children that reach past its client area. TControlScrollBar
 * setters call back into the control: range, margin and visibility changes go to UpdateScrollBars,
 * position changes to ScrollTo. UpdateScrollBarState works out the ranges (from the children with
 * AutoScroll), decides in two rounds which bars show, re-clamps the positions and places the
 * toolkit widgets. ScrollTo clamps a position and moves every child through ScrollBy, which
 * realigns; AlignControls interleaves alignment with bar updates. The updatingBars_ flag keeps
 * UpdateScrollBarState from re-entering through that realignment.
 */
#include "framework/controls/ScrollingWinControl.h"

#include <QPainter>

#include <algorithm>

#include "framework/controls/ScrollBarsQt.h"
#include "framework/controls/WindowHost.h"
#include "framework/controls/WindowImpl.h"
#include "framework/core/FrameworkAccess.h"
#include "framework/graphics/Colors.h"

namespace dsp {

namespace {

// The square where the two scroll bars meet. Nothing of the control's own is drawn there, and
// without it the children scrolled under it would show through: it takes the control's colour.
class TScrollCorner : public QWidget {
public:
    TScrollCorner(const TWinControl& control, QWidget* parent)
        : QWidget(parent), control_(control) {
        // paintEvent fills every pixel, so the toolkit need not clear behind the corner first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // ColorToRGB gives the plain RGB value that the component macros then split.
        const TColor color = ColorToRGB(control_.Brush()->Color());
        QPainter(this).fillRect(rect(),
                                QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
    }

private:
    // The control deletes the corner in its destructor, so this reference never outlives it.
    const TWinControl& control_;
};

}  // namespace

// ---- TControlScrollBar

void TControlScrollBar::SetMargin(int value) {
    if (margin_ == value) return;
    // A negative margin counts as 0.
    margin_ = std::max(value, 0);
    control_.UpdateScrollBars();
}

void TControlScrollBar::SetRange(int value) {
    // With AutoScroll still on, the next UpdateScrollBarState would overwrite the hand-set range
    // with AutoRange.
    control_.autoScroll_ = false;
    range_ = std::max(value, 0);
    control_.UpdateScrollBars();
}

// Clamped by ScrollTo to between 0 and the range less the client extent; the children move by the
// difference.
void TControlScrollBar::SetPosition(int value) { control_.ScrollTo(*this, value); }

void TControlScrollBar::SetVisible(bool value) {
    if (visible_ == value) return;
    visible_ = value;
    control_.UpdateScrollBars();
}

// ---- TScrollingWinControl

TScrollingWinControl::TScrollingWinControl(TComponent* owner)
    : TWinControl(owner),
      horz_(std::make_unique<TControlScrollBar>(*this, sbHorizontal)),
      vert_(std::make_unique<TControlScrollBar>(*this, sbVertical)),
      widgets_(std::make_unique<TScrollBarWidgets>()) {}

TScrollingWinControl::~TScrollingWinControl() {
    // The toolkit's bars call back into this object: they go before it does.
    delete widgets_->horz.data();
    delete widgets_->vert.data();
    delete widgets_->corner.data();
}

void TScrollingWinControl::SetAutoScroll(bool value) {
    if (autoScroll_ == value) return;
    autoScroll_ = value;
    if (!value) {
        // Without automatic ranges the area shrinks back to the client area.
        ScrollTo(*horz_, 0);
        ScrollTo(*vert_, 0);
        horz_->range_ = 0;
        vert_->range_ = 0;
    }
    UpdateScrollBars();
}

TRect TScrollingWinControl::ClientRectWithoutBars() const { return TWinControl::GetClientRect(); }

TRect TScrollingWinControl::GetClientRect() const {
    TRect r = ClientRectWithoutBars();
    // Each shown bar takes kScrollBarSize from the right or bottom edge, never past the opposite
    // edge: a client 10 wide with a vertical bar ends with Right == Left.
    if (vert_->shown_) r.Right = std::max(r.Left, r.Right - kScrollBarSize);
    if (horz_->shown_) r.Bottom = std::max(r.Top, r.Bottom - kScrollBarSize);
    return r;
}

TRect TScrollingWinControl::ScrolledArea() const {
    // The origin lies at minus the positions. With position 30, range 500 and client width 200,
    // the area starts at x = -30 and is 500 wide; with ranges below the client size it is the
    // client size.
    return Bounds(-horz_->position_, -vert_->position_, std::max(horz_->range_, ClientWidth()),
                  std::max(vert_->range_, ClientHeight()));
}

void TScrollingWinControl::AdjustClientRect(TRect& rect) {
    // The aligned children are laid out over the whole scrolled area, not only the visible part.
    rect = ScrolledArea();
    TWinControl::AdjustClientRect(rect);
}

TRect TScrollingWinControl::BackgroundRect() const {
    return UnionRect(TWinControl::BackgroundRect(), ScrolledArea());
}

void TScrollingWinControl::AlignControls(TControl* control, TRect& rect) {
    // The bars decide the client area the children are aligned in, and the aligned children
    // decide the ranges: settle the bars, align, and align again if the bars changed.
    UpdateScrollBarState();
    TWinControl::AlignControls(control, rect);
    if (UpdateScrollBarState()) {
        // The bars changed the client area, so the rect is refreshed before aligning again.
        rect = GetClientRect();
        TWinControl::AlignControls(control, rect);
        UpdateScrollBarState();
    }
}

int TScrollingWinControl::AutoRange(TScrollBarKind kind) const {
    // The far edge of the children placed from the near edge (aligned to it, or anchored to
    // it alone), plus what the children aligned to the far edge take.
    const bool horizontal = kind == sbHorizontal;
    // Children's Left and Top are already shifted by the scroll, so adding the position gives
    // their unscrolled edge. Left 20 and Width 100 while scrolled 30 give 150.
    const int scrolled = horizontal ? horz_->position_ : vert_->position_;
    const TAlign nearAlign = horizontal ? alLeft : alTop;
    const TAlign farAlign = horizontal ? alRight : alBottom;
    const TAnchorKind nearAnchor = horizontal ? akLeft : akTop;
    const TAnchors axis = horizontal ? TAnchors{akLeft, akRight} : TAnchors{akTop, akBottom};
    int range = 0;
    int aligned = 0;
    for (int i = 0; i < ControlCount(); ++i) {
        const TControl* c = Controls(i);
        if (!c->Visible()) continue;
        const TAlign align = c->Align();
        if (align == nearAlign ||
            (align == alNone && c->Anchors() * axis == TAnchors{nearAnchor})) {
            range = std::max(range, horizontal ? c->Left() + c->Width() + scrolled
                                               : c->Top() + c->Height() + scrolled);
        } else if (align == farAlign) {
            // Far-aligned children stack against the far edge, so their sizes add up.
            aligned += horizontal ? c->Width() : c->Height();
        }
    }
    // A near extent of 150, far-aligned children taking 40 and a margin of 10 give a range of 200.
    return range + aligned + (horizontal ? horz_->margin_ : vert_->margin_);
}

void TScrollingWinControl::UpdateScrollBars() {
    if (UpdateScrollBarState()) {
        Invalidate();
        Realign();
    }
}

bool TScrollingWinControl::UpdateScrollBarState() {
    // ScrollTo leads through ScrollBy and Realign back to AlignControls, which calls this again;
    // the flag stops that. Nothing is done while the control is being destroyed.
    if (updatingBars_ || ComponentState().Contains(csDestroying)) return false;
    updatingBars_ = true;
    if (autoScroll_) {
        horz_->range_ = AutoRange(sbHorizontal);
        vert_->range_ = AutoRange(sbVertical);
    }
    const TRect full = ClientRectWithoutBars();
    bool showHorz = false;
    bool showVert = false;
    // A bar taking its room can make the other one needed: settle in two rounds.
    for (int round = 0; round < 2; ++round) {
        // Round 1 assumes no bars; round 2 takes away the room of the bars round 1 found. On a
        // 200x200 client with ranges 195 and 300, round 1 shows only the vertical bar, and round 2
        // leaves width 183 < 195, so the horizontal bar shows too.
        const int width = full.Width() - (showVert ? kScrollBarSize : 0);
        const int height = full.Height() - (showHorz ? kScrollBarSize : 0);
        showHorz = horz_->visible_ && horz_->range_ > width;
        showVert = vert_->visible_ && vert_->range_ > height;
    }
    const bool changed = showHorz != horz_->shown_ || showVert != vert_->shown_;
    horz_->shown_ = showHorz;
    vert_->shown_ = showVert;
    // Positions are re-clamped against the new bars; a bar that no longer shows goes back to 0,
    // which moves the children back.
    ScrollTo(*horz_, showHorz ? horz_->position_ : 0);
    ScrollTo(*vert_, showVert ? vert_->position_ : 0);
    updatingBars_ = false;
    PlaceScrollBarWidgets();
    return changed;
}

void TScrollingWinControl::ScrollTo(TControlScrollBar& bar, int position) {
    const bool horizontal = bar.kind_ == sbHorizontal;
    const int extent = horizontal ? ClientWidth() : ClientHeight();
    // A hidden bar allows only 0. Range 500 over an extent of 200 allows up to 300.
    const int limit = bar.shown_ ? std::max(bar.range_ - extent, 0) : 0;
    position = std::clamp(position, 0, limit);
    if (position == bar.position_) return;
    // The children move against the position: going from 0 to 40 gives delta -40, which moves them
    // 40 left or up.
    const int delta = bar.position_ - position;
    bar.position_ = position;
    ScrollBy(horizontal ? delta : 0, horizontal ? 0 : delta);
    PlaceScrollBarWidgets();
}

void TScrollingWinControl::ScrollBy(int dx, int dy) {
    if (dx == 0 && dy == 0) return;
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        // The fields are written directly; windowed children also get their native window placed
        // again through PlaceHost.
        c->left_ += dx;
        c->top_ += dy;
        if (auto* windowed = dynamic_cast<TWinControl*>(c))
            PlaceHost(windowed->Window(kFrameworkKey));
    }
    Invalidate();
    Realign();
}

void TScrollingWinControl::ScrollInView(TControl* control) {
    // Null, hidden, foreign controls and the control itself are ignored.
    if (control == nullptr || !control->Visible() || !ContainsControl(control) || control == this) {
        return;
    }
    TRect r = control->ClientRect();
    r = InflateRect(r, horz_->margin_, vert_->margin_);
    // Converted through screen coordinates, since the control may be nested at any depth.
    const TPoint topLeft = ScreenToClient(control->ClientToScreen(r.TopLeft()));
    const TPoint bottomRight = ScreenToClient(control->ClientToScreen(r.BottomRight()));
    r = {topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y};
    if (r.Left < 0) {
        ScrollTo(*horz_, horz_->position_ + r.Left);
    } else if (r.Right > ClientWidth()) {
        // A control wider than the client is cut to the client width so that its left edge stays
        // in view. Left 50, width 300 and client 200 give Right 250, a scroll of 50.
        if (r.Width() > ClientWidth()) r.Right = r.Left + ClientWidth();
        ScrollTo(*horz_, horz_->position_ + r.Right - ClientWidth());
    }
    if (r.Top < 0) {
        ScrollTo(*vert_, vert_->position_ + r.Top);
    } else if (r.Bottom > ClientHeight()) {
        if (r.Height() > ClientHeight()) r.Bottom = r.Top + ClientHeight();
        ScrollTo(*vert_, vert_->position_ + r.Bottom - ClientHeight());
    }
}

void TScrollingWinControl::PlaceScrollBarWidgets() {
    QWidget* host = Window(kFrameworkKey).host;
    // With no native window yet there is nothing to place; Dispatch places the widgets again when
    // showing changes.
    if (host == nullptr) return;
    const TRect full = ClientRectWithoutBars();
    auto place = [&](QPointer<QScrollBar>& widget, TControlScrollBar& bar) {
        const bool horizontal = bar.kind_ == sbHorizontal;
        if (!bar.shown_) {
            if (widget) widget->hide();
            return;
        }
        if (!widget) {
            // Made on first show as a child of the host widget; the destructor deletes it.
            widget = new QScrollBar(horizontal ? Qt::Horizontal : Qt::Vertical, host);
            TControlScrollBar* target = &bar;
            QObject::connect(widget.data(), &QScrollBar::valueChanged,
                             [this, target](int value) { ScrollTo(*target, value); });
        }
        const int extent = horizontal ? ClientWidth() : ClientHeight();
        // Blocked so that setRange and setValue do not call ScrollTo back while the widget is
        // being synced.
        const QSignalBlocker blocker(widget.data());
        // The toolkit's range is the scroll limit: range 500 over extent 200 gives 0 to 300, with
        // a page step of 200.
        widget->setRange(0, std::max(bar.range_ - extent, 0));
        widget->setPageStep(std::max(extent, 1));
        widget->setSingleStep(std::max(bar.increment_, 1));
        widget->setValue(bar.position_);
        if (horizontal) {
            // The horizontal bar stops short by one bar size when the vertical bar shows, leaving
            // room for the corner.
            widget->setGeometry(full.Left, full.Bottom - kScrollBarSize,
                                full.Width() - (vert_->shown_ ? kScrollBarSize : 0),
                                kScrollBarSize);
        } else {
            widget->setGeometry(full.Right - kScrollBarSize, full.Top, kScrollBarSize,
                                full.Height() - (horz_->shown_ ? kScrollBarSize : 0));
        }
        // Raised above the children, which are scrolled under it.
        widget->raise();
        widget->show();
    };
    place(widgets_->horz, *horz_);
    place(widgets_->vert, *vert_);
    QPointer<QWidget>& corner = widgets_->corner;
    // The corner shows only while both bars show.
    if (!horz_->shown_ || !vert_->shown_) {
        if (corner) corner->hide();
        return;
    }
    if (!corner) corner = new TScrollCorner(*this, host);
    corner->setGeometry(full.Right - kScrollBarSize, full.Bottom - kScrollBarSize, kScrollBarSize,
                        kScrollBarSize);
    corner->raise();
    corner->show();
}

void TScrollingWinControl::Dispatch(TMessage& message) {
    TWinControl::Dispatch(message);
    // Runs after the base handling, so the bars follow each change of showing.
    if (message.Msg == CM_SHOWINGCHANGED) PlaceScrollBarWidgets();
}

}  // namespace dsp
