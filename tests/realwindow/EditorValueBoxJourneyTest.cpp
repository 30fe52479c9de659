// The editor's value boxes in a real window, in English and in Chinese: a preset file whose every
// value is the widest text its box can show is opened with File > Open, and then Tab passes
// through every box of every page. Leaving a box that takes typed values writes its value back
// with the caret at the text's end; a box narrower than its text then scrolls it to the caret and
// loses its first glyphs ("+20.0dB" reads "0.0dB"). Each box must show its whole text clear of
// its edges after the file was opened, and look the same after Tab has passed through it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "model/UnitImage.h"
#include "tests/realwindow/EditorJourney.h"

namespace dsp::realwindow {
namespace {

// The pages, by the names of their buttons, and the channels' names.
constexpr const char* kPages[] = {"InA",  "InB",  "InC",  "Out1", "Out2", "Out3", "Out4",
                                  "Out5", "Out6", "Gain", "Gate", "Comp", "Delay"};
constexpr const char* kChannels[] = {"InA",  "InB",  "InC",  "Out1", "Out2",
                                     "Out3", "Out4", "Out5", "Out6"};

// The image whose values read as the widest texts of their boxes: the largest gains, frequency
// and Q, the gate's lowest threshold and the compressor's highest, the longest times, the ratio
// 1:8.0, the highest knee and the longest delay. With a step, every value that much below (the
// gate's threshold above): an image each of whose texts differs from the widest one.
UnitImage WidestImage(int step = 0) {
    auto less = [step](int value) { return static_cast<std::uint16_t>(value - step); };
    UnitImage image = DefaultUnitImage();
    auto widestEq = [&](auto& channel) {
        for (PeqBandParams& band : channel.Bands) {
            band.Gain = less(240);
            band.Freq = less(300);
            band.Q = static_cast<std::uint8_t>(less(100));
        }
        channel.Crossover.HighPassFreq = less(300);
        channel.Crossover.LowPassFreq = less(300);
        channel.Gain = less(400);
        channel.Delay = less(680 * 96);
    };
    for (InputChannelParams& in : image.Inputs) {
        widestEq(in);
        in.Gate.Threshold = static_cast<std::uint16_t>(step);
        in.Gate.Attack = less(998);
        in.Gate.Release = less(2999);
        in.Gate.Hold = less(998);
    }
    for (OutputChannelParams& out : image.Outputs) {
        widestEq(out);
        out.Compressor.Threshold = less(220);
        out.Compressor.Attack = less(998);
        out.Compressor.Release = less(2999);
        out.Compressor.Ratio = static_cast<std::uint8_t>(less(12));
        out.Compressor.Knee = static_cast<std::uint8_t>(less(12));
    }
    return image;
}

// What the boxes of one kind show for that image, by the box's name less its channel, and on
// which channels there are such boxes.
enum class TSides { All, Inputs, Outputs };
struct TWidestText {
    const char* stem;
    const char* text;
    TSides sides;
};
constexpr TWidestText kWidestTexts[] = {
    {"cvdGain", "+12.0dB", TSides::All},
    {"cvdGainBackup", "+12.0dB", TSides::All},
    {"cvdEqFreq", "20.16KHz", TSides::All},
    {"cvdEqBw", "128.00", TSides::All},
    {"cvdEqGain", "+12.0dB", TSides::All},
    {"cvdLowCutFreq", "20.16KHz", TSides::All},
    {"cvdHighCutFreq", "20.16KHz", TSides::All},
    {"cvdDelay", "680.000 ms", TSides::All},
    {"cvdGateThreshold", "-90.0dB", TSides::Inputs},
    {"cvdGateAttack", "999ms", TSides::Inputs},
    {"cvdGateRelease", "3000ms", TSides::Inputs},
    {"cvdGateHold", "999ms", TSides::Inputs},
    {"cvdCompThreshold", "+20.0dB", TSides::Outputs},
    {"cvdCompAttack", "999ms", TSides::Outputs},
    {"cvdCompRelease", "3000ms", TSides::Outputs},
    {"cvdCompRatio", "1:8.0", TSides::Outputs},
    {"cvdCompKnee", "12dB", TSides::Outputs},
};

// The part of a value box its text shows in: inside the rounded border, 6 pixels in from the
// box's left edge and 8 from its right, rows 5 to 22 (the inner edit).
TScreenRect FieldOf(const TScreenRect& box) { return {box.x + 6, box.y + 5, box.width - 14, 18}; }

// The columns of a field that hold ink: dark pixels of the black text on the pale body. -1 and
// -1 when none does.
struct TInk {
    int left = -1;
    int right = -1;
};
TInk InkOf(const TScreenImage& field) {
    TInk ink;
    for (int x = 0; x < field.width; ++x) {
        for (int y = 0; y < field.height; ++y) {
            const std::uint32_t p = field.At(x, y);
            const int brightest = std::max({(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF});
            if (brightest >= 0xA0) continue;
            if (ink.left < 0) ink.left = x;
            ink.right = x;
        }
    }
    return ink;
}

// A language the editor is started in, with the titles of its connect and progress windows.
struct TLanguage {
    const char* name;
    std::vector<std::string> args;
    const char* connectTitle;
    const char* progressTitle;
};
void PrintTo(const TLanguage& language, std::ostream* out) { *out << language.name; }

class TEditorValueBoxJourney : public TEditorJourneyTest,
                               public ::testing::WithParamInterface<TLanguage> {
protected:
    // The editor, connected to the processor and read back (its connect dialog has gone).
    void StartConnectedEditor() {
        TEditorJourneyTest::StartConnectedEditor(GetParam().args, GetParam().connectTitle);
    }

    void OpenPresetFile(const std::string& path) {
        TEditorJourneyTest::OpenPresetFile(path, GetParam().progressTitle);
    }

    // The value boxes that show now, with what their fields show.
    std::map<std::string, TScreenImage> ShownBoxes() {
        std::map<std::string, TScreenImage> boxes;
        const TScreenRect window = X().ClientRect(MainWindow());
        for (const auto& [name, place] : Places()) {
            if (name.rfind("cvd", 0) != 0 || place.width == 0) continue;
            if (place.x < window.x || place.x + place.width > window.x + window.width) continue;
            boxes.emplace(name, X().Grab(FieldOf(place)));
        }
        return boxes;
    }

    // The focus's moves since a mark, as logged ("cvdDelayInA", ...).
    std::vector<std::string> FocusSince(std::size_t mark) {
        std::vector<std::string> moves;
        for (const std::string& line : LogSince(mark)) {
            if (line.rfind("focus fmMain ", 0) == 0) moves.push_back(line.substr(13));
        }
        return moves;
    }
};

TEST_P(TEditorValueBoxJourney, EveryValueBoxShowsItsWidestTextWholeAfterOpenAndAfterTab) {
    // First a file of other values, so that every box writes its text when the widest come.
    const std::string other = X().RuntimeFolder() + "/other.prs";
    const std::string widest = X().RuntimeFolder() + "/widest.prs";
    WritePresetFile(other, WidestImage(1));
    WritePresetFile(widest, WidestImage());
    StartConnectedEditor();
    ASSERT_FALSE(HasFatalFailure());
    OpenPresetFile(other);
    ASSERT_FALSE(HasFatalFailure());
    OpenPresetFile(widest);
    ASSERT_FALSE(HasFatalFailure());
    for (const TWidestText& kind : kWidestTexts) {
        for (int ch = 0; ch < 9; ++ch) {
            if ((kind.sides == TSides::Inputs && ch >= 3) ||
                (kind.sides == TSides::Outputs && ch < 3))
                continue;
            const std::string box = kind.stem + std::string(kChannels[ch]);
            EXPECT_EQ(LastLine(box + " OnChange "), box + " OnChange " + kind.text);
        }
    }

    std::set<std::string> checked;
    for (const char* page : kPages) {
        SCOPED_TRACE(std::string("page ") + page);
        ClickControl(std::string("rzbMenu") + page);
        Sync();
        const std::map<std::string, TScreenImage> before = ShownBoxes();
        ASSERT_FALSE(before.empty()) << "no value box shows";
        for (const auto& [name, field] : before) {
            const TInk ink = InkOf(field);
            EXPECT_GE(ink.left, 2) << name << " after File > Open: its text starts at the field's "
                                   << "edge, or shows nothing";
            EXPECT_LE(ink.right, field.width - 3)
                << name << " after File > Open: its text reaches the field's right edge";
        }

        // Tab until every box of the page has had the focus and lost it again.
        std::set<std::string> visited;
        bool inBox = true;
        for (int i = 0; i < 300 && (visited.size() < before.size() || inBox); ++i) {
            const std::size_t mark = Mark();
            X().Key("Tab");
            Sync();
            const std::vector<std::string> moves = FocusSince(mark);
            ASSERT_FALSE(moves.empty()) << "Tab " << i + 1 << " moved the focus nowhere";
            inBox = before.count(moves.back()) != 0;
            if (inBox) visited.insert(moves.back());
        }
        ASSERT_EQ(visited.size(), before.size()) << "Tab does not reach every value box";
        ASSERT_FALSE(inBox);

        const std::map<std::string, TScreenImage> after = ShownBoxes();
        for (const auto& [name, field] : before) {
            const auto shown = after.find(name);
            ASSERT_NE(shown, after.end()) << name << " no longer shows";
            EXPECT_TRUE(shown->second.pixels == field.pixels)
                << name << " after Tab shows otherwise than before: its text moved, from columns "
                << InkOf(field).left << ".." << InkOf(field).right << " to "
                << InkOf(shown->second).left << ".." << InkOf(shown->second).right;
            checked.insert(name);
        }
    }
    EXPECT_EQ(checked.size(), 114u) << "every value box of the main window";
}

INSTANTIATE_TEST_SUITE_P(Languages, TEditorValueBoxJourney,
                         ::testing::Values(TLanguage{"English", {}, "Connect", "Process"},
                                           TLanguage{"Chinese", {"chinese"}, "连接机器", "处理"}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace dsp::realwindow
