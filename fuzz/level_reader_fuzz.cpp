// Feeds arbitrary bytes to the level reader and checks what every level it gives must hold:
// links point only at rooms of the same level (never the first), and the rooms can be reset.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Vector.h"
#include "fuzz/FuzzCheck.h"
#include "level/BWLevelReader.h"
#include "level/BWRoom.h"

namespace {

using fuzz::check;

void checkLink(const engine::Vector<BWRoom>& rooms, const BWRoom* link) {
    if (link != nullptr) {
        check(rooms.contains(link));
        check(link != rooms.front());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::asText(data, size);

    // The value syntax on its own, embedded NULs and all.
    BWLevelReader::readInteger(text);
    BWLevelReader::readCoordinatePair(text);
    engine::ColorRGBA color;
    BWLevelReader::readColor(text, color);
    BWLevelReader::readPlayerType(text);

    {
        engine::Vector<BWRoom> rooms;
        BWLevelReader::readRooms(text, rooms);
        BWLevelReader::resolveNeighbourLinks(rooms);
        for (BWRoom* room : rooms) {
            checkLink(rooms, room->_upRoom);
            checkLink(rooms, room->_downRoom);
            checkLink(rooms, room->_leftRoom);
            checkLink(rooms, room->_rightRoom);
            room->reset();
        }
    }
    // What the end of a frame does: the rooms and descriptions go with the pool.
    engine::AutoreleasePool::instance().drain();
    return 0;
}
