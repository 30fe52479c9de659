// The fourteen pages of the main window: a graph panel (rzgFft + page name) over a parameter
// panel (rzgParam + page name) each. The nine channel pages are made by one routine; the
// function pages (Gain, Gate, Comp, Delay, Matrix) line up one strip per channel, each strip
// made by its kind's routine. Positions are in the panel's coordinates; where the resize rules
// move or stretch a control, its place here is the rule's value at the design size.

#include <array>
#include <span>
#include <string>

#include "components/LMyFFTDrawPhase.h"
#include "components/LProgressBar.h"
#include "components/MyPEQAllpass.h"
#include "framework/controls/Button.h"
#include "framework/controls/FormBuilder.h"
#include "framework/controls/Image.h"
#include "framework/controls/Label.h"
#include "framework/controls/PaintBox.h"
#include "framework/controls/Panel.h"
#include "framework/controls/Shape.h"
#include "framework/controls/UpDown.h"
#include "mainwindow/FMain.h"
#include "mainwindow/FMainLayoutKit.h"
#include "mainwindow/SharedConstants.h"
#include "plot/engine/iXYPlot.h"
#include "widgets/panels/RzBmpBtn.h"
#include "widgets/panels/RzCmboBx.h"
#include "widgets/panels/RzPanel.h"
#include "widgets/panels/VrButtons.h"
#include "widgets/styled/AdvTrackBar.h"
#include "widgets/styled/CurvyControls.h"

namespace dsp {

using namespace mainlayout;

namespace {

// Both panels of every page.
constexpr int kGraphTop = 4;
constexpr int kGraphWidth = 1112;
constexpr int kGraphHeight = 284;
// The parameter panel starts 4 pixels below the graph panel's bottom edge (4 + 284 = 288), so the
// two panels of a page never overlap.
constexpr int kParamTop = 292;
constexpr int kParamHeight = 286;
// Faders and their boxes.
constexpr int kFaderHeight = 126;
// Value boxes as wide as their widest value needs: a box keeps about 8 pixels at each side for
// its rounding, its edit's margin and a clear column ("+12.0dB", "20.16KHz", "680.000 ms").
constexpr int kGainBoxWidth = 66;
// EQ columns are 80 pixels apart, so a 72-wide box still leaves 8 pixels between neighbours; the
// channel page shifts each box left by (72 - 64) / 2 = 4 to centre it on a 64-pixel column.
constexpr int kEqBoxWidth = 72;
// A delay strip is 90 wide and its box is centred on the strip's middle at 45, so the box starts
// 45 - 43 = 2 pixels into the strip.
constexpr int kDelayBoxWidth = 86;
// The delay lines end far enough inside their panels (520 wide) for the time beside a marker at
// a line's end ("680.000 ms", 30 pixels right of the marker) to show whole.
constexpr int kDelayLineWidth = 465;
// The Comp page's strips are wider than the other pages' room; its parameter panel is too,
// centred where the others are, and as wide as the page area leaves room for.
constexpr int kCompStripWidth = 185;
// There is one strip per compressor channel: six strips of 185 give 1110 pixels, and the three
// columns of each strip (66 + 56 + 63) fill it exactly.
constexpr int kCompParamWidth = 6 * kCompStripWidth;
// The build fails here, rather than misplacing the panel, if kParamLeft, kParamWidth or
// kCompParamLeft change so that ParamPanel's centring formula no longer lands the wide Comp panel
// on kCompParamLeft.
static_assert(kParamLeft - (kCompParamWidth - kParamWidth) / 2 == kCompParamLeft);

// A channel's curve colour (lamp captions, stage blocks).
TColor ChannelColour(int ch) {
    // ch is cast to size_t to index ChannelColours, so it must lie within that table's range. A
    // negative channel would wrap to a huge index.
    return static_cast<TColor>(ChannelColours[static_cast<size_t>(ch)]);
}

// Names the panel "rzgFft" plus the page name, so each page's graph panel has its own name. It
// always spans the full graph width at the page area's left edge.
TRzGroupBox* GraphPanel(TFormBuilder& build, TWinControl* area, int page) {
    TRzGroupBox* panel = Area(build, "rzgFft" + TfmMain::PageName(page), area, 0, kGraphTop,
                              kGraphWidth, kGraphHeight);
    // Only the Gain page's graph panel starts visible. Every other graph panel, and every
    // parameter panel (see ParamPanel), starts hidden.
    panel->SetVisible(page == TfmMain::kPageGain);
    return panel;
}

// At the default width the panel's left edge is kParamLeft. A wider panel moves left by half its
// extra width, so its centre stays where the narrower panels' centre is. The Comp page is the only
// caller that passes a width.
TRzGroupBox* ParamPanel(TFormBuilder& build, TWinControl* area, int page, int width = kParamWidth) {
    TRzGroupBox* panel =
        Area(build, "rzgParam" + TfmMain::PageName(page), area,
             kParamLeft - (width - kParamWidth) / 2, kParamTop, width, kParamHeight);
    panel->SetVisible(false);
    return panel;
}

// A black row of lamps (the overlay and overview buttons).
TRzGroupBox* LampRow(TFormBuilder& build, const std::string& name, TWinControl* parent, int left,
                     int width) {
    // The row is always 3 pixels from the parent's top and 22 high. The lamps placed inside it sit
    // at top 2 and are 16 high, which leaves 2 pixels below them as well.
    TRzGroupBox* row = Area(build, name, parent, left, 3, width, 22);
    row->SetTransparent(false);
    row->SetColor(clBlack);
    row->SetBorderOuter(fsFlat);
    row->SetFlatColor(static_cast<TColor>(RGB(70, 76, 88)));
    return row;
}

// A fader with its caption above and its value box below, centred in a column.
struct TFaderColumn {
    TAdvTrackBar* fader;
    TCurvyEdit* box;
};
// Stacks three controls from top: a 16-high caption, the fader 18 below top, and the box 18 + 126
// + 4 = 148 below top. For example, a column at top 48 puts its fader at 66 and its box at 196.
// The fader gets faderTag and the box gets boxTag, which lets callers give the two controls
// different values.
TFaderColumn FaderColumn(TFormBuilder& build, TWinControl* parent, const std::string& label,
                         const std::string& caption, const std::string& fader,
                         const std::string& box, int left, int width, int top, int min, int max,
                         int page, int position, const std::string& text, bool readOnly,
                         int faderTag, int boxTag) {
    Label(build, label, parent, left, top, width, 16, caption, TTextLook::Text, taCenter);
    TFaderColumn column{};
    // (width - 26) / 2 centres a fader 26 pixels wide in the column. For a 72-wide column the
    // fader starts 23 pixels in.
    column.fader = Fader(build, fader, parent, left + (width - 26) / 2, top + 18, kFaderHeight, min,
                         max, page, faderTag);
    // Fader takes only the range, so the starting position is set afterwards. It must lie within
    // min..max.
    column.fader->SetPosition(position);
    column.box = ValueBox(build, box, parent, left, top + 18 + kFaderHeight + 4, width, text,
                          readOnly, boxTag);
    return column;
}

}  // namespace

// ---- a channel page

void TfmMain::BuildChannelPage(TFormBuilder& build, TWinControl* area, int ch) {
    const std::string name = ChannelName(ch);
    const bool input = IsInput(ch);
    // StripName joins a stem with the channel, so every control on this page gets a name unique to
    // the channel.
    auto named = [ch](std::string_view stem) { return StripName(stem, ch); };

    // The graph panel: the channel's name, the view switches, the key hint, the overlay lamps,
    // the three curve buttons and the response view.
    TRzGroupBox* graph = GraphPanel(build, area, ch);
    Label(build, named("lbFftChannel"), graph, 12, 5, 48, 20, name, TTextLook::Channel);
    // The view switches on a black bezel of their own.
    TPanel* switches = Bezel(build, named("plShowMode"), graph, 62, 3, 118, 22);
    // Mag starts checked and Phase does not, so each channel page opens on its magnitude view.
    TRadioButton* mag = Switch(build, named("rbShowGain"), switches, 4, 2, 50, "Mag", clYellow, ch);
    mag->SetChecked(true);
    Switch(build, named("rbShowPhase"), switches, 56, 2, 58, "Phase", clSilver, ch);
    // The key hint runs from the view switches to the overlay lamps, which start at the same
    // place on both sides.
    Label(build, named("lbFftParam"), graph, 184, 5, 300, 20,
          "Frequency  ( \u2190 / \u2192 )      Q(\uFF0B/\uFF0D)     Gain (  \u2191 / \u2193  )",
          TTextLook::Key);
    // An input page shows lamps for the other inputs at 84 pixels each, and an output page shows
    // lamps for the other outputs at 51 each. The row widths 176 and 260 are sized to hold those
    // lamps.
    const int lampWidth = input ? 84 : 51;
    TRzGroupBox* lamps =
        LampRow(build, StripName("rzgFftShowCh", ch), graph, 500, input ? 176 : 260);
    int slot = 0;
    // Walks only the channels on ch's own side. ch itself is skipped and slot advances only when a
    // lamp is made, so no gap is left where the page's own channel would be. For example, on
    // channel 1's page the lamps for channels 0 and 2 land at 4 and 89.
    for (int c = SideBegin(ch); c < SideEnd(ch); ++c) {
        if (c == ch) continue;
        // The lamp's name joins the shown channel's character with the page channel's name, so the
        // same shown channel gets a differently named lamp on each page.
        const std::string lamp = std::string("vrbShow") + ChannelChar(c) + name;
        TVrPowerButton* button =
            Lamp(build, lamp, lamps, 4 + slot * (lampWidth + 1), 2, lampWidth - 2, 16,
                 ChannelName(c), ChannelColour(c), false, c);
        // The handler depends on the page's channel, not on the lamp. Every lamp on one page
        // shares one handler, and any ch of 8 or more falls to the default.
        switch (ch) {
            case 0: build.Handle(button->OnClick, this, &TfmMain::vrbShowBInAClick); break;
            case 1: build.Handle(button->OnClick, this, &TfmMain::vrbShowAInBClick); break;
            case 2: build.Handle(button->OnClick, this, &TfmMain::vrbShowAInCClick); break;
            case 3: build.Handle(button->OnClick, this, &TfmMain::vrbShow2Out1Click); break;
            case 4: build.Handle(button->OnClick, this, &TfmMain::vrbShow1Out2Click); break;
            case 5: build.Handle(button->OnClick, this, &TfmMain::vrbShow1Out3Click); break;
            case 6: build.Handle(button->OnClick, this, &TfmMain::vrbShow1Out4Click); break;
            case 7: build.Handle(button->OnClick, this, &TfmMain::vrbShow1Out5Click); break;
            default: build.Handle(button->OnClick, this, &TfmMain::vrbShow1Out6Click); break;
        }
        ++slot;
    }
    // The two push buttons, the SHOW ALL lamp and the lamp row share the graph panel's top strip.
    // They sit side by side at 776, 857 and 934, with about 5 pixels between them.
    TVrDemoButton* bypass =
        PushButton(build, named("vrbEqBypass"), graph, 776, 4, 76, 20, "EQ Bypass", ch);
    TVrDemoButton* reset =
        PushButton(build, named("vrbEqReset"), graph, 857, 4, 72, 20, "EQ Reset", ch);
    TVrPowerButton* showAll = Lamp(build, named("vrbEqShowAll"), graph, 934, 4, 146, 20,
                                   "SHOW ALL EQ", clWhite, false, ch);
    showAll->SetBevelWidth(1);
    // The response view starts 28 down, under the top strip, and is 1070 wide. Its right edge at
    // 1080 leaves 32 pixels inside the 1112-wide panel.
    LMyFFTDrawPhase* view = ResponseView(build, named("fftDraw"), graph, 10, 28, 1070, ch);

    // Every channel page binds these same handlers. Each control was made with ch as its last
    // argument.
    build.Handle(mag->OnClick, this, &TfmMain::rbShowGainInAClick);
    // The phase switch is reached through Need with the stem and channel it was made with above,
    // not through a kept pointer. Renaming its stem in one place means renaming it in both.
    build.Handle(Need<TRadioButton>("rbShowPhase", ch).OnClick, this,
                 &TfmMain::rbShowPhaseInAClick);
    build.Handle(bypass->OnClick, this, &TfmMain::vrbEqBypassInAClick);
    build.Handle(reset->OnClick, this, &TfmMain::vrbEqResetInAClick);
    build.Handle(showAll->OnClick, this, &TfmMain::vrbEqShowAllInAClick);
    build.Handle(view->OnMouseDown, this, &TfmMain::fftDrawInAMouseDown);
    build.Handle(view->OnMouseMove, this, &TfmMain::fftDrawInAMouseMove);
    build.Handle(view->OnMouseUp, this, &TfmMain::fftDrawInAMouseUp);

    // The parameter panel: gain column, EQ band faders, crossovers, band table.
    TRzGroupBox* param = ParamPanel(build, area, ch);
    Label(build, named("lbGainName"), param, 2, 2, 84, 18, name, TTextLook::Channel);
    Label(build, named("lbGain"), param, 0, 22, kGainBoxWidth, 16, "Gain", TTextLook::Text,
          taCenter);
    // (66 - 26) / 2 = 20 centres the fader over the gain box below it. The range -280..120 starts
    // at 0, which matches the box's "+0.0dB".
    TAdvTrackBar* gain = Fader(build, named("isGain"), param, (kGainBoxWidth - 26) / 2, 40,
                               kFaderHeight, -280, 120, 6, ch);
    gain->SetPosition(0);
    // An input gets one 199-high level meter. An output gets a 22-high limit meter with a 179-high
    // level meter 24 below it, so both stacks end near the same bottom (221 against 225).
    if (input) {
        Meter(build, named("pbLevel"), param, 70, 22, 199, TMeterKind::Input);
    } else {
        Meter(build, named("pbLimit"), param, 70, 22, 22, TMeterKind::Limit);
        Meter(build, named("pbLevel"), param, 70, 46, 179, TMeterKind::Output);
    }
    // The box is at 172, 6 below the fader's bottom (40 + 126 = 166). It is read-only and has no
    // key handler, so the value is changed through the fader.
    ValueBox(build, named("cvdGain"), param, 0, 172, kGainBoxWidth, "+0.0dB", true, 0);
    // (66 - 56) / 2 = 5 centres the 56-wide Mute and Phase buttons under the gain box.
    constexpr int kButtonLeft = (kGainBoxWidth - 56) / 2;
    // This page passes 21 and 22 for every channel, while the Gain page's strips pass 21 + 2*ch
    // and 22 + 2*ch. Only channel 0's numbers are the same on both pages.
    TRzBmpButton* mute = Button(build, named("rzbMute"), param, kButtonLeft, 204, 56, 22, "Mute",
                                "BTN_MUTE_STATE", 21, true, ch);
    TRzBmpButton* phase = Button(build, named("rzbPhase"), param, kButtonLeft, 232, 56, 22,
                                 "Normal", "BTN_PHASE_STATE", 22, true, ch);
    build.Handle(gain->OnChange, this, &TfmMain::isGainInAChange);
    build.Handle(mute->OnClick, this, &TfmMain::rzbMuteInAClick);
    build.Handle(phase->OnClick, this, &TfmMain::rzbPhaseInAClick);

    // EQ bands: the band buttons, then frequency, Q and gain.
    constexpr int kEqLeft = 96;
    Label(build, named("lbEqParam"), param, kEqLeft, 2, 240, 18, "PEQ Parameter",
          TTextLook::Heading);
    // Inputs have 8 bands and outputs 9. The same count sets how many band buttons are made and
    // the table's channel number below, so the two always agree.
    const int bands = input ? 8 : 9;
    for (int b = 0; b < bands; ++b) {
        // Buttons are 27 apart and 24 wide. Nine of them end at 96 + 8*27 + 24 = 336, which is
        // clear of the HighPass column at 352.
        TRzBmpButton* band =
            Button(build, "rzbEq" + std::to_string(b + 1) + name, param, kEqLeft + b * 27, 22, 24,
                   20, std::to_string(b + 1), "BTN_BAND", ch + 1, true, b);
        // Every band button shares one handler. Each button is made with its band index b as the
        // last argument and ch + 1 before it.
        build.Handle(band->OnClick, this, &TfmMain::rzbEq1InAClick);
    }
    struct TEqFader {
        const char* stem;
        const char* caption;
        int max;
        int position;
        const char* text;
        void (TfmMain::*handler)(TObject*);
    };
    // Frequency runs 0..300 from the bottom, Q 0..100 from the bottom, and Gain 0..240 starting at
    // 120. That is the middle of Gain's range and matches the box's "+0.0dB".
    const TEqFader eqFaders[] = {
        {"Freq", "Freq", 300, 0, "19.7Hz", &TfmMain::isEqFreqInAChange},
        {"Bw", "Q", 100, 0, "0.4", &TfmMain::isEqBwInAChange},
        {"Gain", "Gain", 240, 120, "+0.0dB", &TfmMain::isEqGainInAChange},
    };
    for (int i = 0; i < 3; ++i) {
        const TEqFader& f = eqFaders[i];
        const std::string stem = f.stem;
        // The columns land at 92, 172 and 252, so the last box ends at 324. Only the frequency box
        // gets ch as its tag; the Q and Gain boxes get 0.
        const TFaderColumn column = FaderColumn(
            build, param, named("lbEq" + stem), f.caption, named("isEq" + stem),
            named("cvdEq" + stem), kEqLeft + i * 80 - (kEqBoxWidth - 64) / 2, kEqBoxWidth, 48, 0,
            f.max, 6, f.position, f.text, true, ch, i == 0 ? ch : 0);
        build.Handle(column.fader->OnChange, this, f.handler);
        // Only the frequency box gets key and exit handlers; the Q and gain boxes have none.
        if (i == 0) {
            build.Handle(column.box->OnKeyDown, this, &TfmMain::cvdEqFreqInAKeyDown);
            build.Handle(column.box->OnExit, this, &TfmMain::cvdEqFreqInAExit);
        }
    }

    // Crossovers: high-pass ("LowCut") and low-pass ("HighCut").
    struct TCrossover {
        const char* stem;
        const char* caption;
        int left;
        int position;
        const char* text;
    };
    // The two entries start at the ends of the same 0..300 range, and their texts are the same as
    // the EQ frequency's end values. The second column ends at 442 + 82 = 524, clear of the band
    // table at 530.
    const TCrossover crossovers[] = {{"LowCut", "HighPass", 352, 0, "19.7Hz"},
                                     {"HighCut", "LowPass", 442, 300, "20.16KHz"}};
    for (const TCrossover& x : crossovers) {
        const std::string stem = x.stem;
        Label(build, named("lb" + stem + "Freq"), param, x.left, 2, 82, 18, x.caption,
              TTextLook::Heading, taCenter);
        // x.left + 28 centres a 26-wide fader in the 82-wide column, since (82 - 26) / 2 = 28.
        TAdvTrackBar* fader = Fader(build, named("is" + stem + "Freq"), param, x.left + 28, 22,
                                    kFaderHeight, 0, 300, 6, ch);
        fader->SetPosition(x.position);
        // The frequency box has tag 0 and no handlers; the crossover frequency changes only
        // through the fader.
        ValueBox(build, named("cvd" + stem + "Freq"), param, x.left, 152, 82, x.text, true, 0);
        Label(build, named("lb" + stem + "Slop"), param, x.left, 180, 82, 16, "Slope",
              TTextLook::Text, taCenter);
        TRzComboBox* slope =
            SlopeBox(build, named("rzc" + stem + "Slop"), param, x.left, 198, 82, ch);
        TRzBmpButton* off =
            Button(build, named("rzb" + stem + "Bypass"), param, x.left, 232, 82, 22, "Bypass",
                   "BTN_BYPASS_STATE", x.left == 352 ? 23 : 24, true, ch);
        if (x.left == 352) {
            build.Handle(fader->OnChange, this, &TfmMain::isLowCutFreqInAChange);
            build.Handle(slope->OnChange, this, &TfmMain::rzcLowCutSlopInAChange);
            build.Handle(slope->OnMouseWheel, this, &TfmMain::rzcLowCutSlopInAMouseWheel);
            build.Handle(off->OnClick, this, &TfmMain::rzbLowCutBypassInAClick);
        } else {
            build.Handle(fader->OnChange, this, &TfmMain::isHighCutFreqInAChange);
            build.Handle(slope->OnChange, this, &TfmMain::rzcHighCutSlopInAChange);
            build.Handle(slope->OnMouseWheel, this, &TfmMain::rzcHighCutSlopInAMouseWheel);
            build.Handle(off->OnClick, this, &TfmMain::rzbHighCutBypassInAClick);
        }
    }

    // The band table in its frame, under its column heading.
    auto* frame = build.Add<TRzPanel>(named("rzpPeq"), param, 530, 0, 540, kParamHeight);
    // The frame runs from 530 to 1070 and fills the panel's full height, so the band table sits to
    // the right of every fader column.
    frame->SetBorderOuter(fsLowered);
    frame->SetColor(static_cast<TColor>(RGB(30, 34, 41)));
    frame->SetCaption("");
    Label(build, named("lbEq"), frame, 2, 1, 536, 14,
          " PEQ       Frequency              Q                    Gain                 Type"
          "                Bypass",
          TTextLook::Key);
    // The table starts 15 down, under the 14-high heading label. At 270 high it ends at the
    // frame's bottom (15 + 270 = 285).
    auto* table = build.Add<TMyPEQAllpass>(named("peqPeq"), frame, 2, 15, 536, 270);
    table->SetTag(ch);
    table->SetUpdownVisable(false);
    table->SetTitleVisable(false);
    table->SetTopBottomSpace(15);
    // The table's count is the same band count as the buttons above: 8 for inputs and 9 for
    // outputs.
    table->SetChannelNumber(bands);
    table->SetLabelColor(clBackground);
    table->SetEditBackColor(clWhite);
    table->SetBypassBackColor(clSilver);
    build.Handle(table->OnChange, this, &TfmMain::peqPeqInAChange);
    build.Handle(table->OnEditMouseDown, this, &TfmMain::peqPeqInAEditMouseDown);
    build.Handle(table->OnPeqTypeMouseWheel, this, &TfmMain::peqPeqInAPeqTypeMouseWheel);
}

// ---- the Gain page

void TfmMain::BuildGainStrip(TFormBuilder& build, TWinControl* panel, int ch, int left) {
    // Strip names come from StripName with the "Backup" stems, so they differ from the same
    // channel's controls on its channel page.
    auto named = [ch](std::string_view stem) { return StripName(stem, ch); };
    Label(build, named("lbGainTitle"), panel, left, 22, 100, 18, ChannelName(ch),
          TTextLook::Channel, taCenter);
    // The fader sits 22 into the 100-wide strip, so its centre is at 22 + 13 = 35. The box and the
    // buttons below are centred on that same column.
    TAdvTrackBar* fader =
        Fader(build, named("isGainBackup"), panel, left + 22, 44, kFaderHeight, -280, 120, 6, ch);
    fader->SetPosition(0);
    if (IsInput(ch)) {
        // A strip's meters stand 62 in, right of the fader. The output's limit meter is 11 high
        // with the 110-high level meter 16 below it, and the input's single meter is 122 high.
        Meter(build, named("pbLevelBackup"), panel, left + 62, 48, 122, TMeterKind::Input);
    } else {
        Meter(build, named("pbLimitBackup"), panel, left + 62, 44, 11, TMeterKind::Limit);
        Meter(build, named("pbLevelBackup"), panel, left + 62, 60, 110, TMeterKind::Output);
    }
    // left + 35 - 33 = left + 2 puts the 66-wide box on the fader's centre line.
    ValueBox(build, named("cvdGainBackup"), panel, left + 35 - kGainBoxWidth / 2, 176,
             kGainBoxWidth, "+0.0dB", true, 0);
    // Each channel gets its own pair of numbers, 21 + 2*ch and 22 + 2*ch. For example, channel 1
    // gets 23 and 24, so no two strips share one.
    TRzBmpButton* mute = Button(build, named("rzbMuteBackup"), panel, left + 7, 206, 56, 22, "Mute",
                                "BTN_MUTE_STATE", 21 + 2 * ch, true, ch);
    TRzBmpButton* phase = Button(build, named("rzbPhaseBackup"), panel, left + 7, 232, 56, 22,
                                 "Normal", "BTN_PHASE_STATE", 22 + 2 * ch, true, ch);
    build.Handle(fader->OnChange, this, &TfmMain::isGainBackupInAChange);
    build.Handle(mute->OnClick, this, &TfmMain::rzbMuteBackupInAClick);
    build.Handle(phase->OnClick, this, &TfmMain::rzbPhaseBackupInAClick);
}

// The graph panel holds two overview views, inputs on the left and outputs on the right, each with
// its own lamp row. The parameter panel holds one gain strip per channel.
void TfmMain::BuildGainPage(TFormBuilder& build, TWinControl* area) {
    TRzGroupBox* graph = GraphPanel(build, area, kPageGain);
    Label(build, "lbFftGainIn", graph, 14, 5, 200, 20, "Input", TTextLook::Heading);
    TRzGroupBox* inLamps = LampRow(build, "rzgFftShowChIn", graph, 260, 264);
    for (int ch = 0; ch < kInputCount; ++ch) {
        // Input lamps are 86 apart and 82 wide. The third ends at 4 + 2*86 + 82 = 258, inside the
        // 264-wide row. Only channel 0's lamp starts on.
        TVrPowerButton* lamp =
            Lamp(build, std::string("vrbShow") + ChannelChar(ch) + "Gain", inLamps, 4 + ch * 86, 2,
                 82, 16, ChannelName(ch), ChannelColour(ch), ch == 0, ch);
        build.Handle(lamp->OnClick, this, &TfmMain::vrbShowAGainClick);
    }
    Label(build, "lbFftGainOut", graph, 600, 5, 110, 20, "Output", TTextLook::Heading);
    TRzGroupBox* outLamps = LampRow(build, "rzgFftShowChOut", graph, 720, 360);
    for (int ch = kInputCount; ch < kChannelCount; ++ch) {
        // (ch - 3) puts the first output lamp, channel 3, at 4. Lamps are 59 apart, and only
        // channel 3's lamp starts on.
        TVrPowerButton* lamp =
            Lamp(build, std::string("vrbShow") + ChannelChar(ch) + "Gain", outLamps,
                 4 + (ch - 3) * 59, 2, 55, 16, ChannelName(ch), ChannelColour(ch), ch == 3, ch);
        build.Handle(lamp->OnClick, this, &TfmMain::vrbShow1GainClick);
    }
    for (int overview = 0; overview < 2; ++overview) {
        // Each view is 530 wide, at 10 and at 550. Their last arguments are 9 and 10, which are
        // not among the channel numbers the channel pages pass.
        LMyFFTDrawPhase* view =
            ResponseView(build, overview == 0 ? "fftDrawGainIn" : "fftDrawGainOut", graph,
                         overview == 0 ? 10 : 550, 28, 530, 9 + overview);
        build.Handle(view->OnMouseDown, this, &TfmMain::fftDrawInAMouseDown);
        build.Handle(view->OnMouseMove, this, &TfmMain::fftDrawInAMouseMove);
        build.Handle(view->OnMouseUp, this, &TfmMain::fftDrawInAMouseUp);
    }

    // Nine strips: the inputs, a gap, the outputs; centred.
    TRzGroupBox* param = ParamPanel(build, area, kPageGain);
    constexpr int kStrip = 100;
    // Centres nine 100-pixel strips plus the 40-pixel gap between inputs and outputs in the
    // parameter panel.
    constexpr int kFirst = (kParamWidth - (kChannelCount * kStrip + 40)) / 2;
    Label(build, "lbGainInput", param, kFirst, 2, 3 * kStrip, 18, "Input", TTextLook::Heading,
          taCenter);
    Label(build, "lbGainOutput", param, kFirst + 3 * kStrip + 40, 2, 6 * kStrip, 18, "Output",
          TTextLook::Heading, taCenter);
    for (int ch = 0; ch < kChannelCount; ++ch) {
        // Output strips are pushed right by the 40-pixel gap, which places them under the "Output"
        // heading that starts at kFirst + 340.
        BuildGainStrip(build, param, ch, kFirst + ch * kStrip + (IsInput(ch) ? 0 : 40));
    }
}

// ---- meter groups of the Gate and Comp pages

void TfmMain::BuildMeterGroup(TFormBuilder& build, TWinControl* graph, bool compressor, int index,
                              int left, int top) {
    // index -1: the page's own group (it mirrors the channel the page shows); else the
    // channel's group, named with its character.
    const std::string suffix = index < 0 ? std::string() : std::string(1, ChannelChar(index));
    // The side name goes into every control's name, so a gate group and a compressor group never
    // share a name. An index of -1 gives an empty suffix, e.g. "plLevelGateIn" beside
    // "plLevelGateInA".
    const std::string side = compressor ? "CompOut" : "GateIn";
    auto* group =
        Bezel(build, "plLevel" + side + suffix, graph, left, top, compressor ? 60 : 50, 247);
    // The page's own group has the fixed heading "Out1" or "In A", while a channel group shows its
    // channel's name. Any caller that switches channels must change this heading itself.
    Label(build, "lbHead" + side + suffix, group, 1, 3, (compressor ? 60 : 50) - 2, 14,
          index < 0 ? (compressor ? "Out1" : "In A") : ChannelName(index), TTextLook::Heading,
          taCenter);
    struct TScale {
        const char* stem;
        const char* text;
    };
    if (compressor) {
        const bool page = index < 0;
        // The page's group starts its meters 13 and 12 pixels higher than a channel group does (20
        // and 43 against 33 and 55).
        Meter(build, "pbLimit" + side + suffix, group, 6, page ? 20 : 33, 22, TMeterKind::Limit);
        Meter(build, "pbLevel" + side + suffix, group, 6, page ? 43 : 55, 185,
              TMeterKind::CompLevel);
        static constexpr TScale kScale[] = {
            {"lbLimit", "Limit"}, {"lbClip", "Clip"}, {"lb12", "12"},
            {"lb5", "5"},         {"lb0", "0"},       {"lbN5", "-5"},
            {"lbN15", "-15"},     {"lbN30", "-30"},   {"lbN60", "-60"}};
        // The scale labels follow the meters: the channel bases are the page bases plus 13, or 14
        // at the end. If a meter's top changes, its table must change by the same amount.
        static constexpr int kPageBases[] = {22, 45, 68, 91, 115, 138, 161, 184, 208};
        static constexpr int kChannelBases[] = {35, 58, 81, 105, 128, 151, 175, 198, 222};
        // There are nine scale labels and both base tables have nine entries. The loop count,
        // kScale and both tables must stay the same length.
        for (int k = 0; k < 9; ++k) {
            Label(build, kScale[k].stem + side + suffix, group, 24,
                  (page ? kPageBases : kChannelBases)[k], 32, 12, kScale[k].text, TTextLook::Scale);
        }
    } else {
        // The gate meter is a single 208-high level meter with no limit meter. Its scale has "-20"
        // where the compressor's has "Limit".
        Meter(build, "pbLevel" + side + suffix, group, 6, 32, 208, TMeterKind::GateLevel);
        static constexpr TScale kScale[] = {{"lbClip", "Clip"}, {"lb12", "12"},   {"lb5", "5"},
                                            {"lb0", "0"},       {"lbN5", "-5"},   {"lbN15", "-15"},
                                            {"lbN20", "-20"},   {"lbN30", "-30"}, {"lbN60", "-60"}};
        static constexpr int kBases[] = {36, 59, 82, 105, 129, 152, 175, 198, 222};
        for (int k = 0; k < 9; ++k) {
            Label(build, kScale[k].stem + side + suffix, group, 24, kBases[k], 24, 12,
                  kScale[k].text, TTextLook::Scale);
        }
    }
}

// ---- the Gate page

void TfmMain::BuildGateStrip(TFormBuilder& build, TWinControl* panel, int ch, int left) {
    auto named = [ch](std::string_view stem) { return StripName(stem, ch); };
    // The 300-wide title spans the whole strip. Its tag is ch, and clicking it runs
    // lbGateInAMouseDown.
    TLabel* title = Label(build, named("lbGate"), panel, left, 2, 300, 18, ChannelName(ch),
                          TTextLook::Channel, taCenter);
    title->SetTag(ch);
    struct TColumn {
        const char* stem;
        const char* caption;
        int min;
        int max;
        const char* text;
        void (TfmMain::*change)(TObject*);
        void (TfmMain::*mouseDown)(TObject*, TMouseButton, TShiftState, int, int);
        void (TfmMain::*keyDown)(TObject*, TKeyCode&, TShiftState);
        void (TfmMain::*exit)(TObject*);
    };
    // Each fader starts at its column's minimum (c.min is passed as the position). The texts
    // "-90.0dB", "1ms" and "10ms" are the boxes' starting contents.
    const TColumn columns[] = {
        {"Threshold", "Threshold", -180, 0, "-90.0dB", &TfmMain::isGateThresholdInAChange,
         &TfmMain::cvdGateThresholdInAMouseDown, &TfmMain::cvdGateThresholdInAKeyDown,
         &TfmMain::cvdGateThresholdInAExit},
        {"Attack", "Attack", 0, 998, "1ms", &TfmMain::isGateAttackInAChange,
         &TfmMain::cvdGateAttackInAMouseDown, &TfmMain::cvdGateAttackInAKeyDown,
         &TfmMain::cvdGateAttackInAExit},
        {"Release", "Release", 9, 2999, "10ms", &TfmMain::isGateReleaseInAChange,
         &TfmMain::cvdGateReleaseInAMouseDown, &TfmMain::cvdGateReleaseInAKeyDown,
         &TfmMain::cvdGateReleaseInAExit},
        {"Hold", "Hold", 9, 998, "10ms", &TfmMain::isGateHoldInAChange,
         &TfmMain::cvdGateThresholdInAMouseDown, &TfmMain::cvdGateHoldInAKeyDown,
         &TfmMain::cvdGateHoldInAExit},
    };
    for (int k = 0; k < 4; ++k) {
        const TColumn& c = columns[k];
        const std::string stem = c.stem;
        // Columns are 72 apart and 64 wide, starting 10 into the strip. The fourth ends at 10 +
        // 3*72 + 64 = 290, inside the 300-wide strip. These boxes are not read-only, and both
        // fader and box carry ch.
        const TFaderColumn column =
            FaderColumn(build, panel, named("lbGate" + stem), c.caption, named("isGate" + stem),
                        named("cvdGate" + stem), left + 10 + k * 72, 64, 26, c.min, c.max, 6, c.min,
                        c.text, false, ch, ch);
        build.Handle(column.fader->OnChange, this, c.change);
        build.Handle(column.box->OnMouseDown, this, c.mouseDown);
        build.Handle(column.box->OnKeyDown, this, c.keyDown);
        build.Handle(column.box->OnExit, this, c.exit);
    }
    build.Handle(title->OnMouseDown, this, &TfmMain::lbGateInAMouseDown);
}

// The page's own meter group is on the left, then the transfer plot from 66 to 921, then one meter
// group per input from 926.
void TfmMain::BuildGatePage(TFormBuilder& build, TWinControl* area) {
    TRzGroupBox* graph = GraphPanel(build, area, kPageGate);
    BuildMeterGroup(build, graph, false, -1, 10, 26);
    Label(build, "lbGateName", graph, 93, 6, 800, 20, "In A  Gate", TTextLook::Title, taCenter);
    // The plot pointer is kept in ipGate, unlike the other controls on this page.
    ipGate = TransferPlot(build, "ipGate", graph, 66, 36, 855, 230);
    for (int ch = 0; ch < kInputCount; ++ch) {
        // Groups are 50 wide and 53 apart, so each is 3 pixels from the next.
        BuildMeterGroup(build, graph, false, ch, 926 + 53 * ch, 26);
    }
    TRzGroupBox* param = ParamPanel(build, area, kPageGate);
    constexpr int kStrip = 300;
    for (int ch = 0; ch < kInputCount; ++ch) {
        // Centres three 300-wide strips in the parameter panel.
        BuildGateStrip(build, param, ch, (kParamWidth - 3 * kStrip) / 2 + ch * kStrip);
    }
}

// ---- the Comp page

void TfmMain::BuildCompStrip(TFormBuilder& build, TWinControl* panel, int ch, int left) {
    auto named = [ch](std::string_view stem) { return StripName(stem, ch); };
    TLabel* title = Label(build, named("lbComp"), panel, left, 2, kCompStripWidth - 1, 18,
                          ChannelName(ch), TTextLook::Channel, taCenter);
    title->SetTag(ch);
    // Every compressor title shares lbCompOut1MouseDown, and each title carries its channel as its
    // tag.
    build.Handle(title->OnMouseDown, this, &TfmMain::lbCompOut1MouseDown);
    // Each column as wide as its widest text with the caret after it (a box that writes its
    // value back puts the caret there; a text that leaves it no room scrolls): "+20.0dB",
    // "999ms", "3000ms", 49, 38 and 45 pixels in the boxes' font.
    struct TColumn {
        const char* stem;
        const char* caption;
        int left;
        int width;
        int min;
        int max;
        const char* text;
        void (TfmMain::*change)(TObject*);
        void (TfmMain::*keyDown)(TObject*, TKeyCode&, TShiftState);
        void (TfmMain::*exit)(TObject*);
    };
    // Each fader starts at its minimum. The leading spaces in "  1ms" and " 10ms" are part of the
    // starting text.
    const TColumn columns[] = {
        {"Threshold", "Threshold", 0, 66, -180, 40, "-90.0dB", &TfmMain::isCompThresholdOut1Change,
         &TfmMain::cvdCompThresholdOut1KeyDown, &TfmMain::cvdCompThresholdOut1Exit},
        {"Attack", "Attack", 66, 56, 0, 998, "  1ms", &TfmMain::isCompAttackOut1Change,
         &TfmMain::cvdCompAttackOut1KeyDown, &TfmMain::cvdCompAttackOut1Exit},
        {"Release", "Release", 122, 63, 9, 2999, " 10ms", &TfmMain::isCompReleaseOut1Change,
         &TfmMain::cvdCompReleaseOut1KeyDown, &TfmMain::cvdCompReleaseOut1Exit},
    };
    for (const TColumn& c : columns) {
        const std::string stem = c.stem;
        const TFaderColumn column =
            FaderColumn(build, panel, named("lbComp" + stem), c.caption, named("isComp" + stem),
                        named("cvdComp" + stem), left + c.left, c.width, 22, c.min, c.max, 6, c.min,
                        c.text, false, ch, ch);
        build.Handle(column.fader->OnChange, this, c.change);
        // All three faders share one mouse-down handler, and all three boxes share another, so the
        // handlers must work for any column.
        build.Handle(column.fader->OnMouseDown, this, &TfmMain::isCompThresholdOut1MouseDown);
        build.Handle(column.box->OnMouseDown, this, &TfmMain::cvdCompThresholdOut1MouseDown);
        build.Handle(column.box->OnKeyDown, this, c.keyDown);
        build.Handle(column.box->OnExit, this, c.exit);
    }
    struct TStepRow {
        const char* stem;
        const char* caption;
        int max;
        const char* text;
        int top;
        void (TfmMain::*changing)(TObject*, bool&, int, TUpDownDirection);
        void (TfmMain::*keyDown)(TObject*, TKeyCode&, TShiftState);
        void (TfmMain::*exit)(TObject*);
    };
    // The Ratio and Knee rows sit at 202 and 232, below the fader columns' boxes. Each row is a
    // right-justified caption, an editable box and a stepper with range 0..Ratio 15 or Knee 12.
    const TStepRow rows[] = {
        {"Ratio", "Ratio", 15, "1:1.0", 202, &TfmMain::udCompRatioOut1ChangingEx,
         &TfmMain::cvdCompRatioOut1KeyDown, &TfmMain::cvdCompRatioOut1Exit},
        {"Knee", "Knee", 12, "0dB", 232, &TfmMain::udCompKneeOut1ChangingEx,
         &TfmMain::cvdCompKneeOut1KeyDown, &TfmMain::cvdCompKneeOut1Exit},
    };
    for (const TStepRow& r : rows) {
        const std::string stem = r.stem;
        Label(build, named("lbComp" + stem), panel, left, r.top, 60, 24, r.caption, TTextLook::Text,
              taRightJustify);
        // The box starts 65 in and is 70 wide, so it ends at 135 and the stepper follows at 137.
        TCurvyEdit* box = ValueBox(build, named("cvdComp" + stem), panel, left + 65, r.top, 70,
                                   r.text, false, ch);
        TUpDown* stepper =
            Stepper(build, named("udComp" + stem), panel, left + 137, r.top, 0, r.max, ch);
        build.Handle(stepper->OnChangingEx, this, r.changing);
        build.Handle(box->OnMouseDown, this, &TfmMain::cvdCompThresholdOut1MouseDown);
        build.Handle(box->OnKeyDown, this, r.keyDown);
        build.Handle(box->OnExit, this, r.exit);
    }
}

// The page has its own meter group at 10, the 620-wide plot from 76 to 696, then one 60-wide meter
// group per output, 64 apart.
void TfmMain::BuildCompPage(TFormBuilder& build, TWinControl* area) {
    TRzGroupBox* graph = GraphPanel(build, area, kPageComp);
    BuildMeterGroup(build, graph, true, -1, 10, 26);
    Label(build, "lbCompName", graph, 117, 6, 538, 20, "Out 1  Compressor", TTextLook::Title,
          taCenter);
    ipComp = TransferPlot(build, "ipComp", graph, 76, 36, 620, 230);
    for (int ch = kInputCount; ch < kChannelCount; ++ch) {
        // For channel 3 the first group lands at 64 + 636 = 700, four pixels past the plot's right
        // edge. Each later channel moves 64 to the right.
        BuildMeterGroup(build, graph, true, ch, 64 * (ch - 2) + 636, 26);
    }
    // This is the only page that passes a width to ParamPanel, and strips start at 0 because the
    // panel is exactly six strips wide.
    TRzGroupBox* param = ParamPanel(build, area, kPageComp, kCompParamWidth);
    for (int ch = kInputCount; ch < kChannelCount; ++ch) {
        BuildCompStrip(build, param, ch, (ch - kInputCount) * kCompStripWidth);
    }
}

// ---- the Delay page

void TfmMain::BuildDelayRow(TFormBuilder& build, TWinControl* linePanel, int ch) {
    auto named = [ch](std::string_view stem) { return StripName(stem, ch); };
    // Rows: inputs 64 apart from 38, outputs 36 apart from 8 (the marker's top); the line label
    // is as high as the marker's reach, so its middle is the marker's.
    const bool input = IsInput(ch);
    // Inputs count from 0, but outputs count from 1 (the first output gets i = 1), which is why
    // the output formulas subtract 28.
    const int i = input ? ch : ch - kInputCount + 1;
    // For example, inputs get markers at 38, 102 and 166. Outputs get 8 for i = 1 and 188 for i =
    // 6, and 188 + 24 fits the 234-high bezel.
    const int markerTop = input ? 64 * i + 38 : 36 * i - 28;
    // An input line is 10 above its marker and 44 high. An output line starts with its marker and
    // is 24 high. Either way the line's middle is markerTop + 12, the same as the 24-high marker's
    // middle and the rail's height.
    const int lineTop = input ? 64 * i + 28 : 36 * i - 28;
    const int lineHeight = input ? 44 : 24;
    // The 12-high name label at markerTop + 6 also has its middle at markerTop + 12.
    Label(build, named("lbDelayShow"), linePanel, 4, markerTop + 6, 36, 12, ChannelName(ch),
          TTextLook::Heading);
    // A faint rail along the marker's way, under the dashed line.
    auto* rail = build.Add<TShape>(named("spDelayRail"), linePanel, 70, markerTop + 12,
                                   kDelayLineWidth - 90, 1);
    rail->Pen()->SetColor(static_cast<TColor>(RGB(64, 70, 82)));
    // Anchored left, top and right, so the rail stretches with the panel.
    rail->SetAnchors(TAnchors{akLeft, akTop, akRight});
    // The line is 465 wide from 40 (inputs) or 46 (outputs), ending at 505 or 511 inside the
    // 520-wide bezel.
    TLabel* line = Label(build, named("lbDelayLine"), linePanel, input ? 40 : 46, lineTop,
                         kDelayLineWidth, lineHeight, "", TTextLook::Text);
    line->Font()->SetName("Courier New");
    line->Font()->SetHeight(-10);
    line->Font()->SetColor(static_cast<TColor>(RGB(96, 200, 120)));
    // The line and the marker both carry ch as their tag, and every row's line binds the same
    // three mouse handlers.
    line->SetTag(ch);
    TImage* marker = Picture(build, named("imDelay"), linePanel, 40, markerTop, 30, 24,
                             "DELAY_MARKER", false, true);
    marker->SetTag(ch);
    // The time label starts at 70, right beside the 30-wide marker at 40. It starts as "0.000 ms",
    // the same as the strip's box.
    Label(build, named("lbFftDelayTime"), linePanel, 70, markerTop + 6, 110, 12, "0.000 ms",
          TTextLook::Text);
    build.Handle(line->OnMouseDown, this, &TfmMain::lbDelayLineInAMouseDown);
    build.Handle(line->OnMouseMove, this, &TfmMain::lbDelayLineInAMouseMove);
    build.Handle(line->OnMouseUp, this, &TfmMain::lbDelayLineInAMouseUp);
}

void TfmMain::BuildDelayStrip(TFormBuilder& build, TWinControl* panel, int ch, int left) {
    auto named = [ch](std::string_view stem) { return StripName(stem, ch); };
    Label(build, named("lbDelayTitle"), panel, left, 22, 90, 18, ChannelName(ch),
          TTextLook::Channel, taCenter);
    // left + 32 centres the 26-wide fader in the 90-wide strip (32 + 13 = 45). The range runs
    // 0..65280 with no position set.
    TAdvTrackBar* fader =
        Fader(build, named("isDelay"), panel, left + 32, 44, kFaderHeight, 0, 65280, 96, ch);
    // Unlike the gain boxes, this box is editable and carries ch as its tag.
    TCurvyEdit* box = ValueBox(build, named("cvdDelay"), panel, left + 45 - kDelayBoxWidth / 2, 176,
                               kDelayBoxWidth, "0.000 ms", false, ch);
    build.Handle(fader->OnChange, this, &TfmMain::isDelayInAChange);
    build.Handle(box->OnKeyDown, this, &TfmMain::cvdDelayInBKeyDown);
    build.Handle(box->OnExit, this, &TfmMain::cvdDelayInAExit);
}

void TfmMain::BuildDelayPage(TFormBuilder& build, TWinControl* area) {
    TRzGroupBox* graph = GraphPanel(build, area, kPageDelay);
    Label(build, "lbFftDelayIn", graph, 20, 5, 520, 20, "Input Delay", TTextLook::Heading,
          taCenter);
    TPanel* inputs = Bezel(build, "plFftDelayIn", graph, 20, 26, 520, 234);
    Label(build, "lbFftDelayOut", graph, 560, 5, 520, 20, "Output Delay", TTextLook::Heading,
          taCenter);
    TPanel* outputs = Bezel(build, "plFftDelayOut", graph, 560, 26, 520, 234);
    // Each channel's row goes into the bezel for its side: the inputs bezel holds inputs and the
    // outputs bezel holds outputs.
    for (int ch = 0; ch < kChannelCount; ++ch)
        BuildDelayRow(build, IsInput(ch) ? inputs : outputs, ch);

    TRzGroupBox* param = ParamPanel(build, area, kPageDelay);
    constexpr int kStrip = 90;
    // The strips start 30 in, and a 30-pixel gap separates the inputs from the outputs. Nine
    // strips plus the gap end at 30 + 9*90 + 30 = 870, before the unit column at 920.
    constexpr int kFirst = 30;
    Label(build, "lbDelayInput", param, kFirst, 2, 3 * kStrip, 18, "Input", TTextLook::Heading,
          taCenter);
    Label(build, "lbDelayOutput", param, kFirst + 3 * kStrip + 30, 2, 6 * kStrip, 18, "Output",
          TTextLook::Heading, taCenter);
    for (int ch = 0; ch < kChannelCount; ++ch) {
        BuildDelayStrip(build, param, ch, kFirst + ch * kStrip + (IsInput(ch) ? 0 : 30));
    }
    Label(build, "lbDelayUnit", param, 920, 22, 120, 18, "Unit", TTextLook::Heading, taCenter);
    static constexpr const char* kUnits[] = {"ms", "m", "ft"};
    for (int u = 0; u < 3; ++u) {
        // The 80-wide buttons are centred in the 120-wide unit column (940 = 920 + 20) and are 32
        // apart. All of them pass 5 and share one click handler.
        TRzBmpButton* unit = Button(build, "rzbUnit" + std::to_string(u), param, 940, 52 + u * 32,
                                    80, 24, kUnits[u], "BTN_UNIT", 5, false, u);
        // Only "ms" starts pressed.
        if (u == 0) unit->SetDown(true);
        build.Handle(unit->OnClick, this, &TfmMain::rzbUnit0Click);
    }
}

// ---- the Matrix page

void TfmMain::BuildMatrixRow(TFormBuilder& build, TWinControl* graph, int ch) {
    const bool input = IsInput(ch);
    const std::string name = ChannelName(ch);
    // One row of stage blocks: the input's chain left of the routing lines, the output's right
    // of them; each block a shape with its label over it.
    struct TStage {
        const char* stage;
        const char* caption;
        int left;
        TColor colour;
        void (TfmMain::*click)(TObject*);
    };
    constexpr TColor kLevel = static_cast<TColor>(RGB(44, 96, 150));
    constexpr TColor kFilter = static_cast<TColor>(RGB(40, 120, 84));
    constexpr TColor kDynamics = static_cast<TColor>(RGB(150, 96, 30));
    constexpr TColor kTime = static_cast<TColor>(RGB(110, 70, 140));
    // Input blocks are 57 apart and 50 wide, and the last ends at 362 + 50 = 412, inside the
    // 415-wide input row.
    const TStage inputs[] = {{"Gain", "GAIN", 77, kLevel, &TfmMain::lbMatrixHpLpInAClick},
                             {"Gate", "GATE", 134, kDynamics, &TfmMain::lbMatrixGateInAClick},
                             {"HpLp", "HP/LP", 191, kFilter, &TfmMain::lbMatrixHpLpInAClick},
                             {"Peq", "PEQ", 248, kFilter, &TfmMain::lbMatrixHpLpInAClick},
                             {"Phase", "PHASE", 305, kLevel, &TfmMain::lbMatrixHpLpInAClick},
                             {"Delay", "DELAY", 362, kTime, &TfmMain::lbMatrixDelayInAClick}};
    // Output blocks run from 2 to 409 on the left of the row. The name block sits after them at
    // 416 so it is next to the routing lines.
    const TStage outputs[] = {{"Xover", "XOVER", 2, kFilter, &TfmMain::lbMatrixHpLpInAClick},
                              {"Peq", "PEQ", 61, kFilter, &TfmMain::lbMatrixHpLpInAClick},
                              {"Gain", "GAIN", 121, kLevel, &TfmMain::lbMatrixHpLpInAClick},
                              {"Comp", "COMP", 180, kDynamics, &TfmMain::lbMatrixCompOut1Click},
                              {"Phase", "PHASE", 240, kLevel, &TfmMain::lbMatrixHpLpInAClick},
                              {"Delay", "DELAY", 298, kTime, &TfmMain::lbMatrixDelayInAClick},
                              {"Mute", "MUTE", 359, kLevel, &TfmMain::lbMatrixHpLpInAClick}};
    // Input rows are 75 apart from 50, and output rows 40 apart from 30. Input rows span 48..463
    // and output rows 561..1071, which leaves the space between them for the routing paint box.
    const int i = input ? ch : ch - kInputCount;
    const int height = input ? 46 : 32;
    TPanel* row = Bezel(build, StripName("plMatrix", ch), graph, input ? 48 : 561,
                        input ? 50 + 75 * i : 30 + 40 * i, input ? 415 : 510, height);
    row->SetColor(static_cast<TColor>(RGB(18, 20, 25)));
    // The signal's path between the blocks (the name stands clear of it).
    auto* path = build.Add<TShape>("spMatrixPath" + name, row, input ? 62 : 4, height / 2 - 1,
                                   input ? 345 : 412, 2);
    // The path is 2 pixels high at height / 2 - 1, so it runs through the row's vertical middle.
    // Input paths span 62..407 and output paths 4..416.
    path->Brush()->SetColor(static_cast<TColor>(RGB(120, 128, 144)));
    path->Pen()->SetStyle(psClear);
    path->SetAnchors(TAnchors{akLeft, akTop, akRight});

    // This gives the channel name label and every stage label the same mouse-move and mouse-leave
    // pair.
    auto bindCursor = [&](TLabel* label) {
        build.Handle(label->OnMouseMove, this, &TfmMain::lbMatrixChNameInAMouseMove);
        build.Handle(label->OnMouseLeave, this, &TfmMain::lbMatrixChNameInAMouseLeave);
    };
    const int blockTop = input ? 4 : 2;
    // Blocks keep blockTop above and below, so they are 38 high in an input row and 28 high in an
    // output row.
    const int blockHeight = height - 2 * blockTop;
    // The name block: the side's caption and the channel's name.
    const int nameLeft = input ? 0 : 416;
    // The name block holds its labels alone: its shape keeps the row's colour.
    TShape* nameBlock = Block(build, StripName("spMatrixName", ch), row, nameLeft, blockTop, 58,
                              blockHeight, clBlack);
    nameBlock->Brush()->SetStyle(bsClear);
    nameBlock->Pen()->SetStyle(psClear);
    // The labels are wider than the 58-pixel name block (70 or 80), and the channel name label
    // sits right under the heading label.
    Label(build, StripName("lbMatrixName", ch), row, input ? 0 : 418, blockTop + 1, input ? 70 : 80,
          input ? 18 : 14, name, TTextLook::Heading, taCenter);
    TLabel* channelName = Label(build, StripName("lbMatrixChName", ch), row, input ? 0 : 419,
                                input ? blockTop + 19 : blockTop + 14, input ? 70 : 80,
                                input ? 16 : 14, name, TTextLook::Key, taCenter);
    // Only the channel name label has a click handler here beside the stage labels. It carries ch
    // as its tag.
    channelName->SetTag(ch);
    build.Handle(channelName->OnClick, this, &TfmMain::lbMatrixChNameInAClick);
    bindCursor(channelName);
    // The span picks the side's table. Both tables are locals that live until the function
    // returns, so the span stays valid through the loop.
    for (const TStage& s :
         input ? std::span<const TStage>(inputs) : std::span<const TStage>(outputs)) {
        const std::string stage = s.stage;
        Block(build, StripName("spMatrix" + stage, ch), row, s.left, blockTop, 50, blockHeight,
              s.colour);
        // Each label has the block's exact place and size, so it covers the block and takes its
        // clicks. Gate, Delay and Comp have their own handlers; the other stages share
        // lbMatrixHpLpInAClick.
        TLabel* label = Label(build, StripName("lbMatrix" + stage, ch), row, s.left, blockTop, 50,
                              blockHeight, s.caption, TTextLook::Heading, taCenter);
        label->Font()->SetHeight(-10);
        label->SetTag(ch);
        build.Handle(label->OnClick, this, s.click);
        bindCursor(label);
    }
}

// Makes one group per output, with one button per input; pressing a button routes that input to
// this output.
void TfmMain::BuildRoutingGroup(TFormBuilder& build, TWinControl* panel, int ch, int left) {
    // n is the output's number counting from 1 and is used in the names and to pick the handler.
    // It must lie in 1..6 to index the six handlers below.
    const int n = ch - kInputCount + 1;
    TRzGroupBox* group = Area(build, "rzgMatrixOut" + std::to_string(n), panel, left, 40, 166, 80);
    Label(build, "lbRouteOut" + std::to_string(n), group, 0, 4, 166, 18, ChannelName(ch),
          TTextLook::Channel, taCenter);
    void (TfmMain::*const handlers[])(TObject*) = {
        &TfmMain::rzbAMatrixOut1Click, &TfmMain::rzbAMatrixOut2Click,
        &TfmMain::rzbAMatrixOut3Click, &TfmMain::rzbAMatrixOut4Click,
        &TfmMain::rzbAMatrixOut5Click, &TfmMain::rzbAMatrixOut6Click};
    for (int input = 0; input < kInputCount; ++input) {
        // Buttons are 54 apart and 52 wide, so three inputs end at 2 + 2*54 + 52 = 162 inside the
        // 166-wide group. Each button passes input + 1 and carries its input index.
        TRzBmpButton* button = Button(
            build, std::string("rzb") + ChannelChar(input) + "MatrixOut" + std::to_string(n), group,
            2 + input * 54, 30, 52, 24, ChannelName(input), "BTN_ROUTE", input + 1, true, input);
        build.Handle(button->OnClick, this, handlers[n - 1]);
    }
}

void TfmMain::BuildMatrixPage(TFormBuilder& build, TWinControl* area) {
    TRzGroupBox* graph = GraphPanel(build, area, kPageMatrix);
    // All rows are made first; the routing paint box is added after them.
    for (int ch = 0; ch < kChannelCount; ++ch) BuildMatrixRow(build, graph, ch);
    // The routing lines are drawn when the paint box itself paints: its canvas draws nowhere
    // outside its own painting.
    auto* lines = build.Add<TPaintBox>("pbMatrix", graph, 465, 42, 97, 206);
    build.Handle(lines->OnPaint, this, &TfmMain::rzgFftMatrixPaint);

    TRzGroupBox* param = ParamPanel(build, area, kPageMatrix);
    constexpr int kGroup = 170;
    for (int ch = kInputCount; ch < kChannelCount; ++ch) {
        // Groups are 170 apart and 166 wide. The whole run of groups is centred in the parameter
        // panel.
        BuildRoutingGroup(build, param, ch,
                          (kParamWidth - kOutputCount * kGroup) / 2 + (ch - kInputCount) * kGroup);
    }
}

}  // namespace dsp
