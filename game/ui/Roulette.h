#pragma once

#include "game/ui/UIBindable.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

#include <vector>

namespace Fenwold {

class Button;
class Node;
class Text;

// The multiplier wheel of an end screen: an arrow turning over sectors, each worth a
// whole-number multiplier. Stopped, it records the multiplier under the arrow as the
// controller's rouleteMultiplier, which the payment of the level's income reads.
//
//   roulette.StartRotating(GameManager::winIncome);   // turns; the label shows income x m
//   roulette.StopRotating();                           // rouleteMultiplier = GetMultiplier()
//
// Sector k of n is centred on k x 360 / n degrees and is 360 / n wide, so sector 0
// straddles 0 degrees: with four rewards, [315, 45) is entry 0, [45, 135) entry 1 and so on.
class Roulette : public ComponentOf<Roulette>, public UIBindable {
public:
    // Authored.
    // Degrees per second of game time.
    float _rotationSpeed = 5.0f;
    // The node that turns about its own forward (z) axis; the arrow hangs from it.
    Ref<Node> _arrowParent;
    // The sectors' multipliers in sector order; never empty in valid content.
    std::vector<int> _rewards;
    Ref<Button> stopBtn;
    // income x the multiplier under the arrow, in the short count form.
    Ref<Text> costText;

    // _income = income, and turning.
    void StartRotating(int income);
    // Turning again, the income unchanged (for authored bindings).
    void StartRotating();
    // Not turning; then rouleteMultiplier = GetMultiplier().
    void StopRotating();
    // The multiplier of the sector under the arrow. With no rewards the console says
    // "There is no rewards!" and the result is 0, which pays the base income.
    int GetMultiplier() const;
    // The arrow's angle about its forward axis, degrees in [0, 360); 0 without an arrow.
    float Angle() const;
    // Puts the arrow at `degrees` about its forward axis (nothing without an arrow).
    void SetAngle(float degrees);

    bool IsRotating() const { return _isRotating; }
    int Income() const { return _income; }

    // While turning: the arrow moves by the frame's game time x _rotationSpeed and the
    // label follows; a stopped roulette keeps its last label.
    void Update() override;
    void DescribeFields(UIFields& fields) override;

    static constexpr const char* NoRewards = "There is no rewards!";

private:
    bool _isRotating = false;
    int _income = 0;
    // The sector the arrow was last heard in (-1: none yet).
    int _tickSector = -1;
};

} // namespace Fenwold
