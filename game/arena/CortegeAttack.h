#pragma once

#include "platform/core/Ref.h"
#include "platform/loop/Sequence.h"
#include "platform/scene/Component.h"

#include <glm/vec3.hpp>

namespace Fenwold {

class Cortege;
class CortegeProjectile;
class Node;

// The cortege's gun. Shoot(target) turns the turret toward a world point over 25 fixed
// steps and then fires one shell from the muzzle: each step the turret's rotation becomes
// nlerp(R0, look, i) for i = 0, 0.04, …, 0.96, where R0 is the turret's rotation when the
// shot began and `look` the look rotation from this component's node to the target (so
// the turret ends 96% of the way there). Shots overlap: each runs its own sequence and
// fires its own shell, and two at once both turn the turret every step.
//
// The shell is created from `_cortegeProjectilePrefab` under the muzzle (taking its place
// and facing), given the gun's damage, and detached to the scene root.
class CortegeAttack : public ComponentOf<CortegeAttack> {
public:
    static constexpr float AimStep = 0.04f;

    /// @name Authored
    /// @{
    Ref<Cortege> _cortege;
    // Replaced by the shown tank's turret bone and muzzle (Init).
    Ref<Node> _turret;
    Ref<Node> _projectailSpawnpoint;
    // A template.
    Ref<CortegeProjectile> _cortegeProjectilePrefab;
    /// @}

    // The damage of every shell: DamageBasic + DamageMultimpier × the save record's
    // cortegePower, fixed when the component is created.
    int Damage() const { return _damage; }

    void Awake() override;
    void Init(Node* turretBone, Node* projectailSpawnpoint);
    // Nothing happens while the gun is not live; a shot without a turret still fires
    // after its 25 steps, one without a muzzle or shell template fires nothing.
    void Shoot(const glm::vec3& target);

private:
    Sequence Aim(glm::vec3 target);
    void SpawnShell();

    int _damage = 0;
};

} // namespace Fenwold
