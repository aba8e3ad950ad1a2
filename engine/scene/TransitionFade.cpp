/*
 * Covers the screen with a coloured sprite whose opacity rises and falls while the scenes are
 * swapped beneath it. onEnter starts the base transition and runs one action sequence on the
 * sprite, which swaps the scenes at full cover and reports the end to the director.
 */
#include "engine/scene/TransitionFade.h"

#include <climits>
#include <new>

#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* inScene, const ColorRGB& color) {
    auto* t = new (std::nothrow) TransitionFade();
    return autoreleasedOrNull(t, t && t->initWithColor(duration, inScene, color));
}

bool TransitionFade::initWithColor(float duration, Scene* inScene, const ColorRGB& color) {
    if (!initWithDuration(duration, inScene)) {
        return false;
    }
    _color = color;
    return true;
}

void TransitionFade::onEnter() {
    TransitionScene::onEnter();
    // The base onEnter has just shown the incoming scene, so hiding it must come after that call;
    // otherwise it would be drawn over the outgoing one.
    _inScene->setVisible(false);

    Size win = Director::instance().getWinSize();
    _colorLayer = Sprite::create();
    _colorLayer->setTextureRect(Rect(0, 0, win.width, win.height));
    _colorLayer->setAnchorPoint(Vec2(0, 0));
    _colorLayer->setColor(_color);
    _colorLayer->setOpacity(0);
    addChild(_colorLayer, INT_MAX);

    // A duration of 1 second puts the swap at 0.5 and the finish at 1.
    float half = getDuration() / 2;
    _colorLayer->runAction(
        Sequence::create({FadeIn::create(half), CallFunc::create([this] { hideOutShowIn(); }),
                          FadeOut::create(half), CallFunc::create([this] { finish(); })}));
}

void TransitionFade::onExit() {
    if (_colorLayer != nullptr) {
        _colorLayer->removeFromParent();
        _colorLayer = nullptr;
    }
    TransitionScene::onExit();
}

}  // namespace engine
