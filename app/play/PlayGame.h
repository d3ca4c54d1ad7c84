#pragma once

#include "game/content/GameHost.h"
#include "platform/desktop/FrontEndGame.h"

namespace Fenwold {

// The booted game as the desktop front end drives it. The mouse goes in through the host's
// pointer route as a point of the reference view in whole units, as a script's `click`,
// `press`, `move` and `release` write it, so a click in the window and the same point in a
// script take the same road (interface, then the camera ray to a squad, a tower, a
// pick-up, the lobby's board).
class PlayGame : public FrontEndGame {
public:
    explicit PlayGame(GameHost& host) : _host(host) {}

    Scene& scene() override { return _host.scene(); }
    InterfaceService& interface() override { return _host.interface(); }
    void RunFrame(float realDeltaTime) override { _host.runtime().RunFrame(realDeltaTime); }
    void Pointer(PointerEvent::Type type, glm::vec2 pixel) override;
    // The lobby waiting for the player, with no flyer crossing it.
    bool Still() const override;

    // A window pixel as the reference point the game is given for it.
    glm::vec2 ReferencePoint(glm::vec2 pixel) const;

private:
    GameHost& _host;
};

} // namespace Fenwold
