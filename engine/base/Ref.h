#pragma once

#include <cstdint>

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

}  // namespace engine
