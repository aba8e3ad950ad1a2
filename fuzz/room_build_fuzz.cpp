// Builds and plays every room of a fuzzed level: the reader's target stops at the model, this
// one takes each room on through the factory, the grid and a few frames of play, so every
// object's arithmetic on cells meets what a level file may hold. Each input starts from a
// clean director and game state; a crash, a sanitizer report or a hang is the finding.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/null/NullRenderer.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "fuzz/FuzzCheck.h"
#include "level/BWLevel.h"
#include "level/BWLevelReader.h"
#include "level/BWRoom.h"
#include "scenes/ZUGameScenePlay.h"
#include "state/ZUGlobalData.h"

namespace {

constexpr const char* kLevel = "res/Levels/XML/level1.xml";
// Enough to build each room, let its objects enter and the player fall and collide.
constexpr size_t kRoomsPerInput = 6;
constexpr int kFramesPerRoom = 8;

// The level is the fuzzer's input; no other file exists (objects go without pictures).
class FuzzFiles : public engine::Files {
public:
    std::string input;

    std::string fullPath(const std::string& name) const override { return name; }
    std::optional<std::string> readFile(const std::string& path) const override {
        if (path == kLevel) {
            return input;
        }
        return std::nullopt;
    }
    bool exists(const std::string& path) const override { return path == kLevel; }
    bool isWritableDirectory(const std::string&) const override { return false; }
};

FuzzFiles* gFiles = nullptr;
engine::NullRenderer* gRenderer = nullptr;

void freshDirector() {
    engine::Director& director = engine::Director::instance();
    director.reset();
    director.setRenderer(gRenderer);
    director.setDesignSize(engine::Size(640, 360));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    auto files = std::make_unique<FuzzFiles>();
    gFiles = files.get();
    engine::Platform::instance().setFiles(std::move(files));
    gRenderer = new engine::NullRenderer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gFiles->input.assign(fuzz::asText(data, size));
    freshDirector();
    ZUGlobalData* globals = ZUGlobalData::getInstance();
    globals->resetGlobals();
    {
        engine::RefPtr<BWLevel> level(BWLevel::levelWithFilename(kLevel));
        fuzz::check(level != nullptr);
        // A refused level has its reason and nothing to build.
        fuzz::check(level->_rooms.empty() || level->_problem.empty());
        fuzz::check(level->_rooms.size() <= BWLevelReader::kMaxRoomsPerLevel);
        globals->setCurrentLevel(level.get());
        engine::Director& director = engine::Director::instance();
        size_t built = 0;
        for (BWRoom* room : level->_rooms) {
            if (built++ == kRoomsPerInput) {
                break;
            }
            fuzz::check(room->_objDescs.size() <= BWLevelReader::kMaxObjectsPerRoom);
            room->reset();
            ZUGameScenePlay* scene = ZUGameScenePlay::sceneWithRoom(room);
            if (scene == nullptr) {
                continue;
            }
            if (director.getRunningScene() == nullptr) {
                director.runWithScene(scene);
            } else {
                director.replaceScene(scene);
            }
            director.runFrames(kFramesPerRoom);
        }
        freshDirector();
        // The game state keeps the level replaced last: let both go.
        globals->setCurrentLevel(nullptr);
        globals->setCurrentLevel(nullptr);
    }
    engine::AutoreleasePool::instance().drain();
    return 0;
}
