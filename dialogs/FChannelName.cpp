/*
 * Dialog that renames one input or output channel. Before showing it, a caller sets the channel
 * with SetChannel and the name with SetNameText. On show, the captions take the channel window's
 * texts if that window exists, and activation selects the whole name. OK, or Enter in the name
 * box, turns the text into name bytes, closes the dialog and passes the bytes with FChannel to the
 * channel window.
 */
#include "dialogs/FChannelName.h"

#include "dialogs/ChannelNames.h"
#include "dialogs/ChannelWindow.h"
#include "dialogs/DialogLook.h"
#include "dialogs/NameBox.h"
#include "framework/controls/Edit.h"
#include "framework/controls/FormBuilder.h"
#include "framework/controls/KeyMap.h"
#include "framework/controls/Label.h"
#include "framework/controls/Panel.h"
#include "framework/text/Gbk.h"
#include "model/NameText.h"
#include "widgets/panels/RzBmpBtn.h"

namespace dsp {

// The shared instance. The destructor resets it to null only when it points at the form being
// destroyed.
TfmChannelName* fmChannelName = nullptr;

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 148;
// Counts GBK bytes, not characters, so a two-byte character takes two of these nine.
constexpr std::size_t kShownCharacters = 9;

std::string ChannelLabel(int channel) {
    // Inputs are lettered from A and outputs numbered from 1: channel 2 gives "InC :", and channel
    // InputCount gives "Out1 :".
    if (channel < InputCount) return std::string("In") + static_cast<char>('A' + channel) + " :";
    return "Out" + std::to_string(channel - InputCount + 1) + " :";
}

}  // namespace

TfmChannelName::TfmChannelName(TComponent* owner) : TForm(owner) {
    using namespace dialoglook;
    TFormBuilder build(*this);
    SetName("fmChannelName");
    SetUpDialog(*this, kWidth, kHeight);
    SetBorderIcons({});
    SetCaption("Channel Name");
    imBackground = AddBackground(build, *this, "DIALOG_PLATE");
    lbChannelName = AddText(build, "lbChannelName", this, 14, 10, kWidth - 28, 20, "Channel Name",
                            13, true, taLeftJustify, kHeading);
    plName = AddField(build, "plName", this, 14, 36, kWidth - 28, 52);
    lbChannel = AddText(build, "lbChannel", plName, 10, 14, 58, 22, "InA :", 12, true);
    edName = build.Add<TEdit>("edName", plName, 72, 14, 126, 22);
    edName->SetMaxLength(8);
    edName->SetParentFont(false);
    edName->Font()->SetName(kFontName);
    edName->Font()->SetHeight(-13);
    edName->Font()->SetColor(clBlack);
    btnOK = AddButton(build, "btnOK", this, 28, kHeight - 42, "OK");
    bnCancel = AddButton(build, "bnCancel", this, kWidth - 108, kHeight - 42, "Cancel");
    build.Handle(OnShow, this, &TfmChannelName::FormShow);
    build.Handle(OnActivate, this, &TfmChannelName::FormActivate);
    build.Handle(edName->OnKeyDown, this, &TfmChannelName::edNameKeyDown);
    // Drops control characters from the name as they are typed, pasted or set.
    build.Handle(edName->OnChange, NameBoxChange(*edName));
    build.Handle(btnOK->OnClick, this, &TfmChannelName::btnOKClick);
    build.Handle(bnCancel->OnClick, this, &TfmChannelName::bnCancelClick);
    build.Finish();
}

TfmChannelName::~TfmChannelName() {
    if (fmChannelName == this) fmChannelName = nullptr;
}

void TfmChannelName::SetChannel(int channel) {
    FChannel = channel;
    lbChannel->SetCaption(ChannelLabel(channel));
}

void TfmChannelName::SetNameText(const std::string& name) {
    std::string gbk = Utf8ToGbk(name);
    // A name longer than nine bytes is cut with GbkCut. Only when the cut leaves exactly nine
    // bytes are trailing blanks and carriage returns removed, and a cut that is all blanks becomes
    // empty.
    if (gbk.size() > kShownCharacters) {
        gbk = GbkCut(gbk, kShownCharacters);
        if (gbk.size() == kShownCharacters) {
            const std::size_t kept = gbk.find_last_not_of(" \r");
            if (kept + 1 < gbk.size()) gbk.erase(kept == std::string::npos ? 0 : kept + 1);
        }
    }
    edName->SetText(GbkToUtf8(gbk));
}

void TfmChannelName::FormShow(TObject*) {
    IChannelWindow* main = ChannelWindow();
    if (main == nullptr) return;
    const std::string title = main->GetText("SID_CH_NAME");
    SetCaption(title);
    lbChannelName->SetCaption(title);
    btnOK->SetCaption(main->GetText("SID_EXIT_OK"));
    bnCancel->SetCaption(main->GetText("SID_EXIT_CANCEL"));
}

void TfmChannelName::FormActivate(TObject*) {
    edName->SetEnabled(true);
    SetActiveControl(edName);
    edName->SelectAll();
}

void TfmChannelName::edNameKeyDown(TObject*, TKeyCode& key, TShiftState) {
    if (key != VK_RETURN) return;
    // Zeroing the key keeps the edit box from handling Enter itself.
    key = 0;
    btnOK->Click();
}

void TfmChannelName::btnOKClick(TObject*) {
    const ChannelNameBytes name = ChannelNameFromText(edName->Text());
    // The box shows what the bytes read back as, so it matches what the channel window receives.
    edName->SetText(NameText(name));
    Close();
    // With no channel window the new name goes nowhere, but the dialog is closed all the same.
    if (IChannelWindow* main = ChannelWindow()) main->SetChannelName(FChannel, name);
}

void TfmChannelName::bnCancelClick(TObject*) { Close(); }

}  // namespace dsp
