/*
 * A process-wide table of shared meshes by name, where registering or clearing raises a version
 * number so a holder of looked-up meshes can tell they may be stale.
 */
#include "platform/render/MeshLibrary.h"

namespace Fenwold {

MeshLibrary& MeshLibrary::Global() {
    static MeshLibrary library;
    return library;
}

void MeshLibrary::Register(std::string name, std::shared_ptr<const Mesh> mesh) {
    _meshes[std::move(name)] = std::move(mesh);
    ++_version;
}

std::shared_ptr<const Mesh> MeshLibrary::Find(std::string_view name) const {
    const auto it = _meshes.find(name);
    return it == _meshes.end() ? nullptr : it->second;
}

void MeshLibrary::Clear() {
    _meshes.clear();
    ++_version;
}

} // namespace Fenwold
