// Drawing a room-sized layer headless: 2,000 sprites of one 256×256 sheet on a 480×320
// software surface. The engine's frame (scene walk, draw list, SDL backend) is measured
// against two bare SDL loops drawing the same quads with no engine at all: one
// SDL_RenderGeometry call for everything, and one SDL_RenderCopy per sprite. The engine
// should stay within 1.2× of the faster bare loop.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/DrawList.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/sdl/SdlImage.h"
#include "engine/sdl/SdlRenderer.h"

using namespace engine;

namespace {

constexpr int kSprites = 2000;
constexpr int kWidth = 480;
constexpr int kHeight = 320;
constexpr int kSheet = 256;
constexpr int kCell = 16;
constexpr int kCellsPerRow = kSheet / kCell;

// Where sprite i sits (its cell's top-left in pixels) and which cell it shows: a fixed
// scatter, the same every run, inside the surface.
struct Placement {
    int x, y;  // pixels, y down
    int cell;
};

Placement placement(int i) {
    return Placement{(i * 37) % (kWidth - kCell), (i * 53) % (kHeight - kCell),
                     (i * 7) % (kCellsPerRow * kCellsPerRow)};
}

SDL_Rect cellRect(int cell) {
    return SDL_Rect{(cell % kCellsPerRow) * kCell, (cell / kCellsPerRow) * kCell, kCell, kCell};
}

// A sheet of round sprites with transparent corners, a colour per cell.
const std::string& sheetPath() {
    static const std::string path = [] {
        std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("bopwick_sdl_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        SdlImage sheet(kSheet, kSheet);
        for (int y = 0; y < kSheet; ++y) {
            for (int x = 0; x < kSheet; ++x) {
                int cx = x % kCell * 2 - kCell + 1, cy = y % kCell * 2 - kCell + 1;
                bool inside = cx * cx + cy * cy <= kCell * kCell;
                int cell = y / kCell * kCellsPerRow + x / kCell;
                sheet.setPixel(x, y,
                               SdlImage::Pixel{uint8_t(cell * 40), uint8_t(cell * 90),
                                               uint8_t(255 - cell), uint8_t(inside ? 255 : 0)});
            }
        }
        std::string file = (folder / "sheet.png").string();
        sheet.savePng(file);
        return file;
    }();
    return path;
}

// A bare software renderer on a surface like the headless one, and the sheet as its
// texture in the surface's format.
struct BareSdl {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* sheet = nullptr;

    BareSdl() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        SDL_Surface* loaded = IMG_Load(sheetPath().c_str());
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        sheet = SDL_CreateTextureFromSurface(renderer, converted);
        SDL_SetTextureBlendMode(sheet, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(converted);
        SDL_FreeSurface(loaded);
    }
    ~BareSdl() {
        SDL_DestroyTexture(sheet);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void clear() {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
};

void BM_BareCopies(benchmark::State& state) {
    BareSdl sdl;
    std::vector<SDL_Rect> sources, targets;
    for (int i = 0; i < kSprites; ++i) {
        Placement p = placement(i);
        sources.push_back(cellRect(p.cell));
        targets.push_back(SDL_Rect{p.x, p.y, kCell, kCell});
    }
    for (auto _ : state) {
        sdl.clear();
        for (int i = 0; i < kSprites; ++i) {
            SDL_RenderCopy(sdl.renderer, sdl.sheet, &sources[size_t(i)], &targets[size_t(i)]);
        }
        SDL_RenderFlush(sdl.renderer);
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_BareCopies)->Unit(benchmark::kMicrosecond);

void BM_BareGeometry(benchmark::State& state) {
    BareSdl sdl;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    const SDL_Color white{255, 255, 255, 255};
    for (int i = 0; i < kSprites; ++i) {
        Placement p = placement(i);
        SDL_Rect src = cellRect(p.cell);
        float x0 = float(p.x), y0 = float(p.y), x1 = x0 + kCell, y1 = y0 + kCell;
        float u0 = float(src.x) / kSheet, v0 = float(src.y) / kSheet;
        float u1 = float(src.x + kCell) / kSheet, v1 = float(src.y + kCell) / kSheet;
        int base = int(vertices.size());
        vertices.push_back({{x0, y1}, white, {u0, v1}});
        vertices.push_back({{x1, y1}, white, {u1, v1}});
        vertices.push_back({{x0, y0}, white, {u0, v0}});
        vertices.push_back({{x1, y0}, white, {u1, v0}});
        indices.insert(indices.end(), {base, base + 1, base + 2, base + 2, base + 1, base + 3});
    }
    for (auto _ : state) {
        sdl.clear();
        SDL_RenderGeometry(sdl.renderer, sdl.sheet, vertices.data(), int(vertices.size()),
                           indices.data(), int(indices.size()));
        SDL_RenderFlush(sdl.renderer);
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_BareGeometry)->Unit(benchmark::kMicrosecond);

// The same quads as sprites in one batch node: a scene the director draws through the
// headless renderer. Null (with the reason set) when it cannot be made.
std::unique_ptr<SdlRenderer> startEngine(benchmark::State& state) {
    Director& director = Director::instance();
    director.reset();
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::createHeadless(kWidth, kHeight);
    if (!renderer) {
        state.SkipWithError("no headless renderer");
        return nullptr;
    }
    director.setDesignSize(Size(kWidth, kHeight));
    director.setRenderer(renderer.get());
    Scene* scene = Scene::create();
    SpriteBatchNode* layer = SpriteBatchNode::create(sheetPath(), kSprites);
    scene->addChild(layer);
    for (int i = 0; i < kSprites; ++i) {
        Placement p = placement(i);
        SDL_Rect src = cellRect(p.cell);
        Rect rect(float(src.x), float(src.y), kCell, kCell);
        Sprite* sprite =
            Sprite::createWithSpriteFrame(SpriteFrame::create(layer->getTexture(), rect));
        sprite->setAnchorPoint(Vec2(0, 0));
        sprite->setPosition(float(p.x), float(kHeight - p.y - kCell));  // y up
        layer->addChild(sprite);
    }
    director.runWithScene(scene);
    director.stepFrame();
    return renderer;
}

void stopEngine(benchmark::State& state, SdlRenderer& renderer) {
    state.SetItemsProcessed(state.iterations() * kSprites);
    state.counters["copies"] = renderer.lastFrameStats().copies;
    state.counters["geometry_calls"] = renderer.lastFrameStats().geometryCalls;
    Director::instance().reset();
    Director::instance().setRenderer(nullptr);
}

// A whole director frame: scene walk, draw list, backend.
void BM_EngineFrame(benchmark::State& state) {
    std::unique_ptr<SdlRenderer> renderer = startEngine(state);
    if (!renderer) {
        return;
    }
    for (auto _ : state) {
        Director::instance().stepFrame();
    }
    stopEngine(state, *renderer);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

// The backend alone: the frame's draw list, drawn again and again.
void BM_EngineBackendOnly(benchmark::State& state) {
    std::unique_ptr<SdlRenderer> renderer = startEngine(state);
    if (!renderer) {
        return;
    }
    const DrawList list = Director::instance().lastDrawList();
    const ColorRGBA clear = Director::instance().getClearColor();
    for (auto _ : state) {
        renderer->render(list, clear);
    }
    stopEngine(state, *renderer);
}
BENCHMARK(BM_EngineBackendOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
