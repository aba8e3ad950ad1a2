#pragma once

#include "engine/platform/Log.h"

namespace engine {

// Writes each message as one "D/<tag>: <message>" (or "W/...") line to standard error.
class StderrLog : public Log {
public:
    void debug(const std::string& tag, const std::string& message) override;
    void warning(const std::string& tag, const std::string& message) override;
};

}  // namespace engine
