#pragma once

#include "objects/ZUObject.h"

// The end of a level (type 34): the hamburger, or the crown (index 1), which stays hidden
// until the room's puzzle is solved. Touching it moves the game on to the next level, once.
class ZUObjectHamburger : public ZUObject {
public:
    static constexpr unsigned int kCrownIndex = 1;
    // The first touch ends the level a frame later.
    static constexpr float kNextSceneDelay = 0.0167f;

    static ZUObjectHamburger* create();

    std::vector<std::string> eligibleTextures() const override;
    bool shouldAquireLocalSubBlockAsSolid(int x, int y) const override;
    bool collidedWithPlayer(ZUWorldPlayer* player) override;
    // Shows a hidden crown.
    void puzzleCompleteCallback() override;
    // The crown is hidden as it is set.
    void setTextureIndex(unsigned int index) override;
    // From 25 % of the width and 20 % of the height, half as wide and half as high.
    engine::Rect contactBoxOf(const engine::Rect& box) const override;

    // Ends the level unless it has ended already or this is a hidden crown.
    void nextScene();

    bool _wasTouched = false;
    bool _isLevelEnded = false;

protected:
    friend struct engine::Access;
    ZUObjectHamburger() = default;
    bool init() override;
};
