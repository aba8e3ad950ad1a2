#pragma once

#include "level/eZUObjectPlayerType.h"

// The form of the player that touches a grid object. The player implements it, so objects
// whose reaction depends on the form (a ground block stops a motorbike) can ask the object
// that touched them without knowing the player's class.
class ZUPlayerForm {
public:
    virtual ~ZUPlayerForm() = default;

    virtual eZUObjectPlayerType playerType() const = 0;
};
