// The playable room: one frame of a busy room (the game's update only, no drawing), and the
// application's start-up up to its first drawn frame, headless. The busy fixture room comes
// from tests/data/play (its level2: 208 objects over 128 × 24 cells); the game's own level 1,
// the sprite sheet and the sounds from the build's res/.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/ZUApplication.h"
#include "engine/input/GameButtons.h"
#include "engine/null/MemorySettings.h"
#include "engine/null/NullRenderer.h"
#include "engine/platform/LocalFiles.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "level/BWLevel.h"
#include "level/BWRoom.h"
#include "scenes/ZUGameScenePlay.h"
#include "state/ZUGlobalData.h"

namespace {

const std::filesystem::path kSourceDir =
    std::filesystem::path(__FILE__).parent_path().parent_path();

// The build folder's res/, next to this program's folder.
std::string buildFolderRoot() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().parent_path().string();
}

class BenchFiles : public engine::LocalFiles {
public:
    explicit BenchFiles(bool fixtureLevels)
        : LocalFiles(buildFolderRoot()), _fixtureLevels(fixtureLevels) {}
    std::string fullPath(const std::string& name) const override {
        if (_fixtureLevels && name.starts_with("res/Levels/")) {
            return (kSourceDir / "tests/data/play" / name).string();
        }
        return LocalFiles::fullPath(name);
    }

private:
    bool _fixtureLevels;
};

struct Game {
    explicit Game(const char* level, bool fixtureLevels = true) {
        engine::Platform& platform = engine::Platform::instance();
        platform.reset();
        platform.setFiles(std::make_unique<BenchFiles>(fixtureLevels));
        platform.setSettings(std::make_unique<engine::MemorySettings>());
        platform.settings().setString(ZUGlobalData::kCurrentLevelKey, level);
        engine::Director::instance().reset();
        engine::Director::instance().setRenderer(&renderer);
    }
    ~Game() {
        ZUGlobalData::getInstance()->setCurrentLevel(nullptr);
        ZUGlobalData::getInstance()->setCurrentLevel(nullptr);
        engine::GameButtons::instance().reset();
        engine::Director::instance().reset();
        engine::Director::instance().setRenderer(nullptr);
        engine::Platform::instance().reset();
    }
    engine::NullRenderer renderer;
    ZUApplication app;
};

void BM_BusyRoomFrameUpdate(benchmark::State& state) {
    Game game("level2");
    game.app.applicationDidFinishLaunching(engine::Size(1280, 720));
    engine::Director& director = engine::Director::instance();
    director.runFrames(60);  // landed
    // Walking right keeps the camera, the on-screen tests and the contacts busy.
    engine::GameButtons::instance().press(engine::GameButton::Right, engine::InputSource::Replay);
    for (auto _ : state) {
        director.stepFrame(false);
    }
    state.counters["objects"] =
        double(ZUGlobalData::getInstance()->_currentLevel->_rooms.at(0)->_objDescs.size());
    state.counters["sheetFrames"] = double(engine::SpriteFrameCache::instance().size());
}
BENCHMARK(BM_BusyRoomFrameUpdate)->Unit(benchmark::kMicrosecond);

// The game's own level 1: its room with the most objects, entered directly.
void BM_Level1BusiestRoomFrameUpdate(benchmark::State& state) {
    Game game("level1", false);
    game.app.applicationDidFinishLaunching(engine::Size(1280, 720));
    const BWLevel* level = ZUGlobalData::getInstance()->_currentLevel.get();
    if (level == nullptr || level->_rooms.empty()) {
        state.SkipWithError("level 1 is not in the build's res/");
        return;
    }
    BWRoom* busiest = level->_rooms.at(0);
    for (BWRoom* room : level->_rooms) {
        if (room->_objDescs.size() > busiest->_objDescs.size()) {
            busiest = room;
        }
    }
    engine::Director& director = engine::Director::instance();
    director.replaceScene(ZUGameScenePlay::sceneWithRoom(busiest));
    director.runFrames(60);
    engine::GameButtons::instance().press(engine::GameButton::Right, engine::InputSource::Replay);
    for (auto _ : state) {
        director.stepFrame(false);
    }
    state.counters["objects"] = double(busiest->_objDescs.size());
}
BENCHMARK(BM_Level1BusiestRoomFrameUpdate)->Unit(benchmark::kMicrosecond);

// Cold each time: no cached frames or pictures from the run before.
void BM_StartUpToFirstDrawnFrame(benchmark::State& state) {
    for (auto _ : state) {
        Game game("level1", false);
        engine::SpriteFrameCache::instance().removeAll();
        engine::TextureCache::instance().removeAll();
        game.app.applicationDidFinishLaunching(engine::Size(1280, 720));
        engine::Director::instance().stepFrame(true);
        benchmark::DoNotOptimize(game.renderer.framesRendered());
    }
}
BENCHMARK(BM_StartUpToFirstDrawnFrame)->Unit(benchmark::kMillisecond);

}  // namespace
