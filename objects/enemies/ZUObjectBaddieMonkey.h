#pragma once

#include "objects/ZUObject.h"

// The monkey (type 30): cannot be hurt and hurts no one, but throws a leaf at the player
// every three seconds while it is on screen, showing its throwing frame for a second after.
class ZUObjectBaddieMonkey : public ZUObject {
public:
    static constexpr float kThrowInterval = 3.0f;
    static constexpr const char* kIdleFrame = "MonkeyFrame01.png";
    static constexpr const char* kThrowFrame = "MonkeyFrame00.png";
    static constexpr const char* kThrowSound = "res/Sounds/Monkey Leaf Throw.wav";

    static ZUObjectBaddieMonkey* create();

    engine::Size sizeInSubBlocks() const override;
    std::vector<std::string> eligibleTextures() const override;
    bool shouldAquireLocalSubBlockAsSolid(int x, int y) const override;
    // Counts frame time: back to the idle frame after a third of the interval, a leaf from
    // its top-left cell after the whole of it.
    void update(float dt) override;

    float _throwInterval = kThrowInterval;  // seconds
    float _throwTimer = 0.0f;               // seconds since the last throw

protected:
    friend struct engine::Access;
    ZUObjectBaddieMonkey() = default;
    bool init() override;
};
