#pragma once

#include <cstddef>

#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/base/Vector.h"
#include "world/ZUSubBlock.h"

// The room's grid of cells as everything on it asks about it: which cell holds a point, where
// a cell lies, whether it is in the room and whether it blocks. It does not own the cells; the
// room scene does, and hands out a view over them.
//
// Units: a cell is 16 points of the room layer. Columns grow to the right from 0, rows grow
// downwards from 0 while y grows upwards, so cell (c, r) covers x from 16c to 16c + 16 and y
// from -16r - 16 to -16r.
//
// Solid tests can leave out one object's own cells (`except`, the cells it claimed): the
// player claims the cells it covers as solid, and neither it nor the enemies that pace
// toward it count those as walls.
class ZUGridView {
public:
    static constexpr float kSubBlockSize = 16.0f;
    // Far beyond any room; keeps a broken position from overflowing the cell arithmetic.
    static constexpr float kCellLimit = 1.0e6f;
    // Rooms laid out flipped are mirrored about a width of 32 cells.
    static constexpr float kMirrorWidth = 32.0f;
    // Where something `width` cells wide that a level file puts at `column` stands in a room
    // laid out flipped (and back: mirroring twice gives the column again).
    static constexpr float mirroredColumn(float column, float width) {
        return kMirrorWidth - width - column;
    }

    using Cells = engine::Vector<ZUSubBlock>;

    // A grid with no cells: nothing is in the room.
    ZUGridView() = default;
    // `cells` row-major, `columns` × `rows` of them; `sizeInSubBlocks` is the room's size,
    // which may be fractional (the grid is rounded up).
    ZUGridView(const Cells* cells, size_t columns, size_t rows, engine::Size sizeInSubBlocks);

    // --- Conversions ----------------------------------------------------------------------
    // The column or row holding a coordinate, cut toward zero and held within ±kCellLimit (a
    // value that is not a number gives −kCellLimit).
    static int columnOf(float x);
    // A count or index of cells, cut and held the same way.
    static int wholeCells(float cells);
    static int rowOf(float y);
    // The cell under a point, each coordinate cut toward zero, unbounded.
    static engine::Vec2 cellOfPoint(const engine::Vec2& point);
    // The top-left corner of a cell (which may be fractional).
    static engine::Vec2 pointOfCell(const engine::Vec2& cell);
    // The cell's square in room-layer coordinates (origin at its bottom-left corner).
    static engine::Rect cellRect(int column, int row);

    // --- The grid -------------------------------------------------------------------------
    const engine::Size& sizeInSubBlocks() const { return _sizeInSubBlocks; }
    size_t columns() const { return _columns; }
    size_t rows() const { return _rows; }
    // The cell at (c, r), each cut to a whole number; null outside the grid.
    ZUSubBlock* subBlock(const engine::Vec2& cell) const;
    ZUSubBlock* subBlock(int column, int row) const;
    bool isInRoom(int column, int row) const { return subBlock(column, row) != nullptr; }
    // In the room, solid and not one of `except`.
    bool isSolid(int column, int row, const Cells* except = nullptr) const;
    // In the room and either not solid or one of `except`.
    bool isFree(int column, int row, const Cells* except = nullptr) const;
    // Whether any of `rowCount` cells of a column, from `firstRow` down, is solid.
    bool anySolidInColumn(int column, int firstRow, int rowCount,
                          const Cells* except = nullptr) const;
    // Whether any of `columnCount` cells of a row, from `firstColumn` rightwards, is solid.
    bool anySolidInRow(int row, int firstColumn, int columnCount,
                       const Cells* except = nullptr) const;

private:
    const Cells* _cells = nullptr;
    size_t _columns = 0;
    size_t _rows = 0;
    engine::Size _sizeInSubBlocks;
};
