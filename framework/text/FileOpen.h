#pragma once
// Framework-internal: the one way a file is opened for reading, shared by the whole-file reader
// and the file stream.

#include <cstdint>
#include <string>

#include "framework/text/WholeFile.h"

namespace dsp::detail {

// A descriptor open for reading (reads block again) on a regular file of at most
// limit.maxBytes, with its size; or -1 with the reason and its kind (WholeFile.h). Nothing is
// read before the checks.
int OpenForReading(const std::string& fileName, const TReadLimit& limit, std::uint64_t& size,
                   std::string& reason, TReadFailure& failure);

}  // namespace dsp::detail
