// dsp-sim: plays the loudspeaker processor for the editor over TCP or a pseudo-terminal.
//
//   dsp-sim [--tcp ADDR:PORT] [--pty] [--id N] [--identity TEXT] [--lock PASSWORD]
//           [--log FILE] [--delay MS] [--silent] [--drop-after N] [--strict] [--split N]
//           [--byte-gap MS] [--memory KIND]
//
// Without --tcp or --pty it listens on 127.0.0.1:9761. It runs until interrupted and then
// lists the protocol faults it saw on standard error (exit status 2 when there were any). With
// --drop-after N every connection is dropped after its Nth frame; --strict answers only frames
// sent to its ID or to 255; --split N writes every reply in two pieces, its last N bytes 20 ms
// after the rest; --byte-gap MS writes every reply one byte at a time, MS ms apart; --memory
// KIND starts with memory the editor never writes, in the current settings and in a stored
// preset 3: "tab-in-name" (a TAB in InA's name), "after-name-end" (bytes after the end of Out1's
// name), "gain-out-of-range" (InA band 1's gain code 65535) or "all-ff" (every byte 0xFF).
//
// Commands on standard input, one a line: "drop" ends the TCP connection, "hangup" hangs the
// pseudo-terminal up, "silent" and "talk" stop and resume answering, "malform
// levels|name|block|device|preset|written" sends the next level, preset-name, settings-block,
// device-memory, preset-block or download-confirmation reply out of shape once, "malform range"
// the next settings- or preset-block reply well formed with every byte 0xFF, "unasked N" follows
// the next reply with N level replies nobody asked for, cut short.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "framework/os/StopSignals.h"
#include "framework/os/TcpListener.h"
#include "tools/sim/OddMemory.h"
#include "tools/sim/SimFrontEnds.h"

namespace {

int Usage() {
    std::cerr << "usage: dsp-sim [--tcp ADDR:PORT] [--pty] [--id N] [--identity TEXT]\n"
                 "               [--lock PASSWORD] [--log FILE] [--delay MS] [--silent]\n"
                 "               [--drop-after N] [--strict] [--split N] [--byte-gap MS]\n"
                 "               [--memory tab-in-name|after-name-end|gain-out-of-range|all-ff]\n";
    return 64;
}

bool ToInt(const std::string& text, int low, int high, int& value) {
    try {
        std::size_t used = 0;
        value = std::stoi(text, &used);
        return used == text.size() && value >= low && value <= high;
    } catch (...) {
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    using namespace dsp;
    using namespace dsp::sim;

    // Before any thread starts, so that every thread holds the stop signals back for main.
    TStopSignals stopSignals;

    SimulatorOptions options;
    std::string tcp, logPath;
    bool pty = false, silent = false;
    int delay = 0, dropAfter = 0, split = 0, byteGap = 0;
    std::optional<OddMemory> oddMemory;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        int n = 0;
        if (arg == "--tcp" && value(tcp)) {
        } else if (arg == "--pty") {
            pty = true;
        } else if (arg == "--id" && value(v) && ToInt(v, 1, 254, n)) {
            options.deviceId = static_cast<std::uint8_t>(n);
        } else if (arg == "--identity" && value(options.identity)) {
        } else if (arg == "--lock" && value(options.lockPassword)) {
        } else if (arg == "--log" && value(logPath)) {
        } else if (arg == "--delay" && value(v) && ToInt(v, 0, 600000, delay)) {
        } else if (arg == "--silent") {
            silent = true;
        } else if (arg == "--drop-after" && value(v) && ToInt(v, 0, 1 << 30, dropAfter)) {
        } else if (arg == "--strict") {
            options.strictReceiver = true;
        } else if (arg == "--split" && value(v) && ToInt(v, 0, 64, split)) {
        } else if (arg == "--byte-gap" && value(v) && ToInt(v, 0, 1000, byteGap)) {
        } else if (arg == "--memory" && value(v) && (oddMemory = OddMemoryNamed(v))) {
        } else {
            return Usage();
        }
    }
    if (tcp.empty() && !pty) tcp = "127.0.0.1:9761";

    ProcessorSimulator simulator(options);
    simulator.SetSilent(silent);
    simulator.SetReplyDelay(delay);
    simulator.SetDropAfterFrames(dropAfter);
    simulator.SetSplitReplies(static_cast<std::size_t>(split));
    simulator.SetByteGap(byteGap);
    if (oddMemory) {
        simulator.ChangeMemory([&](ProcessorMemory& memory) { PutOddMemory(memory, *oddMemory); });
    }

    std::ofstream log;
    std::mutex logLock;
    if (!logPath.empty()) {
        log.open(logPath, std::ios::out | std::ios::trunc);
        if (!log) {
            std::cerr << "dsp-sim: cannot write " << logPath << "\n";
            return 1;
        }
        simulator.SetLogSink([&](const std::string& line) {
            std::lock_guard<std::mutex> guard(logLock);
            log << line << '\n';
            log.flush();
        });
    }

    SimTcpServer server(simulator);
    if (!tcp.empty()) {
        std::string address;
        std::uint16_t port = 0;
        if (!ParseAddressAndPort(tcp, address, port)) return Usage();
        if (!server.Start(address, port)) {
            std::cerr << "dsp-sim: cannot listen on " << tcp << "\n";
            return 1;
        }
        std::cout << "tcp " << address << ":" << server.Port() << std::endl;
    }
    SimPty terminal(simulator);
    if (pty) {
        if (!terminal.Start()) {
            std::cerr << "dsp-sim: no pseudo-terminal to be had\n";
            return 1;
        }
        std::cout << "pty " << terminal.SlavePath() << std::endl;
    }

    // Commands from standard input; the reader is left behind when the simulator stops.
    std::thread([&] {
        std::string line;
        while (std::getline(std::cin, line)) {
            if (line == "drop") {
                server.DropConnection();
            } else if (line == "hangup") {
                terminal.HangUp();
            } else if (line == "silent" || line == "talk") {
                simulator.SetSilent(line == "silent");
            } else if (line == "malform levels") {
                simulator.MalformNext(SimMalformation::ShortLevels);
            } else if (line == "malform name") {
                simulator.MalformNext(SimMalformation::NameSlot30);
            } else if (line == "malform block") {
                simulator.MalformNext(SimMalformation::Block16);
            } else if (line == "malform device") {
                simulator.MalformNext(SimMalformation::DeviceShort);
            } else if (line == "malform preset") {
                simulator.MalformNext(SimMalformation::PresetAhead);
            } else if (line == "malform written") {
                simulator.MalformNext(SimMalformation::WrittenAhead);
            } else if (line == "malform range") {
                simulator.MalformNext(SimMalformation::OutOfRange);
            } else if (int count = 0;
                       line.rfind("unasked ", 0) == 0 && ToInt(line.substr(8), 1, 100, count)) {
                simulator.SendUnaskedAfterNext(count);
            } else if (!line.empty()) {
                std::cerr << "dsp-sim: unknown command " << line << std::endl;
            }
        }
    }).detach();

    stopSignals.Wait();
    server.Stop();
    terminal.Stop();

    const auto faults = simulator.Faults();
    for (const std::string& f : faults) std::cerr << "fault: " << f << "\n";
    const std::size_t count = simulator.FaultCount();
    if (count > faults.size()) std::cerr << "fault: " << count - faults.size() << " more\n";
    return count == 0 ? 0 : 2;
}
