#include "tests/realwindow/DisplayClaim.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

namespace dsp::realwindow {

namespace {

// How many numbers a claim tries, from the first.
constexpr int kDisplayCount = 256;

// Where every X server on the machine looks for a display's lock file and socket file, whatever
// the temporary folder of this process is.
std::string XLockPath(int number) { return "/tmp/.X" + std::to_string(number) + "-lock"; }
std::string XSocketPath(int number) { return "/tmp/.X11-unix/X" + std::to_string(number); }
// The files of ours beside them: the one whose lock holds the number, the draft of the X lock.
std::string ClaimPath(int number, const char* extension) {
    return "/tmp/dsp-realwindow-display-" + std::to_string(number) + extension;
}

// The process an X lock file names; 0 when the file is gone, -1 when it names none.
long LockOwner(const std::string& path) {
    char text[32] = {};
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? 0 : -1;
    const ssize_t length = read(fd, text, sizeof text - 1);
    close(fd);
    const char* begin = text;
    const char* end = text + std::max<ssize_t>(length, 0);
    while (begin < end && *begin == ' ') ++begin;
    long pid = -1;
    const auto [rest, error] = std::from_chars(begin, end, pid);
    if (error != std::errc() || rest == begin || pid <= 0) return -1;
    return pid;
}

// Whether a lock file names a process that still runs. A file that names none is taken as held:
// it is not ours to judge.
bool LockHeld(const std::string& path) {
    const long pid = LockOwner(path);
    if (pid < 0) return true;
    return pid > 0 && (kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

// Whether a server listens on the display's socket file. One that nothing listens on is left
// from a server killed before it could remove it, and in no one's way: the next server replaces
// it.
bool SocketListened(int number) {
    const std::string path = XSocketPath(number);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    // Not waiting: a server whose queue of connections is full is there all the same.
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return true;
    const bool nothing =
        connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 &&
        (errno == ECONNREFUSED || errno == ENOENT);
    close(fd);
    return !nothing;
}

// Writes the display's X lock file naming this process, as X servers lock their display: made
// whole under another name and linked into place, so that no server reads it half written; one
// whose process has gone is stale and replaced. False when another process holds the display.
bool WriteXLock(int number) {
    const std::string lock = XLockPath(number);
    const std::string draft = ClaimPath(number, ".pid");
    unlink(draft.c_str());
    const int fd = open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0444);
    if (fd < 0) return false;
    char text[16];
    std::snprintf(text, sizeof text, "%10ld\n", static_cast<long>(getpid()));
    const bool written = write(fd, text, 11) == 11;
    close(fd);
    bool linked = false;
    for (int attempt = 0; written && !linked && attempt < 2; ++attempt) {
        linked = link(draft.c_str(), lock.c_str()) == 0;
        if (linked || errno != EEXIST || LockHeld(lock)) break;
        unlink(lock.c_str());
    }
    unlink(draft.c_str());
    return linked;
}

}  // namespace

TDisplayClaim::~TDisplayClaim() { Release(); }

bool TDisplayClaim::Take() {
    for (int number = kFirstDisplay; number < kFirstDisplay + kDisplayCount; ++number) {
        if (TryTake(number)) return true;
    }
    return false;
}

bool TDisplayClaim::TryTake(int number) {
    const std::string path = ClaimPath(number, ".lock");
    int fd = open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    // Another user's file, which a protected /tmp lets no one else open for creating.
    if (fd < 0) fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 || SocketListened(number) || !WriteXLock(number)) {
        close(fd);
        return false;
    }
    number_ = number;
    fd_ = fd;
    return true;
}

void TDisplayClaim::Release() {
    if (number_ < 0) return;
    if (LockOwner(XLockPath(number_)) == getpid()) unlink(XLockPath(number_).c_str());
    close(fd_);
    number_ = -1;
    fd_ = -1;
}

}  // namespace dsp::realwindow
