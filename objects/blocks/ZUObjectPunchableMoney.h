#pragma once

#include "objects/blocks/ZUObjectPunchableCollectable.h"

// A block (type 5) that breaks into a money bag at its centre; the bag is worth a coin and
// is gone after _bagLifetime seconds unless taken first. The block gives no coin itself and
// stays gone for the rest of the level.
class ZUObjectPunchableMoney : public ZUObjectPunchableCollectable {
public:
    static constexpr float kBagLifetime = 5.0f;
    static constexpr const char* kFrame = "MoneyBlock.png";
    static constexpr const char* kMoneySound = "res/Sounds/Money Break Apart 3.wav";

    static ZUObjectPunchableMoney* create();

    std::vector<std::string> eligibleTextures() const override;
    // The fragments, with the sound of money besides the block's.
    void playDebrisAnimation() override;
    bool gotPunched() override;

    float _bagLifetime = kBagLifetime;  // seconds

protected:
    friend struct engine::Access;
    ZUObjectPunchableMoney() = default;
    bool init() override;
};
