#include "dialogs/FInformation.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "dialogs/MessageLines.h"
#include "framework/controls/FormBuilder.h"
#include "framework/controls/Image.h"
#include "framework/controls/Label.h"
#include "framework/desktop/Screen.h"
#include "framework/graphics/Bitmap.h"
#include "link/forms/SessionForms.h"
#include "link/forms/SessionWindow.h"
#include "tools/artwork/InfoBackground.h"
#include "widgets/panels/RzBmpBtn.h"

namespace dsp {

TfmInformation* fmInformation = nullptr;

namespace {
// The usual box, which the artwork's picture is drawn for: the panel at 14,16 - 346,92 with the
// sign and the message in it, the button below.
constexpr int kWidth = 360;
constexpr int kHeight = 150;
// The widest a long message makes the box before it makes it taller.
constexpr int kMaxWidth = 600;
constexpr int kPanelInset = 14;
constexpr int kPanelTop = 16;
constexpr int kSignLeft = 26;
constexpr int kSignSize = 48;
constexpr int kMessageLeft = 88;
constexpr int kMessageTop = 30;
constexpr int kMessageWidth = 252;
constexpr int kMessageHeight = 48;
constexpr int kButtonWidth = 96;
constexpr int kButtonHeight = 28;
// From the message's bottom edge to the panel's, and from the panel's to the button.
constexpr int kGap = 14;
constexpr int kBottomMargin = 16;
// What the box adds around its message.
constexpr int kAroundWidth = kWidth - kMessageWidth;
constexpr int kAroundHeight = kHeight - kMessageHeight;

// Room a grown message keeps inside its label on every side, so that no glyph standing out of
// its line is cut at the label's edge.
constexpr int kTextRoom = 2;

constexpr unsigned kTextFlags = DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX;

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i > 0 ? "\n" : "") + lines[i];
    return text;
}
}  // namespace

// The message label. It shows its caption broken into the lines the box was laid out for, which
// may break where the label's own word wrap would not (inside Chinese text); the caption stays
// the caller's text.
class TfmInformation::TMessageText : public TLabel {
public:
    using TLabel::TLabel;

    // Shows lines in place of the caption for as long as the caption is caption.
    void ShowLines(const std::string& caption, const std::string& lines) {
        caption_ = caption;
        lines_ = lines;
        Invalidate();
    }

protected:
    std::string GetLabelText() const override {
        return Caption() == caption_ ? lines_ : TLabel::GetLabelText();
    }

private:
    std::string caption_;
    std::string lines_;
};

TfmInformation::TfmInformation(TComponent* owner) : TForm(owner) {
    SetBorderStyle(bsDialog);
    SetBorderIcons({});
    SetPosition(poScreenCenter);
    SetClientSize(kWidth, kHeight);

    TFormBuilder build(*this);
    imBackground = build.Add<TImage>("imBackground", this, 0, 0, kWidth, kHeight);
    imSign = build.Add<TImage>("imSign", this, kSignLeft, kMessageTop, kSignSize, kSignSize);
    imSign->SetTransparent(true);
    LoadPicture(*imSign, "INFO_SIGN");
    messageText_ = build.Add<TMessageText>("lbMessage", this, kMessageLeft, kMessageTop,
                                           kMessageWidth, kMessageHeight);
    lbMessage = messageText_;
    StyleDialogText(*lbMessage, true);
    lbMessage->SetAutoSize(false);
    lbMessage->SetWordWrap(true);
    lbMessage->SetAlignment(taCenter);
    lbMessage->SetLayout(tlCenter);
    // A message is shown as it is written: an ampersand in a file name marks no accelerator.
    lbMessage->SetShowAccelChar(false);
    lbMessage->SetCaption("You Must Connect First !!");
    btnOK = build.Add<TRzBmpButton>("btnOK", this, (kWidth - kButtonWidth) / 2,
                                    kHeight - kBottomMargin - kButtonHeight, kButtonWidth,
                                    kButtonHeight);
    StyleDialogButton(*btnOK);
    btnOK->SetModalResult(mrOk);
    build.Handle(OnShow, [this](TObject* sender) { FormShow(sender); });
    build.Handle(btnOK->OnClick, [this](TObject* sender) { btnOKClick(sender); });
    build.Finish();
    LayOut();
}

TfmInformation::~TfmInformation() {
    if (fmInformation == this) fmInformation = nullptr;
}

void TfmInformation::SetMessage(const std::string& text) {
    lbMessage->SetCaption(text);
    LayOut();
}

TSize TfmInformation::MaxClientSize() const {
    TSize most{kMaxWidth, 1 << 20};
    const TRect area = Screen != nullptr ? Screen->WorkAreaRect() : TRect{};
    if (!IsRectEmpty(area)) {
        // The frame around the client area takes its part of the work area too.
        most.cx = std::min(most.cx, area.Width() - (Width() - ClientWidth()));
        most.cy = area.Height() - (Height() - ClientHeight());
    }
    // The usual box is never made smaller.
    return {std::max(most.cx, kWidth), std::max(most.cy, kHeight)};
}

void TfmInformation::LayOut() {
    const std::string text = lbMessage->Caption();
    TBitmap scratch(1, 1);
    TCanvas& canvas = *scratch.Canvas();
    canvas.SetFont(lbMessage->Font());
    // The size of text as the label draws it in that width.
    auto measured = [&canvas](const std::string& lines, int width) {
        TRect r = Rect(0, 0, width, 0);
        canvas.DrawText(lines.empty() ? std::string(" ") : lines, r, kTextFlags | DT_CALCRECT);
        return TSize{r.Width(), r.Height()};
    };
    const TTextMeasure measure = [&canvas](const std::string& piece) {
        return canvas.TextWidth(piece);
    };
    // The lines a message label of that width shows, and the height it needs for them.
    auto linesIn = [&](int width) {
        return Joined(BreakMessageLines(text, width - 2 * kTextRoom, measure));
    };
    auto heightIn = [&](int width) { return measured(linesIn(width), width).cy + 2 * kTextRoom; };

    int messageWidth = kMessageWidth;
    int messageHeight = kMessageHeight;
    const TSize usual = measured(text, kMessageWidth);
    if (usual.cx <= kMessageWidth && usual.cy <= kMessageHeight) {
        // The label's own word wrap holds it in the usual box.
        messageText_->ShowLines("", "");
    } else {
        const TSize most = MaxClientSize();
        const int widest = most.cx - kAroundWidth;
        messageWidth = widest;
        if (heightIn(widest) <= kMessageHeight) {
            // Wider first: the narrowest message that holds it at the usual height (more
            // room never takes more lines).
            int low = kMessageWidth + 1;
            while (low < messageWidth) {
                const int middle = (low + messageWidth) / 2;
                if (heightIn(middle) <= kMessageHeight) {
                    messageWidth = middle;
                } else {
                    low = middle + 1;
                }
            }
        }
        messageHeight = std::clamp(heightIn(messageWidth), kMessageHeight, most.cy - kAroundHeight);
        messageText_->ShowLines(text, linesIn(messageWidth));
    }

    const int width = messageWidth + kAroundWidth;
    const int height = messageHeight + kAroundHeight;
    const int messageBottom = kMessageTop + messageHeight;
    panel_ = Rect(kPanelInset, kPanelTop, width - kPanelInset, messageBottom + kGap);
    const bool resized = ClientWidth() != width || ClientHeight() != height;
    SetClientSize(width, height);
    imBackground->SetBounds(0, 0, width, height);
    if (backgroundSize_ != TSize{width, height}) {
        backgroundSize_ = {width, height};
        if (width == kWidth && height == kHeight) {
            LoadPicture(*imBackground, "INFO_BACKGROUND");
        } else {
            std::unique_ptr<TBitmap> picture = artwork::DrawInfoBackground(width, height, panel_);
            imBackground->Picture()->Assign(picture.get());
        }
    }
    imSign->SetBounds(kSignLeft, kMessageTop + (messageHeight - kSignSize) / 2, kSignSize,
                      kSignSize);
    lbMessage->SetBounds(kMessageLeft, kMessageTop, messageWidth, messageHeight);
    btnOK->SetBounds((width - kButtonWidth) / 2, height - kBottomMargin - kButtonHeight,
                     kButtonWidth, kButtonHeight);

    // A box of another size opens in the middle of the work area again.
    const TRect area = Screen != nullptr ? Screen->WorkAreaRect() : TRect{};
    if (resized && !IsRectEmpty(area)) {
        SetBounds(area.Left + std::max(0, (area.Width() - Width()) / 2),
                  area.Top + std::max(0, (area.Height() - Height()) / 2), Width(), Height());
    }
}

void TfmInformation::FormShow(TObject*) {
    LayOut();
    ISessionWindow* window = SessionWindow();
    if (window == nullptr) return;
    SetCaption(window->GetText("SID_INFO_TITLE"));
    btnOK->SetCaption(window->GetText("SID_EXIT_OK"));
}

void TfmInformation::btnOKClick(TObject*) {
    if (!FormState().Contains(fsModal)) Close();
}

}  // namespace dsp
