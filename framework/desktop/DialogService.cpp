/*
 * Keeps the dialog service in force and a count of dialogs showing, and turns filter text into
 * entries. DialogService uses the toolkit's service while none is set, and SetDialogService
 * returns the pointer it replaces. Each TDialogShowing raises the count while it lives, so nested
 * dialogs stay counted.
 */
#include "framework/desktop/DialogService.h"

#include "framework/desktop/QtDialogService.h"

namespace dsp {

namespace {

// Null means the toolkit's service is in force.
IDialogService* installed = nullptr;
// Dialogs showing now (nested ones each count); UI thread only.
int showing = 0;

// Every separator yields a part, so "a|" gives "a" and an empty last part.
std::vector<std::string> SplitAt(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (true) {
        const auto end = text.find(separator, start);
        parts.push_back(
            text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return parts;
}

// Only spaces and tabs are trimmed; text of nothing else gives empty.
std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

}  // namespace

IDialogService& DialogService() {
    if (installed != nullptr) return *installed;
    return QtDialogService();
}

IDialogService* SetDialogService(IDialogService* service) {
    IDialogService* previous = installed;
    installed = service;
    return previous;
}

bool DialogShowing() { return showing > 0; }

TDialogShowing::TDialogShowing() { ++showing; }

TDialogShowing::~TDialogShowing() { --showing; }

std::vector<TFileFilter> ParseFilter(const std::string& filter) {
    std::vector<TFileFilter> filters;
    if (filter.empty()) return filters;
    const std::vector<std::string> parts = SplitAt(filter, '|');
    // Parts go in pairs: "A|*.a|B" gives one entry and drops "B".
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        TFileFilter f;
        f.description = parts[i];
        for (const std::string& pattern : SplitAt(parts[i + 1], ';')) {
            const std::string p = Trimmed(pattern);
            // Skips the empty patterns that ";;" or a trailing ";" leave.
            if (!p.empty()) f.patterns.push_back(p);
        }
        filters.push_back(std::move(f));
    }
    return filters;
}

}  // namespace dsp
