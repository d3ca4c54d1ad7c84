/*
 * Turns ring settings into a texture and puts it on a renderer's material. Awake and SetSettings
 * both end in Generate, which looks for a living texture with equal settings and calls Paint only
 * when there is none; Paint asks PixelColor for each pixel. The list of painted textures is shared
 * by all rings but holds them weakly, so the rings and their materials decide how long a texture
 * lives.
 */
#include "game/arena/Ring.h"

#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Node.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace Fenwold {

// `_texture` is left out on purpose of the copy: it starts null and is filled by the copy's own
// Generate.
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
    // Clamping before storing also keeps the sharing key in range: requests for 5000 and 4096 both
    // store 4096 and can share one texture.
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
    // The half samples the pixel's centre. At resolution 128 with offset 0.5, column 64 gives 64.5
    // / 128 − 0.5 ≈ 0.004, just right of the middle; with offset 0 the ring's centre lies in the
    // texture's corner.
    const float u = (static_cast<float>(x) + 0.5f) / resolution - settings.offset.x;
    const float v = (static_cast<float>(y) + 0.5f) / resolution - settings.offset.y;
    const float d2 = u * u + v * v;
    const float in2 = settings.radiusIn * settings.radiusIn;
    const float out2 = settings.radiusOut * settings.radiusOut;
    // With equal radii no distance passes this test, so the division below never sees a zero span.
    // Written as a negation, it also turns a NaN distance into transparent black.
    if (!(in2 < d2 && d2 < out2)) {
        return glm::vec4(0.0f);
    }
    // Squared distances avoid a square root but shift the gradient: for radii 0.3 and 0.5, a pixel
    // at distance 0.4 gets (0.16 − 0.09) / (0.25 − 0.09) ≈ 0.44, not 0.5.
    return settings.gradient.Evaluate((d2 - in2) / (out2 - in2));
}

namespace {

// Channels 0..1 to bytes, rounded to nearest: lround per channel would cost more than the
// rest of a pixel.
glm::u8vec4 ToBytes(const glm::vec4& color) {
    // The casts truncate, so adding 0.5 rounds: 0.5 becomes 128.0 and 1.0 becomes 255.5, stored as
    // 255. Clamping first keeps each value within a byte.
    const glm::vec4 c = glm::clamp(color, glm::vec4(0.0f), glm::vec4(1.0f)) * 255.0f + 0.5f;
    return glm::u8vec4(static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                       static_cast<std::uint8_t>(c.b), static_cast<std::uint8_t>(c.a));
}

// Painted textures by settings, held weakly: one lives as long as a ring shows it.
std::vector<std::pair<Ring::Settings, std::weak_ptr<Texture>>>& Painted() {
    static std::vector<std::pair<Ring::Settings, std::weak_ptr<Texture>>> painted;
    return painted;
}

} // namespace

std::shared_ptr<Texture> Ring::Paint(const Settings& s) {
    const int resolution = std::clamp(s.resolution, MinResolution, MaxResolution);
    auto texture = std::make_shared<Texture>("Ring", resolution, resolution);
    texture->filterMode = s.filterMode;
    texture->wrapMode = s.textureWrapMode;
    for (int y = 0; y < resolution; ++y) {
        for (int x = 0; x < resolution; ++x) {
            const glm::vec4 color = PixelColor(s, x, y);
            if (color != glm::vec4(0.0f)) {
                texture->SetPixel(x, y, ToBytes(color));
            }
        }
    }
    texture->Apply();
    return texture;
}

void Ring::Generate() {
    const Settings s = settings();
    auto& painted = Painted();
    // Entries whose texture has died go first, which keeps the list from growing with every change
    // of settings.
    std::erase_if(painted, [](const auto& entry) { return entry.second.expired(); });
    std::shared_ptr<Texture> texture;
    for (const auto& [key, weak] : painted) {
        if (key == s) {
            texture = weak.lock();
        }
    }
    if (!texture) {
        texture = Paint(s);
        painted.emplace_back(s, texture);
    }
    // This strong reference keeps the texture available to other rings, as the list alone would
    // let it expire.
    _texture = texture;
    if (_renderer) {
        // The renderer's own copy: the asset shared by every squad keeps no one ring's texture.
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
