// Feeds arbitrary bytes to the level compiler. A source it refuses says so with its own
// error; one it takes compiles to XML that the game's reader reads as the same rooms.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "LevelSource.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Vector.h"
#include "level/BWLevelReader.h"
#include "level/BWRoom.h"

namespace {

void check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<levels::Room> rooms;
    try {
        rooms = levels::parseLevel(text, "fuzz.lvl");
    } catch (const levels::SourceError&) {
        return 0;  // refused, with the file and line named: any other exception is a finding
    }
    const std::string xml = levels::writeXml(rooms);
    {
        engine::Vector<BWRoom> read;
        BWLevelReader::readRooms(xml, read);
        check(read.size() == rooms.size());
        for (size_t i = 0; i < rooms.size(); ++i) {
            check(read.at(i)->_objDescs.size() == rooms[i].objects.size());
        }
    }
    engine::AutoreleasePool::instance().drain();
    return 0;
}
