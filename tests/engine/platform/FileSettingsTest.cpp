#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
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
    settings.setString("a=b", "x\ny\\");
    settings.setInteger("GameOvers", 12);
    EXPECT_EQ(readFile(),
              "bopwick-settings 1\n"
              "GameOvers=12\n"
              "a\\=b=x\\ny\\\\\n"
              "end\n");
    settings.deleteKey("a=b");
    settings.deleteKey("GameOvers");
    EXPECT_EQ(readFile(), "bopwick-settings 1\nend\n");
}

TEST_F(FileSettingsTest, UnusableFilesReadAsEmptyWithOneWarning) {
    struct Case {
        const char* name;
        std::optional<std::string> contents;  // nothing: no file at all
    };
    const std::vector<Case> cases = {
        {"missing", std::nullopt},
        {"empty", ""},
        {"not a settings file", "k=v\nend\n"},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0", 10)},
        {"other version", "bopwick-settings 2\nk=v\nend\n"},
        {"no end line", "bopwick-settings 1\nk=v\n"},
        {"cut in the end line", "bopwick-settings 1\nk=v\nen"},
        {"cut in an entry", "bopwick-settings 1\nk=v"},
        {"entry without '='", "bopwick-settings 1\nk=v\nkv\nend\n"},
        {"unknown escape", "bopwick-settings 1\nk=v\\q\nend\n"},
        {"backslash at the end", "bopwick-settings 1\nk=v\\\nend\n"},
        {"empty key", "bopwick-settings 1\nk=v\n=w\nend\n"},
        {"repeated key", "bopwick-settings 1\nk=v\nk=w\nend\n"},
        {"text after the end", "bopwick-settings 1\nk=v\nend\nk=w\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ignored;
        fs::remove(file(), ignored);
        if (c.contents) {
            writeFile(*c.contents);
        }
        log->clear();
        FileSettings settings(folder.string());
        EXPECT_FALSE(settings.hasKey("k"));
        ASSERT_EQ(log->lines().size(), 1u);
        EXPECT_NE(log->lines()[0].find(file().string()), std::string::npos) << log->lines()[0];

        // The next change replaces the bad file with a good one.
        settings.setString("fresh", "1");
        log->clear();
        const FileSettings reloaded(folder.string());
        EXPECT_EQ(reloaded.getString("fresh"), "1");
        EXPECT_FALSE(reloaded.hasKey("k"));
        EXPECT_TRUE(log->lines().empty());
    }
}

TEST_F(FileSettingsTest, AFolderInPlaceOfTheFileReadsAsEmpty) {
    fs::create_directory(file());
    FileSettings settings(folder.string());
    EXPECT_FALSE(settings.hasKey("k"));
    EXPECT_EQ(log->lines().size(), 1u);
}

TEST_F(FileSettingsTest, FailedSavesKeepValuesAndFlushRetries) {
    // A regular file where a parent folder should be: no permission trick that root ignores.
    const fs::path blocker = folder / "blocker";
    std::ofstream(blocker) << "in the way";
    const fs::path data = blocker / "data";

    FileSettings settings(data.string());
    log->clear();
    settings.setString("CurrentLevel", "level4");
    settings.setInteger("GameOvers", 3);
    EXPECT_EQ(settings.getString("CurrentLevel"), "level4");
    EXPECT_EQ(settings.getInteger("GameOvers"), 3);
    EXPECT_EQ(log->lines().size(), 1u) << "one warning for a run of failures";

    fs::remove(blocker);
    settings.flush();
    const FileSettings reloaded(data.string());
    EXPECT_EQ(reloaded.getString("CurrentLevel"), "level4");
    EXPECT_EQ(reloaded.getInteger("GameOvers"), 3);
}

// --- Kill test ---------------------------------------------------------------------------------
//
// A writer process applies numbered writes, reporting each number once the write returns; it is
// killed at several moments. Write n sets "Big" to a large value when n is odd and otherwise
// sets or deletes "Flag", so any two neighbouring states differ and each state is known from n.

constexpr size_t kBigSize = 768 * 1024;

std::string bigValue(int n) {
    static const char kAlphabet[] = "ab=\\\n\rXYZ ";
    std::string value = "write " + std::to_string(n) + "|";
    value.reserve(kBigSize);
    for (size_t i = 0; value.size() < kBigSize; ++i) {
        value += kAlphabet[(i * 31 + static_cast<size_t>(n) * 7) % (sizeof kAlphabet - 1)];
    }
    return value;
}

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
    const int lastOdd = n % 2 == 1 ? n : n - 1;
    state["Big"] = bigValue(lastOdd > 0 ? lastOdd : 0);
    const int lastEven = n % 2 == 0 ? n : n - 1;
    if (lastEven > 0 && lastEven % 4 == 2) {
        state["Flag"] = "on " + std::to_string(lastEven);
    }
    return state;
}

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
        FileSettings initial(folder.string());
        initial.setString("Big", bigValue(0));
    }
    // Most kills are timed from the moment the writer starts touching the folder, so they land
    // inside a save whatever way it writes; the rest fall anywhere in the writer's loop.
    struct Moment {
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
        if (writer == 0) {
            ::close(fds[0]);
            runWriter(folder.string(), done + 1, fds[1]);
        }
        ::close(fds[1]);

        // One whole write first, so the writer is past loading and into its loop.
        int latest = done;
        bool ready = waitForReport(fds[0], done + 1, latest);
        if (ready && moment.fromFolderChange) {
            drainEvents(watch);
            ready = waitForFolderChange(watch);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(moment.microseconds));
        ::kill(writer, SIGKILL);
        int status = 0;
        ::waitpid(writer, &status, 0);
        latest = drainReports(fds[0], latest);
        ::close(fds[0]);
        drainEvents(watch);
        ASSERT_TRUE(ready) << "the writer made no progress";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        // A temporary file left behind means the kill caught a save half done.
        bool leftovers = false;
        for (const auto& entry : fs::directory_iterator(folder)) {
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
