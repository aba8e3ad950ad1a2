/*
 * Makes a puzzle piece react to being stood on. The box is raised above the piece so that feet
 * overlap it, contact restarts a flash and then calls puzzleStep, whose result is returned, and
 * punches are declined.
 */
#include "objects/puzzles/ZUObjectFloorTriggerPuzzlePiece.h"

#include "engine/actions/TintTo.h"
#include "world/ZUObjectTypeTable.h"

ZUObjectFloorTriggerPuzzlePiece* ZUObjectFloorTriggerPuzzlePiece::create() {
    return engine::make<ZUObjectFloorTriggerPuzzlePiece>();
}

ZU_OBJECT_TYPE_ENTRY(kZUObjectTypeFloorTriggerPuzzlePiece, ZUObjectFloorTriggerPuzzlePiece)

engine::Rect ZUObjectFloorTriggerPuzzlePiece::getBoundingBox() const {
    engine::Rect box = ZUObjectPunchablePuzzlePiece::getBoundingBox();
    box.origin.y += kRaise * box.size.width;
    return box;
}

engine::Rect ZUObjectFloorTriggerPuzzlePiece::contactBoxOf(const engine::Rect& box) const {
    const engine::Rect inset = insetContactBox(box);
    // Only the sides come from the inset; the vertical extent stays that of the raised box.
    return engine::Rect(inset.origin.x, box.origin.y, inset.size.width, box.size.height);
}

bool ZUObjectFloorTriggerPuzzlePiece::collidedWithPlayer(ZUWorldPlayer*) {
    // Each frame starts the flash over; the one before would only fight it.
    stopActionByTag(kFlashTag);
    // Set back to grey on each contact, the piece can finish its fade to white only after the
    // player steps off.
    setColor(kFlashColor);
    if (engine::TintTo* flash = engine::TintTo::create(kFlashDuration, engine::ColorRGB::white())) {
        flash->setTag(kFlashTag);
        runAction(flash);
    }
    return puzzleStep();
}

bool ZUObjectFloorTriggerPuzzlePiece::gotPunched() {
    return false;
}
