#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Fenwold {

class Texture;

// A material: the shader a front end draws with and the values it feeds it: a colour, a
// main texture, and named float properties ("_cutoff"). Shared as an asset through
// std::shared_ptr; a renderer makes its own copies when asked for its per-renderer
// materials (see Renderer).
//
//   int cutoff = Material::PropertyToID("_cutoff");   // once
//   material.SetFloat(cutoff, 0.4f);
//
// A property is present once set (here or in the asset data); reading one that is not
// gives the fallback (0 by default), like a shader without it.
class Material {
public:
    Material() = default;
    explicit Material(std::string materialName, std::string shaderName = {})
        : name(std::move(materialName)), shader(std::move(shaderName)) {}

    std::string name;
    std::string shader;
    glm::vec4 color{1.0f}; // linear RGBA, 0..1
    // The main texture: a run-time one when set, else the texture asset of this name
    // (empty: none).
    std::shared_ptr<Texture> mainTexture;
    std::string textureName;

    // The process-wide number of a property name; the same name always gives the same
    // number.
    static int PropertyToID(std::string_view propertyName);
    // The name of a property number ("" for one never handed out).
    static const std::string& PropertyName(int id);

    bool HasProperty(int id) const;
    bool HasProperty(std::string_view propertyName) const { return HasProperty(PropertyToID(propertyName)); }
    float GetFloat(int id, float fallback = 0.0f) const;
    float GetFloat(std::string_view propertyName, float fallback = 0.0f) const {
        return GetFloat(PropertyToID(propertyName), fallback);
    }
    void SetFloat(int id, float value);
    void SetFloat(std::string_view propertyName, float value) { SetFloat(PropertyToID(propertyName), value); }
    // Every float property: number and value, in the order they were first set.
    const std::vector<std::pair<int, float>>& floatProperties() const { return _floats; }

private:
    std::vector<std::pair<int, float>> _floats;
};

} // namespace Fenwold
