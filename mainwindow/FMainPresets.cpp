// Presets on the processor: store, recall and factory reset. Each starts its acknowledgement
// chain (the session's reply dispatch carries it on) and shows the progress window.

#include "dialogs/FRecallPreset.h"
#include "dialogs/FStorePreset.h"
#include "framework/controls/Label.h"
#include "framework/runtime/Timer.h"
#include "framework/text/Format.h"
#include "mainwindow/FMainOperations.h"
#include "model/Lcmd.h"
#include "model/Lunitcontrol.h"
#include "model/NameText.h"

namespace dsp {

namespace {

constexpr unsigned kOperationTimeoutMs = 10000;
constexpr int kStoreSteps = 2;
constexpr int kRecallSteps = MemoryBlockCount;

}  // namespace

void TfmMainOperations::StorePreset(int slot, const PresetNameBytes& name) {
    if (!FOnline || slot < 0 || slot >= PresetSlotCount) return;
    BeginPhase(TSessionPhase::Store);
    // BeginPhase clears AckState, so the chain's first state is set after it; 2 makes the first
    // acknowledgement send the store command, and the second one ends the chain.
    AckState = 2;
    StopPolling();
    // The slot counts from 0 but the preset number from 1: slot 0 is stored as number 1 and
    // captioned "U01".
    FPresetNumber = slot + 1;
    FUnitControl->SetPresetUsed(slot);
    (void)FUnitControl->SetPresetName(name);
    if (lbPstNum) lbPstNum->SetCaption(Format("U%02d", FPresetNumber));
    if (lbPstName) lbPstName->SetCaption(NameText(name));
    SetLinkTimeout(kOperationTimeoutMs);
    // Only the name goes out now; the store command itself follows its acknowledgement.
    SendCommand(
        CM_MCS_PRESETNAME(static_cast<std::uint8_t>(FDeviceId), FUnitControl->GetPresetName()),
        true, true);
    // Two steps, matching the two acknowledgements: the first sets position 1 and the last sets
    // the maximum.
    StartProgress("SID_STORE_PRESET", kStoreSteps);
    ShowProgressModal();
}

// The number is sent as it is and may reach PresetSlotCount, one above the highest store slot.
void TfmMainOperations::RecallPreset(int number) {
    if (!FOnline || number < 0 || number > PresetSlotCount) return;
    BeginPhase(TSessionPhase::Recall);
    // On acknowledgement the phase becomes ReadBack and block 0 is requested.
    AckState = 1;
    StopPolling();
    SetLinkTimeout(kOperationTimeoutMs);
    FPresetNumber = number;
    SendCmd(CommandCode::MCS_RECALL_PRESET, static_cast<std::uint8_t>(number));
    StartProgress("SID_LOAD_PRESET", kRecallSteps);
    ShowProgressModal();
}

void TfmMainOperations::FactoryReset() {
    if (!FOnline) return;
    BeginPhase(TSessionPhase::Factory);
    // On acknowledgement the phase becomes ReadBack and the preset map is requested.
    AckState = 3;
    StopPolling();
    SetLinkTimeout(kOperationTimeoutMs);
    // The read-back that follows the acknowledgement shows the progress window.
    SendCmd(CommandCode::MCS_FACTORY_RESET);
}

void TfmMainOperations::bStoreClick(TObject*) {
    // A missing dialog or one already showing leaves the click without effect.
    if (fmStorePreset == nullptr || fmStorePreset->Visible()) return;
    fmStorePreset->lPresetSelect->SetCaption("Store Preset");
    fmStorePreset->ShowModal();
}

void TfmMainOperations::bRecallClick(TObject*) {
    if (fmRecallPreset == nullptr || fmRecallPreset->Visible()) return;
    fmRecallPreset->lPresetSelect->SetCaption("Recall Preset");
    fmRecallPreset->ShowModal();
}

void TfmMainOperations::FactoryDefaultClick(TObject*) {
    if (FOnline) {
        ShowFactoryDialog();
    } else {
        ShowInformation("SID_INFO_CON_FIRST");
    }
}

void TfmMainOperations::ShowFactoryDialog() {}

}  // namespace dsp
