/*
 * Measures each shown prompt as a canvas rectangle and shifts those that overlap something
 * vertically until they are clear. Apply first takes back a prompt's earlier offset, then BoxOf
 * projects the text through the camera, Clear searches upward and downward, and the chosen shift
 * is turned from canvas units into a world offset. Prompts are settled one after another and each
 * settled box becomes an obstacle for the next, so the order of handling decides which one gives
 * way.
 */
#include "game/ui/TapPromptClearance.h"

#include "game/arena/TargetEnemyUI.h"
#include "platform/camera/Camera.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/WorldText.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Fenwold {

namespace {

bool Overlap(const Rect& a, const Rect& b) {
    return a.min().x < b.max().x && b.min().x < a.max().x && a.min().y < b.max().y && b.min().y < a.max().y;
}

// Canvas units a world unit along `axis` spans at `world`, as the camera shows it.
float CanvasPerWorld(const Camera& camera, const Canvas& canvas, const glm::vec3& world,
                     const glm::vec3& axis) {
    const glm::vec3 a = camera.WorldToScreenPoint(world);
    const glm::vec3 b = camera.WorldToScreenPoint(world + axis);
    return glm::length(canvas.ScreenToCanvas(glm::vec2(b)) - canvas.ScreenToCanvas(glm::vec2(a)));
}

struct Prompt {
    TargetEnemyUI* prompt;
    const WorldText* text;
    Rect box;
};

// Moves `box` along y clear of everything in `obstacles` it meets, up (+1) or down (-1);
// how far, or nothing when it cannot be cleared within the passes.
std::optional<float> Clear(Rect box, const std::vector<Rect>& obstacles, float direction) {
    float moved = 0.0f;
    // A jump can land on another obstacle, so the whole list is searched again after each one. The
    // box moves one way only and does not meet a passed obstacle again: n obstacles take at most n
    // moves, and the extra pass finds the box clear.
    for (std::size_t pass = 0; pass <= obstacles.size(); ++pass) {
        const auto hit = std::find_if(obstacles.begin(), obstacles.end(),
                                      [&](const Rect& other) { return Overlap(box, other); });
        if (hit == obstacles.end()) {
            return moved;
        }
        // For a box at y 10..30 and an obstacle at 20..50, up gives 50 − 10 + 8 = 48 (box at
        // 58..78) and down gives −(30 − 20 + 8) = −18 (box at −8..12).
        const float step = direction > 0.0f ? hit->max().y - box.min().y + TapPromptClearance::Gap
                                            : -(box.max().y - hit->min().y + TapPromptClearance::Gap);
        box.position.y += step;
        moved += step;
    }
    return std::nullopt;
}

} // namespace

int TapPromptClearance::Characters(std::string_view utf8) {
    return int(std::count_if(utf8.begin(), utf8.end(),
                             [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::optional<Rect> TapPromptClearance::BoxOf(const WorldText& text, const Camera& camera,
                                              const Canvas& canvas) {
    if (text.text.empty()) {
        return std::nullopt;
    }
    const glm::vec3 world = text.node().position();
    const glm::vec3 centre = camera.WorldToScreenPoint(world);
    // Depth is tested before the box is built, as a point behind the camera can still project to a
    // place on the screen.
    if (centre.z <= 0.0f) {
        return std::nullopt;
    }
    const Node& eye = camera.node();
    const float across = CanvasPerWorld(camera, canvas, world, eye.right());
    const float up = CanvasPerWorld(camera, canvas, world, eye.up());
    // Six characters of font size 2 at 50 canvas units per world unit make a box 0.72 × 2 × 6 × 50
    // = 432 wide and 100 high.
    const glm::vec2 size(Advance * text.fontSize * float(Characters(text.text)) * across, text.fontSize * up);
    return Rect{canvas.ScreenToCanvas(glm::vec2(centre)) - 0.5f * size, size};
}

void TapPromptClearance::Apply(std::vector<Rect>& taken, const std::vector<Rect>& panels,
                               const Camera& camera, const Canvas& canvas) {
    std::vector<Prompt> prompts;
    for (TargetEnemyUI* prompt : TargetEnemyUI::All()) {
        Node* label = prompt->tapText.Get();
        if (!label || !prompt->isActiveAndEnabled() || !label->activeInHierarchy()) {
            continue;
        }
        // Cleared before measuring, so shifts from earlier calls do not add up and a prompt whose
        // obstacle has gone returns to its place.
        prompt->PlaceText(glm::vec3(0.0f));
        const WorldText* text = label->GetComponent<WorldText>();
        if (!text || !text->isActiveAndEnabled()) {
            continue;
        }
        if (const std::optional<Rect> box = BoxOf(*text, camera, canvas)) {
            prompts.push_back({prompt, text, *box});
        }
    }
    // From the top of the view down, as the labels are kept apart.
    std::stable_sort(prompts.begin(), prompts.end(),
                     [](const Prompt& a, const Prompt& b) { return a.box.max().y > b.box.max().y; });
    // A copy, so that the panels count as obstacles without being added to the caller's `taken`.
    std::vector<Rect> obstacles = taken;
    obstacles.insert(obstacles.end(), panels.begin(), panels.end());
    const float top = canvas.size().y;
    for (Prompt& p : prompts) {
        // The nearer clear place, up or down, that stays on the view.
        std::optional<float> up = Clear(p.box, obstacles, 1.0f);
        std::optional<float> down = Clear(p.box, obstacles, -1.0f);
        if (up && p.box.max().y + *up > top) {
            up.reset();
        }
        if (down && p.box.min().y + *down < 0.0f) {
            down.reset();
        }
        float shift = 0.0f;
        // `down` is zero or negative, hence the sign change; a tie goes up. With 48 and −18 the
        // prompt moves down by 18. With neither direction left, the shift stays 0.
        if (up && (!down || *up <= -*down)) {
            shift = *up;
        } else if (down) {
            shift = *down;
        }
        if (shift != 0.0f) {
            const glm::vec3 world = p.text->node().position();
            const glm::vec3 along = camera.node().up();
            // The scale turns the shift into world units: 18 canvas units at 60 per world unit is
            // 0.3 along the camera's up. A scale of 0 cannot be divided by.
            const float perWorld = CanvasPerWorld(camera, canvas, world, along);
            if (perWorld > 0.0f) {
                p.prompt->PlaceText(along * (shift / perWorld));
            }
            p.box.position.y += shift;
        }
        obstacles.push_back(p.box);
        taken.push_back(p.box);
    }
}

} // namespace Fenwold
