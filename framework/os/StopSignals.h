#pragma once
// The interrupt and terminate signals a command-line program is stopped with, taken by a thread
// that waits for them. Made on the main thread before the program starts any other: the signals
// are then held back from every thread (a new thread inherits that), so none is handed to a
// thread that cannot act on it; each waits, pending, until Wait takes it.

namespace dsp {

class TStopSignals {
public:
    TStopSignals();
    // Lets through again, on the thread that made this, the signals it held back.
    ~TStopSignals();
    TStopSignals(const TStopSignals&) = delete;
    TStopSignals& operator=(const TStopSignals&) = delete;

    // Returns once an interrupt or terminate signal has come, at once if one came before.
    void Wait();

private:
    bool interruptHeldBefore_ = false;
    bool terminateHeldBefore_ = false;
};

}  // namespace dsp
