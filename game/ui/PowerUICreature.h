#pragma once

#include "game/arena/PowerUI.h"

#include <glm/vec4.hpp>

namespace Fenwold {

class Node;

// The label of a squad: its total health and total strength. An enemy squad's label shows
// the enemy colours once the tutorial is passed; before that it carries only its arrow.
class PowerUICreature : public ComponentOf<PowerUICreature, PowerUI> {
public:
    /// @name Authored
    /// @{
    Ref<Text> _strengthAmt;
    Ref<Image> _healthBackImage;
    Ref<Image> _healtFrontImage;
    Ref<Image> _powerBackImage;
    Ref<Image> _powerFrontImage;
    glm::vec4 _healthBackColor{1.0f};
    glm::vec4 _healthFrontColor{1.0f};
    glm::vec4 _powerBackColor{1.0f};
    glm::vec4 _powerFrontColor{1.0f};
    glm::vec4 _enemyHealthBackColor{1.0f};
    glm::vec4 _enemyHealtFrontColor{1.0f};
    glm::vec4 _enemyPowerBackColor{1.0f};
    glm::vec4 _enemyPowerFrontColor{1.0f};
    Ref<Node> _helthGroup;
    Ref<Node> _powerGroup;
    /// @}

    // Stores the squad; a player squad gets the player colours, an enemy squad the enemy
    // colours when the save record says the tutorial is passed, otherwise only its arrow
    // (both groups hidden).
    void Initialize(Component& owner, bool enemyPowerUI) override;
    void UpdateTexts(int healthStat, int strengthStat) override;
    // Both groups shown, the arrow hidden, the four images in these colours.
    void SetPlayerColors();
    void SetEnemyColors();

    // The squad, or nullptr.
    Component* ParentWhosePower() const { return _parentWhosePower.Get(); }

private:
    void ShowNumbers(const glm::vec4& healthBack, const glm::vec4& healthFront, const glm::vec4& powerBack,
                     const glm::vec4& powerFront);

    Ref<Component> _parentWhosePower;
};

} // namespace Fenwold
