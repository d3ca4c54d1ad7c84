/*
 * Writes a health number, plays the hit clip on each update and hides the node at 0 or below.
 * Initialize only records the cortege that ParentWhosePower returns; UpdateText works without it.
 */
#include "game/ui/CortegePoweUI.h"

#include "game/arena/Cortege.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"

#include <string>

namespace Fenwold {

void CortegePoweUI::Initialize(Cortege& cortege) {
    _cortege = &cortege;
}

void CortegePoweUI::UpdateText(int healthStat) {
    if (Text* text = _healthText.Get()) {
        text->text = std::to_string(healthStat);
    }
    if (ClipPlayer* clip = animDamage.Get()) {
        clip->Play();
    }
    // A later positive number does not show the node again.
    if (healthStat <= 0) {
        node().SetActive(false);
    }
}

Cortege* CortegePoweUI::ParentWhosePower() const {
    return _cortege.Get();
}

} // namespace Fenwold
