/*
 * Keeps one plot axis's scale as a minimum and a span, and maps data values to and from pixels and
 * percentages on a linear or log10 scale. It also holds a list of custom ticks and finds related
 * axes by name, caching what it finds. Scale setters reject non-finite input and clamp the rest,
 * then raise DoChange and notify the plot. SetMinSpan suppresses those per-setter plot
 * notifications and sends combined ones once both values are in place. The pixel mapping reads
 * FActualStart, FActualStop, FScaleRect and FPixelsPerSpanUnit, none of which is assigned here.
 */
#include "plot/engine/iPlotAxis.h"

#include <algorithm>
#include <cmath>

#include "framework/core/Exceptions.h"
#include "framework/text/Filer.h"
#include "framework/text/Numbers.h"
#include "plot/engine/iPlotComponent.h"

namespace dsp {

void TiPlotAxis::DefineProperties(TFiler* filer) {
    TiPlotLayoutObject::DefineProperties(filer);
    // Both stored names load into FSpan, and neither has a writer, so the span is only read
    // through these entries.
    const auto readSpan = [this](TReader& reader) { FSpan = reader.ReadFloat(); };
    filer->DefineProperty("Span_2", readSpan, nullptr, false);
    filer->DefineProperty("Span", readSpan, nullptr, false);
    filer->DefineProperty(
        "LabelSeparation", [this](TReader& reader) { FLabelSeparation = reader.ReadFloat(); },
        [this](TWriter& writer) { writer.WriteFloat(FLabelSeparation); }, FLabelSeparation == 0);
    filer->DefineProperty(
        "TitleMargin", [this](TReader& reader) { FTitleMargin = reader.ReadFloat(); },
        [this](TWriter& writer) { writer.WriteFloat(FTitleMargin); }, FTitleMargin == 0);
}

TiPlotAxis::TiPlotAxis(TObject* owner, TNotifyEvent onChange, TNotifyEvent onInsert,
                       TNotifyEvent onRemove, TNotifyEvent onRename)
    : TiPlotLayoutObject(owner, std::move(onChange), std::move(onInsert), std::move(onRemove),
                         std::move(onRename)),
      FLabelsFont(std::make_unique<TFont>()),
      FTitleFont(std::make_unique<TFont>()) {
    FLabelsFont->SetColor(clWhite);
    FTitleFont->SetColor(clWhite);
    FTitleFont->SetName("Arial");
    FTitleFont->SetSize(10);
    FTitleFont->SetStyle(TFontStyles{fsBold});
    // Font edits are forwarded as the axis's own change event.
    FLabelsFont->OnChange = [this](TObject*) { DoChange(); };
    FTitleFont->OnChange = [this](TObject*) { DoChange(); };
}

TiPlotAxis::~TiPlotAxis() {
    // Detaching the handlers keeps a font that changes during destruction from calling back into
    // an axis being torn down.
    FLabelsFont->OnChange = nullptr;
    FTitleFont->OnChange = nullptr;
}

TiPlotXAxis::TiPlotXAxis(TObject* owner, TNotifyEvent onChange, TNotifyEvent onInsert,
                         TNotifyEvent onRemove, TNotifyEvent onRename)
    : TiPlotAxis(owner, std::move(onChange), std::move(onInsert), std::move(onRemove),
                 std::move(onRename)) {
    const bool stripChart = Plot() != nullptr && Plot()->IsStripChart();
    // On a strip chart the X axis scrolls smoothly; otherwise it rescales to the data's minimum
    // and maximum.
    SetTrackingStyle(stripChart ? iptsScrollSmooth : iptsScaleMinMax);
    SetTrackingAlignFirstStyle(ipafsAuto);
}

TiPlotYAxis::TiPlotYAxis(TObject* owner, TNotifyEvent onChange, TNotifyEvent onInsert,
                         TNotifyEvent onRemove, TNotifyEvent onRename)
    : TiPlotAxis(owner, std::move(onChange), std::move(onInsert), std::move(onRemove),
                 std::move(onRename)) {
    SetTrackingStyle(iptsScaleMinMax);
    SetTrackingAlignFirstStyle(ipafsNone);
}

// ---- scale

double TiPlotAxis::Max() const {
    // The sum is formed in long double and then narrowed back to double.
    return static_cast<double>(static_cast<long double>(FMin) + static_cast<long double>(FSpan));
}

void TiPlotAxis::SetMin(double value) {
    if (!std::isfinite(value)) return;
    // Any finite Min is clamped to ±1e300. Setting an equal value does nothing and raises no
    // event.
    value = std::clamp(value, -1e300, 1e300);
    if (value == FMin) return;
    const double old = FMin;
    FMin = value;
    DoChange();
    // Inside SetMinSpan this flag is set, so only DoChange fires here and the plot hears once from
    // SetMinSpan.
    if (!FBlockMinSpanEvents && Plot() != nullptr) {
        Plot()->DoAxisMinChange(this, old, FMin);
        Plot()->DoAxisMinSpanChange(this, old, FSpan, FMin, FSpan);
    }
}

void TiPlotAxis::SetSpan(double value) {
    if (!std::isfinite(value)) return;
    // The lower bound of 1e-300 keeps the span strictly positive.
    value = std::clamp(value, 1e-300, 1e300);
    if (value == FSpan) return;
    const double old = FSpan;
    FSpan = value;
    DoChange();
    if (!FBlockMinSpanEvents && Plot() != nullptr) {
        Plot()->DoAxisSpanChange(this, old, FSpan);
        Plot()->DoAxisMinSpanChange(this, FMin, old, FMin, FSpan);
    }
}

void TiPlotAxis::SetMinSpan(double newMin, double newSpan) {
    if (!std::isfinite(newMin) || !std::isfinite(newSpan)) return;
    // A log axis takes 1 in place of any non-positive Min or Span.
    if (FScaleType == ipstLog10) {
        if (newMin <= 0) newMin = 1;
        if (newSpan <= 0) newSpan = 1;
    }
    if (newMin == FMin && newSpan == FSpan) return;
    const double oldMin = FMin;
    const double oldSpan = FSpan;
    FBlockMinSpanEvents = true;
    // The flag is reset on both the exception path and the normal path, so a throwing setter
    // cannot leave plot events blocked.
    try {
        SetMin(newMin);
        SetSpan(newSpan);
    } catch (...) {
        FBlockMinSpanEvents = false;
        throw;
    }
    FBlockMinSpanEvents = false;
    if (Plot() == nullptr) return;
    // The separate events fire only for values that actually changed, but the combined event
    // always fires.
    if (FMin != oldMin) Plot()->DoAxisMinChange(this, oldMin, FMin);
    if (FSpan != oldSpan) Plot()->DoAxisSpanChange(this, oldSpan, FSpan);
    Plot()->DoAxisMinSpanChange(this, oldMin, oldSpan, FMin, FSpan);
}

// Snapshot used by SetTrackingEnabled to restore the scale when tracking resumes.
void TiPlotAxis::UpdateResumeValues() {
    FPreviousMin = FMin;
    FPreviousSpan = FSpan;
    FPreviousLabelsMinLength = FLabelsMinLength;
}

void TiPlotAxis::SetTrackingEnabled(bool value) {
    if (value == FTrackingEnabled) return;
    FTrackingEnabled = value;
    // Turning tracking off stores the current scale, and turning it on again restores it.
    if (FRestoreValuesOnResume) {
        if (value) {
            SetMinSpan(FPreviousMin, FPreviousSpan);
            FLabelsMinLength = FPreviousLabelsMinLength;
        } else {
            UpdateResumeValues();
        }
    }
    DoChange();
}

void TiPlotAxis::SetScaleType(TiPlotScaleType value) {
    FScaleType = value;
    // A non-positive or NaN Min is forced to 1 directly, which raises none of the Min events.
    if (value == ipstLog10 && !(FMin > 0)) FMin = 1;
    DoChange();
}

void TiPlotAxis::SetDesiredIncrement(double value) {
    if (!std::isfinite(value)) return;
    value = std::clamp(value, 0.0, 1e300);
    SetDoubleProperty(value, FDesiredIncrement, &A::DoChange);
}

void TiPlotAxis::SetMode(TiPlotAxisMode value) {
    FMode = value;
    DoChange();
}

void TiPlotAxis::SetCartesianChildRefAxisName(const std::string& value) {
    FCartesianRefAxis = nullptr;
    SetStringProperty(value, FCartesianChildRefAxisName, &A::DoChange);
}

void TiPlotAxis::SetAlignRefAxisName(const std::string& value) {
    FAlignRefAxis = nullptr;
    SetStringProperty(value, FAlignRefAxisName, &A::DoChange);
}

void TiPlotAxis::ZoomToRect(const TRect& rect) {
    int first = 0;
    int second = 0;
    // The edges are chosen so that first maps to the new Min. For example, on an unreversed
    // horizontal axis with Left 100 and Right 300, Min becomes the position at pixel 100, and Span
    // is the distance to the position at pixel 300.
    if (IsHorz()) {
        first = FReverseScale ? rect.Right : rect.Left;
        second = FReverseScale ? rect.Left : rect.Right;
    } else {
        first = FReverseScale ? rect.Top : rect.Bottom;
        second = FReverseScale ? rect.Bottom : rect.Top;
    }
    const double newMin = PixelsToPosition(first);
    SetMinSpan(newMin, PixelsToPosition(second) - newMin);
}

void TiPlotAxis::Zoom(double value) {
    // On a linear scale the factor multiplies the span about the centre. For Min 0, Span 10 and
    // value 0.5, the centre stays at 5, the span becomes 5 and Min becomes 2.5.
    if (FScaleType == ipstLinear) {
        if (!(value > 0)) throw Exception("Linear Scale Zoom Factor must be Greater than Zero");
        const double middle = (Max() + FMin) / 2;
        const double span = value * FSpan;
        SetMinSpan(middle - span / 2, span);
        return;
    }
    // On a log scale, value is a power of ten. For value 1, Min 10 and Span 90 become Min 1 and
    // Span 900.
    const double factor = std::pow(10.0, value);
    SetMinSpan(FMin / factor, factor * FSpan);
}

// ---- mapping

TiPlotAxis::TLinearPixels TiPlotAxis::LinearPixels() const {
    // The flag is false on a log scale, when the pixel extent is zero, or when the span sits at
    // its 1e-300 floor. In those cases the caller must take the slower path.
    const bool linear =
        FScaleType == ipstLinear && FActualStart != FActualStop && !(FSpan <= 1e-300);
    return {linear, FActualStart, FMin, FPixelsPerSpanUnit};
}

void TiPlotAxis::LogBounds(double& lo, double& hi) const {
    // The Min setter takes any value, also on a log axis: a Min of 0 or less stands for 1 here,
    // as the span does, so that every conversion has a scale.
    const double m = FMin > 0 ? FMin : 1;
    const double s = FSpan > 0 ? FSpan : 1;
    lo = std::log10(m);
    hi = std::log10(m + s);
}

int TiPlotAxis::PositionToPixels(double value) const {
    // A degenerate scale maps every value to the midpoint of the pixel extent.
    if (FActualStart == FActualStop || FSpan <= 1e-300) return (FActualStart + FActualStop) / 2;
    if (FScaleType == ipstLinear) return LinearPixels()(value);
    double lo = 0;
    double hi = 0;
    LogBounds(lo, hi);
    if (hi - lo == 0) return 0;
    const double v = value > 0 ? value : 1;
    // On a log scale the value's fraction of the log range scales the pixel extent. For Min 1 and
    // Span 99, lo is 0 and hi is 2, so value 10 gives 0.5. With start 400 and stop 0 that lands at
    // 400 - 200 = 200. Values of 0 or less are treated as 1.
    return PixelClamped(FActualStart - PixelRoundClamped((std::log10(v) - lo) *
                                                         (FActualStart - FActualStop) / (hi - lo)));
}

// Works from FScaleRect rather than FActualStart/FActualStop. An unreversed vertical axis puts Min
// at the bottom, so with Top 0 and Bottom 200, pixel 50 gives f = 0.75.
double TiPlotAxis::PixelsToPosition(int value) const {
    double f = 0;
    if (IsHorz()) {
        const int l = FScaleRect.Left;
        const int r = FScaleRect.Right;
        if (l == r) return FMin;
        f = FReverseScale ? static_cast<double>(r - value) / (r - l)
                          : static_cast<double>(value - l) / (r - l);
    } else {
        const int t = FScaleRect.Top;
        const int b = FScaleRect.Bottom;
        if (t == b) return FMin;
        f = FReverseScale ? static_cast<double>(value - t) / (b - t)
                          : static_cast<double>(b - value) / (b - t);
    }
    if (FScaleType == ipstLinear) return FMin + FSpan * f;
    double lo = 0;
    double hi = 0;
    LogBounds(lo, hi);
    return std::pow(10.0, lo + (hi - lo) * f);
}

int TiPlotAxis::WidthToPixels(double value) const {
    // Gives the pixel distance from Min to Min + value, and is never negative.
    return std::abs(PositionToPixels(FMin + value) - PositionToPixels(FMin));
}

double TiPlotAxis::PositionToPercent(double value) const {
    // Returns a fraction of the span, not a percentage, and uses the linear formula whatever the
    // scale type.
    return FReverseScale ? (Max() - value) / FSpan : (value - FMin) / FSpan;
}

double TiPlotAxis::PercentToPosition(double value) const {
    const double d = StopPercent() - StartPercent();
    // Returns 0 unless the stop percent lies above the start percent.
    if (!(d > 0)) return 0;
    if (FScaleType == ipstLinear) {
        if (FReverseScale) return Max() - value * FSpan;
        return ((value * 100 - StartPercent()) / d) * FSpan + FMin;
    }
    double lo = 0;
    double hi = 0;
    LogBounds(lo, hi);
    const double f = FReverseScale ? 1 - value : value;
    return std::pow(10.0, lo + f * (hi - lo));
}

bool TiPlotAxis::PointOnScale(double value) const {
    const int p = PositionToPixels(value);
    // Both ends of the scale rectangle count as on the scale.
    if (IsHorz()) return p >= FScaleRect.Left && p <= FScaleRect.Right;
    return p >= FScaleRect.Top && p <= FScaleRect.Bottom;
}

int TiPlotAxis::GetScaleLength() const {
    return IsHorz() ? FScaleRect.Right - FScaleRect.Left : FScaleRect.Bottom - FScaleRect.Top;
}

// ---- tick list

void TiPlotAxis::TickListClear() {
    FTickList.clear();
    DoChange();
}

int TiPlotAxis::TickListAdd(double position, const std::string& label, TiPlotTickType style) {
    // A log axis rejects non-positive positions by throwing. Otherwise the tick is appended, and
    // the return value is its index.
    if (FScaleType == ipstLog10 && !(position > 0)) {
        throw Exception("Log Scale Requires Position to be Greater Than Zero");
    }
    TiPlotTickObject tick;
    tick.TickType = style;
    tick.Position = position;
    tick.Text = label;
    FTickList.push_back(std::move(tick));
    DoChange();
    return TickListCount() - 1;
}

const TiPlotTickObject& TiPlotAxis::GetTick(int index) const {
    if (index < 0 || index >= TickListCount()) throw EListError::IndexOutOfBounds(index);
    return FTickList[static_cast<std::size_t>(index)];
}

// ---- other axes

TiPlotAxis* TiPlotAxis::GetCartesianRefAxis() {
    // A cartesian reference is an axis of the other direction. A failed lookup leaves the cache
    // null, so the lookup runs again on the next call. The name setters clear the cache to force a
    // fresh lookup.
    if (FCartesianRefAxis == nullptr && Plot() != nullptr) {
        if (IsXAxis()) {
            FCartesianRefAxis = Plot()->GetYAxisByName(FCartesianChildRefAxisName);
        } else {
            FCartesianRefAxis = Plot()->GetXAxisByName(FCartesianChildRefAxisName);
        }
    }
    return FCartesianRefAxis;
}

TiPlotAxis* TiPlotAxis::GetAlignRefAxis() {
    // Unlike the cartesian reference, the align reference is an axis of the same direction.
    if (FAlignRefAxis == nullptr && Plot() != nullptr) {
        if (IsXAxis()) {
            FAlignRefAxis = Plot()->GetXAxisByName(FAlignRefAxisName);
        } else {
            FAlignRefAxis = Plot()->GetYAxisByName(FAlignRefAxisName);
        }
    }
    return FAlignRefAxis;
}

void TiPlotAxis::NotificationRemove(TiPlotObject* sender) {
    // Dropping cached pointers to a removed axis keeps them from dangling. The stored names stay,
    // so a later lookup can find a replacement with the same name.
    if (sender == FCartesianRefAxis) FCartesianRefAxis = nullptr;
    if (sender == FAlignRefAxis) FAlignRefAxis = nullptr;
}

void TiPlotAxis::NotificationRename(TiPlotObject* sender) {
    if (sender != nullptr && sender == FCartesianRefAxis) {
        // Keeps the stored name matching the cached cartesian axis after it is renamed.
        FCartesianChildRefAxisName = sender->Name();
    }
}

bool TiPlotAxis::MouseHitTest(const TiPlotMouseData& mouseData) {
    // Hit testing uses FFocusRect, not the scale rectangle.
    return PtInRect(FFocusRect, {mouseData.X, mouseData.Y});
}

}  // namespace dsp
