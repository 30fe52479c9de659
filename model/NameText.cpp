#include "model/NameText.h"

#include "framework/text/Gbk.h"

namespace dsp {

std::string NameText(std::span<const std::uint8_t> bytes) {
    std::string gbk;
    for (const std::uint8_t b : bytes) {
        if (b == 0) break;
        // A control byte is never the second byte of a two-byte character, so replacing it
        // splits nothing that was whole.
        gbk += IsNameControl(b) ? ' ' : static_cast<char>(b);
    }
    return GbkToUtf8(gbk);
}

}  // namespace dsp
