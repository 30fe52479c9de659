#pragma once
// One running instance per user and display. The first start of a program takes a lock in the
// user's runtime folder and listens on a local socket beside it; a later start on the same
// display finds the lock taken, hands its command-line arguments to the first over the socket and
// ends. The first hears of it on the UI thread (OnSecondInstance), where its main window restores
// and raises itself. The lock belongs to the process, so the kernel drops it when the process
// dies: the lock of a crashed instance is simply taken over and its left-over socket replaced.
// The window system is asked only which display the program runs on.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dsp {

enum class TInstanceRole {
    None,        // Start not called, or no private folder could be had: nothing guards this start
    First,       // this process holds the lock and listens
    Second,      // another instance holds it and has taken this start's arguments
    Unanswered,  // another instance holds it but did not take the arguments in time
};

class TSingleInstance {
public:
    // appId names the lock and socket files (letters, digits, '.', '_' and '-'), together with
    // the display (InstanceDisplayKey). An empty folder means the user's runtime folder
    // (UserRuntimeFolder).
    explicit TSingleInstance(std::string appId, std::string folder = {});
    TSingleInstance(const TSingleInstance&) = delete;
    TSingleInstance& operator=(const TSingleInstance&) = delete;
    // A first instance lets go of its lock and removes its socket.
    ~TSingleInstance();

    // Becomes the first instance, or hands the arguments to the first one and waits at most
    // timeoutMs for it to take them. First needs the UI thread's event loop (the application is
    // initialised) to hear of later starts. None when no private folder can be had, Unanswered
    // when the first instance holds its lock but does not take the arguments in time; ErrorText
    // says why, and so does a line on standard error, as does a line for a folder refused on
    // the way to the one used.
    TInstanceRole Start(const std::vector<std::string>& arguments, int timeoutMs = 5000);

    TInstanceRole Role() const { return role_; }
    const std::string& ErrorText() const { return error_; }
    const std::string& Folder() const { return folder_; }
    std::string LockPath() const;
    std::string SocketPath() const;

    // Runs on the UI thread with the arguments of each later start, in the order they came. What
    // the program's windows ask of the window system meanwhile is asked as the user's own request
    // (a window made active comes to the front though the user worked in another application
    // since the program last took input).
    std::function<void(const std::vector<std::string>& arguments)> OnSecondInstance;

private:
    struct TServer;
    bool TryLock();
    bool Listen();
    bool HandOver(const std::vector<std::string>& arguments, long long deadlineMs);
    // Sets the error and says it on standard error.
    void Fail(std::string text);
    std::string HolderText() const;

    std::string appId_;
    std::string name_;  // the files' name: the application and the display
    std::string folder_;
    std::string error_;
    TInstanceRole role_ = TInstanceRole::None;
    int lockFd_ = -1;
    std::unique_ptr<TServer> server_;
};

// The folder for the user's lock and socket: XDG_RUNTIME_DIR when it names a folder that belongs
// to this user and that nobody else may enter; else /tmp/<appId>-<uid>, made with mode 0700 when
// it does not exist. When that is not safe either (a link, someone else's folder, a folder open
// to others), a folder <appId> made with mode 0700 in the user's runtime folder (when it is the
// user's and closed to others' writing) or else in the user's cache folder (XDG_CACHE_HOME, or
// ~/.cache); `notice`, when given, then says which folders were refused and which is used.
// Empty when no folder is safe, with `notice` saying so.
std::string UserRuntimeFolder(const std::string& appId, std::string* notice = nullptr);

// The display this program runs on, as part of a file name: the X display ("x11-0" for ":0",
// ":0.0" or "unix:0") or the Wayland display ("wayland-wayland-0"), whichever the toolkit
// uses; before the toolkit has chosen, WAYLAND_DISPLAY when set, else DISPLAY. Empty without
// either.
std::string InstanceDisplayKey();

}  // namespace dsp
