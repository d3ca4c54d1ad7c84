// The interface animations of a squad's death and the ring painted when a squad appears:
// a fade is one small write per fixed step, a coin volley a few placements per coin per
// step, and a ring one pass over its pixels. Reported per frame (or per ring).

#include "game/arena/Ring.h"
#include "game/ui/CoinsAnimations.h"
#include "game/ui/CoinsGroupAnimations.h"
#include "game/ui/UI_Animation.h"
#include "platform/frame/FrameLoop.h"
#include "platform/loop/Time.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using namespace Fenwold;

namespace {

class Owner : public ComponentOf<Owner> {};

// One ring painted from scratch (what the first squad of a template costs; the others share
// its texture).
void PaintRing(benchmark::State& state) {
    Ring::Settings settings;
    settings.resolution = static_cast<int>(state.range(0));
    settings.offset = glm::vec2(0.5f);
    settings.gradient = Gradient{{{0.0f, {1, 0, 0, 0}}, {1.0f, {1, 0, 0, 1}}}};
    for (auto _ : state) {
        benchmark::DoNotOptimize(Ring::Paint(settings).get());
    }
    state.SetItemsProcessed(state.iterations() * settings.resolution * settings.resolution);
}

// A squad appearing: a ring copied from its template, whose texture is already painted.
void SpawnRing(benchmark::State& state) {
    Scene scene;
    Node& squad = scene.CreateTemplate("Squad");
    squad.AddComponent<Renderer>("Quad", std::vector{std::make_shared<Material>("Ring")});
    squad.AddComponent<Ring>();
    Node& first = scene.Instantiate(squad, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    for (auto _ : state) {
        Node& copy = scene.Instantiate(squad, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
        benchmark::DoNotOptimize(copy.GetComponent<Ring>()->texture().get());
        state.PauseTiming();
        scene.DestroyImmediate(&copy);
        scene.FlushDestroys();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(&first);
}

// `range(0)` squads die at once: each fades its ring, its label's image and text, and plays
// a coin volley of eight coins. One iteration is one frame of one fixed step.
void SquadDeathFrame(benchmark::State& state) {
    Time::Reset();
    Scene scene;
    FrameLoop loop(scene);
    Owner& owner = scene.CreateRoot("Manager").AddComponent<Owner>();
    Node& canvas = scene.CreateRoot("Canvas");
    canvas.AddComponent<Canvas>();
    const int squads = static_cast<int>(state.range(0));
    auto asset = std::make_shared<Material>("Ring");
    std::vector<Renderer*> rings;
    std::vector<Image*> images;
    std::vector<Text*> texts;
    std::vector<CoinsGroupAnimations*> volleys;
    for (int i = 0; i < squads; ++i) {
        rings.push_back(&scene.CreateRoot("Squad " + std::to_string(i))
                             .AddComponent<Renderer>("Quad", std::vector{asset}));
        Node& label = canvas.AddChild("Label " + std::to_string(i));
        label.AddComponent<RectTransform>();
        images.push_back(&label.AddComponent<Image>());
        texts.push_back(&label.AddChild("Text").AddComponent<Text>());
        Node& flight = canvas.AddChild("Flight " + std::to_string(i));
        flight.AddComponent<RectTransform>();
        auto& group = flight.AddComponent<CoinsGroupAnimations>();
        Node& end = flight.AddChild("End");
        end.AddComponent<RectTransform>().SetFixed(glm::vec2(0.0f, 1.0f), glm::vec2(110, -110),
                                                   glm::vec2(100));
        group.SetEndPosition(&end);
        std::vector<Ref<CoinsAnimations>> coins;
        for (int c = 0; c < 8; ++c) {
            Node& coin = flight.AddChild("Coin " + std::to_string(c));
            coin.AddComponent<RectTransform>().SetFixed(glm::vec2(0.0f), glm::vec2(0.0f), glm::vec2(72));
            coin.SetActive(false);
            coins.emplace_back(&coin.AddComponent<CoinsAnimations>());
        }
        group.SetCoins(coins);
        volleys.push_back(&group);
    }
    auto startAll = [&] {
        for (int i = 0; i < squads; ++i) {
            rings[i]->SetEnabled(true);
            owner.StartSequence(UI_Animation::InvisibleRenderer(rings[i]));
            owner.StartSequence(UI_Animation::InvisibleImage(images[i]));
            owner.StartSequence(UI_Animation::InvisibleText(texts[i]));
            owner.StartSequence(UI_Animation::CoinsAnimations(volleys[i], glm::vec3(540, 900, 0), 0.0f));
        }
    };
    int frame = 0;
    for (auto _ : state) {
        // A volley lasts about 63 fixed steps: start the next deaths as the last ones end.
        if (frame++ % 64 == 0) {
            state.PauseTiming();
            scene.sequences().StopEverything();
            startAll();
            state.ResumeTiming();
        }
        loop.RunFrame(Time::fixedDeltaTime());
    }
    state.SetItemsProcessed(state.iterations() * squads);
}

} // namespace

BENCHMARK(PaintRing)->Arg(128)->Arg(512);
BENCHMARK(SpawnRing);
BENCHMARK(SquadDeathFrame)->Arg(1)->Arg(3)->Arg(30);
