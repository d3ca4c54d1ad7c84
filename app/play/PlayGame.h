#pragma once

#include "game/content/GameHost.h"
#include "platform/core/Event.h"
#include "platform/desktop/FrontEndGame.h"

namespace Fenwold {

// The booted game as the desktop front end drives it. A press and release that the
// interface did not take go, along the main camera's ray under the pointer, to the
// collider there (a squad, a tower, a pick-up), as the headless runner's taps do; the same
// events reach the lobby's board through the host's link, so a press on a creature carries it.
class PlayGame : public FrontEndGame {
public:
    explicit PlayGame(GameHost& host);
    ~PlayGame() override;
    PlayGame(const PlayGame&) = delete;
    PlayGame& operator=(const PlayGame&) = delete;

    Scene& scene() override { return _host.scene(); }
    InterfaceService& interface() override { return _host.interface(); }
    void RunFrame(float realDeltaTime) override { _host.runtime().RunFrame(realDeltaTime); }

private:
    GameHost& _host;
    Subscription _colliderTaps;
};

} // namespace Fenwold
