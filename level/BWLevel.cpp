#include "level/BWLevel.h"

#include <optional>

#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "level/BWLevelReader.h"

BWLevel* BWLevel::levelWithFilename(const std::string& filename) {
    return engine::make<BWLevel>(&BWLevel::initWithFilename, filename);
}

bool BWLevel::initWithFilename(const std::string& filename) {
    _filename = filename;
    if (!Node::init()) {
        return false;
    }
    const engine::Files& files = engine::Platform::instance().files();
    const std::optional<std::string> text = files.readFile(files.fullPath(filename));
    if (text) {
        BWLevelReader::readRooms(*text, _rooms);
        BWLevelReader::resolveNeighbourLinks(_rooms);
    }
    return true;
}
