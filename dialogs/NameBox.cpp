/*
 * Keeps the name boxes free of control characters, both in text handed over and live in each box's
 * OnChange handler.
 */
#include "dialogs/NameBox.h"

#include <algorithm>

#include "framework/controls/Edit.h"
#include "framework/controls/EditBuffer.h"

namespace dsp {

namespace {

void DropControls(TEdit& box) {
    std::u32string chars = Utf8ToChars(box.Text());
    const auto beforeCaret =
        chars.begin() + std::min<std::ptrdiff_t>(box.CaretPos(), std::ssize(chars));
    // Counting the drops before the caret keeps it after the same character: "a\tb" with the caret
    // at 3 loses one character before it, so the caret goes to 2.
    const auto droppedBefore = std::count_if(chars.begin(), beforeCaret, IsTypedNameControl);
    if (std::erase_if(chars, IsTypedNameControl) == 0) return;
    const int caret = box.CaretPos() - static_cast<int>(droppedBefore);
    const bool modified = box.Modified();
    // Setting the text raises OnChange again, which then finds nothing to drop.
    box.SetText(CharsToUtf8(chars));
    box.SetSelStart(caret);
    // Restores the flag, so dropping characters does not change whether the box counts as
    // modified.
    box.SetModified(modified);
}

}  // namespace

std::string WithoutTypedNameControls(std::string_view utf8) {
    std::u32string chars = Utf8ToChars(utf8);
    std::erase_if(chars, IsTypedNameControl);
    return CharsToUtf8(chars);
}

TNotifyEvent NameBoxChange(TEdit& box) {
    return [&box](TObject*) { DropControls(box); };
}

}  // namespace dsp
