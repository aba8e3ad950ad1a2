#pragma once

#include "objects/ZUObject.h"

// The base of everything a punch can reach: blocks, puzzle pieces and enemies. The room's
// punch test hands a punch to the last-added punchable it hits, through gotPunched; a
// motorbike punches what it runs into.
class ZUObjectPunchable : public ZUObject {
public:
    static constexpr int kPunchStateTaken = 0;
    static constexpr int kPunchStateIntact = 1;
    static constexpr int kPunchStatePunched = 2;

    static ZUObjectPunchable* create();

    // After the fourteen grid-object operations: true when the punch landed, which ends the
    // punch test. Here an intact object breaks its partner first, is gone for good from its
    // description (a restart after a death does not build it again), breaks into fragments
    // and is punched; a punched or taken one changes nothing, yet still ends the test.
    virtual bool gotPunched();
    // Whether the object still reacts to a punch; every gotPunched asks this first, and each
    // answers in its own way when it does not.
    bool isIntact() const { return _punchState == kPunchStateIntact; }

    // A motorbike breaks what it runs into.
    bool collidedWithPlayer(ZUWorldPlayer* player) override;
    // Four fragments from the corners, kept even where they lie outside the room.
    void playDebrisAnimation() override;
    // Only the middle 80 % touches: grazing an enemy's or a block's corner is not a hit.
    engine::Rect contactBoxOf(const engine::Rect& box) const override;
    // A punchable takes a punch only while wholly on screen, through gotPunched.
    bool punchLanded() override;

    int _punchState = kPunchStateTaken;  // only an intact object reacts to a punch

protected:
    friend struct engine::Access;
    ZUObjectPunchable() = default;
    bool init() override;
};
