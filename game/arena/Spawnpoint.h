#pragma once

#include "platform/scene/Component.h"

namespace Fenwold {

// A marker that tracks whether it is on screen: visible from the moment the runtime
// reports its node visible to any camera until it reports it visible to none.
class Spawnpoint : public ComponentOf<Spawnpoint> {
public:
    bool IsVisible() const { return _isVisible; }

    void OnBecameVisible() override { _isVisible = true; }
    void OnBecameInvisible() override { _isVisible = false; }

private:
    bool _isVisible = false;
};

} // namespace Fenwold
