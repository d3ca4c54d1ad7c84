#pragma once

#include "platform/render/Mesh.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Fenwold {

// Meshes by name, for the renderers whose `meshName` names one: the game registers a shape
// for each mesh name its content uses; a front end looks the names up when it draws. A
// renderer whose node holds a MeshFilter draws that mesh instead (a mesh made for one node,
// such as a road).
//
//   MeshLibrary::Global().Register("Tower", std::make_shared<Mesh>(std::move(tower)));
//   std::shared_ptr<const Mesh> mesh = MeshLibrary::Global().Find(renderer.meshName);
//
// Process-wide like the asset tables of an engine: registered once and kept across scene
// reloads. Registering a name again replaces its mesh and counts up `version`.
class MeshLibrary {
public:
    static MeshLibrary& Global();

    void Register(std::string name, std::shared_ptr<const Mesh> mesh);
    // The mesh of this name, or nullptr.
    std::shared_ptr<const Mesh> Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    std::size_t size() const { return _meshes.size(); }
    // Forgets every mesh (tests).
    void Clear();
    std::uint64_t version() const { return _version; }

private:
    std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> _meshes;
    std::uint64_t _version = 0;
};

} // namespace Fenwold
