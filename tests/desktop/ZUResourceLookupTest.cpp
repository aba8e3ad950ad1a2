/*
 * Checks where the game looks for its resource folder. candidates() builds an ordered list of
 * places from the program's path, the shared data folder and the build folder, and find() takes
 * the first that really holds the sprite list. programPath() supplies the path such a list starts
 * from. The search is tested on real folders in a temporary place.
 */
#include "desktop/ZUResourceLookup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Folders = std::vector<std::string>;

TEST(ZUResourceLookupTest, BesideTheProgramThenThePrefixThenTheBuild) {
    // Installed: <prefix>/bin/bopwick; in the build: build/desktop/bopwick.
    EXPECT_EQ(
        ZUResourceLookup::candidates("/opt/game/bin/bopwick", "/usr/local/share", "/src/build/res"),
        (Folders{"/opt/game/share/bopwick/res", "/opt/game/res", "/usr/local/share/bopwick/res",
                 "/src/build/res"}));
    // One folder up from the program, res is already the build's own folder. It keeps its earlier
    // position and is not added again at the end, which leaves three places.
    EXPECT_EQ(
        ZUResourceLookup::candidates("/src/build/desktop/bopwick", "/usr/local/share",
                                     "/src/build/res"),
        (Folders{"/src/build/share/bopwick/res", "/src/build/res", "/usr/local/share/bopwick/res"}))
        << "a place is tried once";
    // The system did not say where the program is.
    EXPECT_EQ(ZUResourceLookup::candidates("", "/usr/share", "/src/build/res"),
              (Folders{"/usr/share/bopwick/res", "/src/build/res"}));
}

TEST(ZUResourceLookupTest, TakesTheFirstThatHoldsTheSpriteList) {
    // The process number keeps test runs going on at the same time out of each other's folders.
    const fs::path root =
        fs::path(::testing::TempDir()) / ("ZUResourceLookupTest-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same number may have left; a missing folder is no error.
    fs::remove_all(root);
    const fs::path empty = root / "empty", half = root / "half", full = root / "full",
                   later = root / "later";
    fs::create_directories(empty);
    fs::create_directories(half / "InGameGFX" / "GameSprites.plist");  // a folder, not the file
    // Two folders hold the file, so the result shows that the order decides.
    for (const fs::path& res : {full, later}) {
        fs::create_directories(res / "InGameGFX");
        // The unnamed stream closes at the end of the statement, so the file is complete before
        // the search.
        std::ofstream(res / "InGameGFX" / "GameSprites.plist") << "<plist/>";
    }
    // The first place is never created, and the search has to pass over it.
    const Folders tried = {(root / "absent").string(), empty.string(), half.string(), full.string(),
                           later.string()};
    EXPECT_EQ(ZUResourceLookup::find(tried), full.string());
    // None holds it: the last place, so that the error names where the build's files belong.
    EXPECT_EQ(ZUResourceLookup::find({empty.string(), half.string()}), half.string());
    fs::remove_all(root);
}

TEST(ZUResourceLookupTest, KnowsItsOwnProgram) {
    const std::string self = ZUResourceLookup::programPath();
    ASSERT_FALSE(self.empty());
    // This is the name of the test program itself, so renaming it means changing this line.
    EXPECT_EQ(fs::path(self).filename(), "desktop_tests");
}

}  // namespace
