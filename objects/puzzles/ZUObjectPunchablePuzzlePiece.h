#pragma once

#include "objects/ZUObjectWeakRef.h"
#include "objects/blocks/ZUObjectPunchable.h"

// A piece of a puzzle (type 43): the pieces of a room are linked into a chain that must be
// struck in its order. The chain's head, the piece no other type-43 piece links to, starts
// the puzzle when it enters the room; each piece struck in turn sounds, and the last one
// tells the room the puzzle is solved. A chain may go on past its last piece into other
// objects, which then break away one per strike. A piece itself never breaks.
class ZUObjectPunchablePuzzlePiece : public ZUObjectPunchable {
public:
    static constexpr const char* kStepSound = "res/Sounds/AlertBoxOpen.wav";
    static constexpr const char* kLogTag = "puzzle";

    static ZUObjectPunchablePuzzlePiece* create();

    // What the running puzzle expects next, shared by every room; never owned, and emptied
    // when that object is destroyed.
    static ZUObject* nextPuzzleObject();
    static void setNextPuzzleObject(ZUObject* object);

    std::vector<std::string> eligibleTextures() const override;
    // The puzzle step; always takes the punch.
    bool gotPunched() override;
    // A head with a partner starts its puzzle; the last head to enter wins.
    void onEnter() override;

    // Whether no type-43 description of the room links to this piece's cell.
    bool isHead() const;

protected:
    friend struct engine::Access;
    ZUObjectPunchablePuzzlePiece() = default;
    bool init() override;

    // Strikes this piece: advances, completes or breaks away what the chain leads to.
    bool puzzleStep();
};
