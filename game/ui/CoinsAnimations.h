#pragma once

#include "game/ui/UIBindable.h"
#include "platform/anim/Curve.h"
#include "platform/scene/Component.h"

#include <glm/glm.hpp>

namespace Fenwold {

// One flying coin of a volley (CoinsGroupAnimations). Positions are screen pixels when the
// coin's node is on a canvas (its rectangle's pivot), else the node's world position.
//
// Authored: `_moveCurveX`, `_moveCurveY` map the coin's own progress (0 to 2) to how far
// along it is on each axis, 0 at the start and 1 at the end (clamped to 0..1).
class CoinsAnimations : public ComponentOf<CoinsAnimations>, public UIBindable {
public:
    // A new flight from `startPosition`: the coin draws its start delay, uniform in 0..0.7
    // progress units.
    void Init(const glm::vec3& startPosition);
    // The same with a given delay (clamped to 0..0.7).
    void Init(const glm::vec3& startPosition, float startDelay);
    // Shows the coin; from progress `value01` at or past its delay d, places it at
    // (lerp(start.x, end.x, curveX(v − d)), lerp(start.y, end.y, curveY(v − d)), end.z).
    // Below its delay it waits where it was.
    void Move(float value01, const glm::vec3& endPosition);
    // Back at its start, hidden.
    void ResetCoin();

    // The coin's position as Move and ResetCoin read and write it.
    static glm::vec3 PositionOf(const Node& node);
    static void PlaceAt(Node& node, const glm::vec3& position);

    float startDelay() const { return _deltaTime; }
    const glm::vec3& startPosition() const { return _startPosition; }
    // Authored curves (the layout fills them; tests set them).
    AnimationCurve& moveCurveX() { return _moveCurveX; }
    AnimationCurve& moveCurveY() { return _moveCurveY; }

    void DescribeFields(UIFields& fields) override;

    static constexpr float MaxStartDelay = 0.7f;

private:
    AnimationCurve _moveCurveX{{{0.0f, 0.0f}, {1.0f, 1.0f}}};
    AnimationCurve _moveCurveY{{{0.0f, 0.0f}, {1.0f, 1.0f}}};
    float _deltaTime = 0.0f;
    glm::vec3 _startPosition{0.0f};
};

} // namespace Fenwold
