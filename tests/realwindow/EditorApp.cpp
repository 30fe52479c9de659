// The editor itself in a real window: its forms made as the program makes them, the main window
// first, then every dialog; the connect scan finds the processor on the editor's default address
// (the test puts the simulator there) and leaves the machine's serial ports alone. Besides the
// journey's log of the main window's controls, the value boxes' texts and every move of the
// keyboard focus are logged:
//   <box> OnChange <text>       a value box's text changed
//   focus <form> <control>      the control that holds the focus now; a control without a name
//                               (the field inside a value box) is logged by its box's name, the
//                               form by its own name when no control of it has the focus
//   link state <code>           the session is told of its link's state (logged before the
//                               session acts on it: what it shows then runs a loop of its own)
//   marker <view> <x> <y>       after each page switch, for every response view that shows,
//                               where its third band's marker lies in the view
//   image shown                 the main window has shown a whole image (the captions and the
//                               thumbs follow)
//   captions <InA> .. <Out6>    after each image shown, the channel page buttons' captions
//                               ("Out1 2=1 3=1": Out2 and Out3 follow Out1)
//   message <text>              the information dialog shows, with this message
//   link button <caption>       the editor has taken the link down at the user's request (its
//                               link button, OffLine): the button's caption then
//   thumb <fader> <x> <y>       after each page switch and each image shown, for every channel
//                               page's gain fader that shows, the middle of its thumb in the
//                               fader
//   fmNetwork buttons enabled   the scan dialog's buttons came back: its scan ended ("No Device
//                               found", "Link Broken")
// The scan dialog is watched too, as fmNetwork, under the caption its show gives it, and so are
// the link-selection dialog, the preset recall and Store Preset dialogs and the information
// dialog (under their English captions) and the preset Name box.
// With the argument "menus", a menu item chosen is logged (menu <item>) and does nothing else,
// so that a journey through the menus opens no dialog; the language items still switch the
// language. With "single", the editor runs once per user and display: a later start hands over
// to the first.

#include <string>
#include <vector>

#include "app/ProgramForms.h"
#include "components/LMyFFTDrawPhase.h"
#include "dialogs/FInformation.h"
#include "dialogs/FLinkSel.h"
#include "dialogs/FRecallPreset.h"
#include "dialogs/FStoreName.h"
#include "dialogs/FStorePreset.h"
#include "framework/controls/Form.h"
#include "framework/controls/FormMenu.h"
#include "framework/controls/Label.h"
#include "framework/controls/Menus.h"
#include "framework/controls/MessageParams.h"
#include "framework/os/SerialPortList.h"
#include "framework/runtime/Application.h"
#include "framework/runtime/Timer.h"
#include "link/LinkMessages.h"
#include "link/forms/FNetWorkScan.h"
#include "mainwindow/FMain.h"
#include "mainwindow/SharedConstants.h"
#include "tests/realwindow/JourneyApp.h"
#include "widgets/panels/RzBmpBtn.h"
#include "widgets/styled/AdvTrackBar.h"
#include "widgets/styled/CurvyControls.h"

namespace dsp {
namespace {

// The name the log gives a control: its own, or its nearest named parent's.
std::string LoggedName(const TControl* control) {
    while (control != nullptr && control->Name().empty()) control = control->Parent();
    return control != nullptr ? control->Name() : std::string("?");
}

// The value boxes are no edits of the framework's: their texts are logged here
// ("cvdDelayInA OnChange 2.000 ms").
void LogValueBoxes(TCustomForm& form) {
    for (int i = 0; i < form.ComponentCount(); ++i) {
        auto* box = dynamic_cast<TCurvyEdit*>(form.Components(i));
        if (box == nullptr) continue;
        TNotifyEvent previous = box->OnChange;
        box->OnChange = [box, previous](TObject* sender) {
            journey::Log(box->Name() + " OnChange " + box->Text());
            if (previous) previous(sender);
        };
    }
}

void LogMenuChoices(TMenuItem& parent) {
    for (int i = 0; i < parent.Count(); ++i) {
        TMenuItem* item = parent.Items(i);
        if (item->Count() > 0) {
            LogMenuChoices(*item);
            continue;
        }
        const TNotifyEvent language = parent.Name() == "LanguageSel" ? item->OnClick : nullptr;
        item->OnClick = [item, language](TObject* sender) {
            journey::Log("menu " + item->Name());
            if (language) language(sender);
        };
    }
}

void LogFocusMoves(TCustomForm& form) {
    TCustomForm* f = &form;
    form.SetWindowProc([f, previous = form.WindowProc()](TMessage& message) {
        previous(message);
        if (message.Msg != CM_FOCUSCHANGED) return;
        journey::Log("focus " + f->Name() + " " + LoggedName(FocusedControlOf(message)));
    });
}

void LogLinkStates(TCustomForm& form) {
    form.SetWindowProc([previous = form.WindowProc()](TMessage& message) {
        if (message.Msg == WM_LINK_STATE)
            journey::Log("link state " + std::to_string(message.WParam));
        previous(message);
    });
}

// Where the thumb of each channel page's gain fader that shows lies, in the fader's own pixels,
// for a journey that drags it.
void LogGainThumbs(const TfmMain& main) {
    for (int ch = 0; ch < kChannelCount; ++ch) {
        const auto* fader = main.StripControl<TAdvTrackBar>("isGain", ch);
        if (fader == nullptr || !fader->Showing()) continue;
        const TRect thumb = fader->ThumbRect();
        journey::Log("thumb " + fader->Name() + " " +
                     std::to_string((thumb.Left + thumb.Right) / 2) + " " +
                     std::to_string((thumb.Top + thumb.Bottom) / 2));
    }
}

// The channel page buttons' captions, which show the link groups, in channel order.
void LogPageCaptions(const TfmMain& main) {
    std::string line = "captions";
    for (int ch = 0; ch < kChannelCount; ++ch) {
        const auto* button = main.StripControl<TRzBmpButton>("rzbMenu", ch);
        line += " " + (button != nullptr ? button->Caption() : std::string("?"));
    }
    journey::Log(line);
}

// Where the third band's marker lies on each response view that shows once a page switch is
// done, in the view's own pixels, and the gain fader's thumb, for a journey that drags them.
void LogMarkersAfterPageSwitches(TfmMain& main) {
    constexpr int kBand = 2;
    std::vector<LMyFFTDrawPhase*> views;
    for (int i = 0; i < main.ComponentCount(); ++i) {
        if (auto* view = dynamic_cast<LMyFFTDrawPhase*>(main.Components(i))) views.push_back(view);
    }
    for (int page = 0; page < TfmMain::kPageCount; ++page) {
        auto* button = main.Control<TRzBmpButton>("rzbMenu" + TfmMain::PageName(page));
        if (button == nullptr) continue;
        button->OnClick = [&main, views, previous = button->OnClick](TObject* sender) {
            if (previous) previous(sender);
            LogGainThumbs(main);
            for (const LMyFFTDrawPhase* view : views) {
                if (!view->Showing()) continue;
                const TPoint at = view->GetBlockPos(kBand);
                journey::Log("marker " + view->Name() + " " +
                             std::to_string(at.X + view->GetPlotLeft()) + " " +
                             std::to_string(at.Y + view->GetPlotTop()));
            }
        };
    }
}

// The scan dialog's buttons come back only from its timers, once its scan has ended.
void LogScanButtons(TfmNetwork& scan) {
    for (TTimer* timer : {scan.tmConnect, scan.tmLinkBroken}) {
        timer->SetOnTimer([&scan, previous = timer->OnTimer()](TObject* sender) {
            const bool before = scan.btnOK->Enabled();
            if (previous) previous(sender);
            if (!before && scan.btnOK->Enabled()) journey::Log("fmNetwork buttons enabled");
        });
    }
}

}  // namespace
}  // namespace dsp

int main(int argc, char** argv) {
    using namespace dsp;
    return journey::Run(argc, argv, [] {
        SetSerialDeviceScan(false);
        Application->SetTitle(std::string(AppTitle) + " " + std::string(AppVersion));
        if (journey::HasArgument("single")) TfmMain::SetSingleInstanceName("dsp-journey-editor");
        CreateProgramForms();
        if (journey::HasArgument("menus")) LogMenuChoices(*FormMenu(*fmMain)->Items());
        for (int i = 0; i < FormCount(); ++i) LogFocusMoves(*Forms(i));
        LogValueBoxes(*fmMain);
        LogLinkStates(*fmMain);
        LogMarkersAfterPageSwitches(*fmMain);
        fmMain->OnImageShown = [previous = fmMain->OnImageShown](TObject* sender) {
            if (previous) previous(sender);
            journey::Log("image shown");
            LogPageCaptions(*fmMain);
            LogGainThumbs(*fmMain);
        };
        // The link button takes the link down a moment after its click (the processor may still
        // answer what it was asked): logged once it has.
        if (auto* down = dynamic_cast<TTimer*>(fmMain->FindComponent("tmDisconnect"))) {
            down->SetOnTimer([previous = down->OnTimer()](TObject* sender) {
                if (previous) previous(sender);
                const auto* button = fmMain->Control<TRzBmpButton>("rzbMenuLink");
                journey::Log("link button " + (button != nullptr ? button->Caption() : "?"));
            });
        }
        fmInformation->OnShow = [previous = fmInformation->OnShow](TObject* sender) {
            journey::Log("message " + fmInformation->lbMessage->Caption());
            if (previous) previous(sender);
        };
        // Argument "chinese": the forms' texts in Simplified Chinese from the start.
        if (journey::HasArgument("chinese")) {
            if (auto* chinese =
                    dynamic_cast<TMenuItem*>(fmMain->FindComponent("ChineseSimplified")))
                chinese->Click();
        }
        journey::Watch(*fmMain);
        LogScanButtons(*fmNetwork);
        fmNetwork->SetName("fmNetwork");
        fmNetwork->SetCaption("Connect");
        journey::Watch(*fmNetwork);
        journey::Watch(*fmLinkSel);
        // The caption their show gives them, which finds their windows.
        fmRecallPreset->SetCaption("Recall Preset");
        journey::Watch(*fmRecallPreset);
        fmStorePreset->SetCaption("Store Preset");
        journey::Watch(*fmStorePreset);
        journey::Watch(*fmStoreName);
        fmInformation->SetName("fmInformation");
        fmInformation->SetCaption("Information");
        journey::Watch(*fmInformation);
    });
}
