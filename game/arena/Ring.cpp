#include "game/arena/Ring.h"

#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Node.h"

#include <algorithm>

namespace Fenwold {

Ring::Ring(const Ring& other)
    : ComponentOf(other), _renderer(other._renderer), _resolution(other._resolution),
      _filterMode(other._filterMode), _textureWrapMode(other._textureWrapMode), _radiusOut(other._radiusOut),
      _radiusIn(other._radiusIn), _offset(other._offset), _gradient(other._gradient) {}

void Ring::Awake() {
    if (!_renderer) {
        _renderer = node().GetComponent<Fenwold::Renderer>();
    }
    Generate();
}

void Ring::SetSettings(const Settings& settings) {
    _resolution = std::clamp(settings.resolution, MinResolution, MaxResolution);
    _filterMode = settings.filterMode;
    _textureWrapMode = settings.textureWrapMode;
    _radiusOut = settings.radiusOut;
    _radiusIn = settings.radiusIn;
    _offset = settings.offset;
    _gradient = settings.gradient;
    if (node().activeInHierarchy()) {
        Generate();
    }
}

Ring::Settings Ring::settings() const {
    Settings s;
    s.resolution = _resolution;
    s.filterMode = _filterMode;
    s.textureWrapMode = _textureWrapMode;
    s.radiusOut = _radiusOut;
    s.radiusIn = _radiusIn;
    s.offset = _offset;
    s.gradient = _gradient;
    return s;
}

glm::vec4 Ring::PixelColor(const Settings& settings, int x, int y) {
    const float resolution = static_cast<float>(settings.resolution);
    const float u = (static_cast<float>(x) + 0.5f) / resolution - settings.offset.x;
    const float v = (static_cast<float>(y) + 0.5f) / resolution - settings.offset.y;
    const float d2 = u * u + v * v;
    const float in2 = settings.radiusIn * settings.radiusIn;
    const float out2 = settings.radiusOut * settings.radiusOut;
    if (!(in2 < d2 && d2 < out2)) {
        return glm::vec4(0.0f);
    }
    return settings.gradient.Evaluate((d2 - in2) / (out2 - in2));
}

void Ring::Generate() {
    const Settings s = settings();
    auto texture = std::make_shared<Texture>("Ring", s.resolution, s.resolution);
    texture->filterMode = s.filterMode;
    texture->wrapMode = s.textureWrapMode;
    for (int y = 0; y < s.resolution; ++y) {
        for (int x = 0; x < s.resolution; ++x) {
            const glm::vec4 color = PixelColor(s, x, y);
            if (color != glm::vec4(0.0f)) {
                texture->SetPixel(x, y, color);
            }
        }
    }
    texture->Apply();
    _texture = texture;
    if (_renderer) {
        // The ring's own copy: squads made from one template each hold their own texture.
        if (std::shared_ptr<Material> material = _renderer->material()) {
            material->mainTexture = _texture;
        } else {
            auto own = std::make_shared<Material>("Ring");
            own->mainTexture = _texture;
            _renderer->SetSharedMaterial(own);
        }
    }
}

} // namespace Fenwold
