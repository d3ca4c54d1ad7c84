#include "game/ui/RouletteWheel.h"

#include "game/ui/Roulette.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace Fenwold {

namespace {

// Of the wheel's diameter: the face, and how far out the multipliers are written.
constexpr float FaceShare = 0.9f;
constexpr float LabelRadiusShare = 0.3f;

} // namespace

glm::vec4 RouletteWheel::SectorColor(int index, int count) {
    static constexpr glm::vec4 Colors[] = {{0.95f, 0.35f, 0.3f, 1.0f},
                                           {0.3f, 0.7f, 0.95f, 1.0f},
                                           {0.45f, 0.85f, 0.4f, 1.0f},
                                           {0.75f, 0.5f, 0.95f, 1.0f},
                                           {0.98f, 0.75f, 0.25f, 1.0f}};
    constexpr int Palette = int(std::size(Colors));
    // An odd count would put the last colour beside the first: the last takes one of its own.
    if (count % Palette == 1 && index == count - 1) {
        return Colors[2];
    }
    return Colors[index % Palette];
}

void RouletteWheel::Start() {
    const Roulette* roulette = node().GetComponent<Roulette>();
    Node* wheel = roulette ? roulette->_arrowParent.Get() : nullptr;
    if (_built || !wheel || roulette->_rewards.empty()) {
        return;
    }
    _built = true;
    const glm::vec2 size = RectTransform::LayoutRectOf(node()).size;
    const float diameter = FaceShare * std::min(size.x, size.y);
    const int count = static_cast<int>(roulette->_rewards.size());
    const float width = 360.0f / static_cast<float>(count);
    for (int k = 0; k < count; ++k) {
        Node& sector = wheel->AddChild(SectorName(k));
        sector.AddComponent<RectTransform>().SetFixed({0.5f, 0.5f}, {0.0f, 0.0f}, {diameter, diameter});
        Image& slice = sector.AddComponent<Image>();
        slice.sprite = SectorSprite;
        slice.type = Image::Type::Filled;
        slice.fillMethod = Image::FillMethod::Radial360;
        // From the top, clockwise: the slice covers [0, width] before it is turned.
        slice.fillOrigin = 2;
        slice.fillClockwise = true;
        slice.SetFillAmount(1.0f / static_cast<float>(count));
        slice.color = SectorColor(k, count);
        slice.raycastTarget = false;
        // A turn about +z is counter-clockwise on the screen: this one centres the slice on
        // k × width clockwise from the top.
        const float turn = 0.5f * width - static_cast<float>(k) * width;
        sector.SetLocalRotation(glm::angleAxis(glm::radians(turn), glm::vec3(0.0f, 0.0f, 1.0f)));

        // The label is the wheel's child, not the slice's, so it reads upright at its place.
        Node& label = wheel->AddChild(SectorName(k) + " Label");
        const float at = glm::radians(static_cast<float>(k) * width);
        const float radius = LabelRadiusShare * diameter;
        label.AddComponent<RectTransform>().SetFixed({0.5f, 0.5f},
                                                     {radius * std::sin(at), radius * std::cos(at)},
                                                     {0.3f * diameter, 0.16f * diameter});
        Text& text = label.AddComponent<Text>();
        text.text = "x" + std::to_string(roulette->_rewards[std::size_t(k)]);
        text.fontSize = 0.1f * diameter;
    }
}

} // namespace Fenwold
