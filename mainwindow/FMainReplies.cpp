// Reply handling: the device check, the dispatch by reply code within the session's phase, the
// acknowledgement chains, and the phase and progress bookkeeping they share.

#include "dialogs/FInformation.h"
#include "framework/controls/Label.h"
#include "framework/runtime/Timer.h"
#include "link/LinkMessages.h"
#include "link/forms/FHidData.h"
#include "link/forms/FNetWorkScan.h"
#include "link/forms/FProcess.h"
#include "mainwindow/FMainSession.h"
#include "mainwindow/FieldTexts.h"
#include "mainwindow/SessionRules.h"
#include "model/Lcmd.h"
#include "model/Lunitcontrol.h"
#include "widgets/styled/AdvProgressBar.h"

namespace dsp {

namespace {

// The reply layouts' sizes.
constexpr std::size_t kDeviceBlockReply = DeviceBlockSize;
constexpr std::size_t kBlockReply = 1 + MemoryBlockSize;
constexpr std::size_t kPassCheckReply = 2;
// A settings block comes back under the code of the preset selection.
constexpr std::uint8_t kSettingsBlockReply = CommandCode::MCS_SELECT_PRESET;

}  // namespace

// ---- phases and chains

void TfmMainSession::ClearChainState() {
    AckState = 0;
    FProgressCloseMark = 0;
    FUploadSlot = 0;
    FDownloadSlot = 0;
    FMisfitRetries = 0;
    FProgressPending = false;
    if (FUnitControl) FUnitControl->ClearRepairs();
    tmProcessShow->SetEnabled(false);
    tmUnlockShow->SetEnabled(false);
}

void TfmMainSession::BeginPhase(TSessionPhase phase) {
    ClearChainState();
    FSessionPhase = phase;
}

void TfmMainSession::EndPhase() {
    FSessionPhase = TSessionPhase::Idle;
    FMisfitRetries = 0;
}

// ---- progress window

void TfmMainSession::StartProgress(const std::string& statusKey, int max) {
    if (fmProcess) {
        fmProcess->SetStatusText(GetText(statusKey));
        fmProcess->ProgressBar->SetPosition(0);
        fmProcess->ProgressBar->SetMax(max);
    }
    FProgressPending = true;
    tmProcessShow->SetEnabled(true);
}

void TfmMainSession::SetProgressPosition(int position) {
    if (fmProcess) fmProcess->ProgressBar->SetPosition(position);
}

void TfmMainSession::EndProgress() {
    FProgressPending = false;
    tmProcessShow->SetEnabled(false);
    if (fmProcess) fmProcess->CloseProgress();
}

void TfmMainSession::ShowProgressModal() {
    FProgressPending = true;
    tmProcessShow->SetEnabled(false);
    if (fmProcess && !fmProcess->Visible()) fmProcess->ShowModal();
}

void TfmMainSession::ShowProgressNonModal() {
    FProgressPending = true;
    tmProcessShow->SetEnabled(false);
    if (fmProcess) fmProcess->Show();
}

void TfmMainSession::HideProgress() {
    FProgressPending = false;
    tmProcessShow->SetEnabled(false);
    if (fmProcess == nullptr) return;
    fmProcess->CloseProgress();
    fmProcess->SetStatusText("");
}

void TfmMainSession::ShowInformation(const std::string& key, const std::string& detail) {
    ShowInformationText(detail.empty() ? GetText(key) : GetText(key) + "\n" + detail);
}

void TfmMainSession::ShowInformationText(const std::string& text) {
    if (fmInformation == nullptr) return;
    fmInformation->SetMessage(text);
    if (!fmInformation->Visible()) fmInformation->ShowModal();
}

void TfmMainSession::ShowRepairs(const std::vector<TFieldFault>& repaired, TRepairSource source) {
    if (repaired.empty()) return;
    ShowInformationText(
        RepairedMessage(repaired, source, [this](const std::string& key) { return GetText(key); }));
}

void TfmMainSession::ShowRepairsLater() {
    const std::vector<TFieldFault>& repaired = FUnitControl->Repairs();
    if (repaired.empty()) return;
    // The text is made now: a new exchange forgets the repairs before the message comes.
    pendingRepairs_ = RepairedMessage(repaired, TRepairSource::ReadBack,
                                      [this](const std::string& key) { return GetText(key); });
    PostMessage(Handle(), kShowRepairsMessage, 0, 0);
}

void TfmMainSession::tmProcessShowTimer(TObject*) {
    tmProcessShow->SetEnabled(false);
    // Only while its operation is still pending: one that already ended leaves nothing open.
    if (!FProgressPending || fmProcess == nullptr || fmProcess->Visible()) return;
    fmProcess->ShowModal();
}

// ---- replies

bool TfmMainSession::ReplyMisfit() {
    if (FSessionPhase == TSessionPhase::Idle) return false;
    if (FMisfitRetries < 1) {
        ++FMisfitRetries;
        return true;
    }
    // The processor keeps answering out of shape: the exchange cannot finish.
    EndPhase();
    tmLinkBroken->SetEnabled(true);
    return false;
}

void TfmMainSession::OnDeviceReply(TMessage& message) {
    const std::vector<std::uint8_t>& frame = ReplyFrameOf(message.WParam);
    const LCmd reply(frame, FrameMode::Frame);
    if (!reply.IsFrom(static_cast<std::uint8_t>(FDeviceId))) {
        tmComScan->SetEnabled(true);
        return;
    }
    // The frame belongs to the transport and is emptied once this returns: work on a copy.
    const std::vector<std::uint8_t> payload = reply.GetData();
    const std::span<const std::uint8_t> p(payload);
    const TSessionPhase phase = FSessionPhase;
    const bool readBack = phase == TSessionPhase::ReadBack;
    switch (reply.GetCode()) {
        case CommandCode::MCS_ACK: OnAck(); break;
        case CommandCode::MCS_CONNECT:
            if (phase == TSessionPhase::Connecting) OnConnectReply();
            break;
        case CommandCode::MCS_GET_IDENTITY:
            if (phase != TSessionPhase::Identity) break;
            if (fmNetwork) fmNetwork->ReportConnectResult(1);
            OnIdentityReply(p);
            break;
        case CommandCode::MCS_GET_STATUS:
            if (phase == TSessionPhase::Status) OnStatusReply(p);
            break;
        case CommandCode::MCS_GET_PRESET_MAP:
            if (readBack || phase == TSessionPhase::Unlock) {
                if (p.size() >= PresetSlotCount) {
                    OnPresetMapReply(p);
                } else if (ReplyMisfit()) {
                    SendCmd(CommandCode::MCS_GET_PRESET_MAP);
                }
            }
            break;
        case CommandCode::MCS_GET_PRESET_NUMBER:
            if (!readBack) break;
            if (p.size() >= 1 && p[0] <= PresetSlotCount) {
                OnCurrentPresetReply(p[0]);
            } else if (ReplyMisfit()) {
                SendCmd(CommandCode::MCS_GET_PRESET_NUMBER);
            }
            break;
        case CommandCode::MCS_GET_PRESET_NAME:
            if (readBack) OnPresetNameReply(p);
            break;
        case kSettingsBlockReply:
            if (readBack) ReadDeviceBlocks(p);
            break;
        case CommandCode::CM_MCS_READ_EEPROM:
            if (phase != TSessionPhase::Upload) break;
            if (p.size() == kDeviceBlockReply && FUnitControl->SetDeviceBlock(p)) {
                FMisfitRetries = 0;
                RequestPresetSlot(FUploadSlot);
            } else if (ReplyMisfit()) {
                RepeatTransferRequest(reply.GetCode());
            }
            break;
        case CommandCode::CM_MCS_DOWNLOAD:
            if (phase != TSessionPhase::Download) break;
            if (p.size() >= 1) {
                OnDownloadAck(p);
            } else if (ReplyMisfit()) {
                RepeatTransferRequest(reply.GetCode());
            }
            break;
        case CommandCode::MCS_READ_PRESET_BLOCK:
            if (phase != TSessionPhase::Upload) break;
            if (p.size() == kBlockReply && p[0] < MemoryBlockCount) {
                OnPresetBlockReply(p);
            } else if (ReplyMisfit()) {
                RepeatTransferRequest(reply.GetCode());
            }
            break;
        case CommandCode::CM_MCS_PASS_SUBMIT:
            if (phase != TSessionPhase::Unlock) break;
            if (p.size() >= kPassCheckReply) {
                if (p[0] == 0) SetLockCheckResult(p[1]);
            } else {
                ReplyMisfit();
            }
            break;
        case CommandCode::MCS_GET_LEVELS:
            if (p.size() < kLevelReplySize) {
                ReplyMisfit();
                break;
            }
            // Levels belong to an open session: unasked ones from a processor not (or no
            // longer) connected light no meter that nothing would clear.
            if (FSessionOpen) ShowLevels(p);
            if (FProgressCloseMark == 12) {
                FProgressCloseMark = 0;
                SendCoalescable(CommandCode::MCS_KEEP_ALIVE);
                EndProgress();
            }
            break;
        default: break;
    }
}

void TfmMainSession::OnUnaskedFrame(TMessage& message) {
    const LCmd frame(ReplyFrameOf(message.WParam), FrameMode::Frame);
    if (!frame.IsFrom(static_cast<std::uint8_t>(FDeviceId))) {
        tmComScan->SetEnabled(true);
        return;
    }
    // Levels the processor sends on its own are levels all the same; any other frame nobody
    // asked for (a second answer to a frame written twice) continues no exchange.
    const std::vector<std::uint8_t> payload = frame.GetData();
    if (frame.GetCode() == CommandCode::MCS_GET_LEVELS && payload.size() >= kLevelReplySize &&
        FSessionOpen) {
        ShowLevels(payload);
    }
    // A reply of the kind the exchange waits for that names a block or slot beyond the one
    // asked for answers the request out of shape (one below it is a repeat of one taken). The
    // link writes the request again after its wait; a second misfit in a row ends the session.
    if (FSessionPhase == TSessionPhase::Idle) return;
    const std::optional<int> awaited = AwaitedNumber(frame.GetCode());
    if (awaited && (payload.empty() || payload[0] > *awaited)) (void)ReplyMisfit();
}

std::optional<int> TfmMainSession::AwaitedNumber(std::uint8_t replyCode) const {
    if (FSessionPhase != TSessionPhase::ReadBack) return std::nullopt;
    if (replyCode == CommandCode::MCS_GET_PRESET_NAME) return expectedSlot_;
    if (replyCode == kSettingsBlockReply) return expectedBlock_;
    return std::nullopt;
}

void TfmMainSession::OnAck() {
    const int state = AckState;
    AckState = 0;
    const TSessionPhase phase = FSessionPhase;
    switch (state) {
        case 1:
            if (phase != TSessionPhase::Recall) break;
            SetLinkTimeout(5000);
            FSessionPhase = TSessionPhase::ReadBack;
            FMisfitRetries = 0;
            ReadBackRequestBlock(0);
            break;
        case 2:
            if (phase != TSessionPhase::Store) break;
            SetLinkTimeout(10000);
            SendCmd(CommandCode::MCS_STORE_PRESET, static_cast<std::uint8_t>(FPresetNumber));
            SetProgressPosition(1);
            AckState = 9;
            break;
        case 9:
            if (phase != TSessionPhase::Store) break;
            if (fmProcess) SetProgressPosition(fmProcess->ProgressBar->Max());
            SendCoalescable(CommandCode::MCS_KEEP_ALIVE);
            EndProgress();
            tmInLevelDet->SetEnabled(true);
            EndPhase();
            break;
        case 3:
        case 6:
            if (phase != (state == 3 ? TSessionPhase::Factory : TSessionPhase::Relink)) break;
            SetLinkTimeout(5000);
            FSessionPhase = TSessionPhase::ReadBack;
            FMisfitRetries = 0;
            SendCmd(CommandCode::MCS_GET_PRESET_MAP);
            break;
        case 4:
            if (phase != TSessionPhase::Upload) break;
            SetLinkTimeout(5000);
            SendCmd(CommandCode::MCS_READ_PRESET_BLOCK, 0);
            break;
        case 10:
            if (phase != TSessionPhase::Download) break;
            SendCommand(CM_MCS_WRITE_EEPROM(
                            static_cast<std::uint8_t>(FDeviceId), 1, 17,
                            std::span<const std::uint8_t>(FPendingDeviceBlock).subspan(1, 17)),
                        true, true);
            AckState = 5;
            break;
        case 5:
            if (phase != TSessionPhase::Download) break;
            DownloadNextSlot(FDownloadSlot);
            break;
        default: break;
    }
}

}  // namespace dsp
