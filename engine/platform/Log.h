#pragma once

#include <string>

namespace engine {

// Debug-level diagnostics with a tag naming where they come from.
class Log {
public:
    virtual ~Log() = default;

    virtual void debug(const std::string& tag, const std::string& message) = 0;

    // printf-style; a null format is ignored.
    void debugf(const std::string& tag, const char* format, ...)
        __attribute__((format(printf, 3, 4)));

    // The one-line form every log writes: "D/<tag>: <message>".
    static std::string formatLine(const std::string& tag, const std::string& message);
};

}  // namespace engine
