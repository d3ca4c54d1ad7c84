/*
 * Assembles the companion template in code: healer logic, animator and renderer on one root node.
 * The controller's "CAST" trigger is the one CompanionHealer sets at each heal, so the two strings
 * must stay equal.
 */
#include "game/arena/CompanionTemplates.h"

#include "game/arena/CompanionHealer.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <string>
#include <vector>

namespace Fenwold {

std::shared_ptr<const AnimatorController> CompanionTemplates::CompanionController() {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "Companion";
    controller->states = {{.name = "IDLE"}, {.name = "CAST", .length = 0.8f, .loop = false}};
    // An empty source state matches any state, and canTransitionToSelf lets a heal that comes
    // during CAST restart it.
    controller->transitions = {{.from = "", .to = "CAST", .trigger = "CAST", .canTransitionToSelf = true},
                               {.from = "CAST", .to = "IDLE"}};
    return controller;
}

Node& CompanionTemplates::Build(Scene& scene, const CompanionData& data) {
    if (Node* existing = scene.GetTemplate(HealerTemplate)) {
        return *existing;
    }
    Node& root = scene.CreateTemplate(std::string(HealerTemplate));
    auto& healer = root.AddComponent<CompanionHealer>();
    // The address is kept, not a copy, so data must outlive the template and its copies, which
    // carry the same pointer.
    healer._companionHealerConfig = &data.healer;
    root.AddComponent<Animator>(CompanionController());
    auto material = std::make_shared<Material>("Companion/Healer", "Standard");
    material->color = glm::vec4(0.55f, 0.9f, 0.6f, 1.0f);
    root.AddComponent<Renderer>(std::string("Companion"), std::vector<std::shared_ptr<Material>>{material});
    return root;
}

} // namespace Fenwold
