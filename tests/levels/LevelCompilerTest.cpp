// The level compiler: the XML it writes for a small source, and the place its errors name.
#include <gtest/gtest.h>

#include <string>

#include "LevelSource.h"

namespace {

// Feeds small level sources to parseLevel and checks what comes out: the exact XML from writeXml,
// or the SourceError that stops a bad source. This header declares three legend symbols and opens
// room 0 but leaves the room unclosed, so each parsing test adds its own tail up to "end". The
// error cases count lines from it, so a line added or removed here shifts the numbers they expect.
const char* const kHeader = R"(legend G ground 1
legend c corner 4 1
legend ~ water 1 1x1
room 0
start 4 2
form walk
enter right
entry start
scroll right
colour 0.4 0.7 1.0
links up - down 1 right - left -
music Meadow.wav
flipx 0
)";

TEST(LevelCompilerTest, WritesEveryElementWithTheReadersQuirksInMind) {
    const std::string source = std::string(kHeader) +
                               "link 2 0 -> 4 0\n"
                               "map\n"
                               "GGcc~\n"
                               "GGcc.\n"
                               "end\n";
    const std::string xml = levels::writeXml(levels::parseLevel(source, "t.lvl"));
    // The whole text is compared, so element order and spacing count too. A "-" link becomes -1,
    // and an object without a link gets {-1, -1} as its partner, while "link 2 0 -> 4 0" gives the
    // corner the water's cell. The down link to room 1 is written although the source holds only
    // room 0.
    EXPECT_EQ(xml,
              "<room index=\"0\">\n"
              "  <startupPlayerSubblockPosition>{4, 2}</startupPlayerSubblockPosition>\n"
              "  <startupPlayerType>ZUObjectPlayer</startupPlayerType>\n"
              "  <transitionEnterDirection>2</transitionEnterDirection>\n"
              "  <positionTransitionType>2</positionTransitionType>\n"
              "  <scrollDirection>8</scrollDirection>\n"
              "  <backgroundClearColor>0.4,0.7,1.0</backgroundClearColor>\n"
              "  <upRoomIndex>-1</upRoomIndex>\n"
              "  <downRoomIndex>1</downRoomIndex>\n"
              "  <rightRoomIndex>-1</rightRoomIndex>\n"
              "  <leftRoomIndex>-1</leftRoomIndex>\n"
              "  <bgMusicFileName>Meadow.wav</bgMusicFileName>\n"
              "  <flipX>0</flipX>\n"
              "  <objdesc type=\"1\" subBlockCoord=\"{0, 0}\" textureIndex=\"1\" orientation=\"0\" "
              "entangledObjectCoord=\"{-1, -1}\"/>\n"
              "  <objdesc type=\"3\" subBlockCoord=\"{2, 0}\" textureIndex=\"4\" orientation=\"1\" "
              "entangledObjectCoord=\"{4, 0}\"/>\n"
              "  <objdesc type=\"11\" subBlockCoord=\"{4, 0}\" textureIndex=\"1\" "
              "orientation=\"0\" entangledObjectCoord=\"{-1, -1}\"/>\n"
              "</room>\n");
}

TEST(LevelCompilerTest, EveryTypeNumberHasAName) {
    for (int type = 0; type <= 50; ++type) {
        // Starts afresh for each number, and one match anywhere in the table is enough; a
        // duplicate entry or a type above 50 goes unnoticed.
        bool named = false;
        for (const levels::TypeInfo& info : levels::typeTable()) {
            named = named || info.type == type;
        }
        EXPECT_TRUE(named) << type;
    }
}

TEST(LevelCompilerTest, ErrorsNameFileRoomAndLine) {
    struct Case {
        const char* tail;  // appended to the header, which ends on line 13
        const char* message;
    };
    const Case cases[] = {
        {"map\nG.\nGG\nend\n", "t.lvl: room 0: line 15: 'G' at (0, 0) needs a 2 x 2 block"},
        {"map\nGGx\nGG.\nend\n", "t.lvl: room 0: line 15: 'x' at (2, 0) is not in the legend"},
        {"map\nGG\nGGG\nend\n", "t.lvl: room 0: line 16: map rows must all be 2 wide"},
        {"link 0 0 -> 0 1\nmap\nGG\nGG\nend\n", "line 14: no object starts at (0, 1)"},
        {"link 0 0 -> 2 0\nlayer a\nGGGG\nGGGG\nlayer b\ncc..\ncc..\nend\n",
         "line 14: 2 objects start at (0, 0); a link must name one"},
        {"link 0 0 -> 2 0\nlayer a\nGGGG\nGGGG\nlayer b\n..cc\n..cc\nend\n",
         "line 14: 2 objects start at (2, 0); a link must name one"},
        {"music X.wav\nend\n", "t.lvl: room 0: line 14: \"music\" given twice"},
        {"end\nroom 3\n", "t.lvl: line 15: room 3 must be numbered 1"},
    };
    for (const Case& c : cases) {
        try {
            levels::parseLevel(std::string(kHeader) + c.tail, "t.lvl");
            ADD_FAILURE() << "no error for:\n" << c.tail;
        } catch (const levels::SourceError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << e.what() << "\nexpected: " << c.message;
        }
    }
    // Track names go into the XML as they are: bytes the game's reader refuses (found by the
    // fuzzer) or a way out of the music folder must stop at the source.
    for (const char* bad : {"colour 0.45 0.7 1.0", "links up 0 down - right - left -",
                            "music Mead\x01ow.wav", "music <b>.wav", "music ../../x.wav"}) {
        std::string source = kHeader;
        const std::string key = std::string(bad).substr(0, std::string(bad).find(' '));
        // The newline before the key ties the match to the start of a line, and the + 1 steps past
        // it. The key must be in the header below its first line: a failed find would wrap round
        // to 0 and overwrite the first legend row.
        const size_t at = source.find("\n" + key + " ") + 1;
        // Replaced, not appended, since a second "music" line would be refused as a duplicate
        // whatever its name.
        source.replace(at, source.find('\n', at) - at, bad);
        EXPECT_THROW(levels::parseLevel(source + "end\n", "t.lvl"), levels::SourceError) << bad;
    }
}

}  // namespace
