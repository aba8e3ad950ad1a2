/*
 * Sizes a node to the director's window once, during init, so the window size must be known before
 * create.
 */
#include "engine/scene/Scene.h"

#include <new>

#include "engine/scene/Director.h"

namespace engine {

Scene* Scene::create() {
    Scene* scene = new (std::nothrow) Scene();
    return autoreleasedOrNull(scene, scene && scene->init());
}

bool Scene::init() {
    if (!Node::init()) {
        return false;
    }
    setContentSize(Director::instance().getWinSize());
    return true;
}

}  // namespace engine
