#pragma once

#include "game/ui/RageMeter.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/loop/Sequence.h"
#include "platform/scene/Component.h"

namespace Fenwold {

class CreatureManager;
class ManagerContainer;
class RageUIManager;

// The rage meter: it fills while the player's units fight a squad and drains slowly once
// the fight is won. Its value is in seconds of fight time, counted on fixed steps.
//
//   charging  OnStartFightCreature: + one fixed step's length per fixed step, from the value
//             it holds (never from 0), until the first value at or above _rageMaxValue
//             (not capped), which raises OnRageIsCharged once and stops.
//   waiting   OnFinishFightCreature: the value holds for WaitBeforeDrain real seconds.
//   draining  then − half a fixed step's length per fixed step, reported before the clamp
//             to 0 .. _rageMaxValue, for as long as no fight starts (an empty meter keeps
//             reporting −0.5 × step and clamping back to 0).
//
// One meter sequence at a time: starting one stops every sequence of the component.
// UseRage (the rage button) empties the value and leaves the running sequence alone.
class Rage : public ComponentOf<Rage, RageMeter> {
public:
    // Real seconds a won fight's value holds before it drains.
    static constexpr float WaitBeforeDrain = 3.0f;
    // Draining runs at this share of the charging rate.
    static constexpr float DrainRate = 0.5f;

    /// @name Authored
    /// @{
    Ref<ManagerContainer> _managerContainer;
    // Seconds of fight that fill the meter (content: arenas.json rage.maxValue).
    float _rageMaxValue = 10.0f;
    /// @}

    float RageMaxValue() const override { return _rageMaxValue; }
    float Value() const { return _rageTimer; }
    bool IsStartCharge() const { return _isStartCharge; }

    // Stops the running meter sequence and runs charging / waiting-then-draining.
    void StartCharge();
    void StartDrain();
    // The rage button: the value is 0 (reported).
    void UseRage();

    // Subscribes to the creature manager's fight events and the rage button.
    void OnEnable() override;
    void OnDisable() override;

private:
    Sequence Charging();
    Sequence Draining();
    void Unsubscribe();

    float _rageTimer = 0.0f;
    bool _isStartCharge = false;
    // Where the handlers went, so a second enable never doubles them.
    Ref<CreatureManager> _fightSource;
    Ref<RageUIManager> _buttonSource;
};

} // namespace Fenwold
