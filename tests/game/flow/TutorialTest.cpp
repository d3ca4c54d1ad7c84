// The first-time flow on the real game scene: the routine from the play tap, the first
// arena's tower markers, the result handler, and the lobby steps with their finger.

#include "game/arena/Arena.h"
#include "game/arena/Cortege.h"
#include "game/arena/TargetEnemyUI.h"
#include "game/arena/Tower.h"
#include "game/arena/TutorialHelper.h"
#include "game/army/LobbySceneFixture.h"
#include "game/flow/ArrowWorld.h"
#include "game/flow/TutorialManager.h"
#include "game/ui/FingerWindow.h"
#include "game/ui/ReadyToPlayScreen.h"
#include "game/ui/TutorialMeleeShopBtn.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/Console.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/WorldText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

using namespace Fenwold;
using Fenwold::Testing::LobbySceneFixture;

namespace {

// Boots the game scene from a chosen record and keeps pointers to its managers for the tests. Time
// moves through Frames and Seconds, so a test taps or deals damage, lets frames pass, and then
// reads the routine step, the lobby step or the saved record.
class TutorialTest : public LobbySceneFixture {
protected:
    // The record has to be written before Boot, as the choice between first-time flow and normal
    // lobby comes from its tutorialPassed flag. Refresh comes last because it needs the booted
    // scene.
    void BootWith(bool tutorialPassed, int coins = 0) {
        PlayerData record(0, coins);
        record.tutorialPassed = tutorialPassed;
        WriteSave(record);
        Boot();
        Refresh();
    }
    // The managers of the scene as it is now (a reload makes new ones).
    void Refresh() {
        // Every pointer below is derived from this container, so they are replaced together. Call
        // this after a reload and before touching any of them; the null check returns before the
        // container is used.
        container = scene->FindObjectOfType<ManagerContainer>();
        ASSERT_NE(container, nullptr);
        game = container->GameManager();
        creatures = container->Creatures();
        input = container->InputManager();
        ui = container->UI();
        tutorial = container->Tutorial();
        lobby = ui->GetScreen<ReadyToPlayScreen>();
        ASSERT_TRUE(game && creatures && input && tutorial && lobby);
    }
    // The play button tapped once, as a player does.
    void TapPlay() { TapOn(*lobby->tapToPlay); }
    // It returns a reference, so the ASSERT macros, which need a void function, cannot be used
    // here. An index past the end makes at() throw instead of reading beyond the list. The marker
    // cases count on a fallen tower keeping its place, so that index 1 still means the second
    // tower.
    Tower& TowerAt(std::size_t i) const {
        StageConfig* stage = container->Arena()->StageCurrent();
        EXPECT_NE(stage, nullptr);
        EXPECT_GT(stage->Towers().size(), i);
        return *stage->Towers().at(i);
    }
    // Counts what stands in the player's cells now. Missing cells and cells without a creature add
    // nothing.
    int RangedOnBoard() const {
        int count = 0;
        for (const Ref<Cell>& cell : creatures->GetPlayerCells()) {
            const Creature* top = cell ? cell->AssignedCreature() : nullptr;
            count += top && top->ID() == creatures->baseRanged->creatureID ? 1 : 0;
        }
        return count;
    }
    // The counterpart of RangedOnBoard for the saved army: a creature can be on the board without
    // being in the record, so tests check both. Null entries are skipped.
    static int RangedSaved(const std::string& id) {
        const auto& army = PlayerDataManager::SaveFile().playerArmy;
        return static_cast<int>(std::count_if(army.begin(), army.end(), [&](const CreatureData* kind) {
            return kind && kind->creatureID == id;
        }));
    }
    // Looked up on each call, so it follows the current ui after a Refresh. FingerAt dereferences
    // the result without a check, so the tests assert FingerShown before they ask for the
    // position.
    FingerWindow* Finger() const { return ui->GetWindow<FingerWindow>(); }
    bool FingerShown() const { return Finger() && Finger()->node().activeSelf(); }
    // Where the finger's place stands on the canvas.
    glm::vec2 FingerAt() const { return RectTransform::CanvasRectOf(*Finger()->GetButtonPlace()).center(); }

    // Not owned; Refresh replaces both after a reload.
    TutorialManager* tutorial = nullptr;
    ReadyToPlayScreen* lobby = nullptr;
};

TEST_F(TutorialTest, OnceThePlayerHasPassedItThePlayTapStartsNothingAndNoMarkerIsShown) {
    BootWith(/*tutorialPassed=*/true);
    EXPECT_FALSE(container->Arena()->TutorialHelperHanded());
    EXPECT_EQ(tutorial->GetHelper(), nullptr);
    TapPlay();
    // One second past the delay, so a marker that was wrongly scheduled would have appeared by
    // now.
    Seconds(TutorialManager::DefendMarkerDelay + 1.0);
    EXPECT_FALSE(tutorial->started());
    EXPECT_EQ(tutorial->GetRoutineStep(), TutorialManager::RoutineStep::Idle);
    EXPECT_EQ(tutorial->DefendMarker(), nullptr);
    // The helper node is part of the arena level even for a player who has passed the tutorial, so
    // the check is that it is inactive and not that it is absent.
    const Node* helper = container->Arena()->CurrentArenaLevel()->GetTutorialHelper();
    ASSERT_NE(helper, nullptr);
    EXPECT_FALSE(helper->activeInHierarchy());
    ASSERT_NE(creatures->CortegeInGame(), nullptr);
    EXPECT_FALSE(creatures->CortegeInGame()->IsTutorialMode());
    // A defeat gives nothing either.
    const int ranged = RangedOnBoard();
    // The same steps that earn a ranged creature in the defeat case of TutorialResultTest; here
    // the count on the board must stay as it was.
    GameManager::State = GameState::ON;
    creatures->CortegeInGame()->Die();
    Frames(1);
    EXPECT_EQ(RangedOnBoard(), ranged);
    EXPECT_FALSE(tutorial->ResultHandled());
}

TEST_F(TutorialTest, AFirstTimePlayerSeesTheDefendMarkerThreeSecondsAfterOneTapOnPlay) {
    BootWith(/*tutorialPassed=*/false);
    TapPlay();
    EXPECT_TRUE(tutorial->started());
    Cortege* cortege = creatures->CortegeInGame();
    ASSERT_NE(cortege, nullptr);
    // Taken before any frame runs, because the cortege may have moved by the time the marker is
    // shown.
    const glm::vec3 start = cortege->node().position();
    Frames(1);
    const Ref<Node> marker(tutorial->DefendMarker());
    ASSERT_TRUE(marker) << "made at once: the play tap itself started the arena";
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_EQ(tutorial->GetRoutineStep(), TutorialManager::RoutineStep::Intro);
    // The tap alone does not set the saved flag; it is set by the time the marker shows, as
    // checked below.
    EXPECT_FALSE(PlayerDataManager::SaveFile().tutorialStarted);

    Seconds(TutorialManager::DefendMarkerDelay);
    EXPECT_TRUE(marker->activeInHierarchy());
    EXPECT_EQ(tutorial->GetRoutineStep(), TutorialManager::RoutineStep::Defend);
    EXPECT_EQ(marker->parent(), &cortege->node()) << "it travels with the cortege";
    const glm::vec3 lifted = start + glm::vec3(0.0f, TutorialManager::DefendMarkerHeight, 0.0f);
    // Compares just the height: the marker is a child of the cortege and shares its travel, so the
    // other two coordinates need not match the start.
    EXPECT_NEAR(marker->position().y, lifted.y, 1e-3f);
    EXPECT_TRUE(PlayerDataManager::SaveFile().tutorialStarted);
    EXPECT_TRUE(cortege->IsTutorialMode());

    // A hit plays the marker's clip.
    ClipPlayer* clip = marker->GetComponent<ClipPlayer>();
    ASSERT_NE(clip, nullptr);
    // Checked before the hit, so that the playing clip afterwards can be put down to the damage.
    EXPECT_FALSE(clip->IsPlaying());
    cortege->TakeDamage(1);
    EXPECT_TRUE(clip->IsPlaying());
}

TEST_F(TutorialTest, TheRoutineEndsWhenTheFirstSquadAppears) {
    BootWith(/*tutorialPassed=*/false);
    TapPlay();
    // The limit is 60 × 60 = 3600 frames, one minute at 60 frames a second, so a squad that fails
    // to appear fails the test instead of hanging it.
    for (int i = 0; i < 60 * 60 && creatures->EnemyParents().empty(); ++i) {
        Frames(1);
    }
    ASSERT_FALSE(creatures->EnemyParents().empty()) << "no squad appeared within a minute";
    // One more frame gives the routine a chance to notice the squad and finish.
    Frames(1);
    EXPECT_EQ(tutorial->GetRoutineStep(), TutorialManager::RoutineStep::Finished);
    // The handlers it added live on: the marker still rides along.
    ASSERT_NE(tutorial->DefendMarker(), nullptr);
    EXPECT_TRUE(tutorial->DefendMarker()->activeInHierarchy());
}

// After each tower's fall in turn: the two markers and the arrow.
struct Fall {
    // Index into the current stage's towers, from 0. The other three fields are what must be
    // visible one frame after this tower has fallen.
    int tower;
    bool first;
    bool second;
    bool arrow;
};
// The falls run one after another in the same scene, so each expectation includes the effect of
// the falls before it. The name becomes the suffix of the test's name.
struct MarkerCase {
    const char* name;
    std::vector<Fall> falls;
};
void PrintTo(const MarkerCase& c, std::ostream* out) {
    *out << c.name;
}

class TutorialMarkerTest : public TutorialTest, public ::testing::WithParamInterface<MarkerCase> {};

// Starts with the first marker up and the second hidden, then fells the towers in the case's order
// and compares both markers and the arrow after each fall.
TEST_P(TutorialMarkerTest, TheTowerMarkersFollowTheFallsInOrder) {
    BootWith(/*tutorialPassed=*/false);
    ASSERT_TRUE(container->Arena()->TutorialHelperHanded());
    const TutorialHelper* helper = tutorial->GetHelper();
    ASSERT_NE(helper, nullptr);
    EXPECT_TRUE(helper->FirstMarkerShown()) << "the first tower is marked from the start";
    EXPECT_FALSE(helper->SecondMarkerShown());
    // A tower's marker shows no count: its text stays as authored.
    ASSERT_TRUE(helper->targetTower_01 && helper->targetTower_01->tapText);
    EXPECT_EQ(helper->targetTower_01->tapText->GetComponent<WorldText>()->text, "TAP");
    TapPlay();
    for (const Fall& fall : GetParam().falls) {
        // Far more damage than a tower is expected to hold, so one hit is one fall.
        TowerAt(static_cast<std::size_t>(fall.tower)).TakeDamage(100000);
        Frames(1);
        // Lives until the end of this pass of the loop, so a failure names the tower whose fall it
        // belongs to.
        SCOPED_TRACE("after tower " + std::to_string(fall.tower) + " fell");
        EXPECT_EQ(helper->FirstMarkerShown(), fall.first);
        EXPECT_EQ(helper->SecondMarkerShown(), fall.second);
        EXPECT_EQ(tutorial->ArrowShown(), fall.arrow);
    }
}

// In the first case, tower 0 falling swaps the first marker for the second and brings up the
// arrow. Tower 1 falling then hides the second marker, while the arrow stays because it goes by
// its own timer and not by the falls.
INSTANTIATE_TEST_SUITE_P(
    Tutorial, TutorialMarkerTest,
    ::testing::Values(MarkerCase{"FirstThenSecond", {{0, false, true, true}, {1, false, false, true}}},
                      // The second tower's fall is not watched before the
                      // first's: its marker comes up once the first falls.
                      MarkerCase{"SecondThenFirst", {{1, true, false, false}, {0, false, true, true}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TutorialTest, TheArrowGoesFiveSecondsAfterTheFirstTowerFalls) {
    BootWith(/*tutorialPassed=*/false);
    TapPlay();
    // This reference tests false once the node has been destroyed, which is how the end of the
    // test tells destroyed from merely hidden.
    const Ref<Node> arrow(tutorial->arrow.Get());
    ASSERT_TRUE(arrow);
    EXPECT_FALSE(arrow->activeSelf());
    TowerAt(0).TakeDamage(100000);
    Frames(1);
    EXPECT_TRUE(arrow->activeSelf());
    // The two waits put the checks about 0.2 seconds before and after ArrowSeconds. The margin
    // keeps the frame already spent above, and frame rounding, from deciding the result.
    Seconds(TutorialManager::ArrowSeconds - 0.2);
    EXPECT_TRUE(arrow);
    Seconds(0.4);
    EXPECT_FALSE(arrow) << "destroyed";
}

// The last field is the value tutorialPassed must have in the record after the result.
struct ResultCase {
    const char* name;
    GameResult result;
    bool passed;
};
void PrintTo(const ResultCase& c, std::ostream* out) {
    *out << c.name;
}

class TutorialResultTest : public TutorialTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(TutorialResultTest, EitherResultGivesOneRangedCreatureAndOnlyAWinPassesTheTutorial) {
    const ResultCase& c = GetParam();
    BootWith(/*tutorialPassed=*/false);
    // Kept as a copy, so the later checks of the record compare against the same id throughout.
    const std::string ranged = creatures->baseRanged->creatureID;
    // Starting from none, the later count of 1 shows that exactly one creature was given.
    ASSERT_EQ(RangedOnBoard(), 0);
    TapPlay();
    Seconds(TutorialManager::DefendMarkerDelay + 0.1);
    ASSERT_EQ(tutorial->GetRoutineStep(), TutorialManager::RoutineStep::Defend);
    Cortege* cortege = creatures->CortegeInGame();
    ASSERT_NE(cortege, nullptr);

    // Opened before the result is reported, so that the end message is caught if it is written.
    Console::Capture capture;
    // The two results arrive by different routes: a defeat comes from the cortege's own death,
    // while a win is raised directly on the event the handler listens to.
    if (c.result == GameResult::Lose) {
        // The floor keeps the cortege alive in a fight, but its death still reports.
        GameManager::State = GameState::ON;
        cortege->Die();
    } else {
        cortege->Result.Invoke(GameResult::Win);
    }
    EXPECT_TRUE(tutorial->ResultHandled());
    EXPECT_EQ(PlayerDataManager::SaveFile().tutorialPassed, c.passed);
    EXPECT_EQ(RangedOnBoard(), 1);
    EXPECT_EQ(RangedSaved(ranged), 1) << "the board is saved with it";
    EXPECT_EQ(capture.Contains("Tutorial End: "), c.passed);

    // A second report gives nothing more.
    cortege->Result.Invoke(c.result);
    EXPECT_EQ(RangedOnBoard(), 1);
    Frames(1);
    // The record on disk says the same after the frame's write.
    PlayerDataManager::Load();
    EXPECT_EQ(PlayerDataManager::SaveFile().tutorialPassed, c.passed);
    EXPECT_EQ(RangedSaved(ranged), 1);
}

INSTANTIATE_TEST_SUITE_P(Tutorial, TutorialResultTest,
                         ::testing::Values(ResultCase{"Win", GameResult::Win, true},
                                           ResultCase{"Defeat", GameResult::Lose, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The saved tutorialStarted flag must not keep the routine from running again: as long as
// tutorialPassed is false, a reloaded scene is back at the play step, without a defend marker and
// with the first tower marked.
TEST_F(TutorialTest, AReloadInTheMiddleOfTheFirstLevelStartsItsRoutineAgainFromOnePlayTap) {
    BootWith(/*tutorialPassed=*/false);
    TapPlay();
    Seconds(TutorialManager::DefendMarkerDelay + 0.1);
    ASSERT_TRUE(PlayerDataManager::SaveFile().tutorialStarted);

    scene->RequestReload();
    Frames(2);
    // The pointers from before the reload belong to the old scene; from here on the test uses the
    // new managers.
    Refresh();
    EXPECT_EQ(tutorial->CurrentLobbyStep(), TutorialManager::LobbyStep::Play);
    EXPECT_EQ(tutorial->DefendMarker(), nullptr);
    EXPECT_TRUE(PlayerDataManager::SaveFile().tutorialStarted);
    EXPECT_FALSE(PlayerDataManager::SaveFile().tutorialPassed);
    ASSERT_NE(tutorial->GetHelper(), nullptr);
    EXPECT_TRUE(tutorial->GetHelper()->FirstMarkerShown());

    TapPlay();
    Seconds(TutorialManager::DefendMarkerDelay + 0.1);
    ASSERT_NE(tutorial->DefendMarker(), nullptr);
    EXPECT_TRUE(tutorial->DefendMarker()->activeInHierarchy());
    // Compared with the cortege of the reloaded scene, so a marker tied to the old one would fail.
    EXPECT_EQ(tutorial->DefendMarker()->parent(), &creatures->CortegeInGame()->node());
}

TEST_F(TutorialTest, TheLobbyStepsMergeThenPurchaseAndSurviveAReloadBetweenThem) {
    // Enough coins from the start, so that the purchase step can follow the merge at once; without
    // them it would wait, as the next test shows.
    BootWith(/*tutorialPassed=*/true, /*coins=*/10000);
    Frames(1);
    ASSERT_EQ(tutorial->GetLobbyStep(), TutorialManager::LobbyStep::Merge);
    ASSERT_TRUE(FingerShown());
    // The finger stands on the first creature of the pair.
    const Canvas* canvas = RectTransform::CanvasOf(Finger()->node());
    ASSERT_NE(canvas, nullptr);
    // The cell is known as a screen pixel and the finger as a canvas point, so the pixel is
    // converted before the two are compared.
    const glm::vec2 cell0 = canvas->ScreenToCanvas(PixelOfCell(0));
    EXPECT_NEAR(FingerAt().x, cell0.x, 1.0f);
    EXPECT_NEAR(FingerAt().y, cell0.y, 1.0f);

    // Another window has the player's attention: the finger leaves it be.
    TapOn(*lobby->settings);
    Frames(2);
    EXPECT_FALSE(FingerShown());
    // One open window is the settings alone: the finger's window is neither left beside it nor
    // reopened over it.
    EXPECT_EQ(ui->OpenWindows().size(), 1u);
    ui->HideAllWindows();
    Frames(1);
    EXPECT_TRUE(FingerShown());

    // Merges the pair the finger pointed at, by dragging the second cell onto the first.
    DragCell(1, 0);
    EXPECT_TRUE(PlayerDataManager::SaveFile().tutorialMerged);
    // The merged kind's presentation comes first; the finger waits for it to end.
    ui->HideAllWindows();
    Frames(1);
    EXPECT_EQ(tutorial->GetLobbyStep(), TutorialManager::LobbyStep::Purchase);

    // Reloading between the two steps proves that the finished merge is read from the record and
    // not from the scene's memory.
    scene->RequestReload();
    Frames(2);
    Refresh();
    Frames(1);
    EXPECT_TRUE(PlayerDataManager::SaveFile().tutorialMerged);
    EXPECT_EQ(tutorial->GetLobbyStep(), TutorialManager::LobbyStep::Purchase) << "not the merge again";
    ASSERT_TRUE(FingerShown());
    const auto* shop = lobby->node().GetComponentInChildren<TutorialMeleeShopBtn>(true);
    ASSERT_NE(shop, nullptr);
    // The finger's target sits on the same node as the tier upgrade button, so the tap below is
    // the action the finger asks for.
    EXPECT_EQ(shop->node().GetComponent<Button>(), lobby->armyTierUpgradeBtn.Get());
    // The finger aims at the centre of the rectangle that GetParent returns, so that one is
    // measured here and not the button's own.
    const glm::vec2 button = RectTransform::CanvasRectOf(*shop->GetParent()).center();
    EXPECT_NEAR(FingerAt().x, button.x, 1.0f);
    EXPECT_NEAR(FingerAt().y, button.y, 1.0f);

    TapOn(*lobby->armyTierUpgradeBtn);
    Frames(1);
    EXPECT_EQ(PlayerDataManager::SaveFile().armyLevel, 1);
    EXPECT_TRUE(PlayerDataManager::SaveFile().tutorialPurchased);
    // With merge and purchase both recorded there is no step left, and the finger has to
    // disappear.
    EXPECT_EQ(tutorial->GetLobbyStep(), TutorialManager::LobbyStep::None);
    EXPECT_FALSE(FingerShown());
}

TEST_F(TutorialTest, ThePurchaseStepWaitsUntilThePlayerCanPay) {
    // Built by hand because BootWith cannot set tutorialMerged, which is needed to get past the
    // merge step.
    PlayerData record(0, 0);
    record.tutorialPassed = true;
    record.tutorialMerged = true;
    WriteSave(record);
    Boot();
    Refresh();
    Frames(1);
    EXPECT_EQ(tutorial->GetLobbyStep(), TutorialManager::LobbyStep::None);
    EXPECT_FALSE(FingerShown());
    // Adds exactly the first price to an empty purse, so the step must accept coins equal to the
    // price and must appear without a reload.
    PlayerDataManager::AddCoins(game->GetPrice(0));
    Frames(1);
    EXPECT_EQ(tutorial->GetLobbyStep(), TutorialManager::LobbyStep::Purchase);
    EXPECT_TRUE(FingerShown());
}

TEST_F(TutorialTest, BeforeTheTutorialIsPassedTheLobbyShowsNoFingerAndAMergeStillCounts) {
    BootWith(/*tutorialPassed=*/false, /*coins=*/10000);
    Frames(1);
    EXPECT_EQ(tutorial->CurrentLobbyStep(), TutorialManager::LobbyStep::Play);
    EXPECT_FALSE(FingerShown());
    EXPECT_TRUE(ui->OpenWindows().empty());
    // The merge is recorded although no finger asked for it, so a player who merges early is not
    // taught it again after passing the tutorial.
    DragCell(1, 0);
    EXPECT_TRUE(PlayerDataManager::SaveFile().tutorialMerged);
}

TEST_F(TutorialTest, AWorldArrowShowsOnlyWhileTheTutorialIsNotPassed) {
    // Each pass boots the scene afresh, because the arrow's visibility depends on the record the
    // scene started from.
    for (const bool passed : {false, true}) {
        SCOPED_TRACE(passed ? "passed" : "not passed");
        BootWith(passed);
        auto node = std::make_unique<Node>("Pointer");
        node->AddComponent<ArrowWorld>();
        // The scene takes ownership of the node, and the reference stays usable for the rest of
        // this pass.
        Node& arrow = scene->AddRoot(std::move(node));
        Frames(1);
        EXPECT_EQ(arrow.activeSelf(), !passed);
    }
    // The first arena's arrow over its road stands with the tower markers.
    const Node* helper = container->Arena()->CurrentArenaLevel()->GetTutorialHelper();
    // The container is from the last pass, with the tutorial passed, so the helper node is
    // inactive here and its arrow is looked up under an inactive node.
    ASSERT_NE(helper, nullptr);
    EXPECT_NE(helper->GetComponentInChildren<ArrowWorld>(true), nullptr);
}

TEST_F(TutorialTest, OnALaterStageOfTheFirstArenaTheMarkersStandOverThatStagesTowers) {
    PlayerData record(0, 0);
    // Index 1 is the second stage of the first arena; the assertion after the boot confirms that
    // this stage was really loaded.
    record.stageCurrent = 1;
    WriteSave(record);
    Boot();
    Refresh();
    ASSERT_EQ(container->Arena()->StageCurrentData(), &config->arenas.front().stages.at(1));
    const TutorialHelper* helper = tutorial->GetHelper();
    ASSERT_NE(helper, nullptr);
    // The helper must hold the towers of the stage being played. With towers of stage 0 the
    // markers would stand in the wrong place and wait for falls that do not come.
    ASSERT_EQ(helper->tower_01.Get(), &TowerAt(0));
    ASSERT_EQ(helper->tower_02.Get(), &TowerAt(1));
    // A marker hangs markerHeight straight above its tower, checked here as a distance of nearly
    // zero from that point.
    const glm::vec3 over = TowerAt(0).node().position() + glm::vec3(0.0f, helper->markerHeight, 0.0f);
    EXPECT_NEAR(glm::distance(helper->targetTower_01->node().position(), over), 0.0f, 1e-3f);
    EXPECT_TRUE(helper->FirstMarkerShown());
    TapPlay();
    // The order of the markers is the same as on the first stage: the fall of tower 0 brings up
    // the second marker.
    TowerAt(0).TakeDamage(100000);
    Frames(1);
    EXPECT_TRUE(helper->SecondMarkerShown());
}

} // namespace
