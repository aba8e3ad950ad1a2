/*
 * Turns a solved puzzle into loot: the cage swaps itself for a grid of rewards in one call. It
 * gives up its cells, attaches the rewards to the same scene, marks its own description inactive
 * and only then leaves the scene. Without a scene the call does nothing.
 */
#include "objects/puzzles/ZUObjectPuzzleCageSilverCastle.h"

#include "level/BWObjDesc.h"
#include "objects/blocks/ZUObjectLife.h"
#include "objects/blocks/ZUObjectPunchableMoney.h"
#include "world/ZUObjectTypeTable.h"
#include "world/ZUWorld.h"

ZUObjectPuzzleCageSilverCastle* ZUObjectPuzzleCageSilverCastle::create() {
    return engine::make<ZUObjectPuzzleCageSilverCastle>();
}

ZU_OBJECT_TYPE_ENTRY(kZUObjectTypePuzzleCageSilverCastle, ZUObjectPuzzleCageSilverCastle)

engine::Size ZUObjectPuzzleCageSilverCastle::sizeInSubBlocks() const {
    return {4.0f, 4.0f};
}

std::vector<std::string> ZUObjectPuzzleCageSilverCastle::eligibleTextures() const {
    return {kFrame};
}

void ZUObjectPuzzleCageSilverCastle::puzzleCompleteCallback() {
    if (_gameScene == nullptr) {
        return;
    }
    // The rewards are laid over the cage's own cells, so it lets go of them first.
    detachFromGrid();
    const engine::Vec2 cage = positionInSubBlocks();
    for (int i = 0; i < kRewardRows; ++i) {
        for (int j = 0; j < kRewardColumns; ++j) {
            // Integer division makes the middle 3 / 2 = 1, so the life is the reward at row 1,
            // column 1.
            const bool middle = i == kRewardRows / 2 && j == kRewardColumns / 2;
            ZUObject* reward = middle ? static_cast<ZUObject*>(ZUObjectLife::create())
                                      : static_cast<ZUObject*>(ZUObjectPunchableMoney::create());
            if (reward == nullptr) {
                continue;
            }
            // Rewards stand two cells apart: a cage at cell (10, 8) puts them in columns 9, 11 and
            // 13 and rows 6, 8 and 10.
            const engine::Vec2 cell(cage.x + 2.0f * float(j) + kRewardColumnOffset,
                                    cage.y + 2.0f * float(i) + kRewardRowOffset);
            _gameScene->attachObject(reward, cell);
            // Attached centred on the cell's corner; its top-left corner belongs there.
            const engine::Vec2 anchor = reward->getAnchorPointInPoints();
            reward->setPosition(reward->getPositionX() + anchor.x,
                                reward->getPositionY() - anchor.y);
        }
    }
    if (_objDesc != nullptr) {
        _objDesc->_isActive = false;
    }
    removeFromParent();
}
