// The cortege's gun and its shell: damage from the save record, the 25-step aim that ends
// in a shell at the muzzle, overlapping shots, the shell's flight and its removal once it
// has flown its lifetime without meeting a tower.

#include "CortegeTestScene.h"

#include "game/arena/BezierMotion.h"
#include "game/arena/CortegeAttack.h"
#include "game/arena/CortegeProjectile.h"
#include "game/arena/Tower.h"
#include "platform/physics/BoxCollider.h"

#include <cmath>
#include <string_view>
#include <vector>

using namespace Fenwold;
using namespace Fenwold::Testing;

namespace {

float AngleBetweenDegrees(const glm::vec3& a, const glm::vec3& b) {
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

class CortegeGun : public CortegeTest {
protected:
    std::vector<CortegeProjectile*> Shells() const {
        std::vector<CortegeProjectile*> shells;
        for (const auto& root : scene.roots()) {
            if (!root->IsDestroyed()) {
                if (CortegeProjectile* shell = root->GetComponent<CortegeProjectile>()) {
                    shells.push_back(shell);
                }
            }
        }
        return shells;
    }
    // A live root named `name` (template copies keep the template's name), or nullptr.
    Node* Root(std::string_view name) const {
        for (const auto& root : scene.roots()) {
            if (!root->IsDestroyed() && root->name() == name) {
                return root.get();
            }
        }
        return nullptr;
    }
};

} // namespace

TEST_F(CortegeGun, ShellDamageIsTheBasePlusTheUpgradesAtCreation) {
    PlayerData record = Record();
    record.cortegePower = 3;
    Save(record);
    Cortege& cortege = Spawn();
    EXPECT_EQ(cortege.CortegeAttack()->Damage(), 40 + 5 * 3);
}

TEST_F(CortegeGun, AShotAimsForTwentyFiveFixedStepsThenFiresFromTheMuzzle) {
    Save(Record());
    Cortege& cortege = Spawn();
    CortegeAttack& gun = *cortege.CortegeAttack();
    Node& turret = *gun._turret;
    const glm::vec3 target(30, 0, 0); // a quarter turn to the right, a little below
    const float before = AngleBetweenDegrees(turret.forward(), target - cortege.node().position());
    ASSERT_GT(before, 80.0f);

    gun.Shoot(target);
    Frames(24);
    EXPECT_TRUE(Shells().empty());
    // Factor 0.92 applied so far: most of the turn, not all of it.
    EXPECT_LT(AngleBetweenDegrees(turret.forward(), target - cortege.node().position()), before * 0.2f);
    Frames(1);
    const std::vector<CortegeProjectile*> shells = Shells();
    ASSERT_EQ(shells.size(), 1u);
    const CortegeProjectile& shell = *shells[0];
    EXPECT_EQ(shell.Damage(), gun.Damage());
    EXPECT_EQ(shell.node().parent(), nullptr);
    // Made at the muzzle with its facing; the shell's first flight step comes next step.
    const Node& muzzle = *gun._projectailSpawnpoint;
    EXPECT_LT(glm::distance(shell.node().position(), muzzle.position()), 1e-3f);
    EXPECT_LT(AngleBetweenDegrees(shell.node().forward(), muzzle.forward()), 0.01f);
    // The turret stopped at factor 0.96 of the way.
    const float after = AngleBetweenDegrees(turret.forward(), target - cortege.node().position());
    EXPECT_GT(after, 0.5f);
    EXPECT_LT(after, before * 0.1f);
}

TEST_F(CortegeGun, TwoShotsInQuickSuccessionFireTwoShells) {
    Save(Record());
    Cortege& cortege = Spawn();
    cortege.CortegeAttack()->Shoot({20, 0, 20});
    Frames(3);
    cortege.CortegeAttack()->Shoot({-20, 0, 20});
    Frames(22);
    EXPECT_EQ(Shells().size(), 1u);
    Frames(3);
    EXPECT_EQ(Shells().size(), 2u);
}

TEST_F(CortegeGun, AShellFliesAlongItsFacingAndIsRemovedAfterItsLifetime) {
    Save(Record());
    Cortege& cortege = Spawn();
    cortege.CortegeAttack()->Shoot({0, 1.8f, 40}); // straight ahead
    Frames(25);
    ASSERT_EQ(Shells().size(), 1u);
    CortegeProjectile& shell = *Shells()[0];
    const glm::vec3 start = shell.node().position();
    const glm::vec3 facing = shell.node().forward();
    Frames(10);
    EXPECT_LT(glm::distance(shell.node().position(), start + facing * (shell._speed * Step * 10.0f)), 1e-3f);

    const int lifetimeSteps = static_cast<int>(std::lround(shell.lifetime / Step));
    Frames(lifetimeSteps - 12);
    EXPECT_EQ(Shells().size(), 1u);
    Frames(3);
    EXPECT_TRUE(Shells().empty());
}

TEST_F(CortegeGun, AShellThatMeetsATowerDamagesItShowsItsHitAndIsGone) {
    Save(Record());
    Cortege& cortege = Spawn();
    Node& towerNode = scene.CreateRoot("Tower");
    towerNode.SetPosition({0, 2, 25});
    auto& volume = towerNode.AddComponent<BoxCollider>(glm::vec3(4.0f, 6.0f, 4.0f));
    auto& tower = towerNode.AddComponent<Tower>();
    tower._collider = &volume;
    const int health = tower.Health();
    // Scenery on the way is flown through.
    Node& crate = scene.CreateRoot("Crate");
    crate.SetPosition({0, 1.8f, 10});
    crate.AddComponent<BoxCollider>(glm::vec3(2.0f));

    cortege.CortegeAttack()->Shoot(towerNode.position());
    Frames(25);
    ASSERT_EQ(Shells().size(), 1u);
    // 30 units a second from about 2 ahead: the tower's face, 21 further, within 40 steps.
    Frames(40);
    EXPECT_TRUE(Shells().empty());
    EXPECT_EQ(tower.Health(), health - cortege.CortegeAttack()->Damage());
    Node* effect = Root(CortegeTemplates::ShellHitTemplate);
    ASSERT_NE(effect, nullptr);
    EXPECT_NEAR(effect->position().z, 23.0f, 1.0f);
    Frames(51); // one second later it is gone
    EXPECT_EQ(Root(CortegeTemplates::ShellHitTemplate), nullptr);
}
