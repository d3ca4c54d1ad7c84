#pragma once

#include "platform/core/CloneContext.h"
#include "platform/core/Object.h"

#include <cstddef>
#include <memory>
#include <type_traits>

namespace Fenwold {

// A weak reference to a scene object. It tests empty once the object is destroyed;
// Get() then returns nullptr. Copied as part of a template, it is re-pointed into the
// copy when it pointed inside the template.
//
// T may be incomplete where a Ref is declared, copied or read (headers that refer to each
// other's components); it must be complete where a Ref is made from a T*.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(const Ref& other) : _target(other._target), _object(other._object), _liveness(other._liveness) {
        TrackClone();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) { TrackClone(); }
    ~Ref() {
        // Untracked whatever it points at now: it may have been emptied since it was tracked.
        if (CloneContext::Active()) {
            CloneContext::Active()->Untrack(this);
        }
    }
    // Assigned during a template copy (a hand-written copy constructor), it is re-pointed
    // like a copy-made one.
    Ref& operator=(const Ref& other) {
        _target = other._target;
        _object = other._object;
        _liveness = other._liveness;
        TrackClone();
        return *this;
    }

    T* Get() const { return (_liveness && _liveness->alive) ? _target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // Same target, whether alive or not (a new object at a freed one's address is another).
    bool operator==(const Ref& other) const {
        return _object == other._object && _liveness == other._liveness;
    }
    bool operator==(const T* other) const { return Get() == other; }

    // The target as a derived kind, empty when it is not one.
    template <class U> Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(Get())); }

private:
    void Reset(T* target) {
        _target = target;
        _object = target;
        _liveness = target ? static_cast<const Object*>(target)->GetLiveness() : nullptr;
    }
    void TrackClone() {
        if (_object && CloneContext::Active()) {
            CloneContext::Active()->Track(this, &Ref::Remap);
        }
    }
    static void Remap(void* self, const std::unordered_map<const Object*, Object*>& map) {
        Ref& ref = *static_cast<Ref*>(self);
        auto it = map.find(ref._object);
        if (it != map.end()) {
            // The copy has the original's most-derived type, so its T part sits at the same
            // offset from its Object part: no cast needs T to be complete.
            const std::ptrdiff_t offset =
                reinterpret_cast<const char*>(ref._target) - reinterpret_cast<const char*>(ref._object);
            ref._object = it->second;
            ref._target = reinterpret_cast<T*>(reinterpret_cast<char*>(it->second) + offset);
            ref._liveness = it->second->GetLiveness();
        }
    }

    T* _target = nullptr;
    Object* _object = nullptr;
    std::shared_ptr<Liveness> _liveness;
};

} // namespace Fenwold
