#pragma once

#include "objects/hazards/zuobjectdeathbound.h"

// Spikes standing on a floor (type 29): index 0 tall, 2 × 3 cells, index 1 short, 2 × 2. The
// size follows the index and is set before the picture, which brings its own size: the
// pictures are drawn at exactly 16 points a cell.
class ZUObjectDeathBoundSpike : public zuobjectdeathbound {
public:
    static constexpr unsigned int kTall = 0;
    static constexpr unsigned int kShort = 1;

    static ZUObjectDeathBoundSpike* create();

    engine::Size sizeInSubBlocks() const override;
    std::vector<std::string> eligibleTextures() const override;
    // An index of neither size keeps the size, as it keeps the picture.
    void setTextureIndex(unsigned int index) override;

    void setSpikeSize(const engine::Size& size);

    engine::Size _spikeSize;

protected:
    friend struct engine::Access;
    ZUObjectDeathBoundSpike() = default;
};
