#include "dialogs/FChNameList.h"

#include "dialogs/ChannelNames.h"
#include "dialogs/ChannelWindow.h"
#include "dialogs/DialogLook.h"
#include "dialogs/NameBox.h"
#include "framework/controls/Edit.h"
#include "framework/controls/FormBuilder.h"
#include "framework/controls/GroupBox.h"
#include "framework/controls/Label.h"
#include "model/NameText.h"
#include "widgets/panels/RzBmpBtn.h"

namespace dsp {

TfmChNameList* fmChNameList = nullptr;

namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 287;
// Each box shows the widest name whole with the caret after it: eight "W", 96 pixels in the
// box's font, its borders and margins (6), the caret (1) and a pixel to spare. Three such
// boxes leave no room for their channels' labels beside them, so each label stands above its
// box.
constexpr int kGroupLeft = 8;
constexpr int kColumns = 3;
constexpr int kColumnLeft = 10;
constexpr int kColumnWidth = 110;
constexpr int kBoxWidth = 104;
constexpr int kBoxHeight = 24;
constexpr int kLabelHeight = 16;
constexpr int kRowTop = 20;
constexpr int kRowHeight = 46;

// "InA" .. "InC", "Out1" .. "Out6".
std::string SideName(int channel) {
    if (channel < InputCount) return std::string("In") + static_cast<char>('A' + channel);
    return "Out" + std::to_string(channel - InputCount + 1);
}

TGroupBox* NameGroup(TFormBuilder& build, TForm& form, const std::string& name, int top, int rows,
                     const char* caption) {
    auto* group = build.Add<TGroupBox>(name, &form, kGroupLeft, top, kWidth - 2 * kGroupLeft,
                                       kRowTop + rows * kRowHeight + 4);
    group->SetCaption(caption);
    group->SetParentBackground(true);
    group->SetParentFont(false);
    group->Font()->SetName(dialoglook::kFontName);
    group->Font()->SetHeight(-12);
    group->Font()->SetStyle({fsBold});
    group->Font()->SetColor(dialoglook::kHeading);
    return group;
}

}  // namespace

TfmChNameList::TfmChNameList(TComponent* owner) : TForm(owner) {
    using namespace dialoglook;
    TFormBuilder build(*this);
    SetName("fmChNameList");
    SetUpDialog(*this, kWidth, kHeight);
    SetCaption("Channel Name");
    imBackground = AddBackground(build, *this, "DIALOG_PLATE");
    gbInChNameList = NameGroup(build, *this, "gbInChNameList", 12, 1, " In ");
    gbOutChNameList = NameGroup(build, *this, "gbOutChNameList", 92, 2, " Out ");
    for (int ch = 0; ch < ChannelCount; ++ch) {
        const bool input = ch < InputCount;
        const int index = input ? ch : ch - InputCount;
        TGroupBox* group = input ? gbInChNameList : gbOutChNameList;
        const int left = kColumnLeft + (index % kColumns) * kColumnWidth;
        const int top = kRowTop + (index / kColumns) * kRowHeight;
        const std::string side = SideName(ch);
        AddText(build, "lbChNameList" + side, group, left, top, kBoxWidth, kLabelHeight, side, 12,
                false);
        auto* box = build.Add<TEdit>("edMatrixChName" + side, group, left, top + kLabelHeight,
                                     kBoxWidth, kBoxHeight);
        box->SetMaxLength(8);
        box->SetParentFont(false);
        box->Font()->SetName(kFontName);
        box->Font()->SetHeight(-12);
        box->Font()->SetStyle({});
        box->Font()->SetColor(clBlack);
        build.Handle(box->OnChange, NameBoxChange(*box));
    }
    btnOK = AddButton(build, "btnOK", this, kWidth - 188, kHeight - 42, "Set");
    btnCancel = AddButton(build, "btnCancel", this, kWidth - 94, kHeight - 42, "Exit");
    build.Handle(OnShow, this, &TfmChNameList::FormShow);
    build.Handle(btnOK->OnClick, this, &TfmChNameList::btnOKClick);
    build.Handle(btnCancel->OnClick, this, &TfmChNameList::btnCancelClick);
    build.Finish();
}

TfmChNameList::~TfmChNameList() {
    if (fmChNameList == this) fmChNameList = nullptr;
}

TEdit* TfmChNameList::NameBox(int channel) const {
    return dynamic_cast<TEdit*>(FindComponent("edMatrixChName" + SideName(channel)));
}

void TfmChNameList::FormShow(TObject*) {
    IChannelWindow* main = ChannelWindow();
    if (main == nullptr) return;
    for (int ch = 0; ch < ChannelCount; ++ch) {
        TEdit* box = NameBox(ch);
        if (box == nullptr) break;
        box->SetText(NameText(main->GetChannelName(ch)));
    }
    SetCaption(main->GetText("SID_CH_NAME_LIST"));
    btnOK->SetCaption(main->GetText("SID_SET"));
    btnCancel->SetCaption(main->GetText("SID_EXIT"));
}

void TfmChNameList::btnOKClick(TObject*) {
    IChannelWindow* main = ChannelWindow();
    if (main == nullptr) return;
    for (int ch = 0; ch < ChannelCount; ++ch) {
        TEdit* box = NameBox(ch);
        if (box == nullptr) break;
        // Compared as the processor would store it and as a label shows it: a text longer than
        // eight bytes whose first eight are the stored name is no change, nor is a stored name
        // shown unchanged (a TAB in it shows, and reads back, as a blank).
        const ChannelNameBytes name = ChannelNameFromText(box->Text());
        const std::string shown = NameText(name);
        if (shown == NameText(main->GetChannelName(ch))) continue;
        box->SetText(shown);
        main->SetChannelName(ch, name);
    }
    Close();
}

void TfmChNameList::btnCancelClick(TObject*) { Close(); }

}  // namespace dsp
