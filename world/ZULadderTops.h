#pragma once

#include <utility>
#include <vector>

class BWRoom;

// The cells on the top rows of a room's ladder pieces, where the room lays them out (mirrored
// in a flipped room): floor to what walks along ledges. Read from the room's descriptions,
// built or not, in one pass; a piece off whole cells tops no cell.
class ZULadderTops {
public:
    ZULadderTops() = default;
    explicit ZULadderTops(const BWRoom* room);

    bool contains(int column, int row) const;

private:
    std::vector<std::pair<int, int>> _cells;  // sorted
};
