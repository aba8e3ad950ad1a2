/*
 * Tells which object description stands at a cell of a room, and marks descriptions active again
 * on entry. Lookups go through two hash maps keyed by cell, one for all types together and one
 * split by type. Both are caches filled from the description list and hold plain pointers into it.
 * Only a change in the list's size rebuilds them, so a description's cell and type must stay put
 * after the first lookup.
 */
#include "level/BWRoom.h"

#include <algorithm>
#include <array>
#include <bit>

#include "level/ZUScrollDirection.h"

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

bool BWRoom::isWaterFallEntry() const {
    constexpr int kEnteredDownwards = 0;
    constexpr int kKeepsHorizontalPlace = 1;
    return _transitionEnterDirection == kEnteredDownwards &&
           isScrollDirection(_scrollDirection, ZUScrollDirection::Right) &&
           _positionTransitionType == kKeepsHorizontalPlace;
}

void BWRoom::reset() {
    for (BWObjDesc* desc : _objDescs) {
        if (std::find(kTypesGoneForGood.begin(), kTypesGoneForGood.end(), desc->_type) ==
            kTypesGoneForGood.end()) {
            desc->_isActive = true;
        }
    }
}

// Puts the bits of x in the high half and those of y in the low half, so cells match only when
// both floats are equal: (1, 0) gives 0x3F80000000000000.
uint64_t BWRoom::cellKey(const engine::Vec2& cell) {
    // -0 and 0 are the same cell; a cell that is not a number matches no whole cell asked for.
    const float x = cell.x == 0.0f ? 0.0f : cell.x;
    const float y = cell.y == 0.0f ? 0.0f : cell.y;
    return uint64_t(std::bit_cast<uint32_t>(x)) << 32 | std::bit_cast<uint32_t>(y);
}

void BWRoom::indexDescriptions() const {
    _anyTypeAt.clear();
    _typeAt.clear();
    auto note = [](FirstTwo& slot, const BWObjDesc* desc) {
        if (slot.first == nullptr) {
            slot.first = desc;
        } else if (slot.second == nullptr) {
            slot.second = desc;
        }
    };
    for (const BWObjDesc* desc : _objDescs) {
        const uint64_t key = cellKey(desc->_subBlockCoord);
        note(_anyTypeAt[key], desc);
        note(_typeAt[key][desc->_type], desc);
    }
    _indexedCount = _objDescs.size();
}

const BWObjDesc* BWRoom::descriptionAt(const engine::Vec2& cell, int type,
                                       const BWObjDesc* except) const {
    // The count starts at SIZE_MAX, which no list reaches, so the first lookup builds the index.
    if (_indexedCount != _objDescs.size()) {
        indexDescriptions();
    }
    const uint64_t key = cellKey(cell);
    const FirstTwo* slot = nullptr;
    if (type < 0) {
        const auto found = _anyTypeAt.find(key);
        slot = found != _anyTypeAt.end() ? &found->second : nullptr;
    } else if (const auto found = _typeAt.find(key); found != _typeAt.end()) {
        const auto ofType = found->second.find(type);
        slot = ofType != found->second.end() ? &ofType->second : nullptr;
    }
    if (slot == nullptr) {
        return nullptr;
    }
    // With A noted before B, passing over A gives B, and passing over B or nothing gives A. If A
    // is alone and passed over, the result is null.
    return slot->first != except ? slot->first : slot->second;
}
