/*
 * Builds, by name, every visible component the session binds, and then has the operations bind
 * them. Sent commands are either passed on to the session or only recorded. The code of each
 * reply, unasked frame and link state is noted before the operations dispatch the message. Reply
 * wraps a payload in a simulator frame and performs it, so it runs through the same Dispatch path
 * a transport's reply takes. TSessionDialogs creates five dialogs with no owner and deletes them
 * again.
 */
#include "tests/mainwindow/SessionTestForm.h"

#include <cstdio>

#include "components/LProgressBar.h"
#include "dialogs/FInformation.h"
#include "framework/controls/FormBuilder.h"
#include "framework/controls/Label.h"
#include "framework/controls/Menus.h"
#include "framework/controls/UpDown.h"
#include "framework/os/ClientSocket.h"
#include "link/LinkMessages.h"
#include "link/forms/FHidData.h"
#include "link/forms/FMemo.h"
#include "link/forms/FNetWorkScan.h"
#include "link/forms/FProcess.h"
#include "model/Lcmd.h"
#include "tools/sim/SimFrame.h"
#include "widgets/panels/RzBmpBtn.h"

namespace dsp::test {

namespace {

// A max of 1 marks a limit light and gets 22 as its last size argument; any other max gets 132.
LProgressBar* Meter(TFormBuilder& build, TWinControl* parent, const std::string& name, int max,
                    int left) {
    auto* meter = build.Add<LProgressBar>(name, parent, left, 200, 14, max == 1 ? 22 : 132);
    meter->SetMax(max);
    return meter;
}

}  // namespace

TSessionTestForm::TSessionTestForm(TComponent* owner) : TfmMainOperations(owner) {
    SetClientSize(1118, 400);
    TFormBuilder build(*this);
    for (const char* name : {"lbStatus", "lbShowIdNumber", "lbShowIp", "lbPstNum", "lbPstName"})
        build.Add<TLabel>(name, this, 10, 10, 100, 16);
    auto* link = build.Add<TRzBmpButton>("rzbMenuLink", this, 10, 40, 64, 24);
    link->SetGroupIndex(1);
    link->SetAllowAllUp(true);
    build.Add<TRzBmpButton>("bStore", this, 80, 40, 64, 24);
    build.Add<TRzBmpButton>("bRecall", this, 150, 40, 64, 24);
    build.Create<TMainMenu>("MainMenu");
    for (const char* name :
         {"Open", "Save", "Upload", "Download", "FactoryDefault", "Exit", "Connect", "Connected",
          "ConnectHelp", "Lock", "LockSetup", "SettingID", "NetworkSetup", "TestTone", "ChNameList",
          "Rs232Code", "About", "MemoShow", "HidData"})
        build.Create<TMenuItem>(name);
    // Each meter pre-increments left by 16, so the first stands at 26 and the last at 778. The
    // loops make 9 input meters, the bare gate meter, 36 output meters and the two bare comp
    // meters: 48 in all.
    int left = 10;
    for (char x : {'A', 'B', 'C'}) {
        for (const char* stem : {"pbLevelIn", "pbLevelBackupIn", "pbLevelGateIn"})
            Meter(build, this, stem + std::string(1, x), 9, left += 16);
    }
    Meter(build, this, "pbLevelGateIn", 9, left += 16);
    for (int n = 1; n <= 6; ++n) {
        const std::string s = std::to_string(n);
        for (const char* stem : {"pbLevelOut", "pbLevelBackupOut", "pbLevelCompOut"})
            Meter(build, this, stem + s, 8, left += 16);
        for (const char* stem : {"pbLimitOut", "pbLimitBackupOut", "pbLimitCompOut"})
            Meter(build, this, stem + s, 1, left += 16);
        // The six ratio up-downs stand at left 30, 50 and so on up to 130, each with a max of 15.
        auto* ratio = build.Add<TUpDown>("udCompRatioOut" + s, this, 10 + n * 20, 360, 17, 21);
        ratio->SetMax(15);
    }
    Meter(build, this, "pbLevelCompOut", 8, left += 16);
    Meter(build, this, "pbLimitCompOut", 1, left += 16);
    build.Finish();
    // Binding comes after Finish, once every named component has been created.
    BindOperationComponents();
}

void TSessionTestForm::SendCommand(const LCmd& record, bool noCoalesce, bool framed) {
    // With recordSends off, the send goes through the session unchanged. Otherwise it is only
    // appended: a record without an id is stored as id 0, and framed is dropped.
    if (!recordSends) {
        TfmMainSession::SendCommand(record, noCoalesce, framed);
        return;
    }
    sent.push_back({record.GetId().value_or(0), record.GetCode(), record.GetData(), noCoalesce});
}

std::vector<std::uint8_t> TSessionTestForm::SentCodes() const {
    std::vector<std::uint8_t> codes;
    for (const TSent& s : sent) codes.push_back(s.code);
    return codes;
}

void TSessionTestForm::Reply(std::uint8_t code, const std::vector<std::uint8_t>& payload,
                             std::uint8_t from) {
    // The frame is sent from unit 1 unless the caller names another. It is performed
    // synchronously, so the reply has been handled when Reply returns.
    const std::vector<std::uint8_t> frame = sim::BuildFrame(from, 0, code, payload);
    Perform(WM_LINK_REPLY, ReplyFrameParam(frame), 0);
}

void TSessionTestForm::Dispatch(TMessage& message) {
    if (message.Msg == WM_LINK_REPLY || message.Msg == WM_LINK_UNASKED) {
        const std::vector<std::uint8_t>& frame = ReplyFrameOf(message.WParam);
        std::vector<std::uint8_t>& handed =
            message.Msg == WM_LINK_REPLY ? repliesHanded : unaskedHanded;
        // A frame too short to hold a code byte is not recorded, but it still reaches the base
        // Dispatch.
        if (frame.size() > Frame::CodeIndex) handed.push_back(frame[Frame::CodeIndex]);
    }
    if (message.Msg == WM_LINK_STATE) linkStates.push_back(static_cast<int>(message.WParam));
    // Runs for every message after the recording, so the session handles it as it would without
    // the test form.
    TfmMainOperations::Dispatch(message);
}

void TSessionTestForm::SetDeviceAddress(const std::string& dotted) {
    unsigned a = 0, b = 0, c = 0, d = 0;
    std::sscanf(dotted.c_str(), "%u.%u.%u.%u", &a, &b, &c, &d);
    FDeviceIp = (a << 24) | (b << 16) | (c << 8) | d;
    ClientSocket->SetAddress(dotted);
}

TSessionDialogs::TSessionDialogs() {
    fmNetwork = new TfmNetwork(nullptr);
    fmNetwork->AfterConstruction();
    fmProcess = new TfmProcess(nullptr);
    fmProcess->AfterConstruction();
    fmHidData = new TfmHidData(nullptr);
    fmHidData->AfterConstruction();
    fmMemo = new TfmMemo(nullptr);
    fmMemo->AfterConstruction();
    fmInformation = new TfmInformation(nullptr);
    fmInformation->AfterConstruction();
}

TSessionDialogs::~TSessionDialogs() {
    // The dialogs are deleted in the reverse order of their creation.
    delete fmInformation;
    delete fmMemo;
    delete fmHidData;
    delete fmProcess;
    delete fmNetwork;
}

}  // namespace dsp::test
