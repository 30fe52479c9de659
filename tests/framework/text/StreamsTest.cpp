#include <gtest/gtest.h>

#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/Exceptions.h"
#include "framework/text/Streams.h"
#include "framework/text/WholeFile.h"
#include "tests/support/TempFolder.h"

namespace dsp {
namespace {

// The user without rights of its own.
constexpr uid_t kNobody = 65534;

// The saves in a folder that takes no new file are made as anyone but the superuser, who
// writes anywhere: as kNobody where the tests run as the superuser. False where that user cannot
// be taken (a namespace that maps no other user).
bool LeaveTheSuperuser(const std::string&) {
    return ::geteuid() != 0 ||
           (::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0);
}

// Puts folder on a read-only mount, in a mount namespace of the caller's own, with its
// writable.prs mounted on itself writable: a file that may be written in a folder that takes
// nothing new. False where no mount namespace can be made.
bool MountReadOnly(const std::string& folder) {
    const std::string file = folder + "/writable.prs";
    return ::unshare(CLONE_NEWNS) == 0 &&
           ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
           ::mount(file.c_str(), file.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
           ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) ==
               0;
}

// Whether step(folder) succeeds, tried in a child, which ends at once.
bool SucceedsInAChild(bool (*step)(const std::string&), const std::string& folder) {
    const pid_t child = ::fork();
    if (child == 0) _exit(step(folder) ? 0 : 1);
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

TEST(StreamTest, MemoryStreamReadsWritesAndSeeks) {
    TMemoryStream s;
    s.WriteBuffer("Compact Interval\r\n");
    EXPECT_EQ(s.Size(), 18);
    s.SetPosition(8);
    char buffer[32] = {};
    EXPECT_EQ(s.Read(buffer, 20), 10);  // only what is there
    EXPECT_EQ(std::string(buffer, 8), "Interval");
    EXPECT_THROW(s.ReadBuffer(buffer, 1), EReadError);
    s.Seek(-2, soEnd);
    s.WriteBuffer("!!!");
    EXPECT_EQ(s.Size(), 19);
    s.Seek(2, soEnd);  // writing past the end fills the gap with zeros
    s.WriteBuffer("x");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(s.Memory()) + 16, 6),
              std::string("!!!\0\0x", 6));
    EXPECT_THROW(s.Seek(-1, soBeginning), EStreamError);
    s.SetSize(4);
    EXPECT_EQ(s.Position(), 4);
}

// Positions and counts whose sum passes the last 64-bit position: each is refused with the
// stream's error and leaves the stream as it was.
TEST(StreamTest, AMemoryStreamRefusesAnEndPastItsLastPosition) {
    constexpr std::int64_t kLast = std::numeric_limits<std::int64_t>::max();
    struct Case {
        const char* name;
        std::function<void(TMemoryStream&)> act;
    };
    const Case cases[] = {
        {"write across the last position",
         [&](TMemoryStream& s) {
             s.SetPosition(kLast - 1);
             s.WriteBuffer("abcd");
         }},
        {"write at the last position",
         [&](TMemoryStream& s) {
             s.SetPosition(kLast);
             s.WriteBuffer("a");
         }},
        {"write of the largest count",
         [&](TMemoryStream& s) {
             s.SetPosition(1);
             const char byte = 'a';
             s.WriteBuffer(&byte, kLast);
         }},
        {"seek forward from the last position",
         [&](TMemoryStream& s) {
             s.SetPosition(kLast);
             s.Seek(1, soCurrent);
         }},
        {"seek from the end", [&](TMemoryStream& s) { s.Seek(kLast, soEnd); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TMemoryStream s;
        s.WriteBuffer("data");
        EXPECT_THROW(c.act(s), EStreamError);
        EXPECT_EQ(std::string(s.Bytes().begin(), s.Bytes().end()), "data");
    }
    // A write that would pass it writes nothing at all.
    TMemoryStream s;
    s.SetPosition(kLast - 1);
    EXPECT_EQ(s.Write("ab", 2), 0);
    EXPECT_EQ(s.Size(), 0);
    EXPECT_EQ(s.Seek(kLast, soBeginning), kLast);
}

TEST(StreamTest, LoadFromStreamTakesTheWholeSourceWhateverItsPosition) {
    TMemoryStream source, copy;
    source.WriteBuffer("abcdef");  // positioned at the end
    copy.LoadFromStream(source);
    EXPECT_EQ(copy.Size(), 6);
    EXPECT_EQ(copy.Position(), 0);
    TMemoryStream target;
    EXPECT_EQ(target.CopyFrom(source, 0), 6);
    EXPECT_EQ(target.Bytes(), copy.Bytes());
}

TEST(StreamTest, FileStreamCreatesOpensAndReportsFailures) {
    test::TTempFolder folder;
    const std::string file = folder.File("data.bin");
    {
        TFileStream out(file, fmCreate);
        out.WriteBuffer("12345");
    }
    {
        TFileStream in(file, fmOpenRead | fmShareDenyWrite);
        EXPECT_EQ(in.Size(), 5);
        EXPECT_EQ(in.ReadRest(), "12345");
    }
    TMemoryStream m;
    m.LoadFromFile(file);
    EXPECT_EQ(m.Size(), 5);

    const std::string missing = folder.File("missing.bin");
    try {
        TFileStream in(missing, fmOpenRead);
        FAIL();
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message().rfind("Cannot open file \"" + missing + "\". ", 0), 0u);
    }
    EXPECT_THROW(TFileStream(folder.File("no/dir/x"), fmCreate), EFCreateError);
}

TEST(WholeFileTest, ReplacesTheTargetWholeAndKeepsItsPermissions) {
    test::TTempFolder folder;
    const std::string file = folder.File("preset.prs");
    ASSERT_TRUE(WriteWholeFile(file, "old content"));
    ::chmod(file.c_str(), 0640);
    std::string error;
    ASSERT_TRUE(WriteWholeFile(file, std::vector<std::uint8_t>{1, 2, 3}, &error)) << error;
    EXPECT_EQ(ReadWholeFile(file), std::string("\x01\x02\x03"));
    struct stat st {};
    ::stat(file.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // No temporary file is left behind.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.Path()))
        ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(WholeFileTest, FollowsASymbolicLinkInsteadOfReplacingIt) {
    test::TTempFolder folder;
    const std::string target = folder.File("real.unt");
    const std::string link = folder.File("link.unt");
    ASSERT_TRUE(WriteWholeFile(target, "a"));
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    ASSERT_TRUE(WriteWholeFile(link, "b"));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadWholeFile(target), "b");
}

// Chains of links, given as link name and the text it holds (relative to the link's folder, or
// from the test's folder where it starts with "/"); the content must reach the file named last,
// or, for a loop, nothing is written. Every link stays as it was.
TEST(WholeFileTest, WritesTheFileAtTheEndOfAChainOfLinksAndKeepsTheLinks) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> links;
        std::string written;  // empty: the write fails
    };
    const Case cases[] = {
        {"a link to a file not made yet", {{"save.prs", "/real.prs"}}, "real.prs"},
        {"a relative link, read from its own folder",
         {{"links/save.prs", "../data/real.prs"}},
         "data/real.prs"},
        {"a link to a link", {{"save.prs", "middle.prs"}, {"middle.prs", "end.prs"}}, "end.prs"},
        {"a loop of two links", {{"save.prs", "other.prs"}, {"other.prs", "save.prs"}}, ""},
        {"a link to itself", {{"save.prs", "save.prs"}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TTempFolder folder;
        std::filesystem::create_directory(folder.File("links"));
        std::filesystem::create_directory(folder.File("data"));
        for (const auto& [link, text] : c.links) {
            const std::string held = text.front() == '/' ? folder.Path() + text : text;
            ASSERT_EQ(::symlink(held.c_str(), folder.File(link).c_str()), 0);
        }
        std::string error;
        std::string reason;
        const bool written =
            WriteWholeFile(folder.File(c.links[0].first), "preset", &error, &reason);
        if (c.written.empty()) {
            EXPECT_FALSE(written);
            EXPECT_EQ(reason, std::strerror(ELOOP));
        } else {
            EXPECT_TRUE(written) << error;
            EXPECT_EQ(ReadWholeFile(folder.File(c.written)), "preset");
        }
        for (const auto& [link, text] : c.links) {
            std::error_code code;
            EXPECT_TRUE(std::filesystem::is_symlink(folder.File(link))) << link;
            const std::string held = text.front() == '/' ? folder.Path() + text : text;
            EXPECT_EQ(std::filesystem::read_symlink(folder.File(link), code).string(), held);
        }
        // Nothing but the links and the file written.
        std::size_t entries = 0;
        for (const auto& e : std::filesystem::recursive_directory_iterator(folder.Path()))
            entries += e.symlink_status().type() == std::filesystem::file_type::directory ? 0 : 1;
        EXPECT_EQ(entries, c.links.size() + (c.written.empty() ? 0 : 1));
    }
}

// Saves into a folder that takes no new file and tells on the error stream what each file holds
// afterwards.
void SaveInAFolderThatTakesNoNewFile(const std::string& locked) {
    std::string report;
    for (const char* name : {"writable.prs", "readonly.prs", "new.prs"}) {
        const std::string file = locked + "/" + name;
        std::string reason;
        const bool written = WriteWholeFile(file, "new", nullptr, &reason);
        report += std::string(name) + (written ? " written" : " refused (" + reason + ")") +
                  " holds " + ReadWholeFile(file).value_or("nothing") + "; ";
    }
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(locked)) ++entries;
    std::fprintf(stderr, "%sentries %zu\n", report.c_str(), entries);
}

// A way a folder takes no new file: its permissions while it is saved in, and what the process
// that saves there does first (false where it cannot).
struct TLockedFolder {
    const char* id;
    const char* name;
    mode_t mode;
    bool (*lock)(const std::string& folder);
    const char* reason;  // the system's words for a refused file, as a pattern
};

void PrintTo(const TLockedFolder& c, std::ostream* out) { *out << c.name; }

class WholeFileDeathTest : public ::testing::TestWithParam<TLockedFolder> {};

// Where the folder takes no new file (no temporary can be made beside the target), a file that
// may itself be written is written over in place, to its new length; one that may not, and a
// new name, are refused with the system's reason.
TEST_P(WholeFileDeathTest, AWritableFileInAFolderThatTakesNoNewFileIsWrittenInPlace) {
    const TLockedFolder& c = GetParam();
    test::TTempFolder folder;
    const std::string locked = folder.File("locked");
    std::filesystem::create_directory(locked);
    ASSERT_TRUE(WriteWholeFile(locked + "/writable.prs", "older and longer"));
    ASSERT_TRUE(WriteWholeFile(locked + "/readonly.prs", "old"));
    ::chmod((locked + "/writable.prs").c_str(), 0666);
    ::chmod((locked + "/readonly.prs").c_str(), 0444);
    ::chmod(folder.Path().c_str(), 0755);
    if (!SucceedsInAChild(c.lock, locked)) GTEST_SKIP() << "this machine cannot make " << c.name;
    ::chmod(locked.c_str(), c.mode);
    // The child takes the folder made here as it is: it runs the statement alone, not the test
    // again from its start (which would make a folder of its own and leave it behind).
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "fast");
    const std::string refused = std::string(" refused \\(") + c.reason + "\\)";
    EXPECT_EXIT(
        {
            if (!c.lock(locked)) std::_Exit(1);
            SaveInAFolderThatTakesNoNewFile(locked);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0),
        "writable.prs written holds new; readonly.prs" + refused + " holds old; new.prs" + refused +
            " holds nothing; entries 2");
    ::chmod(locked.c_str(), 0755);
    GTEST_FLAG_SET(death_test_style, style);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, WholeFileDeathTest,
    ::testing::Values(TLockedFolder{"NotWritable", "a folder its user may not write", 0555,
                                    LeaveTheSuperuser, "Permission denied"},
                      TLockedFolder{"ReadOnlyMount", "a folder on a read-only mount", 0755,
                                    MountReadOnly, "Read-only file system"}),
    [](const ::testing::TestParamInfo<TLockedFolder>& row) { return std::string(row.param.id); });

TEST(WholeFileTest, AFailureIsReportedAndLeavesTheTargetAlone) {
    test::TTempFolder folder;
    std::string error;
    EXPECT_FALSE(WriteWholeFile(folder.File("missing/unit.unt"), "x", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(WriteWholeFile("", "x"));
    // A folder as the target cannot be replaced by a file.
    ASSERT_TRUE(std::filesystem::create_directory(folder.File("dir")));
    EXPECT_FALSE(WriteWholeFile(folder.File("dir"), "x"));
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("dir")));

    if (::geteuid() != 0) {  // the superuser writes anywhere
        const std::string file = folder.File("locked/kept.prs");
        std::filesystem::create_directory(folder.File("locked"));
        ASSERT_TRUE(WriteWholeFile(file, "old"));
        ::chmod(folder.File("locked").c_str(), 0500);
        EXPECT_FALSE(WriteWholeFile(file, "new"));
        EXPECT_EQ(ReadWholeFile(file), "old");
    }
    EXPECT_FALSE(ReadWholeFile(folder.File("dir")).has_value());
}

// Saves a memory stream over an old file with a file-size limit below the stream's size, and
// tells on the error stream what was left of the old file.
void SaveOverTheFileSizeLimit() {
    std::signal(SIGXFSZ, SIG_IGN);
    test::TTempFolder folder;
    const std::string file = folder.File("curve.bin");
    const bool before = WriteWholeFile(file, std::string("old"));
    const rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    TMemoryStream stream;
    stream.WriteBuffer(std::string(64 * 1024, 'x'));
    std::string error;
    try {
        stream.SaveToFile(file);
    } catch (const Exception& e) {
        error = e.Message();
    }
    std::fprintf(stderr, "before=%d kept=%s error=%s\n", before,
                 ReadWholeFile(file).value_or("").substr(0, 8).c_str(), error.c_str());
}

// Over the file-size limit, a save fails and leaves the old file whole, never cut to the limit;
// tried in a process of its own, which takes the small limit.
TEST(StreamDeathTest, ASaveThatFailsLeavesTheOldFileWhole) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            SaveOverTheFileSizeLimit();
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0),
        "before=1 kept=old error=Cannot create file .*File too large");
}

}  // namespace
}  // namespace dsp
