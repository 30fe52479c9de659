/*
 * Draws a frequency-response view made of separate pages (plot, axis labels, titles, right margin,
 * coordinates), each with its own bitmap, which are copied onto the view's canvas by
 * UpdatePaintPage. Property setters store a value and then relayout, redraw or only mark the plot,
 * mostly gated by autoRedraw_. Plot drawing is deferred: DrawAllPlots only sets plotsPending_.
 * RenderPlotPage then paints the cached frame layer and the curves, and ComposePlotPage copies the
 * result into composed_ and overlays markers, the marker line, free text and the selected band's
 * captions and fill. Layout and copying wait while the form loads, and a hidden view skips
 * composing until it is painted.
 */
#include "components/LMyFFTDrawPhase.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "framework/graphics/Canvas.h"
#include "framework/text/Format.h"
#include "framework/text/Numbers.h"
#include "widgets/styled/AdvGDIP.h"

namespace dsp {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Truncation toward zero that stays defined for values beyond an int (and NaN).
int ToPixel(double v) {
    // NaN becomes half of INT_MIN, far above and left of any page, and other values are clamped to
    // ±1e9 so that the cast stays defined.
    if (std::isnan(v)) return std::numeric_limits<int>::min() / 2;
    constexpr double kLimit = 1.0e9;
    return static_cast<int>(std::clamp(v, -kLimit, kLimit));
}

// Currency is printed as a plain number, and any format not listed falls back to general.
TFloatFormat FloatFormatOf(TStringFloatFormat f) {
    switch (f) {
        case sffExponent: return ffExponent;
        case sffFixed: return ffFixed;
        case sffNumber:
        case sffCurrency: return ffNumber;
        case sffGeneral:
        default: return ffGeneral;
    }
}

std::string FloatText(double v, TStringFloatFormat f, int precision, int digits) {
    const TFloatFormat format = FloatFormatOf(f);
    // Digits are held to 0..4 for the general and exponent formats and to 0..18 otherwise, so
    // digits 7 with sffGeneral prints with 4; precision is always held to 1..18.
    const int maxDigits = (format == ffGeneral || format == ffExponent) ? 4 : 18;
    return FloatToStrF(v, format, std::clamp(precision, 1, 18), std::clamp(digits, 0, maxDigits));
}

// The least and greatest finite values of the curves' points: the limits an auto-scale takes.
// Points that are no finite number take no part; with none left the limits stay as they were.
void FiniteSpan(const TPlotListMember* head, std::vector<double> TPlotListMember::*values,
                double& low, double& high) {
    // values is a pointer to member, so one walk serves both XValues and YValues. For {3, NaN, -2,
    // inf}, low becomes -2 and high becomes 3.
    bool any = false;
    double lo = 0, hi = 0;
    for (const TPlotListMember* m = head; m != nullptr; m = m->Next.get()) {
        for (double v : m->*values) {
            if (!std::isfinite(v)) continue;
            lo = any ? std::min(lo, v) : v;
            hi = any ? std::max(hi, v) : v;
            any = true;
        }
    }
    if (!any) return;
    low = lo;
    high = hi;
}

}  // namespace

// ---- pages

TPaintPage::TPaintPage() : bitmap_(std::make_unique<TBitmap>()) {}

void TPaintPage::Place(int left, int top, int right, int bottom) {
    // A reversed rectangle gives a zero-sized page instead of a negative one. SourceRect is in the
    // bitmap's own coordinates, and DestRect is in the view's.
    const int w = std::max(right - left, 0);
    const int h = std::max(bottom - top, 0);
    SourceRect = Rect(0, 0, w, h);
    DestRect = Rect(left, top, right, bottom);
}

TBitmap& TPaintPage::Surface() const {
    // The bitmap follows the page's Width() and Height() lazily, on the first access after a
    // Place.
    if (bitmap_->Width() != Width() || bitmap_->Height() != Height())
        bitmap_->SetSize(Width(), Height());
    return *bitmap_;
}

void TPaintPage::Fill(TColor colour) {
    TCanvas& c = *Surface().Canvas();
    c.Brush()->SetStyle(bsSolid);
    c.Brush()->SetColor(colour);
    // Only SourceRect is filled, which is the whole bitmap once Surface has sized it.
    c.FillRect(SourceRect);
}

void TPaintPage::AssignFont(const TFont* font) {
    // The font is the canvas's, whatever the size: measuring texts makes no pixels.
    bitmap_->Canvas()->Font()->Assign(const_cast<TFont*>(font));
}

// ---- plot list

TPlotList::TPlotList(const TPlotList& other) {
    // Each copy is put at the head of the new list, so the copy holds the members in the reverse
    // order of the original.
    for (const TPlotListMember* m = other.Head(); m != nullptr; m = m->Next.get()) {
        auto copy = std::make_unique<TPlotListMember>();
        copy->XValues = m->XValues;
        copy->YValues = m->YValues;
        copy->PlotColor = m->PlotColor;
        copy->PlotStyle = m->PlotStyle;
        copy->NumPoints = m->NumPoints;
        copy->Id = m->Id;
        copy->Next = std::move(head_);
        head_ = std::move(copy);
    }
}

TPlotList::~TPlotList() {
    // Unlinked one by one: a long list must not recurse through its destructors.
    while (head_ != nullptr) head_ = std::move(head_->Next);
}

// On a new id, a member is put at the head with the given colour and style. On an existing id,
// only the points are replaced, and its colour and style stay. A negative count stores an empty
// curve. The return value is true only when an id was replaced.
bool TPlotList::AddOrReplace(const double* x, const double* y, int count, int id, TColor colour,
                             TMyPlotStyle style) {
    count = std::max(count, 0);
    TPlotListMember* member = Find(id);
    const bool found = member != nullptr;
    if (!found) {
        auto fresh = std::make_unique<TPlotListMember>();
        fresh->Id = id;
        fresh->PlotColor = colour;
        fresh->PlotStyle = style;
        fresh->Next = std::move(head_);
        head_ = std::move(fresh);
        member = head_.get();
    }
    member->XValues.assign(x, x + count);
    member->YValues.assign(y, y + count);
    member->NumPoints = count;
    return found;
}

bool TPlotList::Remove(int id) {
    // Walking the owning links lets the head and inner members be unlinked the same way; only the
    // first member with the id goes.
    for (std::unique_ptr<TPlotListMember>* link = &head_; *link != nullptr; link = &(*link)->Next) {
        if ((*link)->Id == id) {
            *link = std::move((*link)->Next);
            return true;
        }
    }
    return false;
}

TPlotListMember* TPlotList::Find(int id) const {
    for (TPlotListMember* m = head_.get(); m != nullptr; m = m->Next.get()) {
        if (m->Id == id) return m;
    }
    return nullptr;
}

void TPlotList::Merge(const TPlotList& other) {
    // Members with an id already here keep this list's colour and style and take the other's
    // points.
    for (const TPlotListMember* m = other.Head(); m != nullptr; m = m->Next.get()) {
        AddOrReplace(m->XValues.data(), m->YValues.data(), m->NumPoints, m->Id, m->PlotColor,
                     m->PlotStyle);
    }
}

// ---- the view

LMyFFTDrawPhase::LMyFFTDrawPhase(TComponent* owner)
    : TPaintBox(owner),
      FPlotList(std::make_unique<TPlotList>()),
      plotTitleFont_(std::make_unique<TFont>()),
      axisTitleFont_(std::make_unique<TFont>()),
      axisLabelFont_(std::make_unique<TFont>()),
      mouseCoordFont_(std::make_unique<TFont>()),
      FPlotPage(std::make_unique<TPaintPage>()),
      FXLabelPage(std::make_unique<TPaintPage>()),
      FYLabelPage(std::make_unique<TPaintPage>()),
      FPlotTitlePage(std::make_unique<TPaintPage>()),
      FXTitlePage(std::make_unique<TPaintPage>()),
      FYTitlePage(std::make_unique<TPaintPage>()),
      FRightMarginPage(std::make_unique<TPaintPage>()),
      FYTitleScratchPage(std::make_unique<TPaintPage>()),
      FCoordPage(std::make_unique<TPaintPage>()),
      FCurvePoints(kCurvePointCount, 0.0),
      composed_(std::make_unique<TBitmap>()),
      layer_(std::make_unique<TBitmap>()) {
    // New views draw lime titles and coordinates and yellow axis labels on black, at 500 by 250
    // pixels.
    plotTitleFont_->SetColor(clLime);
    axisTitleFont_->SetColor(clLime);
    axisLabelFont_->SetColor(clYellow);
    mouseCoordFont_->SetColor(clLime);
    SetBounds(Left(), Top(), 500, 250);
    SetColor(clBlack);
}

LMyFFTDrawPhase::~LMyFFTDrawPhase() = default;

void LMyFFTDrawPhase::Change() {
    // OnChange may be empty, and then nothing is called.
    if (OnChange) OnChange(this);
}

bool LMyFFTDrawPhase::CanDraw() const { return Visible(); }

// ---- redraw helpers named by what a property change needs

void LMyFFTDrawPhase::RelayoutAndRedraw() {
    ResizePaintPage();
    if (autoRedraw_) Redraw();
}

void LMyFFTDrawPhase::FullRedraw() {
    if (autoRedraw_) DrawPlotsAndLabels();
}

void LMyFFTDrawPhase::PlotRedraw() {
    if (autoRedraw_) DrawAllPlots();
}

// ---- setters

void LMyFFTDrawPhase::SetAutoRedraw(bool value) {
    autoRedraw_ = value;
    // Turning auto-redraw on catches up at once with every change made while it was off.
    if (value) Redraw();
}

void LMyFFTDrawPhase::SetAxisColor(TColor value) {
    axisColor_ = value;
    // The axis lines take the colour at once, whatever AutoRedraw says.
    if (CanDraw() && FPlotPage->Width() > 0) {
        // Pending plots are rendered first, so that the axes drawn next lie on top of them. The
        // page is not copied here; the next update shows it.
        RenderPlotPage();
        DrawAxis(*FPlotPage->Surface().Canvas());
    }
}

void LMyFFTDrawPhase::SetAxisStyle(TMyAxisStyle value) {
    axisStyle_ = value;
    FullRedraw();
}

void LMyFFTDrawPhase::SetXAxisFormat(TMyAxisFormat value) {
    // The axis is auto-scaled first, when xAutoScale_ is set. A log axis then needs positive
    // limits: xMin -5 with xMax 100 becomes xMin 10, and xMax 0 gives the range 1 to 10.
    xAxisFormat_ = value;
    AutoScaleX();
    if (value == TMyAxisFormat::Log) {
        if (xMax_ <= 0) {
            xMax_ = 10;
            xMin_ = 1;
        } else if (xMin_ <= 0) {
            xMin_ = xMax_ * 0.1;
        }
    }
    CalculateLogMaxMin();
    FullRedraw();
}

void LMyFFTDrawPhase::SetYAxisFormat(TMyAxisFormat value) {
    yAxisFormat_ = value;
    // As for x, a non-positive yMin becomes a tenth of yMax, before CalculateLogMaxMin could apply
    // its hundredth.
    AutoScaleY();
    if (value == TMyAxisFormat::Log) {
        if (yMax_ <= 0) {
            yMax_ = 10;
            yMin_ = 1;
        } else if (yMin_ <= 0) {
            yMin_ = yMax_ * 0.1;
        }
    }
    CalculateLogMaxMin();
    FullRedraw();
}

void LMyFFTDrawPhase::SetShowXLabel(bool value) {
    showXLabel_ = value;
    // This redraws even when autoRedraw_ is off, because the layout has changed.
    ResizePaintPage();
    Redraw();
}

void LMyFFTDrawPhase::SetShowYLabel(bool value) {
    showYLabel_ = value;
    ResizePaintPage();
    Redraw();
}

void LMyFFTDrawPhase::SetXLabelPrecision(int value) {
    xLabelPrecision_ = value;
    // The label format changes the widths MeasureLayout measures, so this relayouts through
    // SetShowXLabel with the current flag.
    SetShowXLabel(showXLabel_);
}
void LMyFFTDrawPhase::SetYLabelPrecision(int value) {
    yLabelPrecision_ = value;
    SetShowYLabel(showYLabel_);
}
void LMyFFTDrawPhase::SetXLabelDigits(int value) {
    xLabelDigits_ = value;
    SetShowXLabel(showXLabel_);
}
void LMyFFTDrawPhase::SetYLabelDigits(int value) {
    yLabelDigits_ = value;
    SetShowYLabel(showYLabel_);
}
void LMyFFTDrawPhase::SetXLabelFormat(TStringFloatFormat value) {
    xLabelFormat_ = value;
    SetShowXLabel(showXLabel_);
}
void LMyFFTDrawPhase::SetYLabelFormat(TStringFloatFormat value) {
    yLabelFormat_ = value;
    SetShowYLabel(showYLabel_);
}

void LMyFFTDrawPhase::SetShowCoordinates(bool value) {
    showCoordinates_ = value;
    if (Visible() && autoRedraw_) {
        // The coordinate page is blanked on screen at once, and the plots are marked to be drawn
        // again.
        FCoordPage->Fill(Color());
        CopyToScreen(FCoordPage->Surface(), *FCoordPage);
        DrawAllPlots();
    }
}

void LMyFFTDrawPhase::SetYAutoScale(bool value) {
    yAutoScale_ = value;
    AutoScaleY();
    FullRedraw();
}

void LMyFFTDrawPhase::SetXAutoScale(bool value) {
    xAutoScale_ = value;
    AutoScaleX();
    FullRedraw();
}

void LMyFFTDrawPhase::SetYLabelScale(double value) {
    yLabelScale_ = value;
    FullRedraw();
}

// A limit that is no finite number is refused: the old one stays.
void LMyFFTDrawPhase::SetYMax(double value) {
    if (!std::isfinite(value)) return;
    // CompareMaxMin keeps the limits apart: on a linear axis, yMax set equal to a yMin of 5
    // becomes 6.
    yMax_ = value;
    CompareMaxMin();
    CalculateLogMaxMin();
    FullRedraw();
}
void LMyFFTDrawPhase::SetYMin(double value) {
    if (!std::isfinite(value)) return;
    yMin_ = value;
    CompareMaxMin();
    CalculateLogMaxMin();
    FullRedraw();
}
void LMyFFTDrawPhase::SetXMax(double value) {
    if (!std::isfinite(value)) return;
    xMax_ = value;
    CompareMaxMin();
    CalculateLogMaxMin();
    FullRedraw();
}
void LMyFFTDrawPhase::SetXMin(double value) {
    if (!std::isfinite(value)) return;
    xMin_ = value;
    CompareMaxMin();
    CalculateLogMaxMin();
    FullRedraw();
}

void LMyFFTDrawPhase::SetPointSize(int value) {
    // Point sizes outside 1..10 are clamped: 0 gives 1, and 25 gives 10.
    pointSize_ = std::clamp(value, 1, 10);
    PlotRedraw();
}

void LMyFFTDrawPhase::SetShowHorzGrid(bool value) {
    showHorzGrid_ = value;
    PlotRedraw();
}
void LMyFFTDrawPhase::SetShowVertGrid(bool value) {
    showVertGrid_ = value;
    PlotRedraw();
}
void LMyFFTDrawPhase::SetShowHorzTicks(bool value) {
    showHorzTicks_ = value;
    PlotRedraw();
}
void LMyFFTDrawPhase::SetShowVertTicks(bool value) {
    showVertTicks_ = value;
    PlotRedraw();
}

void LMyFFTDrawPhase::SetHorzTickLength(int value) {
    // A tick is at most as long as the view is wide, and never negative.
    horzTickLength_ = std::clamp(value, 0, std::max(Width(), 0));
    PlotRedraw();
}

void LMyFFTDrawPhase::SetVertTickLength(int value) {
    vertTickLength_ = std::clamp(value, 0, std::max(Height(), 0));
    PlotRedraw();
}

void LMyFFTDrawPhase::SetNumHorzGrid(int value) {
    // A negative count means no grid lines.
    numHorzGrid_ = std::max(value, 0);
    FullRedraw();
}
void LMyFFTDrawPhase::SetNumVertGrid(int value) {
    numVertGrid_ = std::max(value, 0);
    FullRedraw();
}

void LMyFFTDrawPhase::SetGridColor(TColor value) {
    gridColor_ = value;
    PlotRedraw();
}

void LMyFFTDrawPhase::SetShowXTitle(bool value) {
    showXTitle_ = value;
    ResizePaintPage();
    Redraw();
}
void LMyFFTDrawPhase::SetShowYTitle(bool value) {
    showYTitle_ = value;
    ResizePaintPage();
    Redraw();
}
void LMyFFTDrawPhase::SetShowPlotTitle(bool value) {
    showPlotTitle_ = value;
    ResizePaintPage();
    Redraw();
}

void LMyFFTDrawPhase::SetXTitle(const std::string& value) {
    xTitle_ = value;
    // The x title changes no layout size here, so only the titles are redrawn.
    DrawTitles();
}
void LMyFFTDrawPhase::SetYTitle(const std::string& value) {
    yTitle_ = value;
    // The y title's width sizes the scratch page, so the layout is made again.
    ResizePaintPage();
    DrawTitles();
}
void LMyFFTDrawPhase::SetYLabel(const std::string& value) {
    yLabel_ = value;
    ResizePaintPage();
    FullRedraw();
}
void LMyFFTDrawPhase::SetPlotTitle(const std::string& value) {
    plotTitle_ = value;
    DrawTitles();
}

void LMyFFTDrawPhase::SetPlotTitleFont(const TFont* value) {
    // The font is copied, not kept, and the pages are measured again with it.
    plotTitleFont_->Assign(const_cast<TFont*>(value));
    FPlotTitlePage->AssignFont(plotTitleFont_.get());
    ResizePaintPage();
    Redraw();
}
void LMyFFTDrawPhase::SetAxisTitleFont(const TFont* value) {
    axisTitleFont_->Assign(const_cast<TFont*>(value));
    FXTitlePage->AssignFont(axisTitleFont_.get());
    FYTitlePage->AssignFont(axisTitleFont_.get());
    ResizePaintPage();
    Redraw();
}
void LMyFFTDrawPhase::SetAxisLabelFont(const TFont* value) {
    axisLabelFont_->Assign(const_cast<TFont*>(value));
    FXLabelPage->AssignFont(axisLabelFont_.get());
    FYLabelPage->AssignFont(axisLabelFont_.get());
    ResizePaintPage();
    Redraw();
}
void LMyFFTDrawPhase::SetMouseCoordFont(const TFont* value) {
    mouseCoordFont_->Assign(const_cast<TFont*>(value));
    FCoordPage->AssignFont(mouseCoordFont_.get());
    ResizePaintPage();
    FullRedraw();
}

// ---- copying

void LMyFFTDrawPhase::AssignPlot(const LMyFFTDrawPhase& other) {
    // The other view's curves are copied (in reversed order) together with its properties, and the
    // limits are then auto-scaled where enabled.
    FPlotList = std::make_unique<TPlotList>(*other.FPlotList);
    AssignPlotProperties(other);
    AutoScaleX();
    AutoScaleY();
    ResizePaintPage();
    if (autoRedraw_) Redraw();
}

void LMyFFTDrawPhase::AssignPlotData(const LMyFFTDrawPhase& other) {
    FPlotList = std::make_unique<TPlotList>(*other.FPlotList);
    AutoScaleX();
    AutoScaleY();
    ResizePaintPage();
    if (autoRedraw_) Redraw();
}

void LMyFFTDrawPhase::AppendPlotData(const LMyFFTDrawPhase& other) {
    // Curves with an id already here take the other's points; new ids are added at the head.
    FPlotList->Merge(*other.FPlotList);
    AutoScaleX();
    AutoScaleY();
    ResizePaintPage();
    if (autoRedraw_) Redraw();
}

void LMyFFTDrawPhase::AssignPlotProperties(const LMyFFTDrawPhase& other) {
    // Copies the display settings, fonts and log limits, but no curves, markers or layout. The
    // result shows only on a redraw if the copied autoRedraw_ is set.
    autoRedraw_ = other.autoRedraw_;
    axisColor_ = other.axisColor_;
    axisStyle_ = other.axisStyle_;
    xAxisFormat_ = other.xAxisFormat_;
    yAxisFormat_ = other.yAxisFormat_;
    showXLabel_ = other.showXLabel_;
    showYLabel_ = other.showYLabel_;
    showCoordinates_ = other.showCoordinates_;
    yAutoScale_ = other.yAutoScale_;
    xAutoScale_ = other.xAutoScale_;
    yLabelScale_ = other.yLabelScale_;
    yMax_ = other.yMax_;
    yMin_ = other.yMin_;
    xMax_ = other.xMax_;
    xMin_ = other.xMin_;
    xLabelPrecision_ = other.xLabelPrecision_;
    yLabelPrecision_ = other.yLabelPrecision_;
    xLabelDigits_ = other.xLabelDigits_;
    yLabelDigits_ = other.yLabelDigits_;
    xLabelFormat_ = other.xLabelFormat_;
    yLabelFormat_ = other.yLabelFormat_;
    pointSize_ = other.pointSize_;
    showVertGrid_ = other.showVertGrid_;
    showHorzGrid_ = other.showHorzGrid_;
    showVertTicks_ = other.showVertTicks_;
    showHorzTicks_ = other.showHorzTicks_;
    vertTickLength_ = other.vertTickLength_;
    horzTickLength_ = other.horzTickLength_;
    numHorzGrid_ = other.numHorzGrid_;
    numVertGrid_ = other.numVertGrid_;
    gridColor_ = other.gridColor_;
    mouseControl_ = other.mouseControl_;
    showXTitle_ = other.showXTitle_;
    showYTitle_ = other.showYTitle_;
    showPlotTitle_ = other.showPlotTitle_;
    xTitle_ = other.xTitle_;
    yTitle_ = other.yTitle_;
    yLabel_ = other.yLabel_;
    plotTitle_ = other.plotTitle_;
    plotTitleFont_->Assign(other.plotTitleFont_.get());
    axisTitleFont_->Assign(other.axisTitleFont_.get());
    axisLabelFont_->Assign(other.axisLabelFont_.get());
    mouseCoordFont_->Assign(other.mouseCoordFont_.get());
    FFTNuimber_ = other.FFTNuimber_;
    FLogXMin = other.FLogXMin;
    FLogXMax = other.FLogXMax;
    FLogYMin = other.FLogYMin;
    FLogYMax = other.FLogYMax;
    if (autoRedraw_) Redraw();
}

// ---- ranges

void LMyFFTDrawPhase::CompareMaxMin() {
    // Equal limits are pulled apart: a log axis multiplies the maximum by ten (xMin = xMax = 100
    // gives 1000), and a linear axis adds 1.
    if (yMax_ == yMin_) yMax_ = yAxisFormat_ == TMyAxisFormat::Log ? yMin_ * 10 : yMax_ + 1;
    if (xMax_ == xMin_) xMax_ = xAxisFormat_ == TMyAxisFormat::Log ? xMin_ * 10 : xMax_ + 1;
}

void LMyFFTDrawPhase::CalculateLogMaxMin() {
    // Non-positive limits would have no logarithm. A bad maximum becomes 10, and a bad x minimum
    // becomes a tenth of the maximum while a bad y minimum becomes a hundredth, so yMin -1 with
    // yMax 10 gives 0.1.
    if (xAxisFormat_ == TMyAxisFormat::Log) {
        if (xMax_ <= 0) xMax_ = 10;
        if (xMin_ <= 0) xMin_ = xMax_ * 0.1;
        FLogXMin = std::log10(xMin_);
        FLogXMax = std::log10(xMax_);
    }
    if (yAxisFormat_ == TMyAxisFormat::Log) {
        if (yMax_ <= 0) yMax_ = 10;
        if (yMin_ <= 0) yMin_ = yMax_ * 0.01;
        FLogYMin = std::log10(yMin_);
        FLogYMax = std::log10(yMax_);
    }
}

void LMyFFTDrawPhase::FindXMaxMin() {
    // Only the head's point count decides emptiness: an empty head means -1 to 1, even if later
    // curves hold points.
    if (!xAutoScale_) return;
    const TPlotListMember* head = FPlotList->Head();
    if (head == nullptr || head->NumPoints == 0) {
        xMax_ = 1;
        xMin_ = -1;
    } else {
        FiniteSpan(head, &TPlotListMember::XValues, xMin_, xMax_);
    }
    CompareMaxMin();
    CalculateLogMaxMin();
}

void LMyFFTDrawPhase::FindYMaxMin() {
    if (!yAutoScale_) return;
    const TPlotListMember* head = FPlotList->Head();
    if (head == nullptr || head->NumPoints == 0) {
        yMax_ = 1;
        yMin_ = -1;
    } else {
        FiniteSpan(head, &TPlotListMember::YValues, yMin_, yMax_);
    }
    CompareMaxMin();
    CalculateLogMaxMin();
}

void LMyFFTDrawPhase::AutoScaleX() { FindXMaxMin(); }
void LMyFFTDrawPhase::AutoScaleY() { FindYMaxMin(); }

void LMyFFTDrawPhase::SetXYMinMax(double xMin, double xMax, double yMin, double yMax) {
    // Each limit that is no finite number keeps its old value.
    for (auto [limit, value] : {std::pair{&xMin_, xMin}, std::pair{&xMax_, xMax},
                                std::pair{&yMin_, yMin}, std::pair{&yMax_, yMax}}) {
        // Each limit is taken on its own, so a NaN in one argument still lets the other three
        // change.
        if (std::isfinite(value)) *limit = value;
    }
    CalculateLogMaxMin();
    CompareMaxMin();
    FullRedraw();
}

// ---- mapping

double LMyFFTDrawPhase::ScreenX(double x) const {
    const double wp = FPlotPage->Width();
    if (xAxisFormat_ == TMyAxisFormat::Log) {
        // Non-positive x maps one decade left of xMin. With width 400 and limits 10 to 1000 (logs
        // 1 to 3), x = 100 gives 400 * (2 - 1) / 2 = 200.
        const double lx = x > 0 ? std::log10(x) : std::log10(xMin_ * 0.1);
        return wp * (lx - FLogXMin) / (FLogXMax - FLogXMin);
    }
    return wp * (x - xMin_) / (xMax_ - xMin_);
}

double LMyFFTDrawPhase::ScreenY(double y) const {
    const double hp = FPlotPage->Height();
    if (yAxisFormat_ == TMyAxisFormat::Log) {
        const double ly = y > 0 ? std::log10(y) : std::log10(yMin_ * 0.1);
        // Screen y grows downward, so the result is taken from hp. With hp 200, limits -30 to 10
        // and y = 0, the result is 200 - 200 * 30 / 40 = 50.
        return hp - hp * (ly - FLogYMin) / (FLogYMax - FLogYMin);
    }
    return hp - hp * (y - yMin_) / (yMax_ - yMin_);
}

double LMyFFTDrawPhase::FrequencyIndex(double logHz) const {
    // Turns log10 of a frequency into a curve-point index, scaled so that the half rate lands at
    // CurveLength(). With a CurveLength() of 512 and a half rate of 24000, 1000 Hz gives 512 * 3 /
    // 4.380, about 350.7.
    return CurveLength() * logHz / std::log10(HalfRate());
}

bool LMyFFTDrawPhase::SetPlotWidth(int width) {
    // Only the source width changes; the destination rectangle and bitmap stay as placed.
    FPlotPage->SourceRect.Right = std::max(width, 0);
    return true;
}

// ---- layout

std::string LMyFFTDrawPhase::XText(double v) const {
    return FloatText(v, xLabelFormat_, xLabelPrecision_, xLabelDigits_);
}

std::string LMyFFTDrawPhase::YText(double v) const {
    return FloatText(v, yLabelFormat_, yLabelPrecision_, yLabelDigits_);
}

// Works out the page edges: B is the plot bottom, BX the label bottom, L the plot's left edge, YT
// the y title's right edge, and T the plot top. The x labels take 1.2 text heights and each title
// two.
LMyFFTDrawPhase::TLayout LMyFFTDrawPhase::MeasureLayout() {
    const int h = Height();
    TLayout r;
    r.B = h;
    r.BX = h;
    if (showXLabel_) {
        FXLabelPage->AssignFont(axisLabelFont_.get());
        r.B = ToPixel(r.B - 1.2 * FXLabelPage->Surface().Canvas()->TextHeight(XText(xMin_)));
    }
    if (showXTitle_) {
        FXTitlePage->AssignFont(axisTitleFont_.get());
        const int th = 2 * FXTitlePage->Surface().Canvas()->TextHeight(xTitle_);
        r.B -= th;
        r.BX -= th;
    }
    if (showYLabel_) {
        FYLabelPage->AssignFont(axisLabelFont_.get());
        const TCanvas& c = *FYLabelPage->Surface().Canvas();
        const int precision = std::max(xLabelPrecision_, yLabelPrecision_);
        const int digits = std::max(xLabelDigits_, yLabelDigits_);
        int widest = 0;
        // The y labels' width is the widest of pi * 10^i for i from -100 to 100 in the x label
        // format, so every magnitude fits without measuring the real labels.
        for (int i = -100; i <= 100; ++i) {
            widest = std::max(widest, c.TextWidth(FloatText(kPi * std::pow(10.0, i), xLabelFormat_,
                                                            precision, digits)));
        }
        r.L += 4 + widest;
    }
    if (showYTitle_) {
        FYTitlePage->AssignFont(axisTitleFont_.get());
        FYTitleScratchPage->AssignFont(axisTitleFont_.get());
        const TCanvas& c = *FYTitlePage->Surface().Canvas();
        r.L += 2 * c.TextHeight(yTitle_);
        r.YT += 2 * c.TextHeight(yTitle_);
        r.TW = c.TextWidth(yTitle_);
        r.TH = c.TextHeight(yTitle_);
    }
    if (showPlotTitle_) {
        FPlotTitlePage->AssignFont(plotTitleFont_.get());
        r.T += 2 * FPlotTitlePage->Surface().Canvas()->TextHeight(plotTitle_);
    } else {
        // Without a plot title, 10 pixels are still kept above the plot.
        r.T += 10;
    }
    if (showCoordinates_) {
        FCoordPage->AssignFont(mouseCoordFont_.get());
        const TCanvas& c = *FCoordPage->Surface().Canvas();
        int widest = 0;
        int height = 0;
        // The coordinate box is sized for the widest "x = " text over the same magnitudes and
        // placed at the top right, 5 pixels in from the edge.
        for (int i = -100; i <= 100; ++i) {
            const std::string text = "x = " + YText(kPi * std::pow(10.0, i));
            widest = std::max(widest, c.TextWidth(text));
            height = std::max(height, c.TextHeight(text));
        }
        const int e = 2 * height + 10;
        const int w = Width();
        FCoordPage->Place(w - widest - 5, r.T + 4, w - 5, r.T + e + 2);
    }
    return r;
}

void LMyFFTDrawPhase::PlacePages(const TLayout& r) {
    const int w = Width();
    const int h = Height();
    // A 10-pixel right margin is kept beside the plot, label and title pages.
    FPlotPage->Place(r.L, r.T, w - 10, r.B);
    FXLabelPage->Place(r.L, r.B, w - 10, r.BX);
    FXTitlePage->Place(r.L, r.BX, w - 10, h);
    FYLabelPage->Place(r.YT, r.T, r.L, h);
    FYTitlePage->Place(0, r.T, r.YT, h);
    FYTitleScratchPage->Place(0, 0, r.TW, r.TH);
    FPlotTitlePage->Place(0, 0, w - 10, r.T);
    FRightMarginPage->Place(w - 10, 0, w, h);
}

void LMyFFTDrawPhase::Loaded() {
    TPaintBox::Loaded();
    // This makes the layout that ResizePaintPage put off during loading.
    if (layoutPending_) ResizePaintPage();
}

void LMyFFTDrawPhase::ResizePaintPage() {
    // While its form loads, the stored properties would each measure every label again; the
    // layout is made once, with all of them, when the loading ends.
    if (ComponentState().Contains(csLoading)) {
        layoutPending_ = true;
        return;
    }
    layoutPending_ = false;
    // The new generation makes both label keys differ, so the labels are drawn again.
    ++labelGeneration_;
    TLayout r = MeasureLayout();
    // What does not fit is dropped, each direction once; a view too small even then shows
    // empty pages instead of laying itself out again without end.
    if (r.T > r.B) {
        showPlotTitle_ = false;
        showXLabel_ = false;
        showXTitle_ = false;
        r = MeasureLayout();
    }
    if (r.L > Width()) {
        showYLabel_ = false;
        showYTitle_ = false;
        r = MeasureLayout();
    }
    // When the plot top equals its bottom, neither branch runs, and the pages keep their last
    // placement.
    if (r.T < r.B && r.L < Width()) {
        PlacePages(r);
    } else if (r.T > r.B || r.L > Width()) {
        PlacePages(TLayout{0, 0, 0, 0, 0, 0, 0});
        FPlotPage->Place(0, 0, 0, 0);
    }
    // Marker pixel positions depend on the new page size, so they are mapped again.
    RecomputeBlockPixels();
}

void LMyFFTDrawPhase::RecomputeBlockPixels() {
    for (int n = 0; n < kBlockCount; ++n)
        SetBlockPosition(ScreenX(FBlockX[n]), ScreenY(FBlockY[n]), n);
}

// ---- painting order

void LMyFFTDrawPhase::Paint() {
    // A size change since the last paint relayouts before drawing.
    if (Width() != FLastWidth || Height() != FLastHeight) {
        FLastWidth = Width();
        FLastHeight = Height();
        ResizePaintPage();
    }
    {
        // painting_ lets UpdatePaintPage copy even while Showing() is false; the guard clears it
        // again on every exit from the block.
        struct TPainting {
            bool& flag;
            explicit TPainting(bool& f) : flag(f) { flag = true; }
            ~TPainting() { flag = false; }
        } painting(painting_);
        Redraw();
    }
    TPaintBox::Paint();
}

void LMyFFTDrawPhase::Redraw() {
    DrawPlotsAndLabels();
    DrawTitles();
}

void LMyFFTDrawPhase::DrawPlotsAndLabels() {
    DrawPlotsAndLabelsNoUpdate();
    UpdatePaintPage(*FPlotPage);
}

void LMyFFTDrawPhase::DrawPlotsAndLabelsNoUpdate() {
    // The plot page is only marked here; the labels copy themselves, and callers copy the plot
    // page when they need it.
    DrawAllPlots();
    DrawXAxisLabels();
    DrawYAxisLabels();
}

void LMyFFTDrawPhase::DrawAllPlots() {
    if (!CanDraw() || FPlotPage->Width() <= 0 || FPlotPage->Height() <= 0) return;
    // The plot page shows only when it is copied; several redraws asked for before then are
    // drawn once.
    plotsPending_ = true;
}

void LMyFFTDrawPhase::RenderPlotPage() {
    // The flag is cleared before the visibility check, so a view that cannot draw drops the
    // pending request until the next DrawAllPlots.
    if (!plotsPending_) return;
    plotsPending_ = false;
    if (!CanDraw() || FPlotPage->Width() <= 0 || FPlotPage->Height() <= 0) return;
    TCanvas& c = *FPlotPage->Surface().Canvas();
    DrawFrameLayers(c);
    // The list holds the newest curve first, so older curves are drawn over newer ones.
    for (const TPlotListMember* m = FPlotList->Head(); m != nullptr; m = m->Next.get())
        DrawOnePlot(c, *m);
}

const TBitmap& LMyFFTDrawPhase::ShownPlotPage() {
    // The composed page is brought up to date only if an update was skipped while the view was
    // hidden.
    if (composeSkipped_) ComposePlotPage();
    return *composed_;
}

const TBitmap& LMyFFTDrawPhase::CleanPlotPage() {
    // The plot page without markers, marker line, text or captions.
    RenderPlotPage();
    return FPlotPage->Surface();
}

void LMyFFTDrawPhase::DrawFrameLayers(TCanvas& c) {
    // The background, grid, ticks and axes depend only on what the key lists; while it stays
    // the same they are copied from the layer drawn last time.
    const std::vector<double> key = {static_cast<double>(FPlotPage->Width()),
                                     static_cast<double>(FPlotPage->Height()),
                                     static_cast<double>(Color()),
                                     static_cast<double>(axisColor_),
                                     static_cast<double>(gridColor_),
                                     static_cast<double>(axisStyle_),
                                     static_cast<double>(xAxisFormat_),
                                     static_cast<double>(yAxisFormat_),
                                     xMin_,
                                     xMax_,
                                     yMin_,
                                     yMax_,
                                     static_cast<double>(numHorzGrid_),
                                     static_cast<double>(numVertGrid_),
                                     static_cast<double>(showHorzGrid_),
                                     static_cast<double>(showVertGrid_),
                                     static_cast<double>(showHorzTicks_),
                                     static_cast<double>(showVertTicks_),
                                     static_cast<double>(horzTickLength_),
                                     static_cast<double>(vertTickLength_),
                                     static_cast<double>(FFTNuimber_),
                                     static_cast<double>(SampleRate_)};
    // The layer copy replaces the whole page surface, curves included, before they are drawn
    // again.
    if (fastPaths_ && key == layerKey_) {
        FPlotPage->Surface().Assign(layer_.get());
        return;
    }
    FPlotPage->Fill(Color());
    DrawGrid(c);
    DrawTicks(c);
    DrawAxis(c);
    if (fastPaths_) {
        layer_->Assign(&FPlotPage->Surface());
        layerKey_ = key;
    } else {
        // With fast paths off nothing is cached, and an empty key never matches a new one.
        layerKey_.clear();
    }
}

void LMyFFTDrawPhase::UpdatePaintPage(TPaintPage& page) {
    // While its form loads, each stored property would compose and copy the whole page again;
    // the first paint after the loading draws it once.
    if (ComponentState().Contains(csLoading)) return;
    // Nor does a view that cannot be seen (on a hidden page or form) compose or copy anything:
    // the paint that shows it draws every page anew.
    if (!painting_ && !Showing()) {
        if (&page == FPlotPage.get()) composeSkipped_ = true;
        return;
    }
    // The plot page is composed with its overlays before copying; other pages are copied as they
    // stand.
    if (&page == FPlotPage.get()) {
        ComposePlotPage();
        CopyToScreen(*composed_, page);
    } else {
        CopyToScreen(page.Surface(), page);
    }
}

void LMyFFTDrawPhase::UpdateCurvePage() { UpdatePaintPage(*FPlotPage); }

void LMyFFTDrawPhase::CopyToScreen(const TBitmap& bitmap, const TPaintPage& page) {
    // An empty page, or a view without a parent, copies nothing.
    if (page.SourceRect.Right <= 0 || page.SourceRect.Bottom <= 0) return;
    if (Parent() == nullptr) return;
    Canvas()->CopyRect(page.DestRect, bitmap.Canvas(), page.SourceRect);
}

void LMyFFTDrawPhase::ComposePlotPage() {
    // The skipped flag is cleared first, so ShownPlotPage composes again only after a later
    // skipped update.
    composeSkipped_ = false;
    RenderPlotPage();
    const TRect all = FPlotPage->SourceRect;
    if (all.Right <= 0 || all.Bottom <= 0) {
        composed_->SetSize(0, 0);
        return;
    }
    composed_->Assign(&FPlotPage->Surface());
    TCanvas& c = *composed_->Canvas();
    c.Brush()->SetStyle(bsSolid);
    c.Brush()->SetColor(Color());
    // Overlays are drawn in this order, each over the last: markers, marker line, free text, and
    // the selected band's captions and fill.
    BlockPaint(c);
    if (FLineVisible) LinePaint(c);
    TextPaint(c);
    CuveDisplayPaint(c);
}

void LMyFFTDrawPhase::RedrawScreen() {
    // Only the shown pages are copied, with the plot page last and composed.
    if (showXLabel_) UpdatePaintPage(*FXLabelPage);
    if (showXTitle_) UpdatePaintPage(*FXTitlePage);
    if (showYLabel_) UpdatePaintPage(*FYLabelPage);
    if (showYTitle_) UpdatePaintPage(*FYTitlePage);
    if (showPlotTitle_) UpdatePaintPage(*FPlotTitlePage);
    UpdatePaintPage(*FRightMarginPage);
    UpdatePaintPage(*FPlotPage);
}

// The bitmaps are filled but not copied, so the screen changes on the next update.
void LMyFFTDrawPhase::ClearPlot() {
    const TColor bg = Color();
    if (showXLabel_) FXLabelPage->Fill(bg);
    if (showXTitle_) FXTitlePage->Fill(bg);
    if (showYLabel_) FYLabelPage->Fill(bg);
    if (showYTitle_) {
        FYTitlePage->Fill(bg);
        FYTitleScratchPage->Fill(bg);
    }
    if (showPlotTitle_) FPlotTitlePage->Fill(bg);
    FRightMarginPage->Fill(bg);
    FPlotPage->Fill(bg);
}

// ---- curves

bool LMyFFTDrawPhase::FFTDraw(const double* y, int count, int id, ViewColour colour,
                              TMyPlotStyle style) {
    if (count <= 0 || y == nullptr) return false;
    std::vector<double> x(static_cast<std::size_t>(count));
    // The x values are the indices 0 to count - 1.
    for (int i = 0; i < count; ++i) x[static_cast<std::size_t>(i)] = i;
    return FFTDraw(x.data(), y, count, id, colour, style);
}

bool LMyFFTDrawPhase::FFTDraw(const double* y, int count, double xFirst, double xLast, int id,
                              TColor colour, TMyPlotStyle style) {
    if (count <= 0 || y == nullptr) return false;
    std::vector<double> x(static_cast<std::size_t>(count), xFirst);
    // Five points from 0 to 100 get a step of 25; a single point stands at xFirst.
    if (count > 1) {
        const double step = (xLast - xFirst) / (count - 1);
        for (int i = 0; i < count; ++i) x[static_cast<std::size_t>(i)] = xFirst + i * step;
    }
    return FFTDraw(x.data(), y, count, id, colour, style);
}

bool LMyFFTDrawPhase::FFTDraw(const double* x, const double* y, int count, int id, TColor colour,
                              TMyPlotStyle style) {
    if (count <= 0 || x == nullptr || y == nullptr) return false;
    const bool replaced = FPlotList->AddOrReplace(x, y, count, id, colour, style);
    // The limits are recomputed from every curve before the labels are redrawn. The plot page is
    // only marked, and the return value tells whether the id was replaced.
    FindXMaxMin();
    FindYMaxMin();
    if (autoRedraw_) DrawPlotsAndLabelsNoUpdate();
    return replaced;
}

bool LMyFFTDrawPhase::RemovePlot(int id) {
    // An unknown id changes nothing and redraws nothing.
    if (!FPlotList->Remove(id)) return false;
    FindXMaxMin();
    FindYMaxMin();
    if (autoRedraw_) DrawPlotsAndLabelsNoUpdate();
    return true;
}

bool LMyFFTDrawPhase::GetPlotStyle(TMyPlotStyle& out, int id) const {
    const TPlotListMember* m = FPlotList->Find(id);
    // out is left untouched when no curve has the id.
    if (m != nullptr) out = m->PlotStyle;
    return m != nullptr;
}

bool LMyFFTDrawPhase::GetPlotColor(TColor& out, int id) const {
    const TPlotListMember* m = FPlotList->Find(id);
    if (m != nullptr) out = m->PlotColor;
    return m != nullptr;
}

bool LMyFFTDrawPhase::GetPlotNumPoints(int& out, int id) const {
    const TPlotListMember* m = FPlotList->Find(id);
    if (m != nullptr) out = m->NumPoints;
    return m != nullptr;
}

bool LMyFFTDrawPhase::GetPlotX(std::vector<double>& out, int id) const {
    const TPlotListMember* m = FPlotList->Find(id);
    if (m != nullptr) out = m->XValues;
    return m != nullptr;
}

bool LMyFFTDrawPhase::GetPlotY(std::vector<double>& out, int id) const {
    const TPlotListMember* m = FPlotList->Find(id);
    if (m != nullptr) out = m->YValues;
    return m != nullptr;
}

bool LMyFFTDrawPhase::SetPlotStyle(TMyPlotStyle style, int id) {
    TPlotListMember* m = FPlotList->Find(id);
    if (m == nullptr) return false;
    m->PlotStyle = style;
    // Only the curve drawing is marked; nothing is copied until the next update.
    if (autoRedraw_) DrawAllPlots();
    return true;
}

bool LMyFFTDrawPhase::SetPlotColor(TColor colour, int id) {
    TPlotListMember* m = FPlotList->Find(id);
    if (m == nullptr) return false;
    m->PlotColor = colour;
    // Pending drawing is rendered first, the curve is drawn over itself in the new colour, and
    // every shown page is copied.
    RenderPlotPage();
    if (FPlotPage->Width() > 0) DrawOnePlot(*FPlotPage->Surface().Canvas(), *m);
    RedrawScreen();
    return true;
}

void LMyFFTDrawPhase::DrawOnePlot(TCanvas& c, const TPlotListMember& plot) {
    // An empty curve draws nothing, so element 0 is read only when it exists.
    if (!CanDraw() || plot.NumPoints <= 0) return;
    const int wp = FPlotPage->Width();
    const int hp = FPlotPage->Height();
    c.Pen()->SetStyle(psSolid);
    c.Pen()->SetWidth(2);
    c.Pen()->SetColor(plot.PlotColor);
    c.Brush()->SetStyle(bsSolid);
    const bool filled =
        plot.PlotStyle == mpsFilledSquares || plot.PlotStyle == mpsLineFilledSquares;
    // Filled square styles fill with the curve's colour; all others fill with the background.
    c.Brush()->SetColor(filled ? plot.PlotColor : Color());
    const int ps = pointSize_;
    int lastX = ToPixel(ScreenX(plot.XValues[0]));
    int lastY = ToPixel(ScreenY(plot.YValues[0]));
    c.MoveTo(lastX, lastY);
    // A segment of the 2-pixel pen whose ends both lie more than 2 pixels beyond the same edge
    // leaves no pixel on the page, and one of no length draws nothing.
    auto invisible = [&](int x0, int y0, int x1, int y1) {
        if (x0 == x1 && y0 == y1) return true;
        constexpr int kReach = 3;
        return (x0 < -kReach && x1 < -kReach) || (y0 < -kReach && y1 < -kReach) ||
               (x0 >= wp + kReach && x1 >= wp + kReach) || (y0 >= hp + kReach && y1 >= hp + kReach);
    };
    for (int i = 0; i < plot.NumPoints; ++i) {
        const int px = ToPixel(ScreenX(plot.XValues[static_cast<std::size_t>(i)]));
        const int py = ToPixel(ScreenY(plot.YValues[static_cast<std::size_t>(i)]));
        const int fromX = lastX, fromY = lastY;
        lastX = px;
        lastY = py;
        // Points more than two page extents left or above, or three to the right or below, are
        // skipped. The pen moves there, so the next segment starts from it: with wp 400, px -900
        // is skipped.
        if (px < -2 * wp || px >= 3 * wp || py < -2 * hp || py >= 3 * hp) {
            c.MoveTo(px, py);
            continue;
        }
        switch (plot.PlotStyle) {
            case mpsLine:
                if (fastPaths_ && invisible(fromX, fromY, px, py)) {
                    c.MoveTo(px, py);
                } else {
                    c.LineTo(px, py);
                }
                break;
            case mpsFilledSquares:
            // Squares extend pointSize_ pixels each way from the point.
            case mpsBackgroundSquares: c.Rectangle(px - ps, py - ps, px + ps, py + ps); break;
            case mpsLineFilledSquares:
            case mpsLineBackgroundSquares:
                c.LineTo(px, py);
                c.Rectangle(px - ps, py - ps, px + ps, py + ps);
                c.MoveTo(px, py);
                break;
            // Other styles draw nothing for the point.
            default: break;
        }
    }
    c.Pen()->SetWidth(2);
}

// ---- markers

void LMyFFTDrawPhase::DrawBlock(double y, double x, ViewColour colour, int n, bool hidden,
                                int type) {
    // The first argument is y, the level, and the second is x; slot numbers outside the block
    // range are ignored.
    if (n < 0 || n >= kBlockCount) return;
    FBlockX[n] = x;
    FBlockY[n] = y;
    FBlockColor[n] = colour;
    SetBlockPosition(ScreenX(x), ScreenY(y), n);
    // Shown with the next copy of the plot page, where the markers are composed.
    FBlockType[n] = type;
    FBlockHidden[n] = hidden;
}

int LMyFFTDrawPhase::SetBlockParameter(int n, double freqHz, double gainDb, double q, int kind) {
    // The slot number is returned whether or not it was in range.
    if (n < 0 || n >= kBlockCount) return n;
    FBlockFreq[n] = freqHz;
    FBlockGain[n] = gainDb;
    FBlockQ[n] = q;
    FBlockKind[n] = kind;
    return n;
}

void LMyFFTDrawPhase::SetBlockPosition(double px, double py, int n) {
    // Both the exact pixel position and its truncated point are kept.
    if (n < 0 || n >= kBlockCount) return;
    FBlockPixelX[n] = px;
    FBlockPixelY[n] = py;
    FBlockPos[n] = TPoint{ToPixel(px), ToPixel(py)};
}

TPoint LMyFFTDrawPhase::GetBlockPos(int n) const {
    // Out-of-range slots read as the origin.
    if (n < 0 || n >= kBlockCount) return TPoint{0, 0};
    return FBlockPos[n];
}

bool LMyFFTDrawPhase::DrawMarkerShape(TCanvas& c, int type, int px, int py, int slot) {
    c.Brush()->SetStyle(bsDiagCross);
    // Types 0, 2 and 3 are squares and type 1 is an ellipse. Any other type draws nothing and
    // returns false.
    switch (type) {
        case 0:
        case 2:
        case 3: c.Rectangle(px - 3, py - 3, px + 3, py + 3); break;
        case 1: c.Ellipse(px - 3, py - 3, px + 3, py + 3); break;
        default: return false;
    }
    c.Brush()->SetStyle(bsClear);
    c.Font()->SetColor(clWhite);
    if (type == 2 || type == 3) {
        c.Font()->SetSize(8);
        // Filter markers are labelled "LPF" or "HPF" in size 8, and the font then goes back to the
        // text overlay's size.
        c.TextOut(px - 8, py - 20, type == 2 ? "LPF" : "HPF");
        c.Font()->SetSize(FTextSize);
    } else {
        c.Font()->SetSize(11);
        // Other markers show their slot number counted from 1.
        c.TextOut(px - 3, py - 23, Format("%d", slot + 1));
    }
    return true;
}

int LMyFFTDrawPhase::BlockCaptionKind(double filterKind) const {
    // Filter kind 7 gives caption kind 5 and 17 gives 6; any other is reduced by one, so 3 gives
    // 2.
    if (filterKind == 7) return 5;
    if (filterKind == 17) return 6;
    return ToPixel(filterKind - 1);
}

void LMyFFTDrawPhase::BlockPaint(TCanvas& c) {
    for (int n = 0; n < kBlockCount; ++n) {
        if (FBlockHidden[n]) continue;
        const int px = ToPixel(ScreenX(FBlockX[n]));
        const int py = ToPixel(ScreenY(FBlockY[n]));
        c.Pen()->SetStyle(psSolid);
        c.Pen()->SetColor(FBlockColor[n]);
        // A 5-pixel pen draws the thick outline, reset to 1 after each marker.
        c.Pen()->SetWidth(5);
        DrawMarkerShape(c, FBlockType[n], px, py, n);
        // Type 1 markers show their captions when parameters are displayed, except the band the
        // curve display is captioning, which would otherwise be written twice.
        if (FBlockType[n] == 1 && FParameterDisplay &&
            (FCurveX != FBlockX[n] || FCurveGain != FBlockY[n])) {
            ShowParam(c, BlockCaptionKind(FBlockKind[n]), FBlockGain[n], FBlockX[n],
                      static_cast<float>(FBlockFreq[n]), FBlockQ[n], clWhite, false);
        }
        c.Pen()->SetWidth(1);
    }
    c.Brush()->SetStyle(bsSolid);
}

// ---- captions and the selected band

LMyFFTDrawPhase::TCaptionLines LMyFFTDrawPhase::CaptionLines(int kind, bool selected) const {
    TCaptionLines lines;
    // Kinds 0 to 2 show all three lines, and kinds 5, 10 and 11 show frequency only. When
    // selected, every other kind shows Q and frequency; when not selected, only kinds 3, 4 and 6
    // do. Anything else keeps the default-constructed lines.
    const bool three = kind >= 0 && kind <= 2;
    const bool freqOnly = kind == 5 || kind == 10 || kind == 11;
    const bool twoLines = selected ? !three && !freqOnly : (kind == 3 || kind == 4 || kind == 6);
    if (three) {
        lines = {true, true, true, {-69, -56, -43}, {20, 33, 46}};
    } else if (freqOnly) {
        lines = {false, true, false, {0, -43, 0}, {0, 20, 0}};
    } else if (twoLines) {
        lines = {true, true, false, {-69, -56, 0}, {20, 33, 0}};
    }
    return lines;
}

TRect LMyFFTDrawPhase::MarkerArea(TCanvas& c, int type, int px, int py, int slot) {
    // The shape with its thick pen, and its label (the font the paint sets for it).
    const TRect area = Rect(px - 5, py - 5, px + 6, py + 6);
    std::string label;
    int size = 11;
    TPoint at{px - 3, py - 23};
    switch (type) {
        case 0:
        case 1: label = Format("%d", slot + 1); break;
        case 2:
        case 3:
            label = type == 2 ? "LPF" : "HPF";
            size = 8;
            at = TPoint{px - 8, py - 20};
            break;
        // Types without a shape have an empty area, which MarkerAreas leaves out.
        default: return TRect{};
    }
    const int oldSize = c.Font()->Size();
    c.Font()->SetSize(size);
    // The label is measured at the size the paint uses, and the canvas font size is put back
    // afterwards.
    const TSize extent = c.TextExtent(label);
    c.Font()->SetSize(oldSize);
    return UnionRect(area, Bounds(at.X, at.Y, extent.cx, extent.cy));
}

std::vector<TRect> LMyFFTDrawPhase::MarkerAreas(TCanvas& c) {
    std::vector<TRect> areas;
    const TRect page = Rect(0, 0, FPlotPage->Width(), FPlotPage->Height());
    for (int n = 0; n < kBlockCount; ++n) {
        if (FBlockHidden[n]) continue;
        const int px = ToPixel(ScreenX(FBlockX[n]));
        const int py = ToPixel(ScreenY(FBlockY[n]));
        // Far off the page (the slots never set among them) nothing can meet a caption.
        if (!PtInRect(InflateRect(page, 40, 40), TPoint{px, py})) continue;
        const TRect area = MarkerArea(c, FBlockType[n], px, py, n);
        // A marker's area may come from an override, so empty areas are dropped.
        if (!IsRectEmpty(area)) areas.push_back(area);
    }
    return areas;
}

void LMyFFTDrawPhase::ShowParam(TCanvas& c, int kind, double gain, double x, float freq, double q,
                                TColor colour, bool selected) {
    const double px = ScreenX(x);
    const double py = ScreenY(gain);
    // The markers a selected band's captions should stay clear of, measured in their own fonts.
    const std::vector<TRect> markers = selected ? MarkerAreas(c) : std::vector<TRect>{};
    c.Pen()->SetColor(colour);
    c.Pen()->SetWidth(1);
    c.Font()->SetColor(colour);
    c.Font()->SetSize(8);
    c.Brush()->SetStyle(bsClear);
    const TCaptionLines lines = CaptionLines(kind, selected);
    struct TLine {
        bool shown;
        std::string text;
        int aboveOffset, belowOffset;
    };
    // Frequencies from 1000 Hz up are printed in KHz: 1500 gives "1.50KHz", and 440 gives
    // "440.0Hz".
    const TLine texts[3] = {
        {lines.q, Format("Q:%4.2f", q), lines.above[0], lines.below[0]},
        {lines.freq,
         freq < 1000 ? Format("%4.1fHz", static_cast<double>(freq))
                     : Format("%4.2fKHz", freq * 0.001),
         lines.above[1], lines.below[1]},
        {lines.gain, Format("%4.1fdB", gain), lines.above[2], lines.below[2]},
    };
    // The captions go above the point for a cut (or no gain) and below it for a boost, their
    // left edge 20 pixels before it. A selected band's captions that would cover another
    // marker or its number go to the other side instead, or beside the point, wherever they
    // first stand clear and whole on the page; if nowhere, where they would have gone.
    int width = 0;
    for (const TLine& line : texts) {
        if (line.shown) width = std::max(width, c.TextWidth(line.text));
    }
    const int lineHeight = c.TextHeight("Q");
    const bool above = gain <= 0;
    int left = ToPixel(px - 20);
    bool useAbove = above;
    if (!markers.empty()) {
        const TRect page = Rect(0, 0, FPlotPage->Width(), FPlotPage->Height());
        auto fits = [&](int candidateLeft, bool candidateAbove) {
            for (const TLine& line : texts) {
                if (!line.shown) continue;
                const int top =
                    ToPixel(py + (candidateAbove ? line.aboveOffset : line.belowOffset));
                // A place fits only if each shown line lies wholly on the plot page and meets no
                // marker area.
                const TRect r = Bounds(candidateLeft, top, c.TextWidth(line.text), lineHeight);
                if (IntersectRect(r, page) != r) return false;
                for (const TRect& m : markers) {
                    if (!IsRectEmpty(IntersectRect(r, m))) return false;
                }
            }
            return true;
        };
        constexpr int kBeside = 10;
        const struct {
            int left;
            bool above;
        } candidates[] = {{left, above},
                          {left, !above},
                          {ToPixel(px) + kBeside, above},
                          {ToPixel(px) - kBeside - width, above},
                          {ToPixel(px) + kBeside, !above},
                          {ToPixel(px) - kBeside - width, !above}};
        // Candidates are tried in order: the usual place, the other side, then 10 pixels right or
        // left of the point on each side in turn. The first fit wins; if none fits, the usual
        // place stays.
        for (const auto& candidate : candidates) {
            if (fits(candidate.left, candidate.above)) {
                left = candidate.left;
                useAbove = candidate.above;
                break;
            }
        }
    }
    for (const TLine& line : texts) {
        if (!line.shown) continue;
        c.TextOut(left, ToPixel(py + (useAbove ? line.aboveOffset : line.belowOffset)), line.text);
    }
    // The font goes back to the text overlay's size and the brush to solid for later drawing.
    c.Font()->SetSize(FTextSize);
    c.Brush()->SetStyle(bsSolid);
}

void LMyFFTDrawPhase::DrawParam(int kind, double gainDb, double x, float freqHz, double q,
                                ViewColour colour) {
    // The values are only stored; CuveDisplayPaint draws them when the plot page is next composed.
    FCurveKind = kind;
    FCurveGain = gainDb;
    FCurveX = x;
    FCurveFreq = freqHz;
    FCurveQ = q;
    FCurveColor = colour;
}

void LMyFFTDrawPhase::DrawCurveFill(int /*kind*/, const double* values, int count) {
    // At most kCurvePointCount values are copied; the points after count keep their earlier
    // values, and a null array changes nothing.
    count = std::clamp(count, 0, kCurvePointCount);
    if (values != nullptr) std::copy(values, values + count, FCurvePoints.begin());
}

void LMyFFTDrawPhase::CuveDisplayPaint(TCanvas& c) {
    // With the curve display off, neither the captions nor the fill are drawn.
    if (!FCurveDisplay) return;
    ShowParam(c, FCurveKind, FCurveGain, FCurveX, FCurveFreq, FCurveQ, FCurveColor, true);
    PaintFill(c);
}

void LMyFFTDrawPhase::PaintFill(TCanvas& c) {
    const double wp = FPlotPage->Width();
    const double hp = FPlotPage->Height();
    std::vector<TGPPoint> points(FCurvePoints.size());
    for (std::size_t i = 0; i < FCurvePoints.size(); ++i) {
        // Each point's x is its index, mapped linearly between xMin_ and xMax_, and its y is
        // mapped linearly between yMin_ and yMax_, whatever the axis formats.
        points[i] = MakeGPPoint(ToPixel(wp * (static_cast<double>(i) - xMin_) / (xMax_ - xMin_)),
                                ToPixel(hp - hp * (FCurvePoints[i] - yMin_) / (yMax_ - yMin_)));
    }
    TGPGraphics graphics(&c);
    const ARGB shade = ColorToArgbWithAlpha(30, 0x808080);
    TGPGraphicsPath path(FillModeAlternate);
    path.AddCurve(points.data(), static_cast<INT>(points.size()), 0.5F);
    // The outline follows the curve only; the closing segments are filled, not drawn.
    TGPPen pen(shade, 1.0F);
    // The outline is drawn before the closing segments are added to the path.
    graphics.DrawPath(&pen, &path);
    const auto x10 = static_cast<REAL>(ScreenX(10.0));
    const auto x20k = static_cast<REAL>(ScreenX(20000.0));
    const auto y0 = static_cast<REAL>(ScreenY(0.0));
    const auto yt = static_cast<REAL>(ScreenY(yMax_));
    const auto yb = static_cast<REAL>(ScreenY(yMin_));
    const double g = FCurveGain;
    // Kind 0 closes along the 0 level from 10 Hz to 20 kHz. Kind 1 returns along it and rises or
    // falls at 10 Hz to the top or bottom by the gain's sign. Kind 2 does the same at 20 kHz, and
    // kinds 3 and up run down the right side and along the bottom. Negative kinds add nothing.
    switch (FCurveKind) {
        case 0: path.AddLine(x10, y0, x20k, y0); break;
        case 1:
            path.AddLine(x20k, y0, x10, y0);
            path.AddLine(x10, y0, x10, g >= 0 ? yt : yb);
            break;
        case 2:
            path.AddLine(x20k, g >= 0 ? yt : yb, x20k, y0);
            path.AddLine(x20k, y0, x10, y0);
            break;
        default:
            if (FCurveKind >= 3) {
                path.AddLine(x20k, y0, x20k, yb);
                path.AddLine(x20k, yb, x10, yb);
            }
            break;
    }
    TGPSolidBrush brush(shade);
    // The alternate fill mode fills only the regions the path encloses an odd number of times.
    graphics.FillPath(&brush, &path);
}

// ---- text overlay and marker line

void LMyFFTDrawPhase::DrawTextA(int x, int y, int size, TColor colour, const std::string& fontName,
                                const std::string& text) {
    // The values are only stored; TextPaint draws them on the next compose.
    FTextX = x;
    FTextY = y;
    FTextSize = size;
    FTextColor = colour;
    FTextFont = fontName;
    FText = text;
}

void LMyFFTDrawPhase::TextPaint(TCanvas& c) {
    // Empty text draws nothing.
    if (FText.empty()) return;
    // The text draws in its own font and gives the view's font back as it found it: the band
    // captions drawn after it, now and on later repaints, keep theirs.
    TFont found;
    found.Assign(c.Font());
    c.Font()->SetSize(FTextSize);
    c.Font()->SetColor(FTextColor);
    // An empty font name keeps the canvas's font face.
    if (!FTextFont.empty()) c.Font()->SetName(FTextFont);
    c.Brush()->SetStyle(bsClear);
    c.TextOut(FTextX, FTextY, FText);
    c.Brush()->SetStyle(bsSolid);
    c.Font()->Assign(&found);
}

void LMyFFTDrawPhase::DrawLine(double x, TColor colour, bool marker) {
    // The values are stored, and the line shows from the next compose on.
    FLineX = x;
    FLineColor = colour;
    FLineMarker = marker;
    FLineVisible = true;
    FLinePixelX = ToPixel(ScreenX(x));
}

void LMyFFTDrawPhase::LinePaint(TCanvas& c) {
    // The dotted line runs from the top to 10 pixels above the view's height.
    const int px = ToPixel(ScreenX(FLineX));
    c.Pen()->SetColor(clRed);
    c.Pen()->SetWidth(1);
    c.Pen()->SetStyle(psDot);
    c.MoveTo(px, 0);
    c.LineTo(px, Height() - 10);
    c.Pen()->SetStyle(psSolid);
    if (FLineMarker) {
        // The marker square stands at level -3 on the y axis.
        const int py = ToPixel(ScreenY(-3.0));
        c.Pen()->SetColor(clYellow);
        c.Brush()->SetStyle(bsClear);
        c.Rectangle(px - 4, py - 4, px + 4, py + 4);
        c.Brush()->SetStyle(bsSolid);
    }
    // The pixel column is stored again, since the mapping may have changed since DrawLine.
    FLinePixelX = px;
}

}  // namespace dsp
