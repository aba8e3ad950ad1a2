#pragma once

#include <string>

#include "engine/base/Vector.h"
#include "engine/scene/Node.h"
#include "level/BWRoom.h"

// A level as read from its XML file: its rooms in file order, element 0 being the room the
// level starts in. A node only to be reference-counted; never added to a scene.
class BWLevel : public engine::Node {
public:
    // Reads `filename` (resolved through the platform's files) into a new level. A file that
    // is missing, empty or malformed still gives a level, with the rooms that could be read;
    // one past the reader's bounds gives a level without rooms and says why.
    static BWLevel* levelWithFilename(const std::string& filename);

    // False only when the node itself cannot be initialised.
    bool initWithFilename(const std::string& filename);

    // The room after `room` in file order (by its `_index`); null after the last room and
    // without a room. A room of a negative index is taken for one before the first.
    BWRoom* roomAfter(const BWRoom* room) const;

    std::string _filename;  // exactly as passed in; the level number is taken from it
    engine::Vector<BWRoom> _rooms;
    // Why a file that was read gave no rooms: it holds more than a level may (the reader's
    // bounds), naming the room. Empty otherwise.
    std::string _problem;

protected:
    friend struct engine::Access;
    BWLevel() = default;
};
