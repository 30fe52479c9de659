/*
 * Helpers shared by the standard controls. They map text alignment to drawing flags, sound a beep
 * that a registered handler can replace, paint a parent's background under a control, switch a
 * control's opaque style, and read the ampersand accelerators in captions. The accelerator
 * functions share one rule: "&&" is a literal ampersand, and a single "&" marks the character
 * after it.
 */
#include "framework/controls/StdControlSupport.h"

#include <QApplication>
#include <QString>

#include "framework/controls/ScrollingWinControl.h"
#include "framework/controls/StdControlTypes.h"
#include "framework/controls/WinControl.h"

namespace dsp {

namespace {

// A function-local static holds the beep handler, so it is built on first use; an empty function
// means no handler is set.
std::function<void()>& BeepHandler() {
    static std::function<void()> handler;
    return handler;
}

}  // namespace

// Only right-justified and centred text get their own flags; every other alignment falls back to
// DT_LEFT.
unsigned AlignmentTextFlag(TAlignment alignment) {
    switch (alignment) {
        case taRightJustify: return DT_RIGHT;
        case taCenter: return DT_CENTER;
        default: return DT_LEFT;
    }
}

// A handler set by SetBeepHandler replaces the toolkit's beep entirely, so the toolkit beep sounds
// only while no handler is set.
void MessageBeep() {
    if (BeepHandler()) {
        BeepHandler()();
    } else {
        QApplication::beep();
    }
}

// Passing an empty function restores the toolkit beep.
void SetBeepHandler(std::function<void()> handler) { BeepHandler() = std::move(handler); }

void PaintParentBackground(TControl& control, TCanvas& canvas) {
    TWinControl* parent = control.Parent();
    if (parent == nullptr) return;
    TRect area = Rect(0, 0, parent->ClientWidth(), parent->ClientHeight());
    // A scrolling parent's background reaches over all it scrolls: the control keeps its pixels
    // while it is scrolled, so what lay beyond the client area when they were painted shows
    // once it is scrolled into view.
    if (const auto* scrolling = dynamic_cast<const TScrollingWinControl*>(parent)) {
        area = UnionRect(area, scrolling->ScrolledArea());
    }
    // The saved DC state is restored after both parent messages, so the offset and clip never leak
    // into the control's own painting.
    const int saved = canvas.SaveDC();
    // Shifting the origin by the control's position lets the parent paint in its own coordinates.
    // For a control at (10,5), the parent's pixel (10,5) lands at the canvas's (0,0).
    canvas.OffsetViewportOrg(-control.Left(), -control.Top());
    canvas.IntersectClipRect(area.Left, area.Top, area.Right, area.Bottom);
    parent->Perform(WM_ERASEBKGND, CanvasParam(&canvas), 0);
    parent->Perform(WM_PRINTCLIENT, CanvasParam(&canvas), PRF_CLIENT);
    canvas.RestoreDC(saved);
}

void SetOpaque(TControl& control, bool opaque) {
    TControlStyle style = control.ControlStyle();
    if (opaque) {
        style.Include(csOpaque);
    } else {
        style.Exclude(csOpaque);
    }
    control.SetControlStyle(style);
}

// The text is read as UTF-16, so a non-ASCII accelerator character is still found. "Save &As"
// gives 'A'; "A&&B" and a caption ending in a lone "&" give 0.
char16_t AcceleratorOf(const std::string& caption) {
    const QString text = QString::fromStdString(caption);
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        // Only the first single ampersand counts, and its character is upper-cased so comparisons
        // ignore case.
        return text[i + 1].toUpper().unicode();
    }
    return 0;
}

// Works byte by byte: "Fish && &Chips" becomes "Fish & Chips", and a trailing lone "&" is dropped.
std::string StripAccelerators(const std::string& caption) {
    std::string out;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += caption[i];
    }
    return out;
}

bool IsAccelerator(char16_t key, const std::string& caption) {
    const char16_t accel = AcceleratorOf(caption);
    // Both sides are upper-cased, so 'a' matches a caption "&Apply". A caption without an
    // accelerator never matches, even for key 0.
    return accel != 0 && QChar(key).toUpper().unicode() == accel;
}

}  // namespace dsp
