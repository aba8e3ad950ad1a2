// The lint over every level the build wrote to res/, and over a level broken on purpose.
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

// Runs the lint over levels and compares the problem lines it returns with what each level should
// give. The levels come from two places: the built ones under resRoot(), and small fixtures under
// the test data folder, which are either linted where they stand or first compiled into a folder
// of their own that the test removes at the end. A level meant to pass must return an empty list,
// while a faulty one must return the expected lines, so both silence and speech of the lint are
// tested.
class LevelLintTest : public lint::LintFixture {};

// Puts each problem on a line of its own, indented by two spaces, so {"a", "b"} becomes "  a\n
// b\n" and an empty list becomes empty text. It serves failure messages and also makes the single
// text that the broken level's test searches.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += "  " + line + "\n";
    }
    return text;
}

// One test a level, so that the levels are proved side by side.
class EveryBuiltLevel : public lint::LintFixture,
                        public testing::WithParamInterface<std::string> {};

TEST_P(EveryBuiltLevel, Passes) {
    const std::vector<std::string> problems = lint::lintLevel(resRoot(), GetParam(), musicDir());
    EXPECT_TRUE(problems.empty()) << GetParam() << " has problems:\n" << joined(problems);
}

// The level list is read while GoogleTest registers its tests, before any fixture object exists,
// so the root comes from a static call and not from resRoot(). The levels must be on disk by then.
INSTANTIATE_TEST_SUITE_P(Levels, EveryBuiltLevel,
                         testing::ValuesIn(lint::levelNames(ZUHeadlessScreen::builtRoot())),
                         [](const testing::TestParamInfo<std::string>& info) {
                             // The level's name becomes the end of the test's name, as in
                             // Levels/EveryBuiltLevel.Passes/level1. GoogleTest accepts only
                             // letters, digits and underscores there, and no name twice.
                             return info.param;
                         });

// A level that was not built gets no EveryBuiltLevel test, so nothing would fail there for its
// absence. This test asks for the first three by name.
TEST_F(LevelLintTest, LevelsOneToThreeAreBuilt) {
    const std::vector<std::string> names = lint::levelNames(resRoot());
    for (const char* name : {"level1", "level2", "level3"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
}

TEST_F(LevelLintTest, ABrokenLevelFailsWithEachFaultNamed) {
    useRoots(BOPWICK_TEST_DATA "/levels-broken");
    const std::string report =
        joined(lint::lintLevel(BOPWICK_TEST_DATA "/levels-broken", "level1", musicDir()));
    // Each entry is a fragment to be found anywhere in the report, so neither order nor further
    // problems matter here. An entry may stop early, as the music one does before the place that
    // was searched.
    for (const char* expected : {
             "level1 room 0: right link names room 0",
             "level1 room 0: music \"meadow.ogg\" is not in",
             "level1 room 0: flipX in a room 34 x 24 cells",
             "level1 room 0: a sideways first room needs 43 or more columns, not 34 x 24",
             "level1 room 0: start cell (6, 17): the player's box meets solid cell (4, 17)",
             "level1 room 1: index is 5, not its position 1",
             "level1 room 1: right link names room 9, which does not exist",
             "level1 room 1: start cell (6, 4): no floor within 6 rows",
             "level1 room 2: no room before it leads here",
             "level1: no hamburger",
         }) {
        EXPECT_NE(report.find(expected), std::string::npos)
            << "missing \"" << expected << "\" in:\n"
            << report;
    }
    // A fault that is not there is not reported.
    EXPECT_EQ(report.find("level1 room 2: start cell"), std::string::npos) << report;
}

// Each rule of play has a small level source that keeps it in some rooms and breaks it in
// others; the lint names exactly the broken ones.
TEST_F(LevelLintTest, EachRuleOfPlayFailsOnlyWhereItsFixtureBreaksIt) {
    struct Case {
        // Serves as the source's name for compileLevels, as the level's name for the lint and as
        // the first word of each expected line.
        const char* fixture;
        std::vector<std::string> problems;  // the start of each line, in the lint's order
    };
    // The wording and numbers repeat the reports in LevelPlayRules.h, so a change to a message
    // there needs one here. In "crawl", columns 16-19 make 19 - 16 + 1 = 4 cells, over the limit
    // of 3, and checkPassages reports the second crawl before the length. In "top", the floor at
    // row 6 is 96 points down, less than the 149.5 a jump needs to clear the top, and column 0
    // lies within 13 columns of column 2.
    const Case cases[] = {
        {"top",
         {"top room 1: a jump from the floor at (2, 6) clears the top of the room and comes down "
          "into the solid cell (0, 0) of its top row"}},
        {"view",
         {"view room 2: its play area from row 0 down is 24 rows, but the level's scale shows 18",
          "view room 3: its play area across columns 0-39 is 40 columns, but the level's scale "
          "shows 32"}},
        {"crawl",
         {"crawl room 0: the passage over the floor at columns 16-19, row 14 is a second crawl "
          "in the room, after the one at columns 6-7, row 14",
          "crawl room 0: the passage over the floor at columns 16-19, row 14 is crawled for 4 "
          "cells",
          "crawl room 1: the passage over the floor at columns 28-29, row 14 has a roof a jump "
          "lands on: its top at (28, 10) is 4 rows up"}},
        {"oneway",
         {"oneway room 0: from the floor at (22, 24) a jump reaches the floor at (11, 18), where "
          "the hero's head is above the view"}},
        {"puzzle",
         {"puzzle room 1: it holds 2 puzzles, with heads at (10, 8), (24, 8); only the last to "
          "enter can be solved"}},
        {"entry",
         {"entry room 1: it is entered from above, through columns 20-23 of room 0's bottom, but "
          "puts the player at its start cell",
          "entry room 2: it is entered from above, through columns 20-23 of room 1's bottom, and "
          "the player falls into the solid cell (20, 0)"}},
        {"pool",
         {"pool room 0: the pool at (20, 8) fills rows 8-11, down to the lowest solid cell of "
          "its left column, and covers the solid cell (20, 10)",
          "pool room 0: the pool at (30, 8) fills rows 8-11, down to the lowest solid cell of "
          "its left column, and covers the solid cell (31, 10)"}},
        {"water",
         {"water room 1: the water at (10, 5) is swum in at column 10, and a swimmer stays under "
          "its surface: it needs a ladder out or an open side of the room"}},
        {"sink",
         {"sink room 0: a vehicle that crashes here sinks into room 1, which is entered by "
          "falling into water, but the room's bottom leads to room 2"}},
        {"pacers",
         {"pacers room 1: the scorpion at (20, 10) stands on the room's bottom row: it finds no "
          "floor under it and turns in place every frame"}},
        {"flipx",
         {"flipx room 1: the object of type 50, index 3 at (20, 3) is 8 cells wide but mirrored "
          "as 4 wide in this flipX room; only pictures 4 wide can be mirrored"}},
        {"boss",
         {"boss room 1: the bull boss at (30, 5) runs a window's width from the right edge, but "
          "its room is 40 columns and the window shows 43"}},
        {"castle",
         {"castle room 1: the trapdoor at (8, 6) grows over the solid cell (10, 6) beside it",
          "castle room 1: the chain at (20, 0) lowers the object of type 46 at (20, 2) until row "
          "8 under its left column, but it sinks into the solid cell (30, 6) on the way"}},
        {"bossdown",
         {"bossdown room 0: the bull boss at (20, 11) is in a level scaled to the window's "
          "width"}},
    };
    std::vector<std::string> names;
    for (const Case& c : cases) {
        names.push_back(c.fixture);
    }
    // All fixtures are compiled together into one root, which the loop below reads level by level.
    const std::filesystem::path root = compileLevels(
        names, std::filesystem::path(BOPWICK_TEST_DATA) / "levels-rules", "level-rules");
    for (const Case& c : cases) {
        // These rooms show one rule each and are not meant to be played through.
        const std::vector<std::string> problems =
            lint::lintLevel(root, c.fixture, musicDir(), false);
        // The counts must agree first: this keeps c.problems[i] in range below, and an extra line
        // from a room that keeps the rule fails here.
        ASSERT_EQ(problems.size(), c.problems.size()) << c.fixture << ":\n" << joined(problems);
        for (size_t i = 0; i < problems.size(); ++i) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test. The advice that ends some messages, such as "; close the top over it", may
            // change freely.
            EXPECT_EQ(problems[i].rfind(c.problems[i], 0), 0u)
                << "expected \"" << c.problems[i] << "\" in:\n"
                << joined(problems);
        }
    }
    std::filesystem::remove_all(root);
}

// The levels that replays of their own play (the boss fight's, the castle's) pass every rule.
TEST_F(LevelLintTest, TheLevelsOfTheOwnLevelReplaysPass) {
    for (const char* folder : {"boss", "castle"}) {
        // Both folders hold a level1 and a level2, so a failure needs the folder's name to tell
        // them apart.
        SCOPED_TRACE(folder);
        const std::filesystem::path root =
            compileLevels({"level1", "level2"}, std::filesystem::path(BOPWICK_TEST_DATA) / folder,
                          std::string(folder) + "-levels");
        for (const char* name : {"level1", "level2"}) {
            const std::vector<std::string> problems = lint::lintLevel(root, name, musicDir());
            EXPECT_TRUE(problems.empty()) << name << ":\n" << joined(problems);
        }
        std::filesystem::remove_all(root);
    }
}

// Every object type the game builds is met somewhere in the game: a fixture game that places
// all but the octopus is told so; the game's own levels, once all sixteen are written, must
// leave none out.
TEST_F(LevelLintTest, EveryObjectTypeIsPlacedInSomeLevel) {
    const std::filesystem::path fixture =
        compileLevels({"level1", "level2"},
                      std::filesystem::path(BOPWICK_TEST_DATA) / "levels-coverage", "coverage");
    // Comparing the whole list proves both halves: the type left out is found, and no placed type
    // is reported with it.
    EXPECT_EQ(lint::typesPlacedInNoLevel(fixture), std::vector<std::string>{"octopus"});
    std::filesystem::remove_all(fixture);

    useRoots(resRoot());
    const std::vector<std::string> missing = lint::typesPlacedInNoLevel(resRoot());
    const std::vector<std::string> names = lint::levelNames(resRoot());
    // The presence of level16 alone stands for a finished game. Until then the skip leaves the
    // test before the last expectation, but the fixture half has already run and the message still
    // lists the types not yet placed.
    if (std::find(names.begin(), names.end(), "level16") == names.end()) {
        GTEST_SKIP() << "the game's last level is not written yet; placed in no level: "
                     << joined(missing);
    }
    EXPECT_TRUE(missing.empty()) << "placed in no level:\n" << joined(missing);
}

// An absent level must give one problem, because an empty list would read as a pass.
TEST_F(LevelLintTest, AMissingLevelIsReported) {
    const std::vector<std::string> problems = lint::lintLevel(resRoot(), "level99", musicDir());
    // Stops the test on any other count, so that problems[0] exists when it is read.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("level99: no rooms"), std::string::npos) << problems[0];
}

}  // namespace
