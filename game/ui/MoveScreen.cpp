#include "game/ui/MoveScreen.h"

#include "game/ui/RageUIManager.h"
#include "game/ui/SlavesUIManager.h"
#include "game/ui/TowerProgressBarUIManager.h"
#include "game/ui/UIFields.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"

namespace Fenwold {

void MoveScreen::DescribeFields(UIFields& fields) {
    // The power labels are built in code on the screen's node (PowerUTemplates), not laid out.
    fields.Reference("_rageUIManager", _rageUIManager)
        .Reference("_slavesUIManager", _slavesUIManager)
        .Reference("_towerProgressBarUIManager", _towerProgressBarUIManager)
        .Reference("_companionTime", _companionTime, UIFields::Optional)
        .Reference("_companionTimeText", _companionTimeText, UIFields::Optional);
}

} // namespace Fenwold
