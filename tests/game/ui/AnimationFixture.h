#pragma once

// A bare scene and frame loop with a canvas, for the interface animations: sequences run
// on a plain owner component, and Step() runs one frame of exactly one fixed step.

#include "game/ui/AnimationTextUI.h"
#include "game/ui/UiSceneFixture.h"
#include "platform/loop/Time.h"
#include "platform/scene/Component.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <functional>

namespace Fenwold::Testing {

// Owns the sequences under test, as a manager or screen would.
class SequenceOwner : public ComponentOf<SequenceOwner> {};

class AnimationFixture : public UiSceneFixture {
protected:
    void SetUp() override {
        UiSceneFixture::SetUp();
        canvas = &scene->CreateRoot("Canvas");
        canvas->AddComponent<Canvas>();
        owner = &root->AddComponent<SequenceOwner>();
    }

    // One frame holding exactly one fixed step.
    void Step() { loop->RunFrame(Time::fixedDeltaTime()); }
    // Steps until `done` or `limit` steps; returns the steps run.
    int StepUntil(const std::function<bool()>& done, int limit = 1000) {
        int steps = 0;
        while (!done() && steps < limit) {
            Step();
            ++steps;
        }
        return steps;
    }
    bool Running(SequenceRunner::Id id) const { return scene->sequences().IsRunning(id); }

    // An element on the canvas, 100 × 100 at `pixel` (its centre).
    Node& Element(const std::string& name, glm::vec2 pixel = glm::vec2(540, 960)) {
        Node& node = canvas->AddChild(name);
        node.AddComponent<RectTransform>().SetFixed(glm::vec2(0.0f), pixel, glm::vec2(100.0f));
        node.GetComponent<RectTransform>()->pivot = glm::vec2(0.5f);
        return node;
    }
    Text& Label(const std::string& name) { return Element(name).AddComponent<Text>(); }
    Image& Picture(const std::string& name) { return Element(name).AddComponent<Image>(); }

    Node* canvas = nullptr;
    SequenceOwner* owner = nullptr;
};

} // namespace Fenwold::Testing
