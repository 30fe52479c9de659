// Picture files: read only when they are regular files within a picture's limit (what is none is
// refused at once, with the reason), and written whole or not at all.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "framework/graphics/Bitmap.h"
#include "framework/graphics/GdiPlus.h"
#include "framework/graphics/Graphic.h"
#include "framework/graphics/Picture.h"
#include "framework/text/WholeFile.h"
#include "tests/support/BadFiles.h"
#include "tests/support/TempFolder.h"

namespace dsp {
namespace {

using ::testing::HasSubstr;

using test::MessageOf;

class PictureFileReaders : public ::testing::TestWithParam<test::TBadInput> {};

TEST_P(PictureFileReaders, RefuseWhatIsNoPictureFileAtOnceAndSayWhy) {
    const test::TBadInput& input = GetParam();
    const struct {
        const char* name;
        std::uint64_t maxBytes;
        std::function<std::string(const std::string&)> read;
    } readers[] = {
        {"ReadFileBytes", kAnyFileLimit.maxBytes,
         [](const std::string& path) { return MessageOf([&] { ReadFileBytes(path); }); }},
        // A refused file leaves the picture as it was.
        {"TPicture::LoadFromFile", kPictureFileLimit.maxBytes,
         [](const std::string& path) {
             TPicture picture;
             picture.Bitmap()->SetSize(3, 2);
             const std::string said = MessageOf([&] { picture.LoadFromFile(path); });
             EXPECT_EQ(picture.Width(), 3);
             return said;
         }},
        // The flat layer answers with a status: a picture too large to load is out of memory;
        // what is no file is refused access to.
        {"GdipLoadImageFromFile", kPictureFileLimit.maxBytes,
         [&input](const std::string& path) {
             Gdiplus::GpImage* image = nullptr;
             const Gdiplus::Status status = Gdiplus::GdipLoadImageFromFile(path.c_str(), &image);
             Gdiplus::GdipDisposeImage(image);
             const Gdiplus::Status expected =
                 input.tooLarge ? Gdiplus::OutOfMemory : Gdiplus::AccessDenied;
             return status == expected ? std::string(input.Reason())
                                       : "status " + std::to_string(status);
         }},
    };
    for (const auto& reader : readers) {
        test::TTempFolder folder;
        const std::string said =
            test::ReadBadInput(input, folder.File("input.bmp"), reader.maxBytes, reader.read);
        EXPECT_THAT(said, HasSubstr(input.Reason())) << reader.name;
    }
}

INSTANTIATE_TEST_SUITE_P(BadInputs, PictureFileReaders, ::testing::ValuesIn(test::kBadInputs),
                         test::BadInputName);

TEST(PictureFiles, APictureLinkedToOpensAsItsFile) {
    test::TTempFolder folder;
    TBitmap bitmap(5, 4);
    bitmap.SaveToFile(folder.File("real.bmp"));
    ASSERT_EQ(::symlink(folder.File("real.bmp").c_str(), folder.File("link.bmp").c_str()), 0);
    TPicture picture;
    picture.LoadFromFile(folder.File("link.bmp"));
    EXPECT_EQ(picture.Width(), 5);
    Gdiplus::GpImage* image = nullptr;
    EXPECT_EQ(Gdiplus::GdipLoadImageFromFile(folder.File("link.bmp").c_str(), &image), Gdiplus::Ok);
    Gdiplus::GdipDisposeImage(image);
}

// Saves a picture over an old file with each writer under a file-size limit below the picture's
// size, and tells on the error stream what was left of the old file.
void SaveOverTheFileSizeLimit() {
    std::signal(SIGXFSZ, SIG_IGN);
    test::TTempFolder folder;
    TBitmap bitmap(100, 100);
    const std::vector<std::uint8_t> bytes = bitmap.SaveToBytes();
    Gdiplus::IStream stream{bytes};
    Gdiplus::GpImage* image = nullptr;
    Gdiplus::GdipLoadImageFromStream(&stream, &image);
    const struct {
        const char* name;
        std::function<bool(const std::string&)> save;  // true when it said it failed
    } writers[] = {
        {"WriteFileBytes",
         [&](const std::string& file) {
             return !MessageOf([&] { WriteFileBytes(file, bytes); }).empty();
         }},
        {"TGraphic::SaveToFile",
         [&](const std::string& file) {
             return !MessageOf([&] { bitmap.SaveToFile(file); }).empty();
         }},
        {"GdipSaveImageToFile",
         [&](const std::string& file) {
             return Gdiplus::GdipSaveImageToFile(image, file.c_str(), &Gdiplus::EncoderBmp,
                                                 nullptr) != Gdiplus::Ok;
         }},
    };
    const rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    for (const auto& writer : writers) {
        const std::string file = folder.File(std::string(writer.name) + ".bmp");
        if (!WriteWholeFile(file, std::string("old"))) std::fprintf(stderr, "no old file\n");
        const bool failed = writer.save(file);
        std::fprintf(stderr, "%s failed=%d kept=%s\n", writer.name, failed,
                     ReadWholeFile(file).value_or("").substr(0, 8).c_str());
    }
    Gdiplus::GdipDisposeImage(image);
}

TEST(PictureFilesDeathTest, ASaveThatFailsLeavesTheOldFileWhole) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            SaveOverTheFileSizeLimit();
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0),
        "WriteFileBytes failed=1 kept=old\n"
        "TGraphic::SaveToFile failed=1 kept=old\n"
        "GdipSaveImageToFile failed=1 kept=old\n");
}

}  // namespace
}  // namespace dsp
