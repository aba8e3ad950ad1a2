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
        root = fs::path(::testing::TempDir()) /
               ("DesktopFilesTest-" + std::to_string(::getpid()) + "-" + test->name());
        fs::remove_all(root);
        fs::create_directories(root / "build" / "res");
        std::ofstream(root / "build" / "res" / "level.txt") << "room";
    }
    void TearDown() override {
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

// The environment is the process's own; the test puts it back.
TEST_F(DesktopFilesTest, DefaultDataFolderIsMadeUnderXdgDataHome) {
    const char* previous = std::getenv("XDG_DATA_HOME");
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
