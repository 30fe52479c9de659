/*
 * Blocks SIGINT and SIGTERM in the constructor and notes which of them were blocked already. The
 * destructor then unblocks only the ones it blocked itself, and Wait takes a pending one with
 * sigwait.
 */
#include "framework/os/StopSignals.h"

#include <pthread.h>
#include <signal.h>

namespace dsp {

namespace {

sigset_t Signals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

}  // namespace

TStopSignals::TStopSignals() {
    const sigset_t set = Signals();
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, &set, &before);
    // Kept so that the destructor leaves blocked a signal that the thread had blocked before this
    // was made.
    interruptHeldBefore_ = sigismember(&before, SIGINT) == 1;
    terminateHeldBefore_ = sigismember(&before, SIGTERM) == 1;
}

TStopSignals::~TStopSignals() {
    sigset_t release;
    sigemptyset(&release);
    if (!interruptHeldBefore_) sigaddset(&release, SIGINT);
    if (!terminateHeldBefore_) sigaddset(&release, SIGTERM);
    pthread_sigmask(SIG_UNBLOCK, &release, nullptr);
}

void TStopSignals::Wait() {
    const sigset_t set = Signals();
    int taken = 0;
    sigwait(&set, &taken);
}

}  // namespace dsp
