#pragma once

#include <cstdint>
#include <vector>

namespace Fenwold {

// The game's vibrations as the rumble of the connected game controllers (SDL's game
// controller subsystem): each Pulse shakes every open controller briefly. With none
// connected a pulse does nothing. Controllers plugged in or out while the game runs are
// followed through SDL's device events.
class ControllerRumble {
public:
    static constexpr std::uint16_t LowStrength = 0x5000;
    static constexpr std::uint16_t HighStrength = 0xB000;
    static constexpr std::uint32_t PulseMilliseconds = 90;

    ControllerRumble() = default;
    ~ControllerRumble();
    ControllerRumble(const ControllerRumble&) = delete;
    ControllerRumble& operator=(const ControllerRumble&) = delete;

    // Starts the subsystem and opens the controllers connected now; false without one.
    bool Open();
    // SDL_CONTROLLERDEVICEADDED (a joystick index) and ..REMOVED (an instance id).
    void Added(int joystickIndex);
    void Removed(int instanceId);
    void Pulse();
    std::size_t controllers() const { return _controllers.size(); }
    void Close();

private:
    std::vector<void*> _controllers;
    bool _open = false;
};

} // namespace Fenwold
