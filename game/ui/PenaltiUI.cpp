#include "game/ui/PenaltiUI.h"

#include "game/data/PlayerDataManager.h"
#include "game/ui/UIFields.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <string>

namespace Fenwold {

void PenaltiUI::Initialize(int paybackCount) {
    if (Text* label = _paybackCountTxt.Get()) {
        label->text = std::to_string(paybackCount);
    }
    if (Button* payback = _paybackBtn.Get()) {
        payback->onClick.RemoveOwner(this);
        payback->onClick.Add(this, [this] { Payback(); });
    }
    if (Button* reset = _resetLevelBtn.Get()) {
        reset->onClick.RemoveOwner(this);
        reset->onClick.Add(this, [this] { ResetLevel(); });
    }
}

// A second tap in the frame of the first (two fingers) finds the reload already asked for.
void PenaltiUI::Payback() {
    Scene* game = scene();
    if (!game || game->reloadRequested()) {
        return;
    }
    PlayerDataManager::OnLevelWin();
    game->RequestReload();
}

void PenaltiUI::ResetLevel() {
    Scene* game = scene();
    if (!game || game->reloadRequested()) {
        return;
    }
    // Nothing else marks this reload: without the mark the boot would take it for an app
    // start and pay the whole session since the last start as time away.
    PlayerDataManager::OnLevelReplay();
    game->RequestReload();
}

void PenaltiUI::DescribeFields(UIFields& fields) {
    fields.Reference("_paybackBtn", _paybackBtn)
        .Reference("_paybackCountTxt", _paybackCountTxt, UIFields::Optional)
        .Reference("_resetLevelBtn", _resetLevelBtn);
}

} // namespace Fenwold
