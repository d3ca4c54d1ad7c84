// The bought companion as the player sees it on the real game scene and the shipped content:
// in the arena it keeps beside the convoy, on the view, until it turns back for home, and each of its
// heals shows (a swell, a green burst, the chime, the health given back as "+N").
#include "game/arena/CompanionEscort.h"
#include "game/arena/CompanionHealShow.h"
#include "game/arena/CompanionHealer.h"
#include "game/arena/CompanionManager.h"
#include "game/arena/Cortege.h"
#include "game/army/CreatureManager.h"
#include "game/core/GameManagerStatics.h"
#include "game/creatures/Creature.h"
#include "game/creatures/DamageNumber.h"
#include "game/creatures/TapPulse.h"
#include "game/data/SoundNames.h"
#include "game/ui/InterfaceSceneFixture.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/camera/Camera.h"
#include "platform/device/Sound.h"
#include "platform/loop/Time.h"
#include "platform/ui/WorldText.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Fenwold;
using Fenwold::Testing::InterfaceSceneFixture;

namespace {

constexpr double Frame = 1.0 / 60.0;

class CompanionEscortTest : public InterfaceSceneFixture {
protected:
    // A player past the tutorial who bought a companion and started the level: the arena
    // is in play.
    void StartLevelWithCompanion() {
        PlayerData data(0, 1000);
        data.tutorialPassed = true;
        WriteSave(data);
        Boot();
        companions = container->Companion();
        ASSERT_NE(companions, nullptr);
        companions->AddCompanion();
        companion = companions->_companionHealer;
        ASSERT_TRUE(companion && companion->node().inPlay());
        game->OnTapToPlay();
        ASSERT_TRUE(RunUntil([] { return GameManager::State == GameState::Move; }, 15.0));
        for (const auto& root : scene->roots()) {
            for (Cortege* c : root->GetComponentsInChildren<Cortege>()) {
                convoy = c->isCortege ? c : convoy;
            }
        }
        ASSERT_NE(convoy, nullptr);
    }
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0, n = static_cast<int>(seconds / Frame); i < n && !done(); ++i) {
            Frames(1);
        }
        return done();
    }
    // The green "+N" texts rising now.
    std::vector<std::string> HealNumbers() const {
        std::vector<std::string> texts;
        for (const auto& root : scene->roots()) {
            if (root->IsDestroyed() || !root->GetComponent<DamageNumber>()) {
                continue;
            }
            const WorldText* text = root->GetComponent<WorldText>();
            if (text && !text->text.empty() && text->text[0] == '+' && text->color.g > 0.9f &&
                text->color.r < 0.5f) {
                texts.push_back(text->text);
            }
        }
        return texts;
    }

    CompanionManager* companions = nullptr;
    Ref<CompanionHealer> companion;
    Cortege* convoy = nullptr;
};

TEST_F(CompanionEscortTest, ThroughTheLevelItKeepsBesideTheConvoyOnTheView) {
    StartLevelWithCompanion();
    const CompanionEscort* escort = companion->node().GetComponent<CompanionEscort>();
    ASSERT_NE(escort, nullptr);
    EXPECT_EQ(escort->offset, config->companion.escortOffset);
    // It catches up with the convoy soon after the level starts, then keeps to it while the
    // convoy drives on.
    Seconds(2.0);
    const Camera* camera = Camera::Main(scene);
    ASSERT_NE(camera, nullptr);
    const glm::vec3 convoyStart = convoy->node().position();
    int looks = 0;
    while (companion && !companion->TurnedBack() && GameManagerStatics::ArenaInPlay() && looks < 80) {
        SCOPED_TRACE("at " + std::to_string(Time::time()) + " s");
        const glm::vec3 at = companion->node().position();
        const glm::vec3 place = convoy->node().position() + escort->offset;
        EXPECT_LT(glm::length(at - place), 1.5f);
        const glm::vec3 pixel = camera->WorldToScreenPoint(at);
        EXPECT_GT(pixel.z, 0.0f);
        EXPECT_GT(pixel.x, 0.1f * float(camera->pixelWidth()));
        EXPECT_LT(pixel.x, 0.9f * float(camera->pixelWidth()));
        EXPECT_GT(pixel.y, 0.1f * float(camera->pixelHeight()));
        EXPECT_LT(pixel.y, 0.9f * float(camera->pixelHeight()));
        Seconds(0.5);
        ++looks;
    }
    EXPECT_GE(looks, 20) << "ended " << ToString(GameManager::State);
    EXPECT_GT(glm::length(convoy->node().position() - convoyStart), 10.0f) << "the convoy drove on";
}

TEST_F(CompanionEscortTest, TurnedBackItLeavesTheConvoyAndFliesHome) {
    // A companion the save kept with six seconds left: it turns back early in the level.
    PlayerData data(0, 1000);
    data.tutorialPassed = true;
    data.companionTime = 6.0f;
    WriteSave(data);
    Boot();
    companions = container->Companion();
    companion = companions->ActiveCompanion();
    ASSERT_TRUE(companion);
    game->OnTapToPlay();
    ASSERT_TRUE(RunUntil(
        [&] { return companion && companion->node().GetComponent<CompanionEscort>()->escorting(); }, 15.0));
    ASSERT_TRUE(RunUntil([&] { return !companion || companion->TurnedBack(); }, 10.0));
    ASSERT_TRUE(companion);
    const glm::vec3 home = companion->startPosition;
    const float before = glm::length(companion->node().position() - home);
    Seconds(1.0);
    ASSERT_TRUE(companion) << "removed two seconds after turning back, not before";
    // A flight step each 0.02 s wait, which spans two frames of 1/60 s: 3 units a second.
    EXPECT_NEAR(before - glm::length(companion->node().position() - home), 3.0f, 0.3f)
        << "a second of its own flight home, nothing pulling it back to the convoy";
}

TEST_F(CompanionEscortTest, EachHealSwellsBurstsChimesAndSendsUpTheHealthItGave) {
    StartLevelWithCompanion();
    Creature* unit = container->Creatures()->SpawnPlayerUnit();
    ASSERT_NE(unit, nullptr);
    unit->TakeDamage(30);
    const int lost = unit->MaxHealth() - unit->Stats().health;
    ASSERT_GT(lost, 0);
    Frames(1);
    const int chimes = Sound::Count(SoundNames::Heal);
    const std::size_t numbersBefore = HealNumbers().size();

    companion->HealCharacters();
    Frames(1);
    const auto* show = companion->node().GetComponent<CompanionHealShow>();
    ASSERT_NE(show, nullptr);
    ASSERT_NE(show->burst.Get(), nullptr);
    EXPECT_TRUE(show->burst->isPlaying());
    EXPECT_EQ(show->burst->node().parent(), &companion->node()) << "the burst is the companion's own";
    const TapPulse* pulse = companion->node().GetComponent<TapPulse>();
    ASSERT_NE(pulse, nullptr);
    EXPECT_TRUE(pulse->playing());
    EXPECT_EQ(Sound::Count(SoundNames::Heal), chimes + 1);
    const std::vector<std::string> numbers = HealNumbers();
    ASSERT_EQ(numbers.size(), numbersBefore + 1);
    EXPECT_EQ(numbers.back(), "+" + std::to_string(companion->HealthRestored()));
    EXPECT_GT(companion->HealthRestored(), 0);

    // With the army whole, a heal still shows and sounds, but gives back nothing to count.
    unit->Heal(unit->MaxHealth());
    Seconds(1.0);
    const std::size_t settled = HealNumbers().size();
    companion->HealCharacters();
    Frames(1);
    EXPECT_EQ(Sound::Count(SoundNames::Heal), chimes + 2);
    EXPECT_EQ(HealNumbers().size(), settled);
    EXPECT_EQ(show->shown(), companion->HealsDone());
}

} // namespace
