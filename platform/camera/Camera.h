#pragma once

#include "platform/physics/Ray.h"
#include "platform/scene/Component.h"

#include <glm/glm.hpp>

namespace Fenwold {

class Scene;

// A perspective camera on its node: it looks along the node's +Z with +Y up, from the
// node's world position (the node's scale is ignored). Screen points are in pixels with
// the origin at the lower-left corner of the camera's pixel rectangle, x to the right and
// y up; their z is the depth, the signed distance in world units along the camera's
// forward axis (negative behind the camera).
//
//   Camera& camera = node.AddComponent<Camera>();
//   camera.SetPixelSize(1080, 1920);
//   glm::vec3 p = camera.WorldToScreenPoint(target);     // p.z < 0: behind
//   Ray ray = camera.ScreenPointToRay({tapX, tapY});     // for PhysicsService::Tap
//
// Main cameras: Main(scene) is the first enabled, live camera with `isMain` set, in the
// order they were enabled. The active virtual camera drives it (CameraService).
class Camera : public ComponentOf<Camera> {
public:
    // Vertical field of view in degrees (clamped to 1..179 where used).
    float fieldOfView = 60.0f;
    // Distances of the near and far planes in world units (near > 0, far > near).
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Candidate for Main(scene).
    bool isMain = true;
    // Also renders the scene's depth into a texture materials can sample (desktop only).
    bool depthTexture = false;

    // The pixel rectangle the camera renders to. Sizes below 1 count as 1.
    int pixelWidth() const { return _pixelWidth; }
    int pixelHeight() const { return _pixelHeight; }
    void SetPixelSize(int width, int height);
    // Width over height.
    float aspect() const { return float(_pixelWidth) / float(_pixelHeight); }

    // World point → screen pixels and depth. A point in the camera's plane (depth 0) is
    // projected as if a hair in front. A point behind the camera comes out mirrored
    // through the screen centre, as a perspective divide by a negative depth gives.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // Screen pixels and depth → world point (the inverse of WorldToScreenPoint for any
    // depth other than 0).
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // The ray from the near plane through a screen point, with a unit direction. Points
    // outside the pixel rectangle give rays outside the view.
    Ray ScreenPointToRay(const glm::vec2& screen) const;

    // World → camera space (x right, y up, z forward), from the node's position and rotation.
    glm::mat4 ViewMatrix() const;
    // Camera space → OpenGL clip space: w is the depth, and depths from near to far map to
    // normalised depths −1..1.
    glm::mat4 ProjectionMatrix() const;

    Camera() = default;
    Camera(const Camera& other) = default;
    ~Camera() override;

    void OnEnable() override;
    void OnDisable() override;

    // The main camera of `scene`, or nullptr.
    static Camera* Main(const Scene* scene);

private:
    // tan(fov / 2), with the field of view clamped.
    float TanHalfFov() const;

    int _pixelWidth = 1080;
    int _pixelHeight = 1920;
};

} // namespace Fenwold
