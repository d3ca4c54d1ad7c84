#pragma once

#include "platform/desktop/scene3d/OffscreenGl.h"
#include "platform/desktop/scene3d/SceneRenderer.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <stdlib.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Fenwold::Testing {

// One hidden GL context and scene renderer for a whole test suite (making a context costs
// more than the tests' drawing), with the last frame's pixels to look at. No display is
// needed: SDL's offscreen driver gives Mesa's software context. `Base` is the fixture it
// adds itself to (the game scene's, for a real arena).
template <class Base = ::testing::Test> class OffscreenSceneOf : public Base {
protected:
    static constexpr int Width = 180;
    static constexpr int Height = 320;

    static void SetUpTestSuite() {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        _gl = std::make_unique<OffscreenGl>();
        std::string error;
        if (!_gl->Create(Width, Height, error)) {
            _setupError = "no GL context: " + error;
            return;
        }
        _renderer = std::make_unique<SceneRenderer>();
        if (!_renderer->Init(error)) {
            _setupError = "the renderer did not start: " + error;
        }
    }
    static void TearDownTestSuite() {
        _renderer.reset();
        _gl.reset();
    }
    void SetUp() override {
        Base::SetUp();
        ASSERT_TRUE(_setupError.empty()) << _setupError;
    }

    // Draws the scene into the offscreen framebuffer and keeps its pixels.
    void Render(Scene& scene) {
        _gl->Bind();
        _renderer->Draw(scene, Width, Height);
        _pixels = _gl->ReadPixels();
        // To look at what a test drew: FENWOLD_SCENE3D_PNG_DIR=/tmp/x, one picture a test.
        if (const char* folder = ::getenv("FENWOLD_SCENE3D_PNG_DIR")) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            std::string name = std::string(info->test_suite_name()) + "." + info->name();
            for (char& c : name) {
                c = (c == '/') ? '_' : c;
            }
            stbi_flip_vertically_on_write(1);
            stbi_write_png((std::string(folder) + "/" + name + ".png").c_str(), Width, Height, 4,
                           _pixels.data(), Width * 4);
        }
    }
    // A pixel of the last frame, in screen coordinates (origin lower-left, as the camera's);
    // -1 in every channel outside the frame.
    glm::ivec4 Pixel(int x, int y) const {
        if (x < 0 || y < 0 || x >= Width || y >= Height) {
            ADD_FAILURE() << "pixel " << x << ", " << y << " lies outside the frame";
            return glm::ivec4(-1);
        }
        const std::size_t i = (std::size_t(y) * Width + std::size_t(x)) * 4;
        return {_pixels[i], _pixels[i + 1], _pixels[i + 2], _pixels[i + 3]};
    }
    bool Inside(const glm::vec2& p) const { return p.x >= 0 && p.y >= 0 && p.x < Width && p.y < Height; }
    bool IsBackground(const glm::ivec4& p) const {
        const glm::ivec4 clear(_renderer->clearColor * 255.0f + 0.5f);
        return std::abs(p.r - clear.r) <= 2 && std::abs(p.g - clear.g) <= 2 && std::abs(p.b - clear.b) <= 2;
    }
    // Pixels of the last frame that are not the background.
    int CountDrawn() const {
        int n = 0;
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                n += IsBackground(Pixel(x, y)) ? 0 : 1;
            }
        }
        return n;
    }
    const std::vector<std::uint8_t>& pixels() const { return _pixels; }
    SceneRenderer& renderer() { return *_renderer; }

private:
    static inline std::unique_ptr<OffscreenGl> _gl;
    static inline std::unique_ptr<SceneRenderer> _renderer;
    static inline std::string _setupError;
    std::vector<std::uint8_t> _pixels;
};

using OffscreenScene = OffscreenSceneOf<>;

} // namespace Fenwold::Testing
