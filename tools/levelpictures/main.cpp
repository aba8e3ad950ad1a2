// Writes a picture of every level for its authors: each room drawn whole by the game at a
// quarter of a point a pixel, under a header naming it, how it scrolls, the form the hero
// starts in and where its ways out lead. The hero stands at the start cell; labels mark the
// edges that lead on and the level's end.
//
//   bopwick_level_pictures ROOT OUT   (ROOT holds res/; OUT gets levelN.png)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/platform/LocalFiles.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "engine/sdl/SdlImage.h"
#include "engine/sdl/SdlRenderer.h"
#include "level/BWLevel.h"
#include "level/BWObjDesc.h"
#include "level/BWRoom.h"
#include "level/ZUScrollDirection.h"
#include "scenes/ZUGameScene.h"
#include "scenes/ZUGameScenePlay.h"
#include "state/ZUGlobalData.h"
#include "ui/ZUBMFont.h"
#include "world/ZUObjectTypeTable.h"

namespace {

// A cell is 16 points in the game and 4 pixels here, so the scale is 0.25. What sits under the
// scaled batch node is placed in points; labels and picture sizes are worked out in pixels
// straight from kCellPixels.
constexpr float kCellPixels = 4.0f;
constexpr float kPointsPerCell = 16.0f;
constexpr int kHeaderHeight = 28;
constexpr int kGap = 6;
constexpr int kMinWidth = 480;
constexpr int kHamburgerType = kZUObjectTypeHamburger;
constexpr int kBullBossType = kZUObjectTypePunchableBaddieBullBoss;
constexpr const char* kSheet = "res/InGameGFX/GameSprites.plist";
constexpr const char* kHeroFrame = "StandardStanding.png";
const engine::ColorRGB kLabelColour{255, 255, 120};
const engine::ColorRGB kHeaderColour{255, 255, 255};

const char* formName(int form) {
    // The bound 6 below must follow the length of this array. A value outside 0 to 5 reads as
    // WALKING.
    static const char* const kNames[] = {"WALKING",       "SWIMMING",    "ON THE MOTORBIKE",
                                         "IN THE COPTER", "IN THE BOAT", "FALLING INTO WATER"};
    return form >= 0 && form < 6 ? kNames[form] : "WALKING";
}

// Joins the directions held in one scroll value, so a room with Down and Right set gives "DOWN AND
// RIGHT". Down and LockDown share one word, and a value with none of the tested directions gives
// "NOWHERE".
std::string scrollName(int scroll) {
    std::string text;
    auto add = [&](const char* what) { text += (text.empty() ? "" : " AND ") + std::string(what); };
    if (hasScrollDirection(scroll, ZUScrollDirection::Down) ||
        hasScrollDirection(scroll, ZUScrollDirection::LockDown)) {
        add("DOWN");
    }
    if (hasScrollDirection(scroll, ZUScrollDirection::Left)) {
        add("LEFT");
    }
    if (hasScrollDirection(scroll, ZUScrollDirection::Right)) {
        add("RIGHT");
    }
    return text.empty() ? "NOWHERE" : text;
}

// Zero and negative numbers both mean no link, so room 0 can't be a target, and a number past the
// last room counts as no link too.
bool linked(int target, int count) {
    return target > 0 && target < count;
}

// Where each edge leads, as the play scene decides it: the bottom always (its link or the
// next room), the other three only in a room that scrolls right, the right edge falling back
// to the next room except in the one level where it needs its link.
struct Ways {
    // -1 means the edge leads nowhere. drawRoom tests for more than 0, which holds for every real
    // target, since linked() refuses 0 and a next room is at least 1.
    int up = -1, down = -1, right = -1, left = -1;
};

Ways waysOut(const BWRoom& room, int index, int count, bool rightNeedsLink) {
    Ways ways;
    const bool sideways = hasScrollDirection(room._scrollDirection, ZUScrollDirection::Right);
    // With 5 rooms, room 2 without a link leads down to 3, while room 4 has no next room and gets
    // -1.
    ways.down = linked(room._downRoomIndex, count) ? room._downRoomIndex
                                                   : (index + 1 < count ? index + 1 : -1);
    if (sideways) {
        ways.up = linked(room._upRoomIndex, count) ? room._upRoomIndex : -1;
        ways.left = linked(room._leftRoomIndex, count) ? room._leftRoomIndex : -1;
        ways.right = linked(room._rightRoomIndex, count)    ? room._rightRoomIndex
                     : rightNeedsLink || index + 1 >= count ? -1
                                                            : index + 1;
    }
    return ways;
}

// The anchor is the top-left corner, so the text runs right and down from x, y. When no font
// object can be made, nothing is added to the parent and null comes back; drawRoom then simply
// goes without that label.
ZUBMFont* label(engine::Node* parent, const std::string& text, float x, float y,
                const engine::ColorRGB& colour) {
    ZUBMFont* font = ZUBMFont::createWithString(text, true);
    if (font == nullptr) {
        return nullptr;
    }
    font->setHorizontalAlignment(ZUBMFont::kTextAlignmentLeft, true);
    font->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    font->setPosition(x, y);
    font->setColor(colour);
    parent->addChild(font, 10);
    return font;
}

// The image is the whole canvas; width and height tell which part of it, from the top-left corner,
// belongs to the room. A room that does not build leaves an empty image and height 0, so drawLevel
// adds only the gap for it.
struct Picture {
    engine::SdlImage image;
    int width = 0;
    int height = 0;
};

// One room drawn on the canvas: the header at the top, the room below it.
Picture drawRoom(BWLevel& level, int index, engine::SdlRenderer& renderer, int canvasHeight,
                 bool first) {
    BWRoom* room = level._rooms[size_t(index)];
    const int count = int(level._rooms.size());
    room->reset();
    ZUGameScene* scene = ZUGameScene::createWithRoomAbstract(room);
    Picture picture;
    if (scene == nullptr) {
        std::fprintf(stderr, "room %d does not build\n", index);
        return picture;
    }
    const engine::Size cells = scene->_sizeInSubBlocks;
    const float scale = kCellPixels / kPointsPerCell;
    const float roomHeight = std::ceil(cells.height * kCellPixels);
    picture.width = std::max(kMinWidth, int(std::ceil(cells.width * kCellPixels)));
    picture.height = kHeaderHeight + int(roomHeight);
    // The room's top edge sits under the header.
    const float top = float(canvasHeight - kHeaderHeight);
    scene->_batchNode->setScale(scale);
    // The batch node's origin becomes the room's top-left corner, and rooms hang down from it into
    // negative y: cell row 10 is at -160 points, which the scale turns into 40 pixels below top.
    scene->_batchNode->setPosition(0.0f, top);

    // The hero's top-right corner is at the start cell's top-left corner.
    if (engine::Sprite* hero = engine::Sprite::createWithSpriteFrameName(kHeroFrame)) {
        const engine::Size size = hero->getContentSize();
        hero->setPosition(
            kPointsPerCell * room->_startupPlayerSubblockPosition.x - size.width / 2.0f,
            -kPointsPerCell * room->_startupPlayerSubblockPosition.y - size.height / 2.0f);
        scene->_batchNode->addChild(hero, 100);
    }

    const Ways ways =
        waysOut(*room, index, count, level._filename == ZUGameScenePlay::kNoRightExitLevel);
    std::string header = "ROOM " + std::to_string(index) + ", " + std::to_string(int(cells.width)) +
                         " BY " + std::to_string(int(cells.height)) + ". SCROLLS " +
                         scrollName(room->_scrollDirection) + ". STARTS " +
                         formName(room->_startupPlayerType);
    if (first) {
        // The stem loses its first five characters, so "level12" gives "12". The min keeps substr
        // from throwing on a shorter name.
        const std::string name = std::filesystem::path(level._filename).stem().string();
        header = "LEVEL " + name.substr(std::min(name.size(), size_t(5))) + ": " + header;
    }
    std::string exits;
    // Edges set to -1 add nothing; the others are joined with commas, as in "UP TO 3, BOTTOM TO
    // 5".
    auto way = [&](const char* edge, int target) {
        if (target > 0) {
            exits +=
                std::string(exits.empty() ? "" : ", ") + edge + " TO " + std::to_string(target);
        }
    };
    way("UP", ways.up);
    way("BOTTOM", ways.down);
    way("RIGHT", ways.right);
    way("LEFT", ways.left);
    if (exits.empty()) {
        exits = "NO WAY ON";
    }
    const float height = float(canvasHeight);
    // Both lines start inside the 28-pixel header band, 2 and 15 pixels below the canvas top.
    // Their parent is the scene and not the batch node, so the 0.25 scale does not shrink them.
    label(scene, header, 2.0f, height - 2.0f, kHeaderColour);
    label(scene, exits, 2.0f, height - 15.0f, kLabelColour);

    // Labels on the edges that lead on and over the level's end.
    const float roomWidth = cells.width * kCellPixels;
    if (ways.right > 0) {
        label(scene, "TO " + std::to_string(ways.right), roomWidth - 34.0f, top - roomHeight / 2.0f,
              kLabelColour);
    }
    if (ways.left > 0) {
        label(scene, "TO " + std::to_string(ways.left), 2.0f, top - roomHeight / 2.0f,
              kLabelColour);
    }
    if (ways.up > 0) {
        label(scene, "UP " + std::to_string(ways.up), roomWidth / 2.0f, top - 2.0f, kLabelColour);
    }
    for (const BWObjDesc* desc : room->_objDescs) {
        const bool end = (desc->_type == kHamburgerType) || desc->_type == kBullBossType;
        if (!end || !desc->_isActive) {
            continue;
        }
        const char* what = desc->_type == kBullBossType ? "BOSS"
                           : desc->_textureIndex == 0   ? "END"
                                                        : "CROWN";
        // Cell rows count downwards while canvas y counts upwards, hence the minus; the extra 12
        // pixels start the text above the cell's top edge.
        label(scene, what, desc->_subBlockCoord.x * kCellPixels - 4.0f,
              top - desc->_subBlockCoord.y * kCellPixels + 12.0f, kLabelColour);
    }

    engine::Director& director = engine::Director::instance();
    const engine::ColorRGBA clear = room->_backgroundClearColor;
    // One negative component, such as the -.1 that a level source's "keep" is written as, turns
    // the whole clear colour black.
    director.setClearColor(clear.r >= 0.0f && clear.g >= 0.0f && clear.b >= 0.0f
                               ? clear
                               : engine::ColorRGBA{0.0f, 0.0f, 0.0f, 1.0f});
    if (director.getRunningScene() == nullptr) {
        director.runWithScene(scene);
    } else {
        director.replaceScene(scene);
    }
    // Objects that size themselves as they enter (water) are drawn from the second frame.
    director.stepFrame();
    director.stepFrame();
    std::optional<engine::SdlImage> frame = renderer.readLastFrame();
    // Without a frame the image stays empty but the height stands, so the sheet keeps a blank
    // space for this room.
    if (frame) {
        picture.image = *frame;
    }
    return picture;
}

// The room's pictures one under the other.
bool drawLevel(const std::string& file, const std::filesystem::path& out) {
    engine::RefPtr<BWLevel> level = BWLevel::levelWithFilename(file);
    if (level == nullptr || level->_rooms.empty()) {
        std::fprintf(stderr, "%s: no rooms\n", file.c_str());
        return false;
    }
    ZUGlobalData::getInstance()->setCurrentLevel(level.get());
    // One canvas serves all rooms of the level, so it takes the widest width and the tallest
    // height: rooms of 200 x 20 and 40 x 30 cells need 800 x 148 pixels, header included.
    int canvasWidth = kMinWidth;
    int canvasHeight = 0;
    for (const BWRoom* room : level->_rooms) {
        const engine::Size cells = ZUGameScene::calculateRoomSize(room);
        canvasWidth = std::max(canvasWidth, int(std::ceil(cells.width * kCellPixels)));
        canvasHeight =
            std::max(canvasHeight, kHeaderHeight + int(std::ceil(cells.height * kCellPixels)));
    }
    std::unique_ptr<engine::SdlRenderer> renderer =
        engine::SdlRenderer::createHeadless(canvasWidth, canvasHeight);
    if (renderer == nullptr) {
        return false;
    }
    engine::Director& director = engine::Director::instance();
    director.setRenderer(renderer.get());
    // Measuring the rooms built their objects before there was a renderer, and the pictures
    // loaded then (the water's) were cached without pixels.
    engine::TextureCache::instance().removeAll();
    director.setDesignSize(engine::Size(float(canvasWidth), float(canvasHeight)));
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(kSheet);

    std::vector<Picture> pictures;
    int total = 0;
    for (int i = 0; i < int(level->_rooms.size()); ++i) {
        pictures.push_back(drawRoom(*level, i, *renderer, canvasHeight, i == 0));
        // Each picture is followed by a gap, the last one too, so total equals the y that the copy
        // loop ends on.
        total += pictures.back().height + kGap;
    }
    engine::SdlImage sheet(canvasWidth, total);
    int y = 0;
    for (const Picture& picture : pictures) {
        // A room sits at the top of a canvas that may be larger, so copying its own height from
        // row 0 leaves out the unused rest.
        for (int row = 0; row < picture.height && !picture.image.empty(); ++row) {
            for (int column = 0; column < picture.width; ++column) {
                sheet.setPixel(column, y + row, picture.image.pixel(column, row));
            }
        }
        y += picture.height + kGap;
    }
    // The director outlives this call, so it is reset and its plain renderer pointer cleared
    // before the renderer is destroyed; in the other order it would be left pointing at a dead
    // object.
    director.reset();
    director.setRenderer(nullptr);
    renderer.reset();
    const std::string name = std::filesystem::path(file).stem().string();
    const std::filesystem::path path = out / (name + ".png");
    if (!sheet.savePng(path.string())) {
        return false;
    }
    std::printf("%s\n", path.string().c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s ROOT OUT (ROOT holds res/)\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    const std::filesystem::path out = argv[2];
    std::filesystem::create_directories(out);
    engine::Platform::instance().setFiles(std::make_unique<engine::LocalFiles>(root.string()));
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(root / "res/Levels/XML")) {
        if (entry.path().extension() == ".xml") {
            // Paths stay relative to ROOT, because the platform's file access was rooted there
            // above.
            files.push_back("res/Levels/XML/" + entry.path().filename().string());
        }
    }
    // directory_iterator gives no fixed order. Sorting as text makes runs repeatable, and puts
    // level10 before level2.
    std::sort(files.begin(), files.end());
    // Finding no level at all counts as a failure.
    bool ok = !files.empty();
    for (const std::string& file : files) {
        // drawLevel stands left of &&, so a failed level does not stop the ones after it but still
        // makes the exit code 1.
        ok = drawLevel(file, out) && ok;
    }
    return ok ? 0 : 1;
}
