#pragma once
// Running the UI thread's event loop from a test.

#include <chrono>
#include <functional>

namespace dsp::test {

// Runs the event loop until condition holds; false when it still does not hold after `limit` of
// real time, so that a failing test ends instead of hanging, or when the waits were ended
// (EndRunningWaits).
bool RunLoopUntil(const std::function<bool()>& condition,
                  std::chrono::milliseconds limit = std::chrono::seconds(20));

// Runs the event loop for a span of real time, as the window runs between a user's moves (less
// when the waits are ended).
void RunLoopFor(std::chrono::milliseconds span);

// Runs the event loop over what is pending now, without waiting for more.
void RunPendingEvents();

// Whether the UI thread is inside one of the waits above now.
bool InsideTestWait();
// Ends every wait running now, and those the running test begins later: each returns
// (RunLoopUntil false) at its next look, so that a test that failed on what it cannot wait past
// ends instead of waiting out its limits. The next test waits as usual. The dialog guard
// (DialogGuard.h) ends them when it fails a test.
void EndRunningWaits();

}  // namespace dsp::test
