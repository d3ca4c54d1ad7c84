/*
 * Moves a label's number or an image's fill in a straight line over game time, using coroutines
 * that write one value per frame and settle on the exact end value. The static WriteValue
 * overloads find the scene through their target and pass the work to the host, while the Local
 * overloads start the same sequence on the component they are called on. Each coroutine holds its
 * target by Ref and tests it after every wait, since the target can go away between frames.
 */
#include "game/ui/AnimationTextUI.h"

#include "platform/loop/Time.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <string>

namespace Fenwold {

namespace {

// The share of the run that is done, held to 0..1: 0.5 s of 2 s gives 0.25. Testing time first
// also avoids a division by zero.
float Progress(float elapsed, float time) {
    // A zero or negative length is already at its end.
    return time > 0.0f ? std::clamp(elapsed / time, 0.0f, 1.0f) : 1.0f;
}

} // namespace

AnimationTextUI* AnimationTextUI::Host(Scene& scene) {
    // Reused only in the same scene object and while active; otherwise a new root is made and the
    // shared Ref moves to it.
    AnimationTextUI* host = animationTextUI.Get();
    if (host && host->scene() == &scene && host->node().activeInHierarchy()) {
        return host;
    }
    Node& node = scene.CreateRoot(HostName);
    node.SetSurviveReload(true);
    host = &node.AddComponent<AnimationTextUI>();
    animationTextUI = Ref<AnimationTextUI>(host);
    return host;
}

void AnimationTextUI::WriteValue(Ref<Text> textObj, std::string fronText, std::string backText, int startText,
                                 int endText, float time, Completed onComplited) {
    // Read before the call below moves textObj away.
    Scene* scene = textObj ? textObj->scene() : nullptr;
    if (!scene) {
        return;
    }
    Host(*scene)->WriteValueLocal(std::move(textObj), std::move(fronText), std::move(backText), startText,
                                  endText, time, std::move(onComplited));
}

void AnimationTextUI::WriteValue(Ref<Image> image, float startValue, float endValue, float time,
                                 Completed onComplited) {
    Scene* scene = image ? image->scene() : nullptr;
    if (!scene) {
        return;
    }
    Host(*scene)->WriteValueLocal(std::move(image), startValue, endValue, time, std::move(onComplited));
}

void AnimationTextUI::WriteValueLocal(Ref<Text> textObj, std::string fronText, std::string backText,
                                      int startText, int endText, float time, Completed onComplited) {
    StartSequence(AnimateWriteValue(std::move(textObj), std::move(fronText), std::move(backText), startText,
                                    endText, time, std::move(onComplited)));
}

void AnimationTextUI::WriteValueLocal(Ref<Image> image, float startValue, float endValue, float time,
                                      Completed onComplited) {
    StartSequence(
        AnimateSliderFillAmount(std::move(image), startValue, endValue, time, std::move(onComplited)));
}

Sequence AnimationTextUI::AnimateWriteValue(Ref<Text> textObj, std::string fronText, std::string backText,
                                            int startText, int endText, float time, Completed onComplited) {
    const float from = static_cast<float>(startText);
    const float to = static_cast<float>(endText);
    // Counting 0 to 7 over 1 s, c = 0.5 gives 3.5 and shows 3. A time of 0 still makes one pass
    // and waits one frame; a negative time skips the loop and completes at once.
    for (float c = 0.0f; c <= time && textObj; c += Time::deltaTime()) {
        // Truncated, not rounded: a count to 7 shows 6 until its last frame.
        const int n = static_cast<int>(from + (to - from) * Progress(c, time));
        textObj->text = fronText + std::to_string(n) + backText;
        co_await WaitForEndOfFrame();
    }
    if (!textObj) {
        co_return;
    }
    // Built from the int itself, because a float cannot hold every whole number above 16,777,216.
    textObj->text = fronText + std::to_string(endText) + backText;
    if (onComplited) {
        onComplited();
    }
}

Sequence AnimationTextUI::AnimateSliderFillAmount(Ref<Image> image, float startValue, float endValue,
                                                  float time, Completed onComplited) {
    for (float c = 0.0f; c <= time && image; c += Time::deltaTime()) {
        image->SetFillAmount(startValue + (endValue - startValue) * Progress(c, time));
        co_await WaitForEndOfFrame();
    }
    if (!image) {
        co_return;
    }
    // The last pass usually falls short of time, so the end value is set outright before the
    // callback runs.
    image->SetFillAmount(endValue);
    if (onComplited) {
        onComplited();
    }
}

} // namespace Fenwold
