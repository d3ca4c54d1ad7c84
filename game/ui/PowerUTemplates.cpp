#include "game/ui/PowerUTemplates.h"

#include "game/ui/PowerUICortege.h"
#include "game/ui/PowerUICreature.h"
#include "game/ui/PowerUManager.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <memory>
#include <string>

namespace Fenwold {

namespace {

const glm::vec4 White{1.0f, 1.0f, 1.0f, 1.0f};

// A child rectangle at a point of its parent (0..1 each way), offset and sized in canvas units.
Node& Box(Node& parent, const char* name, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size) {
    Node& node = parent.AddChild(name);
    node.AddComponent<RectTransform>().SetFixed(anchor, offset, size);
    return node;
}

Image& AddImage(Node& parent, const char* name, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
                const char* sprite) {
    Image& image = Box(parent, name, anchor, offset, size).AddComponent<Image>();
    image.sprite = sprite;
    image.raycastTarget = false;
    return image;
}

// GCC 12 at -O3 reports a false -Wrestrict overlap in std::string's inlined copy from
// AddText down to BuildCortegeLabel, a known false positive: the strings never overlap.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
Text& AddText(Node& parent, const char* name, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
              float fontSize) {
    Text& text = Box(parent, name, anchor, offset, size).AddComponent<Text>();
    text.text = "0";
    text.fontSize = fontSize;
    text.color = White;
    return text;
}

// The label's root: anchored at its parent's lower-left corner, so its anchored position is
// in canvas units from there, and pivoted on its centre, so the label sits centred on it.
RectTransform& LabelRoot(Node& root, glm::vec2 size) {
    auto& rect = root.AddComponent<RectTransform>();
    rect.SetFixed(glm::vec2(0.0f), glm::vec2(0.0f), size);
    rect.pivot = glm::vec2(0.5f);
    return rect;
}

std::shared_ptr<const AnimationClip> DamagePulse() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Damage";
    clip->length = 0.3f;
    clip->scale = {{{0.0f, glm::vec3(1.0f)}, {0.1f, glm::vec3(1.3f)}, {0.3f, glm::vec3(1.0f)}}};
    return clip;
}

void BuildCreatureLabel(Scene& scene) {
    if (scene.GetTemplate(PowerUTemplates::CreatureLabel)) {
        return;
    }
    Node& root = scene.CreateTemplate(std::string(PowerUTemplates::CreatureLabel));
    const glm::vec2 size = PowerUTemplates::CreatureLabelSize;
    auto& rect = LabelRoot(root, size);
    auto& label = root.AddComponent<PowerUICreature>();
    label._rectTransform = &rect;
    Image& arrow = AddImage(root, "Arrow", {0.5f, 0.0f}, {0.0f, -20.0f}, {60.0f, 60.0f}, "UI/Arrow");
    arrow.node().SetActive(false);
    label._arowImage = &arrow;

    // Each bar fills one half of the label: a fixed box is pivoted at its anchor, so the
    // halves are anchored at the label's top and bottom edges.
    Node& health = Box(root, "Health", {0.5f, 1.0f}, glm::vec2(0.0f), {size.x, size.y * 0.5f});
    label._helthGroup = &health;
    label._healthBackImage =
        &AddImage(health, "Back", {0.5f, 0.5f}, glm::vec2(0.0f), {size.x, 50.0f}, "UI/Bar");
    label._healtFrontImage =
        &AddImage(health, "Front", {0.5f, 0.5f}, glm::vec2(0.0f), {size.x - 8, 42.0f}, "UI/Bar");
    label._healthAmt = &AddText(health, "Amount", {0.5f, 0.5f}, glm::vec2(0.0f), {size.x, 50.0f}, 40.0f);
    // What each number is: a heart on the health bar, a sword on the power bar, at their
    // left ends, clear of the centred numbers.
    Image& heart =
        AddImage(health, "Icon", {0.0f, 0.5f}, {10.0f, 0.0f}, {40.0f, 40.0f}, "UI/Icons/HealthOnBar");

    Node& power = Box(root, "Power", {0.5f, 0.0f}, glm::vec2(0.0f), {size.x, size.y * 0.5f});
    label._powerGroup = &power;
    label._powerBackImage =
        &AddImage(power, "Back", {0.5f, 0.5f}, glm::vec2(0.0f), {size.x, 50.0f}, "UI/Bar");
    label._powerFrontImage =
        &AddImage(power, "Front", {0.5f, 0.5f}, glm::vec2(0.0f), {size.x - 8, 42.0f}, "UI/Bar");
    label._strengthAmt = &AddText(power, "Amount", {0.5f, 0.5f}, glm::vec2(0.0f), {size.x, 50.0f}, 40.0f);
    Image& sword =
        AddImage(power, "Icon", {0.0f, 0.5f}, {10.0f, 0.0f}, {40.0f, 40.0f}, "UI/Icons/PowerOnBar");

    label._healthBackColor = {0.05f, 0.25f, 0.05f, 1.0f};
    label._healthFrontColor = {0.2f, 0.8f, 0.25f, 1.0f};
    label._powerBackColor = {0.05f, 0.1f, 0.3f, 1.0f};
    label._powerFrontColor = {0.25f, 0.5f, 0.95f, 1.0f};
    label._enemyHealthBackColor = {0.3f, 0.05f, 0.05f, 1.0f};
    label._enemyHealtFrontColor = {0.9f, 0.2f, 0.2f, 1.0f};
    label._enemyPowerBackColor = {0.3f, 0.15f, 0.02f, 1.0f};
    label._enemyPowerFrontColor = {0.95f, 0.55f, 0.15f, 1.0f};

    label._imagesAll = {&arrow, label._healthBackImage, label._healtFrontImage,
                        &heart, label._powerBackImage,  label._powerFrontImage,
                        &sword};
    label._textsAll = {label._healthAmt, label._strengthAmt};
}

void BuildCortegeLabel(Scene& scene) {
    if (scene.GetTemplate(PowerUTemplates::CortegeLabel)) {
        return;
    }
    Node& root = scene.CreateTemplate(std::string(PowerUTemplates::CortegeLabel));
    const glm::vec2 size = PowerUTemplates::CortegeLabelSize;
    auto& rect = LabelRoot(root, size);
    auto& label = root.AddComponent<PowerUICortege>();
    label._rectTransform = &rect;
    // Under the back, whatever size the manager gives the root (see the lines below).
    Image& arrow =
        AddImage(root, "Arrow", {0.5f, 0.5f}, {0.0f, -0.5f * size.y - 20.0f}, {60.0f, 60.0f}, "UI/Arrow");
    label._arowImage = &arrow;
    label._rectArrowTransform = arrow.node().GetComponent<RectTransform>();
    Image& back = AddImage(root, "Back", {0.5f, 0.5f}, glm::vec2(0.0f), size, "UI/Panel");
    back.color = {0.1f, 0.1f, 0.1f, 0.7f};

    // The lines sit at fixed offsets from the centre, not at shares of the root's height: the
    // manager gives every label the size of the one made last (a squad's smaller one), and
    // shares of that would pull the two lines onto each other over the fixed-size back.
    Text& health = AddText(root, "Health", {0.5f, 0.5f}, {0.0f, 30.0f}, {size.x, 56.0f}, 48.0f);
    label._healthAmt = &health;
    auto& pulse = health.node().AddComponent<ClipPlayer>();
    pulse.clips = {DamagePulse()};
    label.animDamage = &pulse;

    Node& occupancy = Box(root, "Occupancy", {0.5f, 0.5f}, {0.0f, -28.0f}, {size.x, 44.0f});
    label._occupancyCurrent =
        &AddText(occupancy, "Current", {0.3f, 0.5f}, glm::vec2(0.0f), {100.0f, 44.0f}, 36.0f);
    Text& slash = AddText(occupancy, "Slash", {0.5f, 0.5f}, glm::vec2(0.0f), {30.0f, 44.0f}, 36.0f);
    slash.text = "/";
    label._occupancyMax = &AddText(occupancy, "Max", {0.7f, 0.5f}, glm::vec2(0.0f), {100.0f, 44.0f}, 36.0f);
    // What each line is: a heart by the health, the army by the units aboard.
    Image& heart =
        AddImage(root, "HealthIcon", {0.5f, 0.5f}, {-100.0f, 30.0f}, {44.0f, 44.0f}, "UI/Icons/HealthOnBar");
    Image& army =
        AddImage(occupancy, "Icon", {0.5f, 0.5f}, {-100.0f, 0.0f}, {48.0f, 40.0f}, "UI/Icons/ArmyOnPanel");

    // No strength or army-power text: nothing in the arena updates them, so they would only
    // ever show 0. Their fields stay empty and their updates write nowhere.

    label._imagesAll = {&arrow, &back, &heart, &army};
    label._textsAll = {&health, label._occupancyCurrent, &slash, label._occupancyMax};
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

} // namespace

void PowerUTemplates::Build(Scene& scene) {
    BuildCreatureLabel(scene);
    BuildCortegeLabel(scene);
}

PowerUManager& PowerUTemplates::Install(Scene& scene, Node& screen) {
    Build(scene);
    Node& overlay = screen.AddChild("PowerUI");
    overlay.AddComponent<RectTransform>(); // fills the screen
    Node& squads = overlay.AddChild("Squads");
    squads.AddComponent<RectTransform>();
    auto& manager = overlay.AddComponent<PowerUManager>();
    manager._powerUIPrefabCreature = scene.GetTemplate(CreatureLabel)->GetComponent<PowerUICreature>();
    manager._powerUIPrefabCortege = scene.GetTemplate(CortegeLabel)->GetComponent<PowerUICortege>();
    manager.powerUIsTransform = &squads;
    return manager;
}

} // namespace Fenwold
