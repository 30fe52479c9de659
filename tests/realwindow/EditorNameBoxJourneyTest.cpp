// Enter in the preset Name box, in a real window: the editor's own forms (EditorApp.cpp)
// connected to the processor simulator. The Name box lives as long as the program and comes over
// the Store Preset grid (its name editable) or the Recall Preset grid (its name read-only); Enter
// acts as its OK in both, whatever the session did with it before: the processor stores or
// recalls the preset picked, and the Name box and its grid go.

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "tests/realwindow/EditorJourney.h"

namespace dsp::realwindow {
namespace {

// The grids' rows: 18 pixels each, the titles' row first; a point inside the names' column,
// right of the codes' (69 pixels wide).
constexpr int kGridRowHeight = 18;
constexpr int kNameColumn = 100;
// U05, the preset picked: the fifth row of the Store Preset grid, the sixth of the Recall Preset
// grid (F00 comes first there).
constexpr int kPresetNumber = 5;
// The store command follows the name's; the recall command.
constexpr int kStoreCode = 33;
constexpr int kRecallCode = 32;

enum class TMode { Store, Recall };
// How the Name box is confirmed.
enum class TConfirm { Enter, ClickOnOK };
struct TNameBoxUse {
    TMode mode;
    TConfirm confirm;
};

struct TEnterCase {
    const char* name;
    // What the session did with the Name box before Enter is pressed in it.
    std::vector<TNameBoxUse> before;
    TMode mode;
};
void PrintTo(const TEnterCase& c, std::ostream* out) { *out << c.name; }

class TEditorNameBoxJourney : public TEditorJourneyTest,
                              public ::testing::WithParamInterface<TEnterCase> {
protected:
    static const char* GridTitle(TMode mode) {
        return mode == TMode::Store ? "Store Preset" : "Recall Preset";
    }

    // The grid from its button under the preset strip, then U05's row: the Name box comes.
    void OpenTheNameBox(TMode mode) {
        ClickControl(mode == TMode::Store ? "bStore" : "bRecall");
        ASSERT_NE(X().WaitForWindow(GridTitle(mode)), 0u) << "no " << GridTitle(mode) << " dialog";
        Sync();
        const int row = mode == TMode::Store ? kPresetNumber : kPresetNumber + 1;
        const std::size_t mark = Mark();
        ClickControlAt("vledPresetName", kNameColumn, row * kGridRowHeight + 9);
        ASSERT_TRUE(App().WaitForLine("fmStoreName OnShow", mark)) << "the row opens no Name box";
        ASSERT_NE(X().WaitForWindow("Name"), 0u) << "no Name box";
        Sync();
    }

    // The Name box confirmed: the processor stores or recalls U05, the progress window comes and
    // goes, and the main window is active again without the Name box and the grid.
    void Confirm(TNameBoxUse use) {
        const bool enter = use.confirm == TConfirm::Enter;
        const std::size_t mark = Mark();
        if (enter) {
            X().Key("Return");
        } else {
            ClickControl("btnOK");
        }
        const bool store = use.mode == TMode::Store;
        const auto payload = AwaitFrame(store ? kStoreCode : kRecallCode);
        ASSERT_TRUE(payload.has_value()) << (enter ? "Enter" : "OK") << " in the Name box "
                                         << (store ? "stores" : "recalls") << " nothing";
        EXPECT_EQ(*payload, std::vector<int>{kPresetNumber});
        if (!store) {
            ASSERT_TRUE(App().WaitForLine("image shown", mark))
                << "the recalled preset is not read back";
        }
        ASSERT_TRUE(X().WaitUntil([&] {
            return X().FindWindow("Process") == 0 && X().ActiveWindow() == MainWindow();
        })) << "the progress window stays";
        Sync();
        EXPECT_EQ(X().FindWindow("Name"), 0u) << "the Name box stays";
        EXPECT_EQ(X().FindWindow(GridTitle(use.mode)), 0u) << "the grid stays";
    }
};

TEST_P(TEditorNameBoxJourney, EnterActsAsOKWhateverCameBefore) {
    StartConnectedEditor();
    ASSERT_FALSE(HasFatalFailure());
    for (const TNameBoxUse& use : GetParam().before) {
        OpenTheNameBox(use.mode);
        ASSERT_FALSE(HasFatalFailure());
        Confirm(use);
        ASSERT_FALSE(HasFatalFailure());
    }
    OpenTheNameBox(GetParam().mode);
    ASSERT_FALSE(HasFatalFailure());
    Confirm({GetParam().mode, TConfirm::Enter});
}

INSTANTIATE_TEST_SUITE_P(Cases, TEditorNameBoxJourney,
                         ::testing::Values(TEnterCase{"RecallAtTheStart", {}, TMode::Recall},
                                           TEnterCase{"RecallAfterAStoreConfirmedWithEnter",
                                                      {{TMode::Store, TConfirm::Enter}},
                                                      TMode::Recall},
                                           TEnterCase{"RecallAfterAClickOnOK",
                                                      {{TMode::Store, TConfirm::ClickOnOK}},
                                                      TMode::Recall},
                                           TEnterCase{"StoreAtTheStart", {}, TMode::Store},
                                           TEnterCase{"StoreAfterARecallConfirmedWithOK",
                                                      {{TMode::Recall, TConfirm::ClickOnOK}},
                                                      TMode::Store}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace dsp::realwindow
