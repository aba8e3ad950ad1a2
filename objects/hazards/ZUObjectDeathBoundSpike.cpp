/*
 * Gives floor spikes a size that depends on their picture. setTextureIndex picks the size and
 * passes it to setSpikeSize, which stores it in cells for the grid and in points for the node, so
 * the two must change together.
 */
#include "objects/hazards/ZUObjectDeathBoundSpike.h"

#include "world/ZUGridView.h"
#include "world/ZUObjectTypeTable.h"

ZUObjectDeathBoundSpike* ZUObjectDeathBoundSpike::create() {
    return engine::make<ZUObjectDeathBoundSpike>();
}

ZU_OBJECT_TYPE_ENTRY(kZUObjectTypeDeathBoundSpike, ZUObjectDeathBoundSpike)

engine::Size ZUObjectDeathBoundSpike::sizeInSubBlocks() const {
    return _spikeSize;
}

std::vector<std::string> ZUObjectDeathBoundSpike::eligibleTextures() const {
    // The order is fixed by kTall and kShort, which index this list.
    return {"GroundSpike00.png", "GroundSpike01.png"};
}

void ZUObjectDeathBoundSpike::setTextureIndex(unsigned int index) {
    if (index == kShort) {
        setSpikeSize({2.0f, 2.0f});
    } else if (index == kTall) {
        setSpikeSize({2.0f, 3.0f});
    }
    zuobjectdeathbound::setTextureIndex(index);
}

void ZUObjectDeathBoundSpike::setSpikeSize(const engine::Size& size) {
    _spikeSize = size;
    setContentSize(engine::Size(size.width * ZUGridView::kSubBlockSize,
                                size.height * ZUGridView::kSubBlockSize));
}
