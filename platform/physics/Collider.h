#pragma once

#include "platform/physics/ColliderId.h"
#include "platform/physics/ColliderShape.h"
#include "platform/scene/Component.h"

#include <glm/vec3.hpp>

#include <optional>
#include <utility>

namespace Fenwold {

class PhysicsService;
class Rigidbody;

// Base of the collider components (BoxCollider, SphereCollider, CapsuleCollider): one
// collision object of the PhysicsWorld owned by the PhysicsService of the node's scene.
//
// - In the world while the component is live and enabled: it registers in OnEnable and is
//   taken out when it is disabled, its node goes inactive, or it (or its node) is
//   destroyed (at once for queries and contacts, even before the end-of-frame flush).
//   Taking a collider out ends its contacts silently: no OnTriggerExit follows.
// - Its transform is the node's world position, rotation and scale, and its layer the
//   node's layer (0..31); both are pushed before every fixed step and every query of the
//   service, not when the node moves.
// - The trigger flag, centre and sizes take effect at once.
// - A scene without a PhysicsService: the collider stays out of any world; a service
//   made later takes in the colliders that are live and enabled by then.
//
// A copy (a template's) carries the settings, never the registration.
class Collider : public Component {
public:
    bool isTrigger() const { return _isTrigger; }
    void SetTrigger(bool isTrigger);
    // Offset of the shape's centre from the node's origin, in the node's local space.
    const glm::vec3& centre() const { return _centre; }
    void SetCentre(const glm::vec3& centre);

    // The shape in the node's local space (before its scale), centre included.
    virtual ColliderShape LocalShape() const = 0;

    // True while the collider is in a world.
    bool registered() const { return _service != nullptr; }
    // Its id in the world while registered; the empty id otherwise.
    ColliderId id() const { return _id; }
    PhysicsService* service() const { return _service; }
    // The Rigidbody on this collider's node, or nullptr.
    Rigidbody* attachedRigidbody() const;
    // Smallest world-axis box (min, max) around the shape as last pushed; empty while
    // out of the world.
    std::optional<std::pair<glm::vec3, glm::vec3>> bounds() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider() = default;
    Collider(const Collider& other);
    // Pushes LocalShape() to the world when registered; derived setters call it.
    void ShapeChanged();

private:
    friend class PhysicsService;

    bool _isTrigger = false;
    glm::vec3 _centre{0.0f};
    PhysicsService* _service = nullptr;
    ColliderId _id;
};

} // namespace Fenwold
