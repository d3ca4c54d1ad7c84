/*
 * Spawns a root node carrying a WorldText and a DamageNumber, which ages itself in Update until it
 * destroys its own node. The shared s_shown list serves only to cap how many exist.
 */
#include "game/creatures/DamageNumber.h"

#include "platform/loop/Time.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/WorldText.h"

#include <string>

namespace Fenwold {

void DamageNumber::Show(Scene& scene, const glm::vec3& position, int amount, const glm::vec4& colour) {
    if (amount > 0) {
        ShowText(scene, position, std::to_string(amount), colour);
    }
}

void DamageNumber::ShowText(Scene& scene, const glm::vec3& position, const std::string& shown,
                            const glm::vec4& colour) {
    // Entries turn empty once their number is destroyed, so they are dropped before counting
    // against MaxShown.
    std::erase_if(s_shown, [](const Ref<DamageNumber>& shown) { return !shown; });
    if (s_shown.size() >= MaxShown) {
        return;
    }
    Node& node = scene.CreateRoot("DamageNumber");
    node.SetPosition(position);
    auto& text = node.AddComponent<WorldText>();
    text.text = shown;
    text.color = colour;
    text.fontSize = FontSize;
    auto& number = node.AddComponent<DamageNumber>();
    number._colour = colour;
    s_shown.emplace_back(&number);
}

void DamageNumber::Update() {
    _age += Time::deltaTime();
    node().SetPosition(node().position() + glm::vec3(0.0f, Rise * Time::deltaTime(), 0.0f));
    if (WorldText* text = node().GetComponent<WorldText>()) {
        // Opacity stays full for the first third of Seconds, then falls linearly to 0: at 0.4 s
        // the factor is 1.5 - 0.75 = 0.75.
        text->color =
            glm::vec4(glm::vec3(_colour), _colour.a * glm::clamp(1.5f - _age / Seconds * 1.5f, 0.0f, 1.0f));
    }
    if (_age >= Seconds) {
        scene()->Destroy(&node());
    }
}

} // namespace Fenwold
