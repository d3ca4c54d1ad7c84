/*
 * Describes the running game as one JSON object for scripts and tools to read. The longer Build
 * writes the state, the screen and the save record's numbers every time, then adds each section
 * whose bit is set in "parts" and whose objects exist. The Report helpers write into the same
 * object, so their key names must not clash. Screen positions need a PointerRoute; without one
 * they are left out or null. A reader therefore has to expect missing keys as well as null values.
 */
#include "app/StateReport.h"

#include "app/ScreenRects.h"

#include "game/arena/Arena.h"
#include "game/arena/Box.h"
#include "game/arena/CompanionHealer.h"
#include "game/arena/CompanionManager.h"
#include "game/arena/Cortege.h"
#include "game/arena/CortegeRepairKit.h"
#include "game/arena/LevelStatistics.h"
#include "game/arena/ParentEnemy.h"
#include "game/arena/SpawnpointEnemyActivator.h"
#include "game/arena/Tower.h"
#include "game/arena/TutorialHelper.h"
#include "game/army/Cell.h"
#include "game/army/CreatureManager.h"
#include "game/army/Pterodactyl.h"
#include "game/army/Rage.h"
#include "game/content/TapMask.h"
#include "game/core/ManagerContainer.h"
#include "game/creatures/Creature.h"
#include "game/data/PlayerDataManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelEnd.h"
#include "game/flow/TutorialManager.h"
#include "game/ui/CreatureInfo.h"
#include "game/ui/IntroBanner.h"
#include "game/ui/MoveScreen.h"
#include "game/ui/PowerUICreature.h"
#include "game/ui/PowerUManager.h"
#include "game/ui/RageUIManager.h"
#include "game/ui/ShowCreaturesWindow.h"
#include "game/ui/TowerProgressBarUIManager.h"
#include "game/ui/TowerUIBar.h"
#include "game/ui/TowerUIFinish.h"
#include "game/ui/UIKinds.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPaths.h"
#include "game/ui/VictoryUI.h"
#include "game/ui/WinScreen.h"
#include "platform/camera/Camera.h"
#include "platform/runtime/PointerRoute.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/WorldText.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Fenwold {

namespace {

// The arena's cortege once there is one (also after its death), else the lobby preview.
const Cortege* ReportedCortege(const Scene& scene) {
    const Cortege* lobby = nullptr;
    for (const auto& root : scene.roots()) {
        // A destroyed root can still be in the scene's list, so it is passed over.
        if (root->IsDestroyed()) {
            continue;
        }
        // The true takes in inactive nodes, so an arena cortege that was switched off is still
        // found. The preview has to be active to count.
        for (const Cortege* cortege : root->GetComponentsInChildren<Cortege>(true)) {
            if (cortege->isCortege) {
                return cortege;
            }
            // The first active preview is only remembered. The search goes on, because a later
            // node may have isCortege set, and that one wins.
            if (!lobby && cortege->node().activeInHierarchy()) {
                lobby = cortege;
            }
        }
    }
    return lobby;
}

// Where a world point shows in the reference view, [x, y] in whole units, or null behind the
// camera or off the view.
nlohmann::ordered_json ScreenPointOf(const Scene& scene, const PointerRoute& route, const glm::vec3& world) {
    const Camera* camera = Camera::Main(&scene);
    // Without a main camera nothing can be projected, and the result is null as for a point out of
    // view.
    if (!camera) {
        return nullptr;
    }
    const glm::vec3 pixel = camera->WorldToScreenPoint(world);
    const glm::vec2 view = route.viewPixels();
    // The depth test comes first because a point behind the camera can still project inside the
    // picture. The upper limits are inclusive here: in a view 1280 wide, x = 1280 still counts.
    if (pixel.z <= 0.0f || pixel.x < 0.0f || pixel.y < 0.0f || pixel.x > view.x || pixel.y > view.y) {
        return nullptr;
    }
    // Reference units are what the script's pointer commands take, so a reported point can be used
    // in a "click X Y" line. (412.6, 88.4) is written as [413, 88].
    const glm::vec2 point = route.ToReference(glm::vec2(pixel));
    return {std::lround(point.x), std::lround(point.y)};
}

// The companion the countdown follows: whether one is in the scene, its time, the label,
// its heals, and where it is (in the world and on the view).
void ReportCompanion(const Scene& scene, const CompanionManager& companions, const PointerRoute* route,
                     nlohmann::ordered_json& report) {
    const CompanionHealer* shown = companions.ShownCompanion();
    // A companion that exists but is not in play counts as absent: its numbers are then written as
    // 0 and its position is left out.
    const bool present = shown && shown->node().inPlay();
    const Text* label = companions._timeCompanionText.Get();
    // A play time of 4.3999996 becomes 4399.9996, rounds to 4400 and is written as 4.4. Without a
    // label object the text is worked out by LabelFor from the same time, or from 0 when no
    // companion is present.
    report["companion"] = {
        {"present", present},
        // To the millisecond: the countdown steps by 0.2 s and float sums carry dust.
        {"remaining", present ? std::round(double(shown->PlayTime()) * 1000.0) / 1000.0 : 0.0},
        {"label", label ? label->text : CompanionManager::LabelFor(present ? shown->PlayTime() : 0.0f)},
        {"labelShown", label && label->isActiveAndEnabled()},
        {"heals", present ? shown->HealsDone() : 0},
        {"healed", present ? shown->HealthRestored() : 0},
        {"turnedBack", present && shown->TurnedBack()}};
    if (present) {
        const glm::vec3 at = shown->node().position();
        report["companion"]["position"] = {at.x, at.y, at.z};
        // Without a route the key is missing; with one it is there, but null while the companion
        // is out of view.
        if (route) {
            report["companion"]["screenPoint"] = ScreenPointOf(scene, *route, at);
        }
    }
}

// The current stage's towers, captives, pick-ups and spawn triggers.
void ReportArena(const Arena& arena, const PointerRoute* route, nlohmann::ordered_json& report) {
    // Without a stage none of the keys below are written, so a reader has to test for them.
    const StageConfig* stage = arena.StageCurrent();
    if (!stage) {
        return;
    }
    report["towers"] = nlohmann::ordered_json::array();
    for (const Ref<Tower>& tower : stage->Towers()) {
        if (tower) {
            report["towers"].push_back({{"health", tower->Health()},
                                        {"fallen", tower->Fallen()},
                                        {"captives", tower->SlavesCount()}});
            if (route) {
                report["towers"].back()["screenRect"] =
                    ScreenRects::Of(*route, tower->node(), TapMask::Scene());
            }
        }
    }
    report["captives"] = {{"freed", arena.SlavesFreedom()},
                          {"remaining", arena.SlavesRemaining()},
                          {"minimum", stage->SlaveFreedomMinimum()}};
    // In the order `tap boost I` counts them; a pick-up that was taken and removed is null.
    report["boosts"] = nlohmann::ordered_json::array();
    for (const Ref<BoostArena>& boost : arena.Boosts()) {
        if (!boost) {
            report["boosts"].push_back(nullptr);
            continue;
        }
        const glm::vec3 p = boost->node().position();
        // The kind comes from the object's run-time type. A pick-up that is neither of the two is
        // listed as "other" and not dropped, so the places in the list stay right.
        const char* kind = dynamic_cast<const Box*>(boost.Get())                ? "box"
                           : dynamic_cast<const CortegeRepairKit*>(boost.Get()) ? "repairKit"
                                                                                : "other";
        report["boosts"].push_back(
            {{"kind", kind}, {"position", {p.x, p.y, p.z}}, {"tappable", boost->Tappable()}});
        if (route) {
            report["boosts"].back()["screenRect"] = ScreenRects::Of(*route, boost->node(), TapMask::Scene());
        }
    }
    report["spawnTriggers"] = nlohmann::ordered_json::array();
    for (const Ref<SpawnpointEnemyActivator>& trigger : stage->SpawnpointsEnemyActivator()) {
        if (trigger) {
            // "points" is how many spawn points the trigger holds, not where they are.
            report["spawnTriggers"].push_back(
                {{"fired", trigger->IsActivated()}, {"points", trigger->SpawnpointsEnemy().size()}});
        }
    }
}

// The lobby: the board (one entry per cell, its top creature's kind or null), the next
// price of each upgrade (army: null once no higher tier exists), the catalogue's cards while
// it is open, and whether a flyer is crossing.
void ReportLobby(const Scene& scene, const ManagerContainer& container, const PointerRoute* route,
                 nlohmann::ordered_json& report) {
    // Written even when there is no creature manager; the list is then empty.
    report["board"] = nlohmann::ordered_json::array();
    if (const CreatureManager* creatures = container.Creatures()) {
        for (const Ref<Cell>& cell : creatures->GetPlayerCells()) {
            // A missing cell and an empty one both give null. One entry is pushed per cell, so a
            // place in this list is the cell number that "drag A B" takes.
            const Creature* top = cell ? cell->AssignedCreature() : nullptr;
            report["board"].push_back(top ? nlohmann::ordered_json(top->ID())
                                          : nlohmann::ordered_json(nullptr));
        }
    }
    if (const GameManager* game = container.GameManager()) {
        // The prices are worked out afresh from the save record's present values, so a change to
        // the record shows in the next report.
        const PlayerData& data = PlayerDataManager::SaveFile();
        report["prices"] = {{"health", game->GetPrice(data.cortegeHealth)},
                            {"damage", game->GetPrice(data.cortegePower)},
                            {"army", game->HasFurtherTier()
                                         ? nlohmann::ordered_json(game->GetPrice(data.armyLevel))
                                         : nlohmann::ordered_json(nullptr)}};
    }
    // Always present in this section; the list is empty while the catalogue is closed or there is
    // no interface.
    report["cards"] = nlohmann::ordered_json::array();
    const UIManager* ui = container.UI();
    if (const ShowCreaturesWindow* catalogue = ui ? ui->GetWindow<ShowCreaturesWindow>() : nullptr;
        catalogue && catalogue->node().activeInHierarchy()) {
        for (const CreatureInfo* card : catalogue->Cards()) {
            // A card without data has no kind to report, so it is skipped and leaves no gap in the
            // list.
            if (!card->Data()) {
                continue;
            }
            nlohmann::ordered_json entry = {{"kind", card->Data()->creatureID}, {"reached", card->Reached()}};
            if (route) {
                // What of the card the list's window shows, and whether all of it.
                const Rect whole = RectTransform::CanvasRectOf(card->node());
                const std::optional<Rect> shown = RectMask::VisiblePart(card->node(), whole);
                entry["screenRect"] = ScreenRects::VisibleOf(*route, card->node());
                // Less than half a unit may be missing on either axis, which absorbs rounding. A
                // card of 200 by 120 counts as whole with 200 by 119.7 showing, but not with 200
                // by 119. A card with no visible part gives false.
                entry["whole"] =
                    shown && glm::all(glm::lessThan(glm::abs(shown->size - whole.size), glm::vec2(0.5f)));
            }
            report["cards"].push_back(std::move(entry));
        }
        if (const ScrollView* list = catalogue->_list.Get(); list && route) {
            // The two scroll values tell how far the list can still move: a scroll of 120 with a
            // maximum of 300 leaves 180.
            report["catalogue"] = {{"screenRect", ScreenRects::OfInterface(*route, list->node())},
                                   {"scroll", std::lround(list->offset())},
                                   {"scrollMax", std::lround(list->maxOffset())}};
        }
    }
    const Pterodactyl* flyer = scene.FindObjectOfType<Pterodactyl>();
    report["flyer"] = flyer != nullptr;
    if (route) {
        // With a route this key is always written, and is null when no flyer is crossing.
        report["flyerScreenRect"] = flyer ? ScreenRects::Of(*route, flyer->node(), TapMask::Flyer())
                                          : nlohmann::ordered_json(nullptr);
    }
}

// The arena army: units out of the cortege and in it, the target map's size, and every
// squad that has appeared and not yet been removed (a dead one stays listed, `dead`, until
// its node goes); `tap squad I` counts only the living ones.
void ReportArmy(const Scene& scene, const CreatureManager& creatures, const PointerRoute* route,
                nlohmann::ordered_json& report) {
    report["unitsOut"] = creatures.GetPlayerCreatures().size();
    report["unitsInCortege"] = creatures.UnitsInCortege();
    report["targets"] = creatures.TargetNode().size();
    report["squads"] = nlohmann::ordered_json::array();
    std::vector<const ParentEnemy*> squads;
    // Gathered from the scene tree and not from EnemyParents, with inactive nodes included, so a
    // squad is listed for as long as its node is there.
    for (const auto& root : scene.roots()) {
        if (!root->IsDestroyed()) {
            for (const ParentEnemy* squad : root->GetComponentsInChildren<ParentEnemy>(true)) {
                squads.push_back(squad);
            }
        }
    }
    for (const ParentEnemy* squad : squads) {
        int health = 0;
        int damage = 0;
        int living = 0;
        for (const Ref<Creature>& creature : squad->creatures) {
            // The Ref of a creature that is already gone yields null, and the creature adds
            // nothing to the sums.
            if (const Creature* c = creature.Get()) {
                // Health below zero counts as 0, so one creature's overkill does not reduce the
                // others: 30 and -12 make 30, not 18. Damage has no such test and is added for
                // each creature that still exists, alive or not.
                health += std::max(0, c->Stats().health);
                damage += c->Stats().damage;
                living += c->IsAlive ? 1 : 0;
            }
        }
        const glm::vec3 p = squad->node().position();
        report["squads"].push_back({{"health", health},
                                    {"damage", damage},
                                    {"creatures", living},
                                    {"fighting", squad->IsFighting()},
                                    {"dead", squad->IsDie()},
                                    {"position", {p.x, p.y, p.z}}});
        if (route) {
            report["squads"].back()["screenRect"] = ScreenRects::Of(*route, squad->node(), TapMask::Scene());
        }
    }
}

// The first-time flow: whether it is passed, the step (the routine's in an arena, the
// finger's in the lobby) and the markers shown: over the cortege, over the two towers, the
// arrow, each living squad's tap prompt (its text, null when hidden) in `tap squad` order,
// how many enemy squad labels show their arrow in place of the numbers, and what the
// finger points at.
void ReportTutorial(const Scene& scene, const ManagerContainer& container, nlohmann::ordered_json& report) {
    // Without a tutorial manager the whole "tutorial" key is missing.
    const TutorialManager* tutorial = container.Tutorial();
    if (!tutorial) {
        return;
    }
    const PlayerData& data = PlayerDataManager::SaveFile();
    const CreatureManager* creatures = container.Creatures();
    // Decides between the two sources: in an arena the squad prompts are listed and the step is
    // the routine's, otherwise the list stays empty and the step is the lobby's.
    const bool inArena = creatures && creatures->preparedForArena();
    nlohmann::ordered_json markers;
    const Node* defend = tutorial->DefendMarker();
    markers["defend"] = defend && defend->activeInHierarchy();
    const TutorialHelper* helper = tutorial->GetHelper();
    markers["towers"] = {helper && helper->FirstMarkerShown(), helper && helper->SecondMarkerShown()};
    markers["arrow"] = tutorial->ArrowShown();
    markers["squads"] = nlohmann::ordered_json::array();
    if (inArena) {
        for (const Ref<ParentEnemy>& squad : creatures->EnemyParents()) {
            const Node* prompt = squad ? squad->targetEnemyUI.Get() : nullptr;
            if (!squad || squad->IsDie()) {
                continue;
            }
            if (!prompt || !prompt->activeInHierarchy()) {
                markers["squads"].push_back(nullptr);
                continue;
            }
            const WorldText* text = prompt->GetComponentInChildren<WorldText>();
            // A visible prompt without a text object gives an empty string, which keeps it apart
            // from the null of a hidden one.
            markers["squads"].push_back(text ? text->text : std::string());
        }
    }
    int arrows = 0;
    for (const auto& root : scene.roots()) {
        if (root->IsDestroyed()) {
            continue;
        }
        for (const PowerUICreature* label : root->GetComponentsInChildren<PowerUICreature>()) {
            const Image* arrow = label->GetArowImage();
            // The cast keeps the labels whose power belongs to an enemy squad and drops the rest.
            // The whole chain of tests is the condition, so a label adds 1 only if its arrow
            // exists and is active too.
            arrows += dynamic_cast<const ParentEnemy*>(label->ParentWhosePower()) && arrow &&
                              arrow->node().activeInHierarchy()
                          ? 1
                          : 0;
        }
    }
    markers["arrows"] = arrows;
    const TutorialManager::LobbyStep lobby = tutorial->GetLobbyStep();
    // None is written as null, so a reader can test for "no finger" without knowing a name for it.
    markers["finger"] = lobby == TutorialManager::LobbyStep::None
                            ? nlohmann::ordered_json(nullptr)
                            : nlohmann::ordered_json(TutorialManager::Name(lobby));
    report["tutorial"] = {{"passed", data.tutorialPassed},
                          {"started", data.tutorialStarted},
                          {"merged", data.tutorialMerged},
                          {"purchased", data.tutorialPurchased},
                          {"step", inArena ? TutorialManager::Name(tutorial->GetRoutineStep())
                                           : TutorialManager::Name(tutorial->CurrentLobbyStep())},
                          {"markers", markers}};
}

// The level's counts and completion, and the victory panel's star fills while the victory
// screen is lit.
void ReportLevelEnd(const ManagerContainer& container, nlohmann::ordered_json& report) {
    // The level's result, decided once when it ended: "none" until then.
    report["result"] = ToString(LevelEnd::Result().verdict);
    // The counts are left out when there are no statistics, while "result" above is written
    // regardless.
    if (const LevelStatistics* statistics = container.LevelStatistics()) {
        report["statistics"] = {{"kills", statistics->EnemiesKilled()},
                                {"captivesFreed", statistics->SlavesFreedom()},
                                {"towersDestroyed", statistics->TowersDestroyed()},
                                {"percent", statistics->GetPercentComplete()}};
    }
    const UIManager* ui = container.UI();
    const WinScreen* win = ui ? ui->GetScreen<WinScreen>() : nullptr;
    // activeSelf asks for the screen's own switch and ignores its parents. While the screen is
    // off, the "stars" key is missing, not empty.
    const VictoryUI* victory = win && win->node().activeSelf() ? win->victoryUI.Get() : nullptr;
    if (victory) {
        report["stars"] = nlohmann::ordered_json::array();
        for (const Ref<Image>& star : victory->starsImages) {
            // To four places: 33 steps of 1/33 in single precision stop just short of 1.
            const float fill = star ? star->fillAmount() : 0.0f;
            // 0.99999 becomes 9999.9, rounds to 10000 and is written as 1. A missing star image
            // counts as 0 and so keeps its place in the list.
            report["stars"].push_back(std::round(fill * 1e4) / 1e4);
        }
    }
}

// The rage meter's value, and whether the rage button is ready to take a tap; the arena
// screen's road progress bar: each element's fill in bar order (empty until the bar is
// built) and the share of the stage's towers its finish shows destroyed.
void ReportHud(const ManagerContainer& container, nlohmann::ordered_json& report) {
    const UIManager* ui = container.UI();
    const MoveScreen* screen = ui ? ui->GetScreen<MoveScreen>() : nullptr;
    if (const Rage* rage = container.Rage()) {
        // Each link may be missing, and a null is handed down the chain; "ready" is then false
        // while the meter's value is still reported.
        const RageUIManager* bar = screen ? screen->RageUIManager() : nullptr;
        const Button* button = bar ? bar->RageButton() : nullptr;
        // A full meter is not enough for "ready": the button must also exist and be interactable.
        report["rage"] = {{"value", rage->Value()},
                          {"ready", bar && bar->RageIsFull() && button && button->interactable}};
    }
    if (const TowerProgressBarUIManager* progress = screen ? screen->TowerProgressBarUIManager() : nullptr) {
        nlohmann::ordered_json fills = nlohmann::ordered_json::array();
        float destroyed = 0.0f;
        for (const Ref<TowerUIBar>& element : progress->TowerUIs()) {
            // A missing element is written as 0, so the later fills keep their place in the bar's
            // order.
            fills.push_back(element ? element->Fill() : 0.0f);
            // The finish is one of the bar's elements and is recognised by its type. Its own fill
            // is in the list like the others, and its share of destroyed towers is taken out here;
            // with no finish that share stays 0.
            if (const auto* finish = dynamic_cast<const TowerUIFinish*>(element.Get())) {
                destroyed = finish->DestroyedFill();
            }
        }
        report["progressBar"] = {{"fills", std::move(fills)}, {"towersDestroyed", destroyed}};
    }
}

} // namespace

// Asks for all sections. Which of them appear still depends on the scene and on the two pointers.
nlohmann::ordered_json StateReport::Build(const Scene& scene, const InterfaceService* interface,
                                          const PointerRoute* route) {
    return Build(scene, All, interface, route);
}

// Without a ManagerContainer most sections drop out, but the save record's numbers, the cortege,
// the intro and the overlays remain, because they are not reached through it.
nlohmann::ordered_json StateReport::Build(const Scene& scene, unsigned parts,
                                          const InterfaceService* interface, const PointerRoute* route) {
    nlohmann::ordered_json report;
    report["state"] = ToString(GameManager::State);
    const ManagerContainer* container = scene.FindObjectOfType<ManagerContainer>();
    const UIManager* ui = container ? container->UI() : nullptr;
    report["screen"] = nullptr;
    // These containers are created before the interface is looked at, so a caller who asked for
    // them gets empty ones and not missing keys when there is no interface.
    if (parts & Windows) {
        report["windows"] = nlohmann::ordered_json::array();
    }
    if (parts & Labels) {
        report["labels"] = nlohmann::ordered_json::object();
    }
    if (ui) {
        // The first lit screen (the game lights one at a time).
        if (const std::vector<UIScreen*> lit = ui->LitScreens(); !lit.empty()) {
            report["screen"] = std::string(UIKinds::NameOf(*lit.front()));
        }
        if (parts & Windows) {
            for (const UIWindow* window : ui->OpenWindows()) {
                report["windows"].push_back(std::string(UIKinds::NameOf(*window)));
            }
        }
        if (parts & Labels) {
            for (const auto& [path, text] : UIPaths::ShownLabels(*ui)) {
                // Keyed by path, so if two labels had the same path, the later one would replace
                // the earlier.
                report["labels"][path] = text;
            }
        }
        // Which buttons can be reached is worked out with the interface service. Without it the
        // keys are left out, which differs from an empty list meaning that no button can be
        // reached.
        if (interface && (parts & Buttons)) {
            const std::vector<std::string> buttons = UIPaths::ReachableButtons(*ui, *interface);
            report["buttons"] = buttons;
            if (route) {
                report["buttonRects"] = ScreenRects::Buttons(*ui, buttons, *route);
            }
        }
    }
    const PlayerData& data = PlayerDataManager::SaveFile();
    report["coins"] = data.coinsCount;
    report["levelNumber"] = data.levelNumber;
    report["fakeLevelNumber"] = data.fakeLevelNumber;
    report["arena"] = data.arenaCurrent;
    report["stage"] = data.stageCurrent;
    if (container && (parts & Lobby)) {
        ReportLobby(scene, *container, route, report);
    }
    // The same manager also serves the lobby's board, so its presence is not enough: the army is
    // reported only once it is prepared for the arena.
    if (const CreatureManager* creatures = container && (parts & Army) ? container->Creatures() : nullptr;
        creatures && creatures->preparedForArena()) {
        ReportArmy(scene, *creatures, route, report);
    }
    if (const Arena* arena = container && (parts & Field) ? container->Arena() : nullptr) {
        ReportArena(*arena, route, report);
    }
    // LevelEnd is a bit of "parts" here, while in ReportLevelEnd the same name is the class that
    // holds the result.
    if (container && (parts & LevelEnd)) {
        ReportLevelEnd(*container, report);
    }
    if (const Cortege* cortege = (parts & Convoy) ? ReportedCortege(scene) : nullptr) {
        const glm::vec3 p = cortege->node().position();
        // A negative armour index means that none is shown and becomes null; 0 is a real index and
        // is kept.
        report["cortege"] = {{"health", cortege->Health()},
                             {"maxHealth", cortege->MaxHealth()},
                             {"alive", cortege->IsAlive},
                             {"position", {p.x, p.y, p.z}},
                             {"tier", cortege->TankShown()},
                             {"armour", cortege->ArmorShown() >= 0
                                            ? nlohmann::ordered_json(cortege->ArmorShown())
                                            : nlohmann::ordered_json(nullptr)}};
    }
    if (container && (parts & Hud)) {
        ReportHud(*container, report);
    }
    if (container && (parts & Tutorial)) {
        ReportTutorial(scene, *container, report);
    }
    if (const CompanionManager* companions =
            container && (parts & Companion) ? container->Companion() : nullptr) {
        ReportCompanion(scene, *companions, route, report);
    }
    // The key is missing when this part was not asked for, null when no banner is showing, and an
    // object while the intro runs.
    if (parts & Hud) {
        // The intro's banner while the intro runs: its texts, and where a tap skips it.
        if (const IntroBanner* intro = scene.FindObjectOfType<IntroBanner>();
            intro && intro->_shown && intro->_shown->activeInHierarchy()) {
            nlohmann::ordered_json texts = nlohmann::ordered_json::array();
            // Always two entries, the level's text and then the arena's; a missing one is an empty
            // string, so the places hold.
            for (const Ref<Text>& text : {intro->_levelText, intro->_arenaText}) {
                texts.push_back(text ? text->text : std::string());
            }
            report["intro"] = {{"texts", texts},
                               {"skipRect", route && intro->_skipButton
                                                ? ScreenRects::OfInterface(*route, intro->_skipButton->node())
                                                : nlohmann::ordered_json(nullptr)}};
        } else {
            report["intro"] = nullptr;
        }
    }
    // The overlays are the last section, so this early return skips nothing else. A section added
    // below it would be lost whenever the Overlays bit is off.
    if (!(parts & Overlays)) {
        return report;
    }
    report["overlays"] = nlohmann::ordered_json::array();
    if (const PowerUManager* overlays = scene.FindObjectOfType<PowerUManager>()) {
        for (const std::vector<std::string>& texts : overlays->ShownTexts()) {
            report["overlays"].push_back(texts);
        }
    }
    return report;
}

} // namespace Fenwold
