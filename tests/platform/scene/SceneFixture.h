#pragma once

// Shared by the scene and loop tests: a scene with its frame loop on fresh clocks, and a
// component that writes every lifecycle callback it gets into one log.

#include "platform/frame/FrameLoop.h"
#include "platform/loop/LoopService.h"
#include "platform/loop/Time.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace Fenwold::Testing {

// Lines are "<tag>.<Callback>", in the order they happened.
struct CallLog {
    std::vector<std::string> lines;

    void Add(const std::string& tag, const char* what) { lines.push_back(tag + "." + what); }
    void Clear() { lines.clear(); }
    // The lines whose callback is one of `callbacks`.
    std::vector<std::string> Only(std::initializer_list<const char*> callbacks) const {
        std::vector<std::string> kept;
        for (const std::string& line : lines) {
            const std::string callback = line.substr(line.find('.') + 1);
            for (const char* c : callbacks) {
                if (callback == c) {
                    kept.push_back(line);
                }
            }
        }
        return kept;
    }
    // Every line but the fixed-step ones (their count depends on frame lengths).
    std::vector<std::string> WithoutFixed() const {
        std::vector<std::string> kept;
        for (const std::string& line : lines) {
            if (line.find(".FixedUpdate") == std::string::npos) {
                kept.push_back(line);
            }
        }
        return kept;
    }
};

using Lines = std::vector<std::string>;

// Records every lifecycle callback; each may also run a test-supplied action after
// recording. Copied by templates with its tag, log and actions.
class Probe : public ComponentOf<Probe> {
public:
    using Action = std::function<void(Probe&)>;

    Probe(CallLog& log, std::string tag) : _log(&log), _tag(std::move(tag)) {}

    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }

    Action onAwake, onEnable, onStart, onFixedUpdate, onUpdate, onLateUpdate, onDisable, onDestroy;

    void Awake() override { Run("Awake", onAwake); }
    void OnEnable() override { Run("OnEnable", onEnable); }
    void Start() override { Run("Start", onStart); }
    void FixedUpdate() override { Run("FixedUpdate", onFixedUpdate); }
    void Update() override { Run("Update", onUpdate); }
    void LateUpdate() override { Run("LateUpdate", onLateUpdate); }
    void OnDisable() override { Run("OnDisable", onDisable); }
    void OnDestroy() override { Run("OnDestroy", onDestroy); }

private:
    void Run(const char* what, const Action& action) {
        _log->Add(_tag, what);
        if (action) {
            action(*this);
        }
    }

    CallLog* _log = nullptr;
    std::string _tag;
};

// Writes each hook of the frame loop into the log, as "service.<Hook>".
class RecordingService : public LoopService {
public:
    explicit RecordingService(CallLog& log) : _log(&log) {}
    void FixedStep(float) override { _log->Add("service", "FixedStep"); }
    void Input() override { _log->Add("service", "Input"); }
    void Animate(float) override { _log->Add("service", "Animate"); }
    void Draw() override { _log->Add("service", "Draw"); }

private:
    CallLog* _log = nullptr;
};

// A scene driven by a frame loop with the headless defaults (1/60 s frames, 0.02 s
// fixed steps), on clocks reset for each test.
class SceneTest : public ::testing::Test {
protected:
    SceneTest() { Time::Reset(); }
    ~SceneTest() override { Time::Reset(); }

    static constexpr float FrameDt = 1.0f / 60.0f;

    void Frame(float dt = FrameDt) { loop.RunFrame(dt); }
    void Frames(int n, float dt = FrameDt) {
        for (int i = 0; i < n; ++i) {
            loop.RunFrame(dt);
        }
    }
    Probe& AddProbe(Node& node, const std::string& tag) { return node.AddComponent<Probe>(log, tag); }

    CallLog log;
    Scene scene;
    FrameLoop loop{scene};
};

} // namespace Fenwold::Testing
