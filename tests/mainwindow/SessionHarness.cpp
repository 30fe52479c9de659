/*
 * Builds a complete session test rig. The constructor points HID and serial discovery at
 * simulators, starts the requested TCP, pseudo-terminal and HID doors, then creates the test form,
 * the session dialogs and a 5 ms script timer. Each tick of that timer runs ScriptTick, which
 * records dialog texts into the timeline, closes modal dialogs that outlast the limit and hands
 * the others to onModal. The destructor tears this down and restores the previous HID backend and
 * serial scan. The query helpers read the frames the main processor received, with immediate
 * repeats collapsed.
 */
#include "tests/mainwindow/SessionHarness.h"

#include <algorithm>

#include "dialogs/FInformation.h"
#include "framework/controls/Label.h"
#include "framework/os/SerialPortList.h"
#include "framework/runtime/Timer.h"
#include "link/forms/FNetWorkScan.h"
#include "link/forms/FProcess.h"
#include "tests/support/RunLoop.h"
#include "tools/sim/SimFrontEnds.h"
#include "tools/sim/SimHidDevice.h"

namespace dsp::test {

namespace {
// How long a dialog of the session may stay modal before the script closes it: a test that
// went wrong ends instead of hanging in a nested loop.
constexpr auto kModalLimit = std::chrono::seconds(30);
// Frame codes ScriptTick looks for in the slow processor's record to step its reply delay.
constexpr std::uint8_t kConnectCode = 16;
constexpr std::uint8_t kIdentityCode = 19;
}  // namespace

TSessionHarness::TSessionHarness(THarnessOptions options)
    : processor_(options.processor), bus_(std::make_shared<TFakeHidBus>()) {
    // The previous backend is kept so the destructor can put it back; from here on HID discovery
    // sees only the fake bus.
    previousBackend_ = SetHidBackend(bus_);
    // The machine's own ports are hidden and old overrides cleared, so the scan lists only the
    // ports this harness adds.
    SetSerialDeviceScan(false);
    ClearSerialPortOverrides();
    for (const TExtraPort& port : options.extraPorts) {
        // A Missing port is listed under a path in a nonexistent directory, so opening it fails;
        // no simulator is made for it.
        if (port.kind == TExtraPort::Missing) {
            AddSerialPortOverride(port.name, "/nonexistent/tty-" + port.name);
            continue;
        }
        sim::SimulatorOptions o;
        if (port.kind == TExtraPort::OtherId) o.deviceId = 5;
        // Each extra port gets its own processor, owned here so it outlives the pty built on it;
        // with several Slow ports only the last one is kept in slowProcessor_.
        auto& processor =
            extraProcessors_.emplace_back(std::make_unique<sim::ProcessorSimulator>(o));
        if (port.kind == TExtraPort::Silent) processor->SetSilent(true);
        if (port.kind == TExtraPort::Slow) {
            processor->SetReplyDelay(kSlowConnectMs);
            slowProcessor_ = processor.get();
        }
        auto& pty = extraPtys_.emplace_back(std::make_unique<sim::SimPty>(*processor));
        // A pty that fails to start is not listed, so the scan never meets that port.
        if (pty->Start()) AddSerialPortOverride(port.name, pty->SlavePath());
    }
    if (options.tcp) {
        tcp_ = std::make_unique<sim::SimTcpServer>(processor_);
        tcp_->Start("127.0.0.1", kEditorPort);
    }
    if (options.pty) {
        pty_ = std::make_unique<sim::SimPty>(processor_);
        if (pty_->Start()) AddSerialPortOverride(options.ptyName, pty_->SlavePath());
    }
    usb_ = std::make_unique<sim::SimHidDevice>(processor_, *bus_);
    if (options.usb) usb_->Plug();

    form_ = std::make_unique<TSessionTestForm>(nullptr);
    form_->AfterConstruction();
    // The network candidate is the loopback address: refused where no simulator listens.
    form_->SetDeviceAddress("127.0.0.1");
    dialogs_ = std::make_unique<TSessionDialogs>();

    script_ = std::make_unique<TTimer>(nullptr);
    // The timer stays disabled while it is configured and is enabled last, so its first tick sees
    // a fully built harness.
    script_->SetEnabled(false);
    script_->SetInterval(5);
    script_->SetOnTimer([this](TObject*) { ScriptTick(); });
    script_->SetEnabled(true);
}

TSessionHarness::~TSessionHarness() {
    // The script goes first so no tick touches a form or dialog being destroyed; the simulators go
    // before the overrides and HID backend are restored.
    script_.reset();
    form_.reset();
    dialogs_.reset();
    usb_.reset();
    pty_.reset();
    tcp_.reset();
    extraPtys_.clear();
    extraProcessors_.clear();
    ClearSerialPortOverrides();
    SetSerialDeviceScan(true);
    SetHidBackend(previousBackend_);
}

void TSessionHarness::StartConnect() { form_->tmStartConnect->SetEnabled(true); }

bool TSessionHarness::WaitUntil(const std::function<bool()>& condition,
                                std::chrono::milliseconds limit) {
    return RunLoopUntil(condition, limit);
}

bool TSessionHarness::ReadBackDone() const {
    return form_->SessionOpen() && form_->SessionPhase() == TSessionPhase::Idle &&
           form_->applyUnitImageCalls > 0 && !fmProcess->Visible() && !fmNetwork->Visible();
}

bool TSessionHarness::TimelineHas(const std::string& entry) const {
    return std::find(timeline_.begin(), timeline_.end(), entry) != timeline_.end();
}

// Only the latest entry of the same kind is compared. With timeline "scan:A", "info:X",
// Record("scan:A") returns without adding, while Record("scan:B") appends.
void TSessionHarness::Record(const std::string& entry) {
    // A new entry only when the text of that dialog (the part before ':') changed.
    const std::string kind = entry.substr(0, entry.find(':'));
    for (auto e = timeline_.rbegin(); e != timeline_.rend(); ++e) {
        if (e->substr(0, e->find(':')) != kind) continue;
        if (*e == entry) return;
        break;
    }
    timeline_.push_back(entry);
    // timelineMs_ runs parallel to timeline_, one time per entry at the same index.
    timelineMs_.push_back(static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                std::chrono::steady_clock::now() - begun_)
                                                .count()));
}

std::string TSessionHarness::Story() const {
    std::string story;
    for (std::size_t i = 0; i < timeline_.size(); ++i)
        story += std::to_string(timelineMs_[i]) + " ms " + timeline_[i] + "\n";
    story += "frames read:";
    for (std::uint8_t code : CodesRead()) story += " " + std::to_string(code);
    return story;
}

void TSessionHarness::ScriptTick() {
    // The delay starts at kSlowConnectMs, becomes kSlowIdentityMs once a connect frame is in the
    // record and 0 once an identity frame is; the whole record is rescanned every tick.
    if (slowProcessor_) {
        // A slow processor only while it is found: the read-back itself runs at full speed.
        bool connect = false, identity = false;
        for (const sim::SimFrame& f : slowProcessor_->FramesRead()) {
            connect |= f.code == kConnectCode;
            identity |= f.code == kIdentityCode;
        }
        if (identity) {
            slowProcessor_->SetReplyDelay(0);
        } else if (connect) {
            slowProcessor_->SetReplyDelay(kSlowIdentityMs);
        }
    }
    if (fmNetwork->Visible()) {
        Record("scan:" + fmNetwork->lblScan->Caption());
        if (!fmNetwork->lblDeviceID->Caption().empty())
            Record("count:" + fmNetwork->lblDeviceID->Caption());
    }
    if (fmInformation->Visible()) Record("info:" + fmInformation->lbMessage->Caption());
    if (fmProcess->Visible()) Record("process:" + fmProcess->StatusText());
    bool anyModal = false;
    std::vector<TCustomForm*> forms{fmNetwork, fmInformation, fmProcess};
    forms.insert(forms.end(), watched_.begin(), watched_.end());
    for (TCustomForm* form : forms) {
        if (!form->Visible() || !form->FormState().Contains(fsModal)) continue;
        // The limit counts from the last tick with no modal dialog. Once it has passed, every
        // modal form visited this tick is recorded as stuck and closed, because anyModal stays
        // false; modalSince_ then restarts below.
        if (!anyModal && std::chrono::steady_clock::now() - modalSince_ > kModalLimit) {
            Record("stuck:" + form->Caption());
            form->Close();
            continue;
        }
        anyModal = true;
        if (onModal) onModal(*form);
    }
    if (!anyModal) modalSince_ = std::chrono::steady_clock::now();
}

bool TSessionHarness::Watches(const TCustomForm& form) const {
    return &form == fmNetwork || &form == fmInformation || &form == fmProcess ||
           std::find(watched_.begin(), watched_.end(), &form) != watched_.end();
}

// Only consecutive equal byte sequences collapse: A, A, B, A gives A, B, A.
std::vector<sim::SimFrame> TSessionHarness::FramesOnce() const {
    std::vector<sim::SimFrame> frames;
    for (const sim::SimFrame& f : processor_.FramesRead()) {
        if (frames.empty() || f.bytes != frames.back().bytes) frames.push_back(f);
    }
    return frames;
}

std::vector<std::uint8_t> TSessionHarness::CodesRead() const {
    std::vector<std::uint8_t> codes;
    for (const sim::SimFrame& f : FramesOnce()) codes.push_back(f.code);
    return codes;
}

// Unlike PayloadsAskedFor, this uses the full record, so a frame written again counts each time.
std::vector<std::vector<std::uint8_t>> TSessionHarness::PayloadsOf(std::uint8_t code) const {
    std::vector<std::vector<std::uint8_t>> payloads;
    for (const sim::SimFrame& f : processor_.FramesRead()) {
        if (f.code == code) payloads.push_back(f.payload);
    }
    return payloads;
}

std::vector<std::vector<std::uint8_t>> TSessionHarness::PayloadsAskedFor(std::uint8_t code) const {
    std::vector<std::vector<std::uint8_t>> payloads;
    for (const sim::SimFrame& f : FramesOnce()) {
        if (f.code == code) payloads.push_back(f.payload);
    }
    return payloads;
}

// Greedy match: each haystack element equal to the next needed needle element advances i. An empty
// needle is always found. Needle {16, 19} in {16, 44, 19} ends with i == 2, so the result is true.
bool IsSubsequence(const std::vector<std::uint8_t>& needle,
                   const std::vector<std::uint8_t>& haystack) {
    std::size_t i = 0;
    for (std::uint8_t c : haystack) {
        if (i < needle.size() && needle[i] == c) ++i;
    }
    return i == needle.size();
}

std::vector<std::uint8_t> ConnectSequence() {
    std::vector<std::uint8_t> codes{16, 19, 44, 34, 20};
    // The count-and-value form of insert: 30 copies of 41, then 16 copies of 39, giving 52 codes
    // in all.
    codes.insert(codes.end(), 30, 41);
    codes.insert(codes.end(), 16, 39);
    codes.push_back(18);
    return codes;
}

}  // namespace dsp::test
