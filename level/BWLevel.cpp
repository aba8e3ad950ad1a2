/*
 * Reads a level file into a list of rooms, links neighbouring rooms, and steps through them in
 * file order.
 */
#include "level/BWLevel.h"

#include <algorithm>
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
        // The result can go unused: a refused level adds no rooms and leaves its reason in
        // _problem.
        BWLevelReader::readRooms(*text, _rooms, &_problem);
        BWLevelReader::resolveNeighbourLinks(_rooms);
    }
    return true;
}

BWRoom* BWLevel::roomAfter(const BWRoom* room) const {
    if (room == nullptr) {
        return nullptr;
    }
    // Any negative index becomes -1, so -5 gives element 0, the first room.
    const size_t next = size_t(std::max(room->_index, -1) + 1);
    return next < _rooms.size() ? _rooms.at(next) : nullptr;
}
