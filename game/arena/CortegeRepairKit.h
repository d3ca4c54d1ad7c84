#pragma once

#include "game/arena/BoostArena.h"

namespace Fenwold {

class Cortege;
class ParticleEffect;

// A repair kit for the cortege: when a unit reaches it, the arena's cortege heals (health
// × 1.5, up to its maximum) and the kit is removed 1.2 s later.
class CortegeRepairKit : public ComponentOf<CortegeRepairKit, BoostArena> {
public:
    // Game seconds from Activate to the kit's removal.
    static constexpr float RemoveDelay = 1.2f;

    Event<> OnTapMe;

    Event<>::Id SubscribeOnTapMe(const Object* owner, std::function<void()> handler) override {
        return OnTapMe.Add(owner, std::move(handler));
    }
    void UnsubscribeOnTapMe(Event<>::Id id) override { OnTapMe.Remove(id); }
    // Takes the arena's cortege in game (none yet: the kit heals nothing).
    void Initialize(Arena& arena) override;
    // Plays the pick-up effect, heals the cortege and destroys the kit's node RemoveDelay
    // seconds later.
    void Activate() override;
    void OnTap() override;

    Cortege* GetCortege() const { return _cortege.Get(); }

    // Authored.
    Ref<ParticleEffect> _pickUpEffect;

private:
    Ref<Cortege> _cortege;
};

} // namespace Fenwold
