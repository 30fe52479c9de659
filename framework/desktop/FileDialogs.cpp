#include "framework/desktop/FileDialogs.h"

#include <utility>

#include "framework/desktop/MessageBox.h"
#include "framework/text/FileNames.h"
#include "framework/text/StrUtils.h"

namespace dsp {

namespace {

// The folder of the file chosen last in any file dialog of this run, open or save alike.
std::string& LastFolder() {
    static std::string folder;
    return folder;
}

}  // namespace

TOpenDialog::TOpenDialog(TComponent* owner)
    : TCommonDialog(owner), files_(std::make_unique<TStringList>()) {}

TOpenDialog::~TOpenDialog() = default;

void TOpenDialog::SetDefaultExt(const std::string& value) {
    defaultExt_ = !value.empty() && value.front() == '.' ? value.substr(1) : value;
}

namespace {

// The name's last component ends with "." and ext (in any letter case) behind a name of its own.
bool EndsWithExtension(const std::string& name, const std::string& ext) {
    const std::string file = ExtractFileName(name);
    return file.size() > ext.size() + 1 && file[file.size() - ext.size() - 1] == '.' &&
           SameText(file.substr(file.size() - ext.size()), ext);
}

// The extension of a pattern that names one ("*.prs" gives "prs"); empty for "*.*", "*" and
// patterns with further wildcards.
std::string PatternExtension(const std::string& pattern) {
    if (pattern.size() < 3 || pattern.compare(0, 2, "*.") != 0) return {};
    const std::string ext = pattern.substr(2);
    return ext.find_first_of("*?[") == std::string::npos ? ext : std::string();
}

}  // namespace

std::string TOpenDialog::WithDefaultExt(const std::string& name, int filterIndex) const {
    if (defaultExt_.empty()) return name;
    if (Kind() == fdOpen) {
        if (!ExtractFileExt(name).empty()) return name;
        // An existing file without extension is what the user opened.
        return FileExists(name) ? name : name + "." + defaultExt_;
    }
    // A save dialog writes what its filter shows: a point inside the name ("Club v1.2",
    // "live.bak") is no extension of the files the filter lists, and the name gets one behind
    // it. Only a filter for every file leaves any extension the user typed.
    const std::vector<TFileFilter> filters = ParseFilter(filter_);
    const std::vector<std::string> patterns =
        filterIndex >= 1 && filterIndex <= static_cast<int>(filters.size())
            ? filters[static_cast<std::size_t>(filterIndex - 1)].patterns
            : std::vector<std::string>{};
    std::string appended = defaultExt_;
    if (EndsWithExtension(name, defaultExt_)) return name;
    for (const std::string& pattern : patterns) {
        const std::string ext = PatternExtension(pattern);
        if (ext.empty()) {
            if (ExtractFileExt(name).size() > 1) return name;
            continue;
        }
        if (EndsWithExtension(name, ext)) return name;
        if (&pattern == &patterns.front()) appended = ext;
    }
    return !name.empty() && name.back() == '.' ? name + appended : name + "." + appended;
}

std::string TOpenDialog::BoxCaption() const {
    if (!title_.empty()) return title_;
    return Kind() == fdSave ? "Save As" : "Open";
}

bool TOpenDialog::Acceptable(const std::string& name, HWND owner) const {
    const std::string folder = ExtractFileDir(name);
    if (options_.Contains(ofPathMustExist) && !folder.empty() && !DirectoryExists(folder)) {
        MessageBox(owner, name + "\nPath does not exist.\nCheck the path and try again.",
                   BoxCaption(), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (Kind() == fdOpen && options_.Contains(ofFileMustExist) && !FileExists(name)) {
        MessageBox(owner, name + "\nFile not found.\nCheck the file name and try again.",
                   BoxCaption(), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (Kind() == fdSave && options_.Contains(ofOverwritePrompt) && FileExists(name)) {
        const int answer = MessageBox(owner, name + " already exists.\nDo you want to replace it?",
                                      BoxCaption(), MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2);
        return answer == IDYES;
    }
    return true;
}

bool TOpenDialog::Execute(HWND owner) {
    TFileDialogRequest request;
    request.kind = Kind();
    request.owner = owner;
    request.title = title_;
    // As the classic platform's dialogs do, a dialog starts where the user last chose a file,
    // unless the program names a folder (a folder gone since counts as none).
    request.initialDir = initialDir_;
    if (request.initialDir.empty() && DirectoryExists(LastFolder()))
        request.initialDir = LastFolder();
    request.fileName = fileName_;
    request.defaultExt = defaultExt_;
    request.filters = ParseFilter(filter_);
    request.filterIndex = filterIndex_;
    request.allowMultiSelect = Kind() == fdOpen && options_.Contains(ofAllowMultiSelect);
    request.fileMustExist = Kind() == fdOpen && options_.Contains(ofFileMustExist);

    DoShow();
    std::vector<std::string> chosen;
    int chosenFilter = 0;
    while (true) {
        const TFileDialogAnswer answer = DialogService().RunFileDialog(request);
        if (!answer.accepted || answer.fileNames.empty()) {
            DoClose();
            return false;
        }
        chosen.clear();
        bool acceptable = true;
        const int filter = answer.filterIndex > 0 ? answer.filterIndex : request.filterIndex;
        for (const std::string& name : answer.fileNames) {
            // Every question is about the name the file will have, not the one typed.
            std::string completed = WithDefaultExt(name, filter);
            if (OnCompleteName) completed = OnCompleteName(completed, filter);
            chosen.push_back(std::move(completed));
            if (!Acceptable(chosen.back(), owner)) {
                acceptable = false;
                break;
            }
        }
        if (acceptable) {
            chosenFilter = answer.filterIndex;
            break;
        }
        // Shown again with the name the user gave, as the system dialog stays open.
        request.fileName = chosen.back();
        if (answer.filterIndex > 0) request.filterIndex = answer.filterIndex;
    }

    fileName_ = chosen.front();
    files_->Clear();
    for (const std::string& name : chosen) files_->Add(name);
    if (chosenFilter > 0) filterIndex_ = chosenFilter;
    const std::string ext = ExtractFileExt(fileName_);
    const bool different =
        !defaultExt_.empty() && !SameText(ext.empty() ? ext : ext.substr(1), defaultExt_);
    if (different) {
        options_.Include(ofExtensionDifferent);
    } else {
        options_.Exclude(ofExtensionDifferent);
    }
    const std::string folder = ExtractFileDir(fileName_);
    if (!folder.empty()) LastFolder() = folder;
    if (!options_.Contains(ofNoChangeDir) && !folder.empty()) SetCurrentDir(folder);
    DoClose();
    return true;
}

}  // namespace dsp
