#include "game/arena/PreparationGame.h"

#include "game/arena/Cortege.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace Fenwold {

Cortege* PreparationGame::GetCortege() const {
    return cortege.Get();
}

void PreparationGame::Awake() {
    const Node* visual = _cortegeData ? scene()->GetTemplate(_cortegeData->CortegeVisual) : nullptr;
    if (!visual) {
        return;
    }
    Node* stand = _spawnpointCortege ? _spawnpointCortege.Get() : &node();
    Node& copy = scene()->Instantiate(*visual, stand);
    copy.SetLocalScale(glm::vec3(LobbyScale));
    cortege = copy.GetComponent<Cortege>();
    if (Cortege* lobby = cortege.Get()) {
        lobby->Init(false);
    }
}

} // namespace Fenwold
