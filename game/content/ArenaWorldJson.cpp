/*
 * Reads the look of an arena's world from JSON over the defaults already in `out`. A missing field
 * keeps its default, and a bad colour, light direction or scenery name is reported on its own
 * field while the remaining fields are still read.
 */
#include "game/content/ArenaWorldJson.h"

#include "game/content/JsonPoint.h"

#include <glm/geometric.hpp>

namespace Fenwold {

namespace {

// A colour [r, g, b] from 0 to 1; a light's from 0 to `most` (brighter than white).
void ReadColour(const JsonReader& colour, glm::vec3& out, float most = 1.0f) {
    if (!colour.Exists()) {
        return;
    }
    // Read into a copy, so a failed read or a channel out of range leaves the default whole.
    glm::vec3 value = out;
    if (!ReadPoint(colour, value)) {
        return;
    }
    for (int c = 0; c < 3; ++c) {
        // Negating the range test also refuses a NaN, for which both comparisons are false.
        if (!(value[c] >= 0.0f && value[c] <= most)) {
            colour.Error(most > 1.0f ? "expected a light [r, g, b] of numbers from 0 to 2"
                                     : "expected a colour [r, g, b] of numbers from 0 to 1");
            return;
        }
    }
    out = value;
}

} // namespace

void ReadArenaWorld(const JsonReader& world, ArenaWorld& out) {
    if (!world.Exists()) {
        return;
    }
    if (!world.ExpectObject({"ground", "road", "rock", "sky", "light", "lightColour", "ambient", "scenery",
                             "sceneryCount", "seed"})) {
        return;
    }
    ReadColour(world["ground"], out.ground);
    ReadColour(world["road"], out.road);
    ReadColour(world["rock"], out.rock);
    ReadColour(world["sky"], out.sky);
    ReadColour(world["lightColour"], out.lightColour, 2.0f);
    ReadColour(world["ambient"], out.ambient, 2.0f);
    if (world["light"].Exists()) {
        glm::vec3 light = out.light;
        if (ReadPoint(world["light"], light)) {
            // A vector this short gives no usable direction. An accepted one is stored as written,
            // not normalised: [0, -2, 0] keeps its length of 2.
            if (glm::length(light) < 1e-3f) {
                world["light"].Error("expected a direction, not [0, 0, 0]");
            } else {
                out.light = light;
            }
        }
    }
    std::string scenery;
    // The Exists test keeps an absent field away from the error for unknown names below.
    if (world.Optional("scenery", scenery) && world["scenery"].Exists()) {
        if (scenery == "meadow") {
            out.scenery = ArenaWorld::Scenery::Meadow;
        } else if (scenery == "dunes") {
            out.scenery = ArenaWorld::Scenery::Dunes;
        } else if (scenery == "frost") {
            out.scenery = ArenaWorld::Scenery::Frost;
        } else if (scenery == "none") {
            out.scenery = ArenaWorld::Scenery::None;
        } else {
            world["scenery"].Error("expected \"meadow\", \"dunes\", \"frost\" or \"none\", got \"" + scenery +
                                   "\"");
        }
    }
    // The limit of 400 also bounds ArenaScenery::Build, which makes at most 30 tries per piece:
    // 12000.
    world.Optional("sceneryCount", out.sceneryCount, JsonReader::IntRange{0, 400});
    world.Optional("seed", out.seed, JsonReader::IntRange{0});
}

} // namespace Fenwold
