// Every fuzz harness's check on its seeds (the shipped content, real saves, the scripts)
// and on every input that once failed it (tests/fixtures/fuzz/<target>/), so a fault the
// fuzzers found stays fixed in every build, with or without libFuzzer.

#include "fuzz/FuzzTarget.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace Fenwold {
namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

// A harness by its name in test messages.
void PrintTo(const FuzzTarget* target, std::ostream* out) {
    *out << target->name;
}

namespace {

class FuzzRegressionTest : public ::testing::TestWithParam<const FuzzTarget*> {};

TEST_P(FuzzRegressionTest, SeedsAndFormerFailuresPass) {
    const FuzzTarget& target = *GetParam();
    const std::vector<std::string> files = target.SeedFiles(FENWOLD_SOURCE_DIR);
    ASSERT_FALSE(files.empty()) << target.name << " has no seed input";
    for (const std::string& file : files) {
        const std::optional<std::string> failure = target.check(ReadAll(file));
        EXPECT_FALSE(failure.has_value()) << file << ": " << failure.value_or("");
    }
}

TEST_P(FuzzRegressionTest, EmptyInputPasses) {
    const FuzzTarget& target = *GetParam();
    EXPECT_EQ(target.check(""), std::nullopt);
}

std::vector<const FuzzTarget*> Targets() {
    std::vector<const FuzzTarget*> targets;
    for (const FuzzTarget& target : FuzzTarget::All()) {
        targets.push_back(&target);
    }
    return targets;
}

INSTANTIATE_TEST_SUITE_P(Harnesses, FuzzRegressionTest, ::testing::ValuesIn(Targets()),
                         [](const ::testing::TestParamInfo<const FuzzTarget*>& info) {
                             return std::string(info.param->name);
                         });

} // namespace
} // namespace Fenwold
