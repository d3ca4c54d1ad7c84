/*
 * Writes the freed and required captive counts into their two labels as plain decimals. Each
 * method sets its own label and skips it when unset, so they can be called in either order.
 */
#include "game/ui/SlavesUIManager.h"

#include "game/ui/UIFields.h"
#include "platform/ui/Text.h"

#include <string>

namespace Fenwold {

void SlavesUIManager::Initialize(int slaveMinimumToSave) {
    if (Text* label = _slavesMinimumSaveTxt.Get()) {
        label->text = std::to_string(slaveMinimumToSave);
    }
}

void SlavesUIManager::UpdateSlaveTexts(int freedomSlaves) {
    if (Text* label = _slavesFreedomTxt.Get()) {
        label->text = std::to_string(freedomSlaves);
    }
}

void SlavesUIManager::DescribeFields(UIFields& fields) {
    fields.Reference("_slavesFreedomTxt", _slavesFreedomTxt)
        .Reference("_slavesMinimumSaveTxt", _slavesMinimumSaveTxt);
}

} // namespace Fenwold
