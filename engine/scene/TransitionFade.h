#pragma once

#include "engine/base/ColorRGB.h"
#include "engine/scene/TransitionScene.h"

namespace engine {

class Sprite;

// Fades the outgoing scene into a colour over the first half of the duration, then out of
// the colour into the incoming scene over the second half. The incoming scene enters (and its
// timers start) at the very beginning, while it is still hidden behind the colour.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* inScene, const ColorRGB& color);

    void onEnter() override;
    void onExit() override;

protected:
    TransitionFade() = default;
    bool initWithColor(float duration, Scene* inScene, const ColorRGB& color);

private:
    ColorRGB _color;
    Sprite* _colorLayer = nullptr;  // a child while the fade runs
};

}  // namespace engine
