// Puzzles, floor triggers, the cage, the level end and the move from level to level, in a
// running play scene with the built sheet's pictures on a 512 × 384 window (scale 1).
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/base/RefPtr.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionScene.h"
#include "game/support/ZUGameTest.h"
#include "game/support/ZUObjectFixture.h"
#include "game/support/ZUTestRoom.h"
#include "level/BWObjDesc.h"
#include "objects/blocks/ZUObjectLife.h"
#include "objects/blocks/ZUObjectPunchableMoney.h"
#include "objects/blocks/ZUObjectPunchablePlain.h"
#include "objects/puzzles/ZUObjectFloorTrigger.h"
#include "objects/puzzles/ZUObjectFloorTriggerPuzzlePiece.h"
#include "objects/puzzles/ZUObjectHamburger.h"
#include "objects/puzzles/ZUObjectPunchablePuzzlePiece.h"
#include "objects/puzzles/ZUObjectPuzzleCageSilverCastle.h"
#include "objects/terrain/ZUObjectPunchDebris.h"
#include "player/ZUObjectPlayer.h"
#include "scenes/ZUCreditsScene.h"
#include "scenes/ZUGameOverScene.h"
#include "scenes/ZUGameScenePlay.h"
#include "ui/ZUBMFont.h"
#include "world/ZUGridView.h"
#include "world/eZUObjectType.h"

using engine::Rect;
using engine::RefPtr;
using engine::Vec2;
using Desc = ZUTestRoom::Desc;
using Piece = ZUObjectPunchablePuzzlePiece;

namespace {

constexpr int kGround = kZUObjectType2x2;
constexpr int kPlain = kZUObjectTypePunchablePlain;
constexpr int kPiece = kZUObjectTypePunchablePuzzlePiece;
constexpr int kStepPiece = kZUObjectTypeFloorTriggerPuzzlePiece;
constexpr int kTrigger = kZUObjectTypeFloorTrigger;
constexpr int kCage = kZUObjectTypePuzzleCageSilverCastle;
constexpr int kBurger = kZUObjectTypeHamburger;
constexpr const char* kSound = Piece::kStepSound;

class PuzzlesTest : public ZUObjectFixture {
protected:
    static RefPtr<BWRoom> roomWith(std::initializer_list<Desc> objects) {
        return roomOnFloor(objects);
    }
    static ZUGameScenePlay* play(BWRoom* room) { return playScene(room); }

    // Puts the player's feet on row `row` with his centre over column `column`.
    static void standAt(ZUGameScenePlay& scene, float column, float row) {
        ZUObjectPlayer* player = scene._player;
        player->setPosition(Vec2(16 * column, -16 * row + player->getAnchorPointInPoints().y));
        player->_velocityX = 0;
    }

    static Piece* piece(const ZUGameScene& scene, const BWRoom& room, size_t index) {
        return dynamic_cast<Piece*>(builtFrom(scene, room, index));
    }

    size_t sounds() const { return _audio->effectCount(kSound); }
};

// A → B → C: pieces struck in and out of turn; the last one opens the cage into eight money
// blocks around a life, lays each reward's top-left corner on its cell and shows the crown.
TEST_F(PuzzlesTest, AThreePiecePuzzleSoundsInTurnAndOpensTheCageAndTheCrown) {
    RefPtr<BWRoom> room = roomWith({
        {.type = kPiece, .x = 4, .y = 12, .partner = {8, 12}},                      // A
        {.type = kPiece, .x = 8, .y = 12, .textureIndex = 1, .partner = {12, 12}},  // B
        {.type = kPiece, .x = 12, .y = 12, .textureIndex = 2},                      // C
        {.type = kCage, .x = 20, .y = 14},
        {.type = kBurger, .x = 28, .y = 12, .textureIndex = ZUObjectHamburger::kCrownIndex},
    });
    ZUGameScenePlay* scene = play(room.get());
    Piece* a = piece(*scene, *room, 0);
    Piece* b = piece(*scene, *room, 1);
    Piece* c = piece(*scene, *room, 2);
    auto* crown = dynamic_cast<ZUObjectHamburger*>(builtFrom(*scene, *room, 4));
    ASSERT_TRUE(a && b && c && crown);
    EXPECT_EQ(Piece::nextPuzzleObject(), a) << "the head arms the puzzle";
    EXPECT_EQ(crown->getOpacity(), 0);
    EXPECT_TRUE(ZUTestRoom::isSolid(*scene, 23, 17));

    struct Strike {
        Piece* piece;
        size_t sounds;
        ZUObject* next;
    } const strikes[] = {
        {b, 0, a},        // out of turn
        {a, 1, b},        //
        {c, 1, b},        // out of turn
        {b, 2, c},        //
        {c, 4, nullptr},  // completes, and the room sounds once more
    };
    for (const Strike& s : strikes) {
        EXPECT_TRUE(s.piece->gotPunched()) << "a piece always takes the punch";
        EXPECT_EQ(sounds(), s.sounds);
        EXPECT_EQ(Piece::nextPuzzleObject(), s.next);
    }
    EXPECT_TRUE(_log->contains(Piece::kLogTag, "puzzle complete!"));
    EXPECT_EQ(a->getParent(), scene->roomLayer()) << "pieces never break";

    EXPECT_EQ(builtFrom(*scene, *room, 3), nullptr) << "the cage is gone";
    EXPECT_FALSE(room->_objDescs[3]->_isActive);
    EXPECT_EQ(crown->getOpacity(), 255);
    std::map<std::pair<int, int>, std::string> rewards;
    for (ZUObjectPunchable* reward : ZUTestRoom::objects<ZUObjectPunchable>(*scene)) {
        if (reward->_objDesc != nullptr) {
            continue;
        }
        const Rect box = reward->getBoundingBox();
        rewards[{int(box.minX()) / 16, int(-box.maxY()) / 16}] =
            dynamic_cast<ZUObjectLife*>(reward) != nullptr ? "life" : "money";
        EXPECT_TRUE(dynamic_cast<ZUObjectLife*>(reward) != nullptr ||
                    dynamic_cast<ZUObjectPunchableMoney*>(reward) != nullptr);
    }
    const std::map<std::pair<int, int>, std::string> expected = {
        {{19, 12}, "money"}, {{21, 12}, "money"}, {{23, 12}, "money"},
        {{19, 14}, "money"}, {{21, 14}, "life"},  {{23, 14}, "money"},
        {{19, 16}, "money"}, {{21, 16}, "money"}, {{23, 16}, "money"},
    };
    EXPECT_EQ(rewards, expected);
    EXPECT_TRUE(ZUTestRoom::isSolid(*scene, 19, 12)) << "money blocks claim their cells";
    EXPECT_FALSE(ZUTestRoom::isSolid(*scene, 21, 14)) << "a life blocks nothing";

    room->reset();
    EXPECT_FALSE(room->_objDescs[3]->_isActive) << "entering the room again leaves it open";
}

// A piece stepped on advances its puzzle once however long the player stands there, and each
// frame of contact flashes it grey; a punch passes through it to the block behind.
TEST_F(PuzzlesTest, AStepPieceAdvancesOnceUnderfootFlashesEachFrameAndLetsPunchesThrough) {
    RefPtr<BWRoom> room = roomWith({
        {.type = kStepPiece, .x = 10, .y = 20, .partner = {20, 12}},
        {.type = kPiece, .x = 20, .y = 12},
    });
    ZUGameScenePlay* scene = play(room.get());
    Piece* step49 = piece(*scene, *room, 0);
    Piece* last = piece(*scene, *room, 1);
    ASSERT_TRUE(step49 && last);
    ASSERT_EQ(Piece::nextPuzzleObject(), step49);
    EXPECT_EQ(step49->getBoundingBox(), Rect(160, -352 + 3.2f, 32, 32));

    standAt(*scene, 11, 20);
    for (int frame = 0; frame < 30; ++frame) {
        step();
        ASSERT_TRUE(scene->_player->isOnFloor());
        EXPECT_NE(step49->getColor(), engine::ColorRGB::white()) << "flashing at frame " << frame;
    }
    EXPECT_EQ(sounds(), 1u);
    EXPECT_EQ(Piece::nextPuzzleObject(), last);

    standAt(*scene, 3, 22);
    step(20);
    EXPECT_EQ(step49->getColor(), engine::ColorRGB::white()) << "white again 0.2 s after";

    // Punches: the step piece passes it on to the block under it; a punched piece keeps it.
    struct Case {
        int type;
        bool blockBroken;
    } const cases[] = {{kStepPiece, true}, {kPiece, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        restart();
        RefPtr<BWRoom> punched = roomWith({
            {.type = kPlain, .x = 10, .y = 18},
            {.type = c.type, .x = 10, .y = 18},
        });
        ZUGameScenePlay* s = play(punched.get());
        EXPECT_TRUE(s->playerPunchedRect(Rect(168, -312, 16, 16)));
        EXPECT_EQ(builtFrom(*s, *punched, 0) == nullptr ||
                      ZUTestRoom::objects<ZUObjectPunchDebris>(*s).size() == 4u,
                  c.blockBroken);
        EXPECT_NE(builtFrom(*s, *punched, 1), nullptr) << "the piece stays";
    }
}

// Past its last piece a chain breaks away what it leads to, one object per strike of any
// piece, and never completes the puzzle; the objects come back with the room.
TEST_F(PuzzlesTest, AChainGoingOnPastItsPiecesBreaksAwayOneObjectPerStrike) {
    RefPtr<BWRoom> room = roomWith({
        {.type = kPiece, .x = 4, .y = 12, .partner = {8, 12}},
        {.type = kPiece, .x = 8, .y = 12, .partner = {14, 12}},
        {.type = kPlain, .x = 14, .y = 12, .partner = {18, 12}},
        {.type = kPlain, .x = 18, .y = 12},
        {.type = kCage, .x = 24, .y = 14},
    });
    ZUGameScenePlay* scene = play(room.get());
    Piece* a = piece(*scene, *room, 0);
    Piece* b = piece(*scene, *room, 1);
    ASSERT_TRUE(a && b);

    struct Strike {
        Piece* piece;
        bool firstBlock;
        bool secondBlock;
    } const strikes[] = {
        {a, true, true},
        {b, false, true},  // the last piece: the first block breaks away at once
        {a, false, false},
        {b, false, false},
    };
    for (const Strike& s : strikes) {
        s.piece->gotPunched();
        EXPECT_EQ(builtFrom(*scene, *room, 2) != nullptr, s.firstBlock);
        EXPECT_EQ(builtFrom(*scene, *room, 3) != nullptr, s.secondBlock);
    }
    EXPECT_EQ(sounds(), 2u) << "only the pieces in turn sounded; no completion";
    EXPECT_EQ(ZUTestRoom::objects<ZUObjectPunchDebris>(*scene).size(), 8u);
    EXPECT_NE(builtFrom(*scene, *room, 4), nullptr) << "the cage stays shut";
    EXPECT_EQ(Piece::nextPuzzleObject(), nullptr);
}

// After a death the restarted room's head arms the puzzle again, though the old room goes
// only after it has entered; a cage once opened stays open. When no room holds the piece
// expected any more, nothing is expected.
TEST_F(PuzzlesTest, DeathRestartsThePuzzleFromItsHeadAndTheOpenedCageStaysOpen) {
    RefPtr<BWRoom> room = roomWith({
        {.type = kPiece, .x = 4, .y = 12, .partner = {8, 12}},
        {.type = kPiece, .x = 8, .y = 12},
        {.type = kCage, .x = 20, .y = 14},
    });
    ZUGlobalData::getInstance()->_lives = 3;
    ZUGameScenePlay* scene = play(room.get());
    piece(*scene, *room, 0)->gotPunched();
    ASSERT_EQ(Piece::nextPuzzleObject(), piece(*scene, *room, 1));

    auto dieAndRestart = [](ZUGameScenePlay* dying) {
        dying->playerDieWithForce(true);
        for (int i = 0; i < 400 && engine::Director::instance().getRunningScene() == dying; ++i) {
            step();
        }
        step(3);  // the old room released
        return dynamic_cast<ZUGameScenePlay*>(engine::Director::instance().getRunningScene());
    };
    ZUGameScenePlay* again = dieAndRestart(scene);
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again, scene);
    Piece* head = piece(*again, *room, 0);
    EXPECT_EQ(Piece::nextPuzzleObject(), head) << "the new head, not emptied by the old room";
    piece(*again, *room, 1)->gotPunched();
    EXPECT_EQ(builtFrom(*again, *room, 2) != nullptr, true) << "struck from the head again";
    head->gotPunched();
    piece(*again, *room, 1)->gotPunched();
    EXPECT_EQ(builtFrom(*again, *room, 2), nullptr) << "opened";

    ZUGameScenePlay* third = dieAndRestart(again);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(builtFrom(*third, *room, 2), nullptr) << "still open after a death";
    EXPECT_EQ(Piece::nextPuzzleObject(), piece(*third, *room, 0));

    engine::Director::instance().replaceScene(engine::Scene::create());
    step(3);
    EXPECT_EQ(Piece::nextPuzzleObject(), nullptr) << "emptied with the piece it named";
}

// A crown is taken only once a puzzle of its room is solved; a room whose pieces never form
// a puzzle keeps it hidden whatever the player does.
TEST_F(PuzzlesTest, ACrownWithoutASolvedPuzzleCanNeverBeTaken) {
    struct Case {
        const char* name;
        std::vector<Desc> pieces;
    } const cases[] = {
        {"no piece", {}},
        {"a lone piece", {{.type = kPiece, .x = 4, .y = 12}}},
        {"a ring of pieces, no head",
         {{.type = kPiece, .x = 4, .y = 12, .partner = {8, 12}},
          {.type = kPiece, .x = 8, .y = 12, .partner = {4, 12}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        int levelChanges = 0;
        ZUGlobalData::getInstance()->setLevelPresenter([&](BWLevel*, float, float, bool) {
            ++levelChanges;
            return true;
        });
        RefPtr<BWRoom> room = roomWith(
            {{.type = kBurger, .x = 10, .y = 20, .textureIndex = ZUObjectHamburger::kCrownIndex}});
        for (const Desc& d : c.pieces) {
            room->_objDescs.pushBack(ZUTestRoom::desc(d));
        }
        ZUGameScenePlay* scene = play(room.get());
        auto* crown = ZUTestRoom::firstObject<ZUObjectHamburger>(*scene);
        for (ZUObjectPunchablePuzzlePiece* p : ZUTestRoom::objects<Piece>(*scene)) {
            p->gotPunched();
        }
        standAt(*scene, 11, 22);
        step(60);
        EXPECT_EQ(crown->getOpacity(), 0);
        EXPECT_FALSE(crown->_isLevelEnded);
        EXPECT_EQ(levelChanges, 0);

        crown->puzzleCompleteCallback();  // as a solved puzzle would
        step(2);
        EXPECT_TRUE(crown->_isLevelEnded) << "taken at once once shown";
        EXPECT_EQ(levelChanges, 1);
    }
}

// The level ends a moment after the first touch, or at once when the player is still there
// the next frame, and only once.
TEST_F(PuzzlesTest, TheHamburgerEndsTheLevelOnce) {
    struct Case {
        const char* name;
        bool staysOn;
        int framesToEnd;
    } const cases[] = {
        {"touched and left", false, 2},
        {"stood on", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        int levelChanges = 0;
        ZUGlobalData::getInstance()->setLevelPresenter([&](BWLevel*, float, float, bool) {
            ++levelChanges;
            return true;
        });
        RefPtr<BWRoom> room = roomWith({{.type = kBurger, .x = 20, .y = 20}});
        ZUGameScenePlay* scene = play(room.get());
        auto* burger = ZUTestRoom::firstObject<ZUObjectHamburger>(*scene);
        EXPECT_FALSE(ZUTestRoom::isSolid(*scene, 20, 20));
        const Rect box = burger->getBoundingBox();
        EXPECT_EQ(burger->contactBox(), Rect(box.minX() + 8, box.minY() + 6.4f, 16, 16));

        burger->collidedWithPlayer(scene->_player);
        EXPECT_TRUE(burger->_wasTouched);
        EXPECT_EQ(levelChanges, 0) << "not at once";
        int frames = 0;
        while (levelChanges == 0 && frames < 10) {
            if (c.staysOn) {
                burger->collidedWithPlayer(scene->_player);
            }
            step();
            ++frames;
        }
        EXPECT_EQ(frames, c.framesToEnd);
        for (int i = 0; i < 10; ++i) {
            burger->collidedWithPlayer(scene->_player);
            step();
        }
        EXPECT_EQ(levelChanges, 1);
    }
}

// A floor trigger takes its partner out of the room the first time it is stood on, and then
// does nothing; its box reaches above it so that standing on it counts.
TEST_F(PuzzlesTest, AFloorTriggerOpensItsWallOnce) {
    RefPtr<BWRoom> room = roomWith({
        {.type = kTrigger, .x = 10, .y = 20, .textureIndex = 1, .partner = {20, 16}},
        {.type = kGround, .x = 20, .y = 16},
        {.type = kGround, .x = 20, .y = 18},
        {.type = kTrigger, .x = 4, .y = 20},
    });
    ZUGameScenePlay* scene = play(room.get());
    auto* trigger = dynamic_cast<ZUObjectFloorTrigger*>(builtFrom(*scene, *room, 0));
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->getColor(), engine::ColorRGB(100, 50, 25));
    EXPECT_EQ(trigger->getBoundingBox(), Rect(160, -352 + 3.2f, 32, 32));
    EXPECT_TRUE(ZUTestRoom::isSolid(*scene, 10, 20)) << "a floor to stand on";

    standAt(*scene, 11, 20);
    step(5);
    EXPECT_EQ(builtFrom(*scene, *room, 1), nullptr) << "the wall is gone";
    EXPECT_FALSE(ZUTestRoom::isSolid(*scene, 20, 16));
    EXPECT_NE(builtFrom(*scene, *room, 2), nullptr) << "what it did not name stays";
    EXPECT_EQ(trigger->_entangledObject, nullptr);
    EXPECT_FALSE(trigger->collidedWithPlayer(scene->_player)) << "spent";
    auto* unlinked = dynamic_cast<ZUObjectFloorTrigger*>(builtFrom(*scene, *room, 3));
    ASSERT_NE(unlinked, nullptr);
    EXPECT_FALSE(unlinked->collidedWithPlayer(scene->_player));
}

// The head is a piece with a partner that no punched piece links to (a step piece's link does
// not count), and of several heads the last to enter the room arms its puzzle.
TEST_F(PuzzlesTest, ThePuzzleIsArmedByTheLastHeadToEnter) {
    struct Case {
        const char* name;
        std::vector<Desc> pieces;
        int head;  // the description armed, or -1
    } const cases[] = {
        {"a chain",
         {{.type = kPiece, .x = 4, .y = 12, .partner = {8, 12}},
          {.type = kPiece, .x = 8, .y = 12, .partner = {12, 12}},
          {.type = kPiece, .x = 12, .y = 12}},
         0},
        {"named only by a step piece",
         {{.type = kStepPiece, .x = 4, .y = 20, .partner = {8, 12}},
          {.type = kPiece, .x = 8, .y = 12, .partner = {12, 12}},
          {.type = kPiece, .x = 12, .y = 12}},
         1},
        {"two chains",
         {{.type = kPiece, .x = 4, .y = 12, .partner = {8, 12}},
          {.type = kPiece, .x = 8, .y = 12},
          {.type = kPiece, .x = 16, .y = 12, .partner = {20, 12}},
          {.type = kPiece, .x = 20, .y = 12}},
         2},
        {"a head without a partner", {{.type = kPiece, .x = 4, .y = 12}}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        RefPtr<BWRoom> room = roomWith({});
        room->_objDescs.clear();
        for (const Desc& d : c.pieces) {
            room->_objDescs.pushBack(ZUTestRoom::desc(d));
        }
        for (int x = 0; x < 32; x += 2) {
            room->_objDescs.pushBack(ZUTestRoom::desc({.type = kGround, .x = float(x), .y = 22}));
        }
        ZUGameScenePlay* scene = play(room.get());
        EXPECT_EQ(Piece::nextPuzzleObject(),
                  c.head < 0 ? nullptr : builtFrom(*scene, *room, size_t(c.head)));
    }
}

// The head is found by the cells the level file names: a mirrored room finds the same head
// and links the same chain.
TEST_F(PuzzlesTest, AMirroredRoomArmsAndRunsTheSamePuzzle) {
    for (bool flipX : {false, true}) {
        SCOPED_TRACE(flipX);
        restart();
        RefPtr<BWRoom> room = ZUTestRoom::withObjects(
            {
                {.type = kPiece, .x = 4, .y = 12, .partner = {8, 12}},
                {.type = kPiece, .x = 8, .y = 12},
                {.type = kCage, .x = 20, .y = 14},
                {.x = 30, .y = 22},  // mirrored rooms are 32 cells wide
            },
            ZUTestRoom::kScrollRight, flipX);
        room->_startupPlayerSubblockPosition = Vec2(1, 19);
        ZUGameScenePlay* scene = play(room.get());
        Piece* a = piece(*scene, *room, 0);
        Piece* b = piece(*scene, *room, 1);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->_entangledObject, b);
        EXPECT_EQ(Piece::nextPuzzleObject(), a);
        a->gotPunched();
        b->gotPunched();
        EXPECT_EQ(builtFrom(*scene, *room, 2), nullptr) << "opened";
    }
}

// --- From level to level --------------------------------------------------------------------

// Levels written as files under a folder of the test's own, a room each unless broken.
class LevelProgressionTest : public ZUGameTest {
protected:
    void setUpGame() override {
        // A folder per process: ctest runs this fixture's tests side by side.
        _root = std::filesystem::path(::testing::TempDir()) /
                ("bopwick_progression_" + std::to_string(::getpid()));
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(_root / "res/Levels/XML");
        for (int n : {1, 2, 15, 16}) {
            write(n, kOneRoom);
        }
        write(3, "<room index=");  // broken: no room read
        // Level 4 is missing.
        useFiles(_root.string());
        engine::Director::instance().setDesignSize(engine::Size(512, 384));
        ZUGlobalData::getInstance()->setLevelPresenter(&ZUGameScenePlay::showFirstRoomOfLevel);
        ZUGlobalData::getInstance()->setEndPresenter(&ZUCreditsScene::show);
    }

    void TearDown() override {
        ZUGameTest::TearDown();
        std::filesystem::remove_all(_root);
    }

    // Steps until `done` holds, at most `limit` frames; whether it came to hold.
    template <typename Condition>
    static bool stepUntil(Condition done, int limit) {
        for (int frame = 0; frame < limit; ++frame) {
            if (done()) {
                return true;
            }
            step();
        }
        return done();
    }

    void write(int number, const std::string& text) const {
        std::ofstream(_root / ("res/Levels/XML/level" + std::to_string(number) + ".xml")) << text;
    }

    static constexpr const char* kOneRoom =
        "<room index=\"0\">\n"
        "  <startupPlayerSubblockPosition>{4, 18}</startupPlayerSubblockPosition>\n"
        "  <scrollDirection>8</scrollDirection>\n"
        "  <objdesc type=\"1\" subBlockCoord=\"{0, 22}\" textureIndex=\"0\" orientation=\"0\" "
        "entangledObjectCoord=\"{-1, -1}\"/>\n"
        "</room>\n";

    std::filesystem::path _root;
};

TEST_F(LevelProgressionTest, TheNextLevelFadesInWithTheRingAndIsSavedOnlyWhenItCanBePlayed) {
    struct Case {
        const char* current;  // none: no current level
        const char* shown;    // none: the credits
        float fade;
        const char* saved;  // the key's value afterwards, none when deleted; it starts "kept"
    } const cases[] = {
        {"level15", "level16", 1.0f, "level16"},
        {"level16", nullptr, 5.0f, nullptr},  // the credits
        {nullptr, "level1", 1.0f, "level1"},
        {"level1", "level2", 1.0f, "level2"},
        {"level2", nullptr, 5.0f, nullptr},  // level 3 cannot be read
        {"level3", nullptr, 5.0f, nullptr},  // level 4 is missing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current != nullptr ? c.current : "none");
        restart();
        _settings->setString(ZUGlobalData::kCurrentLevelKey, "kept");
        ZUGlobalData* data = ZUGlobalData::getInstance();
        ZUGameScenePlay* old = nullptr;
        if (c.current != nullptr) {
            RefPtr<BWLevel> level =
                BWLevel::levelWithFilename(ZUGlobalData::levelFilename(c.current));
            if (level->_rooms.empty()) {
                level->_rooms.pushBack(ZUTestRoom::empty(32, 24));
            }
            data->setCurrentLevel(level.get());
            old = ZUGameScenePlay::sceneWithRoom(level->_rooms[0]);
            engine::Director::instance().runWithScene(old);
            step(2);
            old->_player->_hasRing = true;
        }
        data->_lives = 5;
        data->_coins = 42;
        data->_score = 7;
        data->_qMarkPrizeIndex = 2;

        data->gotoNextLevel();

        EXPECT_EQ(_audio->countOf(engine::AudioCall::Kind::stopMusic), 1u);
        ASSERT_NE(data->_currentLevel, nullptr);
        EXPECT_EQ(data->_currentLevel->_filename,
                  ZUGlobalData::levelFilename(c.shown != nullptr ? c.shown : c.current))
            << "the finished level stays current until the credits come in";
        step();  // the credits forget the saved level as they come in
        EXPECT_EQ(_settings->hasKey(ZUGlobalData::kCurrentLevelKey), c.saved != nullptr);
        if (c.saved != nullptr) {
            EXPECT_EQ(_settings->getString(ZUGlobalData::kCurrentLevelKey), c.saved);
        }
        auto* fade =
            dynamic_cast<engine::TransitionScene*>(engine::Director::instance().getRunningScene());
        ASSERT_NE(fade, nullptr);
        EXPECT_EQ(fade->getDuration(), c.fade);
        if (old != nullptr) {
            EXPECT_TRUE(old->isPaused()) << "the finished room stops";
        }
        if (c.shown != nullptr) {
            auto* next = dynamic_cast<ZUGameScenePlay*>(fade->getInScene());
            ASSERT_NE(next, nullptr);
            EXPECT_EQ(next->_room, data->_currentLevel->_rooms[0]);
            if (old != nullptr) {
                EXPECT_TRUE(next->_player->_hasRing) << "the ring is carried to a level";
            }
        } else {
            EXPECT_NE(dynamic_cast<ZUCreditsScene*>(fade->getInScene()), nullptr);
            EXPECT_EQ(ZUGlobalData::decodeCoins(_settings->getString(ZUGlobalData::kCoinsKey)), 42)
                << "saved before the game starts over";
        }
        EXPECT_EQ(data->_coins, 42);
        EXPECT_EQ(data->_lives, 5) << "the game that ended keeps its counters";
        EXPECT_EQ(data->_score, 7);
        step(89);
        EXPECT_EQ(engine::Director::instance().getRunningScene() == fade, c.shown == nullptr)
            << "a level fades in over 1 s, the credits over 5 s";
    }
}

// After the last level: the credits, the game-over screen of level 1, a tap, and level 1
// afresh with the coins kept; level 1 is also what the settings name, and the finished level
// is let go, so that neither a return from the background nor a quit writes it back.
TEST_F(LevelProgressionTest, AfterTheCreditsATapStartsLevelOneWithTheSavedLevelForgotten) {
    ZUGlobalData* data = ZUGlobalData::getInstance();
    RefPtr<BWLevel> last(BWLevel::levelWithFilename(ZUGlobalData::levelFilename("level16")));
    data->setCurrentLevel(last.get());
    _settings->setString(ZUGlobalData::kCurrentLevelKey, "level16");
    engine::Director::instance().runWithScene(ZUGameScenePlay::sceneWithRoom(last->_rooms[0]));
    step(2);
    data->_lives = 2;
    data->_coins = 31;
    data->_score = 123;
    const int gameOvers = data->_gameOvers;

    data->gotoNextLevel();
    step(300 + 1);  // the 5 s fade
    engine::Director& director = engine::Director::instance();
    auto* credits = dynamic_cast<ZUCreditsScene*>(director.getRunningScene());
    ASSERT_NE(credits, nullptr);
    EXPECT_FALSE(_settings->hasKey(ZUGlobalData::kCurrentLevelKey));
    EXPECT_EQ(data->_currentLevel, nullptr);
    EXPECT_EQ(director.getClearColor(), engine::ColorRGBA(0, 0, 0, 1));
    EXPECT_EQ(_audio->lastMusic()->path, ZUCreditsScene::kMusic);

    // This fixture's files hold no pictures: the column ends all the same.
    const float top = director.getWinSize().height - credits->_endY;
    credits->_scrollNode->setPositionY(top - 0.5f);
    step(5);
    EXPECT_EQ(director.getRunningScene(), credits) << "0.1 a frame";
    step(2);
    auto* fade = dynamic_cast<engine::TransitionScene*>(director.getRunningScene());
    ASSERT_NE(fade, nullptr);
    auto* gameOver = dynamic_cast<ZUGameOverScene*>(fade->getInScene());
    ASSERT_NE(gameOver, nullptr);
    EXPECT_TRUE(gameOver->isStillScreen()) << "no level is saved: the level-1 screen";
    EXPECT_EQ(data->_lives, 2) << "the ended game's counters, until the game goes on";
    ASSERT_TRUE(stepUntil([&] { return director.getRunningScene() == gameOver; }, 120));

    engine::Touch touch;
    touch.id = 1;
    touch.location = Vec2(100, 100);
    director.eventDispatcher().dispatchTouchesBegan({touch});
    director.eventDispatcher().dispatchTouchesEnded({touch});
    EXPECT_EQ(data->_lives, 3) << "the game starts afresh";
    EXPECT_EQ(data->_score, 0);
    EXPECT_EQ(data->_coins, 31);
    EXPECT_EQ(data->_gameOvers, gameOvers + 1);
    auto running = [&director] {
        return dynamic_cast<ZUGameScenePlay*>(director.getRunningScene());
    };
    ASSERT_TRUE(stepUntil([&] { return running() != nullptr && running() != gameOver; }, 200))
        << "level 1 fades in";
    EXPECT_EQ(data->_currentLevel->_filename, ZUGlobalData::levelFilename("level1"));
    EXPECT_EQ(running()->_room, data->_currentLevel->_rooms[0]);
    EXPECT_FALSE(_settings->hasKey(ZUGlobalData::kCurrentLevelKey))
        << "a new start, too, begins at level 1";
}

// The room being left still fades out, and may hold a restart, after the game state has
// moved on by more than one level: the scene keeps its own level.
TEST_F(LevelProgressionTest, ARoomStillOnShowKeepsItsLevelWhileLevelsChange) {
    ZUGlobalData* data = ZUGlobalData::getInstance();
    RefPtr<BWLevel> first(BWLevel::levelWithFilename(ZUGlobalData::levelFilename("level1")));
    BWLevel* level = first.get();
    data->setCurrentLevel(level);
    RefPtr<ZUGameScenePlay> old(ZUGameScenePlay::sceneWithRoom(level->_rooms[0]));
    engine::Director::instance().runWithScene(old.get());
    step(2);
    const size_t descs = level->_rooms[0]->_objDescs.size();
    first = nullptr;

    data->gotoNextLevel();  // level 2
    data->gotoNextLevel();  // level 3 cannot be read: level 1 afresh
    ASSERT_NE(data->_currentLevel.get(), level);
    EXPECT_EQ(old->_level.get(), level);
    EXPECT_EQ(old->_room->_objDescs.size(), descs);
    step(2);
}

}  // namespace
