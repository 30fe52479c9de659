#pragma once
// The values the processor takes for each field of its settings, as the simulator knows them:
// its own table, kept apart from the editor's (the simulator is an oracle beside the editor).
// A value outside is a fault of the editor, counted in the simulator's record.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/sim/ProcessorMemory.h"

namespace dsp::sim {

// One text for each field of a command's payload that holds a value out of range; empty when
// every field is in range, for commands without such fields, and for payloads too short to hold
// the fields (the memory reports those).
std::vector<std::string> CommandRangeFaults(std::uint8_t code,
                                            const std::vector<std::uint8_t>& payload);

// One text for each field of a stored image (a preset written block by block) that holds a value
// out of range. The status and reserved bytes and the high byte of the outputs' whole-EQ bypass
// mask (a unit file does not keep it) are not looked at.
std::vector<std::string> ImageRangeFaults(const MemoryImage& image);

}  // namespace dsp::sim
