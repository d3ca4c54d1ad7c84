/*
 * Puts a cortege on show in the lobby and later hides it by disabling renderers, leaving the nodes
 * active. Awake has to run first, since HideLobby reaches the stand through the `cortege`
 * reference that it fills; an empty reference is simply skipped.
 */
#include "game/arena/PreparationGame.h"

#include "game/arena/Cortege.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace Fenwold {

namespace {

// Walks the whole subtree depth first. The cast catches every class derived from Renderer, and a
// node may carry several.
void HideRenderers(Node& node) {
    for (const auto& component : node.components()) {
        if (auto* renderer = dynamic_cast<Renderer*>(component.get())) {
            renderer->SetEnabled(false);
        }
    }
    for (const auto& child : node.children()) {
        HideRenderers(*child);
    }
}

} // namespace

Cortege* PreparationGame::GetCortege() const {
    return cortege.Get();
}

void PreparationGame::Awake() {
    const Node* visual = _cortegeData ? scene()->GetTemplate(_cortegeData->CortegeVisual) : nullptr;
    if (!visual) {
        return;
    }
    // The copy becomes a child of the stand, so it takes on the stand's placement.
    Node* stand = _spawnpointCortege ? _spawnpointCortege.Get() : &node();
    Node& copy = scene()->Instantiate(*visual, stand);
    copy.SetLocalScale(glm::vec3(LobbyScale));
    cortege = copy.GetComponent<Cortege>();
    if (Cortege* lobby = cortege.Get()) {
        lobby->Init(false);
    }
}

void PreparationGame::HideLobby() {
    if (Cortege* stand = cortege.Get()) {
        HideRenderers(stand->node());
    }
    if (Node* scenery = _lobbyScenery.Get()) {
        HideRenderers(*scenery);
    }
}

} // namespace Fenwold
