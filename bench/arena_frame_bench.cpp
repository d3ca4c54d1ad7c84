// One frame of an arena fight on the real game: the headless runner's scene, interface,
// physics, navigation and frame loop on the shipped content. The peak of a level is 22
// units out of the cortege fighting three squads of 9, projectiles in flight; the second
// case is ten times that (220 units, 30 squads), the third twenty times (440 units, 60
// squads). Goals: the peak frame under 1 ms on one core, ten times it under 10 ms; the
// `perUnit` counter (microseconds of a frame per unit out) should hold as the crowd grows.
//
// The creatures and the cortege are made a thousand times tougher than authored so that
// the fight holds its size for the whole measurement; everything else is the shipped game.

#include "app/SimRunner.h"
#include "game/arena/Arena.h"
#include "game/arena/Cortege.h"
#include "game/arena/ParentEnemy.h"
#include "game/arena/SpawnpointEnemy.h"
#include "game/arena/SpawnpointEnemyActivator.h"
#include "game/arena/StageConfig.h"
#include "game/army/CreatureManager.h"
#include "game/core/GameManagerStatics.h"
#include "game/core/ManagerContainer.h"
#include "game/creatures/Creature.h"
#include "game/creatures/Projectile.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerDataManager.h"
#include "game/flow/GameManager.h"
#include "game/ui/AnimationTextUI.h"
#include "platform/core/Console.h"
#include "platform/core/Random.h"
#include "platform/device/LocalClock.h"
#include "platform/loop/Time.h"
#include "platform/storage/Storage.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <stdlib.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>

namespace Fenwold {
namespace {

namespace fs = std::filesystem;

// The shipped content with every creature's health and the cortege's base health times 1000.
fs::path ToughContent(const fs::path& folder) {
    const fs::path content = folder / "content";
    fs::copy(FENWOLD_CONTENT_DIR, content, fs::copy_options::recursive);
    auto edit = [&](const char* file, auto&& change) {
        nlohmann::json json;
        std::ifstream(content / file) >> json;
        change(json);
        std::ofstream(content / file) << json.dump(2);
    };
    edit("creatures.json", [](nlohmann::json& json) {
        for (auto& kind : json["kinds"]) {
            kind["stats"]["health"] = kind["stats"]["health"].get<int>() * 1000;
        }
    });
    edit("cortege.json", [](nlohmann::json& json) {
        std::function<void(nlohmann::json&)> walk = [&](nlohmann::json& j) {
            if (j.is_object()) {
                for (auto& [key, value] : j.items()) {
                    if (key == "HealthBasic" && value.is_number()) {
                        value = value.get<std::int64_t>() * 1000;
                    } else {
                        walk(value);
                    }
                }
            } else if (j.is_array()) {
                for (auto& v : j) {
                    walk(v);
                }
            }
        };
        walk(json);
    });
    return content;
}

// A running arena level with `squads` enemy squads of 9 around the cortege and `units`
// of the player's units sent at them, a few seconds into the fight.
class Fight {
public:
    Fight(int squads, int units) {
        std::string pattern = (fs::temp_directory_path() / "fenwold-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            std::abort();
        }
        _folder = pattern;
        PlayerDataManager::SetCreatureLookup(nullptr);
        PlayerDataManager::Reset();
        GameManagerStatics::Reset();
        AnimationTextUI::Reset();
        Time::Reset();
        LocalClock::Pin(*LocalClock::Parse("2026-12-01T10:00"));

        SimOptions options;
        // Pinned through the boot, which starts the process afresh: a real clock would make
        // the offline income's window cover the play button on any later date.
        options.clock = "2026-12-01T10:00";
        options.contentDir = ToughContent(_folder);
        options.dataDir = _folder / "data";
        fs::create_directories(options.dataDir);
        // Level 5: squads of 5..9 creatures; the tutorial passed, so nothing holds the fight.
        PlayerData save(5, 0);
        save.tutorialPassed = true;
        save.armyCount = units;
        std::ofstream(options.dataDir / "save.json") << save.ToJson();

        Console::Capture quiet;
        _sim = std::make_unique<SimRunner>(options);
        std::ostringstream err;
        if (_sim->Boot(err) != 0) {
            std::cerr << err.str();
            std::abort();
        }
        auto* container = _sim->scene().FindObjectOfType<ManagerContainer>();
        Arena* arena = container ? container->Arena() : nullptr;
        if (!arena || !arena->StageCurrent()) {
            std::abort();
        }
        // Only the squads placed here take part.
        for (const Ref<SpawnpointEnemyActivator>& trigger :
             arena->StageCurrent()->SpawnpointsEnemyActivator()) {
            trigger->node().SetActive(false);
        }
        Play("tap ReadyToPlayScreen.tapToPlay\nuntil Move max 30\n");
        // A save holds at most LobbyConfig::MaxArmyCells units (its reader bounds armyCount),
        // so the larger cases raise the count the fight reads past that bound, in memory
        // only: the game itself has no way to do so.
        const_cast<PlayerData&>(PlayerDataManager::SaveFile()).armyCount = units;
        _creatures = container->Creatures();
        Cortege* cortege = _creatures->CortegeInGame();
        if (!cortege) {
            std::abort();
        }
        const glm::vec3 centre = cortege->node().position();
        std::vector<ParentEnemy*> placed;
        for (int i = 0; i < squads; ++i) {
            // Squads on rings around the cortege, within the arena's ground.
            const float angle = 2.399963f * float(i);
            const float radius = 7.0f + 1.5f * float(i % 6);
            Node& point = _sim->scene().CreateRoot("Point");
            point.SetPosition(centre + glm::vec3(radius * std::cos(angle), 0.0f, radius * std::sin(angle)));
            // A seed whose first draw makes a squad of 9.
            std::uint32_t seed = 1;
            while (Random(seed).Range(5, 10) != 9) {
                ++seed;
            }
            Random::SeedGlobal(seed);
            ParentEnemy* squad = _creatures->SpawnArenaEnemyArmy(point.AddComponent<SpawnpointEnemy>());
            if (!squad) {
                std::abort();
            }
            placed.push_back(squad);
        }
        _sim->RunFrames(1);
        for (int i = 0; i < units; ++i) {
            _creatures->SpawnAttackPlayerUnit(*placed[std::size_t(i % squads)]);
        }
        // The units walk out and meet the squads.
        _sim->RunFrames(240);
    }
    ~Fight() {
        _sim.reset();
        LocalClock::Unpin();
        PlayerDataManager::Reset();
        GameManagerStatics::Reset();
        AnimationTextUI::Reset();
        Time::Reset();
        std::error_code ignored;
        fs::remove_all(_folder, ignored);
    }

    void Frame() { _sim->RunFrames(1); }

    // Counts after the timing: the fight as it stands, and the projectiles in flight
    // averaged over a further second of it.
    void Report(benchmark::State& state) {
        int fighting = 0;
        int enemies = 0;
        for (const Ref<ParentEnemy>& squad : _creatures->EnemyParents()) {
            if (squad) {
                for (const Ref<Creature>& c : squad->creatures) {
                    enemies += c && c->IsAlive ? 1 : 0;
                }
                fighting += squad->IsFighting() ? 1 : 0;
            }
        }
        int projectiles = 0;
        constexpr int sampled = 60;
        for (int i = 0; i < sampled; ++i) {
            Frame();
            CountProjectiles(_sim->scene(), projectiles);
        }
        state.counters["unitsOut"] = double(_creatures->GetPlayerCreatures().size());
        state.counters["enemies"] = enemies;
        state.counters["squadsFighting"] = fighting;
        state.counters["projectiles"] = double(projectiles) / sampled;
    }

private:
    void Play(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        std::ostringstream err;
        if (_sim->Run(in, out, err) != 0) {
            std::cerr << err.str();
            std::abort();
        }
    }
    static void CountProjectiles(const Scene& scene, int& count) {
        std::function<void(const Node&)> walk = [&](const Node& node) {
            if (node.activeInHierarchy() && node.GetComponent<Projectile>()) {
                ++count;
            }
            for (const auto& child : node.children()) {
                walk(*child);
            }
        };
        for (const auto& root : scene.roots()) {
            walk(*root);
        }
    }

    fs::path _folder;
    std::unique_ptr<SimRunner> _sim;
    CreatureManager* _creatures = nullptr;
};

void BM_ArenaFrame(benchmark::State& state) {
    Fight fight(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        fight.Frame();
    }
    fight.Report(state);
    // Microseconds of one frame per unit: the mean frame time over the units sent out.
    state.counters["perUnit"] = benchmark::Counter(double(state.range(1)) * double(state.iterations()),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// The peak of a level, and ten times it, each over ten seconds of the fight (600 frames):
// a fight run for minutes settles into a state the game never reaches.
BENCHMARK(BM_ArenaFrame)
    ->ArgNames({"squads", "units"})
    ->Args({3, 22})
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ArenaFrame)
    ->ArgNames({"squads", "units"})
    ->Args({30, 220})
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);
// Twenty times the peak: how the cost per unit holds as the crowd grows.
BENCHMARK(BM_ArenaFrame)
    ->ArgNames({"squads", "units"})
    ->Args({60, 440})
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Fenwold
