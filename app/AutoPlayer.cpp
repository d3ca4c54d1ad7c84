#include "app/AutoPlayer.h"

#include "app/AutoPlayerView.h"
#include "app/StateReport.h"
#include "game/arena/Arena.h"
#include "game/arena/BoostArena.h"
#include "game/arena/Cortege.h"
#include "game/arena/ParentEnemy.h"
#include "game/arena/StageConfig.h"
#include "game/arena/Tower.h"
#include "game/army/CreatureManager.h"
#include "game/content/TapMask.h"
#include "game/core/GameManagerStatics.h"
#include "game/core/ManagerContainer.h"
#include "game/creatures/Creature.h"
#include "game/data/PlayerDataManager.h"
#include "game/flow/GameManager.h"
#include "platform/loop/Time.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/PointerRoute.h"
#include "platform/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>

namespace Fenwold {

namespace {

// A squad this near the cortege is coming for it: the bot sends units to meet it.
constexpr float SquadReach = 32.0f;
// A repair kit is fetched once the cortege is below this share of its health.
constexpr float RepairBelow = 0.6f;
// The end screens' buttons in the order a player who wants the most coins taps them: the
// roulette's stop first, then whatever leads on. Buttons the state lists are tried after.
constexpr const char* EndButtons[] = {
    "WinScreen.roulette.stopBtn",      "WinScreen.victoryUI.continueBtn",
    "WinScreen.victoryUI.nextBtn",     "WinScreen.nextBtn",
    "WinScreen.penaltiUI.continueBtn", "WinScreen.BackToMergeBtn",
    "LoseScreen.roulette.stopBtn",     "LoseScreen.nextBtn",
};
constexpr const char* RageButtons[] = {"MoveScreen.rage", "MoveScreen._rageUIManager._rageButton"};

int Int(const nlohmann::ordered_json& j, const char* key, int fallback = 0) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<int>() : fallback;
}

std::vector<std::string> ListedButtons(const nlohmann::ordered_json& state, std::string_view prefix) {
    std::vector<std::string> found;
    if (auto it = state.find("buttons"); it != state.end() && it->is_array()) {
        for (const auto& b : *it) {
            if (b.is_string() && b.get<std::string>().starts_with(prefix)) {
                found.push_back(b.get<std::string>());
            }
        }
    }
    return found;
}

} // namespace

nlohmann::ordered_json AutoPlayer::LevelResult::ToJson() const {
    nlohmann::ordered_json j;
    j["level"] = level;
    j["arena"] = arena;
    j["stage"] = stage;
    j["result"] = won ? (counted ? "win" : "win-short") : "lose";
    j["kills"] = kills;
    j["captivesFreed"] = captivesFreed;
    j["towersDestroyed"] = towersDestroyed;
    j["coinsBefore"] = coinsBefore;
    j["coinsAfter"] = coinsAfter;
    j["cortegeHealthLeft"] = cortegeHealthLeft;
    j["cortegeMaxHealth"] = cortegeMaxHealth;
    j["gameSeconds"] = std::round(gameSeconds * 100.0) / 100.0;
    j["upgradesBought"] = upgradesBought;
    j["merges"] = merges;
    j["armyTier"] = armyTier;
    j["armyFull"] = armyFull;
    j["unspentCoins"] = unspentCoins;
    j["cheapestUpgrade"] = cheapestUpgrade;
    j["rageReady"] = rageReady;
    j["rageActivations"] = rageActivations;
    return j;
}

std::optional<AutoPlayer::LevelResult> AutoPlayer::LevelResult::FromJson(const nlohmann::ordered_json& j) {
    if (!j.is_object() || !j.contains("level") || !j.contains("result") || !j["result"].is_string()) {
        return std::nullopt;
    }
    LevelResult r;
    r.level = Int(j, "level");
    r.arena = Int(j, "arena");
    r.stage = Int(j, "stage");
    const std::string result = j["result"].get<std::string>();
    r.won = result != "lose";
    r.counted = result == "win";
    r.kills = Int(j, "kills");
    r.captivesFreed = Int(j, "captivesFreed");
    r.towersDestroyed = Int(j, "towersDestroyed");
    r.coinsBefore = Int(j, "coinsBefore");
    r.coinsAfter = Int(j, "coinsAfter");
    r.cortegeHealthLeft = Int(j, "cortegeHealthLeft");
    r.cortegeMaxHealth = Int(j, "cortegeMaxHealth");
    r.gameSeconds =
        j.contains("gameSeconds") && j["gameSeconds"].is_number() ? j["gameSeconds"].get<double>() : 0.0;
    r.upgradesBought = Int(j, "upgradesBought");
    r.merges = Int(j, "merges");
    r.armyTier = Int(j, "armyTier");
    r.armyFull = j.contains("armyFull") && j["armyFull"].is_boolean() && j["armyFull"].get<bool>();
    r.unspentCoins = Int(j, "unspentCoins");
    r.cheapestUpgrade = Int(j, "cheapestUpgrade");
    r.rageReady = Int(j, "rageReady");
    r.rageActivations = Int(j, "rageActivations");
    return r;
}

nlohmann::ordered_json AutoPlayer::State() const {
    return AutoPlayerView::Look(_sim.scene());
}

bool AutoPlayer::Try(const std::string& command) {
    std::ostringstream ignored;
    return !_sim.Command(command, ignored).has_value();
}

void AutoPlayer::Wait(double seconds) {
    const long frames = std::max(1L, std::lround(seconds / _sim.frameDt()));
    _sim.RunFrames(frames);
}

int AutoPlayer::Play(int levels, std::ostream& out, std::ostream& err, std::ostream* progress) {
    // The first frames of a fresh boot: windows open and labels fill.
    Wait(0.5);
    _coinsAtStart = PlayerDataManager::SaveFile().coinsCount;
    for (int n = 0; n < levels; ++n) {
        LevelResult result;
        Lobby(result);
        const PlayerData before = PlayerDataManager::SaveFile();
        result.level = before.fakeLevelNumber;
        result.arena = before.arenaCurrent;
        result.stage = before.stageCurrent;
        result.coinsBefore = before.coinsCount;
        std::string error;
        if (!Arena(result, error) || !LeaveEndScreen(error)) {
            err << "autoplay: level " << result.level << ": " << error << '\n';
            return 2;
        }
        result.coinsAfter = PlayerDataManager::SaveFile().coinsCount;
        _results.push_back(result);
        if (progress) {
            // The bar's line is cleared first, for when both go to one terminal.
            *progress << "\r\033[K" << std::flush;
        }
        out << result.ToJson().dump() << '\n';
        out.flush();
        if (progress) {
            constexpr int Width = 30;
            const int done = (n + 1) * Width / levels;
            const int wins = int(
                std::count_if(_results.begin(), _results.end(), [](const LevelResult& r) { return r.won; }));
            *progress << "\r[" << std::string(std::size_t(done), '#')
                      << std::string(std::size_t(Width - done), '.') << "] " << (n + 1) << "/" << levels
                      << "  wins " << wins << std::flush;
        }
    }
    if (progress) {
        *progress << "\r\033[K" << std::flush;
    }
    out << Summary().dump() << '\n';
    return 0;
}

nlohmann::ordered_json AutoPlayer::Summary() const {
    int wins = 0;
    int counted = 0;
    int longestWithoutPurchase = 0;
    int run = 0;
    for (const LevelResult& r : _results) {
        wins += r.won ? 1 : 0;
        counted += r.counted ? 1 : 0;
        run = r.upgradesBought > 0 ? 0 : run + 1;
        longestWithoutPurchase = std::max(longestWithoutPurchase, run);
    }
    const int played = int(_results.size());
    nlohmann::ordered_json j;
    j["summary"] = true;
    j["levels"] = played;
    j["wins"] = wins;
    j["countedWins"] = counted;
    j["losses"] = played - wins;
    j["winRate"] = played > 0 ? std::round(1000.0 * wins / played) / 1000.0 : 0.0;
    j["coinsStart"] = _coinsAtStart;
    j["coinsEnd"] = _results.empty() ? _coinsAtStart : _results.back().coinsAfter;
    // The most levels in a row that went by without a purchase: a stalled economy shows here.
    j["longestRunWithoutPurchase"] = longestWithoutPurchase;
    j["flyersTapped"] = _flyersTapped;
    const PlayerData& data = PlayerDataManager::SaveFile();
    j["upgrades"] = {{"health", data.cortegeHealth}, {"damage", data.cortegePower}, {"army", data.armyLevel}};
    return j;
}

void AutoPlayer::Lobby(LevelResult& result) {
    nlohmann::ordered_json state = State();
    // What greets a returning player: the offline income window, an unlocked card.
    for (const auto& window : state.value("windows", nlohmann::ordered_json::array())) {
        if (window == "OfflineIncomeWindow") {
            Try("tap OfflineIncomeWindow.collectNormal");
        }
    }
    CloseWindows();
    // Every few levels the player lingers in the lobby, long enough for the flyer to come
    // by, and taps it; otherwise only one that happens to be crossing.
    const bool linger = _style.lingersForFlyer && _results.size() % LingerEvery == 0;
    for (double waited = 0; waited <= (linger ? LingerSeconds : 0.0); waited += 0.25) {
        if (State().value("flyer", false) && Try("tap flyer")) {
            ++_flyersTapped;
            break;
        }
        if (linger) {
            Wait(0.25);
        }
    }
    result.merges = Merge();
    result.upgradesBought = BuyUpgrades();
    // What the player is left holding, against what the cheapest upgrade asks.
    const nlohmann::ordered_json after = State();
    result.unspentCoins = Int(after, "coins");
    result.armyTier = PlayerDataManager::SaveFile().armyLevel;
    const auto prices = after.value("prices", nlohmann::ordered_json::object());
    result.armyFull = prices.contains("army") && prices["army"].is_null();
    for (const auto& [name, price] : prices.items()) {
        if (price.is_number() && (result.cheapestUpgrade == 0 || price.get<int>() < result.cheapestUpgrade)) {
            result.cheapestUpgrade = price.get<int>();
        }
    }
    // A merge's new kind is presented a moment later, over the play button, and goes by
    // itself: the player waits for it (a few seconds a kind), as for any window it can close.
    for (int attempt = 0; attempt < 60 && GameManager::State == GameState::READY_TO_PLAY; ++attempt) {
        CloseWindows();
        if (Try("tap ReadyToPlayScreen.tapToPlay") &&
            State().value("screen", nlohmann::ordered_json()) != "ReadyToPlayScreen") {
            break;
        }
        Wait(0.5);
    }
}

void AutoPlayer::CloseWindows() {
    if (State().value("windows", nlohmann::ordered_json::array()).empty()) {
        return;
    }
    for (const char* exit : {"UnlockedCardWindow.exitBtn", "UnlockedCardWindow.continueBtn",
                             "ShowCreaturesWindow.exitBtn", "SettingsWindow.exitBtn"}) {
        Try(std::string("tap ") + exit);
    }
}

int AutoPlayer::BuyUpgrades() {
    int bought = 0;
    // Each purchase changes the prices; at most a few dozen a visit.
    const int most = _style.upgradesPerLobby > 0 ? _style.upgradesPerLobby : 64;
    for (int round = 0; round < most; ++round) {
        const nlohmann::ordered_json state = State();
        const int coins = Int(state, "coins");
        const auto prices = state.value("prices", nlohmann::ordered_json::object());
        // The cheapest useful one: the army tier while a higher one exists, the cortege's
        // armour and gun always. On a tie the army goes first: it is the biggest step.
        struct Offer {
            const char* button;
            int price;
        };
        std::vector<Offer> offers;
        if (prices.contains("army") && prices["army"].is_number()) {
            offers.push_back({"ReadyToPlayScreen.armyTierUpgradeBtn", prices["army"].get<int>()});
        }
        if (prices.contains("health") && prices["health"].is_number()) {
            offers.push_back({"ReadyToPlayScreen.cortageHealtBtn", prices["health"].get<int>()});
        }
        if (prices.contains("damage") && prices["damage"].is_number()) {
            offers.push_back({"ReadyToPlayScreen.cortageDamageBtn", prices["damage"].get<int>()});
        }
        std::stable_sort(offers.begin(), offers.end(),
                         [](const Offer& a, const Offer& b) { return a.price < b.price; });
        if (offers.empty() || offers.front().price > coins) {
            break;
        }
        if (!Try(std::string("tap ") + offers.front().button) || Int(State(), "coins") == coins) {
            if (offers.front().price > 0) {
                break; // the game refused it: nothing more to do here
            }
        }
        ++bought;
    }
    return bought;
}

int AutoPlayer::Merge() {
    // Every pair of a kind, one drag at a time: a merge settles over a few frames, and each
    // changes the board the next pair is looked for on.
    int merged = 0;
    for (int attempt = 0; attempt < 32; ++attempt) {
        const nlohmann::ordered_json state = State();
        const auto board = state.value("board", nlohmann::ordered_json::array());
        std::map<std::string, int> firstOf;
        int from = -1;
        int to = -1;
        for (int cell = 0; cell < int(board.size()) && from < 0; ++cell) {
            if (!board[std::size_t(cell)].is_string()) {
                continue;
            }
            const std::string kind = board[std::size_t(cell)].get<std::string>();
            if (auto it = firstOf.find(kind); it != firstOf.end()) {
                from = cell;
                to = it->second;
            } else {
                firstOf[kind] = cell;
            }
        }
        if (from < 0) {
            return merged;
        }
        Try("drag " + std::to_string(from) + " " + std::to_string(to));
        Wait(0.1);
        if (State().value("board", nlohmann::ordered_json::array()) == board) {
            return merged; // the board refused this pair (the top tier, say): leave the rest
        }
        ++merged;
    }
    return merged;
}

bool AutoPlayer::Arena(LevelResult& result, std::string& error) {
    _seen.clear();
    _rageSince = -1.0;
    // The intro ride, then the drive.
    for (double waited = 0; GameManager::State != GameState::Move; waited += 0.1) {
        if (GameManager::State == GameState::WIN || GameManager::State == GameState::LOSE) {
            break;
        }
        if (waited > 120) {
            error = "the level did not start within 120 s of the play button (state " +
                    std::string(ToString(GameManager::State)) + ")";
            return false;
        }
        Wait(0.1);
    }
    const double start = Time::time();
    while (GameManager::State != GameState::WIN && GameManager::State != GameState::LOSE) {
        if (Time::time() - start > MaxLevelSeconds) {
            // What the field looked like, for whoever tunes the content.
            const nlohmann::ordered_json state = StateReport::Build(_sim.scene());
            nlohmann::ordered_json squads = nlohmann::ordered_json::array();
            for (const auto& squad : state.value("squads", nlohmann::ordered_json::array())) {
                squads.push_back({{"creatures", squad.value("creatures", 0)},
                                  {"fighting", squad.value("fighting", false)},
                                  {"dead", squad.value("dead", false)},
                                  {"position", squad.value("position", nlohmann::ordered_json())}});
            }
            error = "the level did not end within " + std::to_string(int(MaxLevelSeconds)) +
                    " s of game time (state " + std::string(ToString(GameManager::State)) + ", cortege " +
                    state.value("cortege", nlohmann::ordered_json()).dump() + ", units out " +
                    std::to_string(Int(state, "unitsOut")) + ", squads " + squads.dump() + ")";
            return false;
        }
        ArenaTurn(State(), result);
        Wait(_style.turnSeconds);
    }
    result.gameSeconds = Time::time() - start;
    result.won = GameManager::State == GameState::WIN;
    // Let the last blows land and the statistics settle before the screen is read.
    const nlohmann::ordered_json state = State();
    const auto captives = state.value("captives", nlohmann::ordered_json::object());
    result.captivesFreed = Int(captives, "freed");
    result.counted = result.won && result.captivesFreed >= Int(captives, "minimum");
    for (const auto& tower : state.value("towers", nlohmann::ordered_json::array())) {
        result.towersDestroyed += tower.value("fallen", false) ? 1 : 0;
    }
    if (auto stats = state.find("statistics"); stats != state.end() && stats->is_object() &&
                                               stats->contains("kills") && (*stats)["kills"].is_number()) {
        result.kills = (*stats)["kills"].get<int>();
    } else {
        ArenaTurn(state, result); // brings the squad counts up to date
        for (const SeenSquad& seen : _seen) {
            result.kills += seen.most - (seen.squad ? seen.last : 0);
        }
    }
    const auto cortege = state.value("cortege", nlohmann::ordered_json::object());
    result.cortegeHealthLeft = std::max(0, Int(cortege, "health"));
    result.cortegeMaxHealth = Int(cortege, "maxHealth");
    return true;
}

void AutoPlayer::ArenaTurn(const nlohmann::ordered_json& state, LevelResult& result) {
    const ManagerContainer* container = _sim.host().container();
    CreatureManager* creatures = container ? container->Creatures() : nullptr;
    if (!creatures) {
        return;
    }
    // Count every squad's living creatures, for the kills.
    for (const Ref<ParentEnemy>& squad : creatures->EnemyParents()) {
        if (!squad) {
            continue;
        }
        int living = 0;
        for (const Ref<Creature>& c : squad->creatures) {
            living += (c && c->IsAlive) ? 1 : 0;
        }
        auto it =
            std::find_if(_seen.begin(), _seen.end(), [&](const SeenSquad& s) { return s.squad == squad; });
        if (it == _seen.end()) {
            SeenSquad seen;
            seen.squad = squad;
            seen.most = seen.last = living;
            _seen.push_back(seen);
        } else {
            it->most = std::max(it->most, living);
            it->last = living;
        }
    }
    for (SeenSquad& seen : _seen) {
        if (!seen.squad) {
            seen.last = 0;
        }
    }
    if (!GameManagerStatics::ArenaInPlay()) {
        return;
    }
    const double now = Time::time();
    const Cortege* cortege = creatures->CortegeInGame();
    const glm::vec3 at = cortege ? cortege->node().position() : glm::vec3(0.0f);

    UseRage(state, result);
    // The cortege's gun on the nearest standing tower in view; a tap while it reloads does
    // nothing. One tower a turn: two shots aimed at once turn the one gun between them, and
    // the first shell flies at the second tower.
    const Fenwold::Arena* arena = container->Arena();
    const StageConfig* stage = arena ? arena->StageCurrent() : nullptr;
    const auto towers = state.value("towers", nlohmann::ordered_json::array());
    std::optional<glm::vec2> nearestTower;
    float nearestDistance = 0.0f;
    for (std::size_t i = 0; i < towers.size(); ++i) {
        const Tower* tower = stage && i < stage->Towers().size() ? stage->Towers()[i].Get() : nullptr;
        if (towers[i].value("fallen", true) || !tower) {
            continue;
        }
        const auto point = TapPoint(tower->node());
        const float d = glm::distance(tower->node().position(), at);
        if (point && (!nearestTower || d < nearestDistance)) {
            nearestTower = point;
            nearestDistance = d;
        }
    }
    if (nearestTower && _style.Chance(_style.towerShare)) {
        Click(*nearestTower);
    }
    // Units to meet the squads that come near, the nearest first, within the unit limit. A
    // squad is met once the player has had time to see it coming; one it let by, once it
    // has been hitting the cortege for as long.
    const int limit = PlayerDataManager::SaveFile().armyCount;
    struct Target {
        glm::vec2 point;
        float distance;
    };
    std::vector<Target> coming;
    for (const Ref<ParentEnemy>& squad : creatures->EnemyParents()) {
        if (!squad || squad->IsDie()) {
            continue;
        }
        auto seen =
            std::find_if(_seen.begin(), _seen.end(), [&](const SeenSquad& s) { return s.squad == squad; });
        const float d = glm::distance(squad->node().position(), at);
        if (seen == _seen.end() || !(d < SquadReach || squad->IsFighting())) {
            continue;
        }
        if (seen->inReachSince < 0.0) {
            seen->inReachSince = now;
            seen->metOnSight = _style.Chance(_style.squadShare);
        }
        if (squad->IsFighting() && seen->hittingSince < 0.0) {
            seen->hittingSince = now;
        }
        const bool wanted = seen->metOnSight
                                ? _style.Noticed(seen->inReachSince, now)
                                : seen->hittingSince >= 0.0 && _style.Noticed(seen->hittingSince, now);
        if (const auto point = wanted ? TapPoint(squad->node()) : std::nullopt) {
            coming.push_back({*point, d});
        }
    }
    std::sort(coming.begin(), coming.end(),
              [](const Target& a, const Target& b) { return a.distance < b.distance; });
    int free = limit - int(creatures->GetPlayerCreatures().size());
    for (int tap = 0; tap < _style.tapsPerTurn && free > 0 && !coming.empty(); ++tap, --free) {
        Click(coming[std::size_t(tap) % coming.size()].point);
    }
    // Pick-ups in view while no squad needs the units, or a repair kit when the cortege is hurt.
    const auto boosts = state.value("boosts", nlohmann::ordered_json::array());
    const float health = cortege ? float(cortege->Health()) / float(std::max(1, cortege->MaxHealth())) : 1.0f;
    for (std::size_t i = 0; i < boosts.size() && free > 0; ++i) {
        const auto& boost = boosts[i];
        if (!boost.is_object() || !boost.value("tappable", false)) {
            continue;
        }
        const BoostArena* placed = arena && i < arena->Boosts().size() ? arena->Boosts()[i].Get() : nullptr;
        const auto point = placed ? TapPoint(placed->node()) : std::nullopt;
        if (!point) {
            continue;
        }
        const bool repair = boost.value("kind", "") == "repairKit";
        const bool wanted = repair ? (coming.empty() && health < 1.0f) || health < RepairBelow
                                   : _style.fetchesBoxes && coming.empty();
        if (wanted) {
            Click(*point);
            --free;
        }
    }
}

void AutoPlayer::UseRage(const nlohmann::ordered_json& state, LevelResult& result) {
    auto rage = state.find("rage");
    if (rage == state.end() || !rage->is_object() || !rage->value("ready", false)) {
        _rageSince = -1.0;
        return;
    }
    const double now = Time::time();
    if (_rageSince < 0.0) {
        _rageSince = now;
        ++result.rageReady;
    }
    if (!_style.Noticed(_rageSince, now)) {
        return;
    }
    // Rage as soon as it is seen: every enemy on the field falls.
    bool tapped = false;
    for (const std::string& path : ListedButtons(state, "MoveScreen.")) {
        if (path.find("age") != std::string::npos && (tapped = Try("tap " + path))) {
            break;
        }
    }
    for (const char* path : RageButtons) {
        if (!tapped) {
            tapped = Try(std::string("tap ") + path);
        }
    }
    const nlohmann::ordered_json after = State();
    if (tapped && !after.value("rage", nlohmann::ordered_json::object()).value("ready", false)) {
        ++result.rageActivations;
        _rageSince = -1.0;
    }
}

std::optional<glm::vec2> AutoPlayer::TapPoint(const Node& node) const {
    const Collider* collider = node.GetComponent<Collider>();
    const std::optional<glm::vec4> rect =
        collider ? _sim.host().route().TapRect(*collider, TapMask::Scene()) : std::nullopt;
    if (!rect) {
        return std::nullopt;
    }
    return glm::vec2(rect->x + rect->z / 2.0f, rect->y + rect->w / 2.0f);
}

void AutoPlayer::Click(glm::vec2 point) {
    Try("click " + std::to_string(std::lround(point.x)) + " " + std::to_string(std::lround(point.y)));
}

bool AutoPlayer::LeaveEndScreen(std::string& error) {
    const Ref<ManagerContainer> before(_sim.host().container());
    // The screen comes up half a second after the end, its buttons a little later.
    Wait(1.0);
    for (int attempt = 0; attempt < 40 && before; ++attempt) {
        const nlohmann::ordered_json state = State();
        bool tapped = false;
        for (const char* path : EndButtons) {
            if (!tapped && before) {
                tapped = Try(std::string("tap ") + path);
            }
        }
        for (const char* screen : {"WinScreen.", "LoseScreen."}) {
            for (const std::string& path : ListedButtons(state, screen)) {
                if (!tapped && before) {
                    tapped = Try("tap " + path);
                }
            }
        }
        Wait(0.5);
    }
    if (before) {
        // No end-screen button could be reached: do what the next button does (the level's
        // end has already passed the tutorial and paid the base income) and reload, so a run
        // still covers the levels.
        GameManager::AddWinReward();
        _sim.scene().RequestReload();
        Wait(0.1);
    }
    for (double waited = 0; GameManager::State != GameState::READY_TO_PLAY || !_sim.host().container();
         waited += 0.1) {
        if (waited > 30) {
            error = "the lobby did not come back after the end screen";
            return false;
        }
        Wait(0.1);
    }
    Wait(0.5);
    return true;
}

} // namespace Fenwold
