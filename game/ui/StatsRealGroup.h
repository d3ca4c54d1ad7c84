#pragma once

#include "game/ui/UIBindable.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

#include <string>

namespace Fenwold {

class Text;

// The lobby's three stat figures: cortege health, cortege damage and the army's damage,
// each written in the short count form (Extensions::ToSimplifiedCount).
class StatsRealGroup : public ComponentOf<StatsRealGroup>, public UIBindable {
public:
    // Authored.
    Ref<Text> _hpCountTxt;
    Ref<Text> _dgCortegeCountTxt;
    Ref<Text> _dgUnitCountTxt;

    // UpdateHP, then UpdateDgCortege, then UpdateDgUnit.
    void Initialize(int hp, int dgCortege, int dgUnit);
    void UpdateHP(int hpValue);
    void UpdateDgCortege(int dgValue);
    void UpdateDgUnit(int dgValue);
    static std::string SmartConverter(int value);

    void DescribeFields(UIFields& fields) override;
};

} // namespace Fenwold
