// The proof that a level can be finished, on small levels that stand each at the edge of what
// the hero can do: each passes in its first room, at the limit, and fails in its second, past
// it (a pit a column wider, a wall a row higher, a ladder missing, a switch too far on for the
// hero to go back from in a room whose view only goes right, a left edge a swimmer can no
// longer reach there).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "LevelLint.h"
#include "LevelSource.h"

namespace {

class LevelReachTest : public lint::LintFixture {
protected:
    std::filesystem::path compile(const std::vector<std::string>& names,
                                  const std::filesystem::path& from) {
        return compileLevels(names, from, "reach");
    }
};

// Each fixture's first room is at the limit and is passed; its second is past it, where the
// hero is stuck and the level's end, behind the fault, is never reached.
TEST_F(LevelReachTest, EachFixturePassesAtTheLimitAndFailsPastIt) {
    struct Case {
        const char* fixture;
        std::vector<std::string> problems;
    };
    const Case cases[] = {
        {"gap",
         {"gap room 1: from its entry at (5, 16) the hero reaches no way out and not the level's "
          "end without taking damage",
          "gap: the hero never reaches the level's end without taking damage; rooms he comes "
          "into: 0, 1"}},
        {"ledge",
         {"ledge room 1: from its entry at (5, 18) the hero reaches no way out and not the "
          "level's end without taking damage",
          "ledge: the hero never reaches the level's end without taking damage; rooms he comes "
          "into: 0, 1"}},
        {"ladder",
         {"ladder room 1: from its entry at (5, 18) the hero reaches no way out and not the "
          "level's end without taking damage",
          "ladder: the hero never reaches the level's end without taking damage; rooms he comes "
          "into: 0, 1"}},
        {"bike",
         {"bike room 1: from its entry at (5, 16) the hero reaches no way out and not the level's "
          "end without taking damage",
          "bike: the hero never reaches the level's end without taking damage; rooms he comes "
          "into: 0, 1"}},
        {"back",
         {"back room 1: from its entries at (11, 1), (10, 1) the hero reaches no way out and not "
          "the "
          "level's end without taking damage",
          "back: the hero never reaches the level's end without taking damage; rooms he comes "
          "into: 0, 1"}},
        {"swimback",
         {"swimback room 1: from its entry at (22, 20) the hero reaches no way out and not the "
          "level's end without taking damage",
          "swimback: the hero never reaches the level's end without taking damage; rooms he "
          "comes into: 0, 1"}},
    };
    std::vector<std::string> names;
    for (const Case& c : cases) {
        names.push_back(c.fixture);
    }
    const std::filesystem::path root =
        compile(names, std::filesystem::path(BOPWICK_TEST_DATA) / "levels-reach");
    for (const Case& c : cases) {
        EXPECT_EQ(lint::lintLevel(root, c.fixture, musicDir()), c.problems) << c.fixture;
    }
    std::filesystem::remove_all(root);
}

// In level 15 a right edge without a link leads nowhere: the same level that passes under
// another name fails there, stuck in its first room.
TEST_F(LevelReachTest, InLevelFifteenARightEdgeLeadsOnlyWhereItsLinkSays) {
    const std::filesystem::path source =
        std::filesystem::path(BOPWICK_TEST_DATA) / "levels-reach" / "rightlink";
    const std::filesystem::path copies = std::filesystem::path(testing::TempDir()) /
                                         ("bopwick-rightlink-" + std::to_string(::getpid()));
    std::filesystem::create_directories(copies);
    std::filesystem::copy_file(source / "level15.lvl", copies / "level14.lvl",
                               std::filesystem::copy_options::overwrite_existing);
    const std::filesystem::path other = compile({"level14"}, copies);
    EXPECT_EQ(lint::lintLevel(other, "level14", musicDir()), std::vector<std::string>{});
    std::filesystem::remove_all(other);
    std::filesystem::remove_all(copies);

    const std::filesystem::path root = compile({"level15"}, source);
    EXPECT_EQ(lint::lintLevel(root, "level15", musicDir()),
              (std::vector<std::string>{
                  "level15 room 0: from its entry at (5, 18) the hero reaches no way out and not "
                  "the level's end without taking damage",
                  "level15: the hero never reaches the level's end without taking damage; rooms "
                  "he comes into: 0"}));
    std::filesystem::remove_all(root);
}

// Rooms that start in the copter and the boat are flown and floated through.
TEST_F(LevelReachTest, RoomsThatStartOnAVehicleAreSearchedInIt) {
    const std::filesystem::path root =
        compile({"vehicles"}, std::filesystem::path(BOPWICK_TEST_DATA) / "levels-reach");
    EXPECT_EQ(lint::lintLevel(root, "vehicles", musicDir()), std::vector<std::string>{});
    std::filesystem::remove_all(root);
}

// The limits together in one level, which limits.replay plays through in the game: the proof
// passes it.
TEST_F(LevelReachTest, TheLimitsThatTheGamePlaysThroughPass) {
    const std::filesystem::path root =
        compile({"level1"}, std::filesystem::path(BOPWICK_TEST_DATA) / "levels-reach" / "limits");
    EXPECT_EQ(lint::lintLevel(root, "level1", musicDir()), std::vector<std::string>{});
    std::filesystem::remove_all(root);
}

}  // namespace
