/*
 * Gives every dialog one look. A form is first set up as a fixed, centred box with the shared font
 * and field colour, and its parts are then added through a form builder. Each added part gets its
 * own font, so the form's font does not carry over. Buttons and toggles share one maker that
 * stretches a four-image resource strip over the button, with teal as the transparent colour.
 * Toggles then add a disabled picture and their group behaviour.
 */
#include "dialogs/DialogLook.h"

#include "framework/controls/Form.h"
#include "framework/controls/FormBuilder.h"
#include "framework/controls/Image.h"
#include "framework/controls/Label.h"
#include "framework/controls/Panel.h"
#include "framework/core/Resources.h"
#include "framework/graphics/Bitmap.h"
#include "widgets/panels/RzBmpBtn.h"

namespace dsp::dialoglook {

namespace {

// Callers pass a positive pixel height, which is stored negated. Bold is the only style this can
// set; any other style is cleared.
void SetFont(TFont& font, int height, TColor colour, bool bold) {
    font.SetName(kFontName);
    font.SetHeight(-height);
    font.SetColor(colour);
    font.SetStyle(bold ? TFontStyles{fsBold} : TFontStyles{});
}

TRzBmpButton* StripButton(TFormBuilder& build, const std::string& name, TWinControl* parent,
                          int left, int top, int width, int height, const std::string& caption,
                          const char* strip) {
    auto* button = build.Add<TRzBmpButton>(name, parent, left, top, width, height);
    button->Bitmaps()->SetTransparentColor(clTeal);
    // The strip resource is split into four images, and the teal set on the line before is treated
    // as see-through in them.
    button->Bitmaps()->AssignStrip(build.ResourceBitmap(strip), 4);
    // Stretching lets the same strip serve the fixed 80 by 26 dialog buttons and toggles of any
    // size.
    button->SetButtonSize(bszStretchToButton);
    // A keyboard user sees which button Enter or Space presses.
    button->SetShowFocus(true);
    // The font is unhooked from the parent before it is set, so the parent's font cannot replace
    // it.
    button->SetParentFont(false);
    SetFont(*button->Font(), 12, clWhite, true);
    button->SetCaption(caption);
    return button;
}

}  // namespace

void SetUpDialog(TForm& form, int width, int height) {
    form.SetBorderStyle(bsDialog);
    form.SetBorderIcons({biSystemMenu});
    form.SetPosition(poScreenCenter);
    form.SetColor(kField);
    form.Font()->SetName(kFontName);
    // This is the font for any control that keeps its parent's font; the helpers below all set
    // their own.
    form.Font()->SetHeight(-11);
    form.SetClientSize(width, height);
}

TImage* AddBackground(TFormBuilder& build, TForm& form, const std::string& picture) {
    // The picture covers the client area as it is now, so SetUpDialog must have set the client
    // size first.
    auto* image =
        build.Add<TImage>("imBackground", &form, 0, 0, form.ClientWidth(), form.ClientHeight());
    image->Picture()->LoadFromResourceName(HInstance, picture);
    image->SetStretch(true);
    return image;
}

TLabel* AddText(TFormBuilder& build, const std::string& name, TWinControl* parent, int left,
                int top, int width, int height, const std::string& caption, int fontHeight,
                bool bold, TAlignment alignment, TColor colour) {
    auto* label = build.Add<TLabel>(name, parent, left, top, width, height);
    // The label keeps the given box, so the alignment and the centred layout place the caption
    // inside that box.
    label->SetAutoSize(false);
    label->SetTransparent(true);
    label->SetAlignment(alignment);
    label->SetLayout(tlCenter);
    label->SetParentFont(false);
    SetFont(*label->Font(), fontHeight, colour, bold);
    label->SetCaption(caption);
    return label;
}

TPanel* AddField(TFormBuilder& build, const std::string& name, TWinControl* parent, int left,
                 int top, int width, int height) {
    auto* panel = build.Add<TPanel>(name, parent, left, top, width, height);
    panel->SetBevelOuter(bvLowered);
    panel->SetBevelInner(bvNone);
    panel->SetColor(kField);
    // The panel paints its own field colour rather than showing what lies behind it, such as the
    // background picture.
    panel->SetParentBackground(false);
    panel->SetShowCaption(false);
    panel->SetCaption("");
    panel->SetParentFont(false);
    SetFont(*panel->Font(), 12, kText, false);
    return panel;
}

TRzBmpButton* AddButton(TFormBuilder& build, const std::string& name, TWinControl* parent, int left,
                        int top, const std::string& caption) {
    return StripButton(build, name, parent, left, top, 80, 26, caption, "BTN_DIALOG");
}

TRzBmpButton* AddToggle(TFormBuilder& build, const std::string& name, TWinControl* parent, int left,
                        int top, int width, int height, const std::string& caption, int groupIndex,
                        bool allowAllUp, int tag) {
    TRzBmpButton* button =
        StripButton(build, name, parent, left, top, width, height, caption, "BTN_ROUTE");
    TBitmap disabled;
    // Toggles also get a disabled picture from their own resource, on top of the route strip.
    disabled.LoadFromResourceName(HInstance, "BTN_ROUTE_DISABLED");
    button->Bitmaps()->SetDisabled(&disabled);
    button->SetGroupIndex(groupIndex);
    button->SetAllowAllUp(allowAllUp);
    button->SetTag(tag);
    return button;
}

}  // namespace dsp::dialoglook
