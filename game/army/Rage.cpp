/*
 * Runs a meter as one of two looping sequences, swapped by the start and finish of a fight. They
 * share the value and _isStartCharge, the flag both loops test, and each change is reported to
 * listeners. Handlers are attached on enable and detached on disable.
 */
#include "game/army/Rage.h"

#include "game/army/CreatureManager.h"
#include "game/core/ManagerContainer.h"
#include "game/ui/MoveScreen.h"
#include "game/ui/RageUIManager.h"
#include "game/ui/UIManager.h"
#include "platform/loop/Time.h"

#include <algorithm>

namespace Fenwold {

void Rage::StartCharge() {
    StopAllSequences();
    StartSequence(Charging());
}

void Rage::StartDrain() {
    StopAllSequences();
    StartSequence(Draining());
}

void Rage::UseRage() {
    _rageTimer = 0.0f;
    OnRangeValueChange.Invoke(_rageTimer);
}

// Holding 4 of 10 with a fixed step of 0.02, the meter needs about 300 more steps.
Sequence Rage::Charging() {
    _isStartCharge = true;
    while (_isStartCharge) {
        _rageTimer += Time::fixedDeltaTime();
        OnRangeValueChange.Invoke(_rageTimer);
        if (_rageTimer >= _rageMaxValue) {
            // Raised before the flag drops, so a handler still reads IsStartCharge() as true.
            OnRageIsCharged.Invoke();
            _isStartCharge = false;
        }
        co_await WaitForFixedUpdate();
    }
}

Sequence Rage::Draining() {
    // Lowered here because a charge stopped midway leaves it raised, and the loop below would then
    // end without draining.
    _isStartCharge = false;
    co_await WaitForSecondsRealtime(WaitBeforeDrain);
    while (!_isStartCharge) {
        _rageTimer -= DrainRate * Time::fixedDeltaTime();
        // Reported before the clamp, so an empty meter says a little below 0 at every step.
        OnRangeValueChange.Invoke(_rageTimer);
        _rageTimer = std::clamp(_rageTimer, 0.0f, _rageMaxValue);
        co_await WaitForFixedUpdate();
    }
}

void Rage::OnEnable() {
    Unsubscribe();
    ManagerContainer* container = _managerContainer.Get();
    if (!container) {
        return;
    }
    if (CreatureManager* creatures = container->Creatures()) {
        creatures->OnStartFightCreature.Add(this, [this] { StartCharge(); });
        creatures->OnFinishFightCreature.Add(this, [this] { StartDrain(); });
        _fightSource = creatures;
    }
    const UIManager* ui = container->UI();
    const MoveScreen* screen = ui ? ui->GetScreen<MoveScreen>() : nullptr;
    if (RageUIManager* button = screen ? screen->RageUIManager() : nullptr) {
        button->OnClickRageButton.Add(this, [this] { UseRage(); });
        _buttonSource = button;
    }
}

void Rage::OnDisable() {
    Unsubscribe();
}

void Rage::Unsubscribe() {
    // Works from the recorded sources, not the container, so handlers come off the objects they
    // were added to even if the container has since changed.
    if (CreatureManager* creatures = _fightSource.Get()) {
        creatures->OnStartFightCreature.RemoveOwner(this);
        creatures->OnFinishFightCreature.RemoveOwner(this);
    }
    if (RageUIManager* button = _buttonSource.Get()) {
        button->OnClickRageButton.RemoveOwner(this);
    }
    _fightSource = nullptr;
    _buttonSource = nullptr;
}

} // namespace Fenwold
