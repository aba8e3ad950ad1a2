#pragma once

#include "engine/scene/Node.h"

// One cell of a room's grid. A node only to be reference-counted: the room scene and the
// objects that claim the cell both hold it.
class ZUSubBlock : public engine::Node {
public:
    static ZUSubBlock* create();

    void reset() { _isSolid = false; }

    bool _isSolid = false;  // blocks movement

protected:
    friend struct engine::Access;
    ZUSubBlock() = default;
    bool init() override;
};
