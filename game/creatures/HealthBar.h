#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

#include <glm/gtc/quaternion.hpp>

namespace Fenwold {

class Node;

// The bar above a creature. Every frame it turns its node to the fixed world rotation
// Euler (-60, 180, 0) degrees, whatever the creature's facing, so it always faces the
// arena camera.
//
// The fill is kept here until the interface layer's images exist; fillAmount() is what
// the bar's image shows (0 empty, 1 full).
class HealthBar : public ComponentOf<HealthBar> {
public:
    // Fill = current / max in floating point; a max of 0 or below empties the bar.
    // Values outside [0, 1] are kept as computed (overkill shows below 0).
    void UpdateBar(int current, int max);
    float fillAmount() const { return _fillAmount; }

    void Start() override;
    void Update() override;

    // The world rotation the bar keeps.
    static glm::quat FacingRotation();

    // The bar's drawn fill, when it has one: a node whose x scale follows the fill,
    // clamped to [0, 1] (the model grows from the node's origin to the right).
    Ref<Node> _fillModel;

private:
    float _fillAmount = 1.0f;
    Ref<Node> _localT;
};

} // namespace Fenwold
