/*
 * Runs the application as a child process whose piped standard output becomes a growing list of
 * log lines. Read pulls whatever bytes have come, cuts them into lines at each newline and keeps
 * the unfinished tail in partial_. Lines drains everything without waiting, and WaitFor alternates
 * draining with waiting reads until a line matches, the limit passes or the output ends. Positions
 * handed out index lines_, which only Start clears, so a test can wait on later lines from a
 * position it got earlier.
 */
#include "tests/realwindow/JourneyProcess.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace dsp::realwindow {

namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

bool TJourneyProcess::Start(const std::string& program, const std::vector<std::string>& args,
                            const std::string& display, const std::string& runtimeFolder,
                            std::string& error, const std::vector<std::string>& environment) {
    TChildOptions options;
    options.args = {program};
    options.args.insert(options.args.end(), args.begin(), args.end());
    // A real display at 96 dots per inch without scaling, the C locale in UTF-8, and no desktop
    // services (accessibility bus, input method daemons) the test display does not have.
    options.environment = {"DISPLAY=" + display,
                           "QT_QPA_PLATFORM=xcb",
                           "QT_ENABLE_HIGHDPI_SCALING=0",
                           "QT_SCALE_FACTOR=1",
                           "QT_FONT_DPI=96",
                           "QT_ACCESSIBILITY=0",
                           "QT_IM_MODULE=",
                           "NO_AT_BRIDGE=1",
                           "LC_ALL=C.UTF-8",
                           "XDG_RUNTIME_DIR=" + runtimeFolder};
    for (const std::string& entry : environment) {
        // The name keeps its '=', so "QT_SCALE_FACTOR=1.5" gives "QT_SCALE_FACTOR=", which drops
        // "QT_SCALE_FACTOR=1" but no variable whose name merely begins the same way.
        const std::string name = entry.substr(0, entry.find('=') + 1);
        std::erase_if(options.environment,
                      [&](const std::string& e) { return e.rfind(name, 0) == 0; });
        options.environment.push_back(entry);
    }
    // Under the leak checker, what the toolkit's system libraries keep is not ours.
    const char* leakOptions = std::getenv("LSAN_OPTIONS");
    // Any LSAN_OPTIONS of the surroundings come first, joined to ours by ':'.
    options.environment.push_back(std::string("LSAN_OPTIONS=") +
                                  (leakOptions != nullptr ? std::string(leakOptions) + ":" : "") +
                                  "suppressions=" DSP_LSAN_SUPPRESSIONS ":print_suppressions=0");
    options.pipeOutput = true;
    // A program started again logs afresh.
    lines_.clear();
    partial_.clear();
    ended_ = false;
    return process_.Start(options, error);
}

void TJourneyProcess::Stop() { process_.Stop(); }

int TJourneyProcess::Read(int waitMs) {
    const int fd = process_.ReadEnd();
    // Once the end of the output has been seen, no further read is tried.
    if (fd < 0 || ended_) return -1;
    pollfd entry{fd, POLLIN, 0};
    // A timeout and a failing poll both count as nothing having come.
    if (poll(&entry, 1, waitMs) <= 0) return 0;
    char buffer[4096];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    // Zero bytes means the program closed its output; a failing read is treated the same.
    if (n <= 0) {
        ended_ = true;
        return -1;
    }
    partial_.append(buffer, static_cast<std::size_t>(n));
    // A line split across two reads waits in partial_ until its newline arrives; text after the
    // last newline never becomes a line.
    for (std::size_t end = partial_.find('\n'); end != std::string::npos;
         end = partial_.find('\n')) {
        lines_.push_back(partial_.substr(0, end));
        partial_.erase(0, end + 1);
    }
    return 1;
}

const std::vector<std::string>& TJourneyProcess::Lines() {
    // Read(0) never blocks, so this stops at the first poll that finds nothing, or at the end.
    while (Read(0) > 0) {}
    return lines_;
}

std::vector<std::string> TJourneyProcess::LinesSince(std::size_t from) {
    const std::vector<std::string>& all = Lines();
    if (from >= all.size()) return {};
    return {all.begin() + static_cast<std::ptrdiff_t>(from), all.end()};
}

std::optional<std::size_t> TJourneyProcess::WaitFor(
    const std::function<bool(const std::string&)>& match, std::size_t from,
    std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    std::size_t next = from;
    for (;;) {
        Lines();
        // next survives each pass, so every line is tested once.
        for (; next < lines_.size(); ++next) {
            if (match(lines_[next])) return next;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        // The read wakes on any data, and the next pass drains and tests it.
        if (left <= 0 || Read(static_cast<int>(left)) < 0) {
            // Whatever came last may still hold the line.
            for (; next < lines_.size(); ++next) {
                if (match(lines_[next])) return next;
            }
            return std::nullopt;
        }
    }
}

std::optional<std::size_t> TJourneyProcess::WaitForLine(const std::string& line, std::size_t from,
                                                        std::chrono::milliseconds limit) {
    return WaitFor([&](const std::string& l) { return l == line; }, from, limit);
}

bool TJourneyProcess::Running() { return process_.Running(); }

std::optional<int> TJourneyProcess::WaitForExit(std::chrono::milliseconds limit) {
    const auto status = process_.WaitForExit(limit);
    // Draining after the exit puts the program's last lines, such as "exit", into Lines.
    Lines();
    return status;
}

}  // namespace dsp::realwindow
