#pragma once

// Every object type of the level files, one row each: its number ("type" of an "objdesc"),
// enumerator, class, the level source's name, the cells it covers (width, height), how that
// footprint is found, and its family. The numbers are fixed: level files and rooms built in
// code name objects by them; 0, 2, 15 and 47 are unused.
//
// A type whose class is written is a CLASS row: its class defines its factory entry
// (ZU_OBJECT_TYPE_ENTRY) beside its create(), and the factory, the level compiler and the lint
// all read the row. A PLANNED row names a type whose class is not written yet: the factory answers null
// for it. ZUObjectTypeTable.h holds the rows as data and the footprints that vary by texture.
//
// clang-format off
#define ZU_OBJECT_TYPES(CLASS, PLANNED)                                                                                    \
    CLASS(1, kZUObjectType2x2, ZUObject2x2, "ground", 2, 2, Fixed, Terrain)                                               \
    CLASS(3, kZUObjectTypeSquareCorner, ZUObjectSquareCorner, "corner", 2, 2, Fixed, Terrain)                             \
    CLASS(4, kZUObjectTypePunchablePlain, ZUObjectPunchablePlain, "plain", 2, 2, Fixed, Blocks)                           \
    CLASS(5, kZUObjectTypePunchableMoney, ZUObjectPunchableMoney, "money", 2, 2, Fixed, Blocks)                           \
    CLASS(6, kZUObjectTypePunchableQMark, ZUObjectPunchableQMark, "qmark", 2, 2, Fixed, Blocks)                           \
    CLASS(7, kZUObjectTypePunchableShudder, ZUObjectPunchableShudder, "shudder", 2, 2, Fixed, Blocks)                     \
    CLASS(8, kZUObjectTypePunchableBaddieDragon, ZUObjectPunchableBaddieDragon, "dragon", 3, 2, Fixed, Enemies)           \
    CLASS(9, kZUObjectTypeMoneyBag, ZUObjectMoneyBag, "moneybag", 2, 2, Fixed, Blocks)                                    \
    CLASS(10, kZUObjectTypeGhostTrigger, ZUObjectGhostTrigger, "ghost", 2, 2, Fixed, Hazards)                             \
    CLASS(11, kZUObjectTypeWaterBound, ZUObjectWaterBound, "water", 1, 1, InRoom, Water)                                  \
    CLASS(12, kZUObjectTypePunchableBaddieBigFrog, ZUObjectPunchableBaddieBigFrog, "bigfrog", 3, 4, Fixed, Enemies)       \
    CLASS(13, kZUObjectTypePunchableBaddieFish, ZUObjectPunchableBaddieFish, "fish", 2, 2, Fixed, Enemies)                \
    CLASS(14, kZUObjectTypePunchableBaddieBigFish, ZUObjectPunchableBaddieBigFish, "bigfish", 3, 2, Fixed, Enemies)       \
    CLASS(16, kZUObjectTypePunchableBaddieScorpion, ZUObjectPunchableBaddieScorpion, "scorpion", 2, 2, Fixed, Enemies)    \
    CLASS(17, kZUObjectTypePunchableBaddieJumpingFrog, ZUObjectPunchableBaddieJumpingFrog, "frog", 2, 2, Fixed, Enemies)  \
    CLASS(18, kZUObjectTypePunchableBaddieOctopus, ZUObjectPunchableBaddieOctopus, "octopus", 4, 5, Fixed, Enemies)       \
    CLASS(19, kZUObjectTypeGrassFloor, ZUObjectGrassFloor, "grass", 2, 3, Fixed, Terrain)                                 \
    CLASS(20, kZUObjectTypeDeathBoundFloorPool, ZUObjectDeathBoundFloorPool, "pool", 2, 1, Fixed, Hazards)                \
    CLASS(21, kZUObjectTypeDeathBoundPlant, ZUObjectDeathBoundPlant, "plant", 2, 4, Fixed, Hazards)                       \
    CLASS(22, kZUObjectTypePunchableSeahorse, ZUObjectPunchableSeahorse, "seahorse", 1, 2, Fixed, Enemies)                \
    CLASS(23, kZUObjectTypePunchableBaddieJumpingFish, ZUObjectPunchableBaddieJumpingFish, "jumpfish", 2, 2, Fixed, Enemies)\
    CLASS(24, kZUObjectTypePunchableBaddieBounceyBall, ZUObjectPunchableBaddieBounceyBall, "ball", 2, 2, Fixed, Enemies)  \
    CLASS(25, kZUObjectTypeDeathBoundFlameCircle, ZUObjectDeathBoundFlameCircle, "flamecircle", 2, 2, Fixed, Hazards)     \
    CLASS(26, kZUObjectTypePunchableBaddieBullBoss, ZUObjectPunchableBaddieBullBoss, "bull", 4, 3, Fixed, Enemies)        \
    CLASS(27, kZUObjectTypePunchableBaddieEarWig, ZUObjectPunchableBaddieEarWig, "earwig", 2, 2, Fixed, Enemies)          \
    CLASS(28, kZUObjectTypePunchableBaddieBat, ZUObjectPunchableBaddieBat, "bat", 2, 1, Fixed, Enemies)                   \
    CLASS(29, kZUObjectTypeDeathBoundSpike, ZUObjectDeathBoundSpike, "spike", 2, 3, ByTexture, Hazards)                   \
    CLASS(30, kZUObjectTypeBaddieMonkey, ZUObjectBaddieMonkey, "monkey", 2, 3, Fixed, Enemies)                            \
    CLASS(31, kZUObjectTypeThunderCloud, ZUObjectThunderCloud, "storm", 4, 2, Fixed, Hazards)                             \
    CLASS(32, kZUObjectTypeFloorTrigger, ZUObjectFloorTrigger, "trigger", 2, 2, Fixed, Puzzles)                           \
    CLASS(33, kZUObjectTypeVolcanoPuzzlePiece, ZUObjectVolcanoPuzzlePiece, "volcanopiece", 4, 4, Fixed, Castle)           \
    CLASS(34, kZUObjectTypeHamburger, ZUObjectHamburger, "burger", 2, 2, Fixed, Puzzles)                                  \
    CLASS(35, kZUObjectTypeLadderPiece, ZUObjectLadderPiece, "ladder", 2, 2, Fixed, Water)                                \
    CLASS(36, kZUObjectTypeDeathBoundFlame, ZUObjectDeathBoundFlame, "flame", 2, 2, Fixed, Hazards)                       \
    CLASS(37, kZUObjectTypeDeathBoundFlamePacing, ZUObjectDeathBoundFlamePacing, "walkflame", 2, 2, Fixed, Hazards)       \
    CLASS(38, kZUObjectTypeDeathBoundRoofSpike, ZUObjectDeathBoundRoofSpike, "roofspike", 2, 2, Fixed, Hazards)           \
    CLASS(39, kZUObjectTypeChain, ZUObjectChain, "chain", 2, 2, Fixed, Water)                                             \
    CLASS(40, kZUObjectTypeSpikeGroupSilverCastle, ZUObjectSpikeGroupSilverCastle, "silverspikes", 4, 8, Fixed, Castle)   \
    CLASS(41, kZUObjectTypeTrapdoor, ZUObjectTrapdoor, "trapdoor", 2, 2, Fixed, Castle)                                   \
    CLASS(42, kZUObjectTypeLife, ZUObjectLife, "life", 2, 2, Fixed, Blocks)                                               \
    CLASS(43, kZUObjectTypePunchablePuzzlePiece, ZUObjectPunchablePuzzlePiece, "puzzle", 2, 2, Fixed, Puzzles)            \
    CLASS(44, kZUObjectTypePuzzleCageSilverCastle, ZUObjectPuzzleCageSilverCastle, "cage", 4, 4, Fixed, Puzzles)          \
    CLASS(45, kZUObjectTypeChainGroupGoldenCastle, ZUObjectChainGroupGoldenCastle, "goldcolumn", 2, 10, Fixed, Castle)    \
    CLASS(46, kZUObjectTypeChainGroupSpikeGoldenCastle, ZUObjectChainGroupSpikeGoldenCastle, "goldspikes", 16, 2, Fixed, Castle)\
    CLASS(48, kZUObjectTypeDeathBoundShower, ZUObjectDeathBoundShower, "shower", 1, 1, InRoom, Hazards)                   \
    CLASS(49, kZUObjectTypeFloorTriggerPuzzlePiece, ZUObjectFloorTriggerPuzzlePiece, "steppuzzle", 2, 2, Fixed, Puzzles)  \
    CLASS(50, kZUObjectTypeBckgndGfx, ZUObjectBckgndGfx, "picture", 4, 2, ByTexture, Scenery)
// clang-format on

#define ZU_OBJECT_TYPE_ENUMERATOR(number, enumerator, ...) enumerator = number,
enum eZUObjectType : int { ZU_OBJECT_TYPES(ZU_OBJECT_TYPE_ENUMERATOR, ZU_OBJECT_TYPE_ENUMERATOR) };
#undef ZU_OBJECT_TYPE_ENUMERATOR
