#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "EngineTest.h"
#include "engine/null/RecordingLog.h"
#include "engine/platform/FileSettings.h"
#include "engine/platform/Platform.h"

using engine::FileSettings;
using engine::Platform;
using engine::RecordingLog;

namespace {

namespace fs = std::filesystem;

// A fresh data folder per test, and a recording log to count warnings in.
class FileSettingsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = fs::path(::testing::TempDir()) /
                 ("FileSettingsTest-" + std::to_string(::getpid()) + "-" + test->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        auto recording = std::make_unique<RecordingLog>();
        // Ownership moves to the platform on the next line, so the raw pointer has to be taken
        // first. It is valid only while that log stays installed.
        log = recording.get();
        Platform::instance().setLog(std::move(recording));
    }
    void TearDown() override {
        Platform::instance().reset();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        EngineTest::TearDown();
    }

    fs::path file() const { return folder / FileSettings::kFileName; }

    void writeFile(const std::string& contents) const {
        // Binary mode rules out any translation of line ends, as several cases depend on exact CR
        // and LF bytes.
        std::ofstream out(file(), std::ios::binary);
        out << contents;
    }

    std::string readFile() const {
        std::ifstream in(file(), std::ios::binary);
        std::ostringstream contents;
        contents << in.rdbuf();
        return contents.str();
    }

    fs::path folder;
    RecordingLog* log = nullptr;
};

TEST_F(FileSettingsTest, ValuesSurviveIntoANewStoreWithoutAFlush) {
    // Most of these clash with the file's own syntax: the '=' after a key, the line feed after an
    // entry and the backslash that starts an escape. "looks escaped" holds escape sequences as
    // plain text, so it comes back wrong unless escaping is undone exactly once. The "nul" value
    // needs its length given, or the string would stop after "a".
    const std::map<std::string, std::string> values = {
        {"CurrentLevel", "level3"},
        {"a=b", "c=d"},
        {"multi\nline", "one\ntwo\r\nthree"},
        {"back\\slash", "ends with \\"},
        {"looks escaped", "\\n\\=\\\\"},
        {"only =", "="},
        {"empty", ""},
        {"nul", std::string("a\0b", 3)},
        {"utf-8", "h\xC3\xA9llo"},
        {"AppVersion", std::string(10000, 'x')},
    };
    {
        // The block destroys this store before the second one opens, and flush is not called, so
        // saving cannot depend on the caller asking for it.
        FileSettings settings(folder.string());
        for (const auto& [key, value] : values) {
            settings.setString(key, value);
        }
        settings.setInteger("GameOvers", -12);
        settings.setBool("HadFreeShareCoins", true);
    }
    const FileSettings reloaded(folder.string());
    for (const auto& [key, value] : values) {
        EXPECT_TRUE(reloaded.hasKey(key)) << key;
        EXPECT_EQ(reloaded.getString(key, "missing"), value) << key;
    }
    EXPECT_EQ(reloaded.getInteger("GameOvers"), -12);
    EXPECT_TRUE(reloaded.getBool("HadFreeShareCoins"));
    // Only the first store found no file.
    EXPECT_EQ(log->lines().size(), 1u);
}

TEST_F(FileSettingsTest, DeletesAndOverwritesAreSavedAtOnce) {
    // This store is still alive when the second one reads the file, so the changes cannot have
    // been written by its destructor.
    FileSettings settings(folder.string());
    settings.setString("CurrentLevel", "level2");
    settings.setString("AppVersion", "abc");
    settings.setString("AppVersion", "abd");
    settings.deleteKey("CurrentLevel");
    settings.deleteKey("NeverSet");

    const FileSettings reloaded(folder.string());
    EXPECT_FALSE(reloaded.hasKey("CurrentLevel"));
    EXPECT_EQ(reloaded.getString("AppVersion"), "abd");
}

TEST_F(FileSettingsTest, FileIsTheDocumentedText) {
    FileSettings settings(folder.string());
    // The '=' in the key is written as \=, the line feed as \n and the last backslash is doubled,
    // so the first unescaped '=' ends the key. GameOvers is set second but stands first in the
    // file, so entries do not follow the order in which they were set.
    settings.setString("a=b", "x\ny\\");
    settings.setInteger("GameOvers", 12);
    EXPECT_EQ(readFile(),
              "bopwick-settings 1\n"
              "GameOvers=12\n"
              "a\\=b=x\\ny\\\\\n"
              "end\n");
    settings.deleteKey("a=b");
    settings.deleteKey("GameOvers");
    // Deleting the last key leaves a file with just the header and the end line; the file itself
    // is not removed.
    EXPECT_EQ(readFile(), "bopwick-settings 1\nend\n");
}

TEST_F(FileSettingsTest, ReadsWhatCanBeReadAndKeepsAnyFileNotReadWholeBeforeWritingOverIt) {
    // kept lists the entries that must survive loading. readWhole says whether the file was fully
    // understood, in which case there is neither a warning nor a backup.
    struct Case {
        const char* name;
        std::string contents;
        std::map<std::string, std::string> kept;
        bool readWhole;
    };
    const std::string header = "bopwick-settings 1\n";
    // A bad line costs only itself: "k=v\q" loses k, and z is still read. "z=12" without a line
    // feed is dropped, since it may be the start of a longer value, yet a missing end line after
    // complete entries does no harm. The first value of a repeated key stands, and entries after
    // the end line are ignored. A bare CR before the line feed belongs to the line end, but an
    // escaped one belongs to the value.
    const std::vector<Case> cases = {
        {"good", header + "k=v\nz=1\nend\n", {{"k", "v"}, {"z", "1"}}, true},
        {"CRLF line ends",
         "bopwick-settings 1\r\nk=v\r\nz=1\r\nend\r\n",
         {{"k", "v"}, {"z", "1"}},
         true},
        {"no end line", header + "k=v\nz=1\n", {{"k", "v"}, {"z", "1"}}, true},
        {"escaped CR kept", header + "k=v\\r\nend\n", {{"k", "v\r"}}, true},
        {"no header", "k=v\nz=1\nend\n", {{"k", "v"}, {"z", "1"}}, false},
        {"other version", "bopwick-settings 2\nk=v\nend\n", {{"k", "v"}}, false},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0", 10), {}, false},
        {"cut in the end line", header + "k=v\nen", {{"k", "v"}}, false},
        {"cut in an entry", header + "k=v\nz=12", {{"k", "v"}}, false},
        {"entry without '='", header + "k=v\nkv\nz=1\nend\n", {{"k", "v"}, {"z", "1"}}, false},
        {"unknown escape", header + "k=v\\q\nz=1\nend\n", {{"z", "1"}}, false},
        {"backslash at the end", header + "k=v\\\nz=1\nend\n", {{"z", "1"}}, false},
        {"empty key", header + "k=v\n=w\nend\n", {{"k", "v"}}, false},
        {"repeated key", header + "k=v\nk=w\nz=1\nend\n", {{"k", "v"}, {"z", "1"}}, false},
        {"text after the end", header + "k=v\nend\nz=1\n", {{"k", "v"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the folder between rows. A backup left from an earlier row would otherwise pass
        // for this row's, or push its number past 1.
        for (const auto& entry : fs::directory_iterator(folder)) {
            fs::remove_all(entry.path());
        }
        writeFile(c.contents);
        log->clear();
        FileSettings settings(folder.string());
        for (const auto& [key, value] : c.kept) {
            EXPECT_EQ(settings.getString(key, "<none>"), value) << key;
        }
        // The loop above shows that the kept entries are there; these two lines show that a
        // dropped entry is really absent.
        EXPECT_EQ(settings.hasKey("k"), c.kept.count("k") == 1);
        EXPECT_EQ(settings.hasKey("z"), c.kept.count("z") == 1);
        EXPECT_EQ(log->warnings().size(), c.readWhole ? 0u : 1u)
            << testing::PrintToString(log->lines());

        // The next change writes a good file, and the old one is kept beside it unless it was
        // read whole.
        log->clear();
        settings.setString("fresh", "1");
        const fs::path backup = folder / (std::string(FileSettings::kFileName) + ".1.bak");
        EXPECT_EQ(fs::exists(backup), !c.readWhole);
        if (!c.readWhole) {
            // The backup must match the damaged file byte for byte, including the parts that could
            // not be read.
            std::ifstream in(backup, std::ios::binary);
            std::ostringstream kept;
            kept << in.rdbuf();
            EXPECT_EQ(kept.str(), c.contents);
            // An ASSERT, because the next line indexes the first warning and must not run on an
            // empty list.
            ASSERT_EQ(log->warnings().size(), 1u);
            EXPECT_NE(log->warnings()[0].find(backup.string()), std::string::npos);
        }
        log->clear();
        const FileSettings reloaded(folder.string());
        // The entries that were saved from the old file are carried into the new one, which then
        // loads without a log line.
        EXPECT_EQ(reloaded.getString("fresh"), "1");
        EXPECT_EQ(reloaded.hasKey("k"), c.kept.count("k") == 1);
        EXPECT_TRUE(log->lines().empty()) << log->lines()[0];
    }
}

TEST_F(FileSettingsTest, BackupsAreNumberedAndNeverReplaced) {
    for (int round = 1; round <= 3; ++round) {
        writeFile("broken " + std::to_string(round) + "\n");
        // Each round loads a broken file, and its first change keeps that file as a backup. Round
        // 2 finds .1.bak taken and must use .2.bak.
        FileSettings settings(folder.string());
        settings.setInteger("GameOvers", round);
    }
    for (int n = 1; n <= 3; ++n) {
        std::ifstream in(folder /
                         (std::string(FileSettings::kFileName) + "." + std::to_string(n) + ".bak"));
        std::string line;
        std::getline(in, line);
        EXPECT_EQ(line, "broken " + std::to_string(n));
    }
}

TEST_F(FileSettingsTest, OnlyRegularFilesUpToTheBoundAreReadAndNothingWaits) {
    // A FIFO with no writer would block an ordinary open forever; /dev/zero never ends.
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    const std::vector<Case> cases = {
        {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        {"huge",
         [](const fs::path& p) {
             // The file starts as valid settings text, so k would be found if it were read. Only
             // its size, one byte over the bound, rules it out.
             std::ofstream(p) << "bopwick-settings 1\nk=v\n";
             fs::resize_file(p, FileSettings::kMaxFileBytes + 1);
         }},
        {"folder", [](const fs::path& p) { fs::create_directory(p); }},
    };
    ::alarm(20);  // a reader that waits ends the test instead of hanging the suite
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& entry : fs::directory_iterator(folder)) {
            // For the device row this removes the symlink itself and not the device it points to.
            fs::remove_all(entry.path());
        }
        c.make(file());
        log->clear();
        FileSettings settings(folder.string());
        EXPECT_FALSE(settings.hasKey("k"));
        ASSERT_EQ(log->warnings().size(), 1u);
        EXPECT_NE(log->warnings()[0].find(file().string()), std::string::npos);

        // Whatever stood at the settings path ends up under the .1.bak name, and a regular file
        // takes its place, so later saves and loads work normally.
        settings.setString("fresh", "1");
        EXPECT_TRUE(fs::is_regular_file(file()));
        // symlink_status does not follow links, so the check is for the entry itself and not for
        // what it points to.
        EXPECT_TRUE(fs::exists(
            fs::symlink_status(folder / (std::string(FileSettings::kFileName) + ".1.bak"))));
        EXPECT_EQ(FileSettings(folder.string()).getString("fresh"), "1");
    }
    ::alarm(0);
}

TEST_F(FileSettingsTest, TemporaryFilesOfStoppedWritersAreRemovedAtTheNextStart) {
    // A process that has ended, for a pid that is surely free.
    const pid_t ended = ::fork();
    ASSERT_GE(ended, 0);
    if (ended == 0) {
        ::_exit(0);
    }
    ::waitpid(ended, nullptr, 0);
    // A temporary name is the settings name, a process id and .tmp. The file with this process's
    // own id must go although the process is running, as the store is only starting and has no
    // save under way. "notes" is not a process id, so that file stays.
    const std::string base = std::string(FileSettings::kFileName) + ".";
    const fs::path stale = folder / (base + std::to_string(ended) + ".tmp");
    const fs::path ours = folder / (base + std::to_string(::getpid()) + ".tmp");
    const fs::path running = folder / (base + "1.tmp");  // init never stops
    const fs::path unrelated = folder / (base + "notes.tmp");
    for (const fs::path& p : {stale, ours, running, unrelated}) {
        std::ofstream(p) << "bopwick-settings 1\nk=";
    }
    const FileSettings settings(folder.string());
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_FALSE(fs::exists(ours));
    EXPECT_TRUE(fs::exists(running));
    EXPECT_TRUE(fs::exists(unrelated));
}

TEST_F(FileSettingsTest, FailedSavesKeepValuesAndFlushRetries) {
    // A regular file where a parent folder should be: no permission trick that root ignores.
    const fs::path blocker = folder / "blocker";
    std::ofstream(blocker) << "in the way";
    const fs::path data = blocker / "data";

    FileSettings settings(data.string());
    // Drops whatever loading logged, so the count below covers only the two failed saves.
    log->clear();
    settings.setString("CurrentLevel", "level4");
    settings.setInteger("GameOvers", 3);
    EXPECT_EQ(settings.getString("CurrentLevel"), "level4");
    EXPECT_EQ(settings.getInteger("GameOvers"), 3);
    EXPECT_EQ(log->lines().size(), 1u) << "one warning for a run of failures";

    fs::remove(blocker);
    // No value has changed since the failures, so the store must remember that it has unsaved
    // changes. It also has to create both blocker and data as folders now.
    settings.flush();
    const FileSettings reloaded(data.string());
    EXPECT_EQ(reloaded.getString("CurrentLevel"), "level4");
    EXPECT_EQ(reloaded.getInteger("GameOvers"), 3);
}

// The writer never leaves a file its reader refuses: past the read bound the file keeps its
// last contents, and the values stay in memory until they fit again.
TEST_F(FileSettingsTest, AFileTooLargeToReadBackIsNeverWritten) {
    FileSettings settings(folder.string());
    settings.setString("CurrentLevel", "level2");
    const std::string before = readFile();
    log->clear();
    const std::string tooMuch(FileSettings::kMaxFileBytes, 'x');
    settings.setString("Huge", tooMuch);
    EXPECT_EQ(readFile(), before);
    EXPECT_EQ(settings.getString("Huge"), tooMuch);
    ASSERT_EQ(log->lines().size(), 1u);
    EXPECT_NE(log->lines()[0].find("more than the 4194304"), std::string::npos) << log->lines()[0];

    settings.setString("Huge", "small again");
    const FileSettings reloaded(folder.string());
    EXPECT_EQ(reloaded.getString("Huge"), "small again");
    EXPECT_EQ(reloaded.getString("CurrentLevel"), "level2");
    EXPECT_LE(fs::file_size(file()), FileSettings::kMaxFileBytes);
}

// --- Kill test ---------------------------------------------------------------------------------
//
// A writer process applies numbered writes, reporting each number once the write returns; it is
// killed at several moments. Write n sets "Big" to a large value when n is odd and otherwise
// sets or deletes "Flag", so any two neighbouring states differ and each state is known from n.

constexpr size_t kBigSize = 768 * 1024;

// Builds the value for write n, the same on each call, so the parent can work out what the child
// wrote without being told. The number comes first and identifies the write in a failure message.
// The filler is full of characters that clash with the file's syntax.
std::string bigValue(int n) {
    static const char kAlphabet[] = "ab=\\\n\rXYZ ";
    std::string value = "write " + std::to_string(n) + "|";
    value.reserve(kBigSize);
    for (size_t i = 0; value.size() < kBigSize; ++i) {
        // sizeof counts the closing NUL, so the index runs over 10 characters. Modulo 10 the
        // factor 31 acts as 1, so the filler cycles in order from n * 7 % 10: write 1 starts at
        // index 7, the Y.
        value += kAlphabet[(i * 31 + static_cast<size_t>(n) * 7) % (sizeof kAlphabet - 1)];
    }
    return value;
}

// The writes repeat in fours: the first and third set Big, the second sets Flag and the fourth
// deletes it. stateAfter predicts the result by the same rules, so the two must change together.
void applyWrite(FileSettings& settings, int n) {
    if (n % 2 == 1) {
        settings.setString("Big", bigValue(n));
    } else if (n % 4 == 2) {
        settings.setString("Flag", "on " + std::to_string(n));
    } else {
        settings.deleteKey("Flag");
    }
}

// The store after writes 1..n over the starting state {Big: bigValue(0)}.
std::map<std::string, std::string> stateAfter(int n) {
    std::map<std::string, std::string> state;
    // Only the last odd write matters for Big and the last even one for Flag. For n = 6 that gives
    // bigValue(5) and "on 6"; for n = 8 it gives bigValue(7) and no Flag, as 8 % 4 is 0. For n = 0
    // lastOdd is -1, so the starting value is used.
    const int lastOdd = n % 2 == 1 ? n : n - 1;
    state["Big"] = bigValue(lastOdd > 0 ? lastOdd : 0);
    const int lastEven = n % 2 == 0 ? n : n - 1;
    if (lastEven > 0 && lastEven % 4 == 2) {
        state["Flag"] = "on " + std::to_string(lastEven);
    }
    return state;
}

// Compares the two keys the writer touches. A key missing from the state must be missing from the
// store as well, so a Flag that should have been deleted counts as a mismatch.
bool holds(const FileSettings& settings, const std::map<std::string, std::string>& state) {
    for (const char* key : {"Big", "Flag"}) {
        const auto expected = state.find(key);
        if (expected == state.end() ? settings.hasKey(key)
                                    : settings.getString(key, "<none>") != expected->second) {
            return false;
        }
    }
    return true;
}

// Runs in the forked child and ends in _exit, so the child cannot go on into the parent's test
// code. A number is reported only after applyWrite has returned, so a reported write must already
// be in the file. The loop bound stops a writer that is not killed.
[[noreturn]] void runWriter(const std::string& folder, int firstWrite, int reportFd) {
    FileSettings settings(folder);
    for (int n = firstWrite; n < firstWrite + 100000; ++n) {
        applyWrite(settings, n);
        if (::write(reportFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) {
            break;
        }
    }
    ::_exit(0);
}

// The last write number reported before `fd` closes; `latest` when nothing more came.
int drainReports(int fd, int latest) {
    // Meant for after the writer has been reaped: read then returns what is left in the pipe and
    // after that 0, as nobody holds the write end. A write this small to a pipe is atomic, so a
    // report is there whole or not at all.
    int n = 0;
    while (::read(fd, &n, sizeof n) == static_cast<ssize_t>(sizeof n)) {
        latest = n;
    }
    return latest;
}

// Waits until the writer has reported write `n`; false on a time-out.
bool waitForReport(int fd, int n, int& latest) {
    while (latest < n) {
        pollfd ready{fd, POLLIN, 0};
        // The limit is 20 seconds for each report. If the writer dies, the closed pipe also wakes
        // poll, and the read below then returns 0 and ends the wait.
        if (::poll(&ready, 1, 20000) <= 0) {
            return false;
        }
        int reported = 0;
        if (::read(fd, &reported, sizeof reported) != static_cast<ssize_t>(sizeof reported)) {
            return false;
        }
        latest = reported;
    }
    return true;
}

// Throws away the queued events. The loop ends only because the descriptor is non-blocking: once
// the queue is empty, read fails instead of waiting. The buffer must have room for at least one
// event with its file name, or read would fail with events still queued.
void drainEvents(int inotifyFd) {
    char buffer[4096];
    while (::read(inotifyFd, buffer, sizeof buffer) > 0) {
    }
}

// Waits for the next file created or written in the watched folder; false on a time-out.
bool waitForFolderChange(int inotifyFd) {
    pollfd ready{inotifyFd, POLLIN, 0};
    if (::poll(&ready, 1, 20000) <= 0) {
        return false;
    }
    drainEvents(inotifyFd);
    return true;
}

TEST_F(FileSettingsTest, KilledWriterLeavesTheOldOrTheNewContents) {
    {
        // Puts the state for write 0 in place, which is what done = 0 stands for, so the first
        // attempt already has old contents to fall back on.
        FileSettings initial(folder.string());
        initial.setString("Big", bigValue(0));
    }
    // Most kills are timed from the moment the writer starts touching the folder, so they land
    // inside a save whatever way it writes; the rest fall anywhere in the writer's loop.
    struct Moment {
        // When set, the delay before the kill counts from the next change in the folder; otherwise
        // it counts from the writer's first report.
        bool fromFolderChange;
        int microseconds;
    };
    const std::vector<Moment> moments = {
        {true, 0},    {true, 0},     {true, 30},     {true, 100},  {true, 300},
        {true, 700},  {true, 1500},  {true, 3000},   {true, 6000}, {false, 0},
        {false, 500}, {false, 4000}, {false, 20000},
    };
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, folder.c_str(), IN_CREATE | IN_MODIFY | IN_MOVED_TO), 0);

    int done = 0;  // writes in the store so far
    int interrupted = 0;
    for (size_t attempt = 0; attempt < moments.size(); ++attempt) {
        const Moment& moment = moments[attempt];
        SCOPED_TRACE("attempt " + std::to_string(attempt) + " after write " + std::to_string(done));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        // Each side closes the pipe end it does not use. If the parent kept its write end open,
        // drainReports would wait forever for the pipe to close. Numbering goes on from done + 1,
        // so the expected state still follows from the write number alone.
        if (writer == 0) {
            ::close(fds[0]);
            runWriter(folder.string(), done + 1, fds[1]);
        }
        ::close(fds[1]);

        // One whole write first, so the writer is past loading and into its loop.
        int latest = done;
        bool ready = waitForReport(fds[0], done + 1, latest);
        if (ready && moment.fromFolderChange) {
            // Events from the writes so far are dropped, so the wait ends on a change made after
            // this point.
            drainEvents(watch);
            ready = waitForFolderChange(watch);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(moment.microseconds));
        ::kill(writer, SIGKILL);
        int status = 0;
        ::waitpid(writer, &status, 0);
        // The writer may have finished more writes before the kill took effect. Their reports must
        // be read too, or latest would be too low for the comparison below.
        latest = drainReports(fds[0], latest);
        ::close(fds[0]);
        drainEvents(watch);
        // Checked only now, with the writer killed and reaped and the pipe closed, so a failure
        // here leaves no child running.
        ASSERT_TRUE(ready) << "the writer made no progress";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        // A temporary file left behind means the kill caught a save half done.
        bool leftovers = false;
        for (const auto& entry : fs::directory_iterator(folder)) {
            // Removed before the store is opened, so each leftover is counted for one attempt
            // only.
            if (entry.path().filename() != FileSettings::kFileName) {
                leftovers = true;
                fs::remove(entry.path());
            }
        }
        interrupted += leftovers ? 1 : 0;

        log->clear();
        const FileSettings after(folder.string());
        EXPECT_TRUE(log->lines().empty()) << "the file was damaged: " << log->lines()[0];
        // The write in flight at the kill either landed whole or not at all.
        if (holds(after, stateAfter(latest))) {
            done = latest;
        } else if (holds(after, stateAfter(latest + 1))) {
            // done has to follow the state found in the file, since the next writer builds on it.
            done = latest + 1;
        } else {
            FAIL() << "the store matches neither write " << latest << " nor write " << latest + 1
                   << "; Big starts \"" << after.getString("Big").substr(0, 16) << "\"";
        }
        drainEvents(watch);
    }
    ::close(watch);
    // Timing decides how many kills land inside a save; the run's report shows it.
    RecordProperty("killsDuringASave", interrupted);
}

}  // namespace
