/*
 * Answers the widgets' questions about the system from one process-wide TSystemAnswers. It is
 * built with its defaults on first use and replaced whole by SetSystemAnswers. The
 * device-capability and metric lookups map a few known indexes to those answers or to fixed sizes,
 * and give 0 for every other index.
 */
#include "framework/runtime/SystemInfo.h"

#include "framework/graphics/Canvas.h"
#include "framework/graphics/Font.h"

namespace dsp {

namespace {

// The width of the classic scroll bars the controls draw (kScrollBarSize of the controls).
constexpr int kScrollBarWidth = 17;
// The icon sizes at 96 dpi, scaled with the screen's resolution.
constexpr int kSmallIconSize = 16;
constexpr int kLargeIconSize = 32;

// Multiplies before dividing, so integer division drops only the last fraction: at 144 pixels per
// inch a 16-pixel icon gives 16 * 144 / 96 = 24.
int AtScreenDpi(int pixelsAt96) { return pixelsAt96 * kScreenPixelsPerInch / 96; }

TSystemAnswers& answers() {
    static TSystemAnswers value;
    return value;
}

}  // namespace

const TSystemAnswers& SystemAnswers() { return answers(); }

void SetSystemAnswers(const TSystemAnswers& value) { answers() = value; }

bool ThemesActive() { return answers().themesActive; }

std::string ThemeColorName() { return answers().themeColorName; }

int ScreenDeviceCaps(int index) {
    switch (index) {
        case NUMCOLORS: return answers().screenColors;
        case BITSPIXEL: return answers().screenBitsPerPixel;
        // A single colour plane, whatever the answers say.
        case PLANES: return 1;
        default: return 0;
    }
}

int Win32Platform() { return answers().platformId; }

int Win32MajorVersion() { return answers().majorVersion; }

int Win32MinorVersion() { return answers().minorVersion; }

bool NewStyleControls() { return answers().newStyleControls; }

int GetSystemMetrics(int index) {
    switch (index) {
        case SM_CXVSCROLL:
        case SM_CYHSCROLL: return kScrollBarWidth;
        case SM_CXSMICON:
        case SM_CYSMICON: return AtScreenDpi(kSmallIconSize);
        case SM_CXICON:
        case SM_CYICON: return AtScreenDpi(kLargeIconSize);
        default: return 0;
    }
}

}  // namespace dsp
