// The text services' file readers take only a regular file within their limit, checked on what
// they opened, and never wait on a FIFO: what is no file of theirs is refused at once, with the
// reason, and left as it was.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/Exceptions.h"
#include "framework/text/IniFile.h"
#include "framework/text/Streams.h"
#include "framework/text/StringList.h"
#include "framework/text/WholeFile.h"
#include "tests/support/BadFiles.h"
#include "tests/support/TempFolder.h"

namespace dsp {
namespace {

using ::testing::HasSubstr;

// Both the 1000-byte cap and the name appear in the refusal text, as in "Too large for a test file
// (more than 1000 bytes)".
constexpr TReadLimit kTestLimit{1000, "a test file"};

using test::MessageOf;

struct TTextReader {
    const char* name;
    // maxBytes is the size the bad inputs are measured against; a reader with 0 is skipped for
    // over-large inputs.
    std::uint64_t maxBytes;  // 0: the reader sets no size of its own
    std::function<std::string(const std::string& path)> read;
};

// Each entry wraps one reader so that all of them give back a string: what they said about the
// path.
const std::vector<TTextReader>& TextReaders() {
    static const std::vector<TTextReader> readers = {
        {"ReadWholeFile", kTestLimit.maxBytes,
         [](const std::string& path) {
             std::string error;
             // Empty on success, otherwise the error text ReadWholeFile wrote.
             return ReadWholeFile(path, kTestLimit, &error) ? std::string() : error;
         }},
        {"TMemoryStream::LoadFromFile", kTestLimit.maxBytes,
         [](const std::string& path) {
             return MessageOf<EFOpenError>([&] {
                 TMemoryStream stream;
                 stream.LoadFromFile(path, kTestLimit);
             });
         }},
        {"TFileStream for reading", 0,
         [](const std::string& path) {
             return MessageOf<EFOpenError>([&] { TFileStream stream(path, fmOpenRead); });
         }},
        {"TStrings::LoadFromFile", kAnyFileLimit.maxBytes,
         [](const std::string& path) {
             return MessageOf<EFOpenError>([&] {
                 TStringList lines;
                 lines.LoadFromFile(path);
             });
         }},
        // A change to an ini file reads it first: what is no ini file is not written over.
        {"TIniFile", std::uint64_t{16} << 20,
         [](const std::string& path) {
             return MessageOf<EIniFileException>([&] {
                 TIniFile ini(path);
                 // The write makes this a change to the file, so the checks below also prove
                 // nothing was written over the bad path.
                 ini.WriteString("Fill", "Color", "1");
             });
         }},
        {"TMemIniFile", std::uint64_t{16} << 20,
         [](const std::string& path) {
             return MessageOf<EIniFileException>([&] { TMemIniFile ini(path); });
         }},
    };
    return readers;
}

class FileReaders : public ::testing::TestWithParam<test::TBadInput> {};

TEST_P(FileReaders, RefuseWhatIsNoFileOfTheirsAtOnceAndSayWhy) {
    const test::TBadInput& input = GetParam();
    for (const TTextReader& reader : TextReaders()) {
        // Over-large inputs are built from a reader's own size, and a reader with no size has none
        // to exceed.
        if (input.tooLarge && reader.maxBytes == 0) continue;
        // A fresh folder for each reader keeps what one reader left from reaching the next.
        test::TTempFolder folder;
        const std::string path = folder.File("input.ini");
        const std::string said = test::ReadBadInput(input, path, reader.maxBytes, reader.read);
        EXPECT_THAT(said, HasSubstr(input.Reason())) << reader.name;
        // Left as it was: no write replaced it with a file.
        struct stat st {};
        ASSERT_EQ(::lstat(path.c_str(), &st), 0) << reader.name;
        // Only an over-large input may be a regular file; any other input must not have been
        // turned into one.
        EXPECT_FALSE(S_ISREG(st.st_mode) && !input.tooLarge) << reader.name;
        if (input.tooLarge) {
            // The over-large file is still larger than the limit, so it was not cut down.
            EXPECT_GT(static_cast<std::uint64_t>(st.st_size), reader.maxBytes) << reader.name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BadInputs, FileReaders, ::testing::ValuesIn(test::kBadInputs),
                         test::BadInputName);

TEST(WholeFileReadTest, TakesARegularFileUpToItsLimitAlsoThroughASymbolicLink) {
    test::TTempFolder folder;
    const std::string file = folder.File("preset.prs");
    const std::string link = folder.File("link.prs");
    ASSERT_TRUE(WriteWholeFile(file, std::string(1000, 'p')));
    ASSERT_EQ(::symlink(file.c_str(), link.c_str()), 0);
    // Exactly 1000 bytes meets the 1000-byte limit and is read, both directly and through the
    // link.
    EXPECT_EQ(ReadWholeFile(file, kTestLimit).value_or("").size(), 1000u);
    EXPECT_EQ(ReadWholeFile(link, kTestLimit).value_or("").size(), 1000u);
    TStringList lines;
    lines.LoadFromFile(link);
    // 1000 'p' bytes with no line break give one line.
    EXPECT_EQ(lines.Count(), 1);

    // One byte over every limit below. An empty name drops the "for ..." part of the message.
    ASSERT_TRUE(WriteWholeFile(file, std::string(1001, 'p')));
    const struct {
        TReadLimit limit;
        const char* reason;
    } limits[] = {
        {{1000, "a test file"}, "Too large for a test file (more than 1000 bytes)"},
        {{1000, ""}, "Too large (more than 1000 bytes)"},
        {{804, "a preset file"}, "Too large for a preset file (more than 804 bytes)"},
    };
    for (const auto& c : limits) {
        std::string error;
        TReadFailure failure = TReadFailure::NoFailure;
        EXPECT_FALSE(ReadWholeFile(link, c.limit, &error, &failure).has_value()) << c.reason;
        EXPECT_EQ(error, c.reason);
        EXPECT_EQ(failure, TReadFailure::TooLarge) << c.reason;
    }
    // Sizes in round binary units read as such.
    const std::string sparse = folder.File("sparse.unt");
    test::detail::MakeSized(sparse, (std::uint64_t{64} << 20) + 1);
    std::string error;
    // 64 << 10 is 65536 bytes, reported as 64 KiB. The read with no limit is refused with a 64 MiB
    // limit, which the 64 MiB + 1 byte file exceeds.
    EXPECT_FALSE(ReadWholeFile(sparse, {64 << 10, "a unit file"}, &error).has_value());
    EXPECT_EQ(error, "Too large for a unit file (more than 64 KiB)");
    EXPECT_FALSE(ReadWholeFile(sparse, &error).has_value());
    EXPECT_EQ(error, "Too large (more than 64 MiB)");

    TReadFailure failure = TReadFailure::NoFailure;
    // A missing file gives the system's error text and is classed as Missing, not as too large.
    EXPECT_FALSE(ReadWholeFile(folder.File("missing.prs"), kTestLimit, &error, &failure));
    EXPECT_EQ(error, "No such file or directory");
    EXPECT_EQ(failure, TReadFailure::Missing);
}

}  // namespace
}  // namespace dsp
