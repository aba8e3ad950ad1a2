#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/input/TouchListener.h"

namespace engine {

class Node;
struct Touch;

// Delivers touches to per-touch listeners, one touch at a time.
//
// Who takes part: a listener registered for a node that is in the running scene's tree
// (Director::getRunningScene() and its children, recursively) and running, with the listener
// enabled. A transition does not hold its scenes as children and a scene pushed under another
// is not running, so their nodes get no touches. Visibility does not matter: a hidden HUD
// region still hears touches, and widgets that care (Button) check it themselves.
//
// Order: the scene graph's drawing order, reversed. The tree is drawn as a node's children
// with z < 0, then the node, then its children with z >= 0 (ties of z in order of arrival), and
// the node drawn last is asked first. So a child at z >= 0 comes before its parent, the parent
// before its children at z < 0, and of two siblings at equal z the later arrival first.
// Several listeners on one node are asked in the order they were added.
//
// Began: each listener in turn has its began handler called (no handler means no claim) and
// remembers that it saw this touch's id. When a listener claims (answers true) and swallows,
// the touch goes no further. Moved, ended and cancelled reach every taking-part listener that
// saw that touch's began, claimed or not, in the same order; ended and cancelled make every
// listener forget the id. Each touch in a call is dispatched on its own, in the given order.
//
// Handlers may add or remove listeners and nodes: each touch walks a snapshot, the listener
// and its node are retained for the call, and a listener removed (or whose node stops running)
// before its turn is skipped. A listener added during a dispatch first hears the next touch.
//
// A disabled dispatcher delivers nothing; ended and cancelled still clear the ids they name so
// that no listener is left following a finger that has gone.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // The listener is retained until removed. Null arguments, or a listener already
    // registered (for any node), are ignored. The node is not retained: its destructor
    // removes its listeners.
    void addListenerWithSceneGraphPriority(TouchListener* listener, Node* node);
    // Unknown or null listeners are ignored.
    void removeListener(TouchListener* listener);
    void removeListenersForNode(const Node* node);
    void removeAllListeners();
    bool hasListener(const TouchListener* listener) const;

    // Whether `listener` follows touch `id`: it saw the began and the touch has not ended.
    // A disabled listener (or one whose node is not running) still forgets touches that end.
    bool isFollowingTouch(const TouchListener* listener, int id) const;
    // `to` follows every touch `from` follows, as if it had seen their began: a control that
    // takes over from another while fingers are down (a new room's HUD) hears their moves
    // and ends. Unknown listeners are ignored.
    void shareFollowedTouches(const TouchListener* from, const TouchListener* to);

    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    void dispatchTouchesBegan(const std::vector<Touch>& touches);
    void dispatchTouchesMoved(const std::vector<Touch>& touches);
    void dispatchTouchesEnded(const std::vector<Touch>& touches);
    void dispatchTouchesCancelled(const std::vector<Touch>& touches);

    size_t listenerCount() const { return _listeners.size(); }

private:
    enum class Phase { Began, Moved, Ended, Cancelled };

    // Shared so that a dispatch's snapshot outlives removal: removal flags the entry and
    // drops it from the list, and the snapshot sees the flag.
    struct Registration {
        RefPtr<TouchListener> listener;
        Node* node = nullptr;
        bool removed = false;
        std::vector<int> seenTouchIds;

        bool hasSeen(int id) const;
        void forget(int id);
    };
    using RegistrationPtr = std::shared_ptr<Registration>;

    void dispatch(Phase phase, const std::vector<Touch>& touches);
    void dispatchOne(Phase phase, const Touch& touch);
    // The registrations that take part now, highest priority first.
    std::vector<RegistrationPtr> takingPartInPriorityOrder() const;
    static bool takesPart(const Registration& registration);
    void forgetEverywhere(int touchId);

    std::vector<RegistrationPtr> _listeners;  // in order of registration
    bool _enabled = true;
};

}  // namespace engine
