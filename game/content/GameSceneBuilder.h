#pragma once

#include "game/content/UiLayout.h"
#include "game/data/ConfigMaster.h"

#include <memory>

namespace Fenwold {

class CompanionManager;
class CreatureManager;
class Scene;

// Builds the game scene from the loaded configuration: one root, "Game", with a node per
// manager and the ManagerContainer that hands them out, and, from the interface layout,
// the "Canvas" root with every screen and window, handed to the UIManager. Every authored
// reference is made before the trees go into play, so each manager sees the others from
// its Awake. Without a layout the scene has no interface (the UIManager's lists are empty).
class GameSceneBuilder {
public:
    explicit GameSceneBuilder(std::shared_ptr<const ConfigMaster> config,
                              std::shared_ptr<const UiLayout> layout = nullptr)
        : _config(std::move(config)), _layout(std::move(layout)) {}

    void Build(Scene& scene) const;

private:
    void BuildCompanion(Scene& scene, CompanionManager& companion, CreatureManager& creatures) const;

    std::shared_ptr<const ConfigMaster> _config;
    std::shared_ptr<const UiLayout> _layout;
};

} // namespace Fenwold
