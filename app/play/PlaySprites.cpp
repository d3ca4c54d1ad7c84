/*
 * Chooses what stands in for each interface sprite: a drawn shape with two colours and perhaps an
 * icon, or a creature's model. Picture scans a fixed table from the top, where an entry is either
 * a whole name or a folder prefix, and falls back to a pale box. PortraitModel handles the names
 * under Portraits/ separately, going through the configured creature kinds to a scene template.
 * The order of the table matters, since the first entry that fits is used.
 */
#include "app/play/PlaySprites.h"

#include "game/data/ConfigMaster.h"
#include "platform/scene/Scene.h"

#include <string_view>

namespace Fenwold {

namespace {

using Shape = SpritePicture::Shape;
using Icon = SpritePicture::Icon;

// Colours are given as 0 to 255 and stored as 0 to 1, so 51 becomes 0.2 and 255 becomes 1. Alpha
// is already a fraction and passes through unchanged. Values are not clamped, so callers must keep
// to the range.
constexpr glm::vec4 Rgb(int r, int g, int b, float a = 1.0f) {
    return {float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, a};
}

// A picture with an icon over it: at the centre, or where the card leaves room for it.
SpritePicture With(SpritePicture picture, Icon icon, glm::vec4 ink, float size = 0.62f,
                   glm::vec2 center = glm::vec2(0.5f)) {
    // The picture came in by value, so these changes touch a copy and the caller's base stays as
    // it was.
    picture.icon = icon;
    // The icon's own colour, apart from the two that the shape carries.
    picture.ink = ink;
    picture.iconSize = size;
    // A fraction of the picture: the default 0.5, 0.5 is the middle, while the settings rows use
    // 0.1, 0.5 to put the symbol near the left end and leave room for the label.
    picture.iconCenter = center;
    return picture;
}

// An icon alone, on nothing.
SpritePicture Alone(Icon icon, glm::vec4 ink, float size = 0.9f) {
    // Shape and colours are both fully transparent, so only the icon shows. It is larger by
    // default than one set on a disc or box, 0.9 against 0.62, as it needs no border around it.
    return With({Shape::Clear, glm::vec4(0.0f), glm::vec4(0.0f)}, icon, ink, size);
}

// A compile-time constant, so it already has its value when the table below, which is built by
// function calls, is initialised.
constexpr glm::vec4 White = Rgb(255, 255, 255);

// One row of the table. The name is only a view, which is fine for string literals because they
// last as long as the program; a temporary string must not be used here.
struct Entry {
    std::string_view name; // a whole name, or a prefix ending in '/'
    // For a prefix row this is what the whole folder shares, for names that have no row of their
    // own.
    SpritePicture picture;
};

// First match wins: exact names before the prefixes of their folders.
const Entry Table[] = {
    {"UI/Coin",
     With({Shape::Disc, Rgb(255, 204, 51), Rgb(214, 140, 20)}, Icon::Star, Rgb(250, 170, 30), 0.5f)},
    {"UI/CoinsPanel", {Shape::Rounded, Rgb(40, 44, 70, 0.75f), Rgb(20, 22, 40, 0.9f)}},
    {"UI/Close", {Shape::Cross, Rgb(255, 255, 255), Rgb(220, 60, 60)}},
    {"UI/PlayButton", {Shape::Rounded, Rgb(90, 200, 80), Rgb(40, 130, 40)}},
    // The settings rows: the symbol at the left, the label beside it.
    {"UI/ButtonSound",
     With({Shape::Rounded, Rgb(80, 170, 240), Rgb(40, 100, 180)}, Icon::Speaker, White, 0.66f, {0.1f, 0.5f})},
    {"UI/ButtonVibration",
     With({Shape::Rounded, Rgb(80, 170, 240), Rgb(40, 100, 180)}, Icon::Vibrate, White, 0.6f, {0.1f, 0.5f})},
    {"UI/ButtonWide", {Shape::Rounded, Rgb(80, 170, 240), Rgb(40, 100, 180)}},
    {"UI/RoundButton", {Shape::Disc, Rgb(80, 170, 240), Rgb(40, 100, 180)}},
    {"UI/SettingsButton", With({Shape::Disc, Rgb(120, 130, 150), Rgb(70, 76, 96)}, Icon::Gear, White)},
    {"UI/RotatePlace", With({Shape::Disc, Rgb(250, 180, 60), Rgb(190, 120, 30)}, Icon::Rotate, White)},
    {"UI/Creatures", With({Shape::Disc, Rgb(170, 120, 230), Rgb(110, 70, 170)}, Icon::Cards, White)},
    {"UI/CreaturesNew",
     With({Shape::Disc, Rgb(250, 110, 150), Rgb(190, 60, 100)}, Icon::Cards, Rgb(255, 240, 120))},
    {"UI/Companion", With({Shape::Disc, Rgb(140, 230, 150), Rgb(60, 160, 80)}, Icon::Companion, White)},
    {"UI/LevelMarker", {Shape::Disc, Rgb(255, 255, 255), Rgb(150, 160, 180)}},
    {"UI/Panel", {Shape::Rounded, Rgb(52, 60, 96), Rgb(28, 32, 60)}},
    {"UI/StatsPanel", {Shape::Rounded, Rgb(40, 44, 70, 0.8f), Rgb(20, 22, 40, 0.9f)}},
    {"UI/Tab", {Shape::Rounded, Rgb(230, 220, 200), Rgb(170, 150, 120)}},
    {"UI/ToggleOn", {Shape::Rounded, Rgb(90, 200, 80), Rgb(40, 130, 40)}},
    {"UI/ToggleOff", {Shape::Rounded, Rgb(170, 170, 170), Rgb(110, 110, 110)}},
    {"UI/Rays", {Shape::Rays, Rgb(255, 240, 160, 0.8f), Rgb(255, 240, 160, 0.8f)}},
    {"UI/Sparkles", {Shape::Ring, Rgb(255, 250, 200, 0.9f), Rgb(255, 250, 200, 0.9f)}},
    {"UI/Finger", Alone(Icon::Hand, Rgb(255, 236, 214), 1.0f)},
    {"UI/Cards/Star", {Shape::Star, Rgb(255, 210, 60), Rgb(200, 140, 20)}},
    {"UI/Cards/StarEmpty", {Shape::Star, Rgb(120, 120, 130), Rgb(80, 80, 90)}},
    {"UI/Cards/Frame", {Shape::Rounded, Rgb(250, 244, 230), Rgb(200, 160, 80)}},
    {"UI/Cards/Face", {Shape::Rounded, Rgb(140, 190, 240), Rgb(90, 140, 200)}},
    {"UI/Cards/Locked",
     With({Shape::Rounded, Rgb(110, 112, 125), Rgb(70, 72, 84)}, Icon::Lock, Rgb(225, 225, 235), 0.5f)},
    {"UI/Cards/PowerBack", {Shape::Rounded, Rgb(50, 50, 60), Rgb(30, 30, 40)}},
    {"UI/Cards/PowerFill", {Shape::Box, Rgb(250, 200, 60), Rgb(250, 200, 60)}},
    // The army's and the convoy's figures.
    {"UI/Icons/Health", Alone(Icon::Heart, Rgb(240, 70, 80))},
    {"UI/Icons/ArmyDamage", Alone(Icon::Sword, Rgb(160, 172, 200))},
    {"UI/Icons/CortegeDamage", Alone(Icon::Crosshair, Rgb(250, 150, 60))},
    // The same figures in white, over a squad's coloured health and power bars.
    {"UI/Icons/HealthOnBar", Alone(Icon::Heart, White)},
    {"UI/Icons/PowerOnBar", Alone(Icon::Sword, White)},
    {"UI/Icons/ArmyOnPanel", Alone(Icon::Army, White)},
    // The upgrade cards: the symbol between the title and the price.
    {"UI/Upgrades/Health", With({Shape::Rounded, Rgb(80, 170, 240), Rgb(40, 100, 180)}, Icon::Shield,
                                Rgb(235, 240, 250), 0.5f, {0.5f, 0.52f})},
    {"UI/Upgrades/Damage", With({Shape::Rounded, Rgb(80, 170, 240), Rgb(40, 100, 180)}, Icon::Cannon,
                                Rgb(60, 64, 80), 0.5f, {0.5f, 0.52f})},
    {"UI/Upgrades/Army", With({Shape::Rounded, Rgb(80, 170, 240), Rgb(40, 100, 180)}, Icon::Army,
                              Rgb(250, 210, 90), 0.5f, {0.5f, 0.52f})},
    // The lobby's road of stages: each place by its look.
    {"UI/Stages/1",
     With({Shape::Rounded, Rgb(255, 220, 120), Rgb(200, 150, 60)}, Icon::Tree, Rgb(70, 170, 70))},
    {"UI/Stages/2",
     With({Shape::Rounded, Rgb(255, 220, 120), Rgb(200, 150, 60)}, Icon::Dunes, Rgb(230, 140, 50))},
    {"UI/Stages/3",
     With({Shape::Rounded, Rgb(255, 220, 120), Rgb(200, 150, 60)}, Icon::Peak, Rgb(120, 170, 230))},
    {"UI/Stages/4",
     With({Shape::Rounded, Rgb(255, 220, 120), Rgb(200, 150, 60)}, Icon::Castle, Rgb(130, 120, 140))},
    {"UI/Stages/5",
     With({Shape::Rounded, Rgb(255, 220, 120), Rgb(200, 150, 60)}, Icon::Crown, Rgb(250, 190, 30))},
    // The arena's HUD: white pictures its authored colours tint.
    {"UI/Progress/Circle", {Shape::Disc, Rgb(255, 255, 255), Rgb(200, 200, 200)}},
    {"UI/Progress/CircleFill", {Shape::Disc, Rgb(255, 255, 255), Rgb(255, 255, 255)}},
    {"UI/Progress/TowerNext",
     With({Shape::Disc, Rgb(250, 250, 250), Rgb(220, 80, 60)}, Icon::Tower, Rgb(200, 70, 60), 0.55f)},
    {"UI/Progress/TowerDestroyed", {Shape::Cross, Rgb(255, 255, 255), Rgb(90, 90, 90)}},
    {"UI/Progress/Flag",
     With({Shape::Disc, Rgb(255, 255, 255), Rgb(255, 255, 255)}, Icon::Flag, Rgb(230, 60, 60), 0.6f)},
    {"UI/Progress/Fill", {Shape::Box, Rgb(255, 255, 255), Rgb(255, 255, 255)}},
    {"UI/Progress/Road", {Shape::Box, Rgb(255, 255, 255), Rgb(255, 255, 255)}},
    {"UI/Captive",
     With({Shape::Disc, Rgb(250, 220, 180), Rgb(200, 150, 110)}, Icon::Person, Rgb(120, 80, 60), 0.7f)},
    {"UI/CaptivesPanel", {Shape::Rounded, Rgb(255, 255, 255), Rgb(255, 255, 255)}},
    // The rage button: its flame stays over the filling meter.
    {"UI/Rage/Back",
     With({Shape::Disc, Rgb(255, 255, 255), Rgb(190, 190, 190)}, Icon::Flame, Rgb(255, 150, 60), 0.55f)},
    {"UI/Rage/Front",
     With({Shape::Disc, Rgb(255, 255, 255), Rgb(190, 190, 190)}, Icon::Flame, Rgb(255, 230, 120), 0.62f)},
    {"UI/Rage/", {Shape::Disc, Rgb(255, 255, 255), Rgb(190, 190, 190)}},
    {"UI/Progress/", {Shape::Rounded, Rgb(255, 255, 255), Rgb(200, 200, 200)}},
    // The end screens' roulette: the wheel, and the arrow that turns over it.
    {"UI/Roulette/Wheel", {Shape::Disc, Rgb(250, 190, 70), Rgb(190, 110, 40)}},
    {"UI/Roulette/Arrow", {Shape::Arrow, Rgb(255, 255, 255), Rgb(40, 44, 70)}},
    // A slice of the wheel: white, tinted by its sector's colour.
    {"UI/Roulette/Sector", {Shape::Disc, Rgb(255, 255, 255), Rgb(230, 230, 230)}},
    // The labels over the convoy and the squads.
    {"UI/Arrow", {Shape::Arrow, Rgb(255, 255, 255), Rgb(40, 44, 70)}},
    {"UI/Bar", {Shape::Rounded, Rgb(255, 255, 255), Rgb(255, 255, 255)}},
    {"UI/Upgrades/", {Shape::Rounded, Rgb(80, 170, 240), Rgb(40, 100, 180)}},
    {"UI/Stages/", {Shape::Rounded, Rgb(255, 220, 120), Rgb(200, 150, 60)}},
    {"UI/Icons/", {Shape::Disc, Rgb(255, 255, 255), Rgb(170, 170, 180)}},
};

} // namespace

// Total over all names: whatever the sprite is called, a picture comes back, so callers need no
// error path. The comparison is case-sensitive.
SpritePicture PlaySprites::Picture(const std::string& sprite) {
    // No sprite at all is different from an unknown one: it gives a default picture, not the pale
    // box.
    if (sprite.empty()) {
        return {};
    }
    for (const Entry& entry : Table) {
        // The final slash alone tells the two kinds of row apart. Reading the last character
        // requires that no row has an empty name.
        const bool prefix = entry.name.back() == '/';
        // "UI/Stages/2" stops at its own row and gets the dunes, while "UI/Stages/9" has none and
        // falls through to "UI/Stages/", the same box without an icon. Whole names must match
        // fully, so "UI/CoinsPanel" is not caught by "UI/Coin". Moving a prefix above its folder's
        // rows would hide them.
        if (prefix ? std::string_view(sprite).starts_with(entry.name) : sprite == entry.name) {
            return entry.picture;
        }
    }
    // Also reached by unlisted names in folders without a prefix row, such as "UI/Cards/", and by
    // names under "Portraits/", since the table's names all begin with "UI/".
    return {Shape::Rounded, Rgb(245, 245, 250), Rgb(180, 185, 200)};
}

} // namespace Fenwold

namespace Fenwold {

// Nullptr means there is no model to show for this name.
const Node* PlaySprites::PortraitModel(const ConfigMaster& config, Scene& scene, const std::string& sprite) {
    // Settles ordinary interface sprites at once, without walking the creature kinds.
    if (!sprite.starts_with("Portraits/")) {
        return nullptr;
    }
    for (const CreatureData* kind : config.CreatureKinds()) {
        // The list may hold null entries, which are passed over. A kind whose portrait fits but
        // whose skin is empty does not end the search, so a later kind with the same portrait can
        // still supply the model. Among several that qualify, the first is used.
        if (kind && kind->portrait == sprite && !kind->skin.empty()) {
            // The skin doubles as the template's name in the scene, and the scene's answer is
            // returned as it is.
            return scene.GetTemplate(kind->skin);
        }
    }
    return nullptr;
}

} // namespace Fenwold
