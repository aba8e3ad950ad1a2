/*
 * Creates the ceiling spikes and names their single picture; contact is left to the base class.
 */
#include "objects/hazards/ZUObjectDeathBoundRoofSpike.h"

#include <new>

ZUObjectDeathBoundRoofSpike* ZUObjectDeathBoundRoofSpike::create() {
    return engine::make<ZUObjectDeathBoundRoofSpike>();
}

std::vector<std::string> ZUObjectDeathBoundRoofSpike::eligibleTextures() const {
    return {kFrame};
}
