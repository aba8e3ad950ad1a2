#pragma once

#include <filesystem>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "game/support/ZUGameTest.h"
#include "game/support/ZUTestRoom.h"
#include "hud/ZUHudLayer.h"
#include "level/BWLevel.h"
#include "player/ZUObjectPlayer.h"
#include "scenes/ZUGameScenePlay.h"
#include "scenes/ZUShopScene.h"
#include "state/ZUGlobalData.h"
#include "ui/ZUAlertBox.h"
#include "ui/ZUBMFont.h"

// A shop opened by the door of a plain room (a floor across 32 columns, the hero on it) with
// the built sheet, on a window of `_window` points; the level is named, not read, so that its
// number says which vehicles it allows.
class ShopFixture : public ZUGameTest {
protected:
    void setUpGame() override {
        useFiles(std::filesystem::path(BOPWICK_RES_DIR).parent_path().string());
        ASSERT_GT(loadSheet(), 0u);
        engine::Director::instance().setDesignSize(_window);
    }

    // The level whose number the shop's vehicle rules read.
    static void onLevel(int number) {
        ZUGlobalData::getInstance()->setCurrentLevel(
            BWLevel::levelWithFilename("res/Levels/XML/level" + std::to_string(number) + ".xml"));
    }

    // The room underneath, running with its hero standing.
    ZUGameScenePlay* openRoom() {
        _room = ZUTestRoom::withObjects({});
        for (int x = 0; x < 32; x += 2) {
            _room->_objDescs.pushBack(ZUTestRoom::desc({.x = float(x), .y = 20}));
        }
        _room->_objDescs.pushBack(ZUTestRoom::desc({.x = 30, .y = 22, .active = false}));
        _room->_startupPlayerSubblockPosition = engine::Vec2(10, 17);
        _underneath = ZUGameScenePlay::sceneWithRoom(_room.get());
        if (_underneath != nullptr) {
            engine::Director::instance().runWithScene(_underneath.get());
            step(30);
        }
        return _underneath.get();
    }

    // The room underneath goes through its shop door; the hero has walked in and landed.
    ZUShopScene* openShop() {
        if (openRoom() == nullptr) {
            return nullptr;
        }
        _underneath->enterDoor(13);
        step(2);
        ZUShopScene* shop = runningShop();
        if (shop != nullptr) {
            step(ZUShopScene::kWalkInSteps + 20);
        }
        return shop;
    }

    static ZUShopScene* runningShop() {
        return dynamic_cast<ZUShopScene*>(engine::Director::instance().getRunningScene());
    }

    // The open alert box of the shop, or null.
    static ZUAlertBox* alertOf(const ZUShopScene& shop) {
        for (engine::Node* child : shop.getChildren()) {
            if (auto* box = dynamic_cast<ZUAlertBox*>(child)) {
                return box;
            }
        }
        return nullptr;
    }

    // Steps until `done` holds, at most `limit` frames; answers whether it came.
    template <class Condition>
    static bool stepUntil(Condition done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) {
            step();
        }
        return done();
    }

    // A finger at a window point.
    static engine::Touch touchAt(int id, const engine::Vec2& point) {
        engine::Touch touch;
        touch.id = id;
        touch.location = point;
        return touch;
    }

    // A tap on the box's button (1 the right-hand one, 0 the left-hand one), as a finger
    // gives it.
    static void answer(ZUAlertBox* box, int button) {
        const ZUBMFont* label = button == 1 ? box->_button1Label : box->_button2Label;
        const engine::Rect area = label->getBoundingBox();
        const engine::Vec2 at = box->convertToWorldSpace(engine::Vec2(
            area.origin.x + area.size.width / 2, area.origin.y + area.size.height / 2));
        engine::EventDispatcher& dispatcher = engine::Director::instance().eventDispatcher();
        dispatcher.dispatchTouchesBegan({touchAt(90, at)});
        dispatcher.dispatchTouchesEnded({touchAt(90, at)});
    }

    engine::Size _window{512, 384};
    engine::RefPtr<BWRoom> _room;
    engine::RefPtr<ZUGameScenePlay> _underneath;
};
