// The desktop program. Until the window backend exists it runs a short headless demo of the
// engine: a scene with a moving node, stepped for a fixed number of frames.
#include <cstdio>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

int main() {
    using namespace engine;
    Director& director = Director::instance();
    director.setDesignSize(Size(480, 270));
    Scene* scene = Scene::create();
    Node* hero = Node::create();
    scene->addChild(hero);
    director.runWithScene(scene);
    director.runFrames(60);
    std::printf("Bopwick: no window yet; ran %llu headless frames of the engine demo.\n",
                static_cast<unsigned long long>(director.frameCount()));
    director.reset();
    return 0;
}
