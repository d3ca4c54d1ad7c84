/*
 * Rewrites a coin label from the save record whenever coins are added, through a subscription held
 * from OnEnable to OnDisable.
 */
#include "game/ui/CoinsObserver.h"

#include "game/data/Extensions.h"
#include "game/data/PlayerDataManager.h"
#include "game/ui/UIFields.h"
#include "platform/ui/Text.h"

namespace Fenwold {

void CoinsObserver::OnEnable() {
    // The callback captures `this`, so the subscription must not outlive the component.
    _coinsAdded = PlayerDataManager::CoinsAdded.Subscribe([this] {
        if (coinsText) {
            coinsText->text = Extensions::ToSimplifiedCount(PlayerDataManager::SaveFile().coinsCount);
        }
    });
}

void CoinsObserver::OnDisable() {
    _coinsAdded.Cancel();
}

void CoinsObserver::DescribeFields(UIFields& fields) {
    fields.Reference("coinsText", coinsText);
}

} // namespace Fenwold
