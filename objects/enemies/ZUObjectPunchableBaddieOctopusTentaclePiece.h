#pragma once

#include "objects/enemies/ZUObjectPunchableBaddie.h"

// One of the eight pieces of the octopus's arm, made by the octopus, which also moves it. It
// kills on contact and one punch sends it up in smoke, like any enemy.
class ZUObjectPunchableBaddieOctopusTentaclePiece : public ZUObjectPunchableBaddie {
public:
    static constexpr float kScale = 2.0f;

    static ZUObjectPunchableBaddieOctopusTentaclePiece* create();

    bool shouldAquireLocalSubBlockAsSolid(int x, int y) const override;
    engine::Size sizeInSubBlocks() const override;
    std::vector<std::string> eligibleTextures() const override;

protected:
    friend struct engine::Access;
    ZUObjectPunchableBaddieOctopusTentaclePiece() = default;
    bool init() override;
};
