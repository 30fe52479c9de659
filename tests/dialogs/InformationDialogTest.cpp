// The information dialog: its caption and button follow the language each time it is shown;
// the message is the caller's, and the box grows to show all of a long one.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "dialogs/FInformation.h"
#include "framework/controls/Image.h"
#include "framework/controls/Label.h"
#include "framework/desktop/Screen.h"
#include "framework/graphics/Bitmap.h"
#include "tests/dialogs/LongMessages.h"
#include "tests/link/forms/FakeSessionWindow.h"
#include "widgets/panels/RzBmpBtn.h"

namespace dsp::test {
namespace {

TEST(InformationDialog, ShowsTheCallersMessageUnderTheCurrentLanguagesCaption) {
    TFakeSessionWindow window;
    TfmInformation dialog(nullptr);
    dialog.AfterConstruction();
    EXPECT_EQ(dialog.lbMessage->Caption(), "You Must Connect First !!");
    dialog.lbMessage->SetCaption(window.GetText("SID_INFO_ERROR_UNIT"));
    dialog.Show();
    EXPECT_EQ(dialog.Caption(), "Information");
    EXPECT_EQ(dialog.btnOK->Caption(), "OK");
    EXPECT_EQ(dialog.lbMessage->Caption(), "Unit's Type Error !!");
    dialog.btnOK->Click();
    EXPECT_FALSE(dialog.Visible());
    // A language change while hidden: caption and button follow, the message stays.
    window.language = kLanguageChineseGB;
    dialog.Show();
    EXPECT_EQ(dialog.Caption(), "讯息");
    EXPECT_EQ(dialog.btnOK->Caption(), "确定");
    EXPECT_EQ(dialog.lbMessage->Caption(), "Unit's Type Error !!");
}

std::string Text(const TRect& r) {
    return std::to_string(r.Left) + "," + std::to_string(r.Top) + " " + std::to_string(r.Width()) +
           "x" + std::to_string(r.Height());
}

bool Inside(const TRect& inner, const TRect& outer) {
    return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
           inner.Bottom <= outer.Bottom;
}

// The message's text is white on the dark blue: no other pixel of the box is as light, but for
// the button's caption.
bool IsTextPixel(TColorRef c) {
    return GetRValue(c) > 160 && GetGValue(c) > 160 && GetBValue(c) > 160;
}

// Where the box shows its message's text, as painted: every text pixel outside the button.
TRect TextPixels(TfmInformation& dialog) {
    const std::unique_ptr<TBitmap> image = dialog.RenderToImage();
    const TRect button = dialog.btnOK->BoundsRect();
    TRect found{image->Width(), image->Height(), 0, 0};
    for (int y = 0; y < image->Height(); ++y) {
        for (int x = 0; x < image->Width(); ++x) {
            if (PtInRect(button, Point(x, y)) || !IsTextPixel(image->PixelAt(x, y))) continue;
            found = Rect(std::min(found.Left, x), std::min(found.Top, y),
                         std::max(found.Right, x + 1), std::max(found.Bottom, y + 1));
        }
    }
    return found;
}

TEST(InformationDialog, GrowsToShowAWholeLongMessageAndReturnsToTheUsualBox) {
    TFakeSessionWindow window;
    TfmInformation dialog(nullptr);
    dialog.AfterConstruction();
    dialog.Show();
    const TRect area = Screen->WorkAreaRect();
    struct Case {
        const char* name;
        std::string message;
        bool usual;                // the usual box: 360 x 150 as the artwork's picture is drawn
        bool throughShow = false;  // written into the label, laid out by the next show
    };
    const Case cases[] = {
        {"short", window.GetText("SID_INFO_ERROR_UNIT"), true},
        {"long English", kLongEnglishMessage, false},
        {"message and reason after a long one",
         window.GetText("SID_INFO_ERROR_FILE") +
             "\nToo large for a preset file (more than 804 bytes)",
         true},
        {"long Chinese", kLongChineseMessage, false},
        {"short Chinese after a long one", LookUpText(kLanguageChineseGB, "SID_INFO_ERROR_UNIT"),
         true},
        {"long, written into the label", kLongEnglishMessage, false, true},
        {"short, written into the label", window.GetText("SID_INFO_ERROR_VERSION"), true, true},
    };
    for (const Case& c : cases) {
        if (c.throughShow) {
            dialog.Hide();
            dialog.lbMessage->SetCaption(c.message);
            dialog.Show();
        } else {
            dialog.SetMessage(c.message);
        }
        EXPECT_EQ(dialog.lbMessage->Caption(), c.message) << c.name;
        const TRect client = Rect(0, 0, dialog.ClientWidth(), dialog.ClientHeight());
        const TRect panel = dialog.MessagePanel();
        const TRect message = dialog.lbMessage->BoundsRect();
        const TRect button = dialog.btnOK->BoundsRect();
        if (c.usual) {
            EXPECT_EQ(Text(client), "0,0 360x150") << c.name;
            EXPECT_EQ(Text(panel), "14,16 332x76") << c.name;
            EXPECT_EQ(Text(message), "88,30 252x48") << c.name;
            EXPECT_EQ(Text(dialog.imSign->BoundsRect()), "26,30 48x48") << c.name;
            EXPECT_EQ(Text(button), "132,106 96x28") << c.name;
        } else {
            EXPECT_GT(client.Width(), 360) << c.name;
            EXPECT_LE(client.Width(), 600) << c.name;
            EXPECT_TRUE(Inside(panel, client)) << c.name;
            EXPECT_TRUE(Inside(message, panel)) << c.name << ": " << Text(message);
            EXPECT_TRUE(Inside(dialog.imSign->BoundsRect(), panel)) << c.name;
            EXPECT_GE(button.Top, panel.Bottom) << c.name;
            EXPECT_TRUE(Inside(button, client)) << c.name;
            EXPECT_EQ(button.Left + button.Width() / 2, client.Width() / 2) << c.name;
            // The background is drawn for this size: its panel's light lower edge lies under
            // the panel's.
            const std::unique_ptr<TBitmap> image = dialog.RenderToImage();
            EXPECT_EQ(image->PixelAt(panel.Left + 8, panel.Bottom), RGB(120, 156, 214)) << c.name;
            EXPECT_EQ(image->PixelAt(panel.Left + 8, panel.Top), RGB(8, 16, 40)) << c.name;
        }
        // Every line shows whole. The text lies inside the label, a grown box's clear of the
        // label's sides (the usual box's lines may touch them, as they always have)...
        const TRect text = TextPixels(dialog);
        EXPECT_TRUE(Inside(text, c.usual ? message : InflateRect(message, -1, 0)))
            << c.name << ": text " << Text(text) << ", label " << Text(message);
        // ... and the label cuts no line at its top or bottom: a taller one shows the same.
        dialog.lbMessage->SetBounds(message.Left, message.Top - 40, message.Width(),
                                    message.Height() + 80);
        EXPECT_EQ(Text(TextPixels(dialog)), Text(text)) << c.name;
        dialog.lbMessage->SetBounds(message.Left, message.Top, message.Width(), message.Height());
        // On the screen, whole and in its middle; within a small screen's 1024 x 600 too.
        const TRect bounds = dialog.BoundsRect();
        EXPECT_TRUE(Inside(bounds, area)) << c.name << ": " << Text(bounds);
        EXPECT_LE(bounds.Width(), 1024) << c.name;
        EXPECT_LE(bounds.Height(), 600) << c.name;
        EXPECT_NEAR(bounds.Left - area.Left, area.Right - bounds.Right, 1) << c.name;
        EXPECT_NEAR(bounds.Top - area.Top, area.Bottom - bounds.Bottom, 1) << c.name;
    }
}

}  // namespace
}  // namespace dsp::test
