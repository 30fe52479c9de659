#pragma once
// A display number for a test's own X server, held machine-wide while the claim lives, so that
// no other X server shares the number's sockets: its abstract socket is each network namespace's
// own, but its socket file in /tmp/.X11-unix is the machine's, and a client that cannot reach the
// first takes the second. Among the sessions of this and any other run (each in a network
// namespace of its own) a lock on a file of the number's decides, which goes with the process
// however it ends. Numbers that another server holds are passed over: a lock file naming a live
// process (a desktop's, or one that xvfb-run started) or a socket file a server listens on (one
// that writes no lock file). The display's X lock file, naming this process, keeps servers that
// heed lock files off the number until the claim ends, after the session stopped its server.

namespace dsp::realwindow {

class TDisplayClaim {
public:
    // The first number a claim tries: servers that choose their own number (-displayfd) take the
    // lowest free in their own network namespace, and desktops sit low too.
    static constexpr int kFirstDisplay = 64;

    TDisplayClaim() = default;
    ~TDisplayClaim();
    TDisplayClaim(const TDisplayClaim&) = delete;
    TDisplayClaim& operator=(const TDisplayClaim&) = delete;

    // Takes the first free number; false when none is.
    bool Take();
    // The number taken; -1 before.
    int Number() const { return number_; }

private:
    bool TryTake(int number);
    void Release();

    int number_ = -1;
    int fd_ = -1;
};

}  // namespace dsp::realwindow
