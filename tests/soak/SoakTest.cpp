// Soak: a seeded stream of random input over every level of the built res/, and over a room
// with a pit where every life is lost and the game ends, stepped headless frame by frame as a
// replay is. Under the sanitizers this finds what no scripted replay reaches: any crash, leak
// or undefined behaviour on the way.
//
// BOPWICK_SOAK_FRAMES sets the frames of each session (the default keeps ctest short);
// scripts/soak runs an hour of game time per level and reads the peak memory printed here.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "app/ZUApplication.h"
#include "desktop/InputReplay.h"
#include "desktop/ReplayFile.h"
#include "desktop/ReplayState.h"
#include "engine/input/GameButtons.h"
#include "engine/null/MemorySettings.h"
#include "engine/platform/Audio.h"
#include "engine/platform/DesktopFiles.h"
#include "engine/platform/LocalFiles.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Director.h"
#include "engine/sdl/SdlRenderer.h"
#include "state/ZUGlobalData.h"

namespace {

constexpr int kDefaultFrames = 10800;  // three minutes of play
constexpr int kPitFrames = 6000;       // three deaths and the game over take some 1,500

int framesPerSession(int fallback) {
    const char* text = std::getenv("BOPWICK_SOAK_FRAMES");
    const int frames = text != nullptr ? std::atoi(text) : 0;
    return frames > 0 ? frames : fallback;
}

// The process's peak resident memory so far, in kB (VmHWM).
long peakMemoryKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::atol(line.c_str() + 6);
        }
    }
    return -1;
}

// Random play: buttons held for a few frames to a second, now and then a tap somewhere on the
// screen, and rarely a trip to the background and back.
ReplayFile randomInput(int level, int frames, uint32_t seed) {
    std::mt19937 random(seed);
    auto chance = [&](int inThousand) {
        return std::uniform_int_distribution<int>(0, 999)(random) < inThousand;
    };
    ReplayFile file;
    file.level = level;
    uint8_t held = 0;
    int holdLeft = 0;
    int touchLeft = -1;
    std::vector<ReplayFile::Event> pending;
    for (int f = 0; f < frames; ++f) {
        if (holdLeft-- <= 0) {
            // Mostly the moving buttons; the shop and menu buttons seldom.
            held = uint8_t(std::uniform_int_distribution<int>(0, 63)(random));
            if (chance(20)) {
                held |= uint8_t(1u << (6 + std::uniform_int_distribution<int>(0, 1)(random)));
            }
            holdLeft = std::uniform_int_distribution<int>(1, 60)(random);
        }
        if (touchLeft < 0 && chance(10)) {
            const float x = std::uniform_real_distribution<float>(0, file.designWidth)(random);
            const float y = std::uniform_real_distribution<float>(0, file.designHeight)(random);
            pending.push_back({ReplayFile::Event::Kind::Began, 1, x, y});
            touchLeft = std::uniform_int_distribution<int>(1, 30)(random);
        } else if (touchLeft == 0) {
            pending.push_back({ReplayFile::Event::Kind::Ended, 1, 10, 10});
            touchLeft = -1;
        } else if (touchLeft > 0) {
            --touchLeft;
        }
        if (chance(1)) {
            pending.push_back({ReplayFile::Event::Kind::Background});
            pending.push_back({ReplayFile::Event::Kind::Foreground});
        }
        const uint8_t previous = file.frames.empty() ? 0 : file.frames.back().held;
        file.frames.push_back(ReplayFile::Frame{held, uint8_t(held & ~previous), pending});
        pending.clear();
    }
    return file;
}

class QuietLog : public engine::Log {
public:
    void debug(const std::string&, const std::string&) override {}
    void warning(const std::string&, const std::string&) override {}
};

// The built res/, with one level file swapped for a fixture when asked.
class SoakFiles : public engine::LocalFiles {
public:
    SoakFiles(std::string root, std::string levelName, std::optional<std::string> levelText)
        : LocalFiles(std::move(root)),
          _levelSuffix("/" + ZUGlobalData::levelFilename(levelName)),
          _levelText(std::move(levelText)) {}

    std::optional<std::string> readFile(const std::string& path) const override {
        if (_levelText && isLevel(path)) {
            return _levelText;
        }
        return LocalFiles::readFile(path);
    }
    bool exists(const std::string& path) const override {
        return (_levelText && isLevel(path)) || LocalFiles::exists(path);
    }

private:
    bool isLevel(const std::string& path) const {
        return path.size() >= _levelSuffix.size() &&
               path.compare(path.size() - _levelSuffix.size(), _levelSuffix.size(), _levelSuffix) ==
                   0;
    }

    std::string _levelSuffix;
    std::optional<std::string> _levelText;
};

struct SoakResult {
    int deaths = 0;     // lives lost
    int gameOvers = 0;  // the lives coming back after the last was lost
    long peakAtStartKb = 0;
    long peakAtEndKb = 0;
};

SoakResult soak(int level, int frames, std::optional<std::string> levelText = std::nullopt) {
    SoakResult result;
    const std::string name = "level" + std::to_string(level);
    engine::Platform& platform = engine::Platform::instance();
    platform.setFiles(std::make_unique<SoakFiles>(
        engine::DesktopFiles::resourceRootFor(BOPWICK_RES_DIR), name, levelText));
    auto settings = std::make_unique<engine::MemorySettings>();
    settings->setString(ZUGlobalData::kCurrentLevelKey, name);
    platform.setSettings(std::move(settings));
    platform.setLog(std::make_unique<QuietLog>());

    const ReplayFile input = randomInput(level, frames, 0x5eed0000u + uint32_t(level));
    std::unique_ptr<engine::SdlRenderer> renderer =
        engine::SdlRenderer::createHeadless(int(input.designWidth), int(input.designHeight));
    EXPECT_NE(renderer, nullptr);
    if (!renderer) {
        return result;
    }
    engine::Director& director = engine::Director::instance();
    director.setDesignSize(engine::Size(input.designWidth, input.designHeight));
    director.setRenderer(renderer.get());
    ZUGlobalData::getInstance()->resetGlobals();

    ZUApplication app;
    app.applicationDidFinishLaunching(
        engine::Size(input.designWidth * 2.0f, input.designHeight * 2.0f));
    EXPECT_EQ(app.startupProblem(), "");
    InputReplay replay(
        input, engine::GameButtons::instance(), director.eventDispatcher(), [&app](bool active) {
            active ? app.applicationWillEnterForeground() : app.applicationDidEnterBackground();
        });
    int lives = ZUGlobalData::getInstance()->_lives;
    bool lostTheLast = false;
    for (int f = 0; f < frames; ++f) {
        replay.applyFrame(size_t(f));
        // A frame a second goes through the software blit too.
        renderer->setRasterising(f % 60 == 0);
        director.stepFrame();
        engine::GameButtons::instance().endFrame();
        if (director.getRunningScene() == nullptr) {
            ADD_FAILURE() << "no scene after frame " << f;
            break;
        }
        const int now = ZUGlobalData::getInstance()->_lives;
        result.deaths += now < lives ? lives - now : 0;
        lostTheLast = lostTheLast || now < 1;
        if (lostTheLast && now > lives) {
            ++result.gameOvers;
            lostTheLast = false;
        }
        lives = now;
        if (f == frames / 10) {
            result.peakAtStartKb = peakMemoryKb();
        }
    }
    result.peakAtEndKb = peakMemoryKb();
    std::printf(
        "soak %s: %d frames, %d deaths, %d game overs, ended at %s; peak memory %ld kB "
        "after %d frames, %ld kB at the end\n",
        levelText ? "pit room" : name.c_str(), frames, result.deaths, result.gameOvers,
        ReplayState::ofRunningGame(frames).toString().c_str(), result.peakAtStartKb, frames / 10,
        result.peakAtEndKb);
    director.setRenderer(nullptr);
    director.reset();
    engine::GameButtons::instance().reset();
    platform.reset();
    return result;
}

class SoakTest : public ::testing::TestWithParam<int> {};

TEST_P(SoakTest, RandomPlayRunsEveryLevel) {
    const int level = GetParam();
    std::ifstream file(std::string(BOPWICK_RES_DIR) + "/Levels/XML/level" + std::to_string(level) +
                       ".xml");
    if (!file) {
        GTEST_SKIP() << "level " << level << " is not built yet";
    }
    soak(level, framesPerSession(kDefaultFrames));
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, SoakTest, ::testing::Range(1, ZUGlobalData::kLevelCount + 1),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

TEST(SoakPitTest, EveryLifeIsLostAndTheGameGoesOn) {
    std::ifstream in(std::string(BOPWICK_TEST_DATA) + "/soak/pit.xml");
    std::ostringstream pit;
    pit << in.rdbuf();
    ASSERT_FALSE(pit.str().empty());
    const SoakResult result = soak(1, framesPerSession(kPitFrames), pit.str());
    EXPECT_GE(result.deaths, 3);
    EXPECT_GE(result.gameOvers, 1);
}

}  // namespace
