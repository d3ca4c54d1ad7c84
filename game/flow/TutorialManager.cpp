/*
 * Guides a new player in two independent ways: a sequence for the first arena fight, and a
 * pointing finger in the lobby chosen anew each frame. StartBeginTutorial runs the sequence, which
 * waits for play, marks the cortege and listens for its result. Update picks a lobby step from the
 * save record, and ShowFinger moves the finger to the point TargetOf finds. The two meet in
 * tutorialPassed: a win sets it off through OnResult, and until it is set the lobby offers no
 * merge or purchase hint. SetHelper must come before StartBeginTutorial, because the sequence
 * reads the helper once, at its beginning.
 */
#include "game/flow/TutorialManager.h"

#include "game/arena/Cortege.h"
#include "game/arena/TutorialHelper.h"
#include "game/army/Cell.h"
#include "game/army/CreatureManager.h"
#include "game/army/InputManager.h"
#include "game/core/ManagerContainer.h"
#include "game/creatures/Creature.h"
#include "game/data/PlayerDataManager.h"
#include "game/flow/GameManager.h"
#include "game/ui/FingerWindow.h"
#include "game/ui/ReadyToPlayScreen.h"
#include "game/ui/TutorialMeleeShopBtn.h"
#include "game/ui/UIManager.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/camera/Camera.h"
#include "platform/core/Console.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <glm/gtc/quaternion.hpp>

namespace Fenwold {

void TutorialManager::SetHelper(TutorialHelper* helper) {
    _tutorialHelper = helper;
}

void TutorialManager::StartBeginTutorial() {
    _started = true;
    StartSequence(TutorialRoutine());
}

ManagerContainer* TutorialManager::Container() const {
    return _managerContainer.Get();
}

CreatureManager* TutorialManager::Creatures() const {
    // A directly assigned manager wins over the container's one; UI() follows the same rule.
    if (CreatureManager* creatures = localCopyCreatures.Get()) {
        return creatures;
    }
    const ManagerContainer* container = Container();
    return container ? container->Creatures() : nullptr;
}

UIManager* TutorialManager::UI() const {
    if (UIManager* ui = localCopyUI.Get()) {
        return ui;
    }
    const ManagerContainer* container = Container();
    return container ? container->UI() : nullptr;
}

bool TutorialManager::ArrowShown() const {
    const Node* shown = arrow.Get();
    return shown && shown->activeSelf();
}

Sequence TutorialManager::TutorialRoutine() {
    // Leaves before any handler is added or _routineStep changes, so a player who has passed sees
    // nothing of the routine.
    if (PlayerDataManager::SaveFile().tutorialPassed) {
        co_return;
    }
    isStartArena = false;
    defendMarker = nullptr;
    _routineStep = RoutineStep::WaitingForPlay;
    if (TutorialHelper* helper = _tutorialHelper.Get()) {
        // The arrow is shown for ArrowSeconds and then destroyed, not hidden, so a tap after that
        // finds no node and does nothing.
        helper->OnTapTower.Add(this, [this] {
            if (Node* shown = arrow.Get()) {
                shown->SetActive(true);
                scene()->Destroy(shown, ArrowSeconds);
            }
        });
    }
    if (UIManager* ui = UI()) {
        if (ReadyToPlayScreen* lobby = ui->GetScreen<ReadyToPlayScreen>()) {
            if (Button* play = lobby->tapToPlay.Get()) {
                play->onClick.Add(this, [this] { isStartArena = true; });
                play->node().SetActive(true);
            }
        }
    }
    // The routine starts inside the play button's own tap, which a handler added now first
    // hears at the next tap. That tap has already prepared the arena (the cortege is in
    // play), so the arena counts as started: a first-time player sees the defend marker
    // without tapping play twice.
    const auto arenaStarted = [this] {
        const CreatureManager* creatures = Creatures();
        return isStartArena || (creatures && creatures->CortegeInGame());
    };
    // Tested before the first wait, so a cortege already in play costs no frame.
    while (!arenaStarted()) {
        co_await WaitForEndOfFrame();
    }
    isStartArena = true;
    // Looked up after the wait, since the cortege may not have existed when the routine began.
    CreatureManager* creatures = Creatures();
    Cortege* cortege = creatures ? creatures->CortegeInGame() : nullptr;
    const Node* prefab = _defendMarkerPrefab.Get();
    if (!cortege) {
        // A play tap outside an arena level: nothing to defend.
        _routineStep = RoutineStep::Finished;
        co_return;
    }
    // Kept as a reference because the local pointer cannot be relied on across the wait below.
    _cortege = cortege;
    _routineStep = RoutineStep::Intro;
    // The marker is optional: without a template the routine still listens for the result and goes
    // through its steps.
    if (prefab) {
        Node& marker = scene()->Instantiate(
            *prefab, cortege->node().position() + glm::vec3(0.0f, DefendMarkerHeight, 0.0f),
            glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        defendMarker = &marker;
        marker.SetActive(false);
    }
    co_await WaitForSeconds(DefendMarkerDelay);
    // The cortege may have been destroyed during the delay. Its handlers can then not be added, so
    // the routine ends here.
    cortege = _cortege.Get();
    if (!cortege) {
        _routineStep = RoutineStep::Finished;
        co_return;
    }
    if (Node* marker = defendMarker.Get()) {
        marker->SetActive(true);
        // It travels with the cortege, where it stands now.
        marker->SetParent(&cortege->node(), true);
    }
    cortege->OnTakeDamage.Add(this, [this] {
        if (Node* marker = defendMarker.Get()) {
            if (ClipPlayer* clip = marker->GetComponent<ClipPlayer>(); clip && !clip->clips.empty()) {
                clip->Play();
            }
        }
    });
    // The handler is tied to this manager, not to the routine's progress, so a result that arrives
    // after the routine has finished is still handled.
    cortege->Result.Add(this, [this](GameResult result) { OnResult(result); });
    if (!PlayerDataManager::SaveFile().tutorialStarted) {
        PlayerDataManager::OnTutorialShown();
    }
    _routineStep = RoutineStep::Defend;
    // The defend step lasts until the creature manager lists an enemy parent, or until there is no
    // manager. It is looked up again each frame because it may go away between waits.
    for (;;) {
        const CreatureManager* watched = Creatures();
        if (!watched || !watched->EnemyParents().empty()) {
            break;
        }
        co_await WaitForEndOfFrame();
    }
    _routineStep = RoutineStep::Finished;
}

void TutorialManager::OnResult(GameResult result) {
    // The cortege reports its end once; a second report must not give a second creature.
    if (_resultHandled) {
        return;
    }
    _resultHandled = true;
    // Only a win marks the tutorial as passed. After any other result the flag stays as it was, so
    // the routine can run again; the ranged creature is given either way.
    if (result == GameResult::Win) {
        PlayerDataManager::OnTutorialPassed();
        Console::Warning("Tutorial End: ");
    }
    if (CreatureManager* creatures = Creatures()) {
        creatures->SpawnRangedCreatureToPlayer();
    }
}

// --- the lobby steps -----------------------------------------------------------------------

void TutorialManager::Start() {
    // The starting point for Update's purchase check: tiers owned before this scene began must not
    // count as a new purchase.
    _armyLevelSeen = PlayerDataManager::SaveFile().armyLevel;
    const ManagerContainer* container = Container();
    if (InputManager* input = container ? container->InputManager() : nullptr) {
        // Any merge completes the lesson, whether or not the finger was pointing at it.
        input->OnMerge.Add(this, [] {
            if (!PlayerDataManager::SaveFile().tutorialMerged) {
                PlayerDataManager::TutorialMerged();
            }
        });
    }
}

// The state alone does not settle it: READY_TO_PLAY can still hold once the creatures are prepared
// for the arena, and hints must stop by then. A missing creature manager counts as not prepared.
bool TutorialManager::InLobby() const {
    const CreatureManager* creatures = Creatures();
    return GameManager::State == GameState::READY_TO_PLAY && !(creatures && creatures->preparedForArena());
}

// Takes the first pair in cell order, skipping empty and enemy cells. With creature IDs 3, 5, 3, 5
// it returns the cells at 0 and 2. CanUpgrade is asked only of the first creature, and the second
// has to match its ID. Both pointers are null when the result is false.
bool TutorialManager::FindMergePair(Cell*& from, Cell*& to) const {
    from = nullptr;
    to = nullptr;
    const CreatureManager* creatures = Creatures();
    if (!creatures) {
        return false;
    }
    const std::vector<Ref<Cell>>& cells = creatures->GetPlayerCells();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        Cell* first = cells[i].Get();
        const Creature* a = first && !first->EnemySide() ? first->AssignedCreature() : nullptr;
        if (!a || !a->CanUpgrade()) {
            continue;
        }
        for (std::size_t j = i + 1; j < cells.size(); ++j) {
            Cell* second = cells[j].Get();
            const Creature* b = second && !second->EnemySide() ? second->AssignedCreature() : nullptr;
            if (b && b->ID() == a->ID()) {
                from = first;
                to = second;
                return true;
            }
        }
    }
    return false;
}

namespace {
const TutorialMeleeShopBtn* ShopButton(const UIManager* ui) {
    const ReadyToPlayScreen* lobby = ui ? ui->GetScreen<ReadyToPlayScreen>() : nullptr;
    return lobby ? lobby->node().GetComponentInChildren<TutorialMeleeShopBtn>(true) : nullptr;
}
} // namespace

// The order of the checks is the order of the lessons: play, merge, purchase. A merge that is not
// possible now does not hold up the rest: with no matching pair and a tier the player can afford,
// the result is Purchase, and Merge can still come up later.
TutorialManager::LobbyStep TutorialManager::CurrentLobbyStep() const {
    const PlayerData& data = PlayerDataManager::SaveFile();
    if (!data.tutorialPassed) {
        return LobbyStep::Play;
    }
    Cell* from = nullptr;
    Cell* to = nullptr;
    if (!data.tutorialMerged && FindMergePair(from, to)) {
        return LobbyStep::Merge;
    }
    if (!data.tutorialPurchased) {
        const ManagerContainer* container = Container();
        const GameManager* game = container ? container->GameManager() : nullptr;
        const TutorialMeleeShopBtn* shop = ShopButton(UI());
        const Button* button = shop ? shop->node().GetComponent<Button>() : nullptr;
        // Only a purchase the player can make now: a finger on a button that takes
        // nothing would only teach that it does nothing.
        if (game && button && button->interactable && game->HasFurtherTier() &&
            PlayerDataManager::CanSpendCoins(game->GetPrice(data.armyLevel))) {
            return LobbyStep::Purchase;
        }
    }
    return LobbyStep::None;
}

// Gives the target in canvas units, whatever the step. When it returns false, point is left as it
// was, so the caller must not use it.
bool TutorialManager::TargetOf(LobbyStep step, glm::vec2& point) const {
    const UIManager* ui = UI();
    const ReadyToPlayScreen* lobby = ui ? ui->GetScreen<ReadyToPlayScreen>() : nullptr;
    if (!lobby) {
        return false;
    }
    switch (step) {
    case LobbyStep::Play:
        if (const Button* play = lobby->tapToPlay.Get()) {
            point = RectTransform::CanvasRectOf(play->node()).center();
            return true;
        }
        return false;
    case LobbyStep::Purchase:
        if (const TutorialMeleeShopBtn* shop = ShopButton(ui)) {
            // Aims at the middle of the shop component's parent if it has one, otherwise at its
            // own node.
            const Node* target = shop->GetParent() ? shop->GetParent() : &shop->node();
            point = RectTransform::CanvasRectOf(*target).center();
            return true;
        }
        return false;
    case LobbyStep::Merge: {
        Cell* from = nullptr;
        Cell* to = nullptr;
        const Camera* camera = Camera::Main(scene());
        const Canvas* canvas = RectTransform::CanvasOf(lobby->node());
        // The pair is searched again rather than carried over from CurrentLobbyStep, so this
        // method works on its own and follows the cells as they are now.
        if (!FindMergePair(from, to) || !camera || !canvas) {
            return false;
        }
        // The finger starts on the creature to carry.
        const glm::vec3 pixel = camera->WorldToScreenPoint(from->node().position());
        // The cell is in the world, not on the canvas, so its position goes through screen pixels
        // first; the other steps read a canvas rectangle directly.
        point = canvas->ScreenToCanvas(glm::vec2(pixel));
        return true;
    }
    case LobbyStep::None:
        break;
    }
    return false;
}

void TutorialManager::Update() {
    const PlayerData& data = PlayerDataManager::SaveFile();
    // A purchase is recognised by its effect, not by the button: armyLevel going from 2 to 3
    // between two frames counts.
    if (!data.tutorialPurchased && data.tutorialPassed && data.armyLevel > _armyLevelSeen) {
        PlayerDataManager::TutorialPurchased();
    }
    // Updated every frame, even when the rise was not counted. A tier gained before the tutorial
    // was passed therefore cannot be taken for a purchase afterwards.
    _armyLevelSeen = PlayerDataManager::SaveFile().armyLevel;
    UIManager* ui = UI();
    const ReadyToPlayScreen* lobby = ui ? ui->GetScreen<ReadyToPlayScreen>() : nullptr;
    const bool lobbyShown = lobby && lobby->node().activeSelf();
    // Both conditions matter, since the game can be in its lobby state while the lobby screen
    // itself is switched off.
    const LobbyStep step = InLobby() && lobbyShown ? CurrentLobbyStep() : LobbyStep::None;
    // The play button needs no finger: it is the one big button of a first lobby.
    if (step == LobbyStep::None || step == LobbyStep::Play) {
        HideFinger();
        return;
    }
    ShowFinger(step);
}

void TutorialManager::ShowFinger(LobbyStep step) {
    UIManager* ui = UI();
    FingerWindow* finger = ui ? ui->GetWindow<FingerWindow>() : nullptr;
    glm::vec2 point{0.0f};
    if (!finger || !TargetOf(step, point)) {
        HideFinger();
        return;
    }
    if (!finger->node().activeSelf()) {
        // Another window (settings, the catalogue, an unlock) has the player's attention:
        // the finger waits for it to close rather than closing it.
        if (!ui->OpenWindows().empty()) {
            _lobbyStep = LobbyStep::None;
            return;
        }
        ui->LightUpWindow<FingerWindow>();
    }
    // Recorded only when the finger is really on view, so _lobbyStep does not name a hint that is
    // waiting or has no target.
    _lobbyStep = step;
    Node* place = finger->GetButtonPlace();
    RectTransform* rect = place ? place->GetComponent<RectTransform>() : nullptr;
    if (rect) {
        // Moved by the difference, wherever the place is anchored.
        rect->anchoredPosition += point - RectTransform::CanvasRectOf(*place).center();
    }
}

// Runs on every frame without a hint, so it touches the window only if it is active. The step is
// cleared first, even when there is no window.
void TutorialManager::HideFinger() {
    _lobbyStep = LobbyStep::None;
    UIManager* ui = UI();
    if (FingerWindow* finger = ui ? ui->GetWindow<FingerWindow>() : nullptr;
        finger && finger->node().activeSelf()) {
        finger->node().SetActive(false);
    }
}

// None leaves the switch for the last return, which also covers a value outside the enum.
const char* TutorialManager::Name(LobbyStep step) {
    switch (step) {
    case LobbyStep::Play:
        return "play";
    case LobbyStep::Merge:
        return "merge";
    case LobbyStep::Purchase:
        return "purchase";
    case LobbyStep::None:
        break;
    }
    return "none";
}

// Idle, the state when no routine has begun, takes the final return in the same way.
const char* TutorialManager::Name(RoutineStep step) {
    switch (step) {
    case RoutineStep::WaitingForPlay:
        return "waitingForPlay";
    case RoutineStep::Intro:
        return "intro";
    case RoutineStep::Defend:
        return "defend";
    case RoutineStep::Finished:
        return "finished";
    case RoutineStep::Idle:
        break;
    }
    return "idle";
}

} // namespace Fenwold
