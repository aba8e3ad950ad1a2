#pragma once

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "app/ZUGlobalData.h"
#include "engine/base/RefPtr.h"
#include "engine/input/GameButtons.h"
#include "engine/null/RecordingAudio.h"
#include "engine/platform/LocalFiles.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "hud/ZUHudLayer.h"
#include "level/BWObjDesc.h"
#include "level/BWRoom.h"
#include "player/ZUObjectPlayer.h"
#include "scenes/ZUGameScene.h"

// A room that notes every forced death asked of it and, as dying does, stops the player.
class PlayerTestScene : public ZUGameScene {
public:
    static PlayerTestScene* createWithRoom(BWRoom* room) {
        auto* scene = new (std::nothrow) PlayerTestScene();
        return engine::autoreleasedOrNull(scene, scene && scene->initWithRoomAbstract(room));
    }

    void playerDieWithForce(bool force) override {
        deaths.push_back(force);
        if (player != nullptr) {
            player->setAlive(false);
        }
    }

    ZUObjectPlayer* player = nullptr;
    std::vector<bool> deaths;
};

// Hand-made grids ('#' solid, anything else free, row 0 first) in a 512 × 384 window, where
// the room layer has scale 1. The player's frames come from tests/data/player at the sizes of
// the game's sheet (standing 25 × 41, ducking 25 × 32, swimming 41 × 25). Input goes through
// a real HUD, pressed with the keyboard's game buttons.
class PlayerFixture : public EngineTest {
protected:
    static constexpr float kCell = 16.0f;

    void SetUp() override {
        EngineTest::SetUp();
        setUpPlatform();
    }

    // A clean director and buttons for the next case of a table.
    void restart() {
        engine::Director::instance().reset();
        engine::Platform::instance().reset();
        setUpPlatform();
    }

    void setUpPlatform() {
        engine::Platform& platform = engine::Platform::instance();
        platform.setFiles(std::make_unique<engine::LocalFiles>(BOPWICK_TEST_DATA "/player"));
        auto audio = std::make_unique<engine::RecordingAudio>();
        _audio = audio.get();
        platform.setAudio(std::move(audio));
        engine::GameButtons::instance().reset();
        ASSERT_GT(engine::SpriteFrameCache::instance().addSpriteFramesWithFile(
                      "res/InGameGFX/GameSprites.plist"),
                  0u);
        engine::Director::instance().setDesignSize(engine::Size(512, 384));
        ZUGlobalData::getInstance()->setCurrentLevel(nullptr);
    }

    void TearDown() override {
        engine::GameButtons::instance().reset();
        _scene = nullptr;
        EngineTest::TearDown();
        engine::Platform::instance().reset();
    }

    // The room of `rows`, with a HUD; not running yet.
    PlayerTestScene* grid(const std::vector<std::string>& rows) {
        const int width = int(rows.at(0).size());
        const int height = int(rows.size());
        engine::RefPtr<BWRoom> room = BWRoom::create();
        room->_scrollDirection = 8;
        room->_flipX = false;
        // An inactive 2 × 2 block in the far corner only sizes the room.
        BWObjDesc* sizer = BWObjDesc::create();
        sizer->_type = 1;
        sizer->_subBlockCoord = engine::Vec2(float(width - 2), float(height - 2));
        sizer->_isActive = false;
        room->_objDescs.pushBack(sizer);
        _room = room;
        _scene = PlayerTestScene::createWithRoom(room.get());
        for (int r = 0; r < height; ++r) {
            for (int c = 0; c < width; ++c) {
                cell(c, r)->_isSolid = rows[size_t(r)][size_t(c)] == '#';
            }
        }
        _hud = ZUHudLayer::createWithScale(1.0f);
        _scene->addChild(_hud, 2147483647);
        return _scene.get();
    }

    ZUSubBlock* cell(int c, int r) const {
        return _scene->getSubBlock(engine::Vec2(float(c), float(r)));
    }

    // A player of `type` in the room, its box's bottom-left corner at (x, y).
    ZUObjectPlayer* addPlayer(float left, float bottom,
                              eZUObjectPlayerType type = kZUObjectPlayerTypeStandard) {
        ZUObjectPlayer* player = ZUObjectPlayer::createWithType(type);
        player->setGameSceneDelegate(_scene.get());
        player->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        player->setHudInputDelegate(_hud);
        _hud->_player = player;
        _scene->_batchNode->addChild(player);
        const engine::Vec2 anchor = player->getAnchorPointInPoints();
        player->setPosition(left + anchor.x, bottom + anchor.y);
        _scene->player = player;
        return player;
    }

    // Standing on the top of row `floorRow` with its left edge at x.
    ZUObjectPlayer* standOn(float left, int floorRow,
                            eZUObjectPlayerType type = kZUObjectPlayerTypeStandard) {
        return addPlayer(left, -kCell * float(floorRow), type);
    }

    void run() { engine::Director::instance().runWithScene(_scene.get()); }

    // Frames as the game runs them: the HUD reads the keys, then the player moves.
    static void frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Director::instance().stepFrame();
            engine::GameButtons::instance().endFrame();
        }
    }

    static void press(engine::GameButton button) {
        engine::GameButtons::instance().press(button, engine::InputSource::Keyboard,
                                              int64_t(button));
    }
    static void release(engine::GameButton button) {
        engine::GameButtons::instance().release(button, engine::InputSource::Keyboard,
                                                int64_t(button));
    }

    static float bottomOf(const ZUObjectPlayer* player) { return player->getBoundingBox().minY(); }
    static float leftOf(const ZUObjectPlayer* player) { return player->getBoundingBox().minX(); }
    static float rightOf(const ZUObjectPlayer* player) { return player->getBoundingBox().maxX(); }
    static float topOf(const ZUObjectPlayer* player) { return player->getBoundingBox().maxY(); }

    engine::RecordingAudio* _audio = nullptr;
    engine::RefPtr<BWRoom> _room;
    engine::RefPtr<PlayerTestScene> _scene;
    ZUHudLayer* _hud = nullptr;
};
