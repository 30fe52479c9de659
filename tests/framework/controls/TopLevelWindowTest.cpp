// Top-level window features: the layered picture at each step of the capability ladder (read
// back as the window shows it), window regions, a constant alpha, staying on top and showing
// without activation.

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <memory>

#include "framework/controls/TopLevelWindow.h"
#include "framework/controls/WindowHost.h"
#include "framework/graphics/GdiPlus.h"
#include "framework/graphics/Region.h"
#include "tests/framework/controls/ControlTestSupport.h"

namespace dsp {
namespace {

using namespace Gdiplus;
using test::MakeForm;

// Forces a step of the ladder for one test and asks the desktop again afterwards.
struct TForcedMode {
    explicit TForcedMode(TLayeredMode mode) { ForceLayeredMode(mode); }
    // Runs on every way out of a test, an ASSERT that returns early included, so one test's forced
    // step never carries into the next.
    ~TForcedMode() { ForceLayeredMode(std::nullopt); }
};

// Disposes the GDI+ bitmap when its owning pointer dies; with SamplePicture().get() passed as an
// argument, the picture lives only until the end of that statement.
struct TBitmapDeleter {
    void operator()(GpBitmap* b) const { GdipDisposeImage(b); }
};
using TBitmapPtr = std::unique_ptr<GpBitmap, TBitmapDeleter>;

// A 4 x 1 picture: opaque red, blue at alpha 200, green at alpha 100, nothing.
constexpr ARGB kRed = 0xFFFF0000;
constexpr ARGB kBlue200 = 0xC80000FF;
constexpr ARGB kGreen100 = 0x6400FF00;
// A null buffer with stride 0 lets GDI+ allocate the 32-bit ARGB pixels itself; pixel 3 is 0,
// fully transparent black.
TBitmapPtr SamplePicture() {
    GpBitmap* bitmap = nullptr;
    GdipCreateBitmapFromScan0(4, 1, 0, PixelFormat32bppARGB, nullptr, &bitmap);
    GdipBitmapSetPixel(bitmap, 0, 0, kRed);
    GdipBitmapSetPixel(bitmap, 1, 0, kBlue200);
    GdipBitmapSetPixel(bitmap, 2, 0, kGreen100);
    GdipBitmapSetPixel(bitmap, 3, 0, 0);
    return TBitmapPtr(bitmap);
}

// c over white, as an opaque colour.
std::uint32_t OverWhite(ARGB c) {
    const unsigned a = c >> 24;
    // Each channel is weighted by a over 255 with white taking the rest, and 127 is added so the
    // division rounds to nearest: for kBlue200, a = 200, red is (0 + 255*55 + 127)/255 = 55 and
    // blue is (255*200 + 255*55 + 127)/255 = 255, giving 0xFF3737FF.
    auto mix = [a](unsigned v) { return (v * a + 255 * (255 - a) + 127) / 255; };
    return 0xFF000000u | (mix((c >> 16) & 0xFF) << 16) | (mix((c >> 8) & 0xFF) << 8) |
           mix(c & 0xFF);
}

// All four bytes are compared, alpha included, and each may differ by up to 2, so rounding in the
// composition or in the grab does not fail a test.
bool Near(std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d < -2 || d > 2) return false;
    }
    return true;
}

// With no border the client area is the whole window, so pixel x of the picture is pixel x of the
// grabbed frame; the client size is set again once the border is gone.
std::unique_ptr<TForm> LayeredForm(int width, int height) {
    auto form = MakeForm(width, height, clWhite);
    form->SetBorderStyle(bsNone);
    form->SetClientSize(width, height);
    return form;
}

TEST(TopLevelWindowTest, EachStepOfTheLadderComposesThePictureAsItsWindowShowsIt) {
    struct Pixel {
        // Whether the composed window's shape holds this pixel; the check against the grabbed
        // window skips pixels outside it.
        bool inside;
        std::uint32_t argb;
    };
    struct Case {
        TLayeredMode mode;
        Pixel expected[5];  // the picture's four pixels, then one beyond the picture
    };
    // In the shaped step green at alpha 100 falls below the cut while blue at 200 stays; in the
    // plain step green becomes OverWhite(kGreen100), 0xFF9BFF9B, and both the transparent pixel
    // and the fifth show the white form.
    const Case cases[] = {
        // Per-pixel alpha: the picture as it is; beyond it nothing.
        {TLayeredMode::Translucent,
         {{true, kRed}, {true, kBlue200}, {true, kGreen100}, {true, 0}, {true, 0}}},
        // Cut to the pixels of alpha 128 and above, blended over white.
        {TLayeredMode::ShapedOpaque,
         {{true, kRed}, {true, OverWhite(kBlue200)}, {false, 0}, {false, 0}, {false, 0}}},
        // An opaque rectangle over white.
        {TLayeredMode::Plain,
         {{true, kRed},
          {true, OverWhite(kBlue200)},
          {true, OverWhite(kGreen100)},
          {true, 0xFFFFFFFF},
          {true, 0xFFFFFFFF}}},
    };
    // The step is forced per case and undone at the end of each iteration, before the next case
    // forces its own.
    for (const Case& c : cases) {
        TForcedMode forced(c.mode);
        auto form = LayeredForm(5, 1);
        // Made layered before it is shown: a form made layered after showing reaches ShapedOpaque
        // at best, so only this order reaches every forced step.
        SetLayered(*form, true);
        EXPECT_EQ(LayeredMode(*form), c.mode);
        form->SetVisible(true);
        // Here the picture is handed over after showing; the next test hands it over before.
        UpdateLayeredImage(*form, SamplePicture().get());
        const TComposedWindowImage shown = ComposedLayeredImage(*form);
        ASSERT_EQ(shown.width, 5);
        ASSERT_EQ(shown.height, 1);
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(shown.Inside(x, 0), c.expected[x].inside)
                << "mode " << static_cast<int>(c.mode) << " x " << x;
            EXPECT_TRUE(Near(shown.Pixel(x, 0), c.expected[x].argb))
                << "mode " << static_cast<int>(c.mode) << " x " << x << ": " << std::hex
                << shown.Pixel(x, 0) << " for " << c.expected[x].argb;
        }
        // The window's own pixels are the composed ones.
        QWidget* frame = HostWidget(*form)->window();
        // Converted to ARGB32 so pixel() yields values in the same 0xAARRGGBB order as the
        // expected colours.
        const QImage grabbed = frame->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        for (int x = 0; x < 5; ++x) {
            if (!c.expected[x].inside) continue;
            EXPECT_TRUE(Near(grabbed.pixel(x, 0), c.expected[x].argb))
                << "shown by the window, mode " << static_cast<int>(c.mode) << " x " << x << ": "
                << std::hex << grabbed.pixel(x, 0);
        }
        // Only the shaped step cuts the frame with a mask; the other steps keep the whole
        // rectangle.
        EXPECT_EQ(frame->mask().isEmpty(), c.mode != TLayeredMode::ShapedOpaque);
    }
}

TEST(TopLevelWindowTest, APictureHandedOverBeforeTheWindowShowsIsWhatItShows) {
    TForcedMode forced(TLayeredMode::Plain);
    auto form = LayeredForm(5, 1);
    SetLayered(*form, true);
    // Right and bottom edges are exclusive: (0, 0, 2, 1) covers pixels 0 and 1, which Qt states as
    // QRegion(0, 0, 2, 1) with a width of 2.
    const TRegion region = CreateRectRgn(0, 0, 2, 1);
    SetWindowRegion(*form, &region);
    UpdateLayeredImage(*form, SamplePicture().get());
    // Region and picture were both set before the window existed on screen, and showing has to
    // apply both.
    form->SetVisible(true);
    QWidget* frame = HostWidget(*form)->window();
    const QImage grabbed = frame->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_TRUE(Near(grabbed.pixel(0, 0), kRed));
    EXPECT_TRUE(Near(grabbed.pixel(1, 0), OverWhite(kBlue200)));
    EXPECT_EQ(frame->mask(), QRegion(0, 0, 2, 1));
}

TEST(TopLevelWindowTest, AFormMadeLayeredAfterItsWindowShowedTakesTheShapedStepAtBest) {
    TForcedMode forced(TLayeredMode::Translucent);
    auto form = LayeredForm(5, 1);
    form->SetVisible(true);
    SetLayered(*form, true);
    // The form was shown before it became layered, so the forced Translucent step falls back to
    // ShapedOpaque.
    EXPECT_EQ(LayeredMode(*form), TLayeredMode::ShapedOpaque);
    SetLayered(*form, false);
    EXPECT_FALSE(IsLayered(*form));
    // A form no longer layered has no composed picture, which a width of 0 marks.
    EXPECT_EQ(ComposedLayeredImage(*form).width, 0);
}

TEST(TopLevelWindowTest, AWindowRegionCutsTheWindowAndItsLayeredPicture) {
    TForcedMode forced(TLayeredMode::Translucent);
    auto form = LayeredForm(5, 1);
    SetLayered(*form, true);
    form->SetVisible(true);
    const TRegion region = CreateRectRgn(1, 0, 3, 1);
    SetWindowRegion(*form, &region);
    EXPECT_TRUE(HasWindowRegion(*form));
    UpdateLayeredImage(*form, SamplePicture().get());
    const TComposedWindowImage shown = ComposedLayeredImage(*form);
    const bool expected[5] = {false, true, true, false, false};
    // Translucent alone would count all five pixels inside; the region (1, 0, 3, 1) keeps only x =
    // 1 and 2.
    for (int x = 0; x < 5; ++x) EXPECT_EQ(shown.Inside(x, 0), expected[x]) << x;
    QWidget* frame = HostWidget(*form)->window();
    EXPECT_EQ(frame->mask(), QRegion(1, 0, 2, 1));
    // A null region removes the form's region, and the frame's mask empties with it.
    SetWindowRegion(*form, nullptr);
    EXPECT_TRUE(frame->mask().isEmpty());
}

TEST(TopLevelWindowTest, StayOnTopAndNoActivationReachTheWindowAndSurviveFrameChanges) {
    auto form = MakeForm(40, 30);
    SetStayOnTop(*form, true);
    SetShowWithoutActivation(*form, true);
    form->SetVisible(true);
    QWidget* frame = HostWidget(*form)->window();
    auto check = [&](const char* when) {
        EXPECT_TRUE(frame->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << when;
        EXPECT_TRUE(frame->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus)) << when;
        EXPECT_TRUE(frame->testAttribute(Qt::WA_ShowWithoutActivating)) << when;
    };
    check("shown");
    // Border style and caption change the frame, and both flags and the attribute must still hold
    // afterwards.
    form->SetBorderStyle(bsDialog);
    form->SetCaption("Another caption");
    check("after the frame changed");
    SetStayOnTop(*form, false);
    EXPECT_FALSE(frame->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST(TopLevelWindowTest, AConstantAlphaShowsOnlyWhileBlendingIsOnAndSurvivesFrameChanges) {
    auto form = MakeForm(40, 30);
    // The value is kept even with no window and with blending off; it takes effect only once
    // blending is switched on.
    SetAlphaBlendValue(*form, 100);  // before the window exists
    form->SetVisible(true);
    QWidget* frame = HostWidget(*form)->window();
    EXPECT_EQ(frame->windowOpacity(), 1.0) << "opaque while blending is off";
    SetAlphaBlend(*form, true);
    EXPECT_TRUE(AlphaBlend(*form));
    // 100 of 255 gives an opacity near 0.392, allowed to differ by one step of 1/255.
    EXPECT_NEAR(frame->windowOpacity(), 100 / 255.0, 1 / 255.0);
    form->SetBorderStyle(bsDialog);
    // The host's window is looked up again after the border change rather than read through the
    // earlier frame pointer.
    EXPECT_NEAR(HostWidget(*form)->window()->windowOpacity(), 100 / 255.0, 1 / 255.0);
    SetAlphaBlendValue(*form, 255);
    EXPECT_EQ(AlphaBlendValue(*form), 255);
    // 255 is fully opaque, so the opacity is exactly 1.0.
    EXPECT_EQ(HostWidget(*form)->window()->windowOpacity(), 1.0);
    SetAlphaBlendValue(*form, 5);
    // Switching blending off restores full opacity but keeps the value 5 for a later switch on.
    SetAlphaBlend(*form, false);
    EXPECT_EQ(HostWidget(*form)->window()->windowOpacity(), 1.0);
    EXPECT_EQ(AlphaBlendValue(*form), 5);
}

TEST(TopLevelWindowTest, AClickInAFormThatShowsWithoutActivationLeavesTheActiveFormActive) {
    auto main = MakeForm(60, 40);
    main->Show();
    // Show() makes the main form active, the state the splash's click must then leave untouched.
    ASSERT_EQ(ActiveForm(), main.get());
    auto splash = MakeForm(40, 30);
    SetShowWithoutActivation(*splash, true);
    splash->SetVisible(true);
    test::Click(*splash, 5, 5);
    EXPECT_EQ(ActiveForm(), main.get());
    // Without the feature the click activates.
    SetShowWithoutActivation(*splash, false);
    test::Click(*splash, 5, 5);
    EXPECT_EQ(ActiveForm(), splash.get());
}

TEST(TopLevelWindowTest, WaitingForExposureEndsOnceTheWindowShowsAndNeverForAHiddenOne) {
    auto form = MakeForm(40, 30);
    // A hidden form is never exposed, so the wait runs out its timeout and reports false.
    EXPECT_FALSE(WaitForWindowExposed(*form, 50));
    form->SetVisible(true);
    EXPECT_TRUE(WaitForWindowExposed(*form, 200));
}

}  // namespace
}  // namespace dsp
