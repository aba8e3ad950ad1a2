#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A level source file (assets/levels/*.lvl) parsed into rooms and written as the game's level
// XML. The format is described in assets/levels/README.md.
namespace levels {

// Every failure names the file, the room (when there is one) and the line.
class SourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Cell {
    int x = -1;
    int y = -1;
    bool operator==(const Cell&) const = default;
};

struct Object {
    int type = 0;
    Cell cell;
    int textureIndex = 0;
    int orientation = 0;
    Cell partner;  // (-1, -1): none
};

struct Room {
    int index = 0;
    Cell start;
    std::string form;  // the player class name as the game reads it
    int enterDirection = 0;
    int positionType = 0;
    int scroll = 0;
    std::string colour;  // already in the game's three-field form
    int up = -1, down = -1, right = -1, left = -1;
    std::string music;
    int flipX = 0;
    std::vector<Object> objects;  // layers in file order, each row by row
};

// What the map needs to know of an object type: its name and the cells it covers, from the
// game's table of object types.
struct TypeInfo {
    int type;
    const char* name;
    int width;
    int height;
};
// Every type number from 0 to the last; numbers without a type cover 2 × 2.
const std::vector<TypeInfo>& typeTable();
// Cells covered on the map by `type` with `textureIndex` (pictures and spikes vary by index).
void footprint(int type, int textureIndex, int& width, int& height);

// `name` is used in messages only.
std::vector<Room> parseLevel(std::string_view text, const std::string& name);
std::string writeXml(const std::vector<Room>& rooms);

}  // namespace levels
