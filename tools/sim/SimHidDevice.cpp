/*
 * Turns the editor's output reports on the fake HID bus into simulator frames and sends the
 * simulator's replies back as input reports. OnOutputReport runs on the editor's writing thread:
 * it trims a report to its frame, passes it to the simulator and puts the replies into schedule_.
 * SendLoop, on the door's own thread, takes each reply when it is due and sends it without holding
 * lock_. lock_ guards device_, schedule_ and stop_, which both threads share.
 */
#include "tools/sim/SimHidDevice.h"

#include <algorithm>
#include <chrono>
#include <optional>

namespace dsp::sim {

const std::vector<std::uint8_t>& ProcessorReportDescriptor() {
    // clang-format off
    static const std::vector<std::uint8_t> descriptor{
        0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01,                                      // vendor page, application
        0x09, 0x02, 0x15, 0x00, 0x26, 0xFF, 0x00, 0x75, 0x08, 0x95, 0x40, 0x81, 0x02,  // 64 bytes in
        0x09, 0x03, 0x15, 0x00, 0x26, 0xFF, 0x00, 0x75, 0x08, 0x95, 0x40, 0x91, 0x02,  // 64 bytes out
        0xC0};
    // clang-format on
    return descriptor;
}

TFakeHidDeviceConfig ProcessorHidConfig() {
    TFakeHidDeviceConfig config;
    config.vendorId = kProcessorVendorId;
    config.productId = kProcessorProductId;
    config.versionNumber = 0x0100;
    config.manufacturer = "WQJ";
    config.product = "DSP Processor";
    config.reportDescriptor = ProcessorReportDescriptor();
    return config;
}

SimHidDevice::SimHidDevice(ProcessorSimulator& simulator, TFakeHidBus& bus)
    : simulator_(simulator), bus_(bus), sender_([this] { SendLoop(); }) {}

SimHidDevice::~SimHidDevice() {
    Unplug();
    {
        // stop_ is set under lock_ so that SendLoop cannot miss it between checking its wait
        // condition and starting to wait.
        std::lock_guard<std::mutex> guard(lock_);
        stop_ = true;
    }
    wake_.notify_all();
    sender_.join();
}

void SimHidDevice::Plug() {
    std::shared_ptr<TFakeHidDevice> device;
    {
        std::lock_guard<std::mutex> guard(lock_);
        // A second Plug while plugged does nothing and does not restart the simulator's
        // connection.
        if (device_) return;
        simulator_.StartConnection();
        device = device_ = bus_.Plug(ProcessorHidConfig(), false);
    }
    device->SetOutputHandler(
        [this](const std::vector<std::uint8_t>& report) { OnOutputReport(report); });
    bus_.NotifyChanged();
}

void SimHidDevice::Unplug() {
    std::shared_ptr<TFakeHidDevice> device;
    {
        std::lock_guard<std::mutex> guard(lock_);
        device = std::move(device_);
        // Replies still waiting are dropped, so a later Plug starts with none.
        schedule_.Clear();
    }
    if (!device) return;
    device->SetOutputHandler(nullptr);
    bus_.Unplug(device);
}

bool SimHidDevice::IsPluggedIn() const {
    std::lock_guard<std::mutex> guard(lock_);
    return device_ != nullptr;
}

std::shared_ptr<TFakeHidDevice> SimHidDevice::Device() const {
    std::lock_guard<std::mutex> guard(lock_);
    return device_;
}

// Runs on the editor's writing thread: the frame is the report's bytes after the ID, as long as
// its length byte says, and never the padding.
void SimHidDevice::OnOutputReport(const std::vector<std::uint8_t>& report) {
    if (report.size() < 2) return;
    const std::size_t data = report.size() - 1;
    // The length byte sits at data offset 4, and the frame runs 8 bytes past it, capped at the
    // data. For example, a 65-byte report with report[5] = 10 gives an 18-byte frame, while
    // report[5] = 200 gives 208, capped to 64. With 4 data bytes or fewer, all of them are passed.
    const std::size_t frame = data > 4 ? std::min<std::size_t>(report[1 + 4] + 8u, data) : data;
    // Taken before Receive, so a hold counts from the moment the report arrived.
    const auto arrived = ReplySchedule::Clock::now();
    std::vector<SimReply> replies = simulator_.Receive(report.data() + 1, frame);
    {
        std::lock_guard<std::mutex> guard(lock_);
        for (SimReply& r : replies) schedule_.Add(std::move(r), arrived);
    }
    wake_.notify_all();
}

namespace {

// One report per 64 bytes: a reply frame fits one, bytes sent before it take their own.
void SendReports(TFakeHidDevice& device, const std::vector<std::uint8_t>& bytes) {
    // For example, 130 bytes go as reports carrying 64, 64 and 2 bytes, the last zero-padded.
    // input[0] stays 0 as the report ID. Empty bytes send nothing.
    for (std::size_t at = 0; at < bytes.size(); at += kReportDataBytes) {
        std::vector<std::uint8_t> input(1 + kReportDataBytes, 0);
        const std::size_t n = std::min(kReportDataBytes, bytes.size() - at);
        std::copy_n(bytes.begin() + std::ptrdiff_t(at), n, input.begin() + 1);
        device.SendInputReport(input);
    }
}

}  // namespace

void SimHidDevice::SendLoop() {
    std::unique_lock<std::mutex> guard(lock_);
    for (;;) {
        wake_.wait(guard, [this] { return stop_ || !schedule_.Empty(); });
        if (stop_) return;
        std::optional<SimReply> taken = schedule_.TakeDue(ReplySchedule::Clock::now());
        if (!taken) {
            // The first reply is not due yet. This wait also ends on a new notify, and the loop
            // checks again either way.
            wake_.wait_until(guard, schedule_.NextDue());
            continue;
        }
        const SimReply reply = std::move(*taken);
        // Copied under lock_ so that the reports can be sent with it released. The unlock lets
        // OnOutputReport queue replies while a delay sleeps.
        std::shared_ptr<TFakeHidDevice> device = device_;
        guard.unlock();
        if (reply.delayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
        // Stray bytes go only around a reply that has bytes. A dropLink reply with none just
        // unplugs.
        if (device && !reply.bytes.empty()) SendReports(*device, reply.leading);
        if (device) SendReports(*device, reply.bytes);
        if (device && !reply.bytes.empty()) SendReports(*device, reply.trailing);
        // Unplug takes lock_ itself, so it is called before relocking.
        if (reply.dropLink) Unplug();
        guard.lock();
    }
}

}  // namespace dsp::sim
