/*
 * Supplies the ordinary ground block: its picture list, its size and what happens when a vehicle
 * hits it. Contact is answered with true in every case, and the only extra effect is the death of
 * a motorbike or boat rider who meets the block from the left below its top. Breaking is handed
 * over to the debris class, which reads the block's picture, colour and cell, so the block must
 * still be in its scene at that moment.
 */
#include "objects/terrain/ZUObject2x2.h"

#include "objects/terrain/ZUObjectPunchDebris.h"
#include "world/ZUObjectTypeTable.h"
#include "world/ZUWorld.h"
#include "world/ZUWorldPlayer.h"

ZUObject2x2* ZUObject2x2::create() {
    return engine::make<ZUObject2x2>();
}

ZU_OBJECT_TYPE_ENTRY(kZUObjectType2x2, ZUObject2x2)

bool ZUObject2x2::init() {
    if (!ZUObject::init()) {
        return false;
    }
    // A first picture, in place before a texture index is set.
    setSpriteFrame("Ground0.png");
    return true;
}

engine::Size ZUObject2x2::sizeInSubBlocks() const {
    return {2.0f, 2.0f};
}

// Position is the texture index, so entries must keep their order; 14 and 15 repeat entry 0 but
// still hold their places. The list is built once and shared by reference.
const std::vector<std::string>& ZUObject2x2::groundTextures() {
    static const std::vector<std::string> textures = {
        "255,170,85",                // 0
        "GroundBrownWithGrass.png",  // 1
        "177,255,59",                // 2
        "200,200,200",               // 3
        "255,20,50",                 // 4
        "180,180,180",               // 5
        "199,102,51",                // 6
        "100,50,25",                 // 7
        "Volcano_Spike.png",         // 8
        "0,25,180",                  // 9
        "80,80,140",                 // 10
        "110,40,20",                 // 11
        "190,190,190",               // 12
        "200,140,70",                // 13
        "255,170,85",                // 14
        "255,170,85",                // 15
        "255,255,0",                 // 16
        "GrassTexture_Short.png",    // 17
        "0,0,0",                     // 18, made invisible by setTextureIndex
    };
    return textures;
}

std::vector<std::string> ZUObject2x2::eligibleTextures() const {
    return groundTextures();
}

bool ZUObject2x2::collidedWithPlayer(ZUWorldPlayer* player) {
    const ZUObject* body = player != nullptr ? player->playerObject() : nullptr;
    if (body == nullptr) {
        return true;
    }
    const eZUObjectPlayerType type = player->playerType();
    if (type != kZUObjectPlayerTypeMotorbike && type != kZUObjectPlayerTypeBoat) {
        return true;
    }
    const float top = getPositionY() + getAnchorPointInPoints().y;
    const float playerBottom = body->getPositionY() - body->getAnchorPointInPoints().y;
    const float playerRight = body->getPositionX() + body->getAnchorPointInPoints().x;
    // With the block's top at 64, a player whose bottom is at 63 is resting on it and lives. One
    // at 40 is 24 points too low and dies if his right edge is still left of the block's position.
    if (top - playerBottom > kRestingTolerance && playerRight < getPositionX() &&
        _gameScene != nullptr) {
        _gameScene->playerDie();
    }
    return true;
}

void ZUObject2x2::playDebrisAnimation() {
    ZUObjectPunchDebris::scatterFragmentsOf(this, true);
}

void ZUObject2x2::setTextureIndex(unsigned int index) {
    ZUObject::setTextureIndex(index);
    // Only the drawing goes; the cells stay solid.
    if (index == kInvisibleTextureIndex) {
        setOpacity(0);
    }
}
