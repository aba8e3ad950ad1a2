// Placeholder until the dispatcher lands: keeps the tree linking.
#include "engine/input/EventDispatcher.h"

#include "engine/input/TouchListener.h"
#include "engine/scene/Node.h"

namespace engine {

EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::addListenerWithSceneGraphPriority(TouchListener* listener, Node* node) {
    _listeners.push_back(Registration{listener, node});
}
void EventDispatcher::removeListener(TouchListener* listener) {
    std::erase_if(_listeners, [&](const Registration& r) { return r.listener.get() == listener; });
}
void EventDispatcher::removeListenersForNode(const Node* node) {
    std::erase_if(_listeners, [&](const Registration& r) { return r.node == node; });
}
void EventDispatcher::removeAllListeners() { _listeners.clear(); }
void EventDispatcher::dispatchTouchesBegan(const std::vector<Touch>&) {}
void EventDispatcher::dispatchTouchesMoved(const std::vector<Touch>&) {}
void EventDispatcher::dispatchTouchesEnded(const std::vector<Touch>&) {}
void EventDispatcher::dispatchTouchesCancelled(const std::vector<Touch>&) {}

}  // namespace engine
