#pragma once

#include "objects/blocks/ZUObjectPunchable.h"

// A breakable block (type 4): one punch and it is gone. The level tints it with one of seven
// colours; entering its room anew brings it back.
class ZUObjectPunchablePlain : public ZUObjectPunchable {
public:
    static constexpr const char* kFrame = "PunchablePlain0.png";

    static ZUObjectPunchablePlain* create();

    std::vector<std::string> eligibleTextures() const override;
    bool gotPunched() override;

protected:
    friend struct engine::Access;
    ZUObjectPunchablePlain() = default;
    bool init() override;
};
