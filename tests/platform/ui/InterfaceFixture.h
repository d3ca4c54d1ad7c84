#pragma once

// A scene with a frame loop, an InterfaceService and one canvas (1080 × 1920, headless
// scale 1), with helpers to place buttons and pictures and to tap in canvas units.

#include "platform/frame/FrameLoop.h"
#include "platform/loop/Time.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceService.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Fenwold::Testing {

class InterfaceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        scene = std::make_unique<Scene>();
        ui = std::make_unique<InterfaceService>(*scene);
        loop = std::make_unique<FrameLoop>(*scene);
        loop->AddService(ui.get());
        canvasNode = &scene->CreateRoot("Canvas");
        canvas = &canvasNode->AddComponent<Canvas>();
        ui->OnScenePointer.Add([this](const PointerEvent& e) { sceneEvents.push_back(e); });
    }
    void TearDown() override {
        loop.reset();
        ui.reset();
        scene.reset();
    }

    // A node with a rectangle of `size` whose lower-left corner is at `corner` in its
    // parent's rectangle.
    Node& Place(Node& parent, const std::string& name, glm::vec2 corner, glm::vec2 size) {
        Node& node = parent.AddChild(name);
        auto& rect = node.AddComponent<RectTransform>();
        rect.SetFixed(glm::vec2(0.0f), corner, size);
        return node;
    }
    // A button with its own image that counts its clicks.
    Button& AddButton(Node& parent, const std::string& name, glm::vec2 corner, glm::vec2 size) {
        Node& node = Place(parent, name, corner, size);
        node.AddComponent<Image>();
        Button& button = node.AddComponent<Button>();
        button.onClick.Add([this, name] { clicks.push_back(name); });
        return button;
    }
    void TapAt(glm::vec2 point) {
        ui->Tap(canvas->CanvasToScreen(point));
        loop->RunFrame(1.0f / 60.0f);
    }
    void Frame() { loop->RunFrame(1.0f / 60.0f); }

    std::unique_ptr<Scene> scene;
    std::unique_ptr<InterfaceService> ui;
    std::unique_ptr<FrameLoop> loop;
    Node* canvasNode = nullptr;
    Canvas* canvas = nullptr;
    std::vector<std::string> clicks;
    std::vector<PointerEvent> sceneEvents;
};

} // namespace Fenwold::Testing
