#pragma once

// What a form of the player can do. The plain hero can do everything; each vehicle and
// water form turns off what it cannot (out of water only, except ladders: see
// ZUObjectPlayer's can... operations).
struct ZUPlayerCapabilities {
    bool copter = true;
    bool motorbike = true;
    bool fly = true;
    bool ring = true;
    bool ladder = true;

    // Nothing but ladders: the swimming and falling-into-water forms.
    static constexpr ZUPlayerCapabilities laddersOnly() {
        return {false, false, false, false, true};
    }
    // Nothing at all.
    static constexpr ZUPlayerCapabilities none() { return {false, false, false, false, false}; }
};
