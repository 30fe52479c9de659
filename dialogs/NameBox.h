#pragma once
// The edit boxes a name is typed into (a channel's, a preset's). A TAB or a line break has no
// place in a name: it would go to the processor as it is and show as a blank everywhere else.
// These boxes drop control characters as they are typed, pasted or set; the caret stays after
// the character it followed.

#include "framework/core/Object.h"

namespace dsp {

class TEdit;

// The OnChange handler that keeps the box's text free of control characters.
TNotifyEvent NameBoxChange(TEdit& box);

}  // namespace dsp
