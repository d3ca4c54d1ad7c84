// The power overlay's per-frame placement: one projection, a few divisions and two clamps
// per label, with no allocation. Reported per frame for a field of labels (the cortege and
// up to a few dozen squads).

#include "game/ui/PowerUICreature.h"
#include "game/ui/PowerUManager.h"
#include "game/ui/PowerUTemplates.h"
#include "platform/camera/Camera.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace Fenwold;

namespace {

class Owner : public ComponentOf<Owner> {};

void PlaceLabels(benchmark::State& state) {
    Scene scene;
    Camera& camera = scene.CreateRoot("Camera").AddComponent<Camera>();
    camera.node().SetPosition({0, 12, -14});
    camera.node().LookAt({0, 0, 10});
    auto canvasRoot = std::make_unique<Node>("Canvas");
    Canvas& canvas = canvasRoot->AddComponent<Canvas>();
    PowerUManager& manager = PowerUTemplates::Install(scene, *canvasRoot);
    manager._camera = &camera;
    manager._canvas = &canvas;
    scene.AddRoot(std::move(canvasRoot));
    const int labels = static_cast<int>(state.range(0));
    for (int i = 0; i < labels; ++i) {
        Node& target = scene.CreateRoot("Squad " + std::to_string(i));
        // Some in front, some behind the camera.
        target.SetPosition({float(i % 7) * 3.0f - 9.0f, 0.0f, float(i) * 2.5f - 30.0f});
        PowerUICreature* label = nullptr;
        manager.AddTargetCreature(label, target, target.AddComponent<Owner>(), true);
    }
    for (auto _ : state) {
        manager.LateUpdate();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * labels);
}

} // namespace

BENCHMARK(PlaceLabels)->Arg(1)->Arg(10)->Arg(40);
