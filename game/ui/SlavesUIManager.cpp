/*
 * Writes the freed and needed captive counts into their texts; Initialize has to come before
 * UpdateSlaveTexts, which compares against the stored minimum, 0 until then.
 */
#include "game/ui/SlavesUIManager.h"

#include "game/ui/UIFields.h"
#include "platform/ui/Text.h"

#include <string>

namespace Fenwold {

void SlavesUIManager::Initialize(int slaveMinimumToSave) {
    _minimum = slaveMinimumToSave;
    if (Text* label = _slavesMinimumSaveTxt.Get()) {
        label->text = std::to_string(slaveMinimumToSave);
    }
}

// The freed count turns green once it reaches what the stage needs.
void SlavesUIManager::UpdateSlaveTexts(int freedomSlaves) {
    if (Text* label = _slavesFreedomTxt.Get()) {
        // Taken once, before the first recolouring, so a count that drops below the minimum again
        // gets this colour back and not the green.
        if (!_authoredColor) {
            _authoredColor = label->color;
        }
        label->text = std::to_string(freedomSlaves);
        label->color = freedomSlaves >= _minimum ? EnoughColor : *_authoredColor;
    }
}

void SlavesUIManager::DescribeFields(UIFields& fields) {
    fields.Reference("_slavesFreedomTxt", _slavesFreedomTxt)
        .Reference("_slavesMinimumSaveTxt", _slavesMinimumSaveTxt);
}

} // namespace Fenwold
