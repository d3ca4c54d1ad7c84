/*
 * Eases the companion towards the convoy's position plus the offset on each late update. It writes
 * the node's position only while the level is in play and the healer has not turned back, so the
 * flight home is left undisturbed.
 */
#include "game/arena/CompanionEscort.h"

#include "game/arena/CompanionHealer.h"
#include "game/arena/Cortege.h"
#include "game/core/GameManagerStatics.h"
#include "platform/loop/Time.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <cmath>

namespace Fenwold {

// The convoy on the road (the lobby's preview is another Cortege, not the one that drives).
Cortege* CompanionEscort::ArenaCortege() const {
    const Scene* world = scene();
    if (!world) {
        return nullptr;
    }
    for (const auto& root : world->roots()) {
        if (root->IsDestroyed()) {
            continue;
        }
        for (Cortege* convoy : root->GetComponentsInChildren<Cortege>()) {
            if (convoy->isCortege) {
                return convoy;
            }
        }
    }
    return nullptr;
}

void CompanionEscort::LateUpdate() {
    if (!_healer) {
        _healer = node().GetComponent<CompanionHealer>();
    }
    CompanionHealer* healer = _healer.Get();
    if (!GameManagerStatics::ArenaInPlay() || !healer || healer->TurnedBack()) {
        return;
    }
    if (!cortege) {
        cortege = ArenaCortege();
    }
    const Cortege* convoy = cortege.Get();
    if (!convoy || convoy->node().IsDestroyed()) {
        return;
    }
    if (!_escorting) {
        // The flight writes the same node position, so it ends before the first eased step.
        healer->StopFlight();
        _escorting = true;
        _place = node().position();
    }
    const float dt = Time::deltaTime();
    _time += dt;
    const glm::vec3 target = convoy->node().position() + offset;
    // The share of the gap closed follows elapsed time, not the frame count: for a target at rest,
    // 0.1 s closes about 26 %, and so do two updates of 0.05 s.
    _place += (target - _place) * (1.0f - std::exp(-Follow * dt));
    // The bob stays out of _place, or it would feed into the next easing.
    node().SetPosition(_place + glm::vec3(0.0f, BobHeight * std::sin(BobRate * _time), 0.0f));
}

} // namespace Fenwold
