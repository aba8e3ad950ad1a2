// One frame (updates and actions, no drawing) of a 32 × 24 room holding 200 pacing enemies
// of the seven species, all on screen, walking between walls over floors, with the built
// sheet's patrol frames.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/null/NullRenderer.h"
#include "engine/platform/LocalFiles.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "level/BWObjDesc.h"
#include "level/BWRoom.h"
#include "objects/enemies/ZUObjectPunchableBaddieBat.h"
#include "objects/enemies/ZUObjectPunchableBaddieBigFish.h"
#include "objects/enemies/ZUObjectPunchableBaddieBounceyBall.h"
#include "objects/enemies/ZUObjectPunchableBaddieDragon.h"
#include "objects/enemies/ZUObjectPunchableBaddieEarWig.h"
#include "objects/enemies/ZUObjectPunchableBaddieFish.h"
#include "objects/enemies/ZUObjectPunchableBaddieOctopus.h"
#include "objects/enemies/ZUObjectPunchableBaddieScorpion.h"
#include "scenes/ZUGameScene.h"

namespace {

constexpr int kEnemies = 200;

// The build folder's res/, next to this program's folder.
std::string buildFolderRoot() {
    // On Linux this link leads to the running program. The first parent_path drops the program's
    // name and the second its folder, so /b/bench/x gives /b; if the link cannot be read, the
    // current folder is used.
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().parent_path().string();
}

// Takes the species in turn, so enemies i and i + 7 are alike: 200 enemies make 29 of each of the
// first four species and 28 of each of the other three.
ZUObjectpunchablebaddiepacing* species(int i) {
    switch (i % 7) {
        case 0:
            return ZUObjectPunchableBaddieBat::create();
        case 1:
            return ZUObjectPunchableBaddieBigFish::create();
        case 2:
            return ZUObjectPunchableBaddieBounceyBall::create();
        case 3:
            return ZUObjectPunchableBaddieDragon::create();
        case 4:
            return ZUObjectPunchableBaddieEarWig::create();
        case 5:
            return ZUObjectPunchableBaddieFish::create();
        default:
            return ZUObjectPunchableBaddieScorpion::create();
    }
}

BWObjDesc* block(float x, float y, bool active = true) {
    BWObjDesc* desc = BWObjDesc::create();
    desc->_type = 1;
    desc->_subBlockCoord = engine::Vec2(x, y);
    desc->_isActive = active;
    return desc;
}

void BM_FrameOfARoomWith200Pacers(benchmark::State& state) {
    engine::Platform& platform = engine::Platform::instance();
    platform.reset();
    platform.setFiles(std::make_unique<engine::LocalFiles>(buildFolderRoot()));
    engine::Director& director = engine::Director::instance();
    director.reset();
    engine::NullRenderer renderer;
    director.setRenderer(&renderer);
    director.setDesignSize(engine::Size(512, 384));
    // The patrol pictures come from this sheet, so a count of zero ends the run with an error
    // instead of timing enemies without them.
    if (engine::SpriteFrameCache::instance().addSpriteFramesWithFile(
            "res/InGameGFX/GameSprites.plist") == 0) {
        state.SkipWithError("the sprite sheet is not in the build's res/");
        return;
    }

    // Floors on rows 6, 12, 18 and 22 with a wall at each end of the upper three.
    engine::RefPtr<BWRoom> room = BWRoom::create();
    room->_scrollDirection = 8;
    room->_flipX = false;
    for (int y : {6, 12, 18, 22}) {
        // Steps of 2 put 16 blocks on each floor, 64 in all; the six wall blocks below bring the
        // active descriptions to 70.
        for (int x = 0; x < 32; x += 2) {
            room->_objDescs.pushBack(block(float(x), float(y)));
        }
    }
    for (int y : {4, 10, 16}) {
        room->_objDescs.pushBack(block(0, float(y)));
        room->_objDescs.pushBack(block(30, float(y)));
    }
    // Descriptions that build nothing: what the walkers' ledge test must not pay for.
    for (int i = 0; i < state.range(0); ++i) {
        room->_objDescs.pushBack(block(0, 0, false));
    }
    engine::RefPtr<ZUGameScene> scene(ZUGameScene::createWithRoomAbstract(room.get()));
    for (int i = 0; i < kEnemies; ++i) {
        ZUObjectpunchablebaddiepacing* enemy = species(i);
        enemy->setTextureIndex(0);
        enemy->fitPictureToCells();
        const engine::Size size = enemy->sizeInSubBlocks();
        // i * 5 modulo 25 gives only 0, 5, 10, 15 and 20, so the columns are 2, 7, 12, 17 and 22.
        // With the four rows that makes 20 starting places, each shared by 10 enemies.
        const float column = float(2 + (i * 5) % 25);
        // The enemy's lower edge starts at row 4, 10, 16 or 22: two rows above the upper three
        // floors, and level with the lowest one. Adding half the size below turns this corner into
        // the enemy's middle.
        const float row = float(6 * (i % 4) + 4) - size.height;
        scene->attachObject(enemy, engine::Vec2(column + size.width / 2, row + size.height / 2));
    }
    director.runWithScene(scene.get());
    director.runFrames(120);  // fallen, bouncing and pacing
    for (auto _ : state) {
        director.stepFrame(false);
    }
    state.counters["enemies"] = kEnemies;
    state.counters["descriptions"] = double(room->_objDescs.size());

    // The scene reference goes first, then the director is reset, and the renderer is taken away
    // before the local NullRenderer it points to goes out of scope.
    scene = nullptr;
    director.reset();
    director.setRenderer(nullptr);
    platform.reset();
}
// The second run adds 4,000 inactive descriptions to the 70 active ones, so a gap between the two
// times is what they cost per frame.
BENCHMARK(BM_FrameOfARoomWith200Pacers)->Arg(0)->Arg(4000)->Unit(benchmark::kMicrosecond);

// One update of an octopus with its whole arm: eight placements on the wave, three
// trigonometric calls each, nothing allocated.
void BM_OctopusArmUpdate(benchmark::State& state) {
    engine::Platform& platform = engine::Platform::instance();
    platform.reset();
    engine::Director& director = engine::Director::instance();
    director.reset();
    director.setDesignSize(engine::Size(512, 384));
    engine::RefPtr<BWRoom> room = BWRoom::create();
    room->_scrollDirection = 8;
    room->_objDescs.pushBack(block(30, 22, false));
    engine::RefPtr<ZUGameScene> scene(ZUGameScene::createWithRoomAbstract(room.get()));
    auto* octopus = ZUObjectPunchableBaddieOctopus::create();
    scene->attachObject(octopus, engine::Vec2(22, 12.5f));
    // The director does not run this scene, so the arm is made by a direct call and the loop below
    // times the octopus's update alone.
    octopus->createTentacles();
    for (auto _ : state) {
        octopus->update(1.0f / 60.0f);
        benchmark::DoNotOptimize(octopus->_waveTime);
    }
    // Read before the scene is let go, because the octopus is held here only by a plain pointer.
    state.counters["pieces"] = double(octopus->_tentacles.size());

    scene = nullptr;
    director.reset();
    platform.reset();
}
BENCHMARK(BM_OctopusArmUpdate)->Unit(benchmark::kNanosecond);

}  // namespace
