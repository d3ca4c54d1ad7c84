#pragma once

#include "game/data/ArenaCameraData.h"
#include "game/data/ArenaData.h"
#include "game/data/CompanionData.h"
#include "game/data/CortegeData.h"
#include "game/data/CreatureCostProgression.h"
#include "game/data/CreatureData.h"
#include "game/data/CreaturesConfig.h"
#include "game/data/EnvironmentConfig.h"
#include "game/data/LevelConfig.h"
#include "game/data/LevelIncomeProgression.h"
#include "game/data/LobbyConfig.h"
#include "game/data/SquadData.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Fenwold {

// The root of the loaded configuration. It owns every creature kind: the kind pointers in
// the other records point into it and stay valid as long as this object lives (moving it
// keeps them valid too). Everything is read-only after loading except CreatureData::unlocked.
class ConfigMaster {
public:
    CreaturesConfig creatures;
    LevelConfig levels;
    EnvironmentConfig environment;
    CreatureCostProgression creatureCostProgression;
    LevelIncomeProgression levelIncomeProgression;
    CortegeData cortege;
    // Indexed by the save record's arenaCurrent.
    std::vector<ArenaData> arenas;
    // The framing of the arena camera, the same in every arena.
    ArenaCameraData arenaCamera;
    // The enemy squad template.
    SquadData squad;
    // Seconds of creature fight that fill the rage meter.
    float rageMaxValue = 10.0f;
    LobbyConfig lobby;
    CompanionData companion;

    ConfigMaster() = default;
    ConfigMaster(const ConfigMaster&) = delete;
    ConfigMaster& operator=(const ConfigMaster&) = delete;
    ConfigMaster(ConfigMaster&&) = default;
    ConfigMaster& operator=(ConfigMaster&&) = default;

    // The kind whose creatureID is `id`, or nullptr.
    const CreatureData* FindCreature(std::string_view id) const;
    // Every kind, in the order they were added.
    std::vector<const CreatureData*> CreatureKinds() const;

    // Adds a kind with the given identifier and returns it for filling in. The identifier
    // must not be taken yet.
    CreatureData& AddCreature(std::string id);

private:
    std::vector<std::unique_ptr<CreatureData>> _creatureKinds;
};

} // namespace Fenwold
