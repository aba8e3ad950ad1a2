// Tearing a room down: a layer of N objects, each with its per-frame update, a pending timed
// call and a running action, removed with clean-up as a replaced scene is. Every node's clean-up
// unschedules it; the cost per node must not grow with the room.
#include <benchmark/benchmark.h>

#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

class Object : public Node {
public:
    static Object* create() { return autoreleasedOrNull(new Object(), true); }
    void update(float) override {}
};

void BM_TearDownARoom(benchmark::State& state) {
    const int count = int(state.range(0));
    Director& director = Director::instance();
    director.reset();
    Scene* scene = Scene::create();
    director.runWithScene(scene);
    for (auto _ : state) {
        state.PauseTiming();
        Node* layer = Node::create();
        scene->addChild(layer);
        for (int i = 0; i < count; ++i) {
            Object* object = Object::create();
            layer->addChild(object);
            object->scheduleUpdateWithPriority(i % 3);
            object->scheduleOnce([](float) {}, 10.0f, "later");
            object->runAction(RepeatForever::create(MoveBy::create(1.0f, Vec2(16, 0))));
        }
        director.stepFrame();
        state.ResumeTiming();

        layer->removeFromParentAndCleanup(true);
        AutoreleasePool::instance().drain();
    }
    state.SetItemsProcessed(state.iterations() * count);
    director.reset();
}
BENCHMARK(BM_TearDownARoom)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
