#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/input/TouchListener.h"

namespace engine {

class Node;
struct Touch;

// Delivers touches to per-touch listeners, one touch at a time.
//
// Order: a listener's priority follows its node's place in the running scene's tree: the node
// drawn last (top-most) is asked first, and of two nodes at equal z the later arrival first.
// Only listeners whose node is in the running scene and running take part.
//
// Began goes to each listener in turn until one claims the touch (answers true) with
// swallowing on; the rest never see that touch. Moved, ended and cancelled go to every
// listener that saw the began, whether it claimed the touch or not.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // The listener is retained until removed. Adding one twice is ignored.
    void addListenerWithSceneGraphPriority(TouchListener* listener, Node* node);
    void removeListener(TouchListener* listener);
    void removeListenersForNode(const Node* node);
    void removeAllListeners();

    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    void dispatchTouchesBegan(const std::vector<Touch>& touches);
    void dispatchTouchesMoved(const std::vector<Touch>& touches);
    void dispatchTouchesEnded(const std::vector<Touch>& touches);
    void dispatchTouchesCancelled(const std::vector<Touch>& touches);

    size_t listenerCount() const { return _listeners.size(); }

private:
    struct Registration {
        RefPtr<TouchListener> listener;
        Node* node;
    };
    std::vector<Registration> _listeners;
    bool _enabled = true;
    friend class EventDispatcherAccess;
};

}  // namespace engine
