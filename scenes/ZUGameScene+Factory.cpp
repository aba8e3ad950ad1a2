// ZUGameScene::createObjectFromType: the one place that maps level-file type numbers to
// object classes. Every number of the table has its case; a case whose class is not written
// yet answers null, which the room treats like a number without a class.
#include "objects/blocks/ZUObjectLife.h"
#include "objects/blocks/ZUObjectMoneyBag.h"
#include "objects/blocks/ZUObjectPunchableMoney.h"
#include "objects/blocks/ZUObjectPunchablePlain.h"
#include "objects/blocks/ZUObjectPunchableQMark.h"
#include "objects/blocks/ZUObjectPunchableShudder.h"
#include "objects/enemies/ZUObjectBaddieMonkey.h"
#include "objects/enemies/ZUObjectPunchableBaddieBat.h"
#include "objects/enemies/ZUObjectPunchableBaddieBigFish.h"
#include "objects/enemies/ZUObjectPunchableBaddieBigFrog.h"
#include "objects/enemies/ZUObjectPunchableBaddieBounceyBall.h"
#include "objects/enemies/ZUObjectPunchableBaddieBullBoss.h"
#include "objects/enemies/ZUObjectPunchableBaddieDragon.h"
#include "objects/enemies/ZUObjectPunchableBaddieEarWig.h"
#include "objects/enemies/ZUObjectPunchableBaddieFish.h"
#include "objects/enemies/ZUObjectPunchableBaddieJumpingFish.h"
#include "objects/enemies/ZUObjectPunchableBaddieJumpingFrog.h"
#include "objects/enemies/ZUObjectPunchableBaddieOctopus.h"
#include "objects/enemies/ZUObjectPunchableBaddieScorpion.h"
#include "objects/enemies/ZUObjectPunchableSeahorse.h"
#include "objects/hazards/ZUObjectDeathBoundFlame.h"
#include "objects/hazards/ZUObjectDeathBoundFlameCircle.h"
#include "objects/hazards/ZUObjectDeathBoundFlamePacing.h"
#include "objects/hazards/ZUObjectDeathBoundFloorPool.h"
#include "objects/hazards/ZUObjectDeathBoundPlant.h"
#include "objects/hazards/ZUObjectDeathBoundRoofSpike.h"
#include "objects/hazards/ZUObjectDeathBoundShower.h"
#include "objects/hazards/ZUObjectDeathBoundSpike.h"
#include "objects/hazards/ZUObjectGhostTrigger.h"
#include "objects/hazards/ZUObjectThunderCloud.h"
#include "objects/puzzles/ZUObjectFloorTrigger.h"
#include "objects/puzzles/ZUObjectFloorTriggerPuzzlePiece.h"
#include "objects/puzzles/ZUObjectHamburger.h"
#include "objects/puzzles/ZUObjectPunchablePuzzlePiece.h"
#include "objects/puzzles/ZUObjectPuzzleCageSilverCastle.h"
#include "objects/scenery/ZUObjectBckgndGfx.h"
#include "objects/terrain/ZUObject2x2.h"
#include "objects/terrain/ZUObjectGrassFloor.h"
#include "objects/terrain/ZUObjectSquareCorner.h"
#include "objects/water/ZUObjectChain.h"
#include "objects/water/ZUObjectLadderPiece.h"
#include "objects/water/ZUObjectWaterBound.h"
#include "scenes/ZUGameScene.h"

// Answers a new, unplaced object for a type number, or null. The number is cast straight from a
// description, so values outside the enumeration do arrive and fall past the switch to the null at
// the end. There is no default label, which lets compilers warn when an enumerator has no case.
// Two callers rely on this: layout keeps the object and adds it to the room, while
// calculateRoomSize makes one just to ask its size. Creating an object should therefore leave the
// scene and the room untouched.
ZUObject* ZUGameScene::createObjectFromType(eZUObjectType type) {
    switch (type) {
        // Terrain
        case kZUObjectType2x2:
            // The create calls take no arguments. Texture, orientation, description, cell and
            // position are given afterwards by layout, in that order. The size in cells must
            // already be right at creation, because calculateRoomSize asks for it straight away
            // and layout needs it to mirror a column before it sets the orientation.
            return ZUObject2x2::create();
        case kZUObjectTypeSquareCorner:
            return ZUObjectSquareCorner::create();
        case kZUObjectTypeGrassFloor:
            return ZUObjectGrassFloor::create();

        // Punchable blocks and collectables
        case kZUObjectTypePunchablePlain:
            // The object has to answer this same number from getType. linkPartners and
            // objectFromObjDesc find objects by comparing that answer with the type in the
            // description; an object that reports another number would be placed but never found.
            return ZUObjectPunchablePlain::create();
        case kZUObjectTypePunchableMoney:
            return ZUObjectPunchableMoney::create();
        case kZUObjectTypePunchableQMark:
            return ZUObjectPunchableQMark::create();
        case kZUObjectTypePunchableShudder:
            return ZUObjectPunchableShudder::create();
        case kZUObjectTypeMoneyBag:
            return ZUObjectMoneyBag::create();
        case kZUObjectTypeLife:
            return ZUObjectLife::create();

        // Puzzles, floor triggers and the level end
        case kZUObjectTypeFloorTrigger:
            // Partners are not joined here. An object that works together with another gets it
            // from linkPartners, once the whole room has been laid out.
            return ZUObjectFloorTrigger::create();
        case kZUObjectTypeHamburger:
            return ZUObjectHamburger::create();
        case kZUObjectTypePunchablePuzzlePiece:
            return ZUObjectPunchablePuzzlePiece::create();
        case kZUObjectTypePuzzleCageSilverCastle:
            return ZUObjectPuzzleCageSilverCastle::create();
        case kZUObjectTypeFloorTriggerPuzzlePiece:
            return ZUObjectFloorTriggerPuzzlePiece::create();

        // Trapdoors and castle groups
        case kZUObjectTypeVolcanoPuzzlePiece:
        // These five share one answer. layout skips them, so nothing appears at their cells, yet
        // calculateRoomSize still counts each as 2 by 2: one described at (30, 20) makes the room
        // at least 32 wide and 22 high. A description that names one of them as its partner stays
        // unlinked, because no object of that type exists to be found. Whoever gives one of them a
        // class takes its case out of this group and adds the include.
        case kZUObjectTypeSpikeGroupSilverCastle:
        case kZUObjectTypeTrapdoor:
        case kZUObjectTypeChainGroupGoldenCastle:
        case kZUObjectTypeChainGroupSpikeGoldenCastle:
            return nullptr;

        // Water, ladders and chains
        case kZUObjectTypeWaterBound:
            return ZUObjectWaterBound::create();
        // The tops of ladders are not gathered from these objects. isTopOfLadder works them out
        // from the room when it is first asked after a layout.
        case kZUObjectTypeLadderPiece:
            return ZUObjectLadderPiece::create();
        case kZUObjectTypeChain:
            return ZUObjectChain::create();

        // Scenery and doors
        case kZUObjectTypeBckgndGfx:
            // One class serves all scenery, and the texture index from the description tells the
            // pieces apart. The game-over room uses it for its clouds with index 0 and for its two
            // doors with 14 and 15.
            return ZUObjectBckgndGfx::create();

        // Enemies
        case kZUObjectTypePunchableBaddieDragon:
            // A null from any of these create calls is handled like a type without a class: layout
            // passes over it and the rest of the room is still built.
            return ZUObjectPunchableBaddieDragon::create();
        case kZUObjectTypePunchableBaddieFish:
            return ZUObjectPunchableBaddieFish::create();
        case kZUObjectTypePunchableBaddieBigFish:
            return ZUObjectPunchableBaddieBigFish::create();
        case kZUObjectTypePunchableBaddieScorpion:
            return ZUObjectPunchableBaddieScorpion::create();
        case kZUObjectTypePunchableBaddieBounceyBall:
            return ZUObjectPunchableBaddieBounceyBall::create();
        case kZUObjectTypePunchableBaddieEarWig:
            return ZUObjectPunchableBaddieEarWig::create();
        case kZUObjectTypePunchableBaddieBat:
            return ZUObjectPunchableBaddieBat::create();
        case kZUObjectTypePunchableBaddieOctopus:
            return ZUObjectPunchableBaddieOctopus::create();
        case kZUObjectTypePunchableBaddieBullBoss:
            return ZUObjectPunchableBaddieBullBoss::create();
        case kZUObjectTypeBaddieMonkey:
            return ZUObjectBaddieMonkey::create();
        case kZUObjectTypePunchableBaddieBigFrog:
            return ZUObjectPunchableBaddieBigFrog::create();
        case kZUObjectTypePunchableBaddieJumpingFrog:
            return ZUObjectPunchableBaddieJumpingFrog::create();
        case kZUObjectTypePunchableSeahorse:
            return ZUObjectPunchableSeahorse::create();
        case kZUObjectTypePunchableBaddieJumpingFish:
            return ZUObjectPunchableBaddieJumpingFish::create();

        // Hazards, storm clouds and ghosts
        case kZUObjectTypeDeathBoundFloorPool:
            // An inactive description never reaches this switch through layout, but
            // calculateRoomSize does not look at that flag, so its object is still made there for
            // measuring.
            return ZUObjectDeathBoundFloorPool::create();
        case kZUObjectTypeDeathBoundPlant:
            return ZUObjectDeathBoundPlant::create();
        case kZUObjectTypeDeathBoundFlameCircle:
            return ZUObjectDeathBoundFlameCircle::create();
        case kZUObjectTypeDeathBoundSpike:
            return ZUObjectDeathBoundSpike::create();
        case kZUObjectTypeDeathBoundFlame:
            return ZUObjectDeathBoundFlame::create();
        case kZUObjectTypeDeathBoundFlamePacing:
            return ZUObjectDeathBoundFlamePacing::create();
        case kZUObjectTypeDeathBoundRoofSpike:
            return ZUObjectDeathBoundRoofSpike::create();
        case kZUObjectTypeDeathBoundShower:
            return ZUObjectDeathBoundShower::create();
        case kZUObjectTypeGhostTrigger:
            return ZUObjectGhostTrigger::create();
        case kZUObjectTypeThunderCloud:
            return ZUObjectThunderCloud::create();
    }
    // 2, 15, 47, 0, negative numbers and numbers above 50.
    return nullptr;
}
