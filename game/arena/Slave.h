#pragma once

#include "platform/core/Ref.h"
#include "platform/loop/Sequence.h"
#include "platform/scene/Component.h"

#include <glm/vec3.hpp>

#include <vector>

namespace Fenwold {

class Animator;
class NavMeshAgent;
class Node;

// A captive held in a tower. When it is created one of its looks, chosen at random, is
// kept and the others destroyed; the kept look's first child carries the animator. It
// waits in the tower with its navigation agent switched off (so the crowd does not push
// it out) until RunForFree sends it over the navigation mesh to a finish place.
class Slave : public ComponentOf<Slave> {
public:
    // Straight-line distance (world units) within which the captive cheers ("FUN").
    static constexpr float ArrivalDistance = 5.0f;

    void Awake() override;

    // Switches the agent on, walks it to `target` (world) and sets "MOVE"; then checks every
    // fixed step, from now, whether the captive is within ArrivalDistance of the target,
    // and sets "FUN" once it is. The agent walks on to the target after that.
    void RunForFree(const glm::vec3& target);

    bool running() const { return _running; }
    bool cheering() const { return _cheering; }
    const glm::vec3& targetPosition() const { return _targetPosition; }
    // The kept look, or nullptr before the captive awoke.
    Node* Look() const { return _look.Get(); }
    Animator* GetAnimator() const { return _animator.Get(); }

    // Authored.
    Ref<NavMeshAgent> _navMeshAgent;
    std::vector<Ref<Node>> _skins;

private:
    Sequence ArrivalCheck();

    glm::vec3 _targetPosition{0.0f};
    Ref<Animator> _animator;
    Ref<Node> _look;
    bool _running = false;
    bool _cheering = false;
};

} // namespace Fenwold
