#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

// An ordered list of reference-counted objects that retains what it holds. Copies retain
// their elements too, so a copy can be walked safely while the original changes.
template <class T>
class Vector {
public:
    using iterator = typename std::vector<T*>::const_iterator;

    Vector() = default;
    Vector(const Vector& other) : _items(other._items) { retainAll(); }
    Vector(Vector&& other) noexcept : _items(std::move(other._items)) { other._items.clear(); }
    ~Vector() { clear(); }

    Vector& operator=(const Vector& other) {
        if (this != &other) {
            Vector copy(other);
            swap(copy);
        }
        return *this;
    }
    Vector& operator=(Vector&& other) noexcept {
        if (this != &other) {
            clear();
            _items = std::move(other._items);
            other._items.clear();
        }
        return *this;
    }

    void pushBack(T* object) {
        if (object == nullptr) {
            return;
        }
        object->retain();
        _items.push_back(object);
    }
    void insert(size_t index, T* object) {
        if (object == nullptr) {
            return;
        }
        object->retain();
        _items.insert(_items.begin() + static_cast<std::ptrdiff_t>(std::min(index, _items.size())),
                      object);
    }

    // Removes the element at `index`; answers it, still alive for the caller only if someone
    // else holds it.
    void erase(size_t index) {
        if (index >= _items.size()) {
            return;
        }
        T* object = _items[index];
        _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(index));
        object->release();
    }
    // Removes the first occurrence; answers whether there was one.
    bool eraseObject(const T* object) {
        auto it = std::find(_items.begin(), _items.end(), object);
        if (it == _items.end()) {
            return false;
        }
        erase(static_cast<size_t>(it - _items.begin()));
        return true;
    }
    // Keeps the buffer for the next fill (a list refilled every frame allocates nothing),
    // unless a release filled the list again meanwhile.
    void clear() {
        std::vector<T*> old;
        old.swap(_items);
        for (T* object : old) {
            object->release();
        }
        if (_items.empty() && _items.capacity() < old.capacity()) {
            old.clear();
            _items.swap(old);
        }
    }

    // Hands the element at `index` out of the list without releasing it: the caller now owns
    // that reference.
    T* take(size_t index) {
        T* object = _items[index];
        _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(index));
        return object;
    }

    T* at(size_t index) const { return index < _items.size() ? _items[index] : nullptr; }
    T* operator[](size_t index) const { return _items[index]; }
    T* front() const { return _items.empty() ? nullptr : _items.front(); }
    T* back() const { return _items.empty() ? nullptr : _items.back(); }
    size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }
    bool contains(const T* object) const {
        return std::find(_items.begin(), _items.end(), object) != _items.end();
    }
    ptrdiff_t indexOf(const T* object) const {
        auto it = std::find(_items.begin(), _items.end(), object);
        return it == _items.end() ? -1 : it - _items.begin();
    }
    void reserve(size_t n) { _items.reserve(n); }
    void swap(Vector& other) noexcept { _items.swap(other._items); }

    iterator begin() const { return _items.begin(); }
    iterator end() const { return _items.end(); }

    // Reorders the elements by `less` without touching reference counts.
    template <class Less>
    void sort(Less less) {
        std::sort(_items.begin(), _items.end(), less);
    }

    // Moves an element from `from` to `to` without touching reference counts.
    void move(size_t from, size_t to) {
        if (from >= _items.size() || to >= _items.size() || from == to) {
            return;
        }
        T* object = _items[from];
        _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(from));
        _items.insert(_items.begin() + static_cast<std::ptrdiff_t>(to), object);
    }

private:
    void retainAll() {
        for (T* object : _items) {
            object->retain();
        }
    }
    std::vector<T*> _items;
};

}  // namespace engine
