#pragma once
// Files written whole or not at all: the new content goes to a temporary file in the target's
// folder, reaches the disk, and only then replaces the target by a rename. A failure at any step
// leaves the target as it was and is reported, never taken for success.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dsp {

// True when the whole content was written; otherwise false and, when error is given, the reason.
// An existing target keeps its permissions; a symbolic link is followed, not replaced.
[[nodiscard]] bool WriteWholeFile(const std::string& fileName, std::string_view bytes,
                                  std::string* error = nullptr);
[[nodiscard]] bool WriteWholeFile(const std::string& fileName,
                                  const std::vector<std::uint8_t>& bytes,
                                  std::string* error = nullptr);

// A file written whole in pieces. The temporary file is made at once, so a target that cannot
// be written is known before the first piece; Commit replaces the target, and a writer dropped
// without a Commit (or after a failed one) leaves the target as it was and no temporary behind.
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
    bool Write(std::string_view bytes);
    // True when the target now holds everything written.
    [[nodiscard]] bool Commit();

private:
    bool Fail(const std::string& what);

    std::string target_;
    std::string temporary_;
    std::string error_;
    int fd_ = -1;
};

// The whole content of a file, or nothing (and the reason) when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& fileName, std::string* error = nullptr);

}  // namespace dsp
