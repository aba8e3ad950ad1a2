#pragma once

// What a collectable hands the player when taken. The question-mark block's prize index
// counts through the first three; the numbers are fixed because the prize cycle and the
// blocks depend on them.
enum eZUCollectableItem : int {
    kZUCollectableItemRing = 0,
    kZUCollectableItemGhost = 1,  // never handed out: the block releases a ghost instead
    kZUCollectableItemLife = 2,
    kZUCollectableItemCoin = 3,
    kZUCollectableItemShudder = 4,
};
