#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

#include <functional>

namespace Fenwold {

class Node;
class Pterodactyl;

// The lobby's two coin sources outside the levels: the offline income, measured from the
// save record's lastLoginTime, and the flyer that crosses the lobby and pays when tapped.
//
//   int income = flyers.CalculateReward();      // before the boot's Login stamps the time
//   flyers.StartFlights([&] { pay(); });        // one flyer now and then, lobby only
class PterodactylManager : public ComponentOf<PterodactylManager> {
public:
    /// @name Authored
    /// @{
    // The flyer template (a Pterodactyl on its root).
    Ref<Node> _prefab;
    // World units per fixed step.
    float _pterodactylSpeed = 0.05f;
    Ref<Node> _startPoint;
    Ref<Node> _endPoint;
    // Coins per offline minute; minutes that pay nothing; the most minutes paid.
    int rewardPerMinute = 0;
    int minMinutes = 0;
    int maxMinutes = 0;
    // Seconds from StartFlights to the first flyer, and between later ones.
    float _firstFlightDelay = 12.0f;
    float _flightInterval = 40.0f;
    // A tapped flyer pays this share of the level's win income.
    float _rewardShare = 0.25f;
    /// @}

    // The offline amount in coins: 0 when the local clock's minute is not past lastLoginTime
    // (a clock set back pays nothing) or the time away is at most minMinutes; otherwise
    // rewardPerMinute × the minutes away, counting at most maxMinutes (stopping at INT_MAX).
    // Writes "Now : {now}; Logged : {last}" and "Offline time : {minutes}" to the console.
    int CalculateReward() const;

    // What a tapped flyer pays: _rewardShare of the current level's win income
    // (GameManager::winIncome), rounded down, at least 1 coin.
    int FlyerReward() const;

    // A copy of the flyer template at the start point's position and rotation, sent to the end
    // point with `callback` (may be empty). nullptr without a template.
    Pterodactyl* SpawnPterodactyl(std::function<void()> callback);

    // Sends a flyer with `callback` after _firstFlightDelay s, then tries every _flightInterval
    // s; one leaves only in the lobby state (READY_TO_PLAY) and when none is flying.
    void StartFlights(std::function<void()> callback);
    // The flyer in the air, or nullptr.
    Pterodactyl* CurrentFlyer() const { return _current.Get(); }

    void Awake() override;

private:
    void SendPterodactyl();

    std::function<void()> _flightCallback;
    Ref<Pterodactyl> _current;
};

} // namespace Fenwold
