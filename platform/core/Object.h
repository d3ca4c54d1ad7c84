#pragma once

#include <cstddef>
#include <memory>

namespace Fenwold {

// Shared by an object and every reference to it; outlives the object so that a
// reference can tell, safely, that its target is gone.
struct Liveness {
    Liveness() { ++_liveCount; }
    ~Liveness() { --_liveCount; }
    Liveness(const Liveness&) = delete;
    Liveness& operator=(const Liveness&) = delete;

    // Records alive in this process: one per object, and after it for as long as any
    // reference (a Ref, an event handler's owner) still holds it.
    static std::size_t LiveCount() { return _liveCount; }

    bool alive = true;

private:
    static inline std::size_t _liveCount = 0;
};

// Base of every scene object (nodes, components). A copy is a new object with a new
// identity: references to the original never see the copy.
class Object {
public:
    Object() : _liveness(std::make_shared<Liveness>()) {}
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { _liveness->alive = false; }

    // True from the moment the object was destroyed (even while its memory is kept
    // until the end of the frame).
    bool IsDestroyed() const { return !_liveness->alive; }
    const std::shared_ptr<Liveness>& GetLiveness() const { return _liveness; }

protected:
    void MarkDestroyed() { _liveness->alive = false; }

private:
    std::shared_ptr<Liveness> _liveness;
};

} // namespace Fenwold
