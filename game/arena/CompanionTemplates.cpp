/*
 * Assembles the companion's template node in code: healer, animator, mesh, escort and heal show,
 * plus a child for the burst. The escort and the show look up the healer on their own node, so the
 * three components have to share the root.
 */
#include "game/arena/CompanionTemplates.h"

#include "game/arena/CompanionEscort.h"
#include "game/arena/CompanionHealShow.h"
#include "game/arena/CompanionHealer.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/ParticleEffect.h"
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
    // A trigger that arrives during CAST starts it again; the way back has no trigger and is taken
    // once the 0.8 s are over.
    controller->transitions = {{.from = "", .to = "CAST", .trigger = "CAST", .canTransitionToSelf = true},
                               {.from = "CAST", .to = "IDLE"}};
    return controller;
}

Node& CompanionTemplates::Build(Scene& scene, const CompanionData& data) {
    // A second call returns the first template untouched and ignores its data, even if the numbers
    // differ.
    if (Node* existing = scene.GetTemplate(HealerTemplate)) {
        return *existing;
    }
    Node& root = scene.CreateTemplate(std::string(HealerTemplate));
    auto& healer = root.AddComponent<CompanionHealer>();
    // Only the address is kept: data must outlive the template and the copies that read it.
    healer._companionHealerConfig = &data.healer;
    root.AddComponent<Animator>(CompanionController());
    auto material = std::make_shared<Material>("Companion/Healer", "Standard");
    // Near white, so it stands out from the army's own colours; a size up, to be seen.
    material->color = glm::vec4(0.95f, 1.0f, 0.92f, 1.0f);
    root.SetLocalScale(glm::vec3(1.6f));
    root.AddComponent<Renderer>(std::string("Companion"), std::vector<std::shared_ptr<Material>>{material});
    root.AddComponent<CompanionEscort>().offset = data.escortOffset;
    auto& burst = root.AddChild("HealBurst").AddComponent<ParticleEffect>();
    // Silent until CompanionHealShow plays it at a heal.
    burst.playOnAwake = false;
    burst.duration = 0.7f;
    burst.particleLifetime = 0.7f;
    burst.emissionCount = 24;
    burst.startColor = glm::vec4(0.4f, 1.0f, 0.5f, 1.0f);
    root.AddComponent<CompanionHealShow>().burst = &burst;
    return root;
}

} // namespace Fenwold
