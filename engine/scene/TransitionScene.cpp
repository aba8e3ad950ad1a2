/*
 * Holds two scenes and drives their enter and exit calls while the change between them is shown.
 * The running scene is taken as the outgoing one at init, and takeOutgoingScene can replace it
 * before the transition enters. Neither scene is a child of the transition, so visit draws them by
 * hand and onExit settles what each is still owed.
 */
#include "engine/scene/TransitionScene.h"

#include <new>

#include "engine/scene/Director.h"

namespace engine {

TransitionScene* TransitionScene::create(float duration, Scene* inScene) {
    auto* t = new (std::nothrow) TransitionScene();
    return autoreleasedOrNull(t, t && t->initWithDuration(duration, inScene));
}

bool TransitionScene::initWithDuration(float duration, Scene* inScene) {
    if (inScene == nullptr || !Scene::init()) {
        return false;
    }
    _duration = duration;
    _inScene = inScene;
    _outScene = Director::instance().getRunningScene();
    // A change from a scene to itself is refused, so create then gives null. With no scene
    // running, _outScene is null and the other methods skip it.
    if (_outScene.get() == _inScene.get()) {
        return false;
    }
    return true;
}

void TransitionScene::takeOutgoingScene(Scene* outgoing, bool cleanupWhenDone) {
    _outScene = outgoing;
    _cleanupOutgoing = cleanupWhenDone;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    if (_outScene && _outScene->isRunning()) {
        _outScene->onExitStarted();
    }
    _inScene->setVisible(true);
    if (!_inScene->isRunning()) {
        _inScene->onEnter();
    }
}

void TransitionScene::onExit() {
    Scene::onExit();
    // Replaced before it finished: the incoming scene never took over, so it leaves too.
    if (Director::instance().getRunningScene() != _inScene.get() && _inScene->isRunning()) {
        // Skipped when the director already names the incoming scene as running, so a scene that
        // has taken over stays entered.
        _inScene->onExitStarted();
        _inScene->onExit();
        _inScene->cleanup();
    }
    if (_outScene) {
        if (_outScene->isRunning()) {
            _outScene->onExit();
        }
        if (_cleanupOutgoing) {
            _outScene->cleanup();
        }
        // hideOutShowIn may have hidden it, and a scene kept for later must be visible when it
        // returns.
        _outScene->setVisible(true);
    }
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    // The scenes are not children: their clean-up is decided in onExit.
}

void TransitionScene::visit(DrawList& list, const VisitState& state) {
    if (!isVisible()) {
        return;
    }
    if (_outScene) {
        _outScene->visit(list, state);
    }
    _inScene->visit(list, state);
    // The transition's own children come last, so an overlay added by a subclass lies above both
    // scenes.
    Scene::visit(list, state);
}

void TransitionScene::hideOutShowIn() {
    _inScene->setVisible(true);
    if (_outScene) {
        _outScene->setVisible(false);
    }
}

void TransitionScene::finish() {
    _inScene->setVisible(true);
    Director::instance().finishTransition(this);
}

}  // namespace engine
