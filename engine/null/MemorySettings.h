#pragma once

#include <cstddef>
#include <map>

#include "engine/platform/Settings.h"

namespace engine {

// Settings kept in memory only: the default store, and the one tests fill and inspect.
class MemorySettings : public Settings {
public:
    void flush() override { ++_flushCount; }

    size_t flushCount() const { return _flushCount; }
    size_t size() const { return _values.size(); }
    // Everything stored, as the raw strings.
    const std::map<std::string, std::string>& values() const { return _values; }

protected:
    std::optional<std::string> readValue(const std::string& key) const override;
    void writeValue(const std::string& key, const std::string& value) override;
    void eraseValue(const std::string& key) override;

private:
    std::map<std::string, std::string> _values;
    size_t _flushCount = 0;
};

}  // namespace engine
