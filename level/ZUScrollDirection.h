#pragma once

// The bits of a room's `_scrollDirection`: how the room is scaled, which way its view may
// scroll and through which edges it can be left.
enum class ZUScrollDirection : int {
    Down = 1,      // a room the player goes down through; the view never scrolls back up
    LockDown = 2,  // the view never scrolls back up
    Left = 4,      // the player faces left; the view never scrolls back right
    Right = 8,     // the view never scrolls back left; the side edges lead on
};

// Whether the room's scroll bits hold `direction`.
constexpr bool hasScrollDirection(int scrollDirection, ZUScrollDirection direction) {
    return (scrollDirection & int(direction)) != 0;
}

// Whether the room's scroll value is exactly `direction`, with no other bit.
constexpr bool isScrollDirection(int scrollDirection, ZUScrollDirection direction) {
    return scrollDirection == int(direction);
}
