/*
 * Gives a grid object its picture or tint, its place and its hold on the room's cells.
 * Initialisation shows the first texture entry; the scene and orientation must be set before cells
 * are claimed, because the claim needs the scene's grid and turns the cells by the orientation.
 * Claimed cells are kept in one list, which detaching walks to free them. Leaving the scene
 * detaches, and entering again claims at the first recorded cell. Partner links are recorded at
 * both ends, so destroying either object clears the other's pointers to it.
 */
#include "objects/ZUObject.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/base/RefPtr.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "level/BWLevelReader.h"
#include "level/BWObjDesc.h"
#include "objects/ZUObjectWeakRef.h"
#include "world/ZUGridView.h"
#include "world/ZUWorld.h"

namespace {

constexpr const char* kPictureFolders[] = {
    "res/InGameGFX/ObjectGraphics/",
    "res/InGameGFX/BackgroundGFX/",
};

// No grid object is anywhere near this many cells on a side; it keeps a broken size from
// turning a claim into an endless loop.
constexpr float kMaxClaimSide = 1024.0f;

// A loose picture from the first picture folder that holds one.
engine::SpriteFrame* frameFromPictureFolders(const std::string& name) {
    engine::Files& files = engine::Platform::instance().files();
    for (const char* folder : kPictureFolders) {
        const std::string path = folder + name;
        if (!files.exists(files.fullPath(path))) {
            continue;
        }
        if (engine::Texture* texture = engine::TextureCache::instance().addImage(path)) {
            return engine::SpriteFrame::create(
                texture, engine::Rect(engine::Vec2(), texture->contentSize()));
        }
    }
    return nullptr;
}

// Text without a number counts as 0. The remainder of a negative number is negative in C++, hence
// the second step: -1 becomes 255, and 300 becomes 44.
uint8_t colorComponent(std::string_view text) {
    const int value = BWLevelReader::readInteger(text).value_or(0);
    return static_cast<uint8_t>(((value % 256) + 256) % 256);
}

// "r,g,b": split at the first and second comma, each part a decimal integer taken modulo 256.
engine::ColorRGB colorFromEntry(std::string_view entry) {
    // The entry must hold at least one comma, which setTextureIndex checks before calling. A
    // missing second comma leaves blue empty, and so 0.
    const size_t first = entry.find(',');
    const size_t second = entry.find(',', first + 1);
    std::string_view red = entry.substr(0, first);
    // For "10,20,30" the commas are at 2 and 5, so green is the 2 characters from position 3.
    std::string_view green = entry.substr(
        first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1);
    std::string_view blue =
        second == std::string_view::npos ? std::string_view() : entry.substr(second + 1);
    return {colorComponent(red), colorComponent(green), colorComponent(blue)};
}

// cos and sin of the turn applied to claimed cells. Exact values: a cell offset of one half
// must stay one half, or rounding would pick cells by noise.
struct Turn {
    double cos;
    double sin;
};

// An offset (dx, dy) from the pivot becomes (-dy, dx) for Flipped, (-dx, -dy) for Rotated180 and
// (dy, -dx) for Rotated270.
Turn turnFor(eZUObjectOrientation orientation) {
    switch (orientation) {
        case kZUObjectOrientationFlipped:
            return {0.0, 1.0};
        case kZUObjectOrientationRotated180:
            return {-1.0, 0.0};
        case kZUObjectOrientationRotated270:
            return {0.0, -1.0};
        default:
            return {1.0, 0.0};
    }
}

}  // namespace

ZUObject* ZUObject::create() {
    return engine::make<ZUObject>();
}

// Unhooks the object from everything that points at it. It first leaves its own partner's list,
// then clears each holder's fields directly: calling watchPartner on a holder would erase from the
// list being walked.
ZUObject::~ZUObject() {
    for (ZUObjectWeakRef* ref : _weakRefs) {
        ref->_object = nullptr;
    }
    watchPartner(nullptr);
    for (ZUObject* holder : _linkedFrom) {
        holder->_watchedPartner = nullptr;
        // The public link can differ from the watched one if it was assigned directly, so it is
        // cleared only when it names this object.
        if (holder->_entangledObject == this) {
            holder->_entangledObject = nullptr;
        }
    }
}

bool ZUObject::init() {
    if (!Sprite::init()) {
        return false;
    }
    // The object is fully constructed by now, so this reaches a subclass's override, which must be
    // able to answer during init.
    const engine::Size size = sizeInSubBlocks();
    const float cells = size.width * size.height;
    if (cells > 0.0f) {
        _subBlocks.reserve(static_cast<size_t>(std::min(cells, kMaxClaimSide)));
    }
    setTextureIndex(0);
    _resetsColorOnFrameChange = true;
    _entangledObject = nullptr;
    return true;
}

// --- The contract ---------------------------------------------------------------------------

engine::Size ZUObject::sizeInSubBlocks() const {
    return {2.0f, 2.0f};
}

std::vector<std::string> ZUObject::eligibleTextures() const {
    return {"Ground0.png"};
}

bool ZUObject::shouldAquireLocalSubBlockAsSolid(int, int) const {
    return true;
}

bool ZUObject::collidedWithPlayer(ZUWorldPlayer*) {
    return true;
}

void ZUObject::puzzleCompleteCallback() {}

void ZUObject::playDebrisAnimation() {}

// An entry with a comma is a tint and leaves the picture alone; any other entry is a picture name,
// looked up first among the loaded frames and then in the picture folders.
void ZUObject::setTextureIndex(unsigned int index) {
    if (!_textureNamesKnown) {
        _textureNames = eligibleTextures();
        _textureNamesKnown = true;
    }
    const std::vector<std::string>& textures = _textureNames;
    if (index >= textures.size()) {
        return;
    }
    const std::string& name = textures[index];
    if (name.find(',') == std::string::npos) {
        engine::RefPtr<engine::SpriteFrame> frame =
            engine::SpriteFrameCache::instance().getSpriteFrameByName(name);
        if (!frame) {
            frame = frameFromPictureFolders(name);
        }
        // A name found nowhere keeps the picture shown now.
        if (frame && !isFrameDisplayed(frame.get())) {
            setSpriteFrame(frame.get());
            if (_resetsColorOnFrameChange) {
                setColor(engine::ColorRGB::white());
            }
        }
    } else {
        setColor(colorFromEntry(name));
    }
    // Recorded even when the name was found nowhere, so the index can differ from the picture
    // shown.
    _textureIndex = index;
}

int ZUObject::updatePriority() const {
    return 0;
}

void ZUObject::setOrientation(eZUObjectOrientation orientation) {
    switch (orientation) {
        case kZUObjectOrientationNormal:
            setFlippedX(false);
            break;
        case kZUObjectOrientationFlipped:
            setFlippedX(true);
            break;
        case kZUObjectOrientationRotated180:
            setFlippedX(false);
            setRotation(180.0f);
            break;
        case kZUObjectOrientationRotated270:
            setFlippedX(false);
            setRotation(270.0f);
            break;
        default:
            break;
    }
    // A value matching no case changes nothing on screen but is still stored; turnFor then treats
    // it as no turn.
    _orientation = orientation;
}

void ZUObject::setGameSceneDelegate(ZUWorld* scene) {
    _gameScene = scene;
}

// Cell rows count downwards while y grows upwards, so the anchor's offset is added in x and
// subtracted in y. The scale is read now: set it first, or place the object again after changing
// it.
void ZUObject::setPositionInSubBlocks(const engine::Vec2& cell) {
    const engine::Vec2 anchor = getAnchorPointInPoints();
    const engine::Vec2 corner = ZUGridView::pointOfCell(cell);
    setPosition(corner.x + anchor.x * getScaleX(), corner.y - anchor.y * getScaleY());
}

bool ZUObject::attachToGridAtCoord(const engine::Vec2& cell) {
    return claimSubBlocks(cell, false);
}

void ZUObject::claimFreeSubBlocksAtCoord(const engine::Vec2& cell) {
    claimSubBlocks(cell, true);
}

// Walks the object's own cells row by row, turns each about a pivot, drops those outside the room
// and takes the rest. Without a scene there is no grid, and the answer is false.
bool ZUObject::claimSubBlocks(const engine::Vec2& cell, bool skipSolid) {
    if (_gameScene == nullptr) {
        return false;
    }
    const engine::Size size = sizeInSubBlocks();
    const float columns = std::min(size.width, kMaxClaimSide);
    const float rows = std::min(size.height, kMaxClaimSide);
    const ZUGridView& grid = _gameScene->gridView();
    const engine::Size room = grid.sizeInSubBlocks();
    const Turn turn = turnFor(_orientation);
    // A quarter of the size is the midpoint between the cell indices of a 2 × 2 object. At cell
    // (4, 6) the pivot is (4.5, 6.5), and under Rotated270 the first cell turns from (4, 6) to (4,
    // 7), still within the same four cells.
    const double pivotX = double(cell.x) + size.width / 4.0;
    const double pivotY = double(cell.y) + size.height / 4.0;

    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            double x = double(cell.x) + i;
            double y = double(cell.y) + j;
            if (_orientation != kZUObjectOrientationNormal) {
                const double dx = x - pivotX;
                const double dy = y - pivotY;
                x = pivotX + dx * turn.cos - dy * turn.sin;
                y = pivotY + dx * turn.sin + dy * turn.cos;
            }
            // Written as a negated range test so that a coordinate that is not a number fails it
            // too and is skipped.
            if (!(x >= 0.0 && x <= room.width && y >= 0.0 && y <= room.height)) {
                continue;
            }
            x = std::round(x);
            y = std::round(y);
            // Rounding can push a coordinate onto the far edge: in a room 32 wide, 31.6 passes the
            // test above and rounds to 32, one past the last column.
            if (x >= room.width || y >= room.height) {
                continue;
            }
            ZUSubBlock* subBlock = grid.subBlock(engine::Vec2(float(x), float(y)));
            if (subBlock == nullptr) {
                continue;
            }
            // A held cell need not be solid, so the solid test alone would let it be added a
            // second time.
            if (skipSolid && containsSubBlock(subBlock)) {
                continue;
            }
            if (subBlock->_isSolid) {
                if (skipSolid) {
                    continue;
                }
                // The attached flag is left as it was, but the cells taken so far are in the list,
                // so detachFromGrid still frees them.
                return false;
            }
            // A cell the object declines to make solid is held all the same, so containsSubBlock
            // finds it.
            subBlock->_isSolid = shouldAquireLocalSubBlockAsSolid(i, j);
            _subBlocks.pushBack(subBlock);
        }
    }
    _isAttachedToGrid = true;
    // Later claims elsewhere leave this value alone, so onEnter goes back to the first place, not
    // the latest.
    if (_initialGridCoord == engine::Vec2(0.0f, 0.0f)) {
        _initialGridCoord = cell;
    }
    return true;
}

void ZUObject::setEntangledObject(ZUObject* object) {
    watchPartner(object);
    _entangledObject = object;
}

// The solid marks must go before the list is emptied, as the list is the only record of which
// cells are held. The first claim's coordinate stays for onEnter.
void ZUObject::detachFromGrid() {
    for (ZUSubBlock* subBlock : _subBlocks) {
        subBlock->_isSolid = false;
    }
    _subBlocks.clear();
    _isAttachedToGrid = false;
}

// --- What the room asks ------------------------------------------------------------------

engine::Rect ZUObject::contactBoxOf(const engine::Rect& box) const {
    return box;
}

// A 40 × 40 box at (10, 20) becomes a 32 × 32 box at (14, 24).
engine::Rect ZUObject::insetContactBox(const engine::Rect& box) {
    return engine::Rect(box.origin.x + 0.1f * box.size.width, box.origin.y + 0.1f * box.size.height,
                        0.8f * box.size.width, 0.8f * box.size.height);
}

eZUObjectOrientation ZUObject::mirroredOrientation(eZUObjectOrientation orientation) const {
    return orientation;
}

bool ZUObject::punchLanded() {
    return breakPartner();
}

bool ZUObject::breakPartner() {
    if (_entangledObject == nullptr) {
        return false;
    }
    // Removal from the parent may release the last other reference, so this one keeps the partner
    // alive until the method is done with it.
    engine::RefPtr<ZUObject> partner(_entangledObject);
    if (partner->getParent() != getParent()) {
        // The partner has left the room already: there is nothing left to break.
        setEntangledObject(nullptr);
        return false;
    }
    partner->playDebrisAnimation();
    partner->removeFromParent();
    setEntangledObject(nullptr);
    return true;
}

// Uses the size of the picture shown now, so choose the picture first and set the position
// afterwards. An empty rectangle is turned away because the scale divides by it: a 16-wide picture
// over 2 cells gets a scale of kSubBlockSize / 8.
void ZUObject::fitPictureToCells() {
    const engine::Rect& rect = getTextureRect();
    if (!hasPicture() || rect.size.width <= 0.0f || rect.size.height <= 0.0f) {
        return;
    }
    const engine::Size cells = sizeInSubBlocks();
    setScaleX(cells.width * ZUGridView::kSubBlockSize / rect.size.width);
    setScaleY(cells.height * ZUGridView::kSubBlockSize / rect.size.height);
}

// --- Queries --------------------------------------------------------------------------------

int ZUObject::getType() const {
    return _objDesc != nullptr ? _objDesc->_type : 0;
}

// Undoes the anchor offset of setPositionInSubBlocks, with the signs reversed, before asking for
// the cell.
engine::Vec2 ZUObject::positionInSubBlocks() const {
    const engine::Vec2& position = getPosition();
    const engine::Vec2 anchor = getAnchorPointInPoints();
    return ZUGridView::cellOfPoint(
        engine::Vec2(position.x - anchor.x * getScaleX(), position.y + anchor.y * getScaleY()));
}

bool ZUObject::containsSubBlock(const ZUSubBlock* subBlock) const {
    return subBlock != nullptr && _subBlocks.contains(subBlock);
}

// --- Engine hooks ---------------------------------------------------------------------------

void ZUObject::onEnter() {
    Sprite::onEnter();
    scheduleUpdateWithPriority(updatePriority());
    // True on a return after onExit has freed the cells. The result of the claim is ignored, so if
    // something solid now stands there the object may hold only part of its cells.
    if (_initialGridCoord != engine::Vec2(0.0f, 0.0f) && !_isAttachedToGrid) {
        attachToGridAtCoord(_initialGridCoord);
    }
    if (!_hasEntered) {
        // Set before the call, so that entering again from within onFirstEnter cannot run it
        // twice.
        _hasEntered = true;
        onFirstEnter();
    }
}

void ZUObject::onFirstEnter() {}

void ZUObject::onExit() {
    Sprite::onExit();
    detachFromGrid();
}

void ZUObject::setTexture(engine::Texture* texture) {
    Sprite::setTexture(texture);
    // Asks the sprite what it now shows instead of using the argument, which may be null. The
    // filter is set on the texture itself, so it applies wherever that texture is drawn.
    if (engine::Texture* shown = getTexture()) {
        shown->setFilter(engine::TextureFilter::Nearest);
    }
}

// --- Partner link ---------------------------------------------------------------------------

void ZUObject::watchPartner(ZUObject* partner) {
    // Returning early for the same partner keeps this object from being listed twice; unlinking
    // erases only one entry.
    if (partner == _watchedPartner) {
        return;
    }
    if (_watchedPartner != nullptr) {
        auto& holders = _watchedPartner->_linkedFrom;
        auto found = std::find(holders.begin(), holders.end(), this);
        if (found != holders.end()) {
            holders.erase(found);
        }
    }
    _watchedPartner = partner;
    if (partner != nullptr) {
        partner->_linkedFrom.push_back(this);
    }
}

// Takes the reference off the list that the destructor writes through; one that is not listed
// changes nothing.
void ZUObject::forgetWeakRef(ZUObjectWeakRef* ref) {
    auto found = std::find(_weakRefs.begin(), _weakRefs.end(), ref);
    if (found != _weakRefs.end()) {
        _weakRefs.erase(found);
    }
}
