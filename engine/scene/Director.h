#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/ColorRGBA.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/DrawList.h"
#include "engine/scene/Node.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class TransitionScene;

// Owns the running scene and the scene stack, and runs the frame:
//   actions → scheduler (updates, then timed calls) → pending scene change → draw → pool drain.
// Every frame advances the game by exactly one animation interval (1/60 s); nothing reads the
// clock, so a run of N frames is the same on any machine, with or without a window.
//
// Scene changes asked for during a frame (replace, push, pop, a finished transition) take
// effect after that frame's updates, before it is drawn. The first scene (`runWithScene`)
// starts at once.
class Director {
public:
    static Director& instance();

    Scheduler& scheduler() { return *_scheduler; }
    ActionManager& actionManager() { return *_actionManager; }
    EventDispatcher& eventDispatcher() { return *_eventDispatcher; }

    // --- Scenes ----------------------------------------------------------------------------
    void runWithScene(Scene* scene);
    // Shows `scene` in place of the running one, which is cleaned up. A transition scene
    // shows the change and cleans the old scene up when it finishes.
    void replaceScene(Scene* scene);
    // Shows `scene` over the running one, which is kept (exited, not cleaned up).
    void pushScene(Scene* scene);
    // Goes back to the scene under the running one; the running one is cleaned up.
    void popScene();
    // The scene being shown: during a transition, the transition itself.
    Scene* getRunningScene() const { return _runningScene.get(); }
    size_t sceneStackDepth() const { return _stack.size(); }
    // Called by a transition when it is over: its incoming scene takes its place.
    void finishTransition(TransitionScene* transition);

    // --- Frames ----------------------------------------------------------------------------
    // One frame of the game. `draw` false skips only the drawing (a real-time loop catching up
    // after a slow display frame); the game advances the same either way.
    void stepFrame(bool draw = true);
    void runFrames(int count);
    // Draws the running scene as it stands, without advancing the game (a paused window
    // still needs its picture).
    void redraw();
    // A node drawn over every scene, in window points, or null for none. It belongs to no
    // scene: nothing of it runs, it is only drawn.
    void setOverlay(Node* overlay);
    Node* getOverlay() const { return _overlay.get(); }
    void stopAnimation() { _animating = false; }
    void startAnimation() { _animating = true; }
    bool isAnimating() const { return _animating; }
    float getAnimationInterval() const { return _animationInterval; }
    void setAnimationInterval(float seconds) { _animationInterval = seconds; }
    uint64_t frameCount() const { return _frameCount; }
    // What the last frame drew.
    const DrawList& lastDrawList() const { return _drawList; }
    // True while the scene is being drawn (render textures then draw into the frame).
    bool isDrawing() const { return _drawing; }
    DrawList& currentDrawList() { return _drawList; }

    // --- View ------------------------------------------------------------------------------
    // The design size in points: half the window's pixels, fitted exactly.
    void setDesignSize(const Size& size) { _winSize = size; }
    Size getWinSize() const { return _winSize; }
    Vec2 getVisibleOrigin() const { return Vec2(0, 0); }
    void setClearColor(const ColorRGBA& color) { _clearColor = color; }
    const ColorRGBA& getClearColor() const { return _clearColor; }

    // Not owned. Without one, frames are built but not drawn and textures carry sizes only.
    void setRenderer(Renderer* renderer) { _renderer = renderer; }
    Renderer* renderer() const { return _renderer; }

    // Ends every scene, drops all actions, timers, listeners and cached pictures, drains the
    // pool and puts the settings back: a clean start for tests and for a restart.
    void reset();

private:
    Director();
    ~Director();

    enum class Change { None, Replace, Push, Pop, FinishTransition };
    void applyPendingChange();
    void show(Scene* next, Scene* old, bool cleanupOld);
    void drawScene();

    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<ActionManager> _actionManager;
    std::unique_ptr<EventDispatcher> _eventDispatcher;
    Renderer* _renderer = nullptr;

    std::vector<RefPtr<Scene>> _stack;
    RefPtr<Scene> _runningScene;
    RefPtr<Node> _overlay;
    Change _pendingChange = Change::None;
    RefPtr<Scene> _pendingScene;

    Size _winSize{480, 320};
    ColorRGBA _clearColor{0, 0, 0, 1};
    float _animationInterval = 1.0f / 60.0f;
    bool _animating = true;
    bool _drawing = false;
    uint64_t _frameCount = 0;
    DrawList _drawList;
};

}  // namespace engine
