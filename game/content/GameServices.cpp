/*
 * Keeps five services registered with a frame loop for as long as this object lives.
 */
#include "game/content/GameServices.h"

#include "platform/frame/FrameLoop.h"

namespace Fenwold {

GameServices::GameServices(Scene& scene, FrameLoop& loop)
    : _loop(loop), _physics(scene), _navigation(scene), _animation(scene), _cameras(scene) {
    _loop.AddService(&_physics);
    _loop.AddService(&_navigation);
    _loop.AddService(&_animation);
    _loop.AddService(&_cameras);
    _loop.AddService(&_save);
}

// Unregisters in reverse before the members are destroyed, so the loop holds no dead service. The
// loop must outlive this object.
GameServices::~GameServices() {
    _loop.RemoveService(&_save);
    _loop.RemoveService(&_cameras);
    _loop.RemoveService(&_animation);
    _loop.RemoveService(&_navigation);
    _loop.RemoveService(&_physics);
}

} // namespace Fenwold
