#pragma once

#include "engine/base/ColorRGB.h"
#include "engine/base/Vector.h"
#include "objects/ZUObject.h"

class ZUObjectDeathBoundLightningBolt;

// A storm cloud (type 31) that drifts left in surges and, at each pause between two surges
// (no more than one every 2 s), drops a lightning bolt from where it is. The cloud itself is
// harmless; its bolts move with it and kill. It is drawn mirrored, tinted, over a darker copy
// of itself.
class ZUObjectThunderCloud : public ZUObject {
public:
    static constexpr const char* kFrame = "Cloud.png";
    static constexpr const char* kBoltSound = "res/Sounds/LightningBolt Sound.wav";
    static constexpr float kBoltGain = 0.2f;
    static constexpr engine::ColorRGB kTint{127, 76, 127};
    // The shadow copy, behind the cloud and a little down and to the left.
    static constexpr float kShadowOffsetX = -2.0f;
    static constexpr float kShadowOffsetY = 2.0f;
    // The step is (kDriftBias − cos 2t) × kDriftGain points a frame.
    static constexpr float kDriftBias = -0.4f;
    static constexpr float kDriftGain = 2.0f;
    // A bolt falls while the step is this close to still, at least kBoltInterval apart.
    static constexpr float kStillStep = 0.05f;
    static constexpr float kBoltInterval = 2.0f;

    static ZUObjectThunderCloud* create();

    engine::Size sizeInSubBlocks() const override;
    std::vector<std::string> eligibleTextures() const override;
    bool shouldAquireLocalSubBlockAsSolid(int x, int y) const override;
    // The base sets white with a new frame; the cloud keeps its tint.
    void setTextureIndex(unsigned int index) override;
    void onEnter() override;
    // The bolts are let go only when the cloud leaves the room.
    void onExit() override;
    void update(float dt) override;

    void spawnLightningBolt();

    float _driftStep = 0.0f;     // points this frame
    float _cloudTime = 0.0f;     // seconds the cloud has run
    float _lastBoltTime = 0.0f;  // _cloudTime of the last bolt
    engine::Vector<ZUObjectDeathBoundLightningBolt> _bolts;

protected:
    friend struct engine::Access;
    ZUObjectThunderCloud() = default;
    bool init() override;
};
