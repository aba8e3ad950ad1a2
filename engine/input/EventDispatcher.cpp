/*
 * Keeps the list of touch listeners and hands each touch to those that take part. Every dispatch
 * call goes through dispatch, which splits the batch into touches, and dispatchOne, which takes a
 * sorted snapshot of the registrations and calls the handler for the phase. The ids stored in each
 * registration link the phases: a began records the id, a move needs it, and an end or cancel
 * clears it. Registrations are shared between the list and the snapshots, so a handler may change
 * the list while a snapshot is being walked.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <utility>

#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// Calls `visit` on every node under `node` (itself included) in the order they are drawn.
template <class Visit>
void walkInDrawingOrder(const Node* node, Visit& visit) {
    // Relies on the children being sorted by ascending z: the first loop stops at the first child
    // that is not negative, and a negative one after it would be visited too late. With children
    // at -1, 0 and 2 the order is -1, the node, 0, 2.
    const Vector<Node>& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        walkInDrawingOrder(children[i], visit);
    }
    visit(node);
    for (; i < children.size(); ++i) {
        walkInDrawingOrder(children[i], visit);
    }
}

}  // namespace

bool EventDispatcher::Registration::hasSeen(int id) const {
    return std::find(seenTouchIds.begin(), seenTouchIds.end(), id) != seenTouchIds.end();
}

// Ids are checked with hasSeen before being added, so at most one entry goes; an unknown id
// changes nothing.
void EventDispatcher::Registration::forget(int id) {
    std::erase(seenTouchIds, id);
}

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    removeAllListeners();
}

void EventDispatcher::addListenerWithSceneGraphPriority(TouchListener* listener, Node* node) {
    // One listener has at most one registration, which lets the lookups below stop at the first
    // match.
    if (listener == nullptr || node == nullptr || hasListener(listener)) {
        return;
    }
    auto registration = std::make_shared<Registration>();
    registration->listener = listener;
    registration->node = node;
    _listeners.push_back(std::move(registration));
}

bool EventDispatcher::hasListener(const TouchListener* listener) const {
    return listener != nullptr &&
           std::any_of(_listeners.begin(), _listeners.end(),
                       [&](const RegistrationPtr& r) { return r->listener.get() == listener; });
}

bool EventDispatcher::isFollowingTouch(const TouchListener* listener, int id) const {
    return std::any_of(_listeners.begin(), _listeners.end(), [&](const RegistrationPtr& r) {
        return r->listener.get() == listener && r->hasSeen(id);
    });
}

// Merges the ids and leaves the source as it was: sharing {1, 2} with a listener that has {2}
// gives it {2, 1}. Both must already be registered, because the ids live in the registration and
// go with it when the listener is removed.
void EventDispatcher::shareFollowedTouches(const TouchListener* from, const TouchListener* to) {
    auto find = [this](const TouchListener* listener) {
        auto it = std::find_if(_listeners.begin(), _listeners.end(), [&](const RegistrationPtr& r) {
            return listener != nullptr && r->listener.get() == listener;
        });
        return it == _listeners.end() ? nullptr : it->get();
    };
    Registration* source = find(from);
    Registration* target = find(to);
    if (source == nullptr || target == nullptr || source == target) {
        return;
    }
    for (int id : source->seenTouchIds) {
        if (!target->hasSeen(id)) {
            target->seenTouchIds.push_back(id);
        }
    }
}

// The removal helpers move the dropped entries out before they die: releasing a listener may
// free a node whose destructor comes back here, and it must find the list consistent.
void EventDispatcher::removeListener(TouchListener* listener) {
    if (listener == nullptr) {
        return;
    }
    auto it = std::find_if(_listeners.begin(), _listeners.end(),
                           [&](const RegistrationPtr& r) { return r->listener.get() == listener; });
    if (it == _listeners.end()) {
        return;
    }
    RegistrationPtr dropped = std::move(*it);
    _listeners.erase(it);
    // A snapshot may still hold this entry, and the flag is what makes a running dispatch skip it.
    dropped->removed = true;
}

void EventDispatcher::removeListenersForNode(const Node* node) {
    if (node == nullptr) {
        return;
    }
    std::vector<RegistrationPtr> dropped;
    // The stable partition keeps the remaining entries in order of registration, which decides
    // between listeners on the same node.
    auto kept = std::stable_partition(_listeners.begin(), _listeners.end(),
                                      [&](const RegistrationPtr& r) { return r->node != node; });
    std::move(kept, _listeners.end(), std::back_inserter(dropped));
    _listeners.erase(kept, _listeners.end());
    for (const RegistrationPtr& r : dropped) {
        r->removed = true;
        // The node is not owned and may be in the middle of its destruction, so an entry that
        // lives on in a snapshot must not keep pointing at it.
        r->node = nullptr;
    }
}

void EventDispatcher::removeAllListeners() {
    std::vector<RegistrationPtr> dropped;
    dropped.swap(_listeners);
    for (const RegistrationPtr& r : dropped) {
        r->removed = true;
    }
}

void EventDispatcher::dispatchTouchesBegan(const std::vector<Touch>& touches) {
    dispatch(Phase::Began, touches);
}

void EventDispatcher::dispatchTouchesMoved(const std::vector<Touch>& touches) {
    dispatch(Phase::Moved, touches);
}

void EventDispatcher::dispatchTouchesEnded(const std::vector<Touch>& touches) {
    dispatch(Phase::Ended, touches);
}

void EventDispatcher::dispatchTouchesCancelled(const std::vector<Touch>& touches) {
    dispatch(Phase::Cancelled, touches);
}

void EventDispatcher::dispatch(Phase phase, const std::vector<Touch>& touches) {
    // A handler may dispatch again with the same vector; copy it so its touches stay put.
    const std::vector<Touch> ours(touches);
    for (const Touch& touch : ours) {
        // Tested for each touch, so a handler that disables the dispatcher also stops the
        // remaining touches of the same batch.
        if (_enabled) {
            dispatchOne(phase, touch);
        } else if (phase == Phase::Ended || phase == Phase::Cancelled) {
            forgetEverywhere(touch.id);
        }
    }
}

// Used both to build the snapshot and again just before each call, since an earlier handler may
// have changed the answer. The null test must come before the node is asked whether it is running.
bool EventDispatcher::takesPart(const Registration& registration) {
    return !registration.removed && registration.node != nullptr &&
           registration.node->isRunning() && registration.listener->isEnabled();
}

std::vector<EventDispatcher::RegistrationPtr> EventDispatcher::takingPartInPriorityOrder() const {
    std::vector<RegistrationPtr> order;
    const Scene* scene = Director::instance().getRunningScene();
    if (scene == nullptr || _listeners.empty()) {
        return order;
    }
    // Rank only the nodes that have listeners; the rest of the tree is just walked through.
    constexpr size_t kNotDrawn = std::numeric_limits<size_t>::max();
    std::unordered_map<const Node*, size_t> drawRank;
    for (const RegistrationPtr& r : _listeners) {
        // Several listeners may share a node; emplace then leaves the single entry as it is. Nodes
        // the walk does not reach keep kNotDrawn and are left out below.
        drawRank.emplace(r->node, kNotDrawn);
    }
    size_t next = 0;
    auto rank = [&](const Node* node) {
        auto it = drawRank.find(node);
        if (it != drawRank.end()) {
            it->second = next;
        }
        // Counts every visited node, with or without listeners, so a rank is a position in the
        // drawing order. For a scene with children A at z -1 and B at z 0, the ranks are A 0,
        // scene 1, B 2, and B is asked first.
        ++next;
    };
    walkInDrawingOrder(scene, rank);

    for (const RegistrationPtr& r : _listeners) {
        if (drawRank[r->node] != kNotDrawn && takesPart(*r)) {
            order.push_back(r);
        }
    }
    // Higher ranks come first. Equal ranks mean the same node, and the stable sort leaves those
    // listeners in the order they were added.
    std::stable_sort(order.begin(), order.end(),
                     [&](const RegistrationPtr& a, const RegistrationPtr& b) {
                         return drawRank[a->node] > drawRank[b->node];
                     });
    return order;
}

// Covers listeners that are disabled or outside the running scene too. A leftover id would make
// them hear the moves of a later touch that reuses it, even if its began was swallowed before
// reaching them.
void EventDispatcher::forgetEverywhere(int touchId) {
    for (const RegistrationPtr& r : _listeners) {
        r->forget(touchId);
    }
}

void EventDispatcher::dispatchOne(Phase phase, const Touch& touch) {
    std::vector<RegistrationPtr> order = takingPartInPriorityOrder();
    if (phase != Phase::Began) {
        // Must come before the ids are forgotten, or no listener would be left to hear the end.
        std::erase_if(order, [&](const RegistrationPtr& r) { return !r->hasSeen(touch.id); });
        if (phase != Phase::Moved) {
            // Forgotten before any handler runs, so a handler that dispatches again does not
            // hear the same end twice.
            forgetEverywhere(touch.id);
        }
    }

    for (const RegistrationPtr& r : order) {
        // An earlier handler may have removed this one or taken its node out.
        if (!takesPart(*r)) {
            continue;
        }
        RefPtr<TouchListener> listener = r->listener;
        // The registration holds only a plain pointer to the node, so this reference keeps it
        // alive if the handler removes it from the tree.
        RefPtr<Node> node(r->node);
        // Handlers are copied before the call: one may replace itself while it runs.
        switch (phase) {
            case Phase::Began: {
                // Recorded before the handler runs and whatever it answers, so a listener that
                // does not claim still gets the moves and the end, and a handler can already share
                // this touch with another listener.
                if (!r->hasSeen(touch.id)) {
                    r->seenTouchIds.push_back(touch.id);
                }
                bool claimed = false;
                if (listener->onBegan) {
                    auto handler = listener->onBegan;
                    claimed = handler(touch);
                }
                // The setting is read after the handler, which may have just changed it. Returning
                // here also keeps the listeners further down from recording the id, so they do not
                // hear the rest of this touch unless it is shared with them.
                if (claimed && listener->isSwallowTouches()) {
                    return;
                }
                break;
            }
            case Phase::Moved:
                if (listener->onMoved) {
                    auto handler = listener->onMoved;
                    handler(touch);
                }
                break;
            case Phase::Ended:
                // The id is already gone, so isFollowingTouch answers false for this touch inside
                // the handler; the same holds for a cancel.
                if (listener->onEnded) {
                    auto handler = listener->onEnded;
                    handler(touch);
                }
                break;
            case Phase::Cancelled:
                if (listener->onCancelled) {
                    auto handler = listener->onCancelled;
                    handler(touch);
                }
                break;
        }
    }
}

}  // namespace engine
