#pragma once

#include "objects/hazards/zuobjectdeathbound.h"

// A lightning bolt dropped by a storm cloud: one repeating picture that grows a cell downwards
// every frame from a fixed top edge, and goes once it reaches the third row from the bottom
// of the room. Made at run time only; it has no description.
class ZUObjectDeathBoundLightningBolt : public zuobjectdeathbound {
public:
    static constexpr const char* kFrame = "ThunderZap.png";
    // Rows below the bottom edge of the room that the bolt never reaches.
    static constexpr float kStopRowsFromBottom = 3.0f;

    static ZUObjectDeathBoundLightningBolt* create();

    engine::Size sizeInSubBlocks() const override;
    std::vector<std::string> eligibleTextures() const override;
    bool shouldAquireLocalSubBlockAsSolid(int x, int y) const override;
    // The picture repeats down the bolt, sampled at the nearest pixel.
    void setTextureIndex(unsigned int index) override;
    void update(float dt) override;

    // Grows or shrinks from the top edge: with the centred anchor the node moves by half
    // the change. The picture keeps its own width and repeats over the new height.
    void setSizeInSubBlocks(const engine::Size& size);

    float _growCounter = 1.0f;
    engine::Size _boltSize{1.0f, 1.0f};

protected:
    friend struct engine::Access;
    ZUObjectDeathBoundLightningBolt() = default;
    bool init() override;
};
