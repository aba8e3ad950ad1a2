/*
 * Creates autoreleased sub-blocks, giving null when allocation or set-up fails and resetting each
 * new one.
 */
#include "scenes/world/ZUSubBlock.h"

#include <new>

ZUSubBlock* ZUSubBlock::create() {
    auto* subBlock = new (std::nothrow) ZUSubBlock();
    return engine::autoreleasedOrNull(subBlock, subBlock && subBlock->init());
}

bool ZUSubBlock::init() {
    if (!Node::init()) {
        return false;
    }
    reset();
    return true;
}
