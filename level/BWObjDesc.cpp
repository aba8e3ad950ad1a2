/*
 * Makes room object descriptions and resets them to blank values; initialisation runs the same
 * reset once the node is ready.
 */
#include "level/BWObjDesc.h"

BWObjDesc* BWObjDesc::create() {
    return engine::make<BWObjDesc>();
}

bool BWObjDesc::init() {
    if (!Node::init()) {
        return false;
    }
    reset();
    return true;
}

void BWObjDesc::reset() {
    _subBlockCoord = engine::Vec2(0.0f, 0.0f);
    _type = 0;
    _orientation = 0;
    _textureIndex = 0;
    _isActive = true;
}
