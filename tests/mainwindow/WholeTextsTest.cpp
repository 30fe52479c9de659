// Texts shown whole on the pages at the design size, in both languages: every value box at the
// widest value its fader or stepper can give, the delay time beside a marker at the line's end,
// and the key hint of the channel pages. A text is whole when its ink, as rendered, spans the
// text's measured width and stands clear of the edges of what shows it: a box too narrow
// scrolls its text or cuts its last glyph, a label too narrow, or covered by a control in front
// of it, loses its last glyphs.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/controls/Label.h"
#include "framework/controls/Menus.h"
#include "framework/controls/UpDown.h"
#include "framework/graphics/Bitmap.h"
#include "framework/graphics/Canvas.h"
#include "mainwindow/EditTexts.h"
#include "mainwindow/StripTexts.h"
#include "model/Encodings.h"
#include "tests/mainwindow/MainWindowFixture.h"
#include "widgets/panels/RzBmpBtn.h"
#include "widgets/styled/AdvTrackBar.h"
#include "widgets/styled/CurvyControls.h"

namespace dsp {
namespace {

using TFormatter = std::function<std::string(int)>;

// What sets a value box and how its values read: the control beside it (a fader or a stepper,
// whose range gives the values) and every formatter that writes the box.
struct TBoxValues {
    const char* control;
    std::vector<TFormatter> texts;
};

std::string FrequencyOfIndex(int index) { return EqFrequencyText(FreqIndexToHz(index)); }

const std::map<std::string, TBoxValues>& BoxValues() {
    static const std::map<std::string, TBoxValues> values = {
        {"cvdGain", {"isGain", {GainText}}},
        {"cvdGainBackup", {"isGainBackup", {GainText}}},
        {"cvdEqFreq", {"isEqFreq", {FrequencyOfIndex}}},
        {"cvdEqBw", {"isEqBw", {EqQText}}},
        {"cvdEqGain", {"isEqGain", {EqGainText}}},
        {"cvdLowCutFreq", {"isLowCutFreq", {FrequencyOfIndex, CrossoverFrequencyText}}},
        {"cvdHighCutFreq", {"isHighCutFreq", {FrequencyOfIndex, CrossoverFrequencyText}}},
        {"cvdGateThreshold", {"isGateThreshold", {ThresholdText}}},
        {"cvdGateAttack", {"isGateAttack", {GateTimeText}}},
        {"cvdGateRelease", {"isGateRelease", {GateTimeText}}},
        {"cvdGateHold", {"isGateHold", {GateTimeText}}},
        {"cvdCompThreshold", {"isCompThreshold", {ThresholdText}}},
        {"cvdCompAttack", {"isCompAttack", {CompressorTimeText}}},
        {"cvdCompRelease", {"isCompRelease", {CompressorTimeText}}},
        {"cvdCompRatio", {"udCompRatio", {RatioText}}},
        {"cvdCompKnee", {"udCompKnee", {KneeText}}},
        {"cvdDelay",
         {"isDelay",
          {[](int p) { return DelayText(p, 0); }, [](int p) { return DelayText(p, 1); },
           [](int p) { return DelayText(p, 2); }}}},
    };
    return values;
}

int TextWidthIn(TFont* font, const std::string& text) {
    TCanvas measure;
    measure.SetFont(font);
    return measure.TextWidth(text);
}

// A control's name less its channel suffix ("cvdEqFreqOut3" -> "cvdEqFreq", "Out3").
std::pair<std::string, std::string> SplitStrip(const std::string& name) {
    for (const char* side : {"In", "Out"}) {
        const std::size_t at = name.rfind(side);
        if (at != std::string::npos && at > 0 && name.size() == at + std::string(side).size() + 1)
            return {name.substr(0, at), name.substr(at)};
    }
    return {name, ""};
}

// The leftmost and rightmost columns of a rectangle where two pictures differ: the ink of what
// one of them shows and the other does not. Empty (Left > Right) when they are the same there.
struct TInk {
    int Left = 1 << 30, Right = -1;
    int Extent() const { return Right < Left ? 0 : Right - Left + 1; }
};
TInk InkIn(const TBitmap& shown, const TBitmap& bare, const TRect& r) {
    TInk ink;
    for (int y = std::max(r.Top, 0); y < std::min(r.Bottom, shown.Height()); ++y) {
        for (int x = std::max(r.Left, 0); x < std::min(r.Right, shown.Width()); ++x) {
            if (shown.PixelAt(x, y) == bare.PixelAt(x, y)) continue;
            ink.Left = std::min(ink.Left, x);
            ink.Right = std::max(ink.Right, x);
        }
    }
    return ink;
}

// A text's ink is whole when it spans the text's measured width (glyphs may stand a pixel
// inside their advance at either end) and stands clear of the edges of the area that shows it,
// where a cut text's ink ends.
void ExpectWhole(const TInk& ink, int width, const TRect& area, const std::string& what) {
    constexpr int kBearings = 2;
    EXPECT_GE(ink.Extent(), width - kBearings)
        << what << ": " << width << " pixels wide, ink from " << ink.Left << " to " << ink.Right;
    EXPECT_GE(ink.Left, area.Left + 2) << what << ": ink against the left edge at " << area.Left;
    EXPECT_LE(ink.Right, area.Right - 3)
        << what << ": ink against the right edge at " << area.Right;
}

class WholeTexts : public ::testing::Test {
protected:
    TfmMain& Window() { return fixture_.Window(); }
    void ChooseLanguage(const char* item) { Window().Control<TMenuItem>(item)->Click(); }
    // The page whose parameter panel holds a control.
    int PageOf(const TControl& control) {
        for (const TControl* p = control.Parent(); p != nullptr; p = p->Parent()) {
            for (int page = 0; page < TfmMain::kPageCount; ++page) {
                if (p->Name() == "rzgParam" + TfmMain::PageName(page)) return page;
            }
        }
        return -1;
    }

    test::TMainWindowFixture fixture_;
};

constexpr const char* kLanguages[] = {"English", "ChineseSimplified"};

TEST_F(WholeTexts, EveryValueBoxShowsTheWidestValueOfItsRangeWhole) {
    struct TBox {
        TCurvyEdit* box;
        std::string widest;
    };
    std::map<int, std::vector<TBox>> pages;
    std::map<std::string, std::string> widestOfStem;
    for (int i = 0; i < Window().ComponentCount(); ++i) {
        auto* box = dynamic_cast<TCurvyEdit*>(Window().Components(i));
        if (box == nullptr) continue;
        const auto [stem, suffix] = SplitStrip(box->Name());
        const auto values = BoxValues().find(stem);
        ASSERT_NE(values, BoxValues().end()) << box->Name() << ": a value box of no known kind";
        std::string& widest = widestOfStem[stem];
        if (widest.empty()) {
            // The range of the control that sets the box; from its end down, so that of texts
            // equally wide the one of the largest value stands for them.
            auto* control = Window().FindComponent(values->second.control + suffix);
            int min = 0, max = 0;
            if (auto* fader = dynamic_cast<TAdvTrackBar*>(control)) {
                min = fader->Min();
                max = fader->Max();
            } else if (auto* stepper = dynamic_cast<TUpDown*>(control)) {
                min = stepper->Min();
                max = stepper->Max();
            } else {
                FAIL() << box->Name() << ": no fader or stepper " << values->second.control;
            }
            int widestWidth = -1;
            for (int p = max; p >= min; --p) {
                for (const TFormatter& text : values->second.texts) {
                    const std::string t = text(p);
                    const int w = TextWidthIn(box->Font(), t);
                    if (w > widestWidth) {
                        widest = t;
                        widestWidth = w;
                    }
                }
            }
        }
        const int page = PageOf(*box);
        ASSERT_GE(page, 0) << box->Name();
        pages[page].push_back({box, widest});
    }
    ASSERT_EQ(pages.size(), 13u) << "every channel page, Gain, Gate, Comp and Delay";

    for (const char* language : kLanguages) {
        ChooseLanguage(language);
        for (auto& [page, boxes] : pages) {
            fixture_.OpenPage(page);
            for (const TBox& b : boxes) b.box->SetText(b.widest);
            const auto shown = fixture_.Render();
            test::TMainWindowFixture::KeepPicture(
                *shown, "widest_" + TfmMain::PageName(page) + "_" + language);
            // The caret at the text's end, where a box puts it when it writes a value back
            // after the user's typing, and where End takes it: the text stays where it was.
            for (const TBox& b : boxes) b.box->Edit()->SetSelStart(b.box->Edit()->GetTextLen());
            const auto caretAtEnd = fixture_.Render();
            for (const TBox& b : boxes) b.box->SetText("");
            const auto bare = fixture_.Render();
            for (const TBox& b : boxes) {
                const TRect area = fixture_.PlaceOf(*b.box->Edit());
                const std::string what = b.box->Name() + " (" + std::to_string(b.box->Width()) +
                                         " wide) showing \"" + b.widest + "\", " + language;
                ExpectWhole(InkIn(*shown, *bare, area), TextWidthIn(b.box->Font(), b.widest), area,
                            what);
                const TInk moved = InkIn(*caretAtEnd, *shown, area);
                EXPECT_EQ(moved.Extent(), 0)
                    << what << ": with the caret at its end the text "
                    << "moves, from " << moved.Left << " to " << moved.Right;
            }
        }
    }
}

TEST_F(WholeTexts, TheDelayTimeBesideAMarkerAtTheLinesEndShowsWholeInEveryUnit) {
    fixture_.OpenPage(TfmMain::kPageDelay);
    for (int ch = 0; ch < kChannelCount; ++ch) {
        auto* fader = Window().StripControl<TAdvTrackBar>("isDelay", ch);
        fader->SetPosition(fader->Max());
    }
    for (const char* language : kLanguages) {
        ChooseLanguage(language);
        for (int unit = 0; unit < 3; ++unit) {
            auto* button = Window().Control<TRzBmpButton>("rzbUnit" + std::to_string(unit));
            button->SetDown(true);
            button->Click();
            const auto shown = fixture_.Render();
            test::TMainWindowFixture::KeepPicture(
                *shown, "delay_end_unit" + std::to_string(unit) + "_" + language);
            std::vector<std::string> texts;
            for (int ch = 0; ch < kChannelCount; ++ch) {
                TLabel& time = *Window().StripControl<TLabel>("lbFftDelayTime", ch);
                texts.push_back(time.Caption());
                time.SetCaption("");
            }
            const auto bare = fixture_.Render();
            for (int ch = 0; ch < kChannelCount; ++ch) {
                const TLabel& time = *Window().StripControl<TLabel>("lbFftDelayTime", ch);
                const std::string& text = texts[static_cast<std::size_t>(ch)];
                ExpectWhole(
                    InkIn(*shown, *bare, fixture_.PlaceOf(time)), TextWidthIn(time.Font(), text),
                    fixture_.PlaceOf(*time.Parent()),
                    ChannelName(ch) + "'s delay line showing \"" + text + "\", " + language);
            }
        }
    }
}

TEST_F(WholeTexts, TheKeyHintShowsItsClosingBracketOnInputAndOutputPages) {
    for (const char* language : kLanguages) {
        ChooseLanguage(language);
        for (const int page : {0, kInputCount}) {
            fixture_.OpenPage(page);
            TLabel& hint = *Window().StripControl<TLabel>("lbFftParam", page);
            const auto shown = fixture_.Render();
            test::TMainWindowFixture::KeepPicture(
                *shown, "hint_" + TfmMain::PageName(page) + "_" + language);
            hint.SetVisible(false);
            const auto bare = fixture_.Render();
            hint.SetVisible(true);
            // The hint's row across the page: a control in front of the hint hides its glyphs,
            // a narrow label cuts them.
            const TRect graph = fixture_.PlaceOf(*hint.Parent());
            TRect row = fixture_.PlaceOf(hint);
            row.Left = graph.Left;
            row.Right = graph.Right;
            ExpectWhole(InkIn(*shown, *bare, row), TextWidthIn(hint.Font(), hint.Caption()), row,
                        TfmMain::PageName(page) + "'s key hint, " + language);
        }
    }
}

}  // namespace
}  // namespace dsp
