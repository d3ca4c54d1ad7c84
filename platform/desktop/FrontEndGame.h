#pragma once

#include "platform/ui/PointerEvent.h"

#include <glm/vec2.hpp>

#include <optional>
#include <string>

namespace Fenwold {

class InterfaceService;
class Scene;

// What the desktop front end drives: one running scene with its interface, stepped a
// frame at a time. The game's host implements it; the front end knows nothing else of it.
class FrontEndGame {
public:
    // The keys the front end passes on rather than acting on itself.
    enum class Key { F9, Space, Plus, Minus };

    virtual ~FrontEndGame() = default;
    virtual Scene& scene() = 0;
    virtual InterfaceService& interface() = 0;
    // One frame of `realDeltaTime` seconds.
    virtual void RunFrame(float realDeltaTime) = 0;
    // Whether nothing on screen moves unless the player acts (a lobby at rest): a window
    // left alone then draws only a few frames a second, until the next input.
    virtual bool Still() const { return false; }
    // The mouse as the primary pointer, at an interface pixel (origin lower-left), for the
    // next frame; by default straight to the interface.
    virtual void Pointer(PointerEvent::Type type, glm::vec2 pixel);
    // Notches of the mouse wheel with the mouse at an interface pixel (positive: on to a
    // list's later entries); by default straight to the interface.
    virtual void Wheel(glm::vec2 pixel, float notches);
    virtual void KeyDown(Key) {}
    // The front end's pause (Escape) began or ended.
    virtual void Paused(bool) {}
    // Shown as a small red dot in a corner while true.
    virtual bool recording() const { return false; }
    // A short line shown in a corner (a replay's speed); empty for none.
    virtual std::string status() const { return {}; }
    // A window size in pixels the game asks for, once.
    virtual std::optional<glm::ivec2> TakeWindowSize() { return std::nullopt; }
};

} // namespace Fenwold
