/*
 * Formats printf-style messages in two passes, one to measure and one to write, before handing
 * them to the virtual debug().
 */
#include "engine/platform/Log.h"

#include <cstdarg>
#include <cstdio>

namespace engine {

void Log::debugf(const std::string& tag, const char* format, ...) {
    if (format == nullptr) {
        return;
    }
    va_list args;
    va_start(args, format);
    // The measuring pass uses up its argument list, so it gets a copy.
    va_list sizing;
    va_copy(sizing, args);
    const int length = std::vsnprintf(nullptr, 0, format, sizing);
    va_end(sizing);
    if (length < 0) {
        va_end(args);
        return;
    }
    // "%d" with 42 measures 2, needs 3 bytes with the terminator, and is cut back to 2.
    std::string message(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(message.data(), message.size(), format, args);
    va_end(args);
    message.resize(static_cast<size_t>(length));
    debug(tag, message);
}

std::string Log::formatLine(const std::string& tag, const std::string& message) {
    return "D/" + tag + ": " + message;
}

std::string Log::formatWarning(const std::string& tag, const std::string& message) {
    return "W/" + tag + ": " + message;
}

}  // namespace engine
