#pragma once
// Framework-internal: where the keys come in. A key the display hands a visible top-level window
// of the program is that window's: the toolkit may name another window its active window (a
// dialog gone before the window manager came to it, a focus word that came late or never), or
// none, and would then deliver the key as another window's or not as the active window's (the
// menu bar's keyboard mode needs its window active). Before the toolkit takes such a key, the
// window the display gave it to is made the toolkit's active window; where a modal window bars
// that window, the modal window takes the activation, as a click on the barred window gives it,
// and the key goes there. Keys the toolkit's own popups take (an open menu, a dropped list)
// stay theirs.

#include <cstdint>

namespace dsp {

// From now on, every key the display hands the program goes to the window the display gave it
// to, as above. Once per application; the forms' windows call it as they are made.
void WatchKeyArrival();

// Notes that the display handed the key (its time, key code and press or release) to the
// window of that id. The watch notes every key the X display sends; a test on another platform
// notes the key itself before the toolkit takes it.
void NoteKeyFromDisplay(std::uint32_t time, std::uint32_t keyCode, bool press,
                        std::uint64_t window);

}  // namespace dsp
