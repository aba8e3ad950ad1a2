/*
 * Slides two window-sized pictures, one of each scene, as children of a single node. onEnter draws
 * both pictures once and starts the move, whose last steps swap the scenes and finish the
 * transition. Meanwhile visit redraws the picture of each scene that is still live before the
 * slide node is drawn. The start position and the travel are computed separately but must cancel
 * out, so that the incoming picture ends centred in the window. onExit removes the node and clears
 * the pointers to it and its textures.
 */
#include "scenes/ZUSceneTransition.h"

#include <climits>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Size.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "level/BWRoom.h"
#include "scenes/ZUGameScene.h"

namespace {

// Half a point short of a full window, so the two pictures overlap by that much and no
// background shows through the seam.
constexpr float kSeamOverlap = 0.5f;

constexpr int kSlideNodeZ = 2;
constexpr int kInTextureZ = 0;
// The higher order puts the outgoing picture on top in the strip where the two overlap.
constexpr int kOutTextureZ = INT_MAX;

// A scene that is paused or not running is not redrawn, so its picture stays as last drawn. That
// is how a room paused by the shop button appears while it slides away.
bool isLive(const engine::Scene* scene) {
    return scene != nullptr && scene->isRunning() && !scene->isPaused();
}

// Full alpha keeps the incoming picture solid where its scene draws nothing.
engine::ColorRGBA opaque(const engine::ColorRGBA& colour) {
    return engine::ColorRGBA(colour.r, colour.g, colour.b, 1.0f);
}

}  // namespace

ZUSceneTransition* ZUSceneTransition::create(int direction, float duration, engine::Scene* scene) {
    return engine::make<ZUSceneTransition>(&ZUSceneTransition::initWithDirection, direction,
                                           duration, scene);
}

bool ZUSceneTransition::initWithDirection(int direction, float duration, engine::Scene* scene) {
    // The base set-up can refuse the duration or scene; the direction is stored only after it
    // succeeds, and is first read in onEnter.
    if (!initWithDuration(duration, scene)) {
        return false;
    }
    _direction = direction;
    return true;
}

engine::ColorRGBA ZUSceneTransition::clearColorOfScene(const engine::Scene* scene,
                                                       const engine::ColorRGBA& fallback) {
    // The cast gives null both for a null scene and for one that is not a room, such as the shop,
    // so both get the fallback.
    const auto* room = dynamic_cast<const ZUGameScene*>(scene);
    if (room == nullptr || room->_room == nullptr) {
        return fallback;
    }
    const engine::ColorRGBA& colour = room->_room->_backgroundClearColor;
    // A negative component means "keep the current colour" in level files; clearing to it
    // would paint the room black.
    if (colour.r < 0.0f || colour.g < 0.0f || colour.b < 0.0f) {
        return fallback;
    }
    return colour;
}

// Positions are picture centres, with y growing upwards. In a window 480 wide, the right-hand
// start is 240 + 479.5 = 719.5, which puts the picture's left edge at 479.5, half a point inside
// the outgoing one.
engine::Vec2 ZUSceneTransition::inSceneStart() const {
    const engine::Size win = engine::Director::instance().getWinSize();
    const float w = win.width;
    const float h = win.height;
    switch (_direction) {
        case kZUTransitionDirectionDown:
            return {w / 2, h / 2 - (h - kSeamOverlap)};
        case kZUTransitionDirectionUp:
            return {w / 2, h / 2 + (h - kSeamOverlap)};
        case kZUTransitionDirectionLeft:
            return {w / 2 - (w - kSeamOverlap), h / 2};
        case kZUTransitionDirectionRight:
        default:
            return {w / 2 + (w - kSeamOverlap), h / 2};
    }
}

// The exact opposite of the offset in inSceneStart, so a change to one needs the same change in
// the other. For the right-hand case in a window 480 wide, 719.5 - 479.5 brings the incoming
// centre to 240, while the outgoing one ends at -239.5.
engine::Vec2 ZUSceneTransition::slideDelta() const {
    const engine::Size win = engine::Director::instance().getWinSize();
    const float w = win.width;
    const float h = win.height;
    switch (_direction) {
        case kZUTransitionDirectionDown:
            return {0, h - kSeamOverlap};
        case kZUTransitionDirectionUp:
            return {0, -(h - kSeamOverlap)};
        case kZUTransitionDirectionLeft:
            return {w - kSeamOverlap, 0};
        case kZUTransitionDirectionRight:
        default:
            return {-(w - kSeamOverlap), 0};
    }
}

engine::MoveBy* ZUSceneTransition::moveAction() const {
    return engine::MoveBy::create(getDuration(), slideDelta());
}

engine::RenderTexture* ZUSceneTransition::createSceneTexture(const engine::Vec2& position) {
    const engine::Size win = engine::Director::instance().getWinSize();
    // The casts drop any fraction of a point from the window size. A null result is passed on;
    // drawSceneInto and onEnter both accept it.
    engine::RenderTexture* texture = engine::RenderTexture::create(int(win.width), int(win.height));
    if (texture == nullptr) {
        return nullptr;
    }
    texture->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    texture->setPosition(position);
    // The picture is the texture's child sprite: centred on the texture's middle it still
    // covers the texture's box.
    engine::Sprite* sprite = texture->getSprite();
    const engine::Size size = texture->getContentSize();
    sprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    sprite->setPosition(size.width / 2, size.height / 2);
    return texture;
}

void ZUSceneTransition::drawSceneInto(engine::RenderTexture* texture, engine::Scene* scene,
                                      const engine::ColorRGBA& clear) {
    if (texture == nullptr || scene == nullptr) {
        return;
    }
    texture->begin(clear);
    texture->visitNode(scene);
    texture->end();
}

void ZUSceneTransition::onEnter() {
    TransitionScene::onEnter();
    engine::Director& director = engine::Director::instance();
    const engine::Size win = director.getWinSize();

    _inSceneTexture = createSceneTexture(inSceneStart());
    // Read before the director's colour is changed, because the outgoing picture below is cleared
    // with the colour that was in force until now.
    const engine::ColorRGBA before = director.getClearColor();
    const engine::ColorRGBA inColour = clearColorOfScene(_inScene.get(), before);
    director.setClearColor(inColour);
    // Both first pictures are drawn without asking isLive; a scene already paused would otherwise
    // have nothing to show, as visit skips it.
    drawSceneInto(_inSceneTexture, _inScene.get(), opaque(inColour));

    _outSceneTexture = createSceneTexture(engine::Vec2(win.width / 2, win.height / 2));
    drawSceneInto(_outSceneTexture, _outScene.get(), before);

    _slideNode = engine::Node::create();
    if (_slideNode == nullptr) {
        // Nothing to slide: the incoming scene takes over on the next frame.
        _inSceneTexture = nullptr;
        _outSceneTexture = nullptr;
        hideOutShowIn();
        finish();
        return;
    }
    if (_inSceneTexture != nullptr) {
        _slideNode->addChild(_inSceneTexture, kInTextureZ);
    }
    if (_outSceneTexture != nullptr) {
        _slideNode->addChild(_outSceneTexture, kOutTextureZ);
    }

    // Without a move (a duration it cannot take) the transition still ends, on the next step.
    std::vector<engine::FiniteTimeAction*> steps;
    if (engine::MoveBy* move = moveAction()) {
        steps.push_back(move);
    }
    // The scenes are swapped before finish ends the transition, and both steps follow the move
    // because a sequence runs in order.
    steps.push_back(engine::CallFunc::create([this] { hideOutShowIn(); }));
    steps.push_back(engine::CallFunc::create([this] { finish(); }));
    _slideNode->runAction(engine::Sequence::create(steps));
    addChild(_slideNode, kSlideNodeZ);
}

void ZUSceneTransition::onExit() {
    // The node is null if onEnter could not create it. The textures are its children and go with
    // it, so their pointers must be cleared as well.
    if (_slideNode != nullptr) {
        _slideNode->removeFromParentAndCleanup(true);
    }
    _slideNode = nullptr;
    _inSceneTexture = nullptr;
    _outSceneTexture = nullptr;
    TransitionScene::onExit();
}

void ZUSceneTransition::visit(engine::DrawList& list, const engine::VisitState& state) {
    if (!isVisible()) {
        return;
    }
    // The pictures are refreshed before the slide node is drawn, so the window shows this frame's
    // state of both scenes.
    engine::ColorRGBA colour = engine::Director::instance().getClearColor();
    if (isLive(_inScene.get())) {
        colour = clearColorOfScene(_inScene.get(), colour);
        drawSceneInto(_inSceneTexture, _inScene.get(), opaque(colour));
    }
    if (isLive(_outScene.get())) {
        drawSceneInto(_outSceneTexture, _outScene.get(),
                      clearColorOfScene(_outScene.get(), colour));
    }
    // Past the base transition, which would draw the two scenes themselves.
    Scene::visit(list, state);
}
