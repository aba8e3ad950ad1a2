#include "objects/puzzles/ZUObjectPunchablePuzzlePiece.h"

#include "engine/base/RefPtr.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "level/BWObjDesc.h"
#include "level/BWRoom.h"
#include "world/ZUGridView.h"
#include "world/ZUObjectTypeTable.h"
#include "world/ZUWorld.h"
#include "world/eZUObjectType.h"

namespace {

// Never destroyed: objects may still be released while the process ends.
ZUObjectWeakRef& nextPuzzleRef() {
    static ZUObjectWeakRef* const ref = new ZUObjectWeakRef();
    return *ref;
}

}  // namespace

ZUObjectPunchablePuzzlePiece* ZUObjectPunchablePuzzlePiece::create() {
    return engine::make<ZUObjectPunchablePuzzlePiece>();
}

ZU_OBJECT_TYPE_ENTRY(kZUObjectTypePunchablePuzzlePiece, ZUObjectPunchablePuzzlePiece)

bool ZUObjectPunchablePuzzlePiece::init() {
    return ZUObjectPunchable::init();
}

ZUObject* ZUObjectPunchablePuzzlePiece::nextPuzzleObject() {
    return nextPuzzleRef().get();
}

void ZUObjectPunchablePuzzlePiece::setNextPuzzleObject(ZUObject* object) {
    nextPuzzleRef().set(object);
}

std::vector<std::string> ZUObjectPunchablePuzzlePiece::eligibleTextures() const {
    return {"PuzzlePiece_Fish.png", "PuzzlePiece_Moon.png", "PuzzlePiece_Star.png",
            "PuzzlePiece_Sun.png", "PuzzlePiece_Wave.png"};
}

bool ZUObjectPunchablePuzzlePiece::gotPunched() {
    return puzzleStep();
}

void ZUObjectPunchablePuzzlePiece::onEnter() {
    ZUObjectPunchable::onEnter();
    if (_entangledObject != nullptr && isHead()) {
        setNextPuzzleObject(this);
    }
}

bool ZUObjectPunchablePuzzlePiece::isHead() const {
    if (_gameScene == nullptr || _gameScene->room() == nullptr) {
        return false;
    }
    // Links name cells as the level file writes them, before a flipped room is mirrored, so
    // the piece's own cell is taken the same way: from its description.
    engine::Vec2 cell = positionInSubBlocks();
    if (_objDesc != nullptr) {
        cell = _objDesc->_subBlockCoord;
    } else if (_gameScene->room()->_flipX) {
        cell.x = ZUGridView::mirroredColumn(cell.x, sizeInSubBlocks().width);
    }
    for (const BWObjDesc* desc : _gameScene->room()->_objDescs) {
        if (desc != _objDesc && desc->_type == kZUObjectTypePunchablePuzzlePiece &&
            desc->_entangledObjectCoord == cell) {
            return false;
        }
    }
    return true;
}

bool ZUObjectPunchablePuzzlePiece::puzzleStep() {
    engine::RefPtr<ZUObject> current(nextPuzzleObject());
    if (current.get() == this) {
        engine::Platform::instance().audio().playEffect(kStepSound);
        if (_entangledObject == nullptr) {
            engine::Platform::instance().log().debug(kLogTag, "puzzle complete!");
            setNextPuzzleObject(nullptr);
            if (_gameScene != nullptr) {
                _gameScene->puzzleCompleted();
            }
            return true;
        }
        current = _entangledObject;
        setNextPuzzleObject(current.get());
    }
    // No puzzle runs, or the one that runs belongs to another room (the room being left
    // during a slide): nothing here to strike.
    if (current == nullptr || current->_gameScene != _gameScene) {
        return true;
    }
    // Out of turn: the player has to find the piece expected.
    if (dynamic_cast<ZUObjectPunchablePuzzlePiece*>(current.get()) != nullptr) {
        return true;
    }
    // Past the last piece: what the chain leads to breaks away, one object per strike, and
    // comes back with the whole puzzle when the room is built anew.
    current->playDebrisAnimation();
    setNextPuzzleObject(current->_entangledObject);
    current->removeFromParent();
    if (current->_objDesc != nullptr) {
        current->_objDesc->_isActive = true;
    }
    return true;
}
