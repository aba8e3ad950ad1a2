// What a frame of the real game costs headless, at the 640 × 360 design size the replays
// use (rooms drawn at 0.9375): the busiest room of levels 1 to 3 with the HUD, drawn through
// the engine, against a bare SDL loop copying only the quads that show; the update of a
// steady room and the heap allocations it makes (counted by this program's operator new);
// a screenshot; and a plain headless replay, per frame.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "app/ZUApplication.h"
#include "desktop/ReplayFile.h"
#include "engine/input/GameButtons.h"
#include "engine/input/OnScreenControls.h"
#include "engine/null/MemorySettings.h"
#include "engine/platform/LocalFiles.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawList.h"
#include "engine/scene/Texture.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlTexture.h"
#include "level/BWLevel.h"
#include "level/BWRoom.h"
#include "scenes/ZUGameScenePlay.h"
#include "state/ZUGlobalData.h"

// --- Counting allocator -------------------------------------------------------------------

// GCC takes the free() in these replacements for a mismatch once they are inlined.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {
std::atomic<uint64_t> gAllocations{0};
}  // namespace

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

std::string buildFolderRoot() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().parent_path().string();
}

const std::filesystem::path kSourceDir =
    std::filesystem::path(__FILE__).parent_path().parent_path();

// The game headless on a software surface, in the room of levels 1 to 3 with the most
// objects, landed, the HUD on.
struct Game {
    Game() {
        engine::Platform& platform = engine::Platform::instance();
        platform.reset();
        platform.setFiles(std::make_unique<engine::LocalFiles>(buildFolderRoot()));
        platform.setSettings(std::make_unique<engine::MemorySettings>());
        engine::Director::instance().reset();
        renderer = engine::SdlRenderer::createHeadless(kWidth, kHeight);
        engine::Director::instance().setRenderer(renderer.get());
    }
    ~Game() {
        ZUGlobalData::getInstance()->setCurrentLevel(nullptr);
        engine::GameButtons::instance().reset();
        engine::OnScreenControls::instance().reset();
        engine::Director::instance().reset();
        engine::Director::instance().setRenderer(nullptr);
        engine::Platform::instance().reset();
    }

    // False (with the reason set) when the build's res/ lacks the levels.
    // `controlsShown`: the on-screen controls drawn, as on a phone or with the mouse in use;
    // else faded out, as for a player on the keyboard and in every headless replay.
    bool enterBusiestRoom(benchmark::State& state, bool controlsShown = false) {
        if (!renderer) {
            state.SkipWithError("no headless renderer");
            return false;
        }
        // Each level is started to read its rooms; the busiest one's level is started last.
        size_t most = 0, busiestRoom = 0;
        std::string busiestLevel;
        for (const char* name : {"level1", "level2", "level3"}) {
            startLevel(name);
            const BWLevel* level = ZUGlobalData::getInstance()->_currentLevel.get();
            for (size_t i = 0; level != nullptr && i < level->_rooms.size(); ++i) {
                if (level->_rooms[i]->_objDescs.size() > most) {
                    most = level->_rooms[i]->_objDescs.size();
                    busiestRoom = i;
                    busiestLevel = name;
                }
            }
        }
        if (busiestLevel.empty()) {
            state.SkipWithError("levels 1 to 3 are not in the build's res/");
            return false;
        }
        startLevel(busiestLevel);
        BWRoom* busiest = ZUGlobalData::getInstance()->_currentLevel->_rooms.at(busiestRoom);
        engine::Director& director = engine::Director::instance();
        engine::OnScreenControls::instance().setMode(controlsShown
                                                         ? engine::OnScreenControls::Mode::Always
                                                         : engine::OnScreenControls::Mode::Never);
        director.replaceScene(ZUGameScenePlay::sceneWithRoom(busiest));
        director.runFrames(90);  // transition over, landed
        objects = double(busiest->_objDescs.size());
        return true;
    }

    void startLevel(const std::string& name) {
        engine::Platform::instance().settings().setString(ZUGlobalData::kCurrentLevelKey, name);
        ZUGlobalData::getInstance()->setCurrentLevel(nullptr);
        engine::Director::instance().reset();
        engine::Director::instance().setRenderer(renderer.get());
        app = std::make_unique<ZUApplication>();
        app->applicationDidFinishLaunching(engine::Size(2 * kWidth, 2 * kHeight));
    }

    std::unique_ptr<engine::SdlRenderer> renderer;
    std::unique_ptr<ZUApplication> app;
    double objects = 0;
};

void reportFrame(benchmark::State& state, const Game& game) {
    const auto& stats = game.renderer->lastFrameStats();
    state.counters["objects"] = game.objects;
    state.counters["copies"] = stats.copies;
    state.counters["geometry_quads"] = stats.geometryQuads;
    state.counters["list_quads"] = double(engine::Director::instance().lastDrawList().quadCount());
}

// The room as it stands (argument 1: with the on-screen controls shown), drawn again: scene walk,
// draw list and the software blit.
void BM_BusiestRoomDrawnFrame(benchmark::State& state) {
    Game game;
    if (!game.enterBusiestRoom(state, state.range(0) != 0)) {
        return;
    }
    engine::Director& director = engine::Director::instance();
    for (auto _ : state) {
        director.redraw();
    }
    reportFrame(state, game);
}
BENCHMARK(BM_BusiestRoomDrawnFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The floor for that frame: the same renderer's surface and textures, one SDL_RenderCopy
// for each quad of the engine's list that shows (on screen, not transparent), each placed as
// the engine places it, with nothing else.
void BM_BusiestRoomBareSdl(benchmark::State& state) {
    Game game;
    if (!game.enterBusiestRoom(state, state.range(0) != 0)) {
        return;
    }
    engine::Director& director = engine::Director::instance();
    director.redraw();
    struct Copy {
        SDL_Texture* texture;
        SDL_Rect src, dst;
        SDL_Color colour;
        int flip;
    };
    std::vector<Copy> copies;
    const engine::DrawList& list = director.lastDrawList();
    const float height = float(kHeight);
    auto edge = [](float v) { return int(std::ceil(v - 0.5f)); };
    for (const engine::DrawCommand& command : list.commands()) {
        auto* texture = dynamic_cast<engine::SdlTexture*>(command.texture);
        if (command.kind != engine::DrawCommand::Kind::Quads || texture == nullptr) {
            continue;
        }
        for (uint32_t i = 0; i < command.quadCount; ++i) {
            const engine::DrawVertex* q = &list.vertices()[(command.firstQuad + i) * 4];
            if (q[0].a == 0) {
                continue;
            }
            const float x0 = std::min(q[0].x, q[1].x), x1 = std::max(q[0].x, q[1].x);
            const float y0 = height - std::max(q[0].y, q[2].y);
            const float y1 = height - std::min(q[0].y, q[2].y);
            SDL_Rect dst{edge(x0), edge(y0), edge(x1) - edge(x0), edge(y1) - edge(y0)};
            if (dst.w <= 0 || dst.h <= 0 || dst.x >= kWidth || dst.y >= kHeight ||
                dst.x + dst.w <= 0 || dst.y + dst.h <= 0) {
                continue;
            }
            const int u0 = int(std::min(q[0].u, q[1].u)), u1 = int(std::max(q[0].u, q[1].u));
            const int v0 = int(std::min(q[0].v, q[2].v)), v1 = int(std::max(q[0].v, q[2].v));
            int flip = (q[0].u > q[1].u) == (q[0].x < q[1].x) && q[0].u != q[1].u
                           ? SDL_FLIP_HORIZONTAL
                           : SDL_FLIP_NONE;
            copies.push_back(Copy{texture->handle(), SDL_Rect{u0, v0, u1 - u0, v1 - v0}, dst,
                                  SDL_Color{q[0].r, q[0].g, q[0].b, q[0].a}, flip});
        }
    }
    SDL_Renderer* sdl = game.renderer->sdlRenderer();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (const Copy& c : copies) {
            SDL_SetTextureColorMod(c.texture, c.colour.r, c.colour.g, c.colour.b);
            SDL_SetTextureAlphaMod(c.texture, c.colour.a);
            if (c.flip == SDL_FLIP_NONE) {
                SDL_RenderCopy(sdl, c.texture, &c.src, &c.dst);
            } else {
                SDL_RenderCopyEx(sdl, c.texture, &c.src, &c.dst, 0, nullptr,
                                 SDL_RendererFlip(c.flip));
            }
        }
        SDL_RenderFlush(sdl);
    }
    state.counters["copies"] = double(copies.size());
}
BENCHMARK(BM_BusiestRoomBareSdl)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A frame of the game walking back and forth in the room (turning every second, so he
// stays in it), drawn or not, with the heap allocations it makes.
void steadyFrames(benchmark::State& state, bool draw) {
    Game game;
    if (!game.enterBusiestRoom(state)) {
        return;
    }
    engine::Director& director = engine::Director::instance();
    engine::GameButtons& buttons = engine::GameButtons::instance();
    int frame = 0;
    auto walk = [&] {
        const bool right = frame / 60 % 2 == 0;
        if (frame % 60 == 0) {
            buttons.release(right ? engine::GameButton::Left : engine::GameButton::Right,
                            engine::InputSource::Replay);
            buttons.press(right ? engine::GameButton::Right : engine::GameButton::Left,
                          engine::InputSource::Replay);
        }
        director.stepFrame(draw);
        buttons.endFrame();
        ++frame;
    };
    for (int i = 0; i < 240; ++i) {
        walk();  // the first frames of the room, and a first turn each way
    }
    const uint64_t before = gAllocations.load();
    for (auto _ : state) {
        walk();
    }
    const uint64_t made = gAllocations.load() - before;
    state.counters["allocs_per_frame"] = double(made) / double(state.iterations());
    reportFrame(state, game);
}

void BM_SteadyRoomFrameUpdate(benchmark::State& state) {
    steadyFrames(state, false);
}
BENCHMARK(BM_SteadyRoomFrameUpdate)->Unit(benchmark::kMicrosecond);

void BM_SteadyRoomFrameDrawn(benchmark::State& state) {
    steadyFrames(state, true);
}
BENCHMARK(BM_SteadyRoomFrameDrawn)->Unit(benchmark::kMicrosecond);

// Saving the frame as a PNG file, as --screenshot-at does.
void BM_Screenshot(benchmark::State& state) {
    Game game;
    if (!game.enterBusiestRoom(state)) {
        return;
    }
    engine::Director::instance().redraw();
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("bopwick_shot_bench_" + std::to_string(::getpid()) + ".png"))
                                 .string();
    for (auto _ : state) {
        game.renderer->saveLastFrame(path);
    }
    std::error_code ec;
    state.counters["bytes"] = double(std::filesystem::file_size(path, ec));
    std::filesystem::remove(path, ec);
}
BENCHMARK(BM_Screenshot)->Unit(benchmark::kMillisecond);

// `bopwick --headless --replay` of every level's replay in one, per frame of the game: the
// built program in a process of its own, start-up included. Argument 1: with
// --raster-every-frame, every frame drawn.
void BM_HeadlessReplayPerFrame(benchmark::State& state) {
    const std::string replay = (kSourceDir / "tests/replays/levels1to3.replay").string();
    std::string error;
    const std::optional<ReplayFile> parsed = ReplayFile::load(replay, error);
    if (!parsed) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                       ("bopwick_replay_bench_" + std::to_string(::getpid()));
    const std::string command =
        "SDL_AUDIODRIVER=dummy '" + buildFolderRoot() + "/desktop/bopwick' --headless --replay '" +
        replay + "' --data-dir '" + data.string() + "'" +
        (state.range(0) != 0 ? " --raster-every-frame" : "") + " >/dev/null 2>&1";
    for (auto _ : state) {
        state.PauseTiming();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
        state.ResumeTiming();
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("the replay did not end where it expects");
            break;
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    const double frames = double(parsed->frames.size());
    state.counters["frames"] = frames;
    state.counters["per_frame"] =
        benchmark::Counter(frames * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HeadlessReplayPerFrame)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace
