/*
 * Keeps a list of open SDL controllers and sends each pulse to all of them. Open's scan and later
 * device events both go through Added, which lets a controller in once; Removed and Close give the
 * handles back.
 */
#include "platform/desktop/ControllerRumble.h"

#include <SDL.h>

#include <algorithm>

namespace Fenwold {

ControllerRumble::~ControllerRumble() {
    Close();
}

bool ControllerRumble::Open() {
    if (!_open) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            return false;
        }
        _open = true;
    }
    // Runs on a repeated Open too, picking up newcomers without starting the subsystem twice.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        Added(i);
    }
    return true;
}

void ControllerRumble::Added(int joystickIndex) {
    if (!_open || !SDL_IsGameController(joystickIndex)) {
        return;
    }
    // An index shifts as devices come and go; the instance id stays, so duplicates are found by
    // it.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(joystickIndex);
    for (void* c : _controllers) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(static_cast<SDL_GameController*>(c))) ==
            id) {
            return;
        }
    }
    if (SDL_GameController* controller = SDL_GameControllerOpen(joystickIndex)) {
        _controllers.push_back(controller);
    }
}

void ControllerRumble::Removed(int instanceId) {
    // remove_if tests each element exactly once, so closing inside the test cannot close a handle
    // twice.
    const auto gone = std::remove_if(_controllers.begin(), _controllers.end(), [&](void* c) {
        auto* controller = static_cast<SDL_GameController*>(c);
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) != instanceId) {
            return false;
        }
        SDL_GameControllerClose(controller);
        return true;
    });
    _controllers.erase(gone, _controllers.end());
}

void ControllerRumble::Pulse() {
    for (void* c : _controllers) {
        SDL_GameControllerRumble(static_cast<SDL_GameController*>(c), LowStrength, HighStrength,
                                 PulseMilliseconds);
    }
}

void ControllerRumble::Close() {
    // Handles are closed before the subsystem that owns them shuts down.
    for (void* c : _controllers) {
        SDL_GameControllerClose(static_cast<SDL_GameController*>(c));
    }
    _controllers.clear();
    if (_open) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        _open = false;
    }
}

} // namespace Fenwold
