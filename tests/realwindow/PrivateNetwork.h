#pragma once
// Whether this process runs in a private network namespace, where loopback is the only network
// interface: programs that put addresses on the loopback or talk to a simulator run only there.

#include <string>

namespace dsp::realwindow {

bool NetworkIsPrivate();

// The editor's default processor address, which the tests put on the namespace's loopback.
inline constexpr char kProcessorAddress[] = "192.168.2.1";

// Puts the editor's default processor address on the loopback (already there is fine); false
// and why when it cannot.
bool AddProcessorAddressToLoopback(std::string& error);

}  // namespace dsp::realwindow
