#pragma once

#include "game/arena/ArenaTutorial.h"
#include "game/core/GameState.h"
#include "platform/core/Ref.h"
#include "platform/loop/Sequence.h"
#include "platform/scene/Component.h"

#include <glm/vec2.hpp>

#include <string>

namespace Fenwold {

class Cell;
class Cortege;
class CreatureManager;
class ManagerContainer;
class Node;
class TutorialHelper;
class UIManager;

// The first-time flow.
//
// In the first level (TutorialRoutine, started from the play tap while the save record's
// tutorialPassed is false): a marker over the cortege to defend, shown 3 s after the tap
// and bobbing with it, played on every hit; the arrow for 5 s when the first tower of the
// first arena falls; and the result handler: a win marks the tutorial passed, and either
// result gives the player one basic ranged creature.
//
// In the lobby, the steps of the save record in order: the play button until the tutorial
// is passed (no pointer: it is the lobby's one big button), then a merge of two creatures
// of one kind (tutorialMerged), then a purchase at the shop button marked
// TutorialMeleeShopBtn (tutorialPurchased), each with a pointing finger (FingerWindow) over
// its target. Each step is read from the record and the board every frame, so a reload in
// the middle resumes at the step the player was on.
//
//   tutorial.SetHelper(helper);     // arena start-up, first arena
//   tutorial.StartBeginTutorial();  // the play tap, tutorial not passed
class TutorialManager : public ComponentOf<TutorialManager, ArenaTutorial> {
public:
    // Seconds from the play tap to the defend marker, and the marker's height over the
    // cortege; how long the arrow stays once the first tower fell.
    static constexpr float DefendMarkerDelay = 3.0f;
    static constexpr float DefendMarkerHeight = 10.0f;
    static constexpr float ArrowSeconds = 5.0f;

    // Where the routine is.
    enum class RoutineStep {
        Idle,           // not started (or passed: nothing starts)
        WaitingForPlay, // waiting for the arena to start
        Intro,          // the marker is made, shown after DefendMarkerDelay
        Defend,         // the marker is up; until the first squad appears
        Finished,       // the routine ended; its handlers live on with the level
    };
    // The lobby step the finger points at.
    enum class LobbyStep { None, Play, Merge, Purchase };

    /// @name Authored
    /// @{
    Ref<ManagerContainer> _managerContainer;
    // The marker shown over the cortege (a template; a ClipPlayer on its root plays on a hit).
    Ref<Node> _defendMarkerPrefab;
    // Shown when the first tower falls, and destroyed ArrowSeconds later.
    Ref<Node> arrow;
    /// @}

    // Given by the game controller before the routine starts.
    Ref<CreatureManager> localCopyCreatures;
    Ref<UIManager> localCopyUI;

    // The first arena's markers, from the arena set-up.
    void SetHelper(TutorialHelper* helper) override;
    // Starts TutorialRoutine as a timed sequence of this component.
    void StartBeginTutorial();

    // Watches merges on the board and the save record's army tier for the lobby steps.
    void Start() override;
    // The lobby steps: the finger over the current step's target.
    void Update() override;

    /// @name Reads
    /// @{
    bool started() const { return _started; }
    RoutineStep GetRoutineStep() const { return _routineStep; }
    // The step the finger shows now (None outside the lobby or with nothing left to do).
    LobbyStep GetLobbyStep() const { return _lobbyStep; }
    TutorialHelper* GetHelper() const { return _tutorialHelper.Get(); }
    // The marker over the cortege once made; empty before and after it went.
    Node* DefendMarker() const { return defendMarker.Get(); }
    bool ArrowShown() const;
    // Whether the result handler ran (it runs once) and what it was given.
    bool ResultHandled() const { return _resultHandled; }
    // The lobby step the record and board call for now, in the lobby or not.
    LobbyStep CurrentLobbyStep() const;
    // Names for the headless report: "play", "merge", "purchase", "none"; "waitingForPlay",
    // "intro", "defend", "finished", "idle".
    static const char* Name(LobbyStep step);
    static const char* Name(RoutineStep step);
    /// @}

private:
    Sequence TutorialRoutine();
    // Algorithm 3: the cortege's Result.
    void OnResult(GameResult result);
    ManagerContainer* Container() const;
    CreatureManager* Creatures() const;
    UIManager* UI() const;
    bool InLobby() const;
    // The first two creatures of one kind that can merge, on player-side cells in board
    // order; false when there are none.
    bool FindMergePair(Cell*& from, Cell*& to) const;
    // The canvas point the finger goes to for `step`; false when it has no target now.
    bool TargetOf(LobbyStep step, glm::vec2& point) const;
    void ShowFinger(LobbyStep step);
    void HideFinger();

    // State of one run of the routine.
    bool isStartArena = false;
    Ref<Node> defendMarker;

    Ref<TutorialHelper> _tutorialHelper;
    Ref<Cortege> _cortege;
    RoutineStep _routineStep = RoutineStep::Idle;
    LobbyStep _lobbyStep = LobbyStep::None;
    bool _started = false;
    bool _resultHandled = false;
    // The army tier when the scene started: a rise is a purchase at the shop button.
    int _armyLevelSeen = 0;
};

} // namespace Fenwold
