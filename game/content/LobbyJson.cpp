/*
 * Reads the four sections of the lobby document into context.config.lobby and checks the rules
 * that span several values. Each section has its own helper, and a helper that gives up leaves the
 * others to run, so one pass covers the whole document. Checks that compare two values run only
 * when both were read, so a default is not blamed on the author. Cells are stored under their
 * document index, which the overlap check relies on to name them.
 */
#include "game/content/LobbyJson.h"

#include "game/content/JsonPoint.h"
#include "game/data/LobbyConfig.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Fenwold {

namespace {

// True means `out` is usable, whether read or left at its default, so a caller can go on to check
// the value either way.
bool OptionalPoint(const JsonReader& object, std::string_view key, glm::vec3& out) {
    const JsonReader field = object[key];
    return !field.Exists() || ReadPoint(field, out);
}

// Grid buckets of the cells on the ground, one cellSize wide: two cells overlap only when
// their buckets are neighbours, so a board of thousands of cells is checked in one pass.
class CellGrid {
public:
    explicit CellGrid(glm::vec3 cellSize) : _size(cellSize) {}

    // Only x and z count; height plays no part. With a size of 2, x = 3.5 falls in bucket 1 and x
    // = -0.5 in bucket -1, because floor rounds down on both sides of zero.
    std::pair<long long, long long> BucketOf(const glm::vec3& position) const {
        return {Bucket(position.x, _size.x), Bucket(position.z, _size.z)};
    }
    void Add(std::size_t index, const glm::vec3& position) { _buckets[BucketOf(position)].push_back(index); }
    // Returns nullptr for a bucket without cells, which is common for neighbours at the board's
    // edge.
    const std::vector<std::size_t>* Find(std::pair<long long, long long> bucket) const {
        const auto found = _buckets.find(bucket);
        return found == _buckets.end() ? nullptr : &found->second;
    }

private:
    static long long Bucket(float at, float size) {
        // Far-away cells share an end bucket; the exact test below still tells them apart.
        constexpr double Limit = 1e15;
        // Clamped before the cast, as converting a double outside the range of long long is
        // undefined. The limit also leaves room for the caller to add or subtract 1.
        return static_cast<long long>(std::clamp(std::floor(double(at) / double(size)), -Limit, Limit));
    }

    glm::vec3 _size;
    std::map<std::pair<long long, long long>, std::vector<std::size_t>> _buckets;
};

// Boxes that overlap on the ground would make pointing at one of them a guess. Each cell is
// reported once, with the first earlier cell it overlaps; past MaxOverlapMessages one line
// counts the rest, so a pasted block of cells does not bury every other message.
void ReportOverlaps(const JsonReader& cells, const LobbyConfig& lobby) {
    constexpr std::size_t MaxOverlapMessages = 20;
    const std::vector<LobbyConfig::Cell>& board = lobby.cells;
    if (!(lobby.cellSize.x > 0.0f && lobby.cellSize.z > 0.0f)) {
        return; // already reported; no grid can be laid out
    }
    CellGrid grid(lobby.cellSize);
    for (std::size_t i = 0; i < board.size(); ++i) {
        grid.Add(i, board[i].position);
    }
    std::size_t reported = 0;
    std::size_t unreported = 0;
    for (std::size_t i = 0; i < board.size(); ++i) {
        const auto [bx, bz] = grid.BucketOf(board[i].position);
        // `first` equal to i means no overlap so far. It only shrinks, and it also bounds the
        // scan: for cell 7, once cell 5 is found, the remaining buckets are searched only for
        // indexes below 5.
        std::size_t first = i;
        for (long long dx = -1; dx <= 1; ++dx) {
            for (long long dz = -1; dz <= 1; ++dz) {
                const std::vector<std::size_t>* bucket = grid.Find({bx + dx, bz + dz});
                // Buckets list cells in board order: the first overlap in each is its earliest.
                for (std::size_t k = 0; bucket && k < bucket->size() && (*bucket)[k] < first; ++k) {
                    const glm::vec3 gap = glm::abs(board[i].position - board[(*bucket)[k]].position);
                    // Strict comparisons let cells touch: with a size of 2, cells at x 0 and 2 are
                    // fine, while 0 and 1.9 overlap if z is close as well. The gap in y is
                    // ignored.
                    if (gap.x < lobby.cellSize.x && gap.z < lobby.cellSize.z) {
                        first = (*bucket)[k];
                        break;
                    }
                }
            }
        }
        if (first == i) {
            continue;
        }
        // With 25 overlapping cells, 20 get a message each and the closing line counts the other
        // 5.
        if (reported == MaxOverlapMessages) {
            ++unreported;
            continue;
        }
        ++reported;
        cells[i]["position"].Error("overlaps cells[" + std::to_string(first) +
                                   "] (cells are cellSize apart at least, on x or z)");
    }
    if (unreported > 0) {
        cells.Error("... and " + std::to_string(unreported) + " more overlapping cells");
    }
}

void ReadBoard(const JsonReader& board, LobbyConfig& lobby) {
    if (!board.ExpectObject({"cellSize", "cells"})) {
        return;
    }
    // An absent cellSize passes OptionalPoint, so the default is checked too. A value that failed
    // to read is skipped, having its own message.
    if (OptionalPoint(board, "cellSize", lobby.cellSize) &&
        (lobby.cellSize.x <= 0.0f || lobby.cellSize.y <= 0.0f || lobby.cellSize.z <= 0.0f)) {
        board["cellSize"].Error("expected three sizes above 0");
    }
    const JsonReader cells = board["cells"];
    if (!cells.ExpectArray()) {
        return;
    }
    // The document's cells replace the ones already there, but only once the value is known to be
    // a list.
    lobby.cells.clear();
    for (std::size_t i = 0; i < cells.Size(); ++i) {
        const JsonReader entry = cells[i];
        LobbyConfig::Cell cell;
        if (entry.ExpectObject({"position", "enemySide"})) {
            ReadPoint(entry["position"], cell.position);
            entry.Optional("enemySide", cell.enemySide);
        }
        // The army takes the lowest indexes, so the order of the list matters: an enemy cell may
        // appear only from index MaxArmyCells on.
        if (cell.enemySide && i < static_cast<std::size_t>(LobbyConfig::MaxArmyCells)) {
            entry["enemySide"].Error("the first " + std::to_string(LobbyConfig::MaxArmyCells) +
                                     " cells hold the army and must be on the player's side");
        }
        // Added even when the entry was malformed; skipping it would shift later cells, and
        // overlap messages would name the wrong ones.
        lobby.cells.push_back(cell);
    }
    if (cells.Size() < static_cast<std::size_t>(LobbyConfig::MaxArmyCells)) {
        cells.Error("expected at least " + std::to_string(LobbyConfig::MaxArmyCells) +
                    " cells (an army has up to that many creatures), got " + std::to_string(cells.Size()));
    }
    // Runs last because it needs the final cellSize and the complete list.
    ReportOverlaps(cells, lobby);
}

void ReadCamera(const JsonReader& camera, LobbyConfig& lobby) {
    if (!camera.ExpectObject({"position", "lookAt", "fieldOfView"})) {
        return;
    }
    const bool placed = ReadPoint(camera["position"], lobby.cameraPosition);
    const bool aimed = ReadPoint(camera["lookAt"], lobby.cameraLookAt);
    // LobbyBuilder derives the camera's rotation from the difference of these points, and points
    // this close give no usable direction.
    if (placed && aimed && glm::length(lobby.cameraLookAt - lobby.cameraPosition) < 0.001f) {
        camera["lookAt"].Error("expected a point away from the camera's position");
    }
    camera.Optional("fieldOfView", lobby.cameraFieldOfView, JsonReader::FloatRange{1.0f, 179.0f});
}

void ReadFlyer(const JsonReader& flyer, LobbyConfig& lobby) {
    using FloatRange = JsonReader::FloatRange;
    if (!flyer.ExpectObject({"start", "end", "speed", "firstDelay", "interval", "rewardShare"})) {
        return;
    }
    const bool started = ReadPoint(flyer["start"], lobby.flyerStart);
    const bool ended = ReadPoint(flyer["end"], lobby.flyerEnd);
    // Only x decides: a flight from x = -20 to 20 passes, while one from 20 to -20, or with equal
    // x, is reported.
    if (started && ended && !(lobby.flyerEnd.x > lobby.flyerStart.x)) {
        flyer["end"].Error("expected an end with a larger x than the start (the flyer leaves once its x "
                           "reaches the end's)");
    }
    // The lower bound is above 0 so that the flyer makes progress towards its end.
    flyer.Optional("speed", lobby.flyerSpeed, FloatRange{0.0001f, 100.0f});
    flyer.Optional("firstDelay", lobby.flyerFirstDelay, FloatRange{0.0f, 3600.0f});
    // Unlike firstDelay, the interval may not be 0.
    flyer.Optional("interval", lobby.flyerInterval, FloatRange{0.1f, 3600.0f});
    flyer.Optional("rewardShare", lobby.flyerRewardShare, FloatRange{0.0f, 100.0f});
}

void ReadOfflineIncome(const JsonReader& income, LobbyConfig& lobby) {
    using IntRange = JsonReader::IntRange;
    if (!income.ExpectObject({"rewardPerMinute", "minMinutes", "maxMinutes"})) {
        return;
    }
    income.Required("rewardPerMinute", lobby.rewardPerMinute, IntRange{0, 1000000});
    // With no upper bound given, the range runs to INT_MAX.
    const bool low = income.Required("minMinutes", lobby.minMinutes, IntRange{0});
    const bool high = income.Required("maxMinutes", lobby.maxMinutes, IntRange{0});
    // Equal limits are allowed; a minimum of 10 with a maximum of 5 is reported.
    if (low && high && lobby.maxMinutes < lobby.minMinutes) {
        income["maxMinutes"].Error("expected at least minMinutes (" + std::to_string(lobby.minMinutes) + ")");
    }
}

} // namespace

// A missing section is reported by the ExpectObject call at the top of its helper, which then
// leaves that section's defaults in place.
void LobbyJson::Read(const JsonReader& root, ContentContext& context) {
    LobbyConfig& lobby = context.config.lobby;
    if (!root.ExpectObject({"board", "camera", "flyer", "offlineIncome"})) {
        return;
    }
    ReadBoard(root["board"], lobby);
    ReadCamera(root["camera"], lobby);
    ReadFlyer(root["flyer"], lobby);
    ReadOfflineIncome(root["offlineIncome"], lobby);
}

} // namespace Fenwold
