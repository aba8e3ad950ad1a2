/*
 * Converts between room-layer points and cells, and answers whether cells block. Every grid
 * question goes through subBlock, which gives null outside the room, so the solid and free tests
 * need no bounds checks of their own. The view keeps only a pointer to the cells, which must
 * outlive it and number at least columns × rows.
 */
#include "world/ZUGridView.h"

#include <algorithm>
#include <cmath>

namespace {

bool isOwn(const ZUSubBlock* cell, const ZUGridView::Cells* except) {
    return except != nullptr && except->contains(cell);
}

}  // namespace

ZUGridView::ZUGridView(const Cells* cells, size_t columns, size_t rows,
                       engine::Size sizeInSubBlocks)
    : _cells(cells), _columns(columns), _rows(rows), _sizeInSubBlocks(sizeInSubBlocks) {}

int ZUGridView::wholeCells(float value) {
    // Written as a negation so that NaN lands here too; converting NaN or an out-of-range float to
    // int is undefined.
    if (!(value > -kCellLimit)) {
        return -int(kCellLimit);
    }
    return int(std::trunc(std::min(value, kCellLimit)));
}

int ZUGridView::columnOf(float x) {
    return wholeCells(x / kSubBlockSize);
}

int ZUGridView::rowOf(float y) {
    // y -40 gives 2.5, so row 2; y 8, just above the room, gives -0.5 and is cut to row 0.
    return wholeCells(-y / kSubBlockSize);
}

engine::Vec2 ZUGridView::cellOfPoint(const engine::Vec2& point) {
    return {std::trunc(point.x / kSubBlockSize), std::trunc(-point.y / kSubBlockSize)};
}

engine::Vec2 ZUGridView::pointOfCell(const engine::Vec2& cell) {
    return {kSubBlockSize * cell.x, -kSubBlockSize * cell.y};
}

engine::Rect ZUGridView::cellRect(int column, int row) {
    // Cell (3, 2) has its origin at (48, -48), one cell below the corner pointOfCell gives.
    return {kSubBlockSize * float(column), -kSubBlockSize * float(row) - kSubBlockSize,
            kSubBlockSize, kSubBlockSize};
}

ZUSubBlock* ZUGridView::subBlock(const engine::Vec2& cell) const {
    const float column = std::trunc(cell.x);
    const float row = std::trunc(cell.y);
    // Compared as floats first: a cell far outside (or not a number) never reaches the index.
    if (_cells == nullptr ||
        !(column >= 0.0f && row >= 0.0f && column < float(_columns) && row < float(_rows))) {
        return nullptr;
    }
    // Row-major: with 20 columns, cell (3, 2) is at 3 + 20 × 2 = 43.
    return _cells->at(size_t(column) + _columns * size_t(row));
}

ZUSubBlock* ZUGridView::subBlock(int column, int row) const {
    return subBlock(engine::Vec2(float(column), float(row)));
}

bool ZUGridView::isSolid(int column, int row, const Cells* except) const {
    const ZUSubBlock* cell = subBlock(column, row);
    return cell != nullptr && cell->_isSolid && !isOwn(cell, except);
}

bool ZUGridView::isFree(int column, int row, const Cells* except) const {
    // Not the opposite of isSolid: outside the room both are false.
    const ZUSubBlock* cell = subBlock(column, row);
    return cell != nullptr && (!cell->_isSolid || isOwn(cell, except));
}

bool ZUGridView::anySolidInColumn(int column, int firstRow, int rowCount,
                                  const Cells* except) const {
    // Cells outside the room don't count as solid, and a count of zero or less gives false.
    for (int row = firstRow; row < firstRow + rowCount; ++row) {
        if (isSolid(column, row, except)) {
            return true;
        }
    }
    return false;
}

bool ZUGridView::anySolidInRow(int row, int firstColumn, int columnCount,
                               const Cells* except) const {
    for (int column = firstColumn; column < firstColumn + columnCount; ++column) {
        if (isSolid(column, row, except)) {
            return true;
        }
    }
    return false;
}
