#pragma once

#include "platform/core/Ref.h"
#include "platform/render/Renderer.h"

#include <vector>

namespace Fenwold {

class Node;

// The first child of `visual` that is not being destroyed: the skin model. A skin that
// was replaced this frame is still a child until the frame ends, so "first child" must
// skip it. nullptr when there is none.
Node* SkinModelOf(const Node* visual);

// The live skinned renderers (`mr`) of the skin container on the skin model of `visual`;
// empty when there is no skin or no container.
std::vector<Ref<Renderer>> SkinRenderersOf(const Node* visual);

// Sets the float property `id` to `value` on every own material copy of each live
// renderer, and hands the copies back to it.
void SetOnOwnMaterials(const std::vector<Ref<Renderer>>& renderers, int id, float value);

} // namespace Fenwold
