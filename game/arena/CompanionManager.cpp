#include "game/arena/CompanionManager.h"

#include "game/arena/ArenaUnits.h"
#include "game/arena/CompanionHealer.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <cstdio>

namespace Fenwold {

CompanionHealer* CompanionManager::Place(float remainingTime) {
    Scene* world = scene();
    CompanionHealer* original = _companionHealer.Get();
    const Node* spawn = _comapnionSpawnPosition.Get();
    const Node* finish = _comapnionFinishPosition.Get();
    if (!world || !original || !spawn || !finish) {
        return nullptr;
    }
    // Set before Instantiate because the copy's Awake already reads remainingTime and
    // finishPosition; written later, the copy would start from the previous values. When the
    // source is itself a placed companion, its countdown is not disturbed, since that runs on
    // _playTime.
    original->remainingTime = remainingTime;
    original->finishPosition = finish->position();
    original->creatureManager = _creatureManager;
    Node& copy = world->Instantiate(original->node(), spawn->position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    _maxTimeCompanion = original->CompanionHealerConfig().timePlay;
    // A resumed companion with almost no time left is destroyed as it is created: the copy's
    // component then tests empty.
    CompanionHealer* placed = copy.GetComponent<CompanionHealer>();
    return placed && !placed->IsDestroyed() ? placed : nullptr;
}

bool CompanionManager::CanAddCompanion() const {
    return !isSpawned && scene() && _companionHealer && _comapnionSpawnPosition && _comapnionFinishPosition;
}

void CompanionManager::AddCompanion() {
    // Checked before anything changes: a scene without the template or the markers never
    // takes away a resumed companion for nothing.
    if (!CanAddCompanion()) {
        return;
    }
    if (CompanionHealer* resumed = _remainigCompanion.Get()) {
        scene()->Destroy(&resumed->node());
        _remainigCompanion = Ref<CompanionHealer>();
    }
    // Zero makes the copy's Awake take its time from timePlay instead of a saved value.
    CompanionHealer* placed = Place(0.0f);
    if (!placed) {
        return;
    }
    // Reached only with a live copy. After a failed placement the template reference and isSpawned
    // stay as they were, so a later call can try again.
    _companionHealer = Ref<CompanionHealer>(placed);
    isSpawned = true;
}

void CompanionManager::AddCompanion(float remainingTime) {
    _remainigCompanion = Ref<CompanionHealer>(Place(remainingTime));
}

void CompanionManager::OnStartGame(GameState state) {
    _lastState = state;
    if (CompanionHealer* companion = _companionHealer.Get()) {
        companion->OnGameStart.Invoke(state);
    }
    if (CompanionHealer* resumed = _remainigCompanion.Get()) {
        resumed->OnGameStart.Invoke(state);
    }
}

CompanionHealer* CompanionManager::ShownCompanion() const {
    if (CompanionHealer* resumed = _remainigCompanion.Get()) {
        return resumed;
    }
    return _companionHealer.Get();
}

CompanionHealer* CompanionManager::ActiveCompanion() const {
    for (const Ref<CompanionHealer>& candidate : {_remainigCompanion, _companionHealer}) {
        CompanionHealer* companion = candidate.Get();
        if (companion && companion->node().inPlay() && companion->PlayTime() > 0.0f) {
            return companion;
        }
    }
    return nullptr;
}

std::string CompanionManager::LabelFor(float playTime) {
    if (!(playTime > 0.0f)) {
        return "START";
    }
    // Minutes and seconds, two digits each, as a clock reads ("00:02", "01:30"); the whole
    // seconds rounded, halves to even (nearbyint in the default rounding mode). Printed from
    // doubles: no whole number a float holds overflows them.
    const double seconds = std::nearbyint(double(playTime));
    const double minutes = std::floor(seconds / 60.0);
    char digits[96] = {};
    std::snprintf(digits, sizeof digits, "%02.0f:%02.0f", minutes, seconds - 60.0 * minutes);
    return digits;
}

void CompanionManager::FixedUpdate() {
    const CompanionHealer* shown = ShownCompanion();
    const float playTime = shown ? shown->PlayTime() : 0.0f;
    if (Node* panel = _arenaTimePanel.Get()) {
        const bool present = shown && shown->node().inPlay() && playTime >= 1.0f;
        if (panel->activeSelf() != present) {
            panel->SetActive(present);
        }
        if (Text* time = _arenaTimeText.Get(); time && present) {
            time->text = LabelFor(playTime);
        }
    }
    Text* label = _timeCompanionText.Get();
    if (!label) {
        return;
    }
    label->text = LabelFor(playTime);
    if (playTime > 0.0f && playTime < 1.0f) {
        label->node().SetActive(false);
    }
}

} // namespace Fenwold
