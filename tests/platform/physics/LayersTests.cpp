/*
 * Checks the table that gives layer names their indices and turns sets of names into bit masks.
 * Each test starts from a fresh table in which "Default" already holds index 0, so added names
 * count up from 1. An index is also the position of the bit that stands for the layer in a mask.
 */
#include "platform/physics/Layers.h"

#include <gtest/gtest.h>
#include <string>

namespace Fenwold {
namespace {

TEST(PhysicsLayers, DefaultIsLayerZeroAndNamesKeepTheirIndex) {
    Layers layers;
    EXPECT_EQ(layers.Find("Default"), 0);
    EXPECT_EQ(layers.Add("Grid"), 1);
    EXPECT_EQ(layers.Add("Pterodactyl"), 2);
    EXPECT_EQ(layers.Add("Grid"), 1) << "adding a known name returns its index";
    EXPECT_EQ(layers.Name(2), "Pterodactyl");
    EXPECT_EQ(layers.Name(7), "");
    EXPECT_EQ(layers.Name(32), "");
    EXPECT_EQ(layers.Count(), 3);
    EXPECT_FALSE(layers.Add("").has_value());
}

TEST(PhysicsLayers, MaskHasOneBitPerKnownName) {
    Layers layers;
    layers.Add("Grid");
    layers.Add("Pterodactyl");
    EXPECT_EQ(layers.Mask({"Grid"}), 0b010u);
    // Pterodactyl has index 2 and Default index 0, so the mask is 4 + 1 = 5, whatever the order of
    // the names.
    EXPECT_EQ(layers.Mask({"Pterodactyl", "Default"}), 0b101u);
    EXPECT_EQ(layers.Mask({"Nowhere"}), 0u) << "an unknown name adds no bit";
    EXPECT_EQ(Layers::Bit(31), 0x80000000u);
    EXPECT_EQ(Layers::Bit(32), 0u);
    EXPECT_EQ(Layers::Bit(-1), 0u);
}

// GCC 12 at -O3 reports a false -Wrestrict overlap in std::string's inlined copy here, a
// known false positive of that compiler: the strings never overlap.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
TEST(PhysicsLayers, ThirtyTwoLayersAtMostAndResetKeepsDefault) {
    Layers layers;
    // Default fills slot 0, so L1 to L31 use up the table and the next new name gets no index.
    for (int i = 1; i < Layers::MaxLayers; ++i) {
        ASSERT_EQ(layers.Add("L" + std::to_string(i)), i);
    }
    EXPECT_FALSE(layers.Add("OneTooMany").has_value());
    EXPECT_EQ(layers.Find("L31"), 31);
    EXPECT_EQ(layers.Mask({"L31"}), 0x80000000u);

    layers.Reset();
    EXPECT_EQ(layers.Count(), 1);
    EXPECT_EQ(layers.Find("Default"), 0);
    EXPECT_FALSE(layers.Find("L5").has_value());
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

} // namespace
} // namespace Fenwold
