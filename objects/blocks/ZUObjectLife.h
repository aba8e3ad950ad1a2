#pragma once

#include "objects/blocks/ZUObjectPunchableQMark.h"

// An extra life (type 42) lying in the room ready to be taken; it blocks nothing. Taken, it
// flies to the HUD's life counter.
class ZUObjectLife : public ZUObjectPunchableQMark {
public:
    static constexpr int kZOrder = 2147483637;
    static constexpr const char* kFrame = "Life.png";

    static ZUObjectLife* create();

    std::vector<std::string> eligibleTextures() const override;
    bool shouldAquireLocalSubBlockAsSolid(int x, int y) const override;
    // Above the room's blocks.
    void onEnter() override;

protected:
    friend struct engine::Access;
    ZUObjectLife() = default;
    bool init() override;
};
