#pragma once
// Channel names as the processor keeps them: eight bytes of GBK, zero padded, with no
// terminator when all eight are used. A typed name loses its control characters and is cut at
// eight bytes, never inside a two-byte character. Names are shown through NameText
// (model/NameText.h).

#include <string_view>

#include "model/UnitImage.h"

namespace dsp {

// The eight-byte name of a typed (UTF-8) text.
ChannelNameBytes ChannelNameFromText(std::string_view text);

}  // namespace dsp
