#pragma once
// TfmInformation: the editor's one message box for errors and refusals meant for the user.
// Callers give it the message (with the main window's GetText) through SetMessage, then show the
// dialog modally; OK closes it. The dialog itself sets only its caption and its button's text,
// each time it is shown, in the current language.
//
// A message that fits the usual 360 x 150 box shows in it. A longer one makes the box wider
// (up to 600 pixels of client area), then taller, until the whole wrapped message shows in the
// panel; the box stays within the screen's work area and centred on it. Every show lays the box
// out again for the message it holds.

#include <string>

#include "framework/controls/Form.h"
#include "framework/graphics/Geometry.h"

namespace dsp {

class TImage;
class TLabel;
class TRzBmpButton;

class TfmInformation : public TForm {
public:
    explicit TfmInformation(TComponent* owner);
    ~TfmInformation() override;

    // Shows text as the message (in lbMessage) and lays the box out for it, at once when the box
    // shows already.
    void SetMessage(const std::string& text);
    // The sunken panel of the background, which holds the sign and the message.
    TRect MessagePanel() const { return panel_; }

    void FormShow(TObject* sender);
    void btnOKClick(TObject* sender);

    TImage* imBackground = nullptr;
    TImage* imSign = nullptr;
    TLabel* lbMessage = nullptr;
    TRzBmpButton* btnOK = nullptr;

private:
    class TMessageText;

    // Sizes the box, the panel and the message for lbMessage's caption and places the rest.
    void LayOut();
    // The largest client area the box may take on this screen.
    TSize MaxClientSize() const;

    TMessageText* messageText_ = nullptr;
    TRect panel_;
    // The size the background picture was made for (0 x 0: none yet).
    TSize backgroundSize_{0, 0};
};

extern TfmInformation* fmInformation;

}  // namespace dsp
