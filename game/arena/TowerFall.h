#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace Fenwold {

class Node;
class Tower;

// The fall of a tower as a player sees it: once the tower has fallen, its model tips over
// about its foot and sinks a little, over the length of the tower's "DESTROY" state, and
// stays down. Only the model moves: the tower's node, its captives and its finish places
// stay where the rules put them.
class TowerFall : public ComponentOf<TowerFall> {
public:
    static constexpr float Seconds = 1.5f;
    static constexpr float Degrees = 78.0f;
    static constexpr float Sink = 0.6f;

    Ref<Tower> _tower;
    Ref<Node> _model;

    // 0 standing .. 1 down.
    float progress() const { return _progress; }

    void LateUpdate() override;

private:
    float _progress = 0.0f;
};

} // namespace Fenwold
