/*
 * Shows or hides its own node by comparing the requested state with the authored number, cut to a
 * whole enum value.
 */
#include "game/ui/TowerUIImage.h"

#include "game/ui/UIFields.h"
#include "platform/scene/Node.h"

namespace Fenwold {

void TowerUIImage::Switcher(TowerImageType towerImageType) {
    node().SetActive(towerImageType == Type());
}

void TowerUIImage::DescribeFields(UIFields& fields) {
    fields.Number("_towerImageType", _towerImageType, 0.0f, 2.0f);
}

} // namespace Fenwold
