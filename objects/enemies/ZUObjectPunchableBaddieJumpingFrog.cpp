/*
 * Makes an enemy hop in place by running one stored wait-and-jump sequence again and again. Each
 * update looks for ground, picks the picture to match, and then either lets a running action
 * finish, starts the sequence or drops the enemy a step. The running-action count is what keeps
 * the jump and the fall from both moving it.
 */
#include "objects/enemies/ZUObjectPunchableBaddieJumpingFrog.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/JumpBy.h"
#include "engine/scene/SpriteFrameCache.h"
#include "world/ZUGridView.h"
#include "world/ZUObjectTypeTable.h"
#include "world/ZUWorld.h"

ZUObjectPunchableBaddieJumpingFrog* ZUObjectPunchableBaddieJumpingFrog::create() {
    return engine::make<ZUObjectPunchableBaddieJumpingFrog>();
}

ZU_OBJECT_TYPE_ENTRY(kZUObjectTypePunchableBaddieJumpingFrog, ZUObjectPunchableBaddieJumpingFrog)

bool ZUObjectPunchableBaddieJumpingFrog::init() {
    if (!ZUObjectPunchableBaddie::init()) {
        return false;
    }
    // Built, not run: it starts in the first update on the ground.
    _jumpAction = engine::Sequence::create(
        {engine::DelayTime::create(kWait),
         engine::JumpBy::create(kJumpTime, engine::Vec2(0.0f, 0.0f), kJumpHeight, 1)});
    // Without the sequence init fails, so update never has a null action to run.
    return _jumpAction != nullptr;
}

engine::Size ZUObjectPunchableBaddieJumpingFrog::sizeInSubBlocks() const {
    return {2.0f, 2.0f};
}

std::vector<std::string> ZUObjectPunchableBaddieJumpingFrog::eligibleTextures() const {
    return {kStandingFrame};
}

bool ZUObjectPunchableBaddieJumpingFrog::isStanding() const {
    if (_gameScene == nullptr) {
        return false;
    }
    const ZUGridView& grid = _gameScene->gridView();
    const engine::Vec2 cell = positionInSubBlocks();
    const engine::Size size = sizeInSubBlocks();
    const int column = ZUGridView::wholeCells(cell.x);
    // Rows count downwards. With its cell at row 10 and a height of 2 it fills rows 10 and 11, so
    // the row tested is 13.
    const int row = ZUGridView::wholeCells(cell.y + size.height + 1.0f);
    // One solid cell under either column is enough to stand on.
    for (int i = 0; i < ZUGridView::wholeCells(size.width); ++i) {
        if (grid.isSolid(column + i, row)) {
            return true;
        }
    }
    return false;
}

void ZUObjectPunchableBaddieJumpingFrog::update(float) {
    const bool standing = isStanding();
    // A frame missing from the cache leaves the picture as it is.
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::instance().getSpriteFrameByName(
            standing ? kStandingFrame : kJumpingFrame)) {
        if (!isFrameDisplayed(frame)) {
            setSpriteFrame(frame);
        }
    }
    // A jump under way, even one paused off screen, ends before anything else happens.
    if (getNumberOfRunningActions() > 0) {
        return;
    }
    if (standing) {
        // The same object is run each time, which works because the check above ensures it is not
        // still running.
        runAction(_jumpAction.get());
    } else {
        setPositionY(getPositionY() - kFallStep);
    }
}
