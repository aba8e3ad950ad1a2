/*
 * Feeds argument lists to parseCommandLine and checks the options or the error that comes back.
 * The tests go through parse(), which hides the error text unless a test asks for it. Good lists
 * are compared field by field, and refused ones must give no options and a message. The last tests
 * cover what follows from several options together: whether the title card shows, and which
 * options exclude each other.
 */
#include "desktop/CommandLine.h"

#include <gtest/gtest.h>

namespace {

// An empty optional means the arguments were refused. The text is copied out on success too, so a
// caller's string never keeps the message of an earlier call.
std::optional<DesktopOptions> parse(std::vector<std::string> args,
                                    std::string* errorOut = nullptr) {
    std::string error;
    auto options = parseCommandLine(args, error);
    if (errorOut != nullptr) {
        *errorOut = error;
    }
    return options;
}

TEST(CommandLineTest, ReadsEveryOption) {
    // Frame 119 is the last of 120, so this list sits right at the limit. It is given out of order
    // and with 60 twice, to show that the parser sorts it and drops the repeat.
    auto o = parse({"--headless", "--frames", "120", "--screenshot-at", "119,60,60", "--out",
                    "/tmp/x", "--res", "r", "--data-dir", "d", "--level", "16", "--mute",
                    "--fullscreen", "--record", "in.rec"});
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 120);
    EXPECT_EQ(o->screenshotFrames, (std::vector<int>{60, 119})) << "sorted, duplicates dropped";
    EXPECT_EQ(o->outDir, "/tmp/x");
    EXPECT_EQ(o->resourceDir, "r");
    EXPECT_EQ(o->dataDir, "d");
    EXPECT_EQ(o->level, 16);
    EXPECT_TRUE(o->mute);
    EXPECT_TRUE(o->fullscreen);
    EXPECT_EQ(o->recordFile, "in.rec");
}

TEST(CommandLineTest, RejectsBadOptionsAndValuesWithOneLine) {
    // Levels 0 and 17 lie just outside the range, as 16 is accepted above. The last two rows give
    // the same kind of conflict in both orders, so the frame limit must hold whichever option
    // comes first.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--frames"},
        {"--frames", "ten"},
        {"--frames", "-1"},
        {"--frames", "12x"},
        {"--level", "0"},
        {"--level", "17"},
        {"--level", "01x"},
        {"--screenshot-at", "1,,2"},
        {"--screenshot-at", "5,"},
        {"--screenshot-at", "a"},
        {"--res", ""},
        {"--record", "a", "--replay", "b"},
        {"--replay", "b", "--frames", "10"},  // a replay runs for its own length
        // Frames count from 0: ten frames are 0 to 9.
        {"--frames", "10", "--screenshot-at", "3,10"},
        {"--screenshot-at", "11", "--frames", "10"},
    };
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(parse(args, &error)) << args.front();
        EXPECT_FALSE(error.empty()) << args.front();
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    }
}

TEST(CommandLineTest, NoArgumentsMeansPlay) {
    auto o = parse({});
    ASSERT_TRUE(o);
    EXPECT_FALSE(o->headless);
    // -1 and 0 stand for "not given". Neither can be typed, since --frames -1 and --level 0 are
    // refused.
    EXPECT_EQ(o->frames, -1);
    EXPECT_EQ(o->level, 0);
    EXPECT_FALSE(o->outDirGiven) << "the working folder is only checked when asked for";
    EXPECT_TRUE(parse({"--frames", "10", "--screenshot-at", "9"}));
}

}  // namespace

namespace {

TEST(CommandLineTest, OnlyAnOrdinaryWindowedRunStartsUnderTheTitleCard) {
    // Asking for the title page wins over --headless and --level, which alone would leave the card
    // out.
    const struct {
        std::vector<std::string> args;
        bool title;
    } cases[] = {
        {{}, true},
        {{"--mute", "--fullscreen", "--data-dir", "d"}, true},
        {{"--level", "2"}, false},
        {{"--headless", "--replay", "r.replay"}, false},
        {{"--headless"}, false},
        {{"--record", "r.replay"}, false},
        {{"--frames", "120"}, false},
        {{"--show", "options"}, false},
        {{"--headless", "--show", "title"}, true},
        {{"--level", "3", "--show", "title"}, true},
    };
    for (const auto& c : cases) {
        const auto o = parse(c.args);
        ASSERT_TRUE(o) << ::testing::PrintToString(c.args);
        EXPECT_EQ(o->showsTitleCard(), c.title) << ::testing::PrintToString(c.args);
    }
}

TEST(CommandLineTest, ReadsTheMenuPageTheSizeAndThePacingReport) {
    auto o = parse({"--show", "keys", "--size", "960x720", "--pacing-report"});
    ASSERT_TRUE(o);
    EXPECT_EQ(o->showPage, "keys");
    EXPECT_EQ(o->width, 960);
    EXPECT_EQ(o->height, 720);
    EXPECT_TRUE(o->pacingReport);

    std::string error;
    // A page that is unknown, a size that is malformed or too small, and a replay combined with a
    // page or a size are refused.
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"--show", "shop"},
             {"--size", "960"},
             {"--size", "100x100"},
             {"--size", "960x720x2"},
             {"--headless", "--replay", "r", "--show", "title"},
             {"--headless", "--replay", "r", "--size", "960x720"}}) {
        EXPECT_FALSE(parse(bad, &error)) << ::testing::PrintToString(bad);
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
