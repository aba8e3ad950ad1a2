/*
 * Turns the XML text of a level into rooms with their objects, and refuses a level that exceeds
 * the size or cell bounds. readRooms parses the document and has readRoom build and check one room
 * at a time; the caller's list grows only once no room has been refused. Neighbours are stored as
 * indices at first, so resolveNeighbourLinks has to run after the list is complete. The text
 * readers at the end are lenient: bad text gives a fallback value instead of an error.
 */
#include "level/BWLevelReader.h"

#include <tinyxml2.h>

#include <array>
#include <climits>
#include <cmath>
#include <string>

#include "level/BWObjDesc.h"

namespace {

using tinyxml2::XMLElement;

// The order matters: readPlayerType casts a name's position here straight to eZUObjectPlayerType,
// so position 1 must be the enum's value 1.
constexpr std::array<std::string_view, 6> kPlayerTypeNames = {
    "ZUObjectPlayer",       "ZUObjectPlayerWater", "ZUObjectPlayerMotorbike",
    "ZUObjectPlayerCopter", "ZUObjectPlayerBoat",  "ZUObjectPlayerWaterFalling",
};

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The text of the named child element, or null when the element or its text is missing.
const char* childText(const XMLElement& parent, const char* name) {
    const XMLElement* child = parent.FirstChildElement(name);
    return child ? child->GetText() : nullptr;
}

// Missing text keeps the value the object was created with, while text without a number stores 0:
// an absent "type" changes nothing, type="abc" sets 0.
void readIntegerInto(const char* text, int& value) {
    if (text != nullptr) {
        value = BWLevelReader::readInteger(text).value_or(0);
    }
}

BWObjDesc* readObjDesc(const XMLElement& element) {
    BWObjDesc* desc = BWObjDesc::create();
    if (desc == nullptr) {
        return nullptr;
    }
    readIntegerInto(element.Attribute("type"), desc->_type);
    if (const char* text = element.Attribute("subBlockCoord")) {
        desc->_subBlockCoord = BWLevelReader::readCoordinatePair(text);
    }
    readIntegerInto(element.Attribute("textureIndex"), desc->_textureIndex);
    readIntegerInto(element.Attribute("orientation"), desc->_orientation);
    if (const char* text = element.Attribute("entangledObjectCoord")) {
        desc->_entangledObjectCoord = BWLevelReader::readCoordinatePair(text);
    }
    return desc;
}

// The bound itself is allowed on both sides, and one axis out of range is enough to fail.
bool isSaneCell(const engine::Vec2& cell) {
    constexpr float kMax = float(BWLevelReader::kMaxCell);
    return std::fabs(cell.x) <= kMax && std::fabs(cell.y) <= kMax;
}

std::string cellText(const engine::Vec2& cell) {
    // Read from ints, so whole and within long long's range.
    return "{" + std::to_string(static_cast<long long>(cell.x)) + ", " +
           std::to_string(static_cast<long long>(cell.y)) + "}";
}

// Why the room read cannot be built, or empty when it can.
std::string roomProblem(const BWRoom& room) {
    const std::string range = "outside -" + std::to_string(BWLevelReader::kMaxCell) + " to " +
                              std::to_string(BWLevelReader::kMaxCell);
    if (!isSaneCell(room._startupPlayerSubblockPosition)) {
        return "the start cell " + cellText(room._startupPlayerSubblockPosition) + " is " + range;
    }
    // Stops at the first object out of range. Objects are counted from 1 in the message, so
    // element 0 is reported as "object 1".
    for (size_t i = 0; i < room._objDescs.size(); ++i) {
        const BWObjDesc& desc = *room._objDescs[i];
        if (!isSaneCell(desc._subBlockCoord)) {
            return "object " + std::to_string(i + 1) + " is at cell " +
                   cellText(desc._subBlockCoord) + ", " + range;
        }
        if (!isSaneCell(desc._entangledObjectCoord)) {
            return "object " + std::to_string(i + 1) + " names a partner at cell " +
                   cellText(desc._entangledObjectCoord) + ", " + range;
        }
    }
    return {};
}

// Null when out of memory, or (with `problem` set) when the room holds too many objects.
BWRoom* readRoom(const XMLElement& element, std::string& problem) {
    BWRoom* room = BWRoom::create();
    if (room == nullptr) {
        return nullptr;
    }
    readIntegerInto(element.Attribute("index"), room->_index);
    if (const char* text = childText(element, "startupPlayerSubblockPosition")) {
        room->_startupPlayerSubblockPosition = BWLevelReader::readCoordinatePair(text);
    }
    if (const char* text = childText(element, "startupPlayerType")) {
        room->_startupPlayerType = BWLevelReader::readPlayerType(text);
    }
    readIntegerInto(childText(element, "transitionEnterDirection"),
                    room->_transitionEnterDirection);
    readIntegerInto(childText(element, "positionTransitionType"), room->_positionTransitionType);
    readIntegerInto(childText(element, "scrollDirection"), room->_scrollDirection);
    if (const char* text = childText(element, "backgroundClearColor")) {
        BWLevelReader::readColor(text, room->_backgroundClearColor);
    }
    readIntegerInto(childText(element, "upRoomIndex"), room->_upRoomIndex);
    readIntegerInto(childText(element, "downRoomIndex"), room->_downRoomIndex);
    readIntegerInto(childText(element, "rightRoomIndex"), room->_rightRoomIndex);
    readIntegerInto(childText(element, "leftRoomIndex"), room->_leftRoomIndex);
    if (const char* text = childText(element, "bgMusicFileName")) {
        room->_bgMusicFileName = text;
    }
    // Any number other than 0 flips the room; a word such as "true" holds no number and reads as
    // 0, so it does not.
    if (const char* text = childText(element, "flipX")) {
        room->_flipX = BWLevelReader::readInteger(text).value_or(0) != 0;
    }

    // Only the first element has to be named "objdesc". Every element after it is read as an
    // object whatever its name, so the room's own fields belong before the objects.
    for (const XMLElement* child = element.FirstChildElement("objdesc"); child != nullptr;
         child = child->NextSiblingElement()) {
        // Tested before the next object is read, so a room with exactly the maximum passes and one
        // more refuses the whole level.
        if (room->_objDescs.size() == BWLevelReader::kMaxObjectsPerRoom) {
            problem = "more than " + std::to_string(BWLevelReader::kMaxObjectsPerRoom) + " objects";
            return nullptr;
        }
        BWObjDesc* desc = readObjDesc(*child);
        // An object that cannot be created ends the list, and the room keeps those read before it.
        if (desc == nullptr) {
            break;
        }
        room->_objDescs.pushBack(desc);
    }
    problem = roomProblem(*room);
    return problem.empty() ? room : nullptr;
}

// The room an index names, or null when it names none.
BWRoom* roomAt(const engine::Vector<BWRoom>& rooms, int index) {
    return index >= 1 ? rooms.at(static_cast<size_t>(index)) : nullptr;
}

}  // namespace

bool BWLevelReader::readRooms(std::string_view xml, engine::Vector<BWRoom>& rooms,
                              std::string* problem) {
    // Whitespace is preserved, so element text arrives with its leading blanks: readInteger skips
    // them, but readPlayerType and readColor take the text as it stands.
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    // Text that does not parse is not a refusal: the result is true, with no rooms added and no
    // problem set.
    if (document.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        return true;
    }
    // Rooms gather here first, so a level refused at its last room leaves the caller's list
    // untouched.
    engine::Vector<BWRoom> read;
    std::string why;
    for (const XMLElement* element = document.FirstChildElement("room"); element != nullptr;
         element = element->NextSiblingElement()) {
        if (read.size() == kMaxRoomsPerLevel) {
            why = "more than " + std::to_string(kMaxRoomsPerLevel) + " rooms";
            break;
        }
        BWRoom* room = readRoom(*element, why);
        // Checked before the null test because readRoom returns null in both cases: with a reason
        // the level is refused, without one reading just stops and the earlier rooms are kept. The
        // room number counts from 0, so the third room is "room 2".
        if (!why.empty()) {
            why = "room " + std::to_string(read.size()) + ": " + why;
            break;
        }
        if (room == nullptr) {
            break;
        }
        read.pushBack(room);
    }
    if (!why.empty()) {
        if (problem != nullptr) {
            *problem = why;
        }
        return false;
    }
    for (BWRoom* room : read) {
        rooms.pushBack(room);
    }
    return true;
}

// An index here is a position in the list, not a room's own _index. Position 0 cannot be a
// neighbour, since roomAt takes anything below 1 as no room.
void BWLevelReader::resolveNeighbourLinks(const engine::Vector<BWRoom>& rooms) {
    for (BWRoom* room : rooms) {
        room->_upRoom = roomAt(rooms, room->_upRoomIndex);
        room->_downRoom = roomAt(rooms, room->_downRoomIndex);
        room->_leftRoom = roomAt(rooms, room->_leftRoomIndex);
        room->_rightRoom = roomAt(rooms, room->_rightRoomIndex);
    }
}

// Reads leading blanks, one optional sign and then digits, ignoring whatever follows: " -12abc"
// gives -12. Without a digit there is no value, so each caller picks its own fallback.
std::optional<int> BWLevelReader::readInteger(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && isBlank(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const size_t firstDigit = i;
    // Accumulated as a negative number so INT_MIN needs no special case.
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // "42" goes 0, -4, -42 and is negated at the end.
        value = value * 10 - (text[i] - '0');
        // The cap leaves room for one more multiplication by ten, so a digit string of any length
        // cannot overflow, and the negation below cannot either.
        if (value < LLONG_MIN / 100) {
            value = LLONG_MIN / 100;  // far past int already: stop growing
        }
    }
    if (i == firstDigit) {
        return std::nullopt;
    }
    if (!negative) {
        value = -value;
    }
    // Numbers beyond int are clamped to its nearest limit rather than wrapped.
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

// Expects the form "{3, 4}". Each half that cannot be read becomes -1 on its own, so "{3, x}"
// gives 3 and -1.
engine::Vec2 BWLevelReader::readCoordinatePair(std::string_view text) {
    constexpr auto npos = std::string_view::npos;
    const size_t open = text.find('{');
    const size_t comma = text.find(',');
    const size_t close = text.find('}');
    int x = -1;
    int y = -1;
    if (open != npos && comma != npos && open < comma) {
        x = readInteger(text.substr(open + 1, comma - open - 1)).value_or(-1);
    }
    // The second number starts two characters after the comma, past the space. In "{3, 4}" the
    // comma is at 2 and the brace at 5, leaving one character, "4". The test also keeps the length
    // from going below zero.
    if (comma != npos && close != npos && close >= comma + 2) {
        y = readInteger(text.substr(comma + 2, close - comma - 2)).value_or(-1);
    }
    return {static_cast<float>(x), static_cast<float>(y)};
}

// Components are found by position, not by separator: three characters each, at offsets 0, 4 and
// 8, so "0.5,1.0,0.2" gives 0.5, 1.0 and 0.2. A component that is missing or unreadable keeps the
// value it had.
void BWLevelReader::readColor(std::string_view text, engine::ColorRGBA& color) {
    float* components[] = {&color.r, &color.g, &color.b};
    for (size_t i = 0; i < 3; ++i) {
        const size_t start = i * 4;
        if (start >= text.size()) {
            break;
        }
        // Copied to a string because ToFloat needs a terminated one, which a piece of a view is
        // not.
        const std::string field(text.substr(start, 3));
        float value = 0.0f;
        if (tinyxml2::XMLUtil::ToFloat(field.c_str(), &value) && std::isfinite(value)) {
            *components[i] = value;
        }
    }
    // The text has no alpha, so the colour ends up opaque even when no component could be read.
    color.a = 1.0f;
}

// The whole text must match, so a stray blank around a name gives the standard type, as an unknown
// name does.
eZUObjectPlayerType BWLevelReader::readPlayerType(std::string_view text) {
    for (size_t i = 0; i < kPlayerTypeNames.size(); ++i) {
        if (text == kPlayerTypeNames[i]) {
            return static_cast<eZUObjectPlayerType>(i);
        }
    }
    return kZUObjectPlayerTypeStandard;
}
