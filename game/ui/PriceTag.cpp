/*
 * Colours a price label by whether the saved coins cover it, and shakes it when a purchase is
 * refused. Of records the label's ink and picks a matching red, and Update chooses between the
 * two. Refuse starts Shake, which shares _rest and _shaking with OnDisable so that either can put
 * the label back.
 */
#include "game/ui/PriceTag.h"

#include "game/data/PlayerDataManager.h"
#include "game/data/SoundNames.h"
#include "platform/device/Sound.h"
#include "platform/loop/Time.h"
#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <numbers>

namespace Fenwold {

PriceTag& PriceTag::Of(Text& label) {
    PriceTag* tag = label.node().GetComponent<PriceTag>();
    if (!tag) {
        tag = &label.node().AddComponent<PriceTag>();
        tag->_label = &label;
        // Taken before Update first writes the colour; read later, it could be the red.
        tag->_own = label.color;
        // Perceived brightness of the ink: white gives 1 and takes ShortOnDark, black gives 0 and
        // takes ShortOnLight.
        const float ink = 0.2126f * label.color.r + 0.7152f * label.color.g + 0.0722f * label.color.b;
        tag->_short = ink < 0.5f ? ShortOnLight : ShortOnDark;
    }
    return *tag;
}

bool PriceTag::Reached() const {
    return price <= 0 || PlayerDataManager::SaveFile().coinsCount >= price;
}

void PriceTag::Update() {
    if (Text* label = _label.Get()) {
        label->color = Reached() ? _own : _short;
    }
}

void PriceTag::Refuse() {
    Sound::Play(SoundNames::Refused);
    // A second shake would take a displaced position as _rest.
    if (!_shaking) {
        StartSequence(Shake());
    }
}

Sequence PriceTag::Shake() {
    RectTransform* rect = node().GetComponent<RectTransform>();
    if (!rect) {
        co_return;
    }
    _shaking = true;
    _rest = rect->anchoredPosition;
    // Three quick swings that die away, then back to where it stood.
    for (float t = 0.0f; t < ShakeSeconds; t += Time::deltaTime()) {
        const float fade = 1.0f - t / ShakeSeconds;
        // Three full sine periods; at t = 0.025 the sine is 1 and fade about 0.92, so the label
        // sits 12.8 units right.
        const float swing = std::sin(6.0f * std::numbers::pi_v<float> * t / ShakeSeconds);
        rect->anchoredPosition = {_rest.x + ShakeWidth * fade * swing, _rest.y};
        co_await WaitNextFrame();
    }
    rect->anchoredPosition = _rest;
    _shaking = false;
}

void PriceTag::OnDisable() {
    if (_shaking) {
        if (RectTransform* rect = node().GetComponent<RectTransform>()) {
            rect->anchoredPosition = _rest;
        }
        _shaking = false;
    }
}

} // namespace Fenwold
