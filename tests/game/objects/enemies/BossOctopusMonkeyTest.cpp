// The bull boss, the octopus with its arm and the monkey with its leaves, with the built
// sheet's pictures: on a recording room at scale 1 with a fake player where one object is
// enough, and in a running play scene where the player, the camera and contacts matter.
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/support/ZUFakePlayer.h"
#include "game/support/ZUGameTest.h"
#include "game/support/ZURecordingWorld.h"
#include "game/support/ZUTestRoom.h"
#include "level/BWObjDesc.h"
#include "objects/enemies/ZUObjectBaddieMonkey.h"
#include "objects/enemies/ZUObjectBaddieMonkeyLeaf.h"
#include "objects/enemies/ZUObjectPunchableBaddieBullBoss.h"
#include "objects/enemies/ZUObjectPunchableBaddieOctopus.h"
#include "objects/enemies/ZUObjectPunchableBaddieOctopusTentaclePiece.h"
#include "objects/puzzles/ZUObjectHamburger.h"
#include "player/ZUObjectPlayer.h"
#include "scenes/ZUGameScenePlay.h"
#include "state/ZUGlobalData.h"
#include "world/eZUObjectType.h"

using engine::Rect;
using engine::RefPtr;
using engine::Size;
using engine::Vec2;
using Desc = ZUTestRoom::Desc;
using Boss = ZUObjectPunchableBaddieBullBoss;
using Octopus = ZUObjectPunchableBaddieOctopus;
using Piece = ZUObjectPunchableBaddieOctopusTentaclePiece;
using Monkey = ZUObjectBaddieMonkey;
using Leaf = ZUObjectBaddieMonkeyLeaf;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class BossOctopusMonkeyTest : public ZUGameTest {
protected:
    void setUpGame() override {
        useBuiltGameAtUnitScale();
        _fake = ZUFakePlayer::create();
    }

    // A recording room `width` × 24 cells, not running yet.
    RefPtr<ZURecordingWorld> room(int width = 32) {
        _room = ZUTestRoom::withObjects({});
        _room->_objDescs.pushBack(
            ZUTestRoom::desc({.x = float(width - 2), .y = 22, .active = false}));
        return RefPtr<ZURecordingWorld>(ZURecordingWorld::create(_room.get()));
    }

    // An object placed as the room lays objects out, its top-left corner on `cell`.
    template <class T>
    T* put(ZUGameScene& scene, T* object, Vec2 cell) {
        object->setTextureIndex(0);
        object->fitPictureToCells();
        const Size size = object->sizeInSubBlocks();
        scene.attachObject(object, cell + Vec2(size.width / 2, size.height / 2));
        object->_player = _fake.get();
        return object;
    }

    // A 32 × 24 play room, its floor of ground blocks on rows 22 and 23, holding `objects`;
    // the player starts at the left. Running, its entry over.
    ZUGameScenePlay* play(std::initializer_list<Desc> objects,
                          eZUObjectPlayerType form = kZUObjectPlayerTypeStandard, int frames = 2) {
        _room = ZUTestRoom::withObjects(objects);
        for (int x = 0; x < 32; x += 2) {
            _room->_objDescs.pushBack(ZUTestRoom::desc({.x = float(x), .y = 22}));
        }
        _room->_startupPlayerSubblockPosition = Vec2(3, 19);
        _room->_startupPlayerType = form;
        ZUGameScenePlay* scene = ZUGameScenePlay::sceneWithRoom(_room.get());
        engine::Director::instance().runWithScene(scene);
        step(frames);
        return scene;
    }

    // Steps until the play scene on show is no longer `scene` (a restart has taken its place);
    // the new one, or null.
    static ZUGameScenePlay* restartedFrom(const ZUGameScenePlay* scene) {
        engine::Director& director = engine::Director::instance();
        for (int frame = 0; frame < 600 && director.getRunningScene() == scene; ++frame) {
            step();
        }
        auto* next = dynamic_cast<ZUGameScenePlay*>(director.getRunningScene());
        return next != scene ? next : nullptr;
    }

    // The player's feet on row `row`'s top, centred over x = `x`; standing still.
    static void standAt(ZUGameScenePlay& scene, float x, float row) {
        ZUObjectPlayer* player = scene._player;
        player->setPosition(Vec2(x, -16 * row + player->getAnchorPointInPoints().y));
        player->_velocityX = 0;
        player->_velocityY = 0;
    }

    template <class T>
    static std::vector<T*> all(const ZUGameScene& scene) {
        return ZUTestRoom::objects<T>(scene);
    }

    static bool shows(const engine::Sprite& sprite, const char* frame) {
        return sprite.isFrameDisplayed(
            engine::SpriteFrameCache::instance().getSpriteFrameByName(frame));
    }

    static int score() { return ZUGlobalData::getInstance()->_score; }

    RefPtr<ZUFakePlayer> _fake;
    RefPtr<BWRoom> _room;
};

// --- The bull boss ---------------------------------------------------------------------------

// Each punch turns it and speeds it by 40 % and lands; the fourth is its death: 12 points,
// the puff, no more running, and its description active again for the room's next build.
TEST_F(BossOctopusMonkeyTest, EachPunchTurnsTheBossFasterAndTheFourthKillsIt) {
    RefPtr<ZURecordingWorld> scene = room(48);
    auto* boss = put(*scene, Boss::create(), Vec2(30, 10));
    RefPtr<BWObjDesc> desc(ZUTestRoom::desc({.type = kZUObjectTypePunchableBaddieBullBoss}));
    boss->_objDesc = desc.get();
    engine::Director::instance().runWithScene(scene.get());
    step();
    EXPECT_FLOAT_EQ(boss->_runSpeed, -1.5f);

    struct Punch {
        float speed;
        int score;
        bool dying;
    } const punches[] = {
        {2.1f, 0, false},
        {-2.94f, 0, false},
        {4.116f, 0, false},
        {-5.7624f, 12, true},
    };
    for (size_t i = 0; i < std::size(punches); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_TRUE(boss->gotPunched()) << "every punch lands";
        EXPECT_NEAR(boss->_runSpeed, punches[i].speed, 1e-5f);
        EXPECT_EQ(boss->_hitsTaken, int(i) + 1);
        EXPECT_EQ(score(), punches[i].score);
        EXPECT_EQ(boss->_punchState == ZUObjectPunchable::kPunchStatePunched, punches[i].dying);
        EXPECT_EQ(_audio->effectCount(ZUObjectPunchableBaddie::kDeathSound),
                  punches[i].dying ? 1u : 0u);
        // Between punches it runs at its new speed.
        const float x = boss->getPositionX();
        step();
        EXPECT_NEAR(boss->getPositionX(), x + (punches[i].dying ? 0.0f : punches[i].speed), 1e-4f);
    }
    EXPECT_TRUE(desc->_isActive) << "built again with its room";
    EXPECT_TRUE(boss->gotPunched()) << "a fifth punch still lands";
    EXPECT_EQ(score(), 12) << "and scores nothing";
}

// It runs between the room's right edge and one window's width (in window points) left of
// it, turning at each end: flipped while it runs right. At 640 points the 48-cell room lets
// it go to x = 768 − 640 + 32; at 512, to 768 − 512 + 32.
TEST_F(BossOctopusMonkeyTest, TheBossRunsOneWindowWidthFromTheRoomsRightEdge) {
    struct Case {
        float window;
        float left;
    } const cases[] = {{640, 160}, {512, 288}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        restart();
        engine::Director::instance().setDesignSize(Size(c.window, 384));
        RefPtr<ZURecordingWorld> scene = room(48);
        auto* boss = put(*scene, Boss::create(), Vec2(20, 10));
        ASSERT_EQ(scene->windowSize().width, c.window);
        float lowest = boss->getPositionX();
        float highest = lowest;
        std::vector<bool> flips;
        for (int frame = 0; frame < 1000; ++frame) {
            const bool flipped = boss->isFlippedX();
            boss->update(kFrame);
            lowest = std::min(lowest, boss->getPositionX());
            highest = std::max(highest, boss->getPositionX());
            if (boss->isFlippedX() != flipped) {
                flips.push_back(boss->isFlippedX());
            }
        }
        EXPECT_FLOAT_EQ(lowest, c.left);
        EXPECT_FLOAT_EQ(highest, 768 - 32);
        ASSERT_GE(flips.size(), 2u);
        EXPECT_TRUE(flips[0]) << "turned at the left end, now running right";
        EXPECT_FALSE(flips[1]) << "and back at the right edge";
    }
}

// The fourth punch in a play room: the puff, and 0.4 s later a hamburger at the boss's centre
// that ends the level when touched. A restart after a death has the boss again, no burger.
TEST_F(BossOctopusMonkeyTest, TheDeadBossLeavesTheHamburgerAndARestartHasTheBossAgain) {
    constexpr Desc kBoss = {.type = kZUObjectTypePunchableBaddieBullBoss, .x = 20, .y = 19};
    {
        int levelChanges = 0;
        ZUGlobalData::getInstance()->setLevelPresenter([&](BWLevel*, float, float, bool) {
            ++levelChanges;
            return true;
        });
        RefPtr<ZUGameScenePlay> scene(play({kBoss}));
        RefPtr<Boss> boss(all<Boss>(*scene).at(0));
        for (int i = 0; i < 4; ++i) {
            boss->gotPunched();
        }
        const Vec2 centre = boss->getPosition();
        step(22);
        EXPECT_EQ(boss->getParent(), scene->roomLayer()) << "still puffing";
        EXPECT_TRUE(all<ZUObjectHamburger>(*scene).empty());
        step(3);
        EXPECT_EQ(boss->getParent(), nullptr);
        ASSERT_EQ(all<ZUObjectHamburger>(*scene).size(), 1u);
        ZUObjectHamburger* burger = all<ZUObjectHamburger>(*scene)[0];
        // On the corner of the cell nearest its centre, in half cells of the boss's size.
        const Vec2 at = burger->getPosition();
        EXPECT_LT(std::abs(at.x - centre.x), 16.0f) << at.x << " for " << centre.x;
        EXPECT_LT(std::abs(at.y - centre.y), 16.0f) << at.y << " for " << centre.y;
        EXPECT_EQ(std::fmod(at.x, 8.0f), 0.0f);
        EXPECT_EQ(std::fmod(at.y, 8.0f), 0.0f);
        EXPECT_TRUE(shows(*burger, "Hamburger.png"));
        EXPECT_EQ(burger->_objDesc, nullptr) << "made at run time";
        EXPECT_TRUE(_room->_objDescs[0]->_isActive);

        standAt(*scene, burger->getPositionX(), 22);
        step(3);
        EXPECT_EQ(levelChanges, 1) << "touching it ends the level";
    }
    restart();
    RefPtr<ZUGameScenePlay> scene(play({kBoss}));
    Boss* boss = all<Boss>(*scene).at(0);
    for (int i = 0; i < 4; ++i) {
        boss->gotPunched();
    }
    step(30);
    ASSERT_EQ(all<ZUObjectHamburger>(*scene).size(), 1u);
    scene->playerDieWithForce(true);
    ZUGameScenePlay* restarted = restartedFrom(scene.get());
    ASSERT_NE(restarted, nullptr);
    EXPECT_EQ(all<Boss>(*restarted).size(), 1u) << "the boss again";
    EXPECT_TRUE(all<ZUObjectHamburger>(*restarted).empty());
}

// A motorbike ram counts a hit in each frame of contact, and until the fourth the contact
// kills the rider; a ring's flying fist lands a hit in each frame it crosses the boss.
TEST_F(BossOctopusMonkeyTest, ARamOrARingFistHitsTheBossOnEveryFrameOfContact) {
    {
        RefPtr<ZURecordingWorld> scene = room(48);
        auto* boss = put(*scene, Boss::create(), Vec2(30, 10));
        RefPtr<ZUFakePlayer> rider(ZUFakePlayer::create(kZUObjectPlayerTypeMotorbike));
        const std::vector<size_t> deaths = {1, 2, 3, 3};
        for (size_t frame = 0; frame < deaths.size(); ++frame) {
            boss->collidedWithPlayer(rider.get());
            EXPECT_EQ(boss->_hitsTaken, int(frame) + 1);
            EXPECT_EQ(scene->_deaths.size(), deaths[frame]) << "frame " << frame + 1;
        }
        EXPECT_EQ(score(), 12);
    }

    restart();
    RefPtr<ZUGameScenePlay> play =
        this->play({{.type = kZUObjectTypePunchableBaddieBullBoss, .x = 12, .y = 19}});
    Boss* bull = all<Boss>(*play).at(0);
    ZUObjectPlayer* player = play->_player;
    standAt(*play, 80, 22);
    player->setFlippedX(false);
    player->_hasRing = true;
    step();
    player->punch();
    for (int frame = 0; frame < 30 && bull->_hitsTaken < 4; ++frame) {
        step();
    }
    EXPECT_EQ(bull->_hitsTaken, 4) << "one throw";
    EXPECT_EQ(bull->_punchState, ZUObjectPunchable::kPunchStatePunched);
}

// --- The octopus ------------------------------------------------------------------------------

// Its 20 cells are solid ground: the player stands on the pot, untouched by its contact box.
// A punch at the pot passes on to what lies behind it; touching the pot from the side kills.
TEST_F(BossOctopusMonkeyTest, ThePotCarriesThePlayerLetsPunchesPassAndKillsOnContact) {
    RefPtr<ZUGameScenePlay> scene(
        play({{.type = kZUObjectTypePunchableBaddieOctopus, .x = 20, .y = 17}}));
    Octopus* octopus = all<Octopus>(*scene).at(0);
    for (int r = 17; r < 22; ++r) {
        for (int c = 20; c < 24; ++c) {
            EXPECT_TRUE(ZUTestRoom::isSolid(*scene, float(c), float(r))) << c << ", " << r;
        }
    }
    ZUObjectPlayer* player = scene->_player;
    standAt(*scene, 16 * 22, 17);
    step(60);
    EXPECT_TRUE(player->isAlive());
    EXPECT_NEAR(player->getPositionY() - player->getAnchorPointInPoints().y, -16 * 17, 0.5f)
        << "on the pot's top";

    ASSERT_EQ(octopus->_tentacles.size(), 8u);
    EXPECT_FALSE(octopus->gotPunched());
    // The first piece lies over the pot's left edge: a punch there meets the pot first.
    const Rect fist = octopus->_tentacles.at(0)->getBoundingBox();
    ASSERT_TRUE(octopus->getBoundingBox().intersectsRect(fist));
    EXPECT_TRUE(scene->playerPunchedRect(fist));
    EXPECT_EQ(octopus->_punchState, ZUObjectPunchable::kPunchStateIntact);
    int punched = 0;
    for (const Piece* piece : all<Piece>(*scene)) {
        punched += piece->_punchState == ZUObjectPunchable::kPunchStatePunched;
    }
    EXPECT_EQ(punched, 1) << "passed on to a piece behind";

    RefPtr<ZUFakePlayer> walker(ZUFakePlayer::create());
    RefPtr<ZURecordingWorld> recording = room();
    auto* other = put(*recording, Octopus::create(), Vec2(10, 10));
    EXPECT_TRUE(other->collidedWithPlayer(walker.get()));
    EXPECT_EQ(recording->_deaths.size(), 1u);
}

// The arm comes a frame after the room's entry, whether the room was simply shown (start-up)
// or came in after a death: eight pieces from the pot's top-left cell leftwards, each a
// 1 × 1 enemy drawn at scale 2, the pot drawn over them and under the player.
TEST_F(BossOctopusMonkeyTest, TheArmComesAFrameAfterEachEntryOfTheRoom) {
    RefPtr<ZUGameScenePlay> scene(
        play({{.type = kZUObjectTypePunchableBaddieOctopus, .x = 20, .y = 17}},
             kZUObjectPlayerTypeStandard, 0));
    Octopus* octopus = all<Octopus>(*scene).at(0);
    EXPECT_TRUE(octopus->_tentacles.empty());
    EXPECT_EQ(octopus->getLocalZOrder(), Octopus::kZOrder);
    ASSERT_NE(octopus->_patrolAnimation, nullptr);
    EXPECT_EQ(octopus->_patrolAnimation->getFrameCount(), 2u);
    EXPECT_EQ(octopus->_patrolAnimation->getDelayPerFrame(), 1.0f) << "a second a frame";
    step();
    EXPECT_TRUE(octopus->_tentacles.empty()) << "1/60 s is not yet 0.0167 s";
    step();
    ASSERT_EQ(octopus->_tentacles.size(), 8u);
    EXPECT_EQ(all<Piece>(*scene).size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        const Piece* piece = octopus->_tentacles.at(i);
        EXPECT_EQ(piece->getScaleX(), 2.0f);
        EXPECT_EQ(piece->sizeInSubBlocks(), Size(1, 1));
        EXPECT_EQ(piece->_objDesc, nullptr);
        EXPECT_LT(piece->getLocalZOrder(), octopus->getLocalZOrder());
    }
    EXPECT_LT(octopus->getLocalZOrder(), ZUGameScenePlay::kPlayerZOrder);

    scene->playerDieWithForce(true);
    ZUGameScenePlay* restarted = restartedFrom(scene.get());
    ASSERT_NE(restarted, nullptr);
    step(2);
    ASSERT_EQ(all<Octopus>(*restarted).size(), 1u);
    EXPECT_EQ(all<Octopus>(*restarted)[0]->_tentacles.size(), 8u);

    // One that has left its room before the call makes no arm.
    RefPtr<ZURecordingWorld> recording = room();
    RefPtr<Octopus> gone(put(*recording, Octopus::create(), Vec2(10, 10)));
    gone->removeFromParent();
    gone->createTentacles();
    EXPECT_TRUE(gone->_tentacles.empty());
}

// The pieces on the wave at three times of its clock, for a pot whose top-left cell is
// (20, 10): centre (352, −200), root of the arm (336, −208). Worked out by hand in double.
TEST_F(BossOctopusMonkeyTest, ThePiecesLieOnTheWaveAtChosenTimes) {
    RefPtr<ZURecordingWorld> scene = room();
    auto* octopus = put(*scene, Octopus::create(), Vec2(20, 10));
    ASSERT_EQ(octopus->getPosition(), Vec2(352, -200));
    octopus->createTentacles();
    ASSERT_EQ(octopus->_tentacles.size(), 8u);
    EXPECT_DOUBLE_EQ(octopus->_waveTime, 0.0167) << "placed once, with time 0";

    struct Case {
        int updates;  // after the placing at creation
        int piece;
        Vec2 at;
    } const cases[] = {
        {0, 0, {321.0055f, -208.4979f}},   {0, 3, {285.9416f, -196.0524f}},
        {0, 7, {250.1422f, -147.5186f}},   {50, 0, {324.4532f, -196.2118f}},
        {50, 3, {301.2972f, -161.7873f}},  {50, 7, {266.0832f, -121.4488f}},
        {100, 0, {324.1241f, -196.7283f}}, {100, 3, {289.5938f, -182.0690f}},
        {100, 7, {237.5200f, -195.5894f}},
    };
    int done = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.updates << " updates, piece " << c.piece);
        // After n further updates the last placing was at n × 0.0167 on the wave's clock.
        for (; done < c.updates; ++done) {
            octopus->update(0.5f);  // the frame time is not used
        }
        const Vec2 at = octopus->_tentacles.at(size_t(c.piece))->getPosition();
        EXPECT_NEAR(at.x, c.at.x, 2e-3f);
        EXPECT_NEAR(at.y, c.at.y, 2e-3f);
    }
    // The wave repeats about every 209 frames.
    const Vec2 start = Octopus::tentaclePosition(5, 0.0, {0, 0});
    const Vec2 later = Octopus::tentaclePosition(5, 2 * M_PI / 1.8, {0, 0});
    EXPECT_NEAR(start.x, later.x, 1e-3f);
    EXPECT_NEAR(start.y, later.y, 1e-3f);
}

// Seven pieces punched away leave it alive; the eighth kills it once that piece's puff has
// ended: 8 points for the pieces and 20 for the octopus, its cells freed when it has gone.
TEST_F(BossOctopusMonkeyTest, TheOctopusDiesWhenTheLastPieceHasPuffedAway) {
    RefPtr<ZUGameScenePlay> scene(
        play({{.type = kZUObjectTypePunchableBaddieOctopus, .x = 20, .y = 17}}));
    RefPtr<Octopus> octopus(all<Octopus>(*scene).at(0));
    ASSERT_EQ(octopus->_tentacles.size(), 8u);
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_TRUE(octopus->_tentacles.at(i)->gotPunched());
        EXPECT_EQ(octopus->_punchState, ZUObjectPunchable::kPunchStateIntact);
    }
    EXPECT_EQ(score(), 7);
    EXPECT_EQ(octopus->_tentacles.at(0)->getScaleX(), 1.0f) << "the puff at scale 1";
    step(40);
    EXPECT_EQ(all<Piece>(*scene).size(), 1u);
    EXPECT_EQ(octopus->_punchState, ZUObjectPunchable::kPunchStateIntact) << "alive on one";

    octopus->_tentacles.at(7)->gotPunched();
    EXPECT_EQ(score(), 8);
    step(22);
    EXPECT_EQ(octopus->_punchState, ZUObjectPunchable::kPunchStateIntact) << "still puffing";
    step(5);
    EXPECT_EQ(octopus->_punchState, ZUObjectPunchable::kPunchStatePunched);
    EXPECT_EQ(score(), 28);
    step(30);
    EXPECT_EQ(octopus->getParent(), nullptr);
    EXPECT_FALSE(ZUTestRoom::isSolid(*scene, 21, 19)) << "the pot's cells are freed";
}

// --- The monkey and its leaves ---------------------------------------------------------------

// At 60 frames a second: a leaf and the throwing frame on frame 182 (over 3 s), the idle
// frame again 61 frames later, the next leaf 181 frames after the first; each with its sound,
// from the monkey's top-left cell. It takes no punch and kills no one.
TEST_F(BossOctopusMonkeyTest, TheMonkeyThrowsEveryThreeSecondsShowingItsThrowForOne) {
    RefPtr<ZURecordingWorld> scene = room();
    auto* monkey = put(*scene, Monkey::create(), Vec2(12, 8));
    EXPECT_TRUE(shows(*monkey, Monkey::kIdleFrame));
    EXPECT_FALSE(ZUTestRoom::isSolid(*scene, 12, 8));
    std::vector<int> throws;
    std::vector<int> backToIdle;
    for (int frame = 1; frame <= 400; ++frame) {
        const size_t leaves = scene->_attached.size();
        const bool idle = shows(*monkey, Monkey::kIdleFrame);
        monkey->update(kFrame);
        if (scene->_attached.size() != leaves) {
            throws.push_back(frame);
            EXPECT_TRUE(shows(*monkey, Monkey::kThrowFrame));
        }
        if (!idle && shows(*monkey, Monkey::kIdleFrame)) {
            backToIdle.push_back(frame);
        }
    }
    EXPECT_EQ(throws, (std::vector<int>{182, 363}));
    EXPECT_EQ(backToIdle, (std::vector<int>{243}));
    EXPECT_EQ(_audio->effectCount(Monkey::kThrowSound), 2u);
    ASSERT_EQ(scene->_attached.size(), 3u) << "the monkey and two leaves";
    EXPECT_NE(dynamic_cast<Leaf*>(scene->_attached[1]), nullptr);
    EXPECT_EQ(scene->_attached[1]->getPosition(), Vec2(16 * 12, -16 * 8)) << "its top-left cell";

    EXPECT_FALSE(monkey->punchLanded()) << "a punch passes through";
    monkey->collidedWithPlayer(_fake.get());
    EXPECT_TRUE(scene->_deaths.empty());
}

// A leaf aims once, at 1.1 points a frame, at where the player was: a player who has moved
// is missed and the leaf flies on, out of view; it kills a walker it meets but spares the
// motorbike; with no player, or thrown from right on him, it stays where it is.
TEST_F(BossOctopusMonkeyTest, ALeafFliesWhereThePlayerWasAndSparesTheMotorbike) {
    {
        RefPtr<ZUGameScenePlay> scene(play({}));
        ZUObjectPlayer* player = scene->_player;
        standAt(*scene, 100, 22);
        const Vec2 target = player->getPosition();
        auto* leaf = Leaf::create();
        scene->attachObject(leaf, Vec2(20, 4));
        const Vec2 from = leaf->getPosition();
        EXPECT_EQ(leaf->getScaleX(), 2.0f);
        const Vec2 to = target - from;
        const float length = std::hypot(to.x, to.y);
        EXPECT_NEAR(leaf->_leafVelocity.x, 1.1f * to.x / length, 1e-5f);
        EXPECT_NEAR(leaf->_leafVelocity.y, 1.1f * to.y / length, 1e-5f);
        EXPECT_NEAR(std::hypot(leaf->_leafVelocity.x, leaf->_leafVelocity.y), 1.1f, 1e-5f);

        standAt(*scene, 440, 22);  // out of its way
        const int frames = int(length / 1.1f) + 120;
        for (int i = 0; i < frames; ++i) {
            step();
            player->_velocityX = 0;
        }
        EXPECT_TRUE(player->isAlive()) << "missed";
        EXPECT_LT(leaf->getPositionX(), target.x - 20) << "flown on past where he stood";
        EXPECT_NEAR(leaf->_leafVelocity.x, 1.1f * to.x / length, 1e-5f) << "same direction";
        EXPECT_FALSE(leaf->isVisible()) << "out of view";
        EXPECT_EQ(leaf->getParent(), scene->roomLayer()) << "never removed";
    }
    struct Case {
        const char* what;
        eZUObjectPlayerType form;
        bool dies;
    } const cases[] = {
        {"a walker dies", kZUObjectPlayerTypeStandard, true},
        {"a rider is spared", kZUObjectPlayerTypeMotorbike, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        RefPtr<ZUGameScenePlay> scene(play({}, c.form));
        ZUObjectPlayer* player = scene->_player;
        standAt(*scene, 200, 22);
        auto* leaf = Leaf::create();
        scene->attachObject(leaf, Vec2(20, 14));
        bool met = false;
        for (int i = 0; i < 200 && player->isAlive(); ++i) {
            step();
            standAt(*scene, 200, 22);
            met = met || leaf->contactBox().intersectsRect(player->getBoundingBox());
        }
        EXPECT_TRUE(met);
        EXPECT_EQ(!player->isAlive(), c.dies);
        EXPECT_FALSE(leaf->collidedWithPlayer(player));
        EXPECT_EQ(leaf->getParent(), scene->roomLayer());
    }

    restart();
    {
        RefPtr<ZURecordingWorld> alone = room();
        engine::Director::instance().runWithScene(alone.get());
        auto* still = Leaf::create();
        alone->attachObject(still, Vec2(10, 10));
        step(5);
        EXPECT_EQ(still->_leafVelocity, Vec2()) << "no player to aim at";
        EXPECT_EQ(still->getPosition(), Vec2(160, -160));
    }
    restart();
    RefPtr<ZUGameScenePlay> scene(play({}));
    auto* onHim = Leaf::create();
    onHim->setGameSceneDelegate(scene.get());
    onHim->setPosition(scene->_player->getPosition());
    scene->roomLayer()->addChild(onHim);
    step(5);
    EXPECT_EQ(onHim->_leafVelocity, Vec2()) << "thrown from right on him";
    EXPECT_TRUE(std::isfinite(onHim->getPositionX()));
}

}  // namespace
