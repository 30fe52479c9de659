#include "dialogs/ChannelNames.h"

#include <algorithm>
#include <string>

#include "framework/text/Gbk.h"
#include "model/NameText.h"

namespace dsp {

ChannelNameBytes ChannelNameFromText(std::string_view text) {
    const std::string gbk = Utf8ToGbkField(WithoutNameControls(text), ChannelNameBytes{}.size());
    ChannelNameBytes name{};
    std::copy(gbk.begin(), gbk.end(), name.begin());
    return name;
}

}  // namespace dsp
