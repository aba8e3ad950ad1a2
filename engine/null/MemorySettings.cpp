/*
 * Backs the raw string reads, writes and erases with an in-memory map. A missing key reads as
 * nullopt, which keeps it distinct from a stored empty string.
 */
#include "engine/null/MemorySettings.h"

namespace engine {

std::optional<std::string> MemorySettings::readValue(const std::string& key) const {
    const auto found = _values.find(key);
    if (found == _values.end()) {
        return std::nullopt;
    }
    return found->second;
}

void MemorySettings::writeValue(const std::string& key, const std::string& value) {
    _values[key] = value;
}

void MemorySettings::eraseValue(const std::string& key) {
    _values.erase(key);
}

}  // namespace engine
