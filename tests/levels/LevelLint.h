#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "LevelPlayRules.h"
#include "LevelReach.h"
#include "LevelSource.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "game/support/ZUGameTest.h"
#include "game/support/ZUHeadlessScreen.h"
#include "game/support/ZUTestGameState.h"
#include "level/BWLevel.h"
#include "level/BWObjDesc.h"
#include "level/BWRoom.h"
#include "objects/ZUObject.h"
#include "scenes/ZUGameScene.h"
#include "state/ZUGlobalData.h"
#include "world/ZUObjectTypeTable.h"
#include "world/eZUObjectType.h"

// Checks a level file the way the game will meet it: read by the game's reader, each room
// built as a room scene at the level's scale. Every problem is one line naming the level,
// the room and, where there is one, the cell.
namespace lint {

constexpr int kScrollDown = 1;
constexpr int kScrollLeft = 4;
constexpr int kScrollRight = 8;
// The widest view of a fit-height level on a 16:9 window is 42.7 cells.
constexpr float kMinHorizontalFirstWidth = 43.0f;
constexpr float kMinVerticalFirstHeight = 18.0f;
// 24 cells fill the window's height in a level scaled to fit it.
constexpr float kFitHeightPoints = 384.0f;
// A standing jump rises about 6 rows: a floor further below the start is a fall.
constexpr int kFloorReach = 6;

// A flipped room mirrors each object about the width it has when made, before its texture
// index is applied (4 cells for every background picture): an object whose index changes its
// width lands off the place it was drawn at.
template <class Report>
void reportMirroredWidths(const BWRoom& room, Report&& report) {
    for (const BWObjDesc* desc : room._objDescs) {
        if (!desc->_isActive) {
            continue;
        }
        engine::RefPtr<ZUObject> made(
            ZUGameScene::createObjectFromType(eZUObjectType(desc->_type)));
        if (made == nullptr) {
            continue;
        }
        const float mirrored = made->sizeInSubBlocks().width;
        made->setTextureIndex(static_cast<unsigned int>(desc->_textureIndex));
        const float drawn = made->sizeInSubBlocks().width;
        if (drawn != mirrored) {
            report("the object of type " + std::to_string(desc->_type) + ", index " +
                   std::to_string(desc->_textureIndex) + " at " +
                   cellText(int(desc->_subBlockCoord.x), int(desc->_subBlockCoord.y)) + " is " +
                   std::to_string(int(drawn)) + " cells wide but mirrored as " +
                   std::to_string(int(mirrored)) +
                   " wide in this flipX room; only pictures 4 wide can be mirrored");
        }
    }
}

// `root` holds res/ with the levels; music is looked for in `musicDir`. `prove` adds the
// proof that the level can be finished (LevelReach.h).
inline std::vector<std::string> lintLevel(const std::string& root, const std::string& name,
                                          const std::filesystem::path& musicDir,
                                          bool prove = true) {
    std::vector<std::string> problems;
    const std::string file = "res/Levels/XML/" + name + ".xml";
    engine::RefPtr<BWLevel> level = BWLevel::levelWithFilename(file);
    if (level == nullptr || level->_rooms.empty()) {
        problems.push_back(name + ": no rooms could be read from " + root + "/" + file);
        return problems;
    }
    ZUGlobalData::getInstance()->setCurrentLevel(level.get());
    const int count = int(level->_rooms.size());
    std::vector<std::set<int>> exits(static_cast<size_t>(count));
    std::vector<engine::RefPtr<ZUGameScene>> scenes(static_cast<size_t>(count));
    bool hasEnd = false;

    for (int i = 0; i < count; ++i) {
        BWRoom* room = level->_rooms[size_t(i)];
        const std::string where = name + " room " + std::to_string(i);
        auto report = [&](const std::string& what) { problems.push_back(where + ": " + what); };

        if (room->_index != i) {
            report("index is " + std::to_string(room->_index) + ", not its position " +
                   std::to_string(i));
        }
        const std::pair<const char*, int> links[] = {{"up", room->_upRoomIndex},
                                                     {"down", room->_downRoomIndex},
                                                     {"right", room->_rightRoomIndex},
                                                     {"left", room->_leftRoomIndex}};
        for (const auto& [side, target] : links) {
            if (target == 0) {
                report(std::string(side) + " link names room 0, which can never be a neighbour");
            } else if (target >= count || target < -1) {
                report(std::string(side) + " link names room " + std::to_string(target) +
                       ", which does not exist");
            }
        }
        const std::filesystem::path music = musicDir / room->_bgMusicFileName;
        if (room->_bgMusicFileName.empty() || !std::filesystem::is_regular_file(music)) {
            report("music \"" + room->_bgMusicFileName + "\" is not in " + musicDir.string());
        }
        for (const BWObjDesc* desc : room->_objDescs) {
            hasEnd = hasEnd ||
                     (desc->_type == kZUObjectTypeHamburger && desc->_textureIndex == 0) ||
                     desc->_type == kZUObjectTypePunchableBaddieBullBoss;
        }

        engine::RefPtr<ZUGameScene> scene(ZUGameScene::createWithRoomAbstract(room));
        if (scene == nullptr) {
            report("does not build");
            continue;
        }
        scenes[size_t(i)] = scene;
        const engine::Size size = scene->_sizeInSubBlocks;
        const std::string sizeText =
            std::to_string(int(size.width)) + " x " + std::to_string(int(size.height));
        if (room->_flipX && size.width != ZUGridView::kMirrorWidth) {
            report("flipX in a room " + sizeText + " cells; mirroring needs 32 columns");
        }
        if (room->_flipX) {
            reportMirroredWidths(*room, report);
        }
        if (i == 0) {
            const int scroll = room->_scrollDirection;
            if (scroll == kScrollDown) {
                if (size.width != 32.0f || size.height < kMinVerticalFirstHeight) {
                    report("a first room scrolling down must be 32 wide and 18 or more tall, not " +
                           sizeText);
                }
            } else if ((scroll & (kScrollLeft | kScrollRight)) != 0) {
                if (size.width < kMinHorizontalFirstWidth) {
                    report("a sideways first room needs 43 or more columns, not " + sizeText);
                }
            } else {
                report("scrollDirection " + std::to_string(scroll) +
                       " sets no scale; a first room scrolls down (1) or sideways (8)");
            }
        }

        // The player stands in the two columns left of the start cell, from its row down.
        const int sx = int(room->_startupPlayerSubblockPosition.x);
        const int sy = int(room->_startupPlayerSubblockPosition.y);
        auto solid = [&](int x, int y) {
            const ZUSubBlock* cell = scene->getSubBlock(engine::Vec2(float(x), float(y)));
            return cell != nullptr && cell->_isSolid;
        };
        const std::string start = "start cell " + cellText(sx, sy);
        if (sx < 2 || sy < 0 || sx > int(size.width) || sy + 3 > int(size.height)) {
            report(start + " puts the player outside the room (" + sizeText + ")");
        } else {
            for (int y = sy; y < sy + 3; ++y) {
                for (int x = sx - 2; x < sx; ++x) {
                    if (solid(x, y)) {
                        report(start + ": the player's box meets solid cell " + cellText(x, y));
                    }
                }
            }
            bool floor = false;
            for (int y = sy + 3; y < sy + 3 + kFloorReach && !floor; ++y) {
                floor = solid(sx - 2, y) || solid(sx - 1, y);
            }
            if (!floor) {
                report(start + ": no floor within " + std::to_string(kFloorReach) +
                       " rows below the player");
            }
        }

        const RoomGrid grid(*scene);
        checkTop(grid, report);
        const float cells = 16.0f * scene->_batchNode->getScale();
        const engine::Size window = engine::Director::instance().getWinSize();
        const engine::Size view(window.width / cells, window.height / cells);
        checkView(grid, *room, view, report);
        checkOneWayView(grid, *room, view, report);
        checkPassages(grid, report);
        checkPuzzles(*room, report);
        checkTrapdoors(*scene, grid, report);
        checkChains(*scene, grid, report);
        checkPools(grid, *room, report);
        checkWater(grid, *room, report);
        checkLedgeWalkers(grid, *room, report);
        const bool fitHeight = scene->_batchNode->getScale() == window.height / kFitHeightPoints;
        checkBoss(grid, *room, fitHeight, view, report);

        // Ways on: the linked rooms, and the next room in the file through the bottom or,
        // sideways, the right edge when those have no link.
        for (const auto& [side, target] : links) {
            if (target > 0 && target < count) {
                exits[size_t(i)].insert(target);
            }
        }
        auto linked = [count](int target) { return target > 0 && target < count; };
        const bool sideways = (room->_scrollDirection & kScrollRight) != 0;
        if ((!linked(room->_downRoomIndex) || (sideways && !linked(room->_rightRoomIndex))) &&
            i + 1 < count) {
            exits[size_t(i)].insert(i + 1);
        }
    }
    // Out through the bottom: the down link, or the next room in the file.
    for (int i = 0; i < count; ++i) {
        const BWRoom* room = level->_rooms[size_t(i)];
        const int below =
            room->_downRoomIndex > 0 && room->_downRoomIndex < count ? room->_downRoomIndex : i + 1;
        if (below < count && scenes[size_t(i)] != nullptr && scenes[size_t(below)] != nullptr) {
            checkEntryFromAbove(
                RoomGrid(*scenes[size_t(i)]), i, *level->_rooms[size_t(below)],
                RoomGrid(*scenes[size_t(below)]), [&](const std::string& what) {
                    problems.push_back(name + " room " + std::to_string(below) + ": " + what);
                });
        }
    }
    // A crashed copter or boat sinks into the next room in the file when that room is
    // entered by falling into water, and leaves through the bottom edge: that edge must lead
    // there as well.
    for (int i = 0; i + 1 < count; ++i) {
        const int down = level->_rooms[size_t(i)]->_downRoomIndex;
        if (level->_rooms[size_t(i + 1)]->isWaterFallEntry() && down > 0 && down < count &&
            down != i + 1) {
            problems.push_back(name + " room " + std::to_string(i) +
                               ": a vehicle that crashes here sinks into room " +
                               std::to_string(i + 1) +
                               ", which is entered by falling into water, but the room's bottom "
                               "leads to room " +
                               std::to_string(down));
        }
    }
    std::vector<bool> reachable(size_t(count), false);
    std::vector<int> todo{0};
    reachable[0] = true;
    while (!todo.empty()) {
        const int room = todo.back();
        todo.pop_back();
        for (int target : exits[size_t(room)]) {
            if (!reachable[size_t(target)]) {
                reachable[size_t(target)] = true;
                todo.push_back(target);
            }
        }
    }
    for (int i = 0; i < count; ++i) {
        if (!reachable[size_t(i)]) {
            problems.push_back(name + " room " + std::to_string(i) +
                               ": no room before it leads here");
        }
    }
    if (!hasEnd) {
        problems.push_back(name + ": no hamburger (34, index 0) or bull boss ends the level");
    } else if (prove) {
        // Every room is shown at the first room's scale: the window's width in room points.
        const float scale = scenes[0] != nullptr ? scenes[0]->_batchNode->getScale() : 0.0f;
        const float viewWidth =
            scale > 0.0f ? engine::Director::instance().getWinSize().width / scale : 0.0f;
        reach::proveLevel(name, *level, scenes, viewWidth,
                          [&](const std::string& what) { problems.push_back(what); });
    }
    ZUTestGameState::dropLevels();
    return problems;
}

// The level names ("level1" …) of the XML files under `root`/res/Levels/XML, in order.
inline std::vector<std::string> levelNames(const std::filesystem::path& root) {
    std::vector<std::string> names;
    const std::filesystem::path dir = root / "res" / "Levels" / "XML";
    if (std::filesystem::is_directory(dir)) {
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            if (entry.path().extension() == ".xml") {
                names.push_back(entry.path().stem().string());
            }
        }
    }
    // Directory order is unspecified, so sorting keeps reports stable. The order is by text:
    // "level10" comes before "level2".
    std::sort(names.begin(), names.end());
    return names;
}

// The level-source names of the object types the game builds that no level under `root`
// places: each is something a player can never meet.
inline std::vector<std::string> typesPlacedInNoLevel(const std::filesystem::path& root) {
    std::set<int> placed;
    for (const std::string& name : levelNames(root)) {
        engine::RefPtr<BWLevel> level =
            BWLevel::levelWithFilename("res/Levels/XML/" + name + ".xml");
        if (level == nullptr) {
            continue;
        }
        for (const BWRoom* room : level->_rooms) {
            for (const BWObjDesc* desc : room->_objDescs) {
                placed.insert(desc->_type);
            }
        }
    }
    ZUTestGameState::dropLevels();
    std::vector<std::string> missing;
    for (const ZUObjectTypeInfo& info : kZUObjectTypes) {
        if (info.className != nullptr && placed.count(int(info.type)) == 0) {
            missing.push_back(info.sourceName);
        }
    }
    return missing;
}

// The engine as the lint needs it: the real sprite frames of the built res/, level files
// from `levelRoot`, a 640 × 360 window, recorded sound.
class LintFixture : public ZUGameTest {
protected:
    // The 16:9 size matters as much as the folder: the minimum room sizes and the view in cells
    // are worked out for that shape.
    void useRoots(const std::string& levelRoot) {
        useFiles(levelRoot);
        engine::Director::instance().setDesignSize(engine::Size(640, 360));
    }

    // The sprite sheet is loaded while the built res/ is the root. Tests with levels of their own
    // call useRoots again afterwards.
    void SetUp() override {
        ZUGameTest::SetUp();
        useRoots(resRoot());
        ASSERT_GT(loadSheet(), 0u);
    }

    // The sources `names` (.lvl) of folder `from` compiled into a res/ of their own, one folder
    // per process (other builds on the machine run the same tests), read from then on.
    std::filesystem::path compileLevels(const std::vector<std::string>& names,
                                        const std::filesystem::path& from, const std::string& tag) {
        const std::filesystem::path root = std::filesystem::path(testing::TempDir()) /
                                           ("bopwick-" + tag + "-" + std::to_string(::getpid()));
        const std::filesystem::path xml = root / "res" / "Levels" / "XML";
        std::filesystem::create_directories(xml);
        for (const std::string& name : names) {
            std::ifstream in(from / (name + ".lvl"));
            EXPECT_TRUE(in) << (from / (name + ".lvl"));
            std::stringstream text;
            text << in.rdbuf();
            std::ofstream(xml / (name + ".xml"))
                << levels::writeXml(levels::parseLevel(text.str(), name + ".lvl"));
        }
        useRoots(root.string());
        return root;
    }

    static std::string resRoot() { return ZUHeadlessScreen::builtRoot(); }
    // Taken from BOPWICK_RES_DIR whatever the level root is, so levels in a test folder are
    // checked against the same music.
    static std::filesystem::path musicDir() {
        return std::filesystem::path(BOPWICK_RES_DIR) / "Sounds" / "Music";
    }
};

}  // namespace lint
