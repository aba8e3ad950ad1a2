// The layering check over the real tree, and over a small tree with one fault of each kind.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ZULayeringCheck.h"

namespace {

const std::filesystem::path kFixture = BOPWICK_TEST_DATA "/layering/tree";

std::string realTable() {
    std::ifstream in(BOPWICK_LAYERING_TABLE);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += "  " + line + "\n";
    }
    return text;
}

TEST(LayeringTest, TheSourceTreeKeepsToTheTable) {
    const std::string table = realTable();
    ASSERT_FALSE(table.empty()) << "cannot read " << BOPWICK_LAYERING_TABLE;
    const std::vector<std::string> faults = ZULayeringCheck::run(BOPWICK_SOURCE_ROOT, table);
    EXPECT_TRUE(faults.empty()) << faults.size() << " includes break " << BOPWICK_LAYERING_TABLE
                                << ":\n"
                                << joined(faults);
}

// The fixture tree mirrors the real folders; each fault sits in a file of its own beside files
// that keep to the table (and a tools/ folder, which is not checked), so the list must be exact.
TEST(LayeringTest, TheTableCatchesEachKindOfFaultAndNothingElse) {
    const std::vector<std::string> expected = {
        "engine/base/Ref.cpp:2: includes \"engine/sdl/Window.h\", which engine/base may not "
        "include",
        // a one-file exception row (engine/platform/Platform.cpp may) does not cover its folder
        "engine/platform/Files.cpp:2: includes \"engine/null/NullAudio.h\", which engine/platform "
        "may not include",
        "hud/Pad.cpp:1: includes <SDL.h>, which hud may not include",
        "hud/Pad.cpp:2: includes <SDL2/SDL_events.h>, which hud may not include",
        "level/Room.h:4: includes \"level/RoomTile.h\", which does not exist (paths are from the "
        "repo root)",
        "objects/Box.cpp:2: includes \"scenes/ZUGameScene.h\", which objects may not include",
        "objects/Crate.cpp:1: includes <scenes/ZUGameScene.h>, which objects may not include",
        "objects/Starter.cpp:2: includes \"app/ZUApplication.h\", which objects may not include",
        "player/Hero.cpp:4: includes HERO_CONFIG, which names no file this check can follow",
        "scenes/ZUGameScene.cpp:3: uses __has_include; include only files that exist, and always",
        // the game state is a leaf below the scenes (the start-up, app/ZUApplication.cpp, may)
        "state/ZUGlobalData.h:4: includes \"scenes/ZUGameScene.h\", which state may not "
        "include",
        "world/ZUWorld.h:4: includes \"scenes/ZUGameScene.h\", which world may not include",
    };
    EXPECT_EQ(joined(ZULayeringCheck::run(kFixture, realTable())), joined(expected));
}

// A mistyped table would check less than it seems to, so its faults come first.
TEST(LayeringTest, AMalformedTableIsReported) {
    struct Case {
        const char* table;
        const char* fault;
    };
    for (const Case& c : {
             Case{"ui ui\n", "table line 1: a row is FOLDER: WHAT IT MAY INCLUDE"},
             Case{"# rows\nui: ui\nui: engine\n", "table line 3: ui has a row already"},
             Case{"gui: ui\n", "table line 1: \"gui\" names no folder or file of the tree"},
             Case{"ui: engine/bse\n",
                  "table line 1: ui lists \"engine/bse\", which names nothing in the tree"},
             Case{"ui: !../ui\n",
                  "table line 1: ui lists \"!../ui\", which names nothing in the "
                  "tree"},
         }) {
        const std::vector<std::string> faults = ZULayeringCheck::run(kFixture, c.table);
        ASSERT_FALSE(faults.empty()) << c.table;
        EXPECT_EQ(faults.front(), c.fault) << c.table;
    }
}

}  // namespace
