// Picture files are written whole or not at all.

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
#include "tests/support/TempFolder.h"

namespace dsp {
namespace {

std::string MessageOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "";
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
