#pragma once

class ZUObject;

// A reference to a grid object that never keeps it alive and empties itself when the object
// is destroyed, so that it can outlive the room that set it without dangling.
class ZUObjectWeakRef {
public:
    ZUObjectWeakRef() = default;
    ~ZUObjectWeakRef();
    ZUObjectWeakRef(const ZUObjectWeakRef&) = delete;
    ZUObjectWeakRef& operator=(const ZUObjectWeakRef&) = delete;

    ZUObject* get() const { return _object; }
    void set(ZUObject* object);

private:
    friend class ZUObject;
    ZUObject* _object = nullptr;
};
