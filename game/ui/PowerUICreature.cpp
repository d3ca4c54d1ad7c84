/*
 * Gives a squad's label one of two looks, numbers in team colours or a lone arrow, and writes its
 * health and strength. Initialize picks the look from the enemy flag and the save record, and is
 * the one place here that turns the arrow on. Both colour setters end in ShowNumbers, which
 * reverses the arrow look in full, so either may be called later to switch a label over.
 * UpdateTexts does not check which look is on.
 */
#include "game/ui/PowerUICreature.h"

#include "game/data/PlayerDataManager.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <string>

namespace Fenwold {

namespace {

void SetActive(const Ref<Node>& node, bool active) {
    if (Node* n = node.Get()) {
        n->SetActive(active);
    }
}

void Paint(const Ref<Image>& image, const glm::vec4& color) {
    if (Image* i = image.Get()) {
        i->color = color;
    }
}

} // namespace

void PowerUICreature::Initialize(Component& owner, bool enemyPowerUI) {
    _parentWhosePower = &owner;
    if (!enemyPowerUI) {
        SetPlayerColors();
    } else if (PlayerDataManager::SaveFile().tutorialPassed) {
        SetEnemyColors();
    } else {
        // ShowNumbers is not run on this path, so the images keep the colours they had until a
        // colour setter is called.
        SetActive(_helthGroup, false);
        SetActive(_powerGroup, false);
        if (Image* arrow = _arowImage.Get()) {
            arrow->node().SetActive(true);
        }
    }
}

void PowerUICreature::SetPlayerColors() {
    ShowNumbers(_healthBackColor, _healthFrontColor, _powerBackColor, _powerFrontColor);
}

void PowerUICreature::SetEnemyColors() {
    ShowNumbers(_enemyHealthBackColor, _enemyHealtFrontColor, _enemyPowerBackColor, _enemyPowerFrontColor);
}

void PowerUICreature::ShowNumbers(const glm::vec4& healthBack, const glm::vec4& healthFront,
                                  const glm::vec4& powerBack, const glm::vec4& powerFront) {
    SetActive(_helthGroup, true);
    SetActive(_powerGroup, true);
    if (Image* arrow = _arowImage.Get()) {
        arrow->node().SetActive(false);
    }
    Paint(_healthBackImage, healthBack);
    Paint(_healtFrontImage, healthFront);
    Paint(_powerBackImage, powerBack);
    Paint(_powerFrontImage, powerFront);
}

void PowerUICreature::UpdateTexts(int healthStat, int strengthStat) {
    if (Text* health = _healthAmt.Get()) {
        // Only health is floored: -12 is written as 0, while strength is written as given.
        health->text = std::to_string(std::max(0, healthStat));
    }
    if (Text* strength = _strengthAmt.Get()) {
        strength->text = std::to_string(strengthStat);
    }
}

} // namespace Fenwold
