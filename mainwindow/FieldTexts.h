#pragma once
// Fields of the parameter image named in the window's words, for the messages that tell the user
// of values the editor cannot show: a file refused for one, and the processor's memory repaired.
// Channels and bands are named as the window shows them, bands from 1.

#include <functional>
#include <string>
#include <vector>

#include "model/ImageRanges.h"

namespace dsp {

// The text of a key in the language shown (the main window's GetText).
using TTextOf = std::function<std::string(const std::string& key)>;

// "InA band 1 gain", "Out2 compressor threshold", "preset 3 InA gate hold".
std::string FieldText(const TFieldFault& fault, const TTextOf& text);

// The line under a file's refusal: "InA gate threshold 181 is out of range"; for a link mask that
// disagrees with its side's groups what is wrong and the channels it names: "Out4 link mask
// names channels it cannot lead (Out1+Out4+Out5+Out6)".
std::string OutOfRangeText(const TFieldFault& fault, const TTextOf& text);

// Where the image with the fields repaired came from, which the message says with what became of
// them.
enum class TRepairSource {
    // The processor's current settings read back: the link masks repaired are written back,
    // the other fields only shown.
    ReadBack,
    // The processor's presets uploaded: the unit file holds them repaired.
    Upload,
    // A preset file opened: its link masks are shown and sent as repaired.
    PresetFile,
    // A unit file downloaded: its presets' link masks are written to the processor as repaired.
    Download,
};

// The message after an image with repaired fields was taken: each field with the value it held
// (a mask also with the bits it kept; a link mask that made no group with the channels it named
// and names now), at most kListedRepairs of them and then how many more. Fields of presets (an
// upload's, a download's) name every preset repaired first, with how many of its fields were. A
// read-back writes the link masks it repaired to the processor and only shows the other fields:
// the message says which. A file is never changed: the message of a file opened says so.
inline constexpr std::size_t kListedRepairs = 10;
std::string RepairedMessage(const std::vector<TFieldFault>& repaired, TRepairSource source,
                            const TTextOf& text);

}  // namespace dsp
