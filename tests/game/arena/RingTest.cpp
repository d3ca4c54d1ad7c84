/*
 * Checks how ring settings become pixels and how the painted texture reaches a renderer. The exact
 * rules for the band's edges and the gradient are tested on the static Ring::PixelColor, which
 * needs no scene; whole textures come from MakeRing, where SetSettings paints at once. Rings with
 * equal settings share one texture, but each puts it on its own renderer's copy of the material.
 * The shared material asset must therefore stay without a texture throughout.
 */
#include "game/arena/Ring.h"
#include "game/ui/UiSceneFixture.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Node.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Fenwold;
using namespace Fenwold::Testing;

namespace {

const glm::u8vec4 Transparent{0, 0, 0, 0};
const glm::u8vec4 Red{255, 0, 0, 255};

// A gradient with one key gives the whole band a single colour, so band pixels can be compared
// with Red and counted.
Ring::Settings RedRing(int resolution, float radiusIn, float radiusOut, glm::vec2 offset) {
    Ring::Settings s;
    s.resolution = resolution;
    s.radiusIn = radiusIn;
    s.radiusOut = radiusOut;
    s.offset = offset;
    s.gradient = Gradient{{{0.0f, {1, 0, 0, 1}}}};
    return s;
}

class RingTest : public UiSceneFixture {
protected:
    // A squad's ring node: a renderer holding the shared ring material, then the ring.
    Ring& MakeRing(const Ring::Settings& settings) {
        Node& node = root->AddChild("Ring");
        node.AddComponent<Renderer>("Quad", std::vector{asset});
        Ring& ring = node.AddComponent<Ring>();
        ring.SetSettings(settings);
        return ring;
    }
    // One material for all renderers of a test, as squads share it; a ring that wrote to it would
    // change the others too.
    std::shared_ptr<Material> asset = std::make_shared<Material>("RingAsset");
};

TEST_F(RingTest, AHundredTwentyEightPixelRingIsClearAtItsCentreAndCornersAndColouredInTheBand) {
    // Pixels are measured at their centres, (x + 0.5) / 128. Pixel 63 is at 0.496, well inside the
    // hole; pixel 115 is at 0.902, so 0.402 from the centre; a corner is about 0.70 away, beyond
    // the outer radius.
    Ring& ring = MakeRing(RedRing(128, 0.3f, 0.5f, {0.5f, 0.5f}));
    const Texture& t = *ring.texture();
    ASSERT_EQ(t.width(), 128);
    ASSERT_EQ(t.height(), 128);
    for (auto [x, y] : {std::pair{63, 63}, {64, 64}, {0, 0}, {127, 0}, {0, 127}, {127, 127}}) {
        EXPECT_EQ(t.GetPixel(x, y), Transparent) << x << ", " << y;
    }
    // 0.4 from the centre along each axis: inside the band.
    for (auto [x, y] : {std::pair{115, 64}, {12, 64}, {64, 115}, {64, 12}}) {
        EXPECT_EQ(t.GetPixel(x, y), Red) << x << ", " << y;
    }
    // The band is a ring: the same on all four sides of the centre.
    int coloured = 0;
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            // The left-right mirror and the swap of x and y together also give the top-bottom
            // mirror, so all four sides are covered.
            EXPECT_EQ(t.GetPixel(x, y), t.GetPixel(127 - x, y));
            EXPECT_EQ(t.GetPixel(x, y), t.GetPixel(y, x));
            // Adds 1 for a red pixel and 0 for another. About 8,235 of the 16,384 pixels should be
            // red, and the check below allows some 164 either way.
            coloured += t.GetPixel(x, y) == Red;
        }
    }
    // The band's area, π(0.5² − 0.3²) of the unit square, within a rim of pixels.
    EXPECT_NEAR(coloured / (128.0 * 128.0), 3.14159 * (0.25 - 0.09), 0.01);
}

// Pixels of a 4-pixel ring offset by (0.125, 0.125): pixel (1, 0) lies exactly 0.25 from
// the centre and pixel (2, 0) exactly 0.5, so a radius there puts the pixel on the edge.
struct EdgeCase {
    const char* name;
    float radiusIn;
    float radiusOut;
    // The column; the row is 0 in the test, so the distance from the centre is along x alone.
    int x;
    bool coloured;
};

class RingEdgeTest : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(RingEdgeTest, BothBandEdgesAreLeftOut) {
    const EdgeCase& c = GetParam();
    // The distances 0.25 and 0.5 and the pixel centres behind them are exact in binary, so a pixel
    // can lie precisely on an edge and be compared without a tolerance.
    const glm::vec4 colour = Ring::PixelColor(RedRing(4, c.radiusIn, c.radiusOut, {0.125f, 0.125f}), c.x, 0);
    EXPECT_EQ(colour, c.coloured ? glm::vec4(1, 0, 0, 1) : glm::vec4(0.0f));
}

// The edge rows differ from their neighbours by the radius alone. At the centre the distance 0
// equals an inner radius of 0, so even a ring without a hole leaves that pixel clear.
INSTANTIATE_TEST_SUITE_P(Edges, RingEdgeTest,
                         ::testing::Values(EdgeCase{"OnTheInnerEdge", 0.25f, 0.6f, 1, false},
                                           EdgeCase{"JustOutsideTheInnerEdge", 0.2f, 0.6f, 1, true},
                                           EdgeCase{"OnTheOuterEdge", 0.1f, 0.5f, 2, false},
                                           EdgeCase{"JustInsideTheOuterEdge", 0.1f, 0.51f, 2, true},
                                           EdgeCase{"AtTheCentre", 0.0f, 0.6f, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Ring, TheGradientRunsOverSquaredRadius) {
    // For pixel (1, 0), 0.25² / 0.5² = 0.25; a gradient over the plain radius would give 0.5
    // there.
    Ring::Settings s = RedRing(4, 0.0f, 0.5f, {0.125f, 0.125f});
    s.gradient = Gradient{{{0.0f, {0, 0, 0, 1}}, {1.0f, {1, 1, 1, 1}}}};
    // Pixel (1, 0) is half-way out in radius, a quarter of the way in squared radius.
    EXPECT_NEAR(Ring::PixelColor(s, 1, 0).r, 0.25f, 1e-6f);
}

struct ResolutionCase {
    const char* name;
    int asked;
    // The side of the texture painted, which settings() must also report in place of the number
    // asked for.
    int made;
};

class RingResolutionTest : public RingTest, public ::testing::WithParamInterface<ResolutionCase> {};

TEST_P(RingResolutionTest, ResolutionIsKeptWithinTwoToFourThousandNinetySix) {
    Ring& ring = MakeRing(RedRing(GetParam().asked, 0.3f, 0.5f, {0.5f, 0.5f}));
    // The limit is written back into the settings, so settings and texture agree on the size.
    EXPECT_EQ(ring.settings().resolution, GetParam().made);
    EXPECT_EQ(ring.texture()->width(), GetParam().made);
    EXPECT_EQ(ring.texture()->height(), GetParam().made);
}

// Each limit is tried on it and beyond it. The two upper rows make textures of 4096 × 4096, nearly
// 17 million pixels.
INSTANTIATE_TEST_SUITE_P(Bounds, RingResolutionTest,
                         ::testing::Values(ResolutionCase{"Negative", -5, 2}, ResolutionCase{"One", 1, 2},
                                           ResolutionCase{"Two", 2, 2}, ResolutionCase{"Largest", 4096, 4096},
                                           ResolutionCase{"PastTheLargest", 100000, 4096}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RingTest, TheTextureGoesOnTheRenderersOwnMaterialWithItsSamplingAndEachCopyPaintsItsOwn) {
    Ring::Settings s = RedRing(16, 0.2f, 0.45f, {0.5f, 0.5f});
    s.filterMode = Texture::FilterMode::Point;
    s.textureWrapMode = Texture::WrapMode::Mirror;
    Ring& ring = MakeRing(s);
    Renderer& renderer = *ring.node().GetComponent<Renderer>();
    EXPECT_EQ(ring.Renderer().Get(), &renderer);
    // The ring must have given the renderer its own material first; only then can sharedMaterial()
    // carry the texture without touching the asset.
    ASSERT_TRUE(renderer.IsOwnCopy(0));
    EXPECT_EQ(renderer.sharedMaterial()->mainTexture, ring.texture());
    EXPECT_EQ(asset->mainTexture, nullptr) << "the shared asset keeps no squad's texture";
    EXPECT_EQ(ring.texture()->filterMode, Texture::FilterMode::Point);
    EXPECT_EQ(ring.texture()->wrapMode, Texture::WrapMode::Mirror);
    EXPECT_GE(ring.texture()->version(), 1u) << "marked for upload";

    // A squad template's ring: every copy shows it at its Awake, with the template's settings,
    // on its own renderer; equal settings share the one texture painted for them.
    Node& squad = scene->CreateTemplate("Squad");
    squad.AddComponent<Renderer>("Quad", std::vector{asset});
    // The settings are given to the template only. The copies below never call SetSettings, so
    // what they show comes from the template.
    squad.AddComponent<Ring>().SetSettings(s);
    Node& a = scene->Instantiate(squad, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    Node& b = scene->Instantiate(squad, glm::vec3(5.0f), glm::quat(1, 0, 0, 0));
    Ring* ra = a.GetComponent<Ring>();
    Ring* rb = b.GetComponent<Ring>();
    ASSERT_TRUE(ra->texture() && rb->texture());
    // Pointer equality: the copies hold the very texture the first ring painted, not an equal one.
    EXPECT_EQ(ra->texture(), ring.texture());
    EXPECT_EQ(rb->texture(), ring.texture());
    EXPECT_EQ(ring.texture()->version(), 1u) << "painted once, not once per squad";
    EXPECT_EQ(ra->Renderer().Get(), a.GetComponent<Renderer>()) << "a copy paints its own renderer";
    EXPECT_EQ(a.GetComponent<Renderer>()->sharedMaterial()->mainTexture, ra->texture());
    // The texture is shared but the materials aren't, which is what lets one ring change its look
    // alone.
    EXPECT_NE(a.GetComponent<Renderer>()->sharedMaterial(), b.GetComponent<Renderer>()->sharedMaterial());

    // New settings repaint at once, for that ring only.
    ra->SetSettings(RedRing(8, 0.1f, 0.2f, {0.0f, 0.0f}));
    EXPECT_EQ(ra->texture()->width(), 8);
    // The material has to be pointed at the new texture as well, or the renderer would go on
    // showing the old one.
    EXPECT_EQ(a.GetComponent<Renderer>()->sharedMaterial()->mainTexture, ra->texture());
    EXPECT_EQ(rb->texture()->width(), 16);
    Ring::Settings other = s;
    // Only a colour inside a key changes, so the comparison that decides on sharing has to look
    // into the gradient's keys.
    other.gradient.keys.front().color.g = 0.5f;
    rb->SetSettings(other);
    EXPECT_NE(rb->texture(), ring.texture()) << "another gradient is another texture";
    // The pixels must be those Ring::Paint gives for the same settings without any node.
    EXPECT_EQ(rb->texture()->pixels(), Ring::Paint(other)->pixels());
}

TEST_F(RingTest, ARingWithoutARendererStillPaintsItsTexture) {
    // No settings are given: adding the component is enough to paint the default 128-pixel
    // texture.
    Ring& ring = root->AddChild("Bare").AddComponent<Ring>();
    ASSERT_TRUE(ring.texture());
    EXPECT_EQ(ring.texture()->width(), 128);
    EXPECT_FALSE(ring.Renderer());
}

} // namespace
