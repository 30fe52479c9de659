/*
 * TiPlotDataView is the plot's data area, a layout object that maps pixels to percentages of its
 * own rectangle and draws background, grid lines, a border, a selection frame and a zoom box. Grid
 * lines come from one axis found by name, with the lookup cached until the name changes or the
 * axis is renamed or removed, or from every axis when the name is "<ALL>". Mouse input depends on
 * the mode from GetControlMode. In zoom mode, or after a right drag, the view builds a zoom box
 * that zooms every axis on release. In axes control mode, presses, drags and wheel turns go to the
 * axes, with a direction lock. DoMouseLeft or DoMouseRight sets the shared press flags and
 * coordinates, DoMouseMove updates them, and DoMouseUp uses them and clears them.
 */
#include "plot/engine/iPlotDataView.h"

#include <cmath>
#include <cstdlib>

#include "framework/controls/KeyMap.h"
#include "framework/text/Numbers.h"
#include "framework/text/StrUtils.h"
#include "plot/engine/iPlotAxis.h"
#include "plot/engine/iPlotComponent.h"
#include "plot/engine/iPlotToolBar.h"
#include "plot/engine/iPlotUtils.h"

namespace dsp {

TiPlotDataView::TiPlotDataView(TObject* owner, TNotifyEvent onChange, TNotifyEvent onInsert,
                               TNotifyEvent onRemove, TNotifyEvent onRename)
    : TiPlotLayoutObject(owner, std::move(onChange), std::move(onInsert), std::move(onRemove),
                         std::move(onRename)) {}

// ---- percent coordinates

double TiPlotDataView::PixelsXToPositionPercent(int value) const {
    // A data view squeezed to nothing has no percent scale: its left edge stands for all.
    if (Width() <= 0) return 0;
    // E.g. Left 50 and Width 200 turn pixel 150 into 50 percent.
    return static_cast<double>(value - Left()) / Width() * 100;
}

double TiPlotDataView::PixelsYToPositionPercent(int value) const {
    if (Height() <= 0) return 0;
    // Y runs upwards, so the top edge is 100 and the bottom 0: Top 20 and Height 400 turn pixel
    // 120 into (1 - 0.25) * 100 = 75.
    return (1 - static_cast<double>(value - Top()) / Height()) * 100;
}

// Pixels of percentages far off the view are held within +-32000, as an axis holds its pixels:
// a box built from them stays a size a canvas can draw.
int TiPlotDataView::PositionPercentToPixelsX(double value) const {
    // A NaN or infinite percentage maps to the left edge, the same as zero percent.
    if (!std::isfinite(value)) return Left();
    return PixelClamped(PixelRoundClamped(Width() * value / 100 + Left()));
}

int TiPlotDataView::PositionPercentToPixelsY(double value) const {
    // A non-finite percentage maps to the bottom edge, which is zero percent; 25 percent with
    // Height 400 and Top 20 gives 300 + 20 = 320.
    if (!std::isfinite(value)) return Bottom();
    return PixelClamped(PixelRoundClamped(Height() * (100 - value) / 100 + Top()));
}

// ---- drawing

void TiPlotDataView::DrawBackground(TCanvas* canvas) {
    // A transparent view fills nothing, so whatever was drawn beneath stays visible.
    if (FBackgroundTransparent) return;
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(FBackgroundColor);
    canvas->FillRect(DrawRect());
}

void TiPlotDataView::DrawAxisGrid(TCanvas* canvas, TiPlotAxis* axis, const TGridLineSettings& major,
                                  const TGridLineSettings& minor, bool showMajors,
                                  bool showMinors) {
    // A null axis, such as a grid axis name that matches no axis, draws nothing.
    if (axis == nullptr) return;
    // The axis takes its minor settings before its major ones in each pair.
    axis->DrawGridLines(canvas, DrawRect(), minor.width, major.width, minor.color, major.color,
                        minor.style, major.style, showMinors, showMajors);
}

template <typename F>
void TiPlotDataView::ForEachAxis(bool xAxes, F&& f) {
    // Without a plot there are no axes. Otherwise every X or Y axis is visited in index order,
    // whatever its state.
    if (Plot() == nullptr) return;
    const int count = xAxes ? Plot()->XAxisCount() : Plot()->YAxisCount();
    for (int i = 0; i < count; ++i) {
        f(xAxes ? static_cast<TiPlotAxis*>(Plot()->GetXAxis(i))
                : static_cast<TiPlotAxis*>(Plot()->GetYAxis(i)));
    }
}

void TiPlotDataView::DrawGrid(TCanvas* canvas, TColor backGroundColor) {
    if (!FGridShow) return;
    canvas->Brush()->SetColor(backGroundColor);

    // A line that is not custom uses the shared grid colour, pen width 0 and the shared major or
    // minor style.
    const TGridLineSettings xMajor =
        FGridLineXMajorCustom
            ? TGridLineSettings{FGridLineXMajorColor, FGridLineXMajorWidth, FGridLineXMajorStyle}
            : TGridLineSettings{FGridLineColor, 0, FGridLineMajorStyle};
    const TGridLineSettings xMinor =
        FGridLineXMinorCustom
            ? TGridLineSettings{FGridLineXMinorColor, FGridLineXMinorWidth, FGridLineXMinorStyle}
            : TGridLineSettings{FGridLineColor, 0, FGridLineMinorStyle};
    // The name is upper-cased first, so "<all>" in any case draws the grid of every X axis; any
    // other name draws only the axis GetGridXAxis finds, or nothing.
    if (UpperCase(FGridXAxisName) != "<ALL>") {
        DrawAxisGrid(canvas, GetGridXAxis(), xMajor, xMinor, FGridLineShowXMajors,
                     FGridLineShowXMinors);
    } else {
        ForEachAxis(true, [&](TiPlotAxis* axis) {
            DrawAxisGrid(canvas, axis, xMajor, xMinor, FGridLineShowXMajors, FGridLineShowXMinors);
        });
    }

    const TGridLineSettings yMajor =
        FGridLineYMajorCustom
            ? TGridLineSettings{FGridLineYMajorColor, FGridLineYMajorWidth, FGridLineYMajorStyle}
            : TGridLineSettings{FGridLineColor, 0, FGridLineMajorStyle};
    const TGridLineSettings yMinor =
        FGridLineYMinorCustom
            ? TGridLineSettings{FGridLineYMinorColor, FGridLineYMinorWidth, FGridLineYMinorStyle}
            : TGridLineSettings{FGridLineColor, 0, FGridLineMinorStyle};
    if (UpperCase(FGridYAxisName) != "<ALL>") {
        DrawAxisGrid(canvas, GetGridYAxis(), yMajor, yMinor, FGridLineShowYMajors,
                     FGridLineShowYMinors);
    } else {
        ForEachAxis(false, [&](TiPlotAxis* axis) {
            DrawAxisGrid(canvas, axis, yMajor, yMinor, FGridLineShowYMajors, FGridLineShowYMinors);
        });
    }

    // Each border edge is drawn on its own in a solid, zero-width pen of the grid colour.
    canvas->Pen()->SetColor(FGridLineColor);
    canvas->Pen()->SetStyle(psSolid);
    canvas->Pen()->SetWidth(0);
    const TRect r = DrawRect();
    if (FGridLineShowLeft) canvas->Polyline({{r.Left, r.Top}, {r.Left, r.Bottom}});
    if (FGridLineShowRight) canvas->Polyline({{r.Right, r.Top}, {r.Right, r.Bottom}});
    if (FGridLineShowTop) canvas->Polyline({{r.Left, r.Top}, {r.Right, r.Top}});
    // The bottom edge runs to Right + 1 because a polyline leaves out its final point, and the
    // bottom-right corner pixel would otherwise stay unset.
    if (FGridLineShowBottom) canvas->Polyline({{r.Left, r.Bottom}, {r.Right + 1, r.Bottom}});
}

void TiPlotDataView::Draw(TCanvas* canvas, TColor backGroundColor) {
    // The grid is drawn over what the base class draws, and the selection frame last, over both.
    TiPlotLayoutObject::Draw(canvas, backGroundColor);
    DrawGrid(canvas, backGroundColor);
    if (!UserSelected()) return;
    // When the view is selected its edges are redrawn in the background colour, and the focus
    // rectangle is widened by one pixel so it covers the right and bottom edges.
    canvas->Pen()->SetColor(backGroundColor);
    canvas->Brush()->SetColor(backGroundColor);
    canvas->Brush()->SetStyle(bsClear);
    const TRect r = DrawRect();
    canvas->Polyline({{r.Left, r.Top}, {r.Left, r.Bottom}});
    canvas->Polyline({{r.Right, r.Top}, {r.Right, r.Bottom}});
    canvas->Polyline({{r.Left, r.Top}, {r.Right, r.Top}});
    canvas->Polyline({{r.Left, r.Bottom}, {r.Right + 1, r.Bottom}});
    canvas->Font()->SetColor(clWhite);
    DrawFocusRectangle(canvas, {r.Left, r.Top, r.Right + 1, r.Bottom + 1});
}

void TiPlotDataView::DrawZoomBox(TCanvas* canvas) {
    if (!FZoomBoxActive) return;
    canvas->Font()->SetColor(clWhite);
    // The box is normalized so a drag up or to the left still shows; only a box dragged right and
    // down zooms on release.
    DrawFocusRectangle(canvas, NormalizedRect(FMouseDownX, FMouseDownY, FMouseMoveX, FMouseMoveY));
}

TiPlotXAxis* TiPlotDataView::GetGridXAxis() {
    // A name that matches no axis leaves the cache null, so the lookup is tried again on each
    // call.
    if (FXAxis == nullptr && Plot() != nullptr) FXAxis = Plot()->GetXAxisByName(FGridXAxisName);
    return FXAxis;
}

TiPlotYAxis* TiPlotDataView::GetGridYAxis() {
    if (FYAxis == nullptr && Plot() != nullptr) FYAxis = Plot()->GetYAxisByName(FGridYAxisName);
    return FYAxis;
}

void TiPlotDataView::SetGridXAxisName(const std::string& value) {
    if (value == FGridXAxisName) return;
    FGridXAxisName = value;
    // Clearing the cache makes the next draw look up the new name.
    FXAxis = nullptr;
    DoChange();
}

void TiPlotDataView::SetGridYAxisName(const std::string& value) {
    if (value == FGridYAxisName) return;
    FGridYAxisName = value;
    FYAxis = nullptr;
    DoChange();
}

int TiPlotDataView::GetControlMode() const {
    TiPlotToolBar* toolBar =
        Plot() != nullptr && Plot()->ToolBarCount() > 0 ? Plot()->GetToolBar(0) : nullptr;
    // Select mode beats zoom mode, and zoom mode beats axes control: 2 is select with axes control
    // not allowed in it, 1 is the zoom tool, 3 is axes control and 0 is none.
    if (toolBar != nullptr && toolBar->SelectActive() && !FAxesControlAllowInSelectMode) return 2;
    if (toolBar != nullptr && toolBar->ZoomBoxActive()) return 1;
    if (FAxesControlEnabled) return 3;
    return 0;
}

void TiPlotDataView::ZoomAxesToRect(const TRect& rect) {
    TRect zoom = rect;
    bool cancel = false;
    // The handler may change the rectangle or cancel; every X axis and then every Y axis zooms to
    // the same rectangle.
    if (Plot() != nullptr && Plot()->OnBeforeZoomBox) Plot()->OnBeforeZoomBox(zoom, cancel);
    if (cancel) return;
    ForEachAxis(true, [&](TiPlotAxis* axis) { axis->ZoomToRect(zoom); });
    ForEachAxis(false, [&](TiPlotAxis* axis) { axis->ZoomToRect(zoom); });
}

// ---- input

void TiPlotDataView::DoMouseLeft(const TiPlotMouseData& mouseData) {
    // Each press clears the direction lock, so every drag chooses its direction anew.
    FDirectionLock = false;
    FMouseDown = true;
    switch (GetControlMode()) {
        case 1:
            // Tracking is switched off and the box starts as a single point at the press.
            if (Plot() != nullptr) Plot()->DisableAllTracking();
            FMouseDownX = FMouseMoveX = mouseData.X;
            FMouseDownY = FMouseMoveY = mouseData.Y;
            FZoomBoxActive = true;
            InvalidateNow();
            break;
        case 3:
            FMouseDownX = mouseData.X;
            FMouseDownY = mouseData.Y;
            // In axes control the press goes to every axis; the move coordinates are left as they
            // were.
            ForEachAxis(true, [&](TiPlotAxis* axis) { axis->DoMouseLeft(mouseData); });
            ForEachAxis(false, [&](TiPlotAxis* axis) { axis->DoMouseLeft(mouseData); });
            break;
        default: break;
    }
}

void TiPlotDataView::DoMouseRight(const TiPlotMouseData& mouseData) {
    // Right presses count only in axes control, and they start a possible zoom box at the press
    // point.
    if (GetControlMode() != 3) return;
    FMouseDownRight = true;
    FMouseDownX = FMouseMoveX = mouseData.X;
    FMouseDownY = FMouseMoveY = mouseData.Y;
}

void TiPlotDataView::DoMouseMove(const TiPlotMouseData& mouseData) {
    if (!FMouseDown && !FMouseDownRight) return;
    if (FZoomBoxActive) {
        // The box stays still while a double click is in progress.
        if (mouseData.DblClickActive) return;
        FMouseMoveX = mouseData.X;
        FMouseMoveY = mouseData.Y;
        InvalidateNow();
        return;
    }
    if (GetControlMode() != 3) return;
    const bool shift = mouseData.Shift.Contains(ssShift);
    // A left drag moves the axes; a right drag goes on below to the zoom box test.
    if (!FMouseDownRight || FZoomBoxActive) {
        // X style locks to the X axes unless Shift swaps it to Y, and Y style does the opposite.
        // Both style locks only while Shift is held, on the first move beyond 3 pixels from the
        // press; if X and Y pass 3 in the same move, Y wins because it is tested second. The lock
        // holds until the next press, and None forwards nothing.
        switch (FAxesControlMouseStyle) {
            case ipacsXAxis:
                FDirectionLock = true;
                FDirectionLockXAxis = !shift;
                break;
            case ipacsYAxis:
                FDirectionLock = true;
                FDirectionLockXAxis = shift;
                break;
            case ipacsBoth:
                if (shift && !FDirectionLock) {
                    if (std::abs(mouseData.X - FMouseDownX) > 3) {
                        FDirectionLock = true;
                        FDirectionLockXAxis = true;
                    }
                    if (std::abs(mouseData.Y - FMouseDownY) > 3) {
                        FDirectionLock = true;
                        FDirectionLockXAxis = false;
                    }
                }
                break;
            case ipacsNone: return;
        }
        // X axes get the move unless the drag is locked to Y, and Y axes unless it is locked to X;
        // with no lock, both get it.
        if (!(FDirectionLock && !FDirectionLockXAxis)) {
            ForEachAxis(true, [&](TiPlotAxis* axis) { axis->DoMouseMove(mouseData); });
        }
        if (!(FDirectionLock && FDirectionLockXAxis)) {
            ForEachAxis(false, [&](TiPlotAxis* axis) { axis->DoMouseMove(mouseData); });
        }
        return;
    }
    // A right drag within 5 pixels in both directions is ignored, so a right click does not start
    // a box; a 6-pixel move starts one and cancels the popup.
    if (std::abs(mouseData.X - FMouseDownX) <= 5 && std::abs(mouseData.Y - FMouseDownY) <= 5) {
        return;
    }
    FMouseMoveX = mouseData.X;
    FMouseMoveY = mouseData.Y;
    FZoomBoxActive = true;
    CancelPopup();
    if (Plot() != nullptr) Plot()->DisableAllTracking();
    InvalidateNow();
}

void TiPlotDataView::DoMouseUp(const TiPlotMouseData& mouseData) {
    if (!FMouseDown && !FMouseDownRight) return;
    if (FZoomBoxActive) {
        // Only a box dragged right and down, outside a double click, zooms; a box from (10,10) to
        // (5,40) is dropped.
        if (!mouseData.DblClickActive && FMouseDownX < FMouseMoveX && FMouseDownY < FMouseMoveY) {
            ZoomAxesToRect({FMouseDownX, FMouseDownY, FMouseMoveX, FMouseMoveY});
            InvalidateNow();
        }
    } else if (GetControlMode() == 3) {
        ForEachAxis(true, [&](TiPlotAxis* axis) { axis->DoMouseUp(mouseData); });
        ForEachAxis(false, [&](TiPlotAxis* axis) { axis->DoMouseUp(mouseData); });
    }
    // A release inside the rectangle is reported as a click in every mode, after zooming or
    // forwarding.
    if (PtInRect(DrawRect(), {mouseData.X, mouseData.Y}) && Plot() != nullptr) {
        Plot()->DoObjectClick(this);
    }
    // Every release clears all press flags and the box.
    FMouseDown = false;
    FMouseDownRight = false;
    FZoomBoxActive = false;
    InvalidateNow();
}

bool TiPlotDataView::DoMouseWheel(int wheelDelta, TShiftState shift, int x, int y) {
    // Returns whether the wheel was used: false outside axes control or with the None style.
    if (GetControlMode() != 3) return false;
    const bool shifted = shift.Contains(ssShift);
    bool lock = true;
    bool lockX = true;
    switch (FAxesControlWheelStyle) {
        case ipacsXAxis: lockX = !shifted; break;
        case ipacsYAxis: lockX = shifted; break;
        // Unlike a drag, Both sends the wheel to X and Y axes alike, whatever Shift is.
        case ipacsBoth: lock = false; break;
        case ipacsNone: return false;
    }
    if (!(lock && !lockX)) {
        ForEachAxis(true, [&](TiPlotAxis* axis) { axis->DoMouseWheel(wheelDelta, shift, x, y); });
    }
    if (!(lock && lockX)) {
        ForEachAxis(false, [&](TiPlotAxis* axis) { axis->DoMouseWheel(wheelDelta, shift, x, y); });
    }
    return true;
}

void TiPlotDataView::DoKeyDown(TKeyCode& charCode, TShiftState shift, TPopupMenu* popupMenu) {
    TiPlotLayoutObject::DoKeyDown(charCode, shift, popupMenu);
    if (charCode == VK_ESCAPE) {
        // Escape drops the zoom box without zooming; the press flags stay set until the button is
        // released.
        FZoomBoxActive = false;
        InvalidateNow();
    }
}

TiPlotObject* TiPlotDataView::SetMouseOverObject(int x, int y) {
    return TiPlotLayoutObject::SetMouseOverObject(x, y);
}

TCursor TiPlotDataView::CheckMouseOver(TPoint point) {
    TCursor cursor = TiPlotLayoutObject::CheckMouseOver(point);
    // The cursor is chosen only when the mouse is over the view itself, and the plot's handler may
    // still replace it.
    if (MouseOverObject() != this) return cursor;
    switch (GetControlMode()) {
        case 1: cursor = crDrag; break;
        case 3: cursor = crHandPoint; break;
        default: cursor = crDefault; break;
    }
    if (Plot() != nullptr) Plot()->DoObjectGetMouseCursor(this, cursor);
    return cursor;
}

void TiPlotDataView::ClearPopupMenuItems(TPopupMenu* popupMenu) {
    TiPlotLayoutObject::ClearPopupMenuItems(popupMenu);
    // The base class empties the menu first, then the edit item is added.
    AddEditMenuItem(popupMenu);
}

void TiPlotDataView::NotificationRemove(TiPlotObject* sender) {
    // Dropping a removed object from the cache keeps no pointer to it; the next draw looks the
    // axis up by name again.
    if (sender == FXAxis) FXAxis = nullptr;
    if (sender == FYAxis) FYAxis = nullptr;
    if (sender == FMouseDownObject) FMouseDownObject = nullptr;
}

void TiPlotDataView::NotificationRename(TiPlotObject* sender) {
    if (sender == nullptr) return;
    // The stored name follows a renamed grid axis, so later lookups still find it.
    if (sender == FXAxis) FGridXAxisName = sender->Name();
    if (sender == FYAxis) FGridYAxisName = sender->Name();
}

void TiPlotDataView::NotificationSetFocus(TiPlotObject* sender) {
    // Another object becoming selected takes the selection away from this view.
    if (sender != this && sender != nullptr && sender->UserSelected()) SetUserSelected(false);
}

}  // namespace dsp
