#pragma once

#include <string>
#include <vector>

#include "engine/platform/Log.h"

namespace engine {

// A log that keeps its lines, formatted as every log writes them, for tests to read.
class RecordingLog : public Log {
public:
    void debug(const std::string& tag, const std::string& message) override;
    void warning(const std::string& tag, const std::string& message) override;

    const std::vector<std::string>& lines() const { return _lines; }
    // Whether some line is exactly "D/<tag>: <message>".
    bool contains(const std::string& tag, const std::string& message) const;
    // The warnings among the lines, "W/<tag>: <message>" each.
    std::vector<std::string> warnings() const;
    void clear() { _lines.clear(); }

private:
    std::vector<std::string> _lines;
};

}  // namespace engine
