#pragma once

#include "platform/physics/BodySettings.h"
#include "platform/scene/Component.h"

#include <glm/vec3.hpp>

namespace Fenwold {

// The movement of the colliders on this node (see BodySettings for the world's settings).
// While the component is live and enabled every registered collider of its node carries
// a body with these settings. A non-kinematic body moves by its velocity (and gravity,
// when on) at each fixed step and the node's world position is set from it after the
// step; a kinematic one goes where the node is put. Rotation is never changed.
// Defaults: not kinematic, standing still, gravity off.
class Rigidbody : public ComponentOf<Rigidbody> {
public:
    Rigidbody() = default;
    explicit Rigidbody(const BodySettings& settings) : _settings(settings) {}

    bool isKinematic() const { return _settings.isKinematic; }
    void SetKinematic(bool isKinematic);
    bool useGravity() const { return _settings.useGravity; }
    void SetUseGravity(bool useGravity);
    // World units per second; gravity changes it while the body is in a world.
    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    // The settings with the current velocity.
    BodySettings settings() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // Gives every registered collider of the node a body with `_settings`.
    void Apply() const;

    BodySettings _settings;
    bool _applied = false;
};

} // namespace Fenwold
