/*
 * Maps the channel strips' positions and indices to the texts shown beside the controls. Each
 * function depends only on its arguments.
 */
#include "mainwindow/StripTexts.h"

#include <algorithm>
#include <cstddef>

#include "framework/text/Format.h"
#include "mainwindow/SharedConstants.h"
#include "model/Encodings.h"

namespace dsp {

std::string GainText(int position) {
    if (position >= 0) return Format("+%3.1fdB", position / 10.0f);
    const int d = -position;
    // Below -200 each step is 0.5 dB. For example, -250 gives 20 + 50 / 2 = 45, shown as
    // "-45.0dB", and -280 gives "-60.0dB".
    const float level = d <= 200 ? d / 10.0f : 20.0f + (d - 200) / 2.0f;
    return Format("-%3.1fdB", level);
}

std::string DelayText(int position, int unit) {
    switch (unit) {
        case 1:
            // 96 counts make one millisecond, so 960 counts is 10 ms. Metres are position / 96
            // milliseconds times SpeedOfSound, divided by 1000.
            return Format("%4.3f m", position * static_cast<double>(SpeedOfSound) / 96.0 / 1000.0);
        case 2:
            return Format("%4.3f ft",
                          position * static_cast<double>(SpeedOfSound) / 96.0 * 3.2808 / 1000.0);
        default: return Format("%4.3f ms", position / 96.0);
    }
}

std::string DelayLineText(int markerLeft) {
    // Integer division truncates toward zero, so markerLeft 100 gives 10 dashes and 35 gives none.
    // The clamp bounds markers far to the left or right.
    const int count = (markerLeft - 40) / 6;
    return std::string(static_cast<std::size_t>(std::clamp(count, 0, 132)), '-');
}

std::string DelayDragLineText(int x) {
    return std::string(static_cast<std::size_t>(std::max(x, 0) / 6), '-');
}

std::string CrossoverFrequencyText(int index) {
    const double hz = FreqIndexToHz(index);
    if (hz >= 1000) return Format("%4.2fKHz", hz * 0.001);
    return Format("%4.1fHz", hz);
}

std::string ThresholdText(int position) { return Format("%+1.1fdB", position * 0.5); }

std::string CompressorTimeText(int position) { return Format("%3dms", position + 1); }

std::string GateTimeText(int position) { return Format("%dms", position + 1); }

std::string RatioText(int index) {
    // Checked before the range test, so RatioLimiter gives "Limit" even if it lies outside
    // RatioNames.
    if (index == RatioLimiter) return "Limit";
    if (index < 0 || static_cast<std::size_t>(index) >= RatioNames.size()) return "";
    return "1:" + std::string(RatioNames[static_cast<std::size_t>(index)]);
}

std::string KneeText(int position) { return Format("%ddB", position); }

bool IsNumericText(std::string_view text) {
    for (char c : text) {
        if ((c < '0' || c > '9') && c != '.') return false;
    }
    return true;
}

}  // namespace dsp
