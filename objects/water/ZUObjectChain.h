#pragma once

#include "objects/ZUObject.h"

// A chain that lowers its partner (the hung object) while the cell under it is free, and
// reaches down to it from its own fixed top. Punching the chain breaks the hung object away.
class ZUObjectChain : public ZUObject {
public:
    // Rows a frame for an object whose bottom is this many rows down: lower hangs slower.
    static constexpr float kSpeedRows = 24.0f;
    static constexpr float kSpeedFactor = 0.015f;

    static ZUObjectChain* create();

    void update(float dt) override;
    engine::Size sizeInSubBlocks() const override;
    std::vector<std::string> eligibleTextures() const override;
    bool shouldAquireLocalSubBlockAsSolid(int x, int y) const override;
    // A new picture is cut to the chain's length again.
    void setTextureIndex(unsigned int index) override;
    // Also measures the descent from the object's row, and takes the first step at once.
    void setEntangledObject(ZUObject* object) override;

    // Keeps the top edge where it is; the picture repeats downwards.
    void setSizeInSubBlocks(const engine::Size& size);

    engine::Size _sizeInSubBlocks;
    float _hangingRow = 0.0f;
    float _lowerSpeed = 0.0f;

protected:
    friend struct engine::Access;
    ZUObjectChain() = default;
    bool init() override;

private:
    // Moves the hung object to `cell` together with the cells it holds, as far as they are
    // free.
    void moveHungObject(const engine::Vec2& cell);

    // The hung object held cells once: it claims them again wherever it goes.
    bool _hungHoldsCells = false;
};
