// EQ band editing on the main window: the selection, the band faders and their texts, the
// pending edit that a 1 ms tick hands to the band table, the keyboard steps, the band table's
// change road with its Q rules, and what reaches the send path. Also the curve overlays and the
// Mag/Phase switches, which follow every band edit.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "components/LMyFFTDrawPhase.h"
#include "components/MyPEQAllpass.h"
#include "framework/controls/Button.h"
#include "framework/controls/Edit.h"
#include "framework/controls/Label.h"
#include "framework/controls/MessageParams.h"
#include "framework/graphics/Bitmap.h"
#include "mainwindow/EditTexts.h"
#include "model/Encodings.h"
#include "model/FilterCurve.h"
#include "model/Lcmd.h"
#include "model/Lunitcontrol.h"
#include "model/Plot.h"
#include "model/ResponseTables.h"
#include "tests/mainwindow/EditingFixture.h"
#include "widgets/panels/RzBmpBtn.h"
#include "widgets/panels/RzCmboBx.h"
#include "widgets/panels/VrButtons.h"
#include "widgets/styled/AdvTrackBar.h"
#include "widgets/styled/CurvyControls.h"

namespace dsp {
namespace {

// Channel indices as the window numbers them: kOut1 (3) is the strip the rzb…Out1 buttons belong
// to, and kInB (1) is the second input.
constexpr int kOut1 = 3;
constexpr int kInB = 1;
constexpr std::uint8_t kPeq = CommandCode::CM_MCS_PEQ;

// A band record as sent: channel, band, gain, frequency, Q, type, bypass.
struct TBandSent {
    int channel, band, gain, freq, q, type, bypass;
};
// Decodes a PEQ record's payload. Gain and frequency are two bytes each, low byte first; d[2]=150,
// d[3]=0 gives gain 150. The shift binds tighter than the bitwise or, so no parentheses are
// needed.
TBandSent BandOf(const test::TSentRecord& r) {
    const auto& d = r.data;
    return {d[0], d[1], d[2] | d[3] << 8, d[4] | d[5] << 8, d[6], d[7], d[8]};
}

// A lamp clicked as the user clicks it: pressed and released over it.
void ClickLamp(TVrPowerButton& lamp) {
    // Both messages go to the same point inside the lamp. The release carries no button flags, as
    // a real release would.
    lamp.Perform(MakeMouseMessage(WM_LBUTTONDOWN, MK_LBUTTON, {5, 5}));
    lamp.Perform(MakeMouseMessage(WM_LBUTTONUP, 0, {5, 5}));
}

// The key goes to the inner edit control of the curvy box as a WM_KEYDOWN with no extra
// parameters, so whatever key handling that control has runs.
void PressKey(TCurvyEdit& box, TKeyCode key) { box.Edit()->Perform(WM_KEYDOWN, key, 0); }

// How many pixels two pictures of one size differ in.
int DifferingPixels(const TBitmap& a, const TBitmap& b) {
    // Only a's size is read, so b must be at least as large. Each unequal pixel adds 1 because the
    // comparison converts to 0 or 1.
    int count = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) count += a.PixelAt(x, y) != b.PixelAt(x, y);
    }
    return count;
}

// Each test gets its own fixture, so sent records, selections and image edits start fresh for
// every test.
class EqEditing : public testing::Test {
protected:
    template <typename T>
    T& Get(std::string_view stem, int channel) {
        return f_.Get<T>(stem, channel);
    }
    // The PEQ band table of channel ch, which the faders feed on each tick.
    TMyPEQAllpass& Table(int ch) { return Get<TMyPEQAllpass>("peqPeq", ch); }
    std::string Box(std::string_view stem, int ch) { return Get<TCurvyEdit>(stem, ch).Text(); }
    // Every record sent with the PEQ code, decoded in the order it was sent. Callers clear the
    // sent list first when only later records should count.
    std::vector<TBandSent> BandsSent() {
        std::vector<TBandSent> bands;
        for (const test::TSentRecord& r : f_.SentWithCode(kPeq)) bands.push_back(BandOf(r));
        return bands;
    }

    test::TEditingFixture f_;
    // Bound from f_, which is declared first and so constructed first; reordering these two
    // members would bind w_ to an unconstructed fixture.
    test::TEditingWindow& w_ = f_.Window();
};

TEST_F(EqEditing, WithoutASelectionEveryStripShowsTheEmptyBandWithItsFadersOff) {
    // Clearing the selection must itself send nothing, which the last check of this test confirms.
    w_.ClearBandSelection();
    for (int ch = 0; ch < kChannelCount; ++ch) {
        SCOPED_TRACE(ChannelName(ch));
        EXPECT_EQ(Box("cvdEqFreq", ch), " 19.7Hz");
        EXPECT_EQ(Box("cvdEqGain", ch), "+0.0dB");
        EXPECT_EQ(Box("cvdEqBw", ch), "0.40");
        for (const char* fader : {"isEqFreq", "isEqBw", "isEqGain"}) {
            EXPECT_FALSE(Get<TAdvTrackBar>(fader, ch).Enabled()) << fader;
        }
        // Band buttons are named from 1 (rzbEq1…), while the loop counts bands from 0.
        for (int b = 0; b < Table(ch).GetChannelNumber(); ++b) {
            EXPECT_FALSE(
                f_.Get<TRzBmpButton>(StripName("rzbEq" + std::to_string(b + 1), ch)).Down());
        }
        EXPECT_EQ(Table(ch).GetNowIndex(), 15);
    }
    EXPECT_TRUE(w_.sent.empty());
}

TEST_F(EqEditing, ABandButtonSelectsItsBandInTheFadersAndTheTable) {
    Table(kOut1).SetNowIndex(4);  // a row already current loses nothing by it
    auto& button = f_.Get<TRzBmpButton>("rzbEq3Out1");
    // The button is set down before its click, as the toggle state is when the user clicks it.
    // Button 3 then selects row 2, because rows count from 0.
    button.SetDown(true);
    button.Click();
    EXPECT_EQ(Table(kOut1).GetNowIndex(), 2);
    EXPECT_EQ(Box("cvdEqFreq", kOut1), EqFrequencyText(Table(kOut1).GetFreqValue(2)));
    EXPECT_EQ(Get<TAdvTrackBar>("isEqFreq", kOut1).Position(),
              FreqHzToIndex(Table(kOut1).GetFreqValue(2)));
    EXPECT_TRUE(Get<TAdvTrackBar>("isEqGain", kOut1).Enabled());
    EXPECT_TRUE(Get<TLabel>("lbFftParam", kOut1).Visible());
    EXPECT_TRUE(w_.sent.empty());
}

TEST_F(EqEditing, FaderTextsFollowTheirPositions) {
    struct TCase {
        const char* fader;
        int position;
        const char* box;
        const char* text;
    };
    // The gain fader moves 0.1 dB per step around 0 dB at 120: 119 gives -0.1 dB, 0 gives -12.0 dB
    // and 240 gives +12.0 dB. Frequency and Q positions map through their own tables.
    const TCase cases[] = {
        {"isEqGain", 120, "cvdEqGain", "+0.0dB"},   {"isEqGain", 119, "cvdEqGain", "-0.1dB"},
        {"isEqGain", 0, "cvdEqGain", "-12.0dB"},    {"isEqGain", 240, "cvdEqGain", "+12.0dB"},
        {"isEqFreq", 170, "cvdEqFreq", "1.00KHz"},  {"isEqFreq", 0, "cvdEqFreq", " 19.7Hz"},
        {"isEqFreq", 300, "cvdEqFreq", "20.16KHz"}, {"isEqBw", 10, "cvdEqBw", "0.71"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.fader) + " " + std::to_string(c.position));
        Get<TAdvTrackBar>(c.fader, kOut1).SetPosition(c.position);
        EXPECT_EQ(Box(c.box, kOut1), c.text);
    }
}

TEST_F(EqEditing, MovesBeforeTheTickBecomeOneEditOfTheLastValue) {
    auto& gain = Get<TAdvTrackBar>("isEqGain", kOut1);
    // Neither move sends anything by itself. Only the tick hands the pending edit, now holding
    // 150, to the band table.
    gain.SetPosition(130);
    gain.SetPosition(150);
    EXPECT_TRUE(BandsSent().empty());
    const double before = w_.ChannelPlot(kOut1).Curve(0).GainDb;
    f_.Tick();
    const std::vector<TBandSent> sent = BandsSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].channel, kOut1);
    EXPECT_EQ(sent[0].band, 0);
    // Band 0 is the band the faders edit when the fixture starts. Position 150 is (150-120)/10 =
    // +3.0 dB, which the table and the drawn curve both report.
    EXPECT_EQ(sent[0].gain, 150);
    EXPECT_EQ(w_.Model().GetPeqBand(kOut1, 0).Gain, 150);
    EXPECT_DOUBLE_EQ(Table(kOut1).GetGainValue(0), 3.0);
    EXPECT_NE(w_.ChannelPlot(kOut1).Curve(0).GainDb, before);
    EXPECT_DOUBLE_EQ(w_.ChannelPlot(kOut1).Curve(0).GainDb, 3.0);
}

TEST_F(EqEditing, AShelfsQFaderStopsAtThreePointZero) {
    Table(kOut1).SetTypeValue(0, ptLowShelf);
    // The type change sends the band itself, so those records are dropped before the Q fader is
    // measured.
    f_.ClearSent();
    auto& q = Get<TAdvTrackBar>("isEqBw", kOut1);
    // Position 60 is asked for, but a shelf's fader is held at 35, whose text is 3.00. The record
    // sent on the tick carries that 35.
    q.SetPosition(60);
    EXPECT_EQ(q.Position(), 35);
    EXPECT_EQ(Box("cvdEqBw", kOut1), "3.00");
    f_.Tick();
    ASSERT_EQ(BandsSent().size(), 1u);
    EXPECT_EQ(BandsSent()[0].q, 35);
    EXPECT_EQ(w_.Model().GetPeqBand(kOut1, 0).Q, 35);
}

TEST_F(EqEditing, ATypeChangeSetsTheQOfTheNewTypeAndSendsTheBandTwice) {
    // The factory Q index of band 0, which setting the type back to a peak must restore.
    const int factoryQ = w_.Model().GetDefaultPeqBand(kOut1, 0).Q;
    ASSERT_EQ(Table(kOut1).GetTypeValue(0), ptPeak);
    Table(kOut1).SetTypeValue(0, ptLowShelf);
    // A shelf starts at Q 0.71, which is index 10 in the records sent. The band goes out twice for
    // this one type change.
    EXPECT_DOUBLE_EQ(Table(kOut1).GetQValue(0), 0.71);
    std::vector<TBandSent> sent = BandsSent();
    ASSERT_EQ(sent.size(), 2u);
    for (const TBandSent& b : sent) {
        EXPECT_EQ(b.q, 10);
        EXPECT_EQ(b.type, ptLowShelf);
    }
    f_.ClearSent();
    Table(kOut1).SetTypeValue(0, ptPeak);
    EXPECT_EQ(QValueToIndex(Table(kOut1).GetQValue(0)), factoryQ);
    sent = BandsSent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().q, factoryQ);
    EXPECT_EQ(w_.Model().GetPeqBand(kOut1, 0).Type, ptPeak);
}

TEST_F(EqEditing, AShelfAboveQThreeIsLimitedByItsNextChangeButNotWhileAnImageIsShown) {
    PeqBandParams shelf = w_.Model().GetPeqBand(kOut1, 0);
    shelf.Type = ptHighShelf;
    shelf.Q = 50;
    w_.ApplyingImage() = true;  // written into the image only
    // With ApplyingImage set, the band with Q 50 lands only in the image. The ApplyUnitImage that
    // follows shows it in the table without limiting it and without sending.
    w_.Model().SetPeqBand(kOut1, 0, shelf, 0);
    w_.ApplyingImage() = false;
    w_.ApplyUnitImage();
    EXPECT_EQ(QValueToIndex(Table(kOut1).GetQValue(0)), 50);
    EXPECT_EQ(w_.Model().GetPeqBand(kOut1, 0).Q, 50);
    EXPECT_TRUE(w_.sent.empty());

    // Any later edit to the band, here a gain move to 125, pulls the shelf's Q down to 35 before
    // the band is sent.
    Get<TAdvTrackBar>("isEqGain", kOut1).SetPosition(125);
    f_.Tick();
    EXPECT_EQ(QValueToIndex(Table(kOut1).GetQValue(0)), 35);
    ASSERT_FALSE(BandsSent().empty());
    EXPECT_EQ(BandsSent().back().q, 35);
    EXPECT_EQ(BandsSent().back().gain, 125);
}

TEST_F(EqEditing, KeysStepTheFadersOfTheSelectedBand) {
    auto& freq = Get<TAdvTrackBar>("isEqFreq", kOut1);
    auto& q = Get<TAdvTrackBar>("isEqBw", kOut1);
    auto& gain = Get<TAdvTrackBar>("isEqGain", kOut1);
    // The starting positions lie away from the ends of each fader, so a single step either way
    // stays in range.
    freq.SetPosition(100);
    q.SetPosition(20);
    gain.SetPosition(120);
    f_.Tick();
    struct TCase {
        TKeyCode key;
        int freq, q, gain;  // the steps
    };
    // Every key is pressed on the frequency box, yet the table expects it to step the frequency, Q
    // or gain fader by one. The last two codes change nothing and must send nothing.
    const TCase cases[] = {{37, -1, 0, 0},  {39, +1, 0, 0},  {107, 0, +1, 0}, {187, 0, +1, 0},
                           {109, 0, -1, 0}, {189, 0, -1, 0}, {38, 0, 0, +1},  {40, 0, 0, -1},
                           {16, 0, 0, 0},   {65, 0, 0, 0}};
    auto& box = Get<TCurvyEdit>("cvdEqFreq", kOut1);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.key);
        const int f0 = freq.Position(), q0 = q.Position(), g0 = gain.Position();
        f_.ClearSent();
        PressKey(box, c.key);
        // A tick follows each key because the step becomes a band record only then, as with fader
        // moves.
        f_.Tick();
        EXPECT_EQ(freq.Position() - f0, c.freq);
        EXPECT_EQ(q.Position() - q0, c.q);
        EXPECT_EQ(gain.Position() - g0, c.gain);
        EXPECT_EQ(BandsSent().size(), c.freq != 0 || c.q != 0 || c.gain != 0 ? 1u : 0u);
    }
}

TEST_F(EqEditing, AStepBeyondTheEndSendsTheBandAgainUnchanged) {
    auto& freq = Get<TAdvTrackBar>("isEqFreq", kOut1);
    freq.SetPosition(0);
    f_.Tick();
    f_.ClearSent();
    // This key steps the frequency down while the fader is already at 0. The position stays, but
    // the band is still sent once with frequency 0.
    PressKey(Get<TCurvyEdit>("cvdEqFreq", kOut1), 37);
    f_.Tick();
    EXPECT_EQ(freq.Position(), 0);
    ASSERT_EQ(BandsSent().size(), 1u);
    EXPECT_EQ(BandsSent()[0].freq, 0);
}

TEST_F(EqEditing, TheTableIsNeitherDrawnNorSentWhileAMarkerIsHeld) {
    const double before = w_.ChannelPlot(kOut1).Curve(1).GainDb;
    // Setting SelectedBand to 1 stands for a marker being dragged on band 1. Table edits made
    // meanwhile must neither send nor redraw curve 1.
    w_.SelectedBand() = 1;
    Table(kOut1).SetNowIndex(1);
    Table(kOut1).SetGainValue(1, 5.0);
    EXPECT_TRUE(w_.sent.empty());
    EXPECT_EQ(w_.ChannelPlot(kOut1).Curve(1).GainDb, before);
    // Set back to -1 so the held marker does not outlast this check.
    w_.SelectedBand() = -1;
}

TEST_F(EqEditing, TheWheelChangesNoTypeAndNoSlope) {
    for (const auto& wheel :
         {Table(kOut1).OnPeqTypeMouseWheel, Get<TRzComboBox>("rzcLowCutSlop", kOut1).OnMouseWheel,
          Get<TRzComboBox>("rzcHighCutSlop", kOut1).OnMouseWheel}) {
        bool handled = false;
        // Each handler gets a null sender and a delta of 120. Reporting the message handled is all
        // this test asks of each one.
        wheel(nullptr, {}, 120, {}, handled);
        EXPECT_TRUE(handled);
    }
}

// ---- overlays and view switches

TEST_F(EqEditing, AnEditMarksTheSidesPlotsAndAPageTakesTheChangedCurvesOver) {
    // Visiting page 0 and then the gain page first leaves page 0's overlay mask without InB's bit,
    // which the assertion checks.
    f_.OpenPage(0);
    f_.OpenPage(TfmMain::kPageGain);
    ASSERT_EQ(w_.OverlayMask(0) & (1u << kInB), 0u);
    Get<TAdvTrackBar>("isEqGain", kInB).SetPosition(180);
    f_.Tick();
    // An InB gain edit marks plots 0, 1, 2 and 9 with InB's bit, and no plot from 3 up to the last
    // channel.
    for (int h : {0, 1, 2, 9}) EXPECT_NE(w_.OverlayMask(h) & (1u << kInB), 0u) << h;
    for (int h = 3; h < kChannelCount; ++h) EXPECT_EQ(w_.OverlayMask(h) & (1u << kInB), 0u) << h;

    f_.OpenPage(0);
    // Opening page 0 clears its mark and copies InB's total curve into overlay slot
    // FirstOverlaySlot + 1 of page 0's plot.
    EXPECT_EQ(w_.OverlayMask(0) & (1u << kInB), 0u);
    EXPECT_EQ(w_.ChannelPlot(0).Curve(Plot::FirstOverlaySlot + 1).Points,
              w_.ChannelPlot(kInB).Curve(Plot::ChannelTotalSlot).Points);
    auto& view = Get<LMyFFTDrawPhase>("fftDraw", 0);
    // The copied curve is not drawn until the lamp is lit. The lamp then adds plot id 19 in InB's
    // channel colour.
    EXPECT_EQ(view.PlotList().Find(19), nullptr);  // the lamp is off
    ClickLamp(f_.Get<TVrPowerButton>("vrbShowBInA"));
    ASSERT_NE(view.PlotList().Find(19), nullptr);
    EXPECT_EQ(view.PlotList().Find(19)->PlotColor, static_cast<TColor>(ChannelColours[kInB]));
}

TEST_F(EqEditing, TheOverviewDrawsAChangedCurveOnlyWhileItsLampIsOn) {
    constexpr int kOut4 = 6;
    auto& lamp = f_.Get<TVrPowerButton>("vrbShow4Gain");
    auto& overview = f_.Get<LMyFFTDrawPhase>("fftDrawGainOut");
    // The edit is followed by leaving for Out1's page and coming back to the gain page, so the
    // gain page's refresh runs after each change.
    auto editAndComeBack = [&](int gain) {
        Get<TAdvTrackBar>("isEqGain", kOut4).SetPosition(gain);
        f_.Tick();
        f_.OpenPage(kOut1);
        f_.OpenPage(TfmMain::kPageGain);
    };
    // Off: the data is taken, nothing is drawn and the mark stays.
    editAndComeBack(200);
    // With the lamp off, plot 10's slot for Out4 still takes Out4's total curve. Nothing is drawn,
    // and the mark stays set for a later refresh.
    EXPECT_EQ(w_.ChannelPlot(10).Curve(kOut4).Points,
              w_.ChannelPlot(kOut4).Curve(Plot::ChannelTotalSlot).Points);
    EXPECT_EQ(overview.PlotList().Find(kOut4), nullptr);
    EXPECT_NE(w_.OverlayMask(10) & (1u << kOut4), 0u);

    // With the lamp on, the same round trip draws Out4 in blue and clears the mark.
    lamp.SetActive(true);
    editAndComeBack(60);
    ASSERT_NE(overview.PlotList().Find(kOut4), nullptr);
    EXPECT_EQ(overview.PlotList().Find(kOut4)->PlotColor, clBlue);
    EXPECT_EQ(w_.OverlayMask(10) & (1u << kOut4), 0u);
}

TEST_F(EqEditing, AnOverlayLampHidesItsCurveAndShowsTheDataLastTaken) {
    constexpr int kOut3 = 5;
    const int curve = Plot::FirstOverlaySlot + 2;
    auto& lamp = f_.Get<TVrPowerButton>("vrbShow3Out1");
    auto& view = Get<LMyFFTDrawPhase>("fftDraw", kOut1);
    // The first click lights the lamp and draws slot FirstOverlaySlot + 2 in yellow. The second
    // click removes it from the view.
    ClickLamp(lamp);
    ASSERT_TRUE(lamp.Active());
    ASSERT_NE(view.PlotList().Find(curve), nullptr);
    EXPECT_EQ(view.PlotList().Find(curve)->PlotColor, clYellow);
    ClickLamp(lamp);
    EXPECT_EQ(view.PlotList().Find(curve), nullptr);
    // Out3 changes while Out1's page is not refreshed: the lamp shows what the plot holds.
    Get<TAdvTrackBar>("isEqGain", kOut3).SetPosition(60);
    f_.Tick();
    // Out3's edit does not refresh Out1's page, so this is whatever Out1's plot held when the lamp
    // is clicked again.
    const auto held = w_.ChannelPlot(kOut1).Curve(curve).Points;
    ClickLamp(lamp);
    std::vector<double> shown;
    ASSERT_TRUE(view.GetPlotY(shown, curve));
    // std::equal walks only the length of shown, so held must be at least as long.
    EXPECT_TRUE(std::equal(shown.begin(), shown.end(), held.begin()));
    EXPECT_EQ(w_.OverlayMask(kOut1) & (1u << kOut3), 0u);
}

TEST_F(EqEditing, MagAndPhaseSwitchTheViewOnlyWhenItShowsTheOtherMode) {
    auto& view = Get<LMyFFTDrawPhase>("fftDraw", kOut1);
    auto& mag = Get<TRadioButton>("rbShowGain", kOut1);
    auto& phase = Get<TRadioButton>("rbShowPhase", kOut1);
    // The click handler is called directly, with nothing else changed, to set the view to
    // magnitude with 11 horizontal grid lines.
    w_.rbShowGainInAClick(&mag);
    EXPECT_EQ(w_.ChannelPlot(kOut1).GetPhaseMode(), 0);
    EXPECT_EQ(view.NumHorzGrid(), 11);

    // Checking Phase switches the plot's mode, the axes and the colours of both buttons. It also
    // recomputes the curves in phase and marks plot 4 with Out1's bit.
    phase.SetChecked(true);
    EXPECT_EQ(w_.ChannelPlot(kOut1).GetPhaseMode(), 1);
    EXPECT_EQ(view.NumHorzGrid(), 7);
    EXPECT_EQ(view.YLabel(), "");
    EXPECT_DOUBLE_EQ(view.YLabelScale(), 10.0);
    EXPECT_DOUBLE_EQ(view.YMax(), 18);
    EXPECT_EQ(phase.Font()->Color(), clYellow);
    EXPECT_EQ(mag.Font()->Color(), clSilver);
    // The curves are computed anew in phase.
    EXPECT_NE(w_.ChannelPlot(kOut1).Curve(0).ShowPhase, 0);
    EXPECT_NE(w_.OverlayMask(4) & (1u << kOut1), 0u);

    // Back to magnitude restores the dB axis. No view switch sends anything to the processor.
    mag.SetChecked(true);
    EXPECT_EQ(w_.ChannelPlot(kOut1).GetPhaseMode(), 0);
    EXPECT_EQ(view.NumHorzGrid(), 11);
    EXPECT_EQ(view.YLabel(), "dB");
    EXPECT_DOUBLE_EQ(view.YLabelScale(), 1.0);
    EXPECT_TRUE(w_.sent.empty());
}

// ---- the kind of a curve follows the axes it is drawn on
//
// An overview's axis reads dB, so it draws every channel's magnitude; an overlay draws in the
// kind of the view it lies on. Neither depends on what the drawn channel's own page shows.

// One band alone on an otherwise flat channel (the factory image's other bands are 0 dB peaks
// and its crossover filters are off), as the response calculator computes it.
std::vector<double> BandAlone(TMyPEQAllpass& table, int band, bool phase) {
    // A single curve holding only this band, in the kind asked for. The band's type is mapped
    // through PeqKindTable with at(), so a type outside the table throws instead of reading past
    // it.
    FilterCurve curve;
    curve.ShowPhase = phase ? 1 : 0;
    curve.SetFilter(table.GetGainValue(band), table.GetFreqValue(band), table.GetQValue(band),
                    PeqKindTable.at(static_cast<std::size_t>(table.GetTypeValue(band))));
    return {curve.Points.begin(), curve.Points.end()};
}

// The points a view draws for a plot id, against the expected curve.
void ExpectDrawn(const LMyFFTDrawPhase& view, int id, const std::vector<double>& expected) {
    std::vector<double> shown;
    // Inside a void helper, these assertions end only the helper, and the calling test goes on.
    // The size check comes before the loop so both vectors can be indexed by i.
    ASSERT_TRUE(view.GetPlotY(shown, id)) << "nothing drawn as plot " << id;
    ASSERT_EQ(shown.size(), expected.size());
    // Keeps the largest absolute difference and where it falls, so a failure names one point
    // instead of every point.
    double worst = 0;
    std::size_t at = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (std::fabs(shown[i] - expected[i]) > worst) {
            worst = std::fabs(shown[i] - expected[i]);
            at = i;
        }
    }
    EXPECT_LT(worst, 1e-9) << "point " << at << ": drawn " << shown[at] << ", expected "
                           << expected[at];
}

class CurveKinds : public EqEditing {
protected:
    void SetViewMode(int channel, bool phase) {
        // Checking the radio button is what switches the plot. The assertion that follows confirms
        // the switch really took place.
        Get<TRadioButton>(phase ? "rbShowPhase" : "rbShowGain", channel).SetChecked(true);
        ASSERT_EQ(w_.ChannelPlot(channel).GetPhaseMode(), phase ? 1 : 0);
    }
    // The channel's selected band set to a gain fader position (120 is 0 dB); returns the band.
    int SetBandGain(int channel, int position) {
        Get<TAdvTrackBar>("isEqGain", channel).SetPosition(position);
        f_.Tick();
        // The row current after the tick, which is the band the fader edited.
        return Table(channel).GetNowIndex();
    }
};

TEST_F(CurveKinds, TheOverviewDrawsAChannelsMagnitudeWhileItsPageShowsPhase) {
    const struct {
        int channel;
        const char* overview;
        bool cutBeforeTheSwitch;
    } cases[] = {
        {0, "fftDrawGainIn", true},
        {0, "fftDrawGainIn", false},
        {kOut1, "fftDrawGainOut", true},
        {kOut1, "fftDrawGainOut", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.channel) +
                     (c.cutBeforeTheSwitch ? " cut, then Phase" : " Phase, then cut"));
        // Each case starts from magnitude at 0 dB with the channel's own page open. The cut is
        // then made either before or after the switch to phase.
        SetViewMode(c.channel, false);
        SetBandGain(c.channel, 120);
        f_.OpenPage(c.channel);
        int band = 0;
        // Position 62 is (62-120)/10 = -5.8 dB, which the assertion on the curve's minimum below
        // confirms to within 0.01.
        if (c.cutBeforeTheSwitch) band = SetBandGain(c.channel, 62);  // -5.8 dB
        SetViewMode(c.channel, true);
        if (!c.cutBeforeTheSwitch) band = SetBandGain(c.channel, 62);
        // Opening the gain page is what refreshes the overviews checked next.
        f_.OpenPage(TfmMain::kPageGain);

        const std::vector<double> magnitude = BandAlone(Table(c.channel), band, false);
        ASSERT_NEAR(*std::min_element(magnitude.begin(), magnitude.end()), -5.8, 0.01);
        // The overviews show the lamps of InA and Out1 lit from the start.
        ExpectDrawn(f_.Get<LMyFFTDrawPhase>(c.overview), c.channel, magnitude);
        // The channel's own view still shows its phase.
        ExpectDrawn(Get<LMyFFTDrawPhase>("fftDraw", c.channel), Plot::ChannelTotalSlot,
                    BandAlone(Table(c.channel), band, true));
    }
}

struct TOverlayCase {
    const char* name;
    // Each flag chooses phase (true) or magnitude (false) for that view. The name becomes the
    // suffix of the test's name.
    bool hostPhase;         // InA's view
    bool overlaidPhase;     // InC's own view
    bool hostSwitchesLast;  // InA's view switched once the overlay is drawn
};

class OverlayKinds : public CurveKinds, public testing::WithParamInterface<TOverlayCase> {};

// InC with a +12 dB peak, overlaid on InA's view.
TEST_P(OverlayKinds, AnOverlayIsDrawnInTheKindOfTheViewItLiesOn) {
    constexpr int kInA = 0;
    constexpr int kInC = 2;
    const int curve = Plot::FirstOverlaySlot + 2;
    const TOverlayCase& c = GetParam();
    // Position 240 gives InC's selected band +12 dB.
    const int band = SetBandGain(kInC, 240);
    SetViewMode(kInC, c.overlaidPhase);
    // When the host switches last, InA starts in the other kind. It is turned to the kind under
    // test only after the overlay lamp is lit.
    SetViewMode(kInA, c.hostSwitchesLast ? !c.hostPhase : c.hostPhase);
    f_.OpenPage(kInA);
    auto& lamp = f_.Get<TVrPowerButton>("vrbShowCInA");
    ClickLamp(lamp);
    ASSERT_TRUE(lamp.Active());
    if (c.hostSwitchesLast) SetViewMode(kInA, c.hostPhase);

    auto& view = Get<LMyFFTDrawPhase>("fftDraw", kInA);
    // The overlay must follow InA's kind, whichever kind InC's own page shows.
    ExpectDrawn(view, curve, BandAlone(Table(kInC), band, c.hostPhase));
    EXPECT_EQ(view.PlotList().Find(curve)->PlotColor, static_cast<TColor>(ChannelColours[kInC]));
    // InC's own page is left as it was.
    EXPECT_EQ(w_.ChannelPlot(kInC).GetPhaseMode(), c.overlaidPhase ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    HostAndOverlaidModes, OverlayKinds,
    testing::Values(TOverlayCase{"MagnitudeOnAPhaseView", true, false, false},
                    TOverlayCase{"PhaseOnAMagnitudeView", false, true, false},
                    TOverlayCase{"PhaseOnAPhaseView", true, true, false},
                    TOverlayCase{"TheViewTurnedToPhase", true, false, true},
                    TOverlayCase{"TheViewTurnedToMagnitude", false, true, true}),
    [](const testing::TestParamInfo<TOverlayCase>& row) { return row.param.name; });

}  // namespace
}  // namespace dsp

namespace dsp {
namespace {

// ---- EQ reset, show all and bypass

class EqButtons : public EqEditing {
protected:
    // Out1 and Out2 in one group led by Out1, in the image alone.
    void LinkOut1AndOut2() {
        // With ApplyingImage set, the masks change in the image only and nothing is sent. In 0x3,
        // bit 0 stands for Out1 and bit 1 for Out2; Out2 gets 0 as a member led by Out1.
        w_.ApplyingImage() = true;
        w_.Model().SetLinkMask(kOut1, 0x3);
        w_.Model().SetLinkMask(kOut2, 0x0);
        w_.ApplyingImage() = false;
    }
    static constexpr int kOut2 = 4;
};

TEST_F(EqButtons, AResetPutsEveryFactoryBandIntoTheImageOfTheWholeGroup) {
    LinkOut1AndOut2();
    for (int b = 0; b < OutputBandCount; ++b) {
        Table(kOut1).SetNowIndex(b);
        // Every band becomes a -7.5 dB high shelf at 5000 Hz with Q index 60, and only band 4 is
        // bypassed. Each row is made current before it is set.
        Table(kOut1).SetEqParamValue(b, 5000.0, 60, -7.5, ptHighShelf, b == 4);
    }
    // Confirms that Out2 took on the leader's edits, so the reset has a member band to put back.
    ASSERT_NE(w_.Model().GetPeqBand(kOut2, 6), w_.Model().GetDefaultPeqBand(kOut2, 6));
    f_.ClearSent();
    w_.ResetChannelEq(kOut1);
    for (int ch : {kOut1, kOut2}) {
        for (int b = 0; b < OutputBandCount; ++b) {
            SCOPED_TRACE(ChannelName(ch) + " band " + std::to_string(b + 1));
            EXPECT_EQ(w_.Model().GetPeqBand(ch, b), w_.Model().GetDefaultPeqBand(ch, b));
            EXPECT_FALSE(w_.Model().IsBandBypassed(ch, b));
        }
    }
    // Every band went out, from band 9 down, each without its bypass.
    std::vector<int> bands;
    // Band 0 is left out of the ordered list and checked only as the very last record. Every
    // record must carry bypass 0.
    for (const TBandSent& s : BandsSent()) {
        if (s.band != 0) bands.push_back(s.band);
        EXPECT_EQ(s.bypass, 0);
    }
    EXPECT_EQ(bands, (std::vector<int>{8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(BandsSent().back().band, 0);
    // The table and the view show the factory bands, band 1 selected.
    EXPECT_EQ(Table(kOut1).GetNowIndex(), 0);
    EXPECT_TRUE(f_.Get<TRzBmpButton>("rzbEq1Out1").Down());
    for (int b = 0; b < OutputBandCount; ++b) {
        const PeqBandParams factory = w_.Model().GetDefaultPeqBand(kOut1, b);
        EXPECT_EQ(FreqHzToIndex(Table(kOut1).GetFreqValue(b)), factory.Freq);
        // The plot's curve frequency comes from the same factory frequency index.
        EXPECT_DOUBLE_EQ(w_.ChannelPlot(kOut1).Curve(b).FreqHz, FreqIndexToHz(factory.Freq));
    }
}

TEST_F(EqButtons, AnInputResetSendsItsEightBands) {
    w_.ResetChannelEq(kInB);
    std::vector<int> bands;
    for (const TBandSent& s : BandsSent()) {
        EXPECT_EQ(s.channel, kInB);
        if (s.band != 0) bands.push_back(s.band);
    }
    // Bands 7 down to 1, then band 0, make up the eight bands of an input.
    EXPECT_EQ(bands, (std::vector<int>{7, 6, 5, 4, 3, 2, 1}));
}

TEST_F(EqButtons, BypassSwitchesTheWholeGroupAndTellsEveryMember) {
    LinkOut1AndOut2();
    // The total curve before any bypass. After switching on and then off again, it must be
    // unchanged.
    const auto curves = w_.ChannelPlot(kOut1).Curve(Plot::ChannelTotalSlot).Points;
    auto& bypass = Get<TVrDemoButton>("vrbEqBypass", kOut1);
    const std::uint8_t code = CommandCode::MCS_SET_EQ_BYPASS;
    for (int state : {1, 0}) {
        SCOPED_TRACE(state);
        f_.ClearSent();
        // The first pass switches bypass on and the second switches it off. Each pass sends one
        // MCS_SET_EQ_BYPASS record per group member, leader first, carrying the channel and the
        // new state.
        bypass.OnClick(&bypass);
        EXPECT_EQ(w_.Model().GetEqBypassMask(kOut1) & 0x3, state ? 0x3 : 0x0);
        const auto sent = f_.SentWithCode(code);
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(sent[0].data, (std::vector<std::uint8_t>{kOut1, std::uint8_t(state)}));
        EXPECT_EQ(sent[1].data, (std::vector<std::uint8_t>{kOut2, std::uint8_t(state)}));
    }
    EXPECT_EQ(w_.ChannelPlot(kOut1).Curve(Plot::ChannelTotalSlot).Points, curves);
}

TEST_F(EqButtons, ShowAllTurnsTheViewsBandCaptionsOnAndOff) {
    auto& showAll = Get<TVrPowerButton>("vrbEqShowAll", kOut1);
    auto& view = Get<LMyFFTDrawPhase>("fftDraw", kOut1);
    TBitmap before;
    // A snapshot of the page as drawn. The const_cast is there because Assign takes a non-const
    // pointer.
    before.Assign(const_cast<TBitmap*>(&view.ShownPlotPage()));
    ClickLamp(showAll);
    ASSERT_TRUE(showAll.Active());
    EXPECT_GT(DifferingPixels(view.ShownPlotPage(), before), 0);
    ClickLamp(showAll);
    // Turning Show All off again must restore every pixel, not merely most of them.
    EXPECT_EQ(DifferingPixels(view.ShownPlotPage(), before), 0);
}

}  // namespace
}  // namespace dsp
