// The processor's preset slots and the names shown in the two preset dialogs.

#include <algorithm>
#include <string>

#include "framework/core/Exceptions.h"
#include "model/Lunitcontrol.h"
#include "model/NameText.h"

namespace dsp {

namespace {

// Reply bytes that mark a used slot in the preset map.
constexpr std::uint8_t PresetMapUsed = 0xFF;
constexpr std::string_view DefaultPresetName = "Default Preset";

}  // namespace

bool LUnitControl::SetPresetMap(std::span<const std::uint8_t> payload) {
    if (payload.size() < FPresetUsed.size()) return false;
    for (std::size_t k = 0; k < FPresetUsed.size(); ++k) {
        FPresetUsed[k] = payload[k] == PresetMapUsed ? 1 : 0;
    }
    return true;
}

void LUnitControl::SetPresetUsed(int k) {
    if (k < 0 || k >= PresetSlotCount) throw EListError::IndexOutOfBounds(k);
    FPresetUsed[static_cast<std::size_t>(k)] = 1;
}

bool LUnitControl::SetPresetName(std::span<const std::uint8_t> name) {
    if (name.size() < FImage.PresetName.size()) return false;
    std::copy_n(name.begin(), FImage.PresetName.size(), FImage.PresetName.begin());
    return true;
}

bool LUnitControl::ShowPresetName(int n, std::span<const std::uint8_t> payload) {
    constexpr std::size_t nameSize = sizeof(PresetNameBytes);
    if (payload.size() < 1 + nameSize || n < 1 || n > PresetSlotCount) return false;
    // The name, then a blank for each byte from its terminating zero on: the grid's column
    // keeps its width whatever the name's length.
    const std::span<const std::uint8_t> name = payload.subspan(1, nameSize);
    const auto end = std::find(name.begin(), name.end(), std::uint8_t{0});
    const auto padding = static_cast<std::size_t>(name.end() - end);
    const std::string text = NameText(name) + std::string(padding, ' ');
    host_.SetRecallPresetName(n, text);
    host_.SetStorePresetName(n - 1, text);
    return true;
}

void LUnitControl::ResetPresetGrids() {
    const std::string name(DefaultPresetName);
    for (int n = 1; n <= PresetSlotCount; ++n) {
        host_.SetRecallPresetName(n, name);
        host_.SetStorePresetName(n - 1, name);
    }
}

}  // namespace dsp
