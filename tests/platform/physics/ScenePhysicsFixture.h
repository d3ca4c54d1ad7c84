#pragma once

// Shared by the scene-layer physics tests: a scene with a frame loop and its physics
// service on fresh clocks (one fixed step per frame), and a component that writes every
// trigger and tap callback it gets into one log.

#include "platform/frame/FrameLoop.h"
#include "platform/loop/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsService.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Fenwold::Testing {

using Lines = std::vector<std::string>;

// Lines are "<tag>.Enter(<other node>)", "<tag>.Stay(...)", "<tag>.Exit(...)", "<tag>.Tap".
class ContactProbe : public ComponentOf<ContactProbe> {
public:
    using Action = std::function<void(ContactProbe&, Collider&)>;

    ContactProbe(Lines& log, std::string tag) : _log(&log), _tag(std::move(tag)) {}

    Action onEnter, onStay, onTap;

    void OnTriggerEnter(Collider& other) override { Run("Enter", other, onEnter); }
    void OnTriggerStay(Collider& other) override { Run("Stay", other, onStay); }
    void OnTriggerExit(Collider& other) override { Run("Exit", other, nullptr); }
    void OnTap() override {
        _log->push_back(_tag + ".Tap");
        if (onTap) {
            onTap(*this, *node().GetComponent<Collider>());
        }
    }

private:
    void Run(const char* what, Collider& other, const Action& action) {
        _log->push_back(_tag + "." + what + "(" + other.node().name() + ")");
        if (action) {
            action(*this, other);
        }
    }

    Lines* _log = nullptr;
    std::string _tag;
};

class ScenePhysicsTest : public ::testing::Test {
protected:
    static constexpr float Step = 0.02f;

    ScenePhysicsTest() {
        Time::Reset();
        scene = std::make_unique<Scene>();
        loop = std::make_unique<FrameLoop>(*scene);
        physics = std::make_unique<PhysicsService>(*scene);
        loop->AddService(physics.get());
    }
    ~ScenePhysicsTest() override {
        loop.reset();
        physics.reset();
        scene.reset();
        Time::Reset();
    }

    // One frame of one fixed step; returns the lines logged in it.
    Lines Frame() {
        log.clear();
        loop->RunFrame(Step);
        return log;
    }

    Node& Place(const std::string& name, glm::vec3 position) {
        Node& node = scene->CreateRoot(name);
        node.SetPosition(position);
        return node;
    }
    ContactProbe& Probe(Node& node, const std::string& tag) {
        return node.AddComponent<ContactProbe>(log, tag);
    }

    Lines log;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<FrameLoop> loop;
    std::unique_ptr<PhysicsService> physics;
};

} // namespace Fenwold::Testing
