// Every room of levels 1 to 3 in the running game, drawn headless at 640 × 360 and saved as
// /tmp/bopwick_levels/levelN_roomM.png (with _b, _c … further right in wide rooms) to be
// looked at; and level 1 walked from its first room to its hamburger with scripted buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/ZUApplication.h"
#include "engine/input/GameButtons.h"
#include "engine/scene/Director.h"
#include "game/support/ZUGameTest.h"
#include "game/support/ZUHeadlessScreen.h"
#include "game/support/ZUTestGameState.h"
#include "level/BWLevel.h"
#include "objects/enemies/ZUObjectPunchableBaddie.h"
#include "player/ZUObjectPlayer.h"
#include "scenes/ZUGameScenePlay.h"
#include "state/ZUGlobalData.h"

namespace {

using engine::GameButton;

constexpr int kWidth = 640;
constexpr int kHeight = 360;
const std::filesystem::path kShots = "/tmp/bopwick_levels";
// How near an enemy ahead comes before the walker punches: within the fist's 12 points.
constexpr float kEnemyReach = 6.0f;
// How near it comes before he stops walking, so that he meets it standing, not crawling.
constexpr float kEnemyWait = 64.0f;

class LevelScreenshotTest : public ZUGameTest {
protected:
    void SetUp() override {
        ZUGameTest::SetUp();
        useFiles(ZUHeadlessScreen::builtRoot());
        ASSERT_TRUE(_screen.open(kWidth, kHeight, false));
        ASSERT_TRUE(_app.applicationDidFinishLaunching(engine::Size(2 * kWidth, 2 * kHeight)));
        std::filesystem::create_directories(kShots);
    }

    void TearDown() override {
        ZUTestGameState::reset();
        _screen.close();
        _levels.clear();  // the scenes that pointed into them are gone
        ZUGameTest::TearDown();
    }

    void step(int frames = 1) {
        ZUGameTest::step(frames);
        _frame += frames;
    }

    // Whether an enemy that still kills stands within `reach` points ahead of `box`, at its
    // height.
    static bool enemyAhead(const ZUGameScenePlay& scene, const engine::Rect& box, float reach) {
        for (engine::Node* child : scene.roomLayer()->getChildren()) {
            const auto* enemy = dynamic_cast<const ZUObjectPunchableBaddie*>(child);
            if (enemy == nullptr || enemy->_punchState != ZUObjectPunchable::kPunchStateIntact ||
                !enemy->isVisible()) {
                continue;
            }
            const engine::Rect other = enemy->getBoundingBox();
            if (other.minX() < box.maxX() + reach && other.maxX() > box.minX() &&
                other.minY() < box.maxY() && other.maxY() > box.minY()) {
                return true;
            }
        }
        return false;
    }

    // The player of `scene` while it is still the room on show: a vehicle that crashes is
    // replaced by the hero on foot, or carries him into the next room.
    static ZUObjectPlayer* stillShown(ZUGameScenePlay* scene) {
        return playScene() == scene ? scene->_player : nullptr;
    }

    static ZUGameScenePlay* playScene() {
        return dynamic_cast<ZUGameScenePlay*>(engine::Director::instance().getRunningScene());
    }

    void save(const std::string& name) {
        const std::string path = (kShots / (name + ".png")).string();
        EXPECT_TRUE(_screen.renderer()->saveLastFrame(path)) << path;
    }

    ZUApplication _app;
    ZUHeadlessScreen _screen;
    int _frame = 0;
    std::vector<engine::RefPtr<BWLevel>> _levels;  // kept while their rooms may be on show
};

TEST_F(LevelScreenshotTest, EveryRoomOfLevelsOneToThree) {
    for (int n = 1; n <= 3; ++n) {
        const std::string file = "res/Levels/XML/level" + std::to_string(n) + ".xml";
        engine::RefPtr<BWLevel> level = BWLevel::levelWithFilename(file);
        ASSERT_TRUE(level != nullptr && !level->_rooms.empty()) << file;
        _levels.push_back(level);
        ZUGlobalData::getInstance()->setCurrentLevel(level.get());
        for (size_t m = 0; m < level->_rooms.size(); ++m) {
            BWRoom* room = level->_rooms[m];
            room->reset();
            ZUGameScenePlay* scene = ZUGameScenePlay::sceneWithRoom(room);
            ASSERT_NE(scene, nullptr) << file << " room " << m;
            engine::Director::instance().replaceScene(scene);
            step(45);
            const std::string name = "level" + std::to_string(n) + "_room" + std::to_string(m);
            save(name);
            // Further along: the player is carried one window on and dropped from above, the
            // camera following.
            const float roomWidth = 16.0f * scene->_sizeInSubBlocks.width;
            const float roomHeight = 16.0f * scene->_sizeInSubBlocks.height;
            const float view = scene->_screenRect.size.width;
            const bool vertical = (room->_scrollDirection & 8) == 0;
            char suffix = 'b';
            if (vertical) {
                const float viewHeight = scene->_screenRect.size.height;
                for (float y = -viewHeight; y > -roomHeight && suffix <= 'f';
                     y -= viewHeight * 0.8f) {
                    ZUObjectPlayer* player = stillShown(scene);
                    if (player == nullptr) {
                        break;
                    }
                    player->setPosition(player->getPositionX(), y);
                    step(20);
                    save(name + "_" + suffix++);
                }
            } else {
                for (float x = view * 1.4f; x < roomWidth + view * 0.4f && suffix <= 'f';
                     x += view * 0.8f) {
                    ZUObjectPlayer* player = stillShown(scene);
                    if (player == nullptr) {
                        break;
                    }
                    player->setPosition(std::min(x, roomWidth - 40.0f), -32.0f);
                    step(45);
                    save(name + "_" + suffix++);
                }
            }
        }
    }
}

}  // namespace

namespace {

// Right held, except while an enemy is within four cells ahead; jump held for 17 frames
// whenever the player stands on a floor with a wall within two cells ahead or at its edge,
// and a punch from the floor whenever a wall has held him for half a second (a wall of
// blocks) or an enemy has come within his fist's reach; right is pressed anew in each room.
// Each room of level 1 must be crossed this way, from its start to the hamburger, which leads
// on to level 2.
TEST_F(LevelScreenshotTest, LevelOneIsWalkedToTheHamburgerWithRightJumpAndPunch) {
    step(30);
    ZUGameScenePlay* scene = playScene();
    ASSERT_NE(scene, nullptr);
    const BWLevel* level = ZUTestGameState::currentLevel();
    ASSERT_EQ(level->_filename, "res/Levels/XML/level1.xml");
    const BWRoom* last = level->_rooms.back();
    engine::GameButtons& buttons = engine::GameButtons::instance();
    buttons.press(GameButton::Right, engine::InputSource::Replay);
    std::vector<int> jumps;
    std::string rooms;
    int jumpHeld = 0;
    int punches = 0;
    int stuck = 0;
    float lastX = 0.0f;
    const BWRoom* shown = nullptr;
    bool arrived = false;
    for (int i = 0; i < 4000 && !arrived; ++i) {
        scene = playScene();
        if (scene != nullptr && scene->_player != nullptr && scene->_player->isAlive()) {
            if (scene->_room != shown) {
                shown = scene->_room;
                rooms += " room " + std::to_string(shown->_index) + " at frame " +
                         std::to_string(_frame) + ";";
                // An entry that lets go of the controls (falling into water does) ignores a
                // key held from before until it is pressed anew.
                buttons.release(GameButton::Right, engine::InputSource::Replay);
                step();
                continue;
            }
            const engine::Rect box = scene->_player->getBoundingBox();
            const int ahead = int(box.maxX() / 16.0f) + 1;
            const int feet = int(-box.minY() / 16.0f + 0.5f);
            bool wall = false;
            for (int x = ahead; x <= ahead + 1; ++x) {
                for (int y = feet - 4; y < feet; ++y) {
                    const ZUSubBlock* cell = scene->getSubBlock(engine::Vec2(float(x), float(y)));
                    wall = wall || (cell != nullptr && cell->_isSolid);
                }
            }
            // The floor ends just ahead: a pit, which may hold spikes or a pool.
            bool edge = true;
            for (int x = ahead; x <= ahead + 1; ++x) {
                const ZUSubBlock* cell = scene->getSubBlock(engine::Vec2(float(x), float(feet)));
                edge = edge && cell != nullptr && !cell->_isSolid;
            }
            const bool standing = scene->_player->isOnFloor();
            stuck = (wall && std::abs(box.origin.x - lastX) < 1.0f) ? stuck + 1 : 0;
            lastX = box.origin.x;
            buttons.release(GameButton::Punch, engine::InputSource::Replay);
            // Near an enemy the walker holds his ground and lets it come into his punch.
            if (enemyAhead(*scene, box, kEnemyWait)) {
                buttons.release(GameButton::Right, engine::InputSource::Replay);
            } else {
                buttons.press(GameButton::Right, engine::InputSource::Replay);
            }
            if (standing && !scene->_player->_isPunching && enemyAhead(*scene, box, kEnemyReach)) {
                buttons.press(GameButton::Punch, engine::InputSource::Replay);
                ++punches;
            } else if (stuck >= 30 && standing) {
                buttons.press(GameButton::Punch, engine::InputSource::Replay);
                ++punches;
                stuck = 0;
            } else if (jumpHeld == 0 && (wall || edge) && standing) {
                buttons.press(GameButton::Jump, engine::InputSource::Replay);
                jumps.push_back(_frame);
                jumpHeld = 17;
            }
        }
        // The hamburger at the end of the last room takes the game on to level 2.
        arrived = shown == last &&
                  ZUTestGameState::currentLevel()->_filename == "res/Levels/XML/level2.xml";
        if (jumpHeld > 0 && --jumpHeld == 0) {
            buttons.release(GameButton::Jump, engine::InputSource::Replay);
        }
        step();
    }
    save("level1_walked_to_the_end");
    std::string list;
    for (int frame : jumps) {
        list += " " + std::to_string(frame);
    }
    std::cout << "level 1 walk: right held from frame 30; jump held 17 frames from frames" << list
              << "; " << punches << " punches\n"
              << rooms << " arrived at frame " << _frame << "\n";
    EXPECT_TRUE(arrived) << rooms;
}

}  // namespace
