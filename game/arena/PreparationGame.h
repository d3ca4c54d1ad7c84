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
class PreparationGame : public ComponentOf<PreparationGame> {
public:
    static constexpr float LobbyScale = 1.8f;

    const Fenwold::CortegeData* CortegeData() const { return _cortegeData; }
    Cortege* GetCortege() const;

    void Awake() override;

    // Authored.
    const Fenwold::CortegeData* _cortegeData = nullptr;
    Ref<Node> _spawnpointCortege;

private:
    Ref<Cortege> cortege;
};

} // namespace Fenwold
