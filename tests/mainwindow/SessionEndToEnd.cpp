/*
 * Helpers for the session end-to-end tests: picking the transport the harness opens, connecting
 * until the read-back ends, reading the traffic monitor, comparing the editor's image with the
 * simulator's, and logging requests. TRequestLog must be given a simulator with Follow before
 * Count or NamesAndBlocks. Each of those first pulls in only the log lines not yet read, so codes
 * build up across calls.
 */
#include "tests/mainwindow/SessionEndToEnd.h"

#include <algorithm>

#include "framework/controls/ListBox.h"
#include "link/forms/FHidData.h"
#include "model/Lcmd.h"
#include "model/Lunitcontrol.h"

namespace dsp::test {

// Only the flag matching door is set; the other two stay false.
THarnessOptions Through(TDoor door) {
    THarnessOptions o;
    o.tcp = door == TDoor::Tcp;
    o.pty = door == TDoor::Pty;
    o.usb = door == TDoor::Usb;
    return o;
}

std::string DoorName(TDoor door) {
    return door == TDoor::Tcp ? "Tcp" : door == TDoor::Pty ? "Pty" : "Usb";
}

::testing::AssertionResult Connect(TSessionHarness& h, std::chrono::milliseconds limit) {
    h.StartConnect();
    // Done, and the processor has read the keep-alive that ends the read-back.
    if (h.WaitUntil(
            [&] { return h.ReadBackDone() && IsSubsequence(ConnectSequence(), h.CodesRead()); },
            limit))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no read-back; dialogs: " << h.Story();
}

std::vector<std::string> MonitorLines(const std::string& prefix) {
    std::vector<std::string> lines;
    TStrings* items = fmHidData->hbHidData->Items();
    for (int i = 0; i < items->Count(); ++i) {
        if (items->Strings(i).rfind(prefix, 0) == 0) lines.push_back(items->Strings(i));
    }
    return lines;
}

bool ImagesAgree(TSessionHarness& h) {
    const auto editor = h.Form().UnitControl().GetImage().Bytes();
    const sim::MemoryImage processor = h.Processor().Memory().current;
    // The first two bytes are left out. The processor's image is compared for as many bytes as the
    // editor's image holds.
    return std::equal(editor.begin() + 2, editor.end(), processor.begin() + 2);
}

void TRequestLog::Follow(sim::ProcessorSimulator& processor) {
    log_.emplace(processor);
    // Resetting seen_ and the gathered lists makes a newly followed log count from its first line.
    seen_ = 0;
    codes_.clear();
    namesAndBlocks_.clear();
}

long TRequestLog::Count(std::uint8_t code) {
    TakeNewLines();
    return static_cast<long>(std::count(codes_.begin(), codes_.end(), code));
}

std::vector<TRequestLog::Bytes> TRequestLog::NamesAndBlocks() {
    TakeNewLines();
    return namesAndBlocks_;
}

void TRequestLog::TakeNewLines() {
    if (!log_) return;
    for (const sim::SimLogLine& line : log_->Lines(seen_)) {
        // seen_ advances for skipped lines too, so no line is examined twice.
        ++seen_;
        const Bytes frame = line.Bytes();
        // Only frames the processor read ('R') that reach past the payload index are counted.
        if (line.Kind() != 'R' || frame.size() <= Frame::PayloadIndex) continue;
        const std::uint8_t code = frame[Frame::CodeIndex];
        codes_.push_back(code);
        if (code == CommandCode::MCS_GET_PRESET_NAME ||
            code == CommandCode::MCS_READ_SETTINGS_BLOCK)
            namesAndBlocks_.push_back({code, frame[Frame::PayloadIndex]});
    }
}

std::vector<TRequestLog::Bytes> TRequestLog::ReadBack() {
    std::vector<Bytes> asked;
    // Slots 0 to 29, then blocks 0 to 15: the order the read-back asks in.
    for (std::uint8_t s = 0; s < 30; ++s) asked.push_back({CommandCode::MCS_GET_PRESET_NAME, s});
    for (std::uint8_t b = 0; b < 16; ++b)
        asked.push_back({CommandCode::MCS_READ_SETTINGS_BLOCK, b});
    return asked;
}

void ExpectEachAnswerHandedOnce(TSessionHarness& h) {
    const std::vector<std::uint8_t>& handed = h.Form().repliesHanded;
    auto count = [&](std::uint8_t code) { return std::count(handed.begin(), handed.end(), code); };
    for (std::uint8_t code : kFirstSteps) EXPECT_EQ(count(code), 1) << int{code};
    EXPECT_EQ(count(CommandCode::MCS_GET_PRESET_NAME), 30);
    EXPECT_EQ(count(CommandCode::MCS_SELECT_PRESET), 16);  // the settings blocks' replies
}

}  // namespace dsp::test
