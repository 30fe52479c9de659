#pragma once
// Waiting in the event loop for the link benchmarks: the loop sleeps until events come (a slow
// timer started in main wakes it now and then), so a lost event cannot hang a run past the
// limit.

#include <QCoreApplication>
#include <QEventLoop>

#include <chrono>
#include <functional>

namespace dsp::bench {

// Runs the event loop until done() holds; false when the limit passed first.
inline bool WaitUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

}  // namespace dsp::bench
