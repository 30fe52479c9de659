#pragma once
// Memory a real processor may hold that this project's editor never writes: a name set from the
// front panel with a control byte in it, bytes left after a name's end, a field a newer firmware
// uses beyond the editor's range, link masks that make no groups, memory never written at all.
// The simulator can start with it.

#include <optional>
#include <string_view>

#include "tools/sim/ProcessorMemory.h"

namespace dsp::sim {

enum class OddMemory {
    TabInName,       // InA's name "Ki<TAB>ck"
    AfterNameEnd,    // Out1's name "Out1", a zero, then "XYZ"
    GainOutOfRange,  // InA band 1's gain code 65535
    LinksDisagree,   // Out4's link mask names Out1, Out4, Out5 and Out6; Out1's only Out1
    AllFF,           // every byte 0xFF
};

// The kind a start option names: "tab-in-name", "after-name-end", "gain-out-of-range",
// "links-disagree", "all-ff".
std::optional<OddMemory> OddMemoryNamed(std::string_view name);

// Puts the odd bytes into the current settings and stores the same image as user preset 3.
void PutOddMemory(ProcessorMemory& memory, OddMemory kind);

}  // namespace dsp::sim
