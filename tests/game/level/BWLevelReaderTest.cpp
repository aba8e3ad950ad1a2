/*
 * Feeds short XML strings to the level reader and checks the rooms and object descriptions that
 * come out. Reading has two stages that must run in this order: readRooms fills the list of rooms,
 * then resolveNeighbourLinks turns their stored indices into pointers within that list. The text
 * parsers for integers, coordinate pairs, colours and player types are also tested alone, since
 * their rules explain the odd values seen in whole rooms. A bad value is tolerated and gets a
 * fallback, while broken XML or a level past the size limits yields no rooms at all.
 */
#include "level/BWLevelReader.h"

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "level/BWObjDesc.h"
#include "level/BWRoom.h"

namespace {

class BWLevelReaderTest : public EngineTest {
protected:
    // Reads and links, as a level does.
    static engine::Vector<BWRoom> read(std::string_view xml) {
        engine::Vector<BWRoom> rooms;
        // The result is not looked at: text that cannot be read leaves the list empty, and linking
        // an empty list then has nothing to do.
        BWLevelReader::readRooms(xml, rooms);
        BWLevelReader::resolveNeighbourLinks(rooms);
        return rooms;
    }

    // One room holding `body`.
    static BWRoom* readOneRoom(const std::string& body) {
        engine::Vector<BWRoom> rooms = read("<room index=\"0\">" + body + "</room>");
        EXPECT_EQ(rooms.size(), 1u);
        BWRoom* room = rooms.front();
        return room;  // still held by the autorelease pool until TearDown
    }
};

// Leading blanks and one sign are accepted, then decimal digits up to the first other character,
// so "42abc" gives 42 and "0x10" gives 0, stopping at the x. The sign must touch its digits.
// Values too large for an int are clamped to the nearest limit. Text without digits gives no
// value, which callers can tell apart from a real 0.
TEST(BWLevelReaderSyntax, Integers) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    const std::vector<Case> cases = {
        {"12", 12},
        {"  -7", -7},
        {"\t\n+3", 3},
        {"42abc", 42},
        {"0x10", 0},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"- 3", std::nullopt},
        {"-2147483648", INT_MIN},
        {"2147483647", INT_MAX},
        {"99999999999999999999999", INT_MAX},
        {"-99999999999999999999999", INT_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BWLevelReader::readInteger(c.text), c.value) << '"' << c.text << '"';
    }
}

// x is read after the opening brace; y is read after the comma plus one character, whatever that
// character is. So "{3,12}" loses its 1 and gives y = 2, and level text needs a blank after the
// comma. Further blanks do no harm, because the integer reader skips them. A part that cannot be
// read becomes -1, which looks the same as a written -1.
TEST(BWLevelReaderSyntax, CoordinatePairsSkipTheCharacterAfterTheComma) {
    struct Case {
        const char* text;
        engine::Vec2 value;
    };
    const std::vector<Case> cases = {
        {"{3, 12}", {3, 12}}, {"{3,12}", {3, 2}},  // the '1' is skipped
        {"{3,5}", {3, -1}},                        // nothing left for y
        {"{3,}", {3, -1}},    {"{-1, -1}", {-1, -1}}, {"{ 4,  7}", {4, 7}},
        {"{4 , 7}", {4, 7}},  {"{a, b}", {-1, -1}},   {"{3, 12", {3, -1}},  // no closing brace
        {"{3 12}", {-1, -1}}, {"}3, 4{", {-1, -1}},   {"", {-1, -1}},
    };
    for (const Case& c : cases) {
        const engine::Vec2 value = BWLevelReader::readCoordinatePair(c.text);
        EXPECT_EQ(value.x, c.value.x) << '"' << c.text << '"';
        EXPECT_EQ(value.y, c.value.y) << '"' << c.text << '"';
    }
}

// Each channel is exactly three characters, taken at offsets 0, 4 and 8, so only values written
// like "0.5" fit. In "0.25,0.5,0.75" the first field is "0.2", while the other two begin with a
// comma, do not parse and leave green and blue alone. The channels are independent: one bad field
// does not stop the next, and "nan" and "inf" count as unreadable.
TEST(BWLevelReaderSyntax, ColoursAreThreeFixedFieldsAndLeaveWhatTheyCannotRead) {
    constexpr float kOld = 0.25f;
    struct Case {
        const char* text;
        float r, g, b;
    };
    const std::vector<Case> cases = {
        {"1.0,0.5,0.0", 1.0f, 0.5f, 0.0f},   {"0.2,0.6,1.0", 0.2f, 0.6f, 1.0f},
        {"0.2;0.6;1.0", 0.2f, 0.6f, 1.0f},    // the separators are not looked at
        {"-.1,0.0,0.0", -0.1f, 0.0f, 0.0f},   // negative: keep the clear colour
        {"0.25,0.5,0.75", 0.2f, kOld, kOld},  // fields "0.2", ",0." and ",0."
        {"abc,0.5,0.5", kOld, 0.5f, 0.5f},   {"1.0", 1.0f, kOld, kOld},
        {"1.0,0.5", 1.0f, 0.5f, kOld},       {"", kOld, kOld, kOld},
        {"nan,inf,1.0", kOld, kOld, 1.0f},
    };
    for (const Case& c : cases) {
        // 0.25 is not the result of any readable field in the table, so an untouched channel
        // stands out. Alpha starts at 0.5 to show that it is set to 1 even when the text is empty.
        engine::ColorRGBA color{kOld, kOld, kOld, 0.5f};
        BWLevelReader::readColor(c.text, color);
        EXPECT_FLOAT_EQ(color.r, c.r) << '"' << c.text << '"';
        EXPECT_FLOAT_EQ(color.g, c.g) << '"' << c.text << '"';
        EXPECT_FLOAT_EQ(color.b, c.b) << '"' << c.text << '"';
        EXPECT_FLOAT_EQ(color.a, 1.0f) << '"' << c.text << '"';
    }
}

// The whole text must match, including case and blanks. This matters because ZUObjectPlayerWater
// is also the beginning of ZUObjectPlayerWaterFalling, so comparing only a prefix would confuse
// the two. An unknown name is not an error; it gives the standard player.
TEST(BWLevelReaderSyntax, PlayerTypesMatchExactly) {
    struct Case {
        const char* text;
        eZUObjectPlayerType type;
    };
    const std::vector<Case> cases = {
        {"ZUObjectPlayer", kZUObjectPlayerTypeStandard},
        {"ZUObjectPlayerWater", kZUObjectPlayerTypeWater},
        {"ZUObjectPlayerMotorbike", kZUObjectPlayerTypeMotorbike},
        {"ZUObjectPlayerCopter", kZUObjectPlayerTypeCopter},
        {"ZUObjectPlayerBoat", kZUObjectPlayerTypeBoat},
        {"ZUObjectPlayerWaterFalling", kZUObjectPlayerTypeWaterFalling},
        {"zuobjectplayerwater", kZUObjectPlayerTypeStandard},
        {" ZUObjectPlayerBoat", kZUObjectPlayerTypeStandard},
        {"ZUObjectPlayerBoat ", kZUObjectPlayerTypeStandard},
        {"ZUObjectPlayerWaterFallingX", kZUObjectPlayerTypeStandard},
        {"", kZUObjectPlayerTypeStandard},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BWLevelReader::readPlayerType(c.text), c.type) << '"' << c.text << '"';
    }
}

// Apart from the room's index, the values differ from those of a new room, and the four neighbour
// indices differ from each other, so a field that is skipped or swapped with another shows up.
TEST_F(BWLevelReaderTest, EveryValueReachesItsField) {
    // Value elements in a shuffled order: they are found by name.
    BWRoom* room = readOneRoom(
        "<flipX>0</flipX>"
        "<leftRoomIndex>4</leftRoomIndex>"
        "<rightRoomIndex>3</rightRoomIndex>"
        "<downRoomIndex>2</downRoomIndex>"
        "<upRoomIndex>1</upRoomIndex>"
        "<bgMusicFileName> cave &amp; lake.ogg </bgMusicFileName>"
        "<backgroundClearColor>0.1,0.2,0.3</backgroundClearColor>"
        "<scrollDirection>8</scrollDirection>"
        "<positionTransitionType>2</positionTransitionType>"
        "<transitionEnterDirection>3</transitionEnterDirection>"
        "<startupPlayerType>ZUObjectPlayerCopter</startupPlayerType>"
        "<startupPlayerSubblockPosition>{5, 17}</startupPlayerSubblockPosition>"
        "<objdesc type=\"27\" subBlockCoord=\"{20, 21}\" textureIndex=\"3\" orientation=\"2\" "
        "entangledObjectCoord=\"{8, 9}\"/>");
    EXPECT_EQ(room->_index, 0);
    EXPECT_EQ(room->_startupPlayerSubblockPosition, engine::Vec2(5, 17));
    EXPECT_EQ(room->_startupPlayerType, kZUObjectPlayerTypeCopter);
    EXPECT_EQ(room->_transitionEnterDirection, 3);
    EXPECT_EQ(room->_positionTransitionType, 2);
    EXPECT_EQ(room->_scrollDirection, 8);
    EXPECT_FLOAT_EQ(room->_backgroundClearColor.r, 0.1f);
    EXPECT_FLOAT_EQ(room->_backgroundClearColor.g, 0.2f);
    EXPECT_FLOAT_EQ(room->_backgroundClearColor.b, 0.3f);
    EXPECT_FLOAT_EQ(room->_backgroundClearColor.a, 1.0f);
    EXPECT_EQ(room->_upRoomIndex, 1);
    EXPECT_EQ(room->_downRoomIndex, 2);
    EXPECT_EQ(room->_rightRoomIndex, 3);
    EXPECT_EQ(room->_leftRoomIndex, 4);
    EXPECT_EQ(room->_bgMusicFileName, " cave & lake.ogg ");  // entities on, blanks kept
    EXPECT_FALSE(room->_flipX);

    ASSERT_EQ(room->_objDescs.size(), 1u);
    const BWObjDesc* desc = room->_objDescs.front();
    EXPECT_EQ(desc->_type, 27);
    EXPECT_EQ(desc->_subBlockCoord, engine::Vec2(20, 21));
    EXPECT_EQ(desc->_textureIndex, 3);
    EXPECT_EQ(desc->_orientation, 2);
    EXPECT_EQ(desc->_entangledObjectCoord, engine::Vec2(8, 9));
    EXPECT_TRUE(desc->_isActive);
}

// Covers two forms of the same thing: the first body leaves every element out, the second has them
// all but empty. Both must keep the defaults, so an empty scrollDirection stays 1, while one with
// unreadable text becomes 0, as the next test shows.
TEST_F(BWLevelReaderTest, MissingOrEmptyItemsKeepTheNewRoomsValues) {
    for (const std::string& body :
         {std::string(),
          std::string("<startupPlayerSubblockPosition/><startupPlayerType></startupPlayerType>"
                      "<transitionEnterDirection/><positionTransitionType/><scrollDirection/>"
                      "<backgroundClearColor/><upRoomIndex/><downRoomIndex/><rightRoomIndex/>"
                      "<leftRoomIndex/><bgMusicFileName></bgMusicFileName><flipX/>"
                      "<objdesc/>")}) {
        engine::Vector<BWRoom> rooms = read("<room>" + body + "</room>");
        ASSERT_EQ(rooms.size(), 1u);
        const BWRoom* room = rooms.front();
        EXPECT_EQ(room->_index, 0);
        EXPECT_EQ(room->_startupPlayerSubblockPosition, engine::Vec2(0, 0));
        EXPECT_EQ(room->_startupPlayerType, kZUObjectPlayerTypeStandard);
        EXPECT_EQ(room->_transitionEnterDirection, 1);
        EXPECT_EQ(room->_positionTransitionType, 1);
        EXPECT_EQ(room->_scrollDirection, 1);
        EXPECT_EQ(room->_backgroundClearColor, engine::ColorRGBA(0, 0, 0, 1));
        EXPECT_EQ(room->_upRoomIndex, -1);
        EXPECT_EQ(room->_downRoomIndex, -1);
        EXPECT_EQ(room->_rightRoomIndex, -1);
        EXPECT_EQ(room->_leftRoomIndex, -1);
        EXPECT_EQ(room->_bgMusicFileName, "none");
        EXPECT_TRUE(room->_flipX);
        EXPECT_EQ(room->_yAxisSign, -1);
        // The first body has no objects, so this loop has work only for the second, whose bare
        // objdesc must give a description with its starting values.
        for (const BWObjDesc* desc : room->_objDescs) {
            EXPECT_EQ(desc->_type, 0);
            EXPECT_EQ(desc->_subBlockCoord, engine::Vec2(0, 0));
            EXPECT_EQ(desc->_textureIndex, 0);
            EXPECT_EQ(desc->_orientation, 0);
            EXPECT_EQ(desc->_entangledObjectCoord, engine::Vec2(0, 0));
            EXPECT_TRUE(desc->_isActive);
        }
    }
}

TEST_F(BWLevelReaderTest, ValuesThatAreNotNumbers) {
    BWRoom* room = readOneRoom(
        "<scrollDirection>fast</scrollDirection>"
        "<backgroundClearColor>red,0.5,0.5</backgroundClearColor>"
        "<startupPlayerSubblockPosition>{x, 3}</startupPlayerSubblockPosition>"
        "<objdesc type=\"coin\" subBlockCoord=\"{1, y}\" textureIndex=\" 2\" orientation=\"\" "
        "entangledObjectCoord=\"none\"/>");
    // Text that is present but has no digits gives 0 here, not the default of 1 that a missing or
    // empty element keeps.
    EXPECT_EQ(room->_scrollDirection, 0);
    EXPECT_FLOAT_EQ(room->_backgroundClearColor.r, 0.0f);
    EXPECT_FLOAT_EQ(room->_backgroundClearColor.g, 0.5f);
    // The two halves fail separately: x becomes -1 while the 3 is still read.
    EXPECT_EQ(room->_startupPlayerSubblockPosition, engine::Vec2(-1, 3));
    ASSERT_EQ(room->_objDescs.size(), 1u);
    const BWObjDesc* desc = room->_objDescs.front();
    EXPECT_EQ(desc->_type, 0);
    EXPECT_EQ(desc->_subBlockCoord, engine::Vec2(1, -1));
    EXPECT_EQ(desc->_textureIndex, 2);
    EXPECT_EQ(desc->_orientation, 0);
    // Unreadable text gives (-1, -1), whereas a missing attribute leaves the partner cell at (0,
    // 0).
    EXPECT_EQ(desc->_entangledObjectCoord, engine::Vec2(-1, -1));
}

// The text goes through the integer rules, so "0x1" reads as 0 and is false, and so is "abc", even
// though a new room starts with flipX true and keeps it when the element is empty.
TEST_F(BWLevelReaderTest, FlipXIsAnyNonZeroInteger) {
    struct Case {
        const char* text;
        bool flipX;
    };
    const std::vector<Case> cases = {
        {"0", false}, {"1", true},    {"2", true},    {"-1", true},
        {" 1", true}, {"abc", false}, {"0x1", false}, {"00", false},
    };
    for (const Case& c : cases) {
        const BWRoom* room = readOneRoom(std::string("<flipX>") + c.text + "</flipX>");
        EXPECT_EQ(room->_flipX, c.flipX) << '"' << c.text << '"';
    }
}

// What comes before the first room element is passed over, including the note. From that room on,
// element names no longer matter, so exit becomes the second room and the list has three entries.
TEST_F(BWLevelReaderTest, EveryTopLevelElementAfterTheFirstRoomIsARoom) {
    engine::Vector<BWRoom> rooms = read(
        "<?xml version=\"1.0\"?><!-- level --><note index=\"7\"/>"
        "<room index=\"0\"/><exit index=\"1\"/><room index=\"2\"/>");
    ASSERT_EQ(rooms.size(), 3u);
    for (size_t i = 0; i < rooms.size(); ++i) {
        EXPECT_EQ(rooms[i]->_index, static_cast<int>(i));
    }
}

// Value elements before the first objdesc are not objects, but from there on every sibling becomes
// one, whatever its name. The late flipX therefore counts twice: it sets the room's value and adds
// an object of type 0, since it has no type attribute. Placing room values ahead of the objects
// avoids such extra entries.
TEST_F(BWLevelReaderTest, EverySiblingAfterTheFirstObjectIsAnObject) {
    const BWRoom* room = readOneRoom(
        "<scrollDirection>8</scrollDirection>"
        "<objdesc type=\"1\"/>"
        "<flipX>0</flipX>"  // still read as the room's value, and as an object
        "<block type=\"3\"/>"
        "<objdesc type=\"4\"/>");
    EXPECT_FALSE(room->_flipX);
    ASSERT_EQ(room->_objDescs.size(), 4u);
    const int types[] = {1, 0, 3, 4};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(room->_objDescs[i]->_type, types[i]) << i;
    }
}

// One fault anywhere discards everything: in "<room/><room>" the complete first room is lost along
// with the unclosed second. Rooms must stand at the top level, so a wrapper element hides them,
// and a repeated attribute makes the XML malformed.
TEST_F(BWLevelReaderTest, TextThatIsNotALevelGivesNoRooms) {
    for (const char* xml : {"", "   ", "not xml", "<room index=\"0\">", "<room/><room>",
                            "<level><room/></level>", "<room a=\"1\" a=\"2\"/>"}) {
        EXPECT_TRUE(read(xml).empty()) << '"' << xml << '"';
    }
}

// With four rooms the usable targets are 1 to 3. Room 1 tries the other side of that range: 4 is
// just past the end, 99999999999 is clamped to INT_MAX and -5 is negative, and each leaves a null
// link and no error. Rooms 2 and 3 name no neighbours and keep -1, which gives null as well.
TEST_F(BWLevelReaderTest, NeighbourLinksNameRoomsOneToTheLast) {
    // Room 0 links to every room, room 0 included; room 1 points past the end.
    engine::Vector<BWRoom> rooms = read(
        "<room index=\"0\"><upRoomIndex>1</upRoomIndex><downRoomIndex>2</downRoomIndex>"
        "<leftRoomIndex>0</leftRoomIndex><rightRoomIndex>3</rightRoomIndex></room>"
        "<room index=\"1\"><upRoomIndex>4</upRoomIndex><downRoomIndex>99999999999</downRoomIndex>"
        "<leftRoomIndex>-5</leftRoomIndex><rightRoomIndex>2</rightRoomIndex></room>"
        "<room index=\"2\"/><room index=\"3\"/>");
    ASSERT_EQ(rooms.size(), 4u);
    EXPECT_EQ(rooms[0]->_upRoom, rooms[1]);
    EXPECT_EQ(rooms[0]->_downRoom, rooms[2]);
    EXPECT_EQ(rooms[0]->_leftRoom, nullptr);  // the first room is never a neighbour
    EXPECT_EQ(rooms[0]->_rightRoom, rooms[3]);
    EXPECT_EQ(rooms[1]->_upRoom, nullptr);
    EXPECT_EQ(rooms[1]->_downRoom, nullptr);
    EXPECT_EQ(rooms[1]->_leftRoom, nullptr);
    EXPECT_EQ(rooms[1]->_rightRoom, rooms[2]);
    // The indices stay as read.
    EXPECT_EQ(rooms[1]->_upRoomIndex, 4);
    EXPECT_EQ(rooms[1]->_downRoomIndex, INT_MAX);
    for (const BWRoom* room : {rooms[2], rooms[3]}) {
        EXPECT_EQ(room->_upRoom, nullptr);
        EXPECT_EQ(room->_downRoom, nullptr);
        EXPECT_EQ(room->_leftRoom, nullptr);
        EXPECT_EQ(room->_rightRoom, nullptr);
    }
}

}  // namespace

namespace {

std::string objdesc(const std::string& cell, const std::string& partner = "{-1, -1}") {
    return "<objdesc type=\"1\" subBlockCoord=\"" + cell + "\" entangledObjectCoord=\"" + partner +
           "\"/>";
}

// Every room built here carries index 0, so the room number in an expected message can only come
// from its position in the level.
std::string roomWith(const std::string& body) {
    return "<room index=\"0\">" + body + "</room>";
}

}  // namespace

// A level past what any room can hold is refused whole, with one reason naming the room; at the
// bounds it is read as it stands.
TEST_F(BWLevelReaderTest, ALevelPastTheBoundsIsRefusedNamingTheRoom) {
    const std::string ok = roomWith(objdesc("{0, 0}"));
    std::string manyObjects;
    // The <= makes one element more than the limit. The accepted cases cut a single element off
    // the front to land exactly on the limit, and the refused ones use the whole string; the rooms
    // below work the same way.
    for (size_t i = 0; i <= BWLevelReader::kMaxObjectsPerRoom; ++i) {
        manyObjects += "<objdesc/>";
    }
    std::string manyRooms;
    for (size_t i = 0; i <= BWLevelReader::kMaxRoomsPerLevel; ++i) {
        manyRooms += "<room/>";
    }
    // Messages count rooms from 0 and objects from 1. The partner cell 99999999999 is first
    // clamped to 2147483647, then stored as a float, which cannot hold that number and rounds it
    // to 2147483648, the value the message prints.
    struct Case {
        std::string xml;
        size_t rooms;         // read when it is accepted
        const char* problem;  // empty when accepted
    } const cases[] = {
        {ok + roomWith(objdesc("{4096, -4096}", "{-4096, 4096}")), 2, ""},
        {ok + roomWith(objdesc("{4097, 0}")), 0, "room 1: object 1 is at cell {4097, 0}, outside"},
        {ok + roomWith(objdesc("{0, 0}") + objdesc("{0, -2147483648}")), 0,
         "room 1: object 2 is at cell {0, -2147483648}"},
        {roomWith(objdesc("{0, 0}", "{99999999999, 0}")), 0,
         "room 0: object 1 names a partner at cell {2147483648, 0}"},
        {roomWith("<startupPlayerSubblockPosition>{4, 5000}</startupPlayerSubblockPosition>"), 0,
         "room 0: the start cell {4, 5000} is outside -4096 to 4096"},
        {roomWith(manyObjects.substr(std::string("<objdesc/>").size())), 1, ""},
        {ok + roomWith(manyObjects), 0, "room 1: more than 65536 objects"},
        {manyRooms.substr(std::string("<room/>").size()), BWLevelReader::kMaxRoomsPerLevel, ""},
        {manyRooms, 0, "more than 1024 rooms"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        engine::Vector<BWRoom> rooms;
        std::string problem;
        const bool accepted = BWLevelReader::readRooms(c.xml, rooms, &problem);
        EXPECT_EQ(accepted, *c.problem == '\0');
        EXPECT_EQ(rooms.size(), c.rooms);
        // rfind with position 0 matches only at the very start, so the table needs just the
        // beginning of each message and the rest of the wording may change.
        EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << problem;
        EXPECT_EQ(problem.find('\n'), std::string::npos);
    }
}
