/*
 * Puts a splash window on the screen while the program starts, and closes it on a timeout, when
 * the main form is shown, or on request. Show can hook the main form's OnShow; BuildSplashWindow
 * then makes a borderless TSplashScreenWindow owned by Application, sizes, places, shapes and
 * fades it in, and gives it a back pointer to this component in FSplashScreen. The component keeps
 * the settings (fill, items, list items, progress bar, program info), and setting changes reach
 * the window only through Refresh or Invalidate while FShowing is set. BuildSplashWindow sets
 * FShowing and FSplashWindow together, and HideNow clears them together, also restoring the hook
 * and releasing or fading out the window.
 */
#include "widgets/styled/AdvSmoothSplashScreen.h"

#include <algorithm>

#include "framework/controls/TopLevelWindow.h"
#include "framework/graphics/ImageList.h"
#include "framework/graphics/Region.h"
#include "framework/runtime/Application.h"
#include "framework/runtime/Timer.h"
#include "widgets/styled/GDIPPictureContainer.h"

namespace dsp {

namespace {

constexpr std::uint32_t kSplashVersion = 0x01040000;  // 1.4.0.0
// How long the first appearance may wait for the window system to put the window on the screen.
constexpr int kExposeCapMs = 200;
// Delay before SetFocusToForm's timer focuses the form.
constexpr int kFocusDelayMs = 20;

}  // namespace

// Item and list changes refresh a showing window, top-layer changes only invalidate it,
// program-info changes refresh except in design or while loading, and progress changes are copied
// onto the live bar.
TAdvSmoothSplashScreen::TAdvSmoothSplashScreen(TComponent* owner)
    : TComponent(owner),
      FProgressBar(std::make_unique<TGDIPSplashProgress>()),
      FItems(std::make_unique<TSplashItems>(this)),
      FListItems(std::make_unique<TSplashListItems>(this)),
      FBasicProgramInfo(std::make_unique<TBasicProgramInfo>()),
      FFill(std::make_unique<TGDIPFill>()),
      FListItemsSettings(std::make_unique<TSplashListItemsSettings>(this)),
      FTopLayerItems(std::make_unique<TAdvSplashTopLayerItems>(this)) {
    FItems->OnChange = [this](TObject*) { Refresh(); };
    FListItems->OnChange = [this](TObject*) { Refresh(); };
    FTopLayerItems->OnChange = [this](TObject*) {
        if (FShowing && FSplashWindow != nullptr) FSplashWindow->Invalidate();
    };
    FBasicProgramInfo->OnChange = [this](TObject*) {
        if (!Designing() && !ComponentState().Contains(csLoading)) Refresh();
    };
    FProgressBar->OnChange = [this](TObject* sender) { ProgressSettingsChanged(sender); };
    // Made disabled with the current timeout, at least 1 ms; it is started only when a window is
    // built, and its tick hides the splash.
    FCloseTimer = new TTimer(this);
    FCloseTimer->SetEnabled(false);
    FCloseTimer->SetInterval(static_cast<unsigned>(std::max(FTimeOut, 1)));
    FCloseTimer->SetOnTimer([this](TObject*) { Hide(); });
}

// HideNow(false) releases the window at once without fading and restores the main form's handler.
// The handlers are cleared afterwards so that destroying the members does not call back into this
// component.
TAdvSmoothSplashScreen::~TAdvSmoothSplashScreen() {
    // The window must not outlive the settings it paints.
    HideNow(false);
    FProgressBar->OnChange = nullptr;
    FBasicProgramInfo->OnChange = nullptr;
    FItems->OnChange = nullptr;
    FListItems->OnChange = nullptr;
}

std::string TAdvSmoothSplashScreen::Version() const { return VersionText(kSplashVersion); }

// Shows automatically only at run time, after all properties are loaded.
void TAdvSmoothSplashScreen::Loaded() {
    TComponent::Loaded();
    // The version texts would come from the program's version resource; programs on this
    // platform carry none, so the stored texts stay.
    if (FAutoShow && !Designing()) Show();
}

void TAdvSmoothSplashScreen::Show() { Show(FDisplayPosX, FDisplayPosY); }

// The coordinates are ignored: placement comes from FDisplayPosX and FDisplayPosY or centring in
// BuildSplashWindow. The application's main form, when there is one, wins over the owner. With
// CloseOnMainFormShow the form's OnShow is saved and replaced, hooked_ records that it must be
// restored, and FreeNotification lets Notification drop the pointer if the form dies first.
void TAdvSmoothSplashScreen::Show(int, int) {
    if (FShowing) return;
    if (OnBeforeShow) OnBeforeShow(this);
    FMainForm = dynamic_cast<TForm*>(Owner());
    if (auto* applicationMain = dynamic_cast<TForm*>(dsp::MainForm())) FMainForm = applicationMain;
    if (FCloseOnMainFormShow && FMainForm != nullptr) {
        FOldMainFormShow = FMainForm->OnShow;
        FMainForm->OnShow = [this](TObject* sender) { MainFormShow(sender); };
        hooked_ = true;
        FreeNotification(FMainForm);
    }
    BuildSplashWindow();
}

void TAdvSmoothSplashScreen::MainFormShow(TObject* sender) {
    // Hide gives the form its own handler back; keep a copy to call after it.
    const TNotifyEvent old = FOldMainFormShow;
    Hide();
    if (old) old(sender);
}

// Fades out only with dsFadeInOut; otherwise the window goes at once.
void TAdvSmoothSplashScreen::Hide() { HideNow(FDisplayStyle == dsFadeInOut); }

// The timer is stopped and FShowing cleared first, so a tick or a nested Hide during this returns
// at the top. OnClose fires for every showing splash that is hidden, including from the
// destructor.
void TAdvSmoothSplashScreen::HideNow(bool fade) {
    if (!FShowing) return;
    FCloseTimer->SetEnabled(false);
    FShowing = false;
    if (hooked_) {
        hooked_ = false;
        if (FMainForm != nullptr) FMainForm->OnShow = FOldMainFormShow;
        FOldMainFormShow = nullptr;
    }
    if (TSplashScreenWindow* window = FSplashWindow) {
        FSplashWindow = nullptr;
        window->Detach();
        if (fade && window->Visible()) {
            // The window fades out on its own timer and frees itself afterwards.
            window->StartFade(20, window->ForcedTransparent() ? 5 : 15, 10, true);
        } else {
            // Freed once the message being handled is done: Hide may come from the window's
            // own click.
            window->SetVisible(false);
            window->Release();
        }
    }
    if (OnClose) OnClose(this);
}

TSplashScreenWindow* TAdvSmoothSplashScreen::BuildSplashWindow() {
    if (FShowing) return nullptr;
    // Layered only when the fill is partly transparent; any other splash is a plain window,
    // which fades through its own constant alpha.
    const bool layered = FFill->Opacity() < 255 || FFill->OpacityTo() < 255;
    const bool fades = FDisplayStyle == dsFadeInOut;

    auto* window = new TSplashScreenWindow(Application);
    window->FSplashScreen = this;
    window->SetBorderIcons({});
    window->SetBorderStyle(bsNone);
    dsp::SetStayOnTop(*window, FStayOnTop);
    window->SetColor(clWhite);
    window->AfterConstruction();

    TAdvGDIPPicture* picture = FFill->Picture();
    // The window is the picture plus a rim h on each side: border width 1 gives 1, 3 or 4 gives 2,
    // 0 gives 0. A 300×200 picture with border 4 gives a 304×204 client area.
    if (FAutoAdaptPictureSize && !picture->Empty()) {
        if (picture->Width() <= 0 || picture->Height() <= 0) picture->GetImageSizes();
        const int bw = FFill->BorderWidth();
        const int h = bw == 1 ? 1 : (bw + 1) / 2;
        window->SetClientSize(picture->Width() + 2 * h, picture->Height() + 2 * h);
    } else {
        window->SetClientSize(FWidth, FHeight);
    }
    // dlCenter centres on the screen; any other location moves the window to FDisplayPosX and
    // FDisplayPosY at its current size.
    if (FDisplayLocation == dlCenter) {
        window->SetPosition(poScreenCenter);
    } else {
        window->SetPosition(poDesigned);
        window->SetBounds(FDisplayPosX, FDisplayPosY, window->Width(), window->Height());
    }

    // The bar is owned and parented by the window and starts hidden; ProgressSettingsChanged
    // applies its Visible setting. Its events are passed on with the component as sender.
    auto* bar = new TAdvSplashProgressBar(window);
    bar->SetParent(window);
    bar->SetVisible(false);
    bar->SetAppearance(FProgressBar.get());
    bar->OnPositionChanged = [this](TObject*, double value) {
        if (OnProgressPositionChanged) OnProgressPositionChanged(this, value);
    };
    bar->OnChange = [this](TObject*) {
        if (OnProgressChange) OnProgressChange(this);
    };
    window->FSplashProgressBar = bar;

    // Starting opacity: 255 with no fade; 5 through the window's FOpacity when layered; 5 through
    // window alpha blending for a plain window that fades.
    if (!fades) {
        window->FOpacity = 255;
    } else if (layered) {
        window->FOpacity = 5;
    } else {
        SetAlphaBlend(*window, true);
        SetAlphaBlendValue(*window, 5);
    }
    // Layered from the start, so that the window is made for per-pixel alpha before it shows
    // and never flashes as an opaque rectangle.
    if (layered) window->SetLayered(true);

    // From here Refresh, Invalidate and Hide reach this window.
    window->SetVisible(true);
    FShowing = true;
    FSplashWindow = window;

    // d is the corner diameter, twice Rounding (8 gives 16). For rtTop a round rectangle over the
    // client area is joined with a square-cornered rectangle starting d below the top, so only the
    // top corners stay round; rtBottom, rtLeft and rtRight do the same for their edges, and rtBoth
    // rounds all four.
    if (FFill->Rounding() > 0 && FFill->RoundingType() != rtNone) {
        const int d = 2 * FFill->Rounding();
        const TRect c = window->ClientRect();
        TRegion region;
        TRegion round;
        switch (FFill->RoundingType()) {
            case rtTop:
                round = CreateRoundRectRgn(c.Left, c.Top, c.Right + 1, c.Bottom, d, d);
                CombineRgn(region, round, CreateRectRgn(c.Left, c.Top + d, c.Right, c.Bottom),
                           RGN_OR);
                break;
            case rtBottom:
                round = CreateRoundRectRgn(c.Left, c.Top, c.Right + 1, c.Bottom, d, d);
                CombineRgn(region, round, CreateRectRgn(c.Left, c.Top, c.Right, c.Bottom - d),
                           RGN_OR);
                break;
            case rtBoth: region = CreateRoundRectRgn(0, 0, c.Width(), c.Height(), d, d); break;
            case rtLeft:
                round = CreateRoundRectRgn(c.Left, c.Top, c.Right, c.Bottom + 1, d, d);
                CombineRgn(region, round, CreateRectRgn(c.Left + d, c.Top, c.Right, c.Bottom),
                           RGN_OR);
                break;
            case rtRight:
                round = CreateRoundRectRgn(c.Left, c.Top, c.Right, c.Bottom + 1, d, d);
                CombineRgn(region, round, CreateRectRgn(c.Left, c.Top, c.Right - d, c.Bottom),
                           RGN_OR);
                break;
            case rtNone: break;
        }
        SetWindowRegion(*window, &region);
    }
    if (layered) {
        window->LayeredRedraw();
    } else {
        window->Repaint();
    }
    // The splash is on the screen before the work it covers starts.
    WaitForWindowExposed(*window, kExposeCapMs);

    // A layered splash rises in steps of 20 every 5 ms up to 255, not up to FMaxOpacity.
    if (layered) {
        if (fades) window->StartFade(20, 5, 255, false);
    } else if (fades) {
        // The window's own alpha rises by 5 every 5 ms to the maximum.
        window->StartFade(5, 5, FMaxOpacity, false);
    } else {
        // Without blending the value shows nothing: the plain window is opaque.
        SetAlphaBlendValue(*window, FMaxOpacity);
    }
    // Restarted with the current timeout, at least 1 ms, and running only with CloseOnTimeout.
    FCloseTimer->SetEnabled(false);
    FCloseTimer->SetInterval(static_cast<unsigned>(std::max(FTimeOut, 1)));
    FCloseTimer->SetEnabled(FCloseOnTimeout);
    return window;
}

// The wait is tripled, so FadeIn(20, 5, 255) waits 15 between steps. Nothing happens without a
// visible window.
void TAdvSmoothSplashScreen::FadeIn(int step, int wait, int max) {
    if (FSplashWindow == nullptr || !FSplashWindow->Visible()) return;
    FSplashWindow->StartFade(step, wait * 3, max, false);
}

void TAdvSmoothSplashScreen::FadeOut(int step, int wait, int min) {
    if (FSplashWindow == nullptr || !FSplashWindow->Visible()) return;
    // A forced-transparent window keeps the given wait; any other window's wait is tripled.
    FSplashWindow->StartFade(step, FSplashWindow->ForcedTransparent() ? wait : wait * 3, min,
                             false);
}

void TAdvSmoothSplashScreen::Refresh() {
    if (FShowing && FSplashWindow != nullptr) FSplashWindow->Refresh();
}

// An extra EndUpdate never drives the count below zero, and each call that finds it at zero
// refreshes, with or without a matching BeginUpdate.
void TAdvSmoothSplashScreen::EndUpdate() {
    if (FUpdateCount > 0) --FUpdateCount;
    if (FUpdateCount == 0) Refresh();
}

void TAdvSmoothSplashScreen::SetStayOnTop(bool v) {
    if (FStayOnTop == v) return;
    FStayOnTop = v;
    if (FShowing && FSplashWindow != nullptr) FSplashWindow->Invalidate();
}

void TAdvSmoothSplashScreen::SetTextRendering(TAdvSmoothSplashScreenTextRenderingHint v) {
    if (FTextRendering == v) return;
    FTextRendering = v;
    if (FShowing && FSplashWindow != nullptr) FSplashWindow->Invalidate();
}

void TAdvSmoothSplashScreen::SetTopLayerItems(TAdvSplashTopLayerItems* v) {
    // The given items are copied into the owned collection, not kept by pointer; null or the owned
    // collection itself only invalidates.
    if (v != nullptr && v != FTopLayerItems.get()) FTopLayerItems->Assign(v);
    if (FShowing && FSplashWindow != nullptr) FSplashWindow->Invalidate();
}

void TAdvSmoothSplashScreen::SetPictureContainer(TGDIPPictureContainer* v) {
    FContainer = v;
    // Registering lets Notification clear the pointer when the container is destroyed.
    if (v != nullptr) FreeNotification(v);
}

void TAdvSmoothSplashScreen::SetImages(TImageList* v) {
    FImages = v;
    // Registering lets Notification clear the pointer when the image list is destroyed.
    if (v != nullptr) FreeNotification(v);
}

void TAdvSmoothSplashScreen::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    // During this component's own destruction the pointers are left as they are.
    if (operation != opRemove || ComponentState().Contains(csDestroying)) return;
    if (component == FContainer) FContainer = nullptr;
    if (component == FImages) FImages = nullptr;
    if (component == FNewFocusForm) FNewFocusForm = nullptr;
    // The hook is forgotten with the form, so HideNow never writes to a destroyed form.
    if (component == FMainForm) {
        FMainForm = nullptr;
        hooked_ = false;
        FOldMainFormShow = nullptr;
    }
}

// Every progress setting is copied onto the live bar, and only while a window is showing; a
// forced-transparent window is then refreshed as a whole.
void TAdvSmoothSplashScreen::ProgressSettingsChanged(TObject*) {
    if (Designing() || !FShowing || FSplashWindow == nullptr) return;
    TAdvSplashProgressBar* bar = FSplashWindow->ProgressBar();
    if (bar == nullptr) return;
    const TGDIPSplashProgress& s = *FProgressBar;
    bar->SetPosition(s.Position());
    bar->SetGlowAnimation(s.GlowAnimation());
    bar->SetStep(s.Step());
    bar->SetProgressAnimation(s.ProgressAnimation());
    bar->SetMaximum(s.Maximum());
    bar->SetMinimum(s.Minimum());
    bar->SetVisible(s.Visible());
    bar->SetBounds(s.Left(), s.Top(), s.Width(), s.Height());
    bar->SetAppearance(FProgressBar.get());
    if (FSplashWindow->ForcedTransparent()) FSplashWindow->Refresh();
}

// One timer is made on first use. Calling again before it fires replaces the target and restarts
// the wait, and the old target's free notification is removed. The tick stops the timer so
// focusing happens once, and it skips a target that was freed, hidden or disabled.
void TAdvSmoothSplashScreen::SetFocusToForm(TCustomForm* form) {
    if (FFocusFormTimer == nullptr) {
        FFocusFormTimer = new TTimer(this);
        FFocusFormTimer->SetEnabled(false);
        FFocusFormTimer->SetInterval(kFocusDelayMs);
        FFocusFormTimer->SetOnTimer([this](TObject*) {
            FFocusFormTimer->SetEnabled(false);
            TCustomForm* target = FNewFocusForm;
            if (target == nullptr || !target->Visible() || !target->Enabled()) return;
            // Activating the form's own window: never a click at a place on the screen.
            target->SetFocus();
        });
    }
    if (FNewFocusForm != nullptr) RemoveFreeNotification(FNewFocusForm);
    FNewFocusForm = form;
    if (form != nullptr) FreeNotification(form);
    FFocusFormTimer->SetEnabled(true);
}

// Every style sets a vertical gradient; a style without a row changes nothing else. The mirror
// gradient turns vertical only for rows that ask for it and is otherwise left as it was.
void TAdvSmoothSplashScreen::SetComponentStyle(TTMSStyle style) {
    FFill->SetGradientType(gtVertical);
    struct TRow {
        TTMSStyle style;
        TColor color;
        TColor colorTo;
        TColor mirror;
        TColor mirrorTo;
        TColor border;
        bool mirrorVertical;
    };
    // clang-format off
    static const TRow kRows[] = {
        {tsOffice2003Blue,     0xFDEADA,  0xE4AE88,  clNone,   clNone,   0xDFD2C5, false},
        {tsOffice2003Silver,   0xF7F3F3,  0xE6D8D8,  clNone,   clNone,   0x927476, false},
        {tsOffice2003Olive,    0xCFF0EA,  0x8CC0B1,  clNone,   clNone,   0x6B7760, false},
        {tsOffice2003Classic,  0xFFFFFF,  0xC9D1D5,  clNone,   clNone,   0x808080, false},
        {tsOffice2007Luna,     0xFAF1E9,  0xEDD8C7,  0xEDD8C7, 0xFFF2E7, 0xE3B28D, true},
        {tsOffice2007Obsidian, 0xCFC6C1,  0xC5BBB4,  0xC5BBB4, 0xECECE5, 0x000000, true},
        {tsWindowsXP,          clBtnFace, clBtnFace, clNone,   clNone,   0x000000, false},
        {tsWhidbey,            0xFFFFFF,  0xD9E9EC,  clNone,   clNone,   0x828F92, false},
        {tsOffice2007Silver,   0xF6F1EE,  0xE7DCD5,  0xE7DCD5, 0xF4F4EE, 0x74706F, true},
        {tsWindowsVista,       0xFDF8F1,  0xFCEFD5,  clNone,   clNone,   0xFDDE99, false},
        {tsWindows7,           0xFCEBDC,  0xFCDBC1,  clNone,   clNone,   0xCEA27D, false},
        {tsTerminal,           clBtnFace, clBtnFace, clNone,   clNone,   0x808080, false},
        {tsOffice2010Blue,     0xFDF6EF,  0xF0DAC7,  clNone,   clNone,   0xC7B29F, false},
        {tsOffice2010Silver,   0xFFFFFF,  0xEDE5E0,  clNone,   clNone,   0xD2CDC8, false},
        {tsOffice2010Black,    0xBFBFBF,  0x919191,  clNone,   clNone,   0x6D6D6D, false},
    };
    // clang-format on
    for (const TRow& row : kRows) {
        if (row.style != style) continue;
        FFill->SetColor(row.color);
        FFill->SetColorTo(row.colorTo);
        FFill->SetColorMirror(row.mirror);
        FFill->SetColorMirrorTo(row.mirrorTo);
        FFill->SetBorderColor(row.border);
        if (row.mirrorVertical) FFill->SetGradientMirrorType(gtVertical);
        return;
    }
}

}  // namespace dsp
