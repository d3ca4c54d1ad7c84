#pragma once

#include "game/data/ConfigMaster.h"

#include <memory>

namespace Fenwold {

class Scene;

// Builds the game scene from the loaded configuration: one root, "Game", with a node per
// manager and the ManagerContainer that hands them out. Every authored reference is
// made before the tree goes into play, so each manager sees the others from its Awake.
class GameSceneBuilder {
public:
    explicit GameSceneBuilder(std::shared_ptr<const ConfigMaster> config) : _config(std::move(config)) {}

    void Build(Scene& scene) const;

private:
    std::shared_ptr<const ConfigMaster> _config;
};

} // namespace Fenwold
