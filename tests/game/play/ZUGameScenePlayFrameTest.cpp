// The play scene's per-frame work on objects: contacts through shrunk boxes, and hiding and
// pausing what is off screen. The fixture sheet has no player frames, so the player's box is
// a point at its position: a contact is exactly "the point lies in the contact box".
#include <vector>

#include "game/scenes/RoomFixture.h"
#include "objects/blocks/ZUObjectPunchable.h"
#include "objects/blocks/ZUObjectPunchableCollectable.h"
#include "player/ZUObjectPlayer.h"
#include "scenes/ZUGameScenePlay.h"

namespace {

using engine::Rect;
using engine::Vec2;

template <class Base>
class Touched : public Base {
public:
    static Touched* create() {
        return engine::make<Touched>([](Touched* object) { return object->init(); });
    }
    bool collidedWithPlayer(ZUWorldPlayer*) override {
        ++_contacts;
        return true;
    }
    void puzzleCompleteCallback() override { ++_puzzleCalls; }
    int _contacts = 0;
    int _puzzleCalls = 0;
};

// A collectable holding a ring, as a question-mark block leaves one.
class Ring : public ZUObjectPunchableCollectable {
public:
    static Ring* create() { return engine::make<Ring>(); }

protected:
    friend struct engine::Access;
    Ring() = default;
};

class ZUGameScenePlayFrameTest : public RoomFixture {
protected:
    void SetUp() override {
        RoomFixture::SetUp();
        _room = room({{.type = 1, .x = 98, .y = 22}}, 8);
        _room->_startupPlayerSubblockPosition = Vec2(4, 4);
        _scene = ZUGameScenePlay::sceneWithRoom(_room.get());
        ASSERT_NE(_scene, nullptr);
        ASSERT_NE(_scene->_player, nullptr);
        ASSERT_EQ(_scene->_player->getContentSize(), engine::Size());
    }

    // A 32 × 32 object whose box is (100, −200) to (132, −168).
    template <class T>
    T* place() {
        T* object = T::create();
        object->setContentSize(engine::Size(32, 32));
        object->setAnchorPoint(Vec2(0, 0));
        object->setPosition(Vec2(100, -200));
        _scene->roomLayer()->addChild(object);
        return object;
    }

    void touchAt(const Vec2& point) {
        _scene->_player->setPosition(point);
        _scene->update(0);
    }

    engine::RefPtr<BWRoom> _room;
    engine::RefPtr<ZUGameScenePlay> _scene;
};

TEST_F(ZUGameScenePlayFrameTest, PunchablesTouchOnlyWithTheirMiddleEightyPercent) {
    ZUObjectPunchable* punchable = ZUObjectPunchable::create();
    punchable->setContentSize(engine::Size(40, 20));
    punchable->setAnchorPoint(Vec2(0, 0));
    punchable->setPosition(Vec2(10, -30));
    EXPECT_EQ(punchable->contactBox(), Rect(14, -28, 32, 16));

    ZUObject* plain = ZUObject::create();
    plain->setContentSize(engine::Size(40, 20));
    plain->setAnchorPoint(Vec2(0, 0));
    plain->setPosition(Vec2(10, -30));
    EXPECT_EQ(plain->contactBox(), Rect(10, -30, 40, 20));
}

TEST_F(ZUGameScenePlayFrameTest, TheFrameDeliversContactsThroughTheContactBox) {
    auto* enemy = place<Touched<ZUObjectPunchable>>();
    // The outer tenth (3.2 points) of each side does not touch.
    for (const Vec2& graze : {Vec2(101, -184), Vec2(131, -184), Vec2(116, -199), Vec2(116, -169)}) {
        touchAt(graze);
        EXPECT_EQ(enemy->_contacts, 0) << graze.x << "," << graze.y;
    }
    touchAt(Vec2(103.3f, -184));
    EXPECT_EQ(enemy->_contacts, 1);

    // A plain object touches with its whole box.
    enemy->removeFromParent();
    auto* plain = place<Touched<ZUObject>>();
    touchAt(Vec2(101, -199));
    EXPECT_EQ(plain->_contacts, 1);

    // A dead player touches nothing.
    _scene->_player->setAlive(false);
    touchAt(Vec2(116, -184));
    EXPECT_EQ(plain->_contacts, 1);
}

TEST_F(ZUGameScenePlayFrameTest, TwoCollectablesTakenInOneFrameBothActThatFrame) {
    // Two revealed rings side by side under a player as wide as both: taking the first removes
    // it from the layer, which must not make the frame pass over the second.
    std::vector<engine::RefPtr<Ring>> rings;
    for (float x : {100.0f, 132.0f}) {
        engine::RefPtr<Ring> ring(Ring::create());
        ring->_punchState = ZUObjectPunchable::kPunchStatePunched;
        ring->setContentSize(engine::Size(32, 32));
        ring->setAnchorPoint(Vec2(0, 0));
        ring->setPosition(Vec2(x, -200));
        _scene->roomLayer()->addChild(ring.get());
        rings.push_back(ring);
    }
    _scene->_player->setContentSize(engine::Size(64, 32));
    _scene->_player->setAnchorPoint(Vec2(0, 0));
    touchAt(Vec2(100, -200));
    for (const auto& ring : rings) {
        EXPECT_EQ(ring->getParent(), nullptr) << "taken at " << ring->getPositionX();
    }
}

TEST_F(ZUGameScenePlayFrameTest, OffScreenObjectsAreHiddenAndPausedUntilTheyComeBack) {
    auto* object = place<Touched<ZUObject>>();
    object->resume();
    touchAt(Vec2(64, -100));
    EXPECT_TRUE(object->isVisible());
    EXPECT_FALSE(object->isPaused());

    // Scrolled far right: the object is behind the left edge of the window.
    _scene->roomLayer()->setPositionX(-1000);
    _scene->_player->setAlive(false);  // keeps the camera where it was put
    _scene->update(0);
    EXPECT_FALSE(object->isVisible());
    EXPECT_TRUE(object->isPaused());
    EXPECT_EQ(object->_contacts, 0);

    _scene->roomLayer()->setPositionX(0);
    _scene->update(0);
    EXPECT_TRUE(object->isVisible());
    EXPECT_FALSE(object->isPaused());
}

TEST_F(ZUGameScenePlayFrameTest, ASolvedPuzzleTellsEveryObjectOnce) {
    auto* first = place<Touched<ZUObject>>();
    auto* second = place<Touched<ZUObjectPunchable>>();
    _scene->puzzleCompleted();
    EXPECT_EQ(first->_puzzleCalls, 1);
    EXPECT_EQ(second->_puzzleCalls, 1);
    ASSERT_FALSE(_audio->effectsPlayed().empty());
    EXPECT_EQ(_audio->effectsPlayed().back().path, ZUGameScenePlay::kPuzzleSound);
}

}  // namespace
