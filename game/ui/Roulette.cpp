#include "game/ui/Roulette.h"

#include "game/core/GameManagerStatics.h"
#include "game/data/Extensions.h"
#include "game/data/SoundNames.h"
#include "game/ui/UIFields.h"
#include "platform/core/Console.h"
#include "platform/device/Sound.h"
#include "platform/loop/Time.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <cstdint>

namespace Fenwold {

void Roulette::StartRotating(int income) {
    _income = income;
    _isRotating = true;
}

void Roulette::StartRotating() {
    _isRotating = true;
}

void Roulette::StopRotating() {
    if (_isRotating) {
        Sound::Play(SoundNames::RouletteStop);
    }
    _isRotating = false;
    GameManagerStatics::rouleteMultiplier = GetMultiplier();
}

int Roulette::GetMultiplier() const {
    const float z = Angle();
    const std::size_t n = _rewards.size();
    if (n == 0) {
        // Content checks refuse such a wheel; one built by hand pays the base income.
        Console::Error(NoRewards);
        return 0;
    }
    const float half = 180.0f / static_cast<float>(n);
    std::size_t k = 0;
    // Bounded by n: the last half sector, just below 360, runs one step past the list.
    for (float c = half; z >= c && k <= n; c += 2.0f * half) {
        ++k;
    }
    return k < n ? _rewards[k] : _rewards[0];
}

float Roulette::Angle() const {
    const Node* arrow = _arrowParent.Get();
    if (!arrow) {
        return 0.0f;
    }
    const glm::dquat q(arrow->localRotation());
    double degrees =
        glm::degrees(std::atan2(2.0 * (q.w * q.z + q.x * q.y), 1.0 - 2.0 * (q.y * q.y + q.z * q.z)));
    // Whole ten-thousandths, as the node reports it: an arrow put at 45 reads 45, not the
    // 44.99999 the quaternion's rounding would give, which would fall in the sector before.
    degrees = std::round(degrees * 1e4) / 1e4;
    if (degrees < 0.0) {
        degrees += 360.0;
    }
    if (!(degrees < 360.0)) {
        degrees = 0.0;
    }
    return static_cast<float>(degrees);
}

void Roulette::SetAngle(float degrees) {
    if (Node* arrow = _arrowParent.Get()) {
        arrow->SetLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)));
    }
}

void Roulette::Update() {
    if (!_isRotating) {
        return;
    }
    if (Node* arrow = _arrowParent.Get()) {
        const float step = Time::deltaTime() * _rotationSpeed;
        arrow->SetLocalRotation(arrow->localRotation() *
                                glm::angleAxis(glm::radians(step), glm::vec3(0.0f, 0.0f, 1.0f)));
    }
    // A tick each time the arrow passes into another sector.
    if (const std::size_t n = _rewards.size(); n > 0) {
        const int sector = int((Angle() + 180.0f / float(n)) / (360.0f / float(n))) % int(n);
        if (sector != _tickSector) {
            if (_tickSector >= 0) {
                Sound::Play(SoundNames::RouletteTick);
            }
            _tickSector = sector;
        }
    }
    // No rewards: said once, at the stop, rather than every frame.
    if (Text* label = costText.Get(); label && !_rewards.empty()) {
        label->text = Extensions::ToSimplifiedCount(
            Extensions::ClampToInt(std::int64_t(_income) * std::int64_t(GetMultiplier())));
    }
}

void Roulette::DescribeFields(UIFields& fields) {
    fields.Number("_rotationSpeed", _rotationSpeed, UIFields::Optional)
        .Reference("_arrowParent", _arrowParent)
        .Integers("_rewards", _rewards, std::string(NoRewards) + " (expected at least one multiplier)")
        .Reference("stopBtn", stopBtn)
        .Reference("costText", costText);
}

} // namespace Fenwold
