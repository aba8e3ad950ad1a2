#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// What every fuzz target shares: its input as text, and a check that ends the run as a finding.
namespace fuzz {

inline std::string_view asText(const uint8_t* data, size_t size) {
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

// A broken promise of the code under test: libFuzzer keeps the input that led here.
inline void check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

}  // namespace fuzz
