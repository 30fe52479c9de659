#include "dialogs/FStoreName.h"

#include <algorithm>

#include "dialogs/FRecallPreset.h"
#include "dialogs/FStorePreset.h"
#include "dialogs/NameBox.h"
#include "dialogs/OperationsWindow.h"
#include "framework/controls/Edit.h"
#include "framework/controls/FormBuilder.h"
#include "framework/controls/Label.h"
#include "framework/text/Gbk.h"
#include "link/forms/DialogKit.h"
#include "model/NameText.h"
#include "model/UnitImage.h"
#include "widgets/panels/RzBmpBtn.h"

namespace dsp {

TfmStoreName* fmStoreName = nullptr;

namespace {

// The name box shows the widest name whole with the caret after it: fourteen "W", 252 pixels
// in the box's font, its borders and margins (6), the caret (1) and a pixel to spare.
constexpr int kNameLeft = 96;
constexpr int kNameWidth = 260;
constexpr int kWidth = kNameLeft + kNameWidth + 24;
constexpr int kHeight = 140;
// OK and Cancel (the dialog buttons' width), 14 apart about the middle.
constexpr int kButtonWidth = 96;
constexpr int kButtonGap = 14;
constexpr TKeyCode kEnter = 13;

}  // namespace

TfmStoreName::TfmStoreName(TComponent* owner) : TForm(owner) {
    TFormBuilder build(*this);
    SetName("fmStoreName");
    dialogkit::SetUpForm(*this, kWidth, kHeight);
    SetCaption("Name");
    imBackground = dialogkit::AddBackground(build, *this, "imBackground", "PRESET_NAME_BACKGROUND");
    lblPresetName = dialogkit::AddLabel(build, "lblPresetName", this, 24, 18, 200, 18, 12, false);
    lblPresetName->SetCaption("Name");
    lTitle = dialogkit::AddLabel(build, "lTitle", this, 24, 44, 72, 28, 15, true);
    lTitle->SetLayout(tlCenter);
    lTitle->SetCaption("U01 : ");
    edName = build.Add<TEdit>("edName", this, kNameLeft, 44, kNameWidth, 28);
    edName->SetMaxLength(kPresetNameLength);
    edName->SetImeMode(imClose);
    dialogkit::SetFont(*edName, 16, true, clBlack);
    edName->SetText("Default Preset");
    btnOK = dialogkit::AddButton(build, "btnOK", this, kWidth / 2 - kButtonGap / 2 - kButtonWidth,
                                 100, "OK");
    bnCancel =
        dialogkit::AddButton(build, "bnCancel", this, kWidth / 2 + kButtonGap / 2, 100, "Cancel");

    build.Handle(OnShow, this, &TfmStoreName::FormShow);
    build.Handle(OnActivate, this, &TfmStoreName::FormActivate);
    build.Handle(btnOK->OnClick, this, &TfmStoreName::btnOKClick);
    build.Handle(bnCancel->OnClick, this, &TfmStoreName::bnCancelClick);
    build.Handle(edName->OnKeyDown, this, &TfmStoreName::edNameKeyDown);
    build.Handle(edName->OnChange, NameBoxChange(*edName));
    build.Finish();
}

TfmStoreName::~TfmStoreName() {
    if (fmStoreName == this) fmStoreName = nullptr;
}

void TfmStoreName::ShowPresetName(const std::string& name) {
    std::string text = name;
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.pop_back();
    edName->SetText(text);
}

void TfmStoreName::SetTitle(const std::string& title) { lTitle->SetCaption(title); }

void TfmStoreName::FormShow(TObject*) {
    IOperationsWindow* main = OperationsWindow();
    if (main == nullptr) return;
    const std::string caption = main->GetText("SID_PST_NAME");
    SetCaption(caption);
    lblPresetName->SetCaption(caption);
    btnOK->SetCaption(main->GetText("SID_EXIT_OK"));
    bnCancel->SetCaption(main->GetText("SID_EXIT_CANCEL"));
}

void TfmStoreName::FormActivate(TObject*) {
    const bool store = FStoreMode != 0;
    edName->SetEnabled(store);
    if (store) {
        SetActiveControl(edName);
        edName->SelectAll();
        return;
    }
    // The name is read-only: OK takes the focus, so that Enter recalls. Left to itself the focus
    // would go where the box last had it: to the name, whose disabling leaves it on the form,
    // which does nothing with Enter, or to Cancel after a click on it.
    SetActiveControl(btnOK);
}

void TfmStoreName::btnOKClick(TObject*) {
    // The processor's name field: the code-page text without control characters, cut to 14
    // bytes (never inside a two-byte character) and padded with blanks.
    std::string field = Utf8ToGbkField(WithoutTypedNameControls(edName->Text()), kPresetNameLength);
    field.resize(kPresetNameLength, ' ');
    PresetNameBytes name{};
    std::copy(field.begin(), field.end(), name.begin());
    const std::string shown = NameText(name);
    edName->SetText(shown);

    IOperationsWindow* main = OperationsWindow();
    const bool online = main != nullptr && main->IsOnline();
    TPresetGridForm* grid = FStoreMode != 0 ? static_cast<TPresetGridForm*>(fmStorePreset)
                                            : static_cast<TPresetGridForm*>(fmRecallPreset);
    // Online the operation shows its progress window modally from here: the grid must not
    // stay on screen under it.
    if (online && grid != nullptr) grid->Hide();
    Close();
    if (grid != nullptr) grid->Close();
    if (FStoreMode != 0) {
        const int slot = FSlot;
        if (main != nullptr) main->StorePreset(slot, name);
        if (fmRecallPreset != nullptr) fmRecallPreset->SetPresetName(slot + 1, shown);
        if (fmStorePreset != nullptr) fmStorePreset->SetPresetName(slot, shown);
    } else if (main != nullptr) {
        main->RecallPreset(FSlot);
    }
}

void TfmStoreName::bnCancelClick(TObject*) { Close(); }

void TfmStoreName::edNameKeyDown(TObject*, TKeyCode& key, TShiftState) {
    if (key != kEnter) return;
    key = 0;
    btnOKClick(btnOK);
}

}  // namespace dsp
