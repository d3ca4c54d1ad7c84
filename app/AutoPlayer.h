#pragma once

#include "app/AutoPlayStyle.h"
#include "app/SimRunner.h"
#include "platform/core/Ref.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace Fenwold {

class Node;
class ParentEnemy;

// The built-in player of `fenwold sim --autoplay`: it plays level after level in one
// process, through the same script taps a person's script makes (the lobby's buttons, the
// squads, towers and pick-ups, the rage button, the end screens), so the scene reloads
// between levels exactly as for a player.
//
//   AutoPlayer bot(sim);                        // sim booted
//   int code = bot.Play(50, std::cout, std::cerr);
//   bot.Results();                              // one record per level played
class AutoPlayer {
public:
    // What one level gave, as the bot prints it.
    struct LevelResult {
        int level = 0;
        int arena = 0;
        int stage = 0;
        bool won = false;
        // A win that met the stage's captive minimum, so the progress moved on.
        bool counted = false;
        int kills = 0;
        int captivesFreed = 0;
        int towersDestroyed = 0;
        int coinsBefore = 0;
        int coinsAfter = 0;
        int cortegeHealthLeft = 0;
        int cortegeMaxHealth = 0;
        double gameSeconds = 0.0;
        // Upgrades bought in the lobby before this level.
        int upgradesBought = 0;
        // Pairs merged on the board in that lobby.
        int merges = 0;
        // The army tier the level was played at, and whether no higher one was left to buy.
        int armyTier = 0;
        bool armyFull = false;
        // Coins left after the lobby's purchases, and the price of the cheapest upgrade then
        // on offer (0 when none is).
        int unspentCoins = 0;
        int cheapestUpgrade = 0;
        // Times the rage button came up in the level, and times it was used.
        int rageReady = 0;
        int rageActivations = 0;

        nlohmann::ordered_json ToJson() const;
        // A line `ToJson` wrote, read back; nothing when it is not one.
        static std::optional<LevelResult> FromJson(const nlohmann::ordered_json& j);
    };

    explicit AutoPlayer(SimRunner& sim) : AutoPlayer(sim, *AutoPlayStyle::Named("good", 1)) {}
    AutoPlayer(SimRunner& sim, AutoPlayStyle style) : _sim(sim), _style(std::move(style)) {}

    // Plays `levels` levels and prints one JSON line per level, then a summary line, on
    // `out`; a progress bar on `progress` when it is given (a terminal). 0, or 2 with the
    // reason on `err` when the game got stuck.
    int Play(int levels, std::ostream& out, std::ostream& err, std::ostream* progress = nullptr);

    const std::vector<LevelResult>& Results() const { return _results; }
    // The summary line's object: levels, wins, losses, win rate, coins, stalls.
    nlohmann::ordered_json Summary() const;

    // A level the bot cannot finish in this much game time is reported as stuck.
    static constexpr double MaxLevelSeconds = 900.0;
    // How often (in levels) and how long (game seconds) the bot waits in the lobby for the flyer.
    static constexpr std::size_t LingerEvery = 5;
    static constexpr double LingerSeconds = 20.0;

private:
    nlohmann::ordered_json State() const;
    // A tap or other command a player could make; whether the game took it.
    bool Try(const std::string& command);
    void Wait(double seconds);

    // Collects what the lobby offers, merges and buys upgrades, into `result`.
    void Lobby(LevelResult& result);
    int BuyUpgrades();
    // Closes what a lobby visit may open over the lobby: a new kind's card, the catalogue.
    void CloseWindows();
    // The pairs merged.
    int Merge();
    // From the play button to the end of the level; false when it got stuck.
    bool Arena(LevelResult& result, std::string& error);
    void ArenaTurn(const nlohmann::ordered_json& state, LevelResult& result);
    void UseRage(const nlohmann::ordered_json& state, LevelResult& result);
    // Where a finger would tap the thing on `node` now: the centre of where it shows, in the
    // reference view; nothing while it is off the screen or covered.
    std::optional<glm::vec2> TapPoint(const Node& node) const;
    // A tap there, through the same route as a mouse click.
    void Click(glm::vec2 point);
    // Leaves the end screen as a player would, until the scene has reloaded.
    bool LeaveEndScreen(std::string& error);

    SimRunner& _sim;
    AutoPlayStyle _style;
    std::vector<LevelResult> _results;
    int _coinsAtStart = 0;
    int _flyersTapped = 0;
    // Squads seen this level, with the most creatures each had alive and the last count, to
    // count the kills (a squad removed from the scene had none left).
    // When it came within reach, whether the player goes for it then or only once it hits
    // the cortege, and since when it has been hitting it.
    struct SeenSquad {
        Ref<ParentEnemy> squad;
        int most = 0;
        int last = 0;
        double inReachSince = -1.0;
        bool metOnSight = true;
        double hittingSince = -1.0;
    };
    std::vector<SeenSquad> _seen;
    // Since when the rage button has been up (negative while it is not).
    double _rageSince = -1.0;
};

} // namespace Fenwold
