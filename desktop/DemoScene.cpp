/*
 * Builds a small scene out of plain coloured boxes and moves a hero box through it by button
 * input. initWithRoom creates the boxes and the touch handlers, but touches are only listened for
 * between onEnter and onExit. From then on update does the work on each call: it eases the walking
 * speed, starts jumps and counts frames. When the count reaches its limit, the scene replaces
 * itself with a new one numbered one higher, which starts again from its own zero.
 */
#include "desktop/DemoScene.h"

#include <algorithm>
#include <new>

#include "engine/actions/JumpBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TintTo.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/GameButtons.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"

using namespace engine;

namespace {
// Counted in calls of update, not in seconds: 240 calls last 4 seconds at 60 a second.
constexpr int kFramesPerRoom = 240;
// Distance per call of update, since the time step is ignored.
constexpr float kWalkSpeed = 2.5f;
}  // namespace

DemoScene* DemoScene::create(int roomNumber) {
    auto* scene = new (std::nothrow) DemoScene();
    // The && keeps initWithRoom from being called when the allocation gave null; the flag is false
    // in that case and also when initWithRoom fails.
    return autoreleasedOrNull(scene, scene && scene->initWithRoom(roomNumber));
}

ColorRGB DemoScene::backgroundColor() const {
    // Odd and even rooms differ, so two rooms in a row show different skies.
    return _roomNumber % 2 == 0 ? ColorRGB(92, 148, 252) : ColorRGB(40, 24, 64);
}

Sprite* DemoScene::makeBox(float width, float height, const ColorRGB& color) {
    Sprite* box = Sprite::create();
    box->setTextureRect(Rect(0, 0, width, height));
    box->setColor(color);
    return box;
}

bool DemoScene::initWithRoom(int roomNumber) {
    if (!Scene::init()) {
        return false;
    }
    _roomNumber = roomNumber;
    Size win = getContentSize();

    Sprite* sky = makeBox(win.width, win.height, backgroundColor());
    sky->setAnchorPoint(Vec2(0, 0));
    addChild(sky, -10);

    // Ground: blocks with a few tints, as rooms tint their ground.
    const ColorRGB tints[] = {{200, 160, 110}, {170, 130, 90}, {220, 190, 140}};
    // The last block may stick out past the right edge so that no gap is left: a width of 470 gets
    // 30 blocks, the last from 464 to 480.
    for (int i = 0; i * 16 < int(win.width); ++i) {
        Sprite* block = makeBox(16, 16, tints[i % 3]);
        block->setAnchorPoint(Vec2(0, 0));
        block->setPosition(float(i * 16), 0);
        addChild(block);
    }

    // A block that pulses between two colours and leans, to show tint, scale and rotation.
    Sprite* beacon = makeBox(24, 24, ColorRGB(255, 220, 60));
    beacon->setPosition(win.width * 0.75f, win.height * 0.6f);
    beacon->setRotation(15);
    // One round takes 1.5 seconds and ends on the starting colour and scale, so the repeat shows
    // no jump.
    beacon->runAction(RepeatForever::create(
        Sequence::create({TintTo::create(0.5f, 255, 90, 60), TintTo::create(0.5f, 255, 220, 60),
                          ScaleTo::create(0.25f, 1.3f), ScaleTo::create(0.25f, 1.0f)})));
    addChild(beacon);

    _hero = makeBox(25, 41, ColorRGB(230, 60, 60));
    // Anchored at the middle of its bottom edge, so y = 16 stands the hero on top of the 16-high
    // ground blocks.
    _hero->setAnchorPoint(Vec2(0.5f, 0));
    _hero->setPosition(win.width * 0.25f, 16);
    addChild(_hero, 1);

    _touchMarker = makeBox(12, 12, ColorRGB::white());
    _touchMarker->setOpacity(160);
    _touchMarker->setVisible(false);
    addChild(_touchMarker, 2);

    _listener = TouchListener::create();
    _listener->onBegan = [this](const Touch& touch) {
        _touchMarker->setVisible(true);
        _touchMarker->setPosition(touch.location);
        return true;
    };
    _listener->onMoved = [this](const Touch& touch) { _touchMarker->setPosition(touch.location); };
    _listener->onEnded = [this](const Touch&) { _touchMarker->setVisible(false); };
    // Must come after onEnded is set, because it takes the handler held at this moment.
    _listener->onCancelled = _listener->onEnded;
    return true;
}

void DemoScene::onEnter() {
    Scene::onEnter();
    Director::instance().eventDispatcher().addListenerWithSceneGraphPriority(_listener, this);
    scheduleUpdate();
}

void DemoScene::onExit() {
    // Pairs with the registration in onEnter. The handlers hold a bare this, so they must not be
    // called once the scene is gone.
    Director::instance().eventDispatcher().removeListener(_listener);
    Scene::onExit();
}

void DemoScene::update(float) {
    ++_frames;
    GameButtons& buttons = GameButtons::instance();
    float target = 0;
    if (buttons.isPressed(GameButton::Left)) {
        target -= kWalkSpeed;
    }
    if (buttons.isPressed(GameButton::Right)) {
        target += kWalkSpeed;
    }
    // Closes a fifth of the gap on each call: from rest with Right held, the speed goes 0.5, 0.9,
    // 1.22 and on towards 2.5. With both buttons held the target is 0 and the hero slows down.
    _heroSpeed += (target - _heroSpeed) * 0.2f;
    Vec2 p = _hero->getPosition();
    // Only x changes; y is written back as read, so a jump keeps its height. The limit of 12 is
    // about half the hero's width of 25.
    p.x = std::clamp(p.x + _heroSpeed, 12.0f, getContentSize().width - 12.0f);
    _hero->setPosition(p);
    // The jump is the only action the hero is given, so a count of 0 means it is not in the air
    // and a second press cannot stack another jump.
    if (buttons.wasPressedThisFrame(GameButton::Jump) && _hero->getNumberOfRunningActions() == 0) {
        _hero->runAction(JumpBy::create(0.6f, Vec2(0, 0), 48, 1));
    }

    // Equality, not >=, so that further updates during the fade do not start another replacement.
    if (_frames == kFramesPerRoom) {
        Director::instance().replaceScene(
            TransitionFade::create(1.0f, DemoScene::create(_roomNumber + 1), ColorRGB::black()));
    }
}
