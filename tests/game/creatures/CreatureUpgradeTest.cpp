/*
 * Checks the merge of a creature into the next kind of its chain, and how its target decides its
 * range. Upgrade is followed through its events, the save record, the unlocked flag, the new stats
 * and skin, and a short effect. The highest tier reached is kept per chain, melee and ranged
 * apart, and decides whether a merge counts as an unlock. The old skin and the effect need frames
 * to disappear, so those checks come after frames have run.
 */
#include "CreatureFixture.h"

#include "game/creatures/SkinRenderers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Fenwold::Testing {
namespace {

using CreatureTargets = CreatureTest;

// A lobby creature of `kind` with every event it raises written to `events`.
struct Recorded {
    Creature* creature = nullptr;
    std::vector<std::string> events;
};

class CreatureUpgradeChain : public CreatureTest {
protected:
    // The handlers write into the fixture's single `recorded`, so a test should call this once; a
    // second creature would mix its events with the first one's. Each entry holds the ID at the
    // moment of the event, which shows whether the kind had changed yet.
    Recorded& Lobby(const char* kind) {
        Creature& c = Spawn(kind, true, {0, 0, 0});
        c.InitializeLobby();
        recorded.creature = &c;
        c.OnUnlock.Add(
            [this](const CreatureData* next) { recorded.events.push_back("OnUnlock " + next->creatureID); });
        c.OnUpgrade.Add([this] { recorded.events.push_back("OnUpgrade " + recorded.creature->ID()); });
        c.OnSaveNeeded.Add([this] { recorded.events.push_back("OnSaveNeeded " + recorded.creature->ID()); });
        return recorded;
    }
    Recorded recorded;
};

TEST_F(CreatureUpgradeChain, TheFirstMergeIntoAKindUnlocksItAndSavesTheTier) {
    Recorded& r = Lobby("Knight");
    Frames(1);
    r.creature->TakeDamage(30);
    r.creature->Upgrade();
    // The order matters to listeners: OnUpgrade still sees the old kind, while OnSaveNeeded comes
    // after the change and sees the new one.
    EXPECT_EQ(r.events,
              (std::vector<std::string>{"OnUnlock Paladin", "OnUpgrade Knight", "OnSaveNeeded Paladin"}));
    EXPECT_TRUE(Kind("Paladin").unlocked);
    EXPECT_EQ(PlayerDataManager::SaveFile().lastUpgradeMelee, 1);
    EXPECT_EQ(PlayerDataManager::SaveFile().lastUpgradeShooter, 0);
    PlayerDataManager::Flush(); // as at the end of the frame
    ASSERT_TRUE(Storage::Exists("save.json"));
    EXPECT_NE(Storage::Read("save.json")->find("\"lastUpgradeMelee\":1"), std::string::npos);
    // The new kind at full health, with its own skin once the old one is gone.
    EXPECT_EQ(r.creature->ID(), "Paladin");
    // The 30 damage taken as a Knight is not carried over: health is 150, not 120.
    EXPECT_EQ(r.creature->Stats().health, 150);
    EXPECT_EQ(r.creature->MaxHealth(), 150);
    Frames(1);
    const Node* skin = SkinModelOf(r.creature->_visual.Get());
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->name(), "Skins/Paladin");
    // The count is taken after a frame, when the old skin has left and only the new one hangs
    // under the visual.
    EXPECT_EQ(r.creature->_visual->childCount(), 1u);
    // The upgrade effect shows for 1 s where the creature stands.
    const Ref<Node> vfx(Root(CreatureTemplates::UpgradeEffectTemplate));
    EXPECT_TRUE(vfx);
    Seconds(1.1);
    EXPECT_FALSE(vfx);
}

TEST_F(CreatureUpgradeChain, AKindAlreadyReachedUpgradesWithoutUnlocking) {
    // Ranged chains count in lastUpgradeShooter.
    Recorded& r = Lobby("Bowman");
    r.creature->Upgrade();
    EXPECT_EQ(PlayerDataManager::SaveFile().lastUpgradeShooter, 1);
    // Cleared by hand after the first merge set the record to 1, so a second unlock would show up
    // in the flag as well as in the event.
    Kind("Longbow").unlocked = false;
    r.events.clear();

    Creature& second = Spawn("Bowman", true, {3, 0, 0});
    int unlocks = 0;
    second.OnUnlock.Add([&](const CreatureData*) { ++unlocks; });
    second.Upgrade();
    EXPECT_EQ(unlocks, 0);
    EXPECT_FALSE(Kind("Longbow").unlocked);
    EXPECT_EQ(PlayerDataManager::SaveFile().lastUpgradeShooter, 1);
    EXPECT_EQ(second.ID(), "Longbow");
}

TEST_F(CreatureUpgradeChain, TheLastKindDoesNothingRaisesNothingSavesNothing) {
    Recorded& r = Lobby("Paladin");
    EXPECT_FALSE(r.creature->CanUpgrade());
    r.creature->Upgrade();
    EXPECT_TRUE(r.events.empty());
    EXPECT_EQ(r.creature->ID(), "Paladin");
    // Nothing may even mark the record as changed here, since the file's absence is what shows
    // that no save took place.
    EXPECT_FALSE(Storage::Exists("save.json"));
    EXPECT_EQ(Root(CreatureTemplates::UpgradeEffectTemplate), nullptr);
}

TEST_F(CreatureTargets, RangeDependsOnWhetherTheTargetIsTheCortege) {
    // A stand-in cortege: any AliveCreature marked as the cortege.
    struct Cortege : ComponentOf<Cortege, AliveCreature> {
        void TakeDamage(int) override {}
        void Die() override {}
    };
    // Paladin has a rangeCreature of 3 and a rangeCortege of 5, so the result shows which of the
    // two was used.
    Creature& unit = Spawn("Paladin", false, {0, 0, 0});
    Creature& other = Spawn("Knight", true, {0, 0, 3});
    Node& convoy = scene.CreateRoot("Cortege");
    Cortege& cortege = convoy.AddComponent<Cortege>();
    cortege.isCortege = true;

    int asked = 0;
    // The handler answers by setting `target` on the creature that asks; Target() then returns
    // what it finds there.
    unit.OnGetNewTarget.Add([&](Creature& self) {
        ++asked;
        self.target = &other;
    });
    EXPECT_EQ(unit.Range(), 3.0f) << "no target: rangeCreature";
    EXPECT_EQ(unit.Target(), &other) << "an empty target asks for one";
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(unit.Target(), &other);
    EXPECT_EQ(asked, 1) << "a target in hand asks nothing";
    EXPECT_EQ(unit.Range(), 3.0f);
    unit.target = &cortege;
    EXPECT_EQ(unit.Range(), 5.0f);
    // No frame runs after Destroy, so the target must count as empty at once, even before the node
    // is cleared away.
    scene.Destroy(&convoy);
    EXPECT_EQ(unit.Target(), &other) << "a destroyed target counts as empty";
    EXPECT_EQ(asked, 2);
}

} // namespace
} // namespace Fenwold::Testing
