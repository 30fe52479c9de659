// The splash screen: its life beside the main form (the OnShow hook, the time-out, destruction
// while it shows), the picture its window shows at each step of the desktop's ladder, fades on
// the framework clock, the list's overflow, and its settings through the form stream.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/controls/TopLevelWindow.h"
#include "framework/graphics/Bitmap.h"
#include "framework/runtime/ManualClock.h"
#include "framework/text/Filer.h"
#include "framework/text/PropertyText.h"
#include "framework/text/Streams.h"
#include "tests/support/RunLoop.h"
#include "tests/widgets/styled/SplashSamples.h"
#include "tests/widgets/styled/StyledTestSupport.h"
#include "widgets/styled/AdvSmoothSplashScreen.h"

namespace dsp {
namespace {

using namespace std::chrono_literals;

// Forces the desktop's layered mode for as long as it lives. Its destructor clears the forced mode
// rather than restoring an earlier one, so a nested instance leaves no mode forced once it ends.
struct TForcedMode {
    explicit TForcedMode(TLayeredMode mode) { ForceLayeredMode(mode); }
    ~TForcedMode() { ForceLayeredMode(std::nullopt); }
};

// A main form that owns a splash set up as the program's, and the clock the splash's timers
// follow.
class SplashTest : public ::testing::Test {
protected:
    // Builds the main form, then creates the splash owned by it and sets it up as the program's
    // splash with the shared test picture, so every test starts from the same 622 by 352 window.
    void SetUp() override {
        main_ = std::make_unique<TForm>(nullptr);
        main_->SetClientSize(400, 300);
        main_->AfterConstruction();
        // Owned by the main form, so resetting main_ in TearDown frees it. A test that deletes the
        // splash itself sets splash_ to null.
        splash_ = new TAdvSmoothSplashScreen(main_.get());
        test::ConfigureProgramSplash(*splash_, test::TestSplashPicture());
    }
    // Destroying the main form also destroys the splash and hides its window. The window itself is
    // only freed on the next turn of the loop.
    void TearDown() override {
        main_.reset();
        // Windows released by a hide go with the next turn of the loop.
        test::RunPendingEvents();
    }

    // Declared first, so it is built before and destroyed after the forms whose timers follow it.
    TManualClock clock_;
    // Every test starts with translucent layering unless it forces another mode.
    TForcedMode forced_{TLayeredMode::Translucent};
    std::unique_ptr<TForm> main_;
    TAdvSmoothSplashScreen* splash_ = nullptr;  // owned by the main form
};

// While the splash shows it takes over the main form's OnShow. When the form shows, the splash
// hides first and then calls the form's own handler with the form as sender. After that the form's
// handler is put back in place.
TEST_F(SplashTest, TheMainFormsShowHidesTheSplashThenRunsItsOwnHandlerOnce) {
    std::vector<std::string> log;
    main_->OnShow = [&](TObject* sender) {
        log.push_back(std::string(splash_->Showing() ? "showing" : "hidden") +
                      (sender == main_.get() ? " main" : " other"));
    };
    splash_->Loaded();  // as the form stream ends: AutoShow shows it
    ASSERT_TRUE(splash_->Showing());
    ASSERT_NE(splash_->SplashWindow(), nullptr);
    EXPECT_TRUE(splash_->SplashWindow()->Visible());
    main_->Show();
    // The handler saw the splash already hidden and the main form as sender, and the splash window
    // is gone.
    EXPECT_EQ(log, std::vector<std::string>{"hidden main"});
    EXPECT_FALSE(splash_->Showing());
    EXPECT_EQ(splash_->SplashWindow(), nullptr);
    // The form has its own handler back: showing it again runs only that.
    main_->Hide();
    main_->Show();
    // One more log entry, not two: the splash's hook was removed when it hid.
    EXPECT_EQ(log.size(), 2u);
}

// A form that had no OnShow gets the splash's hook only while the splash shows, and has none again
// afterwards. With CloseOnMainFormShow off, no hook is set at all, and showing the form leaves the
// splash up.
TEST_F(SplashTest, AMainFormWithoutHandlerHasNoneAgainAndNoHookWhenClosingOnShowIsOff) {
    splash_->Show();
    ASSERT_TRUE(main_->OnShow) << "hooked while the splash shows";
    main_->Show();
    EXPECT_FALSE(splash_->Showing());
    EXPECT_FALSE(main_->OnShow);

    main_->Hide();
    splash_->SetCloseOnMainFormShow(false);
    splash_->Show();
    EXPECT_FALSE(main_->OnShow);
    main_->Show();
    EXPECT_TRUE(splash_->Showing()) << "stays until hidden or timed out";
    splash_->Hide();
}

// The configured time-out is reached at exactly 100 ms on the manual clock: after 99 ms the splash
// still shows, and the next 1 ms closes it, firing OnClose once.
TEST_F(SplashTest, ClosesOnItsTimeOutOnTheFrameworkClock) {
    int closed = 0;
    splash_->OnClose = [&](TObject*) { ++closed; };
    splash_->SetCloseOnTimeout(true);
    splash_->Show();
    clock_.Advance(99ms);
    EXPECT_TRUE(splash_->Showing());
    clock_.Advance(1ms);
    EXPECT_FALSE(splash_->Showing());
    EXPECT_EQ(closed, 1);
    splash_->Hide();
    EXPECT_EQ(closed, 1) << "hiding a hidden splash does nothing";
}

// Deleting the splash hides its window at once, but the window is freed only on the next loop
// turn. The form keeps the handler it had before the splash hooked it.
TEST_F(SplashTest, DestroyingTheComponentWhileItShowsHidesTheWindowAndUnhooksTheForm) {
    main_->OnShow = [](TObject*) {};
    splash_->Show();
    TSplashScreenWindow* window = splash_->SplashWindow();
    ASSERT_NE(window, nullptr);
    // Recorded while the window exists, so the count after the pending events shows the window
    // freed.
    const int formsShowing = FormCount();
    delete splash_;
    splash_ = nullptr;
    EXPECT_FALSE(window->Visible());
    test::RunPendingEvents();
    EXPECT_EQ(FormCount(), formsShowing - 1) << "the window is freed";
    ASSERT_TRUE(main_->OnShow);
    main_->Show();  // the form's own handler, nothing of the splash
}

// The window is the picture's 620 by 350 plus 2 in each direction. It is centred and kept on top,
// and it shows without taking activation from the main form. The coordinates given to Show are not
// used for placement: the second Show() lands at the same spot.
TEST_F(SplashTest, TheWindowTakesThePicturesSizeCentresOnTheScreenAndNeverActivates) {
    main_->Show();
    ASSERT_EQ(ActiveForm(), main_.get());
    splash_->Show(300, 200);
    TSplashScreenWindow* window = splash_->SplashWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->ClientWidth(), 622);
    EXPECT_EQ(window->ClientHeight(), 352);
    const int left = window->Left();
    const int top = window->Top();
    EXPECT_EQ(ActiveForm(), main_.get());
    EXPECT_TRUE(ShowsWithoutActivation(*window));
    EXPECT_TRUE(StaysOnTop(*window));
    // A fill opacity below 255 is enough to make the window layered, yet without fades the
    // constant alpha stays at 255.
    EXPECT_TRUE(window->ForcedTransparent()) << "the fill's opacity 249 makes it layered";
    EXPECT_EQ(window->Opacity(), 255) << "no fades: full constant alpha";
    splash_->Hide();
    splash_->Show();
    EXPECT_EQ(splash_->SplashWindow()->Left(), left) << "Show(X, Y) places as Show() does";
    EXPECT_EQ(splash_->SplashWindow()->Top(), top);
    splash_->Hide();
}

TEST_F(SplashTest, TheLayeredPictureShowsThePictureTextsAndListLineWhereTheyBelong) {
    splash_->Show();
    const TComposedWindowImage shown = ComposedLayeredImage(*splash_->SplashWindow());
    ASSERT_EQ(shown.width, 622);
    ASSERT_EQ(shown.height, 352);
    // The fill covers (0, 0)-(621, 351) and puts the picture at its bottom centre: (0, 1).
    EXPECT_EQ(shown.Pixel(300, 0) >> 24, 0u) << "row 0 is outside the picture";
    EXPECT_EQ(shown.Pixel(10, 1) & 0xFFFFFF, 0x142850u);
    EXPECT_EQ(shown.Pixel(619, 350) & 0xFFFFFF, 0x142850u);
    EXPECT_EQ(shown.Pixel(621, 20) >> 24, 0u) << "the picture is one pixel narrower than the fill";
    auto pixel = [&](int x, int y) { return shown.Pixel(x, y); };
    // The name from (85, 130), the version from (480, 140), the list line from (181, 210).
    const TRect name = test::WhiteBox(Rect(60, 110, 470, 180), pixel);
    EXPECT_GE(name.Left, 86);
    EXPECT_LE(name.Left, 95);
    EXPECT_GE(name.Top, 131);
    EXPECT_LE(name.Top, 145);
    EXPECT_GT(name.Right, 350);
    const TRect version = test::WhiteBox(Rect(470, 120, 622, 180), pixel);
    EXPECT_GE(version.Left, 481);
    EXPECT_LE(version.Left, 490);
    EXPECT_GE(version.Top, 141);
    EXPECT_LE(version.Top, 152);
    const TRect list = test::WhiteBox(Rect(150, 195, 622, 260), pixel);
    EXPECT_GE(list.Left, 182);
    EXPECT_LE(list.Left, 192);
    EXPECT_GE(list.Top, 211);
    EXPECT_LE(list.Top, 222);
    EXPECT_GT(list.Right, 380);
    splash_->Hide();
}

// An ARGB colour over white, as an opaque colour.
std::uint32_t OverWhite(std::uint32_t c) {
    const unsigned a = c >> 24;
    auto mix = [a](unsigned v) { return (v * a + 255 * (255 - a) + 127) / 255; };
    return 0xFF000000u | (mix((c >> 16) & 0xFF) << 16) | (mix((c >> 8) & 0xFF) << 8) |
           mix(c & 0xFF);
}

// True when each of the four bytes, alpha included, differs by at most 2, which allows for
// rounding in the blend.
bool Near(std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d < -2 || d > 2) return false;
    }
    return true;
}

// Translucent keeps each pixel's own alpha. Row zero is inside the window but fully clear.
// ShapedOpaque cuts the alpha-0 row and the alpha-100 column out of the window's shape, and paints
// the alpha-200 column opaque as if over white. Plain keeps every pixel inside and paints all of
// them over white, so row zero becomes white.
TEST_F(SplashTest, EachStepOfTheLadderShowsTheSplashAsTheDesktopCan) {
    // The picture's first columns have alpha 100 and 200; the fill's opacity of 249 only makes
    // the window layered and is not applied to the picture.
    constexpr std::uint32_t kEdge100 = 0x64142850;
    constexpr std::uint32_t kEdge200 = 0xC8142850;
    constexpr std::uint32_t kBody = 0xFF142850;
    struct Pixel {
        bool inside;
        std::uint32_t argb;
    };
    struct Case {
        TLayeredMode mode;
        Pixel rowZero;  // above the picture
        Pixel edge100;
        Pixel edge200;
    };
    const Case cases[] = {
        {TLayeredMode::Translucent, {true, 0}, {true, kEdge100}, {true, kEdge200}},
        {TLayeredMode::ShapedOpaque, {false, 0}, {false, 0}, {true, OverWhite(kEdge200)}},
        {TLayeredMode::Plain,
         {true, 0xFFFFFFFF},
         {true, OverWhite(kEdge100)},
         {true, OverWhite(kEdge200)}},
    };
    for (const Case& c : cases) {
        // Overrides the fixture's translucent mode for this pass only. Its destructor clears the
        // forced mode, and the next pass forces its own.
        TForcedMode forced(c.mode);
        splash_->Show();
        TSplashScreenWindow* window = splash_->SplashWindow();
        EXPECT_EQ(LayeredMode(*window), c.mode);
        const TComposedWindowImage shown = ComposedLayeredImage(*window);
        const int mode = static_cast<int>(c.mode);
        auto check = [&](int x, int y, const Pixel& p) {
            EXPECT_EQ(shown.Inside(x, y), p.inside) << "mode " << mode << " at " << x << "," << y;
            EXPECT_TRUE(Near(shown.Pixel(x, y), p.argb))
                << "mode " << mode << " at " << x << "," << y << ": " << std::hex
                << shown.Pixel(x, y) << " for " << p.argb;
        };
        check(300, 0, c.rowZero);
        check(0, 100, c.edge100);
        check(1, 100, c.edge200);
        // The picture's body is fully opaque, so it shows the same in every mode.
        check(10, 100, {true, kBody});
        splash_->Hide();
    }
}

TEST_F(SplashTest, FadesStepTheConstantAlphaOnTheFrameworkClock) {
    // Layered: from 5 by 20 every 5 ms to 255.
    splash_->SetDisplayStyle(dsFadeInOut);
    splash_->Show();
    TSplashScreenWindow* window = splash_->SplashWindow();
    EXPECT_EQ(window->Opacity(), 5);
    const int alphaAt5 = static_cast<int>(ComposedLayeredImage(*window).Pixel(10, 100) >> 24);
    // Layered fading multiplies the constant alpha into the composed picture, so an opaque body
    // pixel reads about 5.
    EXPECT_NEAR(alphaAt5, 5, 1) << "the constant alpha is multiplied into the picture";
    std::vector<int> steps;
    for (int i = 0; i < 14; ++i) {
        clock_.Advance(5ms);
        steps.push_back(window->Opacity());
    }
    // 5 + 20 * 12 = 245; the thirteenth step is capped at 255, and the fourteenth shows that it
    // stays there.
    EXPECT_EQ(steps,
              (std::vector<int>{25, 45, 65, 85, 105, 125, 145, 165, 185, 205, 225, 245, 255, 255}));
    EXPECT_EQ(ComposedLayeredImage(*window).Pixel(10, 100) >> 24, 255u);

    // Hiding fades out by 20 every 5 ms to 10 and frees the window; the splash is hidden at once.
    int closed = 0;
    splash_->OnClose = [&](TObject*) { ++closed; };
    // Showing turns false and OnClose fires at once. The window stays visible until the fade-out
    // ends, losing 20 per 5 ms: 255 becomes 235 after one step.
    splash_->Hide();
    EXPECT_FALSE(splash_->Showing());
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(window->Visible());
    clock_.Advance(5ms);
    EXPECT_EQ(window->Opacity(), 235);
    const int formsBefore = FormCount();
    // 100 ms is well past the twelve steps that take 235 down to 10, so the window is hidden by
    // now and freed on the next loop turn.
    clock_.Advance(100ms);
    EXPECT_FALSE(window->Visible());
    test::RunPendingEvents();
    EXPECT_EQ(FormCount(), formsBefore - 1);
}

TEST_F(SplashTest, WhereTheDesktopCannotBlendAFadingSplashShowsWhole) {
    TForcedMode forced(TLayeredMode::ShapedOpaque);
    splash_->SetDisplayStyle(dsFadeInOut);
    splash_->Show();
    TSplashScreenWindow* window = splash_->SplashWindow();
    EXPECT_EQ(window->Opacity(), 5);
    const TComposedWindowImage shown = ComposedLayeredImage(*window);
    EXPECT_TRUE(shown.Inside(10, 100));
    // A shaped opaque window cannot blend, so the picture is shown at full strength even though
    // the opacity reads 5.
    EXPECT_EQ(shown.Pixel(10, 100), 0xFF142850u) << "not washed out over white";
    splash_->Hide();
    // Lets the hide's fade-out run to its end inside the test.
    clock_.Advance(200ms);
}

// With the fill fully opaque, a fading splash is a plain window that uses its own alpha blend
// value, not layering. It fades in by 5 every 5 ms and stops at MaxOpacity.
TEST_F(SplashTest, AnOpaqueFadingSplashIsAPlainWindowThatFadesItsOwnAlpha) {
    splash_->Fill()->SetOpacity(255);
    splash_->SetDisplayStyle(dsFadeInOut);
    splash_->SetMaxOpacity(60);
    splash_->Show();
    TSplashScreenWindow* window = splash_->SplashWindow();
    EXPECT_FALSE(window->ForcedTransparent());
    EXPECT_FALSE(IsLayered(*window));
    EXPECT_TRUE(AlphaBlend(*window));
    auto alpha = [&] { return static_cast<int>(AlphaBlendValue(*window)); };
    auto stepsOver = [&](int count, std::chrono::milliseconds each) {
        std::vector<int> steps{alpha()};
        for (int i = 0; i < count; ++i) {
            clock_.Advance(each);
            steps.push_back(alpha());
        }
        return steps;
    };
    // In: from 5 by 5 every 5 ms to the maximum.
    EXPECT_EQ(stepsOver(12, 5ms),
              (std::vector<int>{5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 60}));
    // The component's fade-out steps every wait x 3 ms on a plain window.
    splash_->FadeOut(10, 2, 30);
    // FadeOut(10, 2, 30) steps by 10 every 2 * 3 = 6 ms. The samples at 3, 6, 9 and 12 ms read 60,
    // 50, 50, 40, and the step at 18 ms reaches 30.
    EXPECT_EQ(stepsOver(4, 3ms), (std::vector<int>{60, 60, 50, 50, 40}));
    clock_.Advance(6ms);
    EXPECT_EQ(alpha(), 30);
    // Hiding fades out by 20 every 15 ms (three times the wait of 5) to 10, then the window goes.
    splash_->Hide();
    // A single step of 20 after 15 ms takes 30 to 10, and the window hides in the same step.
    clock_.Advance(14ms);
    EXPECT_EQ(alpha(), 30);
    EXPECT_TRUE(window->Visible());
    clock_.Advance(1ms);
    EXPECT_EQ(alpha(), 10);
    EXPECT_FALSE(window->Visible());
    test::RunPendingEvents();
}

TEST_F(SplashTest, ASplashThatNeitherFadesNorIsTranslucentPaintsAsAPlainWindow) {
    splash_->Fill()->SetOpacity(255);
    splash_->Show();
    TSplashScreenWindow* window = splash_->SplashWindow();
    EXPECT_FALSE(window->ForcedTransparent());
    EXPECT_FALSE(IsLayered(*window));
    const std::unique_ptr<TBitmap> image = window->RenderToImage();
    // Without layering, the render shows the picture's colour, and the window's white above the
    // picture at row 0.
    EXPECT_EQ(image->PixelAt(10, 100), static_cast<TColorRef>(RGB(0x14, 0x28, 0x50)));
    EXPECT_EQ(image->PixelAt(300, 0), static_cast<TColorRef>(RGB(255, 255, 255)))
        << "the window's white shows above the picture";
    splash_->Hide();
}

TEST_F(SplashTest, ListLinesThatOverflowPushTheOldestOut) {
    TSplashListItems& lines = *splash_->ListItems();
    lines.Clear();
    for (const char* text : {"one", "two", "three"}) lines.Add()->SetHTMLText(text);
    // Lines not yet laid out report the rectangle (-1, -1, -1, -1).
    EXPECT_EQ(lines.Items(2)->DisplayRect(), Rect(-1, -1, -1, -1)) << "until laid out";
    TSplashListItemsSettings& settings = *splash_->ListItemsSettings();
    settings.HTMLFont()->SetSize(8);
    settings.SetSpace(8);
    splash_->Show();
    const int height = lines.Items(0)->DisplayRect().Height();
    ASSERT_GT(height, 0);
    // Room for two lines, not three.
    settings.Rect()->SetHeight(2 * height + 8 + 2);
    splash_->Refresh();
    // Of the lines that do not fit, the oldest is dropped, and the rest move up to start at the
    // list's top of 210.
    EXPECT_EQ(lines.Items(0)->DisplayRect(), Rect(-1, -1, -1, -1));
    EXPECT_EQ(lines.Items(1)->DisplayRect().Top, 210);
    EXPECT_EQ(lines.Items(2)->DisplayRect().Top, 210 + height + 8);
    splash_->Hide();
}

TEST_F(SplashTest, ClearingTheListRefreshesTheWindowAndAddingALineWaitsForTheNextRefresh) {
    splash_->Show();
    TSplashScreenWindow* window = splash_->SplashWindow();
    auto listText = [&] {
        const TComposedWindowImage shown = ComposedLayeredImage(*window);
        return test::WhiteBox(Rect(150, 195, 622, 300),
                              [&](int x, int y) { return shown.Pixel(x, y); });
    };
    ASSERT_FALSE(IsRectEmpty(listText()));
    // Clearing redraws the layered picture at once. A new line stays unseen until Refresh.
    splash_->ListItems()->Clear();
    EXPECT_TRUE(IsRectEmpty(listText()));
    splash_->ListItems()->Add()->SetHTMLText("<FONT color=\"clWhite\">Again</FONT>");
    EXPECT_TRUE(IsRectEmpty(listText()));
    splash_->Refresh();
    EXPECT_FALSE(IsRectEmpty(listText()));
    splash_->Hide();
}

TEST_F(SplashTest, AJpegItemIsNotDrawnButMovesItsText) {
    TSplashItem& item = *splash_->Items()->Add();
    test::LoadPicture(*item.Picture(), test::JpegFile(40, 20, clRed));
    item.SetPosX(20);
    item.SetPosY(20);
    item.SetText("Item");
    item.Font()->SetColor(clWhite);
    item.Font()->SetSize(12);
    splash_->Show();
    const TComposedWindowImage shown = ComposedLayeredImage(*splash_->SplashWindow());
    // The JPEG is not drawn, so the fill's colour shows where it would be, but its 40-pixel width
    // still pushes the text to at least 20 + 40 + 5.
    EXPECT_EQ(shown.Pixel(30, 30) & 0xFFFFFF, 0x142850u) << "no JPEG drawn";
    const TRect text =
        test::WhiteBox(Rect(0, 10, 200, 60), [&](int x, int y) { return shown.Pixel(x, y); });
    EXPECT_GE(text.Left, 20 + 40 + 5);
    EXPECT_LE(text.Left, 20 + 40 + 5 + 6);
    splash_->Hide();
}

// With the fills set to clNone only the white text is drawn. A custom location of (30, 60) places
// it by window coordinates, away from the item's own box at (300, 20).
TEST_F(SplashTest, ATopLayerTextPlacedByWindowCoordinates) {
    TAdvSplashTopLayerItem& item = *splash_->TopLayerItems()->Add();
    item.SetLeft(300);
    item.SetTop(20);
    item.SetWidth(100);
    item.SetHeight(40);
    item.Fill()->SetColor(clNone);
    item.Fill()->SetColorTo(clNone);
    item.Fill()->SetBorderColor(clNone);
    item.HTMLText()->SetText("<FONT color=\"clWhite\" size=\"12\">Top</FONT>");
    item.HTMLText()->SetLocation(cpCustom);
    item.HTMLText()->SetLeft(30);
    item.HTMLText()->SetTop(60);
    splash_->Show();
    const TComposedWindowImage shown = ComposedLayeredImage(*splash_->SplashWindow());
    const TRect text =
        test::WhiteBox(Rect(0, 0, 622, 120), [&](int x, int y) { return shown.Pixel(x, y); });
    EXPECT_GE(text.Left, 31);
    EXPECT_LE(text.Left, 40);
    EXPECT_GE(text.Top, 60);
    EXPECT_LE(text.Top, 70);
    splash_->Hide();
}

TEST_F(SplashTest, ProgressSettingsChangedWhileShowingReachTheWindowsBar) {
    splash_->Show();
    TSplashScreenWindow* window = splash_->SplashWindow();
    auto barArea = [&] {
        const TComposedWindowImage shown = ComposedLayeredImage(*window);
        // (200, 226) lies inside the bar's bounds of (160, 220)-(460, 232), so it changes once the
        // bar is drawn.
        return shown.Pixel(200, 226);
    };
    EXPECT_EQ(barArea() & 0xFFFFFF, 0x142850u) << "the bar is hidden at first";
    TGDIPSplashProgress& settings = *splash_->ProgressBar();
    settings.BackGroundFill()->SetColor(clWhite);
    settings.BackGroundFill()->SetColorTo(clWhite);
    settings.SetPosition(50);
    settings.SetVisible(true);
    // Settings changed while the splash shows reach the bar of the existing window without a
    // Refresh.
    TAdvSplashProgressBar* bar = window->ProgressBar();
    EXPECT_EQ(bar->Position(), 50);
    EXPECT_TRUE(bar->Visible());
    EXPECT_EQ(bar->BoundsRect(), Rect(160, 220, 460, 232));
    EXPECT_NE(barArea() & 0xFFFFFF, 0x142850u) << "drawn into the layered picture";
    splash_->Hide();
}

// Where the headings go by their locations: the name first, the version beside or below it.
TEST_F(SplashTest, HeadingsArePlacedByTheirLocations) {
    TBasicProgramInfo& info = *splash_->BasicProgramInfo();
    info.ProgramName()->SetLocation(ilTopLeft);
    info.ProgramVersion()->SetLocation(ilTopLeft);
    info.ProgramVersion()->SetColorStart(clRed);
    info.ProgramVersion()->SetColorEnd(clRed);
    splash_->ListItems()->Clear();
    splash_->Show();
    // The heading rectangle is the content (0, 0)-(621, 351) less 5 pixels on the right.
    TBitmap scratch(10, 10);
    TGPGraphics g(scratch.Canvas());
    TSize name;
    TSplashHeadingText& n = *info.ProgramName();
    // Draws the name on a scratch bitmap only to get its size into name, with the heading's own
    // text, colours and font, so the width matches the one drawn on the splash.
    DrawSplashText(&g, n.Text(), 0, 0, name, TextRenderingHintAntiAlias, 0, true, n.ColorEnd(),
                   n.ColorStart(), 255, 255, n.GetHatchStyle(), nullptr, n.GradientType(),
                   n.Font());
    const TComposedWindowImage shown = ComposedLayeredImage(*splash_->SplashWindow());
    auto red = [&](int x, int y) {
        const std::uint32_t c = shown.Pixel(x, y);
        return ((c >> 16) & 0xFF) > 200 && ((c >> 8) & 0xFF) < 80 && (c & 0xFF) < 80;
    };
    int left = shown.width;
    // Scans the top 60 rows for the leftmost strongly red pixel, which is where the red version
    // begins.
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < shown.width; ++x) {
            if (red(x, y)) left = std::min(left, x);
        }
    }
    // The version follows the name (nw + 1) with the layer's padding before its first letter.
    EXPECT_GE(left, name.cx + 1);
    EXPECT_LE(left, name.cx + 1 + 8);
    splash_->Hide();

    info.ProgramName()->SetLocation(ilBottomRight);
    info.ProgramVersion()->SetLocation(ilBottomRight);
    splash_->Show();
    const TComposedWindowImage bottom = ComposedLayeredImage(*splash_->SplashWindow());
    const TRect white =
        test::WhiteBox(Rect(0, 200, 622, 352), [&](int x, int y) { return bottom.Pixel(x, y); });
    // The heading rectangle's right edge is 621 - 5 = 616, and the white name ends no further
    // right than that.
    EXPECT_LE(white.Right, 616) << "the name ends left of the version at the right edge";
    EXPECT_GT(white.Bottom, 320);
    EXPECT_LE(white.Bottom, 351);
    splash_->Hide();
}

TEST_F(SplashTest, TheProgramsPictureComesFromTheResourcesAndSizesTheWindow) {
    TAdvGDIPPicture picture;
    // The scheme is matched without regard to case. This resource is the 620 by 350 picture that
    // sizes the window at 622 by 352.
    picture.LoadFromURL("RES://SPLASH");
    ASSERT_FALSE(picture.Empty());
    EXPECT_EQ(picture.Width(), 620);
    EXPECT_EQ(picture.Height(), 350);
    splash_->Fill()->Picture()->Assign(&picture);
    splash_->Show();
    EXPECT_EQ(splash_->SplashWindow()->ClientWidth(), 622);
    EXPECT_EQ(splash_->SplashWindow()->ClientHeight(), 352);
    splash_->Hide();
    TAdvGDIPPicture missing;
    missing.LoadFromResourceName("NO_SUCH_PICTURE");
    EXPECT_TRUE(missing.Empty());
}

TEST_F(SplashTest, StylesSetTheFillAndVersionTextsAreFixed) {
    splash_->Fill()->SetColor(0x123456);
    splash_->Fill()->SetGradientType(gtSolid);
    // tsCustom keeps the fill's colour but sets its gradient to vertical; tsOffice2007Luna sets
    // the mirror colours and gradient.
    splash_->SetComponentStyle(tsCustom);
    EXPECT_EQ(splash_->Fill()->GradientType(), gtVertical);
    EXPECT_EQ(splash_->Fill()->Color(), 0x123456);
    splash_->SetComponentStyle(tsOffice2007Luna);
    EXPECT_EQ(splash_->Fill()->ColorMirrorTo(), 0xFFF2E7);
    EXPECT_EQ(splash_->Fill()->GradientMirrorType(), gtVertical);
    EXPECT_EQ(splash_->Version(), "1.4.0.0");
    EXPECT_EQ(splash_->GetThemeID(), "TAdvSmoothSplashScreen");
}

// SetFocusToForm activates the form's window after 20 ms on the framework clock: at 19 ms another
// form is still active, and at 20 ms the main form is.
TEST_F(SplashTest, FocusGoesToTheFormByActivatingItsWindowAfterTwentyMilliseconds) {
    auto other = std::make_unique<TForm>(nullptr);
    other->AfterConstruction();
    other->Show();
    main_->SetVisible(true);
    ASSERT_EQ(ActiveForm(), other.get());
    splash_->SetFocusToForm(main_.get());
    clock_.Advance(19ms);
    EXPECT_EQ(ActiveForm(), other.get());
    clock_.Advance(1ms);
    EXPECT_EQ(ActiveForm(), main_.get());
}

// ---- settings

TEST(SplashSettingsTest, ATopLayerLocationSurvivesTheFormStream) {
    // Each location goes through a write and a read into a fresh splash. AutoShow is off on both
    // sides, so reading shows nothing.
    for (TAdvSmoothSplashScreenLocation location : {cpTopLeft, cpCenterLeft, cpBottomRight}) {
        TAdvSmoothSplashScreen source(nullptr);
        source.SetName("Splash");
        source.SetAutoShow(false);
        TAdvSplashTopLayerItem* item = source.TopLayerItems()->Add();
        item->HTMLText()->SetLocation(location);
        item->HTMLText()->SetText("x");
        TMemoryStream stream;
        WriteComponentStream(stream, source);
        stream.SetPosition(0);
        TAdvSmoothSplashScreen copy(nullptr);
        copy.SetAutoShow(false);
        ReadComponentStream(stream, copy);
        ASSERT_EQ(copy.TopLayerItems()->Count(), 1);
        EXPECT_EQ(copy.TopLayerItems()->Items(0)->HTMLText()->Location(), location);
        EXPECT_EQ(copy.TopLayerItems()->Items(0)->HTMLText()->Text(), "x");
    }
}

// The dotted paths of the ordinal settings of an object, through its owned objects (not through
// references to other components or into collections).
void OrdinalPaths(TPersistent& object, const std::string& prefix, std::vector<std::string>& out) {
    for (const TPropInfo* property : object.ClassInfo().Properties()) {
        const std::string path = prefix + property->Name();
        if (property->Kind() == tkClass) {
            TPersistent* owned = property->GetObject(&object);
            if (owned == nullptr || dynamic_cast<TCollection*>(owned) != nullptr) continue;
            if (dynamic_cast<TComponent*>(owned) != nullptr && property->HasSetter()) continue;
            OrdinalPaths(*owned, path + ".", out);
        } else if (property->IsOrdinal() && property->HasSetter()) {
            out.push_back(path);
        }
    }
}

// A splash with one item in each of its collections, as the form stream reads it back.
std::unique_ptr<TAdvSmoothSplashScreen> SplashWithItems() {
    auto splash = std::make_unique<TAdvSmoothSplashScreen>(nullptr);
    splash->SetName("Splash");
    splash->SetAutoShow(false);
    splash->Items()->Add();
    splash->ListItems()->Add();
    splash->TopLayerItems()->Add();
    return splash;
}

// Where a setting lives: the splash itself or the first item of one of its collections.
struct TSettingsRoot {
    const char* name;
    std::function<TPersistent*(TAdvSmoothSplashScreen&)> of;
};

// Every ordinal setting must start at its declared default. Its start value, its default and, for
// the two heading positions, the other heading's start value must each come back unchanged after a
// write and a read through the form stream.
TEST(SplashSettingsTest, EverySettingSurvivesTheFormStreamAtItsStartAndItsDefault) {
    const TSettingsRoot roots[] = {
        {"", [](TAdvSmoothSplashScreen& s) -> TPersistent* { return &s; }},
        {"Items[0].",
         [](TAdvSmoothSplashScreen& s) -> TPersistent* { return s.Items()->Items(0); }},
        {"ListItems[0].",
         [](TAdvSmoothSplashScreen& s) -> TPersistent* { return s.ListItems()->Items(0); }},
        {"TopLayerItems[0].",
         [](TAdvSmoothSplashScreen& s) -> TPersistent* { return s.TopLayerItems()->Items(0); }},
    };
    for (const TSettingsRoot& root : roots) {
        std::vector<std::string> paths;
        OrdinalPaths(*root.of(*SplashWithItems()), "", paths);
        // Checks that the walk reaches nested owned objects, so an empty path list cannot pass
        // unnoticed.
        if (root.name[0] == '\0') {
            ASSERT_NE(std::find(paths.begin(), paths.end(), "BasicProgramInfo.ProgramVersion.PosX"),
                      paths.end());
        }
        for (const std::string& path : paths) {
            // These splashes keep AutoShow off, so that reading them shows nothing (a fresh one
            // has it on, as its default says).
            if (path == "AutoShow") {
                EXPECT_TRUE(TAdvSmoothSplashScreen(nullptr).AutoShow());
                continue;
            }
            // A value equal to the declared default is not written and reads back as the start
            // value: the two must be one.
            const auto fresh = SplashWithItems();
            // A fresh splash gives the start value, because the loop below changes its own source
            // splashes.
            const TPropertyRef start = FindPropertyByPath(root.of(*fresh), path);
            ASSERT_TRUE(start) << root.name << path;
            const long long startValue = start.property->GetOrdinal(start.instance);
            const std::optional<long long>& declared = start.property->Default();
            if (declared) {
                EXPECT_EQ(startValue, *declared) << root.name << path;
            }
            std::vector<long long> values{startValue};
            if (declared) values.push_back(*declared);
            // The two headings start at different places: each at the other's start.
            if (path == "BasicProgramInfo.ProgramName.PosX") values.push_back(80);
            if (path == "BasicProgramInfo.ProgramVersion.PosX") values.push_back(10);
            for (long long value : values) {
                const auto source = SplashWithItems();
                const TPropertyRef set = FindPropertyByPath(root.of(*source), path);
                set.property->SetOrdinal(set.instance, value);
                // Compared with what the setter kept, not with the value asked for, so a setter
                // that changes the value is still checked as stored.
                const long long written = set.property->GetOrdinal(set.instance);
                TMemoryStream stream;
                WriteComponentStream(stream, *source);
                stream.SetPosition(0);
                auto copy = std::make_unique<TAdvSmoothSplashScreen>(nullptr);
                copy->SetAutoShow(false);
                ReadComponentStream(stream, *copy);
                const TPropertyRef read = FindPropertyByPath(root.of(*copy), path);
                EXPECT_EQ(read.property->GetOrdinal(read.instance), written)
                    << root.name << path << " = " << value;
            }
        }
    }
    // The window's progress bar is built, not read, but declares its defaults the same way.
    TAdvSplashProgressBar bar(nullptr);
    std::vector<std::string> barPaths;
    OrdinalPaths(bar, "", barPaths);
    for (const std::string& path : barPaths) {
        const TPropertyRef p = FindPropertyByPath(&bar, path);
        if (p.property->Default()) {
            EXPECT_EQ(p.property->GetOrdinal(p.instance), *p.property->Default()) << "bar " << path;
        }
    }
}

// OnChange fires only when a heading's text actually changes: the first SetText fires, the repeat
// and SetPosX do not, and the version's text fires, making 2. Assign copies everything, including
// the font's bold style and size 14 from the start.
TEST(SplashSettingsTest, HeadingTextsAnnounceOnlyTextChangesAndCopiesTakeEverything) {
    TBasicProgramInfo info;
    int changes = 0;
    info.OnChange = [&](TObject*) { ++changes; };
    info.ProgramName()->SetText("Name");
    info.ProgramName()->SetText("Name");
    info.ProgramVersion()->SetPosX(12);
    info.ProgramVersion()->SetText("V");
    EXPECT_EQ(changes, 2);
    TBasicProgramInfo copy;
    copy.Assign(&info);
    EXPECT_EQ(copy.ProgramName()->Text(), "Name");
    EXPECT_EQ(copy.ProgramVersion()->PosX(), 12);
    EXPECT_TRUE(copy.ProgramName()->Font()->Style().Contains(fsBold));
    EXPECT_EQ(copy.ProgramVersion()->Font()->Size(), 14);
}

}  // namespace
}  // namespace dsp
