#pragma once

#include "engine/base/Vec2.h"
#include "objects/enemies/ZUObjectPunchableBaddie.h"
#include "world/ZUGridView.h"

// An enemy that walks, swims or flies to and fro at a constant speed, turning at walls and at
// the room's edges but not at ledges. A species sets its speed (and, if it is not its height,
// how many rows its wall test covers) after this class's initialisation, and lays any motion
// of its own over the pacing step through moveAfterPacing.
//
// The wall test looks at the object's own left column and at the column just right of it,
// so a pacer turns on touching a wall on its right, but on its left only once its left edge
// has entered the wall's column. The player's cells are no wall: an enemy walks into him.
class ZUObjectpunchablebaddiepacing : public ZUObjectPunchableBaddie {
public:
    // Frames after a turn before the next one; the counter starts high so that a wall met
    // at once turns at once.
    static constexpr int kFramesBetweenTurns = 27;
    static constexpr int kFramesSinceTurnAtStart = 100;

    static ZUObjectpunchablebaddiepacing* create();

    // The pacing step, then the species' own motion.
    void update(float dt) override;

    float _paceSpeed = 0.0f;  // points a frame; negative is to the left
    int _framesSinceTurn = 0;
    int _wallScanRows = 0;        // rows of the wall test, from the object's top row down
    float _verticalSpeed = 0.0f;  // points a frame, upwards; only the falling species move so

protected:
    friend struct engine::Access;
    ZUObjectpunchablebaddiepacing() = default;
    bool init() override;

    // What a species adds after each pacing step; nothing here.
    virtual void moveAfterPacing() {}

    // Move by the pace speed, claim the new cells, turn when blocked, face the way it goes.
    void pacingStep();
    // The shared gravity rule of the falling species: whether the row just under the
    // object, from the column its left edge rounds up to, lets it fall. A cell of the
    // player lets it fall into him, even after a solid cell.
    bool isFreeBelow() const;
    // Snaps y up to the next multiple of a cell, onto the floor it has sunk into.
    void snapUpToRow();
    // One frame of the falling species: moves by _verticalSpeed, then falls faster while the
    // row under it is free (true), or snaps onto the floor it has sunk into (false).
    bool fallStep();
    // The player's cells, or none without a player.
    const ZUGridView::Cells* playerCells() const;
    // Whether a cell exists and holds one of the player's cells.
    bool isPlayerCell(const ZUSubBlock* cell) const;
};
