// The combo box's keyboard: the search string, the list styles' incremental search with its
// 1500 ms time-out, the editable styles' type-ahead completion, completion when the program sets
// the text, and the key-press rules.

#include <algorithm>

#include "framework/controls/EditBuffer.h"
#include "framework/controls/KeyMap.h"
#include "framework/controls/MessageParams.h"
#include "framework/controls/StdControlSupport.h"
#include "widgets/panels/RzCmboBx.h"

namespace dsp {

namespace {

// Control characters as KeyPress delivers them. Keys below 32 go to the control-key branches of
// EditableKey and RaiseKeyPress instead of being inserted.
constexpr char16_t kBackspace = 8;
constexpr char16_t kEnter = 13;
constexpr char16_t kEscape = 27;
constexpr char16_t kCtrlC = 3;
constexpr char16_t kCtrlV = 22;
constexpr char16_t kCtrlX = 24;

// True for either half of a UTF-16 surrogate pair. Such halves skip the completion logic, and
// DefaultHandler then reloads the search string from the text.
bool IsSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }

}  // namespace

// ---- search string

std::string TRzCustomComboBox::SearchString() const { return CharsToUtf8(searchString_); }

// An empty search string makes the next list-style key start a new search from its own letter.
void TRzCustomComboBox::ClearSearchString() { searchString_.clear(); }

// Sounds only when beepOnInvalidKey_ is set, so every refused key and failed search below is
// silent otherwise.
void TRzCustomComboBox::Beep() {
    if (beepOnInvalidKey_) MessageBeep();
}

// Disabling the timer before setting the interval restarts the count, so the time-out runs from
// the latest key rather than the first.
void TRzCustomComboBox::RestartSearchTimer() {
    timer_->SetEnabled(false);
    timer_->SetInterval(1500);
    timer_->SetEnabled(true);
}

// keyCount_ is 1 only while ListSearchKey runs, so a tick during a search leaves the string alone.
// Otherwise the timer stops, and the next key starts a new search.
void TRzCustomComboBox::SearchTimerFired() {
    if (keyCount_ != 0) return;
    timer_->SetEnabled(false);
    ClearSearchString();
}

// Exact lookup through IndexOf. On a miss the selection is left unchanged and false comes back.
bool TRzCustomComboBox::FindItem(const std::string& text) {
    const int index = IndexOf(text);
    if (index < 0) return false;
    SetItemIndex(index);
    return true;
}

// Like FindItem but through FindString, the same lookup the incremental search and the completion
// use.
bool TRzCustomComboBox::FindClosestItem(const std::string& text) {
    const int index = FindString(text);
    if (index < 0) return false;
    SetItemIndex(index);
    return true;
}

// CompleteText returns at once while completing_ is false, so text forced here gets no completion
// tail. Equal text is not set again.
void TRzCustomComboBox::ForceText(const std::string& text) {
    if (Text() == text) return;
    completing_ = false;
    SetText(text);
    completing_ = true;
}

// The edit buffer's caret, which EditableKey uses as a position in searchString_.
int TRzCustomComboBox::CaretPos() { return Field().Buffer().Caret(); }

// ---- key press rules

void TRzCustomComboBox::KeyDown(TKeyCode& key, TShiftState shift) {
    const bool alt = shift.Contains(ssAlt);
    // List styles: read-only swallows every key. Navigation keys move the selection, so they clear
    // the search and the next letter searches afresh; the base class still handles them.
    if (ListStyle()) {
        if (readOnly_) {
            key = 0;
            return;
        }
        switch (key) {
            case VK_ESCAPE:
            case VK_PRIOR:
            case VK_NEXT:
            case VK_END:
            case VK_HOME:
            case VK_LEFT:
            case VK_UP:
            case VK_RIGHT:
            case VK_DOWN: ClearSearchString(); break;
            default: break;
        }
        TCustomComboBox::KeyDown(key, shift);
        return;
    }
    // Remembered so the KeyPress that follows an Alt chord skips the completion logic once.
    sysKeyDown_ = alt;
    // Read-only editable styles drop Alt chords except with F4.
    if (alt && readOnly_ && key != VK_F4) {
        key = 0;
        return;
    }
    if (AutoComplete()) {
        switch (key) {
            // Scrolling keys change the selection, not what was typed. typing_ makes the next
            // CompleteText leave the resulting text alone, the search restarts, and read-only
            // drops these keys.
            case VK_PRIOR:
            case VK_NEXT:
            case VK_UP:
            case VK_DOWN:
                typing_ = true;
                ClearSearchString();
                if (readOnly_) key = 0;
                break;
            // Caret movement keeps the text, so the search string is reloaded from the whole
            // visible text for the next key to edit.
            case VK_END:
            case VK_HOME:
            case VK_LEFT:
            case VK_RIGHT: searchString_ = Utf8ToChars(Text()); break;
            // Shift+Insert pastes. With editing allowed, pastePending_ makes DefaultHandler
            // complete the pasted text once the base class has handled the message; otherwise the
            // paste is dropped.
            case VK_INSERT:
                if (shift.Contains(ssShift)) {
                    if (allowEdit_) {
                        pastePending_ = true;
                    } else {
                        key = 0;
                    }
                }
                break;
            // Works out the text as it will be after Delete: the selection, or one character at
            // the caret when nothing is selected. E.g. "abcd" with SelStart 1 and SelLength 0
            // gives "acd". At or past the end nothing is removed.
            case VK_DELETE: {
                std::u32string text = Utf8ToChars(Text());
                const int start = Field().Buffer().SelStart();
                const int length = std::max(Field().Buffer().SelLength(), 1);
                if (start < static_cast<int>(text.size())) {
                    text.erase(static_cast<std::size_t>(start),
                               static_cast<std::size_t>(
                                   std::min<int>(length, static_cast<int>(text.size()) - start)));
                }
                searchString_ = text;
                const bool allSelected = Field().Buffer().SelLength() == Field().Buffer().Length();
                // Without allowEdit_, Delete passes only when it clears the whole text.
                if (!allowEdit_ && !allSelected) key = 0;
                break;
            }
            case VK_F4:
                if (readOnly_) key = 0;
                break;
            default: break;
        }
    }
    // A key zeroed above never reaches the base class.
    if (key != 0) TCustomComboBox::KeyDown(key, shift);
}

// The rules every typed key passes, then OnKeyPress, then AutoDropDown.
void TRzCustomComboBox::KeyPress(char16_t& key) {
    // List styles: keys 32 to 255 feed the incremental search and Backspace shortens it. Both
    // consume the key themselves; other keys fall through to RaiseKeyPress.
    if (ListStyle()) {
        if (readOnly_) {
            key = 0;
            return;
        }
        if (key >= 32 && key <= 255) {
            ListSearchKey(key);
            return;
        }
        if (key == kBackspace) {
            ListBackspace(key);
            return;
        }
    } else {
        // The character of an Alt chord, flagged by KeyDown, bypasses completion and clears the
        // flag.
        if (sysKeyDown_) {
            sysKeyDown_ = false;
        } else if (readOnly_) {
            // Read-only: Enter can still move focus by posting a Tab key-down. Only Ctrl+C
            // survives, so copying still works.
            if (tabOnEnter_ && key == kEnter && !DroppedDown() && HandleAllocated()) {
                PostMessage(Handle(), WM_KEYDOWN, VK_TAB, 0);
            }
            if (key != kCtrlC) key = 0;
            return;
        } else if (AutoComplete() && !IsSurrogate(key)) {
            EditableKey(key);
            return;
        }
    }
    char16_t typed = key;
    RaiseKeyPress(typed);
    key = typed;
}

void TRzCustomComboBox::RaiseKeyPress(char16_t& key) {
    // With tabOnEnter_, Enter becomes a posted Tab key-down unless the list is open.
    if (tabOnEnter_ && key == kEnter && !DroppedDown()) {
        key = 0;
        if (HandleAllocated()) PostMessage(Handle(), WM_KEYDOWN, VK_TAB, 0);
        return;
    }
    // csDropDown with a MaxLength refuses a printable key once the text is full and no selection
    // would be replaced. E.g. MaxLength 5, text "abcde", nothing selected: beep and the key is
    // zeroed.
    if (Style() == csDropDown && MaxLength() > 0 && key >= 32 &&
        static_cast<int>(Utf8ToChars(Text()).size()) >= MaxLength() &&
        Field().Buffer().SelLength() == 0) {
        Beep();
        key = 0;
        return;
    }
    TCustomComboBox::KeyPress(key);
    // AutoDropDown closes an open list on Tab and opens a closed one on any other key except
    // Backspace and Escape.
    if (AutoDropDown()) {
        if (key == VK_TAB) {
            if (DroppedDown()) SetDroppedDown(false);
        } else if (key != kBackspace && key != kEscape && !DroppedDown()) {
            SetDroppedDown(true);
        }
    }
}

// ---- list styles: incremental search

void TRzCustomComboBox::SelectFound(int index) {
    // A found item is selected and raises Click and then Change, as ListBackspace does.
    SetItemIndex(index);
    Click();
    Change();
}

// The key is appended to a copy, so a miss beeps and leaves searchString_ as it was. E.g. "ap"
// plus 'p' looks for "app"; if found, that item is selected and searchString_ becomes "app".
void TRzCustomComboBox::ListSearchKey(char16_t& key) {
    // While keyCount_ is 1, SearchTimerFired does not clear the string.
    keyCount_ = 1;
    std::u32string copy = searchString_;
    copy += static_cast<char32_t>(key);
    const int index = FindString(CharsToUtf8(copy));
    if (index >= 0) {
        SelectFound(index);
        searchString_ = copy;
        char16_t typed = key;
        // OnKeyPress sees only keys that matched. What it does to the key is ignored, because the
        // key is zeroed below anyway.
        RaiseKeyPress(typed);
    } else {
        Beep();
    }
    // Every key, matched or not, restarts the time-out.
    RestartSearchTimer();
    keyCount_ = 0;
    // The character never reaches the list itself.
    key = 0;
}

// Backspace is always consumed, and an empty search beeps. Removing the last character clears the
// selection (index -1) and raises the events. Otherwise the shorter prefix is searched again, e.g.
// "app" becomes "ap", and the string stays shortened even on a miss.
void TRzCustomComboBox::ListBackspace(char16_t& key) {
    char16_t typed = key;
    key = 0;
    if (searchString_.empty()) {
        Beep();
        return;
    }
    searchString_.pop_back();
    if (searchString_.empty()) {
        SetItemIndex(-1);
        Click();
        Change();
        ClearSearchString();
        RaiseKeyPress(typed);
        return;
    }
    const int index = FindString(CharsToUtf8(searchString_));
    if (index >= 0) {
        SelectFound(index);
        RaiseKeyPress(typed);
    } else {
        Beep();
    }
}

// ---- editable styles: type-ahead completion

bool TRzCustomComboBox::DoAutoComplete(char16_t key) {
    // Returns false for an empty search or no match, and EditableKey then handles the key itself.
    const std::string search = CharsToUtf8(searchString_);
    if (search.empty()) return false;
    const int index = FindString(search);
    if (index < 0) return false;
    const int before = ItemIndex();
    const std::u32string item = Utf8ToChars(Items()->Strings(index));
    const int typed = static_cast<int>(searchString_.size());
    // keepSearchCase_ keeps the letters as typed: "APP" against "Apple" shows "APPle", and typing_
    // keeps CompleteText from acting on that SetText. Otherwise the item is selected with its own
    // case; index -1 first makes the second call a change even when the index was already
    // selected.
    if (keepSearchCase_) {
        // The user's letters, then the rest of the item.
        std::u32string shown = searchString_;
        if (item.size() > searchString_.size()) shown += item.substr(searchString_.size());
        typing_ = true;
        SetText(CharsToUtf8(shown));
        typing_ = false;
    } else {
        SetItemIndex(-1);
        SetItemIndex(index);
    }
    Click();
    Change();
    // The key that completed the text still reaches OnKeyPress, though the edit never sees it
    // (a paste completes without a key).
    if (key != 0) {
        char16_t offered = key;
        TCustomComboBox::KeyPress(offered);
    }
    // The caret after what was typed, the completion's tail selected.
    Field().SetSelection(typed, std::max(static_cast<int>(item.size()) - typed, 0));
    Invalidate();
    // OnMatch fires only when the item index differs from the one before the completion.
    if (ItemIndex() != before && OnMatch) OnMatch(this);
    return true;
}

// Works on a copy of searchString_ and commits it only once the key is accepted. Caret and
// selection are read before any text changes.
void TRzCustomComboBox::EditableKey(char16_t& key) {
    std::u32string copy = searchString_;
    const int caret = CaretPos();
    const int selStart = Field().Buffer().SelStart();
    const int selLength = Field().Buffer().SelLength();
    const int size = static_cast<int>(copy.size());
    switch (key) {
        // At or past the end, Backspace drops the last search character. Otherwise, with editing
        // allowed, it cuts the selection or the character before the caret. E.g. "appl" with the
        // caret at 4 gives "app", which is completed again.
        case kBackspace: {
            if (copy.empty()) {
                Beep();
                return;
            }
            if (caret >= size) {
                copy.pop_back();
            } else if (selLength > 0 && allowEdit_) {
                copy.erase(static_cast<std::size_t>(std::min(selStart, size)),
                           static_cast<std::size_t>(selLength));
            } else if (allowEdit_ && caret > 0) {
                copy.erase(static_cast<std::size_t>(caret - 1), 1);
            }
            Change();
            // Backspacing to nothing clears the selection, the text (with keepSearchCase_) and the
            // search, and raises the events; the key itself is consumed.
            if (copy.empty()) {
                char16_t typed = key;
                SetItemIndex(-1);
                if (keepSearchCase_) SetText("");
                ClearSearchString();
                Click();
                Change();
                RaiseKeyPress(typed);
                key = 0;
                return;
            }
            searchString_ = copy;
            if (DoAutoComplete(key)) key = 0;
            return;
        }
        // enterPressed_ makes the next CompleteText keep the search string as typed instead of
        // reloading it from the text.
        case kEnter: {
            if (DroppedDown() && OnSelEndOk) OnSelEndOk(this);
            enterPressed_ = true;
            char16_t typed = key;
            RaiseKeyPress(typed);
            key = typed;
            return;
        }
        // Paste and cut are left to the edit, and pastePending_ makes DefaultHandler complete the
        // result; without allowEdit_ they are dropped.
        case kCtrlV:
        case kCtrlX:
            if (!allowEdit_) {
                key = 0;
            } else {
                pastePending_ = true;
            }
            return;
        // Escape resets the search, and the key reaches the control only while the list is open.
        case kEscape:
            ClearSearchString();
            if (!DroppedDown()) key = 0;
            return;
        default: break;
    }
    // Other control keys only pass through OnKeyPress.
    if (key < 32) {
        char16_t typed = key;
        RaiseKeyPress(typed);
        key = typed;
        return;
    }
    // OnKeyPress may change or cancel the key before it is inserted.
    RaiseKeyPress(key);
    if (key == 0) return;
    const std::u32string old = searchString_;
    // The key goes in at the caret or replaces the selection. E.g. search "ab" with the "b"
    // selected (start 1, length 1) and key 'x' gives "ax".
    int at = std::min(caret, size);
    if (selLength > 0) {
        const int start = std::min(selStart, size);
        copy.erase(static_cast<std::size_t>(start),
                   static_cast<std::size_t>(std::min(selLength, size - start)));
        at = start;
    }
    copy.insert(static_cast<std::size_t>(at), 1, static_cast<char32_t>(key));
    searchString_ = copy;
    if (DoAutoComplete(key)) {
        key = 0;
        return;
    }
    if (allowEdit_) {
        // The edit keeps what was typed, without a completion tail; the key goes in next.
        typing_ = true;
        SetText(CharsToUtf8(old));
        typing_ = false;
        Field().SetSelection(std::min(at, static_cast<int>(old.size())), 0);
        return;
    }
    // Without allowEdit_, an unmatched key is refused and the search string restored.
    Beep();
    searchString_ = old;
    key = 0;
}

// ---- text set by the program

void TRzCustomComboBox::CompleteText() {
    // typing_ is reset here whatever the outcome, so each flag suppresses one call only.
    const bool typing = typing_;
    typing_ = false;
    // Completion of program-set text runs only for csDropDown with the list closed, and never at
    // design time.
    if (!completing_ || typing || !AutoComplete() || Style() != csDropDown || DroppedDown() ||
        ComponentState().Contains(csDesigning)) {
        return;
    }
    // After Enter the typed search string is kept. Otherwise the new text becomes the search.
    if (enterPressed_) {
        enterPressed_ = false;
    } else {
        searchString_ = Utf8ToChars(Text());
    }
    if (searchString_.empty()) return;
    const int index = FindString(CharsToUtf8(searchString_));
    if (index < 0) return;
    const int typed = static_cast<int>(searchString_.size());
    const int length = static_cast<int>(Utf8ToChars(Items()->Strings(index)).size());
    // completing_ is off while the item is selected, so the text that selection sets does not
    // complete again.
    completing_ = false;
    SetItemIndex(index);
    completing_ = true;
    // Selects the completion's tail after the typed part. E.g. "ap" completed to "apple" selects 3
    // characters from position 2.
    Field().SetSelection(typed, std::max(length - typed, 0));
    Invalidate();
}

void TRzCustomComboBox::DefaultHandler(TMessage& message) {
    // The base class handles the message first, so the text already holds the paste or the
    // surrogate character when the search string is reloaded.
    TCustomComboBox::DefaultHandler(message);
    // The flag is cleared on the next key message whether or not completion runs. The completion
    // passes key 0, so no KeyPress is forwarded.
    if ((message.Msg == WM_KEYDOWN || message.Msg == WM_CHAR) && pastePending_) {
        pastePending_ = false;
        if (allowEdit_ && IsEditable() && AutoComplete()) {
            searchString_ = Utf8ToChars(Text());
            DoAutoComplete(0);
        }
    }
    if (message.Msg == WM_CHAR && IsEditable() && IsSurrogate(CharOf(message))) {
        // Characters beyond the basic plane are typed as they come; the search follows the text.
        searchString_ = Utf8ToChars(Text());
    }
}

void TRzCustomComboBox::DoExit() {
    // Leaving clears the search. In csDropDown, non-empty text with no exact match in the list
    // raises OnNotInList before the base DoExit.
    ClearSearchString();
    if (Style() == csDropDown) {
        const std::string text = Text();
        if (!text.empty() && IndexOf(text) < 0 && OnNotInList) OnNotInList(this);
    }
    TCustomComboBox::DoExit();
}

}  // namespace dsp
