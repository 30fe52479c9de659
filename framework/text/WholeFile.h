#pragma once
// Files read and written whole.
//
// Writing: the new content goes to a temporary file in the target's folder, reaches the disk,
// and only then replaces the target by a rename. A failure at any step leaves the target as it
// was and is reported, never taken for success. A symbolic link is followed to the end of its
// chain and the file there is written, so the link stays a link, also where its file does not
// exist yet. Where the folder takes no new file but the file itself may be written, the file is
// written over in place instead: the only way to save it there, at the price that a failure on
// the way leaves it damaged.
//
// Reading: only a regular file is read, and only up to the size its kind can have. The check is
// made on what was opened (a name can be changed between a look and an open), and the open
// itself does not wait: a FIFO would otherwise hold it until a writer came. A symbolic link is
// followed, so a link to a regular file reads as the file; a device, a FIFO or a folder is
// refused at once, and so is a file larger than the reader takes (a sparse file of a gigabyte
// is not read through first).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dsp {

// True when the whole content was written; otherwise false and, where asked, what failed
// ("cannot create a file beside /home/a/rig.prs: Permission denied") and the system's words
// alone for people ("Permission denied"). An existing target keeps its permissions; a symbolic
// link is followed, not replaced.
[[nodiscard]] bool WriteWholeFile(const std::string& fileName, std::string_view bytes,
                                  std::string* error = nullptr, std::string* reason = nullptr);
[[nodiscard]] bool WriteWholeFile(const std::string& fileName,
                                  const std::vector<std::uint8_t>& bytes,
                                  std::string* error = nullptr, std::string* reason = nullptr);

// A file written whole in pieces. The temporary file is made at once (or, in place, the target
// opened), so a target that cannot be written is known before the first piece; Commit replaces
// the target, and a writer dropped without a Commit (or after a failed one) leaves the target
// as it was and no temporary behind; only a failed Commit in place can leave it damaged.
class TWholeFileWriter {
public:
    explicit TWholeFileWriter(const std::string& fileName);
    ~TWholeFileWriter();
    TWholeFileWriter(const TWholeFileWriter&) = delete;
    TWholeFileWriter& operator=(const TWholeFileWriter&) = delete;

    // True while pieces can be written: until a step fails (Error() says which and why) or the
    // writer is committed.
    bool Ok() const { return fd_ >= 0; }
    const std::string& Error() const { return error_; }
    // The system's words for the first failure, for people: "No space left on device".
    const std::string& Reason() const { return reason_; }
    bool Write(std::string_view bytes);
    // True when the target now holds everything written.
    [[nodiscard]] bool Commit();

private:
    bool Fail(const std::string& what);
    bool OpenInPlace();
    bool CommitInPlace();

    std::string target_;
    std::string temporary_;
    std::string error_;
    std::string reason_;
    // In place, the pieces wait here until Commit, so a writer dropped before leaves the target
    // untouched there too.
    std::string pending_;
    bool inPlace_ = false;
    int fd_ = -1;
};

// The most a reader takes from one kind of file, and the kind's name for the refusal of a larger
// one: {804, "a preset file"} refuses with "Too large for a preset file (more than 804 bytes)".
struct TReadLimit {
    std::uint64_t maxBytes;
    std::string_view kind;
};

// For files whose kind sets no closer bound: generous, yet finite.
inline constexpr TReadLimit kAnyFileLimit{std::uint64_t{64} << 20, ""};

// Why a file was not read.
enum class TReadFailure { NoFailure, Missing, NotRegular, TooLarge, Unreadable };

// The whole content of a regular file of at most limit.maxBytes, or nothing and, where asked,
// the reason for people ("Not a regular file", "Too large for a preset file (more than 804
// bytes)", or the system's words: "No such file or directory") and its kind.
std::optional<std::string> ReadWholeFile(const std::string& fileName, const TReadLimit& limit,
                                         std::string* error = nullptr,
                                         TReadFailure* failure = nullptr);
// The same within kAnyFileLimit.
std::optional<std::string> ReadWholeFile(const std::string& fileName, std::string* error = nullptr);

}  // namespace dsp
