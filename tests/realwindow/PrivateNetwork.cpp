/*
 * Tells whether the process sees only the loopback interface by reading the kernel's interface
 * list, and puts the processor address on that loopback by running ip and waiting up to ten
 * seconds for it to exit.
 */
#include "tests/realwindow/PrivateNetwork.h"

#include <chrono>
#include <fstream>
#include <optional>
#include <set>
#include <string>

#include "tests/realwindow/ChildProcess.h"

namespace dsp::realwindow {

bool NetworkIsPrivate() {
    // /proc/net/dev lists this network namespace's interfaces, after two heading lines.
    std::ifstream devices("/proc/net/dev");
    std::set<std::string> interfaces;
    std::string line;
    for (int i = 0; std::getline(devices, line); ++i) {
        if (i < 2) continue;
        const auto colon = line.find(':');
        const auto start = line.find_first_not_of(' ');
        if (colon != std::string::npos) interfaces.insert(line.substr(start, colon - start));
    }
    // An unreadable file gives an empty set, which counts as not private.
    return interfaces == std::set<std::string>{"lo"};
}

bool AddProcessorAddressToLoopback(std::string& error) {
    TChildProcess ip;
    TChildOptions options;
    options.args = {"ip", "addr", "replace", std::string(kProcessorAddress) + "/32", "dev", "lo"};
    if (!ip.Start(options, error)) return false;
    const std::optional<int> status = ip.WaitForExit(std::chrono::seconds(10));
    // A time-out leaves the optional empty, which is unequal to 0, so it counts as a failure.
    if (status == 0) return true;
    error = "ip addr replace " + std::string(kProcessorAddress) + " failed";
    return false;
}

}  // namespace dsp::realwindow
