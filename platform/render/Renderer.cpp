/*
 * Keeps a renderer's material slots and, beside them, one flag per slot telling whether the
 * material there is this renderer's own copy. The shared setters clear flags, while materials()
 * and material() go through MakeOwnCopy, which copies only what isn't flagged yet. Both lists must
 * stay the same length, since they are indexed together.
 */
#include "platform/render/Renderer.h"

#include "platform/scene/Node.h"

#include <algorithm>

namespace Fenwold {

Renderer::Renderer(std::string mesh, std::vector<std::shared_ptr<Material>> materials)
    : meshName(std::move(mesh)), _slots(std::move(materials)), _owned(_slots.size(), 0) {}

// The flags start at 0 even where the original owns its copies, so the two renderers share those
// materials until this one makes its own.
Renderer::Renderer(const Renderer& other)
    : ComponentOf(other), meshName(other.meshName), localBounds(other.localBounds), _slots(other._slots),
      _owned(other._slots.size(), 0) {}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return _slots.empty() ? nullptr : _slots.front();
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    _slots = std::move(materials);
    _owned.assign(_slots.size(), 0);
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (_slots.empty()) {
        _slots.push_back(std::move(material));
        _owned.push_back(0);
    } else {
        _slots.front() = std::move(material);
        _owned.front() = 0;
    }
}

void Renderer::MakeOwnCopy(std::size_t slot) {
    if (_slots[slot] && !_owned[slot]) {
        auto copy = std::make_shared<Material>(*_slots[slot]);
        copy->name += " (Instance)";
        _slots[slot] = std::move(copy);
        _owned[slot] = 1;
    }
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        MakeOwnCopy(i);
    }
    return _slots;
}

std::shared_ptr<Material> Renderer::material() {
    if (_slots.empty()) {
        return nullptr;
    }
    MakeOwnCopy(0);
    return _slots.front();
}

// Flags are worked out against the old slots, so this must finish before they are replaced. With
// slots {own A, shared B}, passing {B, A, null} gives flags 0, 1, 0.
void Renderer::SetMaterials(const std::vector<std::shared_ptr<Material>>& materials) {
    std::vector<std::uint8_t> owned(materials.size(), 0);
    for (std::size_t i = 0; i < materials.size(); ++i) {
        for (std::size_t j = 0; j < _slots.size(); ++j) {
            if (_owned[j] && materials[i] && _slots[j] == materials[i]) {
                owned[i] = 1;
            }
        }
    }
    _slots = materials;
    _owned = std::move(owned);
}

Bounds Renderer::bounds() const {
    return localBounds.Transformed(node().LocalToWorld());
}

} // namespace Fenwold
