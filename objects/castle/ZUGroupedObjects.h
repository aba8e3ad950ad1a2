#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/base/Vector.h"

class ZUObject;

// The members an invisible holder builds around itself and keeps in formation: each one a
// grid object of the room's layer, with its cell offset from the holder's top-left cell. The
// list retains its members in the order they were made; the room layer owns them as well, so
// a holder that leaves the room leaves its members standing unless it takes them along.
class ZUGroupedObjects {
public:
    // One member to make: its class's create, and where it goes from the holder's cell.
    struct Member {
        std::function<ZUObject*()> make;
        engine::Vec2 offset;
    };
    // The two kinds of member: a ground block showing entry `textureIndex` of its list, and
    // a roof spike.
    static Member groundBlock(unsigned int textureIndex, const engine::Vec2& offset);
    static Member roofSpike(const engine::Vec2& offset);

    // What every holder does as it enters its room: it hides, and runs `call` once `delay`
    // seconds have passed (a delay of 0 still waits for the next frame).
    static void hideAndCallAfterEntry(ZUObject& holder, float delay, std::function<void()> call);

    // A holder lets go of its cells without touching them: it never made one solid, and its
    // members (or the player) may have made them solid since.
    static void releaseCells(ZUObject& holder);

    bool empty() const { return _members.empty(); }
    size_t size() const { return _members.size(); }
    ZUObject* at(size_t index) const { return _members.at(index); }

    // Makes each member that can be made and attaches it through the holder's room, centred
    // on the corner of `cell` + its offset (align then lays it on its cells). Nothing when
    // the group has members already, or the holder has no room.
    void make(ZUObject& holder, const std::vector<Member>& members, const engine::Vec2& cell);

    // Puts each member's top-left corner on `cell` + its offset and claims its cells there,
    // one member after the other, each freeing its cells before it claims the new ones. The
    // bottom row goes first, left before right, so that a group lowered by a row moves each
    // member into the cells the one below it has just left.
    void align(const engine::Vec2& cell);

    // Takes every member out of its parent.
    void removeFromParents();

private:
    engine::Vector<ZUObject> _members;
    std::vector<engine::Vec2> _offsets;
    // Indices into _members in the order align visits them.
    std::vector<size_t> _alignOrder;
};
