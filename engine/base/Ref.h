#pragma once

#include <cstdint>
#include <functional>
#include <new>
#include <utility>

namespace engine {

// Intrusive reference count. A new object starts with one reference owned by its creator;
// `autorelease` hands that reference to the pool, which drops it at the end of the frame.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();

    uint32_t referenceCount() const { return _referenceCount; }

protected:
    Ref() = default;

private:
    uint32_t _referenceCount = 1;
};

// Finishes a `create()`: hands back `object` auto-released when its initialisation succeeded,
// otherwise deletes it and answers null.
template <class T>
T* autoreleasedOrNull(T* object, bool initialised) {
    if (object == nullptr) {
        return nullptr;
    }
    if (!initialised) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

// What `make` needs of a class: a class that keeps its constructor and initialisation
// protected names `friend struct engine::Access;`.
struct Access {
    template <class T, class Init, class... Args>
    static T* make(Init init, Args&&... args) {
        T* object = new (std::nothrow) T();
        return autoreleasedOrNull(
            object, object != nullptr && std::invoke(init, object, std::forward<Args>(args)...));
    }
    template <class T>
    static T* make() {
        return make<T>(&T::init);
    }
};

// A whole `create()`: allocates a T without throwing, runs its initialisation `init` (a
// member of T, or a call-back taking the T*, for an overloaded one; `init()` when none is
// named) with `args`, and hands the object back auto-released, or null when either fails.
template <class T, class Init, class... Args>
T* make(Init init, Args&&... args) {
    return Access::make<T>(init, std::forward<Args>(args)...);
}

template <class T>
T* make() {
    return Access::make<T>();
}

}  // namespace engine
