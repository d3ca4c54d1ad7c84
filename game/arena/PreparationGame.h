#pragma once

#include "game/data/CortegeData.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace Fenwold {

class Cortege;
class Node;

// The lobby's cortege stand. When it is created it puts the lobby cortege (the template
// named by the configuration's CortegeVisual) under `_spawnpointCortege` (its own node
// when none is authored), scaled by LobbyScale, and initialises it for the lobby, so it
// shows the tank model and armour of the save record's cortege level. A health upgrade
// calls GetCortege()->Init(false) again. Without the template there is no lobby cortege.
// HideLobby() turns off every renderer of the stand and of `_lobbyScenery` (the board and
// the lobby ground) once a level starts: the arena's first stage begins where they stand.
// Only the drawing stops; the cells, colliders and flyers go on as before.
class PreparationGame : public ComponentOf<PreparationGame> {
public:
    static constexpr float LobbyScale = 1.8f;

    const Fenwold::CortegeData* CortegeData() const { return _cortegeData; }
    Cortege* GetCortege() const;

    void Awake() override;
    void HideLobby();

    // Authored.
    const Fenwold::CortegeData* _cortegeData = nullptr;
    Ref<Node> _spawnpointCortege;
    Ref<Node> _lobbyScenery;

private:
    Ref<Cortege> cortege;
};

} // namespace Fenwold
