#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/DataFolder.h"
#include "engine/platform/DesktopFiles.h"

using engine::DesktopFiles;

namespace {

namespace fs = std::filesystem;

// A fresh folder per test holding build/res/level.txt.
class DesktopFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps parallel runs apart and the test name keeps the tests apart. The
        // folder is still removed first, because process ids are reused and an earlier run may
        // have left files behind.
        root = fs::path(::testing::TempDir()) /
               ("DesktopFilesTest-" + std::to_string(::getpid()) + "-" + test->name());
        fs::remove_all(root);
        fs::create_directories(root / "build" / "res");
        std::ofstream(root / "build" / "res" / "level.txt") << "room";
    }
    void TearDown() override {
        // With an error code passed in, remove_all reports file system errors there instead of
        // throwing, so a failed clean-up does not fail the test.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    fs::path root;
};

TEST_F(DesktopFilesTest, ResOptionMayNameTheResFolderOrItsParent) {
    const std::string build = (root / "build").string();
    struct Case {
        std::string option;
        std::string expectedRoot;
    };
    // A final res, with or without a slash, is dropped, because paths such as res/level.txt are
    // later resolved against the root. A folder that does not exist passes through unchanged.
    const std::vector<Case> cases = {
        {build, build},
        {build + "/res", build},
        {build + "/res/", build},
        {(root / "elsewhere").string(), (root / "elsewhere").string()},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DesktopFiles::resourceRootFor(c.option), c.expectedRoot) << c.option;
    }
    const DesktopFiles files(DesktopFiles::resourceRootFor(build + "/res"), "");
    EXPECT_EQ(files.readFile(files.fullPath("res/level.txt")), std::optional<std::string>("room"));
}

TEST_F(DesktopFilesTest, FoldersAreMadeWhenFirstAskedFor) {
    const fs::path data = root / "data" / "bopwick";
    const DesktopFiles files((root / "build").string(), data.string());
    EXPECT_FALSE(fs::exists(data)) << "making the object writes nothing";

    const std::string external = files.externalStorageDirectory();
    EXPECT_EQ(external, data.string())
        << "what the game saves for the player lies beside his progress";
    EXPECT_TRUE(files.isWritableDirectory(external));
    EXPECT_EQ(files.writablePath(), data.string());
    EXPECT_TRUE(files.isWritableDirectory(files.writablePath()));
}

TEST_F(DesktopFilesTest, FoldersThatCannotBeMadeAreEmpty) {
    // A regular file in the middle of the path makes folder creation fail for every user, even for
    // root, whom missing write permission would not stop.
    std::ofstream(root / "blocker") << "a file, not a folder";
    const DesktopFiles blocked("", (root / "blocker" / "data").string());
    EXPECT_EQ(blocked.writablePath(), "");
    EXPECT_EQ(blocked.externalStorageDirectory(), "");
    const DesktopFiles none("", "");
    EXPECT_EQ(none.externalStorageDirectory(), "");
}

TEST(DesktopFilesDataFolderTest, FollowsTheXdgRules) {
    struct Case {
        const char* xdgDataHome;
        const char* home;
        std::string expected;
    };
    // Only an absolute XDG_DATA_HOME counts; unset, empty and relative values fall back to
    // .local/share under the home folder. If the home is unset or relative too, the result is
    // empty.
    const std::vector<Case> cases = {
        {"/xdg", "/home/p", "/xdg/bopwick"},
        {nullptr, "/home/p", "/home/p/.local/share/bopwick"},
        {"", "/home/p", "/home/p/.local/share/bopwick"},
        {"relative/data", "/home/p", "/home/p/.local/share/bopwick"},
        {nullptr, nullptr, ""},
        {nullptr, "relative-home", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::dataFolderFor(c.xdgDataHome, c.home), c.expected)
            << (c.xdgDataHome ? c.xdgDataHome : "(unset)") << " / "
            << (c.home ? c.home : "(unset)");
    }
}

TEST(DesktopFilesPicturesFolderTest, ReadsThePicturesLineOfUserDirs) {
    struct Case {
        const char* text;
        const char* home;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/p",
         "/home/p/Bilder"},
        {"# a comment\n  XDG_PICTURES_DIR=\"/srv/shots\"", "/home/p", "/srv/shots"},
        {"XDG_PICTURES_DIR=\"$HOME\"\n", "/home/p", "/home/p"},
        // The last line naming it wins, as when the file is sourced.
        {"XDG_PICTURES_DIR=\"/a\"\nXDG_PICTURES_DIR=\"/b\"\n", "/home/p", "/b"},
        // Relative, unquoted, unterminated, $HOME without a usable home, or another key.
        {"XDG_PICTURES_DIR=\"Pictures\"\n", "/home/p", ""},
        {"XDG_PICTURES_DIR=/srv/shots\n", "/home/p", ""},
        {"XDG_PICTURES_DIR=\"/srv/shots\n", "/home/p", ""},
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "", ""},
        {"XDG_PICTURES_DIR=\"$HOMEPictures\"\n", "/home/p", ""},
        {"XDG_PICTURES_DIRX=\"/x\"\n#XDG_PICTURES_DIR=\"/y\"\n", "/home/p", ""},
        {"", "/home/p", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::picturesFolderFromUserDirs(c.text, c.home), c.expected) << c.text;
    }
}

TEST_F(DesktopFilesTest, PicturesGoToTheUserDirsFolderElsePictures) {
    const fs::path home = root / "home";
    fs::create_directories(home / ".config");
    EXPECT_EQ(engine::picturesFolderFor(nullptr, home.c_str()),
              (home / "Pictures/Bopwick").string());
    std::ofstream(home / ".config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n";
    EXPECT_EQ(engine::picturesFolderFor(nullptr, home.c_str()), (home / "Fotos/Bopwick").string());
    // XDG_CONFIG_HOME moves the file; a folder where it should be is not read.
    const fs::path config = root / "config";
    fs::create_directories(config / "user-dirs.dirs");
    EXPECT_EQ(engine::picturesFolderFor(config.c_str(), home.c_str()),
              (home / "Pictures/Bopwick").string());
    EXPECT_EQ(engine::picturesFolderFor(nullptr, "relative"), "");
    EXPECT_FALSE(fs::exists(home / "Fotos"));
}

// The environment is the process's own; the test puts it back.
TEST_F(DesktopFilesTest, DefaultDataFolderIsMadeUnderXdgDataHome) {
    const char* previous = std::getenv("XDG_DATA_HOME");
    // The value is copied because setenv may invalidate the pointer from getenv. nullopt records
    // that the variable was unset, which has to be restored with unsetenv and not as an empty
    // value.
    const std::optional<std::string> saved =
        previous ? std::optional<std::string>(previous) : std::nullopt;
    const fs::path xdg = root / "xdg-data";
    ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    const std::string folder = engine::defaultDataFolder();
    if (saved) {
        ::setenv("XDG_DATA_HOME", saved->c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
    EXPECT_EQ(folder, (xdg / "bopwick").string());
    EXPECT_TRUE(fs::is_directory(xdg / "bopwick"));
}

}  // namespace
