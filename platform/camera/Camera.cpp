/*
 * Converts between world space and screen pixels, and picks a scene's main camera. The point and
 * ray conversions share one route: pixels map to -1..1 coordinates, which the half-angle tangent
 * and the aspect scale into camera space, and the node's rotation and position link that to the
 * world. Enabled cameras sit in one list shared by all scenes, whose order decides which of
 * several candidates Main returns.
 */
#include "platform/camera/Camera.h"

#include "platform/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Fenwold {

namespace {

// Cameras enabled now, in the order they were enabled.
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

// Keeps a divide by depth finite for points in the camera's plane.
constexpr float MinDepth = 1e-6f;

} // namespace

void Camera::SetPixelSize(int width, int height) {
    _pixelWidth = std::max(1, width);
    _pixelHeight = std::max(1, height);
}

float Camera::TanHalfFov() const {
    const float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
    return std::tan(glm::radians(fov) * 0.5f);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 local = glm::inverse(node().rotation()) * (world - node().position());
    float depth = local.z;
    // Tiny negative depths become positive too, so such a point is not mirrored; the returned z
    // still carries the unadjusted depth.
    if (std::abs(depth) < MinDepth) {
        depth = MinDepth;
    }
    const float tanHalf = TanHalfFov();
    // At a 90 degree field of view the tangent is 1, so on a 1000 by 1000 rectangle a point 5 to
    // the right at depth 10 gives 0.5, which is pixel x = 750.
    const float ndcX = local.x / (depth * tanHalf * aspect());
    const float ndcY = local.y / (depth * tanHalf);
    return {(ndcX * 0.5f + 0.5f) * float(_pixelWidth), (ndcY * 0.5f + 0.5f) * float(_pixelHeight), local.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const float ndcX = screen.x / float(_pixelWidth) * 2.0f - 1.0f;
    const float ndcY = screen.y / float(_pixelHeight) * 2.0f - 1.0f;
    const float tanHalf = TanHalfFov();
    const glm::vec3 local(ndcX * screen.z * tanHalf * aspect(), ndcY * screen.z * tanHalf, screen.z);
    return node().position() + node().rotation() * local;
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    const float ndcX = screen.x / float(_pixelWidth) * 2.0f - 1.0f;
    const float ndcY = screen.y / float(_pixelHeight) * 2.0f - 1.0f;
    const float tanHalf = TanHalfFov();
    const glm::vec3 local(ndcX * tanHalf * aspect(), ndcY * tanHalf, 1.0f);
    Ray ray;
    // local has z = 1, so scaling it by nearClipPlane lands exactly on the near plane; a
    // normalised vector would fall short of it away from the centre.
    ray.origin = node().position() + node().rotation() * (local * nearClipPlane);
    ray.direction = glm::normalize(node().rotation() * local);
    return ray;
}

glm::mat4 Camera::ViewMatrix() const {
    const glm::mat4 rotation = glm::mat4_cast(glm::inverse(node().rotation()));
    glm::mat4 translation(1.0f);
    translation[3] = glm::vec4(-node().position(), 1.0f);
    return rotation * translation;
}

glm::mat4 Camera::ProjectionMatrix() const {
    const float tanHalf = TanHalfFov();
    const float n = nearClipPlane;
    const float f = farClipPlane;
    glm::mat4 m(0.0f);
    m[0][0] = 1.0f / (tanHalf * aspect());
    m[1][1] = 1.0f / tanHalf;
    // With the term in m[3][2], depth n gives z = -n and depth f gives z = f; dividing by w, the
    // depth, makes them -1 and 1.
    m[2][2] = (f + n) / (f - n);
    m[2][3] = 1.0f;
    m[3][2] = -2.0f * f * n / (f - n);
    return m;
}

Camera::~Camera() {
    // Erasing here as well keeps a dangling pointer out of the list; it does nothing if the camera
    // is not listed.
    std::erase(EnabledCameras(), this);
}

void Camera::OnEnable() {
    EnabledCameras().push_back(this);
}

void Camera::OnDisable() {
    std::erase(EnabledCameras(), this);
}

Camera* Camera::Main(const Scene* scene) {
    for (Camera* camera : EnabledCameras()) {
        if (camera->isMain && camera->scene() == scene && !camera->IsDestroyed()) {
            return camera;
        }
    }
    return nullptr;
}

} // namespace Fenwold
