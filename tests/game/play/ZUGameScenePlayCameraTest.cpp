// The play scene's camera on a 640 × 360 window, where a sideways room is scaled to fit its
// 24 rows into the height: scale 360 / 384 = 0.9375.
#include <algorithm>
#include <cmath>
#include <vector>

#include "game/scenes/RoomFixture.h"
#include "player/ZUObjectPlayer.h"
#include "scenes/ZUGameScenePlay.h"

namespace {

using engine::Vec2;
using Subject = ZUGameScenePlay::CameraSubject;

constexpr float kScale = 0.9375f;

class ZUGameScenePlayCameraTest : public RoomFixture {
protected:
    // A room `width` × `height` cells (a block in its far corner gives it that size).
    static engine::RefPtr<BWRoom> sizedRoom(float width, float height, int scroll) {
        engine::RefPtr<BWRoom> r = room({{.type = 1, .x = width - 2, .y = height - 2}}, scroll);
        r->_startupPlayerSubblockPosition = Vec2(4, 4);
        return r;
    }

    static engine::RefPtr<ZUGameScenePlay> play(BWRoom* room) {
        return engine::RefPtr<ZUGameScenePlay>(ZUGameScenePlay::sceneWithRoom(room));
    }

    static Subject at(float x, float y) {
        Subject subject;
        subject.position = Vec2(x, y);
        return subject;
    }

    static Subject ducking(float x, float y) {
        Subject subject = at(x, y);
        subject.isDucking = true;
        return subject;
    }

    static Vec2 layer(const ZUGameScenePlay& scene) { return scene.roomLayer()->getPosition(); }
};

TEST_F(ZUGameScenePlayCameraTest, AnchorsOnA640By360Window) {
    engine::RefPtr<BWRoom> r = sizedRoom(100, 24, 8);
    engine::RefPtr<ZUGameScenePlay> scene = play(r.get());
    ASSERT_NE(scene, nullptr);
    ASSERT_FLOAT_EQ(scene->roomLayer()->getScale(), kScale);
    EXPECT_FLOAT_EQ(scene->_camera._cameraAnchor.y, 180.0f);
    // The first update of a level start is forced: the middle anchor is taken at once.
    EXPECT_FLOAT_EQ(scene->_camera._cameraAnchor.x, 320.0f);
    EXPECT_FALSE(scene->_camera._pendingCameraAnchorX.has_value());

    // Vehicles that need to see ahead keep the player at a third of the width.
    struct Case {
        int type;
        float anchorX;
    };
    for (const Case& c :
         {Case{kZUObjectPlayerTypeMotorbike, 640.0f / 3.0f},
          Case{kZUObjectPlayerTypeBoat, 640.0f / 3.0f}, Case{kZUObjectPlayerTypeCopter, 320.0f},
          Case{kZUObjectPlayerTypeStandard, 320.0f}}) {
        SCOPED_TRACE(c.type);
        scene->createPlayerOfType(kZUObjectPlayerTypeStandard, Vec2(800, -200));
        scene->updateCamera(true);
        scene->createPlayerOfType(c.type, Vec2(800, -200));
        scene->updateCamera(true);
        EXPECT_FLOAT_EQ(scene->_camera._cameraAnchor.x, c.anchorX);
        EXPECT_FALSE(scene->_camera._pendingCameraAnchorX.has_value());
    }
}

TEST_F(ZUGameScenePlayCameraTest, TheViewKeepsThePlayerAtTheAnchorWithinTheRoom) {
    engine::RefPtr<BWRoom> r = sizedRoom(100, 48, 8);  // 1500 × 720 window units
    engine::RefPtr<ZUGameScenePlay> scene = play(r.get());
    struct Case {
        Vec2 player;
        Vec2 layer;
    };
    for (const Case& c : {
             Case{Vec2(800, -400), Vec2(-430, 555)},   // free: 0.9375 · 800 − 320, 180 + 375
             Case{Vec2(10, -10), Vec2(0, 360)},        // top-left corner: room edges stop it
             Case{Vec2(1590, -760), Vec2(-860, 720)},  // bottom-right: 1500 − 640, 720
         }) {
        SCOPED_TRACE(testing::Message() << c.player.x << "," << c.player.y);
        scene->_camera._cameraBounds = engine::Rect(0, 360, 1500, 720);
        scene->updateCameraFor(at(c.player.x, c.player.y), false);
        EXPECT_EQ(layer(*scene), c.layer);
    }
}

TEST_F(ZUGameScenePlayCameraTest, DuckingDriftsTheViewDownAndStandingBringsItBack) {
    engine::RefPtr<BWRoom> r = sizedRoom(100, 48, 8);
    engine::RefPtr<ZUGameScenePlay> scene = play(r.get());
    // 180 − (0.9375 · −400 + 4.4 − offset) = 550.6 + offset, cut to whole points.
    for (int frame = 1; frame <= 70; ++frame) {
        scene->updateCameraFor(ducking(800, -400), false);
        const float offset = float(std::min(frame, 64));
        ASSERT_EQ(scene->_camera._lookDownOffset, offset) << frame;
        ASSERT_EQ(layer(*scene).y, std::trunc(550.6f + offset)) << frame;
    }
    for (int frame = 1; frame <= 33; ++frame) {
        scene->updateCameraFor(at(800, -400), false);
        ASSERT_EQ(scene->_camera._lookDownOffset, float(std::max(64 - 2 * frame, 0))) << frame;
    }
    EXPECT_EQ(layer(*scene).y, 555.0f);

    // No drift while walking ducked, while forced to duck, on the bike or in water.
    std::vector<Subject> noDrift(4, ducking(800, -400));
    noDrift[0].sidewaysPressed = true;
    noDrift[1].isForcedDucking = true;
    noDrift[2].playerType = kZUObjectPlayerTypeMotorbike;
    noDrift[3].isInWater = true;
    for (const Subject& subject : noDrift) {
        scene->_camera._lookDownOffset = 10;
        scene->updateCameraFor(subject, false);
        EXPECT_EQ(scene->_camera._lookDownOffset, 8.0f);
    }
}

TEST_F(ZUGameScenePlayCameraTest, OneWayRoomsNeverScrollBack) {
    struct Case {
        const char* name;
        int scroll;
        std::vector<Vec2> path;  // player positions, one update each
        Vec2 (*check)(const Vec2& before, const Vec2& after);
    };
    // Each check answers (value that must not grow, 0) for the axis that is one-way.
    auto neverRight = [](const Vec2& before, const Vec2& after) {
        return Vec2(after.x - before.x, 0);  // layer x grows when the view goes back left
    };
    auto neverLeftOfStart = [](const Vec2& before, const Vec2& after) {
        return Vec2(before.x - after.x, 0);  // layer x shrinks when the view goes right
    };
    auto neverUp = [](const Vec2& before, const Vec2& after) {
        return Vec2(before.y - after.y, 0);  // layer y shrinks when the view goes back up
    };
    const std::vector<Case> cases = {
        {"rightwards", 8, {{800, -200}, {1200, -200}, {900, -200}, {400, -200}}, neverRight},
        {"leftwards", 4, {{1200, -200}, {800, -200}, {1100, -200}, {1500, -200}}, neverLeftOfStart},
        {"upwards", 1, {{300, -300}, {300, -600}, {300, -400}, {300, -100}}, neverUp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RefPtr<BWRoom> r = sizedRoom(100, 48, c.scroll);
        // Built where the path starts: a one-way view is held from its very first update.
        r->_startupPlayerSubblockPosition = Vec2(std::floor(c.path.front().x / 16), 4);
        engine::RefPtr<ZUGameScenePlay> scene = play(r.get());
        scene->updateCameraFor(at(c.path.front().x, c.path.front().y), true);
        Vec2 before = layer(*scene);
        bool moved = false;
        for (const Vec2& p : c.path) {
            scene->updateCameraFor(at(p.x, p.y), false);
            const Vec2 after = layer(*scene);
            moved = moved || after != before;
            EXPECT_LE(c.check(before, after).x, 0.0f) << p.x << "," << p.y;
            before = after;
        }
        EXPECT_TRUE(moved);  // the free direction still scrolls
    }
}

TEST_F(ZUGameScenePlayCameraTest, APendingAnchorWaitsUntilThePlayerReachesIt) {
    engine::RefPtr<BWRoom> r = sizedRoom(100, 24, 8);
    engine::RefPtr<ZUGameScenePlay> scene = play(r.get());
    scene->_camera._cameraAnchor.x = 213.0f;
    scene->_camera._pendingCameraAnchorX = 320.0f;
    scene->_camera._cameraBounds = engine::Rect(0, 360, 1500, 360);
    scene->roomLayer()->setPositionX(-400.0f);

    // Window x = 0.9375 · 800 − 400 = 350: still right of the new anchor; only y follows.
    scene->updateCameraFor(at(800, -200), false);
    EXPECT_FLOAT_EQ(scene->_camera._cameraAnchor.x, 213.0f);
    EXPECT_EQ(layer(*scene).x, -400.0f);

    // Window x = 0.9375 · 768 − 400 = 320: reached.
    scene->updateCameraFor(at(768, -200), false);
    EXPECT_FLOAT_EQ(scene->_camera._cameraAnchor.x, 320.0f);
    EXPECT_FALSE(scene->_camera._pendingCameraAnchorX.has_value());
    EXPECT_EQ(layer(*scene).x, std::trunc(-(kScale * 768 - 320)));
}

}  // namespace
