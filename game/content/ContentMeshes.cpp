#include "game/content/ContentMeshes.h"

#include "game/arena/CortegeTemplates.h"
#include "game/content/ArenaBuilder.h"
#include "game/content/ArenaScenery.h"
#include "platform/render/MeshLibrary.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace Fenwold {

namespace {

const glm::vec4 White{1.0f};
const glm::vec4 Skin{0.95f, 0.8f, 0.65f, 1.0f};
const glm::vec4 Dark{0.18f, 0.17f, 0.16f, 1.0f};
const glm::vec4 Steel{0.7f, 0.72f, 0.75f, 1.0f};
const glm::vec4 Wood{0.55f, 0.38f, 0.2f, 1.0f};

// Moves the vertex data instead of copying it, so a mesh passed with std::move is spent
// afterwards. Callers that need it twice must copy it first.
std::shared_ptr<const Mesh> Share(Mesh mesh) {
    return std::make_shared<const Mesh>(std::move(mesh));
}

// A person of `height`, in three sub-meshes for the skin's three material slots: body,
// arms and head (slot 0: the kind's own colour), legs (slot 1) and a cap (slot 2); an
// enemy's colouring paints the last two. Gear added after it joins the cap's sub-mesh.
Mesh Person(float height, float girth, const glm::vec4& head) {
    Mesh m;
    // The parts are shares of the height, stacked up from y = 0. For height 2 and girth 1 the legs
    // end at 0.84, the body ends at 1.56, and the head is centred at 1.8 with radius 0.26.
    const float leg = 0.42f * height;
    const float body = 0.36f * height;
    const float top = leg + body;
    // The square root lets the head grow more slowly than the body: a girth of 1.7 makes the head
    // only about 1.3 times as large.
    const float headRadius = 0.13f * height * std::sqrt(girth);
    m.AddBox({0.0f, leg + 0.5f * body, 0.0f}, {0.6f * girth, body, 0.35f * girth}, White);
    m.AddBox({-0.38f * girth, leg + 0.5f * body, 0.0f}, {0.16f * girth, body * 0.95f, 0.18f * girth}, White);
    m.AddBox({0.38f * girth, leg + 0.5f * body, 0.0f}, {0.16f * girth, body * 0.95f, 0.18f * girth}, White);
    m.AddSphere({0.0f, top + 0.12f * height, 0.0f}, headRadius, 4, 6, head);
    // What is added from here on belongs to the next material slot, so moving a part across a
    // BeginSubMesh call changes which material paints it.
    m.BeginSubMesh();
    const glm::vec4 trousers{0.6f, 0.6f, 0.6f, 1.0f};
    m.AddBox({-0.15f * girth, 0.5f * leg, 0.0f}, {0.22f * girth, leg, 0.25f * girth}, trousers);
    m.AddBox({0.15f * girth, 0.5f * leg, 0.0f}, {0.22f * girth, leg, 0.25f * girth}, trousers);
    m.BeginSubMesh();
    m.AddCylinder({0.0f, top + 0.12f * height + 0.35f * headRadius, 0.0f}, 1.05f * headRadius,
                  0.6f * headRadius, 0.8f * headRadius, 6, White);
    return m;
}

// A stone watchtower under a red pointed roof, its colours in its vertices: the red roof and
// banner mark it as the enemy's at a glance, the stone keeps it from reading as a block.
// Everything stays inside the TowerWidth x TowerHeight box the collider and the framing
// check use.
Mesh TowerMesh() {
    const float w = ArenaBuilder::TowerWidth;
    const float h = ArenaBuilder::TowerHeight;
    const glm::vec4 stone{0.74f, 0.7f, 0.64f, 1.0f};
    const glm::vec4 deepStone{0.52f, 0.49f, 0.45f, 1.0f};
    const glm::vec4 roof{0.74f, 0.17f, 0.12f, 1.0f};
    Mesh m;
    m.AddBox({0.0f, 0.05f * h, 0.0f}, {w, 0.1f * h, w}, deepStone); // the plinth
    m.AddBox({0.0f, 0.4f * h, 0.0f}, {0.86f * w, 0.62f * h, 0.86f * w}, stone);
    for (const float band : {0.32f, 0.58f}) {
        m.AddBox({0.0f, band * h, 0.0f}, {0.9f * w, 0.03f * h, 0.9f * w}, deepStone);
    }
    m.AddBox({0.0f, 0.74f * h, 0.0f}, {w, 0.06f * h, w}, deepStone); // the gallery under the roof
    m.AddCylinder({0.0f, 0.77f * h, 0.0f}, 0.5f * w, 0.0f, 0.23f * h, 8, roof);
    // Arrow slits on every side, the door and a banner over it on the front.
    for (int side = 0; side < 4; ++side) {
        const glm::quat turn =
            glm::angleAxis(glm::half_pi<float>() * float(side), glm::vec3(0.0f, 1.0f, 0.0f));
        const glm::vec3 out = turn * glm::vec3(0.0f, 0.0f, 0.43f * w + 0.01f);
        m.AddBox(out + glm::vec3(0.0f, 0.47f * h, 0.0f), {0.1f * w, 0.09f * h, 0.02f}, Dark, turn);
    }
    m.AddBox({0.0f, 0.12f * h, 0.43f * w + 0.01f}, {0.3f * w, 0.2f * h, 0.02f}, Dark); // the door
    m.AddBox({0.0f, 0.64f * h, 0.43f * w + 0.02f}, {0.24f * w, 0.1f * h, 0.02f}, roof);
    return m;
}

Mesh TankHull(int tier) {
    // Each tier is 12% larger than tier 0, so tier 2 is scaled by 1.24. Positions and sizes share
    // the factor, which keeps the tracks' undersides at y = 0.
    const float s = 1.0f + 0.12f * float(tier);
    Mesh m;
    m.AddBox({0.0f, 0.75f * s, 0.0f}, {2.2f * s, 0.8f * s, 4.6f * s}, White);
    m.AddBox({-1.25f * s, 0.45f * s, 0.0f}, {0.55f * s, 0.9f * s, 5.0f * s}, Dark);
    m.AddBox({1.25f * s, 0.45f * s, 0.0f}, {0.55f * s, 0.9f * s, 5.0f * s}, Dark);
    m.AddBox({0.0f, 1.2f * s, 2.1f * s}, {1.6f * s, 0.15f * s, 0.4f * s}, White);
    return m;
}

// Stands on the turret bone, which sits on the hull's top.
Mesh TankTurret(int tier) {
    const float s = 1.0f + 0.12f * float(tier);
    Mesh m;
    m.AddCylinder({0.0f, -0.45f * s, 0.0f}, 0.95f * s, 0.8f * s, 0.6f * s, 8, White);
    m.AddRod({0.0f, 0.0f, 0.6f * s}, {0.0f, 0.2f, 2.0f}, 0.14f * s, 6, Steel);
    return m;
}

// Piece i adds plates: side skirts, then a front plate, then a roof plate.
Mesh Armour(int piece) {
    Mesh m;
    const glm::vec4 plate{0.55f, 0.55f, 0.5f, 1.0f};
    m.AddBox({-1.55f, 0.8f, 0.0f}, {0.12f, 0.7f, 4.4f}, plate);
    m.AddBox({1.55f, 0.8f, 0.0f}, {0.12f, 0.7f, 4.4f}, plate);
    // The tests add up instead of choosing one case: piece 0 gives two boxes, piece 1 three and
    // piece 2 four. A higher piece is therefore a complete set, not an extra to lay over the lower
    // ones.
    if (piece >= 1) {
        m.AddBox({0.0f, 0.9f, 2.45f}, {2.6f, 0.8f, 0.15f}, plate, glm::angleAxis(0.4f, glm::vec3(1, 0, 0)));
    }
    if (piece >= 2) {
        m.AddBox({0.0f, 1.25f, -0.8f}, {2.3f, 0.1f, 2.4f}, plate);
    }
    return m;
}

Mesh ProjectileMesh(const CreatureData& kind) {
    Mesh m;
    const std::string& name = kind.projectile;
    // This is the exact opposite of the bow test in Creature. Keep the two in step, or a kind
    // holding a club could shoot arrows.
    if (!kind.IsRangedKind() && kind.stats.rangeCreature < 10) {
        // A melee swing: a faint flat arc in front of the body.
        for (int i = 0; i < 5; ++i) {
            // The angles run from -0.7 to 0.7 radians, about 40 degrees to either side of straight
            // ahead, and each box is turned by its own angle to follow the curve.
            const float a = -0.7f + 0.35f * float(i);
            m.AddBox({0.6f * std::sin(a), 0.0f, 0.3f * std::cos(a)}, {0.35f, 0.05f, 0.08f},
                     {1.0f, 1.0f, 1.0f, 0.6f}, glm::angleAxis(a, glm::vec3(0, 1, 0)));
        }
    } else if (name.find("Stone") != std::string::npos) {
        m.AddSphere(glm::vec3(0.0f), 0.18f, 3, 5, {0.6f, 0.58f, 0.55f, 1.0f});
    } else {
        // A shaft with a point, flying along +Z.
        Mesh tip;
        tip.AddCylinder(glm::vec3(0.0f), 0.08f, 0.0f, 0.18f, 4, White);
        m.AddRod({0.0f, 0.0f, -0.45f}, {0.0f, 0.0f, 0.35f}, 0.04f, 4, Wood);
        // The tip is built pointing along +Y. The right-hand matrix applies first and turns it to
        // +Z, then the translation sets it on the shaft's end at z = 0.35; swapped, the offset
        // would be rotated too.
        m.Append(tip, glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, 0.35f}) *
                          glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), {1.0f, 0.0f, 0.0f}));
    }
    return m;
}

} // namespace

Mesh ContentMeshes::Creature(const CreatureData& kind) {
    // Stronger kinds stand taller and wider: a soft log of health, within sane bounds.
    const float strength = std::log2(1.0f + float(std::max(0, kind.stats.health)) / 50.0f);
    // Zero health gives strength 0, so height 1.5 and girth 0.9; health 350 gives log2(8) = 3, so
    // 1.95 and 1.2. Height stops growing near health 8000 and girth at 12750. Negative health
    // counts as zero, which keeps the logarithm defined.
    const float height = std::clamp(1.5f + 0.15f * strength, 1.4f, 2.6f);
    const float girth = std::clamp(0.9f + 0.1f * strength, 0.9f, 1.7f);
    Mesh m = Person(height, girth, Skin);
    const float hand = 0.42f * height + 0.1f * height;
    if (kind.IsRangedKind() || kind.stats.rangeCreature >= 10) {
        // A bow held out in front.
        m.AddRod({0.45f * girth, hand - 0.35f, 0.35f}, {0.45f * girth, hand + 0.55f, 0.35f}, 0.04f, 4, Wood);
    } else {
        m.AddRod({0.45f * girth, hand, 0.0f}, {0.45f * girth, hand + 0.35f * height, 0.25f}, 0.07f * girth, 5,
                 Wood);
        m.AddSphere({0.45f * girth, hand + 0.38f * height, 0.28f}, 0.12f * girth, 3, 5, Steel);
    }
    return m;
}

std::shared_ptr<const Mesh> ContentMeshes::Ground(const glm::vec2& size) {
    Mesh m;
    const glm::vec2 h = size * 0.5f;
    // The corners run counter-clockwise seen from above, so by the right-hand rule the face points
    // up; the reverse order would turn it downwards.
    m.AddQuad({-h.x, 0.0f, h.y}, {h.x, 0.0f, h.y}, {h.x, 0.0f, -h.y}, {-h.x, 0.0f, -h.y}, White);
    return Share(std::move(m));
}

std::shared_ptr<const Mesh> ContentMeshes::Rock(const glm::vec3& size) {
    Mesh m;
    // The lower box fills 0 to 0.7 of the height and the upper one 0.5 to 1.0, so they overlap
    // without a gap and the rock is exactly size.y tall.
    m.AddBox({0.0f, 0.35f * size.y, 0.0f}, {size.x, 0.7f * size.y, size.z}, White);
    m.AddBox({0.1f * size.x, 0.75f * size.y, -0.05f * size.z}, {0.7f * size.x, 0.5f * size.y, 0.75f * size.z},
             {0.9f, 0.9f, 0.9f, 1.0f}, glm::angleAxis(0.35f, glm::vec3(0, 1, 0)));
    return Share(std::move(m));
}

std::shared_ptr<const Mesh> ContentMeshes::Road(const std::vector<glm::vec3>& vertices,
                                                const std::vector<int>& indices) {
    // Works on a copy, so the caller's strip keeps its own heights.
    std::vector<glm::vec3> lifted = vertices;
    for (glm::vec3& v : lifted) {
        v.y += RoadLift;
    }
    return Share(Mesh::FromTriangles(lifted, indices, White));
}

void ContentMeshes::Register(MeshLibrary& library, const ConfigMaster& config) {
    for (const ArenaData& arena : config.arenas) {
        for (std::size_t stage = 0; stage < arena.stages.size(); ++stage) {
            library.Register(ArenaScenery::MeshName(arena, stage), Share(ArenaScenery::Build(arena, stage)));
        }
    }
    library.Register("Tower", Share(TowerMesh()));
    Mesh slave = Person(1.3f, 0.8f, Skin);
    library.Register("Slave", Share(std::move(slave)));

    Mesh box;
    box.AddBox({0.0f, 0.45f, 0.0f}, {0.9f, 0.9f, 0.9f}, White);
    box.AddBox({0.0f, 0.45f, 0.0f}, {0.95f, 0.15f, 0.95f}, Dark);
    library.Register("Box", Share(std::move(box)));
    Mesh kit;
    kit.AddBox({0.0f, 0.4f, 0.0f}, {1.0f, 0.8f, 0.7f}, White);
    kit.AddBox({0.0f, 0.4f, 0.36f}, {0.6f, 0.18f, 0.02f}, {1.0f, 1.0f, 1.0f, 1.0f});
    kit.AddBox({0.0f, 0.4f, 0.36f}, {0.18f, 0.6f, 0.02f}, {1.0f, 1.0f, 1.0f, 1.0f});
    library.Register("RepairKit", Share(std::move(kit)));

    Mesh ring;
    const float r = 0.5f * RingSize;
    ring.AddQuad({-r, 0.06f, r}, {r, 0.06f, r}, {r, 0.06f, -r}, {-r, 0.06f, -r}, White);
    library.Register("Ring", Share(std::move(ring)));

    Mesh zone;
    constexpr int ZoneSides = 32;
    zone.AddDisc({0.0f, 0.04f, 0.0f}, RedZoneRadius, ZoneSides, White);
    Mesh::BlendShape widen{"Size", {}};
    for (const glm::vec3& p : zone.positions) {
        const glm::vec2 flat(p.x, p.z);
        const float d = glm::length(flat);
        widen.deltas.push_back(d > 0.0f
                                   ? glm::vec3(flat.x, 0.0f, flat.y) / d * (RedZoneFullRadius - RedZoneRadius)
                                   : glm::vec3(0.0f));
    }
    zone.blendShapes.push_back(std::move(widen));
    library.Register("RedZone", Share(std::move(zone)));

    Mesh back;
    back.AddBox(glm::vec3(0.0f), {HealthBarWidth + 0.08f, HealthBarHeight + 0.08f, 0.02f}, White);
    library.Register("HealthBarBack", Share(std::move(back)));
    Mesh fill;
    // A hair in front of the back on either side, so it shows whichever way the bar turns.
    fill.AddBox({0.5f * HealthBarWidth, 0.0f, 0.0f}, {HealthBarWidth, HealthBarHeight, 0.04f}, White);
    library.Register("HealthBarFill", Share(std::move(fill)));

    Mesh shell;
    shell.AddSphere(glm::vec3(0.0f), 0.22f, 3, 6, {1.0f, 0.85f, 0.4f, 1.0f});
    library.Register("Shell", Share(std::move(shell)));

    // The tutorial's pointers: a shaft over a ball that points down at what to tap, and
    // the marker over the cortege, a ring of the same colour.
    Mesh pointer;
    pointer.AddBox({0.0f, 1.4f, 0.0f}, {0.35f, 1.6f, 0.35f}, White);
    pointer.AddSphere({0.0f, 0.35f, 0.0f}, 0.45f, 3, 8, White);
    library.Register("TowerMarker", Share(Mesh(pointer)));
    library.Register("TutorialArrow", Share(std::move(pointer)));
    // An open ring with a cone pointing down into it: it names the cortege without hiding
    // the road ahead of it, as a filled disc this near the camera would.
    Mesh defend;
    constexpr int RingSegments = 20;
    constexpr float RingRadius = 1.6f;
    for (int i = 0; i < RingSegments; ++i) {
        const float a0 = glm::two_pi<float>() * float(i) / float(RingSegments);
        const float a1 = glm::two_pi<float>() * float(i + 1) / float(RingSegments);
        defend.AddRod({RingRadius * std::cos(a0), 0.0f, RingRadius * std::sin(a0)},
                      {RingRadius * std::cos(a1), 0.0f, RingRadius * std::sin(a1)}, 0.14f, 6, White);
    }
    defend.AddCylinder({0.0f, -0.6f, 0.0f}, 0.0f, 0.55f, 1.1f, 10, White);
    library.Register("DefendMarker", Share(std::move(defend)));

    for (int i = 0; i < CortegeTemplates::TankModels; ++i) {
        library.Register("Tank" + std::to_string(i), Share(TankHull(i)));
        library.Register("TankTurret" + std::to_string(i), Share(TankTurret(i)));
    }
    for (int i = 0; i < CortegeTemplates::ArmorPieces; ++i) {
        library.Register("Armor" + std::to_string(i), Share(Armour(i)));
    }

    Mesh cell;
    cell.AddBox({0.0f, 0.05f, 0.0f}, {1.3f, 0.1f, 1.3f}, White);
    library.Register("Cell", Share(std::move(cell)));
    Mesh flyer;
    flyer.AddBox({0.0f, 0.0f, 0.0f}, {0.5f, 0.4f, 1.6f}, White);
    flyer.AddBox({0.0f, 0.05f, 0.0f}, {3.2f, 0.06f, 0.8f}, White, glm::angleAxis(0.15f, glm::vec3(0, 0, 1)));
    flyer.AddCylinder({0.0f, 0.1f, 0.8f}, 0.2f, 0.0f, 0.6f, 5, Dark);
    library.Register("Flyer", Share(std::move(flyer)));
    // The companion healer: a glowing body with a halo and two wings, hovering on its origin.
    Mesh companion;
    companion.AddSphere(glm::vec3(0.0f), 0.45f, 4, 8, White);
    companion.AddCylinder({0.0f, 0.6f, 0.0f}, 0.35f, 0.35f, 0.06f, 8, {1.0f, 0.9f, 0.45f, 1.0f});
    companion.AddBox({-0.7f, 0.1f, -0.1f}, {0.9f, 0.05f, 0.5f}, White,
                     glm::angleAxis(0.3f, glm::vec3(0, 0, 1)));
    companion.AddBox({0.7f, 0.1f, -0.1f}, {0.9f, 0.05f, 0.5f}, White,
                     glm::angleAxis(-0.3f, glm::vec3(0, 0, 1)));
    library.Register("Companion", Share(std::move(companion)));
    library.Register("LobbyGround", Ground({40.0f, 60.0f}));

    for (const CreatureData* kind : config.CreatureKinds()) {
        if (!kind->skin.empty()) {
            library.Register(kind->skin, Share(Creature(*kind)));
        }
        if (!kind->projectile.empty()) {
            library.Register(kind->projectile, Share(ProjectileMesh(*kind)));
        }
    }
}

} // namespace Fenwold
