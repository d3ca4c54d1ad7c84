#include "app/play/PlaySprites.h"

#include <string_view>

namespace Fenwold {

namespace {

using Shape = SpritePicture::Shape;

constexpr glm::vec4 Rgb(int r, int g, int b, float a = 1.0f) {
    return {float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, a};
}

struct Entry {
    std::string_view name; // a whole name, or a prefix ending in '/'
    SpritePicture picture;
};

// First match wins: exact names before the prefixes of their folders.
const Entry Table[] = {
    {"UI/Coin", {Shape::Disc, Rgb(255, 204, 51), Rgb(214, 140, 20)}},
    {"UI/CoinsPanel", {Shape::Rounded, Rgb(40, 44, 70, 0.75f), Rgb(20, 22, 40, 0.9f)}},
    {"UI/Close", {Shape::Cross, Rgb(255, 255, 255), Rgb(220, 60, 60)}},
    {"UI/PlayButton", {Shape::Rounded, Rgb(90, 200, 80), Rgb(40, 130, 40)}},
    {"UI/ButtonWide", {Shape::Rounded, Rgb(80, 170, 240), Rgb(40, 100, 180)}},
    {"UI/RoundButton", {Shape::Disc, Rgb(80, 170, 240), Rgb(40, 100, 180)}},
    {"UI/SettingsButton", {Shape::Disc, Rgb(120, 130, 150), Rgb(70, 76, 96)}},
    {"UI/RotatePlace", {Shape::Disc, Rgb(250, 180, 60), Rgb(190, 120, 30)}},
    {"UI/Creatures", {Shape::Disc, Rgb(170, 120, 230), Rgb(110, 70, 170)}},
    {"UI/CreaturesNew", {Shape::Disc, Rgb(250, 110, 150), Rgb(190, 60, 100)}},
    {"UI/Companion", {Shape::Disc, Rgb(140, 230, 150), Rgb(60, 160, 80)}},
    {"UI/LevelMarker", {Shape::Disc, Rgb(255, 255, 255), Rgb(150, 160, 180)}},
    {"UI/Panel", {Shape::Rounded, Rgb(52, 60, 96), Rgb(28, 32, 60)}},
    {"UI/StatsPanel", {Shape::Rounded, Rgb(40, 44, 70, 0.8f), Rgb(20, 22, 40, 0.9f)}},
    {"UI/Tab", {Shape::Rounded, Rgb(230, 220, 200), Rgb(170, 150, 120)}},
    {"UI/ToggleOn", {Shape::Rounded, Rgb(90, 200, 80), Rgb(40, 130, 40)}},
    {"UI/ToggleOff", {Shape::Rounded, Rgb(170, 170, 170), Rgb(110, 110, 110)}},
    {"UI/Rays", {Shape::Rays, Rgb(255, 240, 160, 0.8f), Rgb(255, 240, 160, 0.8f)}},
    {"UI/Sparkles", {Shape::Ring, Rgb(255, 250, 200, 0.9f), Rgb(255, 250, 200, 0.9f)}},
    {"UI/Cards/Star", {Shape::Star, Rgb(255, 210, 60), Rgb(200, 140, 20)}},
    {"UI/Cards/StarEmpty", {Shape::Star, Rgb(120, 120, 130), Rgb(80, 80, 90)}},
    {"UI/Cards/Frame", {Shape::Rounded, Rgb(250, 244, 230), Rgb(200, 160, 80)}},
    {"UI/Cards/Face", {Shape::Rounded, Rgb(140, 190, 240), Rgb(90, 140, 200)}},
    {"UI/Cards/PowerBack", {Shape::Rounded, Rgb(50, 50, 60), Rgb(30, 30, 40)}},
    {"UI/Cards/PowerFill", {Shape::Box, Rgb(250, 200, 60), Rgb(250, 200, 60)}},
    {"UI/Icons/Health", {Shape::Disc, Rgb(90, 210, 110), Rgb(40, 140, 60)}},
    {"UI/Icons/ArmyDamage", {Shape::Disc, Rgb(240, 90, 80), Rgb(170, 50, 40)}},
    {"UI/Icons/CortegeDamage", {Shape::Disc, Rgb(250, 150, 60), Rgb(180, 90, 30)}},
    // The arena's HUD: white pictures its authored colours tint.
    {"UI/Progress/Circle", {Shape::Disc, Rgb(255, 255, 255), Rgb(200, 200, 200)}},
    {"UI/Progress/CircleFill", {Shape::Disc, Rgb(255, 255, 255), Rgb(255, 255, 255)}},
    {"UI/Progress/TowerNext", {Shape::Disc, Rgb(250, 250, 250), Rgb(220, 80, 60)}},
    {"UI/Progress/TowerDestroyed", {Shape::Cross, Rgb(255, 255, 255), Rgb(90, 90, 90)}},
    {"UI/Progress/Flag", {Shape::Disc, Rgb(255, 255, 255), Rgb(255, 255, 255)}},
    {"UI/Progress/Fill", {Shape::Box, Rgb(255, 255, 255), Rgb(255, 255, 255)}},
    {"UI/Progress/Road", {Shape::Box, Rgb(255, 255, 255), Rgb(255, 255, 255)}},
    {"UI/Captive", {Shape::Disc, Rgb(250, 220, 180), Rgb(200, 150, 110)}},
    {"UI/CaptivesPanel", {Shape::Rounded, Rgb(255, 255, 255), Rgb(255, 255, 255)}},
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

SpritePicture PlaySprites::Picture(const std::string& sprite) {
    if (sprite.empty()) {
        return {};
    }
    for (const Entry& entry : Table) {
        const bool prefix = entry.name.back() == '/';
        if (prefix ? std::string_view(sprite).starts_with(entry.name) : sprite == entry.name) {
            return entry.picture;
        }
    }
    return {Shape::Rounded, Rgb(245, 245, 250), Rgb(180, 185, 200)};
}

} // namespace Fenwold
