// What the main window costs a user, headless at its design size, each figure beside a reference
// measured in the same run so that the times read as ratios:
// - a full repaint of the window (the Gain page in front) beside an empty form of the same size:
//   the whole window drawn into one picture, and the shown window's controls each painting
//   their own surface again;
// - a page switch (the page's button pressed, then the window repainted), going round all
//   fourteen pages, beside the full repaint;
// - showing a whole processor image (every control of every page set from the image), two
//   images taken in turn so that every iteration changes what the controls show, alone and with
//   the repaint that follows it.
// - what a channel view in the other kind costs the curves drawn over it: the Gain page's
//   overviews taken again (as on every switch to that page) and a channel page's five overlays
//   taken again after their channels were marked changed, with the drawn channels' views in the
//   kind the curves are drawn in beside the other kind, which is then computed from the same
//   filters (once per new total: so each also with every total made again before each refresh).
//   Every channel has a band cut and both crossover filters at Linkwitz-Riley -48, the longest
//   design; no repaint.
// The window is made as the program makes it, its timers on a manual clock that never moves.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "bench/framework/controls/BenchForms.h"
#include "framework/controls/Button.h"
#include "framework/graphics/Bitmap.h"
#include "mainwindow/FMain.h"
#include "model/Lunitcontrol.h"
#include "model/Plot.h"
#include "tests/mainwindow/MainWindowFixture.h"
#include "widgets/panels/VrButtons.h"

namespace dsp {
namespace {

// The window once per process: building it is not what is measured.
test::TMainWindowFixture& Window() {
    bench::EnsureApplication();
    static auto* fixture = new test::TMainWindowFixture();
    return *fixture;
}

void BM_EmptyFormRepaint(benchmark::State& state) {
    bench::EnsureApplication();
    TForm form(nullptr);
    form.AfterConstruction();
    form.SetClientWidth(Window().Window().ClientWidth());
    form.SetClientHeight(Window().Window().ClientHeight());
    for (auto _ : state) benchmark::DoNotOptimize(form.RenderToImage());
}
BENCHMARK(BM_EmptyFormRepaint)->Unit(benchmark::kMillisecond);

void BM_FullRepaint(benchmark::State& state) {
    test::TMainWindowFixture& window = Window();
    window.OpenPage(TfmMain::kPageGain);
    for (auto _ : state) benchmark::DoNotOptimize(window.Render());
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

// The window on the (headless) screen: every windowed control invalidated and painted again into
// its own surface, as after the window was uncovered.
void InvalidateAll(TWinControl& control) {
    control.Invalidate();
    for (TWinControl* child : control.WinControls()) InvalidateAll(*child);
}

void BM_FullRepaintShown(benchmark::State& state) {
    test::TMainWindowFixture& window = Window();
    window.OpenPage(TfmMain::kPageGain);
    window.Window().Show();
    bench::PaintAll(window.Window());
    for (auto _ : state) {
        InvalidateAll(window.Window());
        bench::PaintAll(window.Window());
    }
}
BENCHMARK(BM_FullRepaintShown)->Unit(benchmark::kMillisecond);

void BM_PageSwitch(benchmark::State& state) {
    test::TMainWindowFixture& window = Window();
    int page = 0;
    for (auto _ : state) {
        window.OpenPage(page);
        benchmark::DoNotOptimize(window.Render());
        page = (page + 1) % TfmMain::kPageCount;
    }
    window.OpenPage(TfmMain::kPageGain);
}
BENCHMARK(BM_PageSwitch)->Unit(benchmark::kMillisecond);

// Every channel's gain, delay, mute, polarity and equaliser band gains moved away from the
// default image, or back to it.
void ToggleImage(LUnitControl& image, bool away) {
    for (int ch = 0; ch < 9; ++ch) {
        const std::uint16_t gain = image.GetGain(ch);
        image.SetGain(ch, static_cast<std::uint16_t>(away ? gain - 40 : gain + 40));
        image.SetDelay(ch, away ? 480 : 0);
        image.SetMute(ch, away ? 1 : 0);
        image.SetPolarity(ch, away ? 1 : 0);
        for (int band = 0; band < UnitImage::BandCount(ch); ++band) {
            PeqBandParams peq = image.GetPeqBand(ch, band);
            peq.Gain = static_cast<std::uint16_t>(away ? peq.Gain - 30 : peq.Gain + 30);
            image.SetPeqBand(ch, band, peq, image.IsBandBypassed(ch, band) ? 1 : 0);
        }
    }
}

void BM_ApplyWholeImage(benchmark::State& state, bool repaint) {
    test::TMainWindowFixture& window = Window();
    window.OpenPage(0);
    LUnitControl& image = window.Window().UnitControl();
    bool away = false;
    for (auto _ : state) {
        state.PauseTiming();
        away = !away;
        ToggleImage(image, away);
        state.ResumeTiming();
        window.Window().ApplyUnitImage();
        if (repaint) benchmark::DoNotOptimize(window.Render());
    }
    if (away) ToggleImage(image, false);
    window.Window().ApplyUnitImage();
    window.OpenPage(TfmMain::kPageGain);
}
BENCHMARK_CAPTURE(BM_ApplyWholeImage, Alone, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ApplyWholeImage, WithRepaint, true)->Unit(benchmark::kMillisecond);

// Every channel with a band cut and both crossover filters at their steepest slope (code 20), or
// back to the factory image's band and filters; the image is shown again.
void SteepChannels(TfmMain& window, bool steep) {
    LUnitControl& image = window.UnitControl();
    for (int ch = 0; ch < kChannelCount; ++ch) {
        PeqBandParams peq = image.GetPeqBand(ch, 0);
        peq.Gain = steep ? 62 : 120;
        image.SetPeqBand(ch, 0, peq, 0);
        CrossoverParams c = image.GetCrossover(ch);
        c.HighPassSlope = steep ? 20 : 0;
        c.LowPassSlope = steep ? 20 : 0;
        image.SetHighPass(ch, c);
        image.SetLowPass(ch, c);
    }
    window.ApplyUnitImage();
}

void SetViews(TfmMain& window, int first, int end, bool phase) {
    for (int ch = first; ch < end; ++ch) {
        window.StripControl<TRadioButton>(phase ? "rbShowPhase" : "rbShowGain", ch)
            ->SetChecked(true);
    }
}

// Every channel's total made again (drawn on its own view), as after an edit of each: outside
// the timing.
void RemakeTotals(benchmark::State& state, TfmMain& window, int first, int end) {
    state.PauseTiming();
    for (int ch = first; ch < end; ++ch) window.ChannelPlot(ch).UpdateTotalCurve(ch);
    state.ResumeTiming();
}

// The overviews draw magnitude: every channel's view in Mag, or in Phase; the totals unchanged
// since the last refresh, or every one made again before each.
void BM_OverviewRefresh(benchmark::State& state, bool viewsInPhase, bool changed) {
    test::TMainWindowFixture& fixture = Window();
    TfmMain& window = fixture.Window();
    SteepChannels(window, true);
    SetViews(window, 0, kChannelCount, viewsInPhase);
    fixture.OpenPage(TfmMain::kPageGain);
    for (auto _ : state) {
        if (changed) RemakeTotals(state, window, 0, kChannelCount);
        window.RefreshOverviewCurves();
    }
    SetViews(window, 0, kChannelCount, false);
    SteepChannels(window, false);
}
BENCHMARK_CAPTURE(BM_OverviewRefresh, ViewsInMag, false, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OverviewRefresh, ViewsInPhase, true, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OverviewRefresh, ViewsInMagChanged, false, true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OverviewRefresh, ViewsInPhaseChanged, true, true)
    ->Unit(benchmark::kMicrosecond);

// Out1's view in Phase with the five other outputs lit on it, every one marked changed before
// each refresh: their own views in Phase too, or in Mag; their totals as they were, or made
// again before each refresh.
void BM_OverlayRefresh(benchmark::State& state, bool othersInPhase, bool changed) {
    constexpr int kOut1 = kInputCount;
    test::TMainWindowFixture& fixture = Window();
    TfmMain& window = fixture.Window();
    SteepChannels(window, true);
    SetViews(window, kOut1, kOut1 + 1, true);
    SetViews(window, kOut1 + 1, kChannelCount, othersInPhase);
    fixture.OpenPage(kOut1);
    const auto lamp = [&](int ch) {
        return window.StripControl<TVrPowerButton>("vrbShow" + std::string(1, ChannelChar(ch)),
                                                   kOut1);
    };
    for (int ch = kOut1 + 1; ch < kChannelCount; ++ch) lamp(ch)->SetActive(true);
    for (auto _ : state) {
        if (changed) RemakeTotals(state, window, kOut1 + 1, kChannelCount);
        for (int ch = kOut1 + 1; ch < kChannelCount; ++ch) window.MarkCurveDirty(ch);
        window.RefreshOverlayCurves(kOut1);
    }
    for (int ch = kOut1 + 1; ch < kChannelCount; ++ch) lamp(ch)->SetActive(false);
    SetViews(window, kOut1, kChannelCount, false);
    SteepChannels(window, false);
    fixture.OpenPage(TfmMain::kPageGain);
}
BENCHMARK_CAPTURE(BM_OverlayRefresh, OthersInPhase, true, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OverlayRefresh, OthersInMag, false, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OverlayRefresh, OthersInPhaseChanged, true, true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OverlayRefresh, OthersInMagChanged, false, true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dsp
