#pragma once

#include <string>
#include <vector>

#include "engine/actions/Animation.h"
#include "engine/base/RefPtr.h"
#include "objects/blocks/ZUObjectPunchable.h"

// The base of every enemy a punch can kill. It never makes its cells solid, kills the player
// it touches, loops its patrol frames while alive, and when punched adds its size to the
// score and goes up in a puff of smoke, then leaves the room. A motorbike's contact is a
// punch, so a rider survives what he runs into.
class ZUObjectPunchableBaddie : public ZUObjectPunchable {
public:
    static constexpr const char* kDeathSound = "res/Sounds/Enemy Dies 7.wav";
    static constexpr const char* kPuffFrames[] = {"DeathCloudPuff00.png", "DeathCloudPuff01.png"};
    static constexpr float kPuffFrameDelay = 0.2f;
    static constexpr float kPatrolFrameDelay = 0.25f;

    static ZUObjectPunchableBaddie* create();

    // After gotPunched: the frames of the patrol loop, in order; none here.
    virtual std::vector<std::string> patrolAnimationFrameNames() const;

    bool shouldAquireLocalSubBlockAsSolid(int x, int y) const override;
    // A motorbike punches first; then an intact enemy kills the player.
    bool collidedWithPlayer(ZUWorldPlayer* player) override;
    // An intact enemy stops moving and scores its width × height in cells; a dying one
    // changes nothing. Both answer true, so the punch goes no further.
    bool gotPunched() override;
    // The death sound and the puff, which ends by leaving the room.
    void playDebrisAnimation() override;
    // Starts the patrol loop unless something already runs, so a second entry does not
    // start a second copy.
    void onEnter() override;

    engine::RefPtr<engine::Animation> _patrolAnimation;  // null without patrol frames

protected:
    friend struct engine::Access;
    ZUObjectPunchableBaddie() = default;
    bool init() override;

    // The animation of `names` at `delay` a frame; a name missing from the sheet gives an
    // empty frame in its place, so the loop keeps its timing. Null for no names.
    static engine::Animation* animationOf(const std::vector<std::string>& names, float delay);
};
