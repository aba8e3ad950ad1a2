#include "engine/null/RecordingLog.h"

#include <algorithm>

namespace engine {

void RecordingLog::debug(const std::string& tag, const std::string& message) {
    _lines.push_back(formatLine(tag, message));
}

bool RecordingLog::contains(const std::string& tag, const std::string& message) const {
    return std::find(_lines.begin(), _lines.end(), formatLine(tag, message)) != _lines.end();
}

}  // namespace engine
