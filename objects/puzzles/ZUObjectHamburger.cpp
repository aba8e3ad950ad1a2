/*
 * Ends the level when the player touches the goal, either a hamburger or a crown that stays
 * invisible until its puzzle is solved. The first touch starts a delayed nextScene and a later one
 * calls it at once; _isLevelEnded lets only one of them through.
 */
#include "objects/puzzles/ZUObjectHamburger.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "state/ZUGlobalData.h"
#include "world/ZUObjectTypeTable.h"

ZUObjectHamburger* ZUObjectHamburger::create() {
    return engine::make<ZUObjectHamburger>();
}

ZU_OBJECT_TYPE_ENTRY(kZUObjectTypeHamburger, ZUObjectHamburger)

bool ZUObjectHamburger::init() {
    if (!ZUObject::init()) {
        return false;
    }
    _wasTouched = false;
    _isLevelEnded = false;
    return true;
}

std::vector<std::string> ZUObjectHamburger::eligibleTextures() const {
    return {"Hamburger.png", "Crown.png"};
}

bool ZUObjectHamburger::shouldAquireLocalSubBlockAsSolid(int, int) const {
    return false;
}

bool ZUObjectHamburger::collidedWithPlayer(ZUWorldPlayer*) {
    // A touch on a hidden crown also sets _wasTouched. Its delayed call does nothing if the crown
    // is still hidden, and the first touch after it appears then ends the level without a wait.
    if (!_wasTouched) {
        _wasTouched = true;
        runAction(engine::Sequence::create({engine::DelayTime::create(kNextSceneDelay),
                                            engine::CallFunc::create([this] { nextScene(); })}));
    } else if (!_isLevelEnded) {
        nextScene();
    }
    return true;
}

void ZUObjectHamburger::puzzleCompleteCallback() {
    if (_textureIndex == kCrownIndex) {
        setOpacity(255);
    }
}

void ZUObjectHamburger::setTextureIndex(unsigned int index) {
    ZUObject::setTextureIndex(index);
    if (index == kCrownIndex) {
        setOpacity(0);
    }
}

// A 100 × 100 box at the origin touches from 25 to 75 across and from 20 to 70 up.
engine::Rect ZUObjectHamburger::contactBoxOf(const engine::Rect& box) const {
    return engine::Rect(box.origin.x + 0.25f * box.size.width,
                        box.origin.y + 0.2f * box.size.height, 0.5f * box.size.width,
                        0.5f * box.size.height);
}

void ZUObjectHamburger::nextScene() {
    // Opacity doubles as the crown's locked state, so anything that fades it to 0 also blocks the
    // exit.
    if (_isLevelEnded || (_textureIndex == kCrownIndex && getOpacity() == 0)) {
        return;
    }
    _isLevelEnded = true;
    ZUGlobalData::getInstance()->gotoNextLevel();
}
