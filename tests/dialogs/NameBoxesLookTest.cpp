// Every box that holds a name (the channel name list's nine, the channel name dialog's, the
// preset name dialog's) shows the widest name its field can hold whole, in both languages: its
// ink, as rendered, spans the name's measured width inside the box, and moving the caret to the
// name's end (where End and a click after the text take it) scrolls nothing. A box too narrow
// for its name, its margins and the caret cuts the last glyph, and scrolls the first away once
// the caret goes to the end. Pictures of the widest names are kept in build/artifacts/dialogs.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/ChannelNames.h"
#include "dialogs/FChNameList.h"
#include "dialogs/FChannelName.h"
#include "dialogs/FStoreName.h"
#include "framework/controls/Edit.h"
#include "framework/graphics/Bitmap.h"
#include "framework/graphics/Canvas.h"
#include "framework/text/Gbk.h"
#include "mainwindow/LanguageTexts.h"
#include "model/UnitImage.h"
#include "tests/dialogs/FakeChannelWindow.h"
#include "tests/dialogs/FakeOperations.h"

namespace dsp::test {
namespace {

// The widest characters GBK holds in the boxes' fonts: of one byte ("W" in both, "@" as wide in
// the channel boxes'), and of two (a CJK character, and two symbols the Latin font draws
// wider than it).
const char* const kWidestCharacters[] = {"W", "@", "M", "中", "‰", "Ⅷ"};

// A name of that many bytes, all one character.
std::string Filled(const std::string& character, std::size_t bytes) {
    std::string name;
    while (Utf8ToGbk(name + character).size() <= bytes) name += character;
    return name;
}

// The leftmost and rightmost columns of a rectangle where two pictures differ.
struct TInk {
    int Left = 1 << 30, Right = -1;
    int Extent() const { return Right < Left ? 0 : Right - Left + 1; }
};

TInk InkIn(const TBitmap& a, const TBitmap& b, const TRect& r) {
    TInk ink;
    for (int y = r.Top; y < r.Bottom; ++y) {
        for (int x = r.Left; x < r.Right; ++x) {
            if (a.PixelAt(x, y) == b.PixelAt(x, y)) continue;
            ink.Left = std::min(ink.Left, x);
            ink.Right = std::max(ink.Right, x);
        }
    }
    return ink;
}

int TextWidthIn(TFont* font, const std::string& text) {
    TCanvas measure;
    measure.SetFont(font);
    return measure.TextWidth(text);
}

// The form shows its boxes with a name each, put there by the dialog's own way in. The name
// is whole in each box: its ink spans its measured width (glyphs may stand a pixel inside
// their advance at either end) clear of the box's borders and margins, and stays where it is
// with the caret at its end.
void ExpectNamesWhole(TCustomForm& form, const std::vector<TEdit*>& boxes, const std::string& what,
                      const std::string& picture) {
    std::vector<std::string> names;
    for (TEdit* box : boxes) names.push_back(box->Text());
    const auto shown = form.RenderToImage();
    if (!picture.empty()) KeepDialogPicture(form, picture);
    for (TEdit* box : boxes) box->SetSelStart(box->GetTextLen());
    const auto caretAtEnd = form.RenderToImage();
    for (TEdit* box : boxes) box->SetText("");
    const auto bare = form.RenderToImage();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        TEdit& box = *boxes[i];
        const TPoint at = box.ClientToParent(TPoint{0, 0}, &form);
        const TRect area = Rect(at.X, at.Y, at.X + box.Width(), at.Y + box.Height());
        const int width = TextWidthIn(box.Font(), names[i]);
        const std::string where = what + ", " + box.Name() + " (" + std::to_string(box.Width()) +
                                  " wide) showing \"" + names[i] + "\" (" + std::to_string(width) +
                                  " pixels)";
        constexpr int kBearings = 2;
        const TInk ink = InkIn(*shown, *bare, area);
        EXPECT_GE(ink.Extent(), width - kBearings)
            << where << ": ink from " << ink.Left << " to " << ink.Right;
        EXPECT_GE(ink.Left, area.Left + 3) << where << ": ink against the left edge";
        EXPECT_LE(ink.Right, area.Right - 4) << where << ": ink against the right edge";
        const TInk moved = InkIn(*caretAtEnd, *shown, area);
        EXPECT_EQ(moved.Extent(), 0) << where << ": with the caret at its end the name moves, "
                                     << "from " << moved.Left << " to " << moved.Right;
    }
}

template <typename T>
std::unique_ptr<T> Make() {
    auto form = std::make_unique<T>(nullptr);
    form->AfterConstruction();
    return form;
}

class NameBoxes : public ::testing::TestWithParam<const char*> {
protected:
    NameBoxes() { main_.language = GetParam(); }
    std::string Suffix() const { return main_.language == kLanguageEnglish ? "_en" : "_zh"; }
    // A picture for the first character of each kind: one byte, two bytes.
    std::string Picture(const std::string& dialog, const std::string& character) const {
        if (character != kWidestCharacters[0] && character != "中") return "";
        return dialog + "_widest_" + (character == "中" ? "cjk" : "latin") + Suffix();
    }

    // The preset dialogs' main window, in the language of the channel dialogs'.
    class TOperations : public TFakeOperations {
    public:
        explicit TOperations(const TFakeChannelWindow& main) : main_(main) {}
        std::string GetText(const std::string& key) const override { return main_.GetText(key); }

    private:
        const TFakeChannelWindow& main_;
    };

    TFakeChannelWindow main_;
    TOperations operations_{main_};
};

TEST_P(NameBoxes, TheChannelNameListShowsEveryWidestNameWhole) {
    auto dialog = Make<TfmChNameList>();
    std::vector<TEdit*> boxes;
    for (int ch = 0; ch < ChannelCount; ++ch) boxes.push_back(dialog->NameBox(ch));
    for (const std::string character : kWidestCharacters) {
        // As the processor keeps them, and as each showing fills the boxes.
        const std::string name = Filled(character, ChannelNameBytes{}.size());
        main_.names.fill(ChannelNameFromText(name));
        dialog->FormShow(dialog.get());
        ExpectNamesWhole(*dialog, boxes, main_.language, Picture("chnamelist", character));
    }
}

TEST_P(NameBoxes, TheChannelNameDialogShowsEveryWidestNameWhole) {
    auto dialog = Make<TfmChannelName>();
    dialog->SetChannel(8);
    for (const std::string character : kWidestCharacters) {
        dialog->FormShow(dialog.get());
        dialog->SetNameText(Filled(character, ChannelNameBytes{}.size()));
        ExpectNamesWhole(*dialog, {dialog->edName}, main_.language,
                         Picture("channelname", character));
    }
}

TEST_P(NameBoxes, ThePresetNameDialogShowsEveryWidestNameWhole) {
    auto dialog = Make<TfmStoreName>();
    dialog->SetTitle("U30 : ");
    for (const std::string character : kWidestCharacters) {
        dialog->FormShow(dialog.get());
        dialog->ShowPresetName(Filled(character, PresetNameBytes{}.size()));
        ExpectNamesWhole(*dialog, {dialog->edName}, main_.language,
                         Picture("storename", character));
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, NameBoxes,
                         ::testing::Values(kLanguageEnglish, kLanguageChineseGB),
                         [](const auto& row) { return std::string(row.param); });

}  // namespace
}  // namespace dsp::test
