#pragma once
// The information dialog's background at any size: the scan dialog's blue gradient with its
// diagonal lines, and a sunken panel (dark upper and left edges, light lower and right ones)
// where the sign and the message sit. The artwork draws it at the dialog's usual size; the
// dialog draws it again for a message that needs more room.

#include <memory>

#include "framework/graphics/Bitmap.h"

namespace dsp::artwork {

std::unique_ptr<TBitmap> DrawInfoBackground(int width, int height, const TRect& panel);

}  // namespace dsp::artwork
