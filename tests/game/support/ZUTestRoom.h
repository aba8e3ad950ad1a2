#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/base/ColorRGBA.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"
#include "level/BWObjDesc.h"
#include "level/BWRoom.h"
#include "scenes/ZUGameScene.h"
#include "world/ZUSubBlock.h"

// Rooms built in code the way a level file builds them: a BWRoom of object descriptions,
// which the room scene measures and lays out. A room drawn as ASCII rows ('#' a solid cell,
// anything else free, row 0 first) is sized by an inactive 2 × 2 block in its far corner and
// gets its solid cells once a scene holds its grid. Also the reads of a scene that tests
// share, so that the scene's fields are reached in one place.
class ZUTestRoom {
public:
    static constexpr int kScrollRight = 8;

    // One object description; the defaults are an active ground block at (0, 0).
    struct Desc {
        int type = 1;
        float x = 0;
        float y = 0;
        int textureIndex = 0;
        int orientation = 0;
        engine::Vec2 partner{-1, -1};
        bool active = true;
    };

    static BWObjDesc* desc(const Desc& d) {
        BWObjDesc* desc = BWObjDesc::create();
        desc->_type = d.type;
        desc->_subBlockCoord = engine::Vec2(d.x, d.y);
        desc->_textureIndex = d.textureIndex;
        desc->_orientation = d.orientation;
        desc->_entangledObjectCoord = d.partner;
        desc->_isActive = d.active;
        return desc;
    }

    // A room of `descs`, not mirrored, with a blue clear colour.
    static engine::RefPtr<BWRoom> withObjects(std::initializer_list<Desc> descs,
                                              int scroll = kScrollRight, bool flipX = false) {
        engine::RefPtr<BWRoom> room = BWRoom::create();
        room->_scrollDirection = scroll;
        room->_flipX = flipX;
        room->_backgroundClearColor = engine::ColorRGBA(0.0f, 0.0f, 0.8f, 1.0f);
        for (const Desc& d : descs) {
            room->_objDescs.pushBack(desc(d));
        }
        return room;
    }

    // A room as wide and high as `rows` (at least 2 × 2), not mirrored; markCells gives a
    // scene of it the rows' solid cells.
    static engine::RefPtr<BWRoom> fromRows(const std::vector<std::string>& rows,
                                           int scroll = kScrollRight) {
        const int width = int(rows.at(0).size());
        const int height = int(rows.size());
        engine::RefPtr<BWRoom> room = BWRoom::create();
        room->_scrollDirection = scroll;
        room->_flipX = false;
        room->_objDescs.pushBack(
            desc({.x = float(width - 2), .y = float(height - 2), .active = false}));
        return room;
    }

    // A room of `width` × `height` free cells.
    static engine::RefPtr<BWRoom> empty(int width, int height, int scroll = kScrollRight) {
        return fromRows(std::vector<std::string>(size_t(height), std::string(size_t(width), '.')),
                        scroll);
    }

    // Every cell of the scene's grid solid where `rows` has '#' and free elsewhere.
    static void markCells(const ZUGameScene& scene, const std::vector<std::string>& rows) {
        for (size_t r = 0; r < rows.size(); ++r) {
            for (size_t c = 0; c < rows[r].size(); ++c) {
                cell(scene, int(c), int(r))->_isSolid = rows[r][c] == '#';
            }
        }
    }

    // The scene's grid as rows of '#' (solid) and '.' (not), row 0 first.
    static std::vector<std::string> solidity(const ZUGameScene& scene) {
        std::vector<std::string> rows;
        for (int r = 0; r < int(scene._sizeInSubBlocks.height); ++r) {
            std::string row;
            for (int c = 0; c < int(scene._sizeInSubBlocks.width); ++c) {
                row += cell(scene, c, r)->_isSolid ? '#' : '.';
            }
            rows.push_back(row);
        }
        return rows;
    }

    static ZUSubBlock* cell(const ZUGameScene& scene, int c, int r) {
        return scene.getSubBlock(engine::Vec2(float(c), float(r)));
    }
    static bool isSolid(const ZUGameScene& scene, float c, float r) {
        return scene.getSubBlock(engine::Vec2(c, r))->_isSolid;
    }

    // The cell a claimed sub-block is, by its place in the scene's row-major grid.
    static engine::Vec2 cellOf(const ZUGameScene& scene, const ZUSubBlock* subBlock) {
        const auto index = size_t(scene._subBlocks.indexOf(subBlock));
        const auto columns = size_t(scene._sizeInSubBlocks.width);
        return engine::Vec2(float(index % columns), float(index / columns));
    }

    // The room layer's children that are a T, in child order.
    template <class T>
    static std::vector<T*> objects(const ZUGameScene& scene) {
        std::vector<T*> found;
        for (engine::Node* child : scene.roomLayer()->getChildren()) {
            if (auto* object = dynamic_cast<T*>(child)) {
                found.push_back(object);
            }
        }
        return found;
    }

    // The room layer's first child: the object of a room's first active description.
    template <class T>
    static T* firstObject(const ZUGameScene& scene) {
        return static_cast<T*>(scene.roomLayer()->getChildren()[0]);
    }
};
