#pragma once

#include "objects/puzzles/ZUObjectPunchablePuzzlePiece.h"

// A puzzle piece stepped on rather than punched (type 49). Each frame the player stands on
// it the pad flashes grey; the puzzle advances on the first frame only, since the piece is
// no longer the one expected afterwards. A punch passes through it.
class ZUObjectFloorTriggerPuzzlePiece : public ZUObjectPunchablePuzzlePiece {
public:
    static constexpr engine::ColorRGB kFlashColor{200, 200, 200};
    static constexpr float kFlashDuration = 0.2f;
    static constexpr int kFlashTag = 49;
    // The box reaches this share of its width above the piece, so that standing on it
    // touches it.
    static constexpr float kRaise = 0.1f;

    static ZUObjectFloorTriggerPuzzlePiece* create();

    engine::Rect getBoundingBox() const override;
    // The raised box, narrowed at the sides as a punchable's is but keeping its raised top:
    // the middle 80 % of it would end exactly at the piece's top, where a standing player's
    // feet only just meet it.
    engine::Rect contactBoxOf(const engine::Rect& box) const override;
    bool collidedWithPlayer(ZUWorldPlayer* player) override;
    // Goes on to what lies behind.
    bool gotPunched() override;

protected:
    friend struct engine::Access;
    ZUObjectFloorTriggerPuzzlePiece() = default;
};
