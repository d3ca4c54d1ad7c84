/*
 * Works out coins earned away from play and runs the lobby's flyer. CalculateReward only reads the
 * stored login time, so it must run before a login writes a new one. StartFlights keeps one
 * callback and a repeating call by name; each tick goes through SendPterodactyl to
 * SpawnPterodactyl, which records the flyer in _current, and that reference holds back the next
 * flight.
 */
#include "game/flow/PterodactylManager.h"

#include "game/army/Pterodactyl.h"
#include "game/core/GameManagerStatics.h"
#include "game/data/Extensions.h"
#include "game/data/PlayerDataManager.h"
#include "platform/core/Console.h"
#include "platform/device/LocalClock.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

namespace Fenwold {

namespace {
std::int64_t NowMinutes() {
    return Extensions::ToUnixMinutes(LocalClock::Now());
}
} // namespace

void PterodactylManager::Awake() {
    RegisterCall("SendPterodactyl", [this] { SendPterodactyl(); });
}

int PterodactylManager::CalculateReward() const {
    const std::int64_t logged = PlayerDataManager::SaveFile().lastLoginTime;
    Console::Log("Now : " + std::to_string(NowMinutes()) + "; Logged : " + std::to_string(logged));
    if (NowMinutes() <= logged) {
        return 0;
    }
    // Now is later than the stamp, so the difference fits unsigned 64 bits even for a stamp
    // at the bottom of its range, where the signed subtraction would overflow.
    const std::uint64_t offline =
        static_cast<std::uint64_t>(NowMinutes()) - static_cast<std::uint64_t>(logged);
    Console::Log("Offline time : " + std::to_string(offline));
    // A negative minMinutes sets no threshold; cast to unsigned it would become a huge one and
    // block every payment.
    if (minMinutes >= 0 && offline <= static_cast<std::uint64_t>(minMinutes)) {
        return 0;
    }
    // With 2 coins a minute, minMinutes 10 and maxMinutes 120, 10 minutes away pay 0, 11 pay 22
    // and 500 pay 240. A negative maxMinutes counts as 0.
    const std::int64_t most = std::max(maxMinutes, 0);
    const std::int64_t paid =
        offline < static_cast<std::uint64_t>(most) ? static_cast<std::int64_t>(offline) : most;
    return Extensions::ClampToInt(std::int64_t(rewardPerMinute) * paid);
}

int PterodactylManager::FlyerReward() const {
    const double reward = std::floor(double(GameManagerStatics::winIncome) * double(_rewardShare));
    // An income of 50 at a share of 0.25 gives 12.5 and pays 12; an income of 3 gives 0, raised to
    // 1.
    return static_cast<int>(std::clamp(reward, 1.0, double(INT_MAX)));
}

Pterodactyl* PterodactylManager::SpawnPterodactyl(std::function<void()> callback) {
    Scene* world = scene();
    const Node* prefab = _prefab.Get();
    const Node* start = _startPoint.Get();
    if (!world || !prefab) {
        return nullptr;
    }
    Node& node = start ? world->Instantiate(*prefab, start->position(), start->rotation())
                       : world->Instantiate(*prefab, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    Pterodactyl* flyer = node.GetComponent<Pterodactyl>();
    if (!flyer) {
        // A template without the component would leave a stray copy in the scene.
        world->Destroy(&node);
        return nullptr;
    }
    flyer->Init(std::move(callback), _endPoint.Get(), _pterodactylSpeed);
    _current = Ref<Pterodactyl>(flyer);
    return flyer;
}

void PterodactylManager::StartFlights(std::function<void()> callback) {
    _flightCallback = std::move(callback);
    // Without the cancel, a second StartFlights would leave two repeating calls running.
    CancelInvoke("SendPterodactyl");
    InvokeRepeating("SendPterodactyl", _firstFlightDelay, _flightInterval);
}

void PterodactylManager::SendPterodactyl() {
    // A skipped tick is not made up for: the next try comes a full _flightInterval later.
    if (GameManagerStatics::State != GameState::READY_TO_PLAY || _current) {
        return;
    }
    SpawnPterodactyl(_flightCallback);
}

} // namespace Fenwold
