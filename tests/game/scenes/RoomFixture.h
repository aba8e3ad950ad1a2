#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "app/ZUGlobalData.h"
#include "engine/base/RefPtr.h"
#include "engine/null/RecordingAudio.h"
#include "engine/platform/LocalFiles.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "level/BWObjDesc.h"
#include "level/BWRoom.h"
#include "scenes/ZUGameScene.h"

// Rooms built in code over the fixture sheet in tests/data/rooms (flat-coloured frames:
// Ground0 32×32 white, SquareCorner0 32×32 white with its bottom-right quarter clear,
// GrassTexture 32×48 green, GroundBrownWithGrass 16×16 blue), with recording audio and no
// current level unless a test sets one.
class RoomFixture : public EngineTest {
protected:
    struct Desc {
        int type = 1;
        float x = 0;
        float y = 0;
        int textureIndex = 0;
        int orientation = 0;
        engine::Vec2 partner{-1, -1};
        bool active = true;
    };

    void SetUp() override {
        EngineTest::SetUp();
        engine::Platform& platform = engine::Platform::instance();
        platform.setFiles(std::make_unique<engine::LocalFiles>(BOPWICK_TEST_DATA "/rooms"));
        auto audio = std::make_unique<engine::RecordingAudio>();
        _audio = audio.get();
        platform.setAudio(std::move(audio));
        ASSERT_EQ(engine::SpriteFrameCache::instance().addSpriteFramesWithFile(
                      "res/InGameGFX/GameSprites.plist"),
                  5u);
        engine::Director::instance().setDesignSize(engine::Size(640, 360));
        dropLevels();
    }

    void TearDown() override {
        dropLevels();
        EngineTest::TearDown();
        engine::Platform::instance().reset();
    }

    static void dropLevels() {
        ZUGlobalData::getInstance()->setCurrentLevel(nullptr);
        ZUGlobalData::getInstance()->setCurrentLevel(nullptr);
    }

    static BWObjDesc* desc(const Desc& d) {
        BWObjDesc* desc = BWObjDesc::create();
        desc->_type = d.type;
        desc->_subBlockCoord = engine::Vec2(d.x, d.y);
        desc->_textureIndex = d.textureIndex;
        desc->_orientation = d.orientation;
        desc->_entangledObjectCoord = d.partner;
        desc->_isActive = d.active;
        return desc;
    }

    // A room that is not mirrored, scrolls sideways and has a blue clear colour.
    static engine::RefPtr<BWRoom> room(std::initializer_list<Desc> descs, int scroll = 8,
                                       bool flipX = false) {
        engine::RefPtr<BWRoom> room = BWRoom::create();
        room->_scrollDirection = scroll;
        room->_flipX = flipX;
        room->_backgroundClearColor = engine::ColorRGBA(0.0f, 0.0f, 0.8f, 1.0f);
        for (const Desc& d : descs) {
            room->_objDescs.pushBack(desc(d));
        }
        return room;
    }

    static engine::RefPtr<ZUGameScene> scene(BWRoom* room) {
        return engine::RefPtr<ZUGameScene>(ZUGameScene::createWithRoomAbstract(room));
    }

    // The grid as rows of '#' (solid) and '.' (not), row 0 first.
    static std::vector<std::string> solidity(const ZUGameScene& scene) {
        std::vector<std::string> rows;
        for (int r = 0; r < int(scene._sizeInSubBlocks.height); ++r) {
            std::string row;
            for (int c = 0; c < int(scene._sizeInSubBlocks.width); ++c) {
                row += scene.getSubBlock(engine::Vec2(float(c), float(r)))->_isSolid ? '#' : '.';
            }
            rows.push_back(row);
        }
        return rows;
    }

    engine::RecordingAudio* _audio = nullptr;
};
