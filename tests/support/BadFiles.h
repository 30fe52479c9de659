#pragma once
// What a user can hand a file reader in place of a file it can read: a FIFO, a symbolic link to
// /dev/zero, a folder, a sparse file of a gigabyte and a file one byte larger than the reader
// takes, each made under the name the reader expects ("zero.prs"). A reader must refuse each at
// once and say why; a reader that waits in open() on the FIFO is let go by a guard (which opens
// the other end), so that the test fails instead of hanging.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>

#include "framework/core/Exceptions.h"

namespace dsp::test {

struct TBadInput {
    const char* name;
    const char* file;  // the name it is made under, before its extension: "zero" for zero.prs
    // Makes it at path for a reader that takes at most maxBytes.
    void (*make)(const std::string& path, std::uint64_t maxBytes);
    bool tooLarge;  // else not a regular file
    bool fifo;

    // What the refusal says.
    const char* Reason() const { return tooLarge ? "Too large" : "Not a regular file"; }
};

// What a refusal says: the message of the exception of kind E the call raised, or "" when it
// raised none.
template <typename E = Exception>
std::string MessageOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const E& e) {
        return e.Message();
    }
    return "";
}

inline void PrintTo(const TBadInput& input, std::ostream* os) { *os << input.name; }
inline std::string BadInputName(const ::testing::TestParamInfo<TBadInput>& row) {
    return row.param.name;
}

namespace detail {

inline void MakeFifo(const std::string& path, std::uint64_t) { ::mkfifo(path.c_str(), 0600); }
inline void MakeZeroLink(const std::string& path, std::uint64_t) {
    [[maybe_unused]] const int made = ::symlink("/dev/zero", path.c_str());
}
inline void MakeFolder(const std::string& path, std::uint64_t) { ::mkdir(path.c_str(), 0700); }
inline void MakeSized(const std::string& path, std::uint64_t size) {
    // Sparse: no block is written, however large.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return;
    [[maybe_unused]] const int sized = ::ftruncate(fd, static_cast<off_t>(size));
    ::close(fd);
}
inline void MakeSparseGigabyte(const std::string& path, std::uint64_t) {
    MakeSized(path, std::uint64_t{1} << 30);
}
inline void MakeOneByteTooMany(const std::string& path, std::uint64_t maxBytes) {
    MakeSized(path, maxBytes + 1);
}

}  // namespace detail

inline const TBadInput kBadInputs[] = {
    {"Fifo", "fifo", detail::MakeFifo, false, true},
    {"LinkToDevZero", "zero", detail::MakeZeroLink, false, false},
    {"Folder", "folder", detail::MakeFolder, false, false},
    {"SparseGigabyte", "sparse", detail::MakeSparseGigabyte, true, false},
    {"OneByteTooMany", "long", detail::MakeOneByteTooMany, true, false},
};

// While it lives, a reader that waits in open() on the FIFO at path is let go after a while: the
// guard opens the writing end and closes it again, and the reader reads an empty file.
class TFifoGuard {
public:
    explicit TFifoGuard(std::string path,
                        std::chrono::milliseconds patience = std::chrono::seconds(5))
        : path_(std::move(path)), thread_([this, patience] { Watch(patience); }) {}
    ~TFifoGuard() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    TFifoGuard(const TFifoGuard&) = delete;
    TFifoGuard& operator=(const TFifoGuard&) = delete;

    // True when a reader had to be let go.
    bool Released() const {
        const std::lock_guard<std::mutex> lock(mutex_);
        return released_;
    }

private:
    void Watch(std::chrono::milliseconds patience) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (changed_.wait_for(lock, patience, [this] { return stop_; })) return;
        // Opening the writing end without waiting succeeds only while a reader holds the other.
        while (!changed_.wait_for(lock, std::chrono::milliseconds(10), [this] { return stop_; })) {
            const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                ::close(fd);
                released_ = true;
            }
        }
    }

    std::string path_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool stop_ = false;
    bool released_ = false;
    std::thread thread_;
};

// Makes the bad input at path for a reader that takes at most maxBytes and hands the path to
// read, which returns what the reader said (the refusal's message, say). A reader that had to be
// let go by the FIFO guard fails the test.
inline std::string ReadBadInput(const TBadInput& input, const std::string& path,
                                std::uint64_t maxBytes,
                                const std::function<std::string(const std::string&)>& read) {
    input.make(path, maxBytes);
    if (!input.fifo) return read(path);
    const TFifoGuard guard(path);
    std::string said = read(path);
    if (guard.Released()) ADD_FAILURE() << "waited in open() for a writer, then said: " << said;
    return said;
}

}  // namespace dsp::test
