// The styled pack's file readers (pictures, rich text, fills kept in ini files) refuse at once
// what is no file of theirs: the pictures stay empty, the others say why.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/core/Exceptions.h"
#include "framework/graphics/Graphic.h"
#include "framework/text/WholeFile.h"
#include "tests/support/BadFiles.h"
#include "tests/support/TempFolder.h"
#include "widgets/styled/AdvGDIP.h"
#include "widgets/styled/GDIPFill.h"
#include "widgets/styled/GDIPicture.h"
#include "widgets/styled/RTFLabel.h"

namespace dsp {
namespace {

using ::testing::HasSubstr;

using test::MessageOf;

// A picture takes nothing in from what it refuses: it stays empty.
template <typename Picture>
std::string PictureLoad(const std::string& path) {
    Picture picture;
    picture.LoadFromFile(path);
    return picture.Empty() ? "empty" : "loaded";
}

class StyledFileReaders : public ::testing::TestWithParam<test::TBadInput> {};

TEST_P(StyledFileReaders, RefuseWhatIsNoFileOfTheirsAtOnce) {
    const test::TBadInput& input = GetParam();
    constexpr std::uint64_t kIniLimit = std::uint64_t{16} << 20;
    const struct {
        const char* name;
        std::uint64_t maxBytes;
        std::function<std::string(const std::string&)> read;
        std::string said;
    } readers[] = {
        {"TGDIPPicture", kPictureFileLimit.maxBytes, PictureLoad<TGDIPPicture>, "empty"},
        {"TAdvGDIPPicture", kPictureFileLimit.maxBytes, PictureLoad<TAdvGDIPPicture>, "empty"},
        {"TRichTextBuffer", kAnyFileLimit.maxBytes,
         [](const std::string& path) {
             return MessageOf([&] { TRichTextBuffer().LoadFromFile(path); });
         },
         input.Reason()},
        {"TGDIPFill", kIniLimit,
         [](const std::string& path) {
             return MessageOf([&] { TGDIPFill().LoadFromFile(path, "Fill"); });
         },
         input.Reason()},
    };
    for (const auto& reader : readers) {
        test::TTempFolder folder;
        const std::string said =
            test::ReadBadInput(input, folder.File("input.png"), reader.maxBytes, reader.read);
        EXPECT_THAT(said, HasSubstr(reader.said)) << reader.name;
    }
}

INSTANTIATE_TEST_SUITE_P(BadInputs, StyledFileReaders, ::testing::ValuesIn(test::kBadInputs),
                         test::BadInputName);

}  // namespace
}  // namespace dsp
