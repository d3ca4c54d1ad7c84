#pragma once

#include "platform/core/Ref.h"
#include "platform/loop/Sequence.h"
#include "platform/scene/Component.h"

#include <functional>
#include <string>

namespace Fenwold {

class Image;
class Text;

// Count-ups and fills that must finish even when the screen that started them goes away:
// WriteValue runs them on one host that survives scene reloads. The first WriteValue of a
// process (or the first after the host was destroyed) makes the host, a root named
// "AnimationTextUI" in the scene of the label or image, kept across reloads.
//
//   AnimationTextUI::WriteValue(coinsText, "", "", 0, reward, 1.0f, nullptr);
//   AnimationTextUI::WriteValue(star, 0.0f, 1.0f, 1.0f, [] { ... });
//
// Each sequence steps at the end of every frame by the frame's game time. It ends without
// its callback when its label or image is destroyed (a reload took the screen away).
class AnimationTextUI : public ComponentOf<AnimationTextUI> {
public:
    using Completed = std::function<void()>;

    // The process-wide host (empty until the first WriteValue, and once it is destroyed).
    static inline Ref<AnimationTextUI> animationTextUI;

    // `textObj` shows fronText + n + backText, n running from startText to endText
    // (truncated toward zero) in `time` seconds, then exactly endText; then onComplited.
    // Nothing happens for a missing label or one outside a scene.
    static void WriteValue(Ref<Text> textObj, std::string fronText, std::string backText, int startText,
                           int endText, float time, Completed onComplited);
    // `image`'s fill runs from startValue to endValue in `time` seconds, then exactly
    // endValue; then onComplited.
    static void WriteValue(Ref<Image> image, float startValue, float endValue, float time,
                           Completed onComplited);

    // The same sequences on this component instead of the host.
    void WriteValueLocal(Ref<Text> textObj, std::string fronText, std::string backText, int startText,
                         int endText, float time, Completed onComplited);
    void WriteValueLocal(Ref<Image> image, float startValue, float endValue, float time,
                         Completed onComplited);

    // The host, made in `scene` when there is none live there.
    static AnimationTextUI* Host(Scene& scene);
    // Forgets the host (tests: a fresh process).
    static void Reset() { animationTextUI = Ref<AnimationTextUI>(); }

    static constexpr const char* HostName = "AnimationTextUI";

private:
    static Sequence AnimateWriteValue(Ref<Text> textObj, std::string fronText, std::string backText,
                                      int startText, int endText, float time, Completed onComplited);
    static Sequence AnimateSliderFillAmount(Ref<Image> image, float startValue, float endValue, float time,
                                            Completed onComplited);
};

} // namespace Fenwold
