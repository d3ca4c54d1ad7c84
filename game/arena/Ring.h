#pragma once

#include "platform/core/Ref.h"
#include "platform/render/Gradient.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"

#include <glm/glm.hpp>

#include <memory>

namespace Fenwold {

class Renderer;

// Paints the ring drawn under a squad into a texture made at run time, and makes it the
// main texture of the node's renderer's own material. The texture is square, `_resolution`
// pixels a side; the pixel at column x, row y (from the bottom) lies at
//   u = (x + 0.5) / resolution − offset.x,  v = (y + 0.5) / resolution − offset.y
// and, with d² = u² + v², is `_gradient` at (d² − radiusIn²) / (radiusOut² − radiusIn²)
// when radiusIn² < d² < radiusOut² (both strict: the gradient runs over squared radius),
// else transparent black.
//
//   Ring& ring = node.AddComponent<Ring>();        // paints at Awake
//   ring.SetSettings(settings);                     // repaints at once when awake
class Ring : public ComponentOf<Ring> {
public:
    static constexpr int MinResolution = 2;
    static constexpr int MaxResolution = 4096;

    // The authored settings, as they come with a squad template.
    struct Settings {
        int resolution = 128;
        Texture::FilterMode filterMode = Texture::FilterMode::Bilinear;
        Texture::WrapMode textureWrapMode = Texture::WrapMode::Clamp;
        float radiusOut = 0.5f;
        float radiusIn = 0.3f;
        glm::vec2 offset{0.0f};
        Gradient gradient;

        bool operator==(const Settings&) const = default;
    };

    Ring() = default;
    // A copy paints its own texture when it awakes.
    Ring(const Ring& other);

    void Awake() override;

    // New settings (a resolution outside 2..4096 is clamped into it); painted at once when
    // the ring has awoken, else at Awake.
    void SetSettings(const Settings& settings);
    Settings settings() const;

    // Makes the texture from the settings and hands it to the renderer (none: the texture
    // is still made). Awake and SetSettings call it. Rings with equal settings share one
    // texture while any of them holds it: every squad of a template paints only once.
    void Generate();
    // A new texture painted from these settings (resolution as given, 2..4096).
    static std::shared_ptr<Texture> Paint(const Settings& settings);

    // The renderer painted: authored, else the node's own renderer found at Awake.
    Ref<Fenwold::Renderer> Renderer() const { return _renderer; }
    void SetRenderer(Ref<Fenwold::Renderer> renderer) { _renderer = std::move(renderer); }
    // The last texture made (null before the first).
    const std::shared_ptr<Texture>& texture() const { return _texture; }

    // The colour of one pixel under these settings (Generate paints every pixel with it).
    static glm::vec4 PixelColor(const Settings& settings, int x, int y);

private:
    Ref<Fenwold::Renderer> _renderer;
    std::shared_ptr<Texture> _texture;
    int _resolution = 128;
    Texture::FilterMode _filterMode = Texture::FilterMode::Bilinear;
    Texture::WrapMode _textureWrapMode = Texture::WrapMode::Clamp;
    float _radiusOut = 0.5f;
    float _radiusIn = 0.3f;
    glm::vec2 _offset{0.0f};
    Gradient _gradient;
};

} // namespace Fenwold
