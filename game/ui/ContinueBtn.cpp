/*
 * Grows and shrinks its node endlessly in a sequence that Start launches. Pulse tests only the x
 * scale against the limits but adds the same step to all three axes.
 */
#include "game/ui/ContinueBtn.h"

#include "game/ui/UIFields.h"
#include "platform/loop/Time.h"
#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"

namespace Fenwold {

namespace {

constexpr float ScaleRate = 10.0f; // scale units per second
constexpr float Hold = 0.1f;

} // namespace

void ContinueBtn::Start() {
    rectTransform = node().GetComponent<RectTransform>();
    StartSequence(Pulse());
}

Sequence ContinueBtn::Pulse() {
    Node& target = node();
    for (;;) {
        // Each pass waits for a frame before stepping; without that the loop would finish within
        // one frame. At 60 frames a second a step is about 0.17, so scale 1.0 passes 1.1 in one
        // step.
        while (target.localScale().x < scaleUP) {
            co_await WaitForEndOfFrame();
            target.SetLocalScale(target.localScale() + glm::vec3(ScaleRate * Time::deltaTime()));
        }
        co_await WaitForSeconds(Hold);
        while (target.localScale().x > scaleDOWN) {
            co_await WaitForEndOfFrame();
            target.SetLocalScale(target.localScale() - glm::vec3(ScaleRate * Time::deltaTime()));
        }
        co_await WaitForSeconds(Hold);
    }
}

void ContinueBtn::DescribeFields(UIFields& fields) {
    fields.Number("scaleUP", scaleUP, 0.01f, 100.0f).Number("scaleDOWN", scaleDOWN, 0.01f, 100.0f);
}

} // namespace Fenwold
