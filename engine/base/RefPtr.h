/*
 * Ties a reference to the lifetime of a C++ value: copies and raw pointers add one, moves carry
 * one over, and destruction drops it. Null is a valid state in which no count is touched. When a
 * held reference is dropped, the pointer has already been changed, because the release may destroy
 * the object and run code that looks here again.
 */
#pragma once

#include <cstddef>
#include <utility>

namespace engine {

// An owning pointer to a reference-counted object: retains what it holds, releases it when
// reset, reassigned or destroyed.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    // Adds a reference and leaves the creator's in place: a new object starts at one and stands at
    // two after this.
    RefPtr(T* object) : _object(object) { retainHeld(); }
    RefPtr(const RefPtr& other) : _object(other._object) { retainHeld(); }
    RefPtr(RefPtr&& other) noexcept : _object(std::exchange(other._object, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& other) : _object(other.get()) {
        retainHeld();
    }
    ~RefPtr() { releaseHeld(); }

    RefPtr& operator=(const RefPtr& other) {
        reset(other._object);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            releaseHeld();
            _object = std::exchange(other._object, nullptr);
        }
        return *this;
    }
    RefPtr& operator=(T* object) {
        reset(object);
        return *this;
    }

    void reset(T* object = nullptr) {
        if (object == _object) {
            return;
        }
        // The new object is retained before the old one is released, since the old one may hold
        // the last other reference to it.
        T* old = _object;
        _object = object;
        retainHeld();
        if (old != nullptr) {
            old->release();
        }
    }

    T* get() const { return _object; }
    T* operator->() const { return _object; }
    T& operator*() const { return *_object; }
    explicit operator bool() const { return _object != nullptr; }
    operator T*() const { return _object; }

private:
    void retainHeld() {
        if (_object != nullptr) {
            _object->retain();
        }
    }
    void releaseHeld() {
        if (_object != nullptr) {
            std::exchange(_object, nullptr)->release();
        }
    }

    T* _object = nullptr;
};

}  // namespace engine
