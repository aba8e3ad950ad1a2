// Building one frame's draw list for a room-sized layer: 2,000 sprites cut from one sheet,
// spread over 512×384 points, some turned, scaled or tinted, all in one batch node.
#include <benchmark/benchmark.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/null/NullRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawList.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/Texture.h"

using namespace engine;

namespace {

constexpr int kSprites = 2000;
constexpr int kCellsPerRow = 16;  // a 256×256 sheet of 16×16 cells
constexpr float kCell = 16;

// A fixed scatter without random numbers: the same layout every run.
Scene* buildRoom() {
    Texture* sheet = Texture::createPlain("bench-sheet", 256, 256);
    Scene* scene = Scene::create();
    SpriteBatchNode* layer = SpriteBatchNode::createWithTexture(sheet, kSprites);
    scene->addChild(layer);
    for (int i = 0; i < kSprites; ++i) {
        // 7 shares no factor with 256, so 256 sprites in a row use every cell once. Sprite 40
        // gives 280 % 256 = 24, which is column 8 of row 1, cut at (128, 16).
        int cell = (i * 7) % (kCellsPerRow * kCellsPerRow);
        Rect rect(float(cell % kCellsPerRow) * kCell, float(cell / kCellsPerRow) * kCell, kCell,
                  kCell);
        Sprite* sprite = Sprite::createWithSpriteFrame(SpriteFrame::create(sheet, rect));
        // The pair of coordinates repeats after 1536 sprites, the least common multiple of 512 and
        // 384, so the last 464 lie on the places of the first.
        sprite->setPosition(float((i * 37) % 512), float((i * 53) % 384));
        // The periods 5, 7, 3 and 11 have no common factors, so each mix of turn, scale, tint and
        // flip turns up within 1155 sprites.
        if (i % 5 == 0) {
            sprite->setRotation(float((i * 13) % 360));
        }
        if (i % 7 == 0) {
            sprite->setScale(1.5f, 0.75f);
        }
        if (i % 3 == 0) {
            sprite->setColor(ColorRGB(255, 200, 120));
            sprite->setOpacity(180);
        }
        if (i % 11 == 0) {
            sprite->setFlippedX(true);
        }
        layer->addChild(sprite, i % 4);
    }
    return scene;
}

void BM_VisitIntoDrawList(benchmark::State& state) {
    Director::instance().reset();
    RefPtr<Scene> scene = buildRoom();
    // The scene is already held by the RefPtr, so it outlives the draining of the pool.
    AutoreleasePool::instance().drain();
    DrawList list;
    for (auto _ : state) {
        // Without this the list would grow with each pass, and the command count below would cover
        // many frames instead of one.
        list.clear();
        scene->visit(list, VisitState{});
        benchmark::DoNotOptimize(list.vertices().data());
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
    state.counters["commands"] = double(list.commands().size());
    scene = nullptr;
    Director::instance().reset();
}
BENCHMARK(BM_VisitIntoDrawList)->Unit(benchmark::kMicrosecond);

void BM_DirectorFrameWithNullRenderer(benchmark::State& state) {
    Director& director = Director::instance();
    director.reset();
    NullRenderer renderer;
    director.setRenderer(&renderer);
    director.runWithScene(buildRoom());
    // One untimed step keeps work done just for the first frame out of the figure.
    director.stepFrame();
    for (auto _ : state) {
        director.stepFrame();
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
    state.counters["quads"] = double(renderer.lastFrameQuads());
    // The renderer is a local object: the director has to let go of it before the function
    // returns.
    director.reset();
    director.setRenderer(nullptr);
}
BENCHMARK(BM_DirectorFrameWithNullRenderer)->Unit(benchmark::kMicrosecond);

}  // namespace
