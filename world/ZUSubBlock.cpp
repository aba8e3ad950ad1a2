/*
 * Creates grid cells; initialising one leaves it non-solid.
 */
#include "world/ZUSubBlock.h"

ZUSubBlock* ZUSubBlock::create() {
    return engine::make<ZUSubBlock>();
}

bool ZUSubBlock::init() {
    if (!Node::init()) {
        return false;
    }
    // Reached only if the base initialised.
    reset();
    return true;
}
