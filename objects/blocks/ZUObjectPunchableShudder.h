#pragma once

#include "objects/blocks/ZUObjectPunchableCollectable.h"

// A block (type 7) that breaks like a plain one but shakes the player who punched it for a
// second. Entering its room anew brings it back.
class ZUObjectPunchableShudder : public ZUObjectPunchableCollectable {
public:
    static constexpr const char* kFrame = "ShudderBlock.png";

    static ZUObjectPunchableShudder* create();

    std::vector<std::string> eligibleTextures() const override;
    bool gotPunched() override;

protected:
    friend struct engine::Access;
    ZUObjectPunchableShudder() = default;
    bool init() override;
};
