/*
 * Adds the line feed to each formatted message first, so that text and line end go to standard
 * error in a single write.
 */
#include "engine/platform/StderrLog.h"

#include <cstdio>

namespace engine {

void StderrLog::debug(const std::string& tag, const std::string& message) {
    const std::string line = formatLine(tag, message) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void StderrLog::warning(const std::string& tag, const std::string& message) {
    const std::string line = formatWarning(tag, message) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace engine
