#pragma once

#include "game/data/ArenaData.h"
#include "platform/core/Ref.h"
#include "platform/loop/Sequence.h"
#include "platform/scene/Component.h"

#include <vector>

namespace Fenwold {

class ManagerContainer;

// Builds the arena the save record points at. This form picks the arena and stage from
// the authored list, keeps the save record's indices inside it, and runs the intro; the
// level's scene, road, towers and navigation come with the arena set-up.
class Arena : public ComponentOf<Arena> {
public:
    const std::vector<const ArenaData*>& ArenaLevels() const { return _arenaLevels; }
    // The arena built at start-up, or nullptr when none is authored.
    const ArenaData* CurrentLevel() const { return _currentLevel; }
    const StageData* StageCurrent() const { return _stageCurrent; }
    int StageCount() const { return _currentLevel ? static_cast<int>(_currentLevel->stages.size()) : 0; }

    void Awake() override;
    // The intro: 3 s of real time without a cutscene; with one, 3.2 s of real time and
    // then the camera ride over 200 fixed steps. Ends by starting the game.
    Sequence StartCutscene();
    void OnStartGame() { _started = true; }
    bool started() const { return _started; }

    // Authored.
    Ref<ManagerContainer> _container;
    std::vector<const ArenaData*> _arenaLevels;

private:
    const ArenaData* _currentLevel = nullptr;
    const StageData* _stageCurrent = nullptr;
    bool _started = false;
};

} // namespace Fenwold
