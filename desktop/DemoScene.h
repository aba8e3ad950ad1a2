#pragma once

#include "engine/base/ColorRGB.h"
#include "engine/base/RefPtr.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Scene.h"

namespace engine {
class Sprite;
}

// What the desktop program shows until the game's rooms exist: a hero box that walks and
// jumps with the game buttons, a row of tinted blocks, a marker under every finger, and a
// fade to a second room every few seconds.
class DemoScene : public engine::Scene {
public:
    static DemoScene* create(int roomNumber);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    engine::ColorRGB backgroundColor() const;

private:
    DemoScene() = default;
    bool initWithRoom(int roomNumber);
    engine::Sprite* makeBox(float width, float height, const engine::ColorRGB& color);

    int _roomNumber = 0;
    int _frames = 0;
    float _heroSpeed = 0;
    engine::Sprite* _hero = nullptr;
    engine::Sprite* _touchMarker = nullptr;
    engine::RefPtr<engine::TouchListener> _listener;
};
