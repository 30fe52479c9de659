#pragma once
// What the session's end-to-end tests share: the door the simulator answers at, connecting and
// waiting for the read-back, the traffic monitor's lines, the editor's and the processor's images
// compared, and a log of the requests the processor read.

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/mainwindow/SessionHarness.h"
#include "tools/sim/SimLog.h"

namespace dsp::test {

enum class TDoor { Tcp, Pty, Usb };

THarnessOptions Through(TDoor door);
std::string DoorName(TDoor door);

// Connects and waits for the end of the read-back.
::testing::AssertionResult Connect(TSessionHarness& h,
                                   std::chrono::milliseconds limit = std::chrono::seconds(20));

// The lines of the traffic monitor that begin with prefix.
std::vector<std::string> MonitorLines(const std::string& prefix);

// The editor's image and the processor's current settings hold the same parameters.
bool ImagesAgree(TSessionHarness& h);

// The requests of the read-back as the simulator's log lists them: the code of every frame it
// read, and the names and blocks asked for (code and number) in order.
class TRequestLog {
public:
    using Bytes = std::vector<std::uint8_t>;

    void Follow(sim::ProcessorSimulator& processor);
    long Count(std::uint8_t code);
    std::vector<Bytes> NamesAndBlocks();
    // Each name slot and settings block in order.
    static std::vector<Bytes> ReadBack();

private:
    void TakeNewLines();

    std::optional<sim::SimLogRecord> log_;
    std::size_t seen_ = 0;  // the lines of the log read into the codes
    std::vector<std::uint8_t> codes_;
    std::vector<Bytes> namesAndBlocks_;
};

// The steps of the connect sequence before the names; each answered by a reply of its own code.
inline constexpr std::uint8_t kFirstSteps[] = {16, 19, 44, 34, 20};

// Every answer of the read-back reached the session once: no answer to a request written twice
// was taken for the answer to the next one.
void ExpectEachAnswerHandedOnce(TSessionHarness& h);

}  // namespace dsp::test
