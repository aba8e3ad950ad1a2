/*
 * Checks the text a Log produces and the two logs that receive it. formatLine is tested alone,
 * then messages go through debug and debugf into a RecordingLog, whose stored lines are compared
 * whole, and into a StderrLog, whose output is captured.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/null/RecordingLog.h"
#include "engine/platform/StderrLog.h"

using engine::Log;
using engine::RecordingLog;
using engine::StderrLog;

namespace {

TEST(LogTest, LinesCarryLevelTagAndMessage) {
    EXPECT_EQ(Log::formatLine("main", "started"), "D/main: started");
    EXPECT_EQ(Log::formatLine("", ""), "D/: ");
}

TEST(LogTest, FormattedMessagesFollowPrintf) {
    RecordingLog log;
    Log& out = log;
    // %f prints six decimals by default, so 0.5 must come out as 0.500000.
    out.debugf("main", "duration = %f", 0.5);
    out.debugf("main", "moveBy = {%f,%f}", 1.5, -2.0);
    out.debugf("main", "puzzle complete!");
    out.debugf("main", "100%% of %d", 3);
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"D/main: duration = 0.500000",
                                        "D/main: moveBy = {1.500000,-2.000000}",
                                        "D/main: puzzle complete!", "D/main: 100% of 3"}));
}

TEST(LogTest, LongFormattedMessagesAreNotCut) {
    RecordingLog log;
    const std::string longText(5000, 'x');
    // The message is 5002 characters with its brackets, so a fixed buffer smaller than that would
    // show up as a cut line.
    log.debugf("t", "<%s>", longText.c_str());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "D/t: <" + longText + ">");
}

TEST(LogTest, NullFormatIsIgnored) {
    RecordingLog log;
    const char* none = nullptr;
    // A null format must leave no line at all, not even one with an empty message.
    log.debugf("t", none, 1);
    EXPECT_TRUE(log.lines().empty());
}

TEST(LogTest, RecordingLogFindsAndClearsLines) {
    RecordingLog log;
    log.debug("main", "hello");
    EXPECT_TRUE(log.contains("main", "hello"));
    EXPECT_FALSE(log.contains("other", "hello"));
    // The whole message has to match; the beginning of one is not enough.
    EXPECT_FALSE(log.contains("main", "hell"));
    log.clear();
    EXPECT_TRUE(log.lines().empty());
}

TEST(LogTest, StderrLogWritesOneLinePerMessage) {
    StderrLog log;
    ::testing::internal::CaptureStderr();
    log.debug("main", "hello");
    log.debugf("game", "coins = %d", 25);
    // Ends the capture begun above and returns its text, so both messages must be written before
    // this call.
    const std::string written = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(written, "D/main: hello\nD/game: coins = 25\n");
}

}  // namespace
