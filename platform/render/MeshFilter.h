#pragma once

#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

#include <memory>

namespace Fenwold {

// The mesh a Renderer on the same node draws, when it is one of its own (a road built from
// its curve, a ground of its arena's size) rather than a shape of the MeshLibrary. Copies
// (a template's) share the mesh, which is never changed once made.
class MeshFilter : public ComponentOf<MeshFilter> {
public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<const Mesh> m) : mesh(std::move(m)) {}

    std::shared_ptr<const Mesh> mesh;
};

} // namespace Fenwold
