#pragma once

#include "objects/ZUObject.h"

// Grass two cells wide and three high: the player walks through the top row and stands on
// the two below. It is drawn in front of the player and every other object.
class ZUObjectGrassFloor : public ZUObject {
public:
    static ZUObjectGrassFloor* create();

    void onEnter() override;
    engine::Size sizeInSubBlocks() const override;
    std::vector<std::string> eligibleTextures() const override;
    bool shouldAquireLocalSubBlockAsSolid(int x, int y) const override;

protected:
    friend struct engine::Access;
    ZUObjectGrassFloor() = default;
};
