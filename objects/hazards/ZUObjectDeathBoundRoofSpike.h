/*
 * Adds a picture to the common deadly hazard and overrides nothing else, so passable cells, the
 * contact box and killing come from zuobjectdeathbound.
 */
#pragma once

#include "objects/hazards/zuobjectdeathbound.h"

// Spikes hanging from a ceiling (type 38), 2 × 2.
class ZUObjectDeathBoundRoofSpike : public zuobjectdeathbound {
public:
    static constexpr const char* kFrame = "Roofspike00.png";

    static ZUObjectDeathBoundRoofSpike* create();

    std::vector<std::string> eligibleTextures() const override;

protected:
    friend struct engine::Access;
    ZUObjectDeathBoundRoofSpike() = default;
};
