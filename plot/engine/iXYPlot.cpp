/*
 * Draws XY-plot channels clipped to their axes, finds the extents that fit their valid points,
 * turns data-cursor pointer positions into values and cursor text, and fills the channel from a
 * pair of OPC items. The OPC helper FOPC calls back into the channel on each group update, and
 * that call adds one point built from item 0 and item 1. TiXYPlot builds a default plot around
 * such channels, and GetChannel hands them back with their XY type checked.
 */
#include "plot/engine/iXYPlot.h"

#include <cmath>
#include <limits>

#include "framework/core/Exceptions.h"
#include "plot/engine/iPlotAxis.h"
#include "plot/engine/iPlotDataCursor.h"
#include "plot/engine/iPlotDataView.h"
#include "plot/engine/iPlotLabel.h"
#include "plot/engine/iPlotLegend.h"
#include "plot/engine/iPlotManagers.h"
#include "plot/engine/iPlotToolBar.h"

namespace dsp {

// ---- TiXYPlotChannel

TiXYPlotChannel::TiXYPlotChannel(TObject* owner, TNotifyEvent onChange, TNotifyEvent onInsert,
                                 TNotifyEvent onRemove, TNotifyEvent onRename)
    : TiPlotChannelCustom(owner, std::move(onChange), std::move(onInsert), std::move(onRemove),
                          std::move(onRename)),
      FOPC(*this) {
    // FOPC is a member built with this channel, so the callback reaches DoOPCGroupUpdate on the
    // same channel.
    FOPC.OnGroupUpdated = [this] { DoOPCGroupUpdate(); };
}

TiXYPlotChannel::~TiXYPlotChannel() = default;

int TiXYPlotChannel::AddNull() { return AddNullPoint(0); }

int TiXYPlotChannel::AddEmpty() { return AddEmptyPoint(0); }

// Only item 0's AutoConnect decides whether OPC starts, and it starts after the base insertion has
// run.
void TiXYPlotChannel::DoInsert() {
    TiPlotChannelCustom::DoInsert();
    if (Item(0)->AutoConnect()) OPCActivate();
}

void TiXYPlotChannel::CalcStartIndex() { FStartIndex = 0; }

// With no points the stop index becomes -1, which PrepareDraw and FitExtent treat as nothing to
// use.
void TiXYPlotChannel::CalcStopIndex() { FStopIndex = Count() - 1; }

void TiXYPlotChannel::PrepareDraw(TCanvas*) {
    // Cleared first, so every early return below leaves the channel undrawable.
    FCanDraw = false;
    if (GetXAxis() == nullptr || GetYAxis() == nullptr || !Visible() || Count() == 0) return;
    CalcStartIndex();
    CalcStopIndex();
    FCanDraw = FStartIndex != -1 && FStopIndex != -1;
}

void TiXYPlotChannel::Draw(TCanvas* canvas, TColor backGroundColor) {
    const bool reversed = XYAxesReversed();
    if (FClipToAxes && GetXAxis() != nullptr && GetYAxis() != nullptr) {
        const TiPlotXAxis* x = GetXAxis();
        const TiPlotYAxis* y = GetYAxis();
        // When the axes are reversed, X is shown vertically, so the Y axis gives the horizontal
        // span. For example, X 50..400 and Y 20..300 clip to (50,20)-(400,300) normally and to
        // (20,50)-(300,400) reversed.
        const TRect clip = reversed ? NormalizedRect(y->GetMinPixels(), x->GetMinPixels(),
                                                     y->GetMaxPixels(), x->GetMaxPixels())
                                    : NormalizedRect(x->GetMinPixels(), y->GetMinPixels(),
                                                     x->GetMaxPixels(), y->GetMaxPixels());
        canvas->IntersectClipRect(clip.Left, clip.Top, clip.Right, clip.Bottom);
    }
    // The trace is drawn first so that the markers land on top of it.
    DrawTrace(canvas, reversed, backGroundColor);
    DrawMarkers(canvas, reversed, backGroundColor);
}

template <typename Extent, typename Better>
double TiXYPlotChannel::FitExtent(double start, Extent extent, Better better) {
    CalcStartIndex();
    CalcStopIndex();
    double best = start;
    if (GetXAxis() == nullptr || GetYAxis() == nullptr || !Visible() || FStartIndex == -1 ||
        FStopIndex == -1) {
        return best;
    }
    // Scans every point, not just FStartIndex..FStopIndex, and skips invalid ones. With no valid
    // point the start sentinel is returned unchanged.
    for (int i = 0; i < Count(); ++i) {
        if (!GetDataValid(i)) continue;
        const double value = (this->*extent)(i);
        if (better(value, best)) best = value;
    }
    return best;
}

double TiXYPlotChannel::GetFitXMax() {
    // Starts at -1e300 so any valid extent replaces it; the minimum fits below start at 1e300.
    return FitExtent(-1e300, &TiXYPlotChannel::GetMarkerExtentXMax,
                     [](double v, double best) { return v > best; });
}

double TiXYPlotChannel::GetFitXMin() {
    return FitExtent(1e300, &TiXYPlotChannel::GetMarkerExtentXMin,
                     [](double v, double best) { return v < best; });
}

double TiXYPlotChannel::GetFitYMax() {
    return FitExtent(-1e300, &TiXYPlotChannel::GetMarkerExtentYMax,
                     [](double v, double best) { return v > best; });
}

double TiXYPlotChannel::GetFitYMin() {
    return FitExtent(1e300, &TiXYPlotChannel::GetMarkerExtentYMin,
                     [](double v, double best) { return v < best; });
}

void TiXYPlotChannel::UpdateDataCursorValues(TiPlotDataCursor* cursor) {
    double valueX = 0;
    double valueY = 0;
    TiPlotXAxis* xAxis = GetXAxis();
    TiPlotYAxis* yAxis = GetYAxis();
    if (xAxis != nullptr && yAxis != nullptr) {
        const double p1 = cursor->Pointer1Position();
        const double p2 = cursor->Pointer2Position();
        // Pointer positions are percents; for example, 25 becomes the fraction 0.25 along the
        // axis.
        double x1 = xAxis->PercentToPosition(p1 / 100);
        double x2 = xAxis->PercentToPosition(p2 / 100);
        double y1 = yAxis->PercentToPosition(p1 / 100);
        double y2 = yAxis->PercentToPosition(p2 / 100);
        if (const TiPlotDataView* view = cursor->DataView()) {
            // The view's pixel mapping is used only when the axis neither starts at 0 nor stops at
            // 100 percent.
            if (xAxis->StartPercent() != 0 && xAxis->StopPercent() != 100) {
                x1 = xAxis->PixelsToPosition(view->PositionPercentToPixelsX(p1));
                x2 = xAxis->PixelsToPosition(view->PositionPercentToPixelsX(p2));
            }
            if (yAxis->StartPercent() != 0 && yAxis->StopPercent() != 100) {
                y1 = yAxis->PixelsToPosition(view->PositionPercentToPixelsY(p1));
                y2 = yAxis->PixelsToPosition(view->PositionPercentToPixelsY(p2));
            }
        }
        switch (cursor->Style()) {
            // Pointer 1 supplies X and pointer 2 supplies Y.
            case ipcsValueXY:
                valueX = x1;
                valueY = y2;
                break;
            case ipcsValueX: valueX = x1; break;
            case ipcsValueY: valueY = y2; break;
            case ipcsDeltaX: valueX = std::abs(x1 - x2); break;
            case ipcsDeltaY: valueY = std::abs(y1 - y2); break;
            case ipcsInverseDeltaX:
                if (x1 - x2 == 0 || xAxis->CursorScaler() == 0) {
                    valueX = std::numeric_limits<double>::infinity();
                } else {
                    // For example, x1 = 3, x2 = 1 and scaler 0.5 give |1 / (0.5 * 2)| = 1. A zero
                    // gap or zero scaler gives infinity, which the text shows as "Infinite".
                    valueX = std::abs(1 / (xAxis->CursorScaler() * (x1 - x2)));
                }
                break;
        }
    }
    // The status is always valid here, and the values stay 0 when an axis is missing. Y is passed
    // before X.
    cursor->StoreCursorValues(ipdpsValid, valueY, valueX);
    std::string text;
    FormatDataCursorText(cursor->Style(), ipdpsValid, text, valueY, valueX);
    cursor->SetCursorDisplayText(text);
}

void TiXYPlotChannel::FormatDataCursorText(TiPlotDataCursorStyle style,
                                           TiPlotDataPointStatus status, std::string& text,
                                           double valueY, double valueX) {
    // Both texts are cleared, so a style that fills one leaves the other empty.
    FDataCursorXText.clear();
    FDataCursorYText.clear();
    FDataCursorXValue = valueX;
    FDataCursorYValue = valueY;
    FDataCursorStatus = status;
    const auto yRule = [&] {
        if (GetYAxis() == nullptr) return std::string("No Y-Axis");
        switch (status) {
            case ipdpsNull: return TranslateString("Null");
            case ipdpsEmpty: return TranslateString("Empty");
            case ipdpsValid:
            default: return GetYValueText(valueY);
        }
    };
    // A missing X axis ends every style here, the Y-only styles included.
    if (GetXAxis() == nullptr) {
        FDataCursorXText = TranslateString("No X-Axis");
        text = FDataCursorXText;
        return;
    }
    switch (style) {
        case ipcsValueXY:
            FDataCursorXText = GetXValueText(valueX);
            FDataCursorYText = yRule();
            text = FDataCursorXText + ", " + FDataCursorYText;
            break;
        case ipcsValueX:
        case ipcsDeltaX:
            FDataCursorXText = GetXValueText(valueX);
            text = FDataCursorXText;
            break;
        case ipcsValueY:
            FDataCursorYText = yRule();
            text = FDataCursorYText;
            break;
        case ipcsDeltaY:
            FDataCursorYText =
                GetYAxis() == nullptr ? std::string("No Y-Axis") : GetYValueText(valueY);
            text = FDataCursorYText;
            break;
        case ipcsInverseDeltaX:
            // Infinity, and anything from 1e301 up, is shown as a word instead of a number.
            FDataCursorXText = valueX < 1e301 ? GetXValueText(valueX) : TranslateString("Infinite");
            text = FDataCursorXText;
            break;
    }
}

// ---- OPC

void TiXYPlotChannel::OPCActivate() {
    if (FOPC.Designing()) return;
    FOPC.DeactivateBoth();
    FOPC.AddOwnGroup();
    // Both items take the own group's name before either is activated.
    Item(0)->SetGroupName(FOPC.OwnGroupName());
    Item(1)->SetGroupName(FOPC.OwnGroupName());
    Item(0)->Activate();
    Item(1)->Activate();
}

void TiXYPlotChannel::OPCDeactivate() { FOPC.DeactivateBoth(); }

void TiXYPlotChannel::OPCActivateSuspend() {
    // Activation comes first, because suspending needs the group that activation adds.
    OPCActivate();
    OPCUpdateSuspend();
}

// The channel's group exists only once OPCActivate made it: before that there is nothing to
// suspend or resume.
void TiXYPlotChannel::OPCUpdateSuspend() {
    if (FOPC.Manager()->GroupCount() > 0) FOPC.Manager()->GetGroup(0)->Suspend();
}

void TiXYPlotChannel::OPCUpdateResume() {
    if (FOPC.Manager()->GroupCount() > 0) FOPC.Manager()->GetGroup(0)->Resume();
}

// Activity and quality are read from item 0 alone.
bool TiXYPlotChannel::OPCActive() const { return Item(0)->Active(); }

bool TiXYPlotChannel::OPCQualityGood() const { return Item(0)->QualityGood(); }

void TiXYPlotChannel::DoOPCGroupUpdate() {
    // One point per group update: X from item 0 and Y from item 1.
    AddXY(Item(0)->Data().AsDouble(), Item(1)->Data().AsDouble());
}

// ---- TiXYPlot

TiXYPlot::TiXYPlot(TComponent* owner) : TiPlotComponent(owner) {
    // Set before AddChannel so that the default channel is an XY channel, which GetChannel
    // requires.
    Master()->SetChannelClass(PlotObjectFactory<TiXYPlotChannel>());
    DisableLayoutManager();
    // The layout manager stays off while the parts are added. It is turned back on on both paths,
    // and the failure is rethrown.
    try {
        GetToolBar(AddToolBar())->SetZOrder(3);
        GetLegend(AddLegend())->SetZOrder(2);
        AddXAxis();
        AddYAxis();
        AddChannel();
        AddDataView();
        AddDataCursor();
        TiPlotLabel* title = GetLabel(AddLabel());
        title->SetZOrder(2);
        title->SetName("Title");
        title->SetCaption("Untitled");
        title->SetMarginBottom(0);
    } catch (...) {
        EnableLayoutManager();
        throw;
    }
    EnableLayoutManager();
}

TiXYPlotChannel* TiXYPlot::GetChannel(int index) const {
    TiPlotChannelCustom* channel = TiPlotComponent::GetChannel(index);
    auto* xy = dynamic_cast<TiXYPlotChannel*>(channel);
    // A null channel from the base lookup also raises this, because dynamic_cast of null gives
    // null.
    if (xy == nullptr) throw EInvalidCast("Invalid class typecast");
    return xy;
}

}  // namespace dsp
