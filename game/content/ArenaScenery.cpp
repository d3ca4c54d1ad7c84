/*
 * Scatters simple shapes over an arena's ground for one stage and merges them into a single mesh.
 * Build draws a place, kind, size and yaw from a seeded generator, drops the candidate if it
 * crowds an earlier piece or Clear refuses it, and otherwise hands it to a shape helper chosen by
 * the world's scenery. The helpers append coloured primitives to the mesh they are given and keep
 * no state of their own. The sequence of draws decides the layout, so adding, removing or
 * reordering a draw moves the pieces that follow.
 */
#include "game/content/ArenaScenery.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <cstdint>
#include <vector>

namespace Fenwold {

namespace {

// A small deterministic generator: the same seed, the same places on every machine.
class Dice {
public:
    // Multiplying by an odd number modulo 2^32 gives different seeds different states. The added
    // constant keeps seed 0 from starting at state 0, which the shifts in Unit would map to 0 for
    // ever.
    explicit Dice(int seed) : _state(std::uint32_t(seed) * 2654435761u + 0x9E3779B9u) {}
    // One xorshift step, then the low 24 bits divided by 2^24. A float holds 24 bits exactly, so
    // the result runs from 0 to just under 1 and is not rounded up to 1.
    float Unit() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return float(_state & 0xFFFFFF) / float(0x1000000);
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }

private:
    std::uint32_t _state;
};

// Cubic Bezier point: t = 0 gives p0, t = 1 gives p3, and t = 0.5 weighs the four points 1/8, 3/8,
// 3/8 and 1/8.
glm::vec3 Point(const RoadSegment& s, float t) {
    const float u = 1.0f - t;
    return u * u * u * s.p0 + 3.0f * u * u * t * s.p1 + 3.0f * u * t * t * s.p2 + t * t * t * s.p3;
}

// Height is left out, so a raised road or obstacle keeps pieces away just as a level one does.
float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

glm::vec4 Colour(float r, float g, float b) {
    return {r, g, b, 1.0f};
}

// Each channel is capped at 1: the ice's blue of 0.97 times 1.06 would be 1.028 and becomes 1. The
// alpha of `c` is replaced by 1.
glm::vec4 Shade(const glm::vec4& c, float f) {
    return {glm::min(glm::vec3(c) * f, glm::vec3(1.0f)), 1.0f};
}

// `size` holds half-extents, since it scales a ball of radius 1. The matrix scales first, then
// turns, then moves, so the yaw turns the stretched shape about its own centre.
void Blob(Mesh& m, const glm::vec3& centre, const glm::vec3& size, const glm::vec4& colour, float yaw) {
    Mesh ball;
    ball.AddSphere(glm::vec3(0.0f), 1.0f, 4, 7, colour);
    glm::mat4 t = glm::translate(glm::mat4(1.0f), centre);
    t = glm::rotate(t, yaw, glm::vec3(0.0f, 1.0f, 0.0f));
    m.Append(ball, glm::scale(t, size));
}

// In units of `size`, the lower box is 0.6 high with its centre at 0.3, so it rests on the ground.
// The upper one spans 0.425 to 0.875 and sinks into it, leaving no gap.
void Rock(Mesh& m, const glm::vec3& at, float size, const glm::vec4& colour, float yaw) {
    const glm::quat turn = glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f));
    m.AddBox(at + glm::vec3(0.0f, 0.3f * size, 0.0f), glm::vec3(1.2f, 0.6f, 0.9f) * size, colour, turn);
    m.AddBox(at + glm::vec3(0.15f * size, 0.65f * size, 0.0f), glm::vec3(0.7f, 0.45f, 0.6f) * size,
             Shade(colour, 1.12f), turn * glm::angleAxis(0.5f, glm::vec3(0.0f, 1.0f, 0.0f)));
}

// The trunk ends at 1.6 and the lower crown spans 1.1 to 3.1, which hides the trunk's top. A `hue`
// from 0 to 1 moves the green from 0.5 to 0.62.
void Tree(Mesh& m, const glm::vec3& at, float size, float yaw, float hue) {
    m.AddCylinder(at, 0.22f * size, 0.16f * size, 1.6f * size, 6, Colour(0.45f, 0.3f, 0.16f));
    const glm::vec4 leaves = Colour(0.22f + 0.1f * hue, 0.5f + 0.12f * hue, 0.2f);
    Blob(m, at + glm::vec3(0.0f, 2.1f, 0.0f) * size, glm::vec3(1.2f, 1.0f, 1.2f) * size, leaves, yaw);
    Blob(m, at + glm::vec3(0.35f, 2.8f, -0.2f) * size, glm::vec3(0.8f, 0.75f, 0.8f) * size,
         Shade(leaves, 1.15f), yaw);
}

void Bush(Mesh& m, const glm::vec3& at, float size, float yaw, const glm::vec4& colour) {
    Blob(m, at + glm::vec3(0.0f, 0.35f, 0.0f) * size, glm::vec3(0.8f, 0.55f, 0.7f) * size, colour, yaw);
    Blob(m, at + glm::vec3(0.45f, 0.3f, 0.2f) * size, glm::vec3(0.5f, 0.4f, 0.5f) * size, Shade(colour, 1.1f),
         yaw);
}

void DryBush(Mesh& m, const glm::vec3& at, float size, float yaw) {
    const glm::vec4 twig = Colour(0.55f, 0.4f, 0.22f);
    for (int i = 0; i < 6; ++i) {
        // Six steps of 1.05 radians make about one full turn (6.3 against 6.283); the tips
        // alternate between heights 0.9 and 1.1.
        const float a = yaw + float(i) * 1.05f;
        const glm::vec3 tip =
            at + glm::vec3(std::cos(a) * 0.7f, 0.9f + 0.2f * float(i % 2), std::sin(a) * 0.7f) * size;
        m.AddRod(at, tip, 0.05f * size, 3, twig);
    }
    Blob(m, at + glm::vec3(0.0f, 0.2f, 0.0f) * size, glm::vec3(0.45f, 0.25f, 0.45f) * size,
         Colour(0.6f, 0.55f, 0.3f), yaw);
}

// Both blobs are centred at ground level, so their lower halves are buried and only a mound shows.
void Dune(Mesh& m, const glm::vec3& at, float size, float yaw) {
    Blob(m, at, glm::vec3(3.2f, 1.1f, 1.8f) * size, Colour(0.86f, 0.7f, 0.45f), yaw);
    Blob(m, at + glm::vec3(1.2f, 0.0f, 0.6f) * size, glm::vec3(2.0f, 0.8f, 1.4f) * size,
         Colour(0.92f, 0.76f, 0.5f), yaw + 0.6f);
}

// A top radius of 0 turns a cylinder into a cone. The snow shares the upper cone's tip at 3.4 and
// starts at 2.55, where that cone's radius is about 0.47; its own 0.55 keeps it outside the
// needles.
void Pine(Mesh& m, const glm::vec3& at, float size) {
    m.AddCylinder(at, 0.2f * size, 0.15f * size, 0.9f * size, 6, Colour(0.35f, 0.25f, 0.18f));
    const glm::vec4 needles = Colour(0.12f, 0.32f, 0.28f);
    m.AddCylinder(at + glm::vec3(0.0f, 0.7f, 0.0f) * size, 1.3f * size, 0.0f, 2.0f * size, 7, needles);
    m.AddCylinder(at + glm::vec3(0.0f, 1.6f, 0.0f) * size, 1.0f * size, 0.0f, 1.8f * size, 7,
                  Shade(needles, 1.1f));
    // Snow on the top.
    m.AddCylinder(at + glm::vec3(0.0f, 2.55f, 0.0f) * size, 0.55f * size, 0.0f, 0.85f * size, 7,
                  Colour(0.95f, 0.97f, 1.0f));
}

void Ice(Mesh& m, const glm::vec3& at, float size, float yaw) {
    const glm::vec4 ice = Colour(0.72f, 0.88f, 0.97f);
    for (int i = 0; i < 3; ++i) {
        const float a = yaw + float(i) * 2.1f;
        // The tilt about z (-0.25, 0 or 0.25 radians) is applied first and the turn about y
        // second, so the outer two blocks lean in directions set by their own angles.
        const glm::quat lean = glm::angleAxis(a, glm::vec3(0.0f, 1.0f, 0.0f)) *
                               glm::angleAxis(0.25f * float(i - 1), glm::vec3(0.0f, 0.0f, 1.0f));
        m.AddBox(at + glm::vec3(std::cos(a) * 0.4f, 0.7f + 0.3f * float(i), std::sin(a) * 0.4f) * size,
                 glm::vec3(0.5f, 1.4f + 0.5f * float(i), 0.5f) * size, Shade(ice, 0.9f + 0.08f * float(i)),
                 lean);
    }
}

void Drift(Mesh& m, const glm::vec3& at, float size, float yaw) {
    Blob(m, at, glm::vec3(2.0f, 0.6f, 1.3f) * size, Colour(0.93f, 0.95f, 0.99f), yaw);
}

} // namespace

bool ArenaScenery::Clear(const ArenaData& arena, std::size_t stageIndex, const glm::vec3& place, float radius,
                         float margin) {
    // A stage index past the end skips the stage's checks, leaving only the arena's own obstacles.
    if (stageIndex < arena.stages.size()) {
        const StageData& stage = arena.stages[stageIndex];
        // Distances run from the centre line, so half the road is added: a road 8 wide, margin 2
        // and radius 1.2 give 4 + 2 + 1.2 = 7.2.
        const float keep = 0.5f * stage.roadWidth + margin + radius;
        for (const RoadSegment& segment : stage.road) {
            for (int i = 0; i <= 16; ++i) {
                if (FlatDistance(Point(segment, float(i) / 16.0f), place) < keep) {
                    return false;
                }
            }
        }
        for (const StageData::Tower& tower : stage.towers) {
            if (FlatDistance(tower.position, place) < 5.0f + radius) {
                return false;
            }
            for (const glm::vec3& finish : tower.finish) {
                if (FlatDistance(finish, place) < 2.0f + radius) {
                    return false;
                }
            }
        }
        for (const StageData::Boost& boost : stage.boosts) {
            if (FlatDistance(boost.position, place) < 3.0f + radius) {
                return false;
            }
        }
        for (const StageData::SpawnTrigger& trigger : stage.spawnTriggers) {
            for (const StageData::SpawnPoint& point : trigger.points) {
                if (FlatDistance(point.position, place) < 4.0f + radius) {
                    return false;
                }
            }
        }
        for (const StageData::Obstacle& obstacle : stage.obstacles) {
            // Half the diagonal would reach the box's corners at any yaw; 0.75 leaves room beyond.
            // A size of (4, 2, 4) has a diagonal of 6 and keeps pieces 4.5 plus their radius away.
            if (FlatDistance(obstacle.position, place) < 0.75f * glm::length(obstacle.size) + radius) {
                return false;
            }
        }
    }
    for (const StageData::Obstacle& obstacle : arena.obstacles) {
        if (FlatDistance(obstacle.position, place) < 0.75f * glm::length(obstacle.size) + radius) {
            return false;
        }
    }
    return true;
}

Mesh ArenaScenery::Build(const ArenaData& arena, std::size_t stage) {
    Mesh m;
    const ArenaWorld& world = arena.world;
    if (world.scenery == ArenaWorld::Scenery::None || world.sceneryCount <= 0) {
        return m;
    }
    // The stages share one world seed; the offset gives each its own layout.
    Dice dice(world.seed + 7919 * int(stage));
    // Keeps centres 2 inside the ground's edges: 100 by 60 gives 48 and 28. `size.y` is the extent
    // along z.
    const glm::vec2 half = 0.5f * arena.ground.size - glm::vec2(2.0f);
    std::vector<glm::vec3> placed;
    const glm::vec4 rock(world.rock, 1.0f);
    // A bounded number of tries: a crowded ground takes fewer pieces, never hangs.
    for (int tries = 0; tries < 30 * world.sceneryCount && int(placed.size()) < world.sceneryCount; ++tries) {
        const glm::vec3 at =
            arena.ground.centre + glm::vec3(dice.Range(-half.x, half.x), 0.0f, dice.Range(-half.y, half.y));
        const float kind = dice.Unit();
        const float size = dice.Range(0.8f, 1.3f);
        const float yaw = dice.Range(0.0f, 6.2832f);
        const bool tall = kind < 0.5f;
        const float radius = (tall ? 1.4f : 1.2f) * size;
        bool crowded = false;
        for (const glm::vec3& other : placed) {
            // `placed` holds no sizes, so 1.5 stands for the other piece's radius: a tree of size
            // 1 needs 1.4 + 1.5 = 2.9.
            crowded = crowded || FlatDistance(other, at) < radius + 1.5f;
        }
        // The draws come before this test, so a refused try uses up five numbers too; an accepted
        // meadow tree takes a sixth for its hue.
        if (crowded || !Clear(arena, stage, at, radius, tall ? TallMargin : RoadMargin)) {
            continue;
        }
        placed.push_back(at);
        switch (world.scenery) {
        case ArenaWorld::Scenery::Meadow:
            if (tall) {
                Tree(m, at, size, yaw, dice.Unit());
            } else if (kind < 0.8f) {
                Bush(m, at, size, yaw, Colour(0.3f, 0.55f, 0.22f));
            } else {
                Rock(m, at, size, rock, yaw);
            }
            break;
        case ArenaWorld::Scenery::Dunes:
            if (tall) {
                Dune(m, at, size, yaw);
            } else if (kind < 0.8f) {
                DryBush(m, at, size, yaw);
            } else {
                Rock(m, at, size * 1.3f, rock, yaw);
            }
            break;
        case ArenaWorld::Scenery::Frost:
            if (tall) {
                Pine(m, at, size);
            } else if (kind < 0.75f) {
                Ice(m, at, size, yaw);
            } else {
                Drift(m, at, size, yaw);
            }
            break;
        case ArenaWorld::Scenery::None:
            break;
        }
    }
    return m;
}

} // namespace Fenwold
