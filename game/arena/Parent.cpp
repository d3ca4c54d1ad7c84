/*
 * Handles a squad as one body: its summed power, its centre, its contact capsule and zone marker,
 * and its formation slots. AddCreature ties each creature's ChangeHealth to UpdateCreaturePower,
 * which sums the squad, informs listeners and the label, and hands the health to CheckDie.
 * FindCenter serves both Follow, which draws the squad's node after its creatures during a fight,
 * and UpdateCenter, which places the marker and sizes the capsule. Entries in the creature list
 * can be empty, so the loops test each one before use.
 */
#include "game/arena/Parent.h"

#include "game/arena/BezierMotion.h"
#include "game/arena/PowerUI.h"
#include "game/creatures/Creature.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Node.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

namespace Fenwold {

namespace {

// The sizes for one creature count: the weight of the zone's blend shape, and the capsule radius
// before ContactFactor is applied.
struct SizeRow {
    float zoneScale;
    float capsuleRadius;
};

// By creature count 1 .. 15.
constexpr std::array<SizeRow, 15> SizeTable = {{{0.0f, 3.75f},
                                                {6.0f, 4.3f},
                                                {12.0f, 4.8f},
                                                {18.0f, 5.9f},
                                                {24.0f, 6.4f},
                                                {32.0f, 6.9f},
                                                {40.0f, 7.39f},
                                                {48.0f, 7.74f},
                                                {56.0f, 8.3f},
                                                {64.0f, 8.7f},
                                                {72.0f, 9.1f},
                                                {80.0f, 9.5f},
                                                {88.0f, 9.9f},
                                                {96.0f, 10.3f},
                                                {100.0f, 10.7f}}};
// No count, or more than the table holds: deliberately not the last row.
constexpr SizeRow OutOfTable{0.113f, 4.5f};

const SizeRow& RowFor(std::size_t count) {
    // Three creatures read index 2, which is 12.0 and 4.8, while 0 or 16 creatures get OutOfTable.
    // Zero is tested first because the unsigned count - 1 would wrap around.
    return count >= 1 && count <= SizeTable.size() ? SizeTable[count - 1] : OutOfTable;
}

} // namespace

float Parent::GetZoneScale(std::size_t count) {
    return RowFor(count).zoneScale;
}

float Parent::GetCapsuleRadius(std::size_t count) {
    return RowFor(count).capsuleRadius;
}

void Parent::SetPowerUI(PowerUI* powerUI) {
    _powerUI = powerUI;
}

void Parent::StartFight() {
    StartSequence(Follow());
}

Sequence Parent::Follow() {
    // The loop has no exit of its own and runs until its sequence is stopped. Each further
    // StartFight starts another loop beside it, which the counter records.
    ++_followLoops;
    for (;;) {
        co_await WaitForFixedUpdate();
        glm::vec3 centre;
        FindCenter(centre);
        node().SetPosition(BezierMotion::MoveTowards(node().position(), centre, FollowStep));
    }
}

void Parent::StartMove() {
    if (SkinnedMeshRenderer* zone = _redZone.Get()) {
        zone->node().SetActive(true);
    }
}

void Parent::Move(const glm::vec3& direction) {
    // A direction of almost no length gives no facing to look along, so the creatures keep the one
    // they have. This method only turns them and does not change their positions.
    if (glm::length(direction) < 1e-6f) {
        return;
    }
    for (const Ref<Creature>& creature : creatures) {
        if (Creature* c = creature.Get()) {
            c->node().SetRotation(Node::LookRotation(direction));
        }
    }
}

void Parent::AddCreature(Creature& creature) {
    // Joining does not refresh the power by itself; the sums take in the new creature at the next
    // UpdateCreaturePower.
    creature.ChangeHealth.Add(this, [this] { UpdateCreaturePower(); });
    creatures.emplace_back(&creature);
}

void Parent::UpdateCreaturePower() {
    // Summed wide: an instantly removed creature holds a health near the int minimum.
    std::int64_t damage = 0;
    std::int64_t health = 0;
    for (const Ref<Creature>& creature : creatures) {
        if (const Creature* c = creature.Get()) {
            damage += c->Stats().damage;
            health += c->Stats().health;
        }
    }
    // Health is held at 0 or above, while damage may stay negative. Three creatures with 100
    // health and 10 damage each give 300 and 30, and so a power of 330.
    const int healthSum =
        static_cast<int>(std::clamp<std::int64_t>(health, 0, std::numeric_limits<int>::max()));
    const int damageSum = static_cast<int>(
        std::clamp<std::int64_t>(damage, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    // A listener may destroy the squad during the event, so the Ref is tested before the label and
    // CheckDie use any member.
    const Ref<Parent> self(this);
    OnUpdatePower.Invoke(static_cast<int>(std::clamp<std::int64_t>(std::int64_t(healthSum) + damageSum,
                                                                   std::numeric_limits<int>::min(),
                                                                   std::numeric_limits<int>::max())));
    if (!self) {
        return;
    }
    if (PowerUI* label = _powerUI.Get()) {
        label->UpdateTexts(healthSum, damageSum);
    }
    CheckDie(healthSum);
}

void Parent::FindCenter(glm::vec3& centre) const {
    centre = glm::vec3(0.0f);
    bool any = false;
    float minX = 0.0f, maxX = 0.0f, minZ = 0.0f, maxZ = 0.0f;
    for (const Ref<Creature>& creature : creatures) {
        const Creature* c = creature.Get();
        if (!c) {
            continue;
        }
        const glm::vec3 p = c->node().position();
        // The first creature found sets all four bounds. Starting from the zeros instead would
        // stretch the box to the world origin.
        if (!any) {
            minX = maxX = p.x;
            minZ = maxZ = p.z;
            any = true;
            continue;
        }
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
    }
    if (any) {
        // This is the middle of the bounding box, not the average: creatures at x = 0, 1 and 10
        // give 5. The height is the squad node's own, so Follow does not raise or lower it.
        centre = glm::vec3((minX + maxX) * 0.5f, node().position().y, (minZ + maxZ) * 0.5f);
    }
}

void Parent::UpdateCenter(glm::vec3& centre) {
    FindCenter(centre);
    // The height comes from the last entry that still holds a creature, replacing the node's
    // height that FindCenter filled in.
    for (auto it = creatures.rbegin(); it != creatures.rend(); ++it) {
        if (const Creature* last = it->Get()) {
            centre.y = last->node().position().y;
            break;
        }
    }
    const std::size_t count = creatures.size();
    if (SkinnedMeshRenderer* zone = _redZone.Get()) {
        zone->SetBlendShapeWeight(0, GetZoneScale(count));
        Node& marker = zone->node();
        // Only x and z follow the squad; the marker keeps its own height.
        marker.SetPosition(glm::vec3(centre.x, marker.position().y, centre.z));
    }
    if (CapsuleCollider* capsule = _capsuleCollider.Get()) {
        capsule->SetRadius(ContactFactor * GetCapsuleRadius(count));
    }
}

bool Parent::GetFreePosition(Creature& occupier, Node*& slot) {
    slot = nullptr;
    for (CreaturePosition& position : _creaturePositions) {
        // The first slot without an occupier is taken, in list order. A slot whose creature has
        // been destroyed reads as free too, even without a call to DisoccupyPosition.
        if (!position.CreatureOccupier()) {
            position.OccupyPosition(Ref<Creature>(&occupier));
            // The slot can still be null when true is returned, if the position has no node
            // assigned, so callers need to check both.
            slot = position.Transform();
            return true;
        }
    }
    return false;
}

} // namespace Fenwold
