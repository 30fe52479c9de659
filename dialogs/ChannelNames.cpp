/*
 * Turns typed UTF-8 text into the processor's name bytes: control characters dropped, converted to
 * GBK within the field's size, and zero padded.
 */
#include "dialogs/ChannelNames.h"

#include <algorithm>
#include <string>

#include "dialogs/NameBox.h"
#include "framework/text/Gbk.h"

namespace dsp {

ChannelNameBytes ChannelNameFromText(std::string_view text) {
    const std::string gbk =
        Utf8ToGbkField(WithoutTypedNameControls(text), ChannelNameBytes{}.size());
    ChannelNameBytes name{};
    std::copy(gbk.begin(), gbk.end(), name.begin());
    return name;
}

}  // namespace dsp
