#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

#include <functional>

namespace Fenwold {

class Node;

// The flying bonus creature that crosses the lobby. Its node (or a child) carries a collider
// on the layer "Pterodactyl", which the lobby input points at; a press on it pays through the
// callback it was sent with.
//
//   flyer.Init(pay, endPoint, 0.05f);   // faces the end point and flies there
class Pterodactyl : public ComponentOf<Pterodactyl> {
public:
    // Stores the callback (may be empty), the end point and the speed (world units per
    // fixed step, not scaled by time), and turns the node to face the end point.
    void Init(std::function<void()> callback, Node* endPoint, float speed);
    // A press hit the flyer: the callback once (if any), then the flyer is removed.
    void OnClick();

    // Each fixed step: at most `speed` units toward the end point; once its x is at or beyond
    // the end point's x, the flyer removes itself (unpaid).
    void FixedUpdate() override;

    float Speed() const { return _speed; }
    Node* EndPoint() const { return _endPoint.Get(); }

private:
    void Remove();

    Callback<> _callback;
    Ref<Node> _endPoint;
    Ref<Node> _t;
    float _speed = 0.0f;
    bool _removed = false;
};

} // namespace Fenwold
