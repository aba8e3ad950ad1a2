/*
 * Drives the game frame by frame and moves between scenes. Scene requests only fill one pending
 * slot, which `applyPendingChange` empties after the actions and the scheduler have ticked, so no
 * scene is swapped while their callbacks run. The top of `_stack` is the slot of the running
 * scene, and `show` does the leaving and entering. Drawing collects the scene and then the overlay
 * into one list for the renderer.
 */
#include "engine/scene/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "engine/scene/TransitionScene.h"
#include "engine/schedule/Scheduler.h"

namespace engine {

Director& Director::instance() {
    // Never destroyed: nodes released during static destruction still reach it.
    static Director* director = new Director();
    return *director;
}

Director::Director()
    : _scheduler(std::make_unique<Scheduler>()),
      _actionManager(std::make_unique<ActionManager>()),
      _eventDispatcher(std::make_unique<EventDispatcher>()) {}

Director::~Director() = default;

void Director::runWithScene(Scene* scene) {
    if (scene == nullptr) {
        return;
    }
    // This method and `replaceScene` hand over to each other on opposite conditions, so the calls
    // cannot go round in a circle.
    if (_runningScene) {
        replaceScene(scene);
        return;
    }
    _stack.emplace_back(scene);
    show(scene, nullptr, false);
}

void Director::replaceScene(Scene* scene) {
    if (scene == nullptr) {
        return;
    }
    if (!_runningScene) {
        runWithScene(scene);
        return;
    }
    // There is one slot, so the last request made before the change is applied wins.
    _pendingChange = Change::Replace;
    _pendingScene = scene;
}

void Director::pushScene(Scene* scene) {
    if (scene == nullptr) {
        return;
    }
    if (!_runningScene) {
        runWithScene(scene);
        return;
    }
    _pendingChange = Change::Push;
    _pendingScene = scene;
}

void Director::popScene() {
    // The stack depth is checked only when the change is applied.
    _pendingChange = Change::Pop;
    _pendingScene = nullptr;
}

void Director::finishTransition(TransitionScene* transition) {
    // Only the transition now being shown may finish; a late call from one already replaced is
    // ignored.
    if (transition == nullptr || transition != _runningScene.get()) {
        return;
    }
    _pendingChange = Change::FinishTransition;
    _pendingScene = transition;
}

void Director::applyPendingChange() {
    // The slot is emptied before any scene handler runs, so a change requested from `onEnter` or
    // `onExit` is kept for the next frame.
    Change change = std::exchange(_pendingChange, Change::None);
    RefPtr<Scene> next = std::move(_pendingScene);
    // Keeps the outgoing scene alive while the stack and `_runningScene` let go of it.
    RefPtr<Scene> old = _runningScene;
    switch (change) {
        case Change::None:
            return;
        case Change::Replace:
            _stack.back() = next;
            show(next, old, true);
            return;
        case Change::Push:
            _stack.push_back(next);
            show(next, old, false);
            return;
        case Change::Pop:
            if (_stack.size() < 2) {
                return;  // nothing underneath to go back to
            }
            _stack.pop_back();
            show(_stack.back(), old, true);
            return;
        case Change::FinishTransition: {
            // The cast holds because only `finishTransition` records this change, and it stores
            // the transition itself.
            auto* transition = static_cast<TransitionScene*>(next.get());
            RefPtr<Scene> incoming = transition->getInScene();
            _stack.back() = incoming;
            _runningScene = incoming;
            // The incoming scene entered when the transition started; it only hears that the
            // entry is over, after the outgoing scene has left.
            transition->onExitStarted();
            transition->onExit();
            transition->cleanup();
            incoming->onEntryFinished();
            return;
        }
    }
}

// The old scene leaves before the new one enters, and `_runningScene` is switched in between, so
// handlers of the new scene already see it as the running one. With a transition, the duty to
// clean up the old scene passes to it through `cleanupOld`.
void Director::show(Scene* next, Scene* old, bool cleanupOld) {
    RefPtr<Scene> keepOld(old);
    if (old != nullptr) {
        if (auto* transition = dynamic_cast<TransitionScene*>(next)) {
            // The transition tells the outgoing scene, at its start and at its end.
            transition->takeOutgoingScene(old, cleanupOld);
        } else {
            old->onExitStarted();
            old->onExit();
            if (cleanupOld) {
                old->cleanup();
            }
        }
    }
    _runningScene = next;
    next->onEnter();
    next->onEntryFinished();
}

void Director::stepFrame(bool draw) {
    // While stopped, a step does nothing at all: pending changes wait, the frame count stands and
    // the pool is not drained.
    if (!_animating) {
        return;
    }
    float dt = _animationInterval;
    _actionManager->tick(dt);
    _scheduler->tick(dt);
    applyPendingChange();
    if (draw) {
        drawScene();
    }
    ++_frameCount;
    // Drained last, so objects autoreleased during the updates stay usable until the frame has
    // been drawn.
    AutoreleasePool::instance().drain();
}

void Director::runFrames(int count) {
    for (int i = 0; i < count; ++i) {
        stepFrame();
    }
}

void Director::redraw() {
    drawScene();
}

void Director::setOverlay(Node* overlay) {
    _overlay = overlay;
}

void Director::drawScene() {
    _drawList.clear();
    _drawing = true;
    if (_runningScene) {
        _runningScene->visit(_drawList, VisitState{});
    }
    // Visited after the scene, so its commands come later in the list and land on top.
    if (_overlay) {
        _overlay->visit(_drawList, VisitState{});
    }
    _drawing = false;
    if (_renderer != nullptr) {
        _renderer->render(_drawList, _clearColor);
    }
}

void Director::reset() {
    // The scene state is moved into locals first, so exit and cleanup handlers find no running
    // scene and an empty stack.
    RefPtr<Scene> running = std::move(_runningScene);
    std::vector<RefPtr<Scene>> stack;
    stack.swap(_stack);
    _pendingChange = Change::None;
    _pendingScene = nullptr;
    if (running) {
        if (running->isRunning()) {
            running->onExitStarted();
            running->onExit();
        }
        running->cleanup();
    }
    for (auto& scene : stack) {
        scene->cleanup();
    }
    // Scenes are let go before the managers are cleared, since node destructors call into those
    // managers. The renderer is not touched and stays set.
    running = nullptr;
    stack.clear();
    _actionManager->clear();
    _scheduler->clear();
    _eventDispatcher->removeAllListeners();
    _eventDispatcher->setEnabled(true);
    AutoreleasePool::instance().drain();
    SpriteFrameCache::instance().removeAll();
    TextureCache::instance().removeAll();
    _drawList.clear();
    _overlay = nullptr;
    _clearColor = ColorRGBA{0, 0, 0, 1};
    _animationInterval = 1.0f / 60.0f;
    _animating = true;
    _frameCount = 0;
    _winSize = Size(480, 320);
}

}  // namespace engine
