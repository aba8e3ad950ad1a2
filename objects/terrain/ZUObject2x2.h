#pragma once

#include "objects/ZUObject.h"

// The 2 × 2 ground block, solid in all four cells. Texture index 18 makes it an invisible
// solid block. A motorbike or boat that runs into its left face dies.
class ZUObject2x2 : public ZUObject {
public:
    static constexpr unsigned int kInvisibleTextureIndex = 18;
    // A player resting on the block stands within this many points of its top; a motorbike or
    // a boat lower down meeting its left half is wrecked.
    static constexpr float kRestingTolerance = 2.0f;

    static ZUObject2x2* create();
    // The list every ground block answers, and the blocks' holders with it.
    static const std::vector<std::string>& groundTextures();

    engine::Size sizeInSubBlocks() const override;
    std::vector<std::string> eligibleTextures() const override;
    bool collidedWithPlayer(ZUWorldPlayer* player) override;
    // Breaks into four falling fragments; those whose cell lies outside the room are dropped.
    void playDebrisAnimation() override;
    void setTextureIndex(unsigned int index) override;

protected:
    friend struct engine::Access;
    ZUObject2x2() = default;
    bool init() override;
};
