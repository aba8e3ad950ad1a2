#include "level/BWRoom.h"

#include <algorithm>
#include <array>

namespace {

// Object types whose loss lasts for the rest of the level.
constexpr std::array kTypesGoneForGood = {
    5,   // ZUObjectPunchableMoney
    6,   // ZUObjectPunchableQMark
    9,   // ZUObjectMoneyBag
    42,  // ZUObjectLife
    44,  // ZUObjectPuzzleCageSilverCastle
};

}  // namespace

BWRoom* BWRoom::create() {
    return engine::make<BWRoom>();
}

void BWRoom::reset() {
    for (BWObjDesc* desc : _objDescs) {
        if (std::find(kTypesGoneForGood.begin(), kTypesGoneForGood.end(), desc->_type) ==
            kTypesGoneForGood.end()) {
            desc->_isActive = true;
        }
    }
}
