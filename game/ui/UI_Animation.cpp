/*
 * Coroutine sequences that change a label, node, coin group or renderer a little at each tick and
 * then wait. The font and fade methods hand their target to the shared ChangeFont and Fade loops.
 * A target can be destroyed during any wait, so the weak reference is tested again after resuming
 * and before the target is touched.
 */
#include "game/ui/UI_Animation.h"

#include "game/ui/CoinsGroupAnimations.h"
#include "platform/loop/Time.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace Fenwold {

namespace {

// The counters and alphas accumulate in single precision: that is what gives 20 font steps,
// 51 glide steps and 51 fade values.
constexpr float FontStep = 0.1f;
constexpr float FontCounterEnd = 2.0f;
constexpr float MoveStep = 0.02f;
constexpr float FadeStep = 0.02f;
constexpr float VolleyLength = 1.2f;

Sequence ChangeFont(Ref<Text> text, float pointsPerStep) {
    for (float counter = 0.0f; counter < FontCounterEnd; counter += FontStep) {
        if (!text) {
            co_return;
        }
        text->fontSize += pointsPerStep;
        co_await WaitForFixedUpdate();
    }
}

// Fades any colour the `colour` accessor reaches; false from it means the target is gone.
template <class Access> Sequence Fade(Access colour) {
    for (float alpha = 1.0f; alpha > 0.0f; alpha -= FadeStep) {
        // Asked for again after every wait, since a pointer kept across one could outlive its
        // target.
        glm::vec4* c = colour();
        if (!c) {
            co_return;
        }
        c->a = alpha;
        co_await WaitForFixedUpdate();
    }
}

} // namespace

Sequence UI_Animation::IncreaseTxt(Ref<Text> text) {
    return ChangeFont(std::move(text), 1.0f);
}

Sequence UI_Animation::DeincreaseTxt(Ref<Text> text) {
    return ChangeFont(std::move(text), -1.0f);
}

Sequence UI_Animation::Move(Ref<Node> movableObj, glm::vec3 finishPosition) {
    for (float t = 0.0f; t < 1.0f; t += MoveStep) {
        if (movableObj) {
            // Each step blends from where the node is now, not from its start, so the shares
            // compound: from 100 units away, t = 0, 0.02 and 0.04 leave 100, 98 and 94.08.
            movableObj->SetPosition(
                glm::mix(movableObj->position(), finishPosition, std::clamp(t, 0.0f, 1.0f)));
        }
        co_await WaitForSecondsRealtime(MoveStep);
    }
}

Sequence UI_Animation::CoinsAnimations(Ref<CoinsGroupAnimations> coinsGroupAnimations,
                                       glm::vec3 startPosition, float delay) {
    if (!coinsGroupAnimations) {
        co_return;
    }
    float c = 0.0f;
    coinsGroupAnimations->Init(startPosition);
    co_await WaitForSeconds(delay);
    for (;;) {
        co_await WaitForFixedUpdate();
        if (!coinsGroupAnimations) {
            co_return;
        }
        if (c <= VolleyLength) {
            // Passed on before c grows, so the first call gets 0; c = 0.6 gives a progress of 1.
            coinsGroupAnimations->Move(2.0f * c / VolleyLength);
            c += Time::deltaTime();
        } else {
            coinsGroupAnimations->ResetCoins();
            co_await WaitForFixedUpdate();
            co_return;
        }
    }
}

Sequence UI_Animation::InvisibleRenderer(Ref<Renderer> render) {
    // The renderer's own copy: a faded ring must not fade every squad sharing the asset.
    std::shared_ptr<Material> material = render ? render->material() : nullptr;
    if (!material) {
        co_return;
    }
    // Capturing by reference works because this frame stays suspended, with `render` and
    // `material` alive, until Fade ends.
    co_await Fade([&]() -> glm::vec4* { return render ? &material->color : nullptr; });
    if (render) {
        render->SetEnabled(false);
    }
}

Sequence UI_Animation::InvisibleImage(Ref<Image> image) {
    // Captured by value: this function returns while the fade still has steps to run, so a
    // reference to the parameter would dangle.
    return Fade([image]() -> glm::vec4* { return image ? &image->color : nullptr; });
}

Sequence UI_Animation::InvisibleText(Ref<Text> text) {
    return Fade([text]() -> glm::vec4* { return text ? &text->color : nullptr; });
}

} // namespace Fenwold
