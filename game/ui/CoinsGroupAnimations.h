#pragma once

#include "game/ui/UIBindable.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

#include <glm/glm.hpp>

#include <vector>

namespace Fenwold {

class CoinsAnimations;
class Node;

// A volley of coins that fly to the coin counter; UI_Animation::CoinsAnimations drives it.
// Authored: `_coinsAnimations`, the coins; `_endPosition`, where they fly to.
class CoinsGroupAnimations : public ComponentOf<CoinsGroupAnimations>, public UIBindable {
public:
    // Every coin starts a flight from `startPosition` (see CoinsAnimations::Init).
    void Init(const glm::vec3& startPosition);
    // Every coin at progress `value01` (0 to 2) toward `_endPosition`; nothing without one.
    void Move(float value01);
    // Every coin back at its start, hidden.
    void ResetCoins();

    const std::vector<Ref<CoinsAnimations>>& coins() const { return _coinsAnimations; }
    void SetCoins(std::vector<Ref<CoinsAnimations>> coins) { _coinsAnimations = std::move(coins); }
    const Ref<Node>& endPosition() const { return _endPosition; }
    void SetEndPosition(Ref<Node> end) { _endPosition = std::move(end); }

    void DescribeFields(UIFields& fields) override;

private:
    std::vector<Ref<CoinsAnimations>> _coinsAnimations;
    Ref<Node> _endPosition;
};

} // namespace Fenwold
