/*
 * Tests the framework's GDI+ picture classes through their public calls: how a plain picture and a
 * richer picture load from streams, byte vectors, files, URLs and named resources, when their size
 * becomes known, and how they draw onto bitmap canvases. Further tests cover the picture
 * container's lookup and copying, and the standalone header readers that take a size from the
 * first bytes of a stream. Every picture is built in memory by the file-maker helpers, and the
 * checks look at pixels, sizes, emptiness or event counts. StreamOf and Read wrap byte vectors in
 * memory streams. RegisterTestPictures adds two named resources once for the resource tests. The
 * test that lowers the process-wide picture memory limit restores it before its last checks.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "framework/core/Resources.h"
#include "framework/graphics/Bitmap.h"
#include "framework/graphics/JpegImage.h"
#include "framework/graphics/Picture.h"
#include "framework/text/Streams.h"
#include "tests/framework/graphics/PixelMap.h"
#include "tests/support/TempFolder.h"
#include "tests/widgets/styled/StyledTestSupport.h"
#include "widgets/styled/GDIPPictureContainer.h"
#include "widgets/styled/GDIPicture.h"

namespace dsp {
namespace {

using test::BmpFile;
using test::PngFile;

// Copies the bytes into a new memory stream and leaves its position after them, which
// StreamsLoadWholeFromTheirStart relies on; Read rewinds it instead. An empty vector gives an
// empty stream, with no write made.
std::unique_ptr<TMemoryStream> StreamOf(const std::vector<std::uint8_t>& bytes) {
    auto s = std::make_unique<TMemoryStream>();
    if (!bytes.empty()) s->WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    return s;
}

// ReadData keeps the data without measuring it: Width and Height stay 0 until GetImageSizes reads
// them from the data and returns true.
TEST(GDIPicture, AThumbReadFromAFormIsMeasuredOnlyWhenAsked) {
    const std::vector<std::uint8_t> thumb = BmpFile(16, 29, clSilver, clTeal);
    // Pins the generated file's size, so a change in BmpFile shows up here rather than as a
    // puzzling pixel failure below.
    ASSERT_EQ(thumb.size(), 1446u);
    TGDIPPicture picture;
    picture.ReadData(StreamOf(thumb).get());
    EXPECT_FALSE(picture.Empty());
    EXPECT_EQ(picture.Width(), 0);
    EXPECT_EQ(picture.Height(), 0);
    EXPECT_TRUE(picture.GetImageSizes());
    EXPECT_EQ(picture.Width(), 16);
    EXPECT_EQ(picture.Height(), 29);

    // Drawn with the canvas at (x, y): its own size, the bottom-left colour left out.
    TBitmap b(30, 40);
    b.Canvas()->Brush()->SetColor(clRed);
    b.Canvas()->FillRect(Rect(0, 0, 30, 40));
    // A 16 by 29 picture drawn at (5, 3) covers x 5..20 and y 3..31, so (20, 31) is its last pixel
    // and (21, 31) is the red fill beside it.
    b.Canvas()->Draw(5, 3, &picture);
    EXPECT_EQ(b.PixelAt(5, 3), 0xC0C0C0u);
    EXPECT_EQ(b.PixelAt(20, 31), 0xC0C0C0u);
    EXPECT_EQ(b.PixelAt(21, 31), 0x0000FFu);
    EXPECT_EQ(b.PixelAt(5, 31), 0x0000FFu);  // the teal corner is transparent
    // 16 * 29 = 464 picture pixels, less the one transparent pixel at the bottom-left corner (5,
    // 31), gives 463 silver pixels.
    EXPECT_EQ(testing::CountPixels(b, 0xC0C0C0), 16 * 29 - 1);
}

// Each pixel of the 2 by 2 PNG has alpha 128 over black. Stretched across the whole white 8 by 8
// bitmap, its red channel lands near 255 - 128 = 127, within the allowed 2.
TEST(GDIPicture, PngPicturesBlendTheirAlphaWhenStretched) {
    TGDIPPicture picture;
    picture.LoadFromBytes(PngFile(2, 2, 0x80000000));
    TBitmap b(8, 8);
    b.Canvas()->StretchDraw(Rect(0, 0, 8, 8), &picture);
    EXPECT_EQ(picture.Width(), 2);
    EXPECT_NEAR(GetRValue(b.PixelAt(4, 4)), 127, 2);
    // The ink covers the full target, so the stretch scales the picture rather than drawing it at
    // its own size.
    EXPECT_EQ(testing::InkBounds(b), Rect(0, 0, 8, 8));
}

// LoadFromStream reads the whole stream from position 0, wherever the stream sits, and fires
// OnChange exactly once; SaveToBytes hands back the same bytes it read.
TEST(GDIPicture, StreamsLoadWholeFromTheirStart) {
    const std::vector<std::uint8_t> file = BmpFile(3, 2, clLime, clLime);
    auto atEnd = StreamOf(file);  // written, so positioned at its end
    TGDIPPicture plain;
    int changes = 0;
    plain.OnChange = [&](TObject*) { ++changes; };
    // The stream's position is at its end after writing, yet the width of 3 shows the load read
    // from the start.
    plain.LoadFromStream(atEnd.get());
    EXPECT_EQ(plain.Width(), 3);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(plain.SaveToBytes(), file);

    TMemoryStream empty;
    TGDIPPicture emptied;
    // An empty stream gives the two classes different results: the plain picture counts as loaded
    // and not empty, while the rich picture stays empty.
    emptied.LoadFromStream(&empty);
    EXPECT_FALSE(emptied.Empty());  // loaded, with nothing to draw
    TAdvGDIPPicture adv;
    adv.LoadFromStream(&empty);
    EXPECT_TRUE(adv.Empty());
}

TEST(GDIPicture, AssignTakesBitmapsAndOnlyTheRichPictureTakesOtherGraphics) {
    TJPEGImage jpeg;
    jpeg.LoadFromBytes(test::JpegFile(5, 4, clNavy));
    TGDIPPicture plain;
    // The plain picture ignores a JPEG graphic and stays empty; only the rich one copies it, byte
    // for byte as SaveToBytes shows.
    plain.Assign(&jpeg);
    EXPECT_TRUE(plain.Empty());
    TAdvGDIPPicture adv;
    adv.Assign(&jpeg);
    EXPECT_FALSE(adv.Empty());
    EXPECT_EQ(adv.Width(), 5);
    EXPECT_EQ(adv.SaveToBytes(), jpeg.SaveToBytes());

    TBitmap bitmap(6, 7);
    // Both classes take a bitmap. The rich one also takes the graphic held inside a TPicture.
    plain.Assign(&bitmap);
    EXPECT_EQ(plain.Height(), 7);
    TPicture holder;
    holder.SetGraphic(&bitmap);
    adv.Assign(&holder);
    EXPECT_EQ(adv.Height(), 7);
    TPicture nothing;
    // A TPicture with no graphic empties the rich picture. Assigning null fires OnClear once.
    adv.Assign(&nothing);
    EXPECT_TRUE(adv.Empty());
    int clears = 0;
    adv.OnClear = [&](TObject*) { ++clears; };
    adv.Assign(nullptr);
    EXPECT_EQ(clears, 1);
}

TEST(GDIPicture, UrlsLoadFilesOnlyAndResourcesThatExist) {
    test::TTempFolder folder;
    const std::string path = folder.File("thumb.bmp");
    {
        const std::vector<std::uint8_t> file = BmpFile(4, 6, clBlue, clBlue);
        // The temporary ofstream is closed at the end of this statement, so the file is complete
        // on disk before any URL loads it.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(file.data()), static_cast<long>(file.size()));
    }
    struct Case {
        std::string url;
        bool loads;
    };
    const Case cases[] = {{"file://" + path, true},
                          {"FILE://" + path, true},
                          {"FILE://", false},
                          {"res://NOSUCHPICTURE", false},
                          {"http://example.invalid/x.png", false}};
    for (const Case& c : cases) {
        TAdvGDIPPicture picture;
        picture.LoadFromURL(c.url);
        EXPECT_EQ(!picture.Empty(), c.loads) << c.url;
        if (c.loads) {
            EXPECT_EQ(picture.Width(), 4) << c.url;  // from the file's header
        }
    }
    TAdvGDIPPicture missing;
    // Loading a file that does not exist leaves the picture empty; an exception here would fail
    // the test.
    missing.LoadFromFile(folder.File("none.png"));
    EXPECT_TRUE(missing.Empty());
}

// Two pictures among the program's resources under names of their own: one as a data resource,
// one as a bitmap resource only.
void RegisterTestPictures() {
    // Static, so the bytes outlive the registration that points at them; both entries share the
    // same file data.
    static const std::vector<std::uint8_t> file = BmpFile(4, 6, clBlue, clBlue);
    static const TResourceEntry entries[] = {
        {"PICTURE_TEST_DATA", RT_RCDATA, file.data(), file.size()},
        {"PICTURE_TEST_BITMAP", RT_BITMAP, file.data(), file.size()},
    };
    // A function-local static is built once, so calling RegisterTestPictures from each template
    // instance registers the two entries only the first time.
    static const TResourceRegistration registration(entries, std::size(entries));
}

template <typename TPictureClass>
void ExpectLoadsDataResourcesOnly(const char* className) {
    RegisterTestPictures();
    struct Case {
        const char* name;
        bool loads;
    };
    for (const Case& c : {Case{"PICTURE_TEST_DATA", true}, Case{"picture_test_data", true},
                          Case{"PICTURE_TEST_BITMAP", false}, Case{"NOSUCHPICTURE", false}}) {
        TPictureClass byName;
        byName.LoadFromResourceName(c.name);
        EXPECT_EQ(!byName.Empty(), c.loads) << className << " " << c.name;
        TPictureClass byUrl;
        byUrl.LoadFromURL(std::string("res://") + c.name);
        EXPECT_EQ(!byUrl.Empty(), c.loads) << className << " res://" << c.name;
    }
}

TEST(GDIPicture, ResourcesLoadFromDataResourcesOnly) {
    ExpectLoadsDataResourcesOnly<TGDIPPicture>("TGDIPPicture");
    ExpectLoadsDataResourcesOnly<TAdvGDIPPicture>("TAdvGDIPPicture");
}

// A 4 by 3 picture drawn at (1, 1) covers x 1..4 and y 1..3. Its bottom-left pixel (1, 3) is teal,
// and (2, 2) is lime. In tmAuto the corner's teal is left out despite the lime key, so red shows
// at (1, 3). In tmFixed the lime key is left out instead, so (1, 3) stays teal and (2, 2) shows
// red. (5, 2) lies outside the picture in both modes.
TEST(GDIPicture, TransparentBitmapsLeaveOutTheirKeyColourInTheLayer) {
    TAdvGDIPPicture picture;
    test::LoadPicture(picture, BmpFile(4, 3, clLime, clTeal));
    picture.SetTransparent(true);
    // One picture is reused for both modes, so each pass sets the mode first and then the key
    // colour.
    for (TTransparentMode mode : {tmAuto, tmFixed}) {
        picture.SetTransparentMode(mode);
        picture.SetTransparentColor(clLime);
        TBitmap b(6, 5);
        b.Canvas()->Brush()->SetColor(clRed);
        b.Canvas()->FillRect(Rect(0, 0, 6, 5));
        TGPGraphics g(b.Canvas());
        picture.GDIPDraw(&g, Rect(1, 1, 50, 50));  // a BMP keeps its own size
        const TColorRef teal = 0x808000;
        if (mode == tmAuto) {
            EXPECT_EQ(b.PixelAt(1, 3), 0x0000FFu);
            EXPECT_EQ(b.PixelAt(2, 2), 0x00FF00u);
        } else {
            EXPECT_EQ(b.PixelAt(1, 3), teal);
            EXPECT_EQ(b.PixelAt(2, 2), 0x0000FFu);
        }
        EXPECT_EQ(b.PixelAt(5, 2), 0x0000FFu);
    }
}

// With a 16-byte limit neither class can decode its 4 by 4 PNG. Drawing then raises nothing and
// leaves the canvas untouched, and GetImageSizes reports failure.
TEST(GDIPicture, PicturesTooLargeToDecodeDrawNothingAndRaiseNothing) {
    TAdvGDIPPicture picture;
    test::LoadPicture(picture, PngFile(4, 4, 0xFF000000));
    TGDIPPicture plain;
    plain.LoadFromBytes(PngFile(4, 4, 0xFF000000));
    // The limit is process-wide, so it is saved and put back before the checks below, which leaves
    // later tests unaffected.
    const std::size_t previous = PictureMemoryLimit();
    SetPictureMemoryLimit(16);
    TBitmap b(8, 8);
    TGPGraphics g(b.Canvas());
    EXPECT_NO_THROW(picture.GDIPDraw(&g, Rect(0, 0, 4, 4)));
    EXPECT_NO_THROW(picture.Draw(b.Canvas(), Rect(0, 0, 4, 4)));
    EXPECT_NO_THROW(plain.Draw(b.Canvas(), Rect(0, 0, 4, 4)));
    EXPECT_FALSE(plain.GetImageSizes());
    SetPictureMemoryLimit(previous);
    // All 8 * 8 = 64 pixels are still the bitmap's starting white, so none of the three draws
    // painted anything.
    EXPECT_EQ(testing::CountPixels(b, 0xFFFFFF), 64);
    // With the limit restored, the same picture decodes and paints its 4 * 4 = 16 opaque black
    // pixels.
    picture.GDIPDraw(&g, Rect(0, 0, 4, 4));
    EXPECT_EQ(testing::CountPixels(b, 0x000000), 16);
}

TEST(GDIPictureContainer, FindsPicturesByNameWithoutCase) {
    TGDIPPictureContainer container(nullptr);
    TPictureItem* first = container.Items()->Add();
    first->SetName("Thumb");
    first->SetTag(1);
    TPictureItem* second = container.Items()->Add();
    second->SetName("THUMB");
    // "Thumb" and "THUMB" both match "thumb", and the item added first is the one returned; a name
    // that matches nothing gives null.
    EXPECT_EQ(container.FindPicture("thumb"), first->Picture());
    EXPECT_EQ(container.FindPicture("other"), nullptr);
    TPictureItem* third = container.Items()->Add();
    // Assign copies the item's name and tag. Assigning a rich picture, which is not an item,
    // throws EInvalidCast.
    third->Assign(first);
    EXPECT_EQ(third->Name(), "Thumb");
    EXPECT_EQ(third->Tag(), 1);
    TAdvGDIPPicture notAnItem;
    EXPECT_THROW(third->Assign(&notAnItem), EInvalidCast);
    EXPECT_EQ(container.Version(), "1.0.0.0");
}

// ---- header readers

std::vector<std::uint8_t> Jpeg(std::initializer_list<int> bytes) {
    // Narrows each int to a byte. It serves every hand-written byte sequence below, the GIF one
    // included.
    std::vector<std::uint8_t> v;
    for (int b : bytes) v.push_back(static_cast<std::uint8_t>(b));
    return v;
}

// Rewinds the stream that StreamOf left at its end. The kind string picks the reader by extension,
// matched as the cases spell it.
TPictureHeaderSize Read(const std::string& kind, const std::vector<std::uint8_t>& bytes) {
    auto s = StreamOf(bytes);
    s->SetPosition(0);
    return ReadPictureHeaderSize(kind, *s);
}

// A size the reader cannot find comes back as 0. A malformed or cut-short stream gives 0, 0 and
// not an error, and a partly read TIFF keeps the width it did find.
TEST(PictureHeaders, SizesComeFromTheHeadersAlone) {
    struct Case {
        const char* name;
        std::string kind;
        std::vector<std::uint8_t> bytes;
        int width;
        int height;
    };
    std::vector<std::uint8_t> topDown = BmpFile(16, 29, clRed, clRed);
    topDown[22] = 0xE3;  // height -29
    topDown[23] = topDown[24] = topDown[25] = 0xFF;
    // A little-endian header pointing to a directory at offset 8, whose first two bytes hold its
    // entry count of 3.
    std::vector<std::uint8_t> tiff = {'I', 'I', 42, 0, 8, 0, 0, 0, 3, 0};
    // Appends one 12-byte entry: the tag with its low byte first, fixed type and count bytes, then
    // a value of up to 16 bits in the low two of the last four bytes.
    auto entry = [&](int tag, int value) {
        const int e[12] = {tag & 0xFF, tag >> 8, 4, 0, 1, 0, 0, 0, value & 0xFF, value >> 8, 0, 0};
        for (int b : e) tiff.push_back(static_cast<std::uint8_t>(b));
    };
    entry(0x0100, 640);
    entry(0x0115, 3);
    entry(0x0101, 480);
    std::vector<std::uint8_t> shortDirectory = tiff;
    shortDirectory[8] = 1;  // one entry: the height entry lies past the directory
    // The ".TIF" case expects 0, 0 for the same bytes that ".TIFF" reads as 640 by 480, so the
    // reader is picked by the exact extension string.
    const std::vector<Case> cases = {
        {"png", ".PNG", PngFile(300, 100, 0xFF000000), 300, 100},
        {"bmp", ".BMP", BmpFile(16, 29, clRed, clRed), 16, 29},
        {"top-down bmp", ".BMP", topDown, 16, 29},
        {"jpeg", ".JPG", test::JpegFile(20, 10, clRed), 20, 10},
        {"jpeg, other extension", ".JPEG", test::JpegFile(7, 9, clRed), 7, 9},
        {"jpeg C3 frame", ".JPG",
         Jpeg({0xFF, 0xD8, 0xFF, 0xC3, 0, 11, 8, 0, 10, 0, 20, 1, 1, 0x11, 0}), 0, 0},
        {"jpeg segment length below 2", ".JPG",
         Jpeg({0xFF, 0xD8, 0xFF, 0xE0, 0, 0, 0xFF, 0xE0, 0, 0}), 0, 0},
        {"jpeg cut short", ".JPG", Jpeg({0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 1, 2}), 0, 0},
        {"tiff", ".TIFF", tiff, 640, 480},
        {"tiff with a short directory", ".TIFF", shortDirectory, 640, 0},
        {"tif extension", ".TIF", tiff, 0, 0},
        {"gif", ".GIF", Jpeg({'G',  'I',  'F',  '8',  '9',  'a', 1, 0, 1, 0,  0x80, 0,  0, 0, 0, 0,
                              0xFF, 0xFF, 0xFF, 0x21, 0x2C, 0,   0, 0, 0, 33, 0,    44, 0, 0, 0}),
         33, 44},
        {"not a picture", ".PNG", Jpeg({1, 2, 3}), 0, 0},
    };
    for (const Case& c : cases) {
        const TPictureHeaderSize size = Read(c.kind, c.bytes);
        EXPECT_EQ(size.width, c.width) << c.name;
        EXPECT_EQ(size.height, c.height) << c.name;
    }
}

}  // namespace
}  // namespace dsp
