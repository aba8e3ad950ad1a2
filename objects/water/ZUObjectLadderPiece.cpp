/*
 * Sorts each ladder piece once, on first entering, into top, floor crossing or plain middle, and
 * from then on uses that result every frame. A collision with the player marks him as touching a
 * ladder; update then offers him a climbing state that suits the piece, which his own
 * updateLadderState accepts or clears. The same update switches the piece's cells between solid
 * and open, depending on where the player is and whether he climbs.
 */
#include "objects/water/ZUObjectLadderPiece.h"

#include <cmath>

#include "level/BWObjDesc.h"
#include "level/BWRoom.h"
#include "world/ZUGridView.h"
#include "world/ZUObjectTypeTable.h"
#include "world/ZUWorld.h"
#include "world/ZUWorldPlayer.h"
#include "world/eZUObjectType.h"

namespace {

// Behind the player and the other objects, in front of the water.
constexpr int kZOrder = -1;
constexpr int kPriority = 1;

}  // namespace

ZUObjectLadderPiece* ZUObjectLadderPiece::create() {
    return engine::make<ZUObjectLadderPiece>();
}

ZU_OBJECT_TYPE_ENTRY(kZUObjectTypeLadderPiece, ZUObjectLadderPiece)

engine::Size ZUObjectLadderPiece::sizeInSubBlocks() const {
    return {2.0f, 2.0f};
}

std::vector<std::string> ZUObjectLadderPiece::eligibleTextures() const {
    return {"LadderPiece00.png", "LadderPiece01.png"};
}

int ZUObjectLadderPiece::updatePriority() const {
    return kPriority;
}

void ZUObjectLadderPiece::onFirstEnter() {
    // One point taller: from now on positionInSubBlocks names the row above the top row
    // (row 0 stays 0), which the classification relies on.
    const engine::Size size = getContentSize();
    setContentSize(engine::Size(size.width, size.height + 1.0f));
    // Must follow the resize, because it reads the shifted row.
    findTopsOfLadder();
}

void ZUObjectLadderPiece::onEnter() {
    ZUObject::onEnter();
    setLocalZOrder(kZOrder);
}

// Assumes a top until a piece is found above. Without a scene or room it stays a top.
void ZUObjectLadderPiece::findTopsOfLadder() {
    _isTopOfLadder = true;
    _isFloorCrossing = false;
    if (_gameScene == nullptr || _gameScene->room() == nullptr) {
        return;
    }
    const BWRoom* room = _gameScene->room();
    const engine::Vec2 cell = positionInSubBlocks();
    const int c = int(cell.x);
    const int r = int(cell.y);
    const float width = sizeInSubBlocks().width;
    // Descriptions hold the unmirrored column; the piece stands where the room put it.
    const float column = room->_flipX ? ZUGridView::mirroredColumn(float(c), width) : float(c);
    // A piece whose top row is 6 reads r = 5 here, so r - 1 = 4 is the top row of the piece
    // stacked directly above it.
    if (room->descriptionAt(engine::Vec2(column, float(r) - 1.0f), kZUObjectTypeLadderPiece) !=
        nullptr) {
        _isTopOfLadder = false;
    }
    if (_isTopOfLadder) {
        return;
    }
    const ZUGridView& grid = _gameScene->gridView();
    const engine::Vector<ZUSubBlock>* held =
        _player != nullptr ? &_player->playerObject()->_subBlocks : nullptr;
    // The columns just outside the piece, c - 1 and c + 2, show whether a floor meets it. With top
    // row 6 (r = 5), both must be solid in row 6 and open in row 3, the row above the upper piece.
    // If r is below 2 there is no such row, and the piece is no crossing.
    const int right = c + int(width);
    // Cells beyond the room's sides count as not solid.
    _isFloorCrossing = grid.isSolid(c - 1, r + 1, held) && grid.isSolid(right, r + 1, held) &&
                       r - 2 >= 0 && !grid.isSolid(c - 1, r - 2, held) &&
                       !grid.isSolid(right, r - 2, held);
}

bool ZUObjectLadderPiece::collidedWithPlayer(ZUWorldPlayer*) {
    if (_player == nullptr) {
        return true;
    }
    const float bottom = getPositionY() - getAnchorPointInPoints().y;
    // The player clears this flag at the end of updateLadderState, so contact has to be reported
    // again each frame.
    if (_player->canUseLadder() && _player->playerObject()->getPositionY() > bottom) {
        _player->setTouchingLadder(true);
    }
    return true;
}

bool ZUObjectLadderPiece::carriesPlayer() const {
    if (_player == nullptr) {
        return true;
    }
    // A climber must not be stopped by the solid top he is passing through.
    if (_player->ladderState() == kZUObjectPlayer_LadderStateClimbing) {
        return false;
    }
    const ZUObject* player = _player->playerObject();
    const float feet = player->getPositionY() - player->getAnchorPointInPoints().y;
    // Adding the anchor offset gives the upper edge only while the anchor is at the centre. The
    // feet may be up to one point below that edge.
    const float top = getPositionY() + getAnchorPointInPoints().y;
    return feet > top - 1.0f;
}

void ZUObjectLadderPiece::update(float) {
    // Only a player without a state gets an offer, so the first piece in reach wins until he has
    // handled it. A piece 60 points wide reaches 10 points to either side.
    if (_player != nullptr && _player->ladderState() == kZUObjectPlayer_LadderStateNone &&
        _player->isTouchingLadder()) {
        const ZUObject* player = _player->playerObject();
        if (std::fabs(getPositionX() - player->getPositionX()) <
                getContentSize().width * kReachXPerWidth &&
            std::fabs(getPositionY() - player->getPositionY()) < kReachY) {
            _player->setLadderState(_isTopOfLadder     ? kZUObjectPlayer_LadderStateCanClimbDown
                                    : _isFloorCrossing ? kZUObjectPlayer_LadderStateCanClimbUpOrDown
                                                       : kZUObjectPlayer_LadderStateCanClimbUp);
            _player->setLadderPiece(this);
        }
    }
    // Worked out anew each frame because it follows the player's position. A plain middle piece is
    // never solid, and a top cleared by clearTopOfLadder becomes one.
    const bool solid = (_isTopOfLadder || _isFloorCrossing) && carriesPlayer();
    for (ZUSubBlock* subBlock : _subBlocks) {
        subBlock->_isSolid = solid;
    }
}
