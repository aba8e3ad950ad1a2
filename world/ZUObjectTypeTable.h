#pragma once

#include <string_view>

#include "world/eZUObjectType.h"

// The object types as data, for the factory, the level compiler and the level lint: plain
// constexpr tables, so that the tools read them without linking the game.

class ZUObject;

// The folder of objects/ a type's class lives in.
enum class ZUObjectFamily { Terrain, Blocks, Water, Puzzles, Castle, Scenery, Enemies, Hazards };

constexpr const char* objectFamilyFolder(ZUObjectFamily family) {
    constexpr const char* kFolders[] = {"terrain", "blocks",  "water",   "puzzles",
                                        "castle",  "scenery", "enemies", "hazards"};
    return kFolders[int(family)];
}

// How the cells a type covers are found: the row's own size; a size per texture index
// (kZUFootprintsByTexture, the row's size for any other index); or sized by the room it
// enters (the row's size is its anchor on the map).
enum class ZUFootprintRule { Fixed, ByTexture, InRoom };

struct ZUCells {
    int width = 2;
    int height = 2;
    constexpr bool operator==(const ZUCells&) const = default;
};

struct ZUObjectTypeInfo {
    eZUObjectType type;
    const char* enumerator;
    const char* className;  // null: no class written yet
    const char* sourceName;
    ZUCells cells;
    ZUFootprintRule rule;
    ZUObjectFamily family;
};

#define ZU_OBJECT_TYPE_CLASS_ROW(number, enumerator, cls, name, width, height, rule, family) \
    {enumerator,                                                                             \
     #enumerator,                                                                            \
     #cls,                                                                                   \
     name,                                                                                   \
     {width, height},                                                                        \
     ZUFootprintRule::rule,                                                                  \
     ZUObjectFamily::family},
#define ZU_OBJECT_TYPE_PLANNED_ROW(number, enumerator, name, width, height, rule, family) \
    {enumerator,                                                                          \
     #enumerator,                                                                         \
     nullptr,                                                                             \
     name,                                                                                \
     {width, height},                                                                     \
     ZUFootprintRule::rule,                                                               \
     ZUObjectFamily::family},
inline constexpr ZUObjectTypeInfo kZUObjectTypes[] = {
    ZU_OBJECT_TYPES(ZU_OBJECT_TYPE_CLASS_ROW, ZU_OBJECT_TYPE_PLANNED_ROW)};
#undef ZU_OBJECT_TYPE_CLASS_ROW
#undef ZU_OBJECT_TYPE_PLANNED_ROW

struct ZUTextureFootprint {
    eZUObjectType type;
    int textureIndex;
    ZUCells cells;
};

// The footprints of ByTexture types, by texture index.
inline constexpr ZUTextureFootprint kZUFootprintsByTexture[] = {
    {kZUObjectTypeDeathBoundSpike, 0, {2, 3}},
    {kZUObjectTypeDeathBoundSpike, 1, {2, 2}},  // the short spike
    {kZUObjectTypeBckgndGfx, 0, {4, 2}},
    {kZUObjectTypeBckgndGfx, 1, {2, 6}},
    {kZUObjectTypeBckgndGfx, 2, {10, 10}},
    {kZUObjectTypeBckgndGfx, 3, {8, 6}},
    {kZUObjectTypeBckgndGfx, 4, {2, 12}},
    {kZUObjectTypeBckgndGfx, 5, {1, 6}},
    {kZUObjectTypeBckgndGfx, 6, {7, 20}},
    {kZUObjectTypeBckgndGfx, 7, {12, 20}},
    {kZUObjectTypeBckgndGfx, 8, {8, 20}},
    {kZUObjectTypeBckgndGfx, 9, {12, 20}},
    {kZUObjectTypeBckgndGfx, 10, {8, 20}},
    {kZUObjectTypeBckgndGfx, 11, {4, 4}},
    {kZUObjectTypeBckgndGfx, 12, {4, 4}},
    {kZUObjectTypeBckgndGfx, 13, {3, 5}},
    {kZUObjectTypeBckgndGfx, 14, {3, 5}},
    {kZUObjectTypeBckgndGfx, 15, {3, 5}},
};

// The highest type number a level file may name.
inline constexpr int kZUObjectTypeLast = [] {
    int last = 0;
    for (const ZUObjectTypeInfo& info : kZUObjectTypes) {
        last = info.type > last ? int(info.type) : last;
    }
    return last;
}();

// The row of type `number`; null for a number without one.
constexpr const ZUObjectTypeInfo* objectTypeInfo(int number) {
    for (const ZUObjectTypeInfo& info : kZUObjectTypes) {
        if (info.type == number) {
            return &info;
        }
    }
    return nullptr;
}

// The row the level source calls `name`; null for none.
constexpr const ZUObjectTypeInfo* objectTypeNamed(std::string_view name) {
    for (const ZUObjectTypeInfo& info : kZUObjectTypes) {
        if (name == info.sourceName) {
            return &info;
        }
    }
    return nullptr;
}

// The cells type `number` covers on the map when shown with `textureIndex`; 2 × 2 for a
// number without a row.
constexpr ZUCells objectFootprint(int number, int textureIndex) {
    const ZUObjectTypeInfo* info = objectTypeInfo(number);
    if (info == nullptr) {
        return {};
    }
    if (info->rule == ZUFootprintRule::ByTexture) {
        for (const ZUTextureFootprint& entry : kZUFootprintsByTexture) {
            if (entry.type == number && entry.textureIndex == textureIndex) {
                return entry.cells;
            }
        }
    }
    return info->cells;
}

// The factory entry of a type with a class: a new object, not yet in a room. Each class
// defines its own beside its create(), in one line:
//     ZU_OBJECT_TYPE_ENTRY(kZUObjectTypeLadderPiece, ZUObjectLadderPiece)
template <eZUObjectType type>
ZUObject* buildObjectOfType();

#define ZU_OBJECT_TYPE_ENTRY(enumerator, cls)   \
    template <>                                 \
    ZUObject* buildObjectOfType<enumerator>() { \
        return cls::create();                   \
    }
