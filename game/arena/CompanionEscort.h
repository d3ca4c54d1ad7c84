#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

#include <glm/vec3.hpp>

namespace Fenwold {

class CompanionHealer;
class Cortege;

// Keeps the companion beside the convoy while a level runs, so the player sees who heals
// the army: from the moment the arena is in play until the companion turns back, it hovers
// `offset` from the cortege (world axes), easing after it as it drives and bobbing a little.
// Its flight in ends where the escort takes over; at the level's end it stays where it is,
// as the rest of the arena does; turned back, its flight home is its own again.
class CompanionEscort : public ComponentOf<CompanionEscort> {
public:
    glm::vec3 offset{-5.0f, 3.0f, -1.5f};
    // How quickly it closes on its place (per second), and its bob.
    static constexpr float Follow = 3.0f;
    static constexpr float BobHeight = 0.25f;
    static constexpr float BobRate = 2.5f;

    // The cortege it keeps to; the arena's convoy, found in the scene when not set.
    Ref<Cortege> cortege;

    bool escorting() const { return _escorting; }

    void LateUpdate() override;

private:
    Cortege* ArenaCortege() const;

    Ref<CompanionHealer> _healer;
    bool _escorting = false;
    glm::vec3 _place{0.0f};
    float _time = 0.0f;
};

} // namespace Fenwold
