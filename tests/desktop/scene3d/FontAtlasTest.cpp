/*
 * Checks the glyph atlas behind the world texts, and that the scene renderer gets by without it.
 * The atlas tests load the default font, a text file, a truncated font and a missing path, and
 * expect each refusal to name its file. The renderer test draws a cube and a label with no font to
 * load and counts what reached the frame.
 */
#include "platform/desktop/scene3d/FontAtlas.h"
#include "desktop/scene3d/OffscreenScene.h"

#include "platform/camera/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/WorldText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Fenwold;

namespace {

TEST(FontAtlas, LaysOutPrintableTextAndStandsInForTheRest) {
    FontAtlas font;
    std::string error;
    ASSERT_TRUE(font.Load(FontAtlas::DefaultPath(), 32.0f, error)) << error;
    float width = 0.0f;
    const auto glyphs = font.Layout("Hi there", &width);
    EXPECT_EQ(glyphs.size(), 7u) << "no quad for the space";
    EXPECT_GT(width, 4 * 10.0f);
    for (std::size_t i = 1; i < glyphs.size(); ++i) {
        EXPECT_GT(glyphs[i].min.x, glyphs[i - 1].min.x) << "left to right";
    }
    // One stand-in per character, however many bytes it takes in UTF-8.
    float questionWidth = 0.0f;
    font.Layout("?", &questionWidth);
    float accentWidth = 0.0f;
    // C3 A9 is one character in two bytes: going byte by byte would give two quads, where one with
    // the question mark's width is expected.
    EXPECT_EQ(font.Layout("\xC3\xA9", &accentWidth).size(), 1u);
    EXPECT_FLOAT_EQ(accentWidth, questionWidth);
}

TEST(FontAtlas, AFileThatIsNoWholeFontIsRefusedByName) {
    const auto path = std::filesystem::temp_directory_path() / "fenwold-not-a-font.ttf";
    std::ofstream(path) << "not a font at all";
    FontAtlas font;
    std::string error;
    EXPECT_FALSE(font.Load(path, 32.0f, error));
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    EXPECT_FALSE(font.loaded());
    EXPECT_TRUE(font.Layout("text").empty());
    // A real font cut short: its tables point past the end, which the rasteriser would read.
    {
        std::ifstream whole(FontAtlas::DefaultPath(), std::ios::binary);
        // A font file lists its tables at the start, so the first 4096 bytes keep that list but
        // lose data it points to.
        std::string head(4096, '\0');
        whole.read(head.data(), std::streamsize(head.size()));
        // The unnamed stream closes at the end of this statement, so the bytes are in the file
        // before Load opens it.
        std::ofstream(path, std::ios::binary) << head;
    }
    error.clear();
    EXPECT_FALSE(font.Load(path, 32.0f, error));
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    error.clear();
    EXPECT_FALSE(font.Load(path.string() + ".missing", 32.0f, error));
    EXPECT_NE(error.find(".missing"), std::string::npos) << error;
    std::filesystem::remove(path);
}

class MissingFont : public Testing::OffscreenScene {};

// A missing font costs the world texts and nothing else.
TEST_F(MissingFont, LeavesOutTheTextsAndDrawsTheRest) {
    SceneRenderer renderer;
    // Set before Init, which tries the font and still succeeds without it; the failure shows only
    // in fontError.
    renderer.fontPath = "/nowhere/font.ttf";
    std::string error;
    ASSERT_TRUE(renderer.Init(error)) << error;
    EXPECT_NE(renderer.fontError().find("/nowhere/font.ttf"), std::string::npos);

    Mesh cube;
    cube.AddBox(glm::vec3(0.0f), glm::vec3(2.0f));
    MeshLibrary::Global().Register("TestCube", std::make_shared<const Mesh>(cube));
    Scene scene;
    Node& eye = scene.CreateRoot("Camera");
    eye.SetPosition({0.0f, 0.0f, -10.0f});
    eye.AddComponent<Camera>();
    scene.CreateRoot("Cube").AddComponent<Renderer>(
        "TestCube", std::vector<std::shared_ptr<Material>>{std::make_shared<Material>()});
    scene.CreateRoot("Label").AddComponent<WorldText>().text = "Hello";
    renderer.Draw(scene, Width, Height);
    EXPECT_EQ(renderer.lastFrame().glyphs, 0u);
    EXPECT_EQ(renderer.lastFrame().instances, 1u);
    scene.Clear();
    // The library is shared by the whole process, so TestCube would otherwise stay registered for
    // later tests.
    MeshLibrary::Global().Clear();
}

} // namespace
