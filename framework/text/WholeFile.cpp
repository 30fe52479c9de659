#include "framework/text/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>

#include "framework/text/FileOpen.h"
#include "framework/text/Numbers.h"

namespace dsp {

namespace {

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// As many links as the system follows in one name before it gives up.
constexpr int kMaxLinks = 40;

// The name the content of fileName goes to: a symbolic link is followed, link after link, to the
// name at the end of its chain, which need not exist yet (a link made before its file). False,
// with errno set, where a link cannot be read or the chain is longer than the system follows
// (a loop: ELOOP).
bool FollowLinks(const std::string& fileName, std::string& target) {
    std::string path = fileName;
    for (int links = 0; links <= kMaxLinks; ++links) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            target = path;
            return true;
        }
        char buffer[PATH_MAX];
        const ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer);
        if (n < 0) return false;
        if (static_cast<std::size_t>(n) == sizeof buffer) {
            errno = ENAMETOOLONG;
            return false;
        }
        const std::string next(buffer, static_cast<std::size_t>(n));
        // A relative link is read from the folder the link lies in.
        path = !next.empty() && next.front() == '/' ? next : FolderOf(path) + "/" + next;
    }
    errno = ELOOP;
    return false;
}

// Creates a new file beside target with a name no one else uses; the umask shapes its mode.
int CreateTemporary(const std::string& target, std::string& name) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

std::string SizeText(std::uint64_t bytes) {
    constexpr std::uint64_t kKiB = 1024;
    const auto count = [](std::uint64_t n) { return IntToStr(static_cast<std::int64_t>(n)); };
    if (bytes >= kKiB * kKiB && bytes % (kKiB * kKiB) == 0) return count(bytes >> 20) + " MiB";
    if (bytes >= kKiB && bytes % kKiB == 0) return count(bytes >> 10) + " KiB";
    return count(bytes) + " bytes";
}

// "Too large for a preset file (more than 804 bytes)".
std::string TooLargeReason(const TReadLimit& limit) {
    std::string reason = "Too large";
    if (!limit.kind.empty()) reason += " for " + std::string(limit.kind);
    return reason + " (more than " + SizeText(limit.maxBytes) + ")";
}

std::optional<std::string> Refuse(std::string* error, TReadFailure* failure,
                                  const std::string& reason, TReadFailure kind) {
    if (error != nullptr) *error = reason;
    if (failure != nullptr) *failure = kind;
    return std::nullopt;
}

}  // namespace

// ---- writing

TWholeFileWriter::TWholeFileWriter(const std::string& fileName) {
    if (fileName.empty()) {
        errno = ENOENT;
        Fail("no file name");
        return;
    }
    if (!FollowLinks(fileName, target_)) {
        Fail("cannot follow the links of " + fileName);
        return;
    }
    fd_ = CreateTemporary(target_, temporary_);
    if (fd_ < 0) {
        temporary_.clear();
        // Refused by the folder's permissions, or by a read-only mount the file itself is not
        // on (a file mounted writable into a read-only tree).
        if ((errno == EACCES || errno == EPERM || errno == EROFS) && OpenInPlace()) return;
        Fail("cannot create a file beside " + target_);
        return;
    }
    struct stat existing {};
    if (::stat(target_.c_str(), &existing) == 0 && ::fchmod(fd_, existing.st_mode & 07777) != 0)
        Fail("cannot keep the permissions of " + target_);
}

// The folder takes no new file, so nothing can replace the target; a regular file there that may
// itself be written is the one thing left to write. False, with errno as the folder left it,
// where the target is no such file.
bool TWholeFileWriter::OpenInPlace() {
    const int folderReason = errno;
    // Without O_NONBLOCK a FIFO of that name would hold the open until a reader came.
    const int fd = ::open(target_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat st {};
    if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        fd_ = fd;
        inPlace_ = true;
        return true;
    }
    if (fd >= 0) ::close(fd);
    errno = folderReason;
    return false;
}

TWholeFileWriter::~TWholeFileWriter() {
    if (fd_ >= 0) ::close(fd_);
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

bool TWholeFileWriter::Fail(const std::string& what) {
    // The first failure is the one that counts; cleaning up must not change what errno says.
    const int reason = errno;
    if (error_.empty()) {
        reason_ = std::strerror(reason);
        error_ = what + ": " + reason_;
    }
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
    errno = reason;
    return false;
}

bool TWholeFileWriter::Write(std::string_view bytes) {
    if (!Ok()) return false;
    if (inPlace_) {
        pending_.append(bytes);
        return true;
    }
    if (!WriteAll(fd_, bytes.data(), bytes.size())) return Fail("cannot write " + temporary_);
    return true;
}

bool TWholeFileWriter::Commit() {
    if (!Ok()) return false;
    if (inPlace_) return CommitInPlace();
    if (::fsync(fd_) != 0) return Fail("cannot flush " + temporary_);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return Fail("cannot close " + temporary_);
    if (::rename(temporary_.c_str(), target_.c_str()) != 0)
        return Fail("cannot replace " + target_);
    temporary_.clear();
    // Make the rename itself durable; the content is complete either way.
    const int dir = ::open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool TWholeFileWriter::CommitInPlace() {
    // The new content goes over the old from the start, and only then is the file cut to its new
    // length: it is never empty on the way, and on a full disk only what goes beyond the old
    // length needs room the disk may not have.
    if (::lseek(fd_, 0, SEEK_SET) != 0 || !WriteAll(fd_, pending_.data(), pending_.size()))
        return Fail("cannot write " + target_);
    if (::ftruncate(fd_, static_cast<off_t>(pending_.size())) != 0)
        return Fail("cannot cut " + target_ + " to its new length");
    if (::fsync(fd_) != 0) return Fail("cannot flush " + target_);
    const int fd = fd_;
    fd_ = -1;
    pending_.clear();
    if (::close(fd) != 0) return Fail("cannot close " + target_);
    return true;
}

bool WriteWholeFile(const std::string& fileName, std::string_view bytes, std::string* error,
                    std::string* reason) {
    TWholeFileWriter writer(fileName);
    if (writer.Write(bytes) && writer.Commit()) return true;
    if (error != nullptr) *error = writer.Error();
    if (reason != nullptr) *reason = writer.Reason();
    return false;
}

bool WriteWholeFile(const std::string& fileName, const std::vector<std::uint8_t>& bytes,
                    std::string* error, std::string* reason) {
    return WriteWholeFile(
        fileName, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
        error, reason);
}

// ---- reading

namespace detail {

int OpenForReading(const std::string& fileName, const TReadLimit& limit, std::uint64_t& size,
                   std::string& reason, TReadFailure& failure) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer; O_NOCTTY keeps a terminal named here
    // from becoming the program's own.
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int code = errno;
        reason = std::strerror(code);
        failure = code == ENOENT ? TReadFailure::Missing : TReadFailure::Unreadable;
        return -1;
    }
    struct stat st {};
    const auto refuse = [&](std::string why, TReadFailure kind) {
        ::close(fd);
        reason = std::move(why);
        failure = kind;
        return -1;
    };
    if (::fstat(fd, &st) != 0) return refuse(std::strerror(errno), TReadFailure::Unreadable);
    if (!S_ISREG(st.st_mode)) return refuse("Not a regular file", TReadFailure::NotRegular);
    size = static_cast<std::uint64_t>(st.st_size);
    if (size > limit.maxBytes) return refuse(TooLargeReason(limit), TReadFailure::TooLarge);
    // Reads of a regular file wait for the disk as they always do.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return refuse(std::strerror(errno), TReadFailure::Unreadable);
    return fd;
}

}  // namespace detail

std::optional<std::string> ReadWholeFile(const std::string& fileName, const TReadLimit& limit,
                                         std::string* error, TReadFailure* failure) {
    std::string reason;
    TReadFailure kind = TReadFailure::NoFailure;
    std::uint64_t size = 0;
    const int fd = detail::OpenForReading(fileName, limit, size, reason, kind);
    if (fd < 0) return Refuse(error, failure, reason, kind);
    std::string content;
    content.reserve(static_cast<std::size_t>(size));
    char buffer[65536];
    while (true) {
        // A file that grows while it is read is cut off one byte past the limit.
        const std::uint64_t left = limit.maxBytes - content.size();
        const std::size_t want =
            left >= sizeof buffer ? sizeof buffer : static_cast<std::size_t>(left) + 1;
        const ssize_t n = ::read(fd, buffer, want);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int code = errno;
            ::close(fd);
            return Refuse(error, failure, std::strerror(code), TReadFailure::Unreadable);
        }
        if (n == 0) break;
        content.append(buffer, static_cast<std::size_t>(n));
        if (content.size() > limit.maxBytes) {
            ::close(fd);
            return Refuse(error, failure, TooLargeReason(limit), TReadFailure::TooLarge);
        }
    }
    ::close(fd);
    if (failure != nullptr) *failure = TReadFailure::NoFailure;
    return content;
}

std::optional<std::string> ReadWholeFile(const std::string& fileName, std::string* error) {
    return ReadWholeFile(fileName, kAnyFileLimit, error);
}

}  // namespace dsp
