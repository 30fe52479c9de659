// Axes: the scale and its events, the value-pixel mapping, tick generation, and the value texts.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "framework/core/Exceptions.h"
#include "tests/plot/engine/PlotTestSupport.h"

namespace dsp {
namespace {

// Non-finite inputs fed to the setters and conversions below.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Collects the positions of the shown major ticks, in tick-list order. Hidden ticks are left out.
// Minors does the same for minor ticks.
std::vector<double> Majors(const TiPlotAxis& axis) {
    std::vector<double> values;
    for (int i = 0; i < axis.TickListCount(); ++i) {
        const TiPlotTickObject& tick = axis.GetTick(i);
        if (tick.TickType == ipttMajor && tick.Show) values.push_back(tick.Position);
    }
    return values;
}

std::vector<double> Minors(const TiPlotAxis& axis) {
    std::vector<double> values;
    for (int i = 0; i < axis.TickListCount(); ++i) {
        const TiPlotTickObject& tick = axis.GetTick(i);
        if (tick.TickType == ipttMinor && tick.Show) values.push_back(tick.Position);
    }
    return values;
}

class PlotAxisTest : public ::testing::Test {
protected:
    // Each call adds a new Y axis to the plot, gives it the draw rectangle and computes its scale
    // rectangle. Pixel conversions then work in that rectangle, measuring text on the fixture's 10
    // by 10 bitmap.
    TiPlotYAxis* VerticalAxis(TRect drawRect) {
        TiPlotYAxis* axis = plot_.GetYAxis(plot_.AddYAxis());
        axis->SetDrawRect(drawRect);
        axis->CalcScaleRect(canvas_.Canvas());
        return axis;
    }
    TiPlotComponent plot_{nullptr};
    TBitmap canvas_{10, 10};
};

TEST_F(PlotAxisTest, TheProgramsAxesHaveMajorsFromMinus100To20) {
    test::TAxesPlot transfer(nullptr);
    transfer.SetBounds(0, 0, 620, 230);
    test::ConfigureAsTransferPlot(transfer);
    test::RenderPlot(transfer);
    const std::vector<double> majors = {-100, -80, -60, -40, -20, 0, 20};
    TiPlotXAxis* x = transfer.GetXAxis(0);
    TiPlotYAxis* y = transfer.GetYAxis(0);
    // X has seven majors, 20 apart. Its 24 minors are four in each of the six gaps, starting at
    // -100 + 20/5 = -96.
    EXPECT_EQ(Majors(*x), majors);
    EXPECT_EQ(x->MajorIncrement(), 20);  // the desired increment is taken
    EXPECT_EQ(Minors(*x).size(), 24u);   // four between every two majors
    EXPECT_EQ(Minors(*x)[0], -96);
    EXPECT_EQ(Majors(*y), majors);
    EXPECT_EQ(y->MajorIncrement(), 20);  // the desired 10 leaves no room for the labels
    // The Y axis falls back from the desired 10 to 20, leaving one minor at each odd ten between
    // its majors: six in all.
    EXPECT_EQ(Minors(*y), (std::vector<double>{-90, -70, -50, -30, -10, 10}));
    EXPECT_EQ(x->GetTick(0).Text, "-100");
}

TEST_F(PlotAxisTest, PositionToPixelsRoundsHalvesToEvenAndStaysDrawable) {
    // The rectangle runs from 100 to 400, and the range -100..20 over its 300 pixels gives 2.5
    // pixels per unit, with Y growing downwards. So -40 lands at 400 - 60 × 2.5 = 250, and -70 at
    // 400 - 30 × 2.5 = 325.
    TiPlotYAxis* axis = VerticalAxis({0, 100, 40, 400});
    axis->SetMin(-100);
    axis->SetSpan(120);
    axis->CalcScaleRect(canvas_.Canvas());
    EXPECT_EQ(axis->PositionToPixels(-40), 250);
    EXPECT_EQ(axis->PositionToPixels(-70), 325);
    // Values far out clamp to ±32000, +infinity to the top clamp, and NaN to 400, the pixel of
    // Min. PixelsToPosition(250) gives -40 back.
    EXPECT_EQ(axis->PositionToPixels(1e6), -32000);
    EXPECT_EQ(axis->PositionToPixels(-1e6), 32000);
    EXPECT_EQ(axis->PositionToPixels(kInf), -32000);
    EXPECT_EQ(axis->PositionToPixels(kNaN), 400);
    EXPECT_EQ(axis->PixelsToPosition(250), -40);

    // On the default range 0..100, 50 pixels give 0.5 pixels per unit. The value 1 lands at 49.5
    // and rounds to the even 50, and 3 lands at 48.5 and rounds to 48.
    TiPlotYAxis* half = VerticalAxis({0, 0, 40, 50});
    half->CalcScaleRect(canvas_.Canvas());
    EXPECT_EQ(half->PositionToPixels(1), 50);
    EXPECT_EQ(half->PositionToPixels(3), 48);

    // Three decades over 600 pixels give 200 pixels per decade, so 1000 sits at 0. 1e-300 is 300
    // decades below 1 and clamps to 32000.
    TiPlotYAxis* log = VerticalAxis({0, 0, 40, 600});
    log->SetScaleType(ipstLog10);
    log->SetMinSpan(1, 999);
    log->CalcScaleRect(canvas_.Canvas());
    EXPECT_EQ(log->PositionToPixels(1e-300), 32000);
    EXPECT_EQ(log->PositionToPixels(1000), 0);
}

// A trace converts its points' X through a pixel run, which skips the conversion of values
// inside a range already known to give one pixel. Every value must still get the pixel its own
// conversion gives: on axes of either direction, fine and coarse scales, values on the
// rounding edges, values stepping back, and values far enough out to be clamped.
TEST_F(PlotAxisTest, APixelRunGivesEveryValueThePixelOfItsOwnConversion) {
    // Each map has a pixel start, a Min and pixels per unit, covering both signs of pixels per
    // unit and scales from about 1e-7 to 1e5.
    const TiPlotAxis::TLinearPixels maps[] = {
        {true, 780, 0, -780.0 / 1e6}, {true, 20, 0, 780.0 / 1e5}, {true, 300, -100, 3.7},
        {true, 399, 1e9, -1e-7},      {true, 10, 0, 1e5},         {true, 0, 0.1, -1.0 / 3}};
    // The fixed seed makes the 4000-step value sequence the same on every run.
    std::mt19937 random(31);
    for (const TiPlotAxis::TLinearPixels& map : maps) {
        SCOPED_TRACE(::testing::Message()
                     << "start " << map.Start << " per unit " << map.PixelsPerUnit);
        const double pixelWidth = std::abs(1 / map.PixelsPerUnit);
        std::vector<double> values;
        // Starts three pixel widths below Min. Most steps move forward by at most 0.3 of a pixel,
        // so several values fall within one pixel.
        double x = map.Min - 3 * pixelWidth;
        for (int i = 0; i < 4000; ++i) {
            const int kind = std::uniform_int_distribution<int>(0, 19)(random);
            if (kind == 0) {
                // About one step in twenty goes back by up to five pixels.
                x -= pixelWidth * std::uniform_real_distribution<double>(0, 5)(random);
            } else if (kind == 1) {
                // Onto a rounding edge, and the next values either side of it.
                const double k = std::round((x - map.Min) * map.PixelsPerUnit);
                // Lands exactly k + 0.5 pixels from Min, where rounding turns, and also pushes the
                // doubles just below and just above it.
                x = map.Min + (k + 0.5) / map.PixelsPerUnit;
                values.push_back(std::nextafter(x, -kInf));
                values.push_back(x);
                x = std::nextafter(x, kInf);
            } else if (kind == 2) {
                // Values 1e12 out, alternately above and below, must be clamped the same way
                // through the run.
                values.push_back(map.Min + 1e12 * (i % 2 == 0 ? 1 : -1));
            } else {
                x += pixelWidth * std::uniform_real_distribution<double>(0, 0.3)(random);
            }
            values.push_back(x);
        }
        // A single run is given every value in order, so anything it keeps from earlier values is
        // checked against later ones.
        TiPlotAxis::TPixelRun run(map);
        for (const double value : values) ASSERT_EQ(run(value), map(value)) << value;
    }
}

TEST_F(PlotAxisTest, NonFiniteValuesNeverReachTheScale) {
    TiPlotXAxis* axis = plot_.GetXAxis(plot_.AddXAxis());
    int events = 0;
    plot_.OnXAxisMinSpanChange = [&](int, double, double, double, double) { ++events; };
    // Every NaN or infinite argument is refused: Min stays 0, Span 100 and the desired increment
    // 0, and no MinSpan event is raised.
    axis->SetMin(kNaN);
    axis->SetSpan(kInf);
    axis->SetSpan(kNaN);
    axis->SetMinSpan(kNaN, 5);
    axis->SetMinSpan(5, -kInf);
    axis->SetDesiredIncrement(kNaN);
    EXPECT_EQ(axis->Min(), 0);
    EXPECT_EQ(axis->Span(), 100);
    EXPECT_EQ(axis->DesiredIncrement(), 0);
    EXPECT_EQ(events, 0);
    // A zero span is raised to 1e-300, a Min of -1e305 is clamped to -1e300, and a negative
    // desired increment becomes 0.
    axis->SetSpan(0);
    EXPECT_EQ(axis->Span(), 1e-300);
    axis->SetMin(-1e305);
    EXPECT_EQ(axis->Min(), -1e300);
    axis->SetDesiredIncrement(-3);
    EXPECT_EQ(axis->DesiredIncrement(), 0);
}

TEST_F(PlotAxisTest, ScaleEventsFollowTheSettersAndMinSpanRaisesOneSet) {
    TiPlotXAxis* axis = plot_.GetXAxis(plot_.AddXAxis());
    std::vector<std::string> log;
    plot_.OnXAxisMinChange = [&](int i, double a, double b) {
        log.push_back("min " + std::to_string(i) + " " + std::to_string(int(a)) + ">" +
                      std::to_string(int(b)));
    };
    plot_.OnXAxisSpanChange = [&](int, double a, double b) {
        log.push_back("span " + std::to_string(int(a)) + ">" + std::to_string(int(b)));
    };
    plot_.OnXAxisMinSpanChange = [&](int, double m0, double s0, double m1, double s1) {
        log.push_back("both " + std::to_string(int(m0)) + "," + std::to_string(int(s0)) + ">" +
                      std::to_string(int(m1)) + "," + std::to_string(int(s1)));
    };
    axis->SetMin(10);
    axis->SetSpan(50);
    axis->SetMinSpan(10, 50);
    axis->SetMinSpan(-5, 50);
    // SetMin and SetSpan each raise their own event and then the combined one. SetMinSpan with
    // unchanged values raises nothing, and with only Min changed it raises the Min event and then
    // the combined one.
    EXPECT_EQ(log,
              (std::vector<std::string>{"min 0 0>10", "both 0,100>10,100", "span 100>50",
                                        "both 10,100>10,50", "min 0 10>-5", "both 10,50>-5,50"}));
    log.clear();
    axis->SetMin(-100);
    log.clear();
    // Switching to log lifts a Min of -100 to 1 without any event. The span stays 50, so Max is 51
    // and Mid is (1 + 51) / 2 = 26.
    axis->SetScaleType(ipstLog10);
    EXPECT_EQ(axis->Min(), 1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(axis->Max(), 51);
    EXPECT_EQ(axis->Mid(), 26);
}

TEST_F(PlotAxisTest, TrackingResumesTheRangeItWasPausedAt) {
    TiPlotXAxis* axis = plot_.GetXAxis(plot_.AddXAxis());
    axis->SetMinSpan(10, 20);
    axis->SetTrackingEnabled(false);
    axis->SetMinSpan(500, 5);
    // Re-enabling tracking brings back the 10 and 20 the axis had when tracking was turned off,
    // dropping the 500 and 5 set in between.
    axis->SetTrackingEnabled(true);
    EXPECT_EQ(axis->Min(), 10);
    EXPECT_EQ(axis->Span(), 20);
}

TEST_F(PlotAxisTest, PercentToPositionUsesTheShareExceptOnAReversedScale) {
    TiPlotXAxis* axis = plot_.GetXAxis(plot_.AddXAxis());
    axis->SetMinSpan(0, 200);
    axis->SetStartStopPercent(50, 100);
    // The axis fills 50..100 percent, so 0.75 is halfway along it: 0.5 × 200 = 100. Reversed, the
    // result is 200 × (1 - 0.75) = 50. With start and stop both at 40 the share has no width, and
    // the result is 0, the axis Min.
    EXPECT_EQ(axis->PercentToPosition(0.75), 100);
    axis->SetReverseScale(true);
    EXPECT_EQ(axis->PercentToPosition(0.75), 50);
    axis->SetStartStopPercent(40, 40);
    EXPECT_EQ(axis->PercentToPosition(0.75), 0);
}

// The Min setter lets a log axis's Min reach 0 or below; every conversion then takes the scale
// from 1 as PositionToPixels does, and goes back where it came from.
TEST_F(PlotAxisTest, ALogAxisWithMinAtOrBelowZeroConvertsBothWays) {
    for (const double min : {0.0, -5.0}) {
        TiPlotYAxis* axis = VerticalAxis({0, 0, 40, 600});
        axis->SetScaleType(ipstLog10);
        axis->SetMinSpan(1, 999);
        axis->SetMin(min);
        ASSERT_EQ(axis->Min(), min);
        axis->CalcScaleRect(canvas_.Canvas());
        // 10 lands at 400, one decade up from the bottom at 600 at 200 pixels per decade. Percent
        // 2/3 is two decades up, which is 100.
        EXPECT_EQ(axis->PositionToPixels(10), 400) << min;
        EXPECT_NEAR(axis->PixelsToPosition(400), 10, 1e-9) << min;
        EXPECT_NEAR(axis->PercentToPosition(2.0 / 3), 100, 1e-9) << min;
    }
}

TEST_F(PlotAxisTest, LogAxisTicksEveryDecadeWithItsMinors) {
    TiPlotYAxis* axis = VerticalAxis({0, 0, 60, 600});
    axis->SetScaleType(ipstLog10);
    axis->SetMinSpan(1, 999);
    axis->GenerateTicks(canvas_.Canvas());
    // The minors are 2..9 in each of the three decades, 8 × 3 = 24, from 2 to 900.
    EXPECT_EQ(Majors(*axis), (std::vector<double>{1, 10, 100, 1000}));
    const std::vector<double> minors = Minors(*axis);
    EXPECT_EQ(minors.size(), 24u);
    EXPECT_EQ(minors.front(), 2);
    EXPECT_EQ(minors.back(), 900);
    EXPECT_EQ(axis->GetTick(0).Text, "1.00");
}

TEST_F(PlotAxisTest, TooManyTicksBecomeOneInTheMiddle) {
    TiPlotXAxis* axis = plot_.GetXAxis(plot_.AddXAxis());
    // Over the default 0..100 with an increment of 1 and 100 minors per major, the list would run
    // to about ten thousand ticks. The whole list is expected to fall to one tick at 50, the
    // middle of the range.
    axis->SetDrawRect({0, 0, 6000, 40});
    axis->SetLabelsVisible(false);
    axis->SetLabelSeparation(0);
    axis->SetLabelsMinLength(0);
    axis->SetDesiredIncrement(1);
    axis->SetMinorCount(100);
    axis->GenerateTicks(canvas_.Canvas());
    ASSERT_EQ(axis->TickListCount(), 1);
    EXPECT_EQ(axis->GetTick(0).Position, 50);
}

// At 1e16 the spacing of doubles is 2: a step back by the increment 1 from the desired start
// does not move. The axis is long enough (80 increments with room for a minor tick each) to take
// the desired increment. Every value is within the setters' limits, so a plot file can ask for
// it.
TEST_F(PlotAxisTest, ADesiredStartBeyondThePrecisionOfItsIncrementStillPaints) {
    test::TAxesPlot plot(nullptr);
    plot.SetBounds(0, 0, 300, 400);
    TiPlotYAxis* axis = plot.GetYAxis(0);
    axis->SetLabelsVisible(false);
    axis->SetDesiredIncrement(1);
    axis->SetMin(1e16);
    axis->SetSpan(80);
    // The desired start lies 40 above Min, inside the 80-wide range. The shown majors must fall
    // within 1e16..1e16 + 80.
    axis->SetDesiredStart(1e16 + 40);
    test::RenderPlot(plot);
    const std::vector<double> majors = Majors(*axis);
    ASSERT_FALSE(majors.empty());
    EXPECT_GE(majors.front(), 1e16);
    EXPECT_LE(majors.back(), 1e16 + 80);
}

TEST_F(PlotAxisTest, CustomTicksAreKeptAndOnlyPlaced) {
    // On 0..100 over 200 pixels, the custom 25 lands at 200 - 50 = 150. The tick at 150 lies
    // beyond Max and stays in the list, but hidden.
    TiPlotYAxis* axis = VerticalAxis({0, 0, 60, 200});
    axis->TickListAdd(25, "quarter", ipttMajor);
    axis->TickListAdd(150, "off", ipttMajor);
    axis->SetTickListCustom(true);
    axis->GenerateTicks(canvas_.Canvas());
    ASSERT_EQ(axis->TickListCount(), 2);
    EXPECT_TRUE(axis->GetTick(0).Show);
    EXPECT_EQ(axis->GetTick(0).PositionPixels, 150);
    EXPECT_FALSE(axis->GetTick(1).Show);
    // On a log scale, adding a tick at 0 throws with this message.
    axis->SetScaleType(ipstLog10);
    try {
        axis->TickListAdd(0, "zero", ipttMajor);
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Log Scale Requires Position to be Greater Than Zero");
    }
}

// One label case: the axis's format settings, its scale and span from a Min of 1, the value, and
// the text expected.
struct FormatCase {
    TiPlotTextFormat style;
    int precision;
    TiPrecisionStyle precisionStyle;
    TiPlotScaleType scale;
    double span;
    const char* dateTimeFormat;
    double value;
    const char* text;
};

TEST_F(PlotAxisTest, LabelTextsInEveryFormatStyle) {
    // Price32nds writes two digits of 32nds and then one digit of eighths of a 32nd. 0.515625 × 32
    // = 16.5 gives "164", and 0.984375 × 32 = 31.5 gives "314". In the date-time cases, 2.5 days
    // is day 2 and 12:00:00.
    const FormatCase cases[] = {
        {iptfValue, 2, ipsSignificantDigits, ipstLinear, 120, "", -100, "-100"},
        {iptfValue, 2, ipsSignificantDigits, ipstLinear, 120, "", 20, "20"},
        {iptfValue, 3, ipsSignificantDigits, ipstLinear, 0.5, "", 0.25, "0.250"},
        {iptfValue, 3, ipsSignificantDigits, ipstLog10, 999, "", 500, "500"},
        {iptfValue, 3, ipsSignificantDigits, ipstLog10, 999, "", 0.05, "0.050"},
        {iptfValue, 3, ipsSignificantDigits, ipstLog10, 999, "", 5000, "5000"},
        {iptfValue, 3, ipsSignificantDigits, ipstLog10, 999, "", 0, "Unknown"},
        {iptfExponent, 3, ipsSignificantDigits, ipstLinear, 100, "", 12345, "1.23E+004"},
        {iptfExponent, 2, ipsFixedDecimalPoints, ipstLinear, 100, "", 12345, "1.23E+004"},
        {iptfPrefix, 3, ipsSignificantDigits, ipstLinear, 120, "", 5678.9, "5.68K"},
        {iptfPrefix, 3, ipsSignificantDigits, ipstLinear, 120, "", -0.0005, "-0.500m"},
        {iptfPrefix, 3, ipsSignificantDigits, ipstLinear, 120, "", 0.002, "0.00200"},
        {iptfPrefix, 3, ipsSignificantDigits, ipstLinear, 120, "", 0, "0.0"},
        {iptfPrefix, 3, ipsSignificantDigits, ipstLinear, 120, "", 2e-7, "0.200\xC2\xB5"},
        {iptfPrefix, 3, ipsSignificantDigits, ipstLinear, 120, "", 1e30, "Unknown"},
        {iptfPrice32nds, 3, ipsSignificantDigits, ipstLinear, 1, "", 101.515625, "101.164"},
        {iptfPrice32nds, 3, ipsSignificantDigits, ipstLinear, 1, "", 99.03125, "99.010"},
        {iptfPrice32nds, 3, ipsSignificantDigits, ipstLinear, 1, "", 12.25, "12.080"},
        {iptfPrice32nds, 3, ipsSignificantDigits, ipstLinear, 1, "", 100, "100.000"},
        {iptfPrice32nds, 3, ipsSignificantDigits, ipstLinear, 1, "", 0.984375, "0.314"},
        {iptfDateTime, 3, ipsSignificantDigits, ipstLinear, 1, "Jhh:nn:ss", 2.5, "2 12:00:00"},
        {iptfDateTime, 3, ipsSignificantDigits, ipstLinear, 1, "hh:nn:ss", 2.5, "12:00:00"},
        {iptfThousands, 2, ipsFixedDecimalPoints, ipstLinear, 1, "", 9876543.5, "9,876,543.50"},
        {iptfThousands, 0, ipsFixedDecimalPoints, ipstLinear, 1, "", 9876543.5, "9,876,544"},
        {iptfValue, -1, ipsFixedDecimalPoints, ipstLinear, 1, "", 1, "Error"},
    };
    for (const FormatCase& c : cases) {
        // Each case gets a fresh X axis, so no setting carries over from the case before.
        TiPlotXAxis* axis = plot_.GetXAxis(plot_.AddXAxis());
        axis->SetScaleType(c.scale);
        axis->SetMinSpan(1, c.span);
        axis->SetLabelsFormatStyle(c.style);
        axis->SetLabelsPrecision(c.precision);
        axis->SetLabelsPrecisionStyle(c.precisionStyle);
        axis->SetDateTimeFormat(c.dateTimeFormat);
        EXPECT_EQ(axis->GetLabelText(c.value), c.text) << c.style << " " << c.value;
    }
}

TEST_F(PlotAxisTest, CustomizeHandlerTextWinsOverTheLabelAndNothingRunsWhileLoading) {
    TiPlotXAxis* axis = plot_.GetXAxis(plot_.AddXAxis());
    int calls = 0;
    plot_.OnXAxisCustomizeLabel = [&](int, double, std::string& label) {
        ++calls;
        label = "from label";
        // On its second call the handler also sets the axis's event text, which wins over the
        // label it returns. While loading, the handler is not called and the plain "5" comes back.
        if (calls == 2) plot_.GetXAxis(0)->SetCustomizeLabelEventText("from axis");
    };
    EXPECT_EQ(axis->GetLabelText(5), "from label");
    EXPECT_EQ(axis->GetLabelText(5), "from axis");
    plot_.SetLoading(true);
    EXPECT_EQ(axis->GetLabelText(5), "5");
    plot_.SetLoading(false);

    axis->SetScaleType(ipstLog10);
    // A log axis gives "Unknown" for 0 without calling the handler, so the count stays 2.
    EXPECT_EQ(axis->GetLabelText(0), "Unknown");
    EXPECT_EQ(calls, 2);
}

TEST_F(PlotAxisTest, CursorAndLegendTextsAreOneLineAndFallBackToTheLabelSettings) {
    TiPlotXAxis* axis = plot_.GetXAxis(plot_.AddXAxis());
    plot_.OnXAxisCustomizeLabel = [](int, double, std::string& label) { label = "a\r\nb\rc\nd"; };
    EXPECT_EQ(axis->GetLabelText(1), "a\r\nb\rc\nd");
    // The cursor and legend texts turn "\r\n" and a lone "\r" into spaces but keep a lone "\n".
    // The label text keeps all of them.
    EXPECT_EQ(axis->GetCursorText(1), "a b c\nd");
    EXPECT_EQ(axis->GetLegendText(1), "a b c\nd");
    plot_.OnXAxisCustomizeLabel = nullptr;
    axis->SetCursorUseDefaultFormat(false);
    axis->SetCursorPrecision(4);
    axis->SetCursorPrecisionStyle(ipsFixedDecimalPoints);
    // With its own format, four fixed decimals give "1.0000" for the cursor, while the label still
    // shows "1".
    EXPECT_EQ(axis->GetCursorText(1), "1.0000");
    EXPECT_EQ(axis->GetLabelText(1), "1");
}

TEST_F(PlotAxisTest, MinLengthGrowsOnlyWhileTheWidestLabelIsMeasured) {
    TiPlotXAxis* axis = plot_.GetXAxis(plot_.AddXAxis());
    axis->SetMinSpan(0, 1e7);
    axis->SetLabelsPrecision(8);
    axis->SetLabelsMinLengthAutoAdjust(true);
    // Formatting an eight-digit value leaves the minimum length at 5. Only measuring the widest
    // label raises it.
    axis->GetLabelText(12345678);
    EXPECT_EQ(axis->LabelsMinLength(), 5);
    axis->GetLabelsMaxWidth(canvas_.Canvas(), axis->LabelsFont());
    EXPECT_EQ(axis->LabelsMinLength(), 8);  // "10000000", the width sample
}

TEST_F(PlotAxisTest, LegendMinimumWidthCountsZeroWidths) {
    TiPlotXAxis* axis = plot_.GetXAxis(plot_.AddXAxis());
    TCanvas* c = canvas_.Canvas();
    // The labels font is assigned first so that "0" is measured in it. The default legend minimum
    // is five of these widths, and with the legend's own format and a length of 2 it is two.
    c->Font()->Assign(axis->LabelsFont());
    const int zero = c->TextWidth("0");
    EXPECT_EQ(axis->GetLegendMinTextWidth(c, axis->LabelsFont()), zero * 5);
    axis->SetLegendUseDefaultFormat(false);
    axis->SetLegendMinLength(2);
    EXPECT_EQ(axis->GetLegendMinTextWidth(c, axis->LabelsFont()), zero * 2);
}

}  // namespace
}  // namespace dsp
