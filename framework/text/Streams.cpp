/*
 * Implements the streams declared in Streams.h. TStream builds sizing, exact reads and writes,
 * copying and reading to the end from the virtual Read, Write and Seek. TMemoryStream keeps its
 * bytes in a vector, with a position that may lie past the end, and grows the vector on write.
 * TFileStream wraps a POSIX descriptor and retries interrupted reads and writes. Opened for
 * reading, it goes through the same checked open as ReadWholeFile. A memory stream loads and saves
 * files through ReadWholeFile and WriteWholeFile.
 */
#include "framework/text/Streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

#include "framework/core/Exceptions.h"
#include "framework/text/FileOpen.h"

namespace dsp {

// Seeks to the end and back, so the position is left where it was.
std::int64_t TStream::Size() {
    const std::int64_t here = Seek(0, soCurrent);
    const std::int64_t end = Seek(0, soEnd);
    Seek(here, soBeginning);
    return end;
}

void TStream::ReadBuffer(void* buffer, std::int64_t count) {
    // A zero count never calls Read, and a short read is an error rather than a partial result.
    if (count != 0 && Read(buffer, count) != count) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, std::int64_t count) {
    if (count != 0 && Write(buffer, count) != count) throw EWriteError("Stream write error");
}

std::int64_t TStream::CopyFrom(TStream& source, std::int64_t count) {
    // Count 0 rewinds the source and takes its whole size.
    if (count == 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    char buffer[65536];
    std::int64_t left = count;
    while (left > 0) {
        // Example: 100000 bytes go as one chunk of 65536 and one of 34464.
        const std::int64_t n = std::min<std::int64_t>(left, sizeof buffer);
        source.ReadBuffer(buffer, n);
        WriteBuffer(buffer, n);
        left -= n;
    }
    return count;
}

std::string TStream::ReadRest() {
    std::string bytes;
    char buffer[65536];
    while (true) {
        const std::int64_t n = Read(buffer, sizeof buffer);
        // A failed read ends the loop like end of data, so this never throws.
        if (n <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

std::int64_t TMemoryStream::Read(void* buffer, std::int64_t count) {
    // The count is the smaller of the request and the bytes left, and never below zero. At
    // position 10 of an 8-byte stream, or with a negative count, nothing is copied and the
    // position stays.
    const std::int64_t n =
        std::clamp<std::int64_t>(Size() - position_, 0, std::max<std::int64_t>(count, 0));
    if (n > 0) std::memcpy(buffer, data_.data() + position_, static_cast<std::size_t>(n));
    position_ += n;
    return n;
}

std::int64_t TMemoryStream::Write(const void* buffer, std::int64_t count) {
    // An end past the last position a stream has is refused before it is computed: the sum would
    // wrap below the size and the bytes would go far outside the buffer.
    if (count <= 0 || count > std::numeric_limits<std::int64_t>::max() - position_) return 0;
    // The vector is grown before the copy so the destination exists. Example: position 10, size 4
    // and count 3 resize it to 13.
    if (position_ + count > Size()) data_.resize(static_cast<std::size_t>(position_ + count));
    std::memcpy(data_.data() + position_, buffer, static_cast<std::size_t>(count));
    position_ += count;
    return count;
}

std::int64_t TMemoryStream::Seek(std::int64_t offset, TSeekOrigin origin) {
    std::int64_t base = 0;
    if (origin == soCurrent) base = position_;
    if (origin == soEnd) base = Size();
    // The base is never negative, so only a forward offset can pass the last position.
    if (offset > std::numeric_limits<std::int64_t>::max() - base || base + offset < 0)
        throw EStreamError("Stream seek error");
    // Beyond the end is allowed; a later write fills the gap with zeros.
    position_ = base + offset;
    return position_;
}

void TMemoryStream::SetSize(std::int64_t size) {
    // A negative size empties the stream, and a position beyond the new end is pulled back to it.
    data_.resize(static_cast<std::size_t>(std::max<std::int64_t>(size, 0)));
    position_ = std::min(position_, Size());
}

void TMemoryStream::Clear() {
    data_.clear();
    position_ = 0;
}

void TMemoryStream::LoadFromStream(TStream& stream) {
    // The source is read from its start whatever its position. The vector is sized first so that
    // ReadBuffer fills it exactly.
    stream.SetPosition(0);
    const std::int64_t size = stream.Size();
    data_.resize(static_cast<std::size_t>(size));
    if (size > 0) stream.ReadBuffer(data_.data(), size);
    position_ = 0;
}

void TMemoryStream::LoadFromFile(const std::string& fileName, const TReadLimit& limit) {
    std::string error;
    const std::optional<std::string> bytes = ReadWholeFile(fileName, limit, &error);
    if (!bytes) throw EFOpenError("Cannot open file \"" + fileName + "\". " + error);
    // The content is replaced only after the whole file was read, so a failure keeps the old bytes
    // and position.
    data_.assign(bytes->begin(), bytes->end());
    position_ = 0;
}

void TMemoryStream::SaveToStream(TStream& stream) {
    // The whole vector is written whatever the position; an empty stream writes nothing.
    if (!data_.empty()) stream.WriteBuffer(data_.data(), Size());
}

void TMemoryStream::SaveToFile(const std::string& fileName) {
    std::string error;
    if (!WriteWholeFile(fileName, data_, &error))
        throw EFCreateError("Cannot create file \"" + fileName + "\". " + error);
}

TFileStream::TFileStream(const std::string& fileName, unsigned mode) : fileName_(fileName) {
    // All bits of fmCreate must be set, so share-mode bits alone never select creation. A created
    // file is truncated and opened for reading and writing.
    if ((mode & fmCreate) == fmCreate) {
        fd_ = ::open(fileName.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd_ < 0) {
            throw EFCreateError("Cannot create file \"" + fileName + "\". " + std::strerror(errno));
        }
        return;
    }
    // The low two bits choose the access. Read access, and also the value 3, goes through
    // OpenForReading with no size limit.
    const unsigned access = mode & 3;
    if (access != fmOpenWrite && access != fmOpenReadWrite) {
        std::uint64_t size = 0;
        std::string reason;
        TReadFailure failure = TReadFailure::NoFailure;
        constexpr TReadLimit kNoSizeLimit{UINT64_MAX, ""};
        fd_ = detail::OpenForReading(fileName, kNoSizeLimit, size, reason, failure);
        if (fd_ < 0) throw EFOpenError("Cannot open file \"" + fileName + "\". " + reason);
        return;
    }
    const int flags = access == fmOpenWrite ? O_WRONLY : O_RDWR;
    fd_ = ::open(fileName.c_str(), flags | O_CLOEXEC);
    if (fd_ < 0) {
        throw EFOpenError("Cannot open file \"" + fileName + "\". " + std::strerror(errno));
    }
}

TFileStream::~TFileStream() {
    if (fd_ >= 0) ::close(fd_);
}

// Loops until count bytes are read or the file ends, retrying on EINTR. A result below count is
// what ReadBuffer reports as an error.
std::int64_t TFileStream::Read(void* buffer, std::int64_t count) {
    std::int64_t done = 0;
    auto* p = static_cast<char*>(buffer);
    while (done < count) {
        const ssize_t n = ::read(fd_, p + done, static_cast<std::size_t>(count - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += n;
    }
    return done;
}

std::int64_t TFileStream::Write(const void* buffer, std::int64_t count) {
    std::int64_t done = 0;
    const auto* p = static_cast<const char*>(buffer);
    while (done < count) {
        const ssize_t n = ::write(fd_, p + done, static_cast<std::size_t>(count - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += n;
    }
    return done;
}

std::int64_t TFileStream::Seek(std::int64_t offset, TSeekOrigin origin) {
    const int whence = origin == soBeginning ? SEEK_SET : origin == soCurrent ? SEEK_CUR : SEEK_END;
    const off_t result = ::lseek(fd_, static_cast<off_t>(offset), whence);
    // Any lseek failure, such as a resulting offset below zero, becomes EStreamError.
    if (result < 0) throw EStreamError("Stream seek error");
    return result;
}

void TFileStream::SetSize(std::int64_t size) {
    if (::ftruncate(fd_, static_cast<off_t>(size)) != 0) throw EStreamError("Stream write error");
    // As in TMemoryStream, a position past the new end moves back to it.
    if (Position() > size) Seek(size, soBeginning);
}

}  // namespace dsp
