#pragma once

#include "objects/ZUObject.h"

// A solid cage of 4 × 4 cells (type 44) that opens when the room's puzzle is solved: it
// leaves a 3 × 3 pattern of rewards, eight money blocks around a life, over the 6 × 6 cells
// from one column left and two rows above its own top-left cell, and is gone for the rest
// of the level.
class ZUObjectPuzzleCageSilverCastle : public ZUObject {
public:
    static constexpr const char* kFrame = "SilverCastleCage.png";
    static constexpr int kRewardRows = 3;
    static constexpr int kRewardColumns = 3;
    // The rewards start this far left of and above the cage's top-left cell.
    static constexpr float kRewardColumnOffset = -1.0f;
    static constexpr float kRewardRowOffset = -2.0f;

    static ZUObjectPuzzleCageSilverCastle* create();

    engine::Size sizeInSubBlocks() const override;
    std::vector<std::string> eligibleTextures() const override;
    void puzzleCompleteCallback() override;

protected:
    friend struct engine::Access;
    ZUObjectPuzzleCageSilverCastle() = default;
};
