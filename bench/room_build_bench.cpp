// Building a large room, as a hostile or very large level makes start-up do: the scene with its
// grid and objects, partners linked, and its first frame (entering places the ladders and
// schedules every object). Each object costs the same whatever the room holds, so 40,000
// objects take about four times as long as 10,000 (compare the per-object figure).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/null/NullRenderer.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "level/BWObjDesc.h"
#include "level/BWRoom.h"
#include "scenes/ZUGameScene.h"
#include "world/eZUObjectType.h"

namespace {

// 256 columns × 64 rows of 2 × 2 slots fill a 512 × 128 room, the most cells a room holds.
constexpr int kSlotColumns = 256;
constexpr int kSlotRows = 64;

BWObjDesc* describe(int type, int slot) {
    BWObjDesc* desc = BWObjDesc::create();
    desc->_type = type;
    desc->_subBlockCoord = engine::Vec2(float(2 * (slot % kSlotColumns)),
                                        float(2 * ((slot / kSlotColumns) % kSlotRows)));
    desc->_entangledObjectCoord = engine::Vec2(-1.0f, -1.0f);
    return desc;
}

// Every fourth object a ladder piece (drawn behind, updated after the others), the rest blocks,
// coins, grass and floor triggers, each trigger the partner of the block in the next slot.
engine::RefPtr<BWRoom> roomOf(int objects) {
    engine::RefPtr<BWRoom> room = BWRoom::create();
    room->_scrollDirection = 8;
    for (int i = 0; i < objects; ++i) {
        switch (i % 8) {
            case 0:
            case 4:
                room->_objDescs.pushBack(describe(kZUObjectTypeLadderPiece, i));
                break;
            case 1:
                room->_objDescs.pushBack(describe(kZUObjectTypeMoneyBag, i));
                break;
            case 2: {
                BWObjDesc* trigger = describe(kZUObjectTypeFloorTrigger, i);
                trigger->_entangledObjectCoord = describe(0, i + 1)->_subBlockCoord;
                room->_objDescs.pushBack(trigger);
                break;
            }
            case 3:
                room->_objDescs.pushBack(describe(kZUObjectTypePunchablePlain, i));
                break;
            case 5:
                room->_objDescs.pushBack(describe(kZUObjectTypeGrassFloor, i));
                break;
            default:
                room->_objDescs.pushBack(describe(kZUObjectType2x2, i));
                break;
        }
    }
    return room;
}

void BM_BuildARoom(benchmark::State& state) {
    const int objects = int(state.range(0));
    engine::Platform::instance().reset();
    engine::Director& director = engine::Director::instance();
    director.reset();
    engine::NullRenderer renderer;
    director.setRenderer(&renderer);
    director.setDesignSize(engine::Size(512, 384));
    engine::RefPtr<BWRoom> room = roomOf(objects);
    for (auto _ : state) {
        engine::RefPtr<ZUGameScene> scene(ZUGameScene::createWithRoomAbstract(room.get()));
        director.runWithScene(scene.get());
        director.stepFrame(false);

        state.PauseTiming();
        director.replaceScene(engine::Scene::create());
        director.stepFrame(false);
        scene = nullptr;
        engine::AutoreleasePool::instance().drain();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * objects);
    state.counters["objects"] = objects;
    director.reset();
    director.setRenderer(nullptr);
    engine::Platform::instance().reset();
}
BENCHMARK(BM_BuildARoom)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace
