#include "framework/os/SingleInstance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "framework/runtime/Clock.h"
#include "framework/runtime/DescriptorWatch.h"
#include "framework/runtime/Timer.h"
#include "framework/runtime/UserRequest.h"

namespace dsp {

namespace {

// A hand-over: "DSPI", the payload's length, then the payload: the number of arguments and each
// argument as its length and bytes (all lengths 32-bit little-endian). The first instance answers
// with one byte once it has the arguments.
constexpr char kMagic[4] = {'D', 'S', 'P', 'I'};
constexpr std::uint8_t kAck = 0x06;
constexpr std::size_t kMaxPayload = 1 << 20;
// Hand-overs being received at once; a newcomer beyond them takes the place of the one heard from
// least recently.
constexpr std::size_t kMaxPending = 16;
// A later start sends its whole message as soon as it is connected. A peer that says nothing for
// this long is dropped, and so is one whose message is not whole after kWholeMessageMs: no peer
// holds a place for long, whatever it does.
constexpr std::int64_t kSilentPeerMs = 200;
constexpr std::int64_t kWholeMessageMs = 1000;
constexpr unsigned kSweepIntervalMs = 50;
constexpr int kListenBacklog = 32;
// Display keys longer than this are replaced by their hash, to keep the socket's path short.
constexpr std::size_t kMaxDisplayKey = 40;

long long NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void PutU32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::uint32_t GetU32(const char* in) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(in[i]);
    return value;
}

std::string Encode(const std::vector<std::string>& arguments) {
    std::string payload;
    PutU32(payload, static_cast<std::uint32_t>(arguments.size()));
    for (const std::string& a : arguments) {
        PutU32(payload, static_cast<std::uint32_t>(a.size()));
        payload += a;
    }
    std::string message(kMagic, sizeof kMagic);
    PutU32(message, static_cast<std::uint32_t>(payload.size()));
    return message + payload;
}

// The arguments of a complete payload; false when it does not hold what its counts say.
bool Decode(const char* data, std::size_t size, std::vector<std::string>& arguments) {
    if (size < 4) return false;
    std::uint32_t count = GetU32(data);
    std::size_t pos = 4;
    arguments.clear();
    while (count-- > 0) {
        if (size - pos < 4) return false;
        const std::uint32_t length = GetU32(data + pos);
        pos += 4;
        if (size - pos < length) return false;
        arguments.emplace_back(data + pos, length);
        pos += length;
    }
    return pos == size;
}

bool FillAddress(const std::string& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.data(), path.size());
    return true;
}

// Waits for the descriptor until the deadline; false on time-out or error.
bool WaitFor(int fd, short events, long long deadlineMs) {
    for (;;) {
        const long long left = deadlineMs - NowMs();
        if (left <= 0) return false;
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, static_cast<int>(left));
        if (n > 0) return true;
        if (n < 0 && errno != EINTR) return false;
    }
}

bool ValidAppId(const std::string& id) {
    if (id.empty() || id.size() > 64) return false;
    for (char c : id) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        if (!ok) return false;
    }
    return id != "." && id != "..";
}

// A folder only this user may enter: a real folder (no link), owned by the user, closed to others.
bool PrivateFolder(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
           (st.st_mode & 077) == 0;
}

// A folder of the user's that nobody else may write into, so that a folder made in it stays the
// user's. It may be reached through a link: the user's own folders often are.
bool OwnFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
           (st.st_mode & 022) == 0;
}

// Makes the folder with mode 0700 unless something is there; whether a private folder is there now.
bool MakePrivateFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    return PrivateFolder(path);
}

std::string AbsoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] == '/' ? std::string(value) : std::string();
}

// XDG_CACHE_HOME, or ~/.cache made for the user when it does not exist yet; empty without either.
std::string CacheFolder() {
    std::string cache = AbsoluteVariable("XDG_CACHE_HOME");
    if (cache.empty()) {
        const std::string home = AbsoluteVariable("HOME");
        if (home.empty()) return {};
        cache = home + "/.cache";
    }
    ::mkdir(cache.c_str(), 0700);
    return cache;
}

std::string Joined(const std::vector<std::string>& texts) {
    std::string all;
    for (const std::string& t : texts) all += (all.empty() ? "" : ", ") + t;
    return all;
}

bool FileNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-';
}

// The text with every byte that is not a letter, digit, '.' or '-' written as '_' and two hex
// digits: different texts stay different file names.
std::string Escaped(const std::string& text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (const char c : text) {
        if (FileNameCharacter(c)) {
            out.push_back(c);
        } else {
            const auto byte = static_cast<unsigned char>(c);
            out += {'_', kHex[byte >> 4], kHex[byte & 15]};
        }
    }
    return out;
}

// An X display names a server and a screen: ":0", ":0.1" and "unix:0" reach the same server, on
// which one instance serves every screen; another host's server is another display.
std::string XDisplayKey(const std::string& display) {
    const std::size_t colon = display.rfind(':');
    if (colon != std::string::npos) {
        std::string host = display.substr(0, colon);
        std::string number = display.substr(colon + 1);
        number.resize(std::min(number.size(), number.find('.')));
        const bool digits =
            !number.empty() &&
            std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (digits) {
            if (host == "unix") host.clear();
            return "x11-" + (host.empty() ? number : Escaped(host + ":" + number));
        }
    }
    return "x11-" + Escaped(display);
}

std::string Hashed(const std::string& key) {
    std::uint64_t hash = 14695981039346656037ULL;  // FNV-1a
    for (const char c : key) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    char text[24];
    std::snprintf(text, sizeof text, "h-%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace

std::string UserRuntimeFolder(const std::string& appId, std::string* notice) {
    if (notice != nullptr) notice->clear();
    std::vector<std::string> refused;
    auto use = [&](const std::string& folder) {
        if (notice != nullptr && !refused.empty()) {
            *notice =
                Joined(refused) +
                (refused.size() == 1 ? " is not a private folder" : " are not private folders") +
                " of this user; using " + folder;
        }
        return folder;
    };
    const std::string runtime = AbsoluteVariable("XDG_RUNTIME_DIR");
    if (!runtime.empty()) {
        if (PrivateFolder(runtime)) return use(runtime);
        refused.push_back(runtime);
    }
    if (!ValidAppId(appId)) return {};
    const std::string shared = "/tmp/" + appId + "-" + std::to_string(::getuid());
    if (MakePrivateFolder(shared)) return use(shared);
    refused.push_back(shared);
    // Someone else may have taken the shared name (a link, a folder of theirs): a folder of the
    // user's own instead, where nobody else can put anything in the way.
    for (const std::string& parent : {runtime, CacheFolder()}) {
        if (parent.empty() || !OwnFolder(parent)) continue;
        const std::string own = parent + "/" + appId;
        if (MakePrivateFolder(own)) return use(own);
        refused.push_back(own);
    }
    if (notice != nullptr) *notice = "refused " + Joined(refused);
    return {};
}

std::string InstanceDisplayKey() {
    const std::string platform = QGuiApplication::platformName().toStdString();
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool hasX = x != nullptr && x[0] != 0;
    const bool hasWayland = wayland != nullptr && wayland[0] != 0;
    // The toolkit's choice when it has made one for a display; the environment's otherwise.
    bool onWayland = hasWayland;
    if (platform.starts_with("wayland")) onWayland = true;
    if (platform == "xcb") onWayland = false;
    std::string key;
    if (onWayland) {
        key = "wayland-" + Escaped(hasWayland ? wayland : "wayland-0");
    } else if (hasX) {
        key = XDisplayKey(x);
    }
    return key.size() > kMaxDisplayKey ? Hashed(key) : key;
}

// The listening side of a first instance: the socket, its watch, and the hand-overs being read.
// Every peer is read without blocking on the UI thread, and a sweep drops those that keep silent.
struct TSingleInstance::TServer {
    struct Pending {
        int fd = -1;
        std::string bytes;
        std::int64_t acceptedMs = 0;
        std::int64_t heardMs = 0;
        std::unique_ptr<TDescriptorWatch> watch;
    };

    TSingleInstance& owner;
    int fd = -1;
    std::unique_ptr<TDescriptorWatch> watch;
    std::unique_ptr<TTimer> sweep;
    std::map<int, Pending> pending;
    int nextId = 0;

    explicit TServer(TSingleInstance& instance)
        : owner(instance), sweep(std::make_unique<TTimer>(nullptr)) {
        sweep->SetEnabled(false);
        sweep->SetInterval(kSweepIntervalMs);
        sweep->SetOnTimer([this](TObject*) { Sweep(); });
    }
    TServer(const TServer&) = delete;
    TServer& operator=(const TServer&) = delete;
    ~TServer() {
        sweep.reset();
        for (auto& [id, p] : pending) {
            p.watch.reset();
            ::close(p.fd);
        }
        watch.reset();
        if (fd >= 0) ::close(fd);
    }

    void Accept() {
        for (;;) {
            const int client = ::accept4(fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (client < 0) return;  // EAGAIN: no more waiting
            if (pending.size() >= kMaxPending) DropQuietest();
            const int id = nextId++;
            Pending& p = pending[id];
            p.fd = client;
            p.acceptedMs = p.heardMs = MonotonicMs();
            p.watch = std::make_unique<TDescriptorWatch>(client, TDescriptorWatch::wdRead,
                                                         [this, id] { Receive(id); });
            sweep->SetEnabled(true);
            // A later start's message is usually here by now: it is taken at once. The handler
            // may have destroyed the service; the rest waits for the next turn of the loop.
            if (Receive(id)) return;
        }
    }

    void Drop(int id) {
        auto it = pending.find(id);
        if (it == pending.end()) return;
        it->second.watch.reset();
        ::close(it->second.fd);
        pending.erase(it);
        if (pending.empty()) sweep->SetEnabled(false);
    }

    void DropQuietest() {
        auto quietest = std::min_element(pending.begin(), pending.end(), [](auto& a, auto& b) {
            return a.second.heardMs < b.second.heardMs;
        });
        if (quietest != pending.end()) Drop(quietest->first);
    }

    void Sweep() {
        const std::int64_t now = MonotonicMs();
        std::vector<int> late;
        for (const auto& entry : pending) {
            const Pending& p = entry.second;
            if (now - p.heardMs >= kSilentPeerMs || now - p.acceptedMs >= kWholeMessageMs)
                late.push_back(entry.first);
        }
        for (int id : late) Drop(id);
    }

    // Reads what the peer sent; true when that completed a hand-over, whose handler has then run
    // (and may have destroyed the service).
    bool Receive(int id) {
        auto it = pending.find(id);
        if (it == pending.end()) return false;
        Pending& p = it->second;
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(p.fd, buffer, sizeof buffer);
            if (n > 0) {
                p.bytes.append(buffer, static_cast<std::size_t>(n));
                p.heardMs = MonotonicMs();
                if (p.bytes.size() > kMaxPayload + 8) return Dropped(id);
                continue;
            }
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
            if (n < 0 && errno == EINTR) continue;
            return Dropped(id);  // closed before the message was whole, or failed
        }
        if (p.bytes.size() < 8) return false;
        if (std::memcmp(p.bytes.data(), kMagic, sizeof kMagic) != 0) return Dropped(id);
        const std::uint32_t length = GetU32(p.bytes.data() + 4);
        if (length > kMaxPayload) return Dropped(id);
        if (p.bytes.size() < 8 + static_cast<std::size_t>(length)) return false;
        std::vector<std::string> arguments;
        const bool ok = p.bytes.size() == 8 + static_cast<std::size_t>(length) &&
                        Decode(p.bytes.data() + 8, length, arguments);
        if (ok) {
            // The later start may end as soon as it has this byte.
            [[maybe_unused]] const ssize_t sent = ::send(p.fd, &kAck, 1, MSG_NOSIGNAL);
        }
        Drop(id);
        if (!ok) return false;
        // Last: the handler may destroy the service. A later start is the user asking to see
        // the program: what its windows ask of the window system meanwhile is the user's request.
        auto handler = owner.OnSecondInstance;
        const TUserRequest request;
        if (handler) handler(arguments);
        return true;
    }

    bool Dropped(int id) {
        Drop(id);
        return false;
    }
};

TSingleInstance::TSingleInstance(std::string appId, std::string folder)
    : appId_(std::move(appId)), folder_(std::move(folder)) {
    const std::string display = InstanceDisplayKey();
    name_ = display.empty() ? appId_ : appId_ + "@" + display;
}

TSingleInstance::~TSingleInstance() {
    if (server_) {
        server_.reset();
        ::unlink(SocketPath().c_str());
    }
    if (lockFd_ >= 0) ::close(lockFd_);  // lets go of the lock
}

std::string TSingleInstance::LockPath() const { return folder_ + "/" + name_ + ".lock"; }

std::string TSingleInstance::SocketPath() const { return folder_ + "/" + name_ + ".socket"; }

void TSingleInstance::Fail(std::string text) {
    error_ = std::move(text);
    std::fprintf(stderr, "%s: %s\n", appId_.c_str(), error_.c_str());
}

bool TSingleInstance::TryLock() {
    if (lockFd_ < 0) {
        lockFd_ = ::open(LockPath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (lockFd_ < 0) {
            error_ = "Cannot open " + LockPath() + ": " + std::strerror(errno);
            return false;
        }
    }
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) return false;
    // The process id, for people looking at the folder.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(lockFd_, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(lockFd_, pid.data(), pid.size(), 0);
    }
    return true;
}

bool TSingleInstance::Listen() {
    sockaddr_un address{};
    if (!FillAddress(SocketPath(), address)) {
        error_ = "Socket path too long: " + SocketPath();
        return false;
    }
    auto server = std::make_unique<TServer>(*this);
    server->fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (server->fd < 0) {
        error_ = std::string("Cannot make a socket: ") + std::strerror(errno);
        return false;
    }
    // Whatever socket file is there belongs to an instance that no longer holds the lock.
    ::unlink(SocketPath().c_str());
    if (::bind(server->fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(server->fd, kListenBacklog) != 0) {
        error_ = "Cannot listen on " + SocketPath() + ": " + std::strerror(errno);
        return false;
    }
    ::chmod(SocketPath().c_str(), 0600);
    TServer* s = server.get();
    server->watch =
        std::make_unique<TDescriptorWatch>(s->fd, TDescriptorWatch::wdRead, [s] { s->Accept(); });
    server_ = std::move(server);
    return true;
}

bool TSingleInstance::HandOver(const std::vector<std::string>& arguments, long long deadlineMs) {
    sockaddr_un address{};
    if (!FillAddress(SocketPath(), address)) return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        if (errno != EINPROGRESS && errno != EAGAIN) return false;  // nobody listening (yet)
        if (!WaitFor(fd, POLLOUT, deadlineMs)) return false;
        int failure = 0;
        socklen_t size = sizeof failure;
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &failure, &size) != 0 || failure != 0) {
            return false;
        }
    }
    const std::string message = Encode(arguments);
    std::size_t sent = 0;
    while (sent < message.size()) {
        const ssize_t n = ::send(fd, message.data() + sent, message.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            if (!WaitFor(fd, POLLOUT, deadlineMs)) return false;
        } else {
            return false;
        }
    }
    for (;;) {
        if (!WaitFor(fd, POLLIN, deadlineMs)) return false;
        std::uint8_t answer = 0;
        const ssize_t n = ::recv(fd, &answer, 1, 0);
        if (n == 1) return answer == kAck;
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        return false;
    }
}

TInstanceRole TSingleInstance::Start(const std::vector<std::string>& arguments, int timeoutMs) {
    if (role_ != TInstanceRole::None) return role_;
    error_.clear();
    if (!ValidAppId(appId_)) {
        Fail("Invalid application id \"" + appId_ + "\"");
        return role_;
    }
    if (folder_.empty()) {
        std::string notice;
        folder_ = UserRuntimeFolder(appId_, &notice);
        if (folder_.empty()) {
            Fail("No private runtime folder for " + appId_ + " (" + notice +
                 "): nothing keeps a second copy from starting");
            return role_;
        }
        if (!notice.empty()) std::fprintf(stderr, "%s: %s\n", appId_.c_str(), notice.c_str());
    }
    const long long deadline = NowMs() + std::max(timeoutMs, 0);
    for (;;) {
        if (TryLock()) {
            if (!Listen()) {
                ::close(lockFd_);
                lockFd_ = -1;
                Fail(error_);
                return role_;
            }
            role_ = TInstanceRole::First;
            return role_;
        }
        if (lockFd_ < 0) {  // the lock file itself cannot be opened
            Fail(error_);
            return role_;
        }
        if (HandOver(arguments, deadline)) {
            role_ = TInstanceRole::Second;
            return role_;
        }
        // The first instance is still starting (no socket yet), or has just ended (its lock is
        // about to be free): try again until the time is up.
        if (NowMs() >= deadline) {
            role_ = TInstanceRole::Unanswered;
            Fail("The running instance" + HolderText() + " does not answer");
            return role_;
        }
        pollfd none{-1, 0, 0};
        ::poll(&none, 0, 20);
    }
}

// " (process N)" from what the holder of the lock wrote into it; empty when it says nothing.
std::string TSingleInstance::HolderText() const {
    char text[32] = {};
    const ssize_t n = ::pread(lockFd_, text, sizeof text - 1, 0);
    std::string pid(text, n > 0 ? static_cast<std::size_t>(n) : 0);
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    const bool digits = !pid.empty() && std::all_of(pid.begin(), pid.end(),
                                                    [](char c) { return c >= '0' && c <= '9'; });
    return digits ? " (process " + pid + ")" : std::string();
}

}  // namespace dsp
