#pragma once

#include "objects/ZUObject.h"

// A fragment of a broken block: it flies off sideways, falls and spins, and leaves the room
// once it is off screen. All motion is per frame.
class ZUObjectPunchDebris : public ZUObject {
public:
    static constexpr const char* kBreakSound = "res/Sounds/Block Fall Apart 4.wav";

    static ZUObjectPunchDebris* create();

    // Breaks `block` into one fragment per cell, starting at the cells (column + 2c,
    // row + 2r) of its top-left cell, which for a 2 × 2 block are its four corners; then plays
    // the break sound. With `keepInsideRoom` a fragment whose cell is not inside the room is
    // dropped.
    static void scatterFragmentsOf(ZUObject* block, bool keepInsideRoom);

    void update(float dt) override;
    engine::Size sizeInSubBlocks() const override;
    std::vector<std::string> eligibleTextures() const override;
    bool shouldAquireLocalSubBlockAsSolid(int x, int y) const override;

    float _velocityX = 0.0f;  // points per frame
    float _velocityY = 0.0f;

protected:
    friend struct engine::Access;
    ZUObjectPunchDebris() = default;
};
