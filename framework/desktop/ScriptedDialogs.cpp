/*
 * Implements the scripted dialog service declared in the header. The constructor installs the
 * object as the dialog service, and the destructor puts back whichever service was in force
 * before, so nested instances restore the right service only when destroyed in reverse order of
 * creation. The Answer methods and Cancel push entries onto one first-in-first-out queue. Each Run
 * override records its request, pulls the front entry through Take, which checks its kind, and
 * then checks the answer against what the request offers before building the reply.
 */
#include "framework/desktop/ScriptedDialogs.h"

#include <algorithm>

#include "framework/text/FileNames.h"

namespace dsp {

namespace {

// Phrases for the error messages; sdAny is the kind a Cancel entry carries, so it reads as a
// cancel.
const char* NameOf(TScriptedDialogKind kind) {
    switch (kind) {
        case sdFile: return "a file dialog";
        case sdColor: return "a colour dialog";
        case sdFont: return "a font dialog";
        case sdPrint: return "a print dialog";
        case sdMessageBox: return "a message box";
        case sdAny: return "a cancel";
    }
    return "";
}

}  // namespace

// SetDialogService returns the service it replaces, which is kept so the destructor can reinstate
// it.
TScriptedDialogs::TScriptedDialogs() { previous_ = SetDialogService(this); }

TScriptedDialogs::~TScriptedDialogs() { SetDialogService(previous_); }

void TScriptedDialogs::AnswerFiles(std::vector<std::string> fileNames, int filterIndex) {
    Queue({.kind = sdFile,
           .accepted = true,
           .fileNames = std::move(fileNames),
           .filterIndex = filterIndex});
}

void TScriptedDialogs::AnswerColor(TColorRef color) {
    Queue({.kind = sdColor, .accepted = true, .color = color});
}

void TScriptedDialogs::AnswerFont(const TLogFont& font, TColorRef color) {
    Queue({.kind = sdFont, .accepted = true, .color = color, .font = font});
}

// An empty fileName queues no name, so RunPrintDialog leaves the reply's fileName as it was; a
// non-empty one travels in fileNames, as a file dialog's names do.
void TScriptedDialogs::AnswerPrint(int printerIndex, TPrinterOrientation orientation, int copies,
                                   const std::string& fileName) {
    std::vector<std::string> fileNames;
    if (!fileName.empty()) fileNames = {fileName};
    Queue({.kind = sdPrint,
           .accepted = true,
           .fileNames = std::move(fileNames),
           .printerIndex = printerIndex,
           .orientation = orientation,
           .copies = copies});
}

void TScriptedDialogs::AnswerButton(TModalResult result) {
    Queue({.kind = sdMessageBox, .accepted = true, .result = result});
}

// A default Answer has kind sdAny and accepted false, so it fits any dialog in Take and every Run
// override treats it as a cancel.
void TScriptedDialogs::Cancel() { Queue(Answer{}); }

// The dialog is recorded as shown before any check, so Shown() lists even the dialog that raised.
// The front entry is removed before its kind is compared, so after a mismatch that answer is gone
// from the queue.
TScriptedDialogs::Answer TScriptedDialogs::Take(TScriptedDialogKind kind, const std::string& what) {
    NoteShown(kind);
    if (answers_.empty())
        throw EScriptedDialogError(std::string(NameOf(kind)) +
                                   " was shown with no answer queued: " + what);
    Answer a = std::move(answers_.front());
    answers_.pop_front();
    // For example, with AnswerColor queued when a file dialog appears, the error reads "a file
    // dialog was shown, but the next answer is a colour dialog's".
    if (a.kind != kind && a.kind != sdAny)
        throw EScriptedDialogError(std::string(NameOf(kind)) +
                                   " was shown, but the next answer is " + NameOf(a.kind) +
                                   "'s: " + what);
    return a;
}

// The request is recorded and the answer consumed before it is validated, so a rejected answer
// still counts as used.
TFileDialogAnswer TScriptedDialogs::RunFileDialog(const TFileDialogRequest& request) {
    fileRequests_.push_back(request);
    // The title, or the proposed file name when there is no title, names the dialog in errors.
    const Answer a = Take(sdFile, request.title.empty() ? request.fileName : request.title);
    TFileDialogAnswer answer;
    // A cancel returns a default-constructed reply.
    if (!a.accepted) return answer;
    if (a.fileNames.empty()) throw EScriptedDialogError("a file dialog was answered with no file");
    if (a.fileNames.size() > 1 && !request.allowMultiSelect)
        throw EScriptedDialogError("several files were chosen in a dialog that takes one");
    // filterIndex may equal filters.size(), since 0 keeps the proposed filter; with three filters,
    // 0 to 3 pass and 4 raises.
    if (a.filterIndex < 0 || a.filterIndex > static_cast<int>(request.filters.size()))
        throw EScriptedDialogError("the filter chosen is not one the dialog offers");
    // As the toolkit's dialog, a dialog for an existing file does not close on a name that names
    // none, unless the program gives names a default extension and checks them itself.
    if (request.kind == fdOpen && request.fileMustExist && request.defaultExt.empty()) {
        for (const std::string& name : a.fileNames) {
            if (!FileExists(name))
                throw EScriptedDialogError("the dialog takes only a file that exists, and \"" +
                                           name + "\" names none");
        }
    }
    answer.accepted = true;
    answer.fileNames = a.fileNames;
    answer.filterIndex = a.filterIndex;
    return answer;
}

TColorDialogAnswer TScriptedDialogs::RunColorDialog(const TColorDialogRequest& request) {
    colorRequests_.push_back(request);
    const Answer a = Take(sdColor, "");
    TColorDialogAnswer answer;
    answer.accepted = a.accepted;
    // A cancel hands back the request's own colour with accepted false.
    answer.color = a.accepted ? a.color : request.color;
    return answer;
}

TFontDialogAnswer TScriptedDialogs::RunFontDialog(const TFontDialogRequest& request) {
    fontRequests_.push_back(request);
    const Answer a = Take(sdFont, request.font.lfFaceName);
    TFontDialogAnswer answer;
    answer.accepted = a.accepted;
    // As with colours, a cancel returns the request's font and colour.
    answer.font = a.accepted ? a.font : request.font;
    answer.color = a.accepted ? a.color : request.color;
    return answer;
}

TPrintDialogAnswer TScriptedDialogs::RunPrintDialog(const TPrintDialogRequest& request) {
    printRequests_.push_back(request);
    const Answer a = Take(sdPrint, "");
    TPrintDialogAnswer answer;
    answer.accepted = a.accepted;
    // The request's printer, orientation and copies are filled in first, so a cancelled dialog
    // returns them unchanged.
    answer.printerIndex = request.printerIndex;
    answer.orientation = request.orientation;
    answer.copies = request.copies;
    if (!a.accepted) return answer;
    // printerIndex indexes request.printers, so valid values run from 0 to size minus one; an
    // empty list rejects every accepted answer.
    if (a.printerIndex < 0 || a.printerIndex >= static_cast<int>(request.printers.size()))
        throw EScriptedDialogError("the printer chosen is not one the dialog offers");
    answer.printerIndex = a.printerIndex;
    answer.orientation = a.orientation;
    answer.copies = a.copies;
    if (!a.fileNames.empty()) answer.fileName = a.fileNames.front();
    return answer;
}

TModalResult TScriptedDialogs::RunMessageBox(const TMessageBoxRequest& request) {
    messageRequests_.push_back(request);
    const Answer a = Take(sdMessageBox, request.text);
    // A cancel becomes mrCancel, which, like any other result, must map from one of the offered
    // buttons through ModalResultOf.
    const TModalResult result = a.accepted ? a.result : mrCancel;
    const bool offered = std::any_of(request.buttons.begin(), request.buttons.end(),
                                     [&](TMsgDlgBtn b) { return ModalResultOf(b) == result; });
    if (!offered)
        throw EScriptedDialogError("the message box \"" + request.text +
                                   "\" offers no button for the answer queued");
    return result;
}

}  // namespace dsp
