/*
 * Checks how LocalFiles turns resource names into paths and what it reads, finds or refuses on a
 * real disk. The path tests compare strings and touch no files. The fixture tests build a small
 * tree in the temp folder, use it as the root, and pass names through fullPath before readFile,
 * exists or isWritableDirectory. A refused name becomes an empty path, which those three calls
 * must in turn answer with nothing or false.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/null/RecordingLog.h"
#include "engine/platform/BoundedFile.h"
#include "engine/platform/LocalFiles.h"
#include "engine/platform/Platform.h"

using engine::LocalFiles;

namespace {

namespace fs = std::filesystem;

// A fresh folder per test (the process id keeps parallel runs apart), holding
// res/level.xml, res/empty.txt and res/blob.bin.
class LocalFilesTest : public ::testing::Test {
protected:
    // Leftovers under the same name go first, so the contents are known. The folders must exist
    // before write() runs, since an ofstream creates a file but no parent folder.
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        root = fs::path(::testing::TempDir()) /
               ("LocalFilesTest-" + std::to_string(::getpid()) + "-" + test->name());
        fs::remove_all(root);
        fs::create_directories(root / "res");
        write("res/level.xml", "<level>\n  <room/>\n</level>\n");
        write("res/empty.txt", "");
        // The length is passed because the text holds a zero byte: built from the pointer alone,
        // the string would end after "a".
        write("res/blob.bin", std::string("a\0b\r\nc", 6));
    }
    // The error_code overload reports a failed removal instead of throwing, so a failed cleanup
    // does not fail the test.
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    void write(const std::string& name, const std::string& contents) {
        std::ofstream out(root / name, std::ios::binary);
        out << contents;
    }

    fs::path root;
};

TEST(LocalFilesPathTest, RelativeNamesJoinTheRootAndAbsoluteOnesAreKept) {
    struct Case {
        std::string root;
        std::string name;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {".", "res/level1.xml", "./res/level1.xml"},
        {"/game", "res/a.png", "/game/res/a.png"},
        {"/game/", "res/a.png", "/game/res/a.png"},
        {"/game", "/abs/a.png", "/abs/a.png"},
        {"/game", "", ""},
        {"", "res/a.png", "res/a.png"},
    };
    // Root and name get one slash between them whether or not the root ends in one. An empty root
    // adds none, so the result stays relative instead of starting at "/", and an empty name gives
    // an empty path, not the root.
    for (const Case& c : cases) {
        EXPECT_EQ(LocalFiles(c.root).fullPath(c.name), c.expected)
            << "root '" << c.root << "' name '" << c.name << "'";
    }
}

TEST(LocalFilesPathTest, NamesClimbingOutOfTheResourcesAreRefusedWithOneWarning) {
    auto recording = std::make_unique<engine::RecordingLog>();
    // The platform takes ownership on the next line, so this plain pointer is for reading the log
    // and must not be used after reset().
    engine::RecordingLog* log = recording.get();
    engine::Platform::instance().setLog(std::move(recording));
    const LocalFiles files("/game");
    // A level's music name or a sheet's picture name with "../" in it.
    for (const char* name :
         {"res/Sounds/Music/../../../etc/passwd", "../secret", "res/..", "res/../res/a.png"}) {
        // Asking twice for four names makes eight refusals but four warnings: a repeated name must
        // not warn again. "res/../res/a.png" is refused although it would land back inside res.
        EXPECT_EQ(files.fullPath(name), "") << name;
        EXPECT_EQ(files.fullPath(name), "") << name;
    }
    EXPECT_EQ(log->warnings().size(), 4u) << testing::PrintToString(log->lines());
    EXPECT_EQ(files.fullPath("res/a..b/..c.png"), "/game/res/a..b/..c.png");
    engine::Platform::instance().reset();
}

TEST_F(LocalFilesTest, ReadsWholeFilesByteForByte) {
    const LocalFiles files(root.string());
    EXPECT_EQ(files.readFile(files.fullPath("res/level.xml")),
              std::optional<std::string>("<level>\n  <room/>\n</level>\n"));
    EXPECT_EQ(files.readFile(files.fullPath("res/blob.bin")),
              std::optional<std::string>(std::string("a\0b\r\nc", 6)));
    // Empty is a file with nothing in it, not a missing one.
    EXPECT_EQ(files.readFile(files.fullPath("res/empty.txt")), std::optional<std::string>(""));
}

TEST_F(LocalFilesTest, UnreadablePathsGiveNothing) {
    const LocalFiles files(root.string());
    EXPECT_FALSE(files.readFile(files.fullPath("res/missing.xml")).has_value());
    EXPECT_FALSE(files.readFile(files.fullPath("res")).has_value());  // a folder
    EXPECT_FALSE(files.readFile("").has_value());
}

TEST_F(LocalFilesTest, OnlyRegularFilesUpToTheBoundAreRead) {
    // Opening a fifo for reading normally waits for a writer, and /dev/zero never reaches an end,
    // so neither may be read like a plain file.
    ASSERT_EQ(::mkfifo((root / "res/fifo.xml").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", root / "res/zero.xml");
    write("res/huge.xml", "<room/>");
    // One byte past the limit is the smallest size that must be refused.
    fs::resize_file(root / "res/huge.xml", engine::BoundedFile::kDefaultLimit + 1);
    const LocalFiles files(root.string());
    ::alarm(20);  // a read that waits ends the test rather than hanging the suite
    for (const char* name : {"res/fifo.xml", "res/zero.xml", "res/huge.xml"}) {
        EXPECT_FALSE(files.readFile(files.fullPath(name)).has_value()) << name;
    }
    ::alarm(0);
}

TEST_F(LocalFilesTest, ExistsForFilesAndFoldersOnly) {
    const LocalFiles files(root.string());
    EXPECT_TRUE(files.exists(files.fullPath("res/level.xml")));
    EXPECT_TRUE(files.exists(files.fullPath("res")));
    EXPECT_FALSE(files.exists(files.fullPath("res/missing.xml")));
    EXPECT_FALSE(files.exists(""));
}

TEST_F(LocalFilesTest, WritableDirectoryOnlyForExistingFolders) {
    const LocalFiles files(root.string());
    EXPECT_TRUE(files.isWritableDirectory(root.string()));
    EXPECT_TRUE(files.isWritableDirectory(files.fullPath("res")));
    EXPECT_FALSE(files.isWritableDirectory(files.fullPath("res/level.xml")));
    EXPECT_FALSE(files.isWritableDirectory(files.fullPath("missing")));
    EXPECT_FALSE(files.isWritableDirectory(""));
}

}  // namespace
