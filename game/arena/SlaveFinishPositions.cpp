/*
 * Hands out finish places as a queue; an entry whose node is gone is used up too.
 */
#include "game/arena/SlaveFinishPositions.h"

#include "platform/scene/Node.h"

namespace Fenwold {

Node* SlaveFinishPositions::GetPositionFree() {
    if (_positions.empty()) {
        return nullptr;
    }
    Node* place = _positions.front().Get();
    _positions.erase(_positions.begin());
    return place;
}

} // namespace Fenwold
