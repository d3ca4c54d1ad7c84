#pragma once

#include "platform/scene/Component.h"

#include "platform/core/Ref.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace Fenwold {

class Scene;

// A blow's damage shown as a number over what took it: it rises and fades over Seconds
// and then goes. Show puts one in the scene at a world point; ShowText any short text (a
// heal's "+25").
class DamageNumber : public ComponentOf<DamageNumber> {
public:
    static constexpr float Seconds = 0.8f;
    static constexpr float Rise = 1.6f; // units a second
    static constexpr float FontSize = 0.9f;
    // At most this many show at once; a blow past them shows none (a crowded fight).
    static constexpr std::size_t MaxShown = 24;

    static void Show(Scene& scene, const glm::vec3& position, int amount, const glm::vec4& colour);
    static void ShowText(Scene& scene, const glm::vec3& position, const std::string& text,
                         const glm::vec4& colour);

    void Update() override;

    float age() const { return _age; }

private:
    static inline std::vector<Ref<DamageNumber>> s_shown;
    float _age = 0.0f;
    glm::vec4 _colour{1.0f};
};

} // namespace Fenwold
