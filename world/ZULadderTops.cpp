/*
 * Collects the top-row cells of a room's ladder pieces once, at construction, and sorts them so
 * that contains can search by halves; without a room the list stays empty.
 */
#include "world/ZULadderTops.h"

#include <algorithm>
#include <cmath>

#include "level/BWObjDesc.h"
#include "level/BWRoom.h"
#include "world/ZUGridView.h"
#include "world/ZUObjectTypeTable.h"

ZULadderTops::ZULadderTops(const BWRoom* room) {
    if (room == nullptr) {
        return;
    }
    // The limit also rejects infinity and NaN, which keeps the int conversions below defined.
    const auto whole = [](float value) {
        return std::abs(value) < ZUGridView::kCellLimit && value == std::floor(value);
    };
    for (const BWObjDesc* desc : room->_objDescs) {
        if (desc->_type != kZUObjectTypeLadderPiece) {
            continue;
        }
        const ZUCells cells = objectFootprint(desc->_type, desc->_textureIndex);
        const engine::Vec2& at = desc->_subBlockCoord;
        // A piece 2 cells wide at column 5 stands at 32 - 2 - 5 = 25 when flipped, covering
        // columns 25 and 26.
        const float left =
            room->_flipX ? ZUGridView::mirroredColumn(at.x, float(cells.width)) : at.x;
        if (!whole(left) || !whole(at.y)) {
            continue;
        }
        for (int i = 0; i < cells.width; ++i) {
            _cells.emplace_back(int(left) + i, int(at.y));
        }
    }
    std::sort(_cells.begin(), _cells.end());
}

bool ZULadderTops::contains(int column, int row) const {
    return std::binary_search(_cells.begin(), _cells.end(), std::pair(column, row));
}
