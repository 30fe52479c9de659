#pragma once
// A test's files read and written whole as bytes.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace dsp::test {

// The file's bytes; none when it cannot be read.
inline std::vector<std::uint8_t> ReadFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

}  // namespace dsp::test
