/*
 * Makes the tutorial's markers and arrows in code and connects them to the components that drive
 * them. BuildHelper works on a level's node and takes its towers and road start from the built
 * ArenaConfig, whereas Build works on the scene and the tutorial manager and takes positions from
 * the raw configuration. Both share the marker colour and the Pulse clip, and both accept content
 * without stages or towers.
 */
#include "game/content/TutorialTemplates.h"

#include "game/arena/ArenaConfig.h"
#include "game/arena/TargetEnemyUI.h"
#include "game/arena/Tower.h"
#include "game/arena/TutorialHelper.h"
#include "game/flow/ArrowWorld.h"
#include "game/flow/TutorialManager.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/render/Material.h"
#include "platform/render/ModelParts.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/WorldText.h"

#include <memory>
#include <string>

namespace Fenwold {

namespace {

// A scale clip from 1 through `peak` and back, `seconds` long.
std::shared_ptr<AnimationClip> Pulse(std::string name, float seconds, float peak, bool loop) {
    // Three keys make the clip: Pulse("Hit", 0.3f, 1.4f, false) starts at scale 1, reaches 1.4 at
    // 0.15 s and is back at 1 at 0.3 s. Equal ends let a looping clip repeat without a jump.
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = seconds;
    clip->loop = loop;
    clip->scale = Curve<glm::vec3>(
        {{0.0f, glm::vec3(1.0f)}, {0.5f * seconds, glm::vec3(peak)}, {seconds, glm::vec3(1.0f)}});
    return clip;
}

// Builds a pointer with its clip and its text already linked, hides the node and returns the
// component for the helper to keep.
TargetEnemyUI& Marker(Node& helper, const char* name, const std::shared_ptr<Material>& look) {
    Node& marker = helper.AddChild(name);
    Draw(marker, "TowerMarker", look);
    auto& pointer = marker.AddComponent<TargetEnemyUI>();
    pointer.anim = &marker.AddComponent<ClipPlayer>(
        std::vector<std::shared_ptr<const AnimationClip>>{Pulse("Bob", 1.0f, 1.2f, true)});
    Node& text = marker.AddChild("TapText");
    text.SetLocalPosition({0.0f, 1.5f, 0.0f});
    auto& label = text.AddComponent<WorldText>();
    label.text = "TAP";
    label.fontSize = 1.2f;
    pointer.tapText = &text;
    marker.SetActive(false);
    return pointer;
}

} // namespace

void TutorialTemplates::BuildHelper(Node& node, const ArenaConfig& config) {
    auto& helper = node.AddComponent<TutorialHelper>();
    helper.markerHeight = MarkerHeight;
    const std::shared_ptr<Material> look = Paint("Materials/TutorialMarker", {1.0f, 0.85f, 0.1f, 1.0f});
    helper.targetTower_01 = &Marker(node, "Marker 1", look);
    helper.targetTower_02 = &Marker(node, "Marker 2", look);
    if (!config.StageConfigs().empty()) {
        const StageConfig& first = config.StageConfigs().front();
        const std::vector<Ref<Tower>>& towers = first.Towers();
        // A stage with fewer than two towers passes null for the absent ones; the size checks keep
        // the indexing in range.
        helper.UseTowers(towers.size() > 0 ? towers[0].Get() : nullptr,
                         towers.size() > 1 ? towers[1].Get() : nullptr);
        // A stage without a spawn point gets no road arrow, while its markers are still made.
        if (const Node* spawn = first.CortegeSpawnpoint()) {
            Node& arrow = node.AddChild("RoadArrow");
            arrow.SetPosition(spawn->position() + glm::vec3(0.0f, RoadArrowHeight, 0.0f));
            arrow.AddComponent<ArrowWorld>();
            Draw(arrow, "TutorialArrow", look);
        }
    }
}

void TutorialTemplates::Build(Scene& scene, const ConfigMaster& config, TutorialManager& tutorial) {
    const std::shared_ptr<Material> look = Paint("Materials/TutorialMarker", {1.0f, 0.85f, 0.1f, 1.0f});
    // An existing template is reused as it is, so its renderer and clip are not added a second
    // time.
    Node* marker = scene.GetTemplate(DefendMarkerTemplate);
    if (!marker) {
        marker = &scene.CreateTemplate(std::string(DefendMarkerTemplate));
        Draw(*marker, "DefendMarker", look);
        marker->AddComponent<ClipPlayer>(
            std::vector<std::shared_ptr<const AnimationClip>>{Pulse("Hit", 0.3f, 1.4f, false)});
    }
    tutorial._defendMarkerPrefab = marker;

    Node& arrow = tutorial.node().AddChild("Arrow");
    Draw(arrow, "TutorialArrow", look);
    // Over the tower a player is sent to next in the first arena.
    if (!config.arenas.empty() && !config.arenas.front().stages.empty()) {
        const auto& towers = config.arenas.front().stages.front().towers;
        // Index 1 is the second tower. One standing at (4, 0, 20) puts the arrow at (4, 14, 20);
        // with fewer towers the arrow is still created but keeps its initial position.
        if (towers.size() > 1) {
            arrow.SetPosition(towers[1].position + glm::vec3(0.0f, ArrowHeight, 0.0f));
        }
    }
    arrow.SetActive(false);
    tutorial.arrow = &arrow;
}

} // namespace Fenwold
