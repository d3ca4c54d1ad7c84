#pragma once

#include "game/ui/TowerUIBar.h"

#include <glm/glm.hpp>

#include <vector>

namespace Fenwold {

class Tower;

// The last element of the road progress bar: a second fill shows the share of the stage's
// towers destroyed, red below a quarter, yellow below three quarters, green from there.
// A stage without towers leaves it as authored.
class TowerUIFinish : public ComponentOf<TowerUIFinish, TowerUIBar> {
public:
    static constexpr float _percentToYellow = 0.25f;
    static constexpr float _percentToGreen = 0.75f;

    /// @name Authored
    /// @{
    glm::vec4 _redColor{1.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 _yellowCollor{1.0f, 1.0f, 0.0f, 1.0f};
    glm::vec4 _greenCollor{0.0f, 1.0f, 0.0f, 1.0f};
    // A filled image.
    Ref<Image> _fillImage;
    /// @}

    // Counts the towers and follows each one's fall.
    void Initialize(const std::vector<Ref<Tower>>& towers);
    // One more tower down: the console line, the fill and its colour.
    void OnTowerDestroyed();

    int TowersAll() const { return _towersAll; }
    int TowersDestroyed() const { return _towersDestroyed; }
    // The towers-destroyed fill now (0 without an image).
    float DestroyedFill() const;

    void DescribeFields(UIFields& fields) override;

private:
    int _towersAll = 0;
    int _towersDestroyed = 0;
};

} // namespace Fenwold
