/*
 * Turns paid coins, button clicks and game state changes into sound. Coins and clicks arrive
 * through two subscriptions held while the component is enabled; wins, losses and music come from
 * comparing the state with the last one seen at each update.
 */
#include "game/flow/GameSounds.h"

#include "game/arena/Arena.h"
#include "game/core/GameManagerStatics.h"
#include "game/core/ManagerContainer.h"
#include "game/creatures/TapPulse.h"
#include "game/data/ArenaData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/SoundNames.h"
#include "platform/device/Sound.h"
#include "platform/ui/Button.h"

namespace Fenwold {

void GameSounds::OnEnable() {
    _coins = PlayerDataManager::CoinsAdded.Subscribe([] { Sound::Play(SoundNames::Coin); });
    _buttons = Button::OnAnyClick.Subscribe([](Button& button) {
        Sound::Play(SoundNames::Button);
        // The button answers the finger: a quick swell.
        TapPulse::Play(button.node(), 1.08f, 0.18f);
    });
}

void GameSounds::OnDisable() {
    _coins.Cancel();
    _buttons.Cancel();
}

void GameSounds::Update() {
    const GameState state = GameManagerStatics::State;
    // The first update passes whatever the state is, so music starts even when the state equals
    // the field's default. The _started tests inside keep that pass from playing a win or loss
    // sound.
    if (!_started || state != _lastState) {
        if (_started && state == GameState::WIN) {
            Sound::Play(SoundNames::Win);
        } else if (_started && state == GameState::LOSE) {
            Sound::Play(SoundNames::Lose);
        }
        const Arena* arena = _managerContainer ? _managerContainer->Arena() : nullptr;
        const ArenaData* level = arena ? arena->CurrentLevel() : nullptr;
        if (state == GameState::READY_TO_PLAY || !level) {
            Sound::PlayMusic(SoundNames::LobbyMusic);
        } else {
            Sound::PlayMusic(level->name);
        }
        _lastState = state;
        _started = true;
    }
}

} // namespace Fenwold
