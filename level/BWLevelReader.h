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
// Nothing here fails: text that is missing or not understood leaves the value it would
// replace, and a document that does not parse gives no rooms.
class BWLevelReader {
public:
    // Appends the rooms of `xml` to `rooms` in document order. Links are not resolved.
    static void readRooms(std::string_view xml, engine::Vector<BWRoom>& rooms);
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
