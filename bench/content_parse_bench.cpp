// The cost of parsing a content file as it grows: a list of N objects, a list of N lists and
// an object of N fields anywhere in a file must each cost about N (a parser that rescans an
// object's parent at every object's end costs N squared: 400 000 empty objects took 32 s).
// Goal: linear (the reported complexity "N"), a million empty objects well under a second.

#include "game/content/JsonReader.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace Fenwold {
namespace {

enum class Shape { Objects, Lists, Fields };

std::string File(Shape shape, int count) {
    std::string text = R"({"board":{"cells":)";
    text += shape == Shape::Fields ? "{" : "[";
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            text += ',';
        }
        switch (shape) {
        case Shape::Objects:
            text += "{}";
            break;
        case Shape::Lists:
            text += "[]";
            break;
        case Shape::Fields:
            text += "\"c" + std::to_string(i) + "\":{}";
            break;
        }
    }
    text += shape == Shape::Fields ? "}" : "]";
    text += "}}";
    return text;
}

void Parse(benchmark::State& state, Shape shape) {
    const std::string text = File(shape, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<std::string> errors;
        auto document = JsonReader::Parse(text, "lobby.json", errors);
        benchmark::DoNotOptimize(document);
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}

void BM_ParseAListOfEmptyObjects(benchmark::State& state) {
    Parse(state, Shape::Objects);
}
void BM_ParseAListOfEmptyLists(benchmark::State& state) {
    Parse(state, Shape::Lists);
}
void BM_ParseAnObjectOfManyFields(benchmark::State& state) {
    Parse(state, Shape::Fields);
}

BENCHMARK(BM_ParseAListOfEmptyObjects)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseAListOfEmptyLists)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseAnObjectOfManyFields)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Fenwold
