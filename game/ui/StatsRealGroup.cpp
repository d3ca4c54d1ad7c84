/*
 * Shows the health and the two damage figures of the lobby stats in short count form. Initialize
 * sets all three through the single updates, which can also be called alone when one figure
 * changes. They share Write, which skips an unset label and formats through SmartConverter, so the
 * three numbers look alike.
 */
#include "game/ui/StatsRealGroup.h"

#include "game/data/Extensions.h"
#include "game/ui/UIFields.h"
#include "platform/ui/Text.h"

namespace Fenwold {

namespace {
void Write(const Ref<Text>& label, int value) {
    if (label) {
        label->text = StatsRealGroup::SmartConverter(value);
    }
}
} // namespace

void StatsRealGroup::Initialize(int hp, int dgCortege, int dgUnit) {
    UpdateHP(hp);
    UpdateDgCortege(dgCortege);
    UpdateDgUnit(dgUnit);
}

void StatsRealGroup::UpdateHP(int hpValue) {
    Write(_hpCountTxt, hpValue);
}

void StatsRealGroup::UpdateDgCortege(int dgValue) {
    Write(_dgCortegeCountTxt, dgValue);
}

void StatsRealGroup::UpdateDgUnit(int dgValue) {
    Write(_dgUnitCountTxt, dgValue);
}

std::string StatsRealGroup::SmartConverter(int value) {
    return Extensions::ToSimplifiedCount(value);
}

void StatsRealGroup::DescribeFields(UIFields& fields) {
    fields.Reference("_hpCountTxt", _hpCountTxt)
        .Reference("_dgCortegeCountTxt", _dgCortegeCountTxt)
        .Reference("_dgUnitCountTxt", _dgUnitCountTxt);
}

} // namespace Fenwold
