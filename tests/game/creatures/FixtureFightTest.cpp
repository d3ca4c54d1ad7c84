#include "CreatureFixture.h"

#include "game/content/ContentLoader.h"
#include "game/creatures/CreatureStrategy.h"
#include "tests/platform/support/CaseNames.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace Fenwold::Testing {
namespace {

// Stands and fights, as the attack behaviour does: faces its target, keeps the attack
// animation on and attacks whenever the cooldown lets it.
class StandAndFight : public CreatureStrategy {
public:
    explicit StandAndFight(Creature& self) : _self(self) {}

    void Act() override {
        AliveCreature* target = _self.Target();
        if (!target) {
            return;
        }
        if (!target->IsAlive) {
            _self.OnGetNewTarget.Invoke(_self);
            return;
        }
        Node& node = _self.node();
        node.SetRotation(Node::LookRotation(target->node().position() - node.position()));
        _self.TriggerUnlessIn("ATTACK", "ATTACK");
        _self.Attack();
    }

private:
    Creature& _self;
};

// The shipped content's kinds on a small field: one player unit against one enemy.
class FixtureFight : public CreatureTest {
protected:
    void SetUp() override {
        CreatureTest::SetUp();
        ContentLoader::Result content = ContentLoader::Load(FENWOLD_CONTENT_DIR);
        ASSERT_TRUE(content.Ok()) << (content.errors.empty() ? "" : content.errors.front());
        shipped = content.config;
        fieldRuntime = std::make_unique<Runtime>();
        field = &fieldRuntime->scene();
        CreatureTemplates::Build(*field, *shipped);
    }
    void TearDown() override {
        field = nullptr;
        fieldRuntime.reset();
        CreatureTest::TearDown();
    }

    Creature& Enter(const char* kind, bool playerTeam, glm::vec3 position) {
        Node& node = field->Instantiate(*field->GetTemplate(CreatureTemplates::CreatureTemplate), position,
                                        glm::quat(1, 0, 0, 0));
        Creature& c = *node.GetComponent<Creature>();
        c.ApplyNewData(shipped->FindCreature(kind));
        if (playerTeam) {
            c.inPlayerTeam = true;
        } else {
            c.Initialize(false);
        }
        return c;
    }

    std::shared_ptr<const ConfigMaster> shipped;
    // A second scene with its own services beside the fixture's.
    std::unique_ptr<Runtime> fieldRuntime;
    Scene* field = nullptr;
};

struct Duel {
    const char* unit;
    const char* enemy;
    int hitsToKill;
    int coins;
};

void PrintTo(const Duel& c, std::ostream* out) {
    *out << c.unit << "Against" << c.enemy;
}

class FixtureFights : public FixtureFight, public ::testing::WithParamInterface<Duel> {};

TEST_P(FixtureFights, APlayerUnitFightsAnEnemyToItsDeathThroughProjectilesAndContacts) {
    const Duel& c = GetParam();
    Creature& unit = Enter(c.unit, true, {0, 0, 0});
    Creature& orc = Enter(c.enemy, false, {0, 0, 2.5f});
    const int enemyDamage = orc.Stats().damage;
    const int unitHealth = unit.Stats().health;
    // Each asks for the other while it lives, as the army manager's target query does.
    auto pair = [](Creature& self, Creature& other) {
        const Ref<Creature> foe(&other);
        self.OnGetNewTarget.Add(
            [foe](Creature& asking) { asking.target = foe && foe->IsAlive ? foe.Get() : nullptr; });
    };
    pair(unit, orc);
    pair(orc, unit);
    int deaths = 0;
    int unitHits = 0;
    int orcHits = 0;
    orc.OnDie.Add([&](Creature&) { ++deaths; });
    unit.OnTakeDamage.Add([&] { ++unitHits; });
    orc.OnTakeDamage.Add([&] { ++orcHits; });
    unit.ChangeStrategyTo(std::make_unique<StandAndFight>(unit));
    orc.ChangeStrategyTo(std::make_unique<StandAndFight>(orc));

    const Ref<Node> body(&orc.node());
    double seconds = 0.0;
    while (orc.IsAlive && seconds < 20.0) {
        fieldRuntime->RunFrame(FrameDt);
        seconds += FrameDt;
    }
    ASSERT_FALSE(orc.IsAlive) << "the fight did not end in 20 s";
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(orcHits, c.hitsToKill);
    EXPECT_EQ(Coins(), c.coins) << "every hit pays its damage, the overkill too";
    EXPECT_TRUE(unit.IsAlive);
    EXPECT_EQ(unit.Stats().health, unitHealth - enemyDamage * unitHits);
    EXPECT_GT(unitHits, 0) << "the enemy struck back";

    // Afterwards: no more hits either way, the shots are gone and the body dissolves.
    const int unitHitsAtDeath = unitHits;
    for (int i = 0; i < 60 * 8; ++i) {
        fieldRuntime->RunFrame(FrameDt);
    }
    EXPECT_EQ(unitHits, unitHitsAtDeath);
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(body) << "the dead orc's body left the field";
    for (const auto& root : field->roots()) {
        EXPECT_TRUE(root->IsDestroyed() || !root->GetComponent<Projectile>()) << "a stray projectile";
    }
    EXPECT_TRUE(unit.IsAlive);
}

INSTANTIATE_TEST_SUITE_P(Creatures, FixtureFights,
                         ::testing::Values(
                             // Both strike at the hit moment of their attack animation: 18 a hit on 100 / 2.
                             Duel{"Swordsman", "Orc", 3, 54},
                             // A slinger shoots on its cooldown, 8 a hit on a goblin of 50 / 2.
                             Duel{"Slinger", "Goblin", 4, 32}),
                         [](const auto& info) {
                             return std::string(info.param.unit) + "Against" + info.param.enemy;
                         });

} // namespace
} // namespace Fenwold::Testing
