// The application of the picker journeys: the plot engine's save picker as the plot's pictures
// have it ("spPicture": the four picture formats, PNG chosen) and an open picker of property
// files that must exist ("opConfig": *.cfg the default extension), both starting in the folder
// given as the program's first argument. The toolkit's own dialogs show; the dialogs asked for
// and the answers given are logged:
//   file dialog save|open       a file dialog comes
//   file dialog chose NAME      it closed on NAME (as typed in it, before any extension)
//   file dialog cancelled
//   question TEXT               a message box comes (its text's first line)
//   answer Yes|No|OK|Cancel
//   picked NAME                 the picker took NAME

#include <string>

#include "framework/desktop/DialogService.h"
#include "plot/decor/iEditorBasicComponents.h"
#include "tests/realwindow/JourneyApp.h"

namespace dsp {
namespace {

std::string folder = ".";

// The toolkit's dialogs, each logged as it comes and goes.
class TLoggedDialogs : public IDialogService {
public:
    explicit TLoggedDialogs(IDialogService& host) : host_(host) {}

    TFileDialogAnswer RunFileDialog(const TFileDialogRequest& request) override {
        journey::Log(std::string("file dialog ") + (request.kind == fdSave ? "save" : "open"));
        TFileDialogAnswer answer = host_.RunFileDialog(request);
        if (!answer.accepted || answer.fileNames.empty()) {
            journey::Log("file dialog cancelled");
        } else {
            journey::Log("file dialog chose " + answer.fileNames.front());
        }
        return answer;
    }
    TColorDialogAnswer RunColorDialog(const TColorDialogRequest& request) override {
        return host_.RunColorDialog(request);
    }
    TFontDialogAnswer RunFontDialog(const TFontDialogRequest& request) override {
        return host_.RunFontDialog(request);
    }
    TPrintDialogAnswer RunPrintDialog(const TPrintDialogRequest& request) override {
        return host_.RunPrintDialog(request);
    }
    TModalResult RunMessageBox(const TMessageBoxRequest& request) override {
        journey::Log("question " + request.text.substr(0, request.text.find('\n')));
        const TModalResult result = host_.RunMessageBox(request);
        const char* name = result == mrYes  ? "Yes"
                           : result == mrNo ? "No"
                           : result == mrOk ? "OK"
                                            : "Cancel";
        journey::Log(std::string("answer ") + name);
        return result;
    }

private:
    IDialogService& host_;
};

class TfmPickers : public TiCustomEditorForm {
public:
    explicit TfmPickers(TComponent* owner) : TiCustomEditorForm(owner) {
        SetName("fmPickers");
        SetCaption("Journey Pickers");
        SetPosition(poDesigned);
        SetBounds(40, 40, 300, 120);

        auto* picture = new TiComponentEditorSavePicker(this);
        picture->SetName("spPicture");
        picture->SetParent(this);
        picture->SetBounds(20, 30, 120, 25);
        picture->SetCaption("Picture");
        picture->SetFilter(
            "Bitmap (*.bmp)|*.bmp|Enhanced Metafile (*.emf)|*.emf|JPEG File (*.jpg)|*.jpg|"
            "PNG (*.png)|*.png");
        picture->SetFilterIndex(4);
        picture->SetFileName("Untitled");
        picture->SetDefaultDir(folder);
        picture->OnChange = [picture](TObject*) { journey::Log("picked " + picture->FileName()); };

        auto* config = new TiComponentEditorOpenPicker(this);
        config->SetName("opConfig");
        config->SetParent(this);
        config->SetBounds(160, 30, 120, 25);
        config->SetCaption("Properties");
        config->SetFilter("Config (*.cfg)|*.cfg|All Files (*.*)|*.*");
        config->SetDefaultExt("cfg");
        config->SetFileMustExist(true);
        config->SetDefaultDir(folder);
        config->OnChange = [config](TObject*) { journey::Log("picked " + config->FileName()); };
    }
};

}  // namespace
}  // namespace dsp

int main(int argc, char** argv) {
    if (argc > 1) dsp::folder = argv[1];
    return dsp::journey::Run(argc, argv, [] {
        static dsp::TLoggedDialogs dialogs(dsp::DialogService());
        dsp::SetDialogService(&dialogs);
        dsp::TfmPickers* form = nullptr;
        dsp::CreateForm(form);
        dsp::journey::Watch(*form);
    });
}
