#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "LevelSource.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "level/BWObjDesc.h"
#include "level/BWRoom.h"
#include "level/ZUScrollDirection.h"
#include "objects/ZUObject.h"
#include "scenes/ZUGameScene.h"
#include "world/ZUGridView.h"
#include "world/ZUObjectTypeTable.h"

// The lint's rules for what the player's physics make of a room's cells. Each check reports
// one line per fault through `report`; the lint adds the level and the room.
namespace lint {

// From the player's physics: a running jump lifts the feet 129 points (8 rows) and carries
// him about 12.4 cells on; the standing player's centre is 20.5 points over his feet.
constexpr float kRunningJumpRise = 129.0f;
constexpr float kStandingHalfHeight = 20.5f;
constexpr int kRunningJumpRows = 8;
constexpr int kJumpReachColumns = 13;
// The crawl settles at about 0.2 points a frame: three cells take four seconds.
constexpr int kLongestCrawl = 3;
// Water that runs across the whole room, or from its column to the first wall on its right.
constexpr int kWaterAcrossRoom = 0;
constexpr int kWaterToWall = 1;
// A swimmer is held with his top about 0.8 rows and his bottom about 2.3 rows under the
// surface; a pool whose floor lies within that is waded through, never swum in.
constexpr int kSwimmerRows = 3;
constexpr int kEntryContinue = 0;
constexpr int kEntryStart = 2;

using Report = std::function<void(const std::string&)>;

inline std::string cellText(int x, int y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

inline std::string columnsText(int first, int last) {
    return "columns " + std::to_string(first) + "-" + std::to_string(last);
}

// A built room's cells; outside the room nothing is solid.
class RoomGrid {
public:
    explicit RoomGrid(const ZUGameScene& scene)
        : _scene(scene),
          _width(int(scene._sizeInSubBlocks.width)),
          _height(int(scene._sizeInSubBlocks.height)) {}

    int width() const { return _width; }
    int height() const { return _height; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }
    bool solid(int x, int y) const {
        if (!inside(x, y)) {
            return false;
        }
        const ZUSubBlock* cell = _scene.getSubBlock(engine::Vec2(float(x), float(y)));
        return cell != nullptr && cell->_isSolid;
    }
    bool free(int x, int y) const { return inside(x, y) && !solid(x, y); }
    // A solid cell with room for the standing player (three rows) over it.
    bool standable(int x, int y) const {
        return solid(x, y) && free(x, y - 1) && free(x, y - 2) && free(x, y - 3);
    }

private:
    const ZUGameScene& _scene;
    int _width;
    int _height;
};

// Cells of the top row cannot be landed on from above (the row over them is outside the
// room), so a player whose jump clears the top falls into any solid one he drifts over and
// on down through the stone. Wherever a jump clears the top, the top must be closed over the
// floor or have nothing solid within the jump's reach.
inline void checkTop(const RoomGrid& grid, const Report& report) {
    for (int y = 3; y < grid.height(); ++y) {
        if (float(16 * y) >= kRunningJumpRise + kStandingHalfHeight) {
            return;  // from here down no jump clears the top
        }
        for (int x = 0; x < grid.width(); ++x) {
            if (!grid.standable(x, y)) {
                continue;
            }
            bool closed = false;
            for (int above = y - 4; above >= 0 && !closed; --above) {
                closed = grid.solid(x, above);
            }
            if (closed) {
                continue;
            }
            for (int wall = std::max(0, x - kJumpReachColumns);
                 wall <= std::min(grid.width() - 1, x + kJumpReachColumns); ++wall) {
                if (grid.solid(wall, 0)) {
                    report("a jump from the floor at " + cellText(x, y) +
                           " clears the top of the room and comes down into the solid cell " +
                           cellText(wall, 0) + " of its top row; close the top over it");
                    return;
                }
            }
        }
    }
}

// The camera shows one window of the room at the level's scale and follows the player, so
// in the direction a room does not scroll its play area (cells and everything but pictures)
// must fit the window: `view` is the window in cells.
inline void checkView(const RoomGrid& grid, const BWRoom& room, const engine::Size& view,
                      const Report& report) {
    int top = grid.height();
    int left = grid.width();
    int right = 0;
    for (int y = 0; y < grid.height(); ++y) {
        for (int x = 0; x < grid.width(); ++x) {
            if (grid.solid(x, y)) {
                top = std::min(top, y);
                left = std::min(left, x);
                right = std::max(right, x + 1);
            }
        }
    }
    for (const BWObjDesc* desc : room._objDescs) {
        if (desc->_type == kZUObjectTypeBckgndGfx) {
            continue;
        }
        int width = 0;
        int height = 0;
        levels::footprint(desc->_type, desc->_textureIndex, width, height);
        top = std::min(top, int(desc->_subBlockCoord.y));
        left = std::min(left, int(desc->_subBlockCoord.x));
        right = std::max(right, int(desc->_subBlockCoord.x) + width);
    }
    const int scroll = room._scrollDirection;
    const bool sideways = hasScrollDirection(scroll, ZUScrollDirection::Right) ||
                          hasScrollDirection(scroll, ZUScrollDirection::Left);
    const bool vertical = hasScrollDirection(scroll, ZUScrollDirection::Down) ||
                          hasScrollDirection(scroll, ZUScrollDirection::LockDown);
    constexpr float kSlack = 0.01f;
    const int rows = grid.height() - top;
    if (!vertical && float(rows) > view.height + kSlack) {
        report("its play area from row " + std::to_string(top) + " down is " +
               std::to_string(rows) + " rows, but the level's scale shows " +
               std::to_string(int(view.height + kSlack)));
    }
    const int columns = right - left;
    if (!sideways && float(columns) > view.width + kSlack) {
        report("its play area across " + columnsText(left, right - 1) + " is " +
               std::to_string(columns) + " columns, but the level's scale shows " +
               std::to_string(int(view.width + kSlack)));
    }
}

// A passage two rows high is crawled through, slowly: it is short, a room has one at most,
// and what the player must crawl under must not be a top he can jump onto instead.
inline void checkPassages(const RoomGrid& grid, const Report& report) {
    auto crawl = [&](int x, int y) {
        return grid.solid(x, y) && grid.free(x, y - 1) && grid.free(x, y - 2) &&
               grid.solid(x, y - 3);
    };
    std::string first;
    for (int y = 3; y < grid.height(); ++y) {
        for (int x = 0; x < grid.width(); ++x) {
            if (!crawl(x, y) || crawl(x - 1, y)) {
                continue;
            }
            int last = x;
            while (crawl(last + 1, y)) {
                ++last;
            }
            const std::string where = "the passage over the floor at " + columnsText(x, last) +
                                      ", row " + std::to_string(y);
            const int length = last - x + 1;
            if (first.empty()) {
                first = columnsText(x, last) + ", row " + std::to_string(y);
            } else {
                report(where + " is a second crawl in the room, after the one at " + first +
                       "; one crawl a room at most");
            }
            if (length > kLongestCrawl) {
                report(where + " is crawled for " + std::to_string(length) +
                       " cells; crawling takes 0.2 points a frame, so at most " +
                       std::to_string(kLongestCrawl));
            }
            for (int column = x; column <= last; ++column) {
                int roofTop = y - 3;
                while (grid.solid(column, roofTop - 1)) {
                    --roofTop;
                }
                if (y - roofTop <= kRunningJumpRows && grid.standable(column, roofTop)) {
                    report(where + " has a roof a jump lands on: its top at " +
                           cellText(column, roofTop) + " is " + std::to_string(y - roofTop) +
                           " rows up");
                    break;
                }
            }
            x = last;
        }
    }
}

// In a room whose view only goes down, the camera keeps the hero at the window's middle
// height but never rises again: once he has stood somewhere, the view's top stays at least
// where it was then. A place he can jump up to from there must still show his head, or he
// leaves the window with no way to see himself. Places are the floors he can stand on; the
// first are where he comes in (under the start cell, and under the top row's open cells).
// A jump reaches a floor `rise` rows up over the columns its arc allows at that height, the
// hero's width added, along an L of free cells (up, then across, or across, then up);
// walking and falling reach lower floors the same way.
inline void checkOneWayView(const RoomGrid& grid, const BWRoom& room, const engine::Size& view,
                            const Report& report) {
    const int scroll = room._scrollDirection;
    if (!hasScrollDirection(scroll, ZUScrollDirection::Down) &&
        !hasScrollDirection(scroll, ZUScrollDirection::LockDown)) {
        return;
    }
    constexpr float kCentreOverFeet = kStandingHalfHeight / 16.0f;
    constexpr float kHeadOverFeet = 2.0f * kStandingHalfHeight / 16.0f;
    constexpr float kRiseRows = kRunningJumpRise / 16.0f;
    constexpr float kHalfReach = 6.2f;  // columns to the top of a running jump
    constexpr float kHeroColumns = 2.0f;
    const float lowestTop = std::max(0.0f, float(grid.height()) - view.height);
    // The view's top row while the hero stands on the floor at row `y`.
    auto viewTop = [&](int y) {
        return std::clamp(float(y) - kCentreOverFeet - view.height / 2.0f, 0.0f, lowestTop);
    };
    auto reach = [&](int rise) {
        if (float(rise) > kRiseRows) {
            return -1.0f;
        }
        const float over = rise <= 0 ? 1.0f : std::sqrt(1.0f - float(rise) / kRiseRows);
        return kHalfReach + kHalfReach * over + kHeroColumns;
    };

    struct Place {
        int x;
        int y;
    };
    std::vector<Place> places;
    std::vector<int> index(size_t(grid.width() * grid.height()), -1);
    for (int y = 0; y < grid.height(); ++y) {
        for (int x = 0; x < grid.width(); ++x) {
            if (grid.standable(x, y)) {
                index[size_t(y * grid.width() + x)] = int(places.size());
                places.push_back({x, y});
            }
        }
    }
    // Free cells from row `top` to row `bottom` of column x.
    auto clearColumn = [&](int x, int top, int bottom) {
        for (int y = std::min(top, bottom); y <= std::max(top, bottom); ++y) {
            if (!grid.free(x, y)) {
                return false;
            }
        }
        return true;
    };
    // The standing hero's three rows over the floor at row `floor`, free from x0 to x1.
    auto clearBand = [&](int x0, int x1, int floor) {
        for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) {
            if (!clearColumn(x, floor - 3, floor - 1)) {
                return false;
            }
        }
        return true;
    };
    // A way from one floor to the other as an L: up or down first at one end, then across,
    // or across first; the arc between is taken to fit where either does.
    auto way = [&](const auto& from, const auto& to) {
        const int high = std::min(from.y, to.y);
        const int low = std::max(from.y, to.y);
        return (clearColumn(from.x, high - 3, low - 1) && clearBand(from.x, to.x, to.y)) ||
               (clearBand(from.x, to.x, from.y) && clearColumn(to.x, high - 3, low - 1));
    };
    // The lowest view top each place can be stood on with, over every way there.
    std::vector<float> worst(places.size(), -1.0f);
    std::vector<int> todo;
    auto floorUnder = [&](int x, int y) {
        for (; y < grid.height(); ++y) {
            if (grid.solid(x, y)) {
                const int at = index[size_t(y * grid.width() + x)];
                if (at >= 0 && worst[size_t(at)] < 0.0f) {
                    worst[size_t(at)] = viewTop(y);
                    todo.push_back(at);
                }
                return;
            }
        }
    };
    const engine::Vec2 start = room._startupPlayerSubblockPosition;
    for (int x = int(start.x) - 2; x < int(start.x); ++x) {
        if (grid.inside(x, int(start.y))) {
            floorUnder(x, int(start.y));
        }
    }
    for (int x = 0; x < grid.width(); ++x) {
        if (grid.free(x, 0)) {
            floorUnder(x, 0);
        }
    }
    // A place is visited again whenever a way with a lower view reaches it.
    while (!todo.empty()) {
        const int at = todo.back();
        todo.pop_back();
        const Place from = places[size_t(at)];
        const float top = worst[size_t(at)];
        for (size_t to = 0; to < places.size(); ++to) {
            const Place& place = places[to];
            const int rise = from.y - place.y;
            if (float(std::abs(place.x - from.x)) > reach(std::max(rise, 0)) || !way(from, place)) {
                continue;
            }
            if (float(place.y) - kHeadOverFeet < top) {
                report("from the floor at " + cellText(from.x, from.y) +
                       " a jump reaches the floor at " + cellText(place.x, place.y) +
                       ", where the hero's head is above the view, whose top cannot rise over "
                       "row " +
                       std::to_string(int(std::ceil(top))) + " again");
                return;
            }
            const float next = std::max(top, viewTop(place.y));
            if (next > worst[to]) {
                worst[to] = next;
                todo.push_back(int(to));
            }
        }
    }
}

// A swimmer is held under the surface of his water, so he never climbs out onto a bank: water
// deep enough to swim in needs a way out. Either a ladder standing in it (two pieces or more,
// its top out of the water) or a side of the room he leaves by, open from the surface down.
// Water that stops at a wall stops at a ladder in its row too: the ladder's cells are solid
// when the water is sized.
inline void checkWater(const RoomGrid& grid, const BWRoom& room, const Report& report) {
    const int scroll = room._scrollDirection;
    const bool sideways = hasScrollDirection(scroll, ZUScrollDirection::Right);
    auto openSide = [&](int x, int surface) {
        for (int y = surface; y + 1 < grid.height(); ++y) {
            if (grid.free(x, y) && grid.free(x, y + 1)) {
                return true;
            }
        }
        return false;
    };
    for (const BWObjDesc* water : room._objDescs) {
        if (water->_type != kZUObjectTypeWaterBound) {
            continue;
        }
        const int row = int(water->_subBlockCoord.y);
        int first = int(water->_subBlockCoord.x);
        int end = grid.width();
        if (water->_textureIndex == kWaterAcrossRoom) {
            first = 0;
        } else if (water->_textureIndex == kWaterToWall) {
            end = first;
            while (end < grid.width() && !grid.solid(end, row)) {
                ++end;
            }
        } else {
            continue;
        }
        int deep = -1;
        for (int x = first; x < end && deep < 0; ++x) {
            bool clear = true;
            for (int y = row; y < row + kSwimmerRows; ++y) {
                clear = clear && grid.free(x, y);
            }
            deep = clear ? x : -1;
        }
        if (deep < 0) {
            continue;
        }
        bool out = (first == 0 && sideways && room._leftRoomIndex > 0 && openSide(0, row)) ||
                   (end == grid.width() && sideways && openSide(grid.width() - 1, row));
        auto ladderAt = [&](int x, int y) {
            return std::any_of(
                room._objDescs.begin(), room._objDescs.end(), [&](const BWObjDesc* piece) {
                    return piece->_type == kZUObjectTypeLadderPiece &&
                           int(piece->_subBlockCoord.x) == x && int(piece->_subBlockCoord.y) == y;
                });
        };
        for (const BWObjDesc* piece : room._objDescs) {
            const int x = int(piece->_subBlockCoord.x);
            const int y = int(piece->_subBlockCoord.y);
            if (out || piece->_type != kZUObjectTypeLadderPiece || x < first || x > end ||
                y >= row + kSwimmerRows) {
                continue;
            }
            // The stack from this piece down must reach the swimmer.
            int bottom = y;
            while (ladderAt(x, bottom + 2)) {
                bottom += 2;
            }
            out = bottom > y && bottom + 2 > row + 1;
        }
        if (!out) {
            report("the water at " + cellText(int(water->_subBlockCoord.x), row) +
                   " is swum in at column " + std::to_string(deep) +
                   ", and a swimmer stays under its surface: it needs a ladder out or an open "
                   "side of the room");
        }
    }
}

// A scorpion (and the walking flame, which walks like one) looks for floor in the row under
// it; under the room's bottom row there is none, so one standing there turns every frame.
inline void checkLedgeWalkers(const RoomGrid& grid, const BWRoom& room, const Report& report) {
    for (const BWObjDesc* desc : room._objDescs) {
        if (desc->_type != kZUObjectTypePunchableBaddieScorpion &&
            desc->_type != kZUObjectTypeDeathBoundFlamePacing) {
            continue;
        }
        int width = 0;
        int height = 0;
        levels::footprint(desc->_type, desc->_textureIndex, width, height);
        const int x = int(desc->_subBlockCoord.x);
        const int y = int(desc->_subBlockCoord.y);
        if (y + height >= grid.height()) {
            report("the " +
                   std::string(desc->_type == kZUObjectTypePunchableBaddieScorpion
                                   ? "scorpion"
                                   : "walking flame") +
                   " at " + cellText(x, y) +
                   " stands on the room's bottom row: it finds no floor under it and turns in "
                   "place every frame");
        }
    }
}

// The bull boss runs from its room's right edge to one window's width left of it, the width
// taken in window points while the room is drawn at the level's scale. On a 16:9 window only
// a level scaled to the window's height (by 360 / 384) keeps that run on the last screen, and
// only a room a screen wide keeps it inside the room: `fitHeight` is the level's scale mode,
// `view` the window in cells.
inline void checkBoss(const RoomGrid& grid, const BWRoom& room, bool fitHeight,
                      const engine::Size& view, const Report& report) {
    constexpr float kSlack = 0.01f;
    for (const BWObjDesc* desc : room._objDescs) {
        if (desc->_type != kZUObjectTypePunchableBaddieBullBoss) {
            continue;
        }
        const std::string boss = "the bull boss at " +
                                 cellText(int(desc->_subBlockCoord.x), int(desc->_subBlockCoord.y));
        if (!fitHeight) {
            report(boss + " is in a level scaled to the window's width, where its run reaches " +
                   "past the last screen; it needs a level whose first room scrolls sideways");
        } else if (float(grid.width()) + kSlack < view.width) {
            report(boss + " runs a window's width from the right edge, but its room is " +
                   std::to_string(grid.width()) + " columns and the window shows " +
                   std::to_string(int(std::ceil(view.width - kSlack))));
        }
    }
}

// A pool reaches down its left column to just above the lowest solid cell there, or to the
// room's bottom, whatever lies between: over a floor thicker than two rows, or where its right
// column's floor stands higher, it covers ground, is drawn over it and cannot make its own
// lower half solid.
inline void checkPools(const RoomGrid& grid, const BWRoom& room, const Report& report) {
    for (const BWObjDesc* desc : room._objDescs) {
        if (desc->_type != kZUObjectTypeDeathBoundFloorPool || !desc->_isActive) {
            continue;
        }
        int x = int(desc->_subBlockCoord.x);
        const int y = int(desc->_subBlockCoord.y);
        if (room._flipX) {
            const ZUCells cells = objectFootprint(desc->_type, desc->_textureIndex);
            x = int(ZUGridView::mirroredColumn(float(x), float(cells.width)));
        }
        int bottom = grid.height();
        for (int row = grid.height() - 1; row >= y; --row) {
            if (grid.solid(x, row)) {
                bottom = row - 1;
                break;
            }
        }
        bool covers = false;
        for (int row = y; row < bottom && !covers; ++row) {
            for (int column = x; column < x + 2 && !covers; ++column) {
                if (grid.solid(column, row)) {
                    report("the pool at " + cellText(x, y) + " fills rows " + std::to_string(y) +
                           "-" + std::to_string(bottom - 1) +
                           ", down to the lowest solid cell of its left column, and covers the "
                           "solid cell " +
                           cellText(column, row) +
                           "; give it a floor two rows thick and level under both columns");
                    covers = true;
                }
            }
        }
    }
}

// The columns of the room's bottom row the player can fall out through (two or more free
// side by side), as first and last column.
inline std::vector<std::pair<int, int>> bottomOpenings(const RoomGrid& grid) {
    std::vector<std::pair<int, int>> openings;
    const int bottom = grid.height() - 1;
    for (int x = 0; x < grid.width(); ++x) {
        if (!grid.free(x, bottom)) {
            continue;
        }
        int last = x;
        while (grid.free(last + 1, bottom)) {
            ++last;
        }
        if (last > x) {
            openings.emplace_back(x, last);
        }
        x = last;
    }
    return openings;
}

// A player who falls out of the bottom of one room comes into the next from above, and must
// come in where he fell: the entry kind "continue" does it (keeping his place in the window,
// which is his column while the room above is no wider than the window), the start cell
// would carry him back. Where he continues, the cells he falls through must be free.
inline void checkEntryFromAbove(const RoomGrid& from, int fromIndex, const BWRoom& to,
                                const RoomGrid& toGrid, const Report& report) {
    for (const auto& [first, last] : bottomOpenings(from)) {
        const std::string through = "it is entered from above, through " +
                                    columnsText(first, last) + " of room " +
                                    std::to_string(fromIndex) + "'s bottom,";
        if (to._positionTransitionType == kEntryStart) {
            report(through + " but puts the player at its start cell");
            return;
        }
        if (to._positionTransitionType != kEntryContinue) {
            continue;
        }
        for (int x = first; x <= last; ++x) {
            for (int y = 0; y < 3; ++y) {
                if (toGrid.solid(x, y)) {
                    report(through + " and the player falls into the solid cell " + cellText(x, y));
                    return;
                }
            }
        }
    }
}

// A room runs one puzzle: the head of a chain (a piece with a partner that no punchable puzzle
// piece links to) arms it as it enters, and the last head to enter wins, so a second head hides the
// first for good.
inline void checkPuzzles(const BWRoom& room, const Report& report) {
    const auto links = [](const engine::Vec2& cell) {
        return cell != engine::Vec2(-1.0f, -1.0f) && cell != engine::Vec2(0.0f, 0.0f);
    };
    std::string heads;
    int count = 0;
    for (const BWObjDesc* desc : room._objDescs) {
        if ((desc->_type != kZUObjectTypePunchablePuzzlePiece &&
             desc->_type != kZUObjectTypeFloorTriggerPuzzlePiece) ||
            !links(desc->_entangledObjectCoord)) {
            continue;
        }
        const bool linkedTo =
            std::any_of(room._objDescs.begin(), room._objDescs.end(), [&](const BWObjDesc* other) {
                return other != desc && other->_type == kZUObjectTypePunchablePuzzlePiece &&
                       other->_entangledObjectCoord == desc->_subBlockCoord;
            });
        if (!linkedTo) {
            heads += (count++ == 0 ? "" : ", ") +
                     cellText(int(desc->_subBlockCoord.x), int(desc->_subBlockCoord.y));
        }
    }
    if (count > 1) {
        report("it holds " + std::to_string(count) + " puzzles, with heads at " + heads +
               "; only the last to enter can be solved");
    }
}

// The room's grid objects, as built (before any of them has entered and made members).
inline std::vector<ZUObject*> builtObjects(const ZUGameScene& scene) {
    std::vector<ZUObject*> objects;
    for (engine::Node* child : scene.roomLayer()->getChildren()) {
        if (ZUObject* object = ZUObject::fromNode(child)) {
            objects.push_back(object);
        }
    }
    return objects;
}

// A trapdoor looks for the wall that ends it from the second column past its own two, so a
// solid cell right beside it is never seen: its blocks grow over it and on to the next wall.
inline void checkTrapdoors(const ZUGameScene& scene, const RoomGrid& grid, const Report& report) {
    for (const ZUObject* object : builtObjects(scene)) {
        if (object->getType() != kZUObjectTypeTrapdoor) {
            continue;
        }
        const engine::Vec2 cell = object->positionInSubBlocks();
        const int beside = int(cell.x) + 2;
        if (grid.solid(beside, int(cell.y))) {
            report("the trapdoor at " + cellText(int(cell.x), int(cell.y)) +
                   " grows over the solid cell " + cellText(beside, int(cell.y)) +
                   " beside it: it looks for its wall from the column after that");
        }
    }
}

// A chain lowers what it holds while the cell under the object's bottom-left cell is free,
// and looks at no other: under every other column of the object the cells must be free down
// to where the chain stops, or the object sinks into the ground there.
inline void checkChains(const ZUGameScene& scene, const RoomGrid& grid, const Report& report) {
    for (const ZUObject* chain : builtObjects(scene)) {
        const ZUObject* hung = chain->_entangledObject;
        if (chain->getType() != kZUObjectTypeChain || hung == nullptr) {
            continue;
        }
        const engine::Vec2 cell = hung->positionInSubBlocks();
        const engine::Size size = hung->sizeInSubBlocks();
        const int x = int(cell.x);
        const int bottom = int(cell.y) + int(size.height);
        if (bottom <= 0) {
            continue;
        }
        int stop = bottom;
        while (stop < grid.height() && !grid.solid(x, stop)) {
            ++stop;
        }
        bool sinks = false;
        for (int column = x + 1; column < x + int(size.width) && !sinks; ++column) {
            for (int row = bottom; row < stop && !sinks; ++row) {
                if (grid.solid(column, row)) {
                    sinks = true;
                    const engine::Vec2 top = chain->positionInSubBlocks();
                    report("the chain at " + cellText(int(top.x), int(top.y)) +
                           " lowers the object of type " + std::to_string(hung->getType()) +
                           " at " + cellText(x, int(cell.y)) + " until row " +
                           std::to_string(stop) + " under its left column, but it sinks into " +
                           "the solid cell " + cellText(column, row) + " on the way");
                }
            }
        }
    }
}

}  // namespace lint
