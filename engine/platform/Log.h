#pragma once

#include <string>

namespace engine {

// Diagnostics with a tag naming where they come from, at two levels: debug lines for the
// developer, and warnings for what the player should hear of (a file that could not be read
// or was put aside, a sound that will not play).
class Log {
public:
    virtual ~Log() = default;

    virtual void debug(const std::string& tag, const std::string& message) = 0;
    virtual void warning(const std::string& tag, const std::string& message) = 0;

    // printf-style; a null format is ignored.
    void debugf(const std::string& tag, const char* format, ...)
        __attribute__((format(printf, 3, 4)));

    // The one-line form every log writes: "D/<tag>: <message>", or "W/..." for a warning.
    static std::string formatLine(const std::string& tag, const std::string& message);
    static std::string formatWarning(const std::string& tag, const std::string& message);
};

}  // namespace engine
