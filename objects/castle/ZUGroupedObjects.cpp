/*
 * Builds grid objects from a list of recipes and moves them as one formation. make runs the
 * recipes, attaches the results to the holder's room and works out the visiting order; align then
 * walks that order to place the members and claim their cells. The holder's cell is not stored, so
 * the caller passes it each time.
 */
#include "objects/castle/ZUGroupedObjects.h"

#include <algorithm>
#include <numeric>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "objects/ZUObject.h"
#include "objects/hazards/ZUObjectDeathBoundRoofSpike.h"
#include "objects/terrain/ZUObject2x2.h"
#include "world/ZUWorld.h"

ZUGroupedObjects::Member ZUGroupedObjects::groundBlock(unsigned int textureIndex,
                                                       const engine::Vec2& offset) {
    // The index is captured by value because the recipe runs later, after this call has returned.
    return {[textureIndex]() -> ZUObject* {
                ZUObject2x2* block = ZUObject2x2::create();
                if (block != nullptr) {
                    block->setTextureIndex(textureIndex);
                }
                return block;
            },
            offset};
}

ZUGroupedObjects::Member ZUGroupedObjects::roofSpike(const engine::Vec2& offset) {
    return {[]() -> ZUObject* { return ZUObjectDeathBoundRoofSpike::create(); }, offset};
}

void ZUGroupedObjects::hideAndCallAfterEntry(ZUObject& holder, float delay,
                                             std::function<void()> call) {
    holder.runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay), engine::CallFunc::create(std::move(call))}));
    holder.setOpacity(0);
}

void ZUGroupedObjects::releaseCells(ZUObject& holder) {
    holder._subBlocks.clear();
    holder._isAttachedToGrid = false;
}

void ZUGroupedObjects::make(ZUObject& holder, const std::vector<Member>& members,
                            const engine::Vec2& cell) {
    if (!_members.empty() || holder._gameScene == nullptr) {
        return;
    }
    for (const Member& member : members) {
        ZUObject* made = member.make();
        // Skipped before either list grows, so an index still names the same member in _members
        // and _offsets.
        if (made == nullptr) {
            continue;
        }
        holder._gameScene->attachObject(made, cell + member.offset);
        _members.pushBack(made);
        _offsets.push_back(member.offset);
    }
    _alignOrder.resize(_members.size());
    std::iota(_alignOrder.begin(), _alignOrder.end(), size_t(0));
    // Offsets (0,0), (1,0), (0,1), (1,1) give the order 2, 3, 0, 1, as the larger y is the lower
    // row.
    std::stable_sort(_alignOrder.begin(), _alignOrder.end(), [this](size_t a, size_t b) {
        const engine::Vec2& first = _offsets[a];
        const engine::Vec2& second = _offsets[b];
        return first.y != second.y ? first.y > second.y : first.x < second.x;
    });
}

void ZUGroupedObjects::align(const engine::Vec2& cell) {
    for (size_t index : _alignOrder) {
        ZUObject* member = _members[index];
        const engine::Vec2 to = cell + _offsets[index];
        // With the upper member moved first, the lower one's detach would free cells the upper had
        // just claimed.
        member->detachFromGrid();
        member->setPositionInSubBlocks(to);
        member->attachToGridAtCoord(to);
    }
}

// The lists stay filled, so empty() remains false and a later make does nothing.
void ZUGroupedObjects::removeFromParents() {
    for (ZUObject* member : _members) {
        member->removeFromParent();
    }
}
