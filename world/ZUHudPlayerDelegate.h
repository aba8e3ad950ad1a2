#pragma once

namespace engine {
class Node;
}

// What the HUD needs of the hero. `ZUObjectPlayer` implements it; the play scene hands the
// player to the HUD's `_player`, which does not own it.
class ZUHudPlayerDelegate {
public:
    virtual ~ZUHudPlayerDelegate() = default;

    // Called for every touch that begins, with true when it lands on jump or punch, and with
    // true when a key or controller button presses jump or punch.
    virtual void processInput(bool fromTouch) = 0;
    // Whether the ring's punch can be used now (the ring icon is grey when not).
    virtual bool canUseRing() = 0;
    // The player's `_hasRing`: the ring icon shows while it is held.
    virtual bool hasRing() const = 0;
    // The hero as a node; its box on screen dims the pad when the hero walks behind it.
    virtual const engine::Node* playerNode() const = 0;
};
