#include "game/data/Extensions.h"

#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <cfenv>
#include <cmath>

namespace Fenwold {

std::int64_t Extensions::ToUnixMinutes(DateTime dateTime) {
    constexpr std::int64_t ticksPerMinute = 60 * DateTime::TicksPerSecond;
    // Integer division truncates toward zero, which is the rule for dates before 1970 too.
    return (dateTime.ticks - UnixEpoch.ticks) / ticksPerMinute;
}

std::string Extensions::ToSimplifiedCount(int number) {
    float unit = 0.0f;
    const char* suffix = "";
    if (number > 1'000'000'000) {
        unit = 1'000'000'000.0f;
        suffix = "B";
    } else if (number > 1'000'000) {
        unit = 1'000'000.0f;
        suffix = "M";
    } else if (number > 1'000) {
        unit = 1'000.0f;
        suffix = "K";
    } else {
        return std::to_string(number);
    }
    // The quotient of the float count: 2147483647 is already 2147483648 as a float.
    const float quotient = static_cast<float>(number) / unit;
    // Ties go to the even neighbour whatever rounding mode the process was left in.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const long whole = std::lrint(quotient);
    std::fesetround(saved);
    return std::to_string(whole) + suffix;
}

void Extensions::DeleteChildren(Node& node) {
    Scene* scene = node.scene();
    assert(scene && "DeleteChildren needs a node in play");
    if (!scene) {
        return;
    }
    for (std::size_t i = node.childCount(); i-- > 0;) {
        scene->Destroy(node.GetChild(i));
    }
}

void Extensions::HideChildren(Node& node) {
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        node.GetChild(i)->SetActive(false);
    }
}

} // namespace Fenwold
