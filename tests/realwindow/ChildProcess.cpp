/*
 * Starts a program with posix_spawnp, with its standard output sent to a new pipe or a file and
 * its environment merged with overrides, then follows it by process id and a process descriptor.
 * Running and WaitForExit collect the ended child with waitpid and hand it to Reap, which records
 * the exit status and clears the id. After that, every call answers from the stored status. Stop
 * escalates from SIGTERM to SIGKILL, and the destructor stops the child before closing the pipe's
 * read end.
 */
#include "tests/realwindow/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

extern char** environ;

namespace dsp::realwindow {

namespace {

// Drops each inherited entry whose name matches an override's, then appends the overrides. For
// example, inherited DISPLAY=:0 with the override DISPLAY=:64 leaves only DISPLAY=:64, at the end.
std::vector<std::string> MergedEnvironment(const std::vector<std::string>& overrides) {
    std::vector<std::string> merged;
    auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        for (const std::string& o : overrides) replaced = replaced || nameOf(o) == nameOf(entry);
        if (!replaced) merged.push_back(entry);
    }
    merged.insert(merged.end(), overrides.begin(), overrides.end());
    return merged;
}

// The pointers point into the strings' own buffers, so the vector must outlive them and not change
// size. The trailing null ends the list, as exec expects.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

}  // namespace

bool ProgramInstalled(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return false;
    std::stringstream folders(path);
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        // Empty PATH entries are skipped rather than read as the current folder.
        if (!folder.empty() && access((folder + "/" + name).c_str(), X_OK) == 0) return true;
    }
    return false;
}

TChildProcess::~TChildProcess() {
    Stop();
    if (readEnd_ >= 0) close(readEnd_);
}

bool TChildProcess::Start(const TChildOptions& options, std::string& error) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int pipeFds[2] = {-1, -1};
    if (options.pipeOutput) {
        // O_CLOEXEC keeps both raw ends out of the child; only the dup2 copy on standard output
        // survives the exec.
        if (pipe2(pipeFds, O_CLOEXEC) != 0) {
            error = std::strerror(errno);
            posix_spawn_file_actions_destroy(&actions);
            return false;
        }
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    } else if (!options.outputFile.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, options.outputFile.c_str(),
                                         O_WRONLY | O_CREAT | O_APPEND, 0644);
    }
    // Standard error gets its own append-mode open of the file, even when standard output goes to
    // the pipe.
    if (!options.outputFile.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, options.outputFile.c_str(),
                                         O_WRONLY | O_CREAT | O_APPEND, 0644);
    }
    if (options.inheritFd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, options.inheritFd, options.inheritAs);
    }
    // The copies exist because Pointers needs writable strings; args must not be empty, since
    // argv[0] names the program.
    std::vector<std::string> args = options.args;
    std::vector<std::string> env = MergedEnvironment(options.environment);
    std::vector<char*> argv = Pointers(args);
    std::vector<char*> envp = Pointers(env);
    pid_t pid = -1;
    const int result = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // Once the parent's write end is closed, the read end sees end of file when the child ends.
    if (pipeFds[1] >= 0) close(pipeFds[1]);
    if (result != 0) {
        error = options.args.front() + ": " + std::strerror(result);
        if (pipeFds[0] >= 0) close(pipeFds[0]);
        return false;
    }
    pid_ = pid;
    // This can fail and leave -1; WaitForExit then makes one non-blocking check instead of
    // waiting.
    pidFd_ = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    readEnd_ = pipeFds[0];
    return true;
}

void TChildProcess::Reap(int status) {
    // For example, a child ended by SIGTERM (15) gives 143.
    exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    pid_ = -1;
    if (pidFd_ >= 0) close(pidFd_);
    pidFd_ = -1;
}

bool TChildProcess::Running() {
    if (pid_ < 0) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) Reap(status);
    return pid_ >= 0;
}

std::optional<int> TChildProcess::WaitForExit(std::chrono::milliseconds limit) {
    if (pid_ < 0) return exitStatus_;
    // The process descriptor becomes readable when the program ends.
    pollfd entry{pidFd_, POLLIN, 0};
    // On a timeout or a poll error, one last check decides between the stored status and nothing.
    if (pidFd_ >= 0 && poll(&entry, 1, static_cast<int>(limit.count())) <= 0) {
        if (!Running()) return exitStatus_;
        return std::nullopt;
    }
    int status = 0;
    if (waitpid(pid_, &status, pidFd_ >= 0 ? 0 : WNOHANG) == pid_) Reap(status);
    return pid_ < 0 ? exitStatus_ : std::nullopt;
}

void TChildProcess::Stop(std::chrono::milliseconds limit) {
    if (!Running()) return;
    kill(pid_, SIGTERM);
    if (WaitForExit(limit)) return;
    kill(pid_, SIGKILL);
    // After SIGKILL, a second wait of up to 5 s collects the child.
    WaitForExit(std::chrono::seconds(5));
}

void TChildProcess::Suspend() {
    if (pid_ >= 0) kill(pid_, SIGSTOP);
}

void TChildProcess::Resume() {
    if (pid_ >= 0) kill(pid_, SIGCONT);
}

}  // namespace dsp::realwindow
