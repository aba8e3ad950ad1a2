/*
 * Pushes a moving box out of the solid cells it meets and reports the sides that were hit. resolve
 * scans a small block of cells from the body's top-left one, filters them with boxMeetsCell, and
 * classes the rest as floor, ceiling, wall or nothing by their place relative to the body's centre
 * and by whether the neighbouring cell is free. A push changes both body and velocity, and later
 * cells in the same pass are judged by the new values, so the scan order matters.
 */
#include "player/ZUPlayerCollision.h"

#include <cmath>

namespace {

constexpr float kCell = ZUGridView::kSubBlockSize;

enum class Vertical { None, Floor, Ceiling };
enum class Horizontal { None, LeftWall, RightWall };

}  // namespace

// Points run upwards while rows run downwards, so a cell's bottom is its origin plus the negative
// height. Column 2, row 3 with 16-point cells is (32, -48, 16, -16), spanning y -64 to -48; a box
// whose bottom is exactly -48 still meets it.
bool ZUPlayerCollision::boxMeetsCell(const engine::Rect& box, const engine::Rect& cell) {
    return cell.origin.x <= box.maxX() && cell.origin.x + cell.size.width >= box.minX() &&
           cell.origin.y + cell.size.height <= box.maxY() && cell.origin.y >= box.minY();
}

ZUCollisionHits ZUPlayerCollision::resolve(ZUCollisionBody& body, engine::Vec2& velocity,
                                           const ZUCollisionShape& shape, const ZUGridView& grid) {
    ZUCollisionHits hits;
    const ZUGridView::Cells* own = body.collisionOwnCells();
    // The extra row covers a box that is out of step with the grid: a height of 4 can touch 5
    // rows.
    const int rows = int(std::ceil(shape.heightInSubBlocks + 1.0f));
    for (int i = 0; i < shape.columns; ++i) {
        for (int j = 0; j < rows; ++j) {
            // Read again for each cell, because an earlier push may have moved the body to another
            // cell.
            const engine::Vec2 first = body.collisionCell();
            const int c = int(first.x) + i;
            const int r = int(first.y) + j;
            if (!grid.isSolid(c, r, own)) {
                continue;
            }
            const float top = -kCell * float(r);
            const float left = kCell * float(c);
            if (!boxMeetsCell(body.collisionBox(), engine::Rect(left, top, kCell, -kCell))) {
                continue;
            }
            const engine::Vec2 position = body.collisionPosition();
            const engine::Vec2 anchor = body.collisionAnchor();

            Vertical vertical = Vertical::None;
            // A top below the centre makes the cell a floor candidate. The cell above must be
            // free, so buried cells of a stack give no floor. At the room's edge the whole cell is
            // skipped, its wall test included.
            if (top < position.y) {
                if (!grid.isInRoom(c, r - 1)) {
                    continue;
                }
                if (grid.isFree(c, r - 1, own)) {
                    vertical = Vertical::Floor;
                }
            } else if (velocity.y >= 0.0f) {
                if (!grid.isInRoom(c, r + 1)) {
                    continue;
                }
                // Reached only when the body is not falling; a floor push earlier in the pass sets
                // velocity.y to 0 and so opens this test for later cells.
                if (grid.isFree(c, r + 1, own)) {
                    vertical = Vertical::Ceiling;
                }
            }

            // A cell that only touches the box's top or bottom edge is no wall: the crouch
            // slides under a ceiling exactly its height, and walking over a one-cell gap does
            // not snag on the far side's edge.
            const engine::Rect box = body.collisionBox();
            const bool besideCell = box.minY() < top && box.maxY() > top - kCell;
            Horizontal horizontal = Horizontal::None;
            if (left + kCell < position.x) {
                if (!grid.isInRoom(c + 1, r)) {
                    continue;
                }
                if (besideCell && grid.isFree(c + 1, r, own)) {
                    horizontal = Horizontal::LeftWall;
                }
            } else if (shape.collidesOnRight && left > position.x) {
                if (!grid.isInRoom(c - 1, r)) {
                    continue;
                }
                if (besideCell && grid.isFree(c - 1, r, own)) {
                    horizontal = Horizontal::RightWall;
                }
            }

            // Both: where the body was before this frame's step decides whether it met the
            // cell from the side or from above or below.
            if (vertical != Vertical::None && horizontal != Horizontal::None) {
                // Take a cell from x 32 to 48, a half width of 8 and the body now at 54. A step of
                // -4 puts the previous left edge at 50, clear of the cell, so the wall stays and
                // the vertical hit goes. A step of -1 puts it at 47, already over the cell, so the
                // wall goes. At most one of the two survives.
                const float previousX = position.x - velocity.x;
                const float previousLeft = previousX - anchor.x;
                const float previousRight = previousX + anchor.x;
                if (horizontal == Horizontal::LeftWall && !(previousLeft >= left + kCell)) {
                    horizontal = Horizontal::None;
                }
                if (horizontal == Horizontal::RightWall && !(previousRight <= left)) {
                    horizontal = Horizontal::None;
                }
                if (!(previousLeft < left + kCell && previousRight > left)) {
                    vertical = Vertical::None;
                }
            }

            // Each push is written as the place it leads to, so a box resting on a cell
            // touches it exactly and still meets it in the next frame.
            if (vertical == Vertical::Floor) {
                body.moveCollisionBodyTo(engine::Vec2(position.x, top + anchor.y));
                velocity.y = 0.0f;
                hits.floor = true;
            } else if (vertical == Vertical::Ceiling) {
                body.moveCollisionBodyTo(engine::Vec2(position.x, top - kCell - anchor.y));
                velocity.y = 0.0f;
                hits.ceiling = true;
            } else if (horizontal == Horizontal::LeftWall) {
                body.moveCollisionBodyTo(
                    engine::Vec2(left + kCell + anchor.x + kWallPushMargin, position.y));
                velocity.x = 0.0f;
                hits.wallLeft = true;
            } else if (horizontal == Horizontal::RightWall) {
                body.moveCollisionBodyTo(
                    engine::Vec2(left - anchor.x - kWallPushMargin, position.y));
                velocity.x = 0.0f;
                hits.wallRight = true;
            }
        }
    }
    return hits;
}
