/*
 * Enters the roof spike in the object type table and supplies its one picture; no method here
 * moves it or handles contact.
 */
#include "objects/hazards/ZUObjectDeathBoundRoofSpike.h"

#include "world/ZUObjectTypeTable.h"

ZUObjectDeathBoundRoofSpike* ZUObjectDeathBoundRoofSpike::create() {
    return engine::make<ZUObjectDeathBoundRoofSpike>();
}

ZU_OBJECT_TYPE_ENTRY(kZUObjectTypeDeathBoundRoofSpike, ZUObjectDeathBoundRoofSpike)

std::vector<std::string> ZUObjectDeathBoundRoofSpike::eligibleTextures() const {
    return {kFrame};
}
