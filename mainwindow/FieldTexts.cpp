#include "mainwindow/FieldTexts.h"

#include <algorithm>
#include <array>
#include <map>

#include "framework/text/Format.h"

namespace dsp {

namespace {

// The key of each TImageField, in its order.
// clang-format off
constexpr std::array<const char*, 34> kFieldKeys = {
    "SID_FIELD_BAND_GAIN",      "SID_FIELD_BAND_FREQ",       "SID_FIELD_BAND_Q",
    "SID_FIELD_BAND_TYPE",      "SID_FIELD_HPF_FREQ",        "SID_FIELD_LPF_FREQ",
    "SID_FIELD_HPF_SLOPE",      "SID_FIELD_LPF_SLOPE",       "SID_FIELD_GAIN",
    "SID_FIELD_POLARITY",       "SID_FIELD_DELAY",           "SID_FIELD_LINK",
    "SID_FIELD_GATE_ATTACK",    "SID_FIELD_GATE_RELEASE",    "SID_FIELD_GATE_HOLD",
    "SID_FIELD_GATE_THRESHOLD", "SID_FIELD_ROUTING",         "SID_FIELD_RATIO",
    "SID_FIELD_KNEE",           "SID_FIELD_COMP_ATTACK",     "SID_FIELD_COMP_RELEASE",
    "SID_FIELD_COMP_THRESHOLD", "SID_FIELD_BAND_BYPASS",     "SID_FIELD_INPUT_MUTE",
    "SID_FIELD_OUTPUT_MUTE",    "SID_FIELD_TEST_MODE",       "SID_FIELD_TEST_SINE",
    "SID_FIELD_DELAY_UNIT",     "SID_FIELD_INPUT_EQ_BYPASS", "SID_FIELD_OUTPUT_EQ_BYPASS",
    "SID_FIELD_LINK_CLAIM",     "SID_FIELD_LINK_WITHOUT_OWN",
    "SID_FIELD_LINK_NO_GROUP",  "SID_FIELD_LINK_TWO_GROUPS",
};
// clang-format on
static_assert(kFieldKeys.size() == static_cast<std::size_t>(TImageField::LinkTwoGroups) + 1);

std::string ChannelName(int ch) {
    return UnitImage::IsInput(ch) ? std::string("In") + static_cast<char>('A' + ch)
                                  : "Out" + std::to_string(ch - InputCount + 1);
}

// The channels of channel's side that a link mask names, as the window shows them:
// "Out1+Out4+Out5", or "none".
std::string LinkedChannels(int channel, std::uint16_t mask, const TTextOf& text) {
    const bool input = UnitImage::IsInput(channel);
    const int first = input ? 0 : InputCount;
    const int count = input ? InputCount : OutputCount;
    std::string names;
    for (int i = 0; i < count; ++i) {
        if (((mask >> i) & 1u) == 0) continue;
        if (!names.empty()) names += '+';
        names += ChannelName(first + i);
    }
    return names.empty() ? text("SID_FIELD_LINK_NONE") : names;
}

// What a repaired mask became, said of a value and of the channels of a link mask: shown in the
// window, saved in an upload's file, written into the processor's presets by a download.
struct TKeptKeys {
    const char* value;
    const char* link;
};
TKeptKeys KeptKeys(TRepairSource source) {
    switch (source) {
        case TRepairSource::Upload: return {"SID_INFO_HELD_SAVED", "SID_INFO_LINK_HELD_SAVED"};
        case TRepairSource::Download:
            return {"SID_INFO_HELD_WRITTEN", "SID_INFO_LINK_HELD_WRITTEN"};
        case TRepairSource::ReadBack:
        case TRepairSource::PresetFile: break;
    }
    return {"SID_INFO_HELD_SHOWN", "SID_INFO_LINK_HELD_SHOWN"};
}

// A link mask that made no group, as the channels it named and (repaired) those it names now:
// " (Out1+Out4, shown as Out4)".
std::string LinkHeldText(const TFieldFault& fault, TRepairSource source, const TTextOf& text) {
    const std::string held = LinkedChannels(fault.Channel, fault.Value, text);
    if (!fault.Kept) return Format(text("SID_INFO_LINK_HELD"), held);
    return Format(text(KeptKeys(source).link), held,
                  LinkedChannels(fault.Channel, *fault.Kept, text));
}

// " (15)", or for a mask the bits it kept: " (15, shown as 7)", in an upload's file " (15, saved
// as 7)".
std::string HeldText(const TFieldFault& fault, TRepairSource source, const TTextOf& text) {
    if (IsLinkGroupField(fault.Field)) return LinkHeldText(fault, source, text);
    const int held = fault.Value;
    if (!fault.Kept) return Format(text("SID_INFO_HELD"), held);
    return Format(text(KeptKeys(source).value), held, static_cast<int>(*fault.Kept));
}

// "preset 3 (448 fields), preset 5 (3 fields) and preset 9 (1 field)": every preset with
// repaired fields, in ascending order.
std::string PresetCounts(const std::vector<TFieldFault>& repaired, const TTextOf& text) {
    std::map<int, int> counts;
    for (const TFieldFault& fault : repaired) {
        if (fault.Preset > 0) ++counts[fault.Preset];
    }
    std::string words;
    std::size_t i = 0;
    for (const auto& [preset, count] : counts) {
        if (i > 0) words += text(i + 1 == counts.size() ? "SID_LIST_LAST" : "SID_LIST_SEPARATOR");
        words += count == 1 ? Format(text("SID_INFO_PRESET_FIELD"), preset)
                            : Format(text("SID_INFO_PRESET_FIELDS"), preset, count);
        ++i;
    }
    return words;
}

}  // namespace

std::string FieldText(const TFieldFault& fault, const TTextOf& text) {
    std::string words;
    const auto add = [&words](const std::string& part) {
        if (!words.empty()) words += ' ';
        words += part;
    };
    if (fault.Preset > 0) add(text("SID_FIELD_PRESET") + " " + std::to_string(fault.Preset));
    if (fault.Channel >= 0) add(ChannelName(fault.Channel));
    if (fault.Band >= 0) add(text("SID_FIELD_BAND") + " " + std::to_string(fault.Band + 1));
    add(text(kFieldKeys[static_cast<std::size_t>(fault.Field)]));
    return words;
}

std::string OutOfRangeText(const TFieldFault& fault, const TTextOf& text) {
    // Its value is in range: what is wrong is in its name, and the channels it named show it.
    if (IsLinkGroupField(fault.Field)) {
        TFieldFault found = fault;
        found.Kept.reset();
        return FieldText(found, text) + LinkHeldText(found, TRepairSource::ReadBack, text);
    }
    return Format(text("SID_INFO_OUT_OF_RANGE"),
                  FieldText(fault, text) + " " + std::to_string(fault.Value));
}

std::string RepairedMessage(const std::vector<TFieldFault>& repaired, TRepairSource source,
                            const TTextOf& text) {
    const std::string separator = text("SID_FIELD_SEPARATOR");
    std::string list;
    for (std::size_t i = 0; i < repaired.size() && i < kListedRepairs; ++i) {
        if (i > 0) list += separator;
        list += FieldText(repaired[i], text) + HeldText(repaired[i], source, text);
    }
    if (repaired.size() > kListedRepairs) {
        list += separator + Format(text("SID_INFO_AND_MORE"),
                                   static_cast<int>(repaired.size() - kListedRepairs));
    }
    switch (source) {
        case TRepairSource::Upload:
            return Format(text("SID_INFO_REPAIRED_UPLOAD"), PresetCounts(repaired, text), list);
        case TRepairSource::PresetFile: return Format(text("SID_INFO_REPAIRED_PRESET_FILE"), list);
        case TRepairSource::Download:
            return Format(text("SID_INFO_REPAIRED_DOWNLOAD"), PresetCounts(repaired, text), list);
        case TRepairSource::ReadBack: break;
    }
    // The link masks repaired in the current settings are written back; the rest is only shown.
    const auto link = [](const TFieldFault& f) { return IsLinkMaskField(f.Field); };
    const char* key =
        std::all_of(repaired.begin(), repaired.end(), link)   ? "SID_INFO_REPAIRED_LINKS_ONLY"
        : std::any_of(repaired.begin(), repaired.end(), link) ? "SID_INFO_REPAIRED_LINKS"
                                                              : "SID_INFO_REPAIRED";
    return Format(text(key), list);
}

}  // namespace dsp
