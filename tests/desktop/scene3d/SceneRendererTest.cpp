/*
 * Renders small scenes into an offscreen target and checks them through pixels read back and
 * through the renderer's counts for the last frame. A test places nodes in the fixture's scene,
 * calls Render, then asks the camera where a world point lands and looks at that pixel, or counts
 * the pixels that differ from the background. The renderers find their meshes by name in the
 * global library, so the fixture registers the shared ones before a test starts and empties the
 * library afterwards. Colours are mostly compared as ratios between channels, since shading
 * changes brightness.
 */
#include "desktop/scene3d/OffscreenScene.h"
#include "platform/support/CaseNames.h"

#include "platform/anim/ParticleEffect.h"
#include "platform/camera/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/Scene.h"
#include "platform/ui/WorldText.h"

#include <functional>
#include <ostream>

using namespace Fenwold;
using Fenwold::Testing::OffscreenScene;

namespace {

// Makes a new material on each call, so a test can change the colour or cut-off of one model
// without touching another.
std::shared_ptr<Material> Paint(glm::vec4 color) {
    auto material = std::make_shared<Material>("Test", "Standard");
    material->color = color;
    return material;
}

// A scene with a main camera 10 in front of the origin looking at it (+Z), and the test
// meshes in the library.
class SceneRendererTest : public OffscreenScene {
protected:
    void SetUp() override {
        OffscreenScene::SetUp();
        Mesh cube;
        // A cube of side 2 around the origin, so its near face lies at z = -1. Tests that scale
        // the cube aim at that face: scale 0.5 puts it 0.5 in front of the node.
        cube.AddBox(glm::vec3(0.0f), glm::vec3(2.0f));
        MeshLibrary::Global().Register("TestCube", std::make_shared<const Mesh>(cube));
        Mesh quad;
        // A 4 by 4 square in the z = 0 plane, 10 units away from the camera.
        quad.AddQuad({-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0});
        MeshLibrary::Global().Register("TestQuad", std::make_shared<const Mesh>(quad));
        Node& eye = scene.CreateRoot("Camera");
        eye.SetPosition({0.0f, 0.0f, -10.0f});
        camera = &eye.AddComponent<Camera>();
    }
    // The library is global, so meshes left in it would still be there for the next test.
    void TearDown() override {
        scene.Clear();
        MeshLibrary::Global().Clear();
    }
    // Cubes share one library mesh but have a material each, so they may differ in colour and
    // cut-off and still be candidates for one instanced draw.
    Node& Cube(const glm::vec4& color, const glm::vec3& at = glm::vec3(0.0f)) {
        Node& node = scene.CreateRoot("Cube");
        node.SetPosition(at);
        node.AddComponent<Renderer>("TestCube", std::vector<std::shared_ptr<Material>>{Paint(color)});
        return node;
    }
    // The camera's axis passes through the origin, so this pixel shows whatever covers the origin.
    glm::ivec4 Centre() const { return Pixel(Width / 2, Height / 2); }

    Scene scene;
    // Owned by the scene: valid from SetUp until TearDown clears the scene.
    Camera* camera = nullptr;
};

TEST_F(SceneRendererTest, DrawsALibraryMeshInItsMaterialColourLitAndNothingElse) {
    Cube({0.9f, 0.1f, 0.1f, 1.0f});
    Render(scene);
    const glm::ivec4 centre = Centre();
    // The paint's red is nine times its green. Asking for only twice as much leaves room for the
    // light.
    EXPECT_GT(centre.r, 2 * centre.g) << "the cube's red face faces the camera";
    EXPECT_GT(centre.r, 2 * centre.b);
    EXPECT_EQ(centre.a, 255);
    EXPECT_TRUE(IsBackground(Pixel(2, 2))) << "the corner shows the clear colour";
    EXPECT_EQ(renderer().lastFrame().instances, 1u);
    EXPECT_EQ(camera->pixelWidth(), Width) << "the camera takes the drawn size, so taps project as drawn";
    EXPECT_EQ(camera->pixelHeight(), Height);
}

TEST_F(SceneRendererTest, APointProjectedByTheCameraLandsOnItsDrawnPixel) {
    // A small cube off-centre: the renderer and Camera::WorldToScreenPoint must agree.
    Node& node = Cube({0.1f, 0.9f, 0.1f, 1.0f}, {2.5f, 4.0f, 0.0f});
    node.SetLocalScale(glm::vec3(0.2f));
    Render(scene);
    // The middle of the near face: half side 1 times scale 0.2 puts it 0.2 in front of the node's
    // centre.
    const glm::vec3 p = camera->WorldToScreenPoint({2.5f, 4.0f, -0.2f});
    // Stops the test if the point is off the screen, where a pixel read would say nothing about
    // the cube.
    ASSERT_TRUE(Inside(p));
    const glm::ivec4 hit = Pixel(int(p.x), int(p.y));
    EXPECT_GT(hit.g, 2 * hit.r) << "at " << p.x << ", " << p.y;
    // Only x changes sign, so a renderer that flipped the picture sideways would draw the cube
    // here.
    const glm::vec3 mirrored = camera->WorldToScreenPoint({-2.5f, 4.0f, -0.2f});
    EXPECT_TRUE(IsBackground(Pixel(int(mirrored.x), int(mirrored.y)))) << "not mirrored across the screen";
}

// One change made to the cube before it is drawn. The callback gets the scene too, because
// destroying goes through it; drawn tells whether the centre pixel should then differ from the
// background.
struct HideCase {
    const char* name;
    std::function<void(Scene&, Node&)> hide;
    bool drawn;
};
// GoogleTest finds this by argument-dependent lookup and names the case in its messages instead of
// dumping the struct's bytes.
void PrintTo(const HideCase& c, std::ostream* out) {
    *out << c.name;
}

class HiddenThings : public SceneRendererTest, public ::testing::WithParamInterface<HideCase> {};

TEST_P(HiddenThings, AreNotDrawn) {
    // The cube hangs under a parent so that a case can switch off either node. Neither is moved,
    // so the cube covers the centre pixel.
    Node& parent = scene.CreateRoot("Parent");
    Node& node = parent.AddChild("Cube");
    node.AddComponent<Renderer>("TestCube",
                                std::vector<std::shared_ptr<Material>>{Paint({0.9f, 0.1f, 0.1f, 1.0f})});
    GetParam().hide(scene, node);
    Render(scene);
    EXPECT_EQ(!IsBackground(Centre()), GetParam().drawn);
}

// The rows that expect a drawn cube are controls: they show that the centre is covered when
// nothing hides it, so the other rows cannot pass merely because the picture is empty.
const HideCase hideCases[] = {
    {"shown", [](Scene&, Node&) {}, true},
    {"inactive node", [](Scene&, Node& n) { n.SetActive(false); }, false},
    {"inactive parent", [](Scene&, Node& n) { n.parent()->SetActive(false); }, false},
    {"renderer disabled", [](Scene&, Node& n) { n.GetComponent<Renderer>()->SetEnabled(false); }, false},
    {"renderer destroyed", [](Scene& s, Node& n) { s.Destroy(n.GetComponent<Renderer>()); }, false},
    {"node destroyed this frame", [](Scene& s, Node& n) { s.Destroy(&n); }, false},
    {"mesh name with no mesh", [](Scene&, Node& n) { n.GetComponent<Renderer>()->meshName = "Nothing"; },
     false},
    {"cut-off 1 dissolves it all",
     [](Scene&, Node& n) { n.GetComponent<Renderer>()->material()->SetFloat("_cutoff", 1.0f); }, false},
    {"cut-off 0 leaves it whole",
     [](Scene&, Node& n) { n.GetComponent<Renderer>()->material()->SetFloat("_cutoff", 0.0f); }, true},
    {"fully transparent colour",
     [](Scene&, Node& n) { n.GetComponent<Renderer>()->material()->color.a = 0.0f; }, false},
    {"own mesh whose indices run past its vertices",
     [](Scene&, Node& n) {
         Mesh m;
         m.AddBox(glm::vec3(0.0f), glm::vec3(1.0f));
         // A single index far past the vertices must keep this mesh from covering the centre. The
         // renderer still names TestCube, so the row also shows that the library mesh does not
         // step in for a bad mesh of the node's own.
         m.indices.back() = 100000;
         n.AddComponent<MeshFilter>(std::make_shared<const Mesh>(m));
     },
     false},
    {"own mesh filter over the library",
     [](Scene&, Node& n) {
         // With no library mesh under this name, only the filter's mesh can cover the centre.
         n.GetComponent<Renderer>()->meshName = "Nothing";
         Mesh m;
         m.AddBox(glm::vec3(0.0f), glm::vec3(1.0f));
         n.AddComponent<MeshFilter>(std::make_shared<const Mesh>(m));
     },
     true},
};
INSTANTIATE_TEST_SUITE_P(Table, HiddenThings, ::testing::ValuesIn(hideCases), Testing::NameOfCase());

TEST_F(SceneRendererTest, EachSubMeshTakesItsSlotsMaterialAndExtraOnesTheLastSlots) {
    // Three strips side by side, one sub-mesh each, and two slots: red, then green twice.
    Mesh strips;
    for (int k = 0; k < 3; ++k) {
        // The first strip goes into the sub-mesh a mesh starts with, so a new one is begun only
        // before the second and third.
        if (k > 0) {
            strips.BeginSubMesh();
        }
        // x is -3, -1 and 1, so the strips cover -3 to -1, -1 to 1 and 1 to 3. The samples at -2,
        // 0 and 2 hit their middles.
        const float x = -3.0f + 2.0f * float(k);
        strips.AddQuad({x, -1, 0}, {x + 2, -1, 0}, {x + 2, 1, 0}, {x, 1, 0});
    }
    MeshLibrary::Global().Register("TestStrips", std::make_shared<const Mesh>(strips));
    Node& node = scene.CreateRoot("Strips");
    node.AddComponent<Renderer>(
        "TestStrips",
        std::vector<std::shared_ptr<Material>>{Paint({0.9f, 0.1f, 0.1f, 1}), Paint({0.1f, 0.9f, 0.1f, 1})});
    Render(scene);
    auto colourAt = [&](float x) {
        const glm::vec3 p = camera->WorldToScreenPoint({x, 0.0f, 0.0f});
        return Pixel(int(p.x), int(p.y));
    };
    const glm::ivec4 first = colourAt(-2.0f);
    const glm::ivec4 second = colourAt(0.0f);
    const glm::ivec4 third = colourAt(2.0f);
    EXPECT_GT(first.r, 2 * first.g);
    EXPECT_GT(second.g, 2 * second.r);
    EXPECT_GT(third.g, 2 * third.r);
}

TEST_F(SceneRendererTest, CutOffEatsAwayMoreOfTheModelAsItRises) {
    // The quad fills a known patch; count what is left of it at each cut-off.
    Node& node = scene.CreateRoot("Quad");
    auto& r = node.AddComponent<Renderer>(
        "TestQuad", std::vector<std::shared_ptr<Material>>{Paint({0.2f, 0.2f, 0.9f, 1})});
    std::vector<int> left;
    for (float cutoff : {0.0f, 0.3f, 0.6f, 0.9f, 1.0f}) {
        // The same material object changes between draws, so each Render has to pick up the
        // current value rather than one kept from the first draw.
        r.material()->SetFloat("_cutoff", cutoff);
        Render(scene);
        left.push_back(CountDrawn());
    }
    EXPECT_GT(left[0], 2000) << "the quad covers a good patch";
    for (std::size_t i = 1; i < left.size(); ++i) {
        // Strictly fewer pixels at each step: an equal count would mean that raising the cut-off
        // had no effect.
        EXPECT_LT(left[i], left[i - 1]) << "cut-off step " << i;
    }
    EXPECT_GT(left[1], 0) << "part way, part of it is still there";
    EXPECT_EQ(left.back(), 0);
}

TEST_F(SceneRendererTest, ADissolvingModelAndAWholeOneOfTheSameMeshEachDrawTheirOwnWay) {
    // At scale 0.5 the cubes span x from -2 to -1 and from 1 to 2, so neither can cover the
    // other's sample point.
    Node& gone = Cube({0.9f, 0.1f, 0.1f, 1.0f}, {-1.5f, 0.0f, 0.0f});
    Node& whole = Cube({0.9f, 0.1f, 0.1f, 1.0f}, {1.5f, 0.0f, 0.0f});
    gone.SetLocalScale(glm::vec3(0.5f));
    whole.SetLocalScale(glm::vec3(0.5f));
    gone.GetComponent<Renderer>()->material()->SetFloat("_cutoff", 1.0f);
    Render(scene);
    const glm::vec3 left = camera->WorldToScreenPoint({-1.5f, 0.0f, -0.5f});
    const glm::vec3 right = camera->WorldToScreenPoint({1.5f, 0.0f, -0.5f});
    ASSERT_TRUE(Inside(left));
    ASSERT_TRUE(Inside(right));
    EXPECT_TRUE(IsBackground(Pixel(int(left.x), int(left.y)))) << "fully dissolved";
    EXPECT_FALSE(IsBackground(Pixel(int(right.x), int(right.y)))) << "whole";
    // The mesh is the same, yet the cut-off splits the draw in two. The dissolved cube still
    // counts as a draw although it leaves no pixel at its place.
    EXPECT_EQ(renderer().lastFrame().drawCalls, 2u) << "one draw for each way of drawing";
}

TEST_F(SceneRendererTest, ModelsSharingAMeshGoOutInOneInstancedDraw) {
    for (int i = 0; i < 300; ++i) {
        // Twenty columns by fifteen rows, far enough back to fit many in view. Red rises from 0.2
        // to 0.798, so every cube has its own colour and material object, and neither may break up
        // the single draw.
        Cube({0.2f + 0.002f * float(i), 0.5f, 0.5f, 1.0f},
             {float(i % 20) - 10.0f, float(i / 20) - 7.0f, 30.0f});
    }
    Render(scene);
    EXPECT_EQ(renderer().lastFrame().instances, 300u);
    EXPECT_EQ(renderer().lastFrame().drawCalls, 1u);
    EXPECT_GT(CountDrawn(), 0);
}

TEST_F(SceneRendererTest, BlendShapeWeightsOfASkinnedRendererMoveItsVertices) {
    // A disc that widens with its "Size" shape, seen from above.
    Mesh disc;
    disc.AddDisc(glm::vec3(0.0f), 1.0f, 24);
    Mesh::BlendShape size{"Size", {}};
    for (const glm::vec3& p : disc.positions) {
        // One delta per vertex, in vertex order. At full weight a point p ends at p + 2p = 3p, so
        // the rim goes from radius 1 to 3 and the centre stays.
        size.deltas.push_back(p * 2.0f);
    }
    disc.blendShapes.push_back(size);
    MeshLibrary::Global().Register("TestDisc", std::make_shared<const Mesh>(disc));
    // Looking straight down makes the usual up vector parallel to the view, so +Z is given as up
    // instead.
    camera->node().SetPositionAndRotation({0.0f, 10.0f, 0.0f}, Node::LookRotation({0, -1, 0}, {0, 0, 1}));
    Node& node = scene.CreateRoot("Zone");
    auto& zone = node.AddComponent<SkinnedMeshRenderer>(
        "TestDisc", std::vector<std::shared_ptr<Material>>{Paint({0.9f, 0.2f, 0.1f, 0.5f})},
        std::vector<std::string>{"Size"});
    Render(scene);
    const int small = CountDrawn();
    // Weight 100 applies the whole delta. The first draw ran at the starting weight, which leaves
    // the disc at radius 1.
    zone.SetBlendShapeWeight(0, 100.0f);
    Render(scene);
    const int full = CountDrawn();
    EXPECT_GT(small, 50);
    // Radius 1 to 3: nine times the area.
    EXPECT_NEAR(double(full) / double(small), 9.0, 1.5);
    const glm::ivec4 centre = Centre();
    EXPECT_FALSE(IsBackground(centre));
    EXPECT_LT(centre.r, 240) << "half transparent: blended over the clear colour";
}

TEST_F(SceneRendererTest, ARunTimeTextureShowsAndItsChangesUploadAfterApply) {
    auto texture = std::make_shared<Texture>("Ring", 8, 8);
    texture->filterMode = Texture::FilterMode::Point;
    texture->Fill({0, 255, 0, 255});
    texture->Apply();
    Node& node = scene.CreateRoot("Quad");
    // White paint, so the texture alone decides the hue.
    auto& r =
        node.AddComponent<Renderer>("TestQuad", std::vector<std::shared_ptr<Material>>{Paint(glm::vec4(1))});
    r.material()->mainTexture = texture;
    Render(scene);
    EXPECT_GT(Centre().g, 2 * Centre().r);
    texture->Fill({0, 0, 0, 0});
    Render(scene);
    EXPECT_GT(Centre().g, 2 * Centre().r) << "not uploaded before Apply";
    texture->Apply();
    Render(scene);
    EXPECT_TRUE(IsBackground(Centre())) << "a transparent texture shows what is behind";
}

TEST_F(SceneRendererTest, PlayingParticlesAndWorldTextsShowAndStoppedOnesDoNot) {
    Node& fx = scene.CreateRoot("Fx");
    auto& effect = fx.AddComponent<ParticleEffect>(); // plays on awake
    // Removes whatever playing on awake has started, so that the first draw must be empty and the
    // later count comes from the explicit Play alone.
    effect.Stop();
    effect.Clear();
    effect.emissionCount = 20;
    effect.startColor = {1.0f, 0.1f, 0.1f, 1.0f};
    Render(scene);
    EXPECT_EQ(CountDrawn(), 0);
    effect.Play();
    Render(scene);
    // No time passes between Play and this draw, so the whole burst must be there at once.
    EXPECT_EQ(renderer().lastFrame().particles, 20u);
    EXPECT_GT(CountDrawn(), 20);
    int reddish = 0;
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            const glm::ivec4 p = Pixel(x, y);
            // The conditional operator binds last, so both tests together choose 1 or 0. The
            // margin of 40 keeps greyish pixels out of the count.
            reddish += !IsBackground(p) && p.r > p.g + 40 ? 1 : 0;
        }
    }
    EXPECT_GT(reddish, 20) << "in their start colour";
    effect.Clear();
    Render(scene);
    EXPECT_EQ(CountDrawn(), 0);

    Node& label = scene.CreateRoot("Label");
    label.SetPosition({0.0f, 3.0f, 0.0f});
    auto& text = label.AddComponent<WorldText>();
    text.text = "Level 12";
    text.fontSize = 1.0f;
    text.color = {1, 1, 1, 1};
    Render(scene);
    EXPECT_EQ(renderer().lastFrame().glyphs, 7u) << "one quad per letter, none for the space";
    const glm::vec3 at = camera->WorldToScreenPoint(label.position());
    int white = 0;
    // A window 41 pixels wide and 13 high around the label. The text is centred on its node, so
    // its strokes fall inside.
    for (int y = int(at.y) - 6; y <= int(at.y) + 6; ++y) {
        for (int x = int(at.x) - 20; x <= int(at.x) + 20; ++x) {
            const glm::ivec4 p = Pixel(x, y);
            white += p.r > 200 && p.g > 200 && p.b > 200 ? 1 : 0;
        }
    }
    EXPECT_GT(white, 15) << "text pixels around the label's projected place";
}

TEST_F(SceneRendererTest, WorldTextsReadLeftToRightTheRightWayUp) {
    // An underscore and spaces after it, centred as a whole: unmirrored, its ink lies left
    // of the node's place; upright, below it.
    camera->node().SetPositionAndRotation({4.0f, 2.0f, -8.0f}, Node::LookRotation({-0.4f, -0.2f, 1.0f}));
    Node& label = scene.CreateRoot("Label");
    auto& text = label.AddComponent<WorldText>();
    // The trailing spaces must count towards the width: if they were dropped, the underscore would
    // be centred and leave ink to the right.
    text.text = "_        ";
    text.fontSize = 2.0f;
    Render(scene);
    const glm::vec3 at = camera->WorldToScreenPoint(label.position());
    ASSERT_TRUE(Inside(at));
    int left = 0, right = 0, below = 0, above = 0;
    // Pixel rows count upwards from the bottom, so a smaller y is lower on the screen.
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            if (!IsBackground(Pixel(x, y))) {
                (float(x) < at.x ? left : right) += 1;
                (float(y) < at.y ? below : above) += 1;
            }
        }
    }
    // Proves that something was drawn; the zero counts below would also hold for an empty picture.
    EXPECT_GT(left, 20);
    EXPECT_EQ(right, 0);
    EXPECT_EQ(above, 0);
}

TEST_F(SceneRendererTest, WithoutAMainCameraItOnlyClears) {
    Cube({0.9f, 0.1f, 0.1f, 1.0f});
    // This is the scene's only camera. The cube stands where it would be drawn, so an empty
    // picture can only come from the missing camera.
    camera->SetEnabled(false);
    Render(scene);
    EXPECT_EQ(CountDrawn(), 0);
}

} // namespace
