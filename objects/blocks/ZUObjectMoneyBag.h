#pragma once

#include "engine/scene/Sprite.h"
#include "objects/blocks/ZUObjectPunchableMoney.h"

// A spinning coin (type 9, or left by a broken money block) worth one coin, ready to be
// taken. It cannot be punched and blocks nothing. The spin is an invisible helper's x scale,
// copied every sixth frame for a stepped look, never thinner than an eighth.
class ZUObjectMoneyBag : public ZUObjectPunchableMoney {
public:
    static constexpr int kZOrder = 2147483637;
    static constexpr float kHalfSpinDuration = 1.5f;
    static constexpr float kSpinEaseRate = 2.2f;
    static constexpr float kThinnest = 0.125f;
    static constexpr double kSpinCounterStep = 0.2;  // reaches 1 in five frames
    static constexpr const char* kFrame = "CoinLarge.png";

    static ZUObjectMoneyBag* create();

    std::vector<std::string> eligibleTextures() const override;
    bool shouldAquireLocalSubBlockAsSolid(int x, int y) const override;
    bool gotPunched() override;
    void update(float dt) override;
    // Above the room's blocks; starts the spin on first entering.
    void onEnter() override;

    engine::Sprite* _spinHelper = nullptr;  // child, no picture
    float _spinFrameCounter = 0.0f;

protected:
    friend struct engine::Access;
    ZUObjectMoneyBag() = default;
    bool init() override;
};
