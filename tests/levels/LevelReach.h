#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "LevelPlayRules.h"
#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "engine/base/Vector.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "level/BWLevel.h"
#include "level/BWObjDesc.h"
#include "level/BWRoom.h"
#include "level/ZUScrollDirection.h"
#include "level/eZUObjectPlayerType.h"
#include "objects/terrain/ZUObject2x2.h"
#include "objects/water/ZUObjectLadderPiece.h"
#include "player/ZUObjectPlayer.h"
#include "player/ZUObjectPlayerBoat.h"
#include "player/ZUObjectPlayerCopter.h"
#include "player/ZUObjectPlayerMotorbike.h"
#include "player/ZUPlayerCollision.h"
#include "scenes/ZUGameScene.h"
#include "scenes/ZUGameScenePlay.h"
#include "world/ZUGridView.h"
#include "world/ZUObjectTypeTable.h"
#include "world/ZUSubBlock.h"

// The proof that a level can be finished: from each room's entry the hero is moved frame by
// frame through the room's cells by the player's own collision pass and movement constants,
// walking, running up to a jump held for a while, letting go in the air, crawling, climbing
// and swimming, and every place he can stand on without touching a hazard is searched. Each
// room he comes into must give him a way on, and the level's end must be reached.
namespace lint::reach {

constexpr float kCell = ZUGridView::kSubBlockSize;
// Places he stands on are told apart by half cells.
constexpr float kPlaceStep = 8.0f;
constexpr int kLongestMove = 420;
// Frames of walking that bring the hero to top speed, and a few more.
constexpr int kRunUp = int(ZUObjectPlayer::kTopWalkSpeed / ZUObjectPlayer::kWalkAcceleration) + 10;
// How long a duck is held to slide under a low ceiling.
constexpr int kDuckFrames = 12;
constexpr int kHazardTypes[] = {kZUObjectTypeDeathBoundFloorPool, kZUObjectTypeDeathBoundSpike,
                                kZUObjectTypeDeathBoundFlame, kZUObjectTypeDeathBoundRoofSpike,
                                kZUObjectTypeChainGroupSpikeGoldenCastle};
constexpr int kShowerType = kZUObjectTypeDeathBoundShower;
constexpr int kBreakableTypes[] = {kZUObjectTypePunchablePlain, kZUObjectTypePunchableMoney,
                                   kZUObjectTypePunchableQMark, kZUObjectTypePunchableShudder};
constexpr int kHamburgerType = kZUObjectTypeHamburger;
constexpr int kBullBossType = kZUObjectTypePunchableBaddieBullBoss;
constexpr int kLadderPieceType = kZUObjectTypeLadderPiece;
constexpr int kWaterObjectType = kZUObjectTypeWaterBound;
constexpr int kFloorTriggerType = kZUObjectTypeFloorTrigger;
constexpr int kGroundType = kZUObjectType2x2;
constexpr int kPictureObjectType = kZUObjectTypeBckgndGfx;
// Punchables and hazards meet the player with the middle 80 % of their box, the level's end
// with the middle half.
constexpr float kHazardShare = 0.8f;
constexpr float kEndShare = 0.5f;
// How far ahead of his box a punch reaches.
constexpr float kFistReach = 12.0f;
// A view a screen wide, in cells: the bull boss runs within the last one.
constexpr float kScreenColumns = 43.0f;

// The hero's boxes, taken from the frames the game draws him with: the frame is the box.
// A form's box and how the collision pass scans it, as a freshly made player of the form has
// them.
struct Shape {
    engine::Size box;
    int columns = 3;
    float height = 0.0f;  // in cells, for the rows scanned
    bool collidesOnRight = true;
    float gravity = 0.0f;
    float startSpeed = 0.0f;

    static Shape of(eZUObjectPlayerType type) {
        Shape shape;
        engine::RefPtr<ZUObjectPlayer> player(ZUObjectPlayer::createWithType(type));
        if (player == nullptr) {
            return shape;
        }
        shape.box = player->getContentSize();
        shape.columns = player->_collisionColumns;
        shape.height = player->sizeInSubBlocks().height;
        shape.collidesOnRight = player->_collidesOnRight;
        shape.gravity = player->_gravity;
        shape.startSpeed = player->_velocityX;
        return shape;
    }
};

struct Boxes {
    engine::Size standing;
    engine::Size ducking;
    engine::Size swimming;
    Shape bike;
    Shape boat;
    Shape copter;
    static Boxes fromSheet() {
        auto size = [](const char* frame, engine::Size cells) {
            const engine::SpriteFrame* found =
                engine::SpriteFrameCache::instance().getSpriteFrameByName(frame);
            return found != nullptr ? found->getOriginalSize()
                                    : engine::Size(cells.width * kCell, cells.height * kCell);
        };
        return {size("StandardStanding.png", ZUObjectPlayer::kStandingSize),
                size("StandardDucking.png", ZUObjectPlayer::kDuckingSize),
                size("SwimmingFrame00.png", ZUObjectPlayer::kSwimmingSize),
                Shape::of(kZUObjectPlayerTypeMotorbike),
                Shape::of(kZUObjectPlayerTypeBoat),
                Shape::of(kZUObjectPlayerTypeCopter)};
    }
};

// Where the hero is and how he moves, as the player keeps it.
// On foot, or on a vehicle that only goes right.
enum class Ride { Foot, Bike, Boat };

struct Hero {
    Ride ride = Ride::Foot;
    // The slowest a vehicle goes: its start speed, and its cruising speed once past it.
    float minSpeed = 0.0f;
    engine::Vec2 position;
    engine::Vec2 velocity;
    engine::Size box;
    bool hitFloor = false;
    bool onFloor = false;
    bool jumping = false;
    int jumpFrames = 0;
    bool facingLeft = false;
    bool ducking = false;
    bool forcedDucking = false;
    // The left edge of the view: in a room that scrolls one way only, it never goes back.
    float viewLeft = 0.0f;
    // Degrees the picture is turned by (the motorbike noses up in the air): the box that meets
    // cells and objects is the turned picture's bounding box, about the same centre.
    float rotation = 0.0f;

    engine::Vec2 half() const { return engine::Vec2(box.width / 2.0f, box.height / 2.0f); }
    engine::Rect bounds() const {
        constexpr float kRadiansPerDegree = 3.14159265f / 180.0f;
        const float c = std::fabs(std::cos(rotation * kRadiansPerDegree));
        const float s = std::fabs(std::sin(rotation * kRadiansPerDegree));
        const float w = box.width * c + box.height * s;
        const float h = box.width * s + box.height * c;
        return engine::Rect(position.x - w / 2.0f, position.y - h / 2.0f, w, h);
    }
    float feet() const { return position.y - box.height / 2.0f; }
};

// The hero as the collision pass moves him.
class HeroBody : public ZUCollisionBody {
public:
    explicit HeroBody(Hero& hero) : _hero(hero) {}
    engine::Vec2 collisionPosition() const override { return _hero.position; }
    engine::Vec2 collisionAnchor() const override { return _hero.half(); }
    engine::Rect collisionBox() const override { return _hero.bounds(); }
    engine::Vec2 collisionCell() const override {
        return engine::Vec2(float(ZUGridView::columnOf(_hero.position.x - _hero.half().x)),
                            float(ZUGridView::rowOf(_hero.position.y + _hero.half().y)));
    }
    const ZUGridView::Cells* collisionOwnCells() const override { return nullptr; }
    void moveCollisionBodyTo(const engine::Vec2& position) override { _hero.position = position; }

private:
    Hero& _hero;
};

// A rectangle of room points from cells: column, row, width and height in cells, shrunk to
// the middle `share`.
inline engine::Rect cellsRect(float x, float y, float w, float h, float share = 1.0f) {
    const float width = w * kCell;
    const float height = h * kCell;
    const float left = x * kCell + width * (1.0f - share) / 2.0f;
    const float bottom = -(y + h) * kCell + height * (1.0f - share) / 2.0f;
    return engine::Rect(left, bottom, width * share, height * share);
}

// Where the hero can leave a room to, and how he arrives.
struct Exit {
    int target = -1;
    engine::Vec2 position;
    engine::Vec2 velocity;
    int direction = 0;  // 0 down, 1 up, 2 right, 3 left
};

// Something that opens a way when punched or stepped on: a block a punch breaks (with its
// partner), a floor trigger (its partner), or any other object with a partner, which a punch
// makes a switch of. `opens` are the blocks of cells it clears, as cell rectangles.
struct Switch {
    engine::Rect body;
    bool stepped = false;
    std::vector<std::tuple<int, int, int, int>> opens;
};

// A ladder's stack of pieces in one column.
struct Ladder {
    int column = 0;
    int top = 0;     // row of the top piece
    int bottom = 0;  // row of the lowest piece
};

// The cells of one room with what the search needs of its objects.
class RoomReach {
public:
    // `viewWidth` is the window's width in room points.
    RoomReach(const ZUGameScene& scene, const BWRoom& room, int index, int count,
              const Boxes& boxes, float viewWidth)
        : _room(room), _index(index), _count(count), _boxes(boxes), _viewWidth(viewWidth) {
        _onlyRight = hasScrollDirection(room._scrollDirection, ZUScrollDirection::Right);
        _onlyLeft =
            !_onlyRight && hasScrollDirection(room._scrollDirection, ZUScrollDirection::Left);
        const ZUGridView& grid = scene.gridView();
        _width = int(grid.columns());
        _height = int(grid.rows());
        for (int r = 0; r < _height; ++r) {
            for (int c = 0; c < _width; ++c) {
                ZUSubBlock* cell = ZUSubBlock::create();
                cell->_isSolid = grid.isSolid(c, r);
                _cells.pushBack(cell);
            }
        }
        _grid = ZUGridView(&_cells, size_t(_width), size_t(_height), grid.sizeInSubBlocks());
        readObjects();
        for (ZUSubBlock* cell : _cells) {
            _solidAtStart.push_back(cell->_isSolid);
        }
    }

    int width() const { return _width; }
    int height() const { return _height; }
    // The room after this one in the file is entered by falling into water: a boat that
    // crashes here sinks into it.
    void setSinksIntoNextRoom(bool sinks) { _sinksIntoNext = sinks; }
    // In one level the right edge leads only where its link says.
    void setRightEdgeNeedsLink(bool needs) { _rightNeedsLink = needs; }

    // Everything reached from one entry: the exits taken, whether the level's end was met.
    struct Result {
        std::vector<Exit> exits;
        bool end = false;
    };

    Result search(Hero entry, eZUObjectPlayerType form) {
        _result = Result();
        entry.viewLeft = viewFor(entry.position.x);
        _places.clear();
        _todo.clear();
        _ladders.assign(_ladderList.size(), false);
        _broken.clear();
        restoreSwitches();
        if (form == kZUObjectPlayerTypeWater || form == kZUObjectPlayerTypeWaterFalling) {
            swimFrom(entry.position, entry.viewLeft);
        } else if (form == kZUObjectPlayerTypeCopter) {
            flyFrom(entry.position, entry.viewLeft);
        } else if (form == kZUObjectPlayerTypeMotorbike || form == kZUObjectPlayerTypeBoat) {
            const Ride ride = form == kZUObjectPlayerTypeBoat ? Ride::Boat : Ride::Bike;
            const Shape& shape = *shapeOf(ride);
            Hero vehicle = entry;
            vehicle.ride = ride;
            // His top-right corner stays where the start cell puts it.
            vehicle.position =
                engine::Vec2(entry.position.x + entry.half().x - shape.box.width / 2.0f,
                             entry.position.y + entry.half().y - shape.box.height / 2.0f);
            vehicle.box = shape.box;
            vehicle.velocity = engine::Vec2(shape.startSpeed, 0.0f);
            vehicle.minSpeed = shape.startSpeed;
            move(vehicle, {0, -1, 0, 0});
        } else {
            move(entry, {0, -1, 0, 0});
        }
        // Blocks he can punch, and switches he can work, from where he stood open new ways:
        // the search goes on from there until nothing more opens.
        do {
            drain();
        } while (openNext());
        return _result;
    }

private:
    // A place: the ride, the floor row, the half-cell step along it and, on a vehicle, its
    // speed in half points a frame.
    static constexpr float kSpeedSteps = 2.0f;
    using Place = std::tuple<int, int, int, int>;

    // What is held: the direction before the jump, the frame the jump is pressed (−1 none),
    // the frames it is held, and the direction held from the jump on.
    // A duck may be put in: from frame `duckAt` the direction is let go and down held for
    // `duckFor` frames, sliding him under a low ceiling, where the crawl keeps him down.
    struct Controls {
        int run;
        int jumpAt;
        int hold;
        int air;
        int duckAt = -1;
        int duckFor = 0;
    };

    // The cells a description's object stands on, as a cell rectangle.
    static std::tuple<int, int, int, int> cellsOf(const BWObjDesc& desc) {
        int w = 0;
        int h = 0;
        levels::footprint(desc._type, desc._textureIndex, w, h);
        return {int(desc._subBlockCoord.x), int(desc._subBlockCoord.y), w, h};
    }

    void readSwitches() {
        auto links = [](const engine::Vec2& cell) {
            return cell != engine::Vec2(-1.0f, -1.0f) && cell != engine::Vec2(0.0f, 0.0f);
        };
        for (const BWObjDesc* desc : _room._objDescs) {
            if (!desc->_isActive || desc->_type == kPictureObjectType) {
                continue;
            }
            const bool breaks = std::find(std::begin(kBreakableTypes), std::end(kBreakableTypes),
                                          desc->_type) != std::end(kBreakableTypes);
            const bool linked = links(desc->_entangledObjectCoord);
            if (!breaks && !linked) {
                continue;
            }
            const auto [x, y, w, h] = cellsOf(*desc);
            Switch change;
            change.body = cellsRect(float(x), float(y), float(w), float(h));
            change.stepped = desc->_type == kFloorTriggerType;
            if (breaks) {
                change.opens.push_back({x, y, w, h});
            }
            if (linked) {
                for (const BWObjDesc* other : _room._objDescs) {
                    if (other != desc && other->_subBlockCoord == desc->_entangledObjectCoord) {
                        change.opens.push_back(cellsOf(*other));
                        break;
                    }
                }
            }
            _switches.push_back(change);
        }
    }

    void readObjects() {
        readSwitches();
        for (const BWObjDesc* desc : _room._objDescs) {
            if (!desc->_isActive) {
                continue;
            }
            const float x = desc->_subBlockCoord.x;
            const float y = desc->_subBlockCoord.y;
            int w = 0;
            int h = 0;
            levels::footprint(desc->_type, desc->_textureIndex, w, h);
            const int type = desc->_type;
            if (std::find(std::begin(kHazardTypes), std::end(kHazardTypes), type) !=
                std::end(kHazardTypes)) {
                // A pool kills in its top row; its lower half is solid.
                _hazards.push_back(
                    cellsRect(x, y, float(w), type == 20 ? 1.0f : float(h), kHazardShare));
            } else if (type == kShowerType) {
                int right = int(x);
                while (right < _width && !_grid.isSolid(right, int(y))) {
                    ++right;
                }
                int bottom = int(y);
                while (bottom < _height && !_grid.anySolidInRow(bottom, int(x), right - int(x))) {
                    ++bottom;
                }
                _hazards.push_back(cellsRect(x, y, float(right - int(x)), float(bottom - int(y))));
            }
            if (type == kGroundType) {
                _groundBlocks.push_back(cellsRect(x, y, 2.0f, 2.0f));
            }
            if (type == kHamburgerType) {
                // The crown shows once its room's puzzle is solved, which is not searched.
                _ends.push_back(cellsRect(x, y, 2.0f, 2.0f, kEndShare));
            } else if (type == kBullBossType) {
                // It dies somewhere on its run over the room's last screen.
                const float left = std::max(0.0f, float(_width) - kScreenColumns);
                _ends.push_back(cellsRect(left, 0.0f, float(_width) - left, float(_height)));
            } else if (type == kLadderPieceType) {
                _pieces.insert({int(x), int(y)});
            } else if (type == kWaterObjectType) {
                int first = int(x);
                int end = _width;
                if (desc->_textureIndex == 0) {
                    first = 0;
                } else {
                    end = first;
                    while (end < _width && !_grid.isSolid(end, int(y))) {
                        ++end;
                    }
                }
                _water.push_back(
                    cellsRect(float(first), y, float(end - first), float(_height - int(y))));
            }
        }
        // Stacks of pieces two rows apart; the top piece, and a piece where a floor crosses
        // the ladder, carry the hero while his feet are over them.
        for (const auto& [x, y] : _pieces) {
            if (_pieces.count({x, y - 2}) != 0) {
                continue;
            }
            Ladder ladder{x, y, y};
            while (_pieces.count({x, ladder.bottom + 2}) != 0) {
                ladder.bottom += 2;
            }
            _ladderList.push_back(ladder);
            _carriers.push_back({x, y});
        }
        for (const auto& [x, y] : _pieces) {
            const bool floorBeside = _grid.isSolid(x - 1, y) && _grid.isSolid(x + 2, y);
            const bool airAbove = _grid.isFree(x, y - 3) && _grid.isFree(x + 1, y - 3);
            if (_pieces.count({x, y - 2}) != 0 && floorBeside && airAbove) {
                _carriers.push_back({x, y});
            }
        }
        for (const auto& [x, y] : _pieces) {
            for (int c = x; c < x + 2; ++c) {
                for (int r = y; r < y + 2; ++r) {
                    if (ZUSubBlock* cell = _grid.subBlock(c, r)) {
                        cell->_isSolid = false;
                    }
                }
            }
        }
    }

    void restoreSwitches() {
        for (const auto& [x, y, w, h] : _cleared) {
            for (int c = x; c < x + w; ++c) {
                for (int r = y; r < y + h; ++r) {
                    if (ZUSubBlock* cell = _grid.subBlock(c, r)) {
                        cell->_isSolid = _solidAtStart[size_t(r * _width + c)];
                    }
                }
            }
        }
        _cleared.clear();
    }

    void setSolid(int x, int y, bool solid, int w = 2, int h = 2) {
        for (int c = x; c < x + w; ++c) {
            for (int r = y; r < y + h; ++r) {
                if (ZUSubBlock* cell = _grid.subBlock(c, r)) {
                    cell->_isSolid = solid;
                }
            }
        }
    }

    // The carrying pieces hold the hero whose feet are over their top, as the pieces do each
    // frame before he moves.
    void carry(const Hero& hero, bool climbing) {
        for (const auto& [x, y] : _carriers) {
            setSolid(x, y, !climbing && hero.feet() > -kCell * float(y) - 1.0f);
        }
    }

    bool touches(const engine::Rect& box, const std::vector<engine::Rect>& rects) const {
        return std::any_of(rects.begin(), rects.end(),
                           [&](const engine::Rect& r) { return r.intersectsRect(box); });
    }

    // The view's left edge the camera takes with the hero at x, kept in the room.
    float viewFor(float x) const {
        const float widest = std::max(0.0f, kCell * float(_width) - _viewWidth);
        return std::clamp(x - _viewWidth / 2.0f, 0.0f, widest);
    }

    // The camera follows the hero, but in a room that scrolls one way only not back, and the
    // play scene keeps him in the window.
    void follow(Hero& hero) const {
        if (_onlyRight) {
            hero.viewLeft = std::max(hero.viewLeft, viewFor(hero.position.x));
            hero.position.x = std::max(hero.position.x, hero.viewLeft + hero.half().x);
        } else if (_onlyLeft) {
            hero.viewLeft = std::min(hero.viewLeft, viewFor(hero.position.x));
            hero.position.x =
                std::min(hero.position.x, hero.viewLeft + _viewWidth - hero.half().x + 1.0f);
        }
    }

    // Whether a view lets him go further than another: further back than it has been.
    bool wider(float view, float than) const {
        constexpr float kMargin = 1.0f;
        return (_onlyRight && view < than - kMargin) || (_onlyLeft && view > than + kMargin);
    }

    // A standing place: its floor row and its half-cell step along the row, with the view he
    // stood there with. A place is searched again when he comes to it with a wider view.
    static Place placeOf(const Hero& hero) {
        const int row = int(std::lround(-hero.feet() / kCell));
        const int step = int(std::floor(hero.position.x / kPlaceStep));
        // Speeds are kept in half points a frame, rounded down, so a place never promises
        // more speed than the vehicle had there.
        const int speed =
            hero.ride == Ride::Foot ? 0 : int(std::floor(hero.velocity.x * kSpeedSteps));
        return {int(hero.ride), row, step, speed};
    }

    // Whether the standing hero has a floor under his box there, and nothing in it.
    bool standsAt(const Hero& hero) const {
        const engine::Rect box = hero.bounds();
        const int first = ZUGridView::columnOf(box.minX());
        const int last = ZUGridView::columnOf(box.maxX() - 0.01f);
        const int floor = int(std::lround(-hero.feet() / kCell));
        bool under = false;
        for (int c = first; c <= last; ++c) {
            under = under || _grid.isSolid(c, floor);
            for (int r = floor - 3; r < floor; ++r) {
                if (_grid.isSolid(c, r)) {
                    return false;
                }
            }
        }
        return under && first >= 0 && last < _width && !touches(box, _hazards);
    }

    // Each place keeps the state he was first in there (standing, or riding at his speed),
    // never a made-up one.
    bool addPlace(const Hero& hero) {
        const Place place = placeOf(hero);
        Hero kept = hero;
        kept.hitFloor = kept.onFloor = true;
        kept.jumping = false;
        kept.jumpFrames = 0;
        kept.velocity.y = 0.0f;
        kept.rotation = 0.0f;
        if (kept.ride == Ride::Foot) {
            // He can stand anywhere along a floor he walked over: at the middle of the half
            // cell where it holds him.
            kept.velocity.x = 0.0f;
            kept.facingLeft = false;
            Hero middle = kept;
            middle.position.x = (float(std::get<2>(place)) + 0.5f) * kPlaceStep;
            if (standsAt(middle)) {
                kept = middle;
            }
        }
        const auto [at, fresh] = _places.insert({place, kept});
        if (!fresh && !wider(hero.viewLeft, at->second.viewLeft)) {
            return false;
        }
        at->second = kept;
        _todo.push_back(place);
        return true;
    }

    const Shape* shapeOf(Ride ride) const {
        return ride == Ride::Bike ? &_boxes.bike : ride == Ride::Boat ? &_boxes.boat : nullptr;
    }

    // Whether a ceiling two rows over his floor starts within a run and a slide ahead: only
    // there does a duck lead anywhere a walk does not.
    bool lowCeilingAhead(const Hero& hero, int run) const {
        constexpr int kColumnsAhead = 8;
        const int floor = int(std::lround(-hero.feet() / kCell));
        const int column = int(hero.position.x / kCell);
        for (int k = 0; k <= kColumnsAhead; ++k) {
            const int c = column + run * k;
            if (_grid.isSolid(c, floor - 3) && _grid.isFree(c, floor - 1) &&
                _grid.isFree(c, floor - 2)) {
                return true;
            }
        }
        return false;
    }

    void drain() {
        while (!_todo.empty()) {
            const Place place = _todo.back();
            const int mount = std::get<0>(place);
            _todo.pop_back();
            const Hero hero = _places[place];
            if (Ride(mount) != Ride::Foot) {
                for (int run : {1, 0, -1}) {
                    move(hero, {run, -1, 0, run});
                    for (int jumpAt : {0, 6}) {
                        for (int hold : {ZUObjectPlayer::kLongestJumpPush, 8, 1}) {
                            move(hero, {run, jumpAt, hold, run});
                        }
                    }
                }
                continue;
            }
            for (int run : {1, -1}) {
                move(hero, {run, -1, 0, run});
                for (int duckAt : {6, 16, 32}) {
                    if (lowCeilingAhead(hero, run)) {
                        move(hero, {run, -1, 0, run, duckAt, kDuckFrames});
                    }
                }
                for (int jumpAt : {0, 12, 30}) {
                    for (int hold : {ZUObjectPlayer::kLongestJumpPush, 8, 1}) {
                        move(hero, {run, jumpAt, hold, run});
                        move(hero, {run, jumpAt, hold, 0});
                    }
                }
            }
            for (int air : {-1, 0, 1}) {
                move(hero, {0, 0, ZUObjectPlayer::kLongestJumpPush, air});
            }
        }
    }

    // Whether a place is where a switch is punched or stepped on from.
    bool opensFrom(const Switch& change, const Hero& hero) const {
        if (hero.ride != Ride::Foot) {
            return false;
        }
        const float feet = hero.feet();
        const float centreY = hero.position.y;
        const float centreX = hero.position.x;
        const float half = _boxes.standing.width / 2.0f;
        const engine::Rect reach =
            change.stepped ? engine::Rect(centreX - half, feet - 2.0f, 2.0f * half, 4.0f)
                           : engine::Rect(centreX - half - kFistReach, centreY - 2.0f,
                                          2.0f * (half + kFistReach), 4.0f);
        return reach.intersectsRect(change.body);
    }

    // Whether opening a switch takes away a floor he has stood on.
    bool takesFloor(const Switch& change) const {
        for (const auto& [place, hero] : _places) {
            const int row = std::get<1>(place);
            const int column = int(hero.position.x / kCell);
            for (const auto& [x, y, w, h] : change.opens) {
                if (row >= y && row < y + h && column >= x - 1 && column <= x + w) {
                    return true;
                }
            }
        }
        return false;
    }

    // Opens one switch he can reach, one that leaves his floors first, and goes on from the
    // places it is opened from: what he did before stays reached, but what lies behind a
    // view that has moved on stays behind.
    bool openNext() {
        for (bool floors : {false, true}) {
            for (size_t i = 0; i < _switches.size(); ++i) {
                const Switch& change = _switches[i];
                if (_broken.count(i) != 0 || takesFloor(change) != floors) {
                    continue;
                }
                std::vector<std::pair<Place, Hero>> from;
                for (const auto& [place, hero] : _places) {
                    if (opensFrom(change, hero)) {
                        from.push_back({place, hero});
                    }
                }
                if (from.empty()) {
                    continue;
                }
                _broken.insert(i);
                for (const auto& [x, y, w, h] : change.opens) {
                    setSolid(x, y, false, w, h);
                    _cleared.push_back({x, y, w, h});
                }
                _places.clear();
                _todo.clear();
                _ladders.assign(_ladderList.size(), false);
                for (const auto& [place, hero] : from) {
                    _places[place] = hero;
                    _todo.push_back(place);
                }
                return true;
            }
        }
        return false;
    }

    void input(Hero& hero, int direction, bool jumpHeld, bool downHeld) {
        // Down ducks a hero standing still or let go of left and right; letting go of it
        // stands him up unless a low ceiling holds him down.
        if (downHeld) {
            if ((hero.hitFloor || hero.onFloor) &&
                (direction == 0 || std::fabs(hero.velocity.x) < 1.1920929e-7f)) {
                setDucking(hero, true);
            }
        } else if (!hero.forcedDucking) {
            setDucking(hero, false);
        }
        if (direction > 0) {
            if (!hero.facingLeft && !hero.ducking) {
                hero.velocity.x += ZUObjectPlayer::kWalkAcceleration;
            }
            if (hero.forcedDucking) {
                hero.velocity.x += ZUObjectPlayer::kCrawlAcceleration;
            }
            hero.velocity.x = std::min(hero.velocity.x, ZUObjectPlayer::kTopWalkSpeed);
            hero.facingLeft = false;
        } else if (direction < 0) {
            if (hero.facingLeft && !hero.ducking) {
                hero.velocity.x -= ZUObjectPlayer::kWalkAcceleration;
            }
            if (hero.forcedDucking) {
                hero.velocity.x -= ZUObjectPlayer::kCrawlAcceleration;
            }
            hero.velocity.x = std::max(hero.velocity.x, -ZUObjectPlayer::kTopWalkSpeed);
            hero.facingLeft = true;
        }
        if ((hero.velocity.x > 0.0f && direction <= 0) || hero.ducking) {
            hero.velocity.x *= ZUObjectPlayer::kFriction;
        }
        if ((hero.velocity.x < 0.0f && direction >= 0) || hero.ducking) {
            hero.velocity.x *= ZUObjectPlayer::kFriction;
        }
        if (hero.ducking) {
            return;
        }
        if (!jumpHeld || hero.jumpFrames >= ZUObjectPlayer::kLongestJumpPush) {
            hero.jumping = false;
            hero.jumpFrames = 0;
        } else if (hero.jumping) {
            hero.jumpFrames += 1;
            hero.velocity.y = ZUObjectPlayer::jumpSpeed(hero.velocity.x);
        } else {
            hero.jumpFrames = 0;
        }
    }

    void setDucking(Hero& hero, bool ducking) {
        if (hero.ducking == ducking) {
            return;
        }
        hero.ducking = ducking;
        hero.box = ducking ? _boxes.ducking : _boxes.standing;
        hero.position.y += ducking ? -ZUObjectPlayer::kDuckDrop : ZUObjectPlayer::kDuckDrop;
    }

    // The crawl under a ceiling as low as the ducking hero.
    void crawl(Hero& hero) {
        const engine::Rect box = hero.bounds();
        const int col0 = ZUGridView::columnOf(box.minX());
        const int row0 = ZUGridView::rowOf(box.maxY());
        bool head = false;
        bool floor = false;
        bool above = false;
        bool under = false;
        for (int c = col0; c < col0 + 3; ++c) {
            if (c < 0 || c >= _width || kCell * float(c) > box.maxX() ||
                kCell * float(c + 1) < box.minX()) {
                continue;
            }
            head = head || _grid.isSolid(c, row0);
            floor = floor || _grid.isSolid(c, row0 + int(hero.box.height / kCell + 1.0f));
            above = above || _grid.isSolid(c, row0 - 1);
            under = under || _grid.isSolid(c, row0 + int(std::lround(hero.box.height / kCell)));
        }
        if (!hero.forcedDucking) {
            if (head && floor) {
                setDucking(hero, true);
                hero.forcedDucking = true;
            }
        } else if (!(above && under)) {
            setDucking(hero, false);
            hero.forcedDucking = false;
            if (above && !under) {
                hero.velocity.y = 0.0f;
            }
        }
    }

    // The way out the hero's place takes, if any.
    bool leaves(const Hero& hero) {
        const engine::Vec2 p = hero.position;
        const engine::Vec2 a = hero.half();
        const float width = kCell * float(_width);
        const float height = kCell * float(_height);
        const bool sideways = hasScrollDirection(_room._scrollDirection, ZUScrollDirection::Right);
        auto room = [&](int link, bool next) {
            if (link > 0 && link < _count) {
                return link;
            }
            return next && _index + 1 < _count ? _index + 1 : -1;
        };
        Exit exit;
        exit.position = p;
        exit.velocity = hero.velocity;
        if (p.y - a.y < -height) {
            exit.target = room(_room._downRoomIndex, true);
            exit.direction = 0;
        } else if (!sideways) {
            return false;
        } else if (p.y + a.y > 0.0f) {
            exit.target = room(_room._upRoomIndex, false);
            exit.direction = 1;
        } else if (p.x + a.x >= width) {
            exit.target = room(_room._rightRoomIndex, !_rightNeedsLink);
            exit.direction = 2;
        } else if (p.x <= a.x) {
            exit.target = room(_room._leftRoomIndex, false);
            exit.direction = 3;
        } else {
            return false;
        }
        if (exit.target < 0) {
            // Out through the bottom with nowhere to go is a fall to death.
            return exit.direction == 0;
        }
        _result.exits.push_back(exit);
        return true;
    }

    // A ladder whose piece the hero is at: he may climb it anywhere along.
    void atLadder(const Hero& hero) {
        for (size_t i = 0; i < _ladderList.size(); ++i) {
            const Ladder& ladder = _ladderList[i];
            const float x = kCell * float(ladder.column + 1);
            if (_ladders[i] || std::fabs(hero.position.x - x) >=
                                   2.0f * kCell * ZUObjectLadderPiece::kReachXPerWidth) {
                continue;
            }
            for (int row = ladder.top; row <= ladder.bottom; row += 2) {
                const float y = -kCell * float(row + 1);
                if (std::fabs(hero.position.y - y) < ZUObjectLadderPiece::kReachY &&
                    hero.position.y > y - kCell) {
                    _ladders[i] = true;
                    climb(ladder, hero.viewLeft);
                    break;
                }
            }
        }
    }

    void climb(const Ladder& ladder, float viewLeft) {
        const float x = kCell * float(ladder.column + 1);
        Hero top;
        top.viewLeft = viewLeft;
        top.box = _boxes.standing;
        top.position = engine::Vec2(x, -kCell * float(ladder.top) + top.box.height / 2.0f);
        top.hitFloor = top.onFloor = true;
        if (!touches(top.bounds(), _hazards)) {
            addPlace(top);
        }
        // Left or right lets go of the ladder; away from the room's top he jumps off it.
        for (int row = ladder.top; row <= ladder.bottom + 1; ++row) {
            Hero on;
            on.viewLeft = viewLeft;
            on.box = _boxes.standing;
            on.position = engine::Vec2(x, -kCell * float(row + 1) + on.box.height / 2.0f);
            if (touches(on.bounds(), _hazards)) {
                continue;
            }
            for (int side : {-1, 1}) {
                Hero off = on;
                off.velocity.y =
                    on.position.y < -on.box.height ? ZUObjectPlayer::jumpSpeed(0.0f) : 0.0f;
                off.facingLeft = side < 0;
                move(off, {side, -1, 0, side});
            }
        }
        Hero below;
        below.viewLeft = viewLeft;
        below.box = _boxes.standing;
        below.position =
            engine::Vec2(x, -kCell * float(ladder.bottom + 2) + below.box.height / 2.0f);
        move(below, {0, -1, 0, 0});
    }

    // A swimmer goes wherever his box fits in the water, but never up out of it.
    void swimFrom(const engine::Vec2& point, float viewLeft) {
        const engine::Rect* water = nullptr;
        for (const engine::Rect& rect : _water) {
            if (rect.containsPoint(point)) {
                water = &rect;
            }
        }
        if (water == nullptr) {
            return;
        }
        const int first = int(water->minX() / kCell);
        const int end = int(std::lround(water->maxX() / kCell));
        const int surface = int(std::lround(-water->maxY() / kCell));
        const int columns = int(std::ceil(_boxes.swimming.width / kCell));
        const int rows = int(std::ceil(_boxes.swimming.height / kCell));
        auto fits = [&](int c, int r) {
            if (c < first || c + columns > end || r <= surface || r + rows > _height) {
                return false;
            }
            // Where the view only goes one way, he cannot swim back out of the window.
            if ((_onlyRight && kCell * float(c) < viewLeft) ||
                (_onlyLeft &&
                 kCell * float(c) + _boxes.swimming.width > viewLeft + _viewWidth + 1.0f)) {
                return false;
            }
            for (int x = c; x < c + columns; ++x) {
                for (int y = r; y < r + rows; ++y) {
                    if (_grid.isSolid(x, y)) {
                        return false;
                    }
                }
            }
            return !touches(cellsRect(float(c), float(r), float(columns), float(rows)), _hazards);
        };
        int c0 = std::clamp(int(point.x / kCell) - 1, first, std::max(first, end - columns));
        int r0 = std::max(surface + 1, int(-point.y / kCell));
        // Where he comes in he sinks to the first place his box fits.
        while (r0 < _height && !fits(c0, r0)) {
            ++r0;
        }
        if (r0 >= _height) {
            return;
        }
        walkCells(
            _boxes.swimming, viewLeft, c0, r0, fits,
            [&](const Hero& swimmer, int columns, int rows) {
                // His box is narrower than the cells it is in: pushed against their far side it
                // may be at a ladder the cells' near side is not.
                const float slideX = kCell * float(columns) - swimmer.box.width;
                const float slideY = kCell * float(rows) - swimmer.box.height;
                for (const auto& [dx, dy] :
                     {std::pair{0.0f, 0.0f}, {slideX, 0.0f}, {0.0f, -slideY}, {slideX, -slideY}}) {
                    Hero slid = swimmer;
                    slid.position = slid.position + engine::Vec2(dx, dy);
                    atLadder(slid);
                }
            });
    }

    // Every place a box fits (`fits` of its top-left cell), from (c0, r0) a cell at a time:
    // at each the level's end and the room's bottom and side edges are tried, and `at` sees
    // the hero placed there.
    template <class Fits, class At>
    void walkCells(const engine::Size& box, float viewLeft, int c0, int r0, const Fits& fits,
                   const At& at) {
        const int columns = int(std::ceil(box.width / kCell));
        const int rows = int(std::ceil(box.height / kCell));
        std::set<std::pair<int, int>> seen{{c0, r0}};
        std::vector<std::pair<int, int>> todo{{c0, r0}};
        while (!todo.empty()) {
            const auto [c, r] = todo.back();
            todo.pop_back();
            Hero hero;
            hero.viewLeft = viewLeft;
            hero.box = box;
            hero.position = engine::Vec2(kCell * float(c) + box.width / 2.0f,
                                         -kCell * float(r) - box.height / 2.0f);
            if (touches(hero.bounds(), _ends)) {
                _result.end = true;
            }
            if (r + rows >= _height) {
                Hero out = hero;
                out.position.y = -kCell * float(_height) - box.height;
                leaves(out);
            }
            if (c == 0 || c + columns >= _width) {
                Hero side = hero;
                side.position.x = c == 0 ? 0.0f : kCell * float(_width) + 1.0f;
                leaves(side);
            }
            at(hero, columns, rows);
            for (const auto& [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                if (fits(c + dc, r + dr) && seen.insert({c + dc, r + dr}).second) {
                    todo.push_back({c + dc, r + dr});
                }
            }
        }
    }

    // A boat floats on its fixed water line, which counts as a floor.
    static bool floats(const Hero& hero) {
        return hero.ride == Ride::Boat && hero.position.y < ZUObjectPlayerBoat::kFloatsBelowY;
    }

    static float jumpSpeed(const Hero& hero) {
        switch (hero.ride) {
            case Ride::Bike:
                return ZUObjectPlayerMotorbike::jumpSpeed(hero.velocity.x);
            case Ride::Boat:
                return ZUObjectPlayerBoat::jumpSpeed(hero.velocity.x);
            default:
                return ZUObjectPlayer::jumpSpeed(hero.velocity.x);
        }
    }

    // A vehicle's buttons: right speeds it up, left slows it to its least speed, and nothing
    // keeps its speed; the jump is pushed as on foot, and the boat then settles on its line.
    static void ride(Hero& hero, int direction, bool jumpHeld) {
        const bool bike = hero.ride == Ride::Bike;
        const float acceleration =
            bike ? ZUObjectPlayerMotorbike::kAcceleration : ZUObjectPlayerBoat::kAcceleration;
        const float top = bike ? ZUObjectPlayerMotorbike::kTopSpeed : ZUObjectPlayerBoat::kTopSpeed;
        const float cruising =
            bike ? ZUObjectPlayerMotorbike::kCruisingSpeed : ZUObjectPlayerBoat::kCruisingSpeed;
        if (direction > 0) {
            hero.velocity.x = std::min(hero.velocity.x + acceleration, top);
            if (hero.velocity.x > cruising) {
                hero.minSpeed = cruising;
            }
        } else if (direction < 0) {
            hero.velocity.x = std::max(hero.velocity.x - acceleration, hero.minSpeed);
        }
        if (!jumpHeld || hero.jumpFrames >= ZUObjectPlayer::kLongestJumpPush) {
            hero.jumping = false;
            hero.jumpFrames = 0;
        } else if (hero.jumping) {
            hero.jumpFrames += 1;
            hero.velocity.y = jumpSpeed(hero);
        } else {
            hero.jumpFrames = 0;
        }
        if (hero.ride == Ride::Boat && hero.position.y <= ZUObjectPlayerBoat::kWaterLineY &&
            !hero.jumping) {
            hero.position.y = ZUObjectPlayerBoat::kWaterLineY;
            hero.velocity.y = 0.0f;
        }
    }

    // A vehicle that runs into the left half of a ground block below its top is lost, and he
    // goes on on foot.
    bool crashes(const Hero& hero) const {
        const engine::Rect box = hero.bounds();
        return std::any_of(_groundBlocks.begin(), _groundBlocks.end(), [&](const engine::Rect& b) {
            return b.intersectsRect(box) &&
                   b.maxY() - box.minY() > ZUObject2x2::kRestingTolerance && box.maxX() < b.midX();
        });
    }

    // The pedal-copter goes wherever its box fits under the room's top three rows, away from
    // water, ceilings and hazards: each tap lifts it, and it sinks slowly between taps.
    void flyFrom(const engine::Vec2& point, float viewLeft) {
        const Shape& shape = _boxes.copter;
        const int columns = int(std::ceil(shape.box.width / kCell));
        const int rows = int(std::ceil(shape.box.height / kCell));
        const int highest =
            int(std::ceil((-ZUObjectPlayerCopter::kCeilingY - shape.box.height / 2.0f) / kCell));
        auto fits = [&](int c, int r) {
            if (c < 0 || r < highest || c + columns > _width || r + rows > _height) {
                return false;
            }
            for (int x = c; x < c + columns; ++x) {
                for (int y = r; y < r + rows; ++y) {
                    if (_grid.isSolid(x, y)) {
                        return false;
                    }
                }
            }
            const engine::Rect box = cellsRect(float(c), float(r), float(columns), float(rows));
            return !touches(box, _hazards) && !touches(box, _water);
        };
        const int c0 =
            std::clamp(int(point.x / kCell) - columns / 2, 0, std::max(0, _width - columns));
        int r0 = std::max(highest, int(-point.y / kCell) - rows / 2);
        while (r0 + rows <= _height && !fits(c0, r0)) {
            ++r0;
        }
        if (r0 + rows > _height) {
            return;
        }
        // Where the view only goes right, he cannot fly back out of the window.
        auto reaches = [&](int c, int r) {
            return !(_onlyRight && kCell * float(c) < viewLeft) && fits(c, r);
        };
        walkCells(shape.box, viewLeft, c0, r0, reaches, [](const Hero&, int, int) {});
    }

    // One move of the hero under `controls`, frame by frame as the player's update runs,
    // until he lands from a jump, stops, leaves, dies or swims.
    void move(Hero hero, const Controls& controls) {
        HeroBody body(hero);
        const Shape* vehicle = shapeOf(hero.ride);
        const ZUCollisionShape standing =
            vehicle != nullptr
                ? ZUCollisionShape{vehicle->columns, vehicle->height, vehicle->collidesOnRight}
                : ZUCollisionShape{int(std::ceil(hero.box.width / kCell)) + 1, 0.0f, true};
        const Place start = placeOf(hero);
        bool airborne = false;
        int still = 0;
        int frame = 0;
        for (; frame < kLongestMove; ++frame) {
            const bool jumped = controls.jumpAt >= 0 && frame >= controls.jumpAt;
            const bool downHeld = controls.duckAt >= 0 && frame >= controls.duckAt &&
                                  frame < controls.duckAt + controls.duckFor;
            const int direction = downHeld ? 0 : jumped ? controls.air : controls.run;
            const bool jumpHeld = jumped && frame < controls.jumpAt + controls.hold;
            if (frame == controls.jumpAt) {
                if (!(hero.hitFloor || hero.onFloor || floats(hero)) || hero.ducking) {
                    return;
                }
                hero.jumping = true;
                hero.jumpFrames = 1;
                hero.velocity.y = jumpSpeed(hero);
            }
            carry(hero, false);
            const engine::Vec2 before = hero.position;
            hero.onFloor = hero.hitFloor;
            hero.position = hero.position + hero.velocity;
            ZUCollisionShape shape = standing;
            if (vehicle == nullptr) {
                shape.heightInSubBlocks = hero.box.height / kCell;
            }
            ZUCollisionHits hits = ZUPlayerCollision::resolve(body, hero.velocity, shape, _grid);
            hero.hitFloor = hits.floor;
            if (hits.ceiling) {
                hero.jumping = false;
            }
            if (hero.hitFloor) {
                hero.velocity.y = 0.0f;
            } else {
                const float gravity =
                    vehicle != nullptr ? vehicle->gravity : ZUObjectPlayer::kGravity;
                hero.velocity.y =
                    std::max(hero.velocity.y - gravity, ZUObjectPlayer::kTerminalFallSpeed);
            }
            if (vehicle != nullptr) {
                ride(hero, direction, jumpHeld);
                if (hero.ride == Ride::Bike) {
                    hero.rotation = hero.hitFloor || hero.onFloor
                                        ? 0.0f
                                        : ZUObjectPlayerMotorbike::kAirRotation;
                }
            } else {
                if (!(hero.hitFloor || hero.onFloor) && !hero.forcedDucking) {
                    setDucking(hero, false);
                }
                input(hero, direction, jumpHeld, downHeld);
                crawl(hero);
            }

            // The play scene keeps him in the window, which never shows beyond the room's
            // sides.
            hero.position.x = std::clamp(hero.position.x, hero.half().x,
                                         kCell * float(_width) - hero.half().x + 1.0f);
            follow(hero);
            const engine::Rect box = hero.bounds();
            if (touches(box, _hazards)) {
                return;
            }
            if (touches(box, _ends)) {
                _result.end = true;
            }
            if (leaves(hero)) {
                return;
            }
            if (vehicle != nullptr) {
                // Floating, rolling or landed: a place with its speed, from which the search
                // goes on once the vehicle has moved to another.
                if (crashes(hero)) {
                    if (hero.ride == Ride::Boat && _sinksIntoNext) {
                        Exit sink;
                        sink.position = hero.position;
                        sink.target = _index + 1;
                        sink.direction = 0;
                        _result.exits.push_back(sink);
                        return;
                    }
                    Hero walker;
                    walker.box = _boxes.standing;
                    walker.position = hero.position;
                    walker.viewLeft = hero.viewLeft;
                    move(walker, {0, -1, 0, 0});
                    return;
                }
                airborne = airborne || !(hero.hitFloor || floats(hero));
                if (hero.hitFloor || floats(hero)) {
                    addPlace(hero);
                    const bool landed = controls.jumpAt >= 0 && airborne;
                    if (landed || (controls.jumpAt < 0 && placeOf(hero) != start)) {
                        return;
                    }
                }
                continue;
            }
            for (const engine::Rect& water : _water) {
                if (water.containsPoint(hero.position) && hero.position.y < water.maxY() - kCell) {
                    swimFrom(hero.position, hero.viewLeft);
                    return;
                }
            }
            atLadder(hero);
            airborne = airborne || !hero.hitFloor;
            if (hero.hitFloor && !hero.ducking) {
                const bool fresh = addPlace(hero);
                // Landed from a jump, or walked on to a place already searched from: the
                // search goes on from there.
                if (airborne && controls.jumpAt >= 0 && frame > controls.jumpAt + 1) {
                    return;
                }
                if (!fresh && controls.jumpAt < 0 && airborne) {
                    return;
                }
                // Past top speed a walk along the floor is the one from the place a run-up
                // behind, which that place searches.
                if (controls.jumpAt < 0 && controls.duckAt < 0 && !airborne &&
                    !hero.forcedDucking && frame > kRunUp) {
                    return;
                }
            }
            still = (std::fabs(hero.position.x - before.x) < 0.01f &&
                     std::fabs(hero.position.y - before.y) < 0.01f)
                        ? still + 1
                        : 0;
            if (still > 8) {
                return;
            }
        }
    }

    const BWRoom& _room;
    bool _sinksIntoNext = false;
    bool _rightNeedsLink = false;
    int _index;
    int _count;
    Boxes _boxes;
    float _viewWidth;
    bool _onlyRight = false;
    bool _onlyLeft = false;
    int _width = 0;
    int _height = 0;
    engine::Vector<ZUSubBlock> _cells;
    ZUGridView _grid;
    std::vector<engine::Rect> _hazards;
    std::vector<engine::Rect> _ends;
    std::vector<engine::Rect> _water;
    std::vector<Switch> _switches;
    std::vector<std::tuple<int, int, int, int>> _cleared;
    std::vector<bool> _solidAtStart;
    std::set<size_t> _broken;
    std::set<std::pair<int, int>> _pieces;
    std::vector<Ladder> _ladderList;
    std::vector<std::pair<int, int>> _carriers;
    std::vector<bool> _ladders;
    std::map<Place, Hero> _places;
    std::vector<Place> _todo;
    std::vector<engine::Rect> _groundBlocks;
    Result _result;
};

// Where the hero comes into `room` through an exit of the room before, kept as its entry kind
// says: the start cell, the top edge at the same share of the width, or across the edge.
inline Hero arrival(const BWRoom& room, const RoomReach& to, const Exit& exit, float fromWidth,
                    const Boxes& boxes) {
    Hero hero;
    hero.box = boxes.standing;
    const engine::Vec2 half = hero.half();
    const float width = kCell * float(to.width());
    const float height = kCell * float(to.height());
    const int entry = room._positionTransitionType;
    if (entry == kEntryStart) {
        const engine::Vec2 start = room._startupPlayerSubblockPosition;
        hero.position = engine::Vec2(kCell * start.x - half.x, -kCell * start.y - half.y);
        return hero;
    }
    hero.velocity = exit.velocity;
    if (entry != kEntryContinue) {
        // In at the top, falling.
        const float share = fromWidth > 0.0f ? exit.position.x / fromWidth : 0.0f;
        hero.position = engine::Vec2(std::clamp(share * width, half.x, width - half.x), -half.y);
        hero.velocity = engine::Vec2(0.0f, 0.0f);
        return hero;
    }
    switch (exit.direction) {
        case 0:
            hero.position =
                engine::Vec2(std::clamp(exit.position.x, half.x, width - half.x), -half.y);
            break;
        case 1:
            hero.position =
                engine::Vec2(std::clamp(exit.position.x, half.x, width - half.x), -height + half.y);
            break;
        case 2:
            hero.position = engine::Vec2(half.x + 1.0f, exit.position.y);
            break;
        default:
            hero.position = engine::Vec2(width - half.x - 1.0f, exit.position.y);
            break;
    }
    return hero;
}

// The whole level: from room 0's start, every room the hero comes into and from each entry
// where he can go on; `scenes` are the built rooms, by index.
inline void proveLevel(const std::string& name, const BWLevel& level,
                       const std::vector<engine::RefPtr<ZUGameScene>>& scenes, float viewWidth,
                       const std::function<void(const std::string&)>& report) {
    const int count = int(level._rooms.size());
    if (count == 0 || scenes.size() != size_t(count) ||
        std::any_of(scenes.begin(), scenes.end(), [](const auto& s) { return s == nullptr; })) {
        return;
    }
    const Boxes boxes = Boxes::fromSheet();
    std::vector<std::unique_ptr<RoomReach>> rooms;
    for (int i = 0; i < count; ++i) {
        rooms.push_back(std::make_unique<RoomReach>(*scenes[size_t(i)], *level._rooms[size_t(i)], i,
                                                    count, boxes, viewWidth));
        const BWRoom* next = level.roomAfter(level._rooms[size_t(i)]);
        rooms.back()->setSinksIntoNextRoom(next != nullptr && next->isWaterFallEntry() &&
                                           i + 1 < count);
        rooms.back()->setRightEdgeNeedsLink(level._filename == ZUGameScenePlay::kNoRightExitLevel);
    }
    // Entries told apart by room, cell and direction of travel.
    std::set<std::tuple<int, int, int>> seen;
    std::vector<std::pair<int, Hero>> todo;
    auto enter = [&](int room, const Hero& hero) {
        const auto key =
            std::make_tuple(room, int(hero.position.x / kCell), int(-hero.position.y / kCell));
        if (seen.insert(key).second) {
            todo.push_back({room, hero});
        }
    };
    const BWRoom& first = *level._rooms[0];
    Exit none;
    enter(0, arrival(first, *rooms[0], none, 0.0f, boxes));
    // The start cell is where the first room is entered, whatever its entry kind.
    {
        Hero& start = todo.back().second;
        const engine::Vec2 cell = first._startupPlayerSubblockPosition;
        start.position =
            engine::Vec2(kCell * cell.x - start.half().x, -kCell * cell.y - start.half().y);
        start.velocity = engine::Vec2();
    }
    std::set<int> entered;
    std::map<int, std::string> stuck;  // the entries of each room that lead nowhere
    bool end = false;
    while (!todo.empty()) {
        const auto [index, hero] = todo.back();
        todo.pop_back();
        entered.insert(index);
        const BWRoom& room = *level._rooms[size_t(index)];
        const auto form = eZUObjectPlayerType(room._startupPlayerType);
        const RoomReach::Result result = rooms[size_t(index)]->search(hero, form);
        end = end || result.end;
        if (result.exits.empty() && !result.end) {
            std::string& where = stuck[index];
            where +=
                (where.empty() ? "" : ", ") + cellText(int(std::floor(hero.position.x / kCell)),
                                                       int(std::floor(-hero.position.y / kCell)));
        }
        for (const Exit& exit : result.exits) {
            enter(exit.target,
                  arrival(*level._rooms[size_t(exit.target)], *rooms[size_t(exit.target)], exit,
                          kCell * float(rooms[size_t(index)]->width()), boxes));
        }
    }
    for (const auto& [index, where] : stuck) {
        const bool several = where.find("), (") != std::string::npos;
        report(name + " room " + std::to_string(index) + ": from its " +
               (several ? "entries at " : "entry at ") + where +
               " the hero reaches no way out and not the level's end without taking damage");
    }
    if (!end) {
        std::string list;
        for (int room : entered) {
            list += (list.empty() ? "" : ", ") + std::to_string(room);
        }
        report(name +
               ": the hero never reaches the level's end without taking damage; rooms he "
               "comes into: " +
               list);
    }
}

}  // namespace lint::reach
