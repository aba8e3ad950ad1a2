#include "objects/hazards/ZUObjectDeathBoundRoofSpike.h"

#include "world/ZUObjectTypeTable.h"

ZUObjectDeathBoundRoofSpike* ZUObjectDeathBoundRoofSpike::create() {
    return engine::make<ZUObjectDeathBoundRoofSpike>();
}

template <>
ZUObject* buildObjectOfType<kZUObjectTypeDeathBoundRoofSpike>() {
    return ZUObjectDeathBoundRoofSpike::create();
}

std::vector<std::string> ZUObjectDeathBoundRoofSpike::eligibleTextures() const {
    return {kFrame};
}
