#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "world/ZUGridView.h"

// What the collision pass moves: a box on the grid. The player is one; a test can be one
// with a plain rectangle.
class ZUCollisionBody {
public:
    virtual ~ZUCollisionBody() = default;

    // The centre and the half size in points (the anchor of a centred box).
    virtual engine::Vec2 collisionPosition() const = 0;
    virtual engine::Vec2 collisionAnchor() const = 0;
    virtual engine::Rect collisionBox() const = 0;
    // The cell under the box's top-left corner.
    virtual engine::Vec2 collisionCell() const = 0;
    // The cells the body holds itself; they never count as obstacles.
    virtual const ZUGridView::Cells* collisionOwnCells() const = 0;
    virtual void moveCollisionBodyTo(const engine::Vec2& position) = 0;
};

// How much of the grid a pass looks at, and which sides it pushes from.
struct ZUCollisionShape {
    int columns = 3;                 // from the body's first column
    float heightInSubBlocks = 0.0f;  // rows scanned: ceil(height + 1)
    bool collidesOnRight = true;     // false: cells to the right never push back
};

// What a pass met.
struct ZUCollisionHits {
    bool ceiling = false;
    bool floor = false;
    bool wallLeft = false;
    bool wallRight = false;
};

// The player's collision with the room's solid cells, as a function of a box, its velocity
// and the grid.
class ZUPlayerCollision {
public:
    // One pass over the cells around the body, pushing it out of solid ones and zeroing the
    // velocity along each push. A push moves the body's cell, and the rest of the scan with
    // it. `velocity` is this frame's step.
    static ZUCollisionHits resolve(ZUCollisionBody& body, engine::Vec2& velocity,
                                   const ZUCollisionShape& shape, const ZUGridView& grid);

    // `cell` is a cell as top-left corner (x, y), width and a negative height. Edges touching
    // count as meeting.
    static bool boxMeetsCell(const engine::Rect& box, const engine::Rect& cell);

    // Between a push and the wall it leaves, so the box does not meet the wall again.
    static constexpr float kWallPushMargin = 0.001f;
};
