/*
 * Checks the replay text format both ways: files built in memory are written and parsed back, and
 * hand-written scripts are parsed into frames. A frame holds two bit masks, buttons held and
 * buttons newly pressed, plus the events that came before it. The tables of bad text expect a
 * refusal whose error opens with the line number, while a refused load opens its error with the
 * path. The last test covers the one-line game state that an expect line carries.
 */
#include "desktop/ReplayFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

using Kind = ReplayFile::Event::Kind;

// Bit positions in a frame's two masks. The scripts below write the first three as L, R and J.
constexpr uint8_t kLeft = 1u << 0;
constexpr uint8_t kRight = 1u << 1;
constexpr uint8_t kJump = 1u << 4;
constexpr uint8_t kPause = 1u << 7;

ReplayFile::Frame frame(uint8_t held, uint8_t pressed, std::vector<ReplayFile::Event> events = {}) {
    return ReplayFile::Frame{held, pressed, std::move(events)};
}

ReplayFile::Event touch(Kind kind, int id, float x, float y) {
    return ReplayFile::Event{kind, id, x, y};
}

// Lets a test drop the error text by passing no pointer; otherwise it is copied out whether or not
// parsing worked.
std::optional<ReplayFile> parse(const std::string& text, std::string* errorOut = nullptr) {
    std::string error;
    auto file = ReplayFile::parse(text, error);
    if (errorOut != nullptr) {
        *errorOut = error;
    }
    return file;
}

TEST(ReplayFileTest, WritesAndReadsBackEveryKindOfInput) {
    ReplayFile file;
    file.level = 3;
    file.designWidth = 568.0f;
    file.designHeight = 320.0f;
    // A setting's value may contain a hash sign or be empty. The hash must not be taken for the
    // start of a comment, which would cut the value to "a".
    file.settings = {{"AppVersion", "a# b"}, {"GameOvers", ""}};
    // The second to fourth frames hold Right, pressed on the first of them, which is just what a
    // run means, so they are written together as "3 R". The fifth presses Right again while it is
    // still held, which a plain run can't say.
    file.frames = {
        frame(0, 0),
        frame(kRight, kRight, {touch(Kind::Began, 1, 0.1f, 1.0f / 3.0f)}),
        frame(kRight, 0),
        frame(kRight, 0),
        frame(kRight | kJump, kJump | kRight, {touch(Kind::Moved, 1, -2.5f, 1e-7f)}),
        frame(kRight, kLeft),  // left tapped within the frame
        frame(0, 0,
              {touch(Kind::Ended, 1, 3, 4), touch(Kind::Cancelled, 0, 5, 6),
               ReplayFile::Event{Kind::Background}, ReplayFile::Event{Kind::Foreground}}),
        frame(kPause, kPause),
    };
    // Tenths and thirds have no exact binary form, so equality after reading back shows that the
    // text keeps enough digits for each float.
    file.expected = ReplayState{3, 2, 40, -1, 640.1f, -1.0f / 3.0f, 2, 17, 150, 8};

    std::string error;
    std::optional<ReplayFile> back = ReplayFile::parse(file.toText(), error);
    ASSERT_TRUE(back) << error << "\n" << file.toText();
    EXPECT_EQ(*back, file) << file.toText();
    // Held frames in a row share one line.
    EXPECT_NE(file.toText().find("\n3 R\n"), std::string::npos) << file.toText();
}

TEST(ReplayFileTest, ReadsScriptsWithRunsAndComments) {
    // The runs add up to 3 + 2 + 1 + 1 = 7 frames. A capital letter holds a button and presses it
    // on the first frame it goes down. The star in R* presses Right again although it was already
    // held, and small letters press without holding.
    auto file = parse(
        "# walk, then jump\n"
        "bopwick-replay 1\n"
        "level 2   # the second\n"
        "\n"
        "3 R\n"
        "2 RJ      # jump: pressed on the first frame only\n"
        "1 R*\n"
        "1 rl\n"
        "expect level 2 room 1 cell 3 4 at 50 -70.5 lives 3 coins 0 score 0 frame 7\n");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->level, 2);
    EXPECT_EQ(file->designWidth, 640.0f) << "the headless size when the header has none";
    const std::vector<ReplayFile::Frame> expected = {
        frame(kRight, kRight),        frame(kRight, 0),         frame(kRight, 0),
        frame(kRight | kJump, kJump), frame(kRight | kJump, 0), frame(kRight, kRight),
        frame(0, kRight | kLeft),
    };
    EXPECT_EQ(file->frames, expected);
    ASSERT_TRUE(file->expected);
    // Printing the parsed state gives back the text of the expect line, without the keyword.
    EXPECT_EQ(file->expected->toString(),
              "level 2 room 1 cell 3 4 at 50 -70.5 lives 3 coins 0 score 0 frame 7");
}

TEST(ReplayFileTest, RejectsBadLinesWithTheirNumber) {
    const std::string header = "bopwick-replay 1\nlevel 1\n";
    struct Case {
        std::string text;
        std::string line;
    };
    const Case cases[] = {
        {"", "line 0:"},
        {"bopwick-replay 2\n", "line 1:"},
        {"level 1\n", "line 1:"},
        {"bopwick-replay 1\n5 R\n", "line 2:"},             // frames before the level
        {"bopwick-replay 1\ndesign 640 360\n", "line 2:"},  // no level at all
        {header + "level 2\n", "line 3:"},
        {header + "level 17\n", "line 3:"},
        {header + "design 0 360\n", "line 3:"},
        // Beyond what the headless renderer can hold: once a crash in the software blit.
        {header + "design 200000 5\n", "line 3:"},
        {header + "design 30000 30000\n", "line 3:"},
        {header + "design 640 4097\n", "line 3:"},
        {header + "design 0.5 360\n", "line 3:"},
        {header + "0 R\n", "line 3:"},
        {header + "5\n", "line 3:"},
        {header + "5 RR\n", "line 3:"},
        {header + "5 RX\n", "line 3:"},
        {header + "5 *R\n", "line 3:"},
        {header + "5 r*\n", "line 3:"},
        {header + "-5 R\n", "line 3:"},
        {header + "5 R extra\n", "line 3:"},
        {header + "touch pressed 1 2 3\n", "line 3:"},
        {header + "touch began 1 2\n", "line 3:"},
        {header + "touch began -1 2 3\n", "line 3:"},
        {header + "touch began 1 nan 3\n", "line 3:"},
        {header + "background now\n", "line 3:"},
        {header + "jump\n", "line 3:"},
        {header + "1 R\nsetting A b\n", "line 4:"},
        {header + "1 R\ndesign 640 360\n", "line 4:"},
        {header + "expect level 1 room 0\n", "line 3:"},
        {header + "expect level 1 room 0 cell 1 2 at 0 0 lives 3 coins 0 score 0 frame x\n",
         "line 3:"},
        {header + "expect level 1 room 0 cell 1 2 at 0 0 lives 3 coins 0 score 0 frame 1\n1 R\n",
         "line 4:"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parse(c.text, &error)) << c.text;
        // A search limited to position 0 finds the text there or not at all, so this means the
        // error starts with it.
        EXPECT_EQ(error.rfind(c.line, 0), 0u) << c.text << " gave \"" << error << "\"";
    }
}

TEST(ReplayFileTest, SettingValuesComeBackTheSameWhateverTheLineEnds) {
    // Found by the fuzzer: one CR too many at the end of a value was kept, and lost on saving.
    auto file = parse("bopwick-replay 1\r\nlevel 1\r\nsetting AppVersion a b\r\r\r\n1 -\r\n");
    ASSERT_TRUE(file);
    ASSERT_EQ(file->settings.size(), 1u);
    // The space inside the value stays while the whole run of carriage returns goes, not just the
    // one belonging to the line end.
    EXPECT_EQ(file->settings[0].second, "a b");
    EXPECT_EQ(parse(file->toText()), file);
}

TEST(ReplayFileTest, TakesDesignSizesUpToTheLargestOutput) {
    // Both bounds are accepted themselves; the table of bad lines has 4097 and 0.5 just beyond
    // them.
    auto file = parse("bopwick-replay 1\nlevel 1\ndesign 4096 1\n");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->designWidth, 4096.0f);
    EXPECT_EQ(file->designHeight, 1.0f);
}

TEST(ReplayFileTest, BoundsTheFramesInAllAndTheBytesRead) {
    const std::string header = "bopwick-replay 1\nlevel 1\n";
    // One such run fits, two do not: with a limit of 10 this would be 6, and 6 + 6 = 12. The
    // refusal must therefore come from the running total, on the second run's line.
    const std::string half = std::to_string(ReplayFile::kMaxFrames / 2 + 1);
    struct Case {
        std::string text;
        std::string line;
    };
    // 25 bytes once claimed 4 GB.
    const Case cases[] = {
        {header + "100000000 R\n", "line 3:"},
        {header + std::to_string(ReplayFile::kMaxFrames + 1) + " R\n", "line 3:"},
        {header + half + " R\n" + half + " L\n", "line 4:"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parse(c.text, &error)) << c.text;
        EXPECT_EQ(error.rfind(c.line, 0), 0u) << c.text << " gave \"" << error << "\"";
    }
    // Exactly the limit is still allowed.
    EXPECT_TRUE(parse(header + std::to_string(ReplayFile::kMaxFrames) + " R\n"));

    // Neither a device without end, nor a FIFO with no writer, nor a huge file is read.
    const std::filesystem::path folder =
        std::filesystem::path(testing::TempDir()) / ("ReplayBounds-" + std::to_string(::getpid()));
    // The process number in the name keeps test runs going on at the same time out of each other's
    // files.
    std::filesystem::create_directories(folder);
    const std::string fifo = (folder / "fifo.replay").string();
    // Opening a FIFO for reading normally blocks until something opens it for writing, and nothing
    // here does.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = (folder / "huge.replay").string();
    std::ofstream(huge) << header;
    // Stretches the file to one byte over the limit without writing all of it. Its beginning is a
    // good header, so the refusal can't be put down to a bad first line.
    std::filesystem::resize_file(huge, ReplayFile::kMaxFileBytes + 1);
    ::alarm(20);  // a read that waits ends the test rather than hanging the suite
    for (const std::string& path : {std::string("/dev/zero"), fifo, huge}) {
        std::string error;
        EXPECT_FALSE(ReplayFile::load(path, error)) << path;
        // The failure concerns the file as a whole, so the message names the path instead of a
        // line.
        EXPECT_EQ(error.rfind(path, 0), 0u) << error;
    }
    ::alarm(0);
    std::filesystem::remove_all(folder);
}

TEST(ReplayStateTest, PrintsAndReadsItsOneLine) {
    const ReplayState state{1, 3, -1, 12, -8.5f, 0.1f, 2, 40, 1250, 3600};
    EXPECT_EQ(state.toString(),
              "level 1 room 3 cell -1 12 at -8.5 0.1 lives 2 coins 40 score 1250 frame 3600");
    // Spaces around the line are ignored.
    EXPECT_EQ(ReplayState::parse("  level 1 room 3 cell -1 12 at -8.5 0.1 lives 2 coins 40 "
                                 "score 1250 frame 3600 "),
              state);
    // In turn: fields out of order, a number that isn't finite, a missing position, and an extra
    // word after the last field.
    const char* bad[] = {
        "room 3 level 1 cell -1 12 at -8.5 0.1 lives 2 coins 40 score 1250 frame 3600",
        "level 1 room 3 cell -1 12 at inf 0.1 lives 2 coins 40 score 1250 frame 3600",
        "level 1 room 3 cell -1 12 lives 2 coins 40 score 1250 frame 3600",
        "level 1 room 3 cell -1 12 at -8.5 0.1 lives 2 coins 40 score 1250 frame 3600 9",
    };
    for (const char* text : bad) {
        EXPECT_FALSE(ReplayState::parse(text)) << text;
    }
}

}  // namespace
