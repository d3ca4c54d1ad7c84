/*
 * Implements the steps of the card presentation: showing the effects, shrinking the card, flying
 * it to its end position and offering the close tap. The two routines advance once per frame and
 * end by themselves when `closeRequested` is set or the window or card is gone.
 */
#include "game/ui/UnlockedCardWindow.h"

#include "game/ui/CreatureInfo.h"
#include "game/ui/UIFields.h"
#include "platform/loop/Time.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Fenwold {

namespace {
// An empty reference is skipped, so a missing effect does not stop a step.
void Show(const Ref<Node>& node, bool shown) {
    if (Node* n = node.Get()) {
        n->SetActive(shown);
    }
}
} // namespace

void UnlockedCardWindow::OfferClose(bool offered) {
    if (Button* button = continueBtn.Get()) {
        button->node().SetActive(offered);
    }
}

void UnlockedCardWindow::StartAnim() {
    Show(_ray, true);
    Show(panel, true);
    Show(particles, true);
}

CanvasGroup* UnlockedCardWindow::Group() const {
    return node().GetComponent<CanvasGroup>();
}

Sequence UnlockedCardWindow::ShrinkRoutine() {
    // Everything is read through references after each wait: the window may be gone.
    const Ref<UnlockedCardWindow> self(this);
    Show(_ray, false);
    Show(particles, false);
    for (;;) {
        // A vanished window, a requested close and a missing card all become null here, giving the
        // loop one exit.
        CreatureInfo* card = self && !self->closeRequested ? self->creatureCard.Get() : nullptr;
        if (!card) {
            co_return;
        }
        Node& node = card->node();
        glm::vec3 scale = node.localScale();
        // Tested before stepping: from scale 1 with 0.02 s frames each step is 0.08, so seven
        // steps reach 0.44, and the next pass sets 0.5.
        if (scale.x < ShrunkScale) {
            node.SetLocalScale(glm::vec3(ShrunkScale, ShrunkScale, 1.0f));
            co_return;
        }
        const float step = ShrinkRate * Time::deltaTime();
        node.SetLocalScale(glm::vec3(scale.x - step, scale.y - step, scale.z));
        co_await WaitForEndOfFrame();
    }
}

Sequence UnlockedCardWindow::MovementRoutine() {
    const Ref<UnlockedCardWindow> self(this);
    Show(panel, false);
    for (;;) {
        CreatureInfo* card = self && !self->closeRequested ? self->creatureCard.Get() : nullptr;
        RectTransform* end = self ? self->_endPos.Get() : nullptr;
        // A card without a RectTransform ends the flight at once.
        RectTransform* rect = card ? card->node().GetComponent<RectTransform>() : nullptr;
        if (!rect || !end) {
            co_return;
        }
        // Read anew each frame, so the flight follows an end position that moves.
        const glm::vec2 to = end->anchoredPosition;
        if (glm::distance(rect->anchoredPosition, to) <= ArrivedWithin) {
            co_return;
        }
        // The clamp stops a long frame from overshooting: 0.3 s would give 1.2. At 0.02 s the
        // share is 0.08, so 100 units shrink to within 15 after 23 frames.
        const float share = std::clamp(FlightRate * Time::deltaTime(), 0.0f, 1.0f);
        rect->anchoredPosition += (to - rect->anchoredPosition) * share;
        co_await WaitForEndOfFrame();
    }
}

void UnlockedCardWindow::DescribeFields(UIFields& fields) {
    fields.Reference("_endPos", _endPos)
        .Reference("_ray", _ray)
        .Reference("panel", panel)
        .Reference("particles", particles)
        .Reference("creatureCard", creatureCard)
        .Reference("continueBtn", continueBtn, UIFields::Optional);
}

} // namespace Fenwold
