#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "game/support/ZUGameTest.h"
#include "game/support/ZUTestRoom.h"
#include "level/BWObjDesc.h"
#include "level/BWRoom.h"
#include "scenes/ZUGameScene.h"

// Rooms built in code over the fixture sheet in tests/data/rooms (flat-coloured frames:
// Ground0 32×32 white, SquareCorner0 32×32 white with its bottom-right quarter clear,
// GrassTexture 32×48 green, GroundBrownWithGrass 16×16 blue) on a 640 × 360 window.
class RoomFixture : public ZUGameTest {
protected:
    using Desc = ZUTestRoom::Desc;

    void setUpGame() override {
        useFiles(BOPWICK_TEST_DATA "/rooms");
        ASSERT_EQ(loadSheet(), 5u);
        engine::Director::instance().setDesignSize(engine::Size(640, 360));
    }

    static BWObjDesc* desc(const Desc& d) { return ZUTestRoom::desc(d); }

    // A room that is not mirrored, scrolls sideways and has a blue clear colour.
    static engine::RefPtr<BWRoom> room(std::initializer_list<Desc> descs, int scroll = 8,
                                       bool flipX = false) {
        return ZUTestRoom::withObjects(descs, scroll, flipX);
    }

    static engine::RefPtr<ZUGameScene> scene(BWRoom* room) {
        return engine::RefPtr<ZUGameScene>(ZUGameScene::createWithRoomAbstract(room));
    }

    static std::vector<std::string> solidity(const ZUGameScene& scene) {
        return ZUTestRoom::solidity(scene);
    }
};
