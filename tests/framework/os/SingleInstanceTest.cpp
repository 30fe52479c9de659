// Two starts of a program, each in its own process: this test program and a small helper program
// started beside it. They meet over a lock and a local socket in a private folder.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "framework/os/SingleInstance.h"
#include "tests/support/RunLoop.h"
#include "tests/support/TempFolder.h"

namespace dsp {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

constexpr const char* kApp = "dsp-instance-test";

// The helper program running as another start of the program. The environment's entries are
// "NAME=value" to set a variable and "NAME" to take it away.
class THelper {
public:
    THelper(const std::string& folder, const std::string& mode,
            const std::vector<std::string>& arguments = {},
            const std::vector<std::string>& environment = {}, const std::string& app = kApp) {
        std::vector<std::string> args = {DSP_SINGLE_INSTANCE_HELPER, folder, app, mode};
        args.insert(args.end(), arguments.begin(), arguments.end());
        int in[2];
        int out[2];
        int err[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            ::dup2(err[1], 2);
            ::close(in[1]);
            ::close(out[0]);
            ::close(err[0]);
            for (const std::string& e : environment) {
                const std::size_t equals = e.find('=');
                if (equals == std::string::npos) {
                    ::unsetenv(e.c_str());
                } else {
                    ::setenv(e.substr(0, equals).c_str(), e.c_str() + equals + 1, 1);
                }
            }
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        ::close(err[1]);
        stdin_ = in[1];
        stdout_ = out[0];
        stderr_ = err[0];
    }
    THelper(const THelper&) = delete;
    THelper& operator=(const THelper&) = delete;
    ~THelper() {
        if (pid_ > 0) Kill();
        for (int fd : {stdin_, stdout_, stderr_})
            if (fd >= 0) ::close(fd);
    }

    pid_t Pid() const { return pid_; }
    // What it wrote on standard error, once it has ended.
    std::string ErrorOutput() {
        std::string text;
        char buffer[256];
        ssize_t n = 0;
        while ((n = ::read(stderr_, buffer, sizeof buffer)) > 0)
            text.append(buffer, std::size_t(n));
        return text;
    }

    // The next line the helper prints; empty when it ends or stays silent for 20 s.
    std::string ReadLine() {
        std::string line;
        char c = 0;
        for (;;) {
            pollfd p{stdout_, POLLIN, 0};
            if (::poll(&p, 1, 20000) <= 0 || ::read(stdout_, &c, 1) != 1 || c == '\n') break;
            line.push_back(c);
        }
        return line;
    }
    int Wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    void Kill() {
        ::kill(pid_, SIGKILL);
        Wait();
    }

private:
    pid_t pid_ = -1;
    int stdin_ = -1;
    int stdout_ = -1;
    int stderr_ = -1;
};

// A connection to the socket that has sent the bytes. The first instance may run on this
// thread: its loop turns while the queue of connections waiting to be taken is full.
int ConnectTo(const std::string& socketPath, const std::string& bytes = {}) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    EXPECT_TRUE(test::RunLoopUntil(
        [&] { return ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0; }));
    EXPECT_EQ(::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(bytes.size()));
    return fd;
}

// Whether the other end has closed the connection.
bool ClosedByPeer(int fd) {
    char c = 0;
    return ::recv(fd, &c, 1, MSG_DONTWAIT) == 0;
}

// An environment variable set (or, empty, taken away) for one test and put back afterwards.
class TScopedVariable {
public:
    TScopedVariable(const char* name, const std::string& value) : name_(name) {
        if (const char* saved = std::getenv(name)) saved_ = saved;
        Set(value);
    }
    ~TScopedVariable() {
        if (saved_) {
            ::setenv(name_, saved_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    TScopedVariable(const TScopedVariable&) = delete;
    TScopedVariable& operator=(const TScopedVariable&) = delete;
    void Set(const std::string& value) {
        if (value.empty()) {
            ::unsetenv(name_);
        } else {
            ::setenv(name_, value.c_str(), 1);
        }
    }

private:
    const char* name_;
    std::optional<std::string> saved_;
};

class SingleInstanceTest : public ::testing::Test {
protected:
    // This process as the first instance, recording what later starts hand over.
    void StartFirst(TSingleInstance& instance) {
        instance.OnSecondInstance = [this](const std::vector<std::string>& a) {
            received_.push_back(a);
        };
        ASSERT_EQ(instance.Start({"ignored"}), TInstanceRole::First) << instance.ErrorText();
    }

    test::TTempFolder folder_;
    std::vector<std::vector<std::string>> received_;
};

TEST_F(SingleInstanceTest, LaterStartsHandTheirArgumentsToTheFirstOnTheUiThread) {
    TSingleInstance first(kApp, folder_.Path());
    StartFirst(first);

    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--open", "my preset.prs", ""},
          std::vector<std::string>{"Grüße"}, std::vector<std::string>{}}) {
        const std::size_t before = received_.size();
        THelper second(folder_.Path(), "start", args);
        ASSERT_TRUE(test::RunLoopUntil([&] { return received_.size() > before; }));
        EXPECT_EQ(second.ReadLine(), "second");
        EXPECT_EQ(second.Wait(), 1);
        EXPECT_EQ(received_.back(), args);
    }
}

TEST_F(SingleInstanceTest, AStartAfterTheFirstHandsOverAndReturnsOnlyOnceTaken) {
    THelper first(folder_.Path(), "serve");
    ASSERT_EQ(first.ReadLine(), "first");

    TSingleInstance second(kApp, folder_.Path());
    EXPECT_EQ(second.Start({"--restore", "two words"}), TInstanceRole::Second)
        << second.ErrorText();
    EXPECT_EQ(first.ReadLine(), "got 2");
    EXPECT_EQ(first.ReadLine(), "--restore");
    EXPECT_EQ(first.ReadLine(), "two words");
    EXPECT_EQ(first.Wait(), 0);
}

TEST_F(SingleInstanceTest, TheLockOfACrashedInstanceIsTakenOver) {
    THelper crashed(folder_.Path(), "hold");
    ASSERT_EQ(crashed.ReadLine(), "first");

    // While it lives but does not answer, a later start gives up after its time-out and says
    // which process holds the lock.
    TSingleInstance waiting(kApp, folder_.Path());
    EXPECT_EQ(waiting.Start({"x"}, 300), TInstanceRole::Unanswered);
    EXPECT_THAT(waiting.ErrorText(),
                HasSubstr("(process " + std::to_string(crashed.Pid()) + ") does not answer"));

    crashed.Kill();
    ASSERT_TRUE(std::filesystem::exists(folder_.File(std::string(kApp) + ".socket")));

    // Its lock and socket are left behind; the next start takes both over.
    TSingleInstance next(kApp, folder_.Path());
    StartFirst(next);
    THelper later(folder_.Path(), "start", {"after the crash"});
    ASSERT_TRUE(test::RunLoopUntil([&] { return !received_.empty(); }));
    EXPECT_THAT(received_.back(), ElementsAre("after the crash"));
    EXPECT_EQ(later.Wait(), 1);
}

TEST_F(SingleInstanceTest, GarbageOnTheSocketDoesNotStopHandOvers) {
    TSingleInstance first(kApp, folder_.Path());
    StartFirst(first);

    // Not our message; a length far beyond any command line; half a message left hanging; a
    // count of arguments the bytes do not hold.
    const std::string socket = first.SocketPath();
    const int junk = ConnectTo(socket, "GET / HTTP/1.0\r\n\r\n");
    const int huge = ConnectTo(socket, std::string("DSPI\xff\xff\xff\x7f", 8));
    const int half = ConnectTo(socket, std::string("DSPI\x10\0\0\0", 8));
    const int lying = ConnectTo(socket, std::string("DSPI\x04\0\0\0\x05\0\0\0", 12));

    THelper second(folder_.Path(), "start", {"still works"});
    ASSERT_TRUE(test::RunLoopUntil([&] { return !received_.empty(); }));
    EXPECT_THAT(received_, ElementsAre(ElementsAre("still works")));
    EXPECT_EQ(second.Wait(), 1);
    for (int fd : {junk, huge, half, lying}) ::close(fd);
}

// Connections that never say anything, more of them than are read at once, neither hold up a
// later start nor keep their places: the start hands over at once, and each of them is let go.
TEST_F(SingleInstanceTest, SilentPeersNeitherHoldUpAHandOverNorKeepTheirPlaces) {
    TSingleInstance first(kApp, folder_.Path());
    StartFirst(first);
    std::vector<int> silent;
    for (int i = 0; i < 20; ++i) silent.push_back(ConnectTo(first.SocketPath()));

    THelper second(folder_.Path(), "start", {"past the crowd"});
    ASSERT_TRUE(test::RunLoopUntil([&] { return !received_.empty(); }, std::chrono::seconds(5)))
        << "the later start was not heard; it says: " << second.ReadLine();
    EXPECT_THAT(received_, ElementsAre(ElementsAre("past the crowd")));
    EXPECT_EQ(second.ReadLine(), "second");
    EXPECT_EQ(second.Wait(), 1);
    EXPECT_TRUE(
        test::RunLoopUntil([&] { return std::all_of(silent.begin(), silent.end(), ClosedByPeer); },
                           std::chrono::seconds(5)));
    for (int fd : silent) ::close(fd);
}

// The folder of the lock and socket, and the name they take there, as another user may have
// prepared it: the shared name in /tmp taken by a link or by someone else's folder open to all,
// the runtime folder open to all. Both starts go to a private folder of the user's own instead,
// say so on standard error, and the later one hands over to the first.
struct THostileCase {
    const char* name;
    bool link;  // a link to a folder of ours; else a folder open to all (someone else's as root)
};

void PrintTo(const THostileCase& c, std::ostream* os) { *os << c.name; }

class SingleInstanceHostileFolder : public ::testing::TestWithParam<THostileCase> {
protected:
    test::TTempFolder folder_;
};

TEST_P(SingleInstanceHostileFolder, GivesWayToAPrivateFolderOfTheUsersOwn) {
    const std::string app = "dsp-instance-hostile-" + std::to_string(::getpid());
    const std::string shared = "/tmp/" + app + "-" + std::to_string(::getuid());
    const std::string runtime = folder_.File("runtime");
    const std::string target = folder_.File("target");
    const std::string cache = folder_.File("cache");
    ASSERT_EQ(::mkdir(runtime.c_str(), 0700), 0);
    ASSERT_EQ(::chmod(runtime.c_str(), 0777), 0);
    ASSERT_EQ(::mkdir(target.c_str(), 0700), 0);
    if (GetParam().link) {
        ASSERT_EQ(::symlink(target.c_str(), shared.c_str()), 0);
    } else {
        ASSERT_EQ(::mkdir(shared.c_str(), 0700), 0);
        ASSERT_EQ(::chmod(shared.c_str(), 0777), 0);
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(shared.c_str(), 65534, 65534), 0);
        }
    }
    const std::vector<std::string> environment = {"XDG_RUNTIME_DIR=" + runtime,
                                                  "XDG_CACHE_HOME=" + cache};
    const std::string own = cache + "/" + app;

    THelper first("-", "serve", {}, environment, app);
    EXPECT_EQ(first.ReadLine(), "first");
    THelper second("-", "start", {"guarded"}, environment, app);
    EXPECT_EQ(second.ReadLine(), "second");
    EXPECT_EQ(first.ReadLine(), "got 1");
    EXPECT_EQ(first.Wait(), 0);
    EXPECT_EQ(second.Wait(), 1);
    for (THelper* start : {&first, &second}) {
        const std::string said = start->ErrorOutput();
        EXPECT_THAT(said, HasSubstr(shared));
        EXPECT_THAT(said, HasSubstr("are not private folders of this user; using " + own));
    }
    struct stat st {};
    ASSERT_EQ(::lstat(own.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700U);
    EXPECT_TRUE(std::filesystem::is_empty(target));
    EXPECT_TRUE(std::filesystem::is_empty(runtime));
    if (GetParam().link) {
        ::unlink(shared.c_str());
    } else {
        EXPECT_TRUE(std::filesystem::is_empty(shared));
        ::rmdir(shared.c_str());
    }
}

constexpr THostileCase kHostileCases[] = {
    {"SharedNameIsALink", true},
    {"SharedNameIsAnOpenFolder", false},
};

INSTANTIATE_TEST_SUITE_P(Folders, SingleInstanceHostileFolder, ::testing::ValuesIn(kHostileCases),
                         [](const ::testing::TestParamInfo<THostileCase>& row) {
                             return std::string(row.param.name);
                         });

// Two starts on displays given by their environment: on the same display the later one hands
// over, on another it is the first there.
struct TDisplayCase {
    const char* name;
    std::vector<std::string> first;
    std::vector<std::string> later;
    const char* laterBecomes;
};

void PrintTo(const TDisplayCase& c, std::ostream* os) { *os << c.name; }

class SingleInstanceDisplays : public ::testing::TestWithParam<TDisplayCase> {
protected:
    test::TTempFolder folder_;
};

TEST_P(SingleInstanceDisplays, EachDisplayHasItsOwnInstance) {
    const TDisplayCase& c = GetParam();
    THelper first(folder_.Path(), "serve", {}, c.first);
    ASSERT_EQ(first.ReadLine(), "first");
    THelper later(folder_.Path(), "start", {"later"}, c.later);
    EXPECT_EQ(later.ReadLine(), c.laterBecomes);
    if (std::string(c.laterBecomes) == "second") {
        EXPECT_EQ(first.ReadLine(), "got 1");
    }
}

const TDisplayCase kDisplayCases[] = {
    {"AnotherXDisplay",
     {"DISPLAY=:71", "WAYLAND_DISPLAY"},
     {"DISPLAY=:72", "WAYLAND_DISPLAY"},
     "first"},
    {"AnotherScreenOfTheSameXDisplay",
     {"DISPLAY=:71", "WAYLAND_DISPLAY"},
     {"DISPLAY=unix:71.1", "WAYLAND_DISPLAY"},
     "second"},
    {"AnotherXServerHost",
     {"DISPLAY=:71", "WAYLAND_DISPLAY"},
     {"DISPLAY=localhost:71", "WAYLAND_DISPLAY"},
     "first"},
    {"AnotherWaylandDisplay",
     {"DISPLAY", "WAYLAND_DISPLAY=wayland-1"},
     {"DISPLAY", "WAYLAND_DISPLAY=wayland-2"},
     "first"},
    {"TheSameWaylandDisplay",
     {"DISPLAY", "WAYLAND_DISPLAY=wayland-1"},
     {"DISPLAY", "WAYLAND_DISPLAY=wayland-1"},
     "second"},
};

INSTANTIATE_TEST_SUITE_P(Environments, SingleInstanceDisplays, ::testing::ValuesIn(kDisplayCases),
                         [](const ::testing::TestParamInfo<TDisplayCase>& row) {
                             return std::string(row.param.name);
                         });

TEST_F(SingleInstanceTest, TheRuntimeFolderMustBePrivateToTheUser) {
    const std::string app = "dsp-instance-folder-" + std::to_string(::getpid());
    const std::string shared = "/tmp/" + app + "-" + std::to_string(::getuid());
    const std::string runtime = folder_.File("runtime");
    const std::string cache = folder_.File("cache");
    ASSERT_EQ(::mkdir(runtime.c_str(), 0700), 0);
    TScopedVariable runtimeVariable("XDG_RUNTIME_DIR", runtime);
    TScopedVariable cacheVariable("XDG_CACHE_HOME", cache);
    std::string notice;
    EXPECT_EQ(UserRuntimeFolder(app, &notice), runtime);
    EXPECT_EQ(notice, "");

    // Open to others, or not an absolute path: the private folder under /tmp instead.
    ::chmod(runtime.c_str(), 0755);
    EXPECT_EQ(UserRuntimeFolder(app, &notice), shared);
    EXPECT_EQ(notice, runtime + " is not a private folder of this user; using " + shared);
    struct stat st {};
    ASSERT_EQ(::lstat(shared.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700U);
    runtimeVariable.Set("relative/run");
    EXPECT_EQ(UserRuntimeFolder(app), shared);
    ::rmdir(shared.c_str());

    // A link planted where the shared folder goes is not followed: a folder of the user's own
    // in the runtime folder (closed to others' writing), else in the cache folder.
    ASSERT_EQ(::symlink(folder_.Path().c_str(), shared.c_str()), 0);
    runtimeVariable.Set(runtime);
    EXPECT_EQ(UserRuntimeFolder(app, &notice), runtime + "/" + app);
    EXPECT_EQ(notice, runtime + ", " + shared + " are not private folders of this user; using " +
                          runtime + "/" + app);
    ::chmod(runtime.c_str(), 0777);
    EXPECT_EQ(UserRuntimeFolder(app), cache + "/" + app);

    // Nothing safe anywhere: no folder, and a start that says so.
    ::chmod(cache.c_str(), 0777);
    EXPECT_EQ(UserRuntimeFolder(app, &notice), "");
    EXPECT_THAT(notice, HasSubstr("refused " + runtime + ", " + shared));
    TSingleInstance refused(app);
    EXPECT_EQ(refused.Start({}), TInstanceRole::None);
    EXPECT_THAT(refused.ErrorText(), StartsWith("No private runtime folder"));
    ::unlink(shared.c_str());

    TSingleInstance badName("../escape", folder_.Path());
    EXPECT_EQ(badName.Start({}), TInstanceRole::None);
}

}  // namespace
}  // namespace dsp
