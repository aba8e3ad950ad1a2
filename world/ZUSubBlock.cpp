#include "world/ZUSubBlock.h"

#include <new>

ZUSubBlock* ZUSubBlock::create() {
    return engine::make<ZUSubBlock>();
}

bool ZUSubBlock::init() {
    if (!Node::init()) {
        return false;
    }
    reset();
    return true;
}
