#pragma once

#include "objects/ZUObject.h"

// The base of the deadly hazards: a grid object that kills the player it touches and that
// nothing can punch away. It holds its cells without making them solid, and only the middle
// of its box touches, as for punchables. An invincible player survives it.
class zuobjectdeathbound : public ZUObject {
public:
    static zuobjectdeathbound* create();

    bool shouldAquireLocalSubBlockAsSolid(int x, int y) const override;
    bool collidedWithPlayer(ZUWorldPlayer* player) override;
    engine::Rect contactBoxOf(const engine::Rect& box) const override;

protected:
    friend struct engine::Access;
    zuobjectdeathbound() = default;
};
