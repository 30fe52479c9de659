// The frame of a response view: axis lines, grid, ticks, frequency and level labels, titles.

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "components/LMyFFTDrawPhase.h"
#include "framework/graphics/Canvas.h"

namespace dsp {

namespace {

// NaN becomes -1000000000, far off any page, and every other value is clamped to ±1e9 before the
// cast so that the cast stays defined. For example, 3.7e12 gives 1000000000.
int ToPixel(double v) {
    if (std::isnan(v)) return -1000000000;
    return static_cast<int>(std::fmax(-1.0e9, std::fmin(1.0e9, v)));
}

// log10 of 20, 100, 1000, 10000, 20000, 50, 200, 500, 2000 and 5000 Hz: narrow views label
// the first four.
constexpr double kFrequencyLabels[10] = {1.301029996, 2.0,         3.0,         4.0,
                                         4.301029996, 1.698970004, 2.301029996, 2.698970004,
                                         3.301029996, 3.698970004};

// The decades d of a log axis from low to high, floor(log10(low)) <= d < log10(high), held to
// those a double can hold (10^-324 to 10^308): no limit (0, infinite or no number) can make a
// loop over them endless.
struct TDecades {
    // The lowest decade drawn; end is one past the highest.
    int first;
    int end;
};
// With low 20 and high 20000, floor(1.301) = 1 and ceil(4.301) = 5, so the decades are 1 to 4. A
// low of 0 gives -infinity, which is clamped to -324. A negative limit gives NaN and the empty
// range {0, 0}.
TDecades Decades(double low, double high) {
    constexpr double kLowest = -324;
    constexpr double kHighest = 309;
    const double first = std::floor(std::log10(low));
    const double end = std::ceil(std::log10(high));
    if (std::isnan(first) || std::isnan(end)) return {0, 0};
    return {static_cast<int>(std::clamp(first, kLowest, kHighest)),
            static_cast<int>(std::clamp(end, kLowest, kHighest))};
}

// Grid lines between two labelled values: at most one per pixel of the plot's extent, so a huge
// count neither draws lines that fall on each other nor overflows when one is added to it.
int GridLines(int count, int pixels) { return std::min(count, std::max(pixels, 0)); }

// A clear brush lets the page show through the text, and the brush goes back to solid for the
// fills that follow.
void TextOn(TCanvas& c, int x, int y, const std::string& text) {
    c.Brush()->SetStyle(bsClear);
    c.TextOut(x, y, text);
    c.Brush()->SetStyle(bsSolid);
}

}  // namespace

// The box styles frame the whole plot page, and the centred styles draw lines through the values 0
// on both axes. The style None draws only the left edge and the bottom row.
void LMyFFTDrawPhase::DrawAxis(TCanvas& c) {
    if (!CanDraw()) return;
    const int wp = FPlotPage->Width();
    const int hp = FPlotPage->Height();
    c.Pen()->SetStyle(psSolid);
    c.Pen()->SetWidth(1);
    c.Pen()->SetColor(axisColor_);
    c.Brush()->SetStyle(bsSolid);
    c.Brush()->SetColor(axisColor_);
    const bool box = axisStyle_ == TMyAxisStyle::Box || axisStyle_ == TMyAxisStyle::CenteredBox;
    const bool centred =
        axisStyle_ == TMyAxisStyle::Centered || axisStyle_ == TMyAxisStyle::CenteredBox;
    if (box) c.FrameRect(Rect(0, 0, wp, hp));
    if (centred) {
        // This is skipped when the limits are equal, since ScreenY would then divide by zero.
        if (yMax_ != yMin_) {
            const int y = ToPixel(ScreenY(0));
            c.MoveTo(0, y);
            c.LineTo(wp, y);
        }
        if (xMax_ != xMin_) {
            const int x = ToPixel(ScreenX(0));
            c.MoveTo(x, 0);
            c.LineTo(x, hp);
        }
    }
    // The bottom line uses row hp - 1, the last row inside the page.
    if (axisStyle_ == TMyAxisStyle::None) {
        c.MoveTo(0, 0);
        c.LineTo(0, hp - 1);
        c.LineTo(wp, hp - 1);
    }
}

// Horizontal lines span the page width and vertical lines span its height, all in gridColor_ apart
// from the frequency decades.
void LMyFFTDrawPhase::DrawGrid(TCanvas& c) {
    const int wp = FPlotPage->Width();
    const int hp = FPlotPage->Height();
    c.Pen()->SetStyle(psSolid);
    c.Pen()->SetWidth(1);
    c.Pen()->SetColor(gridColor_);
    auto across = [&](double value) {
        const int y = ToPixel(ScreenY(value));
        c.MoveTo(0, y);
        c.LineTo(wp, y);
    };
    auto down = [&](double value) {
        const int x = ToPixel(ScreenX(value));
        c.MoveTo(x, 0);
        c.LineTo(x, hp);
    };
    // GridLines caps both counts at the page's pixels.
    const int horz = GridLines(numHorzGrid_, hp);
    const int vert = GridLines(numVertGrid_, wp);
    if (showHorzGrid_) {
        if (yAxisFormat_ == TMyAxisFormat::Linear) {
            // With yMin -30, yMax 10 and horz 3, the step is 10 and lines fall at -20, -10 and 0;
            // the limits themselves get no line.
            const double step = (yMax_ - yMin_) / (horz + 1);
            for (int k = 1; k <= horz; ++k) across(yMin_ + k * step);
        } else {
            // On a log axis each decade gets a line at its start plus horz lines spaced linearly
            // inside it. For decade 1 with horz 1, that gives lines at 10 and 55.
            const TDecades decades = Decades(yMin_, yMax_);
            for (int d = decades.first; d < decades.end; ++d) {
                const double low = std::pow(10.0, d);
                const double high = std::pow(10.0, d + 1);
                across(low);
                for (int k = 1; k <= horz; ++k) across(low + k * (high - low) / (horz + 1));
            }
        }
    }
    if (showVertGrid_) {
        if (xAxisFormat_ == TMyAxisFormat::Linear) {
            // A linear x axis is laid out in curve-point indices, so its lines come from 10^a * i
            // Hz (a from 1 to 14, i from 1 to 10) passed through FrequencyIndex, and numVertGrid_
            // plays no part. Each decade's first line (i == 1) takes the axis colour.
            for (int a = 1; a <= 14; ++a) {
                for (int i = 1; i <= 10; ++i) {
                    c.Pen()->SetColor(i == 1 ? axisColor_ : gridColor_);
                    down(FrequencyIndex(std::log10(std::pow(10.0, a) * i)));
                }
            }
        } else {
            // The frequency branch may leave the axis colour on the pen, so the log branch sets
            // the grid colour again.
            c.Pen()->SetColor(gridColor_);
            const TDecades decades = Decades(xMin_, xMax_);
            for (int d = decades.first; d < decades.end; ++d) {
                const double low = std::pow(10.0, d);
                const double high = std::pow(10.0, d + 1);
                down(low);
                for (int k = 1; k <= vert; ++k) down(low + k * (high - low) / (vert + 1));
            }
        }
    }
}

// Ticks stand at the grid's positions: the horizontal ones grow rightward from the left edge, and
// the vertical ones grow upward from the bottom edge.
void LMyFFTDrawPhase::DrawTicks(TCanvas& c) {
    const int hp = FPlotPage->Height();
    c.Pen()->SetStyle(psSolid);
    c.Pen()->SetWidth(1);
    c.Pen()->SetColor(axisColor_);
    auto horizontal = [&](double value) {
        // A length of 0 draws nothing at all, not even a one-pixel stub.
        if (horzTickLength_ == 0) return;
        const int y = ToPixel(ScreenY(value));
        c.MoveTo(0, y);
        c.LineTo(horzTickLength_, y);
    };
    auto vertical = [&](double value, int length) {
        const int x = ToPixel(ScreenX(value));
        c.MoveTo(x, hp);
        c.LineTo(x, hp - length);
    };
    const int horz = GridLines(numHorzGrid_, hp);
    const int vert = GridLines(numVertGrid_, FPlotPage->Width());
    if (showHorzTicks_) {
        if (yAxisFormat_ == TMyAxisFormat::Linear) {
            const double step = (yMax_ - yMin_) / (horz + 1);
            for (int k = 1; k <= horz; ++k) horizontal(yMin_ + k * step);
        } else {
            const TDecades decades = Decades(yMin_, yMax_);
            for (int d = decades.first; d < decades.end; ++d) {
                const double low = std::pow(10.0, d);
                const double high = std::pow(10.0, d + 1);
                horizontal(low);
                for (int k = 1; k <= horz; ++k) horizontal(low + k * (high - low) / (horz + 1));
            }
        }
    }
    if (showVertTicks_) {
        if (xAxisFormat_ == TMyAxisFormat::Linear) {
            for (int a = 1; a <= 14; ++a) {
                for (int i = 1; i <= 10; ++i) {
                    // On the frequency scale, ticks are 2 pixels longer than on a log axis.
                    vertical(FrequencyIndex(std::log10(std::pow(10.0, a) * i)),
                             vertTickLength_ + 2);
                }
            }
        } else {
            const TDecades decades = Decades(xMin_, xMax_);
            for (int d = decades.first; d < decades.end; ++d) {
                const double low = std::pow(10.0, d);
                const double high = std::pow(10.0, d + 1);
                vertical(low, vertTickLength_);
                for (int k = 1; k <= vert; ++k)
                    vertical(low + k * (high - low) / (vert + 1), vertTickLength_);
            }
        }
    }
}

// Collects every input the label drawing reads into one vector of doubles, so that a single
// comparison tells whether a label page must be drawn again. The font name and yLabel_ enter as
// hashes. The first entry keeps the X key apart from the Y key. labelGeneration_ changes on each
// relayout, so a relayout always redraws both pages.
std::vector<double> LMyFFTDrawPhase::LabelKey(int which) const {
    const TPaintPage& page = which == 0 ? *FXLabelPage : *FYLabelPage;
    const TFont& font = *axisLabelFont_;
    return {static_cast<double>(which),
            static_cast<double>(page.Width()),
            static_cast<double>(page.Height()),
            static_cast<double>(Width() >= 800),
            static_cast<double>(Color()),
            static_cast<double>(std::hash<std::string>{}(font.Name())),
            static_cast<double>(font.Height()),
            static_cast<double>(font.Color()),
            static_cast<double>(font.Style().Bits()),
            xMin_,
            xMax_,
            yMin_,
            yMax_,
            yLabelScale_,
            static_cast<double>(std::hash<std::string>{}(yLabel_)),
            static_cast<double>(numHorzGrid_),
            static_cast<double>(xAxisFormat_),
            static_cast<double>(yAxisFormat_),
            static_cast<double>(xLabelFormat_),
            static_cast<double>(yLabelFormat_),
            static_cast<double>(xLabelPrecision_),
            static_cast<double>(yLabelPrecision_),
            static_cast<double>(xLabelDigits_),
            static_cast<double>(yLabelDigits_),
            static_cast<double>(FFTNuimber_),
            static_cast<double>(SampleRate_),
            static_cast<double>(labelGeneration_)};
}

void LMyFFTDrawPhase::DrawXAxisLabels() {
    // An empty or zero-sized page has nothing to draw and nothing to copy.
    if (!showXLabel_ || FXLabelPage->Width() <= 0 || FXLabelPage->Height() <= 0) return;
    // Drawn again only when something it shows has changed; copied every time.
    std::vector<double> key = LabelKey(0);
    if (fastPaths_ && key == xLabelKey_) {
        UpdatePaintPage(*FXLabelPage);
        return;
    }
    // With fast paths off, the stored key is emptied, and an empty key never equals a freshly
    // built one.
    xLabelKey_ = fastPaths_ ? std::move(key) : std::vector<double>{};
    FXLabelPage->Fill(Color());
    FXLabelPage->AssignFont(axisLabelFont_.get());
    TCanvas& c = *FXLabelPage->Surface().Canvas();
    // Views 800 pixels wide or wider label all ten frequencies; narrower views label the first
    // four.
    const int count = Width() >= 800 ? 10 : 4;
    for (int k = 0; k < count; ++k) {
        const double v = kFrequencyLabels[k];
        const double x = ScreenX(FrequencyIndex(v));
        const double f = std::pow(10.0, v);
        // Values from 1000 Hz up are printed in thousands with "KHz": 20000 gives XText(20)
        // followed by "KHz".
        const std::string text = f < 1000 ? XText(f) + "Hz" : XText(f * 0.001) + "K" + "Hz";
        // Each label is centred on its frequency's x position, 1 pixel below the page top.
        TextOn(c, ToPixel(x - 0.5 * c.TextWidth(text)), 1, text);
    }
    UpdatePaintPage(*FXLabelPage);
}

std::string LMyFFTDrawPhase::LevelLabel(double value) const {
    return YText(value * yLabelScale_) + yLabel_;
}

// The labels are right-aligned 2 pixels inside the page's right edge and are cached by key, as the
// x labels are.
void LMyFFTDrawPhase::DrawYAxisLabels() {
    if (!showYLabel_ || FYLabelPage->Width() <= 0 || FYLabelPage->Height() <= 0) return;
    std::vector<double> key = LabelKey(1);
    if (fastPaths_ && key == yLabelKey_) {
        UpdatePaintPage(*FYLabelPage);
        return;
    }
    yLabelKey_ = fastPaths_ ? std::move(key) : std::vector<double>{};
    FYLabelPage->Fill(Color());
    FYLabelPage->AssignFont(axisLabelFont_.get());
    TCanvas& c = *FYLabelPage->Surface().Canvas();
    const int pageWidth = FYLabelPage->Width();
    auto write = [&](int y, const std::string& text) {
        TextOn(c, pageWidth - c.TextWidth(text) - 2, y, text);
    };
    if (yAxisFormat_ == TMyAxisFormat::Linear) {
        // The top label always carries "+".
        write(0, "+" + LevelLabel(yMax_));
        const std::string bottom = LevelLabel(yMin_);
        // The bottom label sits so that its lower edge meets the yMin line.
        write(ToPixel(ScreenY(yMin_) - c.TextHeight(bottom)), bottom);
        const int lines = GridLines(numHorzGrid_, FPlotPage->Height());
        const double step = (yMax_ - yMin_) / (lines + 1);
        // Every second grid line is labelled, starting with the second. With yMin -30, yMax 10 and
        // 3 lines, the step is 10, giving one label at -10. Values above 0 get "+".
        for (int j = 2; j <= lines; j += 2) {
            const double v = yMin_ + j * step;
            std::string text = LevelLabel(step * j + yMin_);
            if (v > 0) text = "+" + text;
            // Each label is centred vertically on its grid line.
            write(ToPixel(ScreenY(v) - ToPixel(c.TextHeight(text) / 2.0)), text);
        }
    } else {
        const TDecades decades = Decades(yMin_, yMax_);
        // The labelled decades run from first + 1 to end - 1, each printed as 10^(d *
        // yLabelScale_). With a scale of 1 and limits 0.1 to 1000, the decades are -1 to 2, and
        // labels stand at 1, 10 and 100.
        for (int d = decades.first + 1; d < decades.end; ++d) {
            const std::string text = YText(std::pow(10.0, d * yLabelScale_)) + yLabel_;
            write(ToPixel(ScreenY(std::pow(10.0, d)) - ToPixel(c.TextHeight(text) / 2.0)), text);
        }
    }
    UpdatePaintPage(*FYLabelPage);
}

// Each title page is filled with the background, written if shown, and copied to the view. The
// right margin page is only blanked.
void LMyFFTDrawPhase::DrawTitles() {
    const TColor bg = Color();
    if (FPlotTitlePage->Width() > 0 && FPlotTitlePage->Height() > 0) {
        FPlotTitlePage->Fill(bg);
        if (showPlotTitle_) {
            FPlotTitlePage->AssignFont(plotTitleFont_.get());
            TCanvas& c = *FPlotTitlePage->Surface().Canvas();
            const int w = c.TextWidth(plotTitle_);
            const int h = c.TextHeight(plotTitle_);
            // The title page starts at the view's left edge, so the plot page's DestRect.Left is
            // added to centre the title over the plot. Its top is 1.5 text heights above the page
            // bottom.
            TextOn(c, (FPlotPage->Width() - w) / 2 + FPlotPage->DestRect.Left,
                   FPlotTitlePage->Height() - 3 * h / 2, plotTitle_);
        }
        UpdatePaintPage(*FPlotTitlePage);
    }
    if (showXTitle_ && FXTitlePage->Width() > 0) {
        FXTitlePage->Fill(bg);
        FXTitlePage->AssignFont(axisTitleFont_.get());
        TCanvas& c = *FXTitlePage->Surface().Canvas();
        const int w = c.TextWidth(xTitle_);
        const int h = c.TextHeight(xTitle_);
        TextOn(c, (FXTitlePage->Width() - w) / 2, FXTitlePage->Height() - 3 * h / 2, xTitle_);
        UpdatePaintPage(*FXTitlePage);
    }
    if (showYTitle_ && FYTitlePage->Width() > 0) {
        FYTitlePage->Fill(bg);
        // Both y title pages are cleared and take the axis title font before writing.
        FYTitleScratchPage->Fill(bg);
        FYTitlePage->AssignFont(axisTitleFont_.get());
        FYTitleScratchPage->AssignFont(axisTitleFont_.get());
        TCanvas& c = *FYTitlePage->Surface().Canvas();
        const int w = c.TextWidth(yTitle_);
        const int h = c.TextHeight(yTitle_);
        // The scratch page gets the title at its origin; MeasureLayout sizes that page to the
        // title's width and height.
        if (FYTitleScratchPage->Width() > 0)
            TextOn(*FYTitleScratchPage->Surface().Canvas(), 0, 0, yTitle_);
        // The title stands half a text height from the left, its width centred over the plot
        // page's height.
        TextOn(c, h / 2, (FPlotPage->Height() - w) / 2, yTitle_);
        UpdatePaintPage(*FYTitlePage);
    }
    // Only the margin page's width is checked before it is filled.
    if (FRightMarginPage->Width() > 0) {
        FRightMarginPage->Fill(bg);
        UpdatePaintPage(*FRightMarginPage);
    }
}

}  // namespace dsp
