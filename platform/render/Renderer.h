#pragma once

#include "platform/render/Bounds.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Fenwold {

// Draws a mesh at its node with one material per slot (sub-mesh). Headless it is data: a
// front end draws each enabled renderer on a live node with `meshName`, the node's world
// transform and sharedMaterials().
//
// Two views of the slots, as in the usual engines:
//   sharedMaterials()   what the slots hold, without copying: the assets at first, or
//                       this renderer's own copies once materials() made them. Changing
//                       an asset changes every renderer that still holds it.
//   materials()         this renderer's own copies: the first call copies every slot's
//                       material (named "<name> (Instance)") and puts the copies in the
//                       slots; later calls return the same copies. Changing them changes
//                       only this renderer.
//
//   auto mats = renderer.materials();          // own copies
//   for (auto& m : mats) m->SetFloat(cutoff, 0.5f);
//   renderer.SetSharedMaterials(remembered);   // back to the assets
//
// A copy of a renderer (a template's) holds what the original's slots hold, as shared
// materials, so its first materials() makes copies of its own.
class Renderer : public ComponentOf<Renderer> {
public:
    Renderer() = default;
    Renderer(std::string mesh, std::vector<std::shared_ptr<Material>> materials);
    Renderer(const Renderer& other);

    std::string meshName;
    // The mesh's box in the node's local space; see bounds().
    Bounds localBounds;

    std::size_t materialCount() const { return _slots.size(); }

    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return _slots; }
    // The first slot's material, or nullptr with no slots.
    std::shared_ptr<Material> sharedMaterial() const;
    // Puts these materials in the slots (as many slots as materials), as shared ones.
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // Replaces the first slot's material (adds a slot when there is none).
    void SetSharedMaterial(std::shared_ptr<Material> material);

    // This renderer's own copies, made on first use (empty slots stay empty).
    std::vector<std::shared_ptr<Material>> materials();
    // The first slot's own copy (made on first use; the other slots are left as they
    // are), or nullptr with no slots.
    std::shared_ptr<Material> material();
    // Puts these materials in the slots. Those among this renderer's own copies stay its
    // own; any other is held as shared and copied at the next materials().
    void SetMaterials(const std::vector<std::shared_ptr<Material>>& materials);
    // Whether the slot holds this renderer's own copy (tests, tools).
    bool IsOwnCopy(std::size_t slot) const { return slot < _owned.size() && _owned[slot] != 0; }

    // localBounds around the node's world transform: an axis-aligned box in world space.
    Bounds bounds() const;

private:
    void MakeOwnCopy(std::size_t slot);

    std::vector<std::shared_ptr<Material>> _slots;
    std::vector<std::uint8_t> _owned; // per slot: 1 for this renderer's own copy
};

} // namespace Fenwold
