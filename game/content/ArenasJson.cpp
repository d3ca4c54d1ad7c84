/*
 * Turns the arenas JSON into the arenas, squad, rage and camera settings of the config, checking
 * values against each other on the way. Errors are reported on the field at fault and reading
 * mostly goes on, so one pass can report many mistakes; an entry that had errors may therefore
 * still be in the config. Order matters inside an arena: the ground is read before the stages,
 * because GroundCheck judges their places by it, and a stage's road is read before its spawn point
 * and triggers, which depend on it. The `ok` results mainly keep a value that was not read from
 * causing a second, misleading error.
 */
#include "game/content/ArenasJson.h"

#include "game/content/ArenaWorldJson.h"
#include "game/content/JsonPoint.h"
#include "game/data/CreatureData.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace Fenwold {

namespace {

std::string FormatNumber(float value) {
    char buffer[32] = {};
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

// GCC 12 at -O3 reports a false -Wrestrict overlap in std::string's inlined copy here, a
// known false positive of that compiler: the strings never overlap.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
std::string FormatPoint(const glm::vec3& point) {
    return "[" + FormatNumber(point.x) + ", " + FormatNumber(point.y) + ", " + FormatNumber(point.z) + "]";
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

// A list of points, or false after reporting why not.
bool ReadPoints(const JsonReader& list, std::vector<glm::vec3>& out) {
    if (!list.ExpectArray()) {
        return false;
    }
    bool ok = true;
    for (std::size_t i = 0; i < list.Size(); ++i) {
        glm::vec3 point{0.0f};
        // ReadPoint stands before `&& ok` so that it runs for every point even after a failure.
        // The point is added either way, which keeps indices in `out` equal to those in the list
        // when `out` starts empty.
        ok = ReadPoint(list[i], point) && ok;
        out.push_back(point);
    }
    return ok;
}

// A size of three positive extents.
bool ReadSize(const JsonReader& size, glm::vec3& out) {
    if (!ReadPoint(size, out)) {
        return false;
    }
    // By now `out` holds the refused size, so a caller that must keep its default has to read into
    // a copy.
    if (out.x <= 0.0f || out.y <= 0.0f || out.z <= 0.0f) {
        size.Error("expected three sizes above 0, got " + FormatPoint(out));
        return false;
    }
    return true;
}

// Value() is dereferenced without an Exists test, so the segment must be present; ReadRoad passes
// only indices below the list's size.
bool ReadSegment(const JsonReader& segment, RoadSegment& out) {
    if (!segment.Value()->is_array() || segment.Size() != 4) {
        segment.Error("expected a Bezier segment: a list of 4 points [x, y, z]");
        return false;
    }
    bool ok = ReadPoint(segment[0], out.p0);
    ok = ReadPoint(segment[1], out.p1) && ok;
    ok = ReadPoint(segment[2], out.p2) && ok;
    ok = ReadPoint(segment[3], out.p3) && ok;
    return ok;
}

// True when every segment was read.
bool ReadRoad(const JsonReader& road, std::vector<RoadSegment>& out) {
    if (!road.ExpectArray()) {
        return false;
    }
    if (road.Size() == 0) {
        road.Error("expected at least one Bezier segment");
        return false;
    }
    bool allOk = true;
    // A segment is compared with the one before it only when both were read; otherwise the gap
    // would be measured from a point that is not in the content.
    bool previousOk = false;
    for (std::size_t i = 0; i < road.Size(); ++i) {
        RoadSegment segment;
        const bool ok = ReadSegment(road[i], segment);
        if (ok && previousOk) {
            const glm::vec3 gap = segment.p0 - out.back().p3;
            const float tolerance = ArenasJson::JoinTolerance;
            // The tolerance holds for each axis by itself, not for the length of the gap. A gap is
            // reported but leaves `allOk` alone, so the road still counts as read and the later
            // checks use it.
            if (std::abs(gap.x) > tolerance || std::abs(gap.y) > tolerance || std::abs(gap.z) > tolerance) {
                road[i][0].Error("expected segment " + std::to_string(i) + " to start where segment " +
                                 std::to_string(i - 1) + " ends, at " + FormatPoint(out.back().p3) +
                                 ", got " + FormatPoint(segment.p0));
            }
        }
        previousOk = ok;
        allOk = allOk && ok;
        // Added even when unreadable, so that `out.back()` is segment i - 1 on the next pass and
        // segment indices match the JSON.
        out.push_back(segment);
    }
    return allOk;
}

// Returns the segment's end points at t = 0 and t = 1, so sampling from 0 to 1 covers the joins as
// well.
glm::vec3 SegmentPoint(const RoadSegment& s, float t) {
    const float u = 1.0f - t;
    return u * u * u * s.p0 + 3.0f * u * u * t * s.p1 + 3.0f * u * t * t * s.p2 + t * t * t * s.p3;
}

// Checks that authored places lie on the arena's ground, so that nothing stands off the
// navigation mesh.
class GroundCheck {
public:
    // The centre lies in the middle and `size.y` is the extent along z: centre (10, 0, 0) and size
    // (40, 20) give x from -10 to 30 and z from -10 to 10.
    explicit GroundCheck(const ArenaData::Ground& ground)
        : _minX(ground.centre.x - 0.5f * ground.size.x), _maxX(ground.centre.x + 0.5f * ground.size.x),
          _minZ(ground.centre.z - 0.5f * ground.size.y), _maxZ(ground.centre.z + 0.5f * ground.size.y) {}

    // Points on the edge count as inside, and height is not judged.
    bool Inside(const glm::vec3& point) const {
        return point.x >= _minX && point.x <= _maxX && point.z >= _minZ && point.z <= _maxZ;
    }
    // Only reports; the point stays in the content as it was written.
    void Place(const JsonReader& field, const glm::vec3& point) const {
        if (!Inside(point)) {
            field.Error("expected a point on the arena's ground (" + Bounds() + "), got " +
                        FormatPoint(point));
        }
    }
    // Tests 21 points along the centre line of each segment and stops at the first one outside, so
    // a road that leaves the ground gives one error, not one per sample.
    void Road(const JsonReader& road, const std::vector<RoadSegment>& segments) const {
        for (std::size_t i = 0; i < segments.size(); ++i) {
            for (int step = 0; step <= RoadSamples; ++step) {
                const glm::vec3 point = SegmentPoint(segments[i], float(step) / RoadSamples);
                if (!Inside(point)) {
                    road[i].Error("expected the road to stay on the arena's ground (" + Bounds() +
                                  "), it leaves it near " + FormatPoint(point));
                    return;
                }
            }
        }
    }

private:
    static constexpr int RoadSamples = 20;
    std::string Bounds() const {
        return "x " + FormatNumber(_minX) + " to " + FormatNumber(_maxX) + ", z " + FormatNumber(_minZ) +
               " to " + FormatNumber(_maxZ);
    }
    float _minX, _maxX, _minZ, _maxZ;
};

// Takes no GroundCheck: unlike towers, spawn points and boosts, an obstacle may stand off the
// ground's rectangle.
void ReadObstacle(const JsonReader& obstacle, StageData::Obstacle& out) {
    if (!obstacle.ExpectObject({"position", "size", "yaw"})) {
        return;
    }
    ReadPoint(obstacle["position"], out.position);
    ReadSize(obstacle["size"], out.size);
    obstacle.Optional("yaw", out.yaw, JsonReader::FloatRange{-360.0f, 360.0f});
}

void ReadObstacles(const JsonReader& list, std::vector<StageData::Obstacle>& out) {
    // A missing list is allowed and means no obstacles; one that is present must be an array.
    if (!list.Exists() || !list.ExpectArray()) {
        return;
    }
    for (std::size_t i = 0; i < list.Size(); ++i) {
        StageData::Obstacle obstacle;
        ReadObstacle(list[i], obstacle);
        out.push_back(obstacle);
    }
}

// Checks the tower's places against the ground and its finish places against its captives. Spare
// finish places are accepted; too few are not: 3 captives with 2 places is an error.
void ReadTower(const JsonReader& tower, const GroundCheck& ground, StageData::Tower& out) {
    if (!tower.ExpectObject({"position", "captives", "finish"})) {
        return;
    }
    if (ReadPoint(tower["position"], out.position)) {
        ground.Place(tower["position"], out.position);
    }
    // Remembered for the comparison at the end, which would mean nothing with a count that was not
    // read.
    const bool captivesOk =
        tower.Required("captives", out.captives, JsonReader::IntRange{0, ArenasJson::MaxCaptives});
    const JsonReader finish = tower["finish"];
    // Without a fully readable list neither the places nor their number can be judged, so both
    // checks are skipped.
    if (!ReadPoints(finish, out.finish)) {
        return;
    }
    for (std::size_t i = 0; i < out.finish.size(); ++i) {
        ground.Place(finish[i], out.finish[i]);
    }
    if (captivesOk && static_cast<int>(out.finish.size()) < out.captives) {
        finish.Error("expected a finish place for every captive: at least " + std::to_string(out.captives) +
                     ", got " + std::to_string(out.finish.size()));
    }
}

// The position is needed, while a tier or count left out keeps the default from StageData. Both
// have a lower limit of 0 and no upper one here.
void ReadSpawnPoint(const JsonReader& point, const GroundCheck& ground, StageData::SpawnPoint& out) {
    if (!point.ExpectObject({"position", "enemyTier", "enemyCount"})) {
        return;
    }
    if (ReadPoint(point["position"], out.position)) {
        ground.Place(point["position"], out.position);
    }
    point.Optional("enemyTier", out.enemyTier, JsonReader::IntRange{0});
    point.Optional("enemyCount", out.enemyCount, JsonReader::IntRange{0});
}

// `roadSegments` is the number of segments of a road that was read in full, or 0 when it was not.
// The trigger's place is given by a segment and a `t` along it, so it has no position to check;
// only its spawn points are held against the ground.
void ReadSpawnTrigger(const JsonReader& trigger, std::size_t roadSegments, const GroundCheck& ground,
                      StageData::SpawnTrigger& out) {
    if (!trigger.ExpectObject({"segment", "t", "width", "depth", "points"})) {
        return;
    }
    // Without a readable road the segment index cannot be judged.
    if (roadSegments > 0) {
        // Indices start at 0, so a road of 3 segments accepts 0 to 2. The count is made signed
        // before 1 is taken off, to match the range's type.
        trigger.Required("segment", out.segment,
                         JsonReader::IntRange{0, static_cast<long long>(roadSegments) - 1});
    } else {
        trigger.Required("segment", out.segment, JsonReader::IntRange{0});
    }
    trigger.Required("t", out.t, JsonReader::FloatRange{0.0f, 1.0f});
    trigger.Optional("width", out.width, JsonReader::FloatRange{0.1f, 200.0f});
    trigger.Optional("depth", out.depth, JsonReader::FloatRange{0.1f, 50.0f});
    const JsonReader points = trigger["points"];
    if (!points.ExpectArray()) {
        return;
    }
    for (std::size_t i = 0; i < points.Size(); ++i) {
        StageData::SpawnPoint point;
        ReadSpawnPoint(points[i], ground, point);
        out.points.push_back(point);
    }
}

// An unknown kind is reported and leaves `out.kind` at its default.
void ReadBoost(const JsonReader& boost, const GroundCheck& ground, StageData::Boost& out) {
    if (!boost.ExpectObject({"position", "kind"})) {
        return;
    }
    if (ReadPoint(boost["position"], out.position)) {
        ground.Place(boost["position"], out.position);
    }
    std::string kind;
    if (boost.Required("kind", kind)) {
        if (kind == "box") {
            out.kind = StageData::BoostKind::Box;
        } else if (kind == "repairKit") {
            out.kind = StageData::BoostKind::RepairKit;
        } else {
            boost["kind"].Error("expected \"box\" or \"repairKit\", got \"" + kind + "\"");
        }
    }
}

// Reads an optional list with one callback per element. `T` must be default constructible, since
// each item starts from its defaults and `readOne` fills in what it can. The item is added even if
// the callback reported errors, so positions in `out` follow the JSON.
template <class T, class ReadOne>
void ReadList(const JsonReader& list, std::vector<T>& out, ReadOne readOne) {
    if (!list.Exists() || !list.ExpectArray()) {
        return;
    }
    for (std::size_t i = 0; i < list.Size(); ++i) {
        T item;
        readOne(list[i], item);
        out.push_back(std::move(item));
    }
}

void ReadStage(const JsonReader& stage, const GroundCheck& ground, StageData& out) {
    if (!stage.ExpectObject({"name", "slaveFreedomMinimum", "roadWidth", "cortegeSpawn", "road", "towers",
                             "spawnTriggers", "boosts", "obstacles"})) {
        return;
    }
    stage.Required("name", out.name, JsonReader::Text::NonEmpty);
    // Kept for the comparison with the towers' captives at the end, which needs a minimum that was
    // really read.
    const bool minimumOk =
        stage.Required("slaveFreedomMinimum", out.slaveFreedomMinimum, JsonReader::IntRange{0});
    stage.Optional("roadWidth", out.roadWidth, JsonReader::FloatRange{1.0f, 50.0f});
    const JsonReader road = stage["road"];
    const bool roadOk = ReadRoad(road, out.road);
    if (roadOk) {
        ground.Road(road, out.road);
        // The cortege starts at the beginning of the road unless the stage says otherwise. This
        // must come before "cortegeSpawn" is read, or it would overwrite the authored point.
        out.cortegeSpawn = out.road.front().p0;
    }
    if (stage["cortegeSpawn"].Exists() && ReadPoint(stage["cortegeSpawn"], out.cortegeSpawn)) {
        ground.Place(stage["cortegeSpawn"], out.cortegeSpawn);
    }
    ReadList(stage["towers"], out.towers,
             [&](const JsonReader& tower, StageData::Tower& item) { ReadTower(tower, ground, item); });
    // `out.road` may hold segments even when reading failed, so its size is passed on only for a
    // good road. The 0 tells ReadSpawnTrigger to drop the upper limit on the segment index.
    const std::size_t segments = roadOk ? out.road.size() : 0;
    ReadList(stage["spawnTriggers"], out.spawnTriggers,
             [&](const JsonReader& trigger, StageData::SpawnTrigger& item) {
                 ReadSpawnTrigger(trigger, segments, ground, item);
             });
    ReadList(stage["boosts"], out.boosts,
             [&](const JsonReader& boost, StageData::Boost& item) { ReadBoost(boost, ground, item); });
    ReadObstacles(stage["obstacles"], out.obstacles);

    // The towers must have been read by now. With towers of 3 and 2 captives a minimum of 5 is
    // accepted and 6 is an error, because the stage could never free that many.
    int captives = 0;
    for (const StageData::Tower& tower : out.towers) {
        captives += tower.captives;
    }
    if (minimumOk && out.slaveFreedomMinimum > captives) {
        stage["slaveFreedomMinimum"].Error("expected at most " + std::to_string(captives) +
                                           ", the captives held by the stage's towers, got " +
                                           std::to_string(out.slaveFreedomMinimum));
    }
}

// True when the ground was read, so that places can be checked against it.
bool ReadGround(const JsonReader& ground, ArenaData::Ground& out) {
    if (!ground.ExpectObject({"centre", "size"})) {
        return false;
    }
    bool ok = ReadPoint(ground["centre"], out.centre);
    const JsonReader size = ground["size"];
    // The Exists test comes first, since Value() is dereferenced next. The same condition then
    // picks the message, so a missing size is not reported as a malformed one.
    if (!size.Exists() || !size.Value()->is_array() || size.Size() != 2) {
        size.Error(size.Exists() ? "expected a size [x, z]" : "missing required field");
        return false;
    }
    const JsonReader::FloatRange positive{1.0f, 10000.0f};
    // The JSON's [x, z] goes into the vector's x and y. Each Read runs before `&& ok`, so both
    // extents are checked even when the centre or the first extent failed.
    ok = size[std::size_t{0}].Read(out.size.x, positive) && ok;
    ok = size[std::size_t{1}].Read(out.size.y, positive) && ok;
    return ok;
}

// Each field overwrites only its own default, so the content can change one navigation setting and
// leave the rest.
void ReadNav(const JsonReader& nav, NavBuildSettings& out) {
    if (!nav.Exists()) {
        return;
    }
    if (!nav.ExpectObject({"cellSize", "cellHeight", "agentRadius", "agentHeight", "maxClimb", "maxSlope",
                           "minRegionArea", "mergeRegionArea"})) {
        return;
    }
    nav.Optional("cellSize", out.cellSize, JsonReader::FloatRange{0.05f, 5.0f});
    nav.Optional("cellHeight", out.cellHeight, JsonReader::FloatRange{0.01f, 2.0f});
    nav.Optional("agentRadius", out.agentRadius, JsonReader::FloatRange{0.0f, 10.0f});
    nav.Optional("agentHeight", out.agentHeight, JsonReader::FloatRange{0.1f, 20.0f});
    nav.Optional("maxClimb", out.maxClimb, JsonReader::FloatRange{0.0f, 10.0f});
    // Kept below 90 degrees, where a surface would be vertical.
    nav.Optional("maxSlope", out.maxSlope, JsonReader::FloatRange{0.0f, 89.0f});
    nav.Optional("minRegionArea", out.minRegionArea, JsonReader::FloatRange{0.0f});
    nav.Optional("mergeRegionArea", out.mergeRegionArea, JsonReader::FloatRange{0.0f});
}

void ReadCutscene(const JsonReader& cutscene, ArenaData::Cutscene& out) {
    if (!cutscene.ExpectObject({"path", "lookFrom", "lookTo"})) {
        return;
    }
    const JsonReader path = cutscene["path"];
    // The number of waypoints is judged only when all were readable. Positions 0 to 2 are the
    // indices of the first three points, hence the minimum of 3.
    if (ReadPoints(path, out.path) && out.path.size() < 3) {
        path.Error("expected at least 3 waypoints (the ride runs over path positions 0 to 2), got " +
                   std::to_string(out.path.size()));
    }
    ReadPoint(cutscene["lookFrom"], out.lookFrom);
    ReadPoint(cutscene["lookTo"], out.lookTo);
}

// Enemy kinds by tier. An enemy fights at half its kind's health (truncated), so a kind
// with a health of 1 would make a squad that is dead before it walks.
void ReadEnemyKinds(const JsonReader& list, const ContentContext& context,
                    std::vector<const CreatureData*>& out) {
    if (!list.Exists() || !list.ExpectArray()) {
        return;
    }
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const CreatureData* kind = context.ReadKind(list[i], false);
        // An entry that gives no kind is left out, so `out` holds no null pointers. The pointers
        // are not owned by the list; the creature data must outlive it.
        if (!kind) {
            continue;
        }
        // Half of 1 truncates to 0, while half of 2 is 1, the least an enemy can walk with. The
        // kind is still added after the error, so the tiers after it do not shift.
        if (kind->stats.health < 2) {
            list[i].Error("expected a kind with a health of 2 or more (enemies fight at half health), \"" +
                          kind->creatureID + "\" has " + std::to_string(kind->stats.health));
        }
        out.push_back(kind);
    }
}

void ReadSquad(const JsonReader& squad, SquadData& out) {
    if (!squad.Exists() || !squad.ExpectObject({"slots", "speed", "acceleration"})) {
        return;
    }
    const JsonReader slots = squad["slots"];
    if (slots.Exists()) {
        // ReadPoints appends, so reading straight into `out.slots` would add to any slots already
        // there. The local list replaces them only when each point was read and there are enough.
        std::vector<glm::vec3> points;
        if (ReadPoints(slots, points)) {
            if (points.size() < std::size_t(SquadData::MinSlots)) {
                slots.Error("expected at least " + std::to_string(SquadData::MinSlots) +
                            " formation slots (one more than the largest squad, " +
                            std::to_string(SquadData::LargestSquad) + "), got " +
                            std::to_string(points.size()));
            } else {
                out.slots = std::move(points);
            }
        }
    }
    squad.Optional("speed", out.speed, JsonReader::FloatRange{0.1f, 50.0f});
    squad.Optional("acceleration", out.acceleration, JsonReader::FloatRange{0.1f, 500.0f});
}

// The whole block may be left out, and so may either field; what is absent keeps the value already
// in `out`.
void ReadArenaCamera(const JsonReader& camera, ArenaCameraData& out) {
    if (!camera.Exists() || !camera.ExpectObject({"offset", "fieldOfView"})) {
        return;
    }
    if (camera["offset"].Exists()) {
        ReadPoint(camera["offset"], out.offset);
    }
    camera.Optional("fieldOfView", out.fieldOfView, JsonReader::FloatRange{10.0f, 120.0f});
}

// Reads one arena from its general settings down to its stages. An early return leaves `out` with
// what was read so far, and the caller adds it to the config all the same.
void ReadArena(const JsonReader& arena, const ContentContext& context, ArenaData& out) {
    if (!arena.ExpectObject({"name", "environment", "world", "hasCutscene", "cutscene", "ground", "nav",
                             "obstacles", "enemyKinds", "stages"})) {
        return;
    }
    arena.Required("name", out.name, JsonReader::Text::NonEmpty);
    arena.Optional("environment", out.environment);
    ReadArenaWorld(arena["world"], out.world);
    arena.Optional("hasCutscene", out.hasCutscene);
    // A cutscene that is present is read and checked even when "hasCutscene" is false.
    // "hasCutscene" has to be read first, because it decides whether a missing one is an error.
    if (arena["cutscene"].Exists()) {
        ReadCutscene(arena["cutscene"], out.cutscene);
    } else if (out.hasCutscene) {
        arena["cutscene"].Error("missing required field (the arena has a cutscene)");
    }
    const bool groundOk = ReadGround(arena["ground"], out.ground);
    ReadNav(arena["nav"], out.nav);
    ReadObstacles(arena["obstacles"], out.obstacles);
    ReadEnemyKinds(arena["enemyKinds"], context, out.enemyKinds);
    const JsonReader stages = arena["stages"];
    if (!stages.ExpectArray()) {
        return;
    }
    if (stages.Size() == 0) {
        stages.Error("expected at least one stage");
        return;
    }
    // An unreadable ground accepts every place, so its one error is not repeated for each.
    ArenaData::Ground everywhere;
    // Half of infinity is still infinity, so the bounds run from minus to plus infinity and each
    // finite point passes Inside.
    everywhere.size = glm::vec2(std::numeric_limits<float>::infinity());
    // One check serves all the stages, since they share the arena's ground.
    const GroundCheck ground(groundOk ? out.ground : everywhere);
    for (std::size_t i = 0; i < stages.Size(); ++i) {
        StageData stage;
        ReadStage(stages[i], ground, stage);
        out.stages.push_back(std::move(stage));
    }
}

} // namespace

// The squad, camera and rage settings are read before the arenas, so the early returns for a
// missing or empty arena list do not lose them or hide their errors.
void ArenasJson::Read(const JsonReader& root, ContentContext& context) {
    if (!root.ExpectObject({"arenas", "squad", "rage", "camera"})) {
        return;
    }
    ReadSquad(root["squad"], context.config.squad);
    ReadArenaCamera(root["camera"], context.config.arenaCamera);
    // Both the block and its one field are optional; without them the config keeps its present
    // `rageMaxValue`.
    if (const JsonReader rage = root["rage"]; rage.Exists() && rage.ExpectObject({"maxValue"})) {
        rage.Optional("maxValue", context.config.rageMaxValue, JsonReader::FloatRange{0.1f, 600.0f});
    }
    const JsonReader arenas = root["arenas"];
    if (!arenas.ExpectArray()) {
        return;
    }
    if (arenas.Size() == 0) {
        arenas.Error("expected at least one arena");
        return;
    }
    for (std::size_t i = 0; i < arenas.Size(); ++i) {
        ArenaData arena;
        ReadArena(arenas[i], context, arena);
        // Arenas are appended in the order of the JSON, those with errors included, after any the
        // config already holds.
        context.config.arenas.push_back(std::move(arena));
    }
}

} // namespace Fenwold
