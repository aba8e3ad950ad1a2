#pragma once

#include "engine/base/Vector.h"
#include "objects/enemies/ZUObjectPunchableBaddie.h"
#include "objects/enemies/ZUObjectPunchableBaddieOctopusTentaclePiece.h"

// The octopus (type 18): sits in a pot of solid cells the player can stand on, cannot be
// punched itself and waves an arm of eight tentacle pieces out of the pot's left side. Each
// piece can be punched away; when all eight have gone, the octopus goes too.
class ZUObjectPunchableBaddieOctopus : public ZUObjectPunchableBaddie {
public:
    static constexpr int kTentacleCount = 8;
    static constexpr float kPatrolFrameSeconds = 1.0f;
    // The arm is made a frame after the room's entry has finished.
    static constexpr float kTentacleDelay = 0.0167f;
    // Over the room's objects, under the player.
    static constexpr int kZOrder = 2147483637;
    // The wave's clock advances by this each frame, whatever the frame time.
    static constexpr double kWaveStep = 0.0167;

    static ZUObjectPunchableBaddieOctopus* create();

    engine::Size sizeInSubBlocks() const override;
    std::vector<std::string> eligibleTextures() const override;
    std::vector<std::string> patrolAnimationFrameNames() const override;
    // The whole pot is solid ground.
    bool shouldAquireLocalSubBlockAsSolid(int x, int y) const override;
    // A punch passes through the pot; touching it still kills.
    bool gotPunched() override;
    // Whether the room came in by a transition or was simply shown, the arm follows.
    void onEntryFinished() override;
    // Places the arm's pieces on the wave; dies once every piece has left the room.
    void update(float dt) override;

    // Makes the eight pieces, left of the pot's top-left cell, and puts them on the wave.
    void createTentacles();
    // Where piece `index` of the arm goes when the wave's clock reads `waveTime`, for a pot
    // whose arm starts at `root`.
    static engine::Vec2 tentaclePosition(int index, double waveTime, const engine::Vec2& root);

    engine::Vector<ZUObjectPunchableBaddieOctopusTentaclePiece> _tentacles;
    double _waveTime = 0.0;

protected:
    friend struct engine::Access;
    ZUObjectPunchableBaddieOctopus() = default;
    bool init() override;
};
