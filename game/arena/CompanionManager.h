#pragma once

#include "game/core/GameState.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

#include <string>

namespace Fenwold {

class CompanionHealer;
class ArenaUnits;
class Node;
class Text;

// Creates the scene's companions and passes the game-state changes on to them; shows the
// countdown label. One per scene.
//
//   companions.AddCompanion();            // a fresh one, once per scene (the lobby's purchase)
//   companions.AddCompanion(saved);       // resumes the time the save record kept
//   companions.OnStartGame(GameState::ON) // the controller: ON at the run's start, WIN, LOSE
//
// Nothing in the rules calls either AddCompanion: the game controller resumes a saved time
// at the boot of every scene (the lobby before the next level) and the lobby's companion
// control buys a fresh one.
class CompanionManager : public ComponentOf<CompanionManager> {
public:
    /// @name Authored
    /// @{
    // The companion template; after a fresh companion is added, that companion.
    Ref<CompanionHealer> _companionHealer;
    // Where companions are created, and their hover place.
    Ref<Node> _comapnionSpawnPosition;
    Ref<Node> _comapnionFinishPosition;
    // The countdown (may be empty).
    Ref<Text> _timeCompanionText;
    // Optional: the arena screen's panel of the companion's time left and its text; the
    // panel shows while a companion with time is in the arena.
    Ref<Node> _arenaTimePanel;
    Ref<Text> _arenaTimeText;
    // Handed to every companion.
    Ref<ArenaUnits> _creatureManager;
    /// @}

    // timePlay of the last companion created.
    float _maxTimeCompanion = 0.0f;
    // A companion resumed from a saved remaining time, or none.
    Ref<CompanionHealer> _remainigCompanion;
    // Set once a fresh companion was added.
    bool isSpawned = false;

    // A fresh companion at the spawn marker, flying to the hover place; it replaces a resumed
    // one. Nothing when one was added already (isSpawned) or a template or marker is missing.
    void AddCompanion();
    // Whether AddCompanion() would add one now: none added yet, template and markers present.
    bool CanAddCompanion() const;
    // A copy of the companion held in _companionHealer resuming `remainingTime` seconds, kept
    // in _remainigCompanion (under 0.5 s it is removed at once, leaving none). Does not look
    // at or set isSpawned. Nothing when a template or marker is missing.
    void AddCompanion(float remainingTime);
    // Raises OnGameStart(state) on the companion in _companionHealer, then on the resumed one.
    // A template never placed in the scene has no listener.
    void OnStartGame(GameState state);

    // The companion the label follows: the resumed one if there is one, else the one in
    // _companionHealer (the template until a fresh one was added); nullptr when neither.
    CompanionHealer* ShownCompanion() const;
    // A companion placed in the scene that still has time (the resumed or the fresh one).
    CompanionHealer* ActiveCompanion() const;
    // The label's text for a remaining time: minutes and seconds, two digits each ("00:05"),
    // of the time rounded to whole seconds (halves to even), or "START" for no time.
    static std::string LabelFor(float playTime);
    // The state passed on last (READY_TO_PLAY before any).
    GameState lastState() const { return _lastState; }

    // Every fixed step: the label reads LabelFor(ShownCompanion's time); under one second
    // left (and above 0) it is hidden for the rest of the scene.
    void FixedUpdate() override;

private:
    // Prepares the template's fields and places a copy at the spawn marker.
    CompanionHealer* Place(float remainingTime);

    GameState _lastState = GameState::READY_TO_PLAY;
};

} // namespace Fenwold
