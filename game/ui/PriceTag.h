#pragma once

#include "platform/core/Ref.h"
#include "platform/loop/Sequence.h"
#include "platform/scene/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace Fenwold {

class Text;

// A price label that tells at a glance whether the coins reach it: drawn in its own colour
// while they do and in red while they do not (a price of 0 or less is always reached): a
// deep red where the label's own ink is dark, a light one where it is light, so the price
// keeps its contrast with the button under it.
// A tap the coins cannot pay makes it shake and sound a short refusal, so the tap is
// answered although nothing is bought.
//
//   PriceTag::Of(*label).price = 400;   // the upgrade's price, set with the label's text
//   PriceTag::Of(*label).Refuse();      // a tap that could not pay
class PriceTag : public ComponentOf<PriceTag> {
public:
    static constexpr glm::vec4 ShortOnLight{0.62f, 0.05f, 0.04f, 1.0f};
    static constexpr glm::vec4 ShortOnDark{1.0f, 0.42f, 0.36f, 1.0f};
    // Canvas units either side, and the time of the shake.
    static constexpr float ShakeWidth = 14.0f;
    static constexpr float ShakeSeconds = 0.3f;

    // The tag on `label`'s node, added the first time.
    static PriceTag& Of(Text& label);

    int price = 0;

    bool Reached() const;
    bool shaking() const { return _shaking; }
    void Refuse();

    void Update() override;
    // Hiding the screen stops the shake: the label goes back to where it stood.
    void OnDisable() override;

private:
    Sequence Shake();

    Ref<Text> _label;
    glm::vec4 _own{1.0f};
    glm::vec4 _short = ShortOnLight;
    glm::vec2 _rest{0.0f};
    bool _shaking = false;
};

} // namespace Fenwold
