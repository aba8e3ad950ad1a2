#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/base/ColorRGBA.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/base/Vector.h"
#include "engine/scene/Node.h"
#include "level/BWObjDesc.h"
#include "level/eZUObjectPlayerType.h"

// One room of a level: its settings and its object descriptions. The values below are those
// of a new room; a level file overwrites each one it carries.
class BWRoom : public engine::Node {
public:
    static BWRoom* create();

    // Called on each entry: everything comes back except what is gone for good (coin and
    // question-mark blocks, money bags, lives, the silver-castle cage).
    void reset();

    // A room entered by dropping in from above into its water: entered downwards, scrolling
    // exactly sideways and keeping the entry's horizontal place at its top. Its player starts
    // in the falling-into-water form, and a vehicle crashing in the room before it sinks
    // into it.
    bool isWaterFallEntry() const;

    // The first description, in file order, at exactly `cell`, of `type` (any type when
    // negative), passing over `except`; null when there is none. Answered from an index made
    // on first use and again whenever the list of descriptions has changed size, so a room of
    // n objects is searched in linear time, not n² (descriptions are not moved once read).
    const BWObjDesc* descriptionAt(const engine::Vec2& cell, int type,
                                   const BWObjDesc* except = nullptr) const;

    engine::Vector<BWObjDesc> _objDescs;
    int _index = 0;
    engine::Vec2 _startupPlayerSubblockPosition;
    eZUObjectPlayerType _startupPlayerType = kZUObjectPlayerTypeStandard;
    int _transitionEnterDirection = 1;  // eZUTransitionDirection
    int _positionTransitionType = 1;    // 0 to 2
    int _scrollDirection = 1;           // bits 1, 2, 4, 8
    engine::ColorRGBA _backgroundClearColor{0.0f, 0.0f, 0.0f, 1.0f};
    // Non-owning: the level owns every room.
    BWRoom* _upRoom = nullptr;
    BWRoom* _downRoom = nullptr;
    BWRoom* _rightRoom = nullptr;
    BWRoom* _leftRoom = nullptr;
    engine::Size _sizeInSubBlocks;  // set by the room scene
    // As read; 0 or less means no neighbour, so room 0 is never one.
    int _upRoomIndex = -1;
    int _downRoomIndex = -1;
    int _rightRoomIndex = -1;
    int _leftRoomIndex = -1;
    std::string _bgMusicFileName = "none";
    bool _flipX = true;
    int _yAxisSign = -1;

protected:
    friend struct engine::Access;
    BWRoom() = default;

private:
    // The first two descriptions at a cell, of one type and of any: enough to pass over one.
    struct FirstTwo {
        const BWObjDesc* first = nullptr;
        const BWObjDesc* second = nullptr;
    };
    static uint64_t cellKey(const engine::Vec2& cell);
    void indexDescriptions() const;

    mutable std::unordered_map<uint64_t, FirstTwo> _anyTypeAt;
    mutable std::unordered_map<uint64_t, std::unordered_map<int, FirstTwo>> _typeAt;
    mutable size_t _indexedCount = SIZE_MAX;
};
