#pragma once

#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Node.h"

#include <glm/vec4.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Fenwold {

// What most models built in code wear: a plain coloured material of the standard shader.
inline std::shared_ptr<Material> Paint(std::string name, glm::vec4 color) {
    auto material = std::make_shared<Material>(std::move(name), "Standard");
    material->color = color;
    return material;
}

// A renderer of `mesh` on `node` with one material slot.
inline void Draw(Node& node, std::string mesh, const std::shared_ptr<Material>& material) {
    node.AddComponent<Renderer>(std::move(mesh), std::vector<std::shared_ptr<Material>>{material});
}

} // namespace Fenwold
