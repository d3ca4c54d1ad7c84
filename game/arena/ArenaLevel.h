#pragma once

#include "game/arena/ArenaConfig.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace Fenwold {

class ArenaNavSurface;
class Node;
struct ArenaData;

// The root of an arena level's template: its ArenaConfig, the tutorial's markers of that
// arena, its navigation-mesh surface and the content record it was built from.
class ArenaLevel : public ComponentOf<ArenaLevel> {
public:
    ArenaConfig& GetArenaConfig() { return _arenaConfig; }
    const ArenaConfig& GetArenaConfig() const { return _arenaConfig; }
    Node* GetTutorialHelper() const { return tutorialHelper.Get(); }
    ArenaNavSurface* NavSurface() const { return _navSurface.Get(); }
    // The authored record, or nullptr for a level built by hand.
    const ArenaData* Data() const { return _data; }

    // Authored.
    ArenaConfig _arenaConfig;
    Ref<Node> tutorialHelper;
    Ref<ArenaNavSurface> _navSurface;
    const ArenaData* _data = nullptr;
};

} // namespace Fenwold
