/*
 * Assembles the enemy squad template as one node tree and wires its parts into the ParentEnemy on
 * the root. Each child is made first and its component then stored in the squad, so the squad's
 * references lead to nodes of the same template. The content supplies the speed, the acceleration
 * and the formation; the other looks and sizes are set here.
 */
#include "game/content/SquadTemplates.h"

#include "game/arena/ParentEnemy.h"
#include "game/arena/Ring.h"
#include "game/arena/TargetEnemyUI.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Material.h"
#include "platform/render/ModelParts.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/WorldText.h"

#include <memory>
#include <string>

namespace Fenwold {

Node& SquadTemplates::Build(Scene& scene, const SquadData& data) {
    // The early return also means that `data` is not applied again: other speeds or slots have no
    // effect while the template exists.
    if (Node* existing = scene.GetTemplate(EnemySquadTemplate)) {
        return *existing;
    }
    Node& root = scene.CreateTemplate(std::string(EnemySquadTemplate));
    auto& squad = root.AddComponent<ParentEnemy>();
    const float radius = Parent::ContactFactor * Parent::GetCapsuleRadius(0);
    // The centre lies at half the height, 0.5 * 2 = 1 above the root, which puts the capsule's
    // foot on the ground.
    auto& capsule = root.AddComponent<CapsuleCollider>(radius, ContactHeight,
                                                       glm::vec3(0.0f, 0.5f * ContactHeight, 0.0f));
    capsule.SetTrigger(true);
    squad._capsuleCollider = &capsule;
    squad._navMeshAgent = &root.AddComponent<NavMeshAgent>(NavAgentParams{.speed = data.speed,
                                                                          .acceleration = data.acceleration,
                                                                          .stoppingDistance = 0.5f,
                                                                          .avoidOthers = false});

    for (std::size_t i = 0; i < data.slots.size(); ++i) {
        Node& slot = root.AddChild("Slot " + std::to_string(i));
        slot.SetLocalPosition(data.slots[i]);
        // Index i is the same in the slot list, the node name and _creaturePositions. The creature
        // of each position starts as null.
        squad._creaturePositions.push_back(CreaturePosition{Ref<Node>(&slot), nullptr});
    }
    Node& zone = root.AddChild("RedZone");
    squad._redZone = &zone.AddComponent<SkinnedMeshRenderer>(
        "RedZone",
        std::vector<std::shared_ptr<Material>>{Paint("Materials/RedZone", {0.9f, 0.15f, 0.1f, 0.5f})},
        std::vector<std::string>{"Size"});
    Node& ring = root.AddChild("Ring");
    squad._ringRenderer = &ring.AddComponent<Renderer>(
        "Ring", std::vector<std::shared_ptr<Material>>{Paint("Materials/Ring", {1.0f, 1.0f, 1.0f, 1.0f})});
    auto& painter = ring.AddComponent<Ring>();
    painter.SetRenderer(Ref<Renderer>(squad._ringRenderer.Get()));
    Ring::Settings look;
    // Small: one texture is painted per squad that appears.
    look.resolution = 64;
    look.offset = {0.5f, 0.5f};
    look.radiusIn = 0.4f;
    look.radiusOut = 0.5f;
    // One red throughout, with the alpha going from 0.9 at key 0 to 0.2 at key 1.
    look.gradient = Gradient{{{0.0f, {1.0f, 0.25f, 0.15f, 0.9f}}, {1.0f, {1.0f, 0.25f, 0.15f, 0.2f}}}};
    painter.SetSettings(look);
    Node& prompt = root.AddChild("TapPrompt");
    prompt.SetLocalPosition({0.0f, 3.0f, 0.0f});
    prompt.SetActive(false);
    auto& pointer = prompt.AddComponent<TargetEnemyUI>();
    Node& caption = prompt.AddChild("Text");
    auto& text = caption.AddComponent<WorldText>();
    text.text = "TAP";
    text.fontSize = 0.8f;
    pointer.tapText = &caption;
    squad.targetEnemyUI = &prompt;
    return root;
}

} // namespace Fenwold
