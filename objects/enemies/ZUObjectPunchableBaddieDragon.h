#pragma once

#include "objects/enemies/ZUObjectpunchablebaddiepacing.h"

// A dragon (type 8): walks right in rooms that scroll only to the left, otherwise left;
// a room laid out mirrored turns that round. Its speed comes with its room.
class ZUObjectPunchableBaddieDragon : public ZUObjectpunchablebaddiepacing {
public:
    static constexpr float kSpeed = 0.9f;
    // The scroll direction that sends it right.
    static constexpr int kRightwardScroll = 4;

    // Takes its speed from the room; with none it keeps the speed it has.
    void setGameSceneDelegate(ZUWorld* scene) override;

    static ZUObjectPunchableBaddieDragon* create();

    engine::Size sizeInSubBlocks() const override;
    std::vector<std::string> eligibleTextures() const override;
    std::vector<std::string> patrolAnimationFrameNames() const override;

protected:
    friend struct engine::Access;
    ZUObjectPunchableBaddieDragon() = default;
};
