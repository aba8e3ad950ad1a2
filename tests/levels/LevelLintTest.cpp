// The lint over every level the build wrote to res/, and over a level broken on purpose.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelLint.h"

namespace {

class LevelLintTest : public lint::LintFixture {};

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += "  " + line + "\n";
    }
    return text;
}

TEST_F(LevelLintTest, EveryBuiltLevelPasses) {
    const std::vector<std::string> names = lint::levelNames(resRoot());
    ASSERT_FALSE(names.empty()) << "no levels under " << BOPWICK_RES_DIR;
    for (const std::string& name : names) {
        const std::vector<std::string> problems = lint::lintLevel(resRoot(), name, musicDir());
        EXPECT_TRUE(problems.empty()) << name << " has problems:\n" << joined(problems);
    }
}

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

TEST_F(LevelLintTest, AMissingLevelIsReported) {
    const std::vector<std::string> problems = lint::lintLevel(resRoot(), "level99", musicDir());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("level99: no rooms"), std::string::npos) << problems[0];
}

}  // namespace
