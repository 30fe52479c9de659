/*
 * Shows a save dialog over the window of the form found up the owner chain, then keeps the chosen
 * name, the filter index and that filter's extension. BuildFilterList splits Filter at each '|'
 * and keeps only the parts that begin with '*', so "Text|*.txt|All|*.*" gives "*.txt" and "*.*".
 * ReturnExtOf and ApplyExtensionRule read that list by a filter index that starts at 1. Execute
 * rebuilds the list before each show, and the dialog calls ApplyExtensionRule as it completes a
 * name.
 */
#include "plot/decor/iSaveDialog.h"

#include "framework/controls/WinControl.h"
#include "framework/desktop/FileDialogs.h"
#include "framework/text/FileNames.h"
#include "framework/text/StrUtils.h"
#include "framework/text/Utf8.h"
#include "plot/engine/iPlotUtils.h"

namespace dsp {

// When FindOwnerForm yields no windowed control, the answer is false and window is left as it was;
// a found form whose handle is not yet allocated still gives true, with a null window.
bool DialogOwnerWindow(TComponent* component, HWND& window) {
    auto* owner = dynamic_cast<TWinControl*>(FindOwnerForm(component));
    if (owner == nullptr) return false;
    window = owner->HandleAllocated() ? owner->Handle() : HWND{};
    return true;
}

TiSaveDialog::TiSaveDialog(TComponent* owner)
    : TComponent(owner), FFilterList(std::make_unique<TStringList>()) {}

TiSaveDialog::~TiSaveDialog() = default;

void TiSaveDialog::BuildFilterList() {
    FFilterList->Clear();
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = FFilter.find('|', start);
        if (bar == std::string::npos) {
            // A part after the last bar is added only when it is not empty, so an empty Filter or
            // one ending in '|' adds nothing here.
            if (start < FFilter.size()) FFilterList->Add(FFilter.substr(start));
            break;
        }
        FFilterList->Add(FFilter.substr(start, bar - start));
        start = bar + 1;
    }
    // The loop runs backwards so that each Delete moves only entries already visited; descriptions
    // such as "Text" are dropped here.
    for (int i = FFilterList->Count() - 1; i >= 0; --i) {
        const std::string entry = FFilterList->Strings(i);
        if (entry.empty() || entry[0] != '*') FFilterList->Delete(i);
    }
}

std::string TiSaveDialog::ReturnExtOf(int filterIndex) const {
    // An index outside the list gives an empty extension, which makes ApplyExtensionRule return
    // the name unchanged.
    if (filterIndex < 1 || filterIndex > FFilterList->Count()) return {};
    // Dropping the leading '*' turns "*.txt" into ".txt"; a bare "*" gives an empty extension.
    return FFilterList->Strings(filterIndex - 1).substr(1);
}

std::string TiSaveDialog::ApplyExtensionRule(const std::string& fileName, int filterIndex) const {
    const std::string returnExt = ReturnExtOf(filterIndex);
    if (returnExt.empty() || returnExt == ".*") return fileName;
    const std::string ext = ExtractFileExt(fileName);
    if (!ext.empty()) {
        // The first pattern of that extension, whatever its case, must be the chosen one.
        int found = -1;
        for (int i = 0; i < FFilterList->Count(); ++i) {
            // SameText ignores case, so "*.TXT" matches the extension ".txt".
            if (SameText(FFilterList->Strings(i), "*" + ext)) {
                found = i;
                break;
            }
        }
        // With the list "*.txt" and "*.csv" and index 2: "data.csv" finds index 1 and is kept,
        // while "data.txt" finds index 0 and becomes "data.txt.csv".
        if (found == filterIndex - 1) return fileName;
    }
    return fileName + returnExt;
}

bool TiSaveDialog::Execute() {
    HWND window{};
    if (!DialogOwnerWindow(this, window)) return false;
    BuildFilterList();
    TSaveDialog dialog(nullptr);
    dialog.SetFilter(FFilter);
    dialog.SetFilterIndex(FFilterIndex);
    // The starting name is cut by Utf8Left to kMaxDialogFileName before it is shown.
    dialog.SetFileName(Utf8Left(FFileName, kMaxDialogFileName));
    dialog.SetDefaultExt(FDefaultExt);
    dialog.SetInitialDir(FDefaultDir.empty() ? std::string(".") : FDefaultDir);
    dialog.SetOptions(TOpenOptions{ofOverwritePrompt, ofHideReadOnly, ofPathMustExist});
    // The dialog asks whether to replace a file about the name that will be written, with the
    // extension of the filter chosen, not about the name as typed.
    dialog.OnCompleteName = [this](const std::string& name, int filterIndex) {
        return ApplyExtensionRule(name, filterIndex);
    };
    if (!dialog.Execute(window)) return false;
    FFileName = dialog.FileName();
    FFilterIndex = dialog.FilterIndex();
    // The extension is read from the list that was rebuilt at the start of this call.
    FReturnExt = ReturnExtOf(FFilterIndex);
    return true;
}

}  // namespace dsp
