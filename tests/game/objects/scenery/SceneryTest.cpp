// Background pictures and doors in a running room at scale 1, with a fake player and a fake
// HUD reached through the world: what each index shows and where it is drawn, the leaf strip,
// the shop front's vehicle bubble, doors greying, lighting up and being taken, and the jump
// into a game-over door. Last, a real play scene and HUD with a key held in front of a door.
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/actions/DelayTime.h"
#include "engine/base/RefPtr.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture.h"
#include "game/support/ZUFakePlayer.h"
#include "game/support/ZUGameTest.h"
#include "game/support/ZURecordingWorld.h"
#include "game/support/ZUTestRoom.h"
#include "level/BWLevel.h"
#include "objects/scenery/ZUObjectBckgndGfx.h"
#include "player/ZUObjectPlayer.h"
#include "scenes/ZUGameScenePlay.h"
#include "scenes/ZUShopScene.h"
#include "state/ZUGlobalData.h"
#include "ui/ZUBMFont.h"
#include "world/ZUHudInput.h"
#include "world/eZUObjectType.h"

using engine::ColorRGB;
using engine::GameButton;
using engine::RefPtr;
using engine::Size;
using engine::Vec2;
using Desc = ZUTestRoom::Desc;
using Gfx = ZUObjectBckgndGfx;

namespace {

// The object type given to every picture and door in these rooms. A description that sets no type
// is a plain block, used here as ground or as filler.
constexpr int kPicture = kZUObjectTypeBckgndGfx;
constexpr ColorRGB kWhite = Gfx::kWhite;
constexpr ColorRGB kGrey = Gfx::kDoorAwayGrey;

// The four directions a door reads, set by hand; resetTouches lets go of them all.
class FakeHud : public ZUHudInput {
public:
    bool isLeftPressed() const override { return _left; }
    bool isRightPressed() const override { return _right; }
    bool isUpPressed() const override { return _up; }
    bool isDownPressed() const override { return _down; }
    // Jump, punch and the show and hide calls do nothing, since a door reads just the four
    // directions.
    bool isJumpPressed() const override { return false; }
    bool isPunchPressed() const override { return false; }
    void showAllButtons() override {}
    void hideAllButtons() override {}
    void showUp(bool) override {}
    void showDown(bool) override {}
    void showPunch(bool) override {}
    void showJump(bool) override {}
    void resetTouches() override { _left = _right = _up = _down = false; }

    bool _left = false, _right = false, _up = false, _down = false;
};

// The fixture owns the fake player, the fake HUD and the room that a scene points to, so they
// outlive the scene's use of them within a test. Tests that loop over cases call restart() first
// and then run(), and change the player, the HUD or the door only after run() has returned.
class SceneryTest : public ZUGameTest {
protected:
    void setUpGame() override {
        useBuiltGameAtUnitScale();
        _fake = ZUFakePlayer::create();
        // Assigning a fresh value lets go of all directions but keeps the object at the same
        // address, which matters because scenes are given a pointer to it.
        _hud = FakeHud();
    }

    // A room `width` × 24 of `objects`, every object with the fake player (which stands in
    // the room layer) and the scene with the fake HUD; one frame has run.
    RefPtr<ZURecordingWorld> run(std::initializer_list<Desc> objects, int width = 32,
                                 bool gameOverRoom = false, bool withHud = true) {
        RefPtr<BWRoom> room = ZUTestRoom::withObjects(objects);
        // An inactive filler block in the bottom right corner, the one place where `width` is
        // used, so it gives the room its size. At width 32 it sits at cell (30, 22) and, being two
        // cells wide and high, ends at column 31 and row 23. Inactive, it adds nothing to the
        // solid cells.
        room->_objDescs.pushBack(
            ZUTestRoom::desc({.x = float(width - 2), .y = 22, .active = false}));
        // Holds a reference past the end of this function, because the world is created from a raw
        // pointer to the room.
        _room = room;
        RefPtr<ZURecordingWorld> scene = ZURecordingWorld::create(room.get());
        // Without a HUD the world has a null pointer here, which a door has to put up with.
        scene->_hud = withHud ? &_hud : nullptr;
        scene->_isGameOverRoom = gameOverRoom;
        // The player is handed to the objects before the first frame, so that frame already runs
        // with him. He is still at his starting position then, so a door may start a tint during
        // it; tests that look at a door's tint stop its actions first.
        for (ZUObject* object : ZUTestRoom::objects<ZUObject>(*scene)) {
            object->_player = _fake.get();
        }
        // The player shares the room layer with the pictures, so tests can place him by adding an
        // offset to a door's or shop's position.
        scene->roomLayer()->addChild(_fake.get(), ZUGameScenePlay::kPlayerZOrder);
        engine::Director::instance().runWithScene(scene.get());
        step();
        return scene;
    }

    static Gfx* picture(const ZUGameScene& scene) { return ZUTestRoom::objects<Gfx>(scene).at(0); }

    // A touch at `local`, a point in the door's own space.
    static void touch(const Gfx* door, Vec2 local) {
        engine::Touch t;
        t.id = 1;
        // Start, previous and current location are the same point, so this is a tap without any
        // movement. Working from the door's own space keeps the test points independent of where
        // the door stands in the room.
        t.location = t.previousLocation = t.startLocation = door->convertToWorldSpace(local);
        engine::Director::instance().eventDispatcher().dispatchTouchesBegan({t});
        // Began and ended are sent back to back with no frame between them, so whatever the touch
        // sets off at once can be checked before the next step().
        engine::Director::instance().eventDispatcher().dispatchTouchesEnded({t});
    }

    // Searches the whole list of played effects, so other sounds before or after the jump do not
    // matter.
    bool jumpSoundPlayed() const {
        for (const auto& effect : _audio->effectsPlayed()) {
            if (effect.path == Gfx::kJumpSound) {
                return true;
            }
        }
        return false;
    }

    RefPtr<ZUFakePlayer> _fake;
    FakeHud _hud;
    RefPtr<BWRoom> _room;
};

// --- What each index shows --------------------------------------------------------------------

TEST_F(SceneryTest, EveryIndexSetsItsSizeColourDrawingOrderAndDoorness) {
    // One row for each valid index. Some share a picture and differ in size (4 and 5) or in tint
    // (7 and 9, 8 and 10). The drawing order 2147483647 is the largest int, which puts the two
    // castle parts in front of everything with a lower order, the player included.
    struct Case {
        unsigned int index;
        const char* picture;
        Size size;
        ColorRGB color;
        int z;
        bool door;
    } const cases[] = {
        {0, "Cloud.png", {4, 2}, kWhite, -1, false},
        {1, "UnderwaterShrub.png", {2, 6}, kWhite, -1, false},
        {2, "Shop.png", {10, 10}, kWhite, -1, false},
        {3, "Hill.png", {8, 6}, kWhite, -1, false},
        {4, "JungleTree.png", {2, 12}, kWhite, -1, false},
        {5, "JungleTree.png", {1, 6}, kWhite, -1, false},
        {6, "ForestTree.png", {7, 20}, kWhite, -1, false},
        {7, "CastlePart00.png", {12, 20}, {229, 229, 255}, -1, false},
        {8, "CastlePart01.png", {8, 20}, {229, 229, 255}, 2147483647, false},
        {9, "CastlePart00.png", {12, 20}, {255, 229, 102}, -1, false},
        {10, "CastlePart01.png", {8, 20}, {255, 229, 102}, 2147483647, false},
        {11, nullptr, {4, 4}, kWhite, -1, false},  // a loose file, not a sheet frame
        {12, "ShopMini.png", {4, 4}, {168, 168, 168}, -1, false},
        {13, "ShopExitDoor.png", {3, 5}, kWhite, -1, true},
        {14, "GameOverReturnExitDoor.png", {3, 5}, kWhite, -1, true},
        {15, "GameOverStartOverExitDoor.png", {3, 5}, kWhite, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        restart();
        RefPtr<ZURecordingWorld> scene =
            run({{.type = kPicture, .x = 4, .y = 2, .textureIndex = int(c.index)}});
        Gfx* gfx = picture(*scene);
        EXPECT_EQ(gfx->_textureIndex, c.index);
        EXPECT_EQ(gfx->sizeInSubBlocks(), c.size);
        EXPECT_EQ(gfx->getColor(), c.color);
        EXPECT_EQ(gfx->getLocalZOrder(), c.z);
        EXPECT_EQ(gfx->isDoorType(), c.door);
        if (c.picture != nullptr) {
            EXPECT_TRUE(gfx->isFrameDisplayed(
                engine::SpriteFrameCache::instance().getSpriteFrameByName(c.picture)));
            // Fitted to its cells, its top-left corner on its cell.
            EXPECT_EQ(gfx->getBoundingBox(), engine::Rect(64, -32 - 16 * c.size.height,
                                                          16 * c.size.width, 16 * c.size.height));
        }
        EXPECT_TRUE(gfx->_subBlocks.empty());
        // Attaching is refused even on free cells inside the room, and the map of solid cells
        // below stays empty for the whole 32 × 24 grid.
        EXPECT_FALSE(gfx->attachToGridAtCoord(Vec2(4, 2)));
        EXPECT_TRUE(gfx->_subBlocks.empty()) << "a picture never holds a cell";
        EXPECT_EQ(ZUTestRoom::solidity(*scene), std::vector<std::string>(24, std::string(32, '.')));
        // Only the game-over doors listen for touches.
        EXPECT_EQ(gfx->_userInteractionEnabled, c.index == 14 || c.index == 15);
    }
}

TEST_F(SceneryTest, AnIndexOutsideTheListKeepsThePreviousOneAndAppliesItsRowAgain) {
    RefPtr<ZURecordingWorld> scene = run({{.type = kPicture, .x = 4, .y = 2, .textureIndex = 8}});
    Gfx* gfx = picture(*scene);
    // Colour and drawing order are spoilt first. Otherwise the values of row 8 would still be in
    // place, and the test could not tell a row applied again from a call that did nothing.
    gfx->setColor(ColorRGB(1, 2, 3));
    gfx->setLocalZOrder(5);
    // The rows run from 0 to 15, so 16 is the first index past the end. It must neither be stored
    // nor leave the picture half set up.
    gfx->setTextureIndex(16);
    EXPECT_EQ(gfx->_textureIndex, 8u);
    EXPECT_EQ(gfx->sizeInSubBlocks(), Size(8, 20));
    EXPECT_EQ(gfx->getColor(), ColorRGB(229, 229, 255));
    EXPECT_EQ(gfx->getLocalZOrder(), Gfx::kInFront);
}

TEST_F(SceneryTest, TheLeafStripSpansTheRoomLessFourCellsAtScaleOne) {
    RefPtr<ZURecordingWorld> scene =
        run({{.type = kPicture, .x = 10, .y = 0, .textureIndex = 11}}, 40);
    Gfx* leaves = picture(*scene);
    // The room is 40 cells wide here, so the strip is (40 - 4) × 32 = 1152 points long and 64
    // high. That length comes from the texture rectangle and not from stretching, which is why
    // both scales have to stay 1.
    EXPECT_EQ(leaves->getTextureRect().size, Size((40 - 4) * 32, 64));
    EXPECT_EQ(leaves->getScaleX(), 1.0f);
    EXPECT_EQ(leaves->getScaleY(), 1.0f);
    // Centred where the 4 × 4 picture was: the middle of cells 10 to 13.
    EXPECT_EQ(leaves->getBoundingBox(), engine::Rect(192 - 18 * 32, -64, 36 * 32, 64));
    const engine::Texture* texture = leaves->getTexture();
    ASSERT_NE(texture, nullptr);
    // Repeat across is what lets a rectangle wider than the image tile it. Clamp down the other
    // axis keeps rows from the opposite edge out of the strip.
    EXPECT_EQ(texture->wrapS(), engine::TextureWrap::Repeat);
    EXPECT_EQ(texture->wrapT(), engine::TextureWrap::Clamp);
    EXPECT_EQ(texture->filter(), engine::TextureFilter::Nearest);
}

// --- The shop front ---------------------------------------------------------------------------

TEST_F(SceneryTest, TheShopFrontSuggestsAVehicleOnlyToALivingHeroOnFootInFrontOfIt) {
    // Shop.png is 160 points wide: the bubble shows within 128 of its centre.
    struct Case {
        const char* what;
        float dx;
        eZUObjectPlayerType type;
        bool alive;
        bool shows;
    } const cases[] = {
        {"on foot just inside on the right", 127.9f, kZUObjectPlayerTypeStandard, true, true},
        {"on foot just inside on the left", -127.9f, kZUObjectPlayerTypeStandard, true, true},
        {"on foot at the edge", 128.0f, kZUObjectPlayerTypeStandard, true, false},
        {"on a motorbike", 0.0f, kZUObjectPlayerTypeMotorbike, true, false},
        {"in the boat", 0.0f, kZUObjectPlayerTypeBoat, true, false},
        {"dead", 0.0f, kZUObjectPlayerTypeStandard, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        RefPtr<ZURecordingWorld> scene =
            run({{.type = kPicture, .x = 4, .y = 4, .textureIndex = 2}});
        Gfx* shop = picture(*scene);
        // The offsets in the table are worked out for this width and mean nothing at another one.
        ASSERT_EQ(shop->getContentSize().width, 160.0f);
        _fake->_type = c.type;
        _fake->_alive = c.alive;
        // The flag starts out as the opposite of what is expected, so the shop front has to write
        // it in both cases: set it when near and clear it when not.
        _fake->_showsBubble = !c.shows;
        // The 40 points of height show that the player need not be level with the middle of the
        // shop.
        _fake->setPosition(shop->getPosition() + Vec2(c.dx, 40));
        step();
        EXPECT_EQ(_fake->_showsBubble, c.shows);
    }
}

// The real hero's bubble holds the vehicle the level allows: the copter where both could be,
// the motorbike, or nothing.
TEST_F(SceneryTest, TheHeroInFrontOfTheShopThinksOfTheVehicleTheLevelAllows) {
    struct Case {
        const char* level;
        const char* vehicle;  // null: an empty bubble
    } const cases[] = {
        {"res/Levels/XML/level8.xml", "MotorbikeFrame00.png"},
        {"res/Levels/XML/level5.xml", "CopterFrame00.png"},
        {"res/Levels/XML/level4.xml", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        restart();
        RefPtr<BWLevel> level(BWLevel::levelWithFilename(c.level));
        // The level is set before the scene is built and run, because the bubble's content depends
        // on it.
        ZUGlobalData::getInstance()->setCurrentLevel(level.get());
        RefPtr<BWRoom> room =
            ZUTestRoom::withObjects({{.type = kPicture, .x = 0, .y = 12, .textureIndex = 2}});
        // Sixteen blocks, two cells wide each, make a floor along row 22 for the real hero to
        // stand on, directly below the shop, which fills rows 12 to 21.
        for (int x = 0; x < 32; x += 2) {
            room->_objDescs.pushBack(ZUTestRoom::desc({.x = float(x), .y = 22}));
        }
        // Column 6 starts at 96 points and the middle of the shop is at 80, so the hero begins
        // well within the 128 points.
        room->_startupPlayerSubblockPosition = Vec2(6, 19);
        ZUGameScenePlay* scene = ZUGameScenePlay::sceneWithRoom(room.get());
        ASSERT_NE(scene, nullptr);
        engine::Director::instance().runWithScene(scene);
        step(5);
        ZUObjectPlayer* hero = scene->_player;
        ASSERT_NE(hero, nullptr);
        ASSERT_TRUE(hero->_showsVehicleBubble);
        ASSERT_NE(hero->_vehicleBubble, nullptr);
        EXPECT_EQ(hero->_vehicleBubble->getParent(), hero);
        const auto& inside = hero->_vehicleBubble->getChildren();
        // With no vehicle allowed the bubble is still shown and still a child of the hero; it just
        // has nothing inside.
        ASSERT_EQ(inside.size(), c.vehicle ? 1u : 0u);
        if (c.vehicle != nullptr) {
            EXPECT_TRUE(
                static_cast<engine::Sprite*>(inside.at(0))
                    ->isFrameDisplayed(
                        engine::SpriteFrameCache::instance().getSpriteFrameByName(c.vehicle)));
        }
        // Walked away, he forgets it.
        hero->setPositionX(400);
        step();
        EXPECT_FALSE(hero->_showsVehicleBubble);
    }
}

// --- Doors ------------------------------------------------------------------------------------

TEST_F(SceneryTest, ADoorGreysWhileThePlayerIsAwayAndLightsUpWhenHeStandsInFrontOfIt) {
    // The fake player is 32 points high: near is |dx| < 25 and |dy| < 32.
    struct Case {
        Vec2 offset;
        bool near;
    } const cases[] = {
        {{24.9f, 0}, true}, {{-24.9f, 0}, true}, {{25, 0}, false},
        {{-25, 0}, false},  {{0, 31.9f}, true},  {{0, -31.9f}, true},
        {{0, 32}, false},   {{0, -32}, false},   {{200, -100}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << ", " << c.offset.y);
        restart();
        RefPtr<ZURecordingWorld> scene =
            run({{.type = kPicture, .x = 10, .y = 10, .textureIndex = 13}});
        Gfx* door = picture(*scene);
        // Drops any tint begun during the frame inside run(), so that the single action counted
        // below can only come from the next step.
        door->stopAllActions();
        // Grey first, so that both tints are seen.
        door->setColor(c.near ? kGrey : kWhite);
        _fake->setPosition(door->getPosition() + c.offset);
        // Up is held in every case, so the same frame also shows that a door out of reach ignores
        // the key.
        _hud._up = true;
        step();
        EXPECT_EQ(door->getNumberOfRunningActions(), 1u) << "a tint starts";
        // The tint starts in the frame before and first runs in the next one, so 24 frames at 60 a
        // second give it exactly its 0.4 s.
        step(24);
        EXPECT_EQ(door->getColor(), c.near ? kWhite : kGrey) << "over 0.4 s";
        EXPECT_EQ(scene->_doors.empty(), !c.near) << "up is taken only in front of the door";
    }
}

TEST_F(SceneryTest, WhileThePlayerRunsAnActionTheDoorKeepsItsTintAndIsTakenOnlyFromNearBy) {
    for (bool near : {false, true}) {
        SCOPED_TRACE(near);
        restart();
        RefPtr<ZURecordingWorld> scene =
            run({{.type = kPicture, .x = 10, .y = 10, .textureIndex = 13}});
        Gfx* door = picture(*scene);
        _fake->setPosition(door->getPosition() + Vec2(near ? 0 : 100, 0));
        // Ten seconds outlast the 30 frames stepped below, so the player is busy the whole time.
        _fake->runAction(engine::DelayTime::create(10));
        door->stopAllActions();
        // Neither white nor grey, so a tint in either direction would show.
        door->setColor(ColorRGB(1, 2, 3));
        _hud._down = true;
        step(30);
        EXPECT_EQ(door->getColor(), ColorRGB(1, 2, 3));
        // Down stays held for 30 frames, so only whether a door was taken is checked, not how
        // often.
        EXPECT_EQ(scene->_doors.empty(), !near);
    }
}

TEST_F(SceneryTest, UpOrDownTakesTheDoorButNotWithLeftOrRight) {
    // The rule behind the table: a door is entered when up or down is held and neither left nor
    // right is. Up and down together count as one entry.
    struct Case {
        const char* what;
        bool up, down, left, right;
        bool enters;
    } const cases[] = {
        {"up", true, false, false, false, true},
        {"down", false, true, false, false, true},
        {"up and down", true, true, false, false, true},
        {"up with left", true, false, true, false, false},
        {"up with right", true, false, false, true, false},
        {"down with left", false, true, true, false, false},
        {"left alone", false, false, true, false, false},
        {"nothing", false, false, false, false, false},
    };
    // All three doors obey the keys, and the game-over doors do so here in an ordinary room. The
    // touch on them is stricter, as a later test shows.
    for (unsigned int index : {13u, 14u, 15u}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << index << ": " << c.what);
            restart();
            RefPtr<ZURecordingWorld> scene =
                run({{.type = kPicture, .x = 10, .y = 10, .textureIndex = int(index)}});
            _fake->setPosition(picture(*scene)->getPosition());
            _hud._up = c.up;
            _hud._down = c.down;
            _hud._left = c.left;
            _hud._right = c.right;
            // Exactly one frame with the keys down, so a door that is taken is listed once. The
            // world records the door's index.
            step();
            EXPECT_EQ(scene->_doors, c.enters ? std::vector<int>{int(index)} : std::vector<int>{});
        }
    }
}

TEST_F(SceneryTest, WithoutAPlayerOrAHudADoorDoesNothing) {
    for (bool withPlayer : {false, true}) {
        SCOPED_TRACE(withPlayer);
        restart();
        // Each pass leaves out exactly one of the two: first the player is missing and the HUD is
        // there, then the other way round.
        RefPtr<ZURecordingWorld> scene =
            run({{.type = kPicture, .x = 10, .y = 10, .textureIndex = 13}}, 32, false,
                /*withHud=*/!withPlayer);
        Gfx* door = picture(*scene);
        // The frame inside run() still had its player, so a tint may be waiting. Stopped before it
        // has run a frame, it leaves the door white.
        door->stopAllActions();
        if (!withPlayer) {
            door->_player = nullptr;
        }
        // Far enough away that a door with both a player and a HUD would turn grey within the 30
        // frames, so staying white proves that it did nothing.
        _fake->setPosition(door->getPosition() + Vec2(100, 0));
        _hud._up = true;
        step(30);
        EXPECT_EQ(door->getColor(), kWhite);
        EXPECT_TRUE(scene->_doors.empty());
    }
}

// --- The return door's price ------------------------------------------------------------------

TEST_F(SceneryTest, TheReturnDoorShowsACoinAndThePriceOfTheLevelOnce) {
    // The prices listed fit ten for each level after the first: level 5 gives (5 - 1) × 10 = 40.
    // With no level set the door must still show a price, and that is 0.
    struct Case {
        const char* level;  // null: no current level
        const char* price;
    } const cases[] = {
        {"res/Levels/XML/level1.xml", "0"},
        {"res/Levels/XML/level2.xml", "10"},
        {"res/Levels/XML/level5.xml", "40"},
        {nullptr, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level ? c.level : "no level");
        restart();
        if (c.level != nullptr) {
            RefPtr<BWLevel> level(BWLevel::levelWithFilename(c.level));
            ZUGlobalData::getInstance()->setCurrentLevel(level.get());
        }
        RefPtr<ZURecordingWorld> scene =
            run({{.type = kPicture, .x = 10, .y = 10, .textureIndex = 14}}, 32, true);
        Gfx* door = picture(*scene);
        ASSERT_NE(door->_coinSprite, nullptr);
        ASSERT_NE(door->_priceLabel, nullptr);
        EXPECT_EQ(door->_priceLabel->getString(), c.price);
        EXPECT_EQ(door->_priceLabel->getScale(), 1.4f);
        const Size size = door->getContentSize();
        // On the 48 × 80 door the coin is centred at (24, 56) and the price below it at (24, 16).
        EXPECT_EQ(door->_coinSprite->getPosition(), Vec2(size.width * 0.5f, size.height * 0.7f));
        EXPECT_EQ(door->_priceLabel->getPosition(), Vec2(size.width * 0.5f, size.height * 0.2f));
        // Cascading passes the door's tint on to its children, so the coin and the price grey and
        // light up together with it.
        EXPECT_TRUE(door->isCascadeColorEnabled());

        const size_t children = door->getChildrenCount();
        engine::TouchListener* listener = door->_touchListener.get();
        // Index 14 is applied twice more, once by name and once through 99, which is out of range
        // and falls back to the current row. Neither may add a second coin, label or touch
        // listener.
        door->setTextureIndex(14);
        door->setTextureIndex(99);
        EXPECT_EQ(door->getChildrenCount(), children) << "decorations are added once";
        EXPECT_EQ(door->_touchListener.get(), listener);
    }
}

// --- The jump into a game-over door -----------------------------------------------------------

TEST_F(SceneryTest, ATouchOnAGameOverDoorJumpsThePlayerInOnlyWhereAndWhenItMay) {
    // The defaults describe a touch that works on the return door, so each row names just what it
    // changes. The bottom limit is strict: a touch at height 10 is refused, while the default
    // height of 11 is accepted.
    struct Case {
        const char* what;
        unsigned int index = 14;
        Vec2 local{24, 11};  // in the door's own space; it is 48 × 80
        bool gameOverRoom = true;
        bool playerBusy = false;
        bool jumps = false;
    } const cases[] = {
        {.what = "the return door", .jumps = true},
        {.what = "the start-over door", .index = 15, .jumps = true},
        {.what = "in its bottom 10 points", .local = {24, 9.9f}},
        {.what = "exactly 10 points up", .local = {24, 10}},
        {.what = "beside it", .local = {-2, 40}},
        {.what = "above it", .local = {24, 81}},
        {.what = "a shop door", .index = 13},
        {.what = "while the player is jumping", .playerBusy = true},
        {.what = "outside the game-over room", .gameOverRoom = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        RefPtr<ZURecordingWorld> scene =
            run({{.type = kPicture, .x = 10, .y = 10, .textureIndex = int(c.index)}}, 32,
                c.gameOverRoom);
        Gfx* door = picture(*scene);
        // At 300 points he is out of the door's reach and no direction is held, so the touch is
        // the one thing that can get him in.
        _fake->setPosition(door->getPosition() + Vec2(300, 0));
        if (c.playerBusy) {
            // This action ends after 12 frames, well within the 60 stepped below, so the case also
            // shows that a refused touch is not kept and acted on later.
            _fake->runAction(engine::DelayTime::create(0.2f));
        }
        // Grey beforehand, so that the door turning white at the touch can be seen.
        door->setColor(kGrey);
        touch(door, c.local);
        // These three are checked before any frame has run: taking the player out of play, playing
        // the sound and lighting the door all happen in the touch itself.
        EXPECT_EQ(!_fake->_alive, c.jumps);
        EXPECT_EQ(jumpSoundPlayed(), c.jumps);
        EXPECT_EQ(door->getColor(), c.jumps ? kWhite : kGrey);
        // The jump covers 300 points in 300 / 500 = 0.6 s, about 36 frames, so 60 are enough for
        // it to finish and for the door to be entered.
        step(60);
        EXPECT_EQ(scene->_doors, c.jumps ? std::vector<int>{int(c.index)} : std::vector<int>{});
        if (c.jumps) {
            EXPECT_FALSE(_fake->_hitFloor);
            EXPECT_TRUE(_fake->isFlippedX()) << "the door lies to his left";
            EXPECT_TRUE(_fake->isFrameDisplayed(
                engine::SpriteFrameCache::instance().getSpriteFrameByName("StandardFalling.png")));
            EXPECT_EQ(_fake->getPosition(), door->getPosition()) << "he lands in the doorway";
        }
    }
}

TEST_F(SceneryTest, TheJumpLastsItsDistanceOverFiveHundredHeldToHalfASecondToPointNine) {
    struct Case {
        float distance;
        float seconds;
    } const cases[] = {{100, 0.5f}, {350, 0.7f}, {600, 0.9f}};
    // 100 / 500 is 0.2 and is raised to 0.5; 350 / 500 is 0.7 and stays; 600 / 500 is 1.2 and is
    // cut to 0.9.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        EXPECT_FLOAT_EQ(Gfx::jumpDuration(c.distance), c.seconds);
        restart();
        // The door on the right, so the player faces right; taken out of play, he is paused,
        // and the jump runs all the same.
        RefPtr<ZURecordingWorld> scene =
            run({{.type = kPicture, .x = 20, .y = 10, .textureIndex = 15}}, 64, true);
        Gfx* door = picture(*scene);
        _fake->setPosition(door->getPosition() - Vec2(c.distance, 0));
        touch(door, Vec2(24, 40));
        // A paused node normally has its actions paused too, so the loop below would run to its
        // limit if the jump depended on the player being unpaused.
        ASSERT_TRUE(_fake->isPaused());
        EXPECT_FALSE(_fake->isFlippedX());
        int frames = 0;
        // The limit of 120 frames is two seconds, more than twice the longest jump, and keeps a
        // jump that never arrives from hanging the test.
        while (scene->_doors.empty() && frames < 120) {
            step();
            ++frames;
        }
        // Started during a frame, an action first runs in the next one.
        EXPECT_NEAR(frames, std::lround(c.seconds * 60) + 1, 1);
        EXPECT_EQ(scene->_doors, std::vector<int>{15});
    }
}

// --- A real HUD in front of a door ------------------------------------------------------------

// A play scene that counts the doors taken, and otherwise does what the play scene does.
class DoorCountingPlay : public ZUGameScenePlay {
public:
    static DoorCountingPlay* create(BWRoom* room) {
        return engine::make<DoorCountingPlay>(
            static_cast<bool (ZUGameScenePlay::*)(BWRoom*)>(&ZUGameScenePlay::initWithRoom), room);
    }
    void enterDoor(int doorIndex) override {
        // Noted before the play scene's own handling, which opens the shop.
        _doors.push_back(doorIndex);
        ZUGameScenePlay::enterDoor(doorIndex);
    }
    std::vector<int> _doors;

protected:
    // Gives the engine's factory access to the protected constructor.
    friend struct engine::Access;
    DoorCountingPlay() = default;
};

TEST_F(SceneryTest, AKeyHeldInFrontOfTheShopDoorTakesItOnceUntilPressedAgain) {
    RefPtr<BWRoom> room =
        ZUTestRoom::withObjects({{.type = kPicture, .x = 2, .y = 15, .textureIndex = 13},
                                 {.x = 0, .y = 20},
                                 {.x = 2, .y = 20},
                                 {.x = 4, .y = 20},
                                 {.x = 6, .y = 20}});
    room->_objDescs.pushBack(ZUTestRoom::desc({.x = 30, .y = 22, .active = false}));
    room->_startupPlayerSubblockPosition = Vec2(5, 17);
    RefPtr<DoorCountingPlay> scene = DoorCountingPlay::create(room.get());
    ASSERT_NE(scene, nullptr);
    engine::Director::instance().runWithScene(scene.get());
    // Half a second for the hero to come to rest on the floor at row 20.
    step(30);
    Gfx* door = ZUTestRoom::objects<Gfx>(*scene).at(0);
    ASSERT_NE(scene->_player, nullptr);
    // Standing in the doorway.
    door->setPosition(scene->_player->getPosition());
    step();
    // Standing in the doorway is not enough without a key.
    ASSERT_TRUE(scene->_doors.empty());

    // The door opens the shop over the room; the shop's door brings the hero back.
    auto backFromTheShop = [&] {
        ASSERT_NE(dynamic_cast<ZUShopScene*>(engine::Director::instance().getRunningScene()),
                  nullptr);
        engine::Director::instance().popScene();
        // The frame after the pop lets the director switch back before the running scene is
        // compared.
        step();
        ASSERT_EQ(engine::Director::instance().getRunningScene(), scene.get());
    };
    press(GameButton::Up);
    step(2);
    EXPECT_EQ(scene->_doors.size(), 1u);
    backFromTheShop();
    // The key has been down since before the shop opened. These frames in front of the door would
    // add more entries if holding it counted as pressing it again.
    step(30);
    EXPECT_EQ(scene->_doors.size(), 1u) << "held, the key takes the door once";
    release(GameButton::Up);
    // One frame with the key up, so that the next press is seen as a new one.
    step();
    press(GameButton::Up);
    step(2);
    EXPECT_EQ(scene->_doors.size(), 2u) << "pressed again, it takes it again";
    release(GameButton::Up);
    backFromTheShop();
    // A tap shorter than a frame is one press too.
    press(GameButton::Up);
    // Both events arrive before the next frame, so a door that looked just at the key's state
    // during the frame would miss this press.
    release(GameButton::Up);
    step(2);
    EXPECT_EQ(scene->_doors.size(), 3u);
}

}  // namespace
