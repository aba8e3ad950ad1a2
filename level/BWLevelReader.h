#pragma once

#include <optional>
#include <string_view>

#include "engine/base/ColorRGBA.h"
#include "engine/base/Vec2.h"
#include "engine/base/Vector.h"
#include "level/BWRoom.h"
#include "level/eZUObjectPlayerType.h"

// Turns level XML into rooms. The format has quirks that shipped level files rely on, kept
// here on purpose: a coordinate pair skips the character after its comma, colours are three
// fixed three-character fields, every top-level element after the first room is a room and
// every sibling after a room's first object element is an object description.
//
// Text that is missing or not understood leaves the value it would replace, and a document
// that does not parse gives no rooms. A level past the bounds below is refused whole, with its
// reason: no room of it could be built sanely.
class BWLevelReader {
public:
    // A cell, a partner's cell or the start cell beyond ±kMaxCell lies outside any room (a
    // room's side is at most 1024 cells) and would bring the objects' cell arithmetic near
    // int's limits.
    static constexpr int kMaxCell = 4096;
    // As many objects as a room has cells at most, and rooms far beyond any level's.
    static constexpr size_t kMaxObjectsPerRoom = 65536;
    static constexpr size_t kMaxRoomsPerLevel = 1024;

    // Appends the rooms of `xml` to `rooms` in document order. Links are not resolved. False,
    // with nothing appended and `problem` (when given) saying why and naming the room, for a
    // level past the bounds.
    static bool readRooms(std::string_view xml, engine::Vector<BWRoom>& rooms,
                          std::string* problem = nullptr);
    // Points each room's neighbour links at the rooms their indices name. An index of 0 or
    // less, or one past the last room, leaves the link empty.
    static void resolveNeighbourLinks(const engine::Vector<BWRoom>& rooms);

    // Decimal integer: leading blanks, an optional sign, digits, stopping at anything else.
    // Nothing without a digit; values beyond int saturate.
    static std::optional<int> readInteger(std::string_view text);
    // "{x, y}": x between '{' and ',', y from the second character after ',' up to '}'. A part
    // that is missing or not a number gives -1.
    static engine::Vec2 readCoordinatePair(std::string_view text);
    // Three-character fields at positions 0, 4 and 8 become r, g and b; alpha becomes 1. A
    // field that is absent or not a finite number leaves its component as it is.
    static void readColor(std::string_view text, engine::ColorRGBA& color);
    // The player class named exactly; anything else is the form on foot.
    static eZUObjectPlayerType readPlayerType(std::string_view text);
};
