#pragma once

#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

// One object of a room as the level file describes it. A node only to be reference-counted
// and kept in a retaining vector; never added to a scene.
class BWObjDesc : public engine::Node {
public:
    static BWObjDesc* create();

    // Back to the values of a new description, for descriptions built in code. The partner
    // cell is left as it is.
    void reset();

    engine::Vec2 _subBlockCoord;  // column from the left, row from the top
    int _type = 0;                // eZUObjectType
    int _orientation = 0;         // eZUObjectOrientation
    int _textureIndex = 0;
    engine::Vec2 _entangledObjectCoord;  // (-1, -1) or (0, 0): no partner
    bool _isActive = true;               // false once destroyed or collected for good

protected:
    friend struct engine::Access;
    BWObjDesc() = default;
    bool init() override;
};
