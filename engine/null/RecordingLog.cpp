/*
 * Appends debug and warning lines to one list in the order they arrive, so the queries tell them
 * apart by their text.
 */
#include "engine/null/RecordingLog.h"

#include <algorithm>
#include <iterator>

namespace engine {

void RecordingLog::debug(const std::string& tag, const std::string& message) {
    _lines.push_back(formatLine(tag, message));
}

void RecordingLog::warning(const std::string& tag, const std::string& message) {
    _lines.push_back(formatWarning(tag, message));
}

std::vector<std::string> RecordingLog::warnings() const {
    std::vector<std::string> found;
    // Searching backwards from position 0 can match only at the start of a line, so a "W/" inside
    // a message does not count.
    std::copy_if(_lines.begin(), _lines.end(), std::back_inserter(found),
                 [](const std::string& line) { return line.rfind("W/", 0) == 0; });
    return found;
}

bool RecordingLog::contains(const std::string& tag, const std::string& message) const {
    // Compares whole lines, so part of a message does not match.
    return std::find(_lines.begin(), _lines.end(), formatLine(tag, message)) != _lines.end();
}

}  // namespace engine
