// The store and recall grids and the preset-name dialog: what a chosen row opens, what OK
// stores or recalls, and how names are cut and padded for the processor.

#include <gtest/gtest.h>

#include <QtCore/qnamespace.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "dialogs/FRecallPreset.h"
#include "dialogs/FStoreName.h"
#include "dialogs/FStorePreset.h"
#include "framework/controls/Edit.h"
#include "framework/controls/Label.h"
#include "framework/controls/ValueListEditor.h"
#include "framework/desktop/Clipboard.h"
#include "framework/text/Gbk.h"
#include "tests/dialogs/FakeOperations.h"
#include "tests/framework/controls/ControlTestSupport.h"
#include "widgets/panels/RzBmpBtn.h"

namespace dsp {
namespace {

std::string FieldBytes(const PresetNameBytes& name) {
    return std::string(name.begin(), name.end());
}

class PresetDialogs : public ::testing::Test {
protected:
    PresetDialogs() {
        fmStorePreset = new TfmStorePreset(nullptr);
        fmRecallPreset = new TfmRecallPreset(nullptr);
        fmStoreName = new TfmStoreName(nullptr);
    }
    ~PresetDialogs() override {
        delete fmStoreName;
        delete fmRecallPreset;
        delete fmStorePreset;
    }

    // Chooses a grid's data row r (1 is the first), as a click on it does.
    static void Choose(TPresetGridForm& grid, int r) {
        bool canSelect = true;
        grid.vledPresetName->OnSelectCell(grid.vledPresetName, 1, r, canSelect);
    }

    test::TFakeOperations main_;
};

TEST_F(PresetDialogs, GridsListTheirPresetsWithCodeAndName) {
    ASSERT_EQ(fmStorePreset->PresetRows(), 30);
    ASSERT_EQ(fmRecallPreset->PresetRows(), 31);
    TValueListEditor& store = *fmStorePreset->vledPresetName;
    TValueListEditor& recall = *fmRecallPreset->vledPresetName;
    EXPECT_EQ(store.Cells(0, 1), "     U01");
    EXPECT_EQ(store.Cells(0, 30), "     U30");
    EXPECT_EQ(recall.Cells(0, 1), "     F00");
    EXPECT_EQ(recall.Cells(0, 2), "     U01");
    EXPECT_EQ(recall.Cells(0, 31), "     U30");
    EXPECT_EQ(store.Cells(1, 5), "  Default Preset");
    EXPECT_EQ(store.ColWidths(0), 69);
    EXPECT_EQ(store.ColWidths(1), 126);

    fmStorePreset->SetPresetName(4, "Bass          ");
    EXPECT_EQ(store.Cells(0, 5), "     U05");
    EXPECT_EQ(store.Cells(1, 5), "  Bass          ");
    EXPECT_EQ(fmStorePreset->PresetName(4), "Bass          ");
    // Rows outside the grid are left alone.
    fmStorePreset->SetPresetName(30, "x");
    fmRecallPreset->SetPresetName(-1, "x");
    EXPECT_EQ(recall.Cells(1, 1), "  Default Preset");
}

TEST_F(PresetDialogs, TextsFollowTheMainWindowsLanguageWhenShown) {
    fmRecallPreset->Show();
    EXPECT_EQ(fmRecallPreset->Caption(), "<SID_RECALL_PRESET>");
    EXPECT_EQ(fmRecallPreset->lPresetSelect->Caption(), "<SID_RECALL_PRESET>");
    EXPECT_EQ(fmRecallPreset->bnCancel->Caption(), "<SID_CANCEL>");
    EXPECT_EQ(fmRecallPreset->vledPresetName->Cells(0, 0), "<SID_PST_NUM>");
    EXPECT_EQ(fmRecallPreset->vledPresetName->Cells(1, 0), "<SID_PST_NAME>");
    fmStorePreset->Show();
    EXPECT_EQ(fmStorePreset->Caption(), "<SID_SAVE_PRESET>");
    fmStoreName->Show();
    EXPECT_EQ(fmStoreName->Caption(), "<SID_PST_NAME>");
    EXPECT_EQ(fmStoreName->btnOK->Caption(), "<SID_EXIT_OK>");
    EXPECT_EQ(fmStoreName->bnCancel->Caption(), "<SID_EXIT_CANCEL>");
}

TEST_F(PresetDialogs, ChoosingARowOpensTheNameDialogForThatPreset) {
    struct Case {
        TPresetGridForm* grid;
        int row;
        int slot;
        int storeMode;
        const char* title;
    };
    const Case cases[] = {
        {fmStorePreset, 1, 0, 1, "U01 : "},    {fmStorePreset, 30, 29, 1, "U30 : "},
        {fmRecallPreset, 1, 0, 0, "F00 : "},   {fmRecallPreset, 2, 1, 0, "U01 : "},
        {fmRecallPreset, 31, 30, 0, "U30 : "},
    };
    for (const Case& c : cases) {
        Choose(*c.grid, c.row);
        EXPECT_TRUE(fmStoreName->Visible()) << c.title;
        EXPECT_EQ(fmStoreName->FSlot, c.slot) << c.title;
        EXPECT_EQ(fmStoreName->FStoreMode, c.storeMode) << c.title;
        EXPECT_EQ(fmStoreName->lTitle->Caption(), c.title);
        fmStoreName->Close();
    }
    // The title row opens nothing.
    Choose(*fmStorePreset, 0);
    EXPECT_FALSE(fmStoreName->Visible());
}

TEST_F(PresetDialogs, TheNameShowsWithoutTrailingBlanksAndOnlyStoreModeEditsIt) {
    fmStorePreset->SetPresetName(4, "50% mix  \r   ");
    Choose(*fmStorePreset, 5);
    EXPECT_EQ(fmStoreName->edName->Text(), "50% mix");
    fmStoreName->FormActivate(fmStoreName);
    EXPECT_TRUE(fmStoreName->edName->Enabled());
    EXPECT_EQ(fmStoreName->edName->SelText(), "50% mix");
    fmStoreName->Close();

    Choose(*fmRecallPreset, 6);
    fmStoreName->FormActivate(fmStoreName);
    EXPECT_FALSE(fmStoreName->edName->Enabled());
}

TEST_F(PresetDialogs, StoreSendsThePaddedNameAndRenamesBothGrids) {
    fmStorePreset->Show();
    bool gridShownDuringStore = true;
    main_.onOperation = [&] { gridShownDuringStore = fmStorePreset->Visible(); };
    Choose(*fmStorePreset, 5);
    fmStoreName->edName->SetText("Bass");
    fmStoreName->btnOKClick(fmStoreName->btnOK);

    ASSERT_EQ(main_.stores.size(), 1u);
    EXPECT_EQ(main_.stores[0].slot, 4);
    EXPECT_EQ(FieldBytes(main_.stores[0].name), "Bass          ");
    // Online the grid is out of the way before the operation's progress window shows.
    EXPECT_FALSE(gridShownDuringStore);
    EXPECT_FALSE(fmStoreName->Visible());
    EXPECT_EQ(fmStoreName->edName->Text(), "Bass          ");
    EXPECT_EQ(fmStorePreset->PresetName(4), "Bass          ");
    EXPECT_EQ(fmRecallPreset->PresetName(5), "Bass          ");

    // Opening U05 again shows the four letters, ready to be typed over.
    Choose(*fmStorePreset, 5);
    fmStoreName->FormActivate(fmStoreName);
    EXPECT_EQ(fmStoreName->edName->Text(), "Bass");
    EXPECT_EQ(fmStoreName->edName->SelText(), "Bass");
}

TEST_F(PresetDialogs, OfflineStoreStillRenamesTheRows) {
    main_.online = false;
    fmStorePreset->Show();
    Choose(*fmStorePreset, 30);
    fmStoreName->edName->SetText("Last");
    TKeyCode enter = 13;
    fmStoreName->edNameKeyDown(fmStoreName->edName, enter, {});
    ASSERT_EQ(main_.stores.size(), 1u);
    EXPECT_EQ(main_.stores[0].slot, 29);
    EXPECT_EQ(fmStorePreset->PresetName(29), "Last          ");
    EXPECT_EQ(fmRecallPreset->PresetName(30), "Last          ");
}

TEST_F(PresetDialogs, NamesAreCutToFourteenCodePageBytesWithoutSplittingACharacter) {
    struct Case {
        const char* typed;
        std::string bytes;
    };
    const Case cases[] = {
        {"Bass", "Bass          "},
        {"A name much longer than fourteen", "A name much lo"},
        {"50% {x} \"q\"", "50% {x} \"q\"   "},
        // Two-byte characters: seven fill the field; one ASCII letter first leaves one byte,
        // too small for the eighth character, so a blank takes it.
        {"低音低音低音低音", Utf8ToGbk("低音低音低音低")},
        {"A低音低音低音低音", Utf8ToGbk("A低音低音低音") + " "},
    };
    for (const Case& c : cases) {
        main_.stores.clear();
        Choose(*fmStorePreset, 1);
        fmStoreName->edName->SetText(c.typed);
        fmStoreName->btnOKClick(fmStoreName->btnOK);
        ASSERT_EQ(main_.stores.size(), 1u) << c.typed;
        EXPECT_EQ(FieldBytes(main_.stores[0].name), c.bytes) << c.typed;
    }
}

TEST_F(PresetDialogs, PastedControlCharactersAreDroppedAndNeverStored) {
    // Ctrl+V over the whole name of a store chosen in the grid.
    auto pasteInto = [&](int row, const std::string& clip) {
        main_.stores.clear();
        fmStorePreset->Show();
        Choose(*fmStorePreset, row);
        fmStoreName->FormActivate(fmStoreName);
        Clipboard()->SetAsText(clip);
        fmStoreName->edName->SetFocus();
        fmStoreName->edName->SelectAll();
        test::SendKey(*fmStoreName->edName, Qt::Key_V, "\x16", Qt::ControlModifier);
    };
    pasteInto(2, "Kick\tL");
    EXPECT_EQ(fmStoreName->edName->Text(), "KickL");
    fmStoreName->btnOKClick(fmStoreName->btnOK);
    ASSERT_EQ(main_.stores.size(), 1u);
    EXPECT_EQ(FieldBytes(main_.stores[0].name), "KickL         ");
    EXPECT_EQ(fmStorePreset->PresetName(1), "KickL         ");

    // A next line (U+0085) or a line separator has no GBK code: stored, it would be a "?".
    pasteInto(4, "Kick\u0085L\u2028R");
    EXPECT_EQ(fmStoreName->edName->Text(), "KickLR");
    fmStoreName->btnOKClick(fmStoreName->btnOK);
    ASSERT_EQ(main_.stores.size(), 1u);
    EXPECT_EQ(FieldBytes(main_.stores[0].name), "KickLR        ");

    // A text the program sets, as the grid's name does, loses them too; so does what OK stores.
    main_.stores.clear();
    Choose(*fmStorePreset, 3);
    fmStoreName->edName->SetText("A\tB\x7F");
    EXPECT_EQ(fmStoreName->edName->Text(), "AB");
    fmStoreName->btnOKClick(fmStoreName->btnOK);
    ASSERT_EQ(main_.stores.size(), 1u);
    EXPECT_EQ(FieldBytes(main_.stores[0].name), "AB            ");
}

TEST_F(PresetDialogs, RecallCallsThePresetNumberOfTheRow) {
    for (const auto& [row, number] : {std::pair{1, 0}, {6, 5}, {31, 30}}) {
        fmRecallPreset->Show();
        Choose(*fmRecallPreset, row);
        fmStoreName->btnOKClick(fmStoreName->btnOK);
        EXPECT_FALSE(fmRecallPreset->Visible());
        EXPECT_EQ(main_.recalls.back(), number);
    }
    EXPECT_TRUE(main_.stores.empty());
}

TEST_F(PresetDialogs, CancelOfTheNameDialogKeepsTheGridCancelOfTheGridClosesBoth) {
    fmStorePreset->Show();
    Choose(*fmStorePreset, 3);
    fmStoreName->bnCancelClick(fmStoreName->bnCancel);
    EXPECT_FALSE(fmStoreName->Visible());
    EXPECT_TRUE(fmStorePreset->Visible());

    Choose(*fmStorePreset, 3);
    fmStorePreset->bnCancelClick(fmStorePreset->bnCancel);
    EXPECT_FALSE(fmStorePreset->Visible());
    // No name dialog is left over a grid that is gone.
    EXPECT_FALSE(fmStoreName->Visible());
    EXPECT_TRUE(main_.stores.empty());
}

// Enter in the name dialog acts as its OK in both modes, whatever the dialog, which lives as
// long as the program, went through before: at its first showing, after a store confirmed with
// Enter (the name box had the focus), after a click on OK or on Cancel (the button had it).
enum class TMode { Store, Recall };
enum class TLeave { Enter, ClickOnOK, ClickOnCancel };
struct TNameDialogUse {
    TMode mode;
    TLeave leave;
};
struct TEnterCase {
    const char* name;
    std::vector<TNameDialogUse> before;
    TMode mode;
};
void PrintTo(const TEnterCase& c, std::ostream* out) { *out << c.name; }

class PresetNameEnter : public PresetDialogs, public ::testing::WithParamInterface<TEnterCase> {
protected:
    static TPresetGridForm& Grid(TMode mode) {
        if (mode == TMode::Store) return *fmStorePreset;
        return *fmRecallPreset;
    }

    // The grid shown, U05's row chosen (the name dialog shows and takes the focus), then the
    // name dialog left as said.
    void Use(TNameDialogUse use) {
        TPresetGridForm& grid = Grid(use.mode);
        grid.Show();
        Choose(grid, use.mode == TMode::Store ? 5 : 6);
        ASSERT_TRUE(fmStoreName->Visible());
        ASSERT_EQ(ActiveForm(), fmStoreName) << "the name dialog does not take the focus";
        switch (use.leave) {
            case TLeave::Enter: test::SendKey(*fmStoreName, Qt::Key_Return, "\r"); break;
            case TLeave::ClickOnOK: test::Click(*fmStoreName->btnOK, 10, 10); break;
            case TLeave::ClickOnCancel:
                test::Click(*fmStoreName->bnCancel, 10, 10);
                grid.Close();
                break;
        }
    }
};

TEST_P(PresetNameEnter, EnterStoresOrRecallsWhateverCameBefore) {
    for (const TNameDialogUse& use : GetParam().before) {
        Use(use);
        ASSERT_FALSE(fmStoreName->Visible());
    }
    const TMode mode = GetParam().mode;
    const std::size_t stores = main_.stores.size();
    const std::size_t recalls = main_.recalls.size();
    Use({mode, TLeave::Enter});
    ASSERT_FALSE(HasFatalFailure());
    if (mode == TMode::Store) {
        ASSERT_EQ(main_.stores.size(), stores + 1) << "Enter stores nothing";
        EXPECT_EQ(main_.stores.back().slot, 4);
        EXPECT_EQ(main_.recalls.size(), recalls);
    } else {
        ASSERT_EQ(main_.recalls.size(), recalls + 1) << "Enter recalls nothing";
        EXPECT_EQ(main_.recalls.back(), 5);
        EXPECT_EQ(main_.stores.size(), stores);
    }
    EXPECT_FALSE(fmStoreName->Visible());
    EXPECT_FALSE(Grid(mode).Visible());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PresetNameEnter,
    ::testing::Values(
        TEnterCase{"RecallAtTheFirstShowing", {}, TMode::Recall},
        TEnterCase{
            "RecallAfterAStoreConfirmedWithEnter", {{TMode::Store, TLeave::Enter}}, TMode::Recall},
        TEnterCase{"RecallAfterAClickOnOK", {{TMode::Store, TLeave::ClickOnOK}}, TMode::Recall},
        TEnterCase{
            "RecallAfterAClickOnCancel", {{TMode::Recall, TLeave::ClickOnCancel}}, TMode::Recall},
        TEnterCase{"StoreAtTheFirstShowing", {}, TMode::Store},
        TEnterCase{"StoreAfterARecall", {{TMode::Recall, TLeave::ClickOnOK}}, TMode::Store},
        TEnterCase{
            "StoreAfterAClickOnCancel", {{TMode::Store, TLeave::ClickOnCancel}}, TMode::Store}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace dsp
