// One frame's tick for a busy room: 2,000 nodes, each with a running action and its own
// per-frame update, stepped through the director as the game steps them.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

constexpr int kNodes = 2000;

// A grid object's typical update: a little arithmetic on its own state.
class Walker : public Node {
public:
    static Walker* create() { return autoreleasedOrNull(new Walker(), true); }
    void update(float dt) override {
        _time += dt;
        _speed = _speed * 0.98f + (_time > 1.0f ? 0.1f : -0.1f);
    }

private:
    float _time = 0;
    float _speed = 0;
};

void BM_TickNodesWithActionsAndUpdates(benchmark::State& state) {
    Director& director = Director::instance();
    director.reset();
    Scene* scene = Scene::create();
    director.runWithScene(scene);
    for (int i = 0; i < kNodes; ++i) {
        Walker* node = Walker::create();
        node->setPosition(float(i % 512), float(i / 512) * 16);
        scene->addChild(node);
        node->scheduleUpdateWithPriority(i % 3);
        node->runAction(RepeatForever::create(Sequence::create(
            {MoveBy::create(0.5f, Vec2(16, 0)), MoveBy::create(0.5f, Vec2(-16, 0))})));
    }
    director.stepFrame();
    for (auto _ : state) {
        director.stepFrame();
    }
    state.SetItemsProcessed(state.iterations() * kNodes);
    director.reset();
}
BENCHMARK(BM_TickNodesWithActionsAndUpdates)->Unit(benchmark::kMicrosecond);

// The play scene pauses every object off screen and resumes every one on screen, each frame.
void BM_PauseAndResumeEveryNode(benchmark::State& state) {
    Director& director = Director::instance();
    director.reset();
    Scene* scene = Scene::create();
    director.runWithScene(scene);
    std::vector<Node*> nodes;
    for (int i = 0; i < kNodes; ++i) {
        Walker* node = Walker::create();
        scene->addChild(node);
        node->scheduleUpdate();
        node->runAction(RepeatForever::create(MoveBy::create(0.5f, Vec2(1, 0))));
        nodes.push_back(node);
    }
    director.stepFrame();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (size_t i = 0; i < nodes.size(); ++i) {
            if ((i + frame) % 2 == 0) {
                nodes[i]->pause();
            } else {
                nodes[i]->resume();
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kNodes);
    director.reset();
}
BENCHMARK(BM_PauseAndResumeEveryNode)->Unit(benchmark::kMicrosecond);

}  // namespace
