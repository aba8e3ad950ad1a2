#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/GameButtons.h"
#include "engine/input/Touch.h"
#include "engine/null/MemorySettings.h"
#include "engine/null/RecordingAudio.h"
#include "engine/platform/LocalFiles.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/support/ZUGameTest.h"
#include "hud/ZUHudLayer.h"
#include "state/ZUGlobalData.h"
#include "world/ZUHudPlayerDelegate.h"

// A stand-in for the hero: a plain sprite that notes every processInput call with the
// buttons the HUD reported at that moment.
class FakePlayer : public engine::Sprite, public ZUHudPlayerDelegate {
public:
    struct Call {
        bool fromTouch;
        bool jump;
        bool punch;
    };

    static FakePlayer* create() {
        return engine::make<FakePlayer>([](FakePlayer* object) { return object->init(); });
    }

    void processInput(bool fromTouch) override {
        calls.push_back({fromTouch, hud && hud->isJumpPressed(), hud && hud->isPunchPressed()});
    }
    bool canUseRing() override { return ringUsable; }
    bool hasRing() const override { return ring; }
    const engine::Node* playerNode() const override { return this; }

    ZUHudLayer* hud = nullptr;
    std::vector<Call> calls;
    bool ring = false;
    bool ringUsable = true;
};

// A running scene 480 × 320 points with a room layer holding a fake player, and a HUD above
// them at scale 480 / 512, built from the fixture sheet under tests/data/hud. Points given
// to the helpers are on the HUD's 512-wide virtual screen (341.33 high):
//   left    x 0 … 56.3,      y 0 … 153.6       right  x 92.2 … 169,   y 0 … 153.6
//   up      x 0 … 148.5,     y 100.7 … 153.6   down   x 0 … 148.5,    y −8.5 … 44.4
//   centre  x 56.3 … 92.2,   y 38.4 … 105      punch  x 327.7 … 419.8, y 15.4 … 107.5
//   jump    x 430.1 … 522.2, y 15.4 … 107.5    shop   x 481.6 … 505.6, y 318.9 … 334.9
class HudFixture : public ZUGameTest {
protected:
    static constexpr float kScale = 480.0f / 512.0f;

    // Points inside one region only, or two where regions overlap.
    static constexpr engine::Vec2 kLeft{28, 75};
    static constexpr engine::Vec2 kRight{130, 75};
    static constexpr engine::Vec2 kUp{74, 130};
    static constexpr engine::Vec2 kDown{74, 20};
    static constexpr engine::Vec2 kUpLeft{28, 130};
    static constexpr engine::Vec2 kDownRight{130, 20};
    static constexpr engine::Vec2 kCentre{74, 72};
    static constexpr engine::Vec2 kPunch{374, 61};
    static constexpr engine::Vec2 kJump{476, 61};
    static constexpr engine::Vec2 kShop{493, 326};
    static constexpr engine::Vec2 kNowhere{256, 200};

    // Coins 0 and lives 3: the state reset's, with settings in memory.
    void setUpGame() override {
        useFiles(BOPWICK_TEST_DATA "/hud");
        engine::Director& director = engine::Director::instance();
        director.setDesignSize(engine::Size(480, 320));
        ASSERT_GT(loadSheet(), 0u);
        _scene = engine::Scene::create();
        director.runWithScene(_scene);
        _player = addRoom(_scene);
        _room = _player->getParent();
        _hud = addHud(_scene, _player);
    }

    // A room layer holding a fake player, well away from the pad.
    static FakePlayer* addRoom(engine::Scene* scene) {
        engine::Node* room = engine::Node::create();
        scene->addChild(room);
        FakePlayer* player = FakePlayer::create();
        player->setContentSize(engine::Size(24, 40));
        player->setPosition(240, 200);
        room->addChild(player);
        return player;
    }

    // A HUD on top of `scene`, linked to `player` as the play scene links them.
    static ZUHudLayer* addHud(engine::Scene* scene, FakePlayer* player) {
        ZUHudLayer* hud = ZUHudLayer::createWithScale(kScale);
        EXPECT_NE(hud, nullptr);
        if (hud == nullptr) {
            return nullptr;
        }
        hud->_player = player;
        player->hud = hud;
        scene->addChild(hud, 2147483647);
        return hud;
    }

    engine::Touch touchAt(int id, engine::Vec2 hudPoint) const {
        engine::Touch touch;
        touch.id = id;
        touch.location = hudPoint * kScale;  // the HUD sits at the origin
        touch.previousLocation = touch.location;
        touch.startLocation = touch.location;
        return touch;
    }

    engine::EventDispatcher& dispatcher() { return engine::Director::instance().eventDispatcher(); }
    void began(int id, engine::Vec2 p) { dispatcher().dispatchTouchesBegan({touchAt(id, p)}); }
    void moved(int id, engine::Vec2 p) { dispatcher().dispatchTouchesMoved({touchAt(id, p)}); }
    void ended(int id, engine::Vec2 p) { dispatcher().dispatchTouchesEnded({touchAt(id, p)}); }
    void cancelled(int id, engine::Vec2 p) {
        dispatcher().dispatchTouchesCancelled({touchAt(id, p)});
    }

    // One game frame as the desktop runs it: the frame, then the key edges are cleared.
    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            engine::Director::instance().stepFrame();
            engine::GameButtons::instance().endFrame();
        }
    }

    // The six flags as the player reads them: left, right, up, down, jump, punch.
    static std::string flags(const ZUHudLayer* hud) {
        std::string s;
        s += hud->isLeftPressed() ? 'L' : '-';
        s += hud->isRightPressed() ? 'R' : '-';
        s += hud->isUpPressed() ? 'U' : '-';
        s += hud->isDownPressed() ? 'D' : '-';
        s += hud->isJumpPressed() ? 'J' : '-';
        s += hud->isPunchPressed() ? 'P' : '-';
        return s;
    }

    // A control's region and picture on the fixture's HUD.
    const engine::Sprite* region(ZUHudControl which) const { return _hud->control(which).region; }
    const engine::Sprite* picture(ZUHudControl which) const { return _hud->control(which).picture; }

    static bool shows(const engine::Sprite* sprite, const std::string& frame) {
        return sprite->isFrameDisplayed(
            engine::SpriteFrameCache::instance().getSpriteFrameByName(frame));
    }

    engine::Scene* _scene = nullptr;
    engine::Node* _room = nullptr;
    FakePlayer* _player = nullptr;
    ZUHudLayer* _hud = nullptr;
};
