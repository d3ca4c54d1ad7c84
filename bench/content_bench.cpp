// The cost of checking a lobby board as designers grow it: the overlap check must stay
// near linear in the cells, whether they are laid out well apart or pasted onto one spot
// (where every cell is a fault and the messages are capped).

#include "game/content/ContentContext.h"
#include "game/content/JsonReader.h"
#include "game/content/LobbyJson.h"
#include "game/data/ConfigMaster.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

namespace Fenwold {
namespace {

JsonReader::Json Lobby(int cells, bool stacked) {
    JsonReader::Json board = JsonReader::Json::array();
    const int side = static_cast<int>(std::ceil(std::sqrt(double(cells))));
    for (int i = 0; i < cells; ++i) {
        const float x = stacked ? 0.0f : 1.5f * float(i % side);
        const float z = stacked ? 0.0f : 1.5f * float(i / side);
        board.push_back({{"position", {x, 0.0f, z}}});
    }
    return {{"board", {{"cells", board}}},
            {"camera", {{"position", {0, 20, -10}}, {"lookAt", {0, 0, 0}}}},
            {"flyer", {{"start", {-10, 5, 0}}, {"end", {10, 5, 0}}}},
            {"offlineIncome", {{"rewardPerMinute", 2}, {"minMinutes", 10}, {"maxMinutes", 480}}}};
}

void ReadBoard(benchmark::State& state, bool stacked) {
    const JsonReader::Json document = Lobby(static_cast<int>(state.range(0)), stacked);
    std::size_t messages = 0;
    for (auto _ : state) {
        ConfigMaster config;
        ContentContext context{config, true};
        std::vector<std::string> errors;
        LobbyJson::Read(JsonReader(document, "lobby.json", errors), context);
        messages = errors.size();
        benchmark::DoNotOptimize(errors.data());
    }
    state.counters["messages"] = double(messages);
    state.SetComplexityN(state.range(0));
}

void BM_LobbyBoardSpreadOut(benchmark::State& state) {
    ReadBoard(state, false);
}
void BM_LobbyBoardOnOneSpot(benchmark::State& state) {
    ReadBoard(state, true);
}

BENCHMARK(BM_LobbyBoardSpreadOut)
    ->RangeMultiplier(10)
    ->Range(200, 20000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LobbyBoardOnOneSpot)
    ->RangeMultiplier(10)
    ->Range(200, 20000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Fenwold
