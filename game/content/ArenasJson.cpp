#include "game/content/ArenasJson.h"

#include <charconv>
#include <cmath>
#include <string>

namespace Fenwold {

namespace {

std::string FormatPoint(const glm::vec3& point) {
    std::string text = "[";
    for (int axis = 0; axis < 3; ++axis) {
        char buffer[32] = {};
        const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof(buffer), point[axis]);
        text += (axis == 0 ? "" : ", ") + std::string(buffer, result.ptr);
    }
    return text + "]";
}

bool ReadPoint(const JsonReader& point, glm::vec3& out) {
    if (!point.Exists()) {
        point.Error("missing required field");
        return false;
    }
    if (!point.Value()->is_array() || point.Size() != 3) {
        point.Error("expected a point [x, y, z]");
        return false;
    }
    bool ok = true;
    for (std::size_t axis = 0; axis < 3; ++axis) {
        ok = point[axis].Read(out[static_cast<int>(axis)]) && ok;
    }
    return ok;
}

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

void ReadRoad(const JsonReader& road, std::vector<RoadSegment>& out) {
    if (!road.ExpectArray()) {
        return;
    }
    if (road.Size() == 0) {
        road.Error("expected at least one Bezier segment");
        return;
    }
    bool previousOk = false;
    for (std::size_t i = 0; i < road.Size(); ++i) {
        RoadSegment segment;
        const bool ok = ReadSegment(road[i], segment);
        if (ok && previousOk) {
            const glm::vec3 gap = segment.p0 - out.back().p3;
            const float tolerance = ArenasJson::JoinTolerance;
            if (std::abs(gap.x) > tolerance || std::abs(gap.y) > tolerance || std::abs(gap.z) > tolerance) {
                road[i][0].Error("expected segment " + std::to_string(i) + " to start where segment " +
                                 std::to_string(i - 1) + " ends, at " + FormatPoint(out.back().p3) +
                                 ", got " + FormatPoint(segment.p0));
            }
        }
        previousOk = ok;
        out.push_back(segment);
    }
}

void ReadStage(const JsonReader& stage, StageData& out) {
    if (!stage.ExpectObject({"name", "slaveFreedomMinimum", "road"})) {
        return;
    }
    stage.Required("name", out.name, JsonReader::Text::NonEmpty);
    stage.Required("slaveFreedomMinimum", out.slaveFreedomMinimum, JsonReader::IntRange{0});
    ReadRoad(stage["road"], out.road);
}

void ReadArena(const JsonReader& arena, ArenaData& out) {
    if (!arena.ExpectObject({"name", "environment", "hasCutscene", "stages"})) {
        return;
    }
    arena.Required("name", out.name, JsonReader::Text::NonEmpty);
    arena.Optional("environment", out.environment);
    arena.Optional("hasCutscene", out.hasCutscene);
    const JsonReader stages = arena["stages"];
    if (!stages.ExpectArray()) {
        return;
    }
    if (stages.Size() == 0) {
        stages.Error("expected at least one stage");
        return;
    }
    for (std::size_t i = 0; i < stages.Size(); ++i) {
        StageData stage;
        ReadStage(stages[i], stage);
        out.stages.push_back(std::move(stage));
    }
}

} // namespace

void ArenasJson::Read(const JsonReader& root, ContentContext& context) {
    if (!root.ExpectObject({"arenas"})) {
        return;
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
        ReadArena(arenas[i], arena);
        context.config.arenas.push_back(std::move(arena));
    }
}

} // namespace Fenwold
