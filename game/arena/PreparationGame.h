#pragma once

#include "game/data/CortegeData.h"
#include "platform/scene/Component.h"

namespace Fenwold {

// The lobby's cortege stand. It holds the cortege configuration; the lobby cortege
// itself comes with the cortege.
class PreparationGame : public ComponentOf<PreparationGame> {
public:
    const Fenwold::CortegeData* CortegeData() const { return _cortegeData; }

    // Authored.
    const Fenwold::CortegeData* _cortegeData = nullptr;
};

} // namespace Fenwold
