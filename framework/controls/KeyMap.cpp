/*
 * Keeps one program-wide table of 256 virtual keys, each with a held bit and a toggle bit, and
 * translates the toolkit's key events into classic virtual-key codes. VirtualKeyOf turns a
 * QKeyEvent into a code. SetKeyState and SyncModifierKeys write the table, and GetKeyState,
 * CurrentShiftState and KeyDataToShiftState read it back. MakeKeyData builds the key-message word
 * whose Alt bit KeyDataToShiftState reads.
 */
#include "framework/controls/KeyMap.h"

#include <array>

#include "framework/controls/KeyMapQt.h"
#include "framework/core/FrameworkAccess.h"

namespace dsp {

namespace {

// Indexed by virtual-key code 0 to 255: down while the key is held, toggled flipping at each fresh
// press.
struct TKeyboardState {
    std::array<bool, 256> down{};
    std::array<bool, 256> toggled{};
};

// A function-local static, made on first use and shared by every caller.
TKeyboardState& Keyboard() {
    static TKeyboardState state;
    return state;
}

// Keys of the main keyboard that have no letter or digit of their own, by the character they
// give with and without Shift.
int PunctuationKey(int key) {
    // Both characters a key gives map to one code, whichever of them the event names, so '=' and
    // '+' both give VK_OEM_PLUS.
    switch (key) {
        case Qt::Key_Equal:
        case Qt::Key_Plus: return VK_OEM_PLUS;
        case Qt::Key_Minus:
        case Qt::Key_Underscore: return VK_OEM_MINUS;
        case Qt::Key_Comma:
        case Qt::Key_Less: return VK_OEM_COMMA;
        case Qt::Key_Period:
        case Qt::Key_Greater: return VK_OEM_PERIOD;
        case Qt::Key_Slash:
        case Qt::Key_Question: return VK_OEM_2;
        case Qt::Key_Semicolon:
        case Qt::Key_Colon: return VK_OEM_1;
        case Qt::Key_QuoteLeft:
        case Qt::Key_AsciiTilde: return VK_OEM_3;
        case Qt::Key_BracketLeft:
        case Qt::Key_BraceLeft: return VK_OEM_4;
        case Qt::Key_Backslash:
        case Qt::Key_Bar: return VK_OEM_5;
        case Qt::Key_BracketRight:
        case Qt::Key_BraceRight: return VK_OEM_6;
        case Qt::Key_Apostrophe:
        case Qt::Key_QuoteDbl: return VK_OEM_7;
        // Shifted digits of the main keyboard are their digit keys.
        case Qt::Key_Exclam: return '1';
        case Qt::Key_At: return '2';
        case Qt::Key_NumberSign: return '3';
        case Qt::Key_Dollar: return '4';
        case Qt::Key_Percent: return '5';
        case Qt::Key_AsciiCircum: return '6';
        case Qt::Key_Ampersand: return '7';
        case Qt::Key_Asterisk: return '8';
        case Qt::Key_ParenLeft: return '9';
        case Qt::Key_ParenRight: return '0';
        // 0 means no virtual key is known for it.
        default: return 0;
    }
}

// Keypad digits map by offset, so Qt::Key_7 gives VK_NUMPAD0 + 7. Period and Comma both give
// VK_DECIMAL. 0 tells VirtualKeyOf to fall back to the main keyboard.
int KeypadKey(int key) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return VK_NUMPAD0 + (key - Qt::Key_0);
    switch (key) {
        case Qt::Key_Plus: return VK_ADD;
        case Qt::Key_Minus: return VK_SUBTRACT;
        case Qt::Key_Asterisk: return VK_MULTIPLY;
        case Qt::Key_Slash: return VK_DIVIDE;
        case Qt::Key_Period:
        case Qt::Key_Comma: return VK_DECIMAL;
        case Qt::Key_Enter: return VK_RETURN;
        default: return 0;
    }
}

}  // namespace

short GetKeyState(int virtualKey) {
    // Codes outside 0 to 255 read as neither held nor toggled.
    if (virtualKey < 0 || virtualKey > 255) return 0;
    const TKeyboardState& k = Keyboard();
    const auto i = static_cast<std::size_t>(virtualKey);
    // Held sets 0x8000, which makes the short negative, and CurrentShiftState tests for exactly
    // that. Bit 0 carries the toggle, so a held and toggled key gives 0x8001.
    return static_cast<short>((k.down[i] ? 0x8000 : 0) | (k.toggled[i] ? 1 : 0));
}

void SetKeyState(TFrameworkKey, int virtualKey, bool down) {
    // Code 0 is refused here, though GetKeyState reads it.
    if (virtualKey <= 0 || virtualKey > 255) return;
    TKeyboardState& k = Keyboard();
    const auto i = static_cast<std::size_t>(virtualKey);
    // The toggle flips only on an up-to-down change, so repeated downs without a release leave it
    // alone. Two full presses bring it back to false.
    if (down && !k.down[i]) k.toggled[i] = !k.toggled[i];
    k.down[i] = down;
}

// Clears both the held and the toggle bits of every key.
void ResetKeyboardState() { Keyboard() = TKeyboardState{}; }

TShiftState CurrentShiftState() {
    TShiftState shift;
    if (GetKeyState(VK_SHIFT) < 0) shift.Include(ssShift);
    if (GetKeyState(VK_CONTROL) < 0) shift.Include(ssCtrl);
    if (GetKeyState(VK_MENU) < 0) shift.Include(ssAlt);
    return shift;
}

// Shift and Ctrl come from the table, but Alt comes from the key data's own bit, as MakeKeyData
// sets it.
TShiftState KeyDataToShiftState(LPARAM keyData) {
    TShiftState shift;
    if (GetKeyState(VK_SHIFT) < 0) shift.Include(ssShift);
    if (GetKeyState(VK_CONTROL) < 0) shift.Include(ssCtrl);
    if (keyData & kKeyDataAltDown) shift.Include(ssAlt);
    return shift;
}

// Lays the word out as classic key messages do: a repeat count of 1 in the low bits, bit 30 when
// the key was already down, bit 31 on release, plus the Alt flag.
LPARAM MakeKeyData(bool alt, bool wasDown, bool goingUp) {
    LPARAM data = 1;
    if (alt) data |= kKeyDataAltDown;
    if (wasDown) data |= LPARAM{1} << 30;
    if (goingUp) data |= LPARAM{1} << 31;
    return data;
}

int VirtualKeyOf(const QKeyEvent& event) {
    const int key = event.key();
    // The keypad is tried first so its digits and operators give numpad codes; keys KeypadKey
    // returns 0 for fall through to the mapping below.
    if (event.modifiers() & Qt::KeypadModifier) {
        if (const int vk = KeypadKey(key)) return vk;
    }
    // Letters and digits use their uppercase ASCII character as the code; F-keys go by offset, so
    // F5 gives VK_F1 + 4.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return '0' + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return VK_F1 + (key - Qt::Key_F1);
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return VK_RETURN;
        case Qt::Key_Escape: return VK_ESCAPE;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return VK_TAB;
        case Qt::Key_Backspace: return VK_BACK;
        case Qt::Key_Space: return VK_SPACE;
        case Qt::Key_Shift: return VK_SHIFT;
        case Qt::Key_Control: return VK_CONTROL;
        case Qt::Key_Alt:
        case Qt::Key_AltGr: return VK_MENU;
        case Qt::Key_Meta: return VK_LWIN;
        case Qt::Key_Menu: return VK_APPS;
        case Qt::Key_CapsLock: return VK_CAPITAL;
        case Qt::Key_NumLock: return VK_NUMLOCK;
        case Qt::Key_ScrollLock: return VK_SCROLL;
        case Qt::Key_Pause: return VK_PAUSE;
        case Qt::Key_Print: return VK_SNAPSHOT;
        case Qt::Key_PageUp: return VK_PRIOR;
        case Qt::Key_PageDown: return VK_NEXT;
        case Qt::Key_End: return VK_END;
        case Qt::Key_Home: return VK_HOME;
        case Qt::Key_Left: return VK_LEFT;
        case Qt::Key_Up: return VK_UP;
        case Qt::Key_Right: return VK_RIGHT;
        case Qt::Key_Down: return VK_DOWN;
        case Qt::Key_Insert: return VK_INSERT;
        case Qt::Key_Delete: return VK_DELETE;
        case Qt::Key_Help: return VK_HELP;
        case Qt::Key_Clear: return VK_CLEAR;
        // Everything else goes through the punctuation table, which gives 0 for unknown keys.
        default: return PunctuationKey(key);
    }
}

// Makes the table follow the modifiers an event carries, even if their own presses never arrived;
// toggles flip only where a key goes from up to down.
void SyncModifierKeys(Qt::KeyboardModifiers modifiers) {
    SetKeyState(kFrameworkKey, VK_SHIFT, (modifiers & Qt::ShiftModifier) != 0);
    SetKeyState(kFrameworkKey, VK_CONTROL, (modifiers & Qt::ControlModifier) != 0);
    SetKeyState(kFrameworkKey, VK_MENU, (modifiers & Qt::AltModifier) != 0);
}

}  // namespace dsp
